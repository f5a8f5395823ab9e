// The area program on the whole road: started as the program menu starts
// it and walked by keys, measurements and point searches through the
// simulator's UI package; its corners, plane and heights, the fields of
// its result and volume dialogs, its records and its boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "appl/are/are_3d.h"
#include "appl/are/are_appl.h"
#include "appl/are/are_d1.h"
#include "appl/are/are_d2.h"
#include "appl/are/are_mdh.h"
#include "appl/are/are_msg.h"
#include "appl/are/are_vol.h"
#include "appl/com/com_fncdlg.h"
#include "appl/com/com_msg.h"
#include "appl/com/unittext.h"
#include "measprog_fixture.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_hgt.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fsstream.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/skwdg.h"
#include "mmii/yantel.h"

namespace {

using boxtest::s_result;

// The dialog the program opens with; F1 leads from it to the corners.
constexpr AdgetC::IdT START = 2400;
constexpr std::uint16_t OS_KEY_F4 = 17;
// A quarter circle in radians, the vertical angle of a level sight. The tests subtract a little
// from it to tilt the sight.
constexpr double LEVEL_SIGHT = 1.5707963267948966;

bool isUnset(double i_d)
{
    // Negated rather than compared for equality, so that a NaN counts as unset as well as
    // HUGE_VAL.
    return !(i_d < HUGE_VAL);
}

class AreaApplTest : public boxtest::MeasuringProgramTest {
protected:
    // The base gets the first point id; recording counts it on, so three measured corners use A1
    // to A3 and leave A4.
    AreaApplTest() : MeasuringProgramTest("A1") {}
    // Starts a new AreaC and leaves the corner dialog on show. A failed ASSERT ends this helper
    // but not the test that called it.
    void startAtCorners()
    {
        startProgram(new AreaC());
        ASSERT_EQ(START, shownId());
        press(OS_KEY_F1);
        ASSERT_EQ(Area1DlgC::DIALOG_ID, shownId());
    }
    static AreaC* area() { return dynamic_cast<AreaC*>(YantelC::getInstance()->getActiveAppl()); }
    // Needs the area program on top: while another program covers it, area() is null.
    static AreaDataC* data() { return area()->getAreaData(); }
    // Gives null when another program is active or the active dialog is of another type. Fetch the
    // pointer again after a change of dialog, since it belongs to the one on show at the time of
    // the call.
    template <class DlgT>
    static DlgT* dialog()
    {
        AreaC* const pArea = area();
        return pArea != nullptr ? dynamic_cast<DlgT*>(pArea->getActiveDlg()) : nullptr;
    }
    // The softkey of bar position i_position, three to a level: the corner
    // dialog's ALL DIST REC | RESULT DEL VOL | SLOPE FIND LIST | COORD EDM,
    // the plane and height dialogs' ALL DIST REC | FIND LIST COORD | EDM
    // RESULT.
    void softkey(int i_position)
    {
        auto* const pDlg = dialog<AreMeasBaseDlgC>();
        ASSERT_NE(nullptr, pDlg);
        // The bar of the page on show.
        ASSERT_NE(nullptr, pDlg->getDialogWdg());
        auto* const pBar = dynamic_cast<SoftkeysWdgC*>(pDlg->getDialogWdg()->getCurrentPage()->getSoftkeyWdg());
        ASSERT_NE(nullptr, pBar);
        // The level has to be set before the key, as the same three keys serve every level.
        // Position 10 gives level 3 and the second key, which is EDM in the corner dialog.
        ASSERT_TRUE(pBar->setLevel(static_cast<std::int16_t>(i_position / 3)));
        press(static_cast<std::uint16_t>(OS_KEY_F1 + i_position % 3));
    }
    // Measures a target 20 m away in direction i_hz and records it. The posted measurement has to
    // be worked off by settle() before the record key arrives.
    void measureAndRecord(double i_hz)
    {
        postMeasurement(i_hz, LEVEL_SIGHT - 0.05, true, 20.0, RC_OK);
        settle();
        press(OS_KEY_REC_1);
    }
    // Takes east before north, the other way round from the pairs of addCorners(). The point goes
    // into JOB1, the job that records() reads.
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
    // As the search started in the active dialog ends with i_pcId chosen
    // (or none): a program on top, and back.
    void searchEnds(const char* i_pcId)
    {
        auto* const pDlg = dialog<AreMeasBaseDlgC>();
        ASSERT_NE(nullptr, pDlg);
        // Clears what an earlier search left, so that a null id really means that nothing was
        // found.
        pDlg->m_ptSrchResult = PtSrchResultC();
        if (i_pcId != nullptr) {
            pDlg->m_ptSrchResult.searchCurrentJob(WStringC(i_pcId), PtSrchResultC::KIND_MEAS_HIDDEN);
        }
        // Marks the result as awaited; the dialog takes it up when it becomes active again.
        pDlg->m_bSearchPending = true;
        // The EDM set-up covers the program, as the search would.
        softkey(dynamic_cast<Area1DlgC*>(pDlg) != nullptr ? 10 : 6);
        // The area program alone makes two open programs, so a third shows that the dialog is
        // covered. ESC then uncovers it, which delivers the result.
        ASSERT_EQ(3, YantelC::getInstance()->getNofAppls());
        press(SimTest::OS_KEY_ESC);
    }
    // Collects the addresses of one record type from JOB1 in the order of the iterator; the test
    // of the measured corners relies on that order.
    static std::vector<FSAddressC> records(std::uint8_t i_type)
    {
        std::vector<FSAddressC> found;
        FSJobItemIteratorC items;
        items.init("JOB1");
        items.start(false);
        for (int i = 0; i < items.total(); ++i, items.next()) {
            if (FSItemC::getItemType(items.current()) == i_type) {
                found.push_back(items.current());
            }
        }
        return found;
    }
    static void addCorners(const std::vector<std::pair<double, double>>& i_northEast)
    {
        for (const auto& [north, east] : i_northEast) {
            // The pairs hold north first while addPoint() takes east first. HUGE_VAL leaves the
            // corner without a height.
            data()->addPoint(east, north, HUGE_VAL);
        }
    }
};

// Ten metres a side, given as north and east: area 100, perimeter 40.
const std::vector<std::pair<double, double>> SQUARE = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

TEST_F(AreaApplTest, ResultSoftkeyRecordsTheAreaOnlyForTheJobDestination)
{
    startAtCorners();
    // Two corners enclose no area, so RESULT must answer with a box instead of the result dialog.
    addCorners({{0, 0}, {10, 0}});
    Area1DlgC* const pCorners = dialog<Area1DlgC>();
    softkey(3);
    ASSERT_EQ(AreMsg4990C::DIALOG_ID, shownId()) << "two corners";
    EXPECT_EQ(0.0, pCorners->m_dPerimeter) << "set to 0 under the box";
    // The boxes close by themselves after a second, so advancing the clock takes the place of a
    // key.
    advance(1000);
    ASSERT_EQ(Area1DlgC::DIALOG_ID, shownId());
    // The third corner makes a right triangle with legs of 10, so the area is 50.
    addCorners({{10, 10}});
    data()->setHeightDifference(-2.0);
    // RESULT is pressed once under each setting of status 76, and the one area record found
    // afterwards shows that one of them writes nothing to the job.
    for (const std::int16_t destination : {0, 1}) {
        SCOPED_TRACE(destination);
        boxtest::setStatus(76, destination);
        softkey(3);
        ASSERT_EQ(AreMsg4975C::DIALOG_ID, shownId());
        advance(1000);
        ASSERT_EQ(Area2DlgC::DIALOG_ID, shownId());
        press(OS_KEY_F1); // back to the corners, kept
        ASSERT_EQ(Area1DlgC::DIALOG_ID, shownId());
        EXPECT_EQ(3, data()->getNumberOfPoints());
    }
    const std::vector<FSAddressC> areas = records(FSItemC::FS_AREA_RESULT);
    ASSERT_EQ(1u, areas.size()) << "none for the interface";
    FSAreaResultC record;
    ASSERT_TRUE(record.restore(areas[0]));
    EXPECT_EQ('h', record.getApplicationId());
    EXPECT_EQ(3, record.getCount());
    EXPECT_DOUBLE_EQ(50.0, record.getValue1()) << "absolute";
    // Two legs and the diagonal: 10 + 10 + 14.142 = 34.142.
    EXPECT_NEAR(10.0 + 10.0 + std::sqrt(200.0), record.getValue2(), 1e-9);
    // Area 50 times height difference -2.
    EXPECT_DOUBLE_EQ(-100.0, record.getValue1x3()) << "the height difference keeps its sign";
    EXPECT_TRUE(isUnset(record.getValue4()) && isUnset(record.getValue5())) << "no plane";
}

TEST_F(AreaApplTest, ResultDialogShowsThePlanAreaInItsOtherUnitsAndThePlaneApart)
{
    startAtCorners();
    addCorners(SQUARE);
    softkey(3);
    advance(1000);
    Area2DlgC* pResult = dialog<Area2DlgC>();
    ASSERT_NE(nullptr, pResult);
    EXPECT_EQ("4", text(pResult->m_count));
    // Without a plane the in-plane fields stay empty or unset instead of repeating the plan
    // values.
    EXPECT_TRUE(pResult->m_areaInPlane.isEmpty() && pResult->m_volumeInPlane.isEmpty());
    EXPECT_TRUE(isUnset(pResult->m_dPerimeterInPlane));
    press(OS_KEY_F1);

    // A plane rising half a metre per metre east.
    AreaPlaneC& plane = data()->getPlane();
    // Three points not on a line fix the plane: 10 m east of the first it has risen by 5.
    plane.addPoint(0, 0, 0);
    plane.addPoint(0, 10, 0);
    plane.addPoint(10, 0, 5);
    // The points went straight into the plane, past the data object, so its results must be marked
    // as out of date before RESULT reads them.
    data()->invalidate();
    softkey(3);
    advance(1000);
    // RESULT opened the dialog anew, so the earlier pointer must not be used.
    pResult = dialog<Area2DlgC>();
    ASSERT_NE(nullptr, pResult);
    WStringC main;
    WStringC second;
    WStringC third;
    makeAreaText(100.0, main, second, third);
    EXPECT_EQ(text(main), text(pResult->m_area[0]));
    EXPECT_EQ(text(second), text(pResult->m_area[1])) << "the plan area";
    EXPECT_EQ(text(third), text(pResult->m_area[2]));
    // The expected text comes from the program's own in-plane area, so this checks the display;
    // the perimeter below is checked against a number.
    makeAreaText(data()->getAreaInPlane(), main, second, third);
    EXPECT_EQ(text(main), text(pResult->m_areaInPlane));
    // The two sides running east grow by the square root of 1.25 to 11.1803, the other two stay
    // 10: 20 + 22.3607 = 42.3607.
    EXPECT_NEAR(42.3607, pResult->m_dPerimeterInPlane, 5e-5);

    // F2 drops the corners, where F1 above kept them.
    press(SimTest::OS_KEY_F2); // a new area
    ASSERT_EQ(Area1DlgC::DIALOG_ID, shownId());
    EXPECT_EQ(0, data()->getNumberOfPoints());
}

TEST_F(AreaApplTest, VolumeDialogShowsItsTextsOnlyForAnArea)
{
    startAtCorners();
    addCorners({{0, 0}, {10, 0}});
    data()->setHeightDifference(2.0);
    softkey(5);
    AreVolumeDlgC* pVolume = dialog<AreVolumeDlgC>();
    ASSERT_NE(nullptr, pVolume);
    // The height difference is shown even though two corners give no area to multiply it by.
    EXPECT_DOUBLE_EQ(2.0, pVolume->m_dHeightDiff);
    EXPECT_TRUE(pVolume->m_area[0].isEmpty() && pVolume->m_volume.isEmpty()) << "two corners";
    press(SimTest::OS_KEY_ESC);
    // ESC kept the first two corners, so these two complete the square of area 100.
    addCorners({{10, 10}, {0, 10}});
    data()->setHeightDifference(-3.0);
    softkey(5);
    pVolume = dialog<AreVolumeDlgC>();
    ASSERT_NE(nullptr, pVolume);
    WStringC expected;
    // 100 times 3: the sign of the height difference is left out of the text, unlike in the area
    // record.
    makeVolumeText(300.0, expected);
    EXPECT_EQ(text(expected), text(pVolume->m_volume)) << "absolute";
    EXPECT_FALSE(pVolume->m_area[0].isEmpty());
}

TEST_F(AreaApplTest, MeasuredCornersAreRecordedAndTheLastCanBeRemoved)
{
    startAtCorners();
    // Equal distances in three directions put the corners on a circle around the station, so they
    // cannot lie on a line and do enclose an area.
    measureAndRecord(0.0);
    measureAndRecord(1.0);
    measureAndRecord(2.0);
    EXPECT_EQ(3, data()->getNumberOfPoints());
    EXPECT_EQ("A4", text(dialog<Area1DlgC>()->m_ptId)) << "advanced";
    std::vector<std::string> measured;
    for (const FSAddressC& address : records(FSItemC::FS_MEASUREMENT)) {
        FSMeasurementC meas;
        ASSERT_TRUE(meas.restore(address));
        // Keeps the program's own corner measurements, marked by application 'h' and
        // sub-application 0.
        if (meas.getApplicationId() == 'h' && meas.getSubApplicationId() == 0) {
            measured.emplace_back(meas.getPtId());
        }
    }
    EXPECT_EQ(std::vector<std::string>({"A1", "A2", "A3"}), measured);
    Area1DlgC* const pCorners = dialog<Area1DlgC>();
    EXPECT_EQ("3", text(pCorners->m_count));
    EXPECT_FALSE(pCorners->m_area[0].isEmpty());
    softkey(4); // DEL
    EXPECT_EQ(2, data()->getNumberOfPoints());
    EXPECT_EQ("2", text(pCorners->m_count));
    // With two corners left, removing one empties the area and unsets the perimeter, whereas
    // RESULT with two corners sets the perimeter to 0.
    EXPECT_TRUE(pCorners->m_area[0].isEmpty());
    EXPECT_TRUE(isUnset(pCorners->m_dPerimeter));
}

TEST_F(AreaApplTest, FullCornersRefuseEveryWayToAPoint)
{
    startAtCorners();
    for (int i = 0; i < 50; ++i) {
        // Fifty corners fill the list. Laid on a parabola, they are all different and no three
        // share a line.
        data()->addPoint(i, i * i, 0.0);
    }
    // Taken before the attempts, to show at the end that a refused point is not recorded either.
    const int recordsBefore = boxtest::jobRecordCount("JOB1");
    for (const int position : {-1, 2, 7, 8, 9}) { // the record key, REC, FIND, LIST, COORD
        SCOPED_TRACE(position);
        if (position < 0) {
            measureAndRecord(0.0);
        } else {
            softkey(position);
        }
        ASSERT_EQ(AreMsg4980C::DIALOG_ID, shownId());
        advance(1000);
        EXPECT_EQ(Area1DlgC::DIALOG_ID, shownId());
    }
    // The plane and height dialogs test the corners too.
    for (const int steps : {6, 5}) {
        ASSERT_EQ(Area1DlgC::DIALOG_ID, shownId());
        // Position 6, SLOPE, opens the plane dialog. Position 5, VOL, opens the volume dialog,
        // from which F2 goes on to the first height.
        softkey(steps);
        if (steps == 5) {
            press(SimTest::OS_KEY_F2);
        }
        for (const int position : {-1, 2, 3}) { // the record key, REC, FIND
            // Dialog and key in one number: 59 is the record key in the plane dialog, 53 is FIND
            // in the height dialog.
            SCOPED_TRACE(steps * 10 + position);
            if (position < 0) {
                measureAndRecord(0.0);
            } else {
                softkey(position);
            }
            ASSERT_EQ(AreMsg4980C::DIALOG_ID, shownId());
            advance(1000);
        }
        press(SimTest::OS_KEY_ESC);
        // From the height, the first ESC leads only to the volume dialog, so a second is needed to
        // reach the corners.
        if (steps == 5) {
            press(SimTest::OS_KEY_ESC);
        }
    }
    EXPECT_EQ(50, data()->getNumberOfPoints());
    EXPECT_EQ(recordsBefore, boxtest::jobRecordCount("JOB1"));
    EXPECT_EQ(2, YantelC::getInstance()->getNofAppls()) << "no search started";
}

TEST_F(AreaApplTest, FoundPointsBecomeCornersPlanePointsAndHeights)
{
    storePoint("K1", 1000.0, 2000.0, 102.5);
    storePoint("K2", 1010.0, 2000.0, 100.0);
    storePoint("K3", 1000.0, 2010.0, 101.0);
    // A point that can be found but has no east, so it cannot become a corner.
    FSHiddenPointTargetC noPosition;
    noPosition.setJobName("JOB1");
    noPosition.setPtId("NOE");
    noPosition.setEast(HUGE_VAL);
    noPosition.setNorth(2000.0);
    noPosition.setHeight(1.0);
    ASSERT_TRUE(noPosition.store());
    startAtCorners();
    searchEnds(nullptr);
    EXPECT_EQ(Area1DlgC::DIALOG_ID, shownId()) << "no point: no box";
    searchEnds("NOE");
    // This error box waits for a key, unlike the program's own boxes, and the refused point adds
    // no corner.
    ASSERT_EQ(ErrMsg6110C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    ASSERT_EQ(Area1DlgC::DIALOG_ID, shownId());
    EXPECT_EQ(0, data()->getNumberOfPoints());
    for (const char* id : {"K1", "K2", "K3"}) {
        searchEnds(id);
        ASSERT_EQ(AreMsg4995C::DIALOG_ID, shownId()) << id;
        advance(1000);
    }
    EXPECT_EQ(3, data()->getNumberOfPoints());
    char current[20] = {};
    // The current point id counts on from the last found one, so K3 leaves K4.
    ASSERT_EQ(RC_OK, olmetGetSysString(11, current));
    EXPECT_STREQ("K4", current);

    // The heights: each found one moves the program on by itself.
    softkey(5);
    press(SimTest::OS_KEY_F2);
    ASSERT_EQ(AreaMdhDlgC::DLG_FIRST_HEIGHT, shownId());
    searchEnds("K1");
    advance(1000);
    ASSERT_EQ(AreaMdhDlgC::DLG_SECOND_HEIGHT, shownId());
    searchEnds("K2");
    advance(1000);
    ASSERT_EQ(AreVolumeDlgC::DIALOG_ID, shownId());
    // First height minus second: 102.5 - 100.0.
    EXPECT_DOUBLE_EQ(2.5, data()->getHeightDifference());
    WStringC expected;
    // The corners K1, K2 and K3 form a triangle of area 50, so the volume is 125. fabs() makes the
    // expectation independent of the direction in which they were entered.
    makeVolumeText(std::fabs(data()->getArea()) * 2.5, expected);
    EXPECT_EQ(text(expected), text(dialog<AreVolumeDlgC>()->m_volume));

    // The plane: the third found point brings back the corners.
    press(SimTest::OS_KEY_ESC);
    softkey(6);
    ASSERT_EQ(Area3DMeasDlgC::DIALOG_ID, shownId());
    // The progress names the point to be taken next, so it starts at 1 and not at 0.
    EXPECT_EQ("1/3", text(dialog<Area3DMeasDlgC>()->m_progress));
    for (const char* id : {"K1", "K2", "K3"}) {
        searchEnds(id);
        advance(1000);
    }
    ASSERT_EQ(Area1DlgC::DIALOG_ID, shownId());
    // The three points are not on a line in plan, so they define a plane, and the corner dialog
    // then shows the area in it.
    EXPECT_TRUE(data()->getPlane().isDefined());
    EXPECT_FALSE(dialog<Area1DlgC>()->m_areaInPlane.isEmpty());
}

TEST_F(AreaApplTest, MeasuredPlanePointsLayTheCornersInThePlaneUnlessTheyLieOnALine)
{
    struct CaseS {
        // The horizontal directions of the three plane points, in radians.
        double hz[3];
        bool defined;
    };
    const double quarter = 1.5707963267948966;
    const CaseS cases[] = {
        {{0.0, quarter, 2 * quarter}, true},
        // One direction from the station: a line in plan.
        {{0.5, 0.5, 0.5}, false},
    };
    for (const CaseS& c : cases) {
        startAtCorners();
        // System value 86 has to be set for measured targets to have a height; the test of the
        // target without height shows what happens when it is not.
        ASSERT_EQ(RC_OK, olmetSetSysDouble(86, 100.0, 0));
        addCorners(SQUARE);
        softkey(6);
        ASSERT_EQ(Area3DMeasDlgC::DIALOG_ID, shownId());
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(std::to_string(i + 1) + "/3", text(dialog<Area3DMeasDlgC>()->m_progress));
            // Distances of 10, 15 and 20 keep the three points apart even when they share one
            // direction, so the second case fails for lying on a line and not for repeating a
            // point.
            postMeasurement(c.hz[i], LEVEL_SIGHT - 0.05 * (i + 1), true, 10.0 + 5.0 * i, RC_OK);
            settle();
            press(OS_KEY_REC_1);
        }
        ASSERT_EQ(Area1DlgC::DIALOG_ID, shownId());
        // The dialog returns to the corners in both cases; what differs is whether a plane came
        // out of the three points.
        EXPECT_EQ(c.defined, data()->getPlane().isDefined());
        EXPECT_EQ(c.defined, !dialog<Area1DlgC>()->m_areaInPlane.isEmpty());
        // These keys lead out of the program, so that the next case can start it again from the
        // beginning.
        press(SimTest::OS_KEY_ESC);
        press(OS_KEY_F1);
        press(SimTest::OS_KEY_ESC);
    }
}

TEST_F(AreaApplTest, MeasuringDialogsCheckEveryField)
{
    startAtCorners();
    std::vector<AdgetC::IdT> corner;
    // The corner dialog has the unbroken range of 25 ids, while the other two dialogs use a
    // selection of them.
    for (AdgetC::IdT id = 4901; id <= 4925; ++id) {
        corner.push_back(id);
    }
    boxtest::expectValidityCovers(*dialog<Area1DlgC>(), corner);
    // The plane and height dialogs: all but the plane's progress text.
    const std::vector<AdgetC::IdT> measuring = {4902, 4903, 4904, 4906, 4909, 4911, 4914, 4916, 4918, 4920, 4925};
    softkey(6);
    ASSERT_EQ(Area3DMeasDlgC::DIALOG_ID, shownId());
    boxtest::expectValidityCovers(*dialog<Area3DMeasDlgC>(), measuring);
    press(SimTest::OS_KEY_ESC);
    softkey(5);
    press(SimTest::OS_KEY_F2);
    ASSERT_EQ(AreaMdhDlgC::DLG_FIRST_HEIGHT, shownId());
    boxtest::expectValidityCovers(*dialog<AreaMdhDlgC>(), measuring);
}

TEST_F(AreaApplTest, MeasuredTargetWithoutHeightKeepsTheHeightDialog)
{
    startAtCorners();
    // Without this value the measurement can be recorded but yields no height, so the dialog has
    // to stay for another try.
    ASSERT_EQ(RC_OK, olmetSetSysDouble(86, HUGE_VAL, 0));
    softkey(5);
    press(SimTest::OS_KEY_F2);
    ASSERT_EQ(AreaMdhDlgC::DLG_FIRST_HEIGHT, shownId());
    measureAndRecord(0.0);
    EXPECT_EQ(AreaMdhDlgC::DLG_FIRST_HEIGHT, shownId());
    // With the value set, the same measurement is enough to move on to the second height.
    ASSERT_EQ(RC_OK, olmetSetSysDouble(86, 50.0, 0));
    measureAndRecord(0.0);
    EXPECT_EQ(AreaMdhDlgC::DLG_SECOND_HEIGHT, shownId());
}

TEST_F(AreaApplTest, EscInTheStepsGoesBackWithNothingChanged)
{
    startAtCorners();
    addCorners(SQUARE);
    // A value to recognise after ESC: leaving at the first height must not overwrite it.
    data()->setHeightDifference(1.5);
    softkey(5);
    press(SimTest::OS_KEY_F2);
    ASSERT_EQ(AreaMdhDlgC::DLG_FIRST_HEIGHT, shownId());
    press(SimTest::OS_KEY_ESC);
    ASSERT_EQ(AreVolumeDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(1.5, data()->getHeightDifference());
    press(SimTest::OS_KEY_ESC);
    softkey(6);
    ASSERT_EQ(Area3DMeasDlgC::DIALOG_ID, shownId());
    // Leaves the plane one point out of three, so the check after ESC would find a count of 1 if
    // the plane were not reset.
    data()->getPlane().addPoint(0, 0, 0);
    press(SimTest::OS_KEY_ESC);
    ASSERT_EQ(Area1DlgC::DIALOG_ID, shownId());
    EXPECT_EQ(0, data()->getPlane().getNumberOfPoints()) << "the plane reset";
    EXPECT_EQ(4, data()->getNumberOfPoints());
}

TEST_F(AreaApplTest, BoxesCloseAfterASecondAndOnlyTheNoDistanceBoxBeeps)
{
    struct CaseS {
        // Runs the box; the case also holds the id it must show and whether it must sound the
        // alarm.
        std::function<int(CommandC*&)> box;
        AdgetC::IdT id;
        bool alarm;
    };
    const CaseS cases[] = {
        {boxtest::run<AreMsg4975C>(), AreMsg4975C::DIALOG_ID, false},
        {boxtest::run<AreMsg4980C>(), AreMsg4980C::DIALOG_ID, false},
        {boxtest::run<AreMsg4985C>(), AreMsg4985C::DIALOG_ID, true},
        {boxtest::run<AreMsg4990C>(), AreMsg4990C::DIALOG_ID, false},
        {boxtest::run<AreMsg4995C>(), AreMsg4995C::DIALOG_ID, false},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.id);
        // The list of beeps keeps growing over the cases, so what this box adds is compared from
        // here on.
        const std::size_t before = beeps().size();
        show(c.box);
        ASSERT_EQ(c.id, shownId());
        const auto heard = beeps();
        // For a silent box the expected value is an empty sequence of the same type as ALARM.
        EXPECT_EQ(c.alarm ? ALARM : decltype(ALARM){},
                  decltype(ALARM)(heard.begin() + static_cast<std::ptrdiff_t>(before), heard.end()));
        // One step short of the second the box must still be open; the next step closes it.
        advance(999);
        EXPECT_EQ(c.id, shownId());
        advance(1);
        EXPECT_EQ(boxtest::PROGRAM_DLG, shownId());
    }
}

} // namespace

// USER's EDM mode switch (status 204 at 0): each mode brings its own
// reflector height (none reflectorless, the prism's again after it), and
// the corner page shows the one in force each time.
TEST_F(AreaApplTest, UserKeysEdmModeShowsTheReflectorHeightInForce)
{
    // Set before the program starts, as the height that belongs to the prism and has to return
    // with it.
    ASSERT_EQ(RC_OK, olmetSetSysDouble(87, 1.5, 0));
    startAtCorners();
    boxtest::setStatus(204, 0);
    // Two presses in a row: the first switches to reflectorless with height 0, the second back to
    // the prism with 1.5.
    for (const auto& [inForce, shown] : {std::pair{0.0, "0.000 m"}, {1.5, "1.500 m"}}) {
        press(OS_KEY_USER);
        advance(800);
        ASSERT_EQ(Area1DlgC::DIALOG_ID, shownId());
        // The system value and the text on the page are checked separately, since the page could
        // still show the height from before the switch.
        EXPECT_EQ(inForce, boxtest::sysValue(87));
        EXPECT_EQ(shown, shownText(AreMeasBaseDlgC::ADG_REFLECTOR_HEIGHT));
    }
}
