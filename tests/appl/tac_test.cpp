// TAC over a test program, with its start dialog and pages from the
// simulator's UI package: the alternative point id, the code its first page
// clears, and the offset program for the programs that may use offsets.
#include <gtest/gtest.h>

#include <string>

#include "appl/com/com_fncdlg.h"
#include "appl/com/cse_data.h"
#include "appl/cse/cse_seldlg.h"
#include "appl/o3d/o3d_appl.h"
#include "appl/o3d/o3d_d1.h"
#include "appl/tac/tac_appl.h"
#include "appl/tac/tac_pages.h"
#include "box_fixture.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/registry.h"
#include "mmii/yantel.h"
#include "plat/debug.h"
#include "plat/utf16.h"
#include "quarlo/splsimul.h"

namespace {

using boxtest::PROGRAM_DLG;
// Drives the TAC and O3D programs with key presses, simulated measurements and advancing time,
// then checks which dialog is shown and what the programs left behind. The fixture gives each test
// a newly stored job and the same starting strings and statuses. A program is launched by a start
// command handed out through the show callback, and TAC tests pass the start dialog before they
// act on the first page. Results are read from two sides, the system strings and the page or
// coding data, because the two may differ on purpose.
constexpr const char* JOB = "TJ";

// Uses the explicit length rather than a terminator, so page texts can be compared with plain
// literals.
std::string narrow(const WStringC& i_text)
{
    return plat::utf16ToUtf8(std::u16string(i_text.getBuffer(), i_text.getBuffer() + i_text.length()));
}

class TacTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        FSJobInfoC job;
        job.setJobName(JOB);
        ASSERT_TRUE(job.store());
        // lastMeasurement() later opens this same job by name.
        ASSERT_EQ(RC_OK, SPL_SetSysString(913, JOB));
        // The running point id starts at 1, so one ordinary recording must leave "2" here, while
        // string 910 holds the alternative id.
        ASSERT_EQ(RC_OK, SPL_SetSysString(11, "1"));
        ASSERT_EQ(RC_OK, SPL_SetSysString(910, "ALT"));
        boxtest::setStatus(76, 0);
        boxtest::setStatus(205, 1);
        boxtest::setStatus(185, 0);
        boxtest::setStatus(174, 0);
    }
    void TearDown() override
    {
        // An assertion raised inside the programs fails the test even if its own expectations
        // held.
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        BoxesTest::TearDown();
        FSStorageC::shutDown();
    }

    // Wraps a new ApplT in a start command and passes it out through the callback's command
    // reference; nothing here deletes either object. The arguments are captured by value, so the
    // callback does not depend on the caller's variables.
    template <class ApplT, class... ArgsT>
    void start(ArgsT... i_args)
    {
        show([=](CommandC*& io_rpCmd) {
            auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            pCmd->setAppl(new ApplT(i_args...), ApplCmdC::MD_START);
            io_rpCmd = pCmd;
            return 0;
        });
    }
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with whatever
    // dialog is shown.
    void startTacPage()
    {
        start<TacApplC>();
        ASSERT_EQ(TacApplC::DLG_START, shownId());
        press(OS_KEY_F1);
        ASSERT_EQ(Tac1DlgC::LAYOUT_ID, shownId());
    }
    // Gives null when the active dialog is not a TAC page. Callers use the result unchecked, so a
    // TAC page must be showing.
    static TacBaseDlgC* page()
    {
        return dynamic_cast<TacBaseDlgC*>(YantelC::getInstance()->getActiveAppl()->getActiveDlg());
    }
    static std::string text(std::uint16_t i_id)
    {
        // Room for 23 characters and the terminator.
        char buffer[24] = {};
        EXPECT_EQ(RC_OK, SPL_GetSysString(i_id, buffer));
        return buffer;
    }
    // Reads the one item the iterator stands on after start(true), without stepping, so the
    // measurement must be the item recorded most recently.
    static FSMeasurementC lastMeasurement()
    {
        FSJobItemIteratorC iter;
        iter.setWrap(false);
        iter.init(JOB);
        iter.start(true);
        FSMeasurementC measurement;
        EXPECT_EQ(FSItemC::FS_MEASUREMENT, FSItemC::getItemType(iter.current()));
        EXPECT_TRUE(measurement.restore(iter.current()));
        return measurement;
    }
    // A point id accepted in the page's point-id field, as the field
    // reports it (the program is idle meanwhile).
    static void typePointId(const char* i_pcId)
    {
        TacBaseDlgC* const pPage = page();
        // The field's id is the page's id plus a fixed offset, which lets the helper work on
        // whichever TAC page is active.
        const auto id = static_cast<AdgetC::IdT>(pPage->getId() + TacBaseDlgC::FIELD_POINT_ID);
        auto* const pField = dynamic_cast<LeafAdgC*>(MmiC::s_registry.lookUpAdg(id));
        ASSERT_NE(nullptr, pField);
        // The page's own string is changed first, because the command below carries only the
        // field's format and its sender, not the new text.
        const_cast<WStringC&>(pPage->getPointId()) = WStringC(i_pcId);
        CommandC* pCmd = pField->getFormat()->clone();
        pCmd->setSender(pField);
        pPage->handleCmd(pCmd);
        // The clone belongs to this helper and is needed only while handleCmd() runs.
        delete pCmd;
    }
};

