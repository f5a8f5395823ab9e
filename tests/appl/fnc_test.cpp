// The FNC menu on a test program's dialog stack, on the whole road: the
// simulator's UI package lays out both variants and the boxes it shows.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appl/cht/cht_appl.h"
#include "appl/com/com_fnc.h"
#include "appl/com/com_fncdlg.h"
#include "appl/com/com_msg.h"
#include "appl/cse/cse_appl.h"
#include "appl/com/cse_data.h"
#include "appl/esu/esu_msg.h"
#include "appl/hgt/hgt_appl.h"
#include "appl/hip/hip_appl.h"
#include "appl/com/lvl_lplum.h"
#include "appl/o3d/o3d_appl.h"
#include "quarlo/poolsim.h"
#include "box_fixture.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/slistadg.h"
#include "mmii/yantel.h"
#include "plat/utf16.h"
#include "quarlo/splsimul.h"

namespace {

using boxtest::PROGRAM_DLG;
using boxtest::setStatus;
using boxtest::status;

// Drives a real FncDlgC by key presses and reads the outcome from three places: the dialog on
// show, the status values, and the menu's own selection. The menu lives in the static s_menu and
// not on the heap, so getSelection can still be asked after the menu has left the dialog stack.
class FncMenuTest : public boxtest::BoxesTest {
protected:
    static constexpr std::uint16_t OS_KEY_F4 = 17;
    static constexpr std::uint16_t OS_KEY_RIGHT = 54;
    static constexpr std::uint16_t OS_KEY_FNC = 59;
    static constexpr std::uint16_t OS_KEY_MENU = 62;

    void SetUp() override
    {
        BoxesTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        // Status 40 at 2 and 41 at 0 are the units the menu finds, shown as DMS and m. Tests that
        // expect nothing to be written compare with these numbers.
        setStatus(40, 2);
        setStatus(41, 0);
        setStatus(30, 1);
        // Value 20 decides which of the two menus opens: 0.0001 gives DLG_FNC, while the class two
        // test sets 0.0000485 and gets DLG_FNC_CLASS_2.
        ASSERT_EQ(RC_OK, SPL_SetSysValue(20, 0.0001, false));
    }
    void TearDown() override
    {
        // The menu is the test's own object: off the stack before it goes,
        // and whatever it started ended first.
        for (int n = 0; n < 8 && shownId() != PROGRAM_DLG; ++n) {
            // At most eight presses, so a dialog that ESC does not leave ends the loop and cannot
            // hang the test run.
            press(OS_KEY_ESC);
        }
        // The base is torn down while s_menu still exists, so a menu the presses above failed to
        // close is not destroyed under the dialog stack.
        BoxesTest::TearDown();
        s_menu.reset();
        FSStorageC::shutDown();
    }

    // Opens the menu for a program of i_applId on the test program's stack.
    void open(char i_applId, char i_subApplId)
    {
        // The callback below captures nothing, so the two ids reach it through this static pair.
        s_ids = {i_applId, i_subApplId};
        show([](CommandC*& io_rpCmd) {
            // Destroys the menu of an earlier open before building the new one. A test that opens
            // twice must therefore have the first menu off the stack by then.
            s_menu.emplace(s_ids.first, s_ids.second);
            DlgCmdC* const pCmd = new DlgCmdC(CommandC::ID_UNKNOWN);
            pCmd->setDlg(&*s_menu, DlgCmdC::MD_OPEN);
            io_rpCmd = pCmd;
            return 0;
        });
    }
    // Gives the class of the program on top as text, so that a failed comparison prints a name
    // instead of a pointer. With no active program the casts yield null as well and the answer is
    // "other".
    static const char* topApplName()
    {
        const ApplicationC* const pTop = YantelC::getInstance()->getActiveAppl();
        if (dynamic_cast<const HiddenPointApplC*>(pTop) != nullptr) {
            return "HiddenPointApplC";
        }
        if (dynamic_cast<const HgtApplC*>(pTop) != nullptr) {
            return "HgtApplC";
        }
        if (dynamic_cast<const CheckTieApplC*>(pTop) != nullptr) {
            return "CheckTieApplC";
        }
        if (dynamic_cast<const O3dApplC*>(pTop) != nullptr) {
            return "O3dApplC";
        }
        if (dynamic_cast<const CodingApplC*>(pTop) != nullptr) {
            return "CodingApplC";
        }
        return "other";
    }

