// The record layer on the whole road: the test program records on the worker
// thread over the simulated flash, with the simulator's UI package for the
// boxes; measurements are posted through the simulator core.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "appl/com/com_curjob.h"
#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_ppm.h"
#include "appl/com/com_ptidhold.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sio.h"
#include "appl/com/com_sysval.h"
#include "appl/com/com_zeroset.h"
#include "appl/com/cse_data.h"
#include "box_fixture.h"
#include "ioa/fstlink.h"
#include "lib_fld/blockman.h"
#include "lib_fld/fsstream.h"
#include "lib_fld/fs_code.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_fact.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_index.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_road.h"
#include "lib_fld/fs_stn.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "mmii/ptiditer.h"
#include "quarlo/splsimul.h"
#include "support/zemf_os.h"

namespace {

using boxtest::NO_RESULT;
using boxtest::PROGRAM_DLG;
using boxtest::s_result;
using boxtest::setStatus;
using boxtest::status;

constexpr double LEVEL_SIGHT = simtest::PI / 2.0;
constexpr std::pair<std::uint32_t, std::uint32_t> LONG_BEEP{3500, 300};

// One record of a job's measurement file as the checks see it.
struct RecS {
    explicit RecS(int i_type, char i_subAppl = 0, bool i_bFlag = false, std::string i_id = "")
        : type(i_type), subAppl(i_subAppl), bFlag(i_bFlag), id(std::move(i_id))
    {
    }
    int type;
    char subAppl;
    bool bFlag;
    std::string id;
    bool operator==(const RecS&) const = default;
};

std::ostream& operator<<(std::ostream& o_out, const RecS& i_rec)
{
    return o_out << "{" << i_rec.type << " '" << (i_rec.subAppl != 0 ? i_rec.subAppl : ' ') << "'"
                 << (i_rec.bFlag ? " flag" : "") << " " << i_rec.id << "}";
}

class RecordLayerTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        setText(913, "");
        setStatus(76, 0);
        setStatus(209, 0);
        setStatus(30, 1);
        s_pointId = WStringC("A9");
    }
    void TearDown() override
    {
        setRecordOutputOs(m_savedOutput);
        setZemfOs(nullptr);
        getCodingData()->setCodePending(false);
        BoxesTest::TearDown();
        FSStorageC::shutDown();
    }

    static void setText(std::uint16_t i_id, const char* i_pcText) { ASSERT_EQ(RC_OK, SPL_SetSysString(i_id, i_pcText)); }
    static std::string text(std::uint16_t i_id)
    {
        char buffer[32] = {};
        EXPECT_EQ(RC_OK, SPL_GetSysString(i_id, buffer));
        return buffer;
    }
    static double value(std::uint16_t i_id) { return boxtest::sysValue(i_id); }
    static std::string pointId()
    {
        char buffer[WStringC::MAXLEN + 1] = {};
        s_pointId.getString(buffer, sizeof buffer);
        return buffer;
    }

    static std::vector<RecS> records(const char* i_pcJob)
    {
        std::vector<RecS> seen;
        FSJobItemIteratorC iter;
        iter.setWrap(false);
        iter.init(i_pcJob);
        for (int i = 0; i < iter.total(); ++i) {
            const FSAddressC address = iter.current();
            RecS rec(FSItemC::getItemType(address));
            FSItemC* const pItem = FSRecordFactoryC::create(address);
            if (const auto* pRecord = dynamic_cast<const FSRecordC*>(pItem); pRecord != nullptr) {
                rec.subAppl = static_cast<char>(pRecord->getSubApplicationId());
                rec.bFlag = pRecord->getFlag100();
            }
            delete pItem;
            if (rec.type == FSItemC::FS_MEASUREMENT) {
                char id[FSPointIdIteratorC::PATTERN_MAXLEN + 1];
                FSPointIdIteratorC::readPointId(address, id);
                rec.id = id;
            }
            seen.push_back(rec);
            iter.next();
        }
        return seen;
    }

    static std::vector<int> types(const std::vector<RecS>& i_records)
    {
        std::vector<int> seen;
        for (const RecS& rec : i_records) {
            seen.push_back(rec.type);
        }
        return seen;
    }

    void postDistance(double i_slope)
    {
        postMeasurement(0.5, LEVEL_SIGHT, true, i_slope, RC_OK);
        settle();
    }
    // Records s_pointId for i_applId as a measuring program does.
    void record(char i_applId, CseDataC* i_pCode = nullptr)
    {
        s_applId = i_applId;
        s_pCode = i_pCode;
        show([](CommandC*&) {
            recordMeasurement(s_applId, 0, false, s_pointId, s_pCode, false, true, true);
            return 0;
        });
    }
    // What the first measurement of a new job writes before itself.
    static std::vector<RecS> newJobContext()
    {
        return {
            RecS(FSItemC::FS_JOB_INFO),
            RecS(FSItemC::FS_CORRECTIONS),
            RecS(FSItemC::FS_STATION, 0, true),
            RecS(FSItemC::FS_ORI_TARGET),
            RecS(FSItemC::FS_ORIENTATION_RESULT),
        };
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> longBeeps() const
    {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> heard;
        for (const auto& beep : beeps()) {
            if (beep == LONG_BEEP) {
                heard.push_back(beep);
            }
        }
        return heard;
    }

    static inline WStringC s_pointId;
    static inline char s_applId = 'd';
    static inline CseDataC* s_pCode = nullptr;
    static inline bool s_bWithDistance = true;
    RecordOutputOsS m_savedOutput = recordOutputOs();
};

