#include "ioa/pomu/pomuwrit.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "ioa/fstlink.h"
#include "ioa/jobtrans.h"
#include "ioa/orirun.h"
#include "ioa/pomu/pomutab.h"
#include "ioa/sioline.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_hgt.h"
#include "lib_fld/fs_index.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_stn.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/olmetmmi.h"
#include "plat/debug.h"

std::uint16_t g_usPomuMode = 0;

namespace {

// System values the writer reads.

// Conversion kinds of the output conversion.
constexpr std::int32_t CONV_ANGLE = 1;
constexpr std::int32_t CONV_DISTANCE = 2;
constexpr std::int32_t CONV_COORDINATE = 5;
constexpr std::int32_t CONV_TEMPERATURE = 6;
constexpr std::int32_t CONV_PRESSURE = 7;

// Positions in the corrections record.
constexpr int CORR_522 = 1;
constexpr int CORR_58 = 2;
constexpr int CORR_532 = 4;
constexpr int CORR_531 = 5;

// The attribute modes as the Pomu text carries them.
constexpr std::int32_t MODE_MANDATORY = 2;
constexpr std::int32_t MODE_HIDDEN = 1;

// A measurement is in face II with V above this.
constexpr double FACE_II_V = 3.1415926535;
constexpr double FULL_CIRCLE = 2.0 * M_PI;

// The configuration table: the correction records that CONFIGS numbered,
// and the number SLOPE rows carry; it keeps its last value for a record
// that is not in the table.
std::int32_t s_alConfigs[PomuWriterC::MAX_CONFIGS];
std::uint16_t s_usConfigCount = 0;
std::uint16_t s_usCfgNo = 0;

std::int32_t s_alMeteo[PomuWriterC::MAX_METEO];
std::uint16_t s_usMeteoCount = 0;

// Output units, read at every call from the instrument's settings.
struct UnitsS {
    std::int32_t m_lLinear;
    std::int32_t m_lAngular;
    std::int16_t m_sTemp;
    std::int16_t m_sPress;
};

UnitsS readUnits()
{
    UnitsS units{OLMET_DIST_METRE, OLMET_ANGLE_GON, 0, 0};
    // The header has no word for feet-inches: such lengths go out in metres.
    const std::int16_t linear = olmetDistanceUnitOfDisplay(olmetGetDisplayUnit41());
    if (linear == OLMET_DIST_US_FEET || linear == OLMET_DIST_INT_FEET) {
        units.m_lLinear = linear;
    }
    const std::int16_t angular = olmetAngleUnitOfDisplay(olmetGetDisplayUnit40());
    if (angular >= 0) {
        units.m_lAngular = angular;
    }
    olmetGetSysShort(STA_TEMPERATURE_UNIT, &units.m_sTemp);
    olmetGetSysShort(STA_PRESSURE_UNIT, &units.m_sPress);
    return units;
}

// Unset: the unset value, or the largest double that points received in
// Pomu text were once stored with.
bool isUnset(double i_dValue)
{
    return !(std::fabs(i_dValue) < std::numeric_limits<double>::max());
}

// A value in the unit the UNITS header names for its kind, converted by the
// OS as every other output is; the unset value stays.
double converted(double i_dValue, std::int32_t i_lKind, std::int32_t i_lUnit)
{
    if (isUnset(i_dValue)) {
        return i_dValue;
    }
    double value = i_dValue;
    if (olmetConvertValue2(0, i_dValue, i_lKind, i_lUnit, &value) != RC_OK) {
        return HUGE_VAL;
    }
    return value;
}

__attribute__((format(printf, 1, 2))) std::int16_t sendLine(const char* i_pFormat, ...)
{
    va_list args;
    va_start(args, i_pFormat);
    std::vsnprintf(sioLineBuffer, sizeof(sioLineBuffer), i_pFormat, args);
    va_end(args);
    return sioSendLine();
}

std::int32_t recordNumber(const FSAddressC& i_address)
{
    return std::int32_t{i_address.getBlock()} * 100000 + i_address.getIndex();
}

void formatDate(const DateTimeC& i_time, char (&o_text)[32])
{
    o_text[0] = '\0';
    if (!i_time.isValid()) {
        return;
    }
    const DateTimeC::PartsT parts = *i_time.getParts();
    std::snprintf(o_text, sizeof(o_text), POMU_DATE_FORMAT, parts.day, parts.month, parts.year, parts.hour,
                  parts.minute, parts.second);
}

void readString(std::uint16_t i_usId, char (&o_text)[FSItemC::TEXT_SIZE + 1])
{
    o_text[0] = '\0';
    if (olmetGetSysString(i_usId, o_text) != RC_OK) {
        o_text[0] = '\0';
    }
}

double readDouble(std::uint16_t i_usId)
{
    double display = 0.0;
    double value = 0.0;
    olmetGetSysDouble(i_usId, READ_MODE_STORED, &display, &value);
    return value;
}

// A text as the reader takes it back from inside double quotes: a backslash
// before each double quote and each backslash. At most i_capacity - 1
// characters are written, never a backslash without the character it
// escapes.
void escapeQuoted(const char* i_pText, char* o_pText, std::size_t i_capacity)
{
    std::size_t n = 0;
    for (const char* p = i_pText; *p != '\0'; ++p) {
        const bool bEscaped = *p == '"' || *p == '\\';
        if (n + (bEscaped ? 2 : 1) >= i_capacity) {
            break;
        }
        if (bEscaped) {
            o_pText[n++] = '\\';
        }
        o_pText[n++] = *p;
    }
    o_pText[n] = '\0';
}

// The escaped form of one text of a row, for the row's format.
class QuotedC {
public:
    explicit QuotedC(const char* i_pText) { escapeQuoted(i_pText, m_sz, sizeof(m_sz)); }
    const char* c_str() const { return m_sz; }

private:
    // Every character of the longest text written (a record's texts, the
    // instrument name), escaped.
    static constexpr std::size_t LONGEST_TEXT = 64;
    char m_sz[2 * LONGEST_TEXT + 1];
};

// A code as the CODES and ATTRIBUTES rows write it: escaped, and no more
// than the field holds.
void escapeCode(const char* i_pCode, char (&o_text)[34])
{
    escapeQuoted(i_pCode, o_text, sizeof(o_text));
}

const char* classWord(std::int32_t i_lVariant)
{
    switch (i_lVariant) {
    case 1:
        return "MEAS";
    case 3:
        return "AVG";
    case 0:
    case 2:
    case 6:
    case 7:
    case 8:
    case 9:
        return "FIX";
    default:
        return "";
    }
}

const char* objTypeWord(std::int32_t i_lType)
{
    static const char* const WORDS[] = {"TIME", "POINT", "LINE", "POLYGON"};
    return i_lType >= 0 && i_lType <= 3 ? WORDS[i_lType] : "";
}

const char* dataTypeWord(std::int32_t i_lType)
{
    static const char* const WORDS[] = {"", "INT", "REAL", "TEXT"};
    return i_lType >= 0 && i_lType <= 3 ? WORDS[i_lType] : "";
}

const char* yesNo(bool i_bYes)
{
    return i_bYes ? "YES" : "NO";
}

void configureIterator(FSItemIteratorC& io_records, std::uint32_t i_ulTag, const char* i_pFile, std::uint8_t i_ucType,
                       int i_nDeletedFilter)
{
    io_records.setFileType(i_ulTag);
    io_records.setJobName(i_pFile);
    io_records.clearTypeFilter();
    io_records.addTypeFilter(i_ucType);
    io_records.setDeletedFilter(i_nDeletedFilter);
    io_records.setWrap(false);
    io_records.start(false);
}

// Walks an iterator from its first record to its end.
bool atEnd(const FSItemIteratorC& i_records)
{
    return i_records.position() == 0;
}

// The record source of a POINTS variant.
struct SourceS {
    std::uint8_t m_ucType;
    std::uint32_t m_ulTag;
    bool m_bOwnFilter; // skips deleted records only, whatever the caller asks
};

SourceS sourceOf(std::int32_t i_lVariant)
{
    switch (i_lVariant) {
    case PomuPointCursorC::FIXED_POINTS:
        return {FSItemC::FS_FIXED_POINT, FSItemC::FIXEDPOINT, false};
    case PomuPointCursorC::MEASUREMENTS:
        return {FSItemC::FS_MEASUREMENT, FSItemC::MEASUREMENT, false};
    // The station stored with a job's first measurement carries the header
    // flag: it is a station like any other, and a SETUP names it.
    case PomuPointCursorC::STATIONS:
        return {FSItemC::FS_STATION, FSItemC::MEASUREMENT, true};
    case PomuPointCursorC::FST_POINTS:
        return {FSItemC::FS_FST_POINT, FSItemC::MEASUREMENT, true};
    case PomuPointCursorC::HGT_POINTS:
        return {FSItemC::FS_HGT_TARGET, FSItemC::MEASUREMENT, true};
    case PomuPointCursorC::ORI_POINTS:
        return {FSItemC::FS_ORI_TARGET, FSItemC::MEASUREMENT, false};
    case PomuPointCursorC::MEASURED_POINTS:
        return {FSItemC::FS_MEASUREMENT, FSItemC::MEASUREMENT, false};
    default:
        return {FSItemC::FS_STAKEOUT_POINT, FSItemC::MEASUREMENT, true};
    }
}

// A measurement's related record, which follows from the measurement's
// place in the job: found without reading the measurement.
FSAddressC relatedOf(const FSAddressC& i_measurement, std::uint8_t i_ucType)
{
    FSAddressC found;
    FSFieldBookC::findRelated(i_measurement, i_ucType, found);
    return found;
}

// The walk over the records of a POINTS variant.
FSIndexIteratorC recordsOf(const char* i_pJobName, std::int32_t i_lVariant, int i_nDeletedFilter)
{
    const SourceS source = sourceOf(i_lVariant);
    const int filter = source.m_bOwnFilter ? FSItemIteratorC::HIDE_DELETED : i_nDeletedFilter;
    if (i_lVariant == PomuPointCursorC::MEASURED_POINTS) {
        return FSIndexIteratorC(i_pJobName, source.m_ulTag, {source.m_ucType, FSItemC::FS_HIDDENPOINT_TARGET},
                                filter);
    }
    return FSIndexIteratorC(i_pJobName, source.m_ulTag, {source.m_ucType}, filter);
}

// Copies a record's coordinates and point id into the row: a point goes out
// under its own id (a free-station target's record holds the station's id
// as its third text).
template <class RecordT>
bool readCoordRecord(const FSAddressC& i_address, PomuPointCursorC& io_row)
{
    RecordT record;
    if (!record.restore(i_address) || record.isLogDeleted()) {
        return false;
    }
    FSItemC::copyText(io_row.m_szPointId, record.getPtId());
    io_row.m_dEast = record.getEast();
    io_row.m_dNorth = record.getNorth();
    io_row.m_dElevation = record.getHeight();
    if constexpr (std::is_base_of_v<FSRecordC, RecordT>) {
        formatDate(record.getTimeStamp(), io_row.m_szDate);
    }
    // A known point goes out with the code it was stored with.
    if constexpr (std::is_same_v<FSFixedPointC, RecordT>) {
        FSItemC::copyText(io_row.m_szCode, record.getCode());
    }
    return true;
}

// The text of a point's code (a measurement's, a hidden point's), empty
// without one.
void codeOf(const FSAddressC& i_point, char (&o_code)[FSItemC::TEXT_SIZE])
{
    o_code[0] = '\0';
    FSCodeExtC code;
    if (code.restore(ownPointCode(i_point))) {
        FSItemC::copyText(o_code, code.getCode());
    }
}

void readJobName(char (&o_name)[FSItemC::TEXT_SIZE + 1])
{
    readString(SYS_CURRENT_JOB, o_name);
}

// The 1-based position of a correction record in the configuration table,
// 0 when it is not there.
std::uint16_t configOf(std::int32_t i_lKey)
{
    for (std::uint16_t i = 0; i < s_usConfigCount; ++i) {
        if (s_alConfigs[i] == i_lKey) {
            return static_cast<std::uint16_t>(i + 1);
        }
    }
    return 0;
}

bool isMeteoKnown(std::int32_t i_lKey)
{
    for (std::uint16_t i = 0; i < s_usMeteoCount; ++i) {
        if (s_alMeteo[i] == i_lKey) {
            return true;
        }
    }
    return false;
}

} // namespace

