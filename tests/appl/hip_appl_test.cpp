// The hidden-point program on the whole road: started as the FNC function
// starts it over a program, walked by its dialogs' softkeys and ESC through
// the simulator's UI package; its states, its questions, the EDM set-up on
// top of it, and the callers that may not start it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "appl/com/com_fnc.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_zeroset.h"
#include "appl/esu/esu_msg.h"
#include "appl/hip/hip_appl.h"
#include "appl/hip/hip_drod.h"
#include "appl/hip/hip_meas.h"
#include "appl/hip/hip_out.h"
#include "appl/hip/hip_res.h"
#include "appl/mer/mer_appl.h"
#include "box_fixture.h"
#include "lib_fld/blockman.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_hgt.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/yantel.h"
#include "quarlo/poolsim.h"

namespace {

using boxtest::PROGRAM_DLG;

constexpr std::uint16_t OS_KEY_F4 = 17;
constexpr double LEVEL_SIGHT = 1.5707963267948966;

class HipApplTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        ASSERT_EQ(RC_OK, olmetSetSysString(913, ""));
        ASSERT_EQ(RC_OK, olmetSetSysString(76, "025000080000005"));
        // The user's prism with constant 0: the prisms lie where measured.
        ASSERT_EQ(RC_OK, olmetSetSysString(77, "0000000000"));
        boxtest::setStatus(30, 1);
        // The prisms lie north of the station, as far as the slope distance.
        for (const auto& [id, value] : {std::pair{84, 100.0}, {85, 199.0}, {86, 50.0}, {88, 0.0}}) {
            ASSERT_EQ(RC_OK, olmetSetSysDouble(static_cast<std::uint16_t>(id), value, 0));
        }
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        FSStorageC::shutDown();
        BoxesTest::TearDown();
    }
    // As the FNC menu of the program i_subApplId starts it.
    void start(char i_subApplId)
    {
        show([i_subApplId](CommandC*& io_rpCmd) {
            fncStartHiddenPoint(io_rpCmd, i_subApplId);
            return 0;
        });
    }
    void startAtFirstPrism()
    {
        start('d');
        ASSERT_EQ(HipMeasDlgC::DLG_FIRST_PRISM, shownId());
    }
    void openPoleSetUp()
    {
        startAtFirstPrism();
        press(OS_KEY_F4);
        press(OS_KEY_F1); // POLE
        ASSERT_EQ(HipSetRodDlgC::DIALOG_ID, shownId());
    }
    void down(int i_times)
    {
        for (int i = 0; i < i_times; ++i) {
            press(OS_KEY_DOWN);
        }
    }
    // Types a number into the focused field and accepts it.
    void type(const std::string& i_number)
    {
        for (const char c : i_number) {
            press(c == '.' ? SimTest::OS_KEY_POINT : c == '-' ? SimTest::OS_KEY_SIGN : osDigit(c - '0'));
        }
        press(SimTest::OS_KEY_ENTER);
    }
    // The set-up confirmed: the program is back at the first prism.
    void confirmPoleSetUp()
    {
        press(OS_KEY_F1);
        ASSERT_EQ(HipMeasDlgC::DLG_FIRST_PRISM, shownId());
    }
    void exitProgram()
    {
        press(OS_KEY_F4);
        press(SimTest::OS_KEY_F2); // EXIT
        ASSERT_EQ(1, nofAppls());
    }
    static HiddenPointApplC* hip() { return dynamic_cast<HiddenPointApplC*>(YantelC::getInstance()->getActiveAppl()); }
    static int nofAppls() { return YantelC::getInstance()->getNofAppls(); }
    static std::string text(std::uint16_t i_id)
    {
        char buffer[64] = {};
        EXPECT_EQ(RC_OK, olmetGetSysString(i_id, buffer));
        return buffer;
    }
    // The prism at north i_north, measured and, by the prism dialog's
    // first softkey, recorded.
    void prism(double i_north, std::uint16_t i_key = OS_KEY_F1)
    {
        postMeasurement(0.0, LEVEL_SIGHT, true, i_north - 199.0, RC_OK);
        settle();
        press(i_key);
    }
    // The prism dialogs' softkeys: ALL DIST REC | POLE EXIT.
    void firstPrismTaken()
    {
        prism(200.0);
        ASSERT_EQ(HipMeasDlgC::DLG_SECOND_PRISM, shownId());
    }
    void secondPrismTaken(double i_north) { prism(i_north); }
};

