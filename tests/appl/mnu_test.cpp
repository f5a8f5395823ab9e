// The settings programs: the settings record against the simulated OS's
// values, and the settings application with its menus and settings page on
// the whole road, walked by keys with the simulator's UI package.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "appl/com/com_prog.h"
#include "appl/esu/esu_appl.h"
#include "appl/com/com_func.h"
#include "appl/mgr/mgr_prog.h"
#include "appl/mnu/mnu_appl.h"
#include "appl/mnu/mnu_dcl1.h"
#include "appl/mnu/mnu_dcl2.h"
#include "appl/mnu/mnu_dcom.h"
#include "appl/mnu/mnu_dqa1.h"
#include "appl/mnu/mnu_dqa2.h"
#include "appl/mnu/mnu_dseq.h"
#include "appl/mnu/mnu_dm1.h"
#include "appl/mnu/mnu_ds1.h"
#include "appl/mnu/mnu_sglo.h"
#include "appl/mnu/mnu_sst.h"
#include "box_fixture.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/autoexec.h"
#include "lib_mmi/bitmap.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/widget.h"
#include "mmii/userdcmd.h"
#include "mmii/yantel.h"
#include "plat/debug.h"
#include "plat/utf16.h"
#include "quarlo/poolsim.h"
#include "simcore/sim_fixture.h"

namespace {

std::int16_t sysShort(std::uint16_t i_id)
{
    // -99 is none of the values the tests expect, so a failed read cannot pass as a match; EXPECT
    // lets the test go on with it.
    std::int16_t value = -99;
    EXPECT_EQ(RC_OK, olmetGetSysShort(i_id, &value));
    return value;
}

void setShort(std::uint16_t i_id, std::int16_t i_value)
{
    ASSERT_EQ(RC_OK, olmetSetSysShort(i_id, i_value)) << i_id;
}

class MnuSettingsTest : public simtest::SimTest {
protected:
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        SimTest::TearDown();
    }
};

TEST_F(MnuSettingsTest, CompensatorPairGivesItsStateAndTheStateWritesItsPair)
{
    struct Case {
        std::int16_t on, dual, state;
    };
    // Short 173 decides first: 0 gives state 0 for either value of 178. With 173 set, 178 = 0
    // gives state 1, while 1 and 7 give state 2. The last row shows the normalising: 3/7 is read
    // as state 2 and written back as 1/1.
    const Case cases[] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 1}, {1, 1, 2}, {3, 7, 2}};
    for (const Case& c : cases) {
        setShort(173, c.on);
        setShort(178, c.dual);
        MnuSettingsC record;
        record.takeSnapshot();
        EXPECT_EQ(c.state, record.m_sCompensator) << c.on << "/" << c.dual;
        // Another field changes, so that the record is written whole.
        record.m_sBeep = static_cast<std::int16_t>(record.m_sBeep == 1 ? 2 : 1);
        record.writeBack();
        EXPECT_EQ(c.state == 0 ? 0 : 1, sysShort(173));
        EXPECT_EQ(c.state == 2 ? 1 : 0, sysShort(178));
    }
}

TEST_F(MnuSettingsTest, IlluminationLevelFollowsTheSwitchAndOnlyTheLevelIsWritten)
{
    struct Case {
        std::int16_t sw31, level208, snapshotLevel, chosen, written31, written208;
    };
    const Case cases[] = {
        {2, 3, 2, 3, 3, 3}, // switched on: the level is the switch's and the chosen one is written to both
        {0, 0, 1, 2, 0, 2}, // switched off: level 0 becomes 1, and 31 stays off after a change
        {0, 3, 3, 1, 0, 1},
    };
    for (const Case& c : cases) {
        setShort(31, c.sw31);
        setShort(208, c.level208);
        MnuSettingsC record;
        record.takeSnapshot();
        EXPECT_EQ(c.snapshotLevel, record.m_sIllumLevel) << c.sw31 << "/" << c.level208;
        // The chosen level differs from the snapshot's in each row, since writeBack() writes
        // nothing for an unchanged record. In the first row 3 already stands in 208, but the
        // snapshot took 2 from 31, so choosing 3 is a change and reaches both values.
        record.m_sIllumLevel = c.chosen;
        record.writeBack();
        EXPECT_EQ(c.written31, sysShort(31));
        EXPECT_EQ(c.written208, sysShort(208));
    }
}

TEST_F(MnuSettingsTest, WriteBackWritesOnlyAfterAChangeAndAlwaysClears219)
{
    setShort(219, 5);
    setShort(204, 3);
    MnuSettingsC record;
    record.takeSnapshot();
    EXPECT_FALSE(record.isChanged());
    // 204 is 3 in the snapshot and 9 in the instrument. The first writeBack() finds no change and
    // leaves the 9 and the 5 in 219. Once 95 is changed, the whole record goes out, so the older 3
    // overwrites the 9 and 219 becomes 0. Settings changed elsewhere after the snapshot are lost
    // that way.
    setShort(204, 9); // changed behind the record's back
    record.writeBack();
    EXPECT_EQ(9, sysShort(204)) << "nothing written without a change";
    EXPECT_EQ(5, sysShort(219));

    record.m_sValue95 = 2;
    EXPECT_TRUE(record.isChanged());
    record.writeBack();
    EXPECT_EQ(3, sysShort(204)) << "the whole record is written";
    EXPECT_EQ(2, sysShort(95));
    EXPECT_EQ(0, sysShort(219));
}

TEST_F(MnuSettingsTest, LeavingWithoutSavingWritesNothingUntilTheNextSnapshot)
{
    MnuSettingsC record;
    record.takeSnapshot();
    const std::int16_t beep = record.m_sBeep;
    record.m_sBeep = static_cast<std::int16_t>(beep == 1 ? 2 : 1);
    // The flag overrides the comparison of values: with it set, the changed beep counts as no
    // change and is not written. It lasts until the next takeSnapshot(), which clears it, so
    // leaving without saving does not disable later saves.
    record.m_bNoWriteBack = true;
    EXPECT_FALSE(record.isChanged());
    record.writeBack();
    EXPECT_EQ(beep, sysShort(30));

    record.takeSnapshot();
    EXPECT_FALSE(record.m_bNoWriteBack);
    record.m_sBeep = static_cast<std::int16_t>(beep == 1 ? 2 : 1);
    record.writeBack();
    EXPECT_EQ(record.m_sBeep, sysShort(30));
}

