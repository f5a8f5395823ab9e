// The no-operation answers of dialogs and applications: what happens to a
// command already prepared, and the sender the receiver sees.
#include <gtest/gtest.h>

#include "lib_mmi/command.h"
#include "lib_mmi/evthdlr.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"
#include "mmii/yantel.h"
#include "support/debug_fixture.h"

namespace {

// Checks the three helpers that put a no-operation command into an answer pointer. Each test hands
// over m_pCmd, filled or null, and looks at the type, the sender and the number of user commands
// still taken from their pool. The fixture owns whatever command is left in m_pCmd.
class CommandAnswers : public support::QuietTest {
protected:
    void SetUp() override
    {
        QuietTest::SetUp();
        ASSERT_TRUE(YantelC::startUp());
    }
    void TearDown() override
    {
        // Runs before YantelC is shut down; a null pointer may be deleted as well.
        delete m_pCmd;
        YantelC::shutDown();
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
    }
    static std::uint16_t userCmdsInUse() { return UserCmdC::s_pool.getManager()->getUsed(); }

    CommandC* m_pCmd = nullptr;
};

TEST_F(CommandAnswers, NopDropsAPreparedCommandBackToItsPool)
{
    m_pCmd = new UserCmdC(UserCmdC::CMD_USER, 7);
    ASSERT_EQ(1u, userCmdsInUse());
    answerNop(m_pCmd);
    // A command is there while no user command is in use, so the answer is a new one and not the
    // old one changed.
    ASSERT_NE(nullptr, m_pCmd);
    EXPECT_EQ(CommandC::CMD_NOP, m_pCmd->getType());
    EXPECT_EQ(CommandC::ID_UNKNOWN, m_pCmd->getId());
    EXPECT_EQ(nullptr, m_pCmd->getSender());
    EXPECT_EQ(0u, userCmdsInUse()) << "the prepared command leaks";
}

TEST_F(CommandAnswers, NopFromNamesItsSender)
{
    struct SenderC : EventHandlerC {} sender;
    m_pCmd = new UserCmdC(UserCmdC::CMD_USER, 7);
    answerNopFrom(&sender, m_pCmd);
    ASSERT_NE(nullptr, m_pCmd);
    EXPECT_EQ(CommandC::CMD_NOP, m_pCmd->getType());
    EXPECT_EQ(&sender, m_pCmd->getSender());
    EXPECT_EQ(0u, userCmdsInUse());
}

TEST_F(CommandAnswers, NopUnlessAnsweredKeepsAPreparedCommandAndFillsOnlyAnEmptyAnswer)
{
    CommandC* const pPrepared = new UserCmdC(UserCmdC::CMD_USER, 7);
    m_pCmd = pPrepared;
    answerNopUnlessAnswered(m_pCmd);
    EXPECT_EQ(pPrepared, m_pCmd);
    EXPECT_EQ(UserCmdC::CMD_USER, m_pCmd->getType());
    // The kept command is still the test's own: it is freed here and the pointer set to null,
    // which also gives the empty answer for the second half.
    delete m_pCmd;

    m_pCmd = nullptr;
    answerNopUnlessAnswered(m_pCmd);
    ASSERT_NE(nullptr, m_pCmd);
    EXPECT_EQ(CommandC::CMD_NOP, m_pCmd->getType());
}

} // namespace