std::int16_t setCodeListTemplateId(std::uint16_t i_usId)
{
    return static_cast<std::int16_t>(olmetSetSysDouble(SYS_TEMPLATE_ID, static_cast<double>(i_usId), 0));
}

std::int16_t getCodeListTemplateId(std::uint16_t* o_pId)
{
    double display = 0.0;
    double value = 0.0;
    const RcT rc = olmetGetSysDouble(SYS_TEMPLATE_ID, READ_MODE_STORED, &display, &value);
    // A value outside the 16-bit range reads as none rather than wrapping.
    *o_pId = value >= 0.0 && value < 65536.0 ? static_cast<std::uint16_t>(value) : 0;
    return static_cast<std::int16_t>(rc);
}

// ---------------------------------------------------------------------------
// Cursors

PomuPointCursorC::PomuPointCursorC(const char* i_pJobName, std::int32_t i_lSource, int i_nDeletedFilter)
    : m_lSource(i_lSource), m_records(recordsOf(i_pJobName, i_lSource, i_nDeletedFilter))
{
    m_bHasRecords = !m_records.isAtEnd();
}

bool PomuPointCursorC::isValid() const
{
    return m_records.isValid();
}

bool PomuPointCursorC::isAtEnd() const
{
    return m_records.isAtEnd();
}

