// The record views of the reference-line, traverse, road and COGO records:
// shown by the data manager's browser on records stored in a job, and the
// road entry views, which the browser never reaches, filled directly.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "appl/dam/dam_cogo.h"
#include "appl/dam/dam_rli.h"
#include "appl/dam/dam_trv.h"
#include "appl/dam/dam_views.h"
#include "dam_fixture.h"
#include "lib_fld/fs_road.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/registry.h"
#include "mmii/yantel.h"

namespace {

using namespace damtest;

// Stores records in job J1, which the fixture has made current, opens the browser through the
// measurement search and compares the fields of the view picked for each record. The search starts
// on the record stored last and LEFT steps back to earlier ones, so the expectations run in
// reverse order of the stores. HUGE_VAL stands for a value that is not set. Road entry views are
// built and filled by hand, while the lookup of views and the closure ratio are tested without a
// fixture.
constexpr const char* UNSET_DISTANCE = "----.--- m";

// True for an empty text and for dashes alone. An unset distance does not pass, as it has a point
// and a unit besides its dashes.
bool showsNothing(const std::string& i_shown)
{
    return i_shown.find_first_not_of('-') == std::string::npos;
}

std::string text(const WStringC& i_text)
{
    char buffer[WStringC::MAXLEN + 1] = {};
    i_text.getString(buffer, sizeof buffer);
    return buffer;
}

// The fields of an open view are found in the registry under their ids. The tests ask for the id
// after the last expected field to prove that the view has no more of them.
bool isRegistered(AdgetC::IdT i_id)
{
    return MmiC::s_registry.lookUpAdg(i_id) != nullptr;
}

class DamProgramViewTest : public DamJobTest {
protected:
    template <class RecordT>
    static void storeEmpty()
    {
        RecordT record;
        store(record);
    }
    static DialogAdgC* activeDlg() { return dam() != nullptr ? dam()->getActiveDlg() : nullptr; }
};

TEST_F(DamProgramViewTest, LineAndResultViewsShowTheirFieldsInDisplayOrder)
{
    FSRliLineC line;
    line.setValue1(0.1);
    line.setValue2(5.0);
    line.setValue3(2.0);
    line.setValue4(0.3);
    store(line);
    FSRliResultC result;
    result.setPtId("R7");
    // Left unset, this value has to come out as dashes in the last field; values 2 to 4 move up in
    // front of the point id.
    result.setValue1(HUGE_VAL);
    result.setValue2(1.0);
    result.setValue3(2.0);
    result.setValue4(3.0);
    store(result);
    showFromSearch();
    ASSERT_EQ(DamEvd3RLRDlgC::DLG_ID, shownId());
    EXPECT_EQ("REF. LINE RESULT", shownText(7593));
    EXPECT_EQ("1.000 m", shownText(7594));
    EXPECT_EQ("2.000 m", shownText(7595));
    EXPECT_EQ("3.000 m", shownText(7596));
    EXPECT_EQ("R7", shownText(7597));
    EXPECT_EQ(UNSET_DISTANCE, shownText(7598)) << "the reflector height, the first value, last";
    press(SimTest::OS_KEY_LEFT);
    ASSERT_EQ(DamEvd3RLSDlgC::DLG_ID, shownId());
    // Angles are stored in radians and shown in gon: 0.1 * 200 / pi = 6.3662.
    EXPECT_EQ("6.3662 g", shownText(7564)) << "0.1 rad";
    EXPECT_EQ("5.000 m", shownText(7565));
    EXPECT_EQ("2.000 m", shownText(7566));
    EXPECT_EQ("0.300 m", shownText(7567));
    EXPECT_FALSE(isRegistered(7568)) << "one angle and three distances, nothing more";
}

TEST_F(DamProgramViewTest, ArcViewsShowTheirValuesOutOfRecordOrder)
{
    FSRarRadiusC radius;
    radius.setValue1(-25.0);
    store(radius);
    FSRarStakePtC stake;
    stake.setPtId("A1");
    stake.setValue1(10.0);
    stake.setValue2(1.5);
    stake.setValue3(-0.5);
    store(stake);
    showFromSearch();
    ASSERT_EQ(DamRarSTKPTDlgC::DLG_ID, shownId());
    EXPECT_EQ("A1", shownText(10719));
    EXPECT_EQ("1.500 m", shownText(10720)) << "the second value first";
    EXPECT_EQ("10.000 m", shownText(10721));
    EXPECT_EQ("-0.500 m", shownText(10722));
    press(SimTest::OS_KEY_LEFT);
    ASSERT_EQ(DamRarcRadiusDlgC::DLG_ID, shownId());
    EXPECT_EQ("ARC RADIUS", shownText(7738));
    EXPECT_EQ("-25.000 m", shownText(7739));
    EXPECT_FALSE(isRegistered(7740)) << "the title and the radius only";
}

TEST_F(DamProgramViewTest, SteppingBetweenOffsetsRefillsTheSameView)
{
    FSRliOffsetC first;
    first.setPtId("O1");
    first.setValue1(1.0);
    first.setValue2(2.0);
    first.setValue3(3.0);
    store(first);
    FSRliOffsetC second;
    second.setPtId("O2");
    second.setValue1(4.0);
    second.setValue2(HUGE_VAL);
    second.setValue3(HUGE_VAL);
    store(second);
    showFromSearch();
    ASSERT_EQ(DamEvd3RLODlgC::DLG_ID, shownId());
    press(SimTest::OS_KEY_LEFT);
    // Taken while O1 is shown. RIGHT must fill this same dialog with O2, and the unset values of
    // O2 have to replace the 2.0 and 3.0 of O1 instead of leaving them on show.
    const DialogAdgC* const pView = activeDlg();
    EXPECT_EQ("O1", shownText(7579));
    EXPECT_EQ("3.000 m", shownText(7582));
    press(SimTest::OS_KEY_RIGHT);
    EXPECT_EQ(pView, activeDlg()) << "refilled in place";
    EXPECT_EQ("O2", shownText(7579));
    EXPECT_EQ("4.000 m", shownText(7580));
    EXPECT_EQ(UNSET_DISTANCE, shownText(7581));
    EXPECT_EQ(UNSET_DISTANCE, shownText(7582));
}

// ESC leads back to the menu from most views; from the line, its offsets
// and its result it ends the data manager.
TEST_F(DamProgramViewTest, EscapeFromTheLineViewsEndsTheDataManager)
{
    struct CaseS {
        void (*store)();
        AdgetC::IdT view;
        bool toMenu;
    };
    const CaseS cases[] = {{&storeEmpty<FSRliLineC>, 7555, false},        {&storeEmpty<FSRliOffsetC>, 7570, false},
                           {&storeEmpty<FSRliResultC>, 7585, false},      {&storeEmpty<FSRarRadiusC>, 7730, true},
                           {&storeEmpty<FSRarResultC>, 10695, true},      {&storeEmpty<FSRarStakePtC>, 10710, true},
                           {&storeEmpty<FSRarStakeArcC>, 10725, true},    {&storeEmpty<FSRarStakeChordC>, 10740, true},
                           {&storeEmpty<FSRarStakeAngleC>, 10755, true},  {&storeEmpty<FSCogoInverseC>, 10500, true},
                           {&storeEmpty<FSCogoExtensionInC>, 10680, true}};
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.view);
        // The records pile up in J1 from case to case; the search starts on the last one stored,
        // which is the one of this case.
        c.store();
        showFromSearch();
        ASSERT_EQ(c.view, shownId());
        press(OS_KEY_ESC);
        // An ESC that leads to the menu leaves the data manager running, so a second one ends it;
        // either way one application remains for the next case.
        if (c.toMenu) {
            EXPECT_EQ(MENU, shownId());
            press(OS_KEY_ESC);
        }
        EXPECT_EQ(1, nofAppls());
    }
}

