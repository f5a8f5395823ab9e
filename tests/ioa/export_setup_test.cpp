// What the PC receives of a job must be what the job holds: a free station
// stores its targets' measurements before the station they were taken from,
// a hidden point is a point of its own, an unset value is no number, and
// values under a Pomu UNITS header are in those units. The jobs here hold
// perfect observations of true coordinates in the millions, stored record by
// record in the order the programs store them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frt_fixture.h"
#include "ioa/form.h"
#include "ioa/jobmeas.h"
#include "ioa/pomu/pomuwrit.h"
#include "ioa/sioappl.h"
#include "ioa/sioline.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_hgt.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_stn.h"
#include "lib_mmi/olmetiwrp.h"
#include "simcore/program_fixture.h"
#include "support/package_builder.h"

namespace {

constexpr const char* JOB = "SITE7";
constexpr double PI = 3.14159265358979323846;
const DateTimeC STAMP(2026, 12, 13, 9, 30, 0);

struct PointS {
    const char* id;
    double east;
    double north;
    double height;
};

// The set-up before the free station, the free station's true place and its
// three known targets.
const PointS OLD_STATION{"BASE-0001", 2500000.000, 1200000.000, 350.000};
const PointS FREE_STATION{"FREESTN-2026-A", 2500123.456, 1200234.567, 351.234};
const PointS TARGETS[] = {
    {"CTRL-NORTH-01", 2500200.111, 1200300.222, 352.100},
    {"CTRL-WEST-02", 2500050.333, 1200310.444, 349.800},
    {"CTRL-SOUTH-03", 2500140.555, 1200150.666, 353.300},
};
constexpr double INSTRUMENT_HEIGHT = 1.555;
constexpr double REFLECTOR_HEIGHT = 1.300;
// The circle reading of bearing 0 before the free station oriented it.
constexpr double CIRCLE_OFFSET = 0.7;

template <class RecordT>
void stamped(RecordT& io_record, std::uint8_t i_appl = 0, std::uint8_t i_sub = 0)
{
    io_record.setJobName(JOB);
    io_record.setDateTime(STAMP);
    io_record.setApplicationId(i_appl);
    io_record.setSubApplicationId(i_sub);
}

double bearing(const PointS& i_from, const PointS& i_to)
{
    const double b = std::atan2(i_to.east - i_from.east, i_to.north - i_from.north);
    return b < 0 ? b + 2 * PI : b;
}

// A perfect measurement from the station to the point: Hz is the bearing
// plus i_hzOffset, in face II when asked.
FSMeasurementC observation(const PointS& i_station, double i_instrumentHeight, const PointS& i_point,
                           double i_hzOffset, bool i_bFaceII)
{
    const double dE = i_point.east - i_station.east;
    const double dN = i_point.north - i_station.north;
    const double horizontal = std::hypot(dE, dN);
    const double dH = i_point.height + REFLECTOR_HEIGHT - i_station.height - i_instrumentHeight;
    double hz = std::fmod(bearing(i_station, i_point) + i_hzOffset + 2 * PI, 2 * PI);
    double v = std::atan2(horizontal, dH);
    if (i_bFaceII) {
        hz = std::fmod(hz + PI, 2 * PI);
        v = 2 * PI - v;
    }
    FSMeasurementC measurement;
    measurement.setPtId(i_point.id);
    measurement.setHz(hz);
    measurement.setV(v);
    measurement.setSlopeDist(std::hypot(horizontal, dH));
    measurement.setReflectorHeight(REFLECTOR_HEIGHT);
    measurement.setIsDistanceAvailable(true);
    measurement.setCorrFlag171(true);
    measurement.setCorrFlag173(true);
    measurement.setCorrFlag178(true);
    return measurement;
}

void storeStationRecord(const PointS& i_station, double i_instrumentHeight, std::uint8_t i_appl, std::uint8_t i_sub)
{
    FSStationC station;
    stamped(station, i_appl, i_sub);
    station.setPtId(i_station.id);
    station.setEast(i_station.east);
    station.setNorth(i_station.north);
    station.setHeight(i_station.height);
    station.setInstrumentHeight(i_instrumentHeight);
    ASSERT_TRUE(station.store());
}

void storeStation(const PointS& i_station, std::uint8_t i_appl)
{
    storeStationRecord(i_station, INSTRUMENT_HEIGHT, i_appl, 0);
}

void storeCorrections()
{
    FSCorrectionsC corrections;
    stamped(corrections);
    corrections.setRefractionCoeff(0.13);
    ASSERT_TRUE(corrections.store());
}

void storeOrientation(const char* i_pPtId, double i_orientation, std::uint8_t i_appl, bool i_bFaceI = true)
{
    FSOrientationResultC orientation;
    stamped(orientation, i_appl);
    orientation.setPtId(i_pPtId);
    orientation.setHzOrientation(0.0);
    orientation.setValue3(i_orientation);
    orientation.setFace(i_bFaceI);
    ASSERT_TRUE(orientation.store());
}

// A set orientation's result as the program stores it: the first target's
// id, then a residual per target used.
void storeSetOrientation(const std::vector<std::string>& i_targets, std::uint8_t i_appl)
{
    ASSERT_FALSE(i_targets.empty());
    ASSERT_NO_FATAL_FAILURE(storeOrientation(i_targets.front().c_str(), 0.0, i_appl));
    for (const std::string& id : i_targets) {
        FSOriResidualC residual;
        stamped(residual, i_appl, 'g');
        residual.setPtId(id.c_str());
        residual.setValue1(0.0);
        ASSERT_TRUE(residual.store());
    }
}

// The free-station program's records: each target's known point and its
// measurement as it is measured, then the station, its results and its
// orientation. Without i_bStore the program was left before storing;
// without i_bFaceI its orientation refers to face II.
void storeFreeStation(bool i_bStore, bool i_bFaceI = true)
{
    int n = 0;
    for (const PointS& target : TARGETS) {
        FSFstPointC point;
        stamped(point, 'i');
        point.setPtId(target.id);
        point.setText1("control");
        point.setText2(FREE_STATION.id);
        point.setEast(target.east);
        point.setNorth(target.north);
        point.setHeight(target.height);
        ASSERT_TRUE(point.store());
        // The circle is not oriented yet; the third target in face II.
        FSMeasurementC measurement = observation(FREE_STATION, INSTRUMENT_HEIGHT, target, CIRCLE_OFFSET, ++n == 3);
        stamped(measurement, 'i');
        ASSERT_TRUE(measurement.store());
    }
    if (!i_bStore) {
        return;
    }
    ASSERT_NO_FATAL_FAILURE(storeStation(FREE_STATION, 'i'));
    FSFstResultC result;
    stamped(result, 'i');
    result.setValue1(0.001);
    ASSERT_TRUE(result.store());
    for (const PointS& target : TARGETS) {
        FSFstResidualC residual;
        stamped(residual, 'i');
        residual.setPtId(target.id);
        residual.setValue1(0.0);
        ASSERT_TRUE(residual.store());
    }
    FSOriTargetC oriTarget;
    stamped(oriTarget, 'i');
    oriTarget.setPtId(TARGETS[0].id);
    oriTarget.setEast(TARGETS[0].east);
    oriTarget.setNorth(TARGETS[0].north);
    oriTarget.setHeight(TARGETS[0].height);
    ASSERT_TRUE(oriTarget.store());
    FSMeasurementC oriMeasurement = observation(FREE_STATION, INSTRUMENT_HEIGHT, TARGETS[0], CIRCLE_OFFSET, false);
    stamped(oriMeasurement, 'i', 'g');
    ASSERT_TRUE(oriMeasurement.store());
    ASSERT_NO_FATAL_FAILURE(storeOrientation(TARGETS[0].id, -CIRCLE_OFFSET, 'i', i_bFaceI));
}

// A set-up with an oriented circle and one measured point.
void storeOrientedSetup(const PointS& i_station, const PointS& i_point)
{
    ASSERT_NO_FATAL_FAILURE(storeStation(i_station, 'c'));
    ASSERT_NO_FATAL_FAILURE(storeCorrections());
    ASSERT_NO_FATAL_FAILURE(storeOrientation("BS", 0.0, 'g'));
    FSMeasurementC measurement = observation(i_station, INSTRUMENT_HEIGHT, i_point, 0.0, false);
    stamped(measurement, 'c');
    ASSERT_TRUE(measurement.store());
}

const PointS OLD_POINT{"TREE-0001", 2500010.000, 1200020.000, 350.500};
const PointS NEW_POINT{"WALL-0002", 2500180.250, 1200260.750, 352.750};
const PointS NEXT_STATION{"BASE-0003", 2500300.000, 1200100.000, 355.000};
const PointS NEXT_POINT{"POLE-0003", 2500320.000, 1200130.000, 356.000};

// A height transfer's records as it stores them: a target's known point
// before its first sight, the sight; on storing its result and a residual
// per target, then (NEW or MEAN) a station record.
void storeTransferSight(const PointS& i_from, double i_instrumentHeight, const PointS& i_target,
                        std::uint8_t i_sub, bool i_bFirstOfTarget)
{
    if (i_bFirstOfTarget) {
        FSHgtPointC point;
        stamped(point, '{', i_sub);
        point.setPtId(i_target.id);
        point.setEast(i_target.east);
        point.setNorth(i_target.north);
        point.setHeight(i_target.height);
        ASSERT_TRUE(point.store());
    }
    FSMeasurementC measurement = observation(i_from, i_instrumentHeight, i_target, 0.0, false);
    stamped(measurement, '{', i_sub);
    ASSERT_TRUE(measurement.store());
}

void storeTransferResult(std::initializer_list<const char*> i_targets, std::uint8_t i_sub)
{
    FSHgtResultC result;
    stamped(result, '{', i_sub);
    result.setValue1(0.0);
    ASSERT_TRUE(result.store());
    for (const char* pId : i_targets) {
        FSHgtResidualC residual;
        stamped(residual, '{', i_sub);
        residual.setPtId(pId);
        residual.setValue1(0.0);
        ASSERT_TRUE(residual.store());
    }
}

class RecordedPointExport : public simtest::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        loadPackage(support::PackageBuilder());
        frttest::startTransferTest();
        ASSERT_EQ(RC_OK, olmetSetSysString(913, JOB));
        ASSERT_EQ(RC_OK, olmetSetSysString(13, "N"));
        for (std::uint16_t unit = 40; unit <= 43; ++unit) {
            ASSERT_EQ(RC_OK, olmetSetSysShort(unit, 0));
        }
        FSJobInfoC header;
        header.setJobName(JOB);
        header.setCreationDate(STAMP);
        ASSERT_TRUE(header.setFileTag(FSItemC::MEASUREMENT));
        ASSERT_TRUE(header.store());
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        frttest::resetFormTable();
        sioResetProtocol();
        FSStorageC::shutDown();
        ProgramTest::TearDown();
    }

    std::vector<std::string> sent()
    {
        std::vector<std::string> lines;
        for (const auto& line : m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT)) {
            lines.push_back(line.text);
        }
        m_observer.clear();
        return lines;
    }

    // The Pomu observation export, section by section as its dialog writes it.
    std::vector<std::string> pomuObservations()
    {
        m_observer.clear();
        const struct {
            std::uint32_t section;
            std::int32_t variant;
            bool begin;
            bool end;
        } calls[] = {{0, 0, true, true},    {29, 1, true, false},  {29, 6, false, false}, {29, 7, false, false},
                     {29, 8, false, false}, {29, 9, false, false}, {29, 2, false, false}, {29, 4, false, true},
                     {37, 0, true, true},   {40, 0, true, false},  {41, 0, false, false}, {43, 0, false, true}};
        for (const auto& call : calls) {
            EXPECT_EQ(0, PomuWriterC::write(call.section, call.variant, call.begin, call.end));
        }
        return sent();
    }

    // The measurement download through a comma-separated format: a line per
    // measurement (and with i_bKnownPoints per known point), with
    // coordinates to the millimetre.
    std::vector<std::string> csvExport(bool i_bKnownPoints = true)
    {
        std::vector<std::string> format{"$1710000\"M,%s,%#.3f,%#.3f,%#.3f\"011001011208000081208000082208000083"};
        if (i_bKnownPoints) {
            format.emplace_back("$1723000\"K,%s,%#.3f,%#.3f,%#.3f\"011001666208000667208000668208000669");
        }
        EXPECT_NO_FATAL_FAILURE(frttest::activateStoredFormat(4, format));
        m_observer.clear();
        {
            JobMeasC job(JOB, 0, 1);
            EXPECT_TRUE(job.publishDefaults());
            int steps = 0;
            while (job.run() != JobMeasC::RUN_JOB_DONE && ++steps < 1000) {
            }
        }
        return sent();
    }
};