void PomuPointCursorC::next()
{
    m_records.next();
}

void PomuPointCursorC::rewind()
{
    m_records.rewind();
}

bool PomuPointCursorC::readRow()
{
    const FSAddressC address = m_records.current();
    m_lPointNo = recordNumber(address);
    m_szDate[0] = '\0';
    m_szCode[0] = '\0';
    m_dInstrHeight = 0.0;
    switch (m_lSource) {
    case FIXED_POINTS:
        return readCoordRecord<FSFixedPointC>(address, *this);
    case MEASURED_POINTS:
        if (FSItemC::getItemType(address) == FSItemC::FS_HIDDENPOINT_TARGET) {
            if (!readCoordRecord<FSHiddenPointTargetC>(address, *this)) {
                return false;
            }
            codeOf(address, m_szCode);
            return true;
        }
        [[fallthrough]];
    case MEASUREMENTS: {
        FSMeasurementC measurement;
        if (!measurement.restore(address) || measurement.isLogDeleted()) {
            return false;
        }
        FSItemC::copyText(m_szPointId, measurement.getPtId());
        if (isStoredBeforeItsStation(measurement)) {
            const LinkedReductionS reduced = reduceUnderLinkedStation(measurement);
            m_dEast = reduced.m_dEast;
            m_dNorth = reduced.m_dNorth;
            m_dElevation = reduced.m_dHeight;
        } else {
            m_dEast = measurement.getEast();
            m_dNorth = measurement.getNorth();
            m_dElevation = measurement.getHeight();
        }
        formatDate(measurement.getTimeStamp(), m_szDate);
        codeOf(address, m_szCode);
        return true;
    }
    case STATIONS: {
        FSStationC station;
        if (!station.restore(address) || station.isLogDeleted()) {
            return false;
        }
        FSItemC::copyText(m_szPointId, station.getPtId());
        m_dEast = station.getEast();
        m_dNorth = station.getNorth();
        m_dElevation = station.getHeight();
        m_dInstrHeight = station.getInstrHeight();
        formatDate(station.getTimeStamp(), m_szDate);
        FSItemC::copyText(m_szCode, station.getCode());
        return true;
    }
    case FST_POINTS:
        return readCoordRecord<FSFstPointC>(address, *this);
    case HGT_POINTS:
        return readCoordRecord<FSHgtPointC>(address, *this);
    case ORI_POINTS:
        return readCoordRecord<FSOriTargetC>(address, *this);
    default:
        return readCoordRecord<FSStakeoutPointC>(address, *this);
    }
}

PomuCodeCursorC::PomuCodeCursorC()
{
    m_codes.setWrap(false);
    m_codes.start(false);
}

bool PomuCodeCursorC::isValid() const
{
    return m_codes.isValid();
}

bool PomuCodeCursorC::isAtEnd() const
{
    return atEnd(m_codes);
}

void PomuCodeCursorC::next()
{
    m_codes.next();
}

bool PomuCodeCursorC::readEntry()
{
    if (!m_entry.restore(m_codes.current()) || m_entry.isLogDeleted()) {
        return false;
    }
    escapeCode(m_entry.getCode(), m_szCode);
    return true;
}

PomuInstrumentCursorC::PomuInstrumentCursorC(const char* i_pJobName)
    : m_measurements(i_pJobName, FSItemC::MEASUREMENT, {FSItemC::FS_MEASUREMENT}, FSItemIteratorC::HIDE_DELETED)
{
    char name[FSItemC::TEXT_SIZE + 1];
    readString(SYS_INSTRUMENT_NAME, name);
    std::snprintf(m_szName, sizeof(m_szName), "%s", name);
    m_lTheoNo = static_cast<std::int32_t>(readDouble(SYS_INSTRUMENT_NO));
    m_bHasMeasurements = !m_measurements.isAtEnd();
}

bool PomuInstrumentCursorC::isValid() const
{
    return m_measurements.isValid();
}

PomuMeteoCursorC::PomuMeteoCursorC(const char* i_pJobName)
{
    const FSIndexIteratorC stations(i_pJobName, FSItemC::MEASUREMENT, {FSItemC::FS_STATION},
                                    FSItemIteratorC::HIDE_DELETED);
    m_bHasStations = !stations.isAtEnd();
}

bool PomuMeteoCursorC::isValid() const
{
    return m_lLastStation >= -1;
}

// ---------------------------------------------------------------------------
// The writer

