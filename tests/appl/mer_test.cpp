// Measure and record over a test program, with its pages from the
// simulator's UI package: the record keys, the layouts and the view state
// kept in the instrument's values, Hz setting, station input and the USER
// key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_rec.h"
#include "appl/com/dlr_msg.h"
#include "appl/mer/mer_appl.h"
#include "appl/mer/mer_hz.h"
#include "appl/mer/mer_pages.h"
#include "appl/mer/mer_stn.h"
#include "appl/tac/tac_appl.h"
#include "box_fixture.h"
#include "fill_fixture.h"
#include "fld/record_helpers.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_stn.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/pdataevt.h"
#include "lib_mmi/registry.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/skwdg.h"
#include "lib_mmi/widget.h"
#include "mmii/yantel.h"
#include "plat/debug.h"
#include "quarlo/splsimul.h"

namespace {

using boxtest::PROGRAM_DLG;
constexpr const char* JOB = "MR";
// Cut after 14 decimals, about 6e-15 short of two pi. EXPECT_DOUBLE_EQ allows only some 4e-15 near
// 5.78, so with more digits here the comparison of the -0.5 entry in the Hz setting test would
// fail.
constexpr double FULL_CIRCLE = 6.28318530717958;

// Runs measure and record against a fresh job. Tests set status words and system values, start the
// program with startMeasRec(), press keys and then look at the dialog shown, the instrument's
// values and the records in the job.
class MeasRecTest : public boxtest::BoxesTest {
protected:
    // Relies on the codes of the function keys following each other.
    static constexpr std::uint16_t OS_KEY_F4 = OS_KEY_F3 + 1;

    void SetUp() override
    {
        BoxesTest::SetUp();
        // Restarted so that a test does not find the records of the one before it.
        FSStorageC::shutDown();
        FSStorageC::startUp();
        FSJobInfoC job;
        job.setJobName(JOB);
        ASSERT_TRUE(job.store());
        // The job must be stored before it becomes the current one by name.
        ASSERT_EQ(RC_OK, SPL_SetSysString(913, JOB));
        ASSERT_EQ(RC_OK, SPL_SetSysString(11, "1"));
        ASSERT_EQ(RC_OK, SPL_SetSysString(79, ""));
        // Records go to the job; at 1 they go to the interface and the job gains none.
        boxtest::setStatus(76, 0);
        // The record key measures and records. At 2 it only measures, at 0 it records nothing.
        boxtest::setStatus(205, 1);
        // Layout 300, which most tests expect right after the start.
        boxtest::setStatus(222, 1);
        boxtest::setStatus(30, 1);
        boxtest::setStatus(174, 0);
    }
    void TearDown() override
    {
        // Checked while m_debug still holds its text. A test that provokes assertions on purpose
        // must reset their count itself.
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        BoxesTest::TearDown();
        // Closed after the base class has torn down, the reverse of the order in SetUp.
        FSStorageC::shutDown();
    }