// The fields of a row of Pomu or CSV text, without tabs, blanks and quotes.
std::vector<std::string> fields(const std::string& i_line)
{
    std::string clean;
    for (char c : i_line) {
        if (c != '\t' && c != ' ' && c != '"' && c != ';') {
            clean += c;
        }
    }
    std::vector<std::string> out;
    std::stringstream in(clean);
    std::string field;
    while (std::getline(in, field, ',')) {
        out.push_back(field);
    }
    if (!clean.empty() && clean.back() == ',') {
        out.emplace_back();
    }
    return out;
}

// The POINTS rows, by point id: (East, North, Elevation, CLASS) as texts.
std::multimap<std::string, std::vector<std::string>> pointRows(const std::vector<std::string>& i_lines)
{
    std::multimap<std::string, std::vector<std::string>> rows;
    bool bIn = false;
    for (const std::string& line : i_lines) {
        if (line.find("POINTS(") != std::string::npos) {
            bIn = true;
            continue;
        }
        if (line.find("END POINTS") != std::string::npos || line.find("THEMINFO") != std::string::npos) {
            bIn = false;
        }
        const std::vector<std::string> f = fields(line);
        if (bIn && f.size() == 8) {
            rows.insert({f[1], {f[2], f[3], f[4], f[7]}});
        }
    }
    return rows;
}

double number(const std::string& i_text)
{
    return i_text.empty() ? HUGE_VAL : std::strtod(i_text.c_str(), nullptr);
}

void expectAt(const std::vector<std::string>& i_row, const PointS& i_point, double i_tolerance, const char* i_pWhat)
{
    ASSERT_GE(i_row.size(), 3U) << i_pWhat;
    EXPECT_NEAR(i_point.east, number(i_row[0]), i_tolerance) << i_pWhat << " " << i_point.id;
    EXPECT_NEAR(i_point.north, number(i_row[1]), i_tolerance) << i_pWhat << " " << i_point.id;
    EXPECT_NEAR(i_point.height, number(i_row[2]), i_tolerance) << i_pWhat << " " << i_point.id;
}

// Each measured (MEAS) row of the points at its point; the rows checked.
int expectMeasuredAt(const std::multimap<std::string, std::vector<std::string>>& i_rows,
                     std::initializer_list<PointS> i_points)
{
    int measured = 0;
    for (const PointS& p : i_points) {
        for (auto [it, end] = i_rows.equal_range(p.id); it != end; ++it) {
            if (it->second[3] == "MEAS") {
                expectAt(it->second, p, 0.001, "Pomu");
                ++measured;
            }
        }
    }
    return measured;
}

// Each line of the comma-separated download of the points at its point;
// the lines checked.
int expectCsvAt(const std::vector<std::string>& i_lines, std::initializer_list<PointS> i_points)
{
    int measured = 0;
    for (const std::string& line : i_lines) {
        const std::vector<std::string> f = fields(line);
        for (const PointS& p : i_points) {
            if (f.size() == 5 && f[1] == p.id) {
                expectAt({f[2], f[3], f[4]}, p, 0.0011, line.c_str());
                ++measured;
            }
        }
    }
    return measured;
}

// The station ids of the SETUP sections, each with the TgtIDs of its SLOPE rows.
std::vector<std::pair<std::string, std::vector<std::string>>> setups(const std::vector<std::string>& i_lines)
{
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    bool bSlope = false;
    for (const std::string& line : i_lines) {
        if (line.find("STN_ID") != std::string::npos) {
            const std::size_t a = line.find('"');
            out.push_back({line.substr(a + 1, line.rfind('"') - a - 1), {}});
        } else if (line.find("SLOPE(") != std::string::npos) {
            bSlope = true;
        } else if (line.find("END SLOPE") != std::string::npos) {
            bSlope = false;
        } else if (bSlope && !out.empty()) {
            out.back().second.push_back(fields(line).at(1));
        }
    }
    return out;
}

