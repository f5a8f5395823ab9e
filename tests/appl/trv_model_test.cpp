// The traverse model on the simulated flash: the observation's validity,
// the single station result and how saving it replaces the earlier result
// of each target while leaving every other observation alone.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

#include "appl/com/com_msg.h"
#include "room_fixture.h"
#include "trv_fixture.h"
#include "lib_appl/Trv/trv_model.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_trv.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

// Unset numbers hold HUGE_VAL. It is infinity on IEEE platforms and equals itself, which NaN would
// not, so EXPECT_EQ can compare against it directly.
constexpr double U = HUGE_VAL;
using trvtest::JOB;

// The live observations of the job, oldest first.
std::vector<FSTrvMeasC> liveObservations()
{
    // The job is read again on each call, so a call after save() sees the new state. A record that
    // fails to restore is reported but still pushed, so the size stays equal to the iterator's
    // total. gtest's ASSERT macros are ruled out here because they need a void function.
    std::vector<FSTrvMeasC> records;
    FSTrvMeasIteratorC it;
    it.start(JOB, false);
    const int nTotal = it.total();
    for (int i = 0; i < nTotal; ++i) {
        FSTrvMeasC record;
        EXPECT_TRUE(record.restore(it.current()));
        records.push_back(record);
        it.next();
    }
    return records;
}

int countLive(std::int16_t i_trv, std::int16_t i_stn, std::int16_t i_tg, signed char i_type)
{
    int n = 0;
    for (const FSTrvMeasC& r : liveObservations()) {
        // The four tests together give a bool, which adds 1 for a full match and 0 otherwise. A
        // result saved twice without replacing the first would count as 2.
        n += r.getTrvNo() == i_trv && r.getStnNo() == i_stn && r.getTgNo() == i_tg && r.getMeasType() == i_type;
    }
    return n;
}

FSAddressC storeObservation(std::int16_t i_stn, std::int16_t i_tg, signed char i_type, const char* i_pId)
{
    // The final 0.25 comes back as the record's getHz(), which lets a test tell an observation
    // stored here from one written by save().
    return trvtest::storeMeas(i_stn, -1, i_type == TrvMeasC::MEAS_MEASURED_2 ? 1 : 0, i_tg, i_pId, i_type, 0.25);
}

// Entry i_tg of i_result as the reduction fills it.
void fill(TrvStnResultC& io_result, int i_tg, const char* i_pId, double i_hz)
{
    // East, north and height are left alone and so keep HUGE_VAL. The difference flag and the
    // measurement type are not set either: the entry must already carry them from the construction
    // of the result.
    TrvMeasC& entry = io_result.m_MeasResult[i_tg];
    entry.setTrvNo(0);
    entry.setStnNo(1);
    entry.setTgNo(static_cast<std::int16_t>(i_tg));
    entry.setPtId(i_pId);
    entry.setHz(i_hz);
    entry.setV(1.5);
    entry.setSlopeDist(120.5);
    entry.setHorizDist(120.0);
    entry.setReflectorHeight(1.6);
}

class TrvModelTest : public trvtest::TrvJobTest {
protected:
    void TearDown() override
    {
        // The single result would otherwise outlive the test and hand its filled entries to the
        // next one. It goes before the base class takes down the rest of the fixture.
        TrvStnResultC::deleteInstance();
        TrvJobTest::TearDown();
    }
};

