#include "ioa/jobmeas.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "ioa/dataword.h"
#include "ioa/form.h"
#include "ioa/frtengine.h"
#include "ioa/fstlink.h"
#include "ioa/jobtable.h"
#include "ioa/outblock.h"
#include "ioa/recpub.h"
#include "ioa/sioappl.h"
#include "ioa/sioline.h"
#include "lib_fld/fs_index.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

XmlC* s_pTheXml = nullptr;

namespace {

// Whether the record at i_address follows the one at i_before in the job's
// measurement file, deleted records counted.
bool isRightAfter(const char* i_pcJob, const FSAddressC& i_before, const FSAddressC& i_address)
{
    const FSFileIndexC& index = FSFileIndexC::shared(i_pcJob, FSItemC::MEASUREMENT);
    const int ordinal = index.ordinalOf(i_address);
    return ordinal > 0 && index.ordinalOf(i_before) == ordinal - 1;
}

// Whether the record right after the one at i_address in the job's
// measurement file is a deleted code record.
bool isBeforeDeletedCode(const char* i_pcJob, const FSAddressC& i_address)
{
    const FSFileIndexC& index = FSFileIndexC::shared(i_pcJob, FSItemC::MEASUREMENT);
    const int next = index.ordinalOf(i_address) + 1;
    return next > 0 && (index.type(next) == FSItemC::FS_POINT_CODE || index.type(next) == FSItemC::FS_FREE_CODE) &&
           FSFileIndexC::isDeleted(index.address(next));
}

// Whether the point code at i_code belongs to a record that has no Zemf
// line (a hidden point, a traverse side shot, a COGO stake-out result, a
// road's stake-out or cross-section result): the
// record beside it that the one lookup of a point's code pairs it with.
// Sent alone, its line would stand beside a neighbour, whose code a Zemf
// reader would take it for.
bool isCodeOfPointWithoutZemfLine(const char* i_pcJob, const FSAddressC& i_code)
{
    const FSFileIndexC& index = FSFileIndexC::shared(i_pcJob, FSItemC::MEASUREMENT);
    const int ordinal = index.ordinalOf(i_code);
    if (ordinal < 0) {
        return false;
    }
    for (const int step : {-1, 1}) {
        int n = ordinal + step;
        while (index.type(n) == FSItemC::FS_ATTRIBUTES || index.type(n) == FSItemC::FS_MEAS_OFFSET) {
            n += step;
        }
        const std::uint8_t type = index.type(n);
        if (type != FSItemC::FS_HIDDENPOINT_TARGET && type != FSItemC::FS_TRV_SIDESHOT_MEAS &&
            type != FSItemC::FS_COGO_STAKEOUT && type != FSItemC::FS_ROAD_STAKEOUT_RESULT &&
            type != FSItemC::FS_ROAD_CROSS_RESULT) {
            continue;
        }
        FSAddressC code;
        if (findOwnPointCode(index.address(n), code) && code == i_code) {
            return true;
        }
    }
    return false;
}

// States of the export.
constexpr std::int16_t ST_FILE_HEADER = 0;
constexpr std::int16_t ST_JOB_HEADER = 1;
constexpr std::int16_t ST_JOB_LINE = 2;
constexpr std::int16_t ST_SELECTOR_LINE = 3;
constexpr std::int16_t ST_BLOCK_HEADER = 4;
constexpr std::int16_t ST_FILE_TRAILER = 5;
constexpr std::int16_t ST_FRT_LOOP = 6;
constexpr std::int16_t ST_RECORD_LINE = 7;
constexpr std::int16_t ST_ZEMF_LOOP = 9;
constexpr std::int16_t ST_ZEMF_BLOCK = 10;
constexpr std::int16_t ST_START = 11;
constexpr std::int16_t ST_FORMAT = 12;
constexpr std::int16_t ST_DONE = 13;
constexpr std::int16_t ST_PLACEHOLDER = 14;
constexpr std::int16_t ST_FAILED = 15;

// Why a record gives no line of its own.
constexpr std::int16_t NO_LINE = 10;

// Record types with rules of their own.
constexpr std::uint8_t TYPE_JOB = 1;
constexpr std::uint8_t TYPE_STATION = 2;
constexpr std::uint8_t TYPE_CORRECTIONS = 9;
constexpr std::uint8_t TYPE_MEASUREMENT = 10;
constexpr std::uint8_t TYPE_CODE_ATTRIBUTES = 11;
constexpr std::uint8_t TYPE_FREE_CODE = 12;
constexpr std::uint8_t TYPE_CODE = 13;
constexpr std::uint8_t TYPE_APPL_RESULT = 22;
constexpr std::int8_t TYPE_HIDDEN_POINT = 64;
constexpr std::int8_t TYPE_COGO_STAKEOUT = 43;
constexpr std::int8_t TYPE_SIDE_SHOT = 72;
constexpr std::int8_t TYPE_ROAD_STAKEOUT_RESULT = 66;
constexpr std::int8_t TYPE_ROAD_CROSS_RESULT = 67;

constexpr std::int32_t CODE_MEASUREMENT = 10;
constexpr std::int32_t CODE_STATION = 11;
constexpr std::int32_t CODE_CODE = 12;
constexpr std::int32_t CODE_JOB = 13;
constexpr std::int32_t CODE_CORRECTIONS = 18;
constexpr std::int32_t CODE_ORIENTATION = 24;
constexpr std::int8_t KIND_ORIENTATION = 126;
constexpr std::int8_t KIND_NONE = 127;
constexpr std::uint8_t APPL_ORIENTATION = 'g';
// Application ids below this one name no program with a selector line.
constexpr std::int16_t FIRST_SELECTOR = 60;
constexpr std::int16_t NO_SELECTOR = -1;
constexpr double CAD_RECORD_COUNTER = 9.0;
constexpr double CAD_LINE_COUNTER = 1.0;
constexpr double CAD_MAX_LINE_COUNTER = 1000.0;
constexpr std::uint16_t WORD_STATION_HOUR = 430;
constexpr std::uint16_t WORD_STATION_MINUTE = 431;
constexpr std::uint16_t WORD_CAD_EMPTY = 432;
constexpr std::uint16_t WORD_STATION_COUNT = 433;
constexpr std::uint32_t UNIT_NUMBER = 3;
constexpr std::uint32_t UNIT_CONVERTED = 4;
constexpr std::uint32_t UNIT_LENGTH = 2;
constexpr std::uint32_t UNIT_COORDINATE = 5;
constexpr char PLACEHOLDER_LINE = 22;
constexpr std::int16_t XML_DETECT_LENGTH = 20;

// Unit kinds of the export factors.
constexpr std::int16_t FACTOR_ANGLE = 1;
constexpr std::int16_t FACTOR_LENGTH = 2;
constexpr std::int16_t FACTOR_TEMPERATURE = 3;
constexpr std::int16_t FACTOR_PRESSURE = 4;

alignas(std::max_align_t) unsigned char s_aucChunks[MemoryManagerC::storageSize(sizeof(JobMeasC),
                                                                                JobMeasC::NOF_POOL_CHUNKS)];

// The counters belong to the transfer: a later job's export goes on from
// where the previous one stopped.
double s_dRecordNo = 1.0;
double s_dLineNo = 1.0;

RcT (*s_pfnLineOutput)(const char*) = olmetNotAvailable1;

bool isExportable(const FSRecordC& i_record)
{
    return !i_record.isLogDeleted() && !i_record.getFlag100();
}

// A stored record of a type without a special rule: restored, checked and
// published; NO_LINE when it cannot be.
template <class RecordT, std::int16_t (*PUBLISH)(RecordT*, std::uint8_t)>
std::int16_t restoreAndPublish(const FSAddressC& i_address, std::uint8_t i_mode, std::uint8_t& o_applicationId)
{
    RecordT record;
    if (!record.restore(i_address) || !isExportable(record)) {
        return NO_LINE;
    }
    o_applicationId = record.getApplicationId();
    return PUBLISH(&record, i_mode);
}

// A record type without a rule of its own: its record code and publisher.
struct RecordTypeS {
    std::uint8_t m_type;
    std::int32_t m_lRecordCode;
    std::int16_t (*m_pfnPublish)(const FSAddressC&, std::uint8_t, std::uint8_t&);
};

const RecordTypeS RECORD_TYPES[] = {
    {3, 23, restoreAndPublish<FSFstPointC, publishFstPointWords>},
    {4, 20, restoreAndPublish<FSFstResultC, publishFstResultWords>},
    {5, 15, restoreAndPublish<FSFstResidualC, publishFstResidualWords>},
    {6, 23, restoreAndPublish<FSOriTargetC, publishOriTargetWords>},
    {7, 19, restoreAndPublish<FSOrientationResultC, publishOrientationResultWords>},
    {8, 21, restoreAndPublish<FSOriResidualC, publishOriResidualWords>},
    {12, 12, restoreAndPublish<FSCodeC, publishCodeRecordWords>},
    {14, 23, restoreAndPublish<FSStakeoutPointC, publishStakeoutPointWords>},
    {15, 20, restoreAndPublish<FSStakeoutResultC, publishStakeoutResultWords>},
    {16, 20, restoreAndPublish<FSAreaResultC, publishAreaResultWords>},
    {17, 20, restoreAndPublish<FSRemoteHeightResultC, publishRemoteHeightResultWords>},
    {21, 20, restoreAndPublish<FSMissingLineResultC, publishMissingLineResultWords>},
    {23, 23, restoreAndPublish<FSRefLinePointC, publishRefLinePointWords>},
    {24, 29, restoreAndPublish<FSRliLineC, publishRliLineWords>},
    {25, 30, restoreAndPublish<FSRliOffsetC, publishRliOffsetWords>},
    {26, 106, restoreAndPublish<FSRarRadiusC, publishRarRadiusWords>},
    {27, 107, restoreAndPublish<FSRarResultC, publishRarResultWords>},
    {28, 108, restoreAndPublish<FSRarStakePtC, publishRarStakePtWords>},
    {29, 109, restoreAndPublish<FSRarStakeArcC, publishRarStakeArcWords>},
    {30, 110, restoreAndPublish<FSRarStakeChordC, publishRarStakeChordWords>},
    {31, 111, restoreAndPublish<FSRarStakeAngleC, publishRarStakeAngleWords>},
    {32, 20, restoreAndPublish<FSRliResultC, publishRliResultWords>},
    {33, 100, restoreAndPublish<FSRoadStartChainageC, publishRoadStartChainageWords>},
    {34, 101, restoreAndPublish<FSRoadMeasChainageC, publishRoadMeasChainageWords>},
    {35, 102, restoreAndPublish<FSRoadStakeParamC, publishRoadStakeParamWords>},
    {36, 103, restoreAndPublish<FSRoadStakeResultC, publishRoadStakeResultWords>},
    {37, 104, restoreAndPublish<FSRoadCurveC, publishRoadCurveWords>},
    {38, 105, restoreAndPublish<FSRoadSpiralC, publishRoadSpiralWords>},
    {39, 87, restoreAndPublish<FSCogoInverseC, publishCogoInverseWords>},
    {40, 86, restoreAndPublish<FSCogoPointXYC, publishCogoPointXYWords>},
    {41, 85, restoreAndPublish<FSCogo2PointXYC, publishCogo2PointXYWords>},
    {42, 84, restoreAndPublish<FSCogoDistOffsetC, publishCogoDistOffsetWords>},
    {43, 83, restoreAndPublish<FSCogoStakeoutC, publishCogoStakeoutWords>},
    {44, 112, restoreAndPublish<FSCogoTraverseInC, publishCogoTraverseInWords>},
    {45, 113, restoreAndPublish<FSCogoBrgBrgInC, publishCogoBrgBrgInWords>},
    {46, 114, restoreAndPublish<FSCogoBrgDistInC, publishCogoBrgDistInWords>},
    {47, 115, restoreAndPublish<FSCogoDistDistInC, publishCogoDistDistInWords>},
    {48, 116, restoreAndPublish<FSCogoLineLineInC, publishCogoLineLineInWords>},
    {49, 117, restoreAndPublish<FSCogoDistOffsetInC, publishCogoDistOffsetInWords>},
    {50, 118, restoreAndPublish<FSCogoSetPtDistOffsetInC, publishCogoSetPtDistOffsetInWords>},
    {51, 119, restoreAndPublish<FSCogoExtensionInC, publishCogoExtensionInWords>},
    {61, 23, restoreAndPublish<FSHgtPointC, publishHgtPointWords>},
    {62, 20, restoreAndPublish<FSHgtResultC, publishHgtResultWords>},
    {63, 15, restoreAndPublish<FSHgtResidualC, publishHgtResidualWords>},
    {64, 23, restoreAndPublish<FSHiddenPointTargetC, publishHiddenPointTargetWords>},
    {65, 23, restoreAndPublish<FSRoadElementC, publishRoadElementWords>},
    {66, 121, restoreAndPublish<FSRoadStakeoutResultC, publishRoadStakeoutResultWords>},
    {67, 122, restoreAndPublish<FSRoadCrossResultC, publishRoadCrossResultWords>},
    {68, 65, restoreAndPublish<FSTrvInformationC, publishTrvInformationWords>},
    {69, 66, restoreAndPublish<FSTrvClosureResultC, publishTrvClosureResultWords>},
    {70, 69, restoreAndPublish<FSTrvStationInfoC, publishTrvStationInfoWords>},
    {71, 67, restoreAndPublish<FSTrvMeasC, publishTrvMeasWords>},
    {72, 68, restoreAndPublish<FSTrvSideShotMeasC, publishTrvSideShotMeasWords>},
};

const RecordTypeS* findRecordType(std::uint8_t i_type)
{
    for (const RecordTypeS& entry : RECORD_TYPES) {
        if (entry.m_type == i_type) {
            return &entry;
        }
    }
    return nullptr;
}

std::uint8_t modeOf(bool i_bZemf)
{
    return i_bZemf ? DATAWORD_MODE_ZEMF : DATAWORD_MODE_FRT;
}

// A number word that an FRT format converts by its data id and the Zemf
// formatter by its unit.
struct NumberWordS {
    std::uint16_t m_id;
    double m_value;
    std::uint32_t m_zemfUnit;
};

// Publishes the words in order; the first failure ends it and is answered.
std::int16_t publishNumberWords(std::initializer_list<NumberWordS> i_words, std::uint8_t i_mode)
{
    for (const NumberWordS& word : i_words) {
        const std::int16_t rc = setNumberWord(word.m_id, word.m_value, UNIT_CONVERTED, word.m_zemfUnit, i_mode);
        if (rc != 0) {
            return rc;
        }
    }
    return 0;
}

} // namespace

