// The concrete root, the framework's start-up objects and its pools, the
// application commands and the boxes made with `new`.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lib_mmi/applcmd.h"
#include "lib_mmi/evtque.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetevt.h"
#include "lib_mmi/olmetgate.h"
#include "lib_mmi/olmetiwrp.h"
#include "appl/com/com_msg.h"
#include "appl/com/lvl_lplum.h"
#include "mmii/userappl.h"
#include "mmii/userdcmd.h"
#include "mmii/usercmd.h"
#include "mmii/yantel.h"
#include "support/debug_fixture.h"

namespace {

class FrameworkTest : public support::QuietTest {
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
    static int takeAssertFailures()
    {
        const int failures = plat::assertFailures();
        plat::resetAssertFailures();
        return failures;
    }
    YantelC& root() { return *YantelC::getInstance(); }
};

// Positions of the pools' report lines in the debug output.
std::vector<std::size_t> reportPositions(const std::string& i_text, const std::vector<std::string>& i_classes)
{
    std::vector<std::size_t> positions;
    for (const std::string& name : i_classes) {
        positions.push_back(i_text.find("Class: " + name + ","));
    }
    return positions;
}

TEST_F(FrameworkTest, StartUpBuildsTheRootAndPoolsAndTearsThemDownInReverse)
{
    EXPECT_FALSE(YantelC::startUp()) << "already up";
    EXPECT_TRUE(MmiC::isUp());
    EXPECT_NE(nullptr, YantelC::getInstance());
    EXPECT_TRUE(UserApplicationC::s_pool.isUp());
    EXPECT_TRUE(UserCmdC::s_pool.isUp());
    EXPECT_FALSE(root().hasAppl());
    EXPECT_FALSE(root().getRootTimer().isRunning());

    m_debug.clear();
    YantelC::shutDown();
    EXPECT_FALSE(YantelC::isUp());
    EXPECT_FALSE(MmiC::isUp());
    EXPECT_FALSE(UserApplicationC::s_pool.isUp());
    const std::vector<std::size_t> at =
        reportPositions(m_debug.text(), {"UserCmdC", "UserApplicationC", "CommandC", "EventC"});
    for (std::size_t i = 0; i < at.size(); ++i) {
        ASSERT_NE(std::string::npos, at[i]) << i << m_debug.text();
        if (i > 0) {
            EXPECT_LT(at[i - 1], at[i]) << "reverse order of the start-up";
        }
    }
    ASSERT_TRUE(YantelC::startUp());
}

TEST_F(FrameworkTest, ApplicationsLeftOnTheStackGoBeforeTheirPool)
{
    ASSERT_EQ(0, root().startAppl(new UserApplicationC()));
    ASSERT_EQ(0, root().startAppl(new UserApplicationC()));
    EXPECT_EQ(2u, UserApplicationC::s_pool.getManager()->getUsed());
    YantelC::shutDown();
    EXPECT_EQ(0, takeAssertFailures()) << m_debug.text();
    ASSERT_TRUE(YantelC::startUp());
}

TEST_F(FrameworkTest, SeventhApplicationCannotBeMade)
{
    std::vector<std::unique_ptr<UserApplicationC>> appls;
    for (int i = 0; i < UserApplicationC::NOF_POOL_CHUNKS; ++i) {
        appls.emplace_back(new UserApplicationC());
        ASSERT_NE(nullptr, appls.back()) << i;
        EXPECT_TRUE(appls.back()->isPoolObject());
    }
    EXPECT_EQ(nullptr, new UserApplicationC());
    appls.pop_back();
    EXPECT_NE(nullptr, std::unique_ptr<UserApplicationC>(new UserApplicationC()));
    UserApplicationC local;
    EXPECT_FALSE(local.isPoolObject());
}

TEST_F(FrameworkTest, ThirdApplicationCommandCannotExistWhileTwoDo)
{
    const UserCmdC bound(CommandC::CMD_USER, 0);
    EXPECT_FALSE(bound.isPoolObject());
    std::unique_ptr<CommandC> first(bound.clone());
    std::unique_ptr<CommandC> second(new UserCmdC(UserCmdC::CMD_USERDLG, 4));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_TRUE(first->isPoolObject());
    EXPECT_EQ(nullptr, bound.clone());
    EXPECT_TRUE(first->execute());
    EXPECT_EQ(CommandC::CMD_USER, first->getType());
    EXPECT_EQ(4, second->getId());
}

TEST_F(FrameworkTest, EscapeThatReachesTheRootEndsTheTopApplication)
{
    ASSERT_EQ(0, root().startAppl(new UserApplicationC()));
    ApplicationC* const pTop = new UserApplicationC();
    ASSERT_EQ(0, root().startAppl(pTop));

    KeyEvtC esc(KeyEvtC::KC_ESC);
    CommandC* pCmd = nullptr;
    root().handleEvent(&esc, pCmd);
    ASSERT_NE(nullptr, pCmd);
    ASSERT_EQ(CommandC::CMD_APPL, pCmd->getType());
    EXPECT_EQ(ApplCmdC::MD_TERMINATE, static_cast<ApplCmdC*>(pCmd)->getMode());
    EXPECT_EQ(&root(), static_cast<ApplCmdC*>(pCmd)->getReceiver()) << "claimed by the root";
    EXPECT_TRUE(pCmd->execute());
    delete pCmd;
    EXPECT_EQ(1, root().getNofAppls());

    // Other keys are the base root's: nothing for a valid one.
    KeyEvtC one(KeyEvtC::KC_1);
    root().handleEvent(&one, pCmd);
    EXPECT_EQ(nullptr, pCmd);
}

TEST_F(FrameworkTest, SwitchOffIsQueuedAsAnOsEvent)
{
    EXPECT_TRUE(root().queueSwitchOff());
    EventC* const pEvt = MmiC::getEventQueue()->get();
    ASSERT_NE(nullptr, pEvt);
    ASSERT_EQ(EventC::EVT_OLMET, pEvt->getType());
    EXPECT_EQ(OlmetEvtC::ST_SHUTDOWN, static_cast<OlmetEvtC*>(pEvt)->getSubType());
    delete pEvt;
}

TEST_F(FrameworkTest, RefusedSwitchOffEventGoesBackToItsPool)
{
    // A queue full of events that are no pool objects leaves the pool free.
    KeyEvtC held[] = {KeyEvtC(KeyEvtC::KC_1), KeyEvtC(KeyEvtC::KC_2), KeyEvtC(KeyEvtC::KC_3), KeyEvtC(KeyEvtC::KC_4)};
    for (KeyEvtC& evt : held) {
        ASSERT_TRUE(MmiC::getEventQueue()->put(&evt));
    }
    EXPECT_FALSE(root().queueSwitchOff());
    EXPECT_EQ(1, takeAssertFailures()) << "the full queue reports";
    EXPECT_EQ(0u, EventC::s_pool.getManager()->getUsed());
    while (MmiC::getEventQueue()->get() != nullptr) {
    }
}

TEST_F(FrameworkTest, CloneOfADialogAnswerKeepsIdAndValueAndTheThirdFindsThePoolEmpty)
{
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

    std::unique_ptr<CommandC> second(new UserCmdC(UserCmdC::CMD_TRV_MENU, 1));
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(nullptr, answer.clone()) << "two live: the pool is empty";
    EXPECT_EQ(nullptr, new UserDlgCmdC(1, 1));
    // The static command of a dialog still answers.
    answer.setValue(5);
    EXPECT_EQ(5, answer.getValue());
    EXPECT_TRUE(answer.isValid());
    second.reset();
    EXPECT_NE(nullptr, std::unique_ptr<CommandC>(answer.clone()));
}

TEST_F(FrameworkTest, ExecutingAnApplicationCommandChangesNothing)
{
    UserDlgCmdC answer(3, 42);
    UserCmdC user(UserCmdC::CMD_USER, 0);
    EXPECT_TRUE(answer.execute());
    EXPECT_TRUE(user.execute());
    EXPECT_EQ(3, answer.getId());
    EXPECT_EQ(42, answer.getValue());
    EXPECT_EQ(UserCmdC::CMD_USER, user.getType());
    EXPECT_EQ(0u, UserCmdC::s_pool.getManager()->getUsed());
    EXPECT_FALSE(YantelC::getInstance()->hasAppl());
}

TEST_F(FrameworkTest, ServiceBoxHasOnePoolChunkAndOtherBoxesShareTheMmisBoxChunk)
{
    std::unique_ptr<ComServiceDlgC> service(new ComServiceDlgC(8));
    ASSERT_NE(nullptr, service);
    EXPECT_TRUE(service->isPoolObject());
    EXPECT_EQ(nullptr, new ComServiceDlgC(8));
    service.reset();
    EXPECT_NE(nullptr, std::unique_ptr<ComServiceDlgC>(new ComServiceDlgC(8)));

    // The largest boxes fit the one chunk of the MMI's box pool.
    for (int n = 0; n < 2; ++n) {
        std::unique_ptr<MsgBoxAdgC> box(n == 0 ? static_cast<MsgBoxAdgC*>(new InfoMsg6450C())
                                               : static_cast<MsgBoxAdgC*>(new ErrMsg6000C(1)));
        ASSERT_NE(nullptr, box) << n;
        EXPECT_TRUE(box->isPoolObject());
        EXPECT_EQ(nullptr, new LvlLplumDlgC()) << "one box at a time";
    }
    EXPECT_EQ(0u, MsgBoxAdgC::s_pool.getManager()->getUsed());
}

// Asks the OS for another measurement program as it starts and as it ends,
// as the EDM set-up and the height transfer do: the OS drops the offsets
// flag with each request.
class AsksTheOsC : public UserApplicationC {
public:
    AsksTheOsC() { olmetDoMeasure(3, 1); }
    ~AsksTheOsC() override { olmetDoMeasure(3, 1); }
};

// Decides the offsets itself, as the offset program does.
class DecidesOffsetsC : public UserApplicationC {
public:
    DecidesOffsetsC() : UserApplicationC(OFFSETS_KEPT) {}
};

std::int16_t offsetsFlag()
{
    std::int16_t value = -1;
    olmetGetSysShort(168, &value);
    return value;
}

// A program started on top of another one finds the offsets of the page
// below in force: it runs with 168 at 0, its own requests included, and
// they are in force again once it has ended, before the page below is
// active. A program started from the main menu (the bottom application),
// one that finds none in force and the offset program give nothing back.
TEST_F(FrameworkTest, AProgramOnTopLendsTheOffsetsInForceAndGivesThemBackAsItEnds)
{
    ASSERT_EQ(0, root().startAppl(new UserApplicationC()));
    ASSERT_EQ(RC_OK, olmetSetSysShort(168, 1));
    ASSERT_EQ(0, root().startAppl(new AsksTheOsC()));
    EXPECT_EQ(0, offsetsFlag()) << "a start from the main menu clears them";
    root().terminateAppl();
    EXPECT_EQ(0, offsetsFlag());

    ASSERT_EQ(RC_OK, olmetSetSysShort(168, 1));
    ASSERT_EQ(0, root().startAppl(new UserApplicationC())); // the measuring program
    EXPECT_EQ(1, offsetsFlag());
    ASSERT_EQ(0, root().startAppl(new AsksTheOsC()));
    EXPECT_EQ(0, offsetsFlag()) << "lent while it runs";
    ASSERT_EQ(0, root().startAppl(new UserApplicationC()));
    root().terminateAppl();
    EXPECT_EQ(0, offsetsFlag()) << "one on top of it found none";
    root().terminateAppl();
    EXPECT_EQ(1, offsetsFlag()) << "given back after its last request";

    ASSERT_EQ(0, root().startAppl(new DecidesOffsetsC()));
    EXPECT_EQ(1, offsetsFlag()) << "the offset program sees them";
    ASSERT_EQ(RC_OK, olmetSetSysShort(168, 0)); // SET without offsets
    root().terminateAppl();
    EXPECT_EQ(0, offsetsFlag()) << "what it decided stays";
}

// The PC's stored words are for the main menu (the bottom application) and
// the remote stake-out; under any other program the OS refuses them.
TEST_F(FrameworkTest, TheRootOpensTheOsGateOfThePcsValuesOnlyToTheMainMenu)
{
    EXPECT_TRUE(olmetTakesRemoteValues()) << "no program runs";
    ASSERT_EQ(0, root().startAppl(new UserApplicationC()));
    EXPECT_TRUE(olmetTakesRemoteValues());
    ASSERT_EQ(0, root().startAppl(new UserApplicationC()));
    EXPECT_FALSE(olmetTakesRemoteValues());
    root().terminateAppl();
    EXPECT_TRUE(olmetTakesRemoteValues());
}

} // namespace
