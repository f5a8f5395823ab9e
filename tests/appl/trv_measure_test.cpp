// Measuring a station on the running traverse with the simulator's UI
// package: station A (1) with back sight B (2) and fore sight P1 (3) in two
// cycles, each observation posted as the instrument would and taken with
// the record key. The sequence and its boxes, the reflector heights, the
// station end that carries P1 on as the next station, the tests' failures
// and their redo choices, and the orientation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "appl/com/com_meas.h"
#include "appl/com/com_sysval.h"
#include "appl/com/cse_data.h"
#include "appl/com/com_msg.h"
#include "appl/trv/trv_geo.h"
#include "appl/trv/trv_setori.h"
#include "appl/trv/trv_setting.h"
#include "appl/trv/trv_sideshot.h"
#include "appl/trv/trv_test.h"
#include "lib_mmi/olmetiwrp.h"
#include "quarlo/splsimul.h"
#include "room_fixture.h"
#include "trv_fixture.h"

namespace {

using Meas = TrvTestDlgC;

constexpr std::uint16_t OS_KEY_F1 = 14;
constexpr std::uint16_t OS_KEY_F2 = 15;
constexpr std::uint16_t OS_KEY_F4 = 17;
constexpr std::uint16_t OS_KEY_F3 = 16;
constexpr double SEC = PI / 180.0 / 3600.0;

struct RawS {
    int cycle;
    int tg;
    int face;
    double hz;
    double v;
    double sd;
};

// The observations of the station in the order they are measured.
constexpr RawS B_I_1 = {0, 0, 0, 6.038226036599954, 1.580283550927644, 206.1645};
constexpr RawS P1_I_1 = {0, 1, 0, 1.892571121875595, 1.561028613729824, 158.1235};
constexpr RawS P1_II_1 = {0, 1, 1, 5.034115294097267, 4.722200326681056, 158.1215};
constexpr RawS B_II_1 = {0, 0, 1, 2.896604294189296, 4.702925996935991, 206.1655};
constexpr RawS B_I_2 = {1, 0, 0, 6.038216340326332, 1.580288399064456, 206.1655};
constexpr RawS P1_I_2 = {1, 1, 0, 1.892580818149217, 1.561009221182580, 158.1225};
constexpr RawS P1_II_2 = {1, 1, 1, 5.034120142234078, 4.722205174817868, 158.1235};
constexpr RawS B_II_2 = {1, 0, 1, 2.896599446052485, 4.702930845072802, 206.1645};

class TrvMeasureTest : public trvtest::TrvMenuTest {
protected:
    void SetUp() override
    {
        TrvMenuTest::SetUp();
        boxtest::setStatus(205, 1);
        ASSERT_EQ(RC_OK, olmetSetSysDouble(58, 0.0, 0));
        // The traverse of two cycles from A with back sight B.
        press(osDigit(1));
        ASSERT_EQ(TrvSettingDlgC::DIALOG_ID, shownId());
        type(TrvSettingDlgC::DIALOG_ID, TrvSettingDlgC::ADG_NUM_CYCLES, "2");
        press(OS_KEY_F4);
        type(TrvSettingDlgC::DIALOG_ID, TrvSettingDlgC::ADG_FST_STN, "1");
        type(TrvSettingDlgC::DIALOG_ID, TrvSettingDlgC::ADG_BKSGT, "2");
        press(OS_KEY_F4);
        ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
        ASSERT_EQ(2, currentTrv().getNumCycles());
        // Station A, fore sight P1, instrument height 1.55.
        press(osDigit(2));
        type(12470, 12476, "3");
        type(12470, 12483, "1.55");
        press(OS_KEY_F4);
        ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
        ASSERT_TRUE(m_pGlob->m_bIsStnOccupied);
        for (const auto& [id, value] : {std::pair{84, 1000.0}, {85, 1800.0}, {86, 52.0}, {424, 950.0},
                                        {425, 2000.0}, {429, 50.0}}) {
            ASSERT_EQ(0, SPL_SetSysValue(static_cast<std::uint16_t>(id), value, false));
        }
        plat::resetAssertFailures();
    }

    FSTrvInformationC currentTrv() const
    {
        FSTrvInformationC trv;
        EXPECT_TRUE(trv.restore(m_pGlob->m_recIdCurrTrv));
        return trv;
    }

    // The current traverse stored again with another 2C tolerance.
    void setTol2C(double i_angTol)
    {
        FSTrvInformationC trv = currentTrv();
        FSTrvInformationC old = trv;
        trv.setTol2C(i_angTol);
        ASSERT_TRUE(trv.store());
        ASSERT_TRUE(old.logDelete());
        m_pGlob->m_recIdCurrTrv = trv.getRecId();
    }

    void openMeasuring()
    {
        press(osDigit(3));
        ASSERT_EQ(Meas::DIALOG_ID, shownId());
    }

    void height(const char* i_pKeys) { type(Meas::DIALOG_ID, Meas::ADG_REFL_HEIGHT, i_pKeys); }

    // ORI, 0 and SET: the back sight reads 0.
    void orientOnBackSight()
    {
        press(OS_KEY_F4);
        press(OS_KEY_F1);
        press(OS_KEY_F2);
        press(OS_KEY_F3);
        ASSERT_TRUE(m_pGlob->m_bIsStnOriented);
    }

    // Posted as the instrument measures it, then the record key.
    void record(const RawS& i_raw)
    {
        measure(i_raw.hz, i_raw.v, i_raw.sd, 0);
        press(OS_KEY_REC_1);
    }

    // Where the sequence stands: cycle, target, face.
    std::vector<int> position() const
    {
        return {m_pGlob->m_sCurrCycleNo, m_pGlob->m_sCurrTgNo, m_pGlob->m_sCurrFace};
    }

    int beepCount() const { return static_cast<int>(m_observer.ofType(CObserver::NOTIFY_BEEP).size()); }

    // The live traverse observations of the job.
    std::vector<FSTrvMeasC> observations() const
    {
        std::vector<FSTrvMeasC> found;
        FSTrvMeasIteratorC it;
        it.start(m_job.c_str());
        for (int i = 0; i < it.total(); ++i, it.next()) {
            FSTrvMeasC meas;
            if (meas.restore(it.current()) && !meas.isLogDeleted()) {
                found.push_back(meas);
            }
        }
        return found;
    }
    int countOfType(int i_type) const
    {
        int n = 0;
        for (const FSTrvMeasC& meas : observations()) {
            n += meas.getMeasType() == i_type ? 1 : 0;
        }
        return n;
    }

    // Keys into a field and ENTER, whatever the field answers.
    void enter(AdgetC::IdT i_field, const char* i_pKeys)
    {
        for (int i = 0; i < 6 && focusedId() != i_field; ++i) {
            press(OS_KEY_UP);
        }
        ASSERT_EQ(i_field, focusedId());
        for (const char* p = i_pKeys; *p != '\0'; ++p) {
            press(*p == '.' ? OS_KEY_POINT : osDigit(*p - '0'));
        }
        press(OS_KEY_ENTER);
    }

