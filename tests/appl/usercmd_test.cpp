// Application commands, the dialog's answer command and the pools of the
// boxes made with `new`.
#include <gtest/gtest.h>

#include <memory>

#include "appl/com/com_msg.h"
#include "appl/lvl/lvl_lplum.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/mmi.h"
#include "mmii/userappl.h"
#include "mmii/userdcmd.h"
#include "mmii/yantel.h"
#include "support/debug_fixture.h"

namespace {

// Starts the whole framework for each test, because the commands and boxes draw on pools that
// exist only between startUp and shutDown. Objects a test holds in smart pointers are destroyed as
// its body ends, so their chunks are back before TearDown shuts the pools down. The assertions are
// counted after that, so those raised by the shutdown fail the test too.
class UserCmdTest : public support::QuietTest {
protected:
    void SetUp() override
    {
        QuietTest::SetUp();
        ASSERT_TRUE(YantelC::startUp());
    }
    void TearDown() override
    {
        YantelC::shutDown();
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
    }
};

TEST_F(UserCmdTest, CloneOfADialogAnswerKeepsIdAndValueAndTheThirdFindsThePoolEmpty)
{
    // Lives on the stack and takes no chunk; only the clones and the objects made with new do.
    UserDlgCmdC answer(7, -123456);
    EXPECT_EQ(UserCmdC::CMD_USERDLG, answer.getType());
    EXPECT_FALSE(answer.isPoolObject());
    std::unique_ptr<CommandC> first(answer.clone());
    ASSERT_NE(nullptr, first);
    auto* pCopy = dynamic_cast<UserDlgCmdC*>(first.get());
    ASSERT_NE(nullptr, pCopy) << "a clone is a dialog answer too";
    EXPECT_EQ(7, pCopy->getId());
    EXPECT_EQ(-123456, pCopy->getValue());
    EXPECT_TRUE(pCopy->isPoolObject());

    // A plain command takes its chunk from the same pool as the dialog answers, so this one uses
    // up the second and last.
    std::unique_ptr<CommandC> second(new UserCmdC(UserCmdC::CMD_TRV_MENU, 1));
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(nullptr, answer.clone()) << "two live: the pool is empty";
    EXPECT_EQ(nullptr, new UserDlgCmdC(1, 1));
    // The static command of a dialog still answers.
    answer.setValue(5);
    EXPECT_EQ(5, answer.getValue());
    EXPECT_TRUE(answer.isValid());
    // Gives one chunk back while first still holds the other, so exactly one more clone can be
    // made.
    second.reset();
    EXPECT_NE(nullptr, std::unique_ptr<CommandC>(answer.clone()));
}

TEST_F(UserCmdTest, ExecutingAnApplicationCommandChangesNothing)
{
    UserDlgCmdC answer(3, 42);
    UserCmdC user(UserCmdC::CMD_USER, 0);
    EXPECT_TRUE(answer.execute());
    EXPECT_TRUE(user.execute());
    EXPECT_EQ(3, answer.getId());
    EXPECT_EQ(42, answer.getValue());
    EXPECT_EQ(UserCmdC::CMD_USER, user.getType());
    // Both commands are on the stack, so any chunk in use would have been taken by execute.
    EXPECT_EQ(0u, UserCmdC::s_pool.getManager()->getUsed());
    EXPECT_FALSE(YantelC::getInstance()->hasAppl());
}

TEST_F(UserCmdTest, ServiceBoxHasOnePoolChunkAndOtherBoxesShareTheMmisBoxChunk)
{
    std::unique_ptr<ComServiceDlgC> service(new ComServiceDlgC(8));
    ASSERT_NE(nullptr, service);
    EXPECT_TRUE(service->isPoolObject());
    EXPECT_EQ(nullptr, new ComServiceDlgC(8));
    service.reset();
    EXPECT_NE(nullptr, std::unique_ptr<ComServiceDlgC>(new ComServiceDlgC(8)));

    // The largest boxes fit the one chunk of the MMI's box pool.
    for (int n = 0; n < 2; ++n) {
        // The casts give both branches one type; the two box classes have no common pointer type
        // of their own.
        std::unique_ptr<MsgBoxAdgC> box(n == 0 ? static_cast<MsgBoxAdgC*>(new InfoMsg6450C())
                                               : static_cast<MsgBoxAdgC*>(new ErrMsg6000C(1)));
        ASSERT_NE(nullptr, box) << n;
        EXPECT_TRUE(box->isPoolObject());
        EXPECT_EQ(nullptr, new LvlLplumDlgC()) << "one box at a time";
    }
    // Each box is destroyed at the end of its round, which frees the chunk for the next one and
    // leaves none in use here.
    EXPECT_EQ(0u, MsgBoxAdgC::s_pool.getManager()->getUsed());
}

} // namespace