TEST_F(MnuSettingsTest, SpecialBaudRatesLeaveTheParityAlone)
{
    struct Case {
        std::int16_t rate;
        std::int16_t parityAfter;
    };
    // The parity on the instrument is 2, the record's working parity 1.
    const Case cases[] = {{1, 2}, {2, 2}, {3, 1}, {6, 1}};
    for (const Case& c : cases) {
        setShort(71, 2);
        setShort(73, 0);
        MnuSettingsC record;
        record.takeSnapshot();
        // With this flag set, rates 1 and 2 are written but the parity stays at the instrument's
        // 2, while rates 3 and 6 also write the record's parity 1. 73 goes from 0 to 1 in all four
        // cases, so the exception is for the parity alone.
        record.m_gif9 = true;
        record.m_sSerial70 = c.rate;
        record.m_sSerial71 = 1;
        record.m_sSerial73 = 1;
        record.writeBack();
        EXPECT_EQ(c.rate, sysShort(70));
        EXPECT_EQ(c.parityAfter, sysShort(71)) << c.rate;
        EXPECT_EQ(1, sysShort(73));
    }
}

TEST_F(MnuSettingsTest, RestoreSerialPutsTheSnapshotsRateAndParityBack)
{
    setShort(70, 4);
    setShort(71, 1);
    MnuSettingsC record;
    record.takeSnapshot();
    setShort(70, 6);
    setShort(71, 0);
    record.restoreSerial();
    EXPECT_EQ(4, sysShort(70));
    EXPECT_EQ(1, sysShort(71));
}

TEST_F(MnuSettingsTest, SnapshotKeepsWhatCannotBeReadAndTakesTheInstrumentClass)
{
    MnuSettingsC record;
    // A new record already carries defaults, read here before the first snapshot. takeSnapshot()
    // derives the class flag from double 20 each time: 0.0000485 sets it and 0.000001 clears it
    // again on the same record.
    EXPECT_EQ(14, record.m_sUserKey);
    EXPECT_EQ(5, record.m_sSerial70);
    ASSERT_EQ(RC_OK, olmetSetSysDouble(20, 0.0000485, 0));
    record.takeSnapshot();
    EXPECT_TRUE(record.m_bInstrClass2);
    EXPECT_TRUE(record.m_2SecTc);
    ASSERT_EQ(RC_OK, olmetSetSysDouble(20, 0.000001, 0));
    record.takeSnapshot();
    EXPECT_FALSE(record.m_bInstrClass2);
}

// The settings application over the test program.
class MnuTest : public boxtest::BoxesTest {
protected:
    static constexpr std::uint16_t OS_KEY_F4 = 17;
    static constexpr std::uint16_t OS_KEY_MENU = 62;
    static constexpr std::uint16_t OS_KEY_REC_2 = 64;
    static constexpr std::uint16_t OS_KEY_F3 = SimTest::OS_KEY_F3;
    static constexpr AdgetC::IdT CONTRAST = 1201;
    static constexpr AdgetC::IdT V_MODE = 1204;
    static constexpr AdgetC::IdT VALUE_95 = 1215;
    static constexpr AdgetC::IdT RESOLUTION = 1217;
    static constexpr AdgetC::IdT ANGLE_UNIT = 1218;

    void SetUp() override
    {
        BoxesTest::SetUp();
        // The status page counts the jobs in memory.
        FSStorageC::shutDown();
        FSStorageC::startUp();
        // Every value of the settings page in range: it leaves on ESC
        // without asking.
        boxtest::setStatus(40, 2);
        boxtest::setStatus(50, 4);
        boxtest::setStatus(55, 1);
        boxtest::setStatus(95, 0);
        boxtest::setStatus(30, 1);
        boxtest::setStatus(32, 50);
        ASSERT_EQ(RC_OK, olmetSetSysDouble(20, 0.000001, 0));
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        BoxesTest::TearDown();
        FSStorageC::shutDown();
    }

    void startSettings(std::int32_t i_mode)
    {
        // The handler hands the command out through io_rpCmd, and the framework carries it out.
        // The settings then run as a second application over the test program, so nofAppls() is 2.
        show([i_mode](CommandC*& io_rpCmd) {
            auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            pCmd->setAppl(new MenuApplC(i_mode), ApplCmdC::MD_START);
            io_rpCmd = pCmd;
            return 0;
        });
    }
    // The main settings menu, opened over the test program.
    void openMainSettingsMenu()
    {
        // Unlike startSettings(), this opens the dialog inside the test program itself: no
        // application is added, and dialogIds() lists PROGRAM_DLG beneath the menu.
        show([](CommandC*& io_rpCmd) {
            auto* const pCmd = new DlgCmdC(CommandC::ID_UNKNOWN);
            pCmd->setDlg(new MnuM1DlgC(), DlgCmdC::MD_OPEN);
            io_rpCmd = pCmd;
            return 0;
        });
        ASSERT_EQ(MnuM1DlgC::DIALOG_ID, shownId());
    }
    static int nofAppls() { return YantelC::getInstance()->getNofAppls(); }
    // ESC until the test program is the only application again.
    void leaveToProgram()
    {
        // Eight rounds bound the loop, so a dialog that ESC does not close ends in the assertion
        // below instead of an endless walk. Dialogs 1520 and 6580 are the questions about leaving,
        // and F1 is the answer that leaves.
        for (int i = 0; i < 8 && nofAppls() > 1; ++i) {
            // A question to leave without saving is answered yes.
            const AdgetC::IdT shown = shownId();
            press(shown == 1520 || shown == 6580 ? SimTest::OS_KEY_F1 : OS_KEY_ESC);
        }
        ASSERT_EQ(1, nofAppls());
    }
    // Walks the settings page's fields, page by page, to the list.
    void focus(AdgetC::IdT i_id)
    {
        // Up to eight steps down per page, then F2 for the next page, over at most four pages. The
        // focus is tested before each key, so a field that already has it costs no key, and a
        // field that is not found ends in the assertion.
        for (int page = 0; page < 4 && focusedId() != i_id; ++page) {
            for (int i = 0; i < 8 && focusedId() != i_id; ++i) {
                press(OS_KEY_DOWN);
            }
            if (focusedId() != i_id) {
                press(OS_KEY_F2);
            }
        }
        ASSERT_EQ(i_id, focusedId());
    }
    static AdgetC::IdT focusedId();
    static SelectionListAdgC* list(AdgetC::IdT i_id)
    {
        // The list is looked up by id among the adgets registered at the moment, so its page has
        // to be open. A missing list, or an adget of another type, is reported here and comes back
        // as null.
        auto* const pList = dynamic_cast<SelectionListAdgC*>(MmiC::s_registry.lookUpAdg(i_id));
        EXPECT_NE(nullptr, pList) << i_id;
        return pList;
    }
    static std::string listText(AdgetC::IdT i_id)
    {
        const SelectionListAdgC* const pList = list(i_id);
        const WStringC* const pText = pList != nullptr ? pList->getCurrentString() : nullptr;
        return pText != nullptr ? plat::utf16ToUtf8(std::u16string(pText->getBuffer(), pText->getBuffer() + pText->length()))
                                : std::string();
    }
    std::size_t mark() const { return beeps().size(); }
};