TEST_F(TrvModelTest, ObservationValidityDependsOnTheDifferenceFlag)
{
    TrvMeasC meas;
    EXPECT_TRUE(meas.isValid());
    // Just below two pi (6.283185307179586), so this is the upper end of the accepted range, as V
    // 0.0 is a lower end.
    meas.setHz(6.28318530717958);
    meas.setV(0.0);
    EXPECT_EQ(0, plat::assertFailures());

    // A raw direction cannot be negative.
    meas.setHz(-0.5);
    EXPECT_FALSE(meas.isValid());
    // The failure counter adds up over the test: 1 after the raw -0.5, still 1 after the accepted
    // difference of -0.5, and 2 after the 7.0.
    EXPECT_EQ(1, plat::assertFailures());

    // Nor can any direction exceed the circle.
    TrvMeasC reduced;
    reduced.setIsDifference(true);
    reduced.setMeasType(TrvMeasC::MEAS_STN_ADJ_RES);
    reduced.setHz(-0.5);
    EXPECT_TRUE(reduced.isValid());
    reduced.setHz(7.0);
    EXPECT_FALSE(reduced.isValid());
    EXPECT_EQ(2, plat::assertFailures());

    // A difference is a reduced result, never a raw reading.
    TrvMeasC raw;
    // A fresh object with no numbers set, so only the pairing of a raw type with the difference
    // flag can make it invalid.
    raw.setMeasType(TrvMeasC::MEAS_MEASURED_1);
    raw.setIsDifference(true);
    EXPECT_FALSE(raw.isValid());
    // The slope distance of a difference is not checked; the horizontal one is.
    reduced.setHz(0.1);
    // With the direction back in range at 0.1, the counter restarts from zero, so the single
    // failure expected below belongs to the horizontal distance alone.
    plat::resetAssertFailures();
    reduced.setSlopeDist(-1.0);
    EXPECT_TRUE(reduced.isValid());
    reduced.setHorizDist(-1.0);
    EXPECT_FALSE(reduced.isValid());
    EXPECT_EQ(1, plat::assertFailures());
}

TEST_F(TrvModelTest, TheStationResultIsOneObjectUntilDeleted)
{
    TrvStnResultC* pFirst = TrvStnResultC::getInstance();
    ASSERT_NE(nullptr, pFirst);
    EXPECT_EQ(pFirst, TrvStnResultC::getInstance());
    EXPECT_TRUE(pFirst->isPoolObject());
    fill(*pFirst, 0, "A", 0.3);
    pFirst->m_sTrvNo = 4;

    // After this pFirst dangles and must not be used. The new object may get the same address, so
    // the test looks at its contents instead of comparing the two pointers.
    TrvStnResultC::deleteInstance();
    TrvStnResultC* pSecond = TrvStnResultC::getInstance();
    ASSERT_NE(nullptr, pSecond);
    EXPECT_EQ(-1, pSecond->m_sTrvNo);
    EXPECT_EQ(-1, pSecond->m_sStnNo);
    EXPECT_STREQ("", pSecond->m_strStnId);
    for (const TrvMeasC& entry : pSecond->m_MeasResult) {
        EXPECT_TRUE(entry.getIsDifference());
        EXPECT_EQ(TrvMeasC::MEAS_STN_ADJ_RES, entry.getMeasType());
        EXPECT_EQ(-1, entry.getTrvNo());
        EXPECT_EQ(-1, entry.getTgNo());
        EXPECT_EQ(-1, entry.getCycleNo());
        EXPECT_EQ(0, entry.getFace());
        EXPECT_STREQ("", entry.getPtId());
        for (const double value : {entry.getHz(), entry.getV(), entry.getSlopeDist(), entry.getHorizDist(),
                                   entry.getReflectorHeight(), entry.getEast(), entry.getNorth(), entry.getHeight()}) {
            EXPECT_EQ(U, value);
        }
    }
    // HUGE_VAL is larger than the full circle, yet an untouched result is valid: a number that is
    // not set is exempt from the range check.
    EXPECT_TRUE(pSecond->isValid());
    // The one chunk is taken: a result of the caller's own is no pool object.
    TrvStnResultC own;
    EXPECT_FALSE(own.isPoolObject());
    EXPECT_EQ(0, plat::assertFailures());
}

