/*
 * Plays a scripted survey session against the storage, one step for each call of step(): a code
 * list, jobs with stations and points, traverse, road and calculation results, deletes, then more
 * points until the flash refuses them. Stores and deletes go through m_ledger, which notes the
 * outcome of each. The storing helpers write to the job named in m_job, so selectJob has to come
 * before them. Times, ids and values come from constants and counters, so the same answers from
 * the storage lead to the same sequence of records.
 */
#include "faults/workload.h"

#include <cmath>
#include <memory>

#include "lib_fld/fs_code.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_cogo.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_index.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_rli.h"
#include "lib_fld/fs_road.h"
#include "lib_fld/fs_stn.h"
#include "lib_fld/fs_trv.h"

namespace faults {

namespace {

constexpr std::uint32_t MEAS = FSItemC::MEASUREMENT;
constexpr std::uint32_t FIXP = FSItemC::FIXEDPOINT;
constexpr char APPL_MEASURE = 'd';
constexpr char APPL_ORIENTATION = 'g';


FSPointDataC pointData(const char* i_pId, double i_dEast, double i_dNorth)
{
    FSPointDataC point;
    point.setPtId(i_pId);
    point.setCode("TRV");
    point.setEast(i_dEast);
    point.setNorth(i_dNorth);
    point.setHeight(400.25);
    return point;
}

// The four values of a COGO or reference-line result.
template <class RecordT>
void setValues(RecordT& io_record, double i_d1, double i_d2, double i_d3, double i_d4)
{
    io_record.setValue1(i_d1);
    io_record.setValue2(i_d2);
    io_record.setValue3(i_d3);
    io_record.setValue4(i_d4);
}

// Ids of up to 16 characters, most of them long: the records fill the
// flash sooner.
std::string pointId(int i_nNumber)
{
    // Numbers divisible by three get the suffix: 6 gives PT6-KERB-EDGE, 7 gives PT7. With its ten
    // characters and the two of PT, the id keeps within 16 up to number 9999.
    return "PT" + std::to_string(i_nNumber) + (i_nNumber % 3 == 0 ? "-KERB-EDGE" : "");
}

} // namespace

// A counter stands in for the clock: each call gives a time one higher than the last, so times
// differ between records and do not depend on when the run takes place.
DateTimeC WorkloadC::tick()
{
    return DateTimeC(static_cast<DateTimeC::TimeT>(0x36000000 + ++m_nSeconds));
}

// Fills the header fields shared by the job's records. It uses up one tick and copies the name in
// m_job, so the job must be selected before a record is stamped.
void WorkloadC::stamp(FSRecordC& io_record, char i_applId, char i_subApplId)
{
    io_record.setDateTime(tick());
    io_record.setApplicationId(static_cast<std::uint8_t>(i_applId));
    io_record.setSubApplicationId(static_cast<std::uint8_t>(i_subApplId));
    io_record.setJobName(m_job.c_str());
}

// Runs one step and returns true, or returns false without touching the storage once the session
// is over. Refused stores do not stop the script; their outcome is in the ledger, and only the
// filling steps at the end react to them.
bool WorkloadC::step()
{
    if (m_bOver) {
        return false;
    }
    switch (m_nStep) {
    case 0:
        writeCodeList();
        break;
    case 1:
        createJob("SITE-A");
        selectJob("SITE-A");
        break;
    case 2:
        storeFixedPoint("F1", 1000.0, 2000.0, "PEG");
        storeFixedPoint("F2", 1100.5, 2050.25, "PEG");
        storeFixedPoint("F3", 1210.0, 1990.0, "NAIL");
        storeFixedPoint("F4", 980.125, 2200.0, "NAIL");
        break;
    case 3:
        setUpStation("F1", "F2");
        break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        // Steps 4, 6 and 8 store attributes with the point, 5 and 7 do not, so both record
        // sequences occur in the file.
        measurePoint(pointId(++m_nPoint), m_nStep % 2 == 0);
        break;
    case 9:
        replaceFixedPoint("F3", 1210.5, 1990.5);
        break;
    case 10:
        occupyTraverseStation();
        break;
    case 11:
        storeRoadElements();
        break;
    case 12:
        storeCogoResults();
        storeReferenceLineResults();
        break;
    case 13:
        // A short-lived job: it is erased at step 20, after SITE-B has been written behind it.
        createJob("TEMP");
        selectJob("TEMP");
        setUpStation("T1", "T2");
        measurePoint("T10", true);
        measurePoint("T11", false);
        break;
    case 14:
        createJob("SITE-B");
        selectJob("SITE-B");
        setUpStation("B1", "F4");
        break;
    case 15:
    case 16:
    case 17:
        measurePoint(pointId(++m_nPoint), true);
        break;
    case 18:
        // The number before the latest is the middle one of the three points from steps 15 to 17,
        // so the deleted record has live ones on both sides.
        deleteMeasurement(pointId(m_nPoint - 1).c_str());
        break;
    case 19:
        measurePoint(pointId(++m_nPoint), false);
        // measurePoint stores the measurement last, so when its stores succeed this deletes the
        // measurement and leaves the point's code record.
        m_ledger.deleteLastStored();
        break;
    case 20:
        m_ledger.deleteJob("TEMP");
        break;
    case 21:
        selectJob("SITE-A");
        replaceFixedPoint("F4", 981.0, 2201.0);
        // Back to SITE-B, because the filling steps write to the selected job and that is the one
        // erased at full.
        selectJob("SITE-B");
        break;
    default:
        // From step 22 on every call lands here and stores one more point. The call that finds the
        // memory full only sets m_bFull; making room is left to the next call.
        if (!m_bFull) {
            m_bFull = !fillStep();
            break;
        }
        // At full the surveyor makes room: the full job goes, block by
        // block, and a new one takes its blocks.
        m_ledger.deleteJob("SITE-B");
        createJob("SITE-C");
        selectJob("SITE-C");
        setUpStation("C1", "C2");
        measurePoint("C100", true);
        measurePoint("C101", false);
        // This call still returns true, as it did work; the next one returns false.
        m_bOver = true;
        break;
    }
    ++m_nStep;
    return true;
}

void WorkloadC::createJob(const char* i_pName)
{
    FSJobInfoC header;
    header.setJobName(i_pName);
    header.setOperator("ANNA");
    header.setNote(0, "NORTH BOUNDARY");
    header.setNote(1, "DAY 1");
    header.setCreationDate(tick());
    // The same header is stored twice, once for each file of the job. The chain stops at the first
    // refusal, so the fixed-point file is not begun when the measurement header failed.
    const bool bCreated = header.setFileTag(MEAS) && m_ledger.store(header, i_pName, MEAS) &&
                          header.setFileTag(FIXP) && m_ledger.store(header, i_pName, FIXP);
    if (!bCreated) {
        // No half job stays behind.
        m_ledger.deleteJob(i_pName);
    }
}

void WorkloadC::selectJob(const char* i_pName)
{
    // Loading reads the header back from storage, and the pointer frees it on return. The name is
    // taken over whatever the load gave, so later stores go to this job even if its creation
    // failed.
    const std::unique_ptr<FSJobInfoC> pHeader(FSJobC::loadJobInfo(i_pName));
    m_job = i_pName;
}

void WorkloadC::storeFixedPoint(const char* i_pId, double i_dEast, double i_dNorth, const char* i_pCode)
{
    FSFixedPointC point;
    point.setJobName(m_job.c_str());
    point.setPtId(i_pId);
    point.setEast(i_dEast);
    point.setNorth(i_dNorth);
    point.setHeight(401.5);
    point.setCode(i_pCode);
    m_ledger.store(point, m_job.c_str(), FIXP);
}

void WorkloadC::replaceFixedPoint(const char* i_pId, double i_dEast, double i_dNorth)
{
    // As the data manager overwrites a point: the old one is deleted first.
    FSAddressC address;
    FSFixedPointC old;
    // With no such point, or one that cannot be restored, nothing is deleted and the new point is
    // simply stored. The new one is also stored when the delete fails, so both can then be present
    // under the same id.
    if (findLastFixedPoint(m_job.c_str(), i_pId, address) && old.restore(address)) {
        m_ledger.remove(old);
    }
    storeFixedPoint(i_pId, i_dEast, i_dNorth, "REPLACED");
}

// Stores corrections, station, target, sight and orientation, in that order. A refused corrections
// or station record ends the set-up, so no target or sight is stored without its station. If the
// job then has no live station, measurePoint supplies one.
void WorkloadC::setUpStation(const char* i_pStation, const char* i_pBacksight)
{
    FSCorrectionsC corrections;
    stamp(corrections, APPL_MEASURE, 0);
    for (int i = 1; i <= FSCorrectionsC::NUM_VALUES; ++i) {
        // Value numbers start at 1: value 1 becomes 0.5, value 2 becomes 1.0, so a swapped or
        // shifted value would show.
        corrections.setValue(i, 0.5 * i);
    }
    corrections.setEdmMode(2);
    if (!m_ledger.store(corrections, m_job.c_str(), MEAS)) {
        return;
    }
    FSStationC station;
    stamp(station, APPL_MEASURE, 0);
    station.setPtId(i_pStation);
    station.setEast(1000.0);
    station.setNorth(2000.0);
    station.setHeight(400.0);
    station.setInstrumentHeight(1.55);
    station.setCode("STN");
    if (!m_ledger.store(station, m_job.c_str(), MEAS)) {
        return;
    }
    // The header flag goes on once the record is in flash.
    station.setFlag100(true);

    FSOriTargetC target;
    stamp(target, APPL_MEASURE, 0);
    target.setPtId(i_pBacksight);
    target.setEast(1100.5);
    target.setNorth(2050.25);
    target.setHeight(401.5);
    target.setCode("PEG");
    const bool bTarget = m_ledger.store(target, m_job.c_str(), MEAS);
    FSMeasurementC sight;
    stamp(sight, APPL_MEASURE, APPL_ORIENTATION);
    sight.setPtId(i_pBacksight);
    sight.setHz(0.4636);
    sight.setV(1.5708);
    sight.setSlopeDist(112.34);
    sight.setIsDistanceAvailable(true);
    m_ledger.store(sight, m_job.c_str(), MEAS);
    // The sight is stored whether or not the target was, but the orientation result needs the
    // target in the file.
    if (bTarget) {
        FSOrientationResultC orientation;
        stamp(orientation, APPL_MEASURE, 0);
        orientation.setPtId(i_pBacksight);
        orientation.setHzOrientation(0.4636);
        orientation.setFace(true);
        orientation.setValue2(1);
        orientation.setValue4(HUGE_VAL);
        orientation.setFlag(1);
        m_ledger.store(orientation, m_job.c_str(), MEAS);
    }
}

// Stores the point's records in a fixed order: a station if the job has none, attributes if asked
// for, code, then the measurement. The first refusal returns false, so a measurement is never
// stored without the records before it. Those already stored stay, with their own ledger entries;
// nothing is rolled back.
bool WorkloadC::measurePoint(const std::string& i_id, bool i_bWithAttributes)
{
    // The record layer looks back for the station in force first, through
    // the job's index, and sets one up when there is none.
    if (!FSFileIndexC::shared(m_job.c_str(), MEAS).lastLive(FSItemC::FS_STATION).isValid()) {
        // Storing the default station here, through the ledger, gives it an entry like any other
        // record.
        FSStationC station;
        stamp(station, APPL_MEASURE, 0);
        station.setPtId("0");
        station.setEast(0.0);
        station.setNorth(0.0);
        station.setHeight(0.0);
        if (!m_ledger.store(station, m_job.c_str(), MEAS)) {
            return false;
        }
    }
    if (i_bWithAttributes) {
        FSCodeAttributesC attributes;
        stamp(attributes, 'c', 0);
        for (unsigned i = 0; i < FSCodeAttributesC::MAX_ATTRIBUTES; ++i) {
            attributes.setAttribute(i, ("ATTRIBUTE-" + std::to_string(i) + "-" + i_id).c_str());
        }
        if (!m_ledger.store(attributes, m_job.c_str(), MEAS)) {
            return false;
        }
    }
    FSCodeExtC code;
    stamp(code, 'c', 0);
    code.setPtId(i_id.c_str());
    code.setCode(i_bWithAttributes ? "TREE" : "KERB");
    code.setDescription("SURVEYED FEATURE");
    for (unsigned i = 0; i < FSCodeRecordC::MAX_ATTRIBUTES; ++i) {
        // Values depend on the point counter as well as the index: at m_nPoint 5 they run VALUE-5,
        // VALUE-12, VALUE-19. Points with a literal id, such as T10, do not advance the counter
        // and use its current value.
        code.setAttribute(i, ("VALUE-" + std::to_string(i * 7 + m_nPoint)).c_str());
        code.setAttributeType(i, static_cast<std::int32_t>(i % 3));
    }
    if (!m_ledger.store(code, m_job.c_str(), MEAS)) {
        return false;
    }
    FSMeasurementC measurement;
    stamp(measurement, APPL_MEASURE, 0);
    measurement.setPtId(i_id.c_str());
    // Angle and distance follow the counter, so neighbouring points differ: number 7 gets 0.007
    // and 17.0.
    measurement.setHz(0.001 * m_nPoint);
    measurement.setV(1.55);
    measurement.setSlopeDist(10.0 + m_nPoint);
    measurement.setReflectorHeight(1.3);
    measurement.setIsDistanceAvailable(true);
    measurement.setCorrFlag171(true);
    return m_ledger.store(measurement, m_job.c_str(), MEAS);
}

void WorkloadC::writeCodeList()
{
    FSCodeListInfoC name;
    name.setName("DAY CODES");
    // The list's name goes in first, and without it no entries are written. The list has a file of
    // its own, so no job need be selected, and erasing a job leaves its ledger entries alone.
    if (!m_ledger.store(name, FSCodeListInfoC::CODELIST_FILE, FSItemC::CODELIST)) {
        return;
    }
    const char* const codes[] = {"TREE", "KERB", "MANHOLE", "FENCE", "WALL"};
    std::int16_t number = 1;
    for (const char* pCode : codes) {
        FSCodeListEntryC entry;
        entry.setCode(pCode);
        entry.setDescription("FEATURE");
        // Shortcuts run from 1 to 5 in the order of the array. The number advances even when an
        // entry is refused.
        entry.setShortcut(number++);
        entry.setAttributeCount(3);
        for (unsigned i = 0; i < 3; ++i) {
            entry.setAttributeName(i, ("NAME" + std::to_string(i)).c_str());
            entry.setAttributeDefault(i, "DEFAULT");
            entry.setAttributeType(i, 1);
            entry.setAttributeMode(i, i == 0 ? FSCodeListEntryC::ATTRIB_MANDATORY : 0);
        }
        m_ledger.store(entry, FSCodeListInfoC::CODELIST_FILE, FSItemC::CODELIST);
    }
}

// Stores the traverse definition, then the station, then its observations, tied together by
// traverse number 1 and station number 1. Each store is tried even if an earlier one was refused.
void WorkloadC::occupyTraverseStation()
{
    FSTrvInformationC definition;
    stamp(definition, 't', 0);
    definition.setTrvNo(1);
    definition.setTrvId("TRAV-1");
    definition.setOperator("ANNA");
    definition.setFstStnPt(pointData("F1", 1000.0, 2000.0));
    definition.setBkSgtPt(pointData("F2", 1100.5, 2050.25));
    definition.setFstStnCrdValid(true);
    definition.setBkSgtCrdValid(true);
    definition.setNumCycles(1);
    m_ledger.store(definition, m_job.c_str(), MEAS);

    FSTrvStationInfoC station;
    stamp(station, 't', 0);
    station.setTrvNo(1);
    station.setStnNo(1);
    station.setStnId("F1");
    station.setBkSgtId("F2");
    station.setForeSgtId("T100");
    station.setStnEast(1000.0);
    station.setStnNorth(2000.0);
    station.setStnHeight(400.0);
    station.setInstrHeight(1.5);
    station.addTgId("F2");
    station.addTgId("T100");
    m_ledger.store(station, m_job.c_str(), MEAS);

    // Both faces to the fore sight, then a side shot, all from station 1.
    const auto observe = [this](FSTrvObservationC& io_record, const char* i_pId, double i_dHz, double i_dV,
                                double i_dSlope) {
        stamp(io_record, 't', 0);
        io_record.setTrvNo(1);
        io_record.setStnNo(1);
        io_record.setPtId(i_pId);
        io_record.setHz(i_dHz);
        io_record.setV(i_dV);
        io_record.setSlopeDist(i_dSlope);
        m_ledger.store(io_record, m_job.c_str(), MEAS);
    };
    for (std::int16_t face = 1; face <= 2; ++face) {
        FSTrvMeasC reading;
        reading.setFace(face);
        reading.setCycleNo(1);
        // T100 was the second target added to the station above.
        reading.setTgNo(2);
        // The second face mirrors the first in radians: 1.25 plus pi is about 4.39, and two pi
        // less 1.57 is about 4.71.
        observe(reading, "T100", face == 1 ? 1.25 : 4.39, face == 1 ? 1.57 : 4.71, 145.678);
    }
    FSTrvSideShotMeasC sideShot;
    sideShot.setShotNo(1);
    observe(sideShot, "SS1", 2.0, 1.6, 33.3);
}

void WorkloadC::storeRoadElements()
{
    // The alignment lives in the job's fixed-point file.
    const double chainages[] = {0.0, 120.0, 245.5};
    for (int i = 0; i < 3; ++i) {
        FSRoadElementC element;
        element.setJobName(m_job.c_str());
        // The id is the chainage cut to a whole number, so 245.5 gives 245, while the east value
        // keeps the fraction: 1245.5.
        element.setPtId(std::to_string(static_cast<int>(chainages[i])).c_str());
        // The middle element differs from its neighbours in type and is the only one with a
        // radius.
        element.setElementType(i == 1 ? 2 : 1);
        element.setEast(1000.0 + chainages[i]);
        element.setNorth(2000.0);
        element.setRadius(i == 1 ? 250.0 : 0.0);
        element.setValue4(static_cast<std::int16_t>(i + 1));
        m_ledger.store(element, m_job.c_str(), FIXP);
    }
    // Unlike the elements, the stakeout result goes to the measurement file.
    FSRoadStakeoutResultC staked;
    staked.setJobName(m_job.c_str());
    staked.setPtId("R60");
    staked.setText("CL");
    staked.setValue1(1060.0);
    staked.setValue2(2000.0);
    staked.setValue3(400.0);
    m_ledger.store(staked, m_job.c_str(), MEAS);
}

void WorkloadC::storeCogoResults()
{
    FSCogoInverseC inverse;
    stamp(inverse, 'o', 0);
    inverse.setPtId1("F1");
    inverse.setText2("F2");
    inverse.setText3("29.5179 g");
    setValues(inverse, 111.8, 111.9, 1.5, 0.4636);
    m_ledger.store(inverse, m_job.c_str(), MEAS);

    FSCogoPointXYC computed;
    stamp(computed, 'o', 0);
    computed.setPtId1("C1");
    computed.setText2("BRG-BRG");
    computed.setValue1(1050.0);
    computed.setValue2(2025.0);
    // The fixed point repeats the computed coordinates, and is stored only once the result it
    // comes from has been accepted.
    if (m_ledger.store(computed, m_job.c_str(), MEAS)) {
        // Computed points go to the fixed points.
        storeFixedPoint("C1", 1050.0, 2025.0, "COGO");
    }
}

void WorkloadC::storeReferenceLineResults()
{
    FSRliLineC line;
    stamp(line, 'r', 0);
    setValues(line, 0.5, -2.0, 0.0, 0.01);
    m_ledger.store(line, m_job.c_str(), MEAS);

    FSRliResultC result;
    stamp(result, 'r', 0);
    result.setPtId("RL1");
    setValues(result, 12.5, -0.75, 0.02, 401.0);
    m_ledger.store(result, m_job.c_str(), MEAS);
}

// Deletes the last measurement found under the id. The code and attribute records stored with the
// point stay live, and nothing happens if no measurement is found or it cannot be restored.
void WorkloadC::deleteMeasurement(const char* i_pId)
{
    FSAddressC address;
    FSMeasurementC measurement;
    if (findLastMeasurement(m_job.c_str(), i_pId, address) && measurement.restore(address)) {
        m_ledger.remove(measurement);
    }
}

bool WorkloadC::fillStep()
{
    // A point that was not stored is measured again; two refusals in a row
    // is the memory full.
    ++m_nPoint;
    // Three points in four carry attributes; multiples of four go without.
    const bool bStored = measurePoint(pointId(m_nPoint), m_nPoint % 4 != 0);
    // A success resets the count: refused, stored, refused, refused gives 1, 0, 1, 2, and only the
    // last returns false.
    m_nFailedInARow = bStored ? 0 : m_nFailedInARow + 1;
    return m_nFailedInARow < 2;
}

} // namespace faults