AdgetC::IdT MnuTest::focusedId()
{
    // Follows the chain from the active application through its dialog and the current page to the
    // focused leaf. A gap at any step, for example no focused field, gives 0, which is the id of
    // none of the fields the tests look for.
    ApplicationC* const pAppl = YantelC::getInstance()->getActiveAppl();
    DialogAdgC* const pDlg = pAppl != nullptr ? pAppl->getActiveDlg() : nullptr;
    DialogWdgC* const pWdg = pDlg != nullptr ? pDlg->getDialogWdg() : nullptr;
    PageWdgC* const pPage = pWdg != nullptr ? pWdg->getCurrentPage() : nullptr;
    LeafWdgC* const pLeaf = pPage != nullptr ? pPage->getFocusLeaf() : nullptr;
    AdgetC* const pAdg = pLeaf != nullptr ? pLeaf->getAdget() : nullptr;
    return pAdg != nullptr ? pAdg->getId() : 0;
}

TEST_F(MnuTest, EachModeOpensItsFirstDialog)
{
    const std::pair<std::int32_t, AdgetC::IdT> cases[] = {
        {MenuApplC::MODE_SETTINGS, MnuS1DlgC::DIALOG_ID},
        {MenuApplC::MODE_SYSTEM_SETTINGS, MgrSysSettingDlgC::DIALOG_ID},
        {0, ProgDlgC::DLG_PROGRAMS},
    };
    for (const auto& [mode, dialog] : cases) {
        startSettings(mode);
        EXPECT_EQ(2, nofAppls());
        EXPECT_EQ(dialog, shownId()) << mode;
        // The pool's count follows the applications: one entry for the test program and one for
        // the settings. Falling back to 1 at the end of the round shows that the settings' entry
        // was given back.
        EXPECT_EQ(2u, UserApplicationC::s_pool.getManager()->getUsed());
        if (mode != 0) {
            // From the settings page opened by FNC, ESC ends the settings;
            // the system settings dialog returns to the main menu.
            press(OS_KEY_ESC);
            EXPECT_EQ(1, nofAppls()) << mode;
        }
        leaveToProgram();
        EXPECT_EQ(boxtest::PROGRAM_DLG, shownId());
        EXPECT_EQ(1u, UserApplicationC::s_pool.getManager()->getUsed());
    }
}

TEST_F(MnuTest, SystemSettingsDigitsLeadToTheSettingsAndEscReturnsToTheMainMenu)
{
    struct Case {
        std::uint16_t key;
        std::vector<AdgetC::IdT> dialogs;
        int appls;
    };
    // The expected dialogs tell how each key leads on: digits 1, 4 and 5 put their page in the
    // place of the system settings, 2 opens 1450 on top of them, and 3 starts a third application.
    // The page key and digit 6 leave the dialog as it is.
    const Case cases[] = {
        {osDigit(1), {MnuS1DlgC::DIALOG_ID}, 2},
        {osDigit(2), {MgrSysSettingDlgC::DIALOG_ID, 1450}, 2},
        {osDigit(3), {1800}, 3},
        {osDigit(4), {1600}, 2},
        {osDigit(5), {900}, 2},
        {OS_KEY_PAGE, {MgrSysSettingDlgC::DIALOG_ID}, 2},
        {osDigit(6), {MgrSysSettingDlgC::DIALOG_ID}, 2},
        {OS_KEY_ESC, {boxtest::PROGRAM_DLG}, 1},
    };
    for (const Case& c : cases) {
        startSettings(MenuApplC::MODE_SYSTEM_SETTINGS);
        ASSERT_EQ(MgrSysSettingDlgC::DIALOG_ID, shownId());
        press(c.key);
        EXPECT_EQ(c.dialogs, dialogIds()) << c.key;
        EXPECT_EQ(c.appls, nofAppls()) << c.key;
        leaveToProgram();
    }
}

TEST_F(MnuTest, DialogReportsOpenTheMainSettingsMenuForTheirValues)
{
    struct Case {
        AdgetC::IdT sender;
        std::int32_t value;
        AdgetC::IdT shown;
    };
    // Sender and value count together: ADG_REPORT_250 opens the menu for 4 and ADG_REPORT_260 for
    // 1, while 3 does nothing for either. The last row has the value 4 again, but from a sender
    // that opens nothing.
    const Case cases[] = {
        {MenuApplC::ADG_REPORT_250, 4, MnuM1DlgC::DIALOG_ID},   {MenuApplC::ADG_REPORT_250, 3, MgrSysSettingDlgC::DIALOG_ID},
        {MenuApplC::ADG_REPORT_260, 1, MnuM1DlgC::DIALOG_ID},   {MenuApplC::ADG_REPORT_260, 3, MgrSysSettingDlgC::DIALOG_ID},
        {270, 4, MgrSysSettingDlgC::DIALOG_ID},
    };
    for (const Case& c : cases) {
        startSettings(MenuApplC::MODE_SYSTEM_SETTINGS);
        auto* const pMenu = dynamic_cast<MenuApplC*>(YantelC::getInstance()->getActiveAppl());
        ASSERT_NE(nullptr, pMenu);
        {
            // The onboard software is idle: the report is handed over as
            // a dialog of the settings would send it.
            SelectionListAdgC sender(c.sender);
            UserDlgCmdC report(0, c.value);
            report.setSender(&sender);
            CommandC* pCmd = &report;
            pMenu->handleCmd(pCmd);
            EXPECT_EQ(&report, pCmd) << "the report stays pending";
        }
        EXPECT_EQ(std::vector<AdgetC::IdT>{c.shown}, dialogIds()) << c.sender << "/" << c.value;
        leaveToProgram();
    }
}