    // The entry a unit list of the menu shows.
    static std::string listText(AdgetC::IdT i_id)
    {
        // An id that is not registered, or that belongs to something other than a selection list,
        // ends as an empty string, so the comparison in the test fails without a crash.
        const auto* const pList = dynamic_cast<const SelectionListAdgC*>(MmiC::s_registry.lookUpAdg(i_id));
        const WStringC* const pText = pList != nullptr ? pList->getCurrentString() : nullptr;
        return pText != nullptr ? plat::utf16ToUtf8(std::u16string(pText->getBuffer(), pText->getBuffer() + pText->length()))
                                : std::string();
    }

    static inline std::optional<FncDlgC> s_menu;
    static inline std::pair<char, char> s_ids;
};

// With nothing changed, neither way out may show a box: ESC must not ask and accept must not give
// the notice that units were written.
TEST_F(FncMenuTest, EscapeOrAcceptWithUnchangedListsCloseAtOnce)
{
    open('d', 'd');
    ASSERT_EQ(FncDlgC::DLG_FNC, shownId());
    press(OS_KEY_ESC);
    EXPECT_EQ(PROGRAM_DLG, shownId());

    open('d', 'd');
    // What a softkey does depends on how often F4 was pressed before it: after one F4, F2 is
    // height transfer, after two it is accept.
    press(OS_KEY_F4);
    press(OS_KEY_F4);
    press(OS_KEY_F2); // accept
    EXPECT_EQ(PROGRAM_DLG, shownId()) << "no notice";
    EXPECT_EQ(2, status(40));
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// Follows one changed unit through both ways out. In the question box F2 returns to the menu and
// F1 leaves it, dropping the change; accept writes the change and reports it in a notice that
// closes by itself.
TEST_F(FncMenuTest, ChangedUnitIsAskedAboutOnEscapeAndWrittenOnAccept)
{
    open('d', 'd');
    press(OS_KEY_RIGHT); // the angle list: deg
    press(OS_KEY_ESC);
    ASSERT_EQ(FncMsg6570C::DIALOG_ID, shownId());
    press(OS_KEY_F2);
    EXPECT_EQ(FncDlgC::DLG_FNC, shownId()) << "the menu stays";
    press(OS_KEY_ESC);
    ASSERT_EQ(FncMsg6570C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(PROGRAM_DLG, shownId());
    EXPECT_EQ(2, status(40)) << "left without writing";

    // Set to 1 beforehand so that the 0 expected after accept proves that accepting a changed unit
    // clears it.
    setStatus(219, 1);
    // The new menu starts from the stored unit, still DMS because the first round wrote nothing.
    // One press to the right therefore selects deg again, and accept turns status 40 from 2 into
    // 1.
    open('d', 'd');
    press(OS_KEY_RIGHT);
    press(OS_KEY_F4);
    press(OS_KEY_F4);
    press(OS_KEY_F2); // accept
    ASSERT_EQ(FncMsg6560C::DIALOG_ID, shownId());
    advance(1500);
    EXPECT_EQ(PROGRAM_DLG, shownId());
    EXPECT_EQ(1, status(40));
    EXPECT_EQ(0, status(219));
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// A unit the lists do not offer (feet, gon, mil) is shown as it is and
// stays: once it was taken for metres or DMS, so that ESC asked and accept
// switched the instrument.
TEST_F(FncMenuTest, UnitTheListsDoNotOfferIsShownAndKept)
{
    // The two status values in force before the menu opens, and the texts its angle and distance
    // lists must then show.
    struct Case {
        std::int16_t s40, s41;
        const char* angleShown;
        const char* distanceShown;
    };
    // listText returns UTF-8, so the character outside ASCII is written as its bytes. The i behind
    // it is no hexadecimal digit and so does not become part of the escape.
    for (const Case& c : {Case{2, 1, "DMS", "ft"}, Case{0, 0, "gon", "m"}, Case{3, 7, "mil", "ft\xC2\xB7i"},
                          Case{1, 2, "deg", "fi"}}) {
        SCOPED_TRACE(testing::Message() << c.s40 << " " << c.s41);
        setStatus(40, c.s40);
        setStatus(41, c.s41);
        open('d', 'd');
        EXPECT_EQ(c.angleShown, listText(4011));
        EXPECT_EQ(c.distanceShown, listText(4010));
        press(OS_KEY_ESC);
        EXPECT_EQ(PROGRAM_DLG, shownId()) << "nothing to ask";

        // The same units once more, this time left by accept: both values must come through
        // unchanged, for instance 3 and 7 for mil with feet-inch.
        open('d', 'd');
        press(OS_KEY_F4);
        press(OS_KEY_F4);
        press(OS_KEY_F2); // accept
        EXPECT_EQ(PROGRAM_DLG, shownId()) << "no notice";
        EXPECT_EQ(c.s40, status(40));
        EXPECT_EQ(c.s41, status(41));
    }

    // Degrees chosen with feet in force: only the angle unit is written.
    setStatus(40, 0);
    // Feet is not offered by the distance list, so accepting a new angle unit must not replace it
    // by an offered one: 40 goes from 0 to 1 while 41 stays 1.
    setStatus(41, 1);
    open('d', 'd');
    press(OS_KEY_LEFT); // gon, the last entry, to deg
    EXPECT_EQ("deg", listText(4011));
    press(OS_KEY_F4);
    press(OS_KEY_F4);
    press(OS_KEY_F2);
    ASSERT_EQ(FncMsg6560C::DIALOG_ID, shownId());
    advance(1500);
    EXPECT_EQ(1, status(40));
    EXPECT_EQ(1, status(41)) << "still feet";
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(FncMenuTest, UserFncAndMenuKeysAreRefused)
{
    open('d', 'd');
    for (const std::uint16_t key : {OS_KEY_USER, OS_KEY_FNC, OS_KEY_MENU}) {
        // Cleared before each press, so that the alarm found is the answer to this key and not
        // left from the one before.
        m_observer.clear();
        press(key);
        EXPECT_EQ(ALARM, beeps()) << key;
        EXPECT_EQ(FncDlgC::DLG_FNC, shownId());
    }
}

// Opens the other variant of the menu and shows that a softkey there does its work: F2 takes
// status 31 from 0 to 1 and closes the menu.
TEST_F(FncMenuTest, SmallerMenuOfAClassTwoInstrumentRunsTheSameFunctions)
{
    ASSERT_EQ(RC_OK, SPL_SetSysValue(20, 0.0000485, false));
    setStatus(31, 0);
    setStatus(208, 0);
    open('d', 'd');
    ASSERT_EQ(FncDlgC::DLG_FNC_CLASS_2, shownId());
    press(OS_KEY_F2); // 4053
    EXPECT_EQ(PROGRAM_DLG, shownId());
    EXPECT_EQ(1, status(31));
    // Read after the menu has closed, which works because s_menu still owns the object.
    EXPECT_EQ(1, s_menu->getSelection());
}

// The ids given to open decide what may start. Sub-program 'i' is refused hidden point and program
// 'm' is refused height transfer, each with a box that closes by itself and takes the menu with
// it; 'd' may start both.
TEST_F(FncMenuTest, HiddenPointAndHeightTransferStartOnlyWhereTheyMay)
{
    // Hidden point: F4 F4 F3; from free station a box and nothing started.
    open('d', 'i');
    press(OS_KEY_F4);
    press(OS_KEY_F4);
    press(OS_KEY_F3);
    ASSERT_EQ(HipMsg3260C::DIALOG_ID, shownId());
    advance(1600);
    EXPECT_EQ(PROGRAM_DLG, shownId()) << "menu closed";
    // One program is the test program itself, so this shows that no hidden point program was put
    // on top of it.
    EXPECT_EQ(1, YantelC::getInstance()->getNofAppls());

    open('d', 'd');
    press(OS_KEY_F4);
    press(OS_KEY_F4);
    press(OS_KEY_F3);
    EXPECT_STREQ("HiddenPointApplC", topApplName());
    press(OS_KEY_ESC);
    EXPECT_EQ(1, YantelC::getInstance()->getNofAppls());
    // Clears the way for the next open, which replaces the object in s_menu.
    press(OS_KEY_ESC);

    // Height transfer: F4 F2.
    open('m', 'm');
    press(OS_KEY_F4);
    press(OS_KEY_F2);
    ASSERT_EQ(HgtMsg5170C::DIALOG_ID, shownId());
    advance(1600);
    EXPECT_EQ(PROGRAM_DLG, shownId());

    open('d', 'd');
    press(OS_KEY_F4);
    press(OS_KEY_F2);
    EXPECT_STREQ("HgtApplC", topApplName());
    EXPECT_EQ(4, s_menu->getSelection());
    press(OS_KEY_ESC);
    press(OS_KEY_ESC);
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// The box's two softkeys differ in what they leave behind: F2 closes only the box, F1 closes the
// menu too.
TEST_F(FncMenuTest, LevelBoxKeepsTheMenuUnlessItsFirstSoftkeyAnswers)
{
    open('d', 'd');
    press(OS_KEY_F3);
    ASSERT_EQ(LvlLplumDlgC::DIALOG_ID, shownId());
    press(OS_KEY_F2);
    EXPECT_EQ(FncDlgC::DLG_FNC, shownId());
    press(OS_KEY_F3);
    ASSERT_EQ(LvlLplumDlgC::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(PROGRAM_DLG, shownId());
    EXPECT_EQ(2, s_menu->getSelection());
}

TEST_F(FncMenuTest, OffsetAndCodingStartForTheProgramThatAsked)
{
    open('k', 'k');
    press(OS_KEY_F4);
    press(OS_KEY_F3);
    ASSERT_STREQ("O3dApplC", topApplName());
    // The cast needs no null check here, as the assertion before it has already established the
    // class. The id must be the 'k' given to the menu, which shows that the menu passes on its
    // caller's id and not one of its own.
    EXPECT_EQ('k', dynamic_cast<const O3dApplC*>(YantelC::getInstance()->getActiveAppl())->getApplId());
    press(OS_KEY_ESC);
    press(OS_KEY_ESC);

    open('k', 'k');
    press(OS_KEY_F4);
    press(OS_KEY_F4);
    press(OS_KEY_F1);
    ASSERT_STREQ("CodingApplC", topApplName());
    EXPECT_EQ(CodingApplC::MODE_FNC,
              dynamic_cast<const CodingApplC*>(YantelC::getInstance()->getActiveAppl())->getMode());
    // The coding data is kept apart from the program object, so the caller's id is checked there
    // as well as the mode.
    EXPECT_EQ('k', getCodingData()->getApplId());
    EXPECT_EQ(6, s_menu->getSelection());
}

TEST_F(FncMenuTest, EdmSwitchIsRefusedFromHiddenPoint)
{
    // A mode of 2 before the key and after it shows that the refusal came before anything was
    // switched.
    setStatus(161, 2);
    open('d', 'b');
    m_observer.clear();
    press(OS_KEY_F1);
    EXPECT_EQ(ALARM, beeps());
    EXPECT_EQ(FncDlgC::DLG_FNC, shownId()) << "the menu stays";
    EXPECT_EQ(2, status(161));
}

// Check tie sits one level deeper than accept, behind a third F4.
TEST_F(FncMenuTest, CheckTieIsStartedForTheProgram)
{
    open('d', 'd');
    press(OS_KEY_F4);
    press(OS_KEY_F4);
    press(OS_KEY_F4);
    press(OS_KEY_F3);
    EXPECT_STREQ("CheckTieApplC", topApplName());
    EXPECT_EQ(12, s_menu->getSelection());
}

} // namespace

namespace {

// Calls the functions behind the menu's entries directly from a callback, without opening a menu.
// s_menu stays empty in these tests, and TearDown copes with that, since resetting an empty
// optional does nothing.
class FncFunctionTest : public FncMenuTest {
protected:
    static double value(std::uint16_t i_id) { return boxtest::sysValue(i_id); }
    static int recordsOf(const char* i_pcJob) { return boxtest::jobRecordCount(i_pcJob); }
};

// The switch swaps the current settings in 161, 130 and 87 with the ones put by in 201, 207 and
// 420. From prism 5 with reflector height 0.0, and 1 with 1.6 put by, the first call makes it 1
// with 1.6 and the second swaps them back.
TEST_F(FncFunctionTest, EdmSwitchExchangesTheFamiliesSettingsAndRecordsTheCorrections)
{
    FSJobInfoC header;
    header.setJobName("J1");
    ASSERT_TRUE(header.store());
    // The corrections records go to the job named in 913, so this must be the job whose records
    // are counted below.
    ASSERT_EQ(RC_OK, SPL_SetSysString(913, "J1"));
    setStatus(161, 7);
    setStatus(201, 3);
    setStatus(130, 5);
    setStatus(207, 1);
    ASSERT_EQ(RC_OK, SPL_SetSysValue(87, 0.0, false));
    ASSERT_EQ(RC_OK, SPL_SetSysValue(420, 1.6, false));
    // State expected after each call. Mode 3 is lost in the first step, replaced by 0, so after
    // the second step 201 holds 0 and not the original 3.
    const struct {
        AdgetC::IdT box;
        std::int16_t mode, other, prism, otherPrism;
        double reflector, otherReflector;
    } steps[] = {
        // 3 is no prism mode: to mode 0.
        {QteMsg5920C::DIALOG_ID, 0, 7, 1, 5, 1.6, 0.0},
        {QteMsg5930C::DIALOG_ID, 7, 0, 5, 1, 0.0, 1.6},
    };
    // Counted after the job header was stored, so only what the switches add makes the number
    // grow.
    int records = recordsOf("J1");
    for (const auto& step : steps) {
        show([](CommandC*&) {
            fncSwitchEdmMode('d', true, true);
            return 0;
        });
        ASSERT_EQ(step.box, shownId());
        advance(800);
        EXPECT_EQ(step.mode, status(161));
        EXPECT_EQ(step.other, status(201));
        EXPECT_EQ(step.prism, status(130));
        EXPECT_EQ(step.otherPrism, status(207));
        EXPECT_DOUBLE_EQ(step.reflector, value(87));
        EXPECT_DOUBLE_EQ(step.otherReflector, value(420));
        EXPECT_EQ(++records, recordsOf("J1")) << "one corrections record";
    }
}

// Two calls take status 36 from 0 to 1 and back, each with a box of its own and a result of true.
// With the entry write-protected a different box comes up and the result is false.
TEST_F(FncFunctionTest, Status36IsSwitchedAndANoticeSaysHow)
{
    const struct {
        AdgetC::IdT box;
        std::int16_t after;
        int result;
    } steps[] = {
        {QteMsg5940C::DIALOG_ID, 1, 1},
        {QteMsg5950C::DIALOG_ID, 0, 1},
    };
    setStatus(36, 0);
    for (const auto& step : steps) {
        show([](CommandC*&) { return fncToggleParam36() ? 1 : 0; });
        ASSERT_EQ(step.box, shownId());
        advance(800);
        EXPECT_EQ(step.result, boxtest::s_result);
        EXPECT_EQ(step.after, status(36));
    }
    StaPoolSimC::getInstance()->getEntry(36)->flags |= StaPoolSimC::FLAG_READ_ONLY;
    show([](CommandC*&) { return fncToggleParam36() ? 1 : 0; });
    ASSERT_EQ(EsuMsg1920C::DIALOG_ID, shownId());
    advance(1500);
    EXPECT_EQ(0, boxtest::s_result);
    // Takes back the protection set above, which sits on the pool's own entry and not on a copy
    // belonging to the test.
    StaPoolSimC::getInstance()->getEntry(36)->flags &= ~StaPoolSimC::FLAG_READ_ONLY;
}

// The cycles go through the OS's unit functions: feet-inch is stored as 7
// (as 3 the fields showed "?dist unit?"), and the angle display settings 50
// and 55 follow the angle unit.
TEST_F(FncFunctionTest, UnitsCycleThroughFourUnlessLocked)
{
    setStatus(40, 2);
    setStatus(50, 4);
    setStatus(55, 10); // the coarsest DMS resolution
    // Values expected after each call, starting from 2, 4 and 10. The last step is back at unit 2,
    // but 55 is then 5: the resolution of 10 set at the start is not brought back by a full round.
    const struct {
        std::int16_t s40, s50, s55;
    } angles[] = {{3, 2, 1}, {0, 4, 5}, {1, 4, 5}, {2, 4, 5}};
    for (const auto& step : angles) {
        show([](CommandC*&) {
            fncCycleParam40();
            return 0;
        });
        EXPECT_EQ(step.s40, status(40));
        EXPECT_EQ(step.s50, status(50)) << step.s40;
        EXPECT_EQ(step.s55, status(55)) << step.s40;
    }
    setStatus(41, 0);
    // From 0 through 1, 2 and 7 back to 0, so the step after 2 jumps over the numbers between.
    for (const std::int16_t next : {1, 2, 7, 0}) {
        show([](CommandC*&) {
            fncCycleParam41();
            return 0;
        });
        EXPECT_EQ(next, status(41));
    }
    StaPoolSimC::getInstance()->getEntry(41)->flags |= StaPoolSimC::FLAG_READ_ONLY;
    show([](CommandC*&) {
        fncCycleParam41();
        return 0;
    });
    ASSERT_EQ(InfoMsg6420C::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(0, status(41));
    StaPoolSimC::getInstance()->getEntry(41)->flags &= ~StaPoolSimC::FLAG_READ_ONLY;
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// Without a command to start it, the program goes back to its pool.
TEST_F(FncFunctionTest, StartWithoutACommandLeavesNoProgramBehind)
{
    show([](CommandC*&) {
        const std::uint16_t before = UserApplicationC::s_pool.getManager()->getUsed();
        // As many holders as the pool has chunks in all, so none stays free however many were
        // already in use.
        std::unique_ptr<CommandC> held[CommandC::NOF_POOL_CHUNKS];
        for (auto& cmd : held) {
            cmd.reset(new NopCmdC(CommandC::ID_UNKNOWN));
        }
        CommandC* pCmd = nullptr;
        fncStartOffset(pCmd, 'd');
        const bool bNoCommand = pCmd == nullptr;
        // Evaluated while the held commands still fill the pool, as they are released only when
        // the callback returns. The count of programs must already be back where it was.
        return bNoCommand && UserApplicationC::s_pool.getManager()->getUsed() == before ? 1 : 0;
    });
    EXPECT_EQ(1, boxtest::s_result);
    plat::resetAssertFailures();
}

// FNC in stake-out and remote stake-out with a pool used up: no menu, no
// command, nothing half made.
TEST_F(FncFunctionTest, FncMenuWithAPoolUsedUpOpensNothing)
{
    show([](CommandC*&) {
        int ok = 1;
        {
            // Held in a block of its own, so the commands are given back before the second half.
            // There the dialog pool alone is used up.
            std::unique_ptr<CommandC> held[CommandC::NOF_POOL_CHUNKS];
            for (auto& cmd : held) {
                cmd.reset(new NopCmdC(CommandC::ID_UNKNOWN));
            }
            const std::uint16_t dialogs = UserDialogAdgC::s_pool.getManager()->getUsed();
            CommandC* pCmd = nullptr;
            ok &= answerFncMenu('d', 'd', nullptr, pCmd) == nullptr && pCmd == nullptr &&
                  UserDialogAdgC::s_pool.getManager()->getUsed() == dialogs;
        }
        {
            std::vector<std::unique_ptr<UserDialogAdgC>> held;
            // Ends when the pool has no chunk left and new yields null. Until then each dialog
            // goes straight into a holder that will free it.
            while (UserDialogAdgC* pDlg = new FncDlgC('d', 'd')) {
                held.emplace_back(pDlg);
            }
            const std::uint16_t commands = CommandC::s_pool.getManager()->getUsed();
            CommandC* pCmd = nullptr;
            ok &= answerFncMenu('d', 'd', nullptr, pCmd) == nullptr && pCmd == nullptr &&
                  CommandC::s_pool.getManager()->getUsed() == commands;
        }
        // Still 1 only if both halves held, since each one masks it with its own result.
        return ok;
    });
    EXPECT_EQ(1, boxtest::s_result);
    plat::resetAssertFailures();
}

// The mode in 161 goes from 1 to 5 and back to 1, with true as the result. From 3 it stays at 3,
// the result is false and a different box says so.
TEST_F(FncFunctionTest, PairWiseSwitchGoesToFiveAndBackAndRefusesOtherModes)
{
    const struct {
        std::int16_t from;
        AdgetC::IdT box;
        std::int16_t to;
        int result;
    } steps[] = {
        {1, QteMsg5905C::DIALOG_ID, 5, 1},
        {5, QteMsg5910C::DIALOG_ID, 1, 1},
        {3, QteMsg5900C::DIALOG_ID, 3, 0},
    };
    for (const auto& step : steps) {
        setStatus(161, step.from);
        show([](CommandC*&) { return fncToggleParam211('d') ? 1 : 0; });
        ASSERT_EQ(step.box, shownId()) << step.from;
        advance(800);
        EXPECT_EQ(step.result, boxtest::s_result);
        EXPECT_EQ(step.to, status(161));
    }
    EXPECT_EQ(1, status(211));
}

} // namespace