std::uint16_t PomuWriterC::write(std::uint32_t i_ulSection, std::int32_t i_lVariant, bool i_bBegin, bool i_bEnd)
{
    pomuSetWriteError(0);
    if (i_lVariant == VARIANT_CODELIST) {
        g_usPomuMode = POMU_MODE_CODELIST;
    }
    const bool bTheodolite =
        i_ulSection == POMU_INSTRUMENTS || i_ulSection == POMU_CONFIGS || i_ulSection == POMU_SETUP;
    if (bTheodolite && i_bBegin) {
        beginSection(POMU_THEODOLITE);
    }
    switch (i_ulSection) {
    case POMU_HEADER:
        writeHeader();
        break;
    case POMU_DEFINITIONS:
        writeDefinitions();
        break;
    case POMU_POINTS:
        writePoints(i_lVariant, i_bBegin, i_bEnd);
        break;
    case POMU_METEO:
        writeMeteo();
        break;
    case POMU_INSTRUMENTS:
        writeInstruments();
        break;
    case POMU_CONFIGS:
        writeConfigs();
        break;
    case POMU_SETUP:
        writeSetups();
        break;
    default:
        break;
    }
    if (bTheodolite && i_bEnd) {
        endSection(POMU_THEODOLITE);
    }
    g_usPomuMode = 0;
    return static_cast<std::uint16_t>(pomuGetWriteError());
}

std::int16_t PomuWriterC::beginSection(std::uint32_t i_ulSection)
{
    switch (i_ulSection) {
    case POMU_HEADER:
        return writeHeader();
    case POMU_DEFINITIONS:
        return sendLine("DEFINITIONS");
    case POMU_CODELIST: {
        // The name of the first live name record of the code-list file.
        FSItemIteratorC names;
        configureIterator(names, FSItemC::CODELIST, FSCodeListInfoC::CODELIST_FILE, FSItemC::FS_CODELIST_NAME,
                          FSItemIteratorC::SHOW_ALL);
        FSCodeListInfoC info;
        const char* pName = "";
        for (; !atEnd(names); names.next()) {
            if (info.restore(names.current()) && !info.isLogDeleted()) {
                pName = info.getName();
                break;
            }
        }
        sendLine("\tCODELIST");
        std::int16_t rc = sendLine("\t\tNAME\t\"%s\"", QuotedC(pName).c_str());
        std::uint16_t templateId = 0;
        getCodeListTemplateId(&templateId);
        if (templateId != 0) {
            rc = sendLine("\t\tTEMPLATE_ID\t%d", templateId);
        }
        return rc;
    }
    case POMU_CODES:
        return sendLine("\t\t%s", POMU_COLS_CODES);
    case POMU_ATTRIBUTES:
        return sendLine("\t\t%s", POMU_COLS_ATTRIBUTES);
    case POMU_DATABASE:
        return sendLine("DATABASE");
    case POMU_POINTS:
        return sendLine("\t%s", POMU_COLS_POINTS);
    case POMU_THEMINFO:
        return sendLine("\t\t%s", POMU_COLS_THEMINFO);
    case POMU_ANNOTATIONS:
        return sendLine("\t\t%s", POMU_COLS_ANNOTATIONS);
    case POMU_METEO:
        return sendLine("METEO");
    case POMU_ELEMENTS:
        return sendLine("\t%s", POMU_COLS_ELEMENTS);
    case POMU_THEODOLITE:
        return sendLine("THEODOLITE");
    case POMU_INSTRUMENTS:
        return sendLine("\t%s", POMU_COLS_INSTRUMENTS);
    case POMU_CONFIGS:
        return sendLine("\t%s", POMU_COLS_CONFIGS);
    case POMU_SETUP:
        return sendLine("\tSETUP");
    case POMU_SLOPE:
        return sendLine("\t%s", POMU_COLS_SLOPE);
    default:
        return 0;
    }
}

std::int16_t PomuWriterC::endSection(std::uint32_t i_ulSection)
{
    switch (i_ulSection) {
    case POMU_HEADER:
        return sendLine("END HEADER");
    case POMU_PROJECT:
        return sendLine("\tEND PROJECT");
    case POMU_DEFINITIONS:
        return sendLine("END DEFINITIONS");
    case POMU_CODELIST:
        return sendLine("\tEND CODELIST");
    case POMU_CODES:
        return sendLine("\t\tEND CODES");
    case POMU_ATTRIBUTES:
        return sendLine("\t\tEND ATTRIBUTES");
    case POMU_DATABASE:
        return sendLine("END DATABASE");
    case POMU_POINTS:
        return sendLine("\tEND POINTS");
    case POMU_THEMINFO:
        return sendLine("\t\tEND THEMINFO");
    case POMU_ANNOTATIONS:
        return sendLine("\t\tEND ANNOTATIONS");
    case POMU_METEO:
        return sendLine("END METEO");
    case POMU_ELEMENTS:
        return sendLine("\tEND ELEMENTS");
    case POMU_THEODOLITE:
        return sendLine("END THEODOLITE");
    case POMU_INSTRUMENTS:
        return sendLine("\tEND INSTRUMENTS");
    case POMU_CONFIGS:
        return sendLine("\tEND CONFIGS");
    case POMU_SETUP:
        return sendLine("\tEND SETUP");
    case POMU_SLOPE:
        return sendLine("\tEND SLOPE");
    default:
        return 0;
    }
}

std::int16_t PomuWriterC::writeHeader()
{
    char instrument[FSItemC::TEXT_SIZE + 1];
    readString(SYS_INSTRUMENT_NAME, instrument);
    sendLine("HEADER");
    if (g_usPomuMode == POMU_MODE_CODELIST) {
        sendLine("\t%s", POMU_VERSION);
        sendLine("\tSYSTEM\t\"%s\"", QuotedC(instrument).c_str());
        return endSection(POMU_HEADER);
    }
    sendLine("\t%s\t", POMU_VERSION);
    sendLine("\tSYSTEM\t\"%s\"", QuotedC(instrument).c_str());

    const UnitsS units = readUnits();
    sendLine("\tUNITS");
    sendLine("\t\t%s", POMU_ANGULAR_TEXTS[units.m_lAngular]);
    sendLine("\t\t%s", POMU_LINEAR_TEXTS[units.m_lLinear]);
    sendLine("\t\t%s", pomuTempText(units.m_sTemp));
    sendLine("\t\t%s", pomuPressText(units.m_sPress));
    sendLine("\t\t%s", POMU_TIME_TEXT);
    sendLine("\tEND UNITS");

    char jobName[FSItemC::TEXT_SIZE + 1];
    readJobName(jobName);
    FSJobInfoC job;
    const bool bJob = job.restore(FSJobC::getJobRecId(jobName));
    sendLine("\tPROJECT");
    sendLine("\t\tNAME\t\"%s\"", QuotedC(bJob ? job.getJobName() : "").c_str());
    sendLine("\t\tOPERATOR\t\"%s\"", QuotedC(bJob ? job.getOperator() : "").c_str());
    if (bJob && job.getDateTime().isValid()) {
        char date[32];
        formatDate(job.getDateTime(), date);
        sendLine("\t\tCREATION_DATE\t%s", date);
    }
    endSection(POMU_PROJECT);
    return endSection(POMU_HEADER);
}