TEST_F(MnuTest, KeysThatWouldStartAnotherProgramOnlyBeep)
{
    struct Case {
        std::uint16_t key;
        std::int16_t recKeys; // short 205
        bool refused;
    };
    const Case cases[] = {
        {OS_KEY_USER, 0, true},   {SimTest::OS_KEY_FNC, 0, true}, {OS_KEY_MENU, 0, true},
        {OS_KEY_REC_1, 1, true},  {OS_KEY_REC_2, 2, true},
    };
    startSettings(MenuApplC::MODE_SYSTEM_SETTINGS);
    for (const Case& c : cases) {
        boxtest::setStatus(205, c.recKeys);
        const std::size_t before = mark();
        press(c.key);
        const auto heard = beeps();
        EXPECT_EQ(ALARM, decltype(heard)(heard.begin() + static_cast<std::ptrdiff_t>(before), heard.end())) << c.key;
        EXPECT_EQ(std::vector<AdgetC::IdT>{MgrSysSettingDlgC::DIALOG_ID}, dialogIds()) << c.key;
        EXPECT_EQ(2, nofAppls());
    }
}

TEST_F(MnuTest, ContrastArrowsWriteAtOnceAndWrapAround)
{
    struct Case {
        std::int16_t before;
        std::uint16_t key;
        std::int16_t after;
        const char* shown;
    };
    // The arrows move within 10 to 100: 50 goes down to 40, 95 and 15 stop at 100 and 10, and from
    // either end the next step wraps to the other. The list shows a tenth of the value, so 40
    // reads 4%.
    const Case cases[] = {
        {95, OS_KEY_RIGHT, 100, "10%"}, {100, OS_KEY_RIGHT, 10, "1%"}, {10, OS_KEY_LEFT, 100, "10%"},
        {15, OS_KEY_LEFT, 10, "1%"},    {50, OS_KEY_LEFT, 40, "4%"},
    };
    startSettings(MenuApplC::MODE_SETTINGS);
    ASSERT_EQ(CONTRAST, focusedId()) << "the contrast line is the first field";
    for (const Case& c : cases) {
        boxtest::setStatus(32, c.before);
        press(c.key);
        EXPECT_EQ(c.after, boxtest::status(32)) << c.before;
        EXPECT_EQ(c.shown, listText(CONTRAST)) << c.before;
    }
    EXPECT_EQ(MnuS1DlgC::DIALOG_ID, shownId()) << "nothing to accept: the contrast is already written";
}