TEST_F(TrvModelTest, SavingAgainReplacesOnlyTheResultOfTheSameTarget)
{
    // Each of these three is a near miss for the results saved below: this one differs from target
    // 0's result in the station number, and the two raw ones differ in the measurement type.
    const FSAddressC other = storeObservation(2, 0, TrvMeasC::MEAS_STN_ADJ_RES, "A");
    const FSAddressC raw1 = storeObservation(1, 0, TrvMeasC::MEAS_MEASURED_1, "A");
    const FSAddressC raw2 = storeObservation(1, 1, TrvMeasC::MEAS_MEASURED_2, "B");
    ASSERT_TRUE(other.isValid() && raw1.isValid() && raw2.isValid());

    TrvStnResultC& result = *TrvStnResultC::getInstance();
    fill(result, 0, "A", 0.0);
    fill(result, 1, "B", 1.2);
    // The first save finds no earlier result for station 1, so it only adds. The second one has
    // something to replace.
    ASSERT_TRUE(result.save());
    // Reduced again: the second target's direction now negative.
    fill(result, 0, "A", 0.001);
    fill(result, 1, "B", -0.5);
    ASSERT_TRUE(result.save());

    EXPECT_EQ(1, countLive(0, 1, 0, TrvMeasC::MEAS_STN_ADJ_RES));
    EXPECT_EQ(1, countLive(0, 1, 1, TrvMeasC::MEAS_STN_ADJ_RES));
    // The third entry has no numbers: nothing of it is stored.
    EXPECT_EQ(0, countLive(-1, -1, -1, TrvMeasC::MEAS_STN_ADJ_RES));
    EXPECT_EQ(1, countLive(0, 2, 0, TrvMeasC::MEAS_STN_ADJ_RES));
    EXPECT_EQ(1, countLive(0, 1, 0, TrvMeasC::MEAS_MEASURED_1));
    EXPECT_EQ(1, countLive(0, 1, 1, TrvMeasC::MEAS_MEASURED_2));
    // Three observations stored beforehand plus one result for each of two targets: 3 + 2 = 5.
    EXPECT_EQ(5u, liveObservations().size());

    for (const FSTrvMeasC& r : liveObservations()) {
        if (r.getStnNo() != 1 || r.getMeasType() != TrvMeasC::MEAS_STN_ADJ_RES) {
            continue;
        }
        // These are the directions of the second save; 0.0 or 1.2 here would mean that the first
        // pair had survived.
        EXPECT_EQ(r.getTgNo() == 0 ? 0.001 : -0.5, r.getHz());
        EXPECT_TRUE(r.getIsDifference());
        EXPECT_EQ(0, r.getFace());
        EXPECT_EQ(-1, r.getCycleNo());
        EXPECT_EQ('|', r.getApplicationId());
        EXPECT_EQ(0, r.getSubApplicationId());
        EXPECT_STREQ(r.getTgNo() == 0 ? "A" : "B", r.getPtId());
        EXPECT_EQ(1.5, r.getV());
        EXPECT_EQ(120.5, r.getSlopeDist());
        EXPECT_EQ(120.0, r.getHorizDist());
        EXPECT_EQ(1.6, r.getReflectorHeight());
        EXPECT_EQ(U, r.getEast());
        const DateTimeC stamp = r.getTimeStamp();
        EXPECT_EQ(std::make_tuple(1998, 10, 12, 4, 7, 17),
                  std::make_tuple(stamp.getYear(), stamp.getMonth(), stamp.getDay(), stamp.getHour(),
                                  stamp.getMinute(), stamp.getSecond()));
    }
    EXPECT_EQ(0, plat::assertFailures());
    // Record objects come from a small shared pool, so each chunk that save() took has to be given
    // back.
    EXPECT_EQ(0, FSItemC::s_pool.getManager()->getUsed());
}