TEST_F(HipApplTest, RefusedFromHiddenPointFreeStationAndHeightTransfer)
{
    for (const char caller : {'b', 'i', '{'}) {
        SCOPED_TRACE(caller);
        start(caller);
        ASSERT_EQ(HipMsg3260C::DIALOG_ID, shownId());
        advance(1599);
        EXPECT_EQ(HipMsg3260C::DIALOG_ID, shownId());
        advance(1);
        EXPECT_EQ(PROGRAM_DLG, shownId());
        EXPECT_EQ(1, nofAppls()) << "nothing started";
    }
}

TEST_F(HipApplTest, StartMakesAJobAndEscInTheFirstPrismEndsAtOnce)
{
    startAtFirstPrism();
    EXPECT_NE("", text(913)) << "a current job exists";
    press(SimTest::OS_KEY_ESC);
    EXPECT_EQ(1, nofAppls());
    EXPECT_EQ(PROGRAM_DLG, shownId());
}

TEST_F(HipApplTest, EscAsksInTheLaterDialogsAndOnlyItsFirstSoftkeyEnds)
{
    struct CaseS {
        double e2; // of the second prism; 0: stay in the second prism dialog
        AdgetC::IdT dialog;
    };
    const CaseS cases[] = {{0.0, HipMeasDlgC::DLG_SECOND_PRISM},
                           {201.0, HipResultDlgC::DIALOG_ID},
                           {201.5, HipOutOfToleranceDlgC::DIALOG_ID}};
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.dialog);
        startAtFirstPrism();
        ASSERT_EQ(RC_OK, olmetSetSysString(76, "030000100000010"));
        firstPrismTaken();
        if (c.e2 != 0.0) {
            secondPrismTaken(c.e2);
        }
        ASSERT_EQ(c.dialog, shownId());
        press(SimTest::OS_KEY_ESC);
        ASSERT_EQ(InfoMsg6520C::DIALOG_ID, shownId());
        press(SimTest::OS_KEY_F2);
        EXPECT_EQ(c.dialog, shownId()) << "kept";
        press(SimTest::OS_KEY_ESC);
        press(OS_KEY_F1);
        EXPECT_EQ(1, nofAppls()) << "ended";
    }
}

TEST_F(HipApplTest, PoleSetUpLeftByEscKeepsTheTexts)
{
    ASSERT_EQ(RC_OK, olmetSetSysString(77, "0100-00344"));
    startAtFirstPrism();
    press(OS_KEY_F4);
    press(OS_KEY_F1); // POLE
    ASSERT_EQ(HipSetRodDlgC::DIALOG_ID, shownId());
    down(3);
    type("1.5"); // rod length, accepted
    ASSERT_EQ(HipSetRodDlgC::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_ESC);
    EXPECT_EQ(HipMeasDlgC::DLG_FIRST_PRISM, shownId());
    EXPECT_EQ("025000080000005", text(76));
    EXPECT_EQ("0100-00344", text(77));
    EXPECT_EQ(2, nofAppls());
}

TEST_F(HipApplTest, EdmSetUpOverTheSecondPrismBringsBackTheSameDialog)
{
    startAtFirstPrism();
    firstPrismTaken();
    DialogAdgC* const pSecond = hip()->getActiveDlg();
    press(OS_KEY_F4);
    press(OS_KEY_F1); // EDM set-up on the second prism's dialog
    ASSERT_EQ(3, nofAppls());
    press(SimTest::OS_KEY_ESC);
    ASSERT_EQ(2, nofAppls());
    EXPECT_EQ(pSecond, hip()->getActiveDlg());
}