TEST_F(MnuTest, AcceptWritesTheNormalisedRecordAfterItsBox)
{
    boxtest::setStatus(95, 7);
    boxtest::setStatus(219, 5);
    startSettings(MenuApplC::MODE_SYSTEM_SETTINGS);
    press(osDigit(1));
    ASSERT_EQ(MnuS1DlgC::DIALOG_ID, shownId());
    SelectionListAdgC* const pList = list(VALUE_95);
    ASSERT_NE(nullptr, pList);
    // 7 is no value the list offers. The record takes 1 for it, shown as text 1419, but the
    // instrument keeps 7 until F3. That the record was written can also be seen at 219, which goes
    // from 5 to 0 with it.
    EXPECT_EQ(1419, pList->getCurrentText());
    EXPECT_EQ(7, boxtest::status(95)) << "nothing written before the accept";
    press(OS_KEY_F3);
    EXPECT_EQ(1500, shownId());
    advance(1500);
    EXPECT_EQ(MgrSysSettingDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(1, boxtest::status(95));
    EXPECT_EQ(0, boxtest::status(219));
}

TEST_F(MnuTest, EscapeAsksOnlyAfterAChange)
{
    // Without a change: back to where the page was opened from, nothing
    // written.
    boxtest::setStatus(219, 5);
    startSettings(MenuApplC::MODE_SYSTEM_SETTINGS);
    press(osDigit(1));
    press(OS_KEY_ESC);
    EXPECT_EQ(std::vector<AdgetC::IdT>{MgrSysSettingDlgC::DIALOG_ID}, dialogIds());
    EXPECT_EQ(5, boxtest::status(219));

    // A changed V angle mode: the box's second softkey keeps the page and
    // the change, its first leaves without writing.
    press(osDigit(1));
    // The change lives in the shared settings record until it is accepted: m_sVMode is 1 while 206
    // is still 0. F2 in question 1520 keeps both the page and the record's value. F1 drops the
    // change, and 219 still holding 5 shows that nothing was written.
    focus(V_MODE);
    press(OS_KEY_RIGHT);
    EXPECT_EQ(1, getMnuSettings()->m_sVMode);
    press(OS_KEY_ESC);
    ASSERT_EQ(1520, shownId());
    press(OS_KEY_F2);
    EXPECT_EQ(MnuS1DlgC::DIALOG_ID, shownId());
    EXPECT_EQ(1, getMnuSettings()->m_sVMode);
    press(OS_KEY_ESC);
    ASSERT_EQ(1520, shownId());
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(MgrSysSettingDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(0, boxtest::status(206));
    EXPECT_EQ(5, boxtest::status(219));
}

TEST_F(MnuTest, QuitSoftkeyReturnsToTheMainMenuWithoutWriting)
{
    startSettings(MenuApplC::MODE_SYSTEM_SETTINGS);
    press(osDigit(1));
    focus(V_MODE);
    press(OS_KEY_RIGHT);
    // F4 asks the same question as ESC, but F1 there ends the settings application altogether, so
    // the count falls to 1 instead of the system settings coming back.
    press(OS_KEY_F4);
    ASSERT_EQ(1520, shownId());
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(1, nofAppls());
    EXPECT_EQ(0, boxtest::status(206));
}

TEST_F(MnuTest, LockedValueIsRefusedAndShownAgain)
{
    // The page meets the lock when the value is chosen, not at the accept: box 6420 stays 800 ms,
    // then the list goes back to text 1400 and the record counts as unchanged.
    StaPoolSimC::getInstance()->getEntry(206)->flags |= StaPoolSimC::FLAG_READ_ONLY;
    startSettings(MenuApplC::MODE_SETTINGS);
    focus(V_MODE);
    press(OS_KEY_RIGHT);
    EXPECT_EQ(6420, shownId());
    advance(800);
    EXPECT_EQ(MnuS1DlgC::DIALOG_ID, shownId());
    SelectionListAdgC* const pList = list(V_MODE);
    ASSERT_NE(nullptr, pList);
    EXPECT_EQ(1400, pList->getCurrentText());
    EXPECT_FALSE(getMnuSettings()->isChanged());
}

TEST_F(MnuTest, AngleUnitChangeKeepsTheResolutionsRank)
{
    struct Case {
        std::int16_t unit, decimals, step;
        double accuracy; // double 20: 0.0000485 makes a class-2 instrument
        std::int16_t newUnit, newDecimals, newStep;
        const WStringC& shown;
    };
    // Rows two and three start from the same unit and resolution and differ only in the accuracy:
    // the first of them goes to 1 second, the class-2 instrument to 5 seconds. Decimals and step
    // belong together, (4, 1) and (4, 5) in unit 2, and are compared as a pair.
    const Case cases[] = {
        {2, 3, 1, 0.000001, 1, 4, 5, MnuS1DlgC::resolution0005()},
        {1, 3, 1, 0.000001, 2, 4, 1, MnuS1DlgC::resolution1s()},
        {1, 3, 1, 0.0000485, 2, 4, 5, MnuS1DlgC::resolution5s()},
        {1, 4, 5, 0.000001, 2, 4, 5, MnuS1DlgC::resolution5s()},
    };
    for (const Case& c : cases) {
        boxtest::setStatus(40, c.unit);
        boxtest::setStatus(50, c.decimals);
        boxtest::setStatus(55, c.step);
        ASSERT_EQ(RC_OK, olmetSetSysDouble(20, c.accuracy, 0));
        startSettings(MenuApplC::MODE_SETTINGS);
        ASSERT_TRUE(getMnuSettings()->m_2SecTc);
        focus(ANGLE_UNIT);
        press(OS_KEY_RIGHT);
        const MnuSettingsC& data = *getMnuSettings();
        EXPECT_EQ(c.newUnit, data.m_sAngleUnit);
        EXPECT_EQ(std::make_pair(c.newDecimals, c.newStep), std::make_pair(data.m_sAngleDecimals, data.m_sAngleStep))
            << c.unit << " (" << c.decimals << ", " << c.step << ")";
        SelectionListAdgC* const pList = list(RESOLUTION);
        ASSERT_NE(nullptr, pList);
        // Compares addresses: the list has to show the shared string object itself, not a copy
        // with the same text.
        EXPECT_EQ(&c.shown, pList->getCurrentString());
        press(OS_KEY_F4);
        ASSERT_EQ(1520, shownId());
        press(SimTest::OS_KEY_F1);
        ASSERT_EQ(1, nofAppls());
    }
}

TEST_F(MnuTest, MainSettingsMenuOpensTheProgramsMenuUnlessRecordsGoToTheInterface)
{
    // With 76 at 1 the programs are refused with box 6410, and the menu stays after it. The value
    // is looked at when the entry is chosen, so setting it to 0 is enough without opening the menu
    // again. The focused button and the softkey F1 lead to the same entry.
    boxtest::setStatus(76, 1);
    openMainSettingsMenu();
    press(SimTest::OS_KEY_ENTER); // the focused first button
    EXPECT_EQ(6410, shownId());
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(MnuM1DlgC::DIALOG_ID, shownId());
    boxtest::setStatus(76, 0);
    press(SimTest::OS_KEY_F1); // its softkey
    EXPECT_EQ((std::vector<AdgetC::IdT>{boxtest::PROGRAM_DLG, ProgDlgC::DLG_PROGRAMS}), dialogIds());
}

TEST_F(MnuTest, MainSettingsMenuStopSignDoesNothing)
{
    openMainSettingsMenu();
    for (int level = 0; level < 3; ++level) {
        press(OS_KEY_F4);
    }
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ((std::vector<AdgetC::IdT>{boxtest::PROGRAM_DLG, MnuM1DlgC::DIALOG_ID}), dialogIds());
    // The chosen entry raises a debug assertion because it has no action. The counter has to be
    // reset, or TearDown() would fail the test for it.
    EXPECT_EQ(1, plat::assertFailures()) << "an entry without an action";
    plat::resetAssertFailures();
}

TEST_F(MnuTest, MainSettingsMenuPutsTheSettingsPageInItsPlace)
{
    openMainSettingsMenu();
    press(OS_KEY_F4);
    press(OS_KEY_F2);
    EXPECT_EQ((std::vector<AdgetC::IdT>{boxtest::PROGRAM_DLG, MnuS1DlgC::DIALOG_ID}), dialogIds());
}

TEST(MnuIconTest, EveryIconIsSixtyPixelsSquareInFourHundredEightyBytesWithItsFrame)
{
    for (int i = 0; i < MnuM1DlgC::NOF_ENTRIES; ++i) {
        const BitmapC& icon = MnuM1DlgC::icon(i);
        ASSERT_EQ(SizeC(60, 60), icon.getSize()) << i;
        // 60 rows need eight bands of eight, the last one half used, and a band has 60 bytes: 8 *
        // 60 = 480. Pixel (59, 59) is byte 59 + 60 * 7 = 479, the last one, at bit 3.
        EXPECT_EQ(480, icon.getPageBytes());
        const std::uint8_t* const pBytes = icon.getData();
        const auto pixel = [pBytes](int i_x, int i_y) { return (pBytes[i_x + 60 * (i_y / 8)] >> (i_y % 8)) & 1; };
        int inside = 0;
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 60; ++x) {
                const bool bEdge = x == 0 || y == 0 || x == 59 || y == 59;
                if (bEdge) {
                    EXPECT_EQ(1, pixel(x, y)) << i << ": " << x << "," << y;
                } else {
                    inside += pixel(x, y);
                }
            }
        }
        EXPECT_GT(inside, 60) << "icon " << i << " has a picture";
    }
}

TEST(MnuResolutionTest, DecimalStringsEndInTheDegreeSignSexagesimalOnesInADoubleQuote)
{
    const std::pair<const WStringC*, std::uint16_t> cases[] = {
        {&MnuS1DlgC::resolution0005(), 0xB0}, {&MnuS1DlgC::resolution001(), 0xB0},
        {&MnuS1DlgC::resolution005(), 0xB0},  {&MnuS1DlgC::resolution1s(), '"'},
        {&MnuS1DlgC::resolution5s(), '"'},    {&MnuS1DlgC::resolution10s(), '"'},
    };
    for (const auto& [pText, last] : cases) {
        ASSERT_GT(pText->length(), 0);
        EXPECT_EQ(last, pText->getBuffer()[pText->length() - 1]);
    }
    // Index 1 is the second character: the sexagesimal text has its degree sign right after the
    // first character, while it ends in the double quote.
    EXPECT_EQ(0xB0, MnuS1DlgC::resolution1s().getBuffer()[1]);
}

