// The record views of the set-up and measuring programs' results, shown by
// the data manager's browser on records stored in a job.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "appl/dam/dam_result.h"
#include "dam_fixture.h"

namespace {

using namespace damtest;

// An empty text shows as dashes only.
bool showsNothing(const std::string& i_shown)
{
    return i_shown.find_first_not_of('-') == std::string::npos;
}

using DamResultViewTest = DamJobTest;

// Walked from the last record back: each result in its own view with the
// values of its table, the results that belong to a station showing its id.
TEST_F(DamResultViewTest, EachResultOpensItsViewWithItsValues)
{
    storeStation("J1", "S1");
    FSFstResultC fst;
    fst.setValue1(0.0012);
    fst.setValue4(HUGE_VAL);
    store(fst);
    FSFstResidualC fstResidual;
    fstResidual.setPtId("F1");
    fstResidual.setValue6(-0.25);
    store(fstResidual);
    FSOrientationResultC orientation;
    orientation.setPtId("BS");
    orientation.setValue2(3);
    orientation.setFace(false);
    store(orientation);
    FSOriResidualC oriResidual;
    oriResidual.setPtId("O1");
    store(oriResidual);
    FSRemoteHeightResultC remote;
    remote.setText1("BASE");
    remote.setText2("TOP");
    remote.setValue1(12.5);
    store(remote);
    FSApplResultC applResult;
    applResult.setPtId("R1");
    applResult.setValue1(101.25);
    store(applResult);
    FSHgtResultC hgt;
    hgt.setValue2(-0.004);
    store(hgt);
    FSHgtResidualC hgtResidual;
    hgtResidual.setPtId("H1");
    hgtResidual.setValue2(402.5);
    store(hgtResidual);
    showFromSearch();

    struct ShownS {
        AdgetC::IdT dialog;
        AdgetC::IdT field;
        const char* text;
    };
    const ShownS walk[] = {
        {DamEvd371HgtDlgC::DLG_ID, 7868, "HGT. RESIDUALS"}, {DamEvd371HgtDlgC::DLG_ID, 7869, "H1"},
        {DamEvd371HgtDlgC::DLG_ID, 7871, "402.500 m"},       {DamEvd361HgtDlgC::DLG_ID, 7849, "S1"},
        {DamEvd361HgtDlgC::DLG_ID, 7851, "-0.004 m"},        {DamEvd39DlgC::DLG_ID, 7549, "R1"},
        {DamEvd39DlgC::DLG_ID, 7550, "101.250 m"},           {DamEvd365DlgC::DLG_ID, 7439, "BASE"},
        {DamEvd365DlgC::DLG_ID, 7440, "TOP"},              {DamEvd365DlgC::DLG_ID, 7441, "12.500 m"},
        {DamEvd372DlgC::DLG_ID, 7499, "O1"},               {DamEvd362DlgC::DLG_ID, 7379, "S1"},
        {DamEvd362DlgC::DLG_ID, 7380, "3"},                {DamEvd362DlgC::DLG_ID, 7383, "II"},
        {DamEvd362DlgC::DLG_ID, 7384, "BS"},               {DamEvd371DlgC::DLG_ID, 7479, "F1"},
        {DamEvd371DlgC::DLG_ID, 7485, "-0.250 m"},           {DamEvd361DlgC::DLG_ID, 7358, "FREE STATION"},
        {DamEvd361DlgC::DLG_ID, 7359, "S1"},               {DamEvd361DlgC::DLG_ID, 7360, "0.001 m"},
        {DamEvd361DlgC::DLG_ID, 7363, "----.--- m"},
    };
    AdgetC::IdT shownDialog = walk[0].dialog;
    for (const ShownS& s : walk) {
        if (s.dialog != shownDialog) {
            press(SimTest::OS_KEY_LEFT);
            shownDialog = s.dialog;
        }
        ASSERT_EQ(s.dialog, shownId()) << s.field;
        EXPECT_EQ(s.text, shownText(s.field)) << s.field;
    }
}

// A height transfer started from set station stores its result before set
// station's station record: the result belongs to the station set after it,
// not to the one before; one started from its own menu to the station it
// was computed for, before it; one whose set station was left without a
// station to none.
TEST_F(DamResultViewTest, AHeightTransferResultNamesTheStationItBelongsTo)
{
    auto stationRecord = [](const char* i_pId, std::uint8_t i_sub) {
        FSStationC station;
        station.setPtId(i_pId);
        station.setSubApplicationId(i_sub);
        station.setInstrumentHeight(1.5);
        store(station);
    };
    auto transferResult = [](double i_change, std::uint8_t i_sub) {
        FSHgtResultC result;
        result.setJobName("J1");
        result.setApplicationId('{');
        result.setSubApplicationId(i_sub);
        result.setValue2(i_change);
        ASSERT_TRUE(result.store());
    };
    stationRecord("OLD-STATION-0001", 0);
    transferResult(0.012, 'f');
    stationRecord("SET-STATION-0002", 'f');
    transferResult(-0.021, 0);
    transferResult(0.033, 'f');
    stationRecord("NEXT-STATION-003", 0);
    showFromSearch();

    struct ShownS {
        const char* change;
        const char* station;
    };
    // From the last record back.
    for (const ShownS& s : {ShownS{"0.033 m", ""}, ShownS{"-0.021 m", "SET-STATION-0002"},
                            ShownS{"0.012 m", "SET-STATION-0002"}}) {
        for (int steps = 0; steps < 3 && shownId() != DamEvd361HgtDlgC::DLG_ID; ++steps) {
            press(SimTest::OS_KEY_LEFT);
        }
        ASSERT_EQ(DamEvd361HgtDlgC::DLG_ID, shownId()) << s.change;
        EXPECT_EQ(s.change, shownText(7851));
        if (*s.station == '\0') {
            EXPECT_TRUE(showsNothing(shownText(7849))) << shownText(7849);
        } else {
            EXPECT_EQ(s.station, shownText(7849)) << s.change;
        }
        press(SimTest::OS_KEY_LEFT);
    }
}

TEST_F(DamResultViewTest, StakeoutResultWithoutItsPointShowsNoPointId)
{
    FSStakeoutResultC lone;
    lone.setValue1(0.5);
    store(lone);
    FSStakeoutPointC point;
    point.setPtId("P1");
    store(point);
    FSStakeoutResultC result;
    result.setValue3(-0.125);
    store(result);
    showFromSearch();
    ASSERT_EQ(DamEvd363DlgC::DLG_ID, shownId());
    EXPECT_EQ("P1", shownText(7399));
    EXPECT_EQ("-0.125 m", shownText(7402));
    press(SimTest::OS_KEY_LEFT);
    press(SimTest::OS_KEY_LEFT);
    ASSERT_EQ(DamEvd363DlgC::DLG_ID, shownId());
    EXPECT_TRUE(showsNothing(shownText(7399))) << "no stake-out point before it: " << shownText(7399);
    EXPECT_EQ("0.500 m", shownText(7400));
}

TEST_F(DamResultViewTest, CorrectionsAreShownAsTexts)
{
    FSCorrectionsC corrections;
    corrections.setValue(1, 12.4);
    corrections.setPrismConstant(-0.0344);
    corrections.setValue(5, 1013.25);
    corrections.setPpm524(-0.4);
    corrections.setPpm523(3.6);
    corrections.setValue(13, 60.0);
    corrections.setRefractionCoeff(0.13);
    corrections.setValue(8, 1.23456);
    store(corrections);
    showFromSearch();
    ASSERT_EQ(DamEvd33DlgC::DLG_ID, shownId());
    struct ShownS {
        AdgetC::IdT field;
        const char* text;
    };
    for (const ShownS& s : {ShownS{7262, "-34"}, ShownS{7263, "12"}, ShownS{7264, "3"}, ShownS{7265, "4"},
                            ShownS{7266, "0"}, ShownS{7271, "60 %"}, ShownS{7272, "0.13"}, ShownS{7275, "1.2346"}}) {
        EXPECT_EQ(s.text, shownText(s.field)) << s.field;
    }
    EXPECT_NE(std::string::npos, shownText(7268).find("1013")) << shownText(7268);
}

// The length text of an unset value is not the one of the record before.
TEST_F(DamResultViewTest, StepToCorrectionsWithoutALengthLeavesItsFieldEmpty)
{
    FSCorrectionsC unset;
    unset.setValue(3, HUGE_VAL);
    store(unset);
    FSCorrectionsC set;
    set.setValue(3, 250.0);
    store(set);
    showFromSearch();
    ASSERT_EQ(DamEvd33DlgC::DLG_ID, shownId());
    EXPECT_NE(std::string::npos, shownText(7269).find("250")) << shownText(7269);
    press(SimTest::OS_KEY_LEFT);
    EXPECT_TRUE(showsNothing(shownText(7269))) << shownText(7269);
}

TEST_F(DamResultViewTest, AreaCountIsUnsignedAndAnUnsetAreaHasNoTexts)
{
    FSAreaResultC area;
    area.setCount(-1);
    area.setValue1(HUGE_VAL);
    area.setValue3(2.0);
    area.setValue4(1500.0);
    store(area);
    showFromSearch();
    ASSERT_EQ(DamEvd364DlgC::DLG_ID, shownId());
    EXPECT_EQ("65535", shownText(7419));
    for (const AdgetC::IdT id : {7420, 7421, 7422, 7424}) {
        EXPECT_TRUE(showsNothing(shownText(id))) << id << " " << shownText(id);
    }
    EXPECT_NE(std::string::npos, shownText(7425).find("1500")) << shownText(7425);
    EXPECT_NE(std::string::npos, shownText(7427).find("3000")) << shownText(7427);
}

// A volume is unset when a factor of it is, whatever the sign of the other:
// an area 2 never computed under a falling height shows dashes, as the
// area itself does, and so does a volume without a height difference.
TEST_F(DamResultViewTest, AVolumeWithAnUnsetFactorShowsDashesWhateverTheSignOfTheOther)
{
    struct CaseS {
        double area1;
        double heightDiff;
        double area2;
        bool bVolume1;
        bool bVolume2;
    };
    for (const CaseS& c : {CaseS{1200.0, -2.5, HUGE_VAL, true, false}, CaseS{1200.0, 2.5, HUGE_VAL, true, false},
                           CaseS{-1200.0, HUGE_VAL, 300.0, false, false}, CaseS{1200.0, -2.5, 300.0, true, true}}) {
        SCOPED_TRACE(c.heightDiff);
        FSAreaResultC area;
        area.setCount(4);
        area.setValue1(c.area1);
        area.setValue3(c.heightDiff);
        area.setValue4(c.area2);
        store(area);
        showFromSearch();
        ASSERT_EQ(DamEvd364DlgC::DLG_ID, shownId());
        EXPECT_EQ(c.bVolume1, shownText(7424).find("3000.000 m3") != std::string::npos) << shownText(7424);
        EXPECT_EQ(!c.bVolume1, showsNothing(shownText(7424))) << shownText(7424);
        EXPECT_EQ(c.bVolume2, shownText(7427).find("750.000 m3") != std::string::npos) << shownText(7427);
        EXPECT_EQ(!c.bVolume2, showsNothing(shownText(7427))) << shownText(7427);
        EXPECT_EQ(std::string::npos, shownText(7427).find("inf"));
        press(SimTest::OS_KEY_ESC);
        press(SimTest::OS_KEY_ESC);
    }
}

} // namespace
