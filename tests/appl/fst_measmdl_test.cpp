// The free-station measurement model and its controller: the subscriber
// list, the state after start-up, which reads make the angles and the
// distances usable, the signal check and the measurement record. The OS's
// double reads go through a stand-in that answers per value and access mode
// and can refuse any of them.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "appl/com/com_meas.h"
#include "appl/engine_fixture.h"
#include "appl/fst/fst_measmdl.h"
#include "lib_fld/fs_fbook.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

// Checks which subscribers a measurement model tells and in what order, then how the global
// controller turns reads into model values and validity flags. The list tests build their own
// models and lists from counting subscribers. The controller tests run on g_MeasCtrl and
// g_MeasMdl, with FakeOs installed in place of the distance functions: a test fills tables with
// values and refusals, calls the controller and compares the model or a filled record. These
// tables and the two globals outlive a test, so the fixture refills the tables before each one and
// puts the previous functions back afterwards.
constexpr double U = HUGE_VAL;
constexpr std::int16_t MODE_CUR = 22;
constexpr std::int16_t MODE_MEAS = 23;

// --- subscriber list --------------------------------------------------------

class CountingSubscriber : public MeasSubscriberIC {
public:
    // Counts the call and keeps the model that made it; with a shared vector attached it also
    // appends itself, so several subscribers together record the sequence in which they were told.
    void update(MeasMdlC* i_pMeasMdl) override
    {
        ++m_updates;
        m_pSeen = i_pMeasMdl;
        if (m_pOrder != nullptr) {
            m_pOrder->push_back(this);
        }
    }
    bool isValid() const override { return true; }

    int m_updates = 0;
    MeasMdlC* m_pSeen = nullptr;
    // Not owned and null by default, which means no recording; the vector must still exist when
    // the model notifies.
    std::vector<const CountingSubscriber*>* m_pOrder = nullptr;
};

// Collects the entries by walking from a null slot pointer, which asks for the first entry, until
// the list returns false. The end check is an EXPECT because a fatal ASSERT cannot be used in a
// function that returns a value.
std::vector<MeasSubscriberIC*> entriesOf(const SubscriberLstC& i_list)
{
    std::vector<MeasSubscriberIC*> entries;
    MeasSubscriberIC* const* pSlot = nullptr;
    while (i_list.getNextSubscriber(pSlot)) {
        entries.push_back(*pSlot);
    }
    EXPECT_EQ(nullptr, pSlot) << "the walk ends on NULL";
    return entries;
}

TEST(MeasurementSubscribers, OneDialogIsSubscribedOnceAndToldOncePerNotification)
{
    MeasMdlC model;
    CountingSubscriber dialog;
    EXPECT_TRUE(model.subscribe(&dialog));
    EXPECT_FALSE(model.subscribe(&dialog));
    EXPECT_FALSE(model.subscribe(nullptr));
    model.notifySubscribers();
    EXPECT_EQ(1, dialog.m_updates);
    EXPECT_EQ(&model, dialog.m_pSeen);
    EXPECT_TRUE(model.unsubscribe(&dialog));
    EXPECT_FALSE(model.unsubscribe(&dialog)) << "no longer there";
    EXPECT_FALSE(model.unsubscribe(nullptr));
    model.notifySubscribers();
    EXPECT_EQ(1, dialog.m_updates);
}

// The refused eleventh subscriber must leave the list as it was: ten entries, a valid model, and
// no update for the one turned away.
TEST(MeasurementSubscribers, TenAreTakenAndTheEleventhRefused)
{
    MeasMdlC model;
    CountingSubscriber dialogs[11];
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(model.subscribe(&dialogs[i])) << i;
    }
    EXPECT_FALSE(model.subscribe(&dialogs[10]));
    EXPECT_EQ(10u, model.getSubscribers().getNumEntries());
    EXPECT_TRUE(model.isValid());
    model.notifySubscribers();
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(1, dialogs[i].m_updates) << i;
    }
    EXPECT_EQ(0, dialogs[10].m_updates);
}