TEST(DamTrvRatio, LimitsAndUnsetValues)
{
    struct CaseS {
        double length;
        double misclosure;
        double ratio;
    };
    // The ratio is the length over the size of the misclosure: 500 / 0.02 = 25000, the sign
    // dropped. A misclosure of 0 gives the upper limit of 100000000, which also cuts 1.0e9 / 1. An
    // unset length or misclosure gives 0.
    for (const CaseS& c : {CaseS{1234.5, 0.0, 100000000.0}, CaseS{1234.5, 0.0123, 1234.5 / 0.0123},
                           CaseS{500.0, -0.02, 25000.0}, CaseS{HUGE_VAL, 0.01, 0.0}, CaseS{500.0, HUGE_VAL, 0.0},
                           CaseS{1.0e9, 1.0, 100000000.0}}) {
        EXPECT_DOUBLE_EQ(c.ratio, damTrvRatio(c.length, c.misclosure)) << c.length << " " << c.misclosure;
    }
}

class DamTrvViewTest : public DamProgramViewTest {
protected:
    static void storeStationInfo(std::int16_t i_sTrv, std::int16_t i_sStn, const char* i_pId)
    {
        FSTrvStationInfoC station;
        station.setTrvNo(i_sTrv);
        station.setStnNo(i_sStn);
        station.setStnId(i_pId);
        store(station);
    }
    // A measurement is tied to its station record by traverse and station number, not by its place
    // in the job. The default type makes a plain measurement; MEAS_TRV_ADJ_RES and 3, which tests
    // pass as well, make a reduced one with a view of its own.
    static void storeMeas(std::int16_t i_sTrv, std::int16_t i_sStn, const char* i_pPtId, signed char i_type = 1)
    {
        FSTrvMeasC meas;
        meas.setTrvNo(i_sTrv);
        meas.setStnNo(i_sStn);
        meas.setPtId(i_pPtId);
        meas.setMeasType(i_type);
        meas.setCycleNo(0);
        meas.setFace(1);
        meas.setHz(1.0);
        meas.setSlopeDist(12.0);
        store(meas);
    }
};