std::int16_t PomuWriterC::writeDefinitions()
{
    beginSection(POMU_DEFINITIONS);
    beginSection(POMU_CODELIST);

    beginSection(POMU_CODES);
    std::int16_t rc = 0;
    for (PomuCodeCursorC codes; rc == 0 && !codes.isAtEnd(); codes.next()) {
        if (!codes.readEntry()) {
            continue;
        }
        const FSCodeListEntryC& entry = codes.m_entry;
        char shortcut[8] = "";
        if (entry.getCodeNo() != FSCodeListEntryC::NO_CODE_NO) {
            std::snprintf(shortcut, sizeof(shortcut), "%d", entry.getCodeNo());
        }
        // The entry keeps its object type in the count field of its header.
        rc = sendLine("\t\t\"%s\",\t\"%s\",\t%s,\t%s;", codes.m_szCode, QuotedC(entry.getDescription()).c_str(),
                      objTypeWord(entry.getAttribCount()), shortcut);
    }
    endSection(POMU_CODES);

    beginSection(POMU_ATTRIBUTES);
    rc = 0;
    for (PomuCodeCursorC codes; rc == 0 && !codes.isAtEnd(); codes.next()) {
        if (!codes.readEntry()) {
            continue;
        }
        const FSCodeListEntryC& entry = codes.m_entry;
        for (unsigned i = 0; rc == 0 && i < FSCodeListEntryC::MAX_ATTRIBUTES; ++i) {
            const std::int32_t type = entry.getAttribType(i);
            if (entry.getAttribName(i)[0] == '\0' || type < 1 || type > 3) {
                continue;
            }
            char name[34];
            escapeCode(entry.getAttribName(i), name);
            const std::int32_t mode = entry.getAttribFlags(i);
            rc = type == 3 ? sendLine("\t\t\"%s\",\t\"%s\",\t\"%s\",\t%s,\t%s,\t%s;", name, codes.m_szCode,
                                      QuotedC(entry.getAttribDefault(i)).c_str(), dataTypeWord(type), yesNo(mode == MODE_MANDATORY),
                                      yesNo(mode == MODE_HIDDEN))
                           : sendLine("\t\t\"%s\",\t\"%s\",\t%s,\t%s,\t%s,\t%s;", name, codes.m_szCode,
                                      entry.getAttribDefault(i), dataTypeWord(type), yesNo(mode == MODE_MANDATORY),
                                      yesNo(mode == MODE_HIDDEN));
        }
    }
    endSection(POMU_ATTRIBUTES);

    endSection(POMU_CODELIST);
    return endSection(POMU_DEFINITIONS);
}

std::int16_t PomuWriterC::writePoints(std::int32_t i_lVariant, bool i_bBegin, bool i_bEnd)
{
    if (i_bBegin) {
        beginSection(POMU_DATABASE);
        beginSection(POMU_POINTS);
    }
    std::int16_t rc = 0;
    if (i_lVariant == VARIANT_THEMINFO) {
        rc = writeThemInfo();
    } else if (classWord(i_lVariant)[0] != '\0' && i_lVariant != 3) {
        char jobName[FSItemC::TEXT_SIZE + 1];
        readJobName(jobName);
        const UnitsS units = readUnits();
        const char* pClass = classWord(i_lVariant);
        const std::int32_t source =
            i_lVariant == PomuPointCursorC::MEASUREMENTS ? PomuPointCursorC::MEASURED_POINTS : i_lVariant;
        PomuPointCursorC rows(jobName, source, FSItemIteratorC::HIDE_DELETED_AND_MARKED);
        for (; rc == 0 && !rows.isAtEnd(); rows.next()) {
            if (!rows.readRow()) {
                continue;
            }
            const QuotedC id(rows.m_szPointId);
            const QuotedC code(rows.m_szCode);
            const double east = converted(rows.m_dEast, CONV_COORDINATE, units.m_lLinear);
            const double north = converted(rows.m_dNorth, CONV_COORDINATE, units.m_lLinear);
            const double elevation = converted(rows.m_dElevation, CONV_COORDINATE, units.m_lLinear);
            // Half a position is none: a row never carries "inf" or "nan".
            const bool bNoPosition = isUnset(east) || isUnset(north);
            const bool bNoElevation = isUnset(elevation);
            if (bNoPosition && bNoElevation) {
                // A measurement that could not be reduced still says that it was taken.
                if (i_lVariant == PomuPointCursorC::MEASUREMENTS) {
                    rc = sendLine("\t\t%d,\t\"%s\",\t,\t,\t,\t\"%s\",\t%s\t,\t%s;", rows.m_lPointNo, id.c_str(),
                                  code.c_str(), rows.m_szDate, pClass);
                }
            } else if (bNoElevation) {
                rc = sendLine("\t\t%d,\t\"%s\",\t%f,\t%f,\t,\t\"%s\",\t%s\t,\t%s;", rows.m_lPointNo, id.c_str(),
                              east, north, code.c_str(), rows.m_szDate, pClass);
            } else if (bNoPosition) {
                rc = sendLine("\t\t%d,\t\"%s\",\t,\t,\t%f,\t\"%s\",\t%s\t,\t%s;", rows.m_lPointNo, id.c_str(),
                              elevation, code.c_str(), rows.m_szDate, pClass);
            } else {
                rc = sendLine("\t\t%d,\t\"%s\",\t%f,\t%f,\t%f,\t\"%s\",\t%s\t,\t%s;", rows.m_lPointNo,
                              id.c_str(), east, north, elevation, code.c_str(), rows.m_szDate, pClass);
            }
        }
    }
    if (i_bEnd) {
        endSection(POMU_POINTS);
        rc = endSection(POMU_DATABASE);
    }
    return rc;
}

