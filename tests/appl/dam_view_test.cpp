// The measurement search and the record views of the field book, walked by
// keys with the simulator's UI package, and the texts the views build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "appl/dam/dam_d80.h"
#include "appl/dam/dam_fbook.h"
#include "appl/dam/dam_meas.h"
#include "appl/dam/dam_text.h"
#include "dam_fixture.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_hgt.h"
#include "lib_fld/fs_index.h"
#include "lib_mmi/alphaed.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/slistadg.h"

namespace {

using namespace damtest;

std::string text(const WStringC& i_text)
{
    char buffer[WStringC::MAXLEN + 1] = {};
    i_text.getString(buffer, sizeof buffer);
    return buffer;
}

// An unset value or an empty text shows as dashes only.
bool hasDigit(const std::string& i_shown)
{
    return i_shown.find_first_of("0123456789") != std::string::npos;
}

bool hasAlnum(const std::string& i_shown)
{
    for (const char c : i_shown) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
            return true;
        }
    }
    return false;
}

TEST(DamText, GradeAndPrismConstant)
{
    struct GradeS {
        double hd;
        double dh;
        const char* shown;
    };
    for (const GradeS& c : {GradeS{0, 5, "--.-%"}, GradeS{100, 5, "+5.0%"}, GradeS{100, -12.34, "-12.3%"},
                            GradeS{10, 30.71, "--.-%"}, GradeS{100, -0.0000000005 * 100 / 100, "-0.0%"},
                            GradeS{HUGE_VAL, 1, "--.-%"}}) {
        EXPECT_EQ(c.shown, text(damGradeText(c.hd, c.dh))) << c.hd << " " << c.dh;
    }
    EXPECT_EQ("-0.0%", text(damGradeText(1.0, -0.0000000005 / 100))) << "a grade just below zero";
    struct PrismS {
        double metres;
        const char* shown;
    };
    for (const PrismS& c : {PrismS{-0.0344, "-34"}, PrismS{0.0213, "+21"}, PrismS{0.0, " +0"}}) {
        EXPECT_EQ(c.shown, text(damPrismConstantText(c.metres))) << c.metres;
    }
}

// Job J1, current: station S1, then M1 and M2 by measure and record.
class DamViewTest : public DamTest {
protected:
    void SetUp() override
    {
        DamTest::SetUp();
        storeJob("J1");
        ASSERT_EQ(RC_OK, olmetSetSysString(913, "J1"));
        storeStation("J1", "S1");
        storeMeasurement("J1", "M1");
        m_m2 = storeMeasurement("J1", "M2");
    }
    static DialogAdgC* activeDlg() { return dam() != nullptr ? dam()->getActiveDlg() : nullptr; }

    FSAddressC m_m2;
};

TEST_F(DamViewTest, ShowOpensTheLastRecordAndTheArrowsStepInPlaceOrToAnotherView)
{
    showFromSearch();
    ASSERT_EQ(DamEvd34DlgC::DLG_ID, shownId());
    EXPECT_EQ(3, dam()->getCurrentPosition()) << "the last of three";
    EXPECT_EQ(3, dam()->getTotal());
    EXPECT_EQ("M2", shownText(7289));
    EXPECT_STREQ("J1", dam()->getJobName());
    const DialogAdgC* const pView = activeDlg();
    press(SimTest::OS_KEY_LEFT);
    ASSERT_EQ(DamEvd34DlgC::DLG_ID, shownId());
    EXPECT_EQ(pView, activeDlg()) << "refreshed in place";
    EXPECT_EQ(2, dam()->getCurrentPosition());
    EXPECT_EQ("M1", shownText(7289));
    press(SimTest::OS_KEY_LEFT);
    EXPECT_EQ(DamEvd38DlgC::DLG_ID, shownId()) << "the station in its own view";
    EXPECT_EQ("S1", shownText(7529));
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(7200, shownId()) << "back to the search";
    press(SimTest::OS_KEY_F1);
    press(SimTest::OS_KEY_F2);
    EXPECT_EQ(1, nofAppls()) << "the leave softkey ends the data manager";
}