TEST_F(DamTrvViewTest, ClosureRatios)
{
    FSTrvClosureResultC closure;
    closure.setTotalLength(1234.5);
    closure.setMisClE(0.01);
    closure.setMisClN(0.007);
    closure.setLinearMisCl(0.0123);
    closure.setThirdMisCl(0.0);
    store(closure);
    FSTrvClosureResultC open;
    open.setTotalLength(500.0);
    open.setMisClN(0.01);
    open.setLinearMisCl(0.0123);
    open.setThirdMisCl(-0.02);
    store(open);
    showFromSearch();
    ASSERT_EQ(DamTrvCloseResDlgC::DLG_ID, shownId());
    // The linear misclosure is there, yet the ratio is 0 and not 500 / 0.0123, about 40650:
    // without the misclosure in E the linear one does not count.
    EXPECT_EQ("0", shownText(10809)) << "the misclosure in E is unset";
    EXPECT_EQ("25000", shownText(10810));
    press(SimTest::OS_KEY_LEFT);
    // 1234.5 / 0.0123 = 100365.85, rounded to a whole number.
    EXPECT_EQ("100366", shownText(10809));
    EXPECT_EQ("100000000", shownText(10810)) << "a misclosure of 0";
}

TEST_F(DamTrvViewTest, MeasurementsShowTheStationOfTheirOwnTraverse)
{
    storeStationInfo(1, 1, "A");
    storeMeas(1, 1, "T1");
    storeStationInfo(2, 1, "B");
    storeMeas(2, 1, "T2");
    storeMeas(1, 1, "T3", FSTrvMeasC::MEAS_TRV_ADJ_RES);
    FSTrvSideShotMeasC side;
    side.setTrvNo(2);
    side.setStnNo(1);
    side.setPtId("S1");
    store(side);
    // Stored last and so shown first. Traverse 3 has no station record, so the view must not fall
    // back on station 1 of another traverse, and it leaves the angle and distance blank although
    // the record has them.
    storeMeas(3, 1, "T4");
    showFromSearch();
    ASSERT_EQ(DamTrvMeasDlgC::DLG_ID, shownId());
    EXPECT_TRUE(showsNothing(shownText(10843))) << "no station 1 of traverse 3: blank, title included";
    EXPECT_TRUE(showsNothing(shownText(10845)));
    for (const AdgetC::IdT id : {10846, 10847, 10848, 10850, 10852, 10854}) {
        EXPECT_FALSE(shownText(id).find_first_of("123456789") != std::string::npos) << id << " " << shownText(id);
    }
    press(SimTest::OS_KEY_LEFT);
    ASSERT_EQ(DamTrvSideShotMeasDlgC::DLG_ID, shownId());
    EXPECT_EQ("SIDE SHOT", shownText(10893));
    EXPECT_EQ("SIDE SHOT", shownText(10897));
    EXPECT_EQ("B", shownText(10894));
    press(SimTest::OS_KEY_LEFT);
    ASSERT_EQ(DamTrvMeasResDlgC::DLG_ID, shownId());
    EXPECT_EQ("A", shownText(10869));
    EXPECT_EQ("Trav. adj.", shownText(10872));
    press(SimTest::OS_KEY_LEFT);
    ASSERT_EQ(DamTrvMeasDlgC::DLG_ID, shownId());
    EXPECT_EQ("B", shownText(10844)) << "traverse 2 has a station 1 of its own";
    EXPECT_EQ("T2", shownText(10845));
    EXPECT_EQ("1", shownText(10847)) << "cycle 0 is the first";
    EXPECT_EQ("II", shownText(10855));
    press(SimTest::OS_KEY_LEFT);
    press(SimTest::OS_KEY_LEFT);
    ASSERT_EQ(DamTrvMeasDlgC::DLG_ID, shownId());
    EXPECT_EQ("A", shownText(10844));
    EXPECT_EQ("T1", shownText(10845));
}