// The status, time and date pages, the communication parameters and the
// start-up sequence, each opened by its digit of the system settings.
class MnuPageTest : public MnuTest {
protected:
    static constexpr std::uint16_t OS_KEY_F1 = SimTest::OS_KEY_F1;

    void SetUp() override
    {
        MnuTest::SetUp();
        setClock(8, 15, 0);
    }
    static void setClock(int i_hour, int i_minute, int i_second)
    {
        // The time is packed with the minutes as hundredths and the seconds as ten-thousandths:
        // 8:15:00 becomes 8.15. The date 12.12 has the same number for day and month, so clock()
        // reads 12-12 whichever of them comes first.
        ASSERT_EQ(RC_OK, olmetSetSysDouble(560, i_hour + i_minute / 100.0 + i_second / 10000.0, 0));
        ASSERT_EQ(RC_OK, olmetSetSysDouble(561, 12.12, 0));
        ASSERT_EQ(RC_OK, olmetSetSysDouble(562, 2026, 0));
    }
    static std::string clock()
    {
        const DateTimeC now = readClockDateTime();
        char text[64];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", now.getYear(), now.getMonth(), now.getDay(),
                      now.getHour(), now.getMinute(), now.getSecond());
        return text;
    }
    void open(int i_digit)
    {
        startSettings(MenuApplC::MODE_SYSTEM_SETTINGS);
        press(osDigit(i_digit));
    }
    static std::string text(std::int16_t i_id)
    {
        const RStringC text(i_id);
        return plat::utf16ToUtf8(std::u16string(text.getBuffer(), text.getBuffer() + text.length()));
    }
    static void lock(std::uint16_t i_id) { StaPoolSimC::getInstance()->getEntry(i_id)->flags |= StaPoolSimC::FLAG_READ_ONLY; }
};

TEST_F(MnuPageTest, StatusPageShowsTheValuesAndFollowsThemEverySecond)
{
    struct Case {
        std::uint16_t id;
        std::int16_t value;
        AdgetC::IdT field;
        std::string shown;
    };
    // For 204 both 0 and 14 show text 112, while 7 and 8 have texts of their own. 90 is shown in
    // tens of percent, 7 as 70%. The temperature set below, 91 = 20 with 42 = 1, reads 20 * 9 / 5
    // + 32 = 68 in Fahrenheit.
    const Case cases[] = {
        {204, 7, 904, text(120)}, {204, 8, 904, text(119)}, {204, 0, 904, text(112)}, {204, 14, 904, text(112)},
        {205, 2, 905, text(132)}, {90, 7, 903, "70%"},      {171, 1, 909, text(952)}, {76, 1, 910, text(954)},
        {106, 1, 911, text(70)},
    };
    boxtest::setStatus(42, 1);
    boxtest::setStatus(91, 20);
    boxtest::setStatus(173, 1);
    boxtest::setStatus(178, 2);
    open(5);
    ASSERT_EQ(MnuQa1DlgC::DIALOG_ID, shownId());
    EXPECT_EQ("68 \u00B0F", shownText(914));
    EXPECT_EQ(text(71), shownText(906)) << "173/178 = 1/2 is no compensator state";
    for (const Case& c : cases) {
        boxtest::setStatus(c.id, c.value);
        advance(MnuQa1DlgC::REFRESH_MS);
        EXPECT_EQ(c.shown, shownText(c.field)) << c.id << " = " << c.value;
    }
    // Another timer's expiry changes nothing.
    boxtest::setStatus(90, 3);
    postTimer(77);
    settle();
    EXPECT_EQ("70%", shownText(903));
    advance(MnuQa1DlgC::REFRESH_MS);
    EXPECT_EQ("30%", shownText(903));
}