double jobMeasRecordCounter()
{
    return s_dRecordNo;
}

double jobMeasLineCounter()
{
    return s_dLineNo;
}

void setZemfLineOutput(RcT (*i_pfnOutput)(const char*))
{
    s_pfnLineOutput = i_pfnOutput != nullptr ? i_pfnOutput : olmetNotAvailable1;
}

constinit ClassPoolC JobMeasC::s_pool{"JobMeasC", s_aucChunks, sizeof(JobMeasC), JobMeasC::NOF_POOL_CHUNKS};

JobMeasC::JobMeasC(const char* i_pJobName, std::uint8_t i_placeholderLines, std::uint8_t i_firstJob)
    : m_bFirstJob(i_firstJob != 0), m_bPlaceholderLines(i_placeholderLines != 0)
{
    // The Zemf measurement words set the Hz direction record by record, so
    // that Hz goes out as it was counted; the setting is the surveyor's and
    // is written back when the export ends, however it ends.
    if (olmetGetSysShort(STA_HZ_DIRECTION, &m_sHzDirection) != RC_OK) {
        m_sHzDirection = -1;
    }
    DataWordAccessC::s_dLengthFactor = 1.0;
    DataWordAccessC::s_dAngleFactor = 1.0;
    DataWordAccessC::s_dTemperatureFactor = 1.0;
    DataWordAccessC::s_dPressureFactor = 1.0;
    // Without a format table the path stays off and the name empty, and
    // publishDefaults refuses the job.
    FormC*& rpForm = SerialIOApplicationC::s_pTheForm;
    if (rpForm == nullptr) {
        rpForm = new FormC(true);
        m_bOwnsForm = rpForm != nullptr;
        if (rpForm == nullptr) {
            return;
        }
    }
    m_bBuiltinZemf = rpForm->getActiveFormatNo() == 0;
    if (!m_bBuiltinZemf) {
        m_pFormat = rpForm->getLoadedFormat();
    }
    if (i_pJobName != nullptr) {
        FSItemC::copyText(m_jobName, i_pJobName);
    } else {
        char current[64] = {};
        if (jobTableGetCurrent(current)) {
            FSItemC::copyText(m_jobName, current);
        }
    }
    QUARLO_ASSERT(s_pTheXml == nullptr);
    s_pTheXml = new XmlC();
}

