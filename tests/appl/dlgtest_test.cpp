// The dialog test application and the root's show-dialog request.
#include <gtest/gtest.h>

#include <memory>

#include "appl/test/dlgtestappl.h"
#include "appl/test/dlgtestdlg.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetevt.h"
#include "lib_mmi/widget.h"
#include "plat/utf16.h"
#include "mmii/userappl.h"
#include "mmii/yantel.h"
#include "support/debug_fixture.h"
#include "support/dialog_layout.h"
#include "support/package_builder.h"

namespace {

// Sends show-dialog events to the root and checks which application and dialog come out of them,
// and how many pool chunks stay in use. The first request answers with a switch command that has
// to be executed; once the test application runs, it takes the new dialog id while handling the
// event. SetUp must start the root before a package is loaded. TearDown expects no assertion
// failures, so a test that provokes them has to take them off the count itself.
class DlgTestTest : public support::QuietTest {
protected:
    void SetUp() override
    {
        QuietTest::SetUp();
        ASSERT_TRUE(YantelC::startUp());
        // A package without the dialogs the tests ask for.
        loadPackage({300});
    }
    void TearDown() override
    {
        // Shuts down before reading the count, so that assertions failing during the shutdown are
        // caught too.
        YantelC::shutDown();
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
    }
    // Builds a package with one empty page for each id and loads it. A later call replaces the
    // bytes held in m_package.
    void loadPackage(std::initializer_list<std::uint16_t> i_dialogIds)
    {
        support::PackageBuilder builder;
        builder.addText(1, "Dialog Test Application");
        for (std::uint16_t id : i_dialogIds) {
            builder.addDialog(id, support::DialogLayout(id).page().bytes());
        }
        m_package = builder.build();
        MmiC::loadUIDescription(m_package.data(), static_cast<std::uint32_t>(m_package.size()));
    }
    // Returns the count and sets it back to zero, so that expected failures neither add up between
    // two checks nor fail TearDown.
    static int takeAssertFailures()
    {
        const int failures = plat::assertFailures();
        plat::resetAssertFailures();
        return failures;
    }
    YantelC& root() { return *YantelC::getInstance(); }

    // What the main loop does with one event: hand it to the root and run
    // the command that comes back.
    CommandC* request(std::uint32_t i_dialogId)
    {
        OlmetEvtC evt(OlmetEvtC::ST_SHOW_DIALOG, i_dialogId);
        CommandC* pCmd = nullptr;
        root().handleEvent(&evt, pCmd);
        // The command belongs to the caller, who has to delete it. It is null when nobody answers,
        // as for an invalid id with no application running.
        return pCmd;
    }
    // The assertion on a missing command leaves only this helper, not the test calling it, so
    // tests still check testAppl() before they rely on it.
    void requestAndRun(std::uint32_t i_dialogId)
    {
        std::unique_ptr<CommandC> cmd(request(i_dialogId));
        ASSERT_NE(nullptr, cmd);
        EXPECT_TRUE(cmd->execute());
    }
    DlgTestApplC* testAppl()
    {
        // Null both when no application is active and when the active one is of another type.
        return dynamic_cast<DlgTestApplC*>(root().getActiveAppl());
    }
    static std::uint16_t dialogsInUse() { return UserDialogAdgC::s_pool.getManager()->getUsed(); }