TEST_F(TacTest, RecordKeyRecordsUnderTheProgramsIdAndAdvancesThePointId)
{
    startTacPage();
    postMeasurement(1.0, 1.5, true, 25.0, 0);
    press(OS_KEY_REC_1);
    const FSMeasurementC measurement = lastMeasurement();
    EXPECT_EQ('k', measurement.getApplicationId());
    EXPECT_STREQ("1", measurement.getPtId());
    EXPECT_EQ("2", text(11));
}

TEST_F(TacTest, AlternativePointIdRecordsOnceAndGivesTheRunningIdBack)
{
    startTacPage();
    boxtest::setStatus(185, 1);
    typePointId("X7");
    EXPECT_EQ("X7", text(910));
    // Accepting the alternative id must leave the running id alone.
    EXPECT_EQ("1", text(11));

    postMeasurement(1.0, 1.5, true, 25.0, 0);
    press(OS_KEY_REC_1);
    EXPECT_STREQ("X7", lastMeasurement().getPtId());
    EXPECT_EQ("1", text(11)) << "the running id is not advanced";
    EXPECT_EQ(0, boxtest::status(185));
    EXPECT_EQ("1", narrow(page()->getPointId()));
    EXPECT_EQ("Pt ID", narrow(page()->getPointIdLabel()));
}

TEST_F(TacTest, OnlyTheFirstPageAfterTheStartClearsTheCodeText)
{
    ASSERT_EQ(RC_OK, SPL_SetSysString(41, "K1"));
    // The code is imported before TAC starts and is not marked pending, which is why the first
    // page may clear it.
    show([](CommandC*&) {
        getCodingData()->importFromParams();
        return 0;
    });
    startTacPage();
    EXPECT_STREQ("", getCodingData()->getCodeText());
    EXPECT_EQ("K1", text(41)) << "the instrument's value is not written";

    // A second code set while TAC is running shows that turning to another page does not clear
    // again.
    getCodingData()->setCodeText("K2");
    press(OS_KEY_F3 + 1);
    press(OS_KEY_F2); // page 2700
    ASSERT_EQ(Tac2DlgC::LAYOUT_ID, shownId());
    EXPECT_STREQ("K2", getCodingData()->getCodeText());
}

// Whole: a code left with its values but without its name would be
// recorded as a code of no name with another code's values.
TEST_F(TacTest, EscOnAPageEmptiesTheCodeAndReturnsToTheStart)
{
    startTacPage();
    // Set only after the page is open, since its opening would clear a code that is not pending.
    ASSERT_EQ(RC_OK, SPL_SetSysString(41, "K1"));
    ASSERT_EQ(RC_OK, SPL_SetSysString(75, "Kerb"));
    ASSERT_EQ(RC_OK, SPL_SetSysString(42, "0.15"));
    ASSERT_EQ(RC_OK, SPL_SetSysString(49, "GRANITE"));
    getCodingData()->importFromParams();
    getCodingData()->setCodePending(true);
    press(OS_KEY_ESC);
    EXPECT_EQ(TacApplC::DLG_START, shownId());
    // Unlike the start of the first page, ESC empties the system strings as well as the coding
    // data.
    for (const int id : {41, 75, 42, 49}) {
        EXPECT_EQ("", text(id)) << id;
    }
    EXPECT_STREQ("", getCodingData()->getCodeText());
    EXPECT_STREQ("", getCodingData()->getDescriptionText());
    for (int i = 0; i < CseDataC::NUM_OF_ATTRIBUTES; ++i) {
        EXPECT_STREQ("", getCodingData()->getAttributeValue(i)) << i;
    }
    EXPECT_FALSE(getCodingData()->isCodePending());
}