JobMeasC::~JobMeasC()
{
    if (m_sHzDirection >= 0) {
        olmetSetSysShort(STA_HZ_DIRECTION, m_sHzDirection);
    }
    if (m_bOwnsForm) {
        delete SerialIOApplicationC::s_pTheForm;
        SerialIOApplicationC::s_pTheForm = nullptr;
    }
    sioResetProtocol();
    delete s_pTheXml;
    s_pTheXml = nullptr;
}

bool JobMeasC::publishDefaults()
{
    if (m_bDefaultsDone) {
        return true;
    }
    FormC* const pForm = SerialIOApplicationC::s_pTheForm;
    if (pForm == nullptr) {
        return false;
    }
    m_iter.setWrap(false);
    m_iter.init(m_jobName, false);
    m_recAddr = FSJobC::getJobRecId(m_jobName);
    FSJobInfoC job;
    if (!m_recAddr.isValid() || !job.restore(m_recAddr)) {
        return false;
    }
    olmetClearTempValues();
    m_pFormat = nullptr;
    m_states.clear();
    m_bReportEnd = true;
    m_sApplResultStep = 2;
    if (!m_bBuiltinZemf) {
        if (!pForm->beginOutput()) {
            return false;
        }
        if (isCadFormat()) {
            s_dRecordNo = CAD_RECORD_COUNTER;
            s_dLineNo = CAD_LINE_COUNTER;
            publishCounterWords(CAD_RECORD_COUNTER, CAD_LINE_COUNTER, DATAWORD_MODE_FRT);
            static const struct {
                std::uint16_t id;
                const char* text;
            } CAD_TEXTS[] = {{420, "1"}, {421, "1"}, {422, "9911"}, {423, "0"}, {424, "r"}};
            for (const auto& word : CAD_TEXTS) {
                setTextWord(word.id, word.text, DATAWORD_MODE_FRT);
            }
            setNumberWord(WORD_STATION_COUNT, 0.0, UNIT_NUMBER, UNIT_NUMBER, DATAWORD_MODE_FRT);
            setNumberWord(WORD_CAD_EMPTY, HUGE_VAL, UNIT_CONVERTED, UNIT_LENGTH, DATAWORD_MODE_FRT);
        }
        m_pFormat = pForm->getLoadedFormat();
        if (m_pFormat == nullptr) {
            return false;
        }
        DataWordAccessC::s_dLengthFactor = m_pFormat->getFactor(FACTOR_LENGTH);
        DataWordAccessC::s_dAngleFactor = m_pFormat->getFactor(FACTOR_ANGLE);
        DataWordAccessC::s_dTemperatureFactor = m_pFormat->getFactor(FACTOR_TEMPERATURE);
        DataWordAccessC::s_dPressureFactor = m_pFormat->getFactor(FACTOR_PRESSURE);
        m_wordsRead = DataWordDemandC::wordsReadBy(*m_pFormat);
        if (m_bFirstJob) {
            m_states.push(ST_FILE_HEADER);
        }
        m_nRecordCode = CODE_JOB;
        if (lookUp(FrtLineKeyC::KIND_RECORD, CODE_JOB, NO_SELECTOR)) {
            m_states.push(ST_JOB_HEADER);
            if (!isCadFormat()) {
                m_states.push(ST_JOB_LINE);
            }
            m_cRecKind = m_cHeaderKind = TYPE_JOB;
        }
        m_states.push(ST_FRT_LOOP);
    } else {
        m_states.push(ST_ZEMF_LOOP);
    }
    if (m_bFirstJob) {
        s_dRecordNo = s_dLineNo = 1.0;
        olmetSetSysDouble(SYS_POINT_COUNTER, 1.0, 0);
    }
    if (publishJobWords(&job, modeOf(m_bBuiltinZemf), s_dRecordNo, s_dLineNo) != 0) {
        return false;
    }
    m_bDefaultsDone = true;
    return true;
}