TEST(MeasurementSubscribers, RemovingTheThirdOfFiveKeepsTheOrderAndFreesTheLastSlot)
{
    SubscriberLstC list;
    CountingSubscriber dialogs[5];
    for (CountingSubscriber& dialog : dialogs) {
        ASSERT_TRUE(list.addSubscriber(&dialog));
    }
    // Five steps from null leave this pointing at the fifth slot inside the list, not at a
    // subscriber. Reading through it after the removal shows that the entries behind the gap moved
    // up one place and the slot they vacated was set to null.
    MeasSubscriberIC* const* pLastSlot = nullptr;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(list.getNextSubscriber(pLastSlot));
    }
    ASSERT_TRUE(list.removeSubscriber(&dialogs[2]));
    EXPECT_EQ((std::vector<MeasSubscriberIC*>{&dialogs[0], &dialogs[1], &dialogs[3], &dialogs[4]}), entriesOf(list));
    EXPECT_EQ(nullptr, *pLastSlot) << "the freed slot at the end";
    EXPECT_EQ(4u, list.getNumEntries());
    EXPECT_FALSE(list.removeSubscriber(&dialogs[2]));

    // The order of the notification is the order of the list.
    MeasMdlC model;
    std::vector<const CountingSubscriber*> order;
    // Subscribed in an order that differs from the array order, so a notification sorted by
    // address or index would not pass.
    for (int i : {4, 0, 3}) {
        dialogs[i].m_pOrder = &order;
        ASSERT_TRUE(model.subscribe(&dialogs[i]));
    }
    model.notifySubscribers();
    EXPECT_EQ((std::vector<const CountingSubscriber*>{&dialogs[4], &dialogs[0], &dialogs[3]}), order);
}

// Both lists hold the same subscriber, so the slots have equal contents and differ only in where
// they lie. The walk must therefore reject the foreign slot by its address: it returns false, sets
// the pointer to null and raises one assertion.
TEST(MeasurementSubscribers, ASlotOfAnotherListEndsTheWalk)
{
    plat::resetAssertFailures();
    SubscriberLstC list;
    SubscriberLstC other;
    CountingSubscriber dialog;
    ASSERT_TRUE(list.addSubscriber(&dialog));
    ASSERT_TRUE(other.addSubscriber(&dialog));
    MeasSubscriberIC* const* pSlot = nullptr;
    ASSERT_TRUE(other.getNextSubscriber(pSlot));
    EXPECT_FALSE(list.getNextSubscriber(pSlot));
    EXPECT_EQ(nullptr, pSlot);
    EXPECT_EQ(1, plat::assertFailures());
    // The assertion above was provoked on purpose; clearing the count keeps it from showing up in
    // a later check.
    plat::resetAssertFailures();
    SubscriberLstC empty;
    pSlot = nullptr;
    EXPECT_FALSE(empty.getNextSubscriber(pSlot));
}

// --- model and controller over the OS -----------------------------------------

// The double reads of the OS: a value per id and access mode, refusals per
// id and mode (a count of attempts, or for ever), and the measurement call.
struct FakeOs {
    // Keyed by id and access mode, so the current and the measured reading of one id can differ.
    static inline std::map<std::pair<std::uint16_t, std::int16_t>, double> s_values;
    // Attempts still to be refused; once the count reaches 0 the same key answers from the values
    // again.
    static inline std::map<std::pair<std::uint16_t, std::int16_t>, int> s_refusals;
    static inline RcT s_measureRc = RC_OK;
    // A finite count that stands for ever: 1000 lies far above the ten attempts a mode-22 read
    // makes.
    static constexpr int ALWAYS = 1000;