std::int16_t PomuWriterC::writeThemInfo()
{
    char jobName[FSItemC::TEXT_SIZE + 1];
    readJobName(jobName);

    beginSection(POMU_THEMINFO);
    std::int16_t rc = 0;
    // The points of the POINTS rows, hidden points among them.
    PomuPointCursorC measurements(jobName, PomuPointCursorC::MEASURED_POINTS,
                                  FSItemIteratorC::HIDE_DELETED_AND_MARKED);
    for (; rc == 0 && !measurements.isAtEnd(); measurements.next()) {
        FSCodeExtC code;
        FSCodeAttributesC attributes;
        const FSAddressC address = measurements.current();
        if (!measurements.readRow() || !code.restore(ownPointCode(address))) {
            continue;
        }
        const bool bNames = attributes.restore(code.getAttributesRecId());
        for (unsigned i = 0; bNames && rc == 0 && i < FSCodeRecordC::MAX_ATTRIBUTES; ++i) {
            const std::int32_t type = code.getAttribType(i);
            if (attributes.getAttrib(i)[0] == '\0' || type < 1 || type > 3) {
                continue;
            }
            const QuotedC id(measurements.m_szPointId);
            const QuotedC name(attributes.getAttrib(i));
            rc = type == 3 ? sendLine("\t\t\t%d,\t\"%s\",\t\"%s\",\t\"%s\";", recordNumber(address), id.c_str(),
                                      name.c_str(), QuotedC(code.getAttrib(i)).c_str())
                           : sendLine("\t\t\t%d,\t\"%s\",\t\"%s\",\t%s;", recordNumber(address), id.c_str(),
                                      name.c_str(), code.getAttrib(i));
        }
    }
    endSection(POMU_THEMINFO);

    beginSection(POMU_ANNOTATIONS);
    rc = 0;
    PomuPointCursorC stations(jobName, PomuPointCursorC::STATIONS, FSItemIteratorC::HIDE_DELETED_AND_MARKED);
    for (; rc == 0 && !stations.isAtEnd(); stations.next()) {
        if (stations.readRow() && stations.m_szCode[0] != '\0') {
            rc = sendLine("\t\t\t%d,\t\"%s\",\t\"%s\";", stations.m_lPointNo,
                          QuotedC(stations.m_szPointId).c_str(), QuotedC(stations.m_szCode).c_str());
        }
    }
    return endSection(POMU_ANNOTATIONS);
}

std::int16_t PomuWriterC::writeMeteo()
{
    char jobName[FSItemC::TEXT_SIZE + 1];
    readJobName(jobName);
    const UnitsS units = readUnits();
    PomuMeteoCursorC meteo(jobName);
    s_usMeteoCount = 0;

    beginSection(POMU_METEO);
    beginSection(POMU_ELEMENTS);
    std::int16_t rc = 0;
    // One walk over the measurements: a row for the first measurement of
    // each station whose correction record has not had one.
    PomuPointCursorC measurements(jobName, PomuPointCursorC::MEASUREMENTS, FSItemIteratorC::HIDE_DELETED);
    for (; meteo.hasStations() && rc == 0 && !measurements.isAtEnd(); measurements.next()) {
        // A free station's targets and a height transfer's sights stand
        // before the station they were taken from: the row names that
        // set-up, as SETUP does.
        FSMeasurementC measurement;
        if (!measurement.restore(measurements.current()) || measurement.isLogDeleted()) {
            continue;
        }
        const FSAddressC stationAddress = isStoredBeforeItsStation(measurement)
                                              ? stationLinkOf(measurement).m_station
                                              : relatedOf(measurements.current(), FSItemC::FS_STATION);
        // A row names a station of SETUP: a sight without one (a free
        // station left before its store) has none here either, and leaves
        // its corrections for the station that has.
        FSStationC stationRecord;
        if (!stationRecord.restore(stationAddress) || stationRecord.isLogDeleted()) {
            continue;
        }
        const std::int32_t station = recordNumber(stationAddress);
        if (station == meteo.m_lLastStation) {
            continue;
        }
        meteo.m_lLastStation = station;
        FSItemC::copyText(meteo.m_szStnId, stationRecord.getPtId());
        FSCorrectionsC corrections;
        const FSAddressC corrAddress = measurement.getCorrectionsRecId();
        const bool bCorrections = corrections.restore(corrAddress);
        const std::int32_t key = bCorrections ? recordNumber(corrAddress) : -1;
        if (isMeteoKnown(key)) {
            continue;
        }
        if (!bCorrections) {
            rc = sendLine("\t\t%d,\t\"%s\",\t%s,\t,\t,\t;", station, QuotedC(meteo.m_szStnId).c_str(), "");
            continue;
        }
        if (s_usMeteoCount < MAX_METEO) {
            s_alMeteo[s_usMeteoCount++] = key;
        }
        meteo.m_dDryTemp = converted(corrections.getValue(CORR_532), CONV_TEMPERATURE, units.m_sTemp);
        meteo.m_dAtmPress = converted(corrections.getValue(CORR_531), CONV_PRESSURE, units.m_sPress);
        meteo.m_dRefCoeff = corrections.getRefractionCoeff();
        formatDate(corrections.getTimeStamp(), meteo.m_szDate);
        rc = sendLine("\t\t%d,\t\"%s\",\t%s,\t%f,\t%f,\t%f;", station, QuotedC(meteo.m_szStnId).c_str(), meteo.m_szDate,
                      meteo.m_dDryTemp, meteo.m_dAtmPress, meteo.m_dRefCoeff);
    }
    endSection(POMU_ELEMENTS);
    return endSection(POMU_METEO);
}

std::int16_t PomuWriterC::writeInstruments()
{
    char jobName[FSItemC::TEXT_SIZE + 1];
    readJobName(jobName);
    const PomuInstrumentCursorC instrument(jobName);
    beginSection(POMU_INSTRUMENTS);
    sendLine("\t\t\"%s\",\t%d,\t%d,\t%s;", QuotedC(instrument.m_szName).c_str(), instrument.m_lTheoNo, instrument.m_lEdmNo, "ZENITH");
    return endSection(POMU_INSTRUMENTS);
}