void JobMeasC::queueEnd()
{
    m_states.clear();
    m_states.push(ST_FILE_TRAILER);
}

bool JobMeasC::nextRecord()
{
    if (m_iter.isAtEnd() || m_iter.position() == 0) {
        return false;
    }
    return m_iter.next();
}

bool JobMeasC::publishRecord()
{
    if (!publishDefaults()) {
        return false;
    }
    m_recAddr = m_iter.current();
    if (!m_recAddr.isValid()) {
        return false;
    }
    m_cRecKind = static_cast<std::int8_t>(FSItemC::getItemType(m_recAddr));
    const std::uint8_t mode = modeOf(m_bBuiltinZemf);
    // A result's words serve the record right after it in the job, its
    // measurement, and no other: one deleted (which the walk passes over)
    // or left out hands them on to none.
    if (m_sApplResultStep == 1 && !isRightAfter(m_jobName, m_applResultAddr, m_recAddr)) {
        m_sApplResultStep = 2;
    }
    if (m_sApplResultStep == 2) {
        FSApplResultC empty;
        empty.setValue1(HUGE_VAL);
        empty.setValue2(HUGE_VAL);
        empty.setValue3(HUGE_VAL);
        publishApplResultWords(&empty, mode);
        m_sApplResultStep = 0;
    }
    if (m_sApplResultStep == 1) {
        m_sApplResultStep = 2;
    }
    std::int16_t rc = NO_LINE;
    switch (static_cast<std::uint8_t>(m_cRecKind)) {
    case TYPE_JOB: {
        FSJobInfoC job;
        if (job.restore(m_recAddr) && !job.isLogDeleted()) {
            publishJobWords(&job, mode, s_dRecordNo, s_dLineNo);
            if (isCadFormat()) {
                setCadStep(1);
            }
        }
        rc = NO_LINE;
        break;
    }
    case TYPE_STATION:
        rc = publishStation();
        break;
    case TYPE_MEASUREMENT:
        rc = publishMeasurement();
        break;
    case TYPE_CORRECTIONS: {
        FSCorrectionsC corrections;
        if (corrections.restore(m_recAddr) && isExportable(corrections)) {
            rc = publishCorrectionsWords(&corrections, mode);
            m_nRecordCode = CODE_CORRECTIONS;
            m_sSelector = corrections.getApplicationId();
            if (isCadFormat()) {
                rc = NO_LINE;
            }
        }
        break;
    }
    case TYPE_CODE_ATTRIBUTES: {
        // Its words serve the code record that follows: none once that code
        // was deleted.
        FSCodeAttributesC attributes;
        if (attributes.restore(m_recAddr) && isExportable(attributes) && !isBeforeDeletedCode(m_jobName, m_recAddr)) {
            publishCodeAttributesWords(&attributes, mode);
        }
        break;
    }
    case TYPE_CODE: {
        // In Zemf a code goes where its point's line goes: nowhere, or a
        // placeholder where the point gets one.
        if (m_bBuiltinZemf && isCodeOfPointWithoutZemfLine(m_jobName, m_recAddr)) {
            FSCodeExtC code;
            if (m_bPlaceholderLines && code.restore(m_recAddr) && isExportable(code)) {
                m_states.push(ST_PLACEHOLDER);
            }
            return false;
        }
        FSCodeExtC code;
        if (code.restore(m_recAddr) && isExportable(code)) {
            rc = publishCodeExtWords(&code, mode);
            if (rc == 0) {
                m_nRecordCode = CODE_CODE;
                m_sSelector = code.getApplicationId();
                std::snprintf(m_szCodePointId, sizeof m_szCodePointId, "%s", code.getPtId());
                m_carryScannedTo = m_szCodePointId[0] == '\0' ? m_recAddr : FSAddressC();
            }
        }
        break;
    }
    case TYPE_APPL_RESULT: {
        // No line of its own: its words go with the next measurement.
        FSApplResultC result;
        if (!result.restore(m_recAddr) || !isExportable(result) || publishApplResultWords(&result, mode) != 0) {
            return false;
        }
        m_states.push(m_bBuiltinZemf ? ST_ZEMF_LOOP : ST_FRT_LOOP);
        m_sApplResultStep = 1;
        m_applResultAddr = m_recAddr;
        return true;
    }
    default:
        if (const RecordTypeS* pType = findRecordType(static_cast<std::uint8_t>(m_cRecKind)); pType != nullptr) {
            std::uint8_t applicationId = 0;
            rc = pType->m_pfnPublish(m_recAddr, mode, applicationId);
            if (rc == 0) {
                m_sSelector = applicationId;
                m_nRecordCode = pType->m_lRecordCode;
            }
            if (rc == 0 && m_cRecKind == TYPE_FREE_CODE) {
                m_szCodePointId[0] = '\0';
                m_carryScannedTo = m_recAddr;
            }
            if (rc == 0 && m_cRecKind == TYPE_HIDDEN_POINT) {
                rc = publishHiddenPointAsMeasurement();
            }
            // A side shot's, a COGO stake-out result's or a road result's
            // line carries the code its program wrote right after it.
            if (rc == 0 && !m_bBuiltinZemf &&
                (m_cRecKind == TYPE_SIDE_SHOT || m_cRecKind == TYPE_COGO_STAKEOUT ||
                 m_cRecKind == TYPE_ROAD_STAKEOUT_RESULT || m_cRecKind == TYPE_ROAD_CROSS_RESULT)) {
                publishOwnCode(m_recAddr);
            }
        }
        break;
    }
    if (rc != 0) {
        return false;
    }
    if (m_bBuiltinZemf) {
        m_states.push(ST_ZEMF_BLOCK);
        return true;
    }
    if (m_sSelector < FIRST_SELECTOR) {
        m_sSelector = NO_SELECTOR;
    }
    if (!lookUp(FrtLineKeyC::KIND_RECORD, m_nRecordCode, m_sSelector)) {
        if (m_bPlaceholderLines) {
            m_states.push(ST_PLACEHOLDER);
        }
        return false;
    }
    if (m_sSelector != m_sLastSelector && m_sSelector > 0) {
        m_states.push(ST_SELECTOR_LINE);
        m_sLastSelector = m_sSelector;
        m_cHeaderKind = m_cSentKind = KIND_NONE;
    }
    if (m_cRecKind != m_cHeaderKind && m_cRecKind != m_cSentKind) {
        m_states.push(ST_BLOCK_HEADER);
        m_cHeaderKind = m_cRecKind;
    }
    m_states.push(ST_RECORD_LINE);
    return true;
}