    // Looks for a refusal first, then for a value in the table, and passes the read on to the real
    // function when it has neither. A refused read still writes 12345.0 to both outputs, so a
    // caller that ignores the return code is caught with a plausible-looking number.
    static RcT getSysDouble(std::uint16_t i_id, std::int16_t i_mode, double* o_pDisplay, double* o_pValue)
    {
        auto refusal = s_refusals.find({i_id, i_mode});
        if (refusal != s_refusals.end() && refusal->second > 0) {
            --refusal->second;
            *o_pDisplay = *o_pValue = 12345.0; // whatever the OS leaves
            return TMC_DIST_PPM;
        }
        auto value = s_values.find({i_id, i_mode});
        if (value == s_values.end()) {
            return olmetGetSysDouble(i_id, i_mode, o_pDisplay, o_pValue);
        }
        *o_pDisplay = *o_pValue = value->second;
        return RC_OK;
    }
    // Returns at once with the result the test has chosen, whatever the argument, so an aborted
    // measurement can be played without waiting.
    static RcT measureAndWait(std::int32_t) { return s_measureRc; }
    static RcT getMeasStatus(std::int16_t, std::uint16_t* o_pCode)
    {
        *o_pCode = 0;
        return RC_OK;
    }
};

class MeasurementController : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        startUp("FREE");
        FakeOs::s_values.clear();
        FakeOs::s_refusals.clear();
        FakeOs::s_measureRc = RC_OK;
        // The functions in force until now are kept, since TearDown has to hand them back before
        // it shuts the engine down.
        m_previousOs = setDistanceOs({FakeOs::getSysDouble, FakeOs::measureAndWait, FakeOs::getMeasStatus});
        // An instrument at rest with a distance of its own in every mode.
        put(21, 1.0, 1.01);
        // The two modes get slightly different numbers, here 1.5 and 1.51, so that an expectation
        // also shows which mode a value came from.
        put(22, 1.5, 1.51);
        put(31, 100.0, 100.1);
        put(32, 99.0, 99.1);
        put(33, 2.0, 2.1);
        put(87, 1.6, 1.65);
        for (std::uint16_t id : {171, 173, 176, 178, 179}) {
            setShort(id, 0);
        }
    }
    void TearDown() override
    {
        setDistanceOs(m_previousOs);
        shutDown();
    }

    static void put(std::uint16_t i_id, double i_cur, double i_meas)
    {
        FakeOs::s_values[{i_id, MODE_CUR}] = i_cur;
        FakeOs::s_values[{i_id, MODE_MEAS}] = i_meas;
    }
    static void refuse(std::uint16_t i_id, std::int16_t i_mode, int i_times = FakeOs::ALWAYS)
    {
        FakeOs::s_refusals[{i_id, i_mode}] = i_times;
    }
    // The ASSERT leaves only this helper when it fails; the calling test is marked as failed but
    // runs on.
    static void setShort(std::uint16_t i_id, std::int16_t i_value) { ASSERT_EQ(RC_OK, olmetSetSysShort(i_id, i_value)); }

    DistanceOsS m_previousOs{};
};

TEST_F(MeasurementController, AfterStartUpNothingIsKnownAndTheModelIsChanged)
{
    const MeasMdlC& mdl = g_MeasMdl;
    for (double value : {mdl.m_hzCur, mdl.m_hzMeas, mdl.m_hzLast, mdl.m_vCur, mdl.m_vMeas, mdl.m_vLast,
                         mdl.m_slopeDistCur, mdl.m_slopeDistMeas, mdl.m_slopeDistLast, mdl.m_horDistMeas,
                         mdl.m_horDistLast, mdl.m_heightDiffCur, mdl.m_heightDiffMeas, mdl.m_heightDiffLast,
                         mdl.m_reflHeight}) {
        // HUGE_VAL marks an unset value; as an infinity it equals itself, so an exact comparison
        // works.
        EXPECT_EQ(U, value);
    }
    EXPECT_FALSE(mdl.m_bAnglesValid);
    EXPECT_FALSE(mdl.m_bDistValid);
    EXPECT_TRUE(mdl.m_bChanged);
    EXPECT_EQ(&g_MeasMdl, g_MeasCtrl.getMeasMdl());
    EXPECT_TRUE(g_MeasCtrl.isValid());
    // Nobody is subscribed yet, and the notification still clears the changed flag.
    g_MeasMdl.notifySubscribers();
    EXPECT_FALSE(g_MeasMdl.m_bChanged);

    // A reset forgets what was measured, not who listens.
    CountingSubscriber dialog;
    ASSERT_TRUE(g_MeasMdl.subscribe(&dialog));
    ASSERT_TRUE(g_MeasCtrl.measureAll());
    g_MeasMdl.notifySubscribers();
    g_MeasMdl.reset();
    EXPECT_EQ(U, g_MeasMdl.m_hzCur);
    EXPECT_EQ(U, g_MeasMdl.m_reflHeight);
    EXPECT_FALSE(g_MeasMdl.m_bDistValid);
    EXPECT_TRUE(g_MeasMdl.m_bChanged);
    EXPECT_EQ(1u, g_MeasMdl.getSubscribers().getNumEntries());
    // The model is global and the subscriber is local to this test, so it has to leave the list
    // before it goes out of scope.
    EXPECT_TRUE(g_MeasMdl.unsubscribe(&dialog));
}