TEST_F(RecordLayerTest, FirstMeasurementOfANewJobWritesItsContextFirst)
{
    setText(913, "J1");
    postDistance(80.0);
    const double measuredBefore = value(972);
    m_observer.clear();
    s_applId = 'd';
    show([](CommandC*&) {
        if (!measureDistance('d')) {
            return -1;
        }
        recordMeasurement('d', 0, false, s_pointId, nullptr, false, true, true);
        return 0;
    });
    ASSERT_EQ(0, s_result);
    std::vector<RecS> expected = newJobContext();
    expected.push_back(RecS(FSItemC::FS_MEASUREMENT, 0, false, "A9"));
    EXPECT_EQ(expected, records("J1"));
    EXPECT_EQ("A10", pointId());
    EXPECT_DOUBLE_EQ(measuredBefore + 1.0, value(972)) << "the target's measurement does not count";
    EXPECT_EQ(1u, longBeeps().size());

    // Unchanged settings: only the measurement.
    record('d');
    std::vector<RecS> more = expected;
    more.push_back(RecS(FSItemC::FS_MEASUREMENT, 0, false, "A10"));
    EXPECT_EQ(more, records("J1"));
    EXPECT_EQ("A11", pointId());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// The record layer's own orientation holds no reading of its target: the
// instrument points at the point being recorded, which would otherwise be
// stored, and exported, a second time under the target's id.
TEST_F(RecordLayerTest, TheLayersOwnOrientationHoldsNoMeasurementOfItsTarget)
{
    setText(913, "J1");
    postDistance(80.0);
    record('d');
    int measurements = 0;
    for (const RecS& rec : records("J1")) {
        measurements += rec.type == FSItemC::FS_MEASUREMENT ? 1 : 0;
        EXPECT_NE(text(72), rec.id) << rec;
    }
    EXPECT_EQ(1, measurements) << "the point recorded, once";
    ASSERT_TRUE(lastOfType("J1", FSItemC::FS_ORIENTATION_RESULT).isValid());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// A record key pressed after the telescope turned without a new distance:
// a record with the distance is the point of that distance, whose Hz and V
// the page shows with it; an angle-only record follows the telescope.
TEST_F(RecordLayerTest, ARecordAfterATurnTakesTheAnglesOfItsDistance)
{
    setText(913, "J1");
    postDistance(80.0);
    show([](CommandC*&) { return measureDistance('d') ? 0 : -1; });
    ASSERT_EQ(0, s_result);
    const double slope = value(31);
    postMeasurement(1.7, 1.4, false, 0.0, RC_OK);
    settle();
    const auto last = [] {
        FSMeasurementC rec;
        EXPECT_TRUE(rec.restore(lastOfType("J1", FSItemC::FS_MEASUREMENT)));
        return rec;
    };
    record('d');
    const FSMeasurementC withDistance = last();
    EXPECT_STREQ("A9", withDistance.getPtId());
    EXPECT_DOUBLE_EQ(0.5, withDistance.getHz());
    EXPECT_DOUBLE_EQ(LEVEL_SIGHT, withDistance.getV());
    EXPECT_DOUBLE_EQ(slope, withDistance.getSlopeDist());

    show([](CommandC*&) {
        recordMeasurement('d', 0, false, s_pointId, nullptr, false, false, true);
        return 0;
    });
    const FSMeasurementC anglesOnly = last();
    EXPECT_STREQ("A10", anglesOnly.getPtId());
    EXPECT_DOUBLE_EQ(1.7, anglesOnly.getHz());
    EXPECT_DOUBLE_EQ(1.4, anglesOnly.getV());
    EXPECT_FALSE(anglesOnly.getSlopeDist() < HUGE_VAL);

    // A fresh distance in the new direction is recorded in it.
    postMeasurement(1.7, 1.4, true, 50.0, RC_OK);
    show([](CommandC*&) { return measureDistance('d') ? 0 : -1; });
    record('d');
    EXPECT_DOUBLE_EQ(1.7, last().getHz());
    EXPECT_DOUBLE_EQ(1.4, last().getV());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(RecordLayerTest, StationIsReusedWithinTheToleranceAndANewOneTakesANewOrientation)
{
    setText(913, "J1");
    ASSERT_EQ(RC_OK, SPL_SetSysValue(88, 1.5, false));
    postDistance(20.0);
    record('d');
    const std::size_t first = records("J1").size();

    ASSERT_EQ(RC_OK, SPL_SetSysValue(88, 1.50004, false));
    record('d');
    std::vector<int> added = types(records("J1"));
    added.erase(added.begin(), added.begin() + static_cast<std::ptrdiff_t>(first));
    EXPECT_EQ(std::vector<int>{FSItemC::FS_MEASUREMENT}, added) << "station reused";

    ASSERT_EQ(RC_OK, SPL_SetSysValue(88, 1.5001, false));
    const std::size_t second = records("J1").size();
    record('d');
    added = types(records("J1"));
    added.erase(added.begin(), added.begin() + static_cast<std::ptrdiff_t>(second));
    EXPECT_EQ((std::vector<int>{FSItemC::FS_STATION, FSItemC::FS_ORI_TARGET, FSItemC::FS_ORIENTATION_RESULT,
                                FSItemC::FS_MEASUREMENT}),
              added)
        << "the orientation belonged to the old station";
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// A station set up on a point of east and north only has no height: the
// next measurements still find it, as the station check once did not
// (four records more for every point).
TEST_F(RecordLayerTest, StationWithoutHeightIsReusedByEveryMeasurement)
{
    setText(913, "J1");
    ASSERT_EQ(RC_OK, SPL_SetSysValue(84, 100.0, false));
    ASSERT_EQ(RC_OK, SPL_SetSysValue(85, 200.0, false));
    ASSERT_EQ(RC_OK, SPL_SetSysValue(86, HUGE_VAL, false));
    postDistance(20.0);
    for (int i = 0; i < 3; ++i) {
        record('d');
    }
    std::vector<RecS> expected = newJobContext();
    for (const char* id : {"A9", "A10", "A11"}) {
        expected.push_back(RecS(FSItemC::FS_MEASUREMENT, 0, false, id));
    }
    EXPECT_EQ(expected, records("J1"));
    EXPECT_FALSE(value(86) < HUGE_VAL) << "the height stays unset";

    // A height set later is another station.
    ASSERT_EQ(RC_OK, SPL_SetSysValue(86, 12.0, false));
    record('d');
    EXPECT_EQ(expected.size() + 4, records("J1").size());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// Construction's zeroed set-up (0/0/0, instrument height 0) is no place of
// the job: whichever program records under it, the station record carries
// none and is the one record of every sight, and the sights reduce to no
// point (their observations stay), on the line to the PC too. Once the set-up
// is over, the station in force is recorded with its place.
TEST_F(RecordLayerTest, UnderTheZeroedSetUpEveryProgramsStationHasNoPlace)
{
    struct MarkS {
        MarkS() { markZeroedSetUp(true); }
        ~MarkS() { markZeroedSetUp(false); }
        MarkS(const MarkS&) = delete;
        MarkS& operator=(const MarkS&) = delete;
    };
    setText(913, "J1");
    setText(912, "const_A1");
    for (const std::uint16_t id : {84, 85, 86, 88}) {
        ASSERT_EQ(RC_OK, SPL_SetSysValue(id, 0.0, false));
    }
    postDistance(20.0);
    // A program measures its distance, then records it.
    const auto measureAndRecord = [this](char i_applId) {
        show([](CommandC*&) { return measureDistance('d') ? 0 : -1; });
        ASSERT_EQ(0, s_result);
        record(i_applId);
    };
    const auto measurements = [] {
        std::vector<FSMeasurementC> found;
        FSJobItemIteratorC items;
        items.init("J1");
        items.start(false);
        for (int i = 0, n = items.total(); i < n; ++i, items.next()) {
            if (FSItemC::getItemType(items.current()) == FSItemC::FS_MEASUREMENT) {
                found.emplace_back();
                EXPECT_TRUE(found.back().restore(items.current()));
            }
        }
        return found;
    };
    {
        const MarkS zeroed;
        // Hidden point, measure & record and height transfer, one after the
        // other.
        for (const char applId : {'b', 'd', '{'}) {
            measureAndRecord(applId);
        }
        std::vector<RecS> expected = newJobContext();
        for (const char* id : {"A9", "A10", "A11"}) {
            expected.push_back(RecS(FSItemC::FS_MEASUREMENT, 0, false, id));
        }
        EXPECT_EQ(expected, records("J1"));
        FSStationC station;
        ASSERT_TRUE(station.restore(lastOfType("J1", FSItemC::FS_STATION)));
        EXPECT_STREQ("const_A1", station.getPtId());
        EXPECT_FALSE(station.getEast() < HUGE_VAL);
        EXPECT_FALSE(station.getNorth() < HUGE_VAL);
        EXPECT_FALSE(station.getHeight() < HUGE_VAL);
        EXPECT_EQ(0.0, station.getInstrHeight());
        std::vector<FSMeasurementC> sights = measurements();
        for (FSMeasurementC& sight : sights) {
            SCOPED_TRACE(sight.getPtId());
            EXPECT_DOUBLE_EQ(0.5, sight.getHz());
            EXPECT_LT(sight.getSlopeDist(), HUGE_VAL);
            EXPECT_FALSE(sight.getEast() < HUGE_VAL);
            EXPECT_FALSE(sight.getNorth() < HUGE_VAL);
            EXPECT_FALSE(sight.getHeight() < HUGE_VAL);
        }

        // To the interface: the line carries the sight and no point.
        setStatus(76, 1);
        setStatus(135, 1);
        m_observer.clear();
        measureAndRecord('b');
        setStatus(76, 0);
        const auto sent = m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT);
        ASSERT_EQ(1u, sent.size());
        const std::string line = sent[0].text + " ";
        for (const char* word : {" 21...", " 31..."}) {
            EXPECT_NE(std::string::npos, line.find(word)) << word << " in " << line;
        }
        for (const char* word : {" 81...", " 82...", " 83..."}) {
            EXPECT_EQ(std::string::npos, line.find(word)) << word << " in " << line;
        }
    }
    // The line's station computed: the station in force is a place again.
    for (const auto& [id, value] : {std::pair{84, 3.0}, {85, 4.0}, {86, 0.5}}) {
        ASSERT_EQ(RC_OK, SPL_SetSysValue(static_cast<std::uint16_t>(id), value, false));
    }
    measureAndRecord('d');
    FSStationC station;
    ASSERT_TRUE(station.restore(lastOfType("J1", FSItemC::FS_STATION)));
    EXPECT_EQ(3.0, station.getEast());
    EXPECT_EQ(0.5, station.getHeight());
    EXPECT_LT(measurements().back().getEast(), HUGE_VAL);
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// A job opened after the set-up takes the orientation of that set-up. Taking
// the reading of the first point as the orientation turned the instrument's
// orientation to that point's Hz, stored a back sight at a false azimuth in
// the new job and, once back in the first job, a second false one there.
TEST_F(RecordLayerTest, ANewJobTakesTheOrientationInForceAndLeavesItAsItWas)
{
    constexpr double AZIMUTH = 0.927295218; // 53 07'48" to the back sight
    setText(912, "STN-NORTH-1001");
    ASSERT_EQ(RC_OK, SPL_SetSysValue(84, 2612345.678, false));
    ASSERT_EQ(RC_OK, SPL_SetSysValue(85, 1234567.891, false));
    ASSERT_EQ(RC_OK, SPL_SetSysValue(86, 456.789, false));
    setText(72, "BS-SOUTH-2002");
    ASSERT_EQ(RC_OK, SPL_SetSysValue(426, AZIMUTH, false));
    postMeasurement(2.0344, LEVEL_SIGHT, true, 152.314, RC_OK);
    settle();

    const auto orientations = [](const char* i_pcJob) {
        std::vector<double> seen;
        FSJobItemIteratorC iter;
        iter.setWrap(false);
        iter.init(i_pcJob);
        for (int i = 0; i < iter.total(); ++i, iter.next()) {
            FSOrientationResultC result;
            if (FSItemC::getItemType(iter.current()) == FSItemC::FS_ORIENTATION_RESULT &&
                result.restore(iter.current())) {
                EXPECT_STREQ("BS-SOUTH-2002", result.getPtId());
                seen.push_back(result.getValue1());
            }
        }
        return seen;
    };
    setText(913, "SITE-2026-NORTH");
    record('d');
    setText(913, "SITE-2026-SOUTH");
    record('d');
    EXPECT_DOUBLE_EQ(AZIMUTH, value(426)) << "the orientation in force stays";
    EXPECT_EQ(std::vector<double>{AZIMUTH}, orientations("SITE-2026-SOUTH"));

    setText(913, "SITE-2026-NORTH");
    record('d');
    EXPECT_EQ(std::vector<double>{AZIMUTH}, orientations("SITE-2026-NORTH")) << "no second orientation";
    EXPECT_DOUBLE_EQ(AZIMUTH, value(426));
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// A set-up made in one job, then another job made current: the job that
// records under the orientation takes the run that set it, as it stands in
// the set-up's job (its target with the coordinates, its live sight, its
// result, each with the run's ids and time stamp), so that its own
// observations hold their back sight. Without such a run (the station is
// no longer the one in force, the set-up's job is gone, the orientation
// was set without a sight) the job gets the record layer's own
// orientation, a target without coordinates and no sight.
class OrientationRunCopyTest : public RecordLayerTest {
protected:
    static constexpr double AZIMUTH = 4.0712;
    static constexpr double HZ = 0.8810;
    static constexpr double V = 4.6110; // face II
    static constexpr double SLOPE = 412.377;
    static constexpr double REFLECTOR = 1.6;
    // The run's records: stored on one day, the points on another.
    static DateTimeC runTime() { return DateTimeC(2026, 3, 9, 10, 14, 52); }

    void SetUp() override
    {
        RecordLayerTest::SetUp();
        inForce();
        postDistance(80.0);
    }
    // The station and the orientation in force: the set-up in face II.
    static void inForce()
    {
        setText(912, "STN-NORTH-1001");
        ASSERT_EQ(RC_OK, SPL_SetSysValue(84, 2612345.678, false));
        ASSERT_EQ(RC_OK, SPL_SetSysValue(85, 1234567.891, false));
        ASSERT_EQ(RC_OK, SPL_SetSysValue(86, 456.789, false));
        ASSERT_EQ(RC_OK, SPL_SetSysValue(88, 1.55, false));
        setText(72, "BS-SOUTH-2002");
        ASSERT_EQ(RC_OK, SPL_SetSysValue(426, AZIMUTH, false));
        setStatus(121, 1);
    }

    template <class RecordT>
    static void storeInJob(RecordT& io_record, const char* i_pcJob, char i_applId, char i_subApplId)
    {
        setRecordHeader(io_record, i_pcJob, i_applId, i_subApplId);
        io_record.setDateTime(runTime());
        ASSERT_TRUE(io_record.store());
    }
    // The station in force and a set orientation's run on the back sight,
    // as set orientation started from TAC stores it: the target, a reading
    // taken again (the first one deleted), the result and a residual.
    // With i_bLeftBefore a set orientation left before its SET stands
    // between the station and the run: its target and a reading of its own.
    static void storeRun(const char* i_pcJob, bool i_bLeftBefore = false)
    {
        FSStationC station;
        station.setPtId("STN-NORTH-1001");
        station.setEast(2612345.678);
        station.setNorth(1234567.891);
        station.setHeight(456.789);
        station.setInstrumentHeight(1.55);
        storeInJob(station, i_pcJob, 'n', 's');
        if (i_bLeftBefore) {
            FSOriTargetC left;
            left.setPtId("BS-EAST-3003");
            left.setEast(2612601.5);
            left.setNorth(1234610.25);
            left.setHeight(452.0);
            storeInJob(left, i_pcJob, 'n', 'g');
            FSMeasurementC reading;
            reading.setPtId("BS-EAST-3003");
            reading.setHz(2.2);
            reading.setV(1.6);
            reading.setSlopeDist(260.0);
            reading.setIsDistanceAvailable(true);
            storeInJob(reading, i_pcJob, 'n', 'g');
        }
        FSOriTargetC target;
        target.setPtId("BS-SOUTH-2002");
        target.setEast(2612101.004);
        target.setNorth(1234221.317);
        target.setHeight(450.125);
        target.setCode("PILLAR");
        storeInJob(target, i_pcJob, 'n', 'g');
        for (const double hz : {HZ + 0.01, HZ}) {
            FSMeasurementC sight;
            sight.setPtId("BS-SOUTH-2002");
            sight.setHz(hz);
            sight.setV(V);
            sight.setSlopeDist(SLOPE);
            sight.setReflectorHeight(REFLECTOR);
            sight.setIsDistanceAvailable(true);
            sight.setCorrFlag173(true);
            sight.setCorrFlag171(true);
            storeInJob(sight, i_pcJob, 'n', 'g');
            if (hz != HZ) {
                sight.logDelete();
            }
        }
        FSOrientationResultC result;
        result.setPtId("BS-SOUTH-2002");
        result.setHzOrientation(AZIMUTH);
        result.setFace(false);
        result.setValue2(1);
        result.setValue3(0.00031);
        result.setValue4(HUGE_VAL);
        storeInJob(result, i_pcJob, 'n', 'g');
        FSOriResidualC residual;
        residual.setPtId("BS-SOUTH-2002");
        storeInJob(residual, i_pcJob, 'n', 'g');
    }
    // The records of the job from its last station on.
    static std::vector<RecS> fromLastStation(const char* i_pcJob)
    {
        const std::vector<RecS> all = records(i_pcJob);
        auto last = all.end();
        for (auto it = all.begin(); it != all.end(); ++it) {
            if (it->type == FSItemC::FS_STATION) {
                last = it;
            }
        }
        return last == all.end() ? std::vector<RecS>{} : std::vector<RecS>(last, all.end());
    }
    static std::vector<RecS> copiedRun()
    {
        return {RecS(FSItemC::FS_STATION, 0, true), RecS(FSItemC::FS_ORI_TARGET, 'g'),
                RecS(FSItemC::FS_MEASUREMENT, 'g', false, "BS-SOUTH-2002"),
                RecS(FSItemC::FS_ORIENTATION_RESULT, 'g'), RecS(FSItemC::FS_ORI_RESIDUAL, 'g'),
                RecS(FSItemC::FS_MEASUREMENT, 0, false, "A9")};
    }
    static std::vector<RecS> ownOrientation(bool i_bFlag)
    {
        return {RecS(FSItemC::FS_STATION, 0, i_bFlag), RecS(FSItemC::FS_ORI_TARGET),
                RecS(FSItemC::FS_ORIENTATION_RESULT), RecS(FSItemC::FS_MEASUREMENT, 0, false, "A9")};
    }
};

TEST_F(OrientationRunCopyTest, ANewJobTakesTheRunThatSetTheOrientationAsItStands)
{
    setText(913, "SET-UP");
    record('d');
    storeRun("SET-UP");
    const FSAddressC original = lastOfType("SET-UP", FSItemC::FS_ORIENTATION_RESULT);

    setText(913, "POINTS");
    s_pointId = WStringC("A9");
    record('d');
    ASSERT_EQ(copiedRun(), fromLastStation("POINTS"));
    EXPECT_EQ("A10", pointId());

    FSOriTargetC target;
    ASSERT_TRUE(target.restore(lastOfType("POINTS", FSItemC::FS_ORI_TARGET)));
    EXPECT_STREQ("BS-SOUTH-2002", target.getPtId());
    EXPECT_DOUBLE_EQ(2612101.004, target.getEast());
    EXPECT_DOUBLE_EQ(1234221.317, target.getNorth());
    EXPECT_DOUBLE_EQ(450.125, target.getHeight());
    EXPECT_STREQ("PILLAR", target.getText2());
    EXPECT_EQ('n', target.getApplicationId());
    EXPECT_EQ(runTime().getValue(), target.getTimeStamp().getValue());

    FSMeasurementC sight;
    const FSFileIndexC& index = FSFileIndexC::shared("POINTS", FSItemC::MEASUREMENT);
    ASSERT_TRUE(sight.restore(index.address(index.ordinalOf(target.getRecId()) + 1)));
    EXPECT_STREQ("BS-SOUTH-2002", sight.getPtId());
    EXPECT_DOUBLE_EQ(HZ, sight.getHz()) << "the reading taken again, not the deleted one";
    EXPECT_DOUBLE_EQ(V, sight.getV());
    EXPECT_DOUBLE_EQ(SLOPE, sight.getSlopeDist());
    EXPECT_DOUBLE_EQ(REFLECTOR, sight.getReflectorHeight());
    EXPECT_TRUE(sight.getCorrFlag173() && sight.getCorrFlag171() && !sight.getCorrFlag178());
    EXPECT_EQ('n', sight.getApplicationId());
    EXPECT_EQ('g', sight.getSubApplicationId());
    EXPECT_EQ(runTime().getValue(), sight.getTimeStamp().getValue());

    FSOrientationResultC result;
    FSOrientationResultC first;
    ASSERT_TRUE(result.restore(lastOfType("POINTS", FSItemC::FS_ORIENTATION_RESULT)));
    ASSERT_TRUE(first.restore(original));
    EXPECT_STREQ("BS-SOUTH-2002", result.getPtId());
    EXPECT_DOUBLE_EQ(AZIMUTH, result.getValue1());
    EXPECT_FALSE(result.getFace());
    EXPECT_DOUBLE_EQ(first.getValue3(), result.getValue3());
    EXPECT_EQ('n', result.getApplicationId());
    EXPECT_EQ(runTime().getValue(), result.getTimeStamp().getValue());
    EXPECT_EQ(lastOfType("POINTS", FSItemC::FS_STATION), result.getStationRecId());

    // The copy holds: the next point is recorded alone.
    const std::size_t before = records("POINTS").size();
    record('d');
    EXPECT_EQ(before + 1, records("POINTS").size());
    EXPECT_DOUBLE_EQ(AZIMUTH, value(426));
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// A set orientation left just before the run: its target and reading were
// never the run's and stay in their own job.
TEST_F(OrientationRunCopyTest, AnOrientationLeftBeforeTheRunIsNotCopiedWithIt)
{
    setText(913, "SET-UP");
    record('d');
    storeRun("SET-UP", true);

    setText(913, "POINTS");
    s_pointId = WStringC("A9");
    record('d');
    EXPECT_EQ(copiedRun(), fromLastStation("POINTS"));
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// A job that holds an earlier set-up's orientation gets the run after its
// new station: its last orientation is another.
TEST_F(OrientationRunCopyTest, AJobOfAnEarlierSetUpTakesTheRunAfterItsNewStation)
{
    setText(913, "EARLIER");
    ASSERT_EQ(RC_OK, SPL_SetSysValue(88, 1.42, false));
    setText(72, "OLD-BS");
    ASSERT_EQ(RC_OK, SPL_SetSysValue(426, 1.25, false));
    record('d');
    ASSERT_EQ(ownOrientation(true), fromLastStation("EARLIER"));

    ASSERT_EQ(RC_OK, SPL_SetSysValue(88, 1.55, false));
    setText(72, "BS-SOUTH-2002");
    ASSERT_EQ(RC_OK, SPL_SetSysValue(426, AZIMUTH, false));
    setText(913, "SET-UP");
    record('d');
    storeRun("SET-UP");

    setText(913, "EARLIER");
    s_pointId = WStringC("A9");
    record('d');
    std::vector<RecS> expected = copiedRun();
    expected.front().bFlag = false;
    EXPECT_EQ(expected, fromLastStation("EARLIER"));
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// The station set again in the set-up's job: the job holds the run already,
// and its new station takes the record layer's own orientation.
TEST_F(OrientationRunCopyTest, TheSetUpsOwnJobIsNotGivenItsRunAgain)
{
    setText(913, "SET-UP");
    record('d');
    storeRun("SET-UP");
    FSStationC again;
    again.setPtId("STN-NORTH-1001");
    again.setEast(2612345.678);
    again.setNorth(1234567.891);
    again.setHeight(456.789);
    again.setInstrumentHeight(1.55);
    storeInJob(again, "SET-UP", 'n', 's');
    s_pointId = WStringC("A9");
    record('d');
    std::vector<RecS> expected = ownOrientation(false);
    expected.front().subAppl = 's';
    EXPECT_EQ(expected, fromLastStation("SET-UP"));
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// Where no run holds the orientation in force from the station in force the
// job gets the record layer's own orientation, as before.
TEST_F(OrientationRunCopyTest, WithoutTheRunTheJobGetsTheLayersOwnOrientation)
{
    struct CaseS {
        const char* what;
        std::function<void()> change;
    };
    const CaseS cases[] = {
        {"the instrument height changed since", [] { ASSERT_EQ(RC_OK, SPL_SetSysValue(88, 1.60, false)); }},
        {"another station in force", [] { setText(912, "STN-NORTH-1002"); }},
        {"the orientation turned since", [] { ASSERT_EQ(RC_OK, SPL_SetSysValue(426, AZIMUTH + 0.0001, false)); }},
        {"the orientation taken in the other face", [] { setStatus(121, 0); }},
        {"the set-up's job deleted", [] { ASSERT_TRUE(FSJobC::deleteJob("SET-UP")); }},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.what);
        FSStorageC::shutDown();
        FSStorageC::startUp();
        inForce();
        setText(913, "SET-UP");
        record('d');
        storeRun("SET-UP");
        c.change();
        setText(913, "POINTS");
        s_pointId = WStringC("A9");
        record('d');
        EXPECT_EQ(ownOrientation(true), fromLastStation("POINTS"));
        FSOriTargetC target;
        ASSERT_TRUE(target.restore(lastOfType("POINTS", FSItemC::FS_ORI_TARGET)));
        EXPECT_FALSE(target.getEast() < HUGE_VAL);
    }
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// A free station stored in one job, then another job made current: the job
// takes the free station's whole block as its job holds it (known points,
// target sights with the code beside one, its station, result, residuals,
// orientation target, sight and result), and no station of its own before
// it. The free station's sights stand before its station and are read
// from the station after them: a block cut short, or put after a station
// record of the job, would put them under another station.
class FreeStationCopyTest : public OrientationRunCopyTest {
protected:
    static constexpr const char* FREE_STATION_JOB = "FREE-STN";
    struct TargetS {
        const char* id;
        double east;
        double north;
        double height;
        double hz;
    };
    static constexpr TargetS TARGETS[] = {
        {"BS-SOUTH-2002", 2612101.004, 1234221.317, 450.125, 0.8810},
        {"KP-EAST-3003", 2612790.455, 1234601.020, 461.870, 2.4402},
        {"KP-WEST-4004", 2611980.120, 1234910.554, 452.300, 4.1217},
    };
    static constexpr double ORIENTATION = 3.1902;

    static void storeSight(const char* i_pcJob, const char* i_pcId, double i_hz, char i_subApplId, bool i_bDeleted)
    {
        FSMeasurementC sight;
        sight.setPtId(i_pcId);
        sight.setHz(i_hz);
        sight.setV(V);
        sight.setSlopeDist(SLOPE);
        sight.setReflectorHeight(REFLECTOR);
        sight.setIsDistanceAvailable(true);
        sight.setCorrFlag173(true);
        storeInJob(sight, i_pcJob, 'i', i_subApplId);
        if (i_bDeleted) {
            ASSERT_TRUE(sight.logDelete());
        }
    }
    // The free station on the three targets in face II, as the program
    // stores it: per target its known point before its first sight, the
    // first target's code (with its attributes) right after its sight, the
    // last one's right before it, the second target measured again (the
    // first reading deleted); then the
    // station in force, the result, the residuals, the orientation target,
    // sight and result.
    static void storeFreeStation(const char* i_pcJob)
    {
        for (const TargetS& t : TARGETS) {
            FSFstPointC point;
            point.setPtId(t.id);
            point.setEast(t.east);
            point.setNorth(t.north);
            point.setHeight(t.height);
            point.setText1("STN-NORTH-1001");
            storeInJob(point, i_pcJob, 'i', 0);
            const auto storeCode = [&](FSCodeExtC::SideT i_side) {
                FSCodeAttributesC attributes;
                attributes.setAttribute(0, "OAK");
                storeInJob(attributes, i_pcJob, 'i', 0);
                FSCodeExtC code;
                code.setPtId(t.id);
                code.setCode("FENCE");
                code.setMeasurementSide(i_side);
                storeInJob(code, i_pcJob, 'i', 0);
            };
            if (&t == &TARGETS[1]) {
                storeSight(i_pcJob, t.id, t.hz + 0.02, 0, true);
            }
            if (&t == &TARGETS[2]) {
                storeCode(FSCodeExtC::SIDE_BEFORE);
            }
            storeSight(i_pcJob, t.id, t.hz, 0, false);
            if (&t == &TARGETS[0]) {
                storeCode(FSCodeExtC::SIDE_AFTER);
            }
        }
        FSStationC station;
        station.setPtId("STN-NORTH-1001");
        station.setEast(2612345.678);
        station.setNorth(1234567.891);
        station.setHeight(456.789);
        station.setInstrumentHeight(1.55);
        storeInJob(station, i_pcJob, 'i', 0);
        FSFstResultC result;
        result.setValue1(0.0012);
        result.setValue2(0.0009);
        result.setValue3(0.0021);
        result.setValue4(0.0015);
        storeInJob(result, i_pcJob, 'i', 0);
        for (const TargetS& t : TARGETS) {
            FSFstResidualC residual;
            residual.setPtId(t.id);
            storeInJob(residual, i_pcJob, 'i', 0);
        }
        FSOriTargetC target;
        target.setPtId(TARGETS[0].id);
        target.setEast(TARGETS[0].east);
        target.setNorth(TARGETS[0].north);
        target.setHeight(TARGETS[0].height);
        storeInJob(target, i_pcJob, 'i', 0);
        storeSight(i_pcJob, TARGETS[0].id, TARGETS[0].hz, 'g', false);
        FSOrientationResultC orientation;
        orientation.setPtId(TARGETS[0].id);
        orientation.setHzOrientation(AZIMUTH);
        orientation.setValue3(ORIENTATION);
        orientation.setValue4(0.0003);
        orientation.setFace(false);
        orientation.setFlag(0);
        orientation.setValue2(3);
        storeInJob(orientation, i_pcJob, 'i', 0);
    }
    // The free station's job with a point measured before the free station.
    void freeStationJob()
    {
        setText(913, FREE_STATION_JOB);
        s_pointId = WStringC("P1");
        record('d');
        storeFreeStation(FREE_STATION_JOB);
    }
    // The block as the job holds it after a job's first corrections.
    static std::vector<RecS> block()
    {
        std::vector<RecS> expected;
        for (const TargetS& t : TARGETS) {
            expected.emplace_back(FSItemC::FS_FST_POINT);
            if (&t == &TARGETS[2]) {
                expected.emplace_back(FSItemC::FS_ATTRIBUTES);
                expected.emplace_back(FSItemC::FS_POINT_CODE);
            }
            expected.emplace_back(FSItemC::FS_MEASUREMENT, 0, false, t.id);
            if (&t == &TARGETS[0]) {
                expected.emplace_back(FSItemC::FS_ATTRIBUTES);
                expected.emplace_back(FSItemC::FS_POINT_CODE);
            }
        }
        for (const int type : {FSItemC::FS_STATION, FSItemC::FS_FST_RESULT, FSItemC::FS_FST_RESIDUAL,
                               FSItemC::FS_FST_RESIDUAL, FSItemC::FS_FST_RESIDUAL, FSItemC::FS_ORI_TARGET}) {
            expected.emplace_back(type);
        }
        expected.emplace_back(FSItemC::FS_MEASUREMENT, 'g', false, TARGETS[0].id);
        expected.emplace_back(FSItemC::FS_ORIENTATION_RESULT);
        return expected;
    }
    static std::vector<RecS> newJobWithBlock(const char* i_pcPoint)
    {
        std::vector<RecS> expected{RecS(FSItemC::FS_JOB_INFO), RecS(FSItemC::FS_CORRECTIONS)};
        for (const RecS& rec : block()) {
            expected.push_back(rec);
        }
        expected.emplace_back(FSItemC::FS_MEASUREMENT, 0, false, i_pcPoint);
        return expected;
    }
    // The live records of the job from the ordinal on, in order.
    static std::vector<FSAddressC> liveFrom(const char* i_pcJob, int i_ordinal)
    {
        std::vector<FSAddressC> live;
        const FSFileIndexC& index = FSFileIndexC::shared(i_pcJob, FSItemC::MEASUREMENT);
        for (int n = i_ordinal; n < index.size(); ++n) {
            if (!FSFileIndexC::isDeleted(index.address(n))) {
                live.push_back(index.address(n));
            }
        }
        return live;
    }
};

TEST_F(FreeStationCopyTest, ANewJobTakesTheFreeStationsBlockAsItsJobHoldsIt)
{
    freeStationJob();
    setText(913, "POINTS");
    s_pointId = WStringC("A9");
    record('d');
    ASSERT_EQ(newJobWithBlock("A9"), records("POINTS"));
    EXPECT_EQ("A10", pointId());

    // Record for record as the free station's job holds it: the same type,
    // fields, time stamp and ids.
    const FSFileIndexC& source = FSFileIndexC::shared(FREE_STATION_JOB, FSItemC::MEASUREMENT);
    const std::vector<FSAddressC> original = liveFrom(FREE_STATION_JOB, source.ofType(FSItemC::FS_FST_POINT).front());
    const std::vector<FSAddressC> copied = liveFrom("POINTS", 2);
    ASSERT_EQ(block().size(), original.size());
    for (std::size_t i = 0; i < original.size(); ++i) {
        SCOPED_TRACE(i);
        const std::unique_ptr<FSItemC> pOriginal(FSRecordFactoryC::create(original[i]));
        const std::unique_ptr<FSItemC> pCopy(FSRecordFactoryC::create(copied[i]));
        ASSERT_TRUE(pOriginal != nullptr && pCopy != nullptr);
        std::uint8_t a[FSItemC::FSMaxFSItemSize] = {};
        std::uint8_t b[FSItemC::FSMaxFSItemSize] = {};
        FSStreamC aOut = FSStreamC::writer(a, sizeof a);
        FSStreamC bOut = FSStreamC::writer(b, sizeof b);
        ASSERT_TRUE(pOriginal->write(aOut) && pCopy->write(bOut));
        EXPECT_EQ(std::vector<std::uint8_t>(a, a + aOut.count()), std::vector<std::uint8_t>(b, b + bOut.count()));
        const auto* pRecord = dynamic_cast<const FSRecordC*>(pCopy.get());
        ASSERT_NE(nullptr, pRecord);
        EXPECT_EQ('i', pRecord->getApplicationId());
        EXPECT_EQ(runTime().getValue(), pRecord->getTimeStamp().getValue());
    }

    // The readers find the free station's set-up in the copy: its sights
    // under the copied station and orientation, placed where the free
    // station's job places them; the code beside its sight; the result on
    // the copied station.
    const FSAddressC station = lastOfType("POINTS", FSItemC::FS_STATION);
    const FSAddressC result = lastOfType("POINTS", FSItemC::FS_ORIENTATION_RESULT);
    FSOrientationResultC orientation;
    ASSERT_TRUE(orientation.restore(result));
    EXPECT_EQ(station, orientation.getStationRecId());
    for (std::size_t i = 0; i < original.size(); ++i) {
        FSMeasurementC own;
        FSMeasurementC copy;
        if (FSItemC::getItemType(copied[i]) != FSItemC::FS_MEASUREMENT || !own.restore(original[i]) ||
            !copy.restore(copied[i])) {
            continue;
        }
        SCOPED_TRACE(copy.getPtId());
        const StationLinkS link = stationLinkOf(copy);
        EXPECT_EQ(station, link.m_station);
        EXPECT_EQ(result, link.m_orientation);
        const LinkedReductionS there = reduceUnderLinkedStation(own);
        const LinkedReductionS here = reduceUnderLinkedStation(copy);
        ASSERT_TRUE(there.m_dEast < HUGE_VAL);
        EXPECT_DOUBLE_EQ(there.m_dEast, here.m_dEast);
        EXPECT_DOUBLE_EQ(there.m_dNorth, here.m_dNorth);
        EXPECT_DOUBLE_EQ(there.m_dHeight, here.m_dHeight);
        EXPECT_DOUBLE_EQ(hzOnSetCircle(own), hzOnSetCircle(copy));
        FSCodeExtC ownCode;
        FSCodeExtC copiedCode;
        const bool bCoded = ownCode.restore(ownPointCode(own.getRecId()));
        ASSERT_EQ(bCoded, copiedCode.restore(ownPointCode(copy.getRecId())));
        if (bCoded) {
            EXPECT_STREQ("FENCE", copiedCode.getCode());
            FSCodeAttributesC attributes;
            ASSERT_TRUE(attributes.restore(copiedCode.getAttributesRecId()));
            EXPECT_STREQ("OAK", attributes.getAttrib(0));
        }
    }
    FSMeasurementC point;
    ASSERT_TRUE(point.restore(lastOfType("POINTS", FSItemC::FS_MEASUREMENT)));
    EXPECT_EQ(station, point.getStationRecId());
    EXPECT_EQ(result, point.getOrientationRecId());

    // The copy holds: the next point is recorded alone, and so is one in the
    // free station's own job, and in the job again after another one.
    const auto addsOnlyThePoint = [this](const char* i_pcJob) {
        setText(913, i_pcJob);
        const std::size_t before = records(i_pcJob).size();
        record('d');
        EXPECT_EQ(before + 1, records(i_pcJob).size()) << i_pcJob;
    };
    addsOnlyThePoint("POINTS");
    addsOnlyThePoint(FREE_STATION_JOB);
    setText(913, "OTHER");
    record('d');
    addsOnlyThePoint("POINTS");
    std::vector<RecS> other = records("OTHER");
    std::vector<RecS> expected = newJobWithBlock("A9");
    ASSERT_FALSE(other.empty());
    other.pop_back();
    expected.pop_back();
    EXPECT_EQ(expected, other) << "another job takes it as well";
    EXPECT_DOUBLE_EQ(AZIMUTH, value(426));
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// A program's start records the station in force itself (recordStation),
// then the orientation: the job takes the block there, and nothing else.
TEST_F(FreeStationCopyTest, AProgramsStartTakesTheBlockInsteadOfAStationRecord)
{
    freeStationJob();
    setText(913, "START");
    show([](CommandC*&) {
        EXPECT_TRUE(ensureCurrentJob());
        EXPECT_TRUE(recordCorrections('d', 0, false));
        EXPECT_TRUE(recordStation('d', 'f', false));
        EXPECT_TRUE(ensureOrientationRecord('d', 'g', FSAddressC()));
        return 0;
    });
    std::vector<RecS> expected = newJobWithBlock("");
    expected.pop_back();
    EXPECT_EQ(expected, records("START"));
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// Sights measured under other corrections than those in force now: the
// job takes the corrections they were measured under before them, and
// those in force again after them, so that each distance keeps its ppm.
TEST_F(FreeStationCopyTest, TheSightsKeepTheCorrectionsTheyWereMeasuredUnder)
{
    ASSERT_EQ(RC_OK, SPL_SetSysValue(523, 79.0, false));
    freeStationJob();
    ASSERT_EQ(RC_OK, SPL_SetSysValue(523, -12.0, false));
    setText(913, "POINTS");
    s_pointId = WStringC("A9");
    record('d');
    std::vector<RecS> expected = newJobWithBlock("A9");
    expected.insert(expected.begin() + 2, RecS(FSItemC::FS_CORRECTIONS));
    expected.insert(expected.end() - 1, RecS(FSItemC::FS_CORRECTIONS));
    ASSERT_EQ(expected, records("POINTS"));

    FSMeasurementC own;
    FSMeasurementC copy;
    ASSERT_TRUE(own.restore(lastOfType(FREE_STATION_JOB, FSItemC::FS_MEASUREMENT)));
    const FSFileIndexC& index = FSFileIndexC::shared("POINTS", FSItemC::MEASUREMENT);
    ASSERT_TRUE(copy.restore(index.address(index.lastOfTypeBefore(FSItemC::FS_MEASUREMENT, index.size() - 1))));
    EXPECT_STREQ(own.getPtId(), copy.getPtId());
    EXPECT_DOUBLE_EQ(ppmFactorAt(own.getRecId()), ppmFactorAt(copy.getRecId()));
    EXPECT_NE(ppmFactorAt(copy.getRecId()), ppmFactorAt(lastOfType("POINTS", FSItemC::FS_MEASUREMENT)));
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// Without the free station that holds the set-up in force the job gets a
// station record and the record layer's own orientation, as before.
TEST_F(FreeStationCopyTest, WithoutTheFreeStationTheJobGetsItsOwnStation)
{
    struct CaseS {
        const char* what;
        std::function<void()> change;
    };
    const CaseS cases[] = {
        {"the free station's job deleted", [] { ASSERT_TRUE(FSJobC::deleteJob(FREE_STATION_JOB)); }},
        {"the free station's station deleted", [] {
             FSStationC station;
             ASSERT_TRUE(station.restore(lastOfType(FREE_STATION_JOB, FSItemC::FS_STATION)));
             ASSERT_TRUE(station.logDelete());
         }},
        {"the instrument height changed since", [] { ASSERT_EQ(RC_OK, SPL_SetSysValue(88, 1.60, false)); }},
        {"the orientation turned since", [] { ASSERT_EQ(RC_OK, SPL_SetSysValue(426, AZIMUTH + 0.0001, false)); }},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.what);
        FSStorageC::shutDown();
        FSStorageC::startUp();
        inForce();
        freeStationJob();
        c.change();
        setText(913, "POINTS");
        s_pointId = WStringC("A9");
        record('d');
        const std::vector<RecS> all = records("POINTS");
        EXPECT_EQ(ownOrientation(true), fromLastStation("POINTS"));
        EXPECT_EQ(6U, all.size());
    }
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// A set-up made in another job and a job with room for a few records: the
// point and the copy it needs go in whole or not at all.
class WholeRecordingTest : public FreeStationCopyTest {
protected:
    static constexpr const char* JOB = "POINTS";
    // The job current with about i_nBytes left in its block and every other
    // block taken by jobs F0, F1, ...
    static void leaveRoom(int i_nBytes)
    {
        setText(913, JOB);
        if (!FSJobC::getJobRecId(JOB).isValid()) {
            FSJobInfoC header;
            header.setJobName(JOB);
            ASSERT_TRUE(header.setFileTag(FSItemC::MEASUREMENT) && header.store());
        }
        for (int i = 0; FSItemC::getFreeBlockCount() > 0; ++i) {
            FSFixedPointC point;
            point.setJobName(("F" + std::to_string(i)).c_str());
            point.setPtId("P");
            ASSERT_TRUE(point.store());
        }
        FSMeasurementC filler;
        setRecordHeader(filler, JOB, 'd', 0);
        filler.setPtId("FILL");
        const int length = filler.storedLength() + FlashBlockC::ENTRY_SIZE;
        while (FlashBlockManagerC::get()->getFileFreeSpace(JOB, FSItemC::MEASUREMENT) > i_nBytes + length) {
            ASSERT_TRUE(filler.store());
            ASSERT_TRUE(filler.logDelete());
        }
    }
    static int stored() { return FSFileIndexC::shared(JOB, FSItemC::MEASUREMENT).size(); }
    // The records stored from the ordinal on, deleted ones left out.
    static std::vector<RecS> liveRecords(int i_ordinal)
    {
        std::vector<RecS> seen;
        for (const FSAddressC& address : liveFrom(JOB, i_ordinal)) {
            const std::unique_ptr<FSItemC> pItem(FSRecordFactoryC::create(address));
            const auto* pRecord = dynamic_cast<const FSRecordC*>(pItem.get());
            RecS rec(FSItemC::getItemType(address));
            rec.subAppl = pRecord != nullptr ? static_cast<char>(pRecord->getSubApplicationId()) : 0;
            rec.bFlag = pRecord != nullptr && pRecord->getFlag100();
            if (rec.type == FSItemC::FS_MEASUREMENT) {
                char id[FSPointIdIteratorC::PATTERN_MAXLEN + 1];
                FSPointIdIteratorC::readPointId(address, id);
                rec.id = id;
            }
            seen.push_back(rec);
        }
        return seen;
    }
    // Runs the recording; true when box 6040 refused it (closed again).
    bool refused(std::function<void()> i_record)
    {
        i_record();
        if (shownId() != ErrMsg6040C::DIALOG_ID) {
            return false;
        }
        press(OS_KEY_F1);
        return true;
    }
};

TEST_F(WholeRecordingTest, ACopyThatDoesNotFitIsRefusedWholeAndGoesInOnceWithRoom)
{
    struct CaseS {
        const char* what;
        std::function<void()> setUp;
        std::vector<RecS> copy;
        bool bBlock;
    };
    std::vector<RecS> run = copiedRun();
    run.pop_back();
    const CaseS cases[] = {
        {"set orientation's run",
         [this] {
             setText(913, "SET-UP");
             record('d');
             storeRun("SET-UP");
         },
         run, false},
        {"free station's block", [this] { freeStationJob(); }, block(), true},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.what);
        FSStorageC::shutDown();
        FSStorageC::startUp();
        inForce();
        c.setUp();
        leaveRoom(200);
        const int before = stored();
        s_pointId = WStringC("A9");
        const std::size_t beeps = longBeeps().size();

        EXPECT_TRUE(refused([this] { record('d'); })) << "ALL";
        if (c.bBlock) {
            // A program's start takes the block in place of its station.
            EXPECT_TRUE(refused([this] {
                show([](CommandC*&) { return recordStation('d', 'f', false) ? 1 : 0; });
            })) << "a program's start";
        }
        EXPECT_EQ(before, stored()) << "not one record written";
        EXPECT_EQ("A9", pointId());
        EXPECT_EQ(beeps, longBeeps().size()) << "no beep";

        ASSERT_TRUE(FSJobC::deleteJob("F0"));
        EXPECT_FALSE(refused([this] { record('d'); }));
        EXPECT_EQ("A10", pointId());
        std::vector<RecS> expected{RecS(FSItemC::FS_CORRECTIONS)};
        expected.insert(expected.end(), c.copy.begin(), c.copy.end());
        expected.emplace_back(FSItemC::FS_MEASUREMENT, 0, false, "A9");
        EXPECT_EQ(expected, liveRecords(before)) << "the copy once, whole, then the point";
        EXPECT_EQ(static_cast<int>(expected.size()), stored() - before) << "nothing left from the refusals";
    }
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// A code pending with the point and the records the program writes after
// it are asked with it: refused, the code waits for the point; with room,
// all of them go in.
TEST_F(WholeRecordingTest, TheCodeAndTheProgramsRecordsAreAskedWithThePoint)
{
    setText(913, JOB);
    postDistance(20.0);
    record('d');
    leaveRoom(150);
    static RecordingPlanC s_after;
    FSApplResultC result;
    result.setPtId("A9");
    s_after.addRecord(result);
    s_after.addRecord(result);
    const auto recordWithResult = [this] {
        show([](CommandC*&) {
            return recordMeasurement('d', 0, false, s_pointId, getCodingData(), false, true, true, true, &s_after)
                       ? 1
                       : 0;
        });
    };
    for (const std::int16_t after : {0, 1}) {
        SCOPED_TRACE(after);
        setStatus(138, after);
        getCodingData()->setCodePending(true);
        const int before = stored();
        s_pointId = WStringC("A9");
        EXPECT_TRUE(refused(recordWithResult));
        EXPECT_EQ(0, s_result);
        EXPECT_EQ(before, stored());
        EXPECT_EQ("A9", pointId());
        EXPECT_TRUE(getCodingData()->isCodePending()) << "the code stays for its point";
    }
    ASSERT_TRUE(FSJobC::deleteJob("F0"));
    ASSERT_TRUE(FSJobC::deleteJob("F1"));
    const int before = stored();
    EXPECT_FALSE(refused(recordWithResult));
    EXPECT_EQ(1, s_result);
    EXPECT_EQ("A10", pointId());
    EXPECT_FALSE(getCodingData()->isCodePending());
    EXPECT_EQ((std::vector<RecS>{RecS(FSItemC::FS_MEASUREMENT, 0, false, "A9"), RecS(FSItemC::FS_ATTRIBUTES),
                                 RecS(FSItemC::FS_POINT_CODE)}),
              liveRecords(before));
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// A typed Hz's result holds the count shown: counted anticlockwise it is
// the circle less the instrument's reading. Matched in the instrument's
// count, it is the run in force either way.
TEST_F(OrientationRunCopyTest, ATypedHzIsTheRunInForceWhicheverWayHzIsCounted)
{
    constexpr double READING = 1.0;
    for (const bool bClockwise : {true, false}) {
        SCOPED_TRACE(bClockwise ? "clockwise" : "anticlockwise");
        FSStorageC::shutDown();
        FSStorageC::startUp();
        inForce();
        setStatus(121, 0);
        setStatus(171, bClockwise ? 0 : 1);
        setText(72, "HZ1");
        ASSERT_EQ(RC_OK, SPL_SetSysValue(426, READING, false));
        setText(913, "TYPED");
        record('d');
        FSOriTargetC target;
        target.setPtId("HZ1");
        target.setEast(HUGE_VAL);
        target.setNorth(HUGE_VAL);
        target.setHeight(HUGE_VAL);
        storeInJob(target, "TYPED", 'n', 'g');
        FSMeasurementC sight;
        sight.setPtId("HZ1");
        sight.setHz(READING);
        sight.setV(1.5);
        sight.setSlopeDist(HUGE_VAL);
        sight.setCorrFlag171(bClockwise);
        storeInJob(sight, "TYPED", 'n', 'g');
        const double shown = bClockwise ? READING : 2.0 * simtest::PI - READING;
        FSOrientationResultC result;
        result.setPtId("HZ1");
        result.setHzOrientation(shown);
        result.setFace(true);
        result.setValue2(1);
        result.setValue3(HUGE_VAL);
        result.setValue4(HUGE_VAL);
        result.setFlag(1);
        storeInJob(result, "TYPED", 'n', 'g');

        const std::size_t typed = records("TYPED").size();
        record('d');
        EXPECT_EQ(typed + 1, records("TYPED").size()) << "no second pair where it was typed";

        setText(913, "POINTS");
        record('d');
        const std::vector<RecS> expected{RecS(FSItemC::FS_STATION, 0, true), RecS(FSItemC::FS_ORI_TARGET, 'g'),
                                         RecS(FSItemC::FS_MEASUREMENT, 'g', false, "HZ1"),
                                         RecS(FSItemC::FS_ORIENTATION_RESULT, 'g'),
                                         RecS(FSItemC::FS_MEASUREMENT, 0, false, pointId())};
        std::vector<RecS> copy = fromLastStation("POINTS");
        ASSERT_FALSE(copy.empty());
        copy.back().id = pointId();
        EXPECT_EQ(expected, copy) << "a job made current takes the run";
        FSOrientationResultC copied;
        ASSERT_TRUE(copied.restore(lastOfType("POINTS", FSItemC::FS_ORIENTATION_RESULT)));
        EXPECT_DOUBLE_EQ(shown, copied.getValue1()) << "stored as it stands";
        EXPECT_DOUBLE_EQ(READING, value(426));
    }
    setStatus(171, 0);
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// An instrument that was never oriented records its start-up orientation.
TEST_F(RecordLayerTest, AnInstrumentNeverOrientedRecordsItsStartUpOrientation)
{
    const double startUp = value(426);
    setText(913, "J1");
    postDistance(20.0);
    record('d');
    FSOrientationResultC result;
    ASSERT_TRUE(result.restore(lastOfType("J1", FSItemC::FS_ORIENTATION_RESULT)));
    EXPECT_DOUBLE_EQ(startUp, result.getValue1());
    EXPECT_EQ(text(72), result.getPtId());
    EXPECT_DOUBLE_EQ(startUp, value(426)) << "not the Hz of the point, 0.5";
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// A job's first point records the orientation in force with its back sight
// as the set-up left it: the coordinates of the back sight it names (a
// traverse's), none where no back sight is named or the circle keys left
// none.
TEST_F(RecordLayerTest, ANewJobsBackSightKeepsTheCoordinatesThatNameIt)
{
    struct CaseS {
        const char* backSight;
        double east;
        double expectedEast;
    };
    const CaseS cases[] = {{"TRV-BS-000000001", 2612101.004, 2612101.004},
                           {"TRV-BS-000000001", HUGE_VAL, HUGE_VAL},
                           {"", 2612101.004, HUGE_VAL}};
    int job = 0;
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.backSight);
        SCOPED_TRACE(c.east);
        setText(72, c.backSight);
        ASSERT_EQ(RC_OK, setSystemCoordinates(c.east, isSet(c.east) ? 1234221.317 : HUGE_VAL,
                                              isSet(c.east) ? 450.125 : HUGE_VAL));
        const std::string name = "FRESH" + std::to_string(++job);
        setText(913, name.c_str());
        postDistance(20.0);
        record('d');
        FSOriTargetC target;
        ASSERT_TRUE(target.restore(lastOfType(name.c_str(), FSItemC::FS_ORI_TARGET)));
        EXPECT_STREQ(c.backSight, target.getPtId());
        ASSERT_EQ(isSet(c.expectedEast), isSet(target.getEast()));
        if (isSet(c.expectedEast)) {
            EXPECT_DOUBLE_EQ(c.expectedEast, target.getEast());
            EXPECT_DOUBLE_EQ(1234221.317, target.getNorth());
            EXPECT_DOUBLE_EQ(450.125, target.getHeight());
        }
    }
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(RecordLayerTest, PendingCodeIsRecordedBeforeOrAfterTheMeasurementByStatus138)
{
    setText(913, "J1");
    postDistance(20.0);
    record('d');
    for (const std::int16_t after : {0, 1}) {
        SCOPED_TRACE(after);
        setStatus(138, after);
        const std::size_t before = records("J1").size();
        getCodingData()->setCodePending(true);
        record('d', getCodingData());
        std::vector<int> added = types(records("J1"));
        added.erase(added.begin(), added.begin() + static_cast<std::ptrdiff_t>(before));
        const std::vector<int> expected =
            after == 0 ? std::vector<int>{FSItemC::FS_ATTRIBUTES, FSItemC::FS_POINT_CODE, FSItemC::FS_MEASUREMENT}
                       : std::vector<int>{FSItemC::FS_MEASUREMENT, FSItemC::FS_ATTRIBUTES, FSItemC::FS_POINT_CODE};
        EXPECT_EQ(expected, added);
        EXPECT_FALSE(getCodingData()->isCodePending());
    }
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// A program that passes no code records the code taken through its own
// FNC coding with its next point, on the side 138 gives at that REC, and
// the code is no longer pending; a code taken in another program waits for
// that one, and a sight whose code belongs to a point computed from it
// (the hidden point's prisms) records none.
TEST_F(RecordLayerTest, WithoutCodeDataTheProgramsOwnPendingCodeGoesWithItsNextPoint)
{
    setText(913, "J1");
    postDistance(20.0);
    record('d');
    CseDataC* const pCoding = getCodingData();
    pCoding->setCodeText("KERB");
    pCoding->setApplId('s');
    const auto added = [](std::size_t i_before) {
        std::vector<int> all = types(records("J1"));
        all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(i_before));
        return all;
    };
    for (const std::int16_t after : {0, 1}) {
        SCOPED_TRACE(after);
        setStatus(138, after);
        pCoding->setCodePending(true);
        std::size_t before = records("J1").size();
        record('d');
        EXPECT_EQ(std::vector<int>{FSItemC::FS_MEASUREMENT}, added(before)) << "another program's code";
        EXPECT_TRUE(pCoding->isCodePending());

        before = records("J1").size();
        show([](CommandC*&) {
            recordMeasurement('s', 0, false, s_pointId, nullptr, false, true, true, false);
            return 0;
        });
        EXPECT_EQ(std::vector<int>{FSItemC::FS_MEASUREMENT}, added(before)) << "a sight without its own code";
        EXPECT_TRUE(pCoding->isCodePending());

        before = records("J1").size();
        record('s');
        const std::vector<int> expected =
            after == 0 ? std::vector<int>{FSItemC::FS_ATTRIBUTES, FSItemC::FS_POINT_CODE, FSItemC::FS_MEASUREMENT}
                       : std::vector<int>{FSItemC::FS_MEASUREMENT, FSItemC::FS_ATTRIBUTES, FSItemC::FS_POINT_CODE};
        EXPECT_EQ(expected, added(before));
        EXPECT_FALSE(pCoding->isCodePending());
        FSCodeExtC code;
        ASSERT_TRUE(code.restore(ownPointCode(lastOfType("J1", FSItemC::FS_MEASUREMENT))));
        EXPECT_STREQ("KERB", code.getCode());
        EXPECT_EQ(after == 0 ? FSCodeExtC::SIDE_BEFORE : FSCodeExtC::SIDE_AFTER, code.getMeasurementSide());

        before = records("J1").size();
        record('s');
        EXPECT_EQ(std::vector<int>{FSItemC::FS_MEASUREMENT}, added(before)) << "the next point has none";
    }

    // To the interface the code's line goes out beside the point's, once.
    setStatus(76, 1);
    setStatus(138, 0);
    pCoding->setCodePending(true);
    m_observer.clear();
    record('s');
    const auto sent = m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT);
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ(0u, sent[0].text.find("*41")) << sent[0].text;
    EXPECT_EQ(0u, sent[1].text.find("*11")) << sent[1].text;
    EXPECT_FALSE(pCoding->isCodePending());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// A point stored in a record that is no measurement (a side shot, a COGO
// stake-out result) has the program's own code written right after it with
// the side "after", whatever 138 says. Where the point goes nowhere (records
// to the interface) the code is dropped unsent; a program that keeps the
// point in the job whatever the destination (the traverse) keeps the code
// there too.
TEST_F(RecordLayerTest, ACodeAfterItsOwnRecordGoesRightAfterItOrIsDroppedWhereNothingGoesOut)
{
    setText(913, "J1");
    postDistance(20.0);
    record('d');
    CseDataC* const pCoding = getCodingData();
    pCoding->setCodeText("KERB");
    pCoding->setApplId('}');
    static bool s_bInJob = false;
    const auto codeAfter = [this](char i_applId, bool i_bInJob) {
        s_applId = i_applId;
        s_bInJob = i_bInJob;
        show([](CommandC*&) {
            recordCodeAfterPoint(s_applId, 0, WStringC("C1"), nullptr, s_bInJob);
            return 0;
        });
    };
    struct CaseS {
        std::int16_t m_destination;
        bool m_bInJob;
        bool m_bWritten;
    };
    for (const CaseS& c : {CaseS{0, false, true}, CaseS{1, false, false}, CaseS{1, true, true}}) {
        for (const std::int16_t after : {0, 1}) {
            SCOPED_TRACE(std::to_string(c.m_destination) + (c.m_bInJob ? " in job " : " ") + std::to_string(after));
            setStatus(76, c.m_destination);
            setStatus(138, after);
            pCoding->setCodePending(true);
            std::size_t before = records("J1").size();
            codeAfter('|', c.m_bInJob);
            EXPECT_EQ(before, records("J1").size()) << "another program's code";
            EXPECT_TRUE(pCoding->isCodePending());

            m_observer.clear();
            codeAfter('}', c.m_bInJob);
            EXPECT_FALSE(pCoding->isCodePending());
            EXPECT_TRUE(m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT).empty());
            const std::vector<RecS> all = records("J1");
            ASSERT_EQ(before + (c.m_bWritten ? 2 : 0), all.size());
            if (c.m_bWritten) {
                EXPECT_EQ(FSItemC::FS_ATTRIBUTES, all[before].type);
                FSCodeExtC code;
                ASSERT_TRUE(code.restore(lastOfType("J1", FSItemC::FS_POINT_CODE)));
                EXPECT_STREQ("C1", code.getPtId());
                EXPECT_EQ(FSCodeExtC::SIDE_AFTER, code.getMeasurementSide());
            }
        }
    }
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// To the interface the pending code leaves as the coding program sends it,
// in its own line beside its point's line, in the order status 138 gives
// the job; it is then no longer pending, so the next point recorded into
// the job is stored without it.
TEST_F(RecordLayerTest, ToTheInterfaceAPendingCodeGoesOutBesideItsPointAndNotWithTheNextJobPoint)
{
    setText(913, "J1");
    postDistance(20.0);
    getCodingData()->setCodeText("KERB");
    for (const std::int16_t after : {0, 1}) {
        SCOPED_TRACE(after);
        setStatus(76, 1);
        setStatus(138, after);
        getCodingData()->setCodePending(true);
        m_observer.clear();
        record('d', getCodingData());
        const auto sent = m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT);
        ASSERT_EQ(2u, sent.size());
        const std::string& codeLine = sent[after == 0 ? 0 : 1].text;
        const std::string& pointLine = sent[after == 0 ? 1 : 0].text;
        EXPECT_EQ(0u, codeLine.find("*41")) << codeLine;
        EXPECT_NE(std::string::npos, codeLine.find("KERB")) << codeLine;
        EXPECT_EQ(0u, pointLine.find("*11")) << pointLine;
        EXPECT_FALSE(getCodingData()->isCodePending());
    }
    EXPECT_TRUE(records("J1").empty());

    setStatus(76, 0);
    record('d', getCodingData());
    for (const RecS& rec : records("J1")) {
        EXPECT_NE(FSItemC::FS_POINT_CODE, rec.type) << "the code went out with its point";
        EXPECT_NE(FSItemC::FS_ATTRIBUTES, rec.type);
    }
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// A code that cannot be sent stops the record before its point: nothing
// goes out, the code stays pending and the point id waits.
TEST_F(RecordLayerTest, ToTheInterfaceACodeThatCannotBeSentStaysPendingAndSendsNoPoint)
{
    setText(913, "J1");
    setStatus(76, 1);
    setStatus(138, 0);
    postDistance(20.0);
    setZemfOs(&support::NO_ZEMF_OS);
    getCodingData()->setCodePending(true);
    m_observer.clear();
    record('d', getCodingData());
    setZemfOs(nullptr);
    EXPECT_TRUE(m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT).empty());
    EXPECT_TRUE(getCodingData()->isCodePending());
    EXPECT_EQ("A9", pointId());
    EXPECT_TRUE(longBeeps().empty());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// With the code after the point (138 = 1) the point's line is out before
// the code's: when the code then cannot be sent, the point is on the PC.
// The failure is the REC's (no long beep), but the id goes on and the code
// is dropped, so the next REC sends neither the point again nor the code
// with another point.
TEST_F(RecordLayerTest, ToTheInterfaceACodeThatFailsAfterItsPointIsDroppedAndTheIdGoesOn)
{
    setText(913, "J1");
    setStatus(76, 1);
    setStatus(138, 1);
    postDistance(20.0);
    static std::vector<std::string> s_blocks;
    s_blocks.clear();
    // The OS sends the point's block and fails the code's; none is formatted here.
    setRecordOutputOs({[](const char* i_pcBlockName) {
        s_blocks.emplace_back(i_pcBlockName);
        return s_blocks.back() == "#MeasRec#" ? RcT{RC_OK} : RcT{RC_NOT_IMPL};
    }});
    setZemfOs(&support::NO_ZEMF_OS);
    getCodingData()->setCodeText("KERB");
    getCodingData()->setCodePending(true);
    record('d', getCodingData());
    EXPECT_EQ((std::vector<std::string>{"#MeasRec#", "#CodeRec#"}), s_blocks);
    EXPECT_FALSE(getCodingData()->isCodePending());
    EXPECT_EQ("A10", pointId());
    EXPECT_TRUE(longBeeps().empty());

    s_blocks.clear();
    record('d', getCodingData());
    setZemfOs(nullptr);
    EXPECT_EQ((std::vector<std::string>{"#MeasRec#"}), s_blocks) << "the next point, once, without a code";
    EXPECT_EQ("A11", pointId());
    EXPECT_EQ(1u, longBeeps().size());
    EXPECT_TRUE(records("J1").empty());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// A program that keeps its observations in the job (the traverse) has the
// corrections in force written there before each one, also while records
// go to the interface; the destination-aware call writes nothing there.
TEST_F(RecordLayerTest, CorrectionsRecordGoesIntoTheJobWhateverTheDestinationOnlyWhenAskedSo)
{
    setText(913, "J1");
    postDistance(20.0);
    record('d');
    const auto corrections = [] {
        std::vector<double> ppms;
        FSJobItemIteratorC iter;
        iter.setWrap(false);
        iter.init("J1");
        for (int i = 0; i < iter.total(); ++i, iter.next()) {
            FSCorrectionsC record;
            if (FSItemC::getItemType(iter.current()) == FSItemC::FS_CORRECTIONS && record.restore(iter.current())) {
                ppms.push_back(record.getPpm523());
            }
        }
        return ppms;
    };
    const std::vector<double> before = corrections();
    ASSERT_EQ(1u, before.size());
    setStatus(76, 1);
    ASSERT_EQ(RC_OK, olmetSetSysDouble(SYS_EDM_PPM, 33.0, 0));
    show([](CommandC*&) { return ensureCorrectionsRecord('t', 0) ? 1 : 0; });
    EXPECT_EQ(1, s_result);
    EXPECT_EQ(before, corrections()) << "the interface takes no corrections block";
    for (int i = 0; i < 2; ++i) {
        show([](CommandC*&) { return ensureCorrectionsRecordInJob('t', 0) ? 1 : 0; });
        EXPECT_EQ(1, s_result);
    }
    EXPECT_EQ((std::vector<double>{before[0], 33.0}), corrections()) << "once: the second finds it in force";
    ASSERT_EQ(RC_OK, olmetSetSysDouble(SYS_EDM_PPM, before[0], 0));
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(RecordLayerTest, ProgramsThatNumberTheirOwnPointsKeepThePointId)
{
    setText(913, "J1");
    setStatus(185, 1);
    postDistance(20.0);
    for (const auto& [applId, next] : {std::pair<char, const char*>{'k', "A9"}, {'b', "A10"}}) {
        s_pointId = WStringC("A9");
        record(applId);
        EXPECT_EQ(next, pointId()) << applId;
    }
    setStatus(185, 0);
}

TEST_F(RecordLayerTest, ActiveOffsetsWriteTheApplicationResultFirstAndAreSwitchedOff)
{
    setText(913, "J1");
    postDistance(20.0);
    record('d');
    const std::size_t before = records("J1").size();
    setStatus(168, 1);
    setStatus(214, 1);
    // Offsets go with a point measured with a distance.
    show([](CommandC*&) { return measureDistance('d') ? 0 : -1; });
    record('d');
    std::vector<int> added = types(records("J1"));
    added.erase(added.begin(), added.begin() + static_cast<std::ptrdiff_t>(before));
    EXPECT_EQ((std::vector<int>{FSItemC::FS_MEAS_OFFSET, FSItemC::FS_MEASUREMENT}), added);
    EXPECT_EQ(0, status(168));
    EXPECT_EQ(0, status(214));
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// The offsets' result belongs to its measurement: a record refused because
// its values cannot be read (the distance failed) leaves nothing in the
// job, not the result either, and offsets set until changed stay armed for
// the next measurement, which records both.
TEST_F(RecordLayerTest, ARefusedRecordLeavesNoOffsetsResultAndTheOffsetsArmed)
{
    setText(913, "J1");
    postDistance(20.0);
    record('d');
    const std::size_t before = records("J1").size();
    setStatus(168, 1);
    setStatus(214, 0);
    postMeasurement(0.5, LEVEL_SIGHT, true, 20.0, 1292);
    settle();
    record('d');
    EXPECT_EQ(ErrMsg6070C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(before, records("J1").size());
    EXPECT_EQ(1, status(168));

    postDistance(20.0);
    show([](CommandC*&) { return measureDistance('d') ? 0 : -1; });
    record('d');
    std::vector<int> added = types(records("J1"));
    added.erase(added.begin(), added.begin() + static_cast<std::ptrdiff_t>(before));
    EXPECT_EQ((std::vector<int>{FSItemC::FS_MEAS_OFFSET, FSItemC::FS_MEASUREMENT}), added);
    EXPECT_EQ(1, status(168)) << "until changed";
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// Offsets apply to a point measured with a distance: a record with angles
// only neither writes the offsets' result nor uses the offsets up, and the
// next point with a distance takes them, for the next point only.
TEST_F(RecordLayerTest, AnAnglesOnlyRecordLeavesNextPointOffsetsForThePointWithADistance)
{
    setText(913, "J1");
    postDistance(20.0);
    record('d');
    const std::size_t before = records("J1").size();
    setStatus(168, 1);
    setStatus(214, 1);
    show([](CommandC*&) {
        recordMeasurement('d', 0, false, s_pointId, nullptr, false, false, true);
        return 0;
    });
    std::vector<int> added = types(records("J1"));
    added.erase(added.begin(), added.begin() + static_cast<std::ptrdiff_t>(before));
    EXPECT_EQ((std::vector<int>{FSItemC::FS_MEASUREMENT}), added) << "angles only: no offsets' result";
    EXPECT_EQ(1, status(168));
    EXPECT_EQ(1, status(214));

    postDistance(20.0);
    show([](CommandC*&) { return measureDistance('d') ? 0 : -1; });
    record('d');
    added = types(records("J1"));
    added.erase(added.begin(), added.begin() + static_cast<std::ptrdiff_t>(before));
    EXPECT_EQ((std::vector<int>{FSItemC::FS_MEASUREMENT, FSItemC::FS_MEAS_OFFSET, FSItemC::FS_MEASUREMENT}), added);
    EXPECT_EQ(0, status(168)) << "next point: used up by the point with the distance";
    EXPECT_EQ(0, status(214));
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// A page left with text 11 as it was proposes what it proposed; where a
// program on top recorded under the ids from the one held up to text 11
// now, a proposal among them takes text 11, any other id stays; nothing
// held, nothing taken.
TEST_F(RecordLayerTest, APointIdHoldTakesTextElevenForAnIdAnotherProgramUsed)
{
    struct CaseS {
        const char* m_pcHeld;
        const char* m_pcAfter;
        bool m_bHold;
        const char* m_pcProposed;
        const char* m_pcShown;
    };
    for (const CaseS& c : {CaseS{"17", "17", true, "17", "17"}, CaseS{"17", "20", true, "17", "20"},
                           CaseS{"17", "20", true, "19", "20"}, CaseS{"17", "20", true, "20", "20"},
                           CaseS{"17", "20", true, "TYPED", "TYPED"}, CaseS{"17", "20", true, "21", "21"},
                           CaseS{"17", "20", false, "17", "17"}, CaseS{"P9", "P12", true, "P10", "P12"}}) {
        setText(11, c.m_pcHeld);
        PointIdHoldC hold;
        if (c.m_bHold) {
            hold.hold();
        }
        setText(11, c.m_pcAfter);
        WStringC id(c.m_pcProposed);
        const bool bTaken = hold.takeChanged(id);
        EXPECT_EQ(std::string(c.m_pcProposed) != c.m_pcShown, bTaken) << c.m_pcProposed;
        EXPECT_EQ(WStringC(c.m_pcShown), id) << c.m_pcProposed;
        EXPECT_FALSE(hold.isHeld()) << "one comparison a hold";
    }
}

TEST_F(RecordLayerTest, RecordingToTheInterfaceSendsOneLineOfTheMeasurementAndStoresNothing)
{
    setStatus(188, 3);
    setStatus(135, 1);
    setText(913, "J1");
    setStatus(76, 1);
    postDistance(20.0);
    show([](CommandC*&) { return measureDistance('d') ? 0 : -1; });
    ASSERT_EQ(0, s_result);
    m_observer.clear();
    record('d');
    EXPECT_EQ(PROGRAM_DLG, shownId()) << "item 1000 can be read: no question";
    const auto sent = m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT);
    ASSERT_EQ(1u, sent.size()) << "one line, no acknowledge request";
    EXPECT_EQ(0u, sent[0].text.find("*11...0               A9 21...2+")) << sent[0].text;
    EXPECT_NE(std::string::npos, sent[0].text.find(" 31...1+00000000020.0040 ")) << sent[0].text;
    EXPECT_NE(std::string::npos, sent[0].text.find(" 87...1+")) << sent[0].text;
    EXPECT_TRUE(records("J1").empty());
    EXPECT_EQ("A10", pointId()) << "the next point";
    EXPECT_EQ(3, status(188));

    m_observer.clear();
    show([](CommandC*&) { return sendRecordTemplate("#CORRECTIONS#", 18, "w"); });
    EXPECT_EQ(10, s_result) << "no built-in template";
    EXPECT_TRUE(m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT).empty());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// The line after a turn carries the angles of its distance, as the job's
// record does: the same words as the line sent before the turn.
TEST_F(RecordLayerTest, ToTheInterfaceARecordAfterATurnSendsTheAnglesOfItsDistance)
{
    setText(913, "J1");
    setStatus(76, 1);
    const auto sentWords = [this] {
        m_observer.clear();
        record('d');
        const auto sent = m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT);
        EXPECT_EQ(1u, sent.size());
        const std::string line = sent.empty() ? "" : sent[0].text;
        const std::size_t words = line.find(" 21...");
        EXPECT_NE(std::string::npos, words) << line;
        return words == std::string::npos ? line : line.substr(words);
    };
    postDistance(20.0);
    show([](CommandC*&) { return measureDistance('d') ? 0 : -1; });
    ASSERT_EQ(0, s_result);
    const std::string beforeTurn = sentWords();
    EXPECT_NE(std::string::npos, beforeTurn.find(" 31...")) << "with the distance";
    postMeasurement(1.7, 1.4, false, 0.0, RC_OK);
    settle();
    EXPECT_EQ(beforeTurn, sentWords());
    EXPECT_EQ("A11", pointId());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// Each line carries the sight its record holds, never the distance the
// instrument still holds from another sight: a point aimed with angles only
// after another's DIST goes out with its own angles and neither distance
// nor coordinates; a program's own sight goes out with its own point.
TEST_F(RecordLayerTest, ToTheInterfaceEachLineCarriesTheSightOfItsRecord)
{
    setText(913, "J1");
    setStatus(76, 1);
    setStatus(135, 1);
    const auto sentLine = [this](const std::function<void()>& i_record) {
        m_observer.clear();
        i_record();
        const auto sent = m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT);
        EXPECT_EQ(1u, sent.size());
        return sent.empty() ? std::string() : sent[0].text + " ";
    };
    // The value of word i_id as the line lays it out; empty when left out.
    const auto word = [](const std::string& i_line, int i_id) {
        char head[8];
        std::snprintf(head, sizeof head, " %02d...", i_id);
        const std::size_t at = i_line.find(i_id == 11 ? std::string("*11...") : std::string(head));
        const std::size_t from = at + 7;
        return at == std::string::npos ? std::string() : i_line.substr(from, 17);
    };
    const auto angle = [](double i_rad) {
        char text[24];
        std::snprintf(text, sizeof text, "%+017.5f", i_rad * 200.0 / simtest::PI);
        return std::string(text);
    };
    const auto length = [](double i_m) {
        char text[24];
        std::snprintf(text, sizeof text, "%+017.4f", i_m);
        return std::string(text);
    };

    postDistance(20.0);
    show([](CommandC*&) { return measureDistance('d') ? 0 : -1; });
    ASSERT_EQ(0, s_result);
    const std::string withDistance = sentLine([this] { record('d'); });
    EXPECT_EQ(length(20.004), word(withDistance, 31)) << withDistance;
    EXPECT_EQ(length(value(81)), word(withDistance, 81)) << withDistance;

    // Another point, aimed with angles only: the instrument still holds
    // the first one's distance.
    postMeasurement(1.7, 1.4, false, 0.0, RC_OK);
    settle();
    ASSERT_EQ(1, status(160));
    const std::string anglesOnly = sentLine([this] {
        show([](CommandC*&) {
            recordMeasurement('d', 0, false, s_pointId, nullptr, false, false, true);
            return 0;
        });
    });
    EXPECT_EQ("              A10", word(anglesOnly, 11)) << anglesOnly;
    EXPECT_EQ(angle(1.7), word(anglesOnly, 21)) << anglesOnly;
    EXPECT_EQ(angle(1.4), word(anglesOnly, 22)) << anglesOnly;
    for (const int id : {31, 81, 82, 83}) {
        EXPECT_EQ("", word(anglesOnly, id)) << id << ": " << anglesOnly;
    }
    EXPECT_EQ(length(value(87)), word(anglesOnly, 87)) << anglesOnly;

    // A sight a program reduced itself, with the point it shows.
    const std::string ownSight = sentLine([this] {
        show([](CommandC*&) {
            recordMeasurementOf({1.7, 1.4, 33.0, true, 1000.5, 2000.25, 99.125}, 'd', 0, false, s_pointId, nullptr,
                                true, true);
            return 0;
        });
    });
    const std::pair<int, std::string> expected[] = {
        {21, angle(1.7)},         {22, angle(1.4)},          {31, length(33.0)},
        {81, length(1000.5)},     {82, length(2000.25)},     {83, length(99.125)},
    };
    for (const auto& [id, text] : expected) {
        EXPECT_EQ(text, word(ownSight, id)) << id << ": " << ownSight;
    }
    EXPECT_EQ("A12", pointId());
    EXPECT_TRUE(records("J1").empty());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// A measurement whose values cannot be read is not sent as a line without
// them: the box says to measure again, and the point id waits for it.
TEST_F(RecordLayerTest, ToTheInterfaceAFailedMeasurementSendsNothingAndKeepsTheId)
{
    setText(913, "J1");
    setStatus(76, 1);
    for (const bool bWithDistance : {true, false}) {
        SCOPED_TRACE(bWithDistance ? "with distance" : "angles only");
        postDistance(20.0);
        postMeasurement(0.5, LEVEL_SIGHT, true, 20.0, 1292);
        settle();
        m_observer.clear();
        s_bWithDistance = bWithDistance;
        show([](CommandC*&) {
            recordMeasurement('d', 0, false, s_pointId, nullptr, false, s_bWithDistance, true);
            return 0;
        });
        EXPECT_EQ(ErrMsg6070C::DIALOG_ID, shownId());
        press(OS_KEY_F1);
        EXPECT_EQ(0, s_result);
        EXPECT_TRUE(m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT).empty());
        EXPECT_EQ("A9", pointId());
        EXPECT_TRUE(longBeeps().empty());
    }
    EXPECT_TRUE(records("J1").empty());
}

TEST_F(RecordLayerTest, WithoutBlockOutputOrFormatterNothingIsSentAndTheIdStays)
{
    setZemfOs(&support::NO_ZEMF_OS);
    setStatus(75, 1);
    setStatus(188, 3);
    m_observer.clear();
    show([](CommandC*&) { return sendRecordTemplate("#MeasRec#", 10, "w"); });
    EXPECT_EQ(5, s_result) << "the OS formatter's answer";
    EXPECT_TRUE(m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT).empty()) << "no acknowledge request";
    EXPECT_EQ(3, status(188));

    // Recording to the interface stores nothing, keeps the point id and
    // does not beep when the block could not be sent.
    setText(913, "J1");
    setStatus(76, 1);
    postDistance(20.0);
    m_observer.clear();
    record('d');
    setZemfOs(nullptr);
    EXPECT_EQ(PROGRAM_DLG, shownId()) << "item 1000 can be read: no question";
    EXPECT_TRUE(records("J1").empty());
    EXPECT_EQ("A9", pointId());
    EXPECT_TRUE(longBeeps().empty());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(RecordLayerTest, InterfaceNoticeIsShownOnceItemThousandIsThereOnlyWhenAsked)
{
    // The simulated OS can read every temporary item below 1024.
    show([](CommandC*&) { return showInterfaceInfo(true) ? 1 : 0; });
    EXPECT_EQ(PROGRAM_DLG, shownId());
    EXPECT_EQ(0, s_result);
    show([](CommandC*&) { return showInterfaceInfo(false) ? 1 : 0; });
    ASSERT_EQ(InfoMsg6410C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(1, s_result);

    // A block sent under a point id of its own: the id goes out in the line
    // and is published in text 910; text 11 keeps the running id.
    setText(11, "A9");
    m_observer.clear();
    show([](CommandC*&) { return sendMeasRecToInterface("P77", {0.5, 1.5, HUGE_VAL}) ? 1 : 0; });
    EXPECT_EQ(PROGRAM_DLG, shownId());
    EXPECT_EQ(1, s_result);
    EXPECT_EQ("P77", text(910));
    EXPECT_EQ("A9", text(11));
    const auto sent = m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(0u, sent[0].text.find("*11...0              P77 ")) << sent[0].text;

    // A block that cannot be sent: the notice is not shown again.
    setZemfOs(&support::NO_ZEMF_OS);
    show([](CommandC*&) { return sendMeasRecToInterface("P78", {0.5, 1.5, HUGE_VAL}) ? 1 : 0; });
    setZemfOs(nullptr);
    EXPECT_EQ(PROGRAM_DLG, shownId());
    EXPECT_EQ(0, s_result);
    EXPECT_EQ("P78", text(910));
}

TEST_F(RecordLayerTest, InterfaceQuestionAnswersZeroOnlyForItsFirstSoftkey)
{
    show([](CommandC*&) { return askInterfaceRecording(true); });
    EXPECT_EQ(PROGRAM_DLG, shownId());
    EXPECT_EQ(0, s_result);
    for (const auto& [key, answer] : {std::pair<std::uint16_t, int>{OS_KEY_F1, 0}, {OS_KEY_F2, 8}, {OS_KEY_ESC, 8}}) {
        show([](CommandC*&) { return askInterfaceRecording(false); });
        ASSERT_EQ(InfoMsg6440C::DIALOG_ID, shownId());
        press(key);
        EXPECT_EQ(answer, s_result) << "OS key " << key;
    }
}

class AcknowledgeTest : public RecordLayerTest {
protected:
    void SetUp() override
    {
        RecordLayerTest::SetUp();
        setRecordOutputOs({[](const char*) { return RcT{RC_OK}; }});
        setStatus(75, 1);
        m_observer.clear();
    }
    std::vector<std::string> serialOut() const
    {
        std::vector<std::string> out;
        for (const auto& n : m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT)) {
            out.push_back(n.text);
        }
        return out;
    }
    void send()
    {
        show([](CommandC*&) { return sendRecordTemplate("#MeasRec#", 10, "w"); });
    }
};

TEST_F(AcknowledgeTest, UnansweredRequestEndsAfterThreeSecondsWithAnAlarmAndABox)
{
    send();
    EXPECT_EQ(std::vector<std::string>{"w"}, serialOut());
    advance(2999);
    EXPECT_EQ(NO_RESULT, s_result);
    EXPECT_EQ(PROGRAM_DLG, shownId());
    m_observer.clear();
    advance(1);
    ASSERT_EQ(InfoMsg6430C::DIALOG_ID, shownId());
    EXPECT_EQ(ALARM, beeps());
    press(OS_KEY_F1);
    EXPECT_EQ(20, s_result);
    EXPECT_EQ(0, status(188));
}

TEST_F(AcknowledgeTest, AnswerWithinTheTimeIsConsumedAndAKeyDoesNotEndTheWait)
{
    send();
    advance(1000);
    postKey(osDigit(5));
    advance(1000);
    EXPECT_EQ(NO_RESULT, s_result) << "the key does not end the wait";
    postSerial("ACK");
    settle();
    EXPECT_EQ(0, s_result);
    EXPECT_EQ(PROGRAM_DLG, shownId());
}

TEST_F(AcknowledgeTest, WithoutAcknowledgeNothingIsRequested)
{
    setStatus(75, 0);
    send();
    EXPECT_EQ(0, s_result);
    EXPECT_TRUE(serialOut().empty());
}

// Jobs: which one is current, how it comes into being, how many more fit.
class JobsTest : public RecordLayerTest {
protected:
    // Jobs of a fixed-point file each, so that every one takes one block.
    static void fillBlocks(int i_nBlocks)
    {
        for (int i = 0; i < i_nBlocks; ++i) {
            FSFixedPointC point;
            point.setJobName(("F" + std::to_string(i)).c_str());
            point.setPtId("P");
            ASSERT_TRUE(point.store()) << i;
        }
    }
    static bool hasHeader(const char* i_pcJob) { return FSJobC::getJobRecId(i_pcJob).isValid(); }
    static void storeHeader(const char* i_pcJob)
    {
        FSJobInfoC header;
        header.setJobName(i_pcJob);
        ASSERT_TRUE(header.setFileTag(FSItemC::MEASUREMENT) && header.store());
    }
};

TEST_F(JobsTest, UnnamedCurrentJobBecomesTheDefaultJob)
{
    if (NarrowTextS(RStringC(1)).m_sz[0] == '\0') {
        GTEST_SKIP() << "the package names no default job";
    }
    show([](CommandC*&) { return ensureCurrentJob() ? 1 : 0; });
    EXPECT_EQ(1, s_result);
    EXPECT_EQ("JOB1", text(913));
    EXPECT_TRUE(hasHeader("JOB1"));

    // Corrections without any job go into the default job.
    ASSERT_TRUE(FSJobC::deleteJob("JOB1"));
    setText(913, "");
    show([](CommandC*&) { return recordCorrections('d', 0, false) ? 1 : 0; });
    EXPECT_EQ(1, s_result);
    EXPECT_EQ((std::vector<int>{FSItemC::FS_JOB_INFO, FSItemC::FS_CORRECTIONS}), types(records("JOB1")));
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(JobsTest, NamedJobThatIsGoneIsMadeAgainUnderItsName)
{
    storeHeader("OLD");
    ASSERT_TRUE(FSJobC::deleteJob("OLD"));
    setText(913, "OLD");
    show([](CommandC*&) { return ensureCurrentJob() ? 1 : 0; });
    EXPECT_EQ(1, s_result);
    EXPECT_EQ("OLD", text(913));
    FSJobInfoC* const pHeader = FSJobC::loadJobInfo("OLD");
    ASSERT_NE(nullptr, pHeader);
    EXPECT_STREQ("", pHeader->getNote(0));
    EXPECT_EQ(1998, pHeader->getDateTime().getYear());
    delete pHeader;
    EXPECT_TRUE(FlashBlockManagerC::get()->findFirstBlock("OLD", FSItemC::FIXEDPOINT) != nullptr)
        << "status 209 = 0: both files";
}

TEST_F(JobsTest, ToTheInterfaceNoJobIsStored)
{
    setStatus(76, 1);
    setText(913, "J1");
    show([](CommandC*&) { return createJob(WStringC(""), WStringC(""), getCurrentDateTime()) ? 1 : 0; });
    EXPECT_EQ(1, s_result);
    EXPECT_FALSE(hasHeader("J1"));
}

TEST_F(JobsTest, FreeJobsCountTheBlocksLeftForJobs)
{
    fillBlocks(FSItemC::getFreeBlockCount() - 3);
    ASSERT_EQ(3, FSItemC::getFreeBlockCount());
    for (const auto& [measOnly, expected] : {std::pair<std::int16_t, short>{0, 1}, {1, 2}}) {
        setStatus(209, measOnly);
        show([](CommandC*&) { return static_cast<int>(getFreeJobCount()); });
        EXPECT_EQ(expected, s_result) << "209 = " << measOnly;
    }
    // A code list, even of deleted entries only, holds its own block.
    FSCodeListEntryC entry;
    ASSERT_TRUE(entry.store());
    ASSERT_TRUE(entry.logDelete());
    show([](CommandC*&) { return static_cast<int>(getFreeJobCount()); });
    EXPECT_EQ(2, s_result);
}

TEST_F(JobsTest, JobThatFindsNoBlockIsShownAndLeavesNoHeader)
{
    fillBlocks(FSItemC::getFreeBlockCount());
    setText(913, "J1");
    show([](CommandC*&) { return createJob(WStringC(""), WStringC(""), getCurrentDateTime()) ? 1 : 0; });
    ASSERT_EQ(ErrMsg6040C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(0, s_result);
    EXPECT_FALSE(hasHeader("J1"));
}

TEST_F(JobsTest, CurrentJobThatWasDeletedMakesWayForTheFirstJobLeft)
{
    for (const char* pcJob : {"A", "B", "C"}) {
        storeHeader(pcJob);
    }
    setText(913, "B");
    ASSERT_TRUE(FSJobC::deleteJob("B"));
    show([](CommandC*&) {
        selectValidCurrentJob();
        return 0;
    });
    EXPECT_EQ("A", text(913));
    show([](CommandC*&) {
        selectValidCurrentJob();
        return 0;
    });
    EXPECT_EQ("A", text(913)) << "an existing job stays";

    ASSERT_TRUE(FSJobC::deleteJob("A"));
    ASSERT_TRUE(FSJobC::deleteJob("C"));
    show([](CommandC*&) {
        selectValidCurrentJob();
        return 0;
    });
    EXPECT_EQ("", text(913));
}

TEST_F(JobsTest, WritersStoreTheirValuesInTheRecordsOrder)
{
    static FSAddressC s_address;
    show([](CommandC*&) {
        s_address = storeRoadStakeoutResult(WStringC("R1"), WStringC("J1"), 1.0, 2.0, 3.0, WStringC("KERB"));
        return 0;
    });
    FSRoadStakeoutResultC result;
    ASSERT_TRUE(result.restore(s_address));
    EXPECT_DOUBLE_EQ(2.0, result.getValue1());
    EXPECT_DOUBLE_EQ(1.0, result.getValue2());
    EXPECT_DOUBLE_EQ(3.0, result.getValue3());
    EXPECT_STREQ("KERB", result.getText());
    EXPECT_STREQ("R1", result.getPtId());

    show([](CommandC*&) {
        s_address = storeFixedPoint(WStringC("F1"), WStringC("J1"), 10.0, 20.0, 30.0, WStringC("TREE"));
        return 0;
    });
    FSFixedPointC point;
    ASSERT_TRUE(point.restore(s_address));
    EXPECT_DOUBLE_EQ(10.0, point.getEast());
    EXPECT_DOUBLE_EQ(20.0, point.getNorth());
    EXPECT_DOUBLE_EQ(30.0, point.getHeight());
    EXPECT_STREQ("TREE", point.getCode());

    // A failed store is shown and gives an invalid address.
    show([](CommandC*&) {
        s_address = storeRoadCrossResult(WStringC("X"), WStringC(""), 1.0);
        return 0;
    });
    ASSERT_EQ(ErrMsg6040C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_FALSE(s_address.isValid());
}

} // namespace