std::int16_t JobMeasC::publishStation()
{
    FSStationC station;
    if (!station.restore(m_recAddr) || station.isLogDeleted()) {
        return NO_LINE;
    }
    // The CAD format lays the station out with its first measurement, so
    // one that carries the header flag still gives its words.
    if (station.getFlag100() && !isCadFormat()) {
        return NO_LINE;
    }
    const std::int16_t rc = publishStationWords(&station, modeOf(m_bBuiltinZemf));
    m_nRecordCode = CODE_STATION;
    m_sSelector = station.getApplicationId();
    if (!isCadFormat()) {
        return rc;
    }
    const std::int16_t step = getCadStep();
    setCadStep(step == 1 ? 2 : step == 2 ? 2 : 3);
    const DateTimeC stamp = station.getTimeStamp();
    setNumberWord(WORD_STATION_MINUTE, stamp.getMinute(), UNIT_NUMBER, UNIT_NUMBER, DATAWORD_MODE_FRT);
    setNumberWord(WORD_STATION_HOUR, stamp.getHour(), UNIT_NUMBER, UNIT_NUMBER, DATAWORD_MODE_FRT);
    countStationMeasurements(m_iter);
    return NO_LINE;
}

// A hidden point is a measured point computed by its program: a format
// without a line of its own for it sends it on the measurement line, with
// its coordinates and without observations.
std::int16_t JobMeasC::publishHiddenPointAsMeasurement()
{
    if (m_bBuiltinZemf) {
        return 0;
    }
    // Its code goes with it on whichever line the format has for it.
    publishOwnCode(m_recAddr);
    const std::int16_t selector = m_sSelector < FIRST_SELECTOR ? NO_SELECTOR : m_sSelector;
    if (lookUp(FrtLineKeyC::KIND_RECORD, m_nRecordCode, selector)) {
        return 0;
    }
    FSHiddenPointTargetC point;
    if (!point.restore(m_recAddr)) {
        return NO_LINE;
    }
    FSMeasurementC measurement;
    measurement.setPtId(point.getPtId());
    for (auto setter : {&FSMeasurementC::setHz, &FSMeasurementC::setV, &FSMeasurementC::setSlopeDist,
                        &FSMeasurementC::setReflectorHeight}) {
        (measurement.*setter)(HUGE_VAL);
    }
    const std::uint8_t mode = modeOf(m_bBuiltinZemf);
    std::int16_t rc = publishMeasurementWords(&measurement, mode, false);
    if (rc == 0) {
        rc = publishNumberWords({{81, point.getEast(), UNIT_COORDINATE},
                                 {82, point.getNorth(), UNIT_COORDINATE},
                                 {83, point.getHeight(), UNIT_COORDINATE}},
                                mode);
    }
    const DateTimeC stamp = point.getTimeStamp();
    if (rc == 0) {
        rc = publishDateTimeWords(&stamp, mode);
    }
    m_nRecordCode = CODE_MEASUREMENT;
    m_cRecKind = TYPE_MEASUREMENT;
    return rc;
}