    // A 2C tolerance of 5": cycle 2 fails at B II.
    void reachFailed2C()
    {
        setTol2C(5.0 * SEC);
        openMeasuring();
        measureFirstCycle();
        measureSecondCycle();
        ASSERT_EQ(12840, shownId());
        EXPECT_EQ(ALARM, beeps());
        EXPECT_EQ((std::vector<std::string>{"2", "2", "1", "2"}),
                  (std::vector<std::string>{shownText(12841), shownText(12842), shownText(12843),
                                            shownText(12844)}));
    }

    void expectCycle2Restarted()
    {
        ASSERT_EQ(Meas::DIALOG_ID, shownId());
        EXPECT_EQ((std::vector<int>{1, 0, 0}), position());
        EXPECT_EQ("2", shownText(Meas::ADG_TG_ID));
        for (int tg = 0; tg < 2; ++tg) {
            for (int face = 0; face < 2; ++face) {
                EXPECT_FALSE(m_pGlob->m_measRecIds[1][tg][face].isMeasured());
                EXPECT_TRUE(m_pGlob->m_measRecIds[0][tg][face].isMeasured()) << "cycle 1 kept";
            }
        }
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
    }

    // Cycle 2 up to the station's last observation, whose alarm and box are
    // heard and shown alone.
    void measureSecondCycle()
    {
        record(B_I_2);
        record(P1_I_2);
        measure(P1_II_2.hz, P1_II_2.v, P1_II_2.sd, 0);
        press(OS_KEY_REC_1);
        ASSERT_EQ(Meas::DIALOG_ID, shownId()) << "P1 II passes";
        m_observer.clear();
        record(B_II_2);
    }