std::int16_t PomuWriterC::writeConfigs()
{
    char jobName[FSItemC::TEXT_SIZE + 1];
    readJobName(jobName);
    const UnitsS units = readUnits();
    PomuInstrumentCursorC instrument(jobName);
    s_usConfigCount = 0;

    beginSection(POMU_CONFIGS);
    std::int16_t rc = 0;
    if (!instrument.hasMeasurements()) {
        // Still one configuration: the instrument as it is set now.
        instrument.m_dAddConst = converted(readDouble(SYS_PRISM_CONSTANT), CONV_DISTANCE, units.m_lLinear);
        rc = sendLine("\t\t%d,\t\"%s\",\t%s,\t%f;", 0, QuotedC(instrument.m_szName).c_str(), "", instrument.m_dAddConst);
    }
    FSIndexIteratorC& measurements = instrument.m_measurements;
    for (; rc == 0 && !measurements.isAtEnd(); measurements.next()) {
        // A configuration listed already needs no record read: most
        // measurements share their station's corrections. A full table takes
        // no more configurations: SLOPE could not number them.
        const FSAddressC corrAddress = relatedOf(measurements.current(), FSItemC::FS_CORRECTIONS);
        const std::int32_t key = recordNumber(corrAddress);
        if (configOf(key) != 0 || s_usConfigCount >= MAX_CONFIGS) {
            continue;
        }
        FSMeasurementC measurement;
        FSCorrectionsC corrections;
        if (!measurement.restore(measurements.current()) || measurement.isLogDeleted()) {
            continue;
        }
        if (!corrections.restore(corrAddress) || corrections.isLogDeleted()) {
            continue;
        }
        s_alConfigs[s_usConfigCount++] = key;
        formatDate(measurement.getTimeStamp(), instrument.m_szDate);
        instrument.m_dAddConst = converted(corrections.getValue(CORR_58), CONV_DISTANCE, units.m_lLinear);
        rc = sendLine("\t\t%d,\t\"%s\",\t%s,\t%f;", s_usConfigCount, QuotedC(instrument.m_szName).c_str(), instrument.m_szDate,
                      instrument.m_dAddConst);
    }
    return endSection(POMU_CONFIGS);
}

namespace {

// The corrections record that the last slope row read: the rows of a
// station share one.
struct SlopeCorrectionsS {
    bool m_bRead = false;
    FSAddressC m_address;
    bool m_bRestored = false;
    double m_dPpm = HUGE_VAL;
};

std::int16_t writeSlopeRow(FSMeasurementC& io_measurement, const FSAddressC& i_address, const UnitsS& i_units,
                           SlopeCorrectionsS& io_corrections)
{
    double hz = hzOnSetCircle(io_measurement);
    const double v = io_measurement.getV();
    const int d1 = io_measurement.getCorrFlag178() ? 0 : 1;
    const int d2 = io_measurement.getCorrFlag173() ? 0 : 1;
    const int d3 = io_measurement.getCorrFlag171() ? 0 : 1;
    const int d4 = v > FACE_II_V ? 1 : 0;
    if (d3 == 1) {
        hz = FULL_CIRCLE - hz;
    }
    // A record that says it has a distance but holds none (written before
    // failed distances stored nothing) sends 0 as a record without one does.
    const double slope = io_measurement.getSlopeDist();
    const double sDist = io_measurement.getIsDistanceAvailable() && !isUnset(slope) ? slope : 0.0;
    double refHt = HUGE_VAL;
    double ppm = HUGE_VAL;
    const FSAddressC corrAddress = io_measurement.getCorrectionsRecId();
    if (!io_corrections.m_bRead || !(io_corrections.m_address == corrAddress)) {
        FSCorrectionsC corrections;
        io_corrections.m_bRead = true;
        io_corrections.m_address = corrAddress;
        io_corrections.m_bRestored = corrections.restore(corrAddress);
        io_corrections.m_dPpm = io_corrections.m_bRestored ? corrections.getValue(CORR_522) : HUGE_VAL;
    }
    if (io_corrections.m_bRestored) {
        refHt = io_measurement.getReflectorHeight();
        ppm = io_corrections.m_dPpm;
        const std::uint16_t cfgNo = configOf(recordNumber(corrAddress));
        if (cfgNo != 0) {
            s_usCfgNo = cfgNo;
        }
    }
    char date[32];
    formatDate(io_measurement.getTimeStamp(), date);
    const double hzOut = converted(hz, CONV_ANGLE, i_units.m_lAngular);
    const double vOut = converted(v, CONV_ANGLE, i_units.m_lAngular);
    const double sDistOut = converted(sDist, CONV_DISTANCE, i_units.m_lLinear);
    const int applType = io_measurement.getApplicationId();
    const QuotedC id(io_measurement.getPtId());
    // A row without a reflector height still has every column of the header,
    // CfgNo, RefHt and Ppm left empty: a PC reads the columns by their place.
    if (isUnset(refHt)) {
        return sendLine("\t\t%d,\t\"%s\",\t,\t%f,\t%f,\t%f,\t,\t%s,\t,\t%d,\t0000%d%d%d%d;", recordNumber(i_address),
                        id.c_str(), hzOut, vOut, sDistOut, date, applType, d1, d2, d3, d4);
    }
    return sendLine("\t\t%d,\t\"%s\",\t%d,\t%f,\t%f,\t%f,\t%f,\t%s,\t%f,\t%d,\t0000%d%d%d%d;", recordNumber(i_address),
                    id.c_str(), s_usCfgNo, hzOut, vOut, sDistOut,
                    converted(refHt, CONV_DISTANCE, i_units.m_lLinear), date, ppm, applType, d1, d2, d3, d4);
}

} // namespace

