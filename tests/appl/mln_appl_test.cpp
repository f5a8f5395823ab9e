// The missing-line program on the whole road: started as the program menu
// starts it, walked by keys and measurements through the simulator's UI
// package; the lines it stores in the job, the ids it proposes, the points
// a search gives it, and what stays when another program covers it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appl/are/are_msg.h"
#include "appl/cht/cht_appl.h"
#include "appl/com/com_fncdlg.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_sysval.h"
#include "appl/mln/mln_appl.h"
#include "appl/mln/mln_dbas.h"
#include "appl/mln/mln_dmbx.h"
#include "appl/mln/mln_dsel.h"
#include "measprog_fixture.h"
#include "room_fixture.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fsstream.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/bitmap.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/yantel.h"
#include "quarlo/splsimul.h"

namespace {

// A field is addressed by its page's id plus a small offset: RADIAL_2 + 1 is 4701, where the tests
// read the first point's id, and RADIAL_2 + 2 is 4702, the id proposed for the second.
constexpr AdgetC::IdT START = 2400;
constexpr AdgetC::IdT SELECT = 4600;
constexpr AdgetC::IdT POLY_1 = 4610;
constexpr AdgetC::IdT POLY_2 = 4640;
constexpr AdgetC::IdT RADIAL_1 = 4670;
constexpr AdgetC::IdT RADIAL_2 = 4700;
constexpr AdgetC::IdT POLY_RESULT = 4730;
constexpr AdgetC::IdT RADIAL_RESULT = 4750;
constexpr std::uint16_t OS_KEY_F4 = 17;
constexpr double LEVEL_SIGHT = 1.5707963267948966;

struct LineS {
    std::string from;
    std::string to;
};

// The "17" given to the base class is the first id the pages propose. Each recorded point moves
// the proposal on by one, so the points of a test are called 17, 18, 19 in the order of recording.
class MlnApplTest : public boxtest::MeasuringProgramTest {
protected:
    MlnApplTest() : MeasuringProgramTest("17") {}
    void SetUp() override
    {
        MeasuringProgramTest::SetUp();
        // An angle unit and display that the settings page offers, so that
        // it leaves on ESC without asking.
        boxtest::setStatus(40, 2);
        boxtest::setStatus(50, 4);
        boxtest::setStatus(55, 1);
    }
    // Started as the program menu starts it and past its start dialog.
    void startAtSelection()
    {
        startProgram(new MlnApplC());
        ASSERT_EQ(START, shownId());
        press(OS_KEY_F1);
        ASSERT_EQ(SELECT, shownId());
    }
    // A point measured and recorded by the record key.
    void measureAndRecord(double i_hz)
    {
        // settle() has to stand between the posted measurement and the key, since a record without
        // a distance ends in MlnMsg4780C and stores nothing. Directions 0.0 and 1.0 at 25.0 lie
        // about 23.97 apart (2 * 25 * sin 0.5), so the line between them has a length.
        postMeasurement(i_hz, LEVEL_SIGHT, true, 25.0, RC_OK);
        settle();
        press(OS_KEY_REC_1);
    }
    // From a result dialog, once its notice has gone.
    void pressAfterNotice(std::uint16_t i_key)
    {
        ASSERT_EQ(MlnMsg4770C::DIALOG_ID, shownId());
        // The notice lies over the result dialog and closes by itself after 800 ms. A key pressed
        // earlier would meet the notice instead of the result's softkeys.
        advance(800);
        press(i_key);
    }
    static MlnApplC* mln() { return dynamic_cast<MlnApplC*>(YantelC::getInstance()->getActiveAppl()); }
    static int nofAppls() { return YantelC::getInstance()->getNofAppls(); }
    static DialogAdgC* activeDlg()
    {
        // The cast gives null while another program is the active one, and null is then returned
        // rather than a dialog of that other program.
        MlnApplC* const pMln = mln();
        return pMln != nullptr ? pMln->getActiveDlg() : nullptr;
    }
    // The type-21 records of the job, oldest first.
    static std::vector<LineS> storedLines()
    {
        std::vector<LineS> lines;
        FSJobItemIteratorC records;
        records.init("JOB1");
        records.start(false);
        // The job also holds its header and the measured points, so the type is tested before
        // restore() is tried. A line that cannot be restored is left out as well and shows up as a
        // wrong count in the test.
        for (int i = 0; i < records.total(); ++i, records.next()) {
            FSMissingLineResultC line;
            if (FSItemC::getItemType(records.current()) == FSItemC::FS_MLN_RESULT && line.restore(records.current())) {
                lines.push_back({line.getPtId1(), line.getPtId2()});
            }
        }
        return lines;
    }
    // Through FNC, the settings program of the FNC menu and its end.
    void runSettingsOnTop()
    {
        press(SimTest::OS_KEY_FNC);
        ASSERT_EQ(FncDlgC::DLG_FNC, shownId());
        // After four presses of F4 the first softkey starts the settings. Three programs are then
        // stacked: the test program, missing line and the settings. ESC leads straight back
        // because SetUp() put the values of the settings page in range.
        for (int i = 0; i < 4; ++i) {
            press(OS_KEY_F4);
        }
        press(OS_KEY_F1);
        ASSERT_EQ(3, nofAppls()) << "the settings run over the program";
        press(SimTest::OS_KEY_ESC);
    }
};

TEST_F(MlnApplTest, RadialLinesShareTheirCentreAndEachIsStoredOnce)
{
    startAtSelection();
    press(SimTest::OS_KEY_F2);
    ASSERT_EQ(RADIAL_1, shownId());
    EXPECT_EQ("17", shownText(RADIAL_1 + 1));
    measureAndRecord(0.0);
    ASSERT_EQ(RADIAL_2, shownId());
    EXPECT_EQ("17", shownText(RADIAL_2 + 1));
    EXPECT_EQ("18", shownText(RADIAL_2 + 2)) << "the first id advanced";
    measureAndRecord(1.0);
    ASSERT_EQ(std::vector<AdgetC::IdT>({RADIAL_RESULT, MlnMsg4770C::DIALOG_ID}), dialogIds());
    pressAfterNotice(SimTest::OS_KEY_F2);
    ASSERT_EQ(RADIAL_2, shownId());
    EXPECT_EQ("19", shownText(RADIAL_2 + 2)) << "the last second point advanced";
    measureAndRecord(2.0);
    pressAfterNotice(SimTest::OS_KEY_F2);
    measureAndRecord(3.0);
    advance(800);
    const std::vector<LineS> lines = storedLines();
    ASSERT_EQ(3u, lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ("17", lines[i].from) << i;
        EXPECT_EQ(std::to_string(18 + i), lines[i].to) << i;
    }
}

// A point the job refuses is no point of the line: the page stays with its
// id, and the line goes on once the point is stored.
TEST_F(MlnApplTest, TheLineGoesOnOnlyFromStoredPoints)
{
    startAtSelection();
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(POLY_1, shownId());
    measureAndRecord(0.0);
    ASSERT_EQ(POLY_2, shownId());
    const std::string second = shownText(POLY_2 + 2);
    roomtest::leaveRoom("JOB1", 10);
    // Counted after leaveRoom(), so that whatever this put into the job belongs to the baseline
    // and a difference can come from the refused point alone.
    const int before = roomtest::storedRecords("JOB1");
    measureAndRecord(1.0);
    EXPECT_EQ(ErrMsg6040C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(POLY_2, shownId()) << "no result from a point never stored";
    EXPECT_EQ(second, shownText(POLY_2 + 2));
    EXPECT_EQ(before, roomtest::storedRecords("JOB1"));
    EXPECT_TRUE(storedLines().empty());

    roomtest::makeRoom();
    measureAndRecord(1.0);
    ASSERT_EQ(std::vector<AdgetC::IdT>({POLY_RESULT, MlnMsg4770C::DIALOG_ID}), dialogIds());
    advance(800);
    const std::vector<LineS> lines = storedLines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(second, lines[0].to);
}

// The target's coordinates are taken as the instrument holds them now
// (read mode 22), the mode every program reads them in; no mode the
// instrument does not know.
TEST_F(MlnApplTest, TheTargetCoordinatesAreReadInTheModeOfCurrentValues)
{
    startAtSelection();
    press(SimTest::OS_KEY_F2);
    ASSERT_EQ(RADIAL_1, shownId());
    SPL_ClearReadModes();
    measureAndRecord(0.0);
    ASSERT_EQ(RADIAL_2, shownId());
    // One bit per read mode, bit n for mode n; the 64-bit one keeps the shift from overflowing an
    // int for high modes. Each coordinate must have been read in the stored mode at least once and
    // in no mode outside these two.
    const std::uint64_t known = (std::uint64_t{1} << READ_MODE_STORED) | (std::uint64_t{1} << READ_MODE_PLAIN);
    for (const std::uint16_t id : {81, 82, 83}) {
        SCOPED_TRACE(id);
        const std::uint64_t modes = SPL_GetReadModes(id);
        EXPECT_NE(0u, modes & (std::uint64_t{1} << READ_MODE_STORED));
        EXPECT_EQ(0u, modes & ~known) << "modes asked: " << std::hex << modes;
    }
}

TEST_F(MlnApplTest, PolygonalNextSegmentStartsAtTheLastPointAndOtherModesStartAfresh)
{
    startAtSelection();
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(POLY_1, shownId());
    measureAndRecord(0.0);
    ASSERT_EQ(POLY_2, shownId());
    measureAndRecord(1.0);
    ASSERT_EQ(std::vector<AdgetC::IdT>({POLY_RESULT, MlnMsg4770C::DIALOG_ID}), dialogIds());
    // F2 continues the polygon: point 18, the end of the first line, moves into the first field
    // and 19 is proposed as the new end, so the second line takes just one more measurement.
    pressAfterNotice(SimTest::OS_KEY_F2);
    ASSERT_EQ(POLY_2, shownId());
    EXPECT_EQ("18", shownText(POLY_2 + 1));
    EXPECT_EQ("19", shownText(POLY_2 + 2));
    measureAndRecord(2.0);
    const std::vector<LineS> lines = storedLines();
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("17", lines[0].from);
    EXPECT_EQ("18", lines[1].from) << "the previous line's second point";
    EXPECT_EQ("19", lines[1].to);

    // The other mode's first point, with the data reset to that mode.
    pressAfterNotice(SimTest::OS_KEY_F3);
    ASSERT_EQ(RADIAL_1, shownId());
    // The pointer is used again after the second change of mode, which relies on the program
    // keeping one data object and resetting it in place.
    MlnDataC* const pData = mln()->getMlnData();
    EXPECT_EQ(MlnDataC::MLN_MODE_RADIAL, pData->getMode());
    EXPECT_TRUE(pData->getPtId1().isEmpty() && pData->getPtId2().isEmpty());
    measureAndRecord(3.0);
    measureAndRecord(4.0);
    pressAfterNotice(SimTest::OS_KEY_F3);
    ASSERT_EQ(POLY_1, shownId());
    EXPECT_EQ(MlnDataC::MLN_MODE_POLYGONAL, pData->getMode());
    EXPECT_TRUE(pData->getPtId1().isEmpty() && pData->getPtId2().isEmpty());
}

TEST_F(MlnApplTest, EscKeptInTheResultStoresNothingAgain)
{
    startAtSelection();
    press(SimTest::OS_KEY_F1);
    measureAndRecord(0.0);
    measureAndRecord(1.0);
    advance(800);
    // The pointer, not the id, is compared after the question: a result dialog opened anew would
    // have the same id but could have stored the line a second time.
    DialogAdgC* const pResult = activeDlg();
    ASSERT_EQ(POLY_RESULT, pResult->getId());
    press(SimTest::OS_KEY_ESC);
    ASSERT_EQ(InfoMsg6520C::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_F2);
    EXPECT_EQ(pResult, activeDlg());
    EXPECT_EQ(1u, storedLines().size());
}

TEST_F(MlnApplTest, RecordWithoutIdOrDistanceShowsItsBoxesAndRecordsNothing)
{
    startAtSelection();
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(POLY_1, shownId());
    const int records = boxtest::jobRecordCount("JOB1");
    press(SimTest::OS_KEY_F3); // REC, no distance yet
    ASSERT_EQ(MlnMsg4780C::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(POLY_1, shownId());

    ASSERT_EQ(RC_OK, olmetSetSysString(11, ""));
    press(SimTest::OS_KEY_ESC);
    press(OS_KEY_F1);
    press(SimTest::OS_KEY_F2);
    ASSERT_EQ(RADIAL_1, shownId());
    EXPECT_EQ("------", shownText(RADIAL_1 + 1));
    press(SimTest::OS_KEY_F3);
    // With both the id and the distance missing, the boxes come one after the other: the one for
    // the id closes after 800 ms, then the one for the distance appears. Neither lets a record
    // through.
    ASSERT_EQ(ErrMsg6060C::DIALOG_ID, shownId()) << "the empty id first";
    advance(800);
    ASSERT_EQ(MlnMsg4780C::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(RADIAL_1, shownId());
    EXPECT_EQ(records, boxtest::jobRecordCount("JOB1"));
}

class MlnSearchTest : public MlnApplTest {
protected:
    static void storePoint(const char* i_pcId, double i_e, double i_n, double i_h)
    {
        FSFixedPointC point;
        point.setJobName("JOB1");
        point.setPtId(i_pcId);
        point.setEast(i_e);
        point.setNorth(i_n);
        point.setHeight(i_h);
        ASSERT_TRUE(point.store());
    }
    // As the search ends with the point i_pcId chosen (or none): the
    // program is covered and active again.
    void searchEnds(const char* i_pcId)
    {
        MlnDataC* const pData = mln()->getMlnData();
        // An empty result stands for a cancelled search. A given id is looked up in the current
        // job, so the point must have been stored before. The pending flag is set before the
        // settings run on top, because the program takes up the result when it becomes active
        // again.
        pData->m_ptSrchResult = PtSrchResultC();
        if (i_pcId != nullptr) {
            pData->m_ptSrchResult.searchCurrentJob(WStringC(i_pcId));
        }
        pData->m_bPtSearchPending = true;
        runSettingsOnTop();
    }
};

TEST_F(MlnSearchTest, FoundPointWithHeightLeadsOnAndOneWithoutIsRefused)
{
    storePoint("F1", 100.0, 200.0, 10.0);
    // HUGE_VAL stands for a height that is not set. The point can be found in the job but is
    // refused, and the refusal leaves the data without a first id.
    storePoint("F2", 300.0, 400.0, HUGE_VAL);
    startAtSelection();
    press(SimTest::OS_KEY_F2);
    DialogAdgC* const pFirst = activeDlg();
    ASSERT_EQ(RADIAL_1, pFirst->getId());

    searchEnds(nullptr);
    EXPECT_EQ(pFirst, activeDlg()) << "cancelled: the same dialog";
    searchEnds("F2");
    ASSERT_EQ(ErrMsg6060C::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(pFirst, activeDlg()) << "no height: the same dialog";
    EXPECT_TRUE(mln()->getMlnData()->getPtId1().isEmpty());

    searchEnds("F1");
    ASSERT_EQ(AreMsg4995C::DIALOG_ID, shownId());
    advance(1000);
    ASSERT_EQ(RADIAL_2, shownId());
    EXPECT_EQ("F1", text(mln()->getMlnData()->getPtId1()));
    EXPECT_EQ("F1", shownText(RADIAL_2 + 1));

    // The same point is found as the second one. A line from a point to itself is still
    // calculated, with zero distances, and stored, so the result and its notice appear as usual.
    searchEnds("F1");
    advance(1000);
    EXPECT_EQ(std::vector<AdgetC::IdT>({RADIAL_RESULT, MlnMsg4770C::DIALOG_ID}), dialogIds())
        << "the second point found, the line stored";
    advance(800);
}

TEST_F(MlnSearchTest, ReopenedFirstPointShowsTheCurrentIdAndSecondPointKeepsItsEntry)
{
    startAtSelection();
    press(SimTest::OS_KEY_F1);
    // The first page shows the new current id after the settings have run over it, while the
    // second page below keeps its own entry X9 through the same detour.
    ASSERT_EQ(RC_OK, olmetSetSysString(11, "40"));
    runSettingsOnTop();
    EXPECT_EQ("40", shownText(POLY_1 + 1));
    measureAndRecord(0.0);
    auto* const pSecond = dynamic_cast<MlnMeasBaseDlgC*>(activeDlg());
    ASSERT_NE(nullptr, pSecond);
    pSecond->m_ptId2 = WStringC("X9");
    runSettingsOnTop();
    EXPECT_EQ(pSecond, activeDlg());
    EXPECT_EQ("X9", shownText(POLY_2 + 2));
}

TEST_F(MlnApplTest, UserKeyRunsTheFunctionOfValue204)
{
    startAtSelection();
    press(SimTest::OS_KEY_F1);
    // Neither value starts anything: the key sounds the alarm and the page stays. beeps() returns
    // the whole history, so it is cut at the length noted before the key.
    for (const std::int16_t function : {14, -1}) {
        boxtest::setStatus(204, function);
        const std::size_t before = beeps().size();
        press(OS_KEY_USER);
        const auto heard = beeps();
        EXPECT_EQ(ALARM, decltype(heard)(heard.begin() + static_cast<std::ptrdiff_t>(before), heard.end()))
            << function;
        EXPECT_EQ(POLY_1, shownId());
    }
    boxtest::setStatus(204, 12);
    press(OS_KEY_USER);
    EXPECT_NE(nullptr, dynamic_cast<CheckTieApplC*>(YantelC::getInstance()->getActiveAppl()));
    EXPECT_EQ(ChtMsg8220C::DIALOG_ID, shownId()) << "not from missing line";
    advance(1600);
    EXPECT_EQ(POLY_1, shownId());
}

// Bands of eight rows, a byte a column, the top row in bit 0.
bool dark(const BitmapC& i_picture, int i_x, int i_y)
{
    // Pixel (43, 28) lies in band 28 / 8 = 3, so in byte 43 + 60 * 3 = 223, at bit 28 % 8 = 4. The
    // 60 is the width of the pictures; another width needs another factor.
    return ((i_picture.getData()[i_x + 60 * (i_y / 8)] >> (i_y % 8)) & 1) != 0;
}

TEST(MlnPictureTest, FramedPicturesWithTheirPointCentres)
{
    for (const BitmapC* pPicture : {&MlnSelectDlgC::polygonalPicture(), &MlnSelectDlgC::radialPicture()}) {
        ASSERT_EQ(60, pPicture->getSize().getX());
        ASSERT_EQ(60, pPicture->getSize().getY());
        const std::uint8_t* const pBytes = pPicture->getData();
        for (int band = 0; band < 8; ++band) {
            // Sixty rows make seven full bands and half an eighth: rows 56 to 59 fill the low four
            // bits of the last band, hence 0x0F for a solid edge there.
            const std::uint8_t column = band < 7 ? 0xFF : 0x0F;
            EXPECT_EQ(column, pBytes[60 * band]) << band;
            EXPECT_EQ(column, pBytes[60 * band + 59]) << band;
        }
        for (int x = 0; x < 60; ++x) {
            EXPECT_TRUE(dark(*pPicture, x, 0) && dark(*pPicture, x, 59)) << x;
        }
    }
    const std::uint8_t* const pPolygonal = MlnSelectDlgC::polygonalPicture().getData();
    const std::uint8_t* const pRadial = MlnSelectDlgC::radialPicture().getData();
    // Byte 113 is 60 + 53, so bit 5 is column 53 in row 13. Byte 214 is 180 + 34, so bit 6 is
    // column 34 in row 30.
    EXPECT_NE(0, pPolygonal[113] & (1 << 5));
    EXPECT_NE(0, pRadial[214] & (1 << 6));
    for (const auto& centre : {std::pair{43, 28}, {24, 36}, {15, 20}, {7, 45}}) {
        EXPECT_TRUE(dark(MlnSelectDlgC::polygonalPicture(), centre.first, centre.second));
    }
    for (const auto& centre : {std::pair{43, 10}, {15, 13}, {51, 22}, {7, 38}, {42, 51}}) {
        EXPECT_TRUE(dark(MlnSelectDlgC::radialPicture(), centre.first, centre.second));
    }
    EXPECT_FALSE(dark(MlnSelectDlgC::polygonalPicture(), 30, 50)) << "inside, away from every line";
}

} // namespace
