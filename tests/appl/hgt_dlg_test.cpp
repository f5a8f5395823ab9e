// The dialogs after a measured target: the result and its softkeys, the
// wait for the other face, the choice when the station has a height, and
// the station and target-point views over the target dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "appl/com/com_msg.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/com/com_zeroset.h"
#include "appl/hgt/hgt_dexist.h"
#include "appl/hgt/hgt_dface.h"
#include "appl/hgt/hgt_dres.h"
#include "appl/hgt/hgt_dstat.h"
#include "appl/hgt/hgt_dview.h"
#include "appl/hgt/hgt_msg.h"
#include "appl/stnset/stnmsg.h"
#include "lib_fld/fs_fbook.h"
#include "fill_fixture.h"
#include "room_fixture.h"
#include "lib_fld/fs_hgt.h"
#include "lib_fld/fs_stn.h"
#include "hgt_fixture.h"

namespace {

using namespace hgttest;

class HgtDlgTest : public HgtApplTest {
protected:
    // T1 of height i_height chosen and measured in face I: the result
    // dialog shows a station height 2.510 below it.
    void measureT1(double i_height = 302.510, int i_startKind = HgtApplC::START_FROM_FUNCTION)
    {
        startProgram(0, i_startKind);
        storeFixedPoint("T1", 1085.230, 2121.840, i_height);
        chooseFirstPoint();
        recordFace(0.260406407, 1.552246664, 148.71706);
        ASSERT_EQ(HgtResultDlgC::DIALOG_ID, shownId());
        m_before = types().size();
    }
    std::vector<int> newTypes() const
    {
        const std::vector<int> all = types();
        return {all.begin() + static_cast<long>(m_before), all.end()};
    }
    // The stored lengths of the records newTypes lists.
    std::vector<int> newLengths() const
    {
        std::vector<int> lengths;
        FSJobItemIteratorC iter;
        iter.setWrap(false);
        iter.init(text(913).c_str());
        std::size_t n = 0;
        for (bool bMore = iter.total() > 0; bMore; bMore = iter.next(), ++n) {
            int length = -1;
            if (n >= m_before && FlashBlockManagerC::get()->getRecordSize(iter.current(), length)) {
                lengths.push_back(length);
            }
        }
        return lengths;
    }
    // T1 chosen from the station in force in a job that holds neither an
    // orientation nor a corrections record, its room i_nLess bytes short of
    // what the first sight writes (the orientation target and result, T1's
    // row and the sight, m_lengths), and the sight recorded.
    void recordFirstTargetShortOf(int i_nLess)
    {
        startProgram(0, HgtApplC::START_FROM_FUNCTION);
        storeFixedPoint("T1", 1085.230, 2121.840, 302.510);
        chooseFirstPoint();
        const std::string job = text(913);
        ASSERT_TRUE(lastOfType(job.c_str(), FSItemC::FS_STATION).isValid()) << "the start recorded the station";
        ASSERT_FALSE(lastOfType(job.c_str(), FSItemC::FS_CORRECTIONS).isValid());
        ASSERT_FALSE(lastOfType(job.c_str(), FSItemC::FS_ORIENTATION_RESULT).isValid());
        FSOriTargetC target;
        target.setPtId(text(72).c_str());
        target.setCode(text(73).c_str());
        FSOrientationResultC result;
        result.setPtId(text(72).c_str());
        RecordingPlanC row;
        hgt().planTarget(hgt().m_currTargetIdx, row);
        ASSERT_EQ(1u, row.lengths().size());
        RecordingPlanC corrections;
        corrections.addCorrectionsInJob(HgtDataC::APPL_ID, 0);
        ASSERT_EQ(1u, corrections.lengths().size());
        FSMeasurementC sight;
        sight.setPtId("T1");
        m_lengths = {corrections.lengths()[0], target.storedLength(), result.storedLength(), row.lengths()[0],
                     sight.storedLength()};
        roomtest::leaveExactRoom(job.c_str(), roomtest::roomFor(m_lengths) - i_nLess);
        m_before = types().size();
        recordFace(0.260406407, 1.552246664, 148.71706);
    }
    std::size_t m_before = 0;
    std::vector<int> m_lengths;
};

// Without a height in force the station takes the computed one at once;
// only a start from a function tells so by box 5145.
TEST_F(HgtDlgTest, StoringWithoutAHeightInForceSetsTheStationAndEnds)
{
    for (const int startKind : {HgtApplC::START_FROM_FUNCTION, HgtApplC::START_FROM_SET_STATION}) {
        SCOPED_TRACE(startKind);
        setDouble(86, HUGE_VAL);
        setText(912, "S1");
        measureT1(302.510, startKind);
        softkey(HgtResultDlgC::SK_STORE, HgtResultDlgC::DIALOG_ID);
        if (startKind == HgtApplC::START_FROM_FUNCTION) {
            EXPECT_EQ(HgtMsg5145C::DIALOG_ID, shownId());
            advance(800);
        }
        EXPECT_EQ(nullptr, appl());
        EXPECT_EQ((std::vector<int>{62, 63, 2}), newTypes());
        EXPECT_NEAR(300.000, value(86), 0.001);
        EXPECT_EQ("S1", text(912));
        EXPECT_EQ(1.0, readTempNumber(HgtApplC::TMP_HEIGHT_STORED, -1.0));
    }
}

// Started from construction while its zeroed set-up is in force (0/0/0,
// instrument height 0, no place of the job), or while its line system is
// (a station in the line's frame, whose heights are not the job's): the
// height computed is that of the instrument's axis in the job, and storing
// writes the results and ends without setting anything of construction's
// station: no height, no id, no station record, no box saying so, and no
// existing height's question. Under the zeroed set-up the station the
// transfer records has no place; under the line system its target goes
// under construction's own station record.
TEST_F(HgtDlgTest, UnderConstructionsOwnStationStoringLeavesItsStationAsItIs)
{
    struct CaseS {
        const char* name;
        void (*mark)(bool);
        double station[3];
        bool bLineStationRecorded;
    };
    const CaseS cases[] = {
        {"the zeroed set-up", markZeroedSetUp, {0.0, 0.0, 0.0}, false},
        {"the line system", markLineSystem, {-26.0, 18.0, -2.0}, true},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.name);
        struct MarkS {
            explicit MarkS(void (*i_mark)(bool)) : m_mark(i_mark) { m_mark(true); }
            ~MarkS() { m_mark(false); }
            MarkS(const MarkS&) = delete;
            MarkS& operator=(const MarkS&) = delete;
            void (*m_mark)(bool);
        } marked(c.mark);
        for (std::uint16_t i = 0; i < 3; ++i) {
            setDouble(static_cast<std::uint16_t>(84 + i), c.station[i]);
        }
        setDouble(88, 0.0);
        setText(912, "const_A1");
        FSAddressC lineStation;
        if (c.bLineStationRecorded) {
            ASSERT_TRUE(recordStation(ApplIdConstruction, ApplIdConstruction, false));
            lineStation = lastOfType(text(913).c_str(), FSItemC::FS_STATION);
        }
        measureT1(302.510);
        FSStationC station;
        const FSAddressC last = lastOfType(text(913).c_str(), FSItemC::FS_STATION);
        ASSERT_TRUE(station.restore(last));
        EXPECT_STREQ("const_A1", station.getPtId());
        if (c.bLineStationRecorded) {
            EXPECT_TRUE(last == lineStation) << "construction's station record, no other";
            EXPECT_EQ(-26.0, station.getEast());
        } else {
            EXPECT_FALSE(station.getEast() < HUGE_VAL);
            EXPECT_FALSE(station.getHeight() < HUGE_VAL);
        }
        for (const AdgetC::IdT id : {HgtResultDlgC::ADG_EAST, HgtResultDlgC::ADG_NORTH}) {
            EXPECT_EQ(std::string::npos, shownText(id).find_first_of("0123456789")) << "no place: " << shownText(id);
        }
        EXPECT_NE(std::string::npos, shownText(HgtResultDlgC::ADG_HEIGHT).find("301.550"))
            << "the axis in the job: " << shownText(HgtResultDlgC::ADG_HEIGHT);
        softkey(HgtResultDlgC::SK_STORE, HgtResultDlgC::DIALOG_ID);
        EXPECT_EQ(nullptr, appl()) << "ended at once, without box 5145 or the existing height's question";
        EXPECT_EQ((std::vector<int>{62, 63}), newTypes());
        for (std::uint16_t i = 0; i < 3; ++i) {
            EXPECT_EQ(c.station[i], value(static_cast<std::uint16_t>(84 + i))) << 84 + i;
        }
        EXPECT_EQ(0.0, value(88));
        EXPECT_EQ("const_A1", text(912));
        EXPECT_EQ(0.0, readTempNumber(HgtApplC::TMP_HEIGHT_STORED, -1.0));
    }
}