TEST_F(RecordedPointExport, AFreeStationsTargetsAndObservationsLeaveUnderTheirOwnIdsAndSetUp)
{
    ASSERT_NO_FATAL_FAILURE(storeOrientedSetup(OLD_STATION, OLD_POINT));
    ASSERT_NO_FATAL_FAILURE(storeFreeStation(true));
    FSMeasurementC after = observation(FREE_STATION, INSTRUMENT_HEIGHT, NEW_POINT, 0.0, false);
    stamped(after, 'c');
    ASSERT_TRUE(after.store());

    const std::vector<std::string> pomu = pomuObservations();
    const auto rows = pointRows(pomu);
    // The station id names only the station's own rows.
    for (auto [it, end] = rows.equal_range(FREE_STATION.id); it != end; ++it) {
        expectAt(it->second, FREE_STATION, 1e-6, "row named as the free station");
    }
    EXPECT_EQ(1U, rows.count(FREE_STATION.id)) << "the station row only";
    for (const PointS& target : TARGETS) {
        // The known point (FIX) and each measurement of it (MEAS).
        const auto [first, last] = rows.equal_range(target.id);
        ASSERT_NE(first, last) << target.id;
        for (auto it = first; it != last; ++it) {
            expectAt(it->second, target, 0.005, it->second[3].c_str());
        }
        // The orientation target has its measurement and its point once more.
        EXPECT_EQ(target.id == std::string(TARGETS[0].id) ? 4U : 2U, rows.count(target.id)) << target.id;
    }
    expectAt(rows.find(NEW_POINT.id)->second, NEW_POINT, 0.005, "measured after the free station");
    expectAt(rows.find(OLD_POINT.id)->second, OLD_POINT, 0.005, "measured before");

    // The free station's run alone after an empty block of it, then the
    // point measured from it.
    using Blocks = std::vector<std::pair<std::string, std::vector<std::string>>>;
    EXPECT_EQ((Blocks{{OLD_STATION.id, {OLD_POINT.id}},
                      {FREE_STATION.id, {}},
                      {FREE_STATION.id, {TARGETS[0].id, TARGETS[1].id, TARGETS[2].id, TARGETS[0].id}},
                      {FREE_STATION.id, {NEW_POINT.id}}}),
              setups(pomu));

    // The same through a format: every measurement with its coordinates.
    int measured = 0;
    int known = 0;
    for (const std::string& line : csvExport()) {
        const std::vector<std::string> f = fields(line);
        ASSERT_EQ(5U, f.size()) << line;
        EXPECT_NE(FREE_STATION.id, f[1]) << line;
        EXPECT_EQ(std::string::npos, line.find(",0,0,0")) << line;
        EXPECT_EQ(std::string::npos, line.find(",,")) << line;
        for (const PointS& p : {TARGETS[0], TARGETS[1], TARGETS[2], NEW_POINT, OLD_POINT}) {
            if (f[1] == p.id) {
                expectAt({f[2], f[3], f[4]}, p, 0.005, line.c_str());
                measured += f[0] == "M" ? 1 : 0;
                known += f[0] == "K" ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(5, measured) << "three targets and the two points";
    EXPECT_EQ(4, known) << "three targets and the orientation target";
}

class FreeStationCircle : public RecordedPointExport {
protected:
    void expectOneCircle(bool i_bFaceI)
    {
        const PointS LATER{"MANHOLE-2026-77", 2500090.125, 1200180.375, 350.875};
        ASSERT_NO_FATAL_FAILURE(storeOrientedSetup(OLD_STATION, OLD_POINT));
        ASSERT_NO_FATAL_FAILURE(storeFreeStation(true, i_bFaceI));
        // The circle set reads a face-I sight at its bearing, half a circle
        // on when set in face II; a face-II sight half a circle from that.
        const double circle = i_bFaceI ? 0.0 : PI;
        for (const auto& [point, bFaceII] : {std::pair{NEW_POINT, false}, std::pair{LATER, true}}) {
            FSMeasurementC after = observation(FREE_STATION, INSTRUMENT_HEIGHT, point, circle, bFaceII);
            stamped(after, 'c');
            ASSERT_TRUE(after.store());
        }
        const std::vector<std::string> pomu = pomuObservations();
        ASSERT_NE(pomu.end(), std::find(pomu.begin(), pomu.end(), "\t\tANGULAR GRADS"));
        const std::map<std::string, PointS> known{{TARGETS[0].id, TARGETS[0]}, {TARGETS[1].id, TARGETS[1]},
                                                  {TARGETS[2].id, TARGETS[2]}, {NEW_POINT.id, NEW_POINT},
                                                  {LATER.id, LATER}};
        bool bUnder = false;
        int rows = 0;
        double first = HUGE_VAL;
        for (const std::string& line : pomu) {
            if (line.find("STN_ID") != std::string::npos) {
                bUnder = line.find(FREE_STATION.id) != std::string::npos;
            }
            const std::vector<std::string> f = fields(line);
            if (!bUnder || f.size() != 11 || known.count(f[1]) == 0) {
                continue;
            }
            // The face-I reading the row stands for, and the orientation that
            // turns it into the bearing.
            const double hz = number(f[3]) * PI / 200 - (f[10].back() == '1' ? PI : 0.0);
            const double orientation = bearing(FREE_STATION, known.at(f[1])) - hz;
            if (rows++ == 0) {
                first = orientation;
            }
            EXPECT_NEAR(0.0, std::remainder(orientation - first, 2 * PI), 1e-7) << line;
        }
        EXPECT_EQ(6, rows) << "three targets, the orientation sight and the two points";
        // The targets' own coordinates stay (the sights here leave out the
        // refraction that the reduction puts in).
        int measured = 0;
        const auto points = pointRows(pomu);
        for (const auto& [id, point] : known) {
            for (auto [it, end] = points.equal_range(id); it != end; ++it) {
                if (it->second[3] == "MEAS") {
                    expectAt(it->second, point, 0.005, "Pomu");
                    ++measured;
                }
            }
        }
        EXPECT_EQ(6, measured);
    }
};

// A PC orients a free station's SETUP on its target rows against the
// targets' known points and reduces the rows after them with it: the target
// rows, the orientation sight's among them, carry the Hz that the circle the
// free station set reads, so every row under the station, a face-I and a
// face-II point measured after it included, gives one orientation. In face
// II the circle is set half a circle on; the targets were read on the circle
// before, in both faces.
TEST_F(FreeStationCircle, InFaceOneItsRowsAndTheRowsAfterThemShareOneCircle)
{
    expectOneCircle(true);
}

TEST_F(FreeStationCircle, InFaceTwoItsRowsAndTheRowsAfterThemShareOneCircle)
{
    expectOneCircle(false);
}

// The (number, id) of each set-up: of the SETUP sections, or of the METEO
// rows.
std::vector<std::pair<std::string, std::string>> setupNames(const std::vector<std::string>& i_lines)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const std::string& line : i_lines) {
        const std::vector<std::string> f = fields(line);
        if (line.find("STN_NO") != std::string::npos) {
            out.push_back({line.substr(line.rfind('\t') + 1), ""});
        } else if (line.find("STN_ID") != std::string::npos && !out.empty()) {
            out.back().second = f[0].substr(std::string("STN_ID").size());
        }
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> meteoNames(const std::vector<std::string>& i_lines)
{
    std::vector<std::pair<std::string, std::string>> out;
    bool bIn = false;
    for (const std::string& line : i_lines) {
        if (line.find("ELEMENTS(") != std::string::npos || line.find("END ELEMENTS") != std::string::npos) {
            bIn = line.find("END") == std::string::npos;
        } else if (bIn) {
            const std::vector<std::string> f = fields(line);
            out.push_back({f.at(0), f.at(1)});
        }
    }
    return out;
}

// Targets stored before their station (a free station first in the job, a
// height transfer from set station): their METEO row names the set-up they
// were measured from, as SETUP does, not a station before them or none.
TEST_F(RecordedPointExport, MeteoNamesTheSetUpsWhoseTargetsComeBeforeTheirStation)
{
    const PointS set{"STN-2026-121401", 2500123.456, 1200234.567, 351.234};
    const PointS tower{"TOWER-2026-0077", 2500180.250, 1200300.750, 395.876};
    ASSERT_NO_FATAL_FAILURE(storeCorrections());
    ASSERT_NO_FATAL_FAILURE(storeFreeStation(true));
    ASSERT_NO_FATAL_FAILURE(storeCorrections());
    ASSERT_NO_FATAL_FAILURE(storeTransferSight(set, INSTRUMENT_HEIGHT, tower, 'f', true));
    ASSERT_NO_FATAL_FAILURE(storeTransferResult({tower.id}, 'f'));
    ASSERT_NO_FATAL_FAILURE(storeStationRecord(set, INSTRUMENT_HEIGHT, 'd', 'f'));

    const std::vector<std::string> pomu = pomuObservations();
    // A station's blocks (the free station's empty one and its run) name one
    // set-up, which has one METEO row.
    auto setupsWritten = setupNames(pomu);
    setupsWritten.erase(std::unique(setupsWritten.begin(), setupsWritten.end()), setupsWritten.end());
    ASSERT_EQ(2U, setupsWritten.size()) << ::testing::PrintToString(pomu);
    EXPECT_EQ(FREE_STATION.id, setupsWritten[0].second);
    EXPECT_EQ(set.id, setupsWritten[1].second);
    EXPECT_EQ(setupsWritten, meteoNames(pomu)) << ::testing::PrintToString(pomu);
}

// A free station left before its store has no station: its sights give no
// METEO row (no "-100001" for no set-up), and the free station stored next
// with the same corrections record gets the row they would have taken.
TEST_F(RecordedPointExport, MeteoNamesOnlyTheSetUpsOfTheText)
{
    ASSERT_NO_FATAL_FAILURE(storeOrientedSetup(OLD_STATION, OLD_POINT));
    ASSERT_NO_FATAL_FAILURE(storeCorrections());
    ASSERT_NO_FATAL_FAILURE(storeFreeStation(false));
    ASSERT_NO_FATAL_FAILURE(storeFreeStation(true));

    const std::vector<std::string> pomu = pomuObservations();
    auto setupsWritten = setupNames(pomu);
    setupsWritten.erase(std::unique(setupsWritten.begin(), setupsWritten.end()), setupsWritten.end());
    ASSERT_EQ(2U, setupsWritten.size()) << ::testing::PrintToString(pomu);
    EXPECT_EQ(OLD_STATION.id, setupsWritten[0].second);
    EXPECT_EQ(FREE_STATION.id, setupsWritten[1].second);
    EXPECT_EQ(setupsWritten, meteoNames(pomu)) << ::testing::PrintToString(pomu);
}

TEST_F(RecordedPointExport, AFreeStationLeftBeforeStoringGivesItsMeasurementsNoCoordinates)
{
    ASSERT_NO_FATAL_FAILURE(storeOrientedSetup(OLD_STATION, OLD_POINT));
    ASSERT_NO_FATAL_FAILURE(storeFreeStation(false));
    ASSERT_NO_FATAL_FAILURE(storeOrientedSetup(NEXT_STATION, NEXT_POINT));

    const auto rows = pointRows(pomuObservations());
    for (const PointS& target : TARGETS) {
        const auto [first, last] = rows.equal_range(target.id);
        for (auto it = first; it != last; ++it) {
            if (it->second[3] == "MEAS") {
                EXPECT_EQ((std::vector<std::string>{"", "", "", "MEAS"}), it->second) << target.id;
            }
        }
    }
    expectAt(rows.find(NEXT_POINT.id)->second, NEXT_POINT, 0.005, "the next set-up's point");
    for (const std::string& line : csvExport()) {
        const std::vector<std::string> f = fields(line);
        if (f.size() == 5 && f[0] == "M" && f[1] != NEXT_POINT.id && f[1] != OLD_POINT.id) {
            EXPECT_EQ("", f[2] + f[3] + f[4]) << line;
        }
    }
}

// A height transfer started from set station stores its targets before set
// station's station record (set station stores it when it commits); one
// started from its own menu measures from the station in force, recorded
// before its targets, and records the new height after them. Each target
// leaves under the station it was measured from, with the point that measure
// & record gives from that station for the same observation.
TEST_F(RecordedPointExport, AHeightTransfersTargetsLeaveUnderTheStationTheyWereMeasuredFrom)
{
    const PointS tower{"TOWER-2026-0077", 2500180.250, 1200300.750, 395.876};
    const PointS set{"STN-2026-121401", 2500123.456, 1200234.567, 351.234};
    const PointS mark{"MARK-2026-0003", 2500030.000, 1200040.000, 351.000};
    constexpr double SET_INSTRUMENT_HEIGHT = 1.620;
    auto storeTransferRecords = [&](const PointS& i_from, double i_instrumentHeight, const PointS& i_target,
                                    std::uint8_t i_sub) {
        ASSERT_NO_FATAL_FAILURE(storeTransferSight(i_from, i_instrumentHeight, i_target, i_sub, true));
        ASSERT_NO_FATAL_FAILURE(storeTransferResult({i_target.id}, i_sub));
    };
    ASSERT_NO_FATAL_FAILURE(storeOrientedSetup(OLD_STATION, OLD_POINT));
    // From its menu or the measuring page: the station truly stands 0.5 m
    // above the height in force; the target, then the station with the
    // height the transfer found. Under the station in force the target would
    // lie 0.5 m low.
    const PointS found{OLD_STATION.id, OLD_STATION.east, OLD_STATION.north, OLD_STATION.height + 0.5};
    ASSERT_NO_FATAL_FAILURE(storeTransferRecords(found, INSTRUMENT_HEIGHT, mark, 0));
    ASSERT_NO_FATAL_FAILURE(storeStationRecord(found, INSTRUMENT_HEIGHT, '{', 0));
    // From set station: the target, then set station's station record, and
    // measure & record of the same sight from there.
    ASSERT_NO_FATAL_FAILURE(storeTransferRecords(set, SET_INSTRUMENT_HEIGHT, tower, 'f'));
    ASSERT_NO_FATAL_FAILURE(storeStationRecord(set, SET_INSTRUMENT_HEIGHT, 'd', 'f'));
    FSMeasurementC recorded = observation(set, SET_INSTRUMENT_HEIGHT, tower, 0.0, false);
    stamped(recorded, 'd');
    ASSERT_TRUE(recorded.store());

    const std::vector<std::string> pomu = pomuObservations();
    const auto stations = setups(pomu);
    ASSERT_EQ(3U, stations.size()) << ::testing::PrintToString(pomu);
    EXPECT_EQ(std::vector<std::string>{OLD_POINT.id}, stations[0].second);
    EXPECT_EQ(std::vector<std::string>{mark.id}, stations[1].second) << "the transfer's station with its new height";
    EXPECT_EQ(set.id, stations[2].first);
    EXPECT_EQ((std::vector<std::string>{tower.id, tower.id}), stations[2].second);
    EXPECT_EQ(3, expectMeasuredAt(pointRows(pomu), {tower, mark})) << "both towers and the own-menu target";

    // Zemf with the instrument height of the station each was measured from.
    ASSERT_EQ(RC_OK, olmetSetSysShort(135, 0));
    int zemfTowers = 0;
    {
        JobMeasC job(JOB, 0, 1);
        ASSERT_TRUE(job.publishDefaults());
        for (int steps = 0; job.run() != JobMeasC::RUN_JOB_DONE && steps < 1000; ++steps) {
        }
    }
    for (const std::string& line : sent()) {
        if (line.find(tower.id) != std::string::npos) {
            EXPECT_NE(std::string::npos, line.find("88...1+00000000001.6200")) << line;
            ++zemfTowers;
        } else if (line.find(mark.id) != std::string::npos) {
            EXPECT_NE(std::string::npos, line.find("88...1+00000000001.5550")) << line;
        }
    }
    EXPECT_EQ(2, zemfTowers);
    // The same through a format.
    EXPECT_EQ(3, expectCsvAt(csvExport(false), {tower, mark}));
}

// Transfers that store no station (quit before storing, OLD kept), then
// one that stores NEW over the same target and another: only the last
// one's sights go under its station, each sight at its target's height.
// The station in force is 0.5 m low, so a sight under the wrong station
// lies 0.5 m off.
TEST_F(RecordedPointExport, OnlyAHeightTransferThatStoresAStationTakesItsSightsUnderIt)
{
    const PointS mark{"MARK-2026-0003", 2500030.000, 1200040.000, 351.000};
    const PointS tower{"POST-2026-0011", 2500045.000, 1199970.000, 349.250};
    const PointS found{OLD_STATION.id, OLD_STATION.east, OLD_STATION.north, OLD_STATION.height + 0.5};
    ASSERT_NO_FATAL_FAILURE(storeOrientedSetup(OLD_STATION, OLD_POINT));
    // Quit before storing; then OLD kept: sights of the station in force.
    ASSERT_NO_FATAL_FAILURE(storeTransferSight(OLD_STATION, INSTRUMENT_HEIGHT, mark, 0, true));
    ASSERT_NO_FATAL_FAILURE(storeTransferSight(OLD_STATION, INSTRUMENT_HEIGHT, tower, 0, true));
    ASSERT_NO_FATAL_FAILURE(storeTransferResult({tower.id}, 0));
    // NEW: the mark in both faces' stead twice, the tower, then the station.
    ASSERT_NO_FATAL_FAILURE(storeTransferSight(found, INSTRUMENT_HEIGHT, mark, 0, true));
    ASSERT_NO_FATAL_FAILURE(storeTransferSight(found, INSTRUMENT_HEIGHT, mark, 0, false));
    ASSERT_NO_FATAL_FAILURE(storeTransferSight(found, INSTRUMENT_HEIGHT, tower, 0, true));
    ASSERT_NO_FATAL_FAILURE(storeTransferResult({mark.id, tower.id}, 0));
    ASSERT_NO_FATAL_FAILURE(storeStationRecord(found, INSTRUMENT_HEIGHT, '{', 0));
    // A later transfer quit before storing: under the transfer's station.
    ASSERT_NO_FATAL_FAILURE(storeTransferSight(found, INSTRUMENT_HEIGHT, tower, 0, true));

    const std::vector<std::string> pomu = pomuObservations();
    const auto stations = setups(pomu);
    ASSERT_EQ(2U, stations.size()) << ::testing::PrintToString(pomu);
    EXPECT_EQ((std::vector<std::string>{OLD_POINT.id, mark.id, tower.id}), stations[0].second);
    EXPECT_EQ((std::vector<std::string>{mark.id, mark.id, tower.id, tower.id}), stations[1].second);
    EXPECT_EQ(6, expectMeasuredAt(pointRows(pomu), {mark, tower}));
    EXPECT_EQ(6, expectCsvAt(csvExport(false), {mark, tower}));
}

// Set station left without storing its station: the targets it measured
// belong to no station, not to the next one of another program.
TEST_F(RecordedPointExport, AHeightTransferFromSetStationLeftWithoutAStationGivesNoCoordinates)
{
    ASSERT_NO_FATAL_FAILURE(storeOrientedSetup(OLD_STATION, OLD_POINT));
    FSMeasurementC measurement = observation(NEXT_STATION, INSTRUMENT_HEIGHT, NEW_POINT, 0.0, false);
    stamped(measurement, '{', 'f');
    ASSERT_TRUE(measurement.store());
    ASSERT_NO_FATAL_FAILURE(storeOrientedSetup(NEXT_STATION, NEXT_POINT));

    const auto rows = pointRows(pomuObservations());
    ASSERT_EQ(1U, rows.count(NEW_POINT.id));
    EXPECT_EQ((std::vector<std::string>{"", "", "", "MEAS"}), rows.find(NEW_POINT.id)->second);
    expectAt(rows.find(NEXT_POINT.id)->second, NEXT_POINT, 0.005, "the next set-up's point");
}

// A station set on a known point and its height transferred before the
// circle was ever oriented: the job holds no orientation. Measure & record
// would record the circle as it is (orientation 0) before the same sight, so
// the transfer's targets get the point it gives, in both faces, with the
// ppm in force; the orientation measure & record stores later changes
// nothing.
TEST_F(RecordedPointExport, AHeightTransferFromSetStationInAJobWithoutOrientationGivesTheCircleAsItIs)
{
    const PointS set{"STN-2026-121401", 2500123.456, 1200234.567, 351.234};
    const PointS tower{"TOWER-2026-0077", 2500180.250, 1200300.750, 359.876};
    constexpr double SET_INSTRUMENT_HEIGHT = 1.620;
    constexpr double PPM_523 = -157.0;
    constexpr double PPM_524 = -400.0;
    FSCorrectionsC corrections;
    stamped(corrections);
    corrections.setRefractionCoeff(0.13);
    corrections.setPpm523(PPM_523);
    corrections.setPpm524(PPM_524);
    ASSERT_TRUE(corrections.store());
    // The horizontal distance before the ppm, as the instrument measures it;
    // the height difference is not scaled.
    auto sight = [&](bool i_bFaceII, std::uint8_t i_appl, std::uint8_t i_sub) {
        FSMeasurementC measurement = observation(set, SET_INSTRUMENT_HEIGHT, tower, 0.0, i_bFaceII);
        const double horizontal = std::hypot(tower.east - set.east, tower.north - set.north) /
                                  (1 + (PPM_523 + PPM_524) * 1e-6);
        const double dH = tower.height + REFLECTOR_HEIGHT - set.height - SET_INSTRUMENT_HEIGHT;
        const double v = std::atan2(horizontal, dH);
        measurement.setV(i_bFaceII ? 2 * PI - v : v);
        measurement.setSlopeDist(std::hypot(horizontal, dH));
        stamped(measurement, i_appl, i_sub);
        ASSERT_TRUE(measurement.store());
    };
    ASSERT_NO_FATAL_FAILURE(sight(false, '{', 'f'));
    ASSERT_NO_FATAL_FAILURE(sight(true, '{', 'f'));
    FSStationC station;
    stamped(station, 'd', 'f');
    station.setPtId(set.id);
    station.setEast(set.east);
    station.setNorth(set.north);
    station.setHeight(set.height);
    station.setInstrumentHeight(SET_INSTRUMENT_HEIGHT);
    ASSERT_TRUE(station.store());

    auto measuredRows = [&] {
        std::vector<std::vector<std::string>> out;
        const auto rows = pointRows(pomuObservations());
        for (auto [it, end] = rows.equal_range(tower.id); it != end; ++it) {
            if (it->second[3] == "MEAS") {
                out.push_back(it->second);
            }
        }
        return out;
    };
    const std::vector<std::vector<std::string>> before = measuredRows();
    ASSERT_EQ(2U, before.size()) << "both faces";
    for (const auto& row : before) {
        EXPECT_NEAR(tower.east, number(row[0]), 0.001) << "Pomu";
        EXPECT_NEAR(tower.north, number(row[1]), 0.001) << "Pomu";
        EXPECT_NEAR(tower.height, number(row[2]), 0.002) << "Pomu, with curvature and refraction";
    }
    int lines = 0;
    for (const std::string& line : csvExport(false)) {
        const std::vector<std::string> f = fields(line);
        ASSERT_EQ(5U, f.size()) << line;
        EXPECT_NEAR(tower.east, number(f[2]), 0.001) << line;
        EXPECT_NEAR(tower.north, number(f[3]), 0.001) << line;
        ++lines;
    }
    EXPECT_EQ(2, lines);

    // Measure & record of the same sight: the orientation it records for
    // the station (the circle as it is, taken in face I), then the sight.
    ASSERT_NO_FATAL_FAILURE(storeOrientation("", 0.0, 'd'));
    ASSERT_NO_FATAL_FAILURE(sight(true, 'd', 0));
    const std::vector<std::vector<std::string>> after = measuredRows();
    ASSERT_EQ(3U, after.size());
    for (const auto& row : after) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(number(before[0][i]), number(row[i]), 0.0005) << i;
        }
    }
}

// A height transfer from set station's height dialog is measured before set
// station commits, on the circle in force then. A set orientation or a free
// station taken on the new station afterwards sets another circle (in face
// II half a circle on); only the orientation that keeps the circle as it is
// (measure & record's, with no run before it) is the target's. The target
// leaves at its point in Pomu and through a format whatever comes after.
TEST_F(RecordedPointExport, AHeightTransferFromSetStationKeepsTheCircleItWasMeasuredOn)
{
    const PointS set{"STN-2026-121401", 2500123.456, 1200234.567, 351.234};
    const PointS tower{"TOWER-2026-0077", 2500180.250, 1200300.750, 395.876};
    const PointS back{"BACKSIGHT-2026-9", 2500020.500, 1200400.250, 349.500};
    enum After { NOTHING, CIRCLE_AS_IS, ORIENTATION_FACE_I, ORIENTATION_FACE_II, FREE_STATION_FACE_II };
    const struct {
        bool bBeforeFaceI; // the circle in force when the tower was measured
        After after;
        const char* pWhat;
    } cases[] = {
        {true, NOTHING, "no orientation after the station"},
        {true, CIRCLE_AS_IS, "measure & record's circle as it is"},
        {true, ORIENTATION_FACE_I, "a set orientation in face I"},
        {true, ORIENTATION_FACE_II, "a set orientation in face II"},
        {false, ORIENTATION_FACE_I, "a set orientation in face I after a face-II circle"},
        {false, CIRCLE_AS_IS, "measure & record's circle as it is, face II"},
        {true, FREE_STATION_FACE_II, "a free station's sight and orientation in face II"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pWhat);
        FSStorageC::shutDown();
        FSStorageC::startUp();
        FSJobInfoC header;
        header.setJobName(JOB);
        header.setCreationDate(STAMP);
        ASSERT_TRUE(header.setFileTag(FSItemC::MEASUREMENT));
        ASSERT_TRUE(header.store());
        ASSERT_NO_FATAL_FAILURE(storeStation(OLD_STATION, 'c'));
        ASSERT_NO_FATAL_FAILURE(storeCorrections());
        ASSERT_NO_FATAL_FAILURE(storeOrientation("BS", 0.0, 'g', c.bBeforeFaceI));
        // A circle set in face II reads a face-I sight half a circle on.
        const double circle = c.bBeforeFaceI ? 0.0 : PI;
        FSMeasurementC sight = observation(set, INSTRUMENT_HEIGHT, tower, circle, false);
        stamped(sight, '{', 'f');
        ASSERT_TRUE(sight.store());
        ASSERT_NO_FATAL_FAILURE(storeTransferResult({tower.id}, 'f'));
        ASSERT_NO_FATAL_FAILURE(storeStationRecord(set, INSTRUMENT_HEIGHT, 'd', 'f'));
        if (c.after == CIRCLE_AS_IS) {
            ASSERT_NO_FATAL_FAILURE(storeOrientation("", 0.0, 'd', c.bBeforeFaceI));
        } else if (c.after != NOTHING) {
            const bool bFaceII = c.after != ORIENTATION_FACE_I;
            FSMeasurementC backSight = observation(set, INSTRUMENT_HEIGHT, back, 0.0, bFaceII);
            const std::uint8_t appl = c.after == FREE_STATION_FACE_II ? 'i' : 'd';
            stamped(backSight, appl, 'g');
            ASSERT_TRUE(backSight.store());
            ASSERT_NO_FATAL_FAILURE(storeOrientation(back.id, 0.0, appl, !bFaceII));
        }

        int measured = 0;
        const auto rows = pointRows(pomuObservations());
        for (auto [it, end] = rows.equal_range(tower.id); it != end; ++it) {
            if (it->second[3] == "MEAS") {
                EXPECT_NEAR(tower.east, number(it->second[0]), 0.005) << "Pomu";
                EXPECT_NEAR(tower.north, number(it->second[1]), 0.005) << "Pomu";
                ++measured;
            }
        }
        EXPECT_EQ(1, measured);
        int lines = 0;
        for (const std::string& line : csvExport(false)) {
            const std::vector<std::string> f = fields(line);
            if (f.size() == 5 && f[1] == tower.id) {
                EXPECT_NEAR(tower.east, number(f[2]), 0.005) << line;
                EXPECT_NEAR(tower.north, number(f[3]), 0.005) << line;
                ++lines;
            }
        }
        EXPECT_EQ(1, lines);
    }
}

// Each orientation run stands alone in a SETUP of its own under the same
// station, right after an empty block of it: a PC tells a run from the rows
// around it by that empty block alone. Rows of the station before a run stay
// in the block before; the rows after a run open another block; a run ends
// at its own result, so two runs in a row are two blocks, each after an
// empty one; a typed Hz (one sight right before its result) is a run too.
TEST_F(RecordedPointExport, EachOrientationRunOpensASetUpOfItsOwn)
{
    using Blocks = std::vector<std::pair<std::string, std::vector<std::string>>>;
    const std::string S = OLD_STATION.id;
    // A script: P a point, B a back sight, T a typed Hz's sight (both of an
    // orientation run), R the run's result, S the station set again (a
    // SETUP of its own, as before). The rows are named by step and place.
    const struct {
        const char* pScript;
        Blocks blocks;
    } cases[] = {
        {"BRP", {{S, {}}, {S, {"B0"}}, {S, {"P2"}}}},
        {"PBBRP", {{S, {"P0"}}, {S, {}}, {S, {"B1", "B2"}}, {S, {"P4"}}}},
        {"BRBRP", {{S, {}}, {S, {"B0"}}, {S, {}}, {S, {"B2"}}, {S, {"P4"}}}},
        {"BRPBBRP", {{S, {}}, {S, {"B0"}}, {S, {"P2"}}, {S, {}}, {S, {"B3", "B4"}}, {S, {"P6"}}}},
        {"BRPTRP", {{S, {}}, {S, {"B0"}}, {S, {"P2"}}, {S, {}}, {S, {"T3"}}, {S, {"P5"}}}},
        {"BRPSP", {{S, {}}, {S, {"B0"}}, {S, {"P2"}}, {S, {"P4"}}}},
        {"BRPSBRP", {{S, {}}, {S, {"B0"}}, {S, {"P2"}}, {S, {}}, {S, {"B4"}}, {S, {"P6"}}}},
        // A run as the station's last rows, and a station with no rows.
        {"PBR", {{S, {"P0"}}, {S, {}}, {S, {"B1"}}}},
        {"PS", {{S, {"P0"}}, {S, {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pScript);
        FSStorageC::shutDown();
        FSStorageC::startUp();
        FSJobInfoC header;
        header.setJobName(JOB);
        header.setCreationDate(STAMP);
        ASSERT_TRUE(header.setFileTag(FSItemC::MEASUREMENT));
        ASSERT_TRUE(header.store());
        ASSERT_NO_FATAL_FAILURE(storeStation(OLD_STATION, 'c'));
        ASSERT_NO_FATAL_FAILURE(storeCorrections());
        const std::string script = c.pScript;
        // The run's targets so far: a back sight's residual, a typed Hz's
        // result under its own id with none.
        std::vector<std::string> targets;
        bool bTyped = false;
        for (std::size_t i = 0; i < script.size(); ++i) {
            const char step = script[i];
            if (step == 'R') {
                if (bTyped) {
                    ASSERT_NO_FATAL_FAILURE(storeOrientation(targets.front().c_str(), 0.0, 'c'));
                } else {
                    ASSERT_NO_FATAL_FAILURE(storeSetOrientation(targets, 'c'));
                }
                targets.clear();
            } else if (step == 'S') {
                ASSERT_NO_FATAL_FAILURE(storeStation(OLD_STATION, 'c'));
            } else {
                const std::string id = std::string(1, step) + std::to_string(i);
                if (step != 'P') {
                    targets.push_back(id);
                    bTyped = step == 'T';
                }
                FSMeasurementC measurement = observation(OLD_STATION, INSTRUMENT_HEIGHT,
                                                         {id.c_str(), 2500010.0 + i, 1200020.0, 350.0}, 0.0, false);
                stamped(measurement, 'c', step == 'P' ? 0 : 'g');
                ASSERT_TRUE(measurement.store());
            }
        }
        EXPECT_EQ(c.blocks, setups(pomuObservations()));
    }
    // A free station and right after it a set orientation on its station.
    FSStorageC::shutDown();
    FSStorageC::startUp();
    FSJobInfoC header;
    header.setJobName(JOB);
    header.setCreationDate(STAMP);
    ASSERT_TRUE(header.setFileTag(FSItemC::MEASUREMENT));
    ASSERT_TRUE(header.store());
    ASSERT_NO_FATAL_FAILURE(storeCorrections());
    ASSERT_NO_FATAL_FAILURE(storeFreeStation(true, false));
    FSMeasurementC backSight = observation(FREE_STATION, INSTRUMENT_HEIGHT, TARGETS[1], 0.0, false);
    stamped(backSight, 'd', 'g');
    ASSERT_TRUE(backSight.store());
    ASSERT_NO_FATAL_FAILURE(storeOrientation(TARGETS[1].id, 0.0, 'd'));
    FSMeasurementC point = observation(FREE_STATION, INSTRUMENT_HEIGHT, NEW_POINT, 0.0, false);
    stamped(point, 'd');
    ASSERT_TRUE(point.store());
    EXPECT_EQ((Blocks{{FREE_STATION.id, {}},
                      {FREE_STATION.id, {TARGETS[0].id, TARGETS[1].id, TARGETS[2].id, TARGETS[0].id}},
                      {FREE_STATION.id, {}},
                      {FREE_STATION.id, {TARGETS[1].id}},
                      {FREE_STATION.id, {NEW_POINT.id}}}),
              setups(pomuObservations()));
}

// An orientation run's sights are those its result used. Sights of an
// orientation left before its SET (a set orientation quit, a free station
// left without storing) were read on a circle that was never set: when a
// completed orientation of the same station follows them at once, they stay
// rows in the block before the run's empty block, and a free station's
// reduce under no station.
TEST_F(RecordedPointExport, SightsOfAnOrientationLeftBeforeACompletedOneStayOutOfItsRun)
{
    using Blocks = std::vector<std::pair<std::string, std::vector<std::string>>>;
    const std::string S = OLD_STATION.id;
    const PointS& a = TARGETS[0];
    const PointS& b = TARGETS[1];
    const PointS typed{"TYPEDHZ-000555", 2500090.000, 1200400.000, 350.000};
    const auto freshJob = [] {
        FSStorageC::shutDown();
        FSStorageC::startUp();
        FSJobInfoC header;
        header.setJobName(JOB);
        header.setCreationDate(STAMP);
        ASSERT_TRUE(header.setFileTag(FSItemC::MEASUREMENT));
        ASSERT_TRUE(header.store());
    };
    // The set-orientation program's records: a target record before the
    // first reading after the target is selected, each reading.
    const auto target = [](const PointS& i_point, std::uint8_t i_sub = 'g') {
        FSOriTargetC record;
        stamped(record, 'd', i_sub);
        record.setPtId(i_point.id);
        record.setEast(i_point.east);
        record.setNorth(i_point.north);
        record.setHeight(i_point.height);
        ASSERT_TRUE(record.store());
    };
    const auto reading = [](const PointS& i_point, bool i_bFaceII, FSAddressC* o_pAddress = nullptr) {
        FSMeasurementC record = observation(OLD_STATION, INSTRUMENT_HEIGHT, i_point, 0.0, i_bFaceII);
        stamped(record, 'd', 'g');
        ASSERT_TRUE(record.store());
        if (o_pAddress != nullptr) {
            *o_pAddress = record.getRecId();
        }
    };
    const auto deleted = [](const FSAddressC& i_address) {
        FSMeasurementC record;
        ASSERT_TRUE(record.restore(i_address));
        ASSERT_TRUE(record.logDelete());
    };
    const struct {
        const char* pWhat;
        std::function<void()> store;
        Blocks blocks;
    } cases[] = {
        {"left with a sight on another target, then set on one",
         [&] {
             target(a);
             reading(a, false);
             target(b);
             reading(b, true);
             storeSetOrientation({b.id}, 'd');
         },
         {{S, {a.id}}, {S, {}}, {S, {b.id}}, {S, {NEW_POINT.id}}}},
        {"left with a sight on the run's target in the run's face: the newer is the run's",
         [&] {
             target(a);
             reading(a, false);
             target(a);
             reading(a, false);
             storeSetOrientation({a.id}, 'd');
         },
         {{S, {a.id}}, {S, {}}, {S, {a.id}}, {S, {NEW_POINT.id}}}},
        {"a run that selected a target again, its readings stored anew at SET",
         [&] {
             FSAddressC first;
             FSAddressC second;
             FSAddressC third;
             target(a);
             reading(a, false, &first);
             target(b);
             reading(b, false, &second);
             target(a);
             reading(a, true, &third);
             reading(a, false);
             deleted(first);
             reading(b, false);
             deleted(second);
             reading(a, true);
             deleted(third);
             storeSetOrientation({a.id, b.id}, 'd');
         },
         {{S, {}}, {S, {a.id, b.id, a.id}}, {S, {NEW_POINT.id}}}},
        {"a typed Hz after a left sight",
         [&] {
             target(a);
             reading(a, false);
             target(typed);
             reading(typed, false);
             storeOrientation(typed.id, 0.0, 'd');
         },
         {{S, {a.id}}, {S, {}}, {S, {typed.id}}, {S, {NEW_POINT.id}}}},
        {"the record layer's orientation after a left sight of its target",
         [&] {
             target(a);
             reading(a, false);
             target(a, 0);
             storeOrientation(a.id, 0.0, 'd');
         },
         {{S, {a.id, NEW_POINT.id}}}},
        // A run copied into another job keeps its targets, sights and result
        // but no residuals: the result counts its targets.
        {"a run of two targets without its residuals, after a left sight on a third",
         [&] {
             target(TARGETS[2]);
             reading(TARGETS[2], false);
             target(a);
             reading(a, false);
             target(b);
             reading(b, true);
             FSOrientationResultC result;
             stamped(result, 'd', 'g');
             result.setPtId(a.id);
             result.setValue2(2);
             ASSERT_TRUE(result.store());
         },
         {{S, {TARGETS[2].id}}, {S, {}}, {S, {a.id, b.id}}, {S, {NEW_POINT.id}}}},
        // What the records cannot tell: a left reading of the run's target in
        // a face the run did not take reads as the run's.
        {"left in face II on the run's target, set in face I",
         [&] {
             target(a);
             reading(a, true);
             target(a);
             reading(a, false);
             storeSetOrientation({a.id}, 'd');
         },
         {{S, {}}, {S, {a.id, a.id}}, {S, {NEW_POINT.id}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pWhat);
        ASSERT_NO_FATAL_FAILURE(freshJob());
        ASSERT_NO_FATAL_FAILURE(storeStation(OLD_STATION, 'c'));
        ASSERT_NO_FATAL_FAILURE(storeCorrections());
        ASSERT_NO_FATAL_FAILURE(storeOrientation("BASE-BS", 0.0, 'c'));
        c.store();
        FSMeasurementC point = observation(OLD_STATION, INSTRUMENT_HEIGHT, NEW_POINT, 0.0, false);
        stamped(point, 'c');
        ASSERT_TRUE(point.store());
        EXPECT_EQ(c.blocks, setups(pomuObservations()));
    }

    // A free station left without storing after its three targets and a
    // fourth sight of the first in face II, then at once one stored on the
    // same targets, the first in face I only.
    ASSERT_NO_FATAL_FAILURE(freshJob());
    ASSERT_NO_FATAL_FAILURE(storeOrientedSetup(OLD_STATION, OLD_POINT));
    ASSERT_NO_FATAL_FAILURE(storeFreeStation(false));
    FSMeasurementC leftFaceII = observation(FREE_STATION, INSTRUMENT_HEIGHT, a, CIRCLE_OFFSET, true);
    stamped(leftFaceII, 'i');
    ASSERT_TRUE(leftFaceII.store());
    ASSERT_NO_FATAL_FAILURE(storeFreeStation(true));
    FSMeasurementC after = observation(FREE_STATION, INSTRUMENT_HEIGHT, NEW_POINT, 0.0, false);
    stamped(after, 'c');
    ASSERT_TRUE(after.store());
    EXPECT_EQ((Blocks{{S, {OLD_POINT.id, a.id, b.id, TARGETS[2].id, a.id}},
                      {FREE_STATION.id, {}},
                      {FREE_STATION.id, {a.id, b.id, TARGETS[2].id, a.id}},
                      {FREE_STATION.id, {NEW_POINT.id}}}),
              setups(pomuObservations()));
    // Through a format the stored free station's targets are at their
    // places; the left one's sights have no station to be reduced under.
    std::map<std::string, int> placed;
    std::map<std::string, int> unplaced;
    for (const std::string& line : csvExport(false)) {
        const std::vector<std::string> f = fields(line);
        const auto found = std::find_if(std::begin(TARGETS), std::end(TARGETS),
                                        [&](const PointS& i_target) { return f.size() == 5 && f[1] == i_target.id; });
        if (found == std::end(TARGETS)) {
            continue;
        }
        if (f[2].empty()) {
            ++unplaced[f[1]];
            continue;
        }
        ++placed[f[1]];
        EXPECT_NEAR(found->east, number(f[2]), 0.002) << line;
        EXPECT_NEAR(found->north, number(f[3]), 0.002) << line;
    }
    EXPECT_EQ((std::map<std::string, int>{{a.id, 1}, {b.id, 1}, {TARGETS[2].id, 1}}), placed);
    EXPECT_EQ((std::map<std::string, int>{{a.id, 2}, {b.id, 1}, {TARGETS[2].id, 1}}), unplaced);
}

// A face-II free station's targets and orientation sight go out through a
// format with the Hz of their Pomu rows, the circle the free station set,
// not the reading taken before it.
TEST_F(RecordedPointExport, AFreeStationsSightsLeaveWithTheHzOfTheirPomuRows)
{
    ASSERT_NO_FATAL_FAILURE(storeOrientedSetup(OLD_STATION, OLD_POINT));
    ASSERT_NO_FATAL_FAILURE(storeFreeStation(true, false));
    std::multimap<std::string, double> pomuHz;
    bool bUnder = false;
    for (const std::string& line : pomuObservations()) {
        if (line.find("STN_ID") != std::string::npos) {
            bUnder = line.find(FREE_STATION.id) != std::string::npos;
        }
        const std::vector<std::string> f = fields(line);
        if (bUnder && f.size() == 11 && line.find("SLOPE(") == std::string::npos) {
            pomuHz.insert({f[1], number(f[3])});
        }
    }
    ASSERT_EQ(4U, pomuHz.size()) << ::testing::PrintToString(pomuHz);
    ASSERT_NO_FATAL_FAILURE(
        frttest::activateStoredFormat(4, {"$1710000\"M,%s,%.6f\"011001011108010021"}));
    m_observer.clear();
    {
        JobMeasC job(JOB, 0, 1);
        EXPECT_TRUE(job.publishDefaults());
        int steps = 0;
        while (job.run() != JobMeasC::RUN_JOB_DONE && ++steps < 1000) {
        }
    }
    int targets = 0;
    for (const std::string& line : sent()) {
        const std::vector<std::string> f = fields(line);
        if (f.size() != 3 || pomuHz.count(f[1]) == 0) {
            continue;
        }
        ++targets;
        bool bFound = false;
        for (auto [it, end] = pomuHz.equal_range(f[1]); it != end; ++it) {
            bFound = bFound || std::fabs(it->second - number(f[2])) < 2e-6;
        }
        EXPECT_TRUE(bFound) << line;
    }
    EXPECT_EQ(3, targets) << "the three targets; the orientation sight is no measurement line";
}

TEST_F(RecordedPointExport, AHiddenPointLeavesAsAMeasuredPoint)
{
    ASSERT_NO_FATAL_FAILURE(storeOrientedSetup(OLD_STATION, OLD_POINT));
    const PointS hidden{"HIDDEN-CORNER-7", 2500011.234, 1200019.876, 349.321};
    FSHiddenPointTargetC point;
    stamped(point, 'b');
    point.setPtId(hidden.id);
    point.setText2("hidden");
    point.setEast(hidden.east);
    point.setNorth(hidden.north);
    point.setHeight(hidden.height);
    ASSERT_TRUE(point.store());

    const auto rows = pointRows(pomuObservations());
    ASSERT_EQ(1U, rows.count(hidden.id));
    expectAt(rows.find(hidden.id)->second, hidden, 0.002, "Pomu");
    EXPECT_EQ("MEAS", rows.find(hidden.id)->second[3]);
    expectAt(rows.find(OLD_POINT.id)->second, OLD_POINT, 0.005, "the measurement before it");

    // Without a line of its own in the format, the measurement line.
    const std::vector<std::string> csv = csvExport(false);
    const std::string expected = "M,HIDDEN-CORNER-7,2500011.234,1200019.876,349.321";
    EXPECT_EQ(1, std::count(csv.begin(), csv.end(), expected)) << ::testing::PrintToString(csv);
}

TEST_F(RecordedPointExport, AnUnsetHeightIsAnEmptyField)
{
    FSStationC station;
    stamped(station, 'c');
    station.setPtId("NOHEIGHT");
    station.setEast(2500000.0);
    station.setNorth(1200000.0);
    station.setHeight(HUGE_VAL);
    station.setInstrumentHeight(INSTRUMENT_HEIGHT);
    ASSERT_TRUE(station.store());
    ASSERT_NO_FATAL_FAILURE(storeCorrections());
    ASSERT_NO_FATAL_FAILURE(storeOrientation("BS", 0.0, 'g'));
    FSMeasurementC measurement = observation(OLD_STATION, INSTRUMENT_HEIGHT, OLD_POINT, 0.0, false);
    stamped(measurement, 'c');
    ASSERT_TRUE(measurement.store());

    const std::vector<std::string> csv = csvExport();
    ASSERT_EQ(1U, csv.size()) << ::testing::PrintToString(csv);
    const std::vector<std::string> f = fields(csv[0]);
    ASSERT_EQ(5U, f.size()) << csv[0];
    EXPECT_EQ("", f[4]) << "no height, not 0: " << csv[0];
    EXPECT_NE("", f[2]);
}

TEST_F(RecordedPointExport, PomuRowsAreInTheUnitsOfTheirHeader)
{
    ASSERT_NO_FATAL_FAILURE(storeOrientedSetup(OLD_STATION, OLD_POINT));
    // US survey feet and degrees, minutes and seconds on the instrument.
    ASSERT_EQ(RC_OK, olmetSetSysShort(41, 1));
    ASSERT_EQ(RC_OK, olmetSetSysShort(40, 2));
    const std::vector<std::string> pomu = pomuObservations();
    EXPECT_EQ(1, std::count(pomu.begin(), pomu.end(), "\t\tLINEAR  US_SURVEY_FEET")) << ::testing::PrintToString(pomu);
    EXPECT_EQ(1, std::count(pomu.begin(), pomu.end(), "\t\tANGULAR DMS"));

    // A PC reading the header turns the feet back into the same points.
    constexpr double US_FOOT = 1200.0 / 3937.0;
    const auto rows = pointRows(pomu);
    for (const PointS& p : {OLD_STATION, OLD_POINT}) {
        const auto found = rows.find(p.id);
        ASSERT_NE(found, rows.end()) << p.id;
        const std::vector<std::string> metres{std::to_string(number(found->second[0]) * US_FOOT),
                                              std::to_string(number(found->second[1]) * US_FOOT),
                                              std::to_string(number(found->second[2]) * US_FOOT)};
        expectAt(metres, p, 0.001, "feet read back");
    }
    // The SLOPE row: Hz as d.mmss of the bearing, the distance in feet.
    std::string slope;
    for (const std::string& line : pomu) {
        if (line.find(OLD_POINT.id) != std::string::npos && fields(line).size() == 11) {
            slope = line;
        }
    }
    const std::vector<std::string> f = fields(slope);
    ASSERT_EQ(11U, f.size()) << slope;
    const double hzDegrees = bearing(OLD_STATION, OLD_POINT) * 180 / PI;
    const double d = std::floor(hzDegrees);
    const double m = std::floor((hzDegrees - d) * 60);
    const double s = std::round(((hzDegrees - d) * 60 - m) * 6000) / 100;
    // Seconds to the hundredth as a PC reads them: no digit of a rounding guard.
    EXPECT_NEAR(d + m / 100 + s / 10000, number(f[3]), 1e-9) << slope;
    const FSMeasurementC measured = observation(OLD_STATION, INSTRUMENT_HEIGHT, OLD_POINT, 0.0, false);
    EXPECT_NEAR(measured.getSlopeDist() / US_FOOT, number(f[5]), 1e-5) << slope;
}

} // namespace