    // The lambda does not run the program itself. It hands a start command out through io_rpCmd,
    // and the program comes up when that command is carried out.
    void startMeasRec()
    {
        show([](CommandC*& io_rpCmd) {
            auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            pCmd->setAppl(new MeasRecC(), ApplCmdC::MD_START);
            io_rpCmd = pCmd;
            return 0;
        });
    }
    // Null when the active dialog is not a page of measure and record. Callers that use the result
    // directly should have checked shownId() first.
    static MerBaseDlgC* page()
    {
        return dynamic_cast<MerBaseDlgC*>(YantelC::getInstance()->getActiveAppl()->getActiveDlg());
    }
    // As page(), for a given dialog class; null when another dialog is active.
    template <class DlgT>
    static DlgT* shown()
    {
        return dynamic_cast<DlgT*>(YantelC::getInstance()->getActiveAppl()->getActiveDlg());
    }
    // The buffer starts zeroed, so a failed read gives an empty string besides the reported
    // failure.
    static std::string text(std::uint16_t i_id)
    {
        char buffer[24] = {};
        EXPECT_EQ(RC_OK, SPL_GetSysString(i_id, buffer));
        return buffer;
    }
    // The types in the order of the job. Wrapping is off so that next() ends after the last record
    // instead of going round, and total() keeps current() from being asked in an empty job.
    static std::vector<int> recordTypes()
    {
        std::vector<int> types;
        FSJobItemIteratorC iter;
        iter.setWrap(false);
        iter.init(JOB);
        for (bool bMore = iter.total() > 0; bMore; bMore = iter.next()) {
            types.push_back(FSItemC::getItemType(iter.current()));
        }
        return types;
    }
    static FSAddressC lastRecord()
    {
        FSJobItemIteratorC iter;
        iter.setWrap(false);
        iter.init(JOB);
        // Starts at the end of the job, so current() is the newest record. The job must not be
        // empty.
        iter.start(true);
        return iter.current();
    }
    // An entry accepted in the Hz field of the Hz setting, as the field
    // reports it (the program is idle meanwhile).
    static void acceptHz(double i_hz)
    {
        auto* const pHz = dynamic_cast<AngleAdgC*>(MmiC::s_registry.lookUpAdg(SetHzDlgC::ADG_HZ));
        // Ends this helper only; the calling test goes on after a failure here.
        ASSERT_NE(nullptr, pHz);
        *const_cast<double*>(pHz->getAngle()) = i_hz;
        // The dialog tells its fields apart by the sender, so the cloned command is given the
        // field as its sender. The clone belongs to this helper, which deletes it after handling.
        CommandC* pCmd = pHz->getFormat()->clone();
        pCmd->setSender(pHz);
        shown<SetHzDlgC>()->handleCmd(pCmd);
        delete pCmd;
    }
    // Brings the bar of the dialog's softkeys adget to the level and
    // presses the function key there.
    void softkey(AdgetC::IdT i_softkeysId, std::int16_t i_level, std::uint16_t i_fKey)
    {
        auto* const pAdg = dynamic_cast<SoftkeysAdgC*>(MmiC::s_registry.lookUpAdg(i_softkeysId));
        ASSERT_NE(nullptr, pAdg);
        // F4 moves the bar on by one level. The limit of four presses keeps a level that does not
        // exist from looping forever.
        for (int n = 0; n < 4 && pAdg->getSoftkeysWdg()->getLevel() != i_level; ++n) {
            press(OS_KEY_F4);
        }
        press(i_fKey);
    }
    // The page's softkeys by their place in its bar.
    void pageSoftkey(AdgetC::IdT i_page, std::int16_t i_level, std::uint16_t i_fKey)
    {
        // A page's fields are numbered from the page id, so the softkeys of page 300 are at 300 +
        // FIELD_SOFTKEYS.
        softkey(static_cast<AdgetC::IdT>(i_page + LiteCodingDlgC::FIELD_SOFTKEYS), i_level, i_fKey);
    }
};

TEST_F(MeasRecTest, LayoutSettingChoosesThePage)
{
    // The setting is not the page number: 3 gives page 500, 7 gives 300 and 2 gives 400.
    for (const auto& [setting, layout] : {std::pair{3, 500}, std::pair{7, 300}, std::pair{2, 400}}) {
        boxtest::setStatus(222, static_cast<std::int16_t>(setting));
        startMeasRec();
        EXPECT_EQ(layout, shownId()) << setting;
        // Ends the program, so that the next round starts it anew with its own setting.
        press(OS_KEY_ESC);
        ASSERT_EQ(PROGRAM_DLG, shownId());
    }
}

TEST_F(MeasRecTest, RecordKeyMeasuresAndRecordsOrMeasuresOnlyAsStatus205Says)
{
    startMeasRec();
    ASSERT_EQ(300, shownId());
    // The instrument holds the measurement the record key then takes.
    postMeasurement(1.0, 1.5, true, 25.0, 0);
    press(OS_KEY_REC_1);
    const std::vector<int> types = recordTypes();
    ASSERT_FALSE(types.empty());
    // The first measurement of a job brings context records along, so the last type is compared
    // and not the number of records.
    EXPECT_EQ(FSItemC::FS_MEASUREMENT, types.back()) << "after the context records";
    FSMeasurementC measurement;
    ASSERT_TRUE(measurement.restore(lastRecord()));
    EXPECT_STREQ("1", measurement.getPtId());
    EXPECT_EQ('d', measurement.getApplicationId());
    EXPECT_TRUE(measurement.getIsDistanceAvailable());
    // The id moves on once the record is stored: point 1 is recorded, and both string 11 and the
    // field now offer 2.
    EXPECT_EQ("2", text(11));
    EXPECT_EQ("2", shownText(300 + MerBaseDlgC::FIELD_POINT_ID));

    // From here on neither mode may add a record, so this count has to hold to the end.
    const std::size_t recorded = recordTypes().size();
    boxtest::setStatus(205, 2);
    postMeasurement(1.0, 1.5, true, 30.0, 0);
    press(OS_KEY_REC_1);
    EXPECT_EQ(recorded, recordTypes().size()) << "measured only";
    EXPECT_EQ("2", text(11));
    // The layout of the distance text does not matter here; any digit shows that a distance is
    // present.
    EXPECT_NE(std::string::npos, shownText(300 + MerBaseDlgC::FIELD_FIRST_DISTANCE).find_first_of("0123456789"))
        << "the measured group shows the distance";

    boxtest::setStatus(205, 0);
    m_observer.clear();
    press(OS_KEY_REC_1);
    EXPECT_EQ(recorded, recordTypes().size());
    EXPECT_EQ(300, shownId());
}

TEST_F(MeasRecTest, LayoutSoftkeysSwitchThePageAndRefuseTheOneShown)
{
    startMeasRec();
    pageSoftkey(300, 3, OS_KEY_F1); // L600
    EXPECT_EQ(600, shownId());
    // The softkey also writes the setting, so the next start would open 600 again.
    EXPECT_EQ(4, boxtest::status(222));
    // Drops earlier beeps, so that beeps() below holds those of the refusal alone.
    m_observer.clear();
    pageSoftkey(600, 3, OS_KEY_F1);
    EXPECT_EQ(600, shownId());
    EXPECT_EQ(ALARM, beeps());

    pageSoftkey(600, 2, OS_KEY_F3); // L500
    ASSERT_EQ(500, shownId());
    m_observer.clear();
    pageSoftkey(500, 2, OS_KEY_F3);
    EXPECT_EQ(500, shownId());
    EXPECT_TRUE(beeps().empty()) << "500 is refused silently";
}

TEST_F(MeasRecTest, ViewStateOutlivesTheProgramOnlyForItsOwnPage)
{
    boxtest::setStatus(222, 4);
    startMeasRec();
    ASSERT_EQ(600, shownId());
    // Moves to the second view of the dialog; getCurrentPageNo() counts from 0.
    press(OS_KEY_PAGE);
    ASSERT_EQ(1, page()->getDialogWdg()->getCurrentPageNo());
    press(OS_KEY_ESC);
    ASSERT_EQ(PROGRAM_DLG, shownId());
    const std::string memento = text(79);
    // The saved state begins with the page id in four hex digits: 0x0258 is 600.
    EXPECT_EQ("0258", memento.substr(0, 4));

    startMeasRec();
    ASSERT_EQ(600, shownId());
    EXPECT_EQ(1, page()->getDialogWdg()->getCurrentPageNo()) << "the saved page";
    press(OS_KEY_ESC);

    // The state stays the same except for its page id, now 0x012C or 300. Page 600 must then
    // ignore it and open at view 0.
    ASSERT_EQ(RC_OK, SPL_SetSysString(79, ("012C" + memento.substr(4)).c_str()));
    startMeasRec();
    ASSERT_EQ(600, shownId());
    EXPECT_EQ(0, page()->getDialogWdg()->getCurrentPageNo()) << "another page's state";
}

TEST_F(MeasRecTest, SetHzBringsTheEntryIntoTheCircleAndSetsOnlyBySoftkey)
{
    ASSERT_EQ(RC_OK, olmetSetSysDouble(21, 1.0, 0));
    // Status 122 is the face of the moment and 121 the face the circle was set in. They start
    // different, so that a changed 121 shows the setting took place.
    boxtest::setStatus(122, 1);
    boxtest::setStatus(121, 0);
    startMeasRec();
    pageSoftkey(300, 1, OS_KEY_F1); // HSET
    ASSERT_EQ(SetHzDlgC::DIALOG_ID, shownId());
    acceptHz(-0.5);
    // -0.5 becomes 6.28318530717958 - 0.5 = 5.78318530717958. This is still the dialog's own
    // value; the instrument keeps 1.0 until the set softkey.
    EXPECT_DOUBLE_EQ(FULL_CIRCLE - 0.5, shown<SetHzDlgC>()->getHz());
    press(OS_KEY_F2); // leave
    EXPECT_EQ(300, shownId());
    EXPECT_DOUBLE_EQ(1.0, boxtest::sysValue(21));

    // The entry left before is gone with its dialog, so it is made again.
    pageSoftkey(300, 1, OS_KEY_F1);
    acceptHz(-0.5);
    press(OS_KEY_F1); // set
    EXPECT_EQ(300, shownId());
    EXPECT_NEAR(FULL_CIRCLE - 0.5, boxtest::sysValue(21), 1e-9);
    EXPECT_NEAR(FULL_CIRCLE - 0.5, boxtest::sysValue(426), 1e-9);
    EXPECT_EQ(1, boxtest::status(121));

    pageSoftkey(300, 1, OS_KEY_F1);
    press(OS_KEY_F3); // zero
    // Zeroing asks first. Refusing leaves the Hz as set above but still closes the dialog.
    ASSERT_EQ(InfoMsg6500C::DIALOG_ID, shownId());
    press(OS_KEY_F2);
    EXPECT_EQ(300, shownId()) << "closed whatever the answer";
    EXPECT_NEAR(FULL_CIRCLE - 0.5, boxtest::sysValue(21), 1e-9);
}

// Hz entry: box 720 offers the page's Hz; its first softkey sets the
// entered value as Hz setting does, its second and ESC change nothing.
TEST_F(MeasRecTest, HzEntryBoxSetsTheEnteredHzOnlyByItsFirstSoftkey)
{
    ASSERT_EQ(RC_OK, olmetSetSysDouble(21, 1.0, 0));
    boxtest::setStatus(122, 1);
    boxtest::setStatus(121, 0);
    startMeasRec();
    // Opens the box, checks the value offered, replaces it and presses the given key. The value
    // goes straight into the field, and unlike acceptHz() no command is sent.
    const auto enter = [this](double i_hz, std::uint16_t i_key) {
        pageSoftkey(300, 1, OS_KEY_F3); // HENT
        ASSERT_EQ(MerHzEntryMsgC::DIALOG_ID, shownId());
        auto* const pHz = dynamic_cast<AngleAdgC*>(MmiC::s_registry.lookUpAdg(MerHzEntryMsgC::ADG_HZ));
        ASSERT_NE(nullptr, pHz);
        EXPECT_NEAR(boxtest::sysValue(21), *pHz->getAngle(), 1e-9) << "the page's Hz is offered";
        *const_cast<double*>(pHz->getAngle()) = i_hz;
        press(i_key);
        EXPECT_EQ(300, shownId());
    };
    // Both ways out are taken before Hz is looked at, so the check below covers the two together.
    enter(2.5, OS_KEY_F2);
    enter(2.5, OS_KEY_ESC);
    EXPECT_DOUBLE_EQ(1.0, boxtest::sysValue(21)) << "second softkey and ESC leave Hz";
    EXPECT_EQ(0, boxtest::status(121));

    enter(2.5, OS_KEY_F1);
    EXPECT_NEAR(2.5, boxtest::sysValue(21), 1e-9);
    EXPECT_NEAR(2.5, boxtest::sysValue(426), 1e-9) << "the orientation follows";
    EXPECT_EQ(1, boxtest::status(121)) << "set in the face of the moment";
}

// Record only: with the distance while it is the measurement's own, after a
// record (status 167 reads 0) with the angles alone; the id advances each
// time.
TEST_F(MeasRecTest, RecordOnlyRecordsTheDistanceOnlyWhileItBelongsToTheMeasurement)
{
    startMeasRec();
    // Hz 1.0 and V 1.5 with a slope distance of 25.0. DIST must take it over first, as REC by
    // itself does not measure.
    postMeasurement(1.0, 1.5, true, 25.0, 0);
    settle();
    pageSoftkey(300, 0, OS_KEY_F2); // DIST
    // Counts measurements alone, since context records may come in between.
    const auto measurements = [] {
        const std::vector<int> types = recordTypes();
        return std::count(types.begin(), types.end(), FSItemC::FS_MEASUREMENT);
    };
    pageSoftkey(300, 0, OS_KEY_F3); // REC
    FSMeasurementC withDistance;
    ASSERT_TRUE(withDistance.restore(lastRecord()));
    EXPECT_STREQ("1", withDistance.getPtId());
    // The tolerance leaves room for the few millimetres of the additive constant.
    EXPECT_NEAR(25.0, withDistance.getSlopeDist(), 0.01);
    EXPECT_EQ("2", text(11));

    const auto before = measurements();
    pageSoftkey(300, 0, OS_KEY_F3);
    ASSERT_EQ(before + 1, measurements());
    FSMeasurementC anglesOnly;
    ASSERT_TRUE(anglesOnly.restore(lastRecord()));
    EXPECT_STREQ("2", anglesOnly.getPtId());
    // Asks only that the slope is not the old 25 m, so it holds whichever way a missing distance
    // is stored.
    EXPECT_GT(std::fabs(anglesOnly.getSlopeDist() - 25.0), 1.0) << "no distance the second time";
    EXPECT_NEAR(1.0, anglesOnly.getHz(), 1e-9);
    EXPECT_EQ("3", text(11));
}

// The instrument's pool-data events: each listed value is read again and
// answered; an unlisted one is left alone.
TEST_F(MeasRecTest, PoolDataEventsReloadTheirValuesAndOnlyThose)
{
    boxtest::setStatus(222, 4);
    startMeasRec();
    ASSERT_EQ(600, shownId());
    // Sends one event to the page and tells whether it answered with CMD_NOP. A null command means
    // the event was left alone; deleting it is harmless.
    const auto poolData = [](std::uint32_t i_pool, std::uint16_t i_id) {
        PoolDataEvtC evt(i_pool, i_id);
        CommandC* pCmd = nullptr;
        page()->handleEvent(&evt, pCmd);
        const bool bAnswered = pCmd != nullptr && pCmd->getType() == CommandC::CMD_NOP;
        delete pCmd;
        return bAnswered;
    };
    // Changed behind the page's back: the fields keep their old text until the matching event
    // arrives.
    ASSERT_EQ(RC_OK, olmetSetSysDouble(87, 2.345, 0));
    ASSERT_EQ(RC_OK, olmetSetSysDouble(88, 1.234, 0));
    ASSERT_EQ(RC_OK, SPL_SetSysString(11, "P7"));
    ASSERT_EQ(RC_OK, olmetSetSysDouble(58, 0.017, 0));
    // Read after value 58 was changed, yet still the old text, as no event has come for it.
    const std::string constant = shownText(600 + MerBaseDlgC::FIELD_PRISM_CONSTANT);

    EXPECT_FALSE(poolData(1, 99)) << "not a value the page shows";
    EXPECT_NE("2.345 m", shownText(600 + MerBaseDlgC::FIELD_REFLECTOR_HEIGHT));
    EXPECT_TRUE(poolData(1, 87));
    EXPECT_EQ("2.345 m", shownText(600 + MerBaseDlgC::FIELD_REFLECTOR_HEIGHT));
    EXPECT_TRUE(poolData(1, 88));
    EXPECT_EQ("1.234 m", shownText(600 + MerBaseDlgC::FIELD_INSTRUMENT_HEIGHT));
    EXPECT_TRUE(poolData(1, 11));
    EXPECT_EQ("P7", shownText(600 + MerBaseDlgC::FIELD_POINT_ID));
    EXPECT_EQ(constant, shownText(600 + MerBaseDlgC::FIELD_PRISM_CONSTANT)) << "only the EDM mode reloads it";
    // Pool 0 addresses the status words, pool 1 the values and strings used above. Status 161 is
    // the EDM mode.
    EXPECT_TRUE(poolData(0, 161));
    EXPECT_NE(constant, shownText(600 + MerBaseDlgC::FIELD_PRISM_CONSTANT));
}

TEST_F(MeasRecTest, HzZeroRefusedStillRefreshesThePage)
{
    startMeasRec();
    // Set after the page was opened, so the page can only know 2.0 by reading Hz again.
    ASSERT_EQ(RC_OK, olmetSetSysDouble(21, 2.0, 0));
    pageSoftkey(300, 1, OS_KEY_F2); // H=0
    ASSERT_EQ(InfoMsg6500C::DIALOG_ID, shownId());
    press(OS_KEY_F2);
    EXPECT_EQ(300, shownId());
    EXPECT_DOUBLE_EQ(2.0, boxtest::sysValue(21));
    EXPECT_NEAR(2.0, page()->getHz(), 1e-9) << "the page shows the Hz of the moment";
}

TEST_F(MeasRecTest, ProgramStartedFromThePageGivesTheSamePageBack)
{
    boxtest::setStatus(222, 4);
    startMeasRec();
    // Kept to compare the object itself: showing 600 again would not tell the old page from a
    // newly built one.
    MerBaseDlgC* const pPage = page();
    ASSERT_NE(nullptr, pPage);
    pageSoftkey(600, 1, OS_KEY_F1); // TAC
    ASSERT_NE(nullptr, dynamic_cast<const TacApplC*>(YantelC::getInstance()->getActiveAppl()));
    press(OS_KEY_ESC);
    EXPECT_EQ(600, shownId());
    EXPECT_EQ(pPage, page());
}

TEST_F(MeasRecTest, DistanceStateFollowsStatus160WhenTheSerialLineAsks)
{
    // Measuring only, so the distance stays on the page; recording would use it up.
    boxtest::setStatus(205, 2);
    startMeasRec();
    // The instrument holds the measurement the record key then takes.
    postMeasurement(1.0, 1.5, true, 25.0, 0);
    press(OS_KEY_REC_1);
    const AdgetC::IdT measured = 300 + MerBaseDlgC::FIELD_FIRST_DISTANCE;
    ASSERT_NE(std::string::npos, shownText(measured).find_first_of("123456789"));
    boxtest::setStatus(160, 0);
    // Called directly in place of the serial line's request.
    page()->refreshDistanceState();
    EXPECT_EQ(std::string::npos, shownText(measured).find_first_of("123456789")) << "no distance any more";
}

// Adds a station that is both set in the instrument and recorded in the job. The tests can then
// tell an unchanged station, which needs no record, from a changed one.
class StationInputTest : public MeasRecTest {
protected:
    void SetUp() override
    {
        MeasRecTest::SetUp();
        ASSERT_EQ(RC_OK, SPL_SetSysString(912, "S1"));
        ASSERT_EQ(RC_OK, SPL_SetSysString(71, "PIN"));
        for (const auto& [id, value] : {std::pair{84, 100.0}, std::pair{85, 200.0}, std::pair{86, 10.0},
                                        std::pair{88, 1.5}}) {
            ASSERT_EQ(RC_OK, olmetSetSysDouble(static_cast<std::uint16_t>(id), value, 0));
        }
        // Has to come after the values are set, as the records are made from them. It leaves one
        // station record in the job, which the counts below start from.
        show([](CommandC*&) {
            return recordCorrections('d', 0, false) && writeStationRecord('d', 0, false) ? 1 : 0;
        });
        ASSERT_EQ(1, boxtest::s_result);
        startMeasRec();
        ASSERT_EQ(300, shownId());
    }
    void openStation()
    {
        pageSoftkey(300, 3, OS_KEY_F2); // STN
        ASSERT_EQ(MerStationInputDlgC::DIALOG_ID, shownId());
    }
    // The reference belongs to the open dialog. Call it only while the station input is the active
    // dialog, and do not keep it after a key that closes it.
    static MerStationDataC& data() { return shown<MerStationInputDlgC>()->getData(); }
    int stationRecords() const
    {
        int count = 0;
        for (const int type : recordTypes()) {
            count += type == FSItemC::FS_STATION ? 1 : 0;
        }
        return count;
    }
};

TEST_F(StationInputTest, StoringWithoutAChangeWritesNothing)
{
    // Counts all types, so that a corrections record written without need would be noticed as
    // well.
    const std::size_t records = recordTypes().size();
    openStation();
    press(OS_KEY_F2);
    EXPECT_EQ(300, shownId());
    EXPECT_EQ(records, recordTypes().size());
}

TEST_F(StationInputTest, ChangedCodeWritesTheStationAndOneRecord)
{
    openStation();
    // Changes the dialog's data directly. Nothing reaches the instrument before F2 stores it.
    data().m_stationCode = WStringC("NAIL");
    press(OS_KEY_F2);
    EXPECT_EQ(300, shownId());
    EXPECT_EQ("NAIL", text(71));
    EXPECT_EQ("S1", text(912));
    // The one from SetUp and the new one.
    EXPECT_EQ(2, stationRecords());
    FSStationC station;
    ASSERT_TRUE(station.restore(lastRecord()));
    EXPECT_STREQ("S1", station.getPtId());
}

TEST_F(StationInputTest, InterfaceDestinationWritesTheValuesButNoRecord)
{
    // Switched only now, after SetUp has written its station to the job.
    boxtest::setStatus(76, 1);
    openStation();
    data().m_dEast = 101.0;
    press(OS_KEY_F2);
    EXPECT_EQ(300, shownId());
    EXPECT_DOUBLE_EQ(101.0, boxtest::sysValue(84));
    // Still the one from SetUp, although the new east coordinate is in the instrument.
    EXPECT_EQ(1, stationRecords());
}

TEST_F(StationInputTest, PositionWithoutAStationIdIsRefused)
{
    openStation();
    // The coordinates remain, so this is a position without a name.
    data().m_stationId = WStringC();
    press(OS_KEY_F2);
    EXPECT_EQ(ErrMsg6060C::DIALOG_ID, shownId());
    // The box closes itself after 800 and returns to the input, where the entry can be corrected;
    // the station in force is still S1.
    advance(800);
    EXPECT_EQ(MerStationInputDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("S1", text(912));
}

TEST_F(MeasRecTest, UserKeyRunsTheFunctionOfStatus204)
{
    startMeasRec();
    // With 14 the key only sounds the alarm and leaves the page where it is.
    boxtest::setStatus(204, 14);
    m_observer.clear();
    press(OS_KEY_USER);
    EXPECT_EQ(ALARM, beeps());
    EXPECT_EQ(300, shownId());

    boxtest::setStatus(204, 10);
    // The instrument holds the measurement the record key then takes.
    postMeasurement(1.0, 1.5, true, 25.0, 0);
    // Function 10 offers to delete the last record, so there has to be one.
    press(OS_KEY_REC_1);
    press(OS_KEY_USER);
    EXPECT_EQ(DlrMsg3100C::DIALOG_ID, shownId()) << "delete the last record?";
    press(OS_KEY_F2);
}

// Every key that sets the circle on the sight in view records it as an
// orientation of its own, as a typed Hz is recorded: a target without
// coordinates under the last target's id counted up, the sight with the
// reading set in the face of the moment (angles only), a result of one
// target in the surveyor's count. The next point then finds that
// orientation in force and the job gains no pair naming the back sight
// before it.
class CircleKeysTest : public MeasRecTest {
protected:
    void SetUp() override
    {
        MeasRecTest::SetUp();
        // The job holds the station as a point, with the same coordinates and instrument height as
        // the values set below.
        fldtest::storeStation(JOB, "ST", 100.0, 200.0, 10.0, 1.6);
        ASSERT_EQ(RC_OK, SPL_SetSysString(912, "ST"));
        // The last target's id, from which the new ones are counted up: BS7 leads to BS8.
        ASSERT_EQ(RC_OK, SPL_SetSysString(72, "BS7"));
        // 84 to 86 are the station's coordinates and 88 and 87 the heights. 423 to 425 give a
        // back-sight place, so that the test can see it being cleared.
        for (const auto& [id, value] : {std::pair{84, 100.0}, {85, 200.0}, {86, 10.0}, {88, 1.6}, {87, 1.5},
                                        {423, 150.0}, {424, 250.0}, {425, 11.0}}) {
            ASSERT_EQ(RC_OK, olmetSetSysDouble(static_cast<std::uint16_t>(id), value, 0));
        }
    }
    // The records after the job's n-th.
    static std::vector<FSAddressC> recordsAfter(std::size_t i_n)
    {
        std::vector<FSAddressC> records;
        FSJobItemIteratorC iter;
        iter.setWrap(false);
        iter.init(JOB);
        std::size_t n = 0;
        for (bool bMore = iter.total() > 0; bMore; bMore = iter.next(), ++n) {
            if (n >= i_n) {
                records.push_back(iter.current());
            }
        }
        return records;
    }
};

TEST_F(CircleKeysTest, EachKeyRecordsTheCircleItSetsAndTheNextPointNamesNoOtherBackSight)
{
    enum KeyT { SETHZ, HZ_ZERO, ENTHZ };
    struct Case {
        const char* name;
        KeyT key;
        std::int16_t hzDirection;
        double hz;
    };
    // One start for all cases: they run in the same job, each on top of the records of the ones
    // before.
    startMeasRec();
    const Case cases[] = {Case{"SETHZ", SETHZ, 0, 2.5}, Case{"HZ=0", HZ_ZERO, 0, 0.0}, Case{"ENTHZ", ENTHZ, 0, 4.0},
                          Case{"ENTHZ anticlockwise", ENTHZ, 1, 4.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxtest::setStatus(171, c.hzDirection);
        boxtest::setStatus(121, 0);
        boxtest::setStatus(122, 1);
        // V 4.5 lies beyond half a circle, which makes this a sight in face II. It has no
        // distance, as the recorded sight must show angles only.
        postMeasurement(1.0, 4.5, false, 0.0, 0);
        settle();
        // Taken after settling and before the key, so that the records behind it are those of this
        // run.
        const std::size_t before = recordTypes().size();
        switch (c.key) {
        case SETHZ:
            pageSoftkey(300, 1, OS_KEY_F1);
            acceptHz(c.hz);
            press(OS_KEY_F1);
            break;
        case HZ_ZERO:
            pageSoftkey(300, 1, OS_KEY_F2);
            ASSERT_EQ(InfoMsg6500C::DIALOG_ID, shownId());
            press(OS_KEY_F1);
            break;
        case ENTHZ: {
            pageSoftkey(300, 1, OS_KEY_F3);
            auto* const pHz = dynamic_cast<AngleAdgC*>(MmiC::s_registry.lookUpAdg(MerHzEntryMsgC::ADG_HZ));
            ASSERT_NE(nullptr, pHz);
            *const_cast<double*>(pHz->getAngle()) = c.hz;
            press(OS_KEY_F1);
            break;
        }
        }
        EXPECT_EQ(300, shownId());
        EXPECT_NEAR(c.hz, boxtest::sysValue(21), 1e-9);
        EXPECT_NEAR(c.hz, boxtest::sysValue(426), 1e-9);
        EXPECT_EQ(1, boxtest::status(121)) << "the face of the moment";
        // Each run under the next id the job holds no point under: the
        // runs before it hold theirs.
        const std::string id = text(72);
        // The first case gives BS8, the fourth BS11.
        EXPECT_EQ("BS" + std::to_string(8 + (&c - &cases[0])), id);
        double e = 0, n = 0, h = 0;
        getSystemCoordinates(&e, &n, &h);
        // Unset coordinates are HUGE_VAL. The variables start at 0, so a call that wrote nothing
        // would fail here.
        EXPECT_FALSE(e < HUGE_VAL || n < HUGE_VAL || h < HUGE_VAL) << "no back-sight place";

        // The job's first circle goes in after the corrections and station
        // in force, which the job did not hold yet; the run itself is three.
        std::vector<FSAddressC> run = recordsAfter(before);
        // With those two types removed, the first run can be checked like the later ones, by
        // position: target, sight, result.
        std::erase_if(run, [](const FSAddressC& i_address) {
            const int type = FSItemC::getItemType(i_address);
            return type == FSItemC::FS_CORRECTIONS || type == FSItemC::FS_STATION;
        });
        ASSERT_EQ(3u, run.size());
        FSOriTargetC target;
        ASSERT_TRUE(target.restore(run[0]));
        EXPECT_EQ(id, target.getPtId());
        EXPECT_FALSE(target.getEast() < HUGE_VAL);
        FSMeasurementC sight;
        ASSERT_TRUE(sight.restore(run[1]));
        EXPECT_EQ(id, sight.getPtId());
        // The sight keeps the raw reading: 4.0 in both directions of counting.
        EXPECT_NEAR(c.hz, sight.getHz(), 1e-9) << "the reading set, as the instrument counts";
        EXPECT_NEAR(4.5, sight.getV(), 1e-9);
        EXPECT_FALSE(sight.getIsDistanceAvailable());
        EXPECT_EQ(c.hzDirection == 0, sight.getCorrFlag171());
        EXPECT_EQ('d', sight.getApplicationId());
        EXPECT_EQ('g', sight.getSubApplicationId());
        FSOrientationResultC result;
        ASSERT_TRUE(result.restore(run[2]));
        EXPECT_EQ(id, result.getPtId());
        // Counted anticlockwise, 4.0 becomes 6.28318530717958 - 4.0, about 2.283; clockwise it
        // stays 4.0.
        EXPECT_NEAR(c.hzDirection == 0 ? c.hz : FULL_CIRCLE - c.hz, result.getValue1(), 1e-9)
            << "the Hz as the surveyor counts it, as a typed Hz's";
        EXPECT_FALSE(result.getFace()) << "face II";
        EXPECT_EQ(1u, result.getValue2());

        // Back to the first id, so the next case has to pass over the ids already in the job:
        // after BS8 it must reach BS9.
        ASSERT_EQ(RC_OK, SPL_SetSysString(72, "BS7"));
    }
}

// A job that cannot take the whole run keeps none of it, and the circle
// stays as it was; with room again the key records it whole.
TEST_F(CircleKeysTest, ACircleTheJobCannotTakeIsNotSet)
{
    // The first filling finds out how many measurements fit. The storage is then restarted and the
    // job stored anew and filled with that same number.
    const int nFits = filltest::fillWithMeasurements(JOB);
    FSStorageC::shutDown();
    FSStorageC::startUp();
    FSJobInfoC job;
    job.setJobName(JOB);
    ASSERT_TRUE(job.store());
    ASSERT_EQ(nFits, filltest::fillWithMeasurements(JOB, nFits));
    // Filling the job up may raise assertions, which TearDown would otherwise count against the
    // test.
    plat::resetAssertFailures();
    // Hz, orientation and face get values that differ from what the key would set (2.5, 2.5 and
    // 1), so a part of the setting left behind would be seen.
    ASSERT_EQ(RC_OK, olmetSetSysDouble(21, 1.0, 0));
    ASSERT_EQ(RC_OK, olmetSetSysDouble(426, 0.7, 0));
    boxtest::setStatus(121, 0);
    boxtest::setStatus(122, 1);
    startMeasRec();
    // Counted after the program start, so records it may write are not taken for part of the run.
    const std::size_t before = recordTypes().size();
    pageSoftkey(300, 1, OS_KEY_F1); // SETHZ
    acceptHz(2.5);
    press(OS_KEY_F1);
    ASSERT_EQ(ErrMsg6040C::DIALOG_ID, shownId());
    // Closes the error box; the Hz dialog beneath it must still be open.
    press(OS_KEY_F1);
    EXPECT_EQ(SetHzDlgC::DIALOG_ID, shownId()) << "the dialog stays, as if SET had not been pressed";
    EXPECT_EQ(before, recordTypes().size()) << "nothing of the run in the job";
    EXPECT_DOUBLE_EQ(1.0, boxtest::sysValue(21));
    EXPECT_DOUBLE_EQ(0.7, boxtest::sysValue(426));
    EXPECT_EQ(0, boxtest::status(121));
    // The id has not been counted up either, so a later attempt begins from the same one.
    EXPECT_EQ("BS7", text(72));
}

} // namespace