TEST_F(DamViewTest, DeleteAsksThenDeletesAndStepsOn)
{
    showFromSearch();
    ASSERT_EQ(DamEvd34DlgC::DLG_ID, shownId());
    const int before = boxtest::jobRecordCount("J1");
    press(SimTest::OS_KEY_F3);
    ASSERT_EQ(DamConfirmDeleteDlgC::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_F2);
    EXPECT_EQ(DamEvd34DlgC::DLG_ID, shownId());
    EXPECT_EQ(before, boxtest::jobRecordCount("J1")) << "refused: nothing changes";
    press(SimTest::OS_KEY_F3);
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(DamRecDeletedDlgC::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(before - 1, boxtest::jobRecordCount("J1"));
    EXPECT_EQ(DamEvd38DlgC::DLG_ID, shownId()) << "the next record after M2: S1";
}

TEST_F(DamViewTest, RecordOfAnotherProgramIsNotDeletedButTheBrowserStepsOn)
{
    storeMeasurement("J1", "M3", 'i');
    showFromSearch();
    ASSERT_EQ("M3", shownText(7289));
    const int before = boxtest::jobRecordCount("J1");
    press(SimTest::OS_KEY_F3);
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(DamNotDeletableDlgC::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(before, boxtest::jobRecordCount("J1"));
    EXPECT_EQ(DamEvd38DlgC::DLG_ID, shownId()) << "stepped on to S1";
}

} // namespace

namespace {

// The browser set up and started as show does, in a program of its own;
// the point id of the record it shows first, or "" after box 7020.
class DamStationPatternTest : public DamTest {
protected:
    void SetUp() override
    {
        DamTest::SetUp();
        storeJob("J1");
        storeMeasurement("J1", "M0"); // before the first station
        storeStation("J1", "S1");
        storeMeasurement("J1", "M1");
    }
    std::string firstShown(const char* i_pStations)
    {
        startBrowse(i_pStations);
        return m_shown;
    }
    // Returns while a box is shown; m_shown is set when the browse is done.
    void startBrowse(const char* i_pStations)
    {
        m_shown = "none";
        show([this, i_pStations](CommandC*& io_rpCmd) {
            DamApplC appl(DamApplC::LAYOUT_DATA_MANAGER);
            std::snprintf(appl.m_szMeasJobName, sizeof appl.m_szMeasJobName, "%s", "J1");
            std::snprintf(appl.m_szStationPattern, sizeof appl.m_szStationPattern, "%s", i_pStations);
            std::snprintf(appl.m_szPointIdPattern, sizeof appl.m_szPointIdPattern, "%s", "*");
            appl.m_bForward = true;
            CommandC* pCmd = nullptr;
            damBrowse(&appl, pCmd);
            if (auto* const pDlgCmd = dynamic_cast<DlgCmdC*>(pCmd); pDlgCmd != nullptr) {
                char id[FSPointIdIteratorC::PATTERN_MAXLEN + 1];
                FSPointIdIteratorC::readPointId(appl.getCurrentRecord(), id);
                m_shown = id;
                delete pDlgCmd->getDlg();
            } else {
                m_shown = "";
            }
            delete pCmd;
            io_rpCmd = nullptr;
            return 0;
        });
    }
    std::string m_shown;
};

TEST_F(DamStationPatternTest, RecordsBeforeTheFirstStationOnlyForAnyStation)
{
    EXPECT_EQ("M0", firstShown("*"));
    EXPECT_EQ("S1", firstShown("S1"));
}

TEST_F(DamStationPatternTest, NoMatchingStationGivesTheBox)
{
    const std::size_t before = beeps().size();
    startBrowse("S2");
    ASSERT_EQ(DamNoMeasFoundDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(before + ALARM.size(), beeps().size());
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ("", m_shown) << "nothing shown";
}

} // namespace

namespace {

class DamPointViewTest : public DamTest {
protected:
    void SetUp() override
    {
        DamTest::SetUp();
        storeJob("J1");
        ASSERT_EQ(RC_OK, olmetSetSysString(913, "J1"));
        storeStation("J1", "S1");
    }
    // An empty flash again with the job J1 and its station, for the next
    // case of a table.
    static void startAfresh()
    {
        FSStorageC::shutDown();
        FSStorageC::startUp();
        storeJob("J1");
        storeStation("J1", "S1");
    }
};

TEST_F(DamPointViewTest, PointViewShowsTheSecondTextOnlyForTheKindsThatHaveOne)
{
    FSStakeoutPointC stakeout;
    stakeout.setJobName("J1");
    stakeout.setPtId("T14");
    stakeout.setApplicationId('d');
    ASSERT_TRUE(stakeout.store());
    FSHiddenPointTargetC hidden;
    hidden.setJobName("J1");
    hidden.setPtId("T64");
    hidden.setText2("BEHIND");
    hidden.setApplicationId('d');
    ASSERT_TRUE(hidden.store());
    showFromSearch();
    ASSERT_EQ(DamEvd32DlgC::DLG_ID, shownId());
    EXPECT_EQ("T64", shownText(7229));
    EXPECT_EQ("BEHIND", shownText(7233));
    EXPECT_EQ("HIDDEN POINT", shownText(7228));
    press(SimTest::OS_KEY_LEFT);
    EXPECT_EQ("T14", shownText(7229));
    EXPECT_FALSE(hasAlnum(shownText(7233))) << "a stake-out point has none: " << shownText(7233);
    EXPECT_EQ("STAKE-OUT POINT", shownText(7228));
}

TEST_F(DamPointViewTest, MeasurementTitleAndCoordinatesFollowTheWritingProgram)
{
    struct CaseS {
        char appl;
        char sub;
        const char* title;
        bool coordinates;
    };
    for (const CaseS& c : {CaseS{'d', 0, "ORIENT. MEAS.", false}, CaseS{'i', 0, "MEASUREMENT", false},
                           CaseS{'{', 0, "MEASUREMENT", false}, CaseS{'d', 0, "MEASUREMENT", true}}) {
        SCOPED_TRACE(c.appl);
        FSMeasurementC meas;
        meas.setJobName("J1");
        meas.setPtId("M");
        meas.setApplicationId(static_cast<std::uint8_t>(c.appl));
        meas.setSubApplicationId(static_cast<std::uint8_t>(std::string(c.title) == "ORIENT. MEAS." ? 'g' : 0));
        meas.setHz(0.5);
        meas.setV(1.5707963);
        meas.setSlopeDist(10.0);
        meas.setReflectorHeight(1.5);
        ASSERT_TRUE(meas.store());
        showFromSearch();
        ASSERT_EQ(DamEvd34DlgC::DLG_ID, shownId());
        EXPECT_EQ(c.title, shownText(7288));
        // Measure and record's coordinates are the record's own reduction,
        // not looked at here.
        for (const AdgetC::IdT id : {7296, 7297, 7298}) {
            EXPECT_TRUE(c.coordinates || !hasDigit(shownText(id))) << id << " " << shownText(id);
        }
        press(OS_KEY_ESC);
        press(OS_KEY_ESC);
        ASSERT_EQ(1, nofAppls());
    }
}

TEST_F(DamPointViewTest, PointCodeIsDeletedUnasked)
{
    storeMeasurement("J1", "M1");
    storePointCode("J1", "M1", "TREE");
    showFromSearch();
    ASSERT_EQ(DamEvd35DlgC::DLG_ID, shownId());
    EXPECT_EQ("TREE", shownText(7329));
    const int before = boxtest::jobRecordCount("J1");
    press(SimTest::OS_KEY_F3);
    EXPECT_EQ(DamRecDeletedDlgC::DIALOG_ID, shownId()) << "no question first";
    advance(800);
    EXPECT_EQ(before - 1, boxtest::jobRecordCount("J1"));
}

} // namespace

namespace {

// The REC of a coded point stores its point code next to it (the code's
// attribute names aside); deleting the measurement deletes that code too,
// so that no download sends it on with the next point. Another point's
// code, or one further away, stays.
TEST_F(DamPointViewTest, DeletingAMeasurementDeletesThePointCodeRecordedWithIt)
{
    struct CaseS {
        const char* name;
        bool bCodeBefore;      // the code is stored before the measurement, else after it
        const char* codePtId;  // the point the code names
        bool bRecordBetween;   // another measurement stands between them
        bool bDeleted;
    };
    const CaseS cases[] = {
        {"code before", true, "M1", false, true},
        {"code after, its attribute names between", false, "M1", false, true},
        {"another point's code before", true, "M0", false, false},
        {"another point's code after", false, "M0", false, false},
        {"the code before another measurement", true, "M1", true, false},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.name);
        startAfresh();
        FSAddressC code;
        if (c.bCodeBefore) {
            code = storePointCode("J1", c.codePtId, "KERB");
            if (c.bRecordBetween) {
                storeMeasurement("J1", "M2");
            }
        }
        storeMeasurement("J1", "M1");
        if (!c.bCodeBefore) {
            FSCodeAttributesC names;
            names.setJobName("J1");
            names.setApplicationId('d');
            ASSERT_TRUE(names.store());
            code = storePointCode("J1", c.codePtId, "KERB");
        }
        ASSERT_TRUE(code.isValid());
        const int before = boxtest::jobRecordCount("J1");

        showFromSearch();
        if (!c.bCodeBefore) {
            press(SimTest::OS_KEY_LEFT);
        }
        ASSERT_EQ(DamEvd34DlgC::DLG_ID, shownId());
        ASSERT_EQ("M1", shownText(7289));
        press(SimTest::OS_KEY_F3);
        press(SimTest::OS_KEY_F1);
        EXPECT_EQ(DamRecDeletedDlgC::DIALOG_ID, shownId());
        advance(800);
        EXPECT_NE(DamRecDeletedDlgC::DIALOG_ID, shownId()) << "\"Record deleted\" once";

        FSCodeExtC stored;
        ASSERT_TRUE(stored.restore(code));
        EXPECT_EQ(c.bDeleted, stored.isLogDeleted());
        EXPECT_EQ(before - (c.bDeleted ? 2 : 1), boxtest::jobRecordCount("J1"));
        // The search softkey, then its leave softkey: the data manager ends.
        press(SimTest::OS_KEY_F1);
        press(SimTest::OS_KEY_F2);
        ASSERT_EQ(1, nofAppls());
    }
}

// What the REC stored beside a measurement goes with it: the offsets'
// result right before it, and its code on the side status 138 puts it
// (before: 0, after: 1), past the result and the code's attribute names;
// the other side only when that side holds none of the point. Records are
// given as "M:id" measurement, "R:id" offsets' result, "C:id" point code,
// "D:id" a point code deleted on its own, "A" attribute names.
TEST_F(DamPointViewTest, DeletingAMeasurementDeletesWhatItsRecStoredBesideIt)
{
    struct CaseS {
        const char* name;
        std::int16_t codeAfter;
        std::vector<std::string> layout;
        int target;                 // the measurement deleted, by its place in the layout
        std::vector<int> deleted;   // what goes with it
    };
    const CaseS cases[] = {
        {"a coded point with an offset, code before", 0, {"A", "C:106", "R:106", "M:106", "M:107"}, 3, {1, 2}},
        {"a coded point with an offset, code after", 1, {"R:106", "M:106", "A", "C:106", "M:107"}, 1, {0, 3}},
        {"the same id twice, codes before", 0, {"A", "C:X", "M:X", "A", "C:X", "M:X"}, 2, {1}},
        {"the same id twice, codes after", 1, {"M:X", "A", "C:X", "M:X", "A", "C:X"}, 0, {2}},
        {"the same id twice, the first's code deleted before", 0, {"A", "D:X", "M:X", "A", "C:X", "M:X"}, 2, {}},
        {"a code recorded after while 138 says before", 0, {"M:106", "A", "C:106", "M:107"}, 0, {2}},
        {"another point's result stays", 0, {"R:105", "M:106"}, 1, {}},
        {"the same id, the first without a code, codes before", 0, {"M:X", "A", "C:X", "M:X"}, 0, {}},
        {"the same id, the second without a code, codes after", 1, {"M:X", "A", "C:X", "M:X"}, 3, {}},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.name);
        startAfresh();
        boxtest::setStatus(138, c.codeAfter);
        std::vector<FSAddressC> stored;
        for (const std::string& record : c.layout) {
            const std::string id = record.size() > 2 ? record.substr(2) : "";
            FSAddressC address;
            if (record[0] == 'M') {
                address = storeMeasurement("J1", id.c_str());
            } else if (record[0] == 'C' || record[0] == 'D') {
                address = storePointCode("J1", id.c_str(), "KERB");
                FSCodeExtC code;
                ASSERT_TRUE(record[0] == 'C' || (code.restore(address) && code.logDelete()));
            } else if (record[0] == 'R') {
                FSApplResultC result;
                result.setJobName("J1");
                result.setPtId(id.c_str());
                result.setApplicationId('d');
                result.setValue2(1.5);
                address = result.store() ? result.getRecId() : FSAddressC();
            } else {
                FSCodeAttributesC names;
                names.setJobName("J1");
                names.setApplicationId('d');
                address = names.store() ? names.getRecId() : FSAddressC();
            }
            ASSERT_TRUE(address.isValid());
            stored.push_back(address);
        }
        int measurementsAfter = 0;
        for (std::size_t i = static_cast<std::size_t>(c.target) + 1; i < c.layout.size(); ++i) {
            measurementsAfter += c.layout[i][0] == 'M' ? 1 : 0;
        }
        // The view opens on the last record; LEFT steps back to the target.
        showFromSearch();
        for (int seen = 0, n = 0; n < 20; ++n, press(SimTest::OS_KEY_LEFT)) {
            if (shownId() == DamEvd34DlgC::DLG_ID && seen++ == measurementsAfter) {
                break;
            }
        }
        ASSERT_EQ(DamEvd34DlgC::DLG_ID, shownId());
        press(SimTest::OS_KEY_F3);
        press(SimTest::OS_KEY_F1);
        EXPECT_EQ(DamRecDeletedDlgC::DIALOG_ID, shownId());
        advance(800);
        for (std::size_t i = 0; i < stored.size(); ++i) {
            const bool bWanted = static_cast<int>(i) == c.target || c.layout[i][0] == 'D' ||
                                 std::find(c.deleted.begin(), c.deleted.end(), static_cast<int>(i)) != c.deleted.end();
            EXPECT_EQ(bWanted, FSFileIndexC::isDeleted(stored[i])) << "record " << i << " " << c.layout[i];
        }
        press(SimTest::OS_KEY_F1);
        press(SimTest::OS_KEY_F2);
        ASSERT_EQ(1, nofAppls());
    }
    boxtest::setStatus(138, 0);
}

TEST_F(DamPointViewTest, MissingLineViewShowsItsGrade)
{
    FSMissingLineResultC result;
    result.setJobName("J1");
    result.setApplicationId('d');
    result.setPtId1("A");
    result.setPtId2("B");
    result.setValue1(100.2);
    result.setValue2(100.0);
    result.setValue3(-12.34);
    result.setValue4(0.5);
    ASSERT_TRUE(result.store());
    showFromSearch();
    ASSERT_EQ(DamEvd366DlgC::DLG_ID, shownId());
    EXPECT_EQ("B", shownText(7460));
    EXPECT_EQ("-12.3%", shownText(7465));
}

} // namespace