std::int16_t PomuWriterC::writeSetups()
{
    char jobName[FSItemC::TEXT_SIZE + 1];
    readJobName(jobName);
    const UnitsS units = readUnits();
    // SLOPE lists under a station the measurements whose records link to it
    // (the field book's station of each), in file order. One walk collects
    // the live stations and each measurement's station, instead of one walk
    // over all measurements per station; the rows then go out by station.
    // A free station's target measurements stand before the station record
    // they were taken from (the free-station program stores the station
    // last), and so do a height transfer's sights (it stores the station
    // with the height they gave last; from set station, set station stores
    // it when it commits): they go under that station.
    // Each orientation run (the sights one orientation stores, up to its
    // result) stands alone in a SETUP block of its own, right after an empty
    // block of its station, so that a PC tells a run from any row around it
    // whatever the rows are; the rows after a run open another block. A
    // run's sights are those its result used (orientationRunSights): sights
    // of an orientation left without its result are rows like any other,
    // and the circle stays that of the run before, also where a completed
    // orientation follows them at once.
    struct RowS {
        std::size_t station;
        FSAddressC measurement;
        // The run the row is a sight of (its number among the runs), or
        // NO_RUN.
        std::size_t run;
    };
    constexpr std::size_t NO_RUN = SIZE_MAX;
    struct MeasurementS {
        FSAddressC address;
        std::size_t stationsBefore;
        std::size_t run;
    };
    std::vector<FSAddressC> stations;
    // Stations that may follow measurements taken from them.
    std::vector<bool> laterStations;
    std::vector<MeasurementS> measurements;
    // Each run's sights in file order, with the run's number.
    std::vector<std::pair<FSAddressC, std::size_t>> runSights;
    {
        const FSFileIndexC& index = FSFileIndexC::shared(jobName, FSItemC::MEASUREMENT);
        std::vector<std::pair<int, std::size_t>> ordinals;
        std::size_t runs = 0;
        for (const int result : index.ofType(FSItemC::FS_ORIENTATION_RESULT)) {
            if (FSFileIndexC::isDeleted(index.address(result))) {
                continue;
            }
            for (const int n : orientationRunOrdinals(index, result)) {
                ordinals.emplace_back(n, runs);
            }
            ++runs;
        }
        std::sort(ordinals.begin(), ordinals.end());
        for (const auto& [n, run] : ordinals) {
            runSights.emplace_back(index.address(n), run);
        }
    }
    auto pRunSight = runSights.cbegin();
    FSIndexIteratorC records(jobName, FSItemC::MEASUREMENT,
                             {FSItemC::FS_STATION, FSItemC::FS_MEASUREMENT, FSItemC::FS_ORIENTATION_RESULT},
                             FSItemIteratorC::SHOW_ALL);
    for (; !records.isAtEnd(); records.next()) {
        const FSAddressC address = records.current();
        if (FSItemC::getItemType(address) == FSItemC::FS_ORIENTATION_RESULT) {
            continue;
        }
        if (FSItemC::getItemType(address) == FSItemC::FS_STATION) {
            FSStationC station;
            if (station.restore(address) && !station.isLogDeleted()) {
                stations.push_back(address);
                laterStations.push_back(station.getApplicationId() == APPL_FREE_STATION ||
                                        station.getApplicationId() == APPL_HEIGHT_TRANSFER ||
                                        station.getSubApplicationId() == APPL_SET_STATION);
            }
            continue;
        }
        // The run sights and the walk are both in file order (a sight two
        // results would claim goes with the later).
        std::size_t run = NO_RUN;
        while (pRunSight != runSights.cend() && pRunSight->first == address) {
            run = pRunSight->second;
            ++pRunSight;
        }
        // Deleted and marked measurements have no row. The measurement is not
        // read here: its station follows from its place, and one that does
        // not read is passed over when its row is written.
        if (FSItemIteratorC::stateAccepts(address, FSItemIteratorC::HIDE_DELETED_AND_MARKED)) {
            measurements.push_back({address, stations.size(), run});
        }
    }
    std::vector<RowS> rows;
    rows.reserve(measurements.size());
    for (std::size_t k = 0; k < measurements.size(); ++k) {
        const MeasurementS& m = measurements[k];
        if (m.stationsBefore < stations.size() && laterStations[m.stationsBefore]) {
            FSMeasurementC measurement;
            if (measurement.restore(m.address) && isStoredBeforeItsStation(measurement) &&
                stationLinkOf(measurement).m_station == stations[m.stationsBefore]) {
                rows.push_back({m.stationsBefore, m.address, m.run});
                continue;
            }
        }
        // A measurement links to a station before it: most often the last one met.
        const FSAddressC link = relatedOf(m.address, FSItemC::FS_STATION);
        const auto first = stations.rend() - static_cast<std::ptrdiff_t>(m.stationsBefore);
        const auto found = std::find(first, stations.rend(), link);
        if (found != stations.rend()) {
            rows.push_back({static_cast<std::size_t>(stations.rend() - found) - 1, m.address, m.run});
        }
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const RowS& i_a, const RowS& i_b) { return i_a.station < i_b.station; });

    std::int16_t rc = 0;
    SlopeCorrectionsS corrections;
    auto pRow = rows.cbegin();
    for (std::size_t n = 0; rc == 0 && n < stations.size(); ++n) {
        FSStationC station;
        if (!station.restore(stations[n])) {
            continue;
        }
        const auto openSetup = [&]() {
            beginSection(POMU_SETUP);
            sendLine("\t\tSTN_NO\t%d", recordNumber(stations[n]));
            sendLine("\t\tSTN_ID\t\"%s\"", QuotedC(station.getPtId()).c_str());
            sendLine("\t\tINST_HT\t%f;", converted(station.getInstrHeight(), CONV_DISTANCE, units.m_lLinear));
            endSection(POMU_SETUP);
            beginSection(POMU_SLOPE);
        };
        openSetup();
        const auto nextSetup = [&]() {
            endSection(POMU_SLOPE);
            openSetup();
        };
        bool bRowsInBlock = false;
        const RowS* pLastRun = nullptr;
        for (; rc == 0 && pRow != rows.cend() && pRow->station == n; ++pRow) {
            FSMeasurementC measurement;
            if (!measurement.restore(pRow->measurement)) {
                continue;
            }
            // A run goes on while its own sights follow one another.
            const bool bRun = pRow->run != NO_RUN;
            const bool bRunGoesOn = bRun && pLastRun != nullptr && pLastRun->run == pRow->run;
            if (bRun && !bRunGoesOn) {
                // The block before a run is empty: the station's first one,
                // or one of its own after the rows before.
                if (bRowsInBlock) {
                    nextSetup();
                }
                nextSetup();
            } else if (!bRunGoesOn && pLastRun != nullptr) {
                // The first row after a run.
                nextSetup();
            }
            pLastRun = bRun ? &*pRow : nullptr;
            bRowsInBlock = true;
            rc = writeSlopeRow(measurement, pRow->measurement, units, corrections);
        }
        endSection(POMU_SLOPE);
    }
    return rc;
}