// A code pending when TAC's first page comes (taken through a program of
// its start dialog) is kept whole for TAC's first point.
TEST_F(TacTest, TheFirstPageKeepsAPendingCodeWhole)
{
    ASSERT_EQ(RC_OK, SPL_SetSysString(41, "K1"));
    ASSERT_EQ(RC_OK, SPL_SetSysString(42, "0.15"));
    show([](CommandC*&) {
        getCodingData()->importFromParams();
        // The pending flag makes the difference: the same K1 without it is cleared when the first
        // page opens.
        getCodingData()->setCodePending(true);
        return 0;
    });
    startTacPage();
    EXPECT_STREQ("K1", getCodingData()->getCodeText());
    EXPECT_STREQ("0.15", getCodingData()->getAttributeValue(0));
    EXPECT_TRUE(getCodingData()->isCodePending());
}

TEST_F(TacTest, ProgramFromTheFncMenuGivesTheSamePageBackWithoutTheMenu)
{
    startTacPage();
    TacBaseDlgC* const pPage = page();
    press(OS_KEY_FNC);
    ASSERT_EQ(FncDlgC::DLG_FNC, shownId());
    press(osDigit(7)); // coding
    ASSERT_EQ(CseSelectDlgC::DIALOG_ID, shownId());
    press(OS_KEY_ESC);
    EXPECT_EQ(Tac1DlgC::LAYOUT_ID, shownId());
    // Comparing pointers proves that the page object survived and was not merely built anew with
    // the same layout.
    EXPECT_EQ(pPage, page());
    EXPECT_EQ(1, YantelC::getInstance()->getActiveAppl()->getNofDlgs()) << "the FNC menu went";
}

TEST_F(TacTest, OffsetsAreRefusedToProgramsThatCannotUseThem)
{
    for (const char applId : {'b', 'i'}) {
        start<O3dApplC>(applId);
        EXPECT_EQ(O3dMsg5430C::DIALOG_ID, shownId()) << applId;
        // No key is pressed: the message goes by itself once the time has passed, and the program
        // with it.
        advance(1600);
        EXPECT_EQ(PROGRAM_DLG, shownId()) << applId << ": the program ended";
    }
    start<O3dApplC>('j');
    EXPECT_EQ(O3dEntryDlgC::DIALOG_ID, shownId());
    press(OS_KEY_ESC);
    EXPECT_EQ(PROGRAM_DLG, shownId());
}

TEST_F(TacTest, OffsetOutsideOneHundredMetresGivesTheOldValueBack)
{
    boxtest::setStatus(30, 1);
    start<O3dApplC>('d');
    ASSERT_EQ(O3dEntryDlgC::DIALOG_ID, shownId());
    auto* const pEntry = dynamic_cast<O3dEntryDlgC*>(YantelC::getInstance()->getActiveAppl()->getActiveDlg());
    ASSERT_NE(nullptr, pEntry);
    press(OS_KEY_DOWN); // the first offset, 5403
    for (const std::uint16_t key : {osDigit(1), osDigit(0), osDigit(0), OS_KEY_ENTER}) {
        press(key);
    }
    EXPECT_EQ(O3dEntryDlgC::DIALOG_ID, shownId()) << "the limit itself is taken";
    EXPECT_DOUBLE_EQ(100.0, pEntry->getOffset(0));
    // Drops the beeps of the accepted entry, so that only those of the refused one are examined.
    m_observer.clear();
    // Types 100.001, one millimetre over the limit.
    for (const std::uint16_t key : {osDigit(1), osDigit(0), osDigit(0), OS_KEY_POINT, osDigit(0), osDigit(0),
                                    osDigit(1), OS_KEY_ENTER}) {
        press(key);
    }
    EXPECT_EQ(O3dMsg5440C::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(O3dEntryDlgC::DIALOG_ID, shownId());
    EXPECT_DOUBLE_EQ(100.0, pEntry->getOffset(0)) << "the last accepted value";
    const auto heard = beeps();
    // Without this guard the iterator arithmetic below could step before the beginning of the
    // list.
    ASSERT_GE(heard.size(), ALARM.size());
    // Only the tail is compared, so beeps heard before the alarm do not matter.
    EXPECT_EQ(ALARM, decltype(heard)(heard.end() - static_cast<std::ptrdiff_t>(ALARM.size()), heard.end()));
    press(OS_KEY_ESC);
}

} // namespace