// A reduction of a type no reduction writes is still the result view's.
TEST_F(DamTrvViewTest, ReducedMeasurementOfAnUnknownKind)
{
    storeStationInfo(1, 1, "A");
    storeMeas(1, 1, "T", 3);
    showFromSearch();
    ASSERT_EQ(DamTrvMeasResDlgC::DLG_ID, shownId());
    EXPECT_EQ("Unknown", shownText(10872));
    EXPECT_EQ("A", shownText(10869));
}

TEST_F(DamTrvViewTest, StationInfoShowsItsTargetsAndLeavesTheOtherFieldsEmpty)
{
    FSTrvStationInfoC station;
    station.clear();
    station.setStnId("ST");
    // Targets fill the fields from 10826 on in the order they are added; with two of them, 10828
    // to 10832 stay blank and the instrument height follows at 10833.
    station.addTgId("BS");
    station.addTgId("FS");
    station.setInstrHeight(1.6);
    store(station);
    showFromSearch();
    ASSERT_EQ(DamTrvStnInfoDlgC::DLG_ID, shownId());
    EXPECT_EQ("BS", shownText(10826));
    EXPECT_EQ("FS", shownText(10827));
    for (AdgetC::IdT id = 10828; id <= 10832; ++id) {
        EXPECT_TRUE(showsNothing(shownText(id))) << id << " " << shownText(id);
    }
    EXPECT_EQ("1.600 m", shownText(10833));
}

TEST_F(DamProgramViewTest, CogoViewsShowTextsAndSignedAngles)
{
    FSCogoLineLineInC lines;
    lines.setPtId1("P1");
    lines.setText2("P2");
    lines.setText3("P3");
    lines.setText4("P4");
    store(lines);
    FSCogoDistOffsetInC offsets;
    offsets.setPtId1("Q1");
    offsets.setText2("Q2");
    offsets.setText3("Q3");
    store(offsets);
    FSCogoStakeoutC stakeout;
    stakeout.setPtId("K");
    // -0.05 rad is -3.1831 gon. The view keeps the sign and does not turn the angle into 396.8169.
    stakeout.setValue4(-0.05);
    store(stakeout);
    showFromSearch();
    ASSERT_EQ(DamCOGOStoDlgC::DLG_ID, shownId());
    EXPECT_EQ("-3.1831 g", shownText(10572));
    press(SimTest::OS_KEY_LEFT);
    ASSERT_EQ(DamDOEntDlgC::DLG_ID, shownId());
    EXPECT_EQ("Q3", shownText(10661));
    EXPECT_FALSE(isRegistered(10662)) << "three texts";
    press(SimTest::OS_KEY_LEFT);
    ASSERT_EQ(DamFPEntDlgC::DLG_ID, shownId());
    for (const auto& [id, text] : {std::pair{10644, "P1"}, {10645, "P2"}, {10646, "P3"}, {10647, "P4"}}) {
        EXPECT_EQ(text, shownText(static_cast<AdgetC::IdT>(id)));
    }
    EXPECT_FALSE(isRegistered(10648)) << "four texts and no number";
}