namespace {

// A measurement of measure and record under station S1 (E 100, N 200, H 10,
// instrument height 1.5): its program, its time stamp and the target
// coordinates it reduces to.
TEST_F(DamPointViewTest, MeasurementShowsItsProgramTimeAndTargetCoordinates)
{
    storeCorrections("J1");
    FSOrientationResultC orientation;
    orientation.setJobName("J1");
    orientation.setApplicationId('d');
    ASSERT_TRUE(orientation.store());
    FSMeasurementC meas;
    meas.setJobName("J1");
    meas.setPtId("T");
    meas.setApplicationId('d');
    meas.setDateTime(DateTimeC(2026, 3, 14, 15, 9, 26));
    meas.setHz(0.0);
    meas.setV(M_PI / 2);
    meas.setSlopeDist(10.0);
    meas.setReflectorHeight(1.5);
    meas.setIsDistanceAvailable(true);
    ASSERT_TRUE(meas.store());
    showFromSearch();
    ASSERT_EQ(DamEvd34DlgC::DLG_ID, shownId());
    EXPECT_EQ("Measure & Record", shownText(7282));
    EXPECT_NE(std::string::npos, shownText(7283).find("14")) << shownText(7283);
    EXPECT_NE(std::string::npos, shownText(7284).find("15:09")) << shownText(7284);
    EXPECT_EQ("100.000 m", shownText(7296));
    EXPECT_EQ("210.000 m", shownText(7297));
    EXPECT_EQ("10.000 m", shownText(7298));
}

// A free-station target is stored before its free station: its height
// difference is the one under that station's instrument height (1.72 m),
// not under S1's (1.5 m) before it, and none while the job holds no free
// station after it. Its coordinates stay unshown.
TEST_F(DamPointViewTest, FreeStationTargetHeightDifferenceIsUnderItsFreeStation)
{
    storeCorrections("J1");
    FSMeasurementC meas;
    meas.setJobName("J1");
    meas.setPtId("FST-TARGET-0001");
    meas.setApplicationId('i');
    meas.setHz(0.5);
    meas.setV(1.4);
    meas.setSlopeDist(10.0);
    meas.setReflectorHeight(1.5);
    meas.setIsDistanceAvailable(true);
    ASSERT_TRUE(meas.store());
    for (const bool bFreeStation : {false, true}) {
        if (bFreeStation) {
            FSStationC station;
            station.setJobName("J1");
            station.setPtId("FREE-STN");
            station.setApplicationId('i');
            station.setEast(500.0);
            station.setNorth(600.0);
            station.setHeight(20.0);
            station.setInstrumentHeight(1.72);
            ASSERT_TRUE(station.store());
        }
        showFromSearch();
        if (bFreeStation) {
            press(SimTest::OS_KEY_LEFT); // from the free station back to its target
        }
        ASSERT_EQ(DamEvd34DlgC::DLG_ID, shownId());
        EXPECT_EQ("9.854 m", shownText(7294)) << "HD does not depend on the station";
        if (bFreeStation) {
            EXPECT_EQ("1.920 m", shownText(7295));
        } else {
            EXPECT_FALSE(hasDigit(shownText(7295))) << shownText(7295);
        }
        for (const AdgetC::IdT id : {7296, 7297, 7298}) {
            EXPECT_FALSE(hasDigit(shownText(id))) << id << " " << shownText(id);
        }
        press(OS_KEY_ESC);
        press(OS_KEY_ESC);
        ASSERT_EQ(1, nofAppls());
    }
}

// The search opens on the current job with the job iterator on it, so the
// first arrow on the job field moves to the next job and back.
TEST_F(DamViewTest, FirstArrowOnTheJobFieldMovesOnFromTheJobShown)
{
    storeJob("J2");
    storeJob("J3");
    const auto jobShown = [] {
        auto* pList = dynamic_cast<SelectionListAdgC*>(MmiC::s_registry.lookUpAdg(DamEvd31DlgC::ADG_JOB));
        return pList != nullptr && pList->getEntryString(0) != nullptr ? text(*pList->getEntryString(0))
                                                                         : std::string("?");
    };
    struct {
        const char* current;
        const char* right;
    } const cases[] = {{"J1", "J2"}, {"J2", "J3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        ASSERT_EQ(RC_OK, olmetSetSysString(913, c.current));
        startDam();
        press(SimTest::osDigit(3));
        ASSERT_EQ(7200, shownId());
        EXPECT_EQ(c.current, jobShown());
        // The search opens on the point id; the job is one UP away.
        press(OS_KEY_UP);
        press(SimTest::OS_KEY_RIGHT);
        EXPECT_EQ(c.right, jobShown());
        press(SimTest::OS_KEY_LEFT);
        EXPECT_EQ(c.current, jobShown());
        press(OS_KEY_ESC);
        press(OS_KEY_ESC);
        ASSERT_EQ(1, nofAppls());
    }
}

TEST_F(DamViewTest, FromTheFirstOpensTheFirstRecord)
{
    startDam();
    press(SimTest::osDigit(3));
    ASSERT_EQ(7200, shownId());
    // From the point id, on which the search opens, down to the order.
    press(OS_KEY_DOWN);
    press(SimTest::OS_KEY_LEFT);
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(DamEvd38DlgC::DLG_ID, shownId());
    EXPECT_EQ("S1", shownText(7529));
    EXPECT_EQ(1, dam()->getCurrentPosition());
}

} // namespace

namespace {

// The find dialog's pattern typed on the keys: a letter in the alphanumeric
// mode, the digit in the numeric one.
TEST_F(DamViewTest, FindShowsTheMeasurementOfThePatternWhateverItsCase)
{
    storeMeasurement("J1", "m3");
    storeMeasurement("J1", "M4");
    startDam();
    press(SimTest::osDigit(3));
    press(SimTest::OS_KEY_F3);
    ASSERT_EQ(DamFindMeasPtIDDlgC::DLG_ID, shownId());
    struct AlphaModeS {
        AlphaModeS() { AlphaEdC::setLastCharMode(AlphaEdC::MODE_ALPHA); }
        ~AlphaModeS() { AlphaEdC::setLastCharMode(AlphaEdC::MODE_NUMERIC); }
    } alphaMode;
    press(SimTest::osDigit(5));
    press(OS_KEY_F4);
    press(SimTest::osDigit(3));
    press(SimTest::OS_KEY_ENTER);
    ASSERT_EQ(DamEvd34DlgC::DLG_ID, shownId());
    EXPECT_EQ("m3", shownText(7289));
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(7200, shownId());
    press(SimTest::OS_KEY_F3);
    press(OS_KEY_ESC);
    EXPECT_EQ(MENU, shownId());
}

} // namespace

namespace {

TEST_F(DamPointViewTest, DeletingTheOnlyRecordReturnsToTheSearch)
{
    storeJob("J2");
    ASSERT_EQ(RC_OK, olmetSetSysString(913, "J2"));
    storeMeasurement("J2", "M9");
    const int before = boxtest::jobRecordCount("J2");
    showFromSearch();
    ASSERT_EQ(DamEvd34DlgC::DLG_ID, shownId());
    press(SimTest::OS_KEY_F3);
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(DamRecDeletedDlgC::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(7200, shownId());
    EXPECT_EQ(before - 1, boxtest::jobRecordCount("J2"));
}

} // namespace

namespace {

// The second code has no attributes record before it: its labels are the
// bare text 67, not the names of the code stepped from.
TEST_F(DamPointViewTest, CodeWithoutAttributesRecordShowsBareLabels)
{
    storePointCode("J1", "P1", "BARE");
    FSCodeAttributesC names;
    names.setJobName("J1");
    names.setApplicationId('d');
    names.setAttribute(0, "HEIGHT");
    ASSERT_TRUE(names.store());
    storePointCode("J1", "P2", "NAMED");
    showFromSearch();
    ASSERT_EQ(DamEvd35DlgC::DLG_ID, shownId());
    EXPECT_EQ("NAMED", shownText(7329));
    EXPECT_EQ("HEIGHT:", shownText(7332).substr(0, 7)) << shownText(7332);
    press(SimTest::OS_KEY_LEFT);
    ASSERT_EQ(DamEvd35DlgC::DLG_ID, shownId());
    EXPECT_EQ("BARE", shownText(7329));
    EXPECT_EQ(":", shownText(7332).substr(0, 1)) << shownText(7332);
    EXPECT_EQ(std::string::npos, shownText(7332).find("HEIGHT")) << shownText(7332);
}

} // namespace

namespace {

TEST_F(DamPointViewTest, RecordWithoutTimeStampShowsNoDateOrTime)
{
    storeMeasurement("J1", "M1");
    showFromSearch();
    ASSERT_EQ(DamEvd34DlgC::DLG_ID, shownId());
    EXPECT_FALSE(hasDigit(shownText(7283))) << shownText(7283);
    EXPECT_FALSE(hasDigit(shownText(7284))) << shownText(7284);
}

} // namespace