    // Cycle 1 face I with both heights entered, face II by itself.
    void measureFirstCycle()
    {
        height("1.6");
        record(B_I_1);
        height("1.6");
        record(P1_I_1);
        ASSERT_EQ(12870, shownId());
        measure(P1_II_1.hz, P1_II_1.v, P1_II_1.sd, 0);
        ASSERT_EQ(Meas::DIALOG_ID, shownId());
        press(OS_KEY_REC_1);
        record(B_II_1);
        ASSERT_EQ(12830, shownId());
        advance(800);
        settle();
        ASSERT_EQ(Meas::DIALOG_ID, shownId());
    }
};

TEST_F(TrvMeasureTest, AStationOfTwoCyclesIsMeasuredInOrderAndEndsWithItsForeSightAsNextStation)
{
    // A station in force named by another program: the next station names
    // its own point.
    ASSERT_EQ(RC_OK, olmetSetSysString(912, "JOB1"));
    ASSERT_EQ(RC_OK, olmetSetSysString(71, "KERB"));
    openMeasuring();
    EXPECT_EQ(Meas::ADG_REFL_HEIGHT, focusedId());
    EXPECT_EQ("1", shownText(Meas::ADG_STN_ID));
    EXPECT_EQ("2", shownText(Meas::ADG_TG_ID));
    EXPECT_EQ((std::vector<int>{0, 0, 0}), position());
    EXPECT_NEAR(6.038206644052716, boxtest::sysValue(21), 1e-12) << "the circle on the back sight";

    height("1.6");
    record(B_I_1);
    EXPECT_EQ((std::vector<int>{0, 1, 0}), position());
    EXPECT_EQ(0.0, m_pGlob->m_dstReflHeight) << "the fore sight's height is entered too";
    height("1.6");
    m_observer.clear();
    record(P1_I_1);
    ASSERT_EQ(12870, shownId()) << "change face";
    EXPECT_TRUE(beeps().empty()) << "normal beep";
    measure(P1_I_1.hz, P1_I_1.v, P1_I_1.sd, 0);
    EXPECT_EQ(12870, shownId()) << "a face-I measurement does not close it";
    measure(P1_II_1.hz, P1_II_1.v, P1_II_1.sd, 0);
    ASSERT_EQ(Meas::DIALOG_ID, shownId());
    EXPECT_EQ((std::vector<int>{0, 1, 1}), position());
    press(OS_KEY_REC_1);
    EXPECT_EQ((std::vector<int>{0, 0, 1}), position());
    EXPECT_DOUBLE_EQ(1.6, m_pGlob->m_dstReflHeight) << "face II takes the height by itself";
    record(B_II_1);
    ASSERT_EQ(12830, shownId()) << "next cycle";
    advance(799);
    settle();
    EXPECT_EQ(12830, shownId());
    advance(1);
    settle();
    ASSERT_EQ(Meas::DIALOG_ID, shownId());
    EXPECT_EQ((std::vector<int>{1, 0, 0}), position());
    EXPECT_EQ("2", shownText(Meas::ADG_CYCLE_NO));
    EXPECT_DOUBLE_EQ(1.6, m_pGlob->m_dstReflHeight) << "cycle 2 takes the height by itself";

    record(B_I_2);
    record(P1_I_2);
    ASSERT_EQ(12870, shownId());
    measure(P1_II_2.hz, P1_II_2.v, P1_II_2.sd, 0);
    press(OS_KEY_REC_1);
    m_observer.clear();
    record(B_II_2);
    ASSERT_EQ(12820, shownId()) << "station reduced and stored";
    EXPECT_TRUE(beeps().empty());
    EXPECT_EQ(3, beepCount()) << "the key's click, the measurement's and the station's normal beep";
    press(OS_KEY_F1);
    ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(12427, focusedId());

    EXPECT_NEAR(1150.001060, boxtest::sysValue(84), 1e-6);
    EXPECT_NEAR(1749.999243, boxtest::sysValue(85), 1e-6);
    EXPECT_NEAR(53.500586, boxtest::sysValue(86), 1e-6);
    EXPECT_EQ("3", std::string(SysTextS(912).m_sz)) << "the station names the point it holds";
    EXPECT_EQ("", std::string(SysTextS(71).m_sz));
    EXPECT_DOUBLE_EQ(1000.0, boxtest::sysValue(424));
    EXPECT_DOUBLE_EQ(1800.0, boxtest::sysValue(425));
    EXPECT_DOUBLE_EQ(52.0, boxtest::sysValue(429));
    EXPECT_TRUE(m_pGlob->m_bIsStnFinished);
    EXPECT_FALSE(m_pGlob->m_bIsStnOccupied);
    EXPECT_FALSE(m_pGlob->m_bIsStnOriented);
    EXPECT_EQ((std::vector<int>{0, 0, 0}), position());

    const RawS order[] = {B_I_1, P1_I_1, P1_II_1, B_II_1, B_I_2, P1_I_2, P1_II_2, B_II_2};
    std::vector<FSTrvMeasC> raw;
    for (const FSTrvMeasC& meas : observations()) {
        if (!meas.getIsDifference()) {
            raw.push_back(meas);
        }
    }
    ASSERT_EQ(8u, raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(order[i].face + 1, raw[i].getMeasType());
        EXPECT_EQ(order[i].cycle, raw[i].getCycleNo());
        EXPECT_EQ(order[i].tg, raw[i].getTgNo());
        EXPECT_EQ(order[i].face, raw[i].getFace());
        EXPECT_STREQ(order[i].tg == 0 ? "2" : "3", raw[i].getPtId());
        EXPECT_NEAR(order[i].hz, raw[i].getHz(), 1e-12);
        EXPECT_DOUBLE_EQ(1.6, raw[i].getReflectorHeight());
        EXPECT_EQ('|', raw[i].getApplicationId());
    }
    EXPECT_EQ(2, countOfType(TrvMeasC::MEAS_STN_ADJ_RES));
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(TrvMeasureTest, AnObservationWhoseCorrectionsTheJobCannotTakeIsRefusedAndCountsNoTarget)
{
    openMeasuring();
    height("1.6");
    // The job's first observation brings the corrections record before it:
    // room for the observation alone is not room for both.
    FSTrvMeasC probe;
    probe.setPtId("1");
    roomtest::leaveRoom(m_job.c_str(), probe.storedLength() + FlashBlockC::ENTRY_SIZE);
    const int before = roomtest::storedRecords(m_job.c_str());
    record(B_I_1);
    EXPECT_EQ(ErrMsg6040C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    ASSERT_EQ(Meas::DIALOG_ID, shownId());
    EXPECT_EQ(before, roomtest::storedRecords(m_job.c_str())) << "nothing of it is written";
    EXPECT_EQ((std::vector<int>{0, 0, 0}), position()) << "the back sight is measured again";
    EXPECT_FALSE(m_pGlob->m_measRecIds[0][0][0].isMeasured());
    EXPECT_TRUE(observations().empty());

    roomtest::makeRoom();
    height("1.6");
    record(B_I_1);
    EXPECT_EQ((std::vector<int>{0, 1, 0}), position());
    EXPECT_EQ(before + 2, roomtest::storedRecords(m_job.c_str())) << "the corrections and the observation";
    EXPECT_EQ(1u, observations().size());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(TrvMeasureTest, AMissingHeightIsRefusedAndTheRoundRestartsAfterLeaving)
{
    openMeasuring();
    m_observer.clear();
    record(B_I_1);
    ASSERT_EQ(13015, shownId());
    EXPECT_EQ(ALARM, beeps());
    advance(1999);
    settle();
    EXPECT_EQ(13015, shownId());
    advance(1);
    settle();
    ASSERT_EQ(Meas::DIALOG_ID, shownId());
    EXPECT_EQ(Meas::ADG_REFL_HEIGHT, focusedId());
    EXPECT_TRUE(observations().empty());

    // Left after B I: entering again restarts at B in face I, and B again
    // replaces the first record.
    height("1.6");
    record(B_I_1);
    const FSAddressC first = observations().at(0).getRecId();
    press(OS_KEY_ESC);
    ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    openMeasuring();
    EXPECT_EQ((std::vector<int>{0, 0, 0}), position());
    height("1.6");
    record(B_I_1);
    ASSERT_EQ(12862, shownId());
    advance(800);
    settle();
    ASSERT_EQ(Meas::DIALOG_ID, shownId());
    FSTrvMeasC replaced;
    ASSERT_TRUE(replaced.restore(first));
    EXPECT_TRUE(replaced.isLogDeleted());
    ASSERT_EQ(1u, observations().size());
    EXPECT_EQ((std::vector<int>{0, 1, 0}), position());

    // After a completed round the next cycle starts.
    height("1.6");
    record(P1_I_1);
    measure(P1_II_1.hz, P1_II_1.v, P1_II_1.sd, 0);
    press(OS_KEY_REC_1);
    record(B_II_1);
    advance(800);
    settle();
    press(OS_KEY_ESC);
    openMeasuring();
    EXPECT_EQ((std::vector<int>{1, 0, 0}), position());
    EXPECT_DOUBLE_EQ(1.6, m_pGlob->m_dstReflHeight);
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(TrvMeasureTest, TheRecordKeyOnlyShowsWhileItMeasures)
{
    boxtest::setStatus(205, 2);
    openMeasuring();
    height("1.6");
    record(B_I_1);
    EXPECT_EQ(Meas::DIALOG_ID, shownId());
    EXPECT_TRUE(observations().empty());
    EXPECT_EQ((std::vector<int>{0, 0, 0}), position());
    EXPECT_NEAR(B_I_1.hz, m_pGlob->m_angHzCorrected, 1e-12);
}

TEST_F(TrvMeasureTest, AFailed2CKeptByTheUserEndsTheStation)
{
    reachFailed2C();
    press(OS_KEY_F1);
    ASSERT_EQ(12820, shownId());
    press(OS_KEY_F1);
    ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    EXPECT_NEAR(1150.001060, boxtest::sysValue(84), 1e-6);
    EXPECT_EQ(2, countOfType(TrvMeasC::MEAS_STN_ADJ_RES));
}

TEST_F(TrvMeasureTest, AFailed2CRedoneRestartsTheProposedCycle)
{
    reachFailed2C();
    m_observer.clear();
    press(OS_KEY_F2);
    ASSERT_EQ(12989, shownId());
    EXPECT_TRUE(beeps().empty()) << "normal beep";
    EXPECT_EQ("2", shownText(12990));
    press(OS_KEY_F1);
    expectCycle2Restarted();
}

// The box takes any cycle up to 6; the sequence stays within the traverse.
TEST_F(TrvMeasureTest, AFailed2CRedoneFromACycleBeyondTheTraverseRestartsItsLastCycle)
{
    reachFailed2C();
    press(OS_KEY_F2);
    type(12989, 12990, "5");
    press(OS_KEY_F1);
    expectCycle2Restarted();
}

TEST_F(TrvMeasureTest, AFailed2CWhoseRedoTimesOutMeasuresFaceIIAgain)
{
    reachFailed2C();
    press(OS_KEY_F2);
    ASSERT_EQ(12989, shownId());
    advance(800);
    settle();
    ASSERT_EQ(Meas::DIALOG_ID, shownId());
    EXPECT_EQ((std::vector<int>{1, 1, 1}), position());
    EXPECT_EQ("3", shownText(Meas::ADG_TG_ID));
    for (int tg = 0; tg < 2; ++tg) {
        EXPECT_FALSE(m_pGlob->m_measRecIds[1][tg][1].isMeasured());
        EXPECT_TRUE(m_pGlob->m_measRecIds[1][tg][0].isMeasured());
    }
}

// The back sight aimed in face II while the fore sight is due: box 12835
// with the alarm, and nothing of the sight in the job nor in the table; the
// fore sight taken then goes in as if the wrong one had never come.
TEST_F(TrvMeasureTest, AWrongTargetInFaceIIIsRefusedBeforeAnythingOfItIsStored)
{
    openMeasuring();
    height("1.6");
    record(B_I_1);
    height("1.6");
    record(P1_I_1);
    ASSERT_EQ(12870, shownId());
    measure(B_II_1.hz, B_II_1.v, B_II_1.sd, 0);
    ASSERT_EQ(Meas::DIALOG_ID, shownId());
    m_observer.clear();
    press(OS_KEY_REC_1);
    ASSERT_EQ(12835, shownId());
    EXPECT_EQ(ALARM, beeps());
    EXPECT_EQ(2u, observations().size()) << "B I and P1 I only";
    EXPECT_FALSE(m_pGlob->m_measRecIds[0][1][1].isMeasured());
    EXPECT_FALSE(m_pGlob->m_measRecIds[0][1][1].getRecId().isValid());
    press(OS_KEY_F1);
    ASSERT_EQ(Meas::DIALOG_ID, shownId());
    EXPECT_EQ((std::vector<int>{0, 1, 1}), position());
    EXPECT_EQ("3", shownText(Meas::ADG_TG_ID));

    record(P1_II_1);
    ASSERT_EQ(Meas::DIALOG_ID, shownId()) << "no box: no observation of P1 in face II exists";
    EXPECT_EQ((std::vector<int>{0, 0, 1}), position());
    const std::vector<FSTrvMeasC> stored = observations();
    ASSERT_EQ(3u, stored.size());
    EXPECT_STREQ("3", stored[2].getPtId());
    EXPECT_EQ(1, stored[2].getFace());
    EXPECT_NEAR(P1_II_1.hz, stored[2].getHz(), 1e-12);
    EXPECT_NEAR(P1_II_1.sd, stored[2].getSlopeDist(), 1e-4);
    EXPECT_EQ(stored[2].getRecId(), m_pGlob->m_measRecIds[0][1][1].getRecId());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// Face II measured again after a failed 2C: a wrong target then neither
// replaces the older observation in the job nor fills the cleared slot.
TEST_F(TrvMeasureTest, AWrongTargetMeasuringFaceIIAgainLeavesTheOlderObservation)
{
    reachFailed2C();
    press(OS_KEY_F2);
    advance(800);
    settle();
    ASSERT_EQ((std::vector<int>{1, 1, 1}), position());
    const std::vector<FSTrvMeasC> before = observations();
    record(B_II_2);
    ASSERT_EQ(12835, shownId());
    press(OS_KEY_F1);
    ASSERT_EQ(Meas::DIALOG_ID, shownId());
    const std::vector<FSTrvMeasC> after = observations();
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(before[i].getRecId(), after[i].getRecId()) << i;
    }
    EXPECT_FALSE(m_pGlob->m_measRecIds[1][1][1].isMeasured());
    EXPECT_EQ((std::vector<int>{1, 1, 1}), position());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(TrvMeasureTest, OrientingOnTheBackSightMakesItReadTheChosenDirection)
{
    openMeasuring();
    m_observer.clear();
    press(OS_KEY_F4);
    press(OS_KEY_F1);
    ASSERT_EQ(TrvSetOriDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(3, beepCount()) << "two clicks and the normal beep";
    press(OS_KEY_F2);
    m_observer.clear();
    press(OS_KEY_F3);
    ASSERT_EQ(Meas::DIALOG_ID, shownId());
    EXPECT_EQ(2, beepCount()) << "the click and the normal beep";
    EXPECT_NEAR(6.038206644052716, boxtest::sysValue(21), 1e-12);
    EXPECT_NEAR(0.2449786631268707, m_pGlob->m_angHzCorr, 1e-12);
    EXPECT_NEAR(0.0, std::remainder(m_pGlob->m_angHzCorrected, 2 * M_PI), 1e-9);
    EXPECT_TRUE(m_pGlob->m_bIsStnOriented);
    EXPECT_NEAR(0.2449786631268707, m_pGlob->m_angHzCorrOfCycle[0], 1e-12);

    // Not in the middle of a round.
    height("1.6");
    record(B_I_1);
    m_observer.clear();
    press(OS_KEY_F4);
    press(OS_KEY_F1);
    EXPECT_EQ(Meas::DIALOG_ID, shownId());
    EXPECT_EQ(ALARM, beeps());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// After a set-up whose sights were all in face II the instrument reads its
// circle as one set in face II (121 = 1). The traverse sets its circle for
// face I, on loading the station and on orienting it, so that the back
// sight it oriented to 0 is stored at 0, not half a circle on.
TEST_F(TrvMeasureTest, TheCircleIsSetForFaceIWhateverSetUpCameBefore)
{
    boxtest::setStatus(121, 1);
    openMeasuring();
    EXPECT_EQ(0, boxtest::status(121)) << "the station loaded";
    boxtest::setStatus(121, 1);
    orientOnBackSight();
    EXPECT_EQ(0, boxtest::status(121)) << "the station oriented";
    height("1.6");
    record(B_I_1);
    std::vector<FSTrvMeasC> stored = observations();
    ASSERT_EQ(1u, stored.size());
    // Its sight lies 4" off the bearing the circle was set to.
    EXPECT_NEAR(0.0, std::remainder(stored[0].getHz(), 2 * M_PI), 1e-4) << stored[0].getHz();
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// The station end moves 84 to 86 on to the fore sight for the next station.
// Left there, every program after the traverse would record from a point
// the instrument never stood on; left, the traverse puts the station it
// ended back. Taken over again, it goes on with the next station.
TEST_F(TrvMeasureTest, AStationEndedStaysInForceWhenTheTraverseIsLeftAndGoesOnWhenTakenOver)
{
    openMeasuring();
    measureFirstCycle();
    measureSecondCycle();
    ASSERT_EQ(12820, shownId());
    press(OS_KEY_F1);
    ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    EXPECT_NEAR(1150.001060, boxtest::sysValue(84), 1e-6) << "the next station while the traverse runs";

    // Taken over in the settings without a change: the next station, with
    // the one ended as its back sight.
    for (const std::uint16_t id : {84, 85, 86, 424, 425, 429}) {
        ASSERT_EQ(0, SPL_SetSysValue(id, 0.0, false));
    }
    press(osDigit(1));
    ASSERT_EQ(TrvSettingDlgC::DIALOG_ID, shownId());
    press(OS_KEY_F4);
    ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    EXPECT_NEAR(1150.001060, boxtest::sysValue(84), 1e-6);
    EXPECT_NEAR(1749.999243, boxtest::sysValue(85), 1e-6);
    EXPECT_NEAR(53.500586, boxtest::sysValue(86), 1e-6);
    EXPECT_EQ("3", std::string(SysTextS(912).m_sz));
    EXPECT_DOUBLE_EQ(1000.0, boxtest::sysValue(424));
    EXPECT_DOUBLE_EQ(1800.0, boxtest::sysValue(425));
    EXPECT_DOUBLE_EQ(52.0, boxtest::sysValue(429));

    // Left before a station is occupied or a sight recorded: the take-over
    // occupied nothing, and the set-up it found (the zeroed values standing
    // for another program's) comes back whole.
    ASSERT_EQ(0, SPL_SetSysValue(88, 1.4, false));
    press(OS_KEY_ESC);
    press(OS_KEY_ESC);
    for (int i = 0; i < 2 && YantelC::getInstance()->getActiveAppl() == m_pAppl; ++i) {
        press(OS_KEY_F1);
    }
    ASSERT_NE(static_cast<ApplicationC*>(m_pAppl), YantelC::getInstance()->getActiveAppl());
    for (const std::uint16_t id : {84, 85, 86, 424, 425, 429}) {
        EXPECT_EQ(0.0, boxtest::sysValue(id)) << id;
    }
    EXPECT_EQ("3", std::string(SysTextS(912).m_sz));
    EXPECT_DOUBLE_EQ(1.55, boxtest::sysValue(88)) << "the height found at the take-over";
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// Left while a station is occupied: the station already in force stays.
TEST_F(TrvMeasureTest, AStationOccupiedStaysInForceWhenTheTraverseIsLeft)
{
    openMeasuring();
    height("1.6");
    record(B_I_1);
    press(OS_KEY_ESC);
    ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    press(OS_KEY_ESC);
    press(OS_KEY_ESC);
    for (int i = 0; i < 2 && YantelC::getInstance()->getActiveAppl() == m_pAppl; ++i) {
        press(OS_KEY_F1);
    }
    ASSERT_NE(static_cast<ApplicationC*>(m_pAppl), YantelC::getInstance()->getActiveAppl());
    EXPECT_DOUBLE_EQ(1000.0, boxtest::sysValue(84));
    EXPECT_EQ("1", std::string(SysTextS(912).m_sz));
    EXPECT_DOUBLE_EQ(1.55, boxtest::sysValue(88));
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// The corrected Hz reads as the measure page reads a direction: counted
// the other way round with the Hz direction counter-clockwise.
TEST_F(TrvMeasureTest, CorrectedHzReadsAsTheCircleCountsIt)
{
    openMeasuring();
    double shown[2] = {};
    for (const std::int16_t direction : {0, 1}) {
        SCOPED_TRACE(direction);
        boxtest::setStatus(171, direction);
        measure(1.0, 1.5, 50.0, 0);
        const std::string text = shownText(Meas::ADG_HZ);
        ASSERT_NE(std::string::npos, text.find(" g")) << text;
        shown[direction] = std::stod(text);
    }
    EXPECT_GT(shown[0], 0.0);
    EXPECT_NEAR(400.0, shown[0] + shown[1], 2e-4) << shown[0] << " and " << shown[1];
}

TEST_F(TrvMeasureTest, AFirstStationWithoutBackSightCoordinatesTakesTheStartAzimuth)
{
    ASSERT_EQ(0, SPL_SetSysValue(424, HUGE_VAL, false));
    ASSERT_EQ(0, SPL_SetSysValue(425, HUGE_VAL, false));
    ASSERT_EQ(0, SPL_SetSysValue(21, 1.0, false));
    m_observer.clear();
    openMeasuring();
    EXPECT_TRUE(beeps().empty());
    EXPECT_NEAR(currentTrv().getStartAzimuth(), boxtest::sysValue(21), 1e-12);
}

TEST_F(TrvMeasureTest, ALaterStationWithoutBackSightCoordinatesCannotBeOrientedButIsMarkedSo)
{
    openMeasuring();
    measureFirstCycle();
    measureSecondCycle();
    press(OS_KEY_F1);
    ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    // P1 occupied next, towards P2 (4); its back sight A has lost its
    // coordinates.
    press(osDigit(2));
    type(12470, 12476, "4");
    type(12470, 12483, "1.6");
    press(OS_KEY_F4);
    ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    ASSERT_EQ(1, m_pGlob->m_sCurrStnNr);
    ASSERT_EQ(0, SPL_SetSysValue(424, HUGE_VAL, false));
    ASSERT_EQ(0, SPL_SetSysValue(425, HUGE_VAL, false));

    m_observer.clear();
    press(osDigit(3));
    ASSERT_EQ(12945, shownId()) << "on loading";
    EXPECT_EQ(ALARM, beeps());
    press(OS_KEY_F1);
    ASSERT_EQ(Meas::DIALOG_ID, shownId());
    EXPECT_EQ("3", shownText(Meas::ADG_STN_ID));
    press(OS_KEY_F4);
    press(OS_KEY_F1);
    ASSERT_EQ(TrvSetOriDlgC::DIALOG_ID, shownId());
    press(OS_KEY_F2);
    press(OS_KEY_F3);
    ASSERT_EQ(12945, shownId()) << "on orienting";
    press(OS_KEY_F1);
    ASSERT_EQ(Meas::DIALOG_ID, shownId());
    EXPECT_TRUE(m_pGlob->m_bIsStnOriented);
    EXPECT_NEAR(0.0, std::remainder(m_pGlob->m_angHzCorrected, 2 * M_PI), 1e-9);
}

TEST_F(TrvMeasureTest, SideShotsNeedAnOrientedStation)
{
    openMeasuring();
    m_observer.clear();
    press(OS_KEY_F4);
    press(OS_KEY_F2);
    ASSERT_EQ(12940, shownId());
    EXPECT_EQ(ALARM, beeps());
    press(OS_KEY_F1);
    EXPECT_EQ(Meas::DIALOG_ID, shownId());
}

TEST_F(TrvMeasureTest, TheCycleChangesOnlyAtTheStartOfARoundAndWithinTheTraverse)
{
    openMeasuring();
    m_observer.clear();
    enter(Meas::ADG_CYCLE_NO, "3");
    EXPECT_EQ(12920, shownId());
    EXPECT_EQ(ALARM, beeps());
    press(OS_KEY_F1);
    EXPECT_EQ("1", shownText(Meas::ADG_CYCLE_NO));
    enter(Meas::ADG_CYCLE_NO, "2");
    EXPECT_EQ((std::vector<int>{1, 0, 0}), position());
    enter(Meas::ADG_CYCLE_NO, "1");
    height("1.6");
    record(B_I_1);
    m_observer.clear();
    enter(Meas::ADG_CYCLE_NO, "2");
    EXPECT_EQ(12925, shownId());
    EXPECT_EQ(ALARM, beeps());
    press(OS_KEY_F1);
    EXPECT_EQ("1", shownText(Meas::ADG_CYCLE_NO));
    EXPECT_EQ((std::vector<int>{0, 1, 0}), position());
}

// ---------------------------------------------------------------------------
// Side shots

class TrvSideShotTest : public TrvMeasureTest {
protected:
    using Side = TrvMeasSideShotPtDlgC;

    // The station oriented on its back sight, then the side shots opened.
    void openSideShots()
    {
        openMeasuring();
        orientOnBackSight();
        press(OS_KEY_ESC);
        ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
        press(osDigit(4));
        ASSERT_EQ(Side::DIALOG_ID, shownId());
    }

    void storeShot(std::int16_t i_sStnNo, std::int16_t i_sShotNo)
    {
        FSTrvSideShotMeasC shot;
        shot.setJobName(m_job.c_str());
        shot.setTrvNo(0);
        shot.setStnNo(i_sStnNo);
        shot.setShotNo(i_sShotNo);
        shot.setMeasType(TrvMeasC::MEAS_MEASURED_1);
        shot.setPtId("9");
        ASSERT_TRUE(shot.store());
    }

    std::vector<FSTrvSideShotMeasC> shots() const
    {
        std::vector<FSTrvSideShotMeasC> found;
        FSTrvSideShotMeasIteratorC it;
        it.start(m_job.c_str());
        for (int i = 0; i < it.total(); ++i, it.next()) {
            FSTrvSideShotMeasC shot;
            if (shot.restore(it.current()) && !shot.isLogDeleted()) {
                found.push_back(shot);
            }
        }
        return found;
    }

    // The focus on a button, then ENTER: down to the row of buttons, along
    // it to the one.
    void button(AdgetC::IdT i_id)
    {
        const auto onButton = [this]() {
            return focusedId() >= Side::BTN_MEASURE_RECORD && focusedId() <= Side::BTN_LEAVE;
        };
        for (int i = 0; i < 8 && !onButton(); ++i) {
            press(OS_KEY_DOWN);
        }
        for (int i = 0; i < 8 && focusedId() != i_id; ++i) {
            press(OS_KEY_RIGHT);
        }
        ASSERT_EQ(i_id, focusedId());
        press(OS_KEY_ENTER);
    }
};

TEST_F(TrvSideShotTest, ASideShotIsRecordedFromTheOrientedStationWithItsTypedIdAndHeight)
{
    openSideShots();
    EXPECT_NEAR(0.2449786631268707, m_pGlob->m_angHzCorr, 1e-12);
    type(Side::DIALOG_ID, Side::ADG_PT_ID, "7");
    type(Side::DIALOG_ID, Side::ADG_REFL_HEIGHT, "1.7");
    EXPECT_DOUBLE_EQ(1.7, boxtest::sysValue(87));
    measure(1.0, 1.5, 50.0, 0);
    button(Side::BTN_MEASURE_RECORD);
    ASSERT_EQ(Side::DIALOG_ID, shownId());
    const std::vector<FSTrvSideShotMeasC> stored = shots();
    ASSERT_EQ(1u, stored.size());
    const FSTrvSideShotMeasC& shot = stored[0];
    EXPECT_EQ(0, shot.getTrvNo());
    EXPECT_EQ(0, shot.getStnNo());
    EXPECT_EQ(0, shot.getShotNo());
    EXPECT_EQ(TrvMeasC::MEAS_MEASURED_1, shot.getMeasType());
    EXPECT_FALSE(shot.getIsDifference());
    EXPECT_STREQ("7", shot.getPtId());
    EXPECT_NEAR(1.2449786631268707, shot.getHz(), 1e-12);
    EXPECT_DOUBLE_EQ(1.7, shot.getReflectorHeight());
    EXPECT_EQ('|', shot.getApplicationId());
    EXPECT_EQ("------", shownText(Side::ADG_PT_ID)) << "the next side shot needs its id";

    // Without an id a measurement is refused, without a beep.
    boxtest::setStatus(205, 2);
    m_observer.clear();
    press(OS_KEY_REC_1);
    EXPECT_EQ(12760, shownId());
    EXPECT_TRUE(beeps().empty());
    press(OS_KEY_F1);

    // Recorded twice without measuring: the next numbers, no id.
    button(Side::BTN_RECORD);
    button(Side::BTN_RECORD);
    const std::vector<FSTrvSideShotMeasC> more = shots();
    ASSERT_EQ(3u, more.size());
    EXPECT_EQ(1, more[1].getShotNo());
    EXPECT_EQ(2, more[2].getShotNo());
    EXPECT_STREQ("", more[2].getPtId());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(TrvSideShotTest, ASideShotWhoseCodeTheJobCannotTakeIsRefusedWholeAndRecordedOnceThereIsRoom)
{
    openSideShots();
    type(Side::DIALOG_ID, Side::ADG_PT_ID, "7");
    type(Side::DIALOG_ID, Side::ADG_REFL_HEIGHT, "1.7");
    measure(1.0, 1.5, 50.0, 0);
    CseDataC* const pCoding = getCodingData();
    pCoding->setApplId(TraverseApplC::APPL_ID);
    pCoding->setCodePending(true);
    // Room for the shot, not for the shot and its code.
    FSTrvSideShotMeasC probe;
    probe.setPtId("7");
    roomtest::leaveRoom(m_job.c_str(), probe.storedLength() + FlashBlockC::ENTRY_SIZE);
    const int before = roomtest::storedRecords(m_job.c_str());
    m_observer.clear();
    button(Side::BTN_MEASURE_RECORD);
    EXPECT_EQ(ErrMsg6040C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    ASSERT_EQ(Side::DIALOG_ID, shownId());
    EXPECT_EQ(before, roomtest::storedRecords(m_job.c_str())) << "nothing of the shot is written";
    EXPECT_TRUE(shots().empty());
    EXPECT_TRUE(pCoding->isCodePending()) << "the code waits for its shot";
    EXPECT_EQ("7", shownText(Side::ADG_PT_ID)) << "the shot keeps its id";

    roomtest::makeRoom();
    button(Side::BTN_RECORD);
    ASSERT_EQ(Side::DIALOG_ID, shownId());
    const std::vector<FSTrvSideShotMeasC> stored = shots();
    ASSERT_EQ(1u, stored.size());
    EXPECT_EQ(0, stored[0].getShotNo()) << "the refused shot counted no number";
    EXPECT_STREQ("7", stored[0].getPtId());
    EXPECT_EQ(before + 3, roomtest::storedRecords(m_job.c_str())) << "the shot, the code's attributes, the code";
    EXPECT_FALSE(pCoding->isCodePending());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(TrvSideShotTest, ANewVisitNumbersOnFromTheStationsNewestSideShot)
{
    for (std::int16_t n = 0; n < 5; ++n) {
        storeShot(0, n);
    }
    storeShot(1, 9);
    openSideShots();
    type(Side::DIALOG_ID, Side::ADG_PT_ID, "7");
    type(Side::DIALOG_ID, Side::ADG_REFL_HEIGHT, "1.7");
    measure(1.0, 1.5, 50.0, 0);
    button(Side::BTN_MEASURE_RECORD);
    EXPECT_EQ(5, shots().back().getShotNo());
}

TEST_F(TrvSideShotTest, AStoredSideShotOfTheSameNumberAndFaceIsReplaced)
{
    storeShot(0, 1);
    storeShot(0, 0);
    const FSAddressC first = shots().at(0).getRecId();
    openSideShots();
    type(Side::DIALOG_ID, Side::ADG_REFL_HEIGHT, "1.7");
    button(Side::BTN_RECORD);
    ASSERT_EQ(12862, shownId());
    advance(800);
    settle();
    ASSERT_EQ(Side::DIALOG_ID, shownId());
    FSTrvSideShotMeasC old;
    ASSERT_TRUE(old.restore(first));
    EXPECT_TRUE(old.isLogDeleted());
    EXPECT_EQ(2u, shots().size());
}

TEST_F(TrvSideShotTest, AMeasurementInFaceIIIsRefusedUntilFaceIComes)
{
    openSideShots();
    type(Side::DIALOG_ID, Side::ADG_PT_ID, "7");
    type(Side::DIALOG_ID, Side::ADG_REFL_HEIGHT, "1.7");
    measure(1.0, 2 * M_PI - 1.5, 50.0, 0);
    boxtest::setStatus(205, 2);
    m_observer.clear();
    press(OS_KEY_REC_1);
    ASSERT_EQ(12805, shownId());
    EXPECT_EQ(ALARM, beeps());
    advance(10000);
    settle();
    EXPECT_EQ(12805, shownId());
    measure(1.0, 1.5, 50.0, 0);
    EXPECT_EQ(Side::DIALOG_ID, shownId());
    EXPECT_TRUE(shots().empty());
}

// A distance that fails is no side shot: measure and record stores nothing,
// and the record button refuses the values the instrument then holds until
// a new measurement comes.
TEST_F(TrvSideShotTest, AFailedDistanceRecordsNoSideShotUntilANewMeasurement)
{
    const DistanceOsS saved = distanceOs();
    DistanceOsS failing = saved;
    // The distance failed (1294).
    failing.m_pfnMeasureAndWait = [](std::int32_t) { return RcT{1294}; };
    openSideShots();
    type(Side::DIALOG_ID, Side::ADG_PT_ID, "7");
    type(Side::DIALOG_ID, Side::ADG_REFL_HEIGHT, "1.7");
    measure(1.0, 1.5, 50.0, 0);
    button(Side::BTN_MEASURE);

    setDistanceOs(failing);
    button(Side::BTN_MEASURE_RECORD);
    EXPECT_NE(Side::DIALOG_ID, shownId()) << "the measuring routine's box";
    press(OS_KEY_ESC);
    setDistanceOs(saved);
    ASSERT_EQ(Side::DIALOG_ID, shownId());
    EXPECT_TRUE(shots().empty());
    EXPECT_EQ("7", shownText(Side::ADG_PT_ID)) << "the id waits for the side shot";

    button(Side::BTN_RECORD);
    ASSERT_EQ(12950, shownId());
    press(OS_KEY_F1);
    EXPECT_TRUE(shots().empty());

    measure(1.0, 1.5, 50.0, 0);
    button(Side::BTN_RECORD);
    ASSERT_EQ(1u, shots().size());
    EXPECT_STREQ("7", shots()[0].getPtId());
}

// Measured on one point, the telescope turned to another with angles only:
// the instrument holds the first point's distance and E, N, H under the
// second sight's angles. Record refuses them with the alarm, stores nothing
// and keeps the number and the id; the second point measured on its own is
// then recorded with its own distance.
TEST_F(TrvSideShotTest, TheHeldDistanceOfAnotherSightIsNoSideShot)
{
    openSideShots();
    const double hzCorr = m_pGlob->m_angHzCorr;
    type(Side::DIALOG_ID, Side::ADG_PT_ID, "7");
    type(Side::DIALOG_ID, Side::ADG_REFL_HEIGHT, "1.7");
    measure(1.0, 1.5, 50.0, 0);
    button(Side::BTN_MEASURE);
    postMeasurement(1.3, 1.45, false, 0.0, 0);
    settle();
    m_observer.clear();
    button(Side::BTN_RECORD);
    ASSERT_EQ(12950, shownId());
    EXPECT_EQ(ALARM, beeps());
    press(OS_KEY_F1);
    ASSERT_EQ(Side::DIALOG_ID, shownId());
    EXPECT_TRUE(shots().empty());
    EXPECT_EQ("7", shownText(Side::ADG_PT_ID)) << "the id waits for the side shot";

    measure(1.3, 1.45, 60.0, 0);
    button(Side::BTN_MEASURE);
    button(Side::BTN_RECORD);
    const std::vector<FSTrvSideShotMeasC> stored = shots();
    ASSERT_EQ(1u, stored.size());
    EXPECT_EQ(0, stored[0].getShotNo()) << "the refusal took no number";
    EXPECT_STREQ("7", stored[0].getPtId());
    EXPECT_NEAR(1.3 + hzCorr, stored[0].getHz(), 1e-12);
    EXPECT_DOUBLE_EQ(1.45, stored[0].getV());
    EXPECT_NEAR(60.0, stored[0].getSlopeDist(), 1e-3);
    EXPECT_NEAR(60.0 * std::sin(1.45), stored[0].getHorizDist(), 1e-3);
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// With no distance held, Record takes the side shot by its angles alone, as
// before. Measure and record measures the sight it records: turned with
// angles only to where no distance comes back, it stores nothing.
TEST_F(TrvSideShotTest, WithoutAHeldDistanceASideShotIsRecordedByItsAngles)
{
    openSideShots();
    type(Side::DIALOG_ID, Side::ADG_PT_ID, "7");
    type(Side::DIALOG_ID, Side::ADG_REFL_HEIGHT, "1.7");
    postMeasurement(1.3, 1.45, false, 0.0, 0);
    settle();
    button(Side::BTN_RECORD);
    ASSERT_EQ(Side::DIALOG_ID, shownId());
    std::vector<FSTrvSideShotMeasC> stored = shots();
    ASSERT_EQ(1u, stored.size());
    EXPECT_DOUBLE_EQ(1.45, stored[0].getV());
    EXPECT_EQ(HUGE_VAL, stored[0].getSlopeDist());

    type(Side::DIALOG_ID, Side::ADG_PT_ID, "8");
    measure(1.0, 1.5, 50.0, 0);
    postMeasurement(1.3, 1.45, false, 0.0, 0);
    settle();
    button(Side::BTN_MEASURE_RECORD);
    EXPECT_NE(Side::DIALOG_ID, shownId()) << "the measuring routine's box";
    press(OS_KEY_ESC);
    ASSERT_EQ(Side::DIALOG_ID, shownId());
    EXPECT_EQ(1u, shots().size());
    EXPECT_EQ("8", shownText(Side::ADG_PT_ID));
}

// A distance that fails is no observation, by the record key and by the
// softkey that measures all; the softkey that takes what the instrument
// holds refuses it too, until a new measurement comes.
TEST_F(TrvMeasureTest, AFailedDistanceIsNoObservationUntilANewMeasurement)
{
    const DistanceOsS saved = distanceOs();
    DistanceOsS failing = saved;
    // The distance failed (1294).
    failing.m_pfnMeasureAndWait = [](std::int32_t) { return RcT{1294}; };
    openMeasuring();
    height("1.6");
    measure(B_I_1.hz, B_I_1.v, B_I_1.sd, 0);
    press(OS_KEY_F3); // DIST: a good distance first

    // Each box over the back sight's first observation asks for its height
    // again.
    for (const std::uint16_t key : {OS_KEY_REC_1, OS_KEY_F1}) {
        SCOPED_TRACE(key);
        height("1.6");
        setDistanceOs(failing);
        press(key);
        EXPECT_NE(Meas::DIALOG_ID, shownId()) << "the measuring routine's box";
        press(OS_KEY_ESC);
        setDistanceOs(saved);
        ASSERT_EQ(Meas::DIALOG_ID, shownId());
        EXPECT_TRUE(observations().empty());
        EXPECT_EQ((std::vector<int>{0, 0, 0}), position());
    }

    height("1.6");
    m_observer.clear();
    press(OS_KEY_F2); // REC: the values the instrument holds
    ASSERT_EQ(12950, shownId());
    EXPECT_EQ(ALARM, beeps());
    press(OS_KEY_F1);
    EXPECT_TRUE(observations().empty());

    height("1.6");
    measure(B_I_1.hz, B_I_1.v, B_I_1.sd, 0);
    press(OS_KEY_F2);
    EXPECT_EQ(1u, observations().size());
    EXPECT_EQ((std::vector<int>{0, 1, 0}), position());
}

// The softkey that records what the instrument holds, after DIST on the
// back sight and the fore sight aimed with angles only: the held distance
// is the back sight's, and its angles and point would be stored as the
// fore sight. Refused, nothing stored; the fore sight measured on its own
// is then taken in both faces and the face pair agrees.
TEST_F(TrvMeasureTest, TheHeldValuesOfAnotherSightAreNoObservationOfTheTarget)
{
    openMeasuring();
    height("1.6");
    record(B_I_1);
    ASSERT_EQ((std::vector<int>{0, 1, 0}), position());
    height("1.6");
    postMeasurement(P1_I_1.hz, P1_I_1.v, false, 0.0, 0);
    settle();
    m_observer.clear();
    press(OS_KEY_F2); // REC
    ASSERT_EQ(12950, shownId());
    EXPECT_EQ(ALARM, beeps());
    press(OS_KEY_F1);
    ASSERT_EQ(Meas::DIALOG_ID, shownId());
    EXPECT_EQ(1u, observations().size());
    EXPECT_EQ((std::vector<int>{0, 1, 0}), position()) << "still on the fore sight";

    // The fore sight with its distance, DIST, then REC with no sight
    // between: taken.
    measure(P1_I_1.hz, P1_I_1.v, P1_I_1.sd, 0);
    press(OS_KEY_F3);
    press(OS_KEY_F2);
    ASSERT_EQ(12870, shownId()) << "change face";
    // A posted sight with its distance, DIST, then REC: taken.
    measure(P1_II_1.hz, P1_II_1.v, P1_II_1.sd, 0);
    ASSERT_EQ(Meas::DIALOG_ID, shownId());
    press(OS_KEY_F3);
    press(OS_KEY_F2);
    ASSERT_EQ(Meas::DIALOG_ID, shownId()) << "the face pair agrees";
    EXPECT_EQ((std::vector<int>{0, 0, 1}), position());
    record(B_II_1);

    const std::vector<FSTrvMeasC> recorded = observations();
    ASSERT_EQ(4u, recorded.size());
    for (const auto& [index, raw] : {std::pair{1, P1_I_1}, {2, P1_II_1}}) {
        SCOPED_TRACE(index);
        EXPECT_STREQ("3", recorded[index].getPtId());
        EXPECT_NEAR(raw.hz, recorded[index].getHz(), 1e-12);
        EXPECT_DOUBLE_EQ(raw.v, recorded[index].getV());
        EXPECT_NEAR(raw.sd, recorded[index].getSlopeDist(), 1e-3);
    }
    EXPECT_STREQ("2", recorded[3].getPtId());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// With no distance held the softkey records the target by its angles alone.
TEST_F(TrvMeasureTest, WithoutAHeldDistanceTheTargetIsRecordedByItsAngles)
{
    openMeasuring();
    height("1.6");
    postMeasurement(B_I_1.hz, B_I_1.v, false, 0.0, 0);
    settle();
    press(OS_KEY_F2);
    const std::vector<FSTrvMeasC> recorded = observations();
    ASSERT_EQ(1u, recorded.size());
    EXPECT_NEAR(B_I_1.hz, recorded[0].getHz(), 1e-12);
    EXPECT_DOUBLE_EQ(B_I_1.v, recorded[0].getV());
    EXPECT_EQ(HUGE_VAL, recorded[0].getSlopeDist());
    EXPECT_EQ((std::vector<int>{0, 1, 0}), position());
}

// The orientation's correction is the traverse's own: the free station's
// limit in 433 stays as saved, and the next station, not oriented, reads
// the circle as it stands.
TEST_F(TrvMeasureTest, TheHzCorrectionEndsWithItsStationAndLeavesTheFreeStationsLimit)
{
    constexpr double LIMIT = 0.000291;
    ASSERT_EQ(0, SPL_SetSysValue(433, LIMIT, false));
    openMeasuring();
    orientOnBackSight();
    EXPECT_NEAR(0.2449786631268707, m_pGlob->m_angHzCorr, 1e-12);
    measureFirstCycle();
    measureSecondCycle();
    press(OS_KEY_F1);
    ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(0.0, m_pGlob->m_angHzCorr);
    EXPECT_EQ(LIMIT, boxtest::sysValue(433));

    press(osDigit(2));
    type(12470, 12476, "4");
    type(12470, 12483, "1.6");
    press(OS_KEY_F4);
    ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    openMeasuring();
    height("1.6");
    record(B_I_1);
    const std::vector<FSTrvMeasC> recorded = observations();
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(1, recorded.back().getStnNo());
    EXPECT_NEAR(B_I_1.hz, recorded.back().getHz(), 1e-12) << "the circle as it reads";
    EXPECT_EQ(LIMIT, boxtest::sysValue(433));
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

} // namespace