// Whether a point recorded with a code of its own lay between the code
// recorded alone that the code words hold and i_point, and was deleted
// since, or lost its code: it ended that code's run, and the export does
// not see it. Each stretch of the file is looked at once.
bool JobMeasC::isCarryEndedBefore(const FSAddressC& i_point)
{
    if (!m_carryScannedTo.isValid()) {
        return false;
    }
    const FSFileIndexC& index = FSFileIndexC::shared(m_jobName, FSItemC::MEASUREMENT);
    const int from = index.ordinalOf(m_carryScannedTo);
    const int to = index.ordinalOf(i_point);
    if (from < 0 || to <= from) {
        return false;
    }
    m_carryScannedTo = i_point;
    for (int n = from + 1; n < to; ++n) {
        FSCodeExtC code;
        if (index.type(n) == FSItemC::FS_POINT_CODE && FSFileIndexC::isDeleted(index.address(n)) &&
            code.restore(index.address(n)) && code.getPtId()[0] != '\0') {
            return true;
        }
    }
    return false;
}

// A point's line (a measurement's, a hidden point's) carries the code its
// own REC wrote, on whichever side of it status 138 put that code, and no
// other point's code, nor another measurement's of the same id. A free code
// keeps serving every point after it that has no code of its own.
//
// A point recorded with a code of its own ends what a code recorded alone
// served, also once that code was deleted: the surveyor coded it apart, and
// the deleted code must not hand an older one to it or the points after it.
void JobMeasC::publishOwnCode(const FSAddressC& i_point)
{
    const std::uint8_t mode = modeOf(m_bBuiltinZemf);
    FSAddressC address;
    FSCodeExtC code;
    if (!findOwnPointCode(i_point, address) || !code.restore(address) || code.isLogDeleted()) {
        if (m_szCodePointId[0] != '\0' || address.isValid() || isCarryEndedBefore(i_point)) {
            clearCodeWords(mode);
            m_szCodePointId[0] = '\0';
            m_carryScannedTo.setInvalid();
        }
        return;
    }
    m_carryScannedTo.setInvalid();
    FSCodeAttributesC names;
    if (names.restore(code.getAttributesRecId())) {
        publishCodeAttributesWords(&names, mode);
    }
    publishCodeExtWords(&code, mode);
    std::snprintf(m_szCodePointId, sizeof m_szCodePointId, "%s", code.getPtId());
}