TEST_F(TrvModelTest, AResultTheJobCannotTakeWholeIsRefusedAndKeepsTheEarlierOne)
{
    const FSAddressC earlier = storeObservation(1, 0, TrvMeasC::MEAS_STN_ADJ_RES, "A");
    ASSERT_TRUE(earlier.isValid());
    TrvStnResultC& result = *TrvStnResultC::getInstance();
    fill(result, 0, "A", 0.2);
    fill(result, 1, "B", 1.2);
    // Room for one of the two results.
    FSTrvMeasC probe;
    // The length is measured on a record with a one-letter id, the same id length as both results.
    // One record and its block entry then fit, but not two.
    probe.setPtId("A");
    roomtest::leaveRoom(JOB, probe.storedLength() + FlashBlockC::ENTRY_SIZE);
    const int before = roomtest::storedRecords(JOB);
    boxtest::setStatus(30, 1);
    // The lambda turns the outcome of save() into 1 or 0, which is read from s_result once F1 has
    // closed the box.
    show([&](CommandC*&) { return result.save() ? 1 : 0; });
    EXPECT_EQ(ErrMsg6040C::DIALOG_ID, shownId());
    EXPECT_EQ(ALARM, beeps()) << "the box's own alarm and nothing else";
    press(OS_KEY_F1);
    EXPECT_EQ(0, boxtest::s_result);
    // The first result would have fitted on its own, so an unchanged count shows that nothing is
    // written unless the whole set fits.
    EXPECT_EQ(before, roomtest::storedRecords(JOB));
    FSTrvMeasC kept;
    ASSERT_TRUE(kept.restore(earlier));
    EXPECT_FALSE(kept.isLogDeleted());

    roomtest::makeRoom();
    ASSERT_TRUE(result.save());
    // The count rises by two although the earlier result is replaced, because storedRecords()
    // still counts a record that is only marked deleted. Restoring by address also still works for
    // such a record, as the check on kept shows.
    EXPECT_EQ(before + 2, roomtest::storedRecords(JOB));
    EXPECT_EQ(1, countLive(0, 1, 0, TrvMeasC::MEAS_STN_ADJ_RES));
    EXPECT_EQ(1, countLive(0, 1, 1, TrvMeasC::MEAS_STN_ADJ_RES));
    ASSERT_TRUE(kept.restore(earlier));
    EXPECT_TRUE(kept.isLogDeleted());
    EXPECT_EQ(0, FSItemC::s_pool.getManager()->getUsed());
}

TEST_F(TrvModelTest, WithoutASecondRecordObjectNothingIsStoredOrDeleted)
{
    ASSERT_TRUE(storeObservation(1, 0, TrvMeasC::MEAS_STN_ADJ_RES, "A").isValid());
    TrvStnResultC& result = *TrvStnResultC::getInstance();
    fill(result, 0, "A", 0.2);

    std::vector<std::unique_ptr<FSTrvMeasC>> held;
    // All chunks but one are held, so save() gets its first record object and fails on the second.
    // It must notice this before it deletes the earlier result.
    for (int i = 0; i < FSItemC::NOF_POOL_CHUNKS - 1; ++i) {
        held.emplace_back(new FSTrvMeasC());
        ASSERT_NE(nullptr, held.back());
    }
    EXPECT_FALSE(result.save());
    // The held objects are freed first, or the pool count below would include them.
    held.clear();

    EXPECT_EQ(0, FSItemC::s_pool.getManager()->getUsed());
    const std::vector<FSTrvMeasC> live = liveObservations();
    ASSERT_EQ(1u, live.size());
    // 0.25 is the direction stored at the start; the refused result had 0.2.
    EXPECT_EQ(0.25, live[0].getHz());
    EXPECT_EQ(AdgetC::IdT{boxtest::PROGRAM_DLG}, shownId());
    // Running out of record objects is reported only by the return value, with no box and no
    // alarm, unlike a failed store.
    EXPECT_TRUE(beeps().empty());
}

TEST_F(TrvModelTest, AFailedStoreShowsTheStorageBoxAndKeepsWhatWasStored)
{
    TrvStnResultC& result = *TrvStnResultC::getInstance();
    fill(result, 0, "A", 0.2);
    // No current job: nothing can be stored.
    ASSERT_EQ(RC_OK, olmetSetSysString(913, ""));
    boxtest::setStatus(30, 1);
    // Here the job itself is missing, so the failure reaches the user through the same box and
    // alarm as a full job, and save() still returns false.
    show([&](CommandC*&) { return result.save() ? 1 : 0; });
    EXPECT_EQ(ErrMsg6040C::DIALOG_ID, shownId());
    EXPECT_EQ(ALARM, beeps());
    press(OS_KEY_F1);
    EXPECT_EQ(0, boxtest::s_result);
    EXPECT_EQ(0, FSItemC::s_pool.getManager()->getUsed());
}

} // namespace