// 86 = 100.000 and a computed 100.012: the records are written whatever is
// chosen; the new height, the mean, or the old one kept without marking
// the transfer done.
TEST_F(HgtDlgTest, AHeightInForceLeavesTheChoiceToTheExistingHeightDialog)
{
    struct CaseS {
        SoftkeysAdgC::SoftkeyIdT softkey;
        double height86;
        double item1010;
    };
    const CaseS cases[] = {
        {HgtExistDlgC::SK_NEW, 100.012, 1.0},
        {HgtExistDlgC::SK_KEEP, 100.000, 0.0},
        {HgtExistDlgC::SK_MEAN, 100.006, 1.0},
        {HgtExistDlgC::SK_QUIT, 100.000, 0.0},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.softkey);
        setDouble(86, 100.0);
        setText(912, "S1");
        measureT1(102.522);
        press(OS_KEY_ENTER);
        ASSERT_EQ(HgtExistDlgC::DIALOG_ID, shownId());
        EXPECT_EQ((std::vector<int>{62, 63}), newTypes()) << "written before the choice";
        EXPECT_EQ("100.000 m", shownText(HgtExistDlgC::ADG_OLD));
        EXPECT_EQ("100.012 m", shownText(HgtExistDlgC::ADG_NEW));
        EXPECT_EQ("0.012 m", shownText(HgtExistDlgC::ADG_DIFFERENCE));
        softkey(c.softkey, HgtExistDlgC::DIALOG_ID);
        advance(800);
        EXPECT_EQ(nullptr, appl());
        EXPECT_NEAR(c.height86, value(86), 0.0005);
        EXPECT_EQ("S1", text(912));
        EXPECT_EQ(c.item1010, readTempNumber(HgtApplC::TMP_HEIGHT_STORED, -1.0));
    }
}