std::int16_t JobMeasC::publishMeasurement()
{
    FSMeasurementC measurement;
    if (!measurement.restore(m_recAddr) || !isExportable(measurement)) {
        return NO_LINE;
    }
    const std::uint8_t appl = measurement.getApplicationId();
    const std::uint8_t sub = measurement.getSubApplicationId();
    m_nRecordCode = CODE_MEASUREMENT;
    m_sSelector = appl;
    if (appl == APPL_ORIENTATION) {
        m_nRecordCode = CODE_ORIENTATION;
        m_sSelector = NO_SELECTOR;
        m_cRecKind = KIND_ORIENTATION;
    }
    if (sub == APPL_ORIENTATION) {
        m_nRecordCode = CODE_ORIENTATION;
        m_cRecKind = KIND_ORIENTATION;
    }
    // A measurement stored before its station is not laid out with the
    // station before it; its coordinates are those under its own station.
    const bool bLinked = isStoredBeforeItsStation(measurement);
    const bool bCoordinates =
        m_nRecordCode != CODE_ORIENTATION && appl != APPL_FREE_STATION && sub != APPL_FREE_STATION && !bLinked;
    if (isCadFormat() && bCoordinates) {
        // The first measurement after a station is met four times: the
        // corrections, station and code lines come before its own.
        switch (getCadStep()) {
        case 1:
        case 2:
            m_states.push(ST_JOB_LINE);
            [[fallthrough]];
        case 3:
            m_iter.prev();
            setCadStep(5);
            m_cRecKind = TYPE_CORRECTIONS;
            m_nRecordCode = CODE_CORRECTIONS;
            break;
        case 5:
            m_iter.prev();
            setCadStep(6);
            m_cRecKind = TYPE_STATION;
            m_nRecordCode = CODE_STATION;
            break;
        case 6:
            m_iter.prev();
            setCadStep(7);
            m_cRecKind = TYPE_CODE;
            m_nRecordCode = CODE_CODE;
            s_dRecordNo = CAD_RECORD_COUNTER;
            s_dLineNo = CAD_LINE_COUNTER;
            publishCounterWords(CAD_RECORD_COUNTER, CAD_LINE_COUNTER, DATAWORD_MODE_FRT);
            break;
        default:
            m_nRecordCode = CODE_MEASUREMENT;
            setCadStep(0);
            break;
        }
    }
    publishOwnCode(m_recAddr);
    const std::uint8_t mode = modeOf(m_bBuiltinZemf);
    std::int16_t rc = publishMeasurementWords(&measurement, mode, bCoordinates);
    if (rc == 0 && bLinked) {
        // Reduced under the station it was taken from, which the job holds
        // after it; unset where the job has none.
        const LinkedReductionS reduced = reduceUnderLinkedStation(measurement);
        rc = publishNumberWords({{33, reduced.m_dHeightDiff, UNIT_LENGTH},
                                 {81, reduced.m_dEast, UNIT_COORDINATE},
                                 {82, reduced.m_dNorth, UNIT_COORDINATE},
                                 {83, reduced.m_dHeight, UNIT_COORDINATE}},
                                mode);
    }
    return rc;
}

bool JobMeasC::lookUp(std::int8_t i_kind, std::int32_t i_code, std::int16_t i_selector)
{
    m_pLine = nullptr;
    return m_pFormat != nullptr &&
           m_pFormat->findDataLine(&m_pLine, FrtLineKeyC(FrtLineKeyC::DIR_SEND, i_kind, i_code, 0), i_selector) ==
               FRT_OK &&
           m_pLine != nullptr;
}

void JobMeasC::lookUpFront(std::int8_t i_kind, std::int32_t i_code, std::int16_t i_selector)
{
    if (lookUp(i_kind, i_code, i_selector)) {
        m_states.setCurrent(ST_FORMAT);
    } else {
        m_states.advance();
    }
}