// The browser never stands on a road entry record: the view is filled
// directly from one.
class RoadStakeResultProbeC : public DamRoadStakeResultDlgC {
public:
    using DamRoadStakeResultDlgC::DamRoadStakeResultDlgC;
    using DamRoadStakeResultDlgC::fillFields;
    using DamRoadStakeResultDlgC::number;
    using DamRoadStakeResultDlgC::text;
};

TEST_F(DamProgramViewTest, RoadStakeResultShowsItsValuesInDisplayOrder)
{
    FSRoadStakeResultC result;
    result.setPtId("RS");
    result.setValue1(1.0);
    result.setValue2(2.0);
    result.setValue3(3.0);
    result.setValue4(4.0);
    result.setValue5(0.05);
    result.setValue6(6.0);
    store(result);
    DamApplC appl(DamApplC::LAYOUT_DATA_MANAGER);
    // This view is not put on show: it is built on a local application and filled from the
    // record's address, so its contents are read through the probe instead of the registry.
    RoadStakeResultProbeC view(&appl);
    view.fillFields(result.getRecId());
    EXPECT_EQ("RS", text(view.text(0)));
    const double shown[] = {view.number(1), view.number(2), view.number(3),
                            view.number(4), view.number(5), view.number(6)};
    // Place 0 holds the point id; the numbers follow as values 1, 3, 5, 6, 2 and 4, so 0.05, the
    // fifth value, comes third.
    EXPECT_THAT(shown, testing::ElementsAre(1.0, 3.0, 0.05, 6.0, 2.0, 4.0));
}

template <class... RecordsT>
std::vector<const DamViewS*> viewsOf()
{
    // The braces evaluate from left to right, so the views come in the order of the type list,
    // which the comparison of ids depends on.
    return {findDamView(RecordsT())...};
}

TEST(DamViews, RoadEntriesHaveViewsButRoadElementsHaveNone)
{
    for (const DamViewS* pView : viewsOf<FSRoadElementC, FSRoadStakeoutResultC, FSRoadCrossResultC>()) {
        EXPECT_EQ(nullptr, pView);
    }
    const std::vector<AdgetC::IdT> expected = {10419, 10431, 10446, 10460, 10476, 10487};
    std::vector<AdgetC::IdT> views;
    for (const DamViewS* pView : viewsOf<FSRoadStartChainageC, FSRoadMeasChainageC, FSRoadStakeParamC,
                                         FSRoadStakeResultC, FSRoadCurveC, FSRoadSpiralC>()) {
        // A type without a view gives ADG_INVALID, so the lists differ and the test fails without
        // following a null pointer.
        views.push_back(pView != nullptr ? pView->m_layoutId : AdgetC::ADG_INVALID);
    }
    EXPECT_EQ(expected, views);
}

// Opened over a browsed record of another kind (the browser never shows a
// spiral), which the view cannot read as a spiral: only ESC is looked at.
TEST_F(DamProgramViewTest, EscapeFromTheSpiralViewEndsTheDataManager)
{
    storeStation("J1", "S1");
    for (const bool bSpiral : {true, false}) {
        showFromSearch();
        ASSERT_EQ(7520, shownId());
        // The cast gives both branches one type; pointers to two different dialog classes would
        // have none in common.
        UserDialogAdgC* const pView = bSpiral ? static_cast<UserDialogAdgC*>(new DamRoadSpiralEnterDlgC(dam()))
                                              : new DamRoadCurveEnterDlgC(dam());
        // replaceDlg() hands back the dialog it took out, and the test deletes it if it is a pool
        // object.
        DialogAdgC* const pClosed = dam()->replaceDlg(pView);
        if (pClosed != nullptr && pClosed->isPoolObject()) {
            delete pClosed;
        }
        settle();
        // Reading a station as a spiral or a curve may raise assertions, which TearDown would
        // report as a failure. Clearing them here, before ESC, keeps those raised by ESC itself in
        // the count.
        plat::resetAssertFailures();
        ASSERT_EQ(pView->getId(), shownId());
        press(OS_KEY_ESC);
        EXPECT_EQ(bSpiral ? 1 : 2, nofAppls()) << pView->getId();
        if (!bSpiral) {
            EXPECT_EQ(MENU, shownId());
            press(OS_KEY_ESC);
        }
    }
}

} // namespace