TEST_F(MeasurementController, AMeasurementReadsEveryValueInItsMode)
{
    EXPECT_TRUE(g_MeasCtrl.measureAll());
    const MeasMdlC& mdl = g_MeasMdl;
    EXPECT_EQ(1.0, mdl.m_hzCur);
    EXPECT_EQ(1.01, mdl.m_hzMeas);
    EXPECT_EQ(1.01, mdl.m_hzLast);
    EXPECT_EQ(1.5, mdl.m_vCur);
    EXPECT_EQ(1.51, mdl.m_vLast);
    EXPECT_EQ(100.0, mdl.m_slopeDistCur);
    EXPECT_EQ(100.1, mdl.m_slopeDistLast);
    EXPECT_EQ(99.1, mdl.m_horDistMeas);
    EXPECT_EQ(2.0, mdl.m_heightDiffCur);
    EXPECT_EQ(2.1, mdl.m_heightDiffLast);
    EXPECT_EQ(1.65, mdl.m_reflHeight);
    EXPECT_TRUE(mdl.m_bAnglesValid);
    EXPECT_TRUE(mdl.m_bDistValid);
}

// Shows that the angle flag and the distance flag depend on separate groups of reads: refusing id
// 21 or 22 costs only the angles, refusing 31 or 33 only the distances.
TEST_F(MeasurementController, EveryMissingReadMakesItsGroupUnusable)
{
    struct Case {
        std::uint16_t id;
        std::int16_t mode;
        int refusals;
        bool anglesValid;
        bool distValid;
    };
    // The first two rows mark the edge of the retry: after 9 refusals the tenth attempt answers
    // and the angles are valid, while 10 refusals use up all attempts.
    const Case cases[] = {
        // A mode-22 read is retried up to ten times, a mode-23 read is not.
        {21, MODE_CUR, 9, true, true},
        {21, MODE_CUR, 10, false, true},
        {21, MODE_MEAS, 1, false, true},
        {22, MODE_CUR, FakeOs::ALWAYS, false, true},
        {22, MODE_MEAS, 1, false, true},
        {31, MODE_CUR, FakeOs::ALWAYS, true, false},
        {31, MODE_MEAS, 1, true, false},
        {32, MODE_MEAS, 1, true, false},
        {33, MODE_CUR, FakeOs::ALWAYS, true, false},
        {33, MODE_MEAS, 1, true, false},
        // Neither the horizontal distance of mode 22 nor the reflector
        // height takes part.
        {32, MODE_CUR, FakeOs::ALWAYS, true, true},
        {87, MODE_MEAS, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " mode " << c.mode << " refused " << c.refusals);
        FakeOs::s_refusals.clear();
        // Starts each case with both flags cleared, so a flag that is true afterwards was set by
        // this case's own measurement.
        g_MeasMdl.reset();
        refuse(c.id, c.mode, c.refusals);
        EXPECT_EQ(c.distValid, g_MeasCtrl.measureDist());
        EXPECT_EQ(c.anglesValid, g_MeasCtrl.measureAngles());
        EXPECT_EQ(c.distValid, g_MeasMdl.m_bDistValid);
    }
    // The value that did not read is unset, not what the OS left behind.
    FakeOs::s_refusals.clear();
    refuse(33, MODE_MEAS, 1);
    EXPECT_FALSE(g_MeasCtrl.measureDist());
    EXPECT_EQ(U, g_MeasMdl.m_heightDiffMeas);
    EXPECT_EQ(2.0, g_MeasMdl.m_heightDiffCur);
}