// A target that cannot be recorded (memory full) shows the storing-failed
// box and stays in the target dialog: no long beep, no result.
TEST_F(HgtDlgTest, ATargetThatCannotBeRecordedShowsTheBoxAndStays)
{
    startProgram(0, HgtApplC::START_FROM_FUNCTION);
    storeFixedPoint("T1", 1085.230, 2121.840, 302.510);
    chooseFirstPoint();
    const std::string job = text(913);
    ASSERT_GT(filltest::fillWithFixedPoints(job.c_str()), 0);
    ASSERT_GT(filltest::fillWithMeasurements(job.c_str()), 0);
    m_before = types().size();
    recordFace(0.260406407, 1.552246664, 148.71706);
    EXPECT_EQ(6040, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(HgtTargetDlgC::DIALOG_ID, shownId());
    EXPECT_TRUE(newTypes().empty());
}

// With room for the target's known-point row but not its sight, nothing of
// the target goes in and it is not counted; with room made, the same sight
// records the row and the sight together.
TEST_F(HgtDlgTest, ATargetTheJobTakesOnlyInPartIsRefusedWholeAndStaysToBeRecorded)
{
    startProgram(0, HgtApplC::START_FROM_FUNCTION);
    storeFixedPoint("T1", 1085.230, 2121.840, 302.510);
    chooseFirstPoint();
    const std::string job = text(913);
    FSHgtPointC row;
    row.setPtId("T1");
    roomtest::leaveRoom(job.c_str(), row.storedLength() + FlashBlockC::ENTRY_SIZE + 8);
    m_before = types().size();
    recordFace(0.260406407, 1.552246664, 148.71706);
    EXPECT_EQ(6040, shownId());
    press(OS_KEY_F1);
    ASSERT_EQ(HgtTargetDlgC::DIALOG_ID, shownId());
    EXPECT_TRUE(newTypes().empty()) << "not even the known point's row";

    roomtest::makeRoom();
    recordFace(0.260406407, 1.552246664, 148.71706);
    ASSERT_EQ(HgtResultDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("1", shownText(HgtResultDlgC::ADG_NUM_TARGETS)) << "counted once";
    const std::vector<int> stored = newTypes();
    EXPECT_EQ(1, std::count(stored.begin(), stored.end(), FSItemC::FS_MEASUREMENT));
    EXPECT_EQ(1, std::count(stored.begin(), stored.end(), FSItemC::FS_HGT_TARGET));
}

// The first sight from the station in force writes the corrections in force
// (the job holds none) and the orientation into the job before it: the job
// is asked for the room of what goes in. With exactly that room the sight is recorded; a
// byte less refuses it whole and leaves it to be recorded.
TEST_F(HgtDlgTest, AFirstTargetWithRoomForExactlyWhatItWritesIsRecorded)
{
    recordFirstTargetShortOf(0);
    ASSERT_EQ(HgtResultDlgC::DIALOG_ID, shownId()) << "refused with room for it";
    EXPECT_EQ((std::vector<int>{FSItemC::FS_CORRECTIONS, FSItemC::FS_ORI_TARGET, FSItemC::FS_ORIENTATION_RESULT,
                                FSItemC::FS_HGT_TARGET, FSItemC::FS_MEASUREMENT}),
              newTypes());
    EXPECT_EQ(m_lengths, newLengths()) << "the room asked for is the room taken";
}

TEST_F(HgtDlgTest, AFirstTargetAByteShortOfItsRoomIsRefusedWhole)
{
    recordFirstTargetShortOf(1);
    ASSERT_EQ(ErrMsg6040C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(HgtTargetDlgC::DIALOG_ID, shownId());
    EXPECT_TRUE(newTypes().empty()) << "neither the orientation nor the target";

    roomtest::makeRoom();
    recordFace(0.260406407, 1.552246664, 148.71706);
    ASSERT_EQ(HgtResultDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("1", shownText(HgtResultDlgC::ADG_NUM_TARGETS)) << "counted once";
}

TEST_F(HgtDlgTest, TheExistingHeightDialogGoesBackToANewResult)
{
    setDouble(86, 100.0);
    measureT1(102.522);
    press(OS_KEY_ENTER);
    ASSERT_EQ(HgtExistDlgC::DIALOG_ID, shownId());
    softkey(HgtExistDlgC::SK_BACK, HgtExistDlgC::DIALOG_ID);
    EXPECT_EQ(HgtResultDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("100.012 m", shownText(HgtResultDlgC::ADG_HEIGHT));
    EXPECT_EQ(100.0, value(86));
}

TEST_F(HgtDlgTest, TheResultShowsTheReadingAndTheStationHeight)
{
    measureT1();
    EXPECT_EQ("T1", shownText(HgtResultDlgC::ADG_TARGET_ID));
    EXPECT_EQ("S1", shownText(HgtResultDlgC::ADG_STATION_ID));
    EXPECT_EQ("300.000 m", shownText(HgtResultDlgC::ADG_HEIGHT));
    EXPECT_EQ("-2.510 m", shownText(HgtResultDlgC::ADG_HEIGHT_DIFF));
    EXPECT_EQ("148.717 m", shownText(HgtResultDlgC::ADG_SLOPE_DIST));
    EXPECT_EQ("1", shownText(HgtResultDlgC::ADG_NUM_TARGETS));
}

// The reading's Hz as counted, as the target dialog and every other page
// show it: counted counter-clockwise it is the full circle less the
// clockwise reading.
TEST_F(HgtDlgTest, TheResultShowsTheHzAsCounted)
{
    // The reading is 16.5780 gon clockwise.
    boxtest::setStatus(171, 1);
    measureT1();
    EXPECT_EQ("383.4220 g", shownText(HgtResultDlgC::ADG_HZ));
    EXPECT_EQ("98.8191 g", shownText(HgtResultDlgC::ADG_V));
    boxtest::setStatus(171, 0);
}

TEST_F(HgtDlgTest, NextTargetWithFiveCountedShowsBox5150AndStays)
{
    measureT1();
    hgt().m_numOfSelectedTargets = HgtDataC::NUM_TARGETS;
    softkey(HgtResultDlgC::SK_NEXT, HgtResultDlgC::DIALOG_ID);
    EXPECT_EQ(HgtMsg5150C::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(HgtResultDlgC::DIALOG_ID, shownId());
}

TEST_F(HgtDlgTest, NextTargetShowsAnEmptyTargetDialogWithTheNextNumber)
{
    measureT1();
    softkey(HgtResultDlgC::SK_NEXT, HgtResultDlgC::DIALOG_ID);
    ASSERT_EQ(HgtTargetDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("2", shownText(HgtTargetDlgC::ADG_TARGET_NO));
    EXPECT_NE(std::string::npos, shownText(HgtTargetDlgC::ADG_POINT_ID).find("--")) << "no point id";
}

// The other face already measured asks first; answer 1 forgets it.
TEST_F(HgtDlgTest, OtherFaceAsksOnlyWhenThatFaceIsMeasured)
{
    struct CaseS {
        bool bMeasured;
        std::uint16_t answerKey;
        AdgetC::IdT shown;
    };
    const CaseS cases[] = {
        {false, 0, HgtFaceDlgC::DIALOG_ID},
        {true, OS_KEY_F1, HgtFaceDlgC::DIALOG_ID},
        {true, OS_KEY_F2, HgtResultDlgC::DIALOG_ID},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.answerKey);
        measureT1();
        TargObsC faceII;
        faceII.setHz(3.4);
        faceII.setV(4.73);
        faceII.setSlopeDistance(148.71706);
        faceII.setReflectorHeight(1.8);
        faceII.setMeasured(c.bMeasured);
        hgt().m_targMeas[0].setFaceII(faceII);
        softkey(HgtResultDlgC::SK_OTHER_FACE, HgtResultDlgC::DIALOG_ID);
        if (c.bMeasured) {
            ASSERT_EQ(HgtMsg5165C::DIALOG_ID, shownId());
            press(c.answerKey);
        }
        EXPECT_EQ(c.shown, shownId());
        EXPECT_EQ(c.bMeasured && c.answerKey == OS_KEY_F2, hgt().m_targMeas[0].isFaceIIMeasured());
        EXPECT_EQ(0, hgt().m_otherFaceRecorded);
        if (shownId() == HgtFaceDlgC::DIALOG_ID) {
            // Only turning the telescope leads out of the face dialog.
            boxtest::setStatus(122, 1);
            measure(3.40, 4.73, 148.71706);
            boxtest::setStatus(122, 0);
        }
        press(OS_KEY_ESC);
        if (shownId() == 6520) {
            press(OS_KEY_F1);
        }
        ASSERT_EQ(nullptr, appl());
    }
}

TEST_F(HgtDlgTest, TheFaceDialogWaitsForTheTelescopeToTurn)
{
    measureT1();
    softkey(HgtResultDlgC::SK_OTHER_FACE, HgtResultDlgC::DIALOG_ID);
    ASSERT_EQ(HgtFaceDlgC::DIALOG_ID, shownId());
    const std::size_t before = types().size();
    measure(0.26, 1.55, 148.71706);
    EXPECT_EQ(HgtFaceDlgC::DIALOG_ID, shownId()) << "still face I";
    boxtest::setStatus(122, 1);
    measure(3.40, 4.73, 148.71706);
    ASSERT_EQ(HgtTargetDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("T1", shownText(HgtTargetDlgC::ADG_POINT_ID));
    EXPECT_EQ("1", shownText(HgtTargetDlgC::ADG_TARGET_NO));
    EXPECT_EQ(before, types().size());
    EXPECT_EQ(1, hgt().m_numOfSelectedTargets) << "the same target, not a new one";
}

TEST_F(HgtDlgTest, EscInTheResultEndsWithoutStoringOnlyWhenConfirmed)
{
    measureT1();
    press(OS_KEY_ESC);
    ASSERT_EQ(6520, shownId());
    press(OS_KEY_F2);
    EXPECT_EQ(HgtResultDlgC::DIALOG_ID, shownId());
    press(OS_KEY_ESC);
    ASSERT_EQ(6520, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(nullptr, appl());
    EXPECT_EQ(299.950, value(86));
    EXPECT_EQ(0.0, readTempNumber(HgtApplC::TMP_HEIGHT_STORED, -1.0));
    EXPECT_TRUE(newTypes().empty());
}

// A failed height computation leaves nothing to store: the station height
// in force must not be replaced by an unset one.
TEST_F(HgtDlgTest, StoringWithoutAComputedHeightShowsTheFailureAndStays)
{
    measureT1();
    hgt().m_procResult.setHeight(HUGE_VAL);
    press(OS_KEY_ENTER);
    EXPECT_EQ(FstMsg3920C::DIALOG_ID, shownId());
    advance(3000);
    EXPECT_EQ(HgtResultDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(299.950, value(86));
    EXPECT_EQ(0.0, readTempNumber(HgtApplC::TMP_HEIGHT_STORED, -1.0));
    EXPECT_TRUE(newTypes().empty());
}

TEST_F(HgtDlgTest, TheStationDialogWritesOnlyTheInstrumentHeightAndOnlyOnSet)
{
    startProgram();
    // Unset after the start, which records a station at 0, 0, 0 without.
    setDouble(84, HUGE_VAL);
    setDouble(85, HUGE_VAL);
    setDouble(86, HUGE_VAL);
    softkey(HgtTargetDlgC::SK_STATION);
    ASSERT_EQ(HgtStationDlgC::DIALOG_ID, shownId());
    for (AdgetC::IdT id : {HgtStationDlgC::ADG_EAST, HgtStationDlgC::ADG_NORTH, HgtStationDlgC::ADG_HEIGHT}) {
        EXPECT_NE(std::string::npos, shownText(id).find("---")) << id;
    }
    EXPECT_EQ("1.550 m", shownText(HgtStationDlgC::ADG_INSTR_HEIGHT));
    type("1.7");
    softkey(HgtStationDlgC::SK_CLOSE, HgtStationDlgC::DIALOG_ID);
    EXPECT_EQ(HgtTargetDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(1.55, value(88));

    softkey(HgtTargetDlgC::SK_STATION);
    ASSERT_EQ(HgtStationDlgC::DIALOG_ID, shownId());
    type("1.7");
    softkey(HgtStationDlgC::SK_STORE, HgtStationDlgC::DIALOG_ID);
    EXPECT_EQ(HgtTargetDlgC::DIALOG_ID, shownId());
    EXPECT_NEAR(1.7, value(88), 1e-9);
    EXPECT_FALSE(value(84) < HUGE_VAL);
}

TEST_F(HgtDlgTest, ThePointViewOfAnotherIdShowsOnlyThatId)
{
    startProgram();
    storeFixedPoint("T1", 1085.230, 2121.840, 302.510);
    chooseFirstPoint();
    type("9");
    softkey(HgtTargetDlgC::SK_VIEW);
    ASSERT_EQ(HgtCoordViewDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("9", shownText(HgtCoordViewDlgC::ADG_POINT_ID));
    for (AdgetC::IdT id : {HgtCoordViewDlgC::ADG_EAST, HgtCoordViewDlgC::ADG_NORTH, HgtCoordViewDlgC::ADG_HEIGHT,
                           HgtCoordViewDlgC::ADG_DATE, HgtCoordViewDlgC::ADG_TIME}) {
        EXPECT_NE(std::string::npos, shownText(id).find("--")) << id;
    }
    EXPECT_NE(std::string::npos, shownText(HgtCoordViewDlgC::ADG_TEXT).find("--")) << "an empty text";
    press(OS_KEY_ESC);
    EXPECT_EQ(HgtTargetDlgC::DIALOG_ID, shownId());
}

TEST_F(HgtDlgTest, ThePointViewOfTheTargetShowsItsCoordinates)
{
    startProgram();
    storeFixedPoint("T1", 1085.230, 2121.840, 302.510);
    chooseFirstPoint();
    softkey(HgtTargetDlgC::SK_VIEW);
    ASSERT_EQ(HgtCoordViewDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("T1", shownText(HgtCoordViewDlgC::ADG_POINT_ID));
    EXPECT_EQ("1085.230 m", shownText(HgtCoordViewDlgC::ADG_EAST));
    EXPECT_EQ("302.510 m", shownText(HgtCoordViewDlgC::ADG_HEIGHT));
    softkey(HgtCoordViewDlgC::SK_CLOSE, HgtCoordViewDlgC::DIALOG_ID);
    EXPECT_EQ(HgtTargetDlgC::DIALOG_ID, shownId());
}

} // namespace