TEST_F(HipApplTest, ResultAndToleranceDialogsLeadOnOrBeginAgain)
{
    ASSERT_EQ(RC_OK, olmetSetSysString(76, "030000100000010"));
    startAtFirstPrism();
    firstPrismTaken();
    secondPrismTaken(201.5);
    ASSERT_EQ(HipOutOfToleranceDlgC::DIALOG_ID, shownId());
    press(OS_KEY_F1); // take it all the same
    ASSERT_EQ(HipResultDlgC::DIALOG_ID, shownId());
    press(OS_KEY_F1); // store, next point
    ASSERT_EQ(HipMsg3255C::DIALOG_ID, shownId());
    advance(800);
    ASSERT_EQ(HipMeasDlgC::DLG_FIRST_PRISM, shownId());
    EXPECT_FALSE(hip()->m_Data.getPoint(0).isValid() || hip()->m_Data.getPoint(1).isValid()) << "both prisms cleared";

    firstPrismTaken();
    secondPrismTaken(201.5);
    press(SimTest::OS_KEY_F2); // measure both again
    ASSERT_EQ(HipMeasDlgC::DLG_FIRST_PRISM, shownId());
    EXPECT_FALSE(hip()->m_Data.getPoint(0).isValid());

    firstPrismTaken();
    secondPrismTaken(201.0);
    ASSERT_EQ(HipResultDlgC::DIALOG_ID, shownId());
    // Records to the interface: the hidden point still goes into the job
    // (no line carries it), under its id, and the id moves on.
    boxtest::setStatus(76, 1);
    const std::string job = text(913);
    const int records = boxtest::jobRecordCount(job.c_str());
    const std::string id = text(11);
    press(SimTest::OS_KEY_F2); // store and end
    ASSERT_EQ(HipMsg3255C::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(1, nofAppls());
    EXPECT_EQ(records + 1, boxtest::jobRecordCount(job.c_str()));
    FSHiddenPointTargetC record;
    ASSERT_TRUE(record.restore(lastOfType(job.c_str(), FSItemC::FS_HIDDENPOINT_TARGET)));
    EXPECT_EQ(id, record.getPtId());
    EXPECT_NE(id, text(11)) << "advanced";
}

// The prisms are measured with the hidden point's own prism: its constant,
// not the instrument's, goes into their distances, and the corrections
// record before them names that prism and constant. Leaving the program
// gives the instrument its prism and constant back.
TEST_F(HipApplTest, PrismsAreMeasuredWithTheHiddenPointsOwnPrismAndConstant)
{
    const auto prismType = [] {
        std::int16_t type = -1;
        EXPECT_EQ(RC_OK, olmetGetSysShort(130, &type));
        return type;
    };
    const auto constant = [] {
        double display = 0.0, value = HUGE_VAL;
        EXPECT_EQ(RC_OK, olmetGetSysDouble(58, 22, &display, &value));
        return value;
    };
    ASSERT_EQ(RC_OK, olmetSetSysShort(130, 1));
    const double roundPrism = constant();
    ASSERT_EQ(RC_OK, olmetSetSysString(77, "0006000000"));
    startAtFirstPrism();
    EXPECT_EQ(6, prismType());
    const double prism360 = constant();
    EXPECT_GT(std::fabs(prism360 - roundPrism), 0.001);
    exitProgram();
    EXPECT_EQ(1, prismType());
    EXPECT_EQ(roundPrism, constant());

    startAtFirstPrism();
    firstPrismTaken();
    FSCorrectionsC corrections;
    ASSERT_TRUE(corrections.restore(lastOfType(text(913).c_str(), FSItemC::FS_CORRECTIONS)));
    EXPECT_EQ(6, corrections.getPrismType());
    EXPECT_EQ(prism360, corrections.getPrismConstant());
}

TEST_F(HipApplTest, ResultStoresTheHiddenPointUnderItsIdAndAdvancesIt)
{
    ASSERT_EQ(RC_OK, olmetSetSysString(76, "030000100000010"));
    startAtFirstPrism();
    firstPrismTaken();
    secondPrismTaken(201.0);
    auto* const pResult = dynamic_cast<HipResultDlgC*>(hip()->getActiveDlg());
    ASSERT_NE(nullptr, pResult) << shownId();
    EXPECT_EQ(text(11), shownText(3231)) << "the current point id";
    EXPECT_NEAR(203.0, pResult->m_point.m_dNorth, 1e-9);
    const int before = boxtest::jobRecordCount(text(913).c_str());
    press(SimTest::OS_KEY_F3); // does nothing
    press(SimTest::OS_KEY_FNC); // nor does FNC
    EXPECT_EQ(HipResultDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(before, boxtest::jobRecordCount(text(913).c_str()));

    pResult->m_ptId = WStringC();
    press(OS_KEY_F1);
    ASSERT_EQ(ErrMsg6060C::DIALOG_ID, shownId()) << "an empty id";
    advance(800);
    EXPECT_EQ(before, boxtest::jobRecordCount(text(913).c_str()));

    pResult->m_ptId = WStringC("HP10");
    pResult->m_text2 = WStringC("CORNER");
    press(OS_KEY_F1);
    ASSERT_EQ(HipMsg3255C::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(HipMeasDlgC::DLG_FIRST_PRISM, shownId());
    EXPECT_EQ("HP11", text(11));
    FSJobItemIteratorC items;
    items.init(text(913).c_str());
    items.start(true);
    ASSERT_EQ(FSItemC::FS_HIDDENPOINT_TARGET, FSItemC::getItemType(items.current()));
    FSHiddenPointTargetC record;
    ASSERT_TRUE(record.restore(items.current()));
    EXPECT_STREQ("HP10", record.getPtId());
    EXPECT_STREQ("CORNER", record.getText2());
    EXPECT_EQ('b', record.getApplicationId());
    EXPECT_NEAR(100.0, record.getEast(), 1e-9);
    EXPECT_NEAR(203.0, record.getNorth(), 1e-9);
    // The prisms' heights carry the earth's curvature of their sights.
    EXPECT_NEAR(50.0, record.getHeight(), 1e-5);
}

// Under construction's zeroed station the hidden point lies in no frame of
// the job: its result page shows no coordinates (dashes), as the record
// stored keeps none; outside it the page shows the point.
TEST_F(HipApplTest, UnderConstructionsZeroedSetUpTheResultShowsNoCoordinates)
{
    struct MarkS {
        MarkS() { markZeroedSetUp(true); }
        ~MarkS() { markZeroedSetUp(false); }
        MarkS(const MarkS&) = delete;
        MarkS& operator=(const MarkS&) = delete;
    } zeroed;
    ASSERT_EQ(RC_OK, olmetSetSysString(76, "030000100000010"));
    startAtFirstPrism();
    firstPrismTaken();
    secondPrismTaken(201.0);
    ASSERT_EQ(HipResultDlgC::DIALOG_ID, shownId());
    for (const AdgetC::IdT id : {3233, 3234, 3235}) {
        const std::string shown = shownText(id);
        EXPECT_EQ(std::string::npos, shown.find_first_of("0123456789")) << id << ": " << shown;
        EXPECT_NE(std::string::npos, shown.find('-')) << id << ": " << shown;
    }
    press(OS_KEY_F1);
    ASSERT_EQ(HipMsg3255C::DIALOG_ID, shownId());
    advance(800);
    FSJobItemIteratorC items;
    items.init(text(913).c_str());
    items.start(true);
    ASSERT_EQ(FSItemC::FS_HIDDENPOINT_TARGET, FSItemC::getItemType(items.current()));
    FSHiddenPointTargetC record;
    ASSERT_TRUE(record.restore(items.current()));
    EXPECT_FALSE(record.getEast() < HUGE_VAL);
    EXPECT_FALSE(record.getHeight() < HUGE_VAL);
}

// A hidden point that cannot be stored (no job, a full memory) shows the
// storing-failed box; the dialog stays with the point's own id for another
// try, the trace names the point, and nothing of it is left in the job.
TEST_F(HipApplTest, ResultThatCannotBeStoredShowsTheBoxKeepsItsIdAndLeavesNoRecord)
{
    ASSERT_EQ(RC_OK, olmetSetSysString(76, "030000100000010"));
    startAtFirstPrism();
    firstPrismTaken();
    secondPrismTaken(201.0);
    auto* const pResult = dynamic_cast<HipResultDlgC*>(hip()->getActiveDlg());
    ASSERT_NE(nullptr, pResult) << shownId();
    const std::string job = text(913);
    const int before = boxtest::jobRecordCount(job.c_str());
    // No current job: the record has nowhere to go.
    ASSERT_EQ(RC_OK, olmetSetSysString(913, ""));
    pResult->m_ptId = WStringC("HP10");
    ASSERT_EQ(RC_OK, olmetSetSysString(11, "HP10"));
    m_debug.clear();

    press(OS_KEY_F1);
    EXPECT_EQ(6040, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(HipResultDlgC::DIALOG_ID, shownId()) << "the dialog stays";
    EXPECT_NE(std::string::npos, m_debug.text().find("HP10 could not be stored")) << m_debug.text();
    EXPECT_EQ(before, boxtest::jobRecordCount(job.c_str()));
    EXPECT_EQ("HP10", text(11)) << "the current id is not written";

    // The next try, into the job, stores the point under its own id.
    ASSERT_EQ(RC_OK, olmetSetSysString(913, job.c_str()));
    press(OS_KEY_F1);
    ASSERT_EQ(HipMsg3255C::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(before + 1, boxtest::jobRecordCount(job.c_str()));
    EXPECT_EQ("HP11", text(11));
    FSJobItemIteratorC items;
    items.init(job.c_str());
    items.start(true);
    ASSERT_EQ(FSItemC::FS_HIDDENPOINT_TARGET, FSItemC::getItemType(items.current()));
    FSHiddenPointTargetC record;
    ASSERT_TRUE(record.restore(items.current()));
    EXPECT_STREQ("HP10", record.getPtId());
}

// A job with room for less than the hidden point: STORE is refused whole
// (box 6040, nothing written, the id kept, the dialog stays); with room
// made the same STORE records it.
TEST_F(HipApplTest, StoreIntoAFullJobIsRefusedWholeAndGoesInWithRoom)
{
    ASSERT_EQ(RC_OK, olmetSetSysString(76, "030000100000010"));
    startAtFirstPrism();
    firstPrismTaken();
    secondPrismTaken(201.0);
    ASSERT_EQ(HipResultDlgC::DIALOG_ID, shownId());
    const std::string job = text(913);
    // Every free block taken by other jobs, the job's own block all but full.
    for (int i = 0; FSItemC::getFreeBlockCount() > 0; ++i) {
        FSFixedPointC point;
        point.setJobName(("F" + std::to_string(i)).c_str());
        point.setPtId("P");
        ASSERT_TRUE(point.store());
    }
    // Hidden points of a longer id until one more no longer fits.
    FSHiddenPointTargetC filler;
    setRecordHeader(filler, job.c_str(), 'b', 0);
    filler.setPtId("FILLER-OF-16-CHR");
    while (filler.store()) {
        ASSERT_TRUE(filler.logDelete());
    }
    const int before = boxtest::jobRecordCount(job.c_str());
    const std::string id = text(11);

    press(OS_KEY_F1);
    ASSERT_EQ(6040, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(HipResultDlgC::DIALOG_ID, shownId()) << "the dialog stays";
    EXPECT_EQ(before, boxtest::jobRecordCount(job.c_str())) << "nothing written";
    EXPECT_EQ(id, text(11));

    ASSERT_TRUE(FSJobC::deleteJob("F0"));
    press(OS_KEY_F1);
    ASSERT_EQ(HipMsg3255C::DIALOG_ID, shownId());
    advance(800);
    FSHiddenPointTargetC record;
    ASSERT_TRUE(record.restore(lastOfType(job.c_str(), FSItemC::FS_HIDDENPOINT_TARGET)));
    EXPECT_EQ(id, record.getPtId());
    EXPECT_NE(id, text(11)) << "advanced";
}

TEST_F(HipApplTest, ToleranceDialogShowsTheToleranceAndTheSignedDifference)
{
    ASSERT_EQ(RC_OK, olmetSetSysString(76, "030000100000010"));
    startAtFirstPrism();
    firstPrismTaken();
    secondPrismTaken(201.02);
    auto* const pTolerance = dynamic_cast<HipOutOfToleranceDlgC*>(hip()->getActiveDlg());
    ASSERT_NE(nullptr, pTolerance) << shownId();
    EXPECT_DOUBLE_EQ(0.01, pTolerance->m_dTolerance);
    EXPECT_NEAR(-0.02, pTolerance->m_dDifference, 1e-9);
    press(SimTest::OS_KEY_FNC);
    EXPECT_EQ(HipOutOfToleranceDlgC::DIALOG_ID, shownId());
}

TEST_F(HipApplTest, PrismDialogLendsReflectorHeightAndOffsetsOnlyWhileActive)
{
    // Started from measure & record's FNC menu, with offsets in force.
    ASSERT_EQ(0, YantelC::getInstance()->startAppl(new MeasRecC()));
    settle();
    ASSERT_EQ(2, nofAppls());
    ASSERT_EQ(RC_OK, olmetSetSysDouble(87, 1.5, 0));
    boxtest::setStatus(168, 1);
    boxtest::setStatus(130, 3);
    ASSERT_EQ(RC_OK, olmetSetSysDouble(58, 0.007, 0));
    press(SimTest::OS_KEY_FNC);
    press(OS_KEY_F4);
    press(OS_KEY_F4);
    press(SimTest::OS_KEY_F3); // HIDDN
    ASSERT_EQ(HipMeasDlgC::DLG_FIRST_PRISM, shownId());
    EXPECT_EQ(0.0, boxtest::sysValue(87));
    EXPECT_EQ(0, boxtest::status(168));
    EXPECT_EQ(0, boxtest::status(130)) << "the pole's prism";
    firstPrismTaken();
    EXPECT_EQ(0.0, boxtest::sysValue(87)) << "the second prism's dialog too";
    press(OS_KEY_F4);
    press(OS_KEY_F1); // EDM set-up over it
    ASSERT_EQ(4, nofAppls());
    EXPECT_EQ(1.5, boxtest::sysValue(87)) << "deactivated";
    // The EDM set-up started on top keeps the offsets while it runs and
    // gives them back as it ends, so the prism dialog finds them again.
    press(SimTest::OS_KEY_ESC);
    EXPECT_EQ(0.0, boxtest::sysValue(87));
    EXPECT_EQ(0, boxtest::status(168)) << "lent again";
    press(SimTest::OS_KEY_ESC);
    press(OS_KEY_F1); // the question: end
    ASSERT_EQ(2, nofAppls()) << "back on measure & record";
    EXPECT_EQ(1.5, boxtest::sysValue(87));
    EXPECT_EQ(1, boxtest::status(168)) << "the offsets in force before";
    EXPECT_EQ(3, boxtest::status(130)) << "the instrument's prism back";
    // Not written back: the instrument brings the constant of its prism.
    EXPECT_EQ(0.0344, boxtest::sysValue(58)) << "the flat prism's own constant";
}

TEST_F(HipApplTest, SecondPrismMeasuredAloneComputesAndRecordTakesIt)
{
    ASSERT_EQ(RC_OK, olmetSetSysString(76, "030000100000010"));
    startAtFirstPrism();
    firstPrismTaken();
    const int records = boxtest::jobRecordCount(text(913).c_str());
    prism(200.02, SimTest::OS_KEY_F2); // measure only, 0.02 m from the first
    ASSERT_EQ(HipMsg3250C::DIALOG_ID, shownId());
    advance(1000);
    EXPECT_EQ(HipMeasDlgC::DLG_SECOND_PRISM, shownId());
    EXPECT_FALSE(hip()->m_Data.isCalculationValid());
    prism(201.0, SimTest::OS_KEY_F2);
    EXPECT_EQ(HipMeasDlgC::DLG_SECOND_PRISM, shownId()) << "measured only";
    EXPECT_TRUE(hip()->m_Data.isCalculationValid());
    EXPECT_EQ(records, boxtest::jobRecordCount(text(913).c_str())) << "nothing recorded";
    press(SimTest::OS_KEY_F3); // record the measured prism
    ASSERT_EQ(HipResultDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(records + 1, boxtest::jobRecordCount(text(913).c_str()));
}

TEST_F(HipApplTest, RecordWithoutDistanceWarnsAndTakesNothing)
{
    startAtFirstPrism();
    boxtest::setStatus(160, 0);
    const std::size_t before = beeps().size();
    press(SimTest::OS_KEY_F3);
    ASSERT_EQ(ErrMsg6080C::DIALOG_ID, shownId());
    const auto heard = beeps();
    EXPECT_GE(heard.size() - before, ALARM.size()) << "the alarm";
    press(OS_KEY_F1);
    EXPECT_EQ(HipMeasDlgC::DLG_FIRST_PRISM, shownId());
    EXPECT_FALSE(hip()->m_Data.getPoint(0).isValid());
}

TEST_F(HipApplTest, UserKeyOfThePrismDialogRefusesHiddenPointAndBeepsBeyondItsFunctions)
{
    startAtFirstPrism();
    boxtest::setStatus(204, 9);
    press(OS_KEY_USER);
    ASSERT_EQ(HipMsg3260C::DIALOG_ID, shownId()) << "not from hidden point itself";
    advance(1600);
    EXPECT_EQ(HipMeasDlgC::DLG_FIRST_PRISM, shownId());
    EXPECT_EQ(2, nofAppls());
    for (const std::int16_t function : {0, 10}) {
        SCOPED_TRACE(function);
        boxtest::setStatus(204, function);
        const std::size_t before = beeps().size();
        press(OS_KEY_USER);
        const auto heard = beeps();
        EXPECT_GE(heard.size() - before, ALARM.size());
        EXPECT_EQ(HipMeasDlgC::DLG_FIRST_PRISM, shownId());
    }
}

TEST_F(HipApplTest, BoxesCloseByThemselvesAndTheWarningsBeep)
{
    struct CaseS {
        std::function<int(CommandC*&)> box;
        AdgetC::IdT id;
        std::uint64_t ms;
        bool alarm;
    };
    const CaseS cases[] = {
        {boxtest::run<HipMsg3250C>(), HipMsg3250C::DIALOG_ID, 1000, true},
        {boxtest::run<HipMsg3255C>(), HipMsg3255C::DIALOG_ID, 800, false},
        {boxtest::run<HipMsg3260C>(), HipMsg3260C::DIALOG_ID, 1600, false},
        {boxtest::run<HipMsg3265C>(), HipMsg3265C::DIALOG_ID, 1500, true},
        {boxtest::run<EsuMsg1910C>(), EsuMsg1910C::DIALOG_ID, 1500, true},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.id);
        const std::size_t before = beeps().size();
        show(c.box);
        ASSERT_EQ(c.id, shownId());
        const auto heard = beeps();
        EXPECT_EQ(c.alarm ? ALARM : decltype(ALARM){},
                  decltype(ALARM)(heard.begin() + static_cast<std::ptrdiff_t>(before), heard.end()));
        advance(c.ms - 1);
        EXPECT_EQ(c.id, shownId());
        advance(1);
        EXPECT_EQ(PROGRAM_DLG, shownId());
    }
}

// Rod length, spacing and tolerance, each typed into its field; a refused
// value shows box 3265 and the last accepted one stays.
TEST_F(HipApplTest, PoleSetUpKeepsTheSpacingBelowTheRodAndTheToleranceFromOneMillimetre)
{
    ASSERT_EQ(RC_OK, olmetSetSysString(76, "030000100000010"));
    openPoleSetUp();
    struct CaseS {
        AdgetC::IdT field;
        const char* value;
        bool accepted;
    };
    // Fields in the focus order; ENTER moves on to the next.
    constexpr AdgetC::IdT FIRST = 3271;
    constexpr AdgetC::IdT LAST = 3276;
    AdgetC::IdT focus = FIRST;
    const CaseS cases[] = {
        {3274, "0.8", false},  // rod below the spacing of 1.0
        {3275, "0.5", true},
        {3274, "0.8", true},   // now above the spacing
        {3275, "0.1", false},  // the limit itself is refused
        {3275, "0.101", true},
        {3276, "0.000", false}, // the field takes no finer than 1 mm
        {3276, "0.001", true},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.value);
        for (; focus < c.field; ++focus) {
            press(OS_KEY_DOWN);
        }
        for (; focus > c.field; --focus) {
            press(OS_KEY_UP);
        }
        type(c.value);
        focus = focus == LAST ? FIRST : static_cast<AdgetC::IdT>(focus + 1);
        if (!c.accepted) {
            ASSERT_EQ(HipMsg3265C::DIALOG_ID, shownId());
            advance(1500);
        }
        ASSERT_EQ(HipSetRodDlgC::DIALOG_ID, shownId());
    }
    confirmPoleSetUp();
    EXPECT_EQ("008000010100001", text(76));
}

// The prism list follows the EDM mode: a type the mode does not offer gives
// way to the mode's own, the user's prism stays; the instrument's prism type
// is only borrowed.
TEST_F(HipApplTest, PoleSetUpOffersThePrismTypesOfTheChosenEdmMode)
{
    struct CaseS {
        const char* before;
        int rights; // steps along the EDM-mode list: 1, 5, 10, 7, 9, 6, 0
        const char* after;
    };
    const CaseS cases[] = {
        {"0102000000", 1, "0502000000"},
        {"0102000000", 2, "1004000000"},
        {"0102000000", 3, "0705000000"},
        {"0102000000", 5, "0601000000"},
        {"0100-00344", 2, "1000-00344"},
        {"0100-00344", 3, "0700-00344"},
        {"0100-00344", 6, "0000-00344"},
        {"1004000000", 1, "0705000000"},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " +" + std::to_string(c.rights));
        ASSERT_EQ(RC_OK, olmetSetSysString(77, c.before));
        openPoleSetUp();
        const std::int16_t instrumentType = boxtest::status(130);
        for (int i = 0; i < c.rights; ++i) {
            press(SimTest::OS_KEY_RIGHT);
            ASSERT_EQ(HipSetRodDlgC::DIALOG_ID, shownId());
            EXPECT_EQ(instrumentType, boxtest::status(130));
        }
        confirmPoleSetUp();
        EXPECT_EQ(c.after, text(77));
        exitProgram();
    }
}

TEST_F(HipApplTest, PoleSetUpShowsALockedEdmModeAndHidesTheExtendedOnesItCannotSet)
{
    auto& flags161 = StaPoolSimC::getInstance()->getEntry(161)->flags;
    auto& flags36 = StaPoolSimC::getInstance()->getEntry(36)->flags;
    const auto saved161 = flags161;
    const auto saved36 = flags36;

    // The instrument's mode is the pole's: the prism dialogs leave it alone.
    boxtest::setStatus(161, 1);
    flags161 |= StaPoolSimC::FLAG_READ_ONLY;
    ASSERT_EQ(RC_OK, olmetSetSysString(77, "0102000000"));
    openPoleSetUp();
    press(SimTest::OS_KEY_RIGHT);
    EXPECT_EQ(InfoMsg6420C::DIALOG_ID, shownId());
    advance(2000);
    ASSERT_EQ(HipSetRodDlgC::DIALOG_ID, shownId());
    confirmPoleSetUp();
    EXPECT_EQ("0102000000", text(77)) << "the locked mode stays";
    exitProgram();
    flags161 = saved161;

    // Without the extended modes a reflectorless mode reads as mode 0 and
    // its prism as the standard one.
    flags36 |= StaPoolSimC::FLAG_READ_ONLY;
    for (const char* reflectorless : {"0705000000", "0805000000"}) {
        SCOPED_TRACE(reflectorless);
        ASSERT_EQ(RC_OK, olmetSetSysString(77, reflectorless));
        openPoleSetUp();
        confirmPoleSetUp();
        EXPECT_EQ("0001000000", text(77));
        exitProgram();
    }
    flags36 = saved36;
}

TEST_F(HipApplTest, PoleSetUpTakesTheUserPrismConstant)
{
    ASSERT_EQ(RC_OK, olmetSetSysString(77, "0100000000"));
    openPoleSetUp();
    down(2);
    type("-34.4");
    ASSERT_EQ(HipSetRodDlgC::DIALOG_ID, shownId());
    confirmPoleSetUp();
    EXPECT_EQ("0100-00344", text(77));
    EXPECT_EQ("025000080000005", text(76)) << "the pole as it was";
}

} // namespace