TEST_F(MnuPageTest, StatusPagesLeadBackToTheSystemSettingsOrTheMainMenu)
{
    open(5);
    press(OS_KEY_ESC);
    EXPECT_EQ(std::vector<AdgetC::IdT>{MgrSysSettingDlgC::DIALOG_ID}, dialogIds());
    press(osDigit(5));
    press(OS_KEY_F4);
    EXPECT_EQ(1, nofAppls());

    open(5);
    press(OS_KEY_F1);
    ASSERT_EQ(MnuQa2DlgC::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(MnuQa1DlgC::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    press(OS_KEY_ESC);
    EXPECT_EQ(MgrSysSettingDlgC::DIALOG_ID, shownId());
    press(osDigit(5));
    press(OS_KEY_F1);
    press(SimTest::OS_KEY_F2);
    EXPECT_EQ(1, nofAppls());
}

TEST_F(MnuPageTest, SecondStatusPageShowsTheEdmKindOnlyWhereShort36CanBeSet)
{
    boxtest::setStatus(181, 5);
    open(5);
    press(OS_KEY_F1);
    EXPECT_EQ(text(1013), shownText(1006));
    // Each further check goes to the first page and back with F1, so that the second page is
    // opened again and takes up the new state. With 36 locked, text 1011 appears although 181 is
    // still 7.
    press(OS_KEY_F1);
    boxtest::setStatus(181, 7);
    press(OS_KEY_F1);
    EXPECT_EQ(text(1014), shownText(1006));
    EXPECT_EQ(1, plat::assertFailures()) << "181 = 7 has no text of its own";
    plat::resetAssertFailures();
    press(OS_KEY_F1);
    lock(36);
    press(OS_KEY_F1);
    EXPECT_EQ(text(1011), shownText(1006));
}

TEST_F(MnuPageTest, TimeGoesToTheClockAtOnceAndCancelPutsTheShownTimeBack)
{
    // Six digits without separators, hours first, and ENTER to end the entry. The clock has the
    // new time right after that; F1 merely keeps it, while F2 brings back the time from before the
    // edit.
    const auto typeTime = [this] {
        for (int digit : {1, 0, 3, 0, 0, 0}) {
            press(osDigit(digit));
        }
        press(SimTest::OS_KEY_ENTER);
    };
    open(5);
    press(SimTest::OS_KEY_F2);
    ASSERT_EQ(MnuCl1DlgC::DIALOG_ID, shownId());
    typeTime();
    EXPECT_EQ("2026-12-12 10:30:00", clock());
    press(SimTest::OS_KEY_F2); // cancel
    EXPECT_EQ(MnuQa1DlgC::DIALOG_ID, shownId());
    EXPECT_EQ("2026-12-12 08:15:00", clock());

    press(SimTest::OS_KEY_F2);
    typeTime();
    press(OS_KEY_F1); // keep
    EXPECT_EQ(MnuQa1DlgC::DIALOG_ID, shownId());
    EXPECT_EQ("2026-12-12 10:30:00", clock());
}

TEST_F(MnuPageTest, TimePageAsksBeforeLeavingOnlyAfterAnEdit)
{
    open(5);
    press(SimTest::OS_KEY_F2);
    press(OS_KEY_ESC);
    EXPECT_EQ(MgrSysSettingDlgC::DIALOG_ID, shownId());

    press(osDigit(5));
    press(SimTest::OS_KEY_F2);
    for (int digit : {1, 0, 3, 0, 0, 0}) {
        press(osDigit(digit));
    }
    press(SimTest::OS_KEY_ENTER);
    press(OS_KEY_ESC);
    ASSERT_EQ(6580, shownId());
    press(SimTest::OS_KEY_F2); // stay
    EXPECT_EQ(MnuCl1DlgC::DIALOG_ID, shownId());
    press(OS_KEY_ESC);
    ASSERT_EQ(6580, shownId());
    press(OS_KEY_F1); // leave: the time before the edit comes back
    EXPECT_EQ(MgrSysSettingDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("2026-12-12 08:15:00", clock());
}

TEST_F(MnuPageTest, DatePageShowsAnUnknownFormatAsTheFirstAndAsksForIt)
{
    boxtest::setStatus(224, 5);
    open(5);
    press(SimTest::OS_KEY_F3);
    ASSERT_EQ(MnuCl2DlgC::DIALOG_ID, shownId());
    EXPECT_EQ(1440, list(MnuCl2DlgC::ADG_FORMAT)->getCurrentText());
    EXPECT_EQ(5, boxtest::status(224)) << "written only when a format is chosen";
    // The page asks although nothing was edited: the list shows the first format, text 1440, while
    // 224 holds 5, and that difference is enough for the question. Leaving with F1 keeps the 5.
    press(OS_KEY_ESC);
    ASSERT_EQ(6580, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(MgrSysSettingDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(5, boxtest::status(224));
    EXPECT_EQ("2026-12-12 08:15:00", clock()) << "the clock is the clock, not the records' stamp";
}

TEST_F(MnuPageTest, DateFormatIsWrittenAtOnceUnlessItIsLocked)
{
    boxtest::setStatus(224, 1);
    open(5);
    press(SimTest::OS_KEY_F3);
    focus(MnuCl2DlgC::ADG_FORMAT);
    press(OS_KEY_RIGHT);
    EXPECT_EQ(2, boxtest::status(224));
    press(SimTest::OS_KEY_F2); // cancel puts the format back
    EXPECT_EQ(1, boxtest::status(224));

    // Locked once 224 is back at 1. The arrow key now ends in box 6420, and after that and one
    // refresh the list shows 1441, the text for the stored 1.
    lock(224);
    press(SimTest::OS_KEY_F3);
    focus(MnuCl2DlgC::ADG_FORMAT);
    press(OS_KEY_RIGHT);
    EXPECT_EQ(6420, shownId());
    advance(800);
    advance(MnuQa1DlgC::REFRESH_MS);
    EXPECT_EQ(1441, list(MnuCl2DlgC::ADG_FORMAT)->getCurrentText()) << "the stored format again";
    EXPECT_EQ(1, boxtest::status(224));
}

TEST_F(MnuPageTest, DataFormatDecidesTheParities)
{
    boxtest::setStatus(71, 1);
    open(2);
    ASSERT_EQ((std::vector<AdgetC::IdT>{MgrSysSettingDlgC::DIALOG_ID, MnuComDlgC::DIALOG_ID}), dialogIds());
    // The parity follows the format: one step right gives a format with a single parity, 0, and
    // the next gives one with two, of which the record takes 2, shown as text 1479.
    focus(MnuComDlgC::ADG_DATA_FORMAT);
    press(OS_KEY_RIGHT);
    EXPECT_EQ(0, getMnuSettings()->m_sSerial71);
    EXPECT_EQ(1, list(MnuComDlgC::ADG_PARITY)->getNumDefined());
    press(OS_KEY_RIGHT);
    EXPECT_EQ(2, list(MnuComDlgC::ADG_PARITY)->getNumDefined());
    EXPECT_EQ(2, getMnuSettings()->m_sSerial71);
    EXPECT_EQ(1479, list(MnuComDlgC::ADG_PARITY)->getCurrentText());
}

TEST_F(MnuPageTest, ParityThatNoFormatStandsForBecomesParityTwoOfFormatOne)
{
    boxtest::setStatus(71, 5);
    open(2);
    const auto* const pDlg = dynamic_cast<const MnuComDlgC*>(YantelC::getInstance()->getActiveAppl()->getActiveDlg());
    ASSERT_NE(nullptr, pDlg);
    // 5 matches no format, so the dialog settles for format 1 with parity 2. The correction is in
    // the working record as soon as the dialog is open.
    EXPECT_EQ(1, pDlg->getDataFormat());
    EXPECT_EQ(2, getMnuSettings()->m_sSerial71);
    EXPECT_EQ(1479, list(MnuComDlgC::ADG_PARITY)->getCurrentText());
}

TEST_F(MnuPageTest, CommunicationSaveWritesTheNormalisedRecordAndCloses)
{
    struct Case {
        std::int16_t stored70;
        SelectionListAdgC::IdxT entry;
    };
    // Rates the list does not offer, 0 and 7, both become 6.
    for (const Case& c : {Case{7, 3}, Case{0, 3}}) {
        boxtest::setStatus(70, c.stored70);
        boxtest::setStatus(219, 5);
        open(2);
        // Both rates become 6, which is entry 3 of the list. As the record now differs from the
        // instrument, F2 has something to write: box 1500 stays 1500 ms, then 70 is 6 and the 5 in
        // 219 is gone.
        EXPECT_EQ(c.entry, list(MnuComDlgC::ADG_BAUD)->getIdx());
        EXPECT_EQ(6, getMnuSettings()->m_sSerial70);
        press(SimTest::OS_KEY_F2);
        EXPECT_EQ(1500, shownId());
        advance(1500);
        EXPECT_EQ(std::vector<AdgetC::IdT>{MgrSysSettingDlgC::DIALOG_ID}, dialogIds());
        EXPECT_EQ(6, boxtest::status(70));
        EXPECT_EQ(0, boxtest::status(219)) << "the whole record is written";
        leaveToProgram();
    }
}

TEST_F(MnuPageTest, CommunicationLeavesWithoutSaving)
{
    boxtest::setStatus(70, 7);
    boxtest::setStatus(219, 5);
    open(2);
    // Correcting 7 to 6 on opening already counts as a change, so ESC asks although no value was
    // touched. F1 in the question leaves 7 in the instrument and the record unchanged; F1 in the
    // dialog itself also leaves the 7 but keeps 6 in the record as a change still to be saved.
    press(OS_KEY_ESC);
    ASSERT_EQ(1520, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(std::vector<AdgetC::IdT>{MgrSysSettingDlgC::DIALOG_ID}, dialogIds());
    EXPECT_EQ(7, boxtest::status(70));
    EXPECT_FALSE(getMnuSettings()->isChanged());

    // Back keeps the changed working values in the record.
    press(osDigit(2));
    press(OS_KEY_F1);
    EXPECT_EQ(std::vector<AdgetC::IdT>{MgrSysSettingDlgC::DIALOG_ID}, dialogIds());
    EXPECT_EQ(7, boxtest::status(70));
    EXPECT_EQ(6, getMnuSettings()->m_sSerial70);
    EXPECT_TRUE(getMnuSettings()->isChanged());
}

// The simulator starts at the rate the dialog shows for it: looked at and
// left, the dialog has nothing to ask.
TEST_F(MnuPageTest, CommunicationLeftUnchangedAsksNothing)
{
    ASSERT_EQ(6, boxtest::status(70)) << "9600 baud from the start";
    open(2);
    EXPECT_FALSE(getMnuSettings()->isChanged());
    press(OS_KEY_ESC);
    EXPECT_EQ(std::vector<AdgetC::IdT>{MgrSysSettingDlgC::DIALOG_ID}, dialogIds()) << "no question 1520";
    EXPECT_EQ(6, boxtest::status(70));
}

TEST_F(MnuPageTest, SpecialBaudRateIsTriedAndTheInstrumentKeepsItsValues)
{
    boxtest::setStatus(70, 1);
    boxtest::setStatus(71, 0);
    // Set before the dialog opens. With the flag the record keeps rate 1 instead of replacing it
    // with 6 and takes parity 2, while the instrument stays at 1 and 0. The arrow key then reaches
    // neither the parity nor the data format.
    getMnuSettings()->m_gif9 = true;
    open(2);
    const MnuSettingsC& data = *getMnuSettings();
    EXPECT_EQ(1, data.m_sSerial70);
    EXPECT_EQ(2, data.m_sSerial71);
    EXPECT_EQ(1, boxtest::status(70));
    EXPECT_EQ(0, boxtest::status(71));
    for (int i = 0; i < 6; ++i) {
        EXPECT_NE(MnuComDlgC::ADG_PARITY, focusedId());
        EXPECT_NE(MnuComDlgC::ADG_DATA_FORMAT, focusedId());
        press(OS_KEY_DOWN);
    }
    // getMnuSettings() gives a record that the application and the tests share, so a flag left set
    // could reach the tests that follow.
    getMnuSettings()->m_gif9 = false;
}

TEST_F(MnuPageTest, CommunicationInTheMainSettingsMenusPlaceReturnsToTheSystemSettings)
{
    boxtest::setStatus(70, 6);
    openMainSettingsMenu();
    press(OS_KEY_F4);
    press(OS_KEY_F4);
    press(OS_KEY_F1);
    ASSERT_EQ((std::vector<AdgetC::IdT>{boxtest::PROGRAM_DLG, MnuComDlgC::DIALOG_ID}), dialogIds());
    // The dialog took the menu's place in the test program, so there is no system settings dialog
    // beneath it to go back to; ESC puts one in its place.
    press(OS_KEY_ESC);
    EXPECT_EQ((std::vector<AdgetC::IdT>{boxtest::PROGRAM_DLG, MgrSysSettingDlgC::DIALOG_ID}), dialogIds());
}

TEST_F(MnuPageTest, StartUpSequenceSwitchesOnlyWhenConfirmed)
{
    constexpr std::uint16_t STATUS = AutoexecC::STA_AutoexecStatus;
    boxtest::setStatus(STATUS, 0);
    open(4);
    ASSERT_EQ(MnuSeqDlgC::DIALOG_ID, shownId());
    // ESC drops the choice made with the arrow, and F4 below confirms it. The last check masks bit
    // 0, the replay switch, because the status value holds further bits.
    press(OS_KEY_RIGHT);
    press(OS_KEY_ESC);
    EXPECT_EQ(MgrSysSettingDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(0, boxtest::status(STATUS));
    press(osDigit(4));
    press(SimTest::OS_KEY_F3); // nothing
    EXPECT_EQ(MnuSeqDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(0, boxtest::status(STATUS));
    press(OS_KEY_RIGHT);
    press(OS_KEY_F4);
    EXPECT_EQ(MgrSysSettingDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(1, boxtest::status(STATUS) & 1);
}

TEST_F(MnuPageTest, RecordingANewSequenceEmptiesItAndReturnsToTheMainMenu)
{
    constexpr std::uint16_t STATUS = AutoexecC::STA_AutoexecStatus;
    boxtest::setStatus(STATUS, 0x0F);
    ASSERT_EQ(RC_OK, olmetSetSysString(AutoexecC::ID_StartUpSequence, "ABC"));
    open(4);
    press(OS_KEY_LEFT); // the off entry
    press(OS_KEY_F1);
    ASSERT_EQ(1670, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(1, nofAppls());
    // From 0x0F the four low bits are cleared and bit 4 is set, which leaves 0x10. The stored
    // sequence is emptied at the same time, so the old one cannot be replayed.
    EXPECT_EQ(0x10, boxtest::status(STATUS));
    char sequence[32] = {};
    ASSERT_EQ(RC_OK, olmetGetSysString(AutoexecC::ID_StartUpSequence, sequence));
    EXPECT_STREQ("", sequence);

    // Running the stored sequence switches the replay on whatever the list shows.
    boxtest::setStatus(STATUS, 0);
    open(4);
    press(SimTest::OS_KEY_F2);
    ASSERT_EQ(1680, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(1, nofAppls());
    EXPECT_EQ(1, boxtest::status(STATUS) & 1);
}

} // namespace