// A measure call can set a validity flag, while a read can only keep or clear it. The values named
// Last follow a read only when the argument is true and the read succeeded.
TEST_F(MeasurementController, ReadsOnlyClearTheFlagsAndKeepTheLastValuesOnRequest)
{
    ASSERT_TRUE(g_MeasCtrl.measureAll());
    put(21, 2.0, 2.02);
    EXPECT_TRUE(g_MeasCtrl.readAngles(false));
    EXPECT_EQ(2.02, g_MeasMdl.m_hzMeas);
    EXPECT_EQ(1.01, g_MeasMdl.m_hzLast) << "kept only on request";
    // Refuses one read only. The first readAngles below uses it up, so the second reads properly
    // and still returns false, because the cleared flag stays cleared.
    refuse(21, MODE_MEAS, 1);
    EXPECT_FALSE(g_MeasCtrl.readAngles(true));
    EXPECT_EQ(U, g_MeasMdl.m_hzMeas);
    EXPECT_EQ(1.01, g_MeasMdl.m_hzLast) << "a failed read is not kept";
    EXPECT_FALSE(g_MeasCtrl.readAngles(true)) << "a read never sets the flag again";
    EXPECT_TRUE(g_MeasCtrl.readDistances(true));
    EXPECT_EQ(2.02, g_MeasMdl.m_hzMeas);

    // refresh clears the measured distance first and reads all again.
    g_MeasMdl.m_bChanged = false;
    ASSERT_EQ(RC_OK, olmetSetSysShort(160, 1));
    g_MeasCtrl.refresh(true);
    // Starts at -1, so the 0 expected below must come from the read itself.
    std::int16_t distanceAvailable = -1;
    ASSERT_EQ(RC_OK, olmetGetSysShort(160, &distanceAvailable));
    EXPECT_EQ(0, distanceAvailable);
    EXPECT_TRUE(g_MeasMdl.m_bChanged);
    EXPECT_EQ(2.02, g_MeasMdl.m_hzLast);
}

TEST_F(MeasurementController, TheSignalMustExceedTheThresholdOfTheEdmMode)
{
    struct Case {
        std::int16_t edmMode;
        double signal;
        bool sufficient;
    };
    // Pairs just at and above a limit show a strict comparison: in mode 9 a signal of 1.0 fails
    // and 1.0001 passes, in mode 8 15.0 fails and 15.01 passes.
    const Case cases[] = {
        {9, 1.0, false}, {9, 1.0001, true}, {6, 2.0, true},   {12, 0.5, false},
        {8, 15.0, false}, {8, 15.01, true}, {0, 14.0, false}, {10, 20.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.edmMode << " signal " << c.signal);
        setShort(161, c.edmMode);
        // Only mode 22 carries the signal. Mode 23 answers HUGE_VAL, which would pass any finite
        // threshold, so reading the wrong mode would break the cases that expect false.
        put(528, c.signal, U);
        EXPECT_EQ(c.sufficient, g_MeasCtrl.isSignalSufficient());
    }
    setShort(161, 9);
    put(528, 5.0, U);
    // A single refusal is enough, although 5.0 would pass in mode 9: this read is not repeated as
    // the mode-22 angle reads are.
    refuse(528, MODE_CUR, 1);
    EXPECT_FALSE(g_MeasCtrl.isSignalSufficient()) << "a signal that does not read";
}