    std::vector<std::uint8_t> m_package;
};

TEST_F(DlgTestTest, FirstRequestSwitchesTheTopApplicationToTheTestApplication)
{
    // Starts a plain application first, so that the request has something to replace.
    ASSERT_EQ(0, root().startAppl(new UserApplicationC()));
    std::unique_ptr<CommandC> cmd(request(100));
    ASSERT_NE(nullptr, cmd);
    ASSERT_EQ(CommandC::CMD_APPL, cmd->getType());
    EXPECT_EQ(ApplCmdC::MD_SWITCH, static_cast<ApplCmdC*>(cmd.get())->getMode());
    EXPECT_TRUE(cmd->execute());
    EXPECT_EQ(1, root().getNofAppls());
    ASSERT_NE(nullptr, testAppl());
    EXPECT_EQ(100, testAppl()->getDialogId());
    // Had the switch left the plain application allocated, two chunks would be in use here.
    EXPECT_EQ(1u, UserApplicationC::s_pool.getManager()->getUsed()) << "the replaced one went back";
}

TEST_F(DlgTestTest, LaterRequestsAreTheTestApplicationsOwnAndLeaveOneOfIt)
{
    requestAndRun(100);
    DlgTestApplC* const pFirst = testAppl();
    ASSERT_NE(nullptr, pFirst);
    // This command is never executed: the running application already has id 200 once the event is
    // handled.
    std::unique_ptr<CommandC> cmd(request(200));
    ASSERT_NE(nullptr, cmd);
    EXPECT_EQ(CommandC::CMD_NOP, cmd->getType());
    EXPECT_EQ(pFirst, testAppl());
    EXPECT_EQ(200, pFirst->getDialogId());
    EXPECT_EQ(1, root().getNofAppls());
    EXPECT_EQ(1u, UserApplicationC::s_pool.getManager()->getUsed());
}

TEST_F(DlgTestTest, RequestForTheInvalidIdIsReportedAndChangesNothing)
{
    EXPECT_EQ(nullptr, request(AdgetC::ADG_INVALID));
    EXPECT_EQ(1, takeAssertFailures());
    EXPECT_EQ(0, root().getNofAppls());

    requestAndRun(100);
    // With the test application running, an invalid id still gets a command, but one that does
    // nothing, and dialog id 100 stays.
    std::unique_ptr<CommandC> cmd(request(AdgetC::ADG_INVALID));
    EXPECT_EQ(1, takeAssertFailures());
    ASSERT_NE(nullptr, cmd);
    EXPECT_EQ(CommandC::CMD_NOP, cmd->getType());
    EXPECT_EQ(100, testAppl()->getDialogId());
}

TEST_F(DlgTestTest, DialogsThatCannotBeShownGoBackToTheirPool)
{
    // Neither the dialog nor the waiting screen is in the package.
    requestAndRun(4321);
    // Asks for twice as many dialogs as the pool has chunks, so losing even one chunk per request
    // would use up the pool before the loop ends. The commands are deleted without being run.
    for (int n = 0; n < 2 * UserDialogAdgC::NOF_POOL_CHUNKS; ++n) {
        delete request(static_cast<std::uint32_t>(5000 + n));
    }
    ASSERT_NE(nullptr, testAppl());
    EXPECT_EQ(nullptr, testAppl()->getActiveDlg());
    EXPECT_EQ(0u, dialogsInUse());
}

TEST_F(DlgTestTest, TestDialogIsADialogAdgetOfItsId)
{
    std::unique_ptr<DlgTestDlgC> dlg(new DlgTestDlgC(100));
    ASSERT_NE(nullptr, dlg);
    EXPECT_TRUE(dlg->isValid());
    EXPECT_TRUE(dlg->isPoolObject());
    EXPECT_EQ(100, dlg->getId());
    EXPECT_EQ(1u, dialogsInUse());
    DlgTestDlgC local(200);
    // Only a dialog made with new comes from the pool; one on the stack takes no chunk.
    EXPECT_FALSE(local.isPoolObject());
}

TEST_F(DlgTestTest, FourteenthDialogCannotBeMade)
{
    std::vector<std::unique_ptr<DlgTestDlgC>> dialogs;
    // The vector keeps each dialog alive, so every chunk is taken when the loop ends.
    for (int n = 0; n < UserDialogAdgC::NOF_POOL_CHUNKS; ++n) {
        dialogs.emplace_back(new DlgTestDlgC(static_cast<AdgetC::IdT>(100 + n)));
        ASSERT_NE(nullptr, dialogs.back()) << n;
    }
    // An empty pool makes new return null instead of throwing.
    EXPECT_EQ(nullptr, new DlgTestDlgC(300));
}

// With a package that holds dialogs 100 and 200 (the waiting screen).
class DlgTestWithPackage : public DlgTestTest {
protected:
    void SetUp() override
    {
        DlgTestTest::SetUp();
        // Replaces the package loaded by the base SetUp, which has only dialog 300.
        loadPackage({100, 200});
    }
    AdgetC::IdT shownDialog()
    {
        const DialogAdgC* pDlg = testAppl() != nullptr ? testAppl()->getActiveDlg() : nullptr;
        // ADG_INVALID stands for no dialog shown as well as for no test application.
        return pDlg != nullptr ? pDlg->getId() : AdgetC::ADG_INVALID;
    }
};

TEST_F(DlgTestWithPackage, RequestedDialogIsShownAndAnIdThePackageLacksShowsTheWaitingScreen)
{
    requestAndRun(100);
    EXPECT_EQ(100, shownDialog());
    delete request(4321);
    EXPECT_EQ(200, shownDialog());
    EXPECT_EQ(1, testAppl()->getNofDlgs());
    // The first dialog of a pool, and the one that could not be shown, went
    // back: only the shown one is in use.
    EXPECT_EQ(1u, dialogsInUse());
}

TEST_F(DlgTestWithPackage, EachRequestReplacesTheShownDialog)
{
    requestAndRun(200);
    for (int n = 0; n < 2 * UserDialogAdgC::NOF_POOL_CHUNKS; ++n) {
        // Starting from 200, even n asks for 100 and odd n for 200, so each request really changes
        // the dialog shown. Running past the pool size proves that the replaced ones are given
        // back.
        delete request(n % 2 == 0 ? 100 : 200);
        EXPECT_EQ(n % 2 == 0 ? 100 : 200, shownDialog());
    }
    EXPECT_EQ(1, testAppl()->getNofDlgs());
    EXPECT_EQ(1u, dialogsInUse());
    EXPECT_EQ(1, root().getNofAppls());
}

TEST_F(DlgTestTest, FieldsOfAShownDialogShowTheSampleValues)
{
    // The second argument of each leaf is the id under which its field is looked up below.
    support::DialogLayout lay(400);
    lay.page()
        .leaf(WidgetC::WDG_ANGLE, 4, 0, 0, 1, 1)
        .leaf(WidgetC::WDG_DISTANCE, 6, 0, 12, 2, 2)
        .leaf(WidgetC::WDG_POINTNO, 7, 0, 24, 3, 3)
        .leaf(WidgetC::WDG_STRING, 10, 0, 36, 4, 4)
        .width(10)
        .leaf(WidgetC::WDG_COORDINATE, 12, 0, 48, 5, 5)
        .leaf(WidgetC::WDG_NUMERIC, 13, 0, 60, 6, 6)
        .width(14)
        .leaf(WidgetC::WDG_DATE, 15, 0, 72, 7, 7)
        .leaf(WidgetC::WDG_TIME, 16, 0, 84, 8, 8);
    // loadPackage only makes empty pages, so the package with these fields is built by hand.
    support::PackageBuilder builder;
    builder.addText(1, "Dialog Test Application").addDialog(400, lay.bytes());
    m_package = builder.build();
    MmiC::loadUIDescription(m_package.data(), static_cast<std::uint32_t>(m_package.size()));
    requestAndRun(400);
    ASSERT_NE(nullptr, testAppl());
    ASSERT_NE(nullptr, testAppl()->getActiveDlg());
    struct Shown {
        AdgetC::IdT id;
        const char* text;
    };
    // The number lies outside the field's range of -1000 to 1000: dashes.
    for (const Shown& field : {Shown{4, "7.6394 g"}, Shown{6, "1212.120 m"}, Shown{7, "POINTNUMBER"}, Shown{10, "X"},
                               Shown{12, "121212.000 m"}, Shown{13, "--------------"}, Shown{15, "31.12.1999"},
                               Shown{16, "23:59:59"}}) {
        // The registry finds the field by its id alone; the cast gives null if nothing is
        // registered or it is no leaf.
        auto* pAdg = dynamic_cast<LeafAdgC*>(MmiC::s_registry.lookUpAdg(field.id));
        ASSERT_NE(nullptr, pAdg) << field.id;
        EXPECT_NE(nullptr, pAdg->getWidget()) << field.id << " is bound to its widget";
        const WStringC* pText = pAdg->getString();
        ASSERT_NE(nullptr, pText) << field.id;
        // The field text is UTF-16 and is turned into UTF-8 to compare it with the plain literals.
        std::string shown = plat::utf16ToUtf8(std::u16string(pText->getBuffer(), pText->getBuffer() + pText->length()));
        // Drops leading blanks, so the check does not depend on how a field pads its text: "
        // 7.6394 g" becomes "7.6394 g". A text of blanks only becomes empty.
        shown.erase(0, shown.find_first_not_of(' '));
        EXPECT_EQ(shown, field.text) << field.id;
    }
}

} // namespace