int JobMeasC::run()
{
    // The Zemf formatter reads words of its own choice: it gets them all.
    const DataWordDemandC demand(m_bBuiltinZemf || m_pFormat == nullptr ? nullptr : &m_wordsRead);
    m_bHeaderLine = false;
    m_bRecordLine = false;
    for (;;) {
        const std::int16_t state = m_states.peek();
        switch (state) {
        case ST_FILE_HEADER:
            m_bHeaderLine = lookUp(FrtLineKeyC::KIND_BLOCK_BEGIN, 0, NO_SELECTOR);
            lookUpFront(FrtLineKeyC::KIND_BLOCK_BEGIN, 0, NO_SELECTOR);
            break;
        case ST_JOB_HEADER:
            lookUpFront(FrtLineKeyC::KIND_CODE, CODE_JOB, NO_SELECTOR);
            break;
        case ST_JOB_LINE:
            lookUpFront(FrtLineKeyC::KIND_RECORD, CODE_JOB, NO_SELECTOR);
            break;
        case ST_SELECTOR_LINE:
            lookUpFront(FrtLineKeyC::KIND_TEXT, 0, m_sSelector);
            break;
        case ST_BLOCK_HEADER:
            lookUpFront(FrtLineKeyC::KIND_CODE, m_nRecordCode, NO_SELECTOR);
            break;
        case ST_FILE_TRAILER:
            if (m_bReportEnd) {
                m_bReportEnd = false;
                return RUN_RECORDS_DONE;
            }
            if (!lookUp(FrtLineKeyC::KIND_BLOCK_END, 0, NO_SELECTOR)) {
                return RUN_JOB_DONE;
            }
            m_states.setCurrent(ST_FORMAT);
            m_states.push(ST_DONE);
            break;
        case ST_FRT_LOOP:
        case ST_ZEMF_LOOP:
            while (m_states.peek() == state) {
                m_states.advance();
            }
            while (m_states.isEmpty()) {
                publishRecord();
                if (!nextRecord()) {
                    m_states.push(state == ST_FRT_LOOP ? ST_FILE_TRAILER : ST_DONE);
                }
            }
            break;
        case ST_RECORD_LINE:
            if (lookUp(FrtLineKeyC::KIND_RECORD, m_nRecordCode, m_sSelector)) {
                m_bRecordLine = true;
                m_states.setCurrent(ST_FORMAT);
            } else {
                m_states.push(ST_FRT_LOOP);
                m_states.advance();
            }
            break;
        case ST_ZEMF_BLOCK: {
            const int result = sendZemfBlock();
            if (result != 0) {
                return result;
            }
            break;
        }
        case ST_START:
            m_states.push(m_bBuiltinZemf ? ST_ZEMF_LOOP : ST_FRT_LOOP);
            break;
        case ST_FORMAT: {
            const int result = formatAndSend();
            if (result != 0) {
                return result;
            }
            break;
        }
        case ST_DONE:
            return RUN_JOB_DONE;
        case ST_PLACEHOLDER:
            sioLineBuffer[0] = PLACEHOLDER_LINE;
            sioLineBuffer[1] = '\0';
            m_states.advance();
            sioSendBuffer();
            return RUN_LINE_SENT;
        default:
            m_states.advance();
            if (state == ST_FAILED) {
                return RUN_FORMAT_FAILED;
            }
            break;
        }
    }
}

int JobMeasC::formatAndSend()
{
    m_lastFormatResult = FrtEngineC::getInstance().formatRecord(m_pLine, sioLineBuffer, sizeof(sioLineBuffer), true);
    if (m_lastFormatResult != FRT_OK && m_lastFormatResult != 3) {
        m_states.push(ST_FAILED);
        m_states.push(ST_FRT_LOOP);
        m_states.advance();
        return 0;
    }
    if (isCadFormat()) {
        if (m_nRecordCode == CODE_MEASUREMENT && s_dLineNo < CAD_MAX_LINE_COUNTER) {
            s_dLineNo += 1.0;
        }
    } else {
        s_dLineNo += 1.0;
        if (m_bRecordLine && (m_nRecordCode == CODE_MEASUREMENT || m_nRecordCode == CODE_CODE)) {
            s_dRecordNo += 1.0;
        }
    }
    publishCounterWords(s_dRecordNo, s_dLineNo, modeOf(m_bBuiltinZemf));
    m_cSentKind = m_cRecKind;
    m_states.advance();
    trackXml(m_bHeaderLine);
    const std::size_t length = std::strlen(sioLineBuffer);
    if (length > 0 && sioLineBuffer[length - 1] == '\n') {
        sioLineBuffer[length - 1] = '\0';
    }
    sioSendBuffer();
    return RUN_LINE_SENT;
}

void JobMeasC::trackXml(bool i_bHeaderLine)
{
    if (s_pTheXml == nullptr) {
        return;
    }
    if (!s_pTheXml->isXml() && !(i_bHeaderLine && s_pTheXml->detect(sioLineBuffer, XML_DETECT_LENGTH))) {
        return;
    }
    static char s_copy[SIO_LINE_BUFFER_SIZE];
    std::memcpy(s_copy, sioLineBuffer, sizeof(s_copy));
    s_copy[sizeof(s_copy) - 1] = '\0';
    s_pTheXml->process(sioLineBuffer, sizeof(sioLineBuffer), s_copy);
}

int JobMeasC::sendZemfBlock()
{
    m_states.push(ST_ZEMF_LOOP);
    const std::uint8_t mode = modeOf(m_bBuiltinZemf);
    publishCounterWords(s_dRecordNo, s_dLineNo, mode);
    if (selectOutputBlock(m_nRecordCode) == 0) {
        s_dRecordNo += 1.0;
        s_dLineNo += 1.0;
        m_states.advance();
        return RUN_LINE_SENT;
    }
    if (formatBuiltinZemf(sioLineBuffer, static_cast<std::uint16_t>(sizeof(sioLineBuffer)), m_nRecordCode, 1) == 0) {
        m_states.advance();
        if (s_pfnLineOutput(sioLineBuffer) == RC_OK) {
            s_dRecordNo += 1.0;
            s_dLineNo += 1.0;
            return RUN_LINE_SENT;
        }
        return 0;
    }
    if (m_bPlaceholderLines) {
        m_states.setCurrent(ST_PLACEHOLDER);
    } else {
        m_states.advance();
    }
    return 0;
}