TEST_F(MeasurementController, WithoutSignalTheAutomaticMeasurementKeepsNoDistance)
{
    setShort(161, 8);
    put(528, 3.0, U);
    // Succeeds although a signal of 3.0 is too weak in mode 8, so measureAll does not depend on
    // the signal. It also leaves a valid distance behind, which measureAuto then has to withdraw.
    ASSERT_TRUE(g_MeasCtrl.measureAll());
    refuse(31, MODE_CUR); // a distance that was not measured anew
    g_MeasCtrl.measureAuto();
    EXPECT_FALSE(g_MeasMdl.m_bDistValid);
    EXPECT_TRUE(g_MeasMdl.m_bAnglesValid);
    FakeOs::s_refusals.clear();
    put(528, 30.0, U);
    g_MeasCtrl.measureAuto();
    EXPECT_TRUE(g_MeasMdl.m_bDistValid);
}

TEST_F(MeasurementController, ARecordHasTheAnglesOfItsDistanceOrWithoutOneThoseOfTheMoment)
{
    setShort(173, 1);
    setShort(178, 0);
    setShort(171, 1);
    setShort(176, 1);
    // The measuring call fails while the value reads still work. The model therefore holds a slope
    // distance of 100.1, but the record must omit it and take its angles from mode 22, 1.5 and
    // 1.0, instead of 1.51 and 1.01.
    FakeOs::s_measureRc = RC_ABORT;
    EXPECT_FALSE(g_MeasCtrl.measureAll());
    FSMeasurementC record;
    g_MeasCtrl.fillMeasurement(&record);
    EXPECT_EQ(1.5, record.getV()) << "V of mode 22";
    EXPECT_EQ(1.0, record.getHz());
    EXPECT_FALSE(record.getIsDistanceAvailable());
    EXPECT_EQ(100.1, g_MeasMdl.m_slopeDistMeas) << "the model keeps what it read";
    // Written as a negated comparison so that it holds for HUGE_VAL and for NaN alike.
    EXPECT_FALSE(record.getSlopeDist() < HUGE_VAL) << "the record has no distance";
    EXPECT_EQ(1.65, record.getReflectorHeight());
    EXPECT_EQ(0, record.getMeasKind());
    EXPECT_TRUE(record.getCorrFlag178()) << "follows 173, not 178";
    EXPECT_TRUE(record.getCorrFlag173());
    EXPECT_FALSE(record.getCorrFlag171()) << "set while 171 is 0";
    EXPECT_TRUE(record.getCorrFlag176());
    EXPECT_FALSE(record.getCorrFlag179());

    FakeOs::s_measureRc = RC_OK;
    ASSERT_TRUE(g_MeasCtrl.measureAll());
    // Fills the same record again, so the missing distance and the mode-22 angles of the first
    // filling must be overwritten.
    g_MeasCtrl.fillMeasurement(&record);
    EXPECT_EQ(1.51, record.getV()) << "V of the measurement";
    EXPECT_EQ(1.01, record.getHz()) << "Hz of the measurement, not of a telescope turned since";
    EXPECT_TRUE(record.getIsDistanceAvailable());
    EXPECT_EQ(g_MeasMdl.m_slopeDistMeas, record.getSlopeDist());
    // A null record is accepted; the test only needs the call to return.
    g_MeasCtrl.fillMeasurement(nullptr);
}

TEST_F(MeasurementController, TheReflectorHeightIsWrittenAsGiven)
{
    const double height = 2.25;
    EXPECT_TRUE(g_MeasCtrl.setReflectorHeight(&height));
    EXPECT_EQ(2.25, g_MeasMdl.m_reflHeight);
    double display = 0.0;
    double value = 0.0;
    ASSERT_EQ(RC_OK, olmetGetSysDouble(87, MODE_MEAS, &display, &value));
    EXPECT_EQ(2.25, value);
    g_MeasMdl.m_reflHeight = 1.75;
    // With a null pointer the height already in the model, 1.75, is the one written.
    EXPECT_TRUE(g_MeasCtrl.setReflectorHeight(nullptr));
    ASSERT_EQ(RC_OK, olmetGetSysDouble(87, MODE_MEAS, &display, &value));
    EXPECT_EQ(1.75, value);
}

} // namespace
