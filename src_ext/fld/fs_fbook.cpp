#include "lib_fld/fs_fbook.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "lib_fld/blockman.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_index.h"
#include "lib_fld/fs_road.h"
#include "lib_fld/fs_trv.h"
#include "plat/debug.h"

namespace {

bool isSet(double i_dValue)
{
    return i_dValue < HUGE_VAL;
}

// The point id of a stored code record, behind its code, its description
// and its eight attributes (text and type each), and the side of its
// measurement it was written on where the record holds it.
bool readCodeRecordPtId(const FSAddressC& i_address, char* o_pPtId, FSCodeExtC::SideT& o_side)
{
    std::memset(o_pPtId, 0, FSItemC::TEXT_SIZE);
    o_side = FSCodeExtC::SIDE_NONE;
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    const std::uint8_t* pData = nullptr;
    int length = 0;
    if (pFBM == nullptr || !pFBM->getRecord(i_address, pData, length) || length <= FSRecordC::HEADER_SIZE) {
        return false;
    }
    FSStreamC in = FSStreamC::reader(pData + FSRecordC::HEADER_SIZE, length - FSRecordC::HEADER_SIZE);
    char text[FSItemC::TEXT_SIZE];
    char attributeType = 0;
    bool ok = in.getText(text) && in.getText(text);
    for (int i = 0; i < 8 && ok; ++i) {
        ok = in.getText(text) && in.getByte(attributeType);
    }
    ok = ok && in.getText(o_pPtId);
    char side = 0;
    if (ok && in.left() > 0 && in.getByte(side)) {
        o_side = FSCodeExtC::sideOfByte(side);
    }
    return ok;
}

// What a REC records a point code beside: a measurement, or a point its
// program stored in a record of its own with the code right after it: the
// hidden point computed from the prisms (type 64), the traverse's side shot
// (72), COGO's stake-out result (43), the road's stake-out and
// cross-section results (66, 67). A known point (18) lies in the job's
// fixed-point file, beside no code record: it holds its code itself.
bool takesPointCode(std::uint8_t i_nType)
{
    return i_nType == FSItemC::FS_MEASUREMENT || i_nType == FSItemC::FS_HIDDENPOINT_TARGET ||
           i_nType == FSItemC::FS_TRV_SIDESHOT_MEAS || i_nType == FSItemC::FS_COGO_STAKEOUT ||
           i_nType == FSItemC::FS_ROAD_STAKEOUT_RESULT || i_nType == FSItemC::FS_ROAD_CROSS_RESULT;
}

// The point id of a record that takes a point code: right after the header,
// right after the type byte in a road record, and behind its traverse
// numbers in a side shot.
bool readPointPtId(const FSAddressC& i_address, char* o_pPtId)
{
    const std::uint8_t type = FSItemC::getItemType(i_address);
    if (type == FSItemC::FS_ROAD_STAKEOUT_RESULT || type == FSItemC::FS_ROAD_CROSS_RESULT) {
        return FSItemC::readStoredText(i_address, FSRoadRecordC::PTID_OFFSET, o_pPtId);
    }
    if (type != FSItemC::FS_TRV_SIDESHOT_MEAS) {
        return FSItemC::readStoredText(i_address, FSMeasurementC::PTID_OFFSET, o_pPtId);
    }
    std::memset(o_pPtId, 0, FSItemC::TEXT_SIZE);
    FSTrvSideShotMeasC shot;
    if (!shot.restore(i_address)) {
        return false;
    }
    FSItemC::copyText(o_pPtId, shot.getPtId());
    return true;
}

bool codeRecordMatches(const FSAddressC& i_address, const char* i_pPtId, FSCodeExtC::SideT& o_side)
{
    char ptId[FSItemC::TEXT_SIZE];
    return readCodeRecordPtId(i_address, ptId, o_side) && std::strcmp(ptId, i_pPtId) == 0;
}

// The related record of a type for the record at the ordinal: the one of
// the type before it. A point code is found by findPointCode.
bool findRelatedIn(const FSFileIndexC& i_index, int i_nOrdinal, std::uint8_t i_nType, FSAddressC& o_address)
{
    if (i_nType == FSItemC::FS_POINT_CODE) {
        return false;
    }
    const int before = i_index.lastOfTypeBefore(i_nType, i_nOrdinal);
    o_address = i_index.address(before);
    return before >= 0;
}

bool hasPtId(const FSFileIndexC& i_index, int i_nOrdinal, std::uint8_t i_nType, const char* i_pPtId)
{
    char ptId[FSItemC::TEXT_SIZE];
    const std::uint8_t type = i_index.type(i_nOrdinal);
    if (type != i_nType && !(takesPointCode(i_nType) && takesPointCode(type))) {
        return false;
    }
    if (i_nType == FSItemC::FS_POINT_CODE) {
        FSCodeExtC::SideT side = FSCodeExtC::SIDE_NONE;
        return codeRecordMatches(i_index.address(i_nOrdinal), i_pPtId, side);
    }
    return readPointPtId(i_index.address(i_nOrdinal), ptId) && std::strcmp(ptId, i_pPtId) == 0;
}

// The face rule of a back sight of an orientation run: that of the run's
// own result when the result follows it with only the run's back sights in
// between (a run stores its back sights again on the circle it sets right
// before its result). A sight no result follows so (a run left before its
// result, or a back sight that kept the place it was first stored at) holds
// the reading of the circle in force when it was taken: the face of the
// orientation before it, face I without one (the circle as it is).
bool faceOfOwnRun(const FSAddressC& i_recId, const FSAddressC& i_orientationInForce)
{
    const auto faceOf = [](const FSAddressC& i_orientation) {
        const bool* const pFace = FSFieldBookC::readRelated<FSOrientationResultC>(
            i_orientation, [](const FSOrientationResultC& i_record) { return i_record.getFace(); });
        return pFace == nullptr || *pFace;
    };
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    const char* pFileName = pFBM != nullptr && i_recId.isValid() ? pFBM->getFileName(i_recId) : nullptr;
    if (pFileName == nullptr) {
        return faceOf(i_orientationInForce);
    }
    const FSFileIndexC& index = FSFileIndexC::shared(pFileName, pFBM->getFileTag(i_recId));
    const int self = index.ordinalOf(i_recId);
    for (int n = self < 0 ? index.size() : self + 1; n < index.size(); ++n) {
        if (index.type(n) == FSItemC::FS_ORIENTATION_RESULT) {
            return faceOf(index.address(n));
        }
        FSMeasurementC::SearchFieldsT fields;
        if (index.type(n) != FSItemC::FS_MEASUREMENT || !index.searchFields(n, fields) ||
            fields.nSubApplicationId != FSMeasurementC::SUB_APPL_ORIENTATION) {
            break;
        }
    }
    return faceOf(i_orientationInForce);
}

using F = FSFieldT;

// Stream orders after the common header.
constexpr auto STATION =
    FSValueRecordC::layout({F::text(1), F::text(2), F::value(1), F::value(2), F::value(3), F::value(4)});
constexpr auto APPL_RESULT = FSValueRecordC::layout({F::text(1), F::value(1), F::value(2), F::value(3)});

} // namespace

// ---------------------------------------------------------------------------
// FSFieldBookC

bool FSFieldBookC::findRelated(const FSItemC& i_record, std::uint8_t i_nType, FSAddressC& o_address)
{
    return findRelated(i_record.getRecId(), i_nType, o_address);
}

bool FSFieldBookC::findRelated(const FSAddressC& i_recId, std::uint8_t i_nType, FSAddressC& o_address)
{
    o_address.setInvalid();
    const FSAddressC recId = i_recId;
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    if (!QUARLO_ASSERT(pFBM!=0) || !FSItemC::isRecordType(i_nType) || !recId.isValid()) {
        return false;
    }
    const char* pFileName = pFBM->getFileName(recId);
    if (pFileName == nullptr) {
        return false;
    }
    // The file's index finds the record around this one at once; a record
    // it does not hold (none written there) is searched as before.
    const FSFileIndexC& index = FSFileIndexC::shared(pFileName, pFBM->getFileTag(recId));
    const int ordinal = index.ordinalOf(recId);
    if (ordinal >= 0) {
        return findRelatedIn(index, ordinal, i_nType, o_address);
    }
    if (i_nType == FSItemC::FS_POINT_CODE) {
        return false;
    }
    FlashFileRecordIteratorC records(pFileName, pFBM->getFileTag(recId));
    records.setTypeFilter(i_nType);
    FSAddressC found;
    if (records.setTo(recId) && records.prev(found)) {
        o_address = found;
        return true;
    }
    return false;
}

bool FSFieldBookC::findPointCode(const FSAddressC& i_measurement, bool i_bCodeAfter, FSAddressC& o_code)
{
    o_code.setInvalid();
    FlashBlockManagerC* const pFBM = FlashBlockManagerC::get();
    const char* const pFileName =
        pFBM != nullptr && i_measurement.isValid() ? pFBM->getFileName(i_measurement) : nullptr;
    char ptId[FSItemC::TEXT_SIZE];
    if (pFileName == nullptr || !takesPointCode(FSItemC::getItemType(i_measurement)) ||
        !readPointPtId(i_measurement, ptId)) {
        return false;
    }
    const FSFileIndexC& index = FSFileIndexC::shared(pFileName, pFBM->getFileTag(i_measurement));
    const int ordinal = index.ordinalOf(i_measurement);
    if (ordinal < 0) {
        return false;
    }
    // A REC stores the code's attribute names right before the code, and
    // the offsets' result right before the measurement.
    const auto pastAttributes = [&index](int i_ordinal, int i_step) {
        while (index.type(i_ordinal) == FSItemC::FS_ATTRIBUTES || index.type(i_ordinal) == FSItemC::FS_MEAS_OFFSET) {
            i_ordinal += i_step;
        }
        return i_ordinal;
    };
    struct NeighbourT {
        int nOrdinal;
        bool bCode;
        FSCodeExtC::SideT side;
    };
    const auto neighbour = [&](int i_step) {
        NeighbourT next{pastAttributes(ordinal + i_step, i_step), false, FSCodeExtC::SIDE_NONE};
        next.bCode = index.type(next.nOrdinal) == FSItemC::FS_POINT_CODE &&
                     codeRecordMatches(index.address(next.nOrdinal), ptId, next.side);
        return next;
    };
    const NeighbourT before = neighbour(-1);
    const NeighbourT after = neighbour(1);
    // A code that keeps the side it was written on belongs to the
    // measurement that side points at, whatever the status says now.
    if (before.bCode && before.side == FSCodeExtC::SIDE_BEFORE) {
        o_code = index.address(before.nOrdinal);
        return true;
    }
    if (after.bCode && after.side == FSCodeExtC::SIDE_AFTER) {
        o_code = index.address(after.nOrdinal);
        return true;
    }
    // A code stored without its side (an older job, another writer) is
    // looked for first where i_bCodeAfter puts a point's code, then on the
    // other side, unless a measurement of the same id lies beyond it there:
    // then it is that one's (one id recorded twice in a row).
    const int codeSide = i_bCodeAfter ? 1 : -1;
    for (const int step : {codeSide, -codeSide}) {
        const NeighbourT& next = step > 0 ? after : before;
        if (!next.bCode || next.side != FSCodeExtC::SIDE_NONE) {
            continue;
        }
        if (step != codeSide &&
            hasPtId(index, pastAttributes(next.nOrdinal + step, step), FSItemC::FS_MEASUREMENT, ptId)) {
            continue;
        }
        o_code = index.address(next.nOrdinal);
        return true;
    }
    return false;
}

FSAddressC FSFieldBookC::getRelated(const FSItemC& i_record, std::uint8_t i_nType, FSAddressC& io_cached)
{
    if (!io_cached.isValid()) {
        findRelated(i_record, i_nType, io_cached);
    }
    return io_cached;
}

void FSFieldBookC::getRelated(const FSItemC& i_record, std::initializer_list<RelatedT> io_related)
{
    const FSAddressC recId = i_record.getRecId();
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    const char* const pFileName = pFBM != nullptr && recId.isValid() ? pFBM->getFileName(recId) : nullptr;
    const FSFileIndexC* const pIndex =
        pFileName != nullptr ? &FSFileIndexC::shared(pFileName, pFBM->getFileTag(recId)) : nullptr;
    const int ordinal = pIndex != nullptr ? pIndex->ordinalOf(recId) : -1;
    for (const RelatedT& related : io_related) {
        if (related.pCached->isValid()) {
            continue;
        }
        if (ordinal >= 0 && FSItemC::isRecordType(related.nType)) {
            related.pCached->setInvalid();
            findRelatedIn(*pIndex, ordinal, related.nType, *related.pCached);
        } else {
            findRelated(recId, related.nType, *related.pCached);
        }
    }
}

// ---------------------------------------------------------------------------
// FSStationC

FSStationC::FSStationC() : FSCoordPointRecordC(FS_STATION, STATION) {}

// ---------------------------------------------------------------------------
// FSOrientationResultC

FSOrientationResultC::FSOrientationResultC() : FSRecordC(FS_ORIENTATION_RESULT) {}

FSOrientationResultC::~FSOrientationResultC() = default;

bool FSOrientationResultC::write(FSStreamC& io_stream) const
{
    return FSRecordC::write(io_stream) && io_stream.good() && io_stream.putText(m_szPtId) &&
           io_stream.putDouble(m_dHzOrientation) && io_stream.putByte(m_bFace ? 1 : 0) &&
           io_stream.putShort(static_cast<std::int16_t>(m_nValue2 & 0xFFFF)) && io_stream.putDouble(m_dValue3) &&
           io_stream.putDouble(m_dValue4) && io_stream.putByte(static_cast<char>(m_nFlag));
}

bool FSOrientationResultC::read(FSStreamC& io_stream)
{
    char face = 0;
    std::int16_t value2 = 0;
    char flag = 0;
    if (!FSRecordC::read(io_stream) || !io_stream.good() || !io_stream.getText(m_szPtId) ||
        !io_stream.getDouble(m_dHzOrientation) || !io_stream.getByte(face) || !io_stream.getShort(value2) ||
        !io_stream.getDouble(m_dValue3) || !io_stream.getDouble(m_dValue4) || !io_stream.getByte(flag)) {
        return false;
    }
    m_stationRecId.setInvalid();
    m_bFace = static_cast<signed char>(face) > 0;
    m_nValue2 = static_cast<std::uint16_t>(value2);
    m_nFlag = static_cast<signed char>(flag);
    return true;
}

FSAddressC FSOrientationResultC::getStationRecId()
{
    return FSFieldBookC::getRelated(*this, FS_STATION, m_stationRecId);
}

// ---------------------------------------------------------------------------
// FSCorrectionsC

FSCorrectionsC::FSCorrectionsC() : FSRecordC(FS_CORRECTIONS) {}

FSCorrectionsC::~FSCorrectionsC() = default;

bool FSCorrectionsC::write(FSStreamC& io_stream) const
{
    bool ok = FSRecordC::write(io_stream) && io_stream.good();
    for (int i = 0; i < NUM_VALUES && ok; ++i) {
        ok = io_stream.putDouble(m_dValues[i]);
    }
    return ok && io_stream.putShort(m_sEdmMode) && io_stream.putShort(m_sPrismType);
}

bool FSCorrectionsC::read(FSStreamC& io_stream)
{
    bool ok = FSRecordC::read(io_stream) && io_stream.good();
    for (int i = 0; i < NUM_VALUES && ok; ++i) {
        ok = io_stream.getDouble(m_dValues[i]);
    }
    return ok && io_stream.getShort(m_sEdmMode) && io_stream.getShort(m_sPrismType);
}

void FSCorrectionsC::setValue(int i_nPosition, double i_dValue)
{
    if (i_nPosition < 1 || i_nPosition > NUM_VALUES) {
        return;
    }
    setModified();
    m_dValues[i_nPosition - 1] = i_dValue;
}

double FSCorrectionsC::getValue(int i_nPosition) const
{
    return i_nPosition >= 1 && i_nPosition <= NUM_VALUES ? m_dValues[i_nPosition - 1] : 0.0;
}

// ---------------------------------------------------------------------------
// FSMeasurementC

FSMeasurementC::FSMeasurementC()
    : FSRecordC(FS_MEASUREMENT), m_dEast(HUGE_VAL), m_dNorth(HUGE_VAL), m_dHeight(HUGE_VAL),
      m_dHorizDist(HUGE_VAL), m_dHeightDiff(HUGE_VAL)
{
}

FSMeasurementC::~FSMeasurementC() = default;

bool FSMeasurementC::write(FSStreamC& io_stream) const
{
    bool ok = FSRecordC::write(io_stream) && io_stream.good() && io_stream.putText(m_szPtId) &&
              io_stream.putDouble(m_dHz) && io_stream.putDouble(m_dV) && io_stream.putDouble(getSlopeDist()) &&
              io_stream.putDouble(m_dReflectorHeight) && io_stream.putByte(static_cast<char>(m_nMeasKind)) &&
              io_stream.putByte(m_bDistanceAvailable ? 1 : 0);
    for (bool bFlag : m_bCorrFlags) {
        ok = ok && io_stream.putByte(bFlag ? 1 : 0);
    }
    return ok;
}

bool FSMeasurementC::readSearchFields(const FSAddressC& i_address, SearchFieldsT& o_fields)
{
    o_fields = SearchFieldsT();
    FlashBlockManagerC* const pFBM = FlashBlockManagerC::get();
    std::uint16_t flags = 0;
    const std::uint8_t* pData = nullptr;
    int length = 0;
    // restore's conditions: written, not bad, and a measurement's bytes.
    if (!QUARLO_ASSERT(pFBM != nullptr) || !pFBM->getRecord(i_address, pData, length, flags) ||
        (flags & FlashBlockC::REC_WRITTEN) == 0 || (flags & FlashBlockC::REC_BAD) != 0 ||
        !searchFieldsOf(pData, length, o_fields)) {
        return false;
    }
    o_fields.bDeleted = (flags & FlashBlockC::REC_DELETED) != 0;
    return true;
}

bool FSMeasurementC::searchFieldsOf(const std::uint8_t* i_pData, int i_nLength, SearchFieldsT& o_fields)
{
    o_fields = SearchFieldsT();
    if (i_pData == nullptr || i_nLength < HEADER_SIZE || i_pData[0] != FS_MEASUREMENT) {
        return false;
    }
    // read's layout: the header, the point id of at most MAX_TEXT characters
    // and its terminator, four doubles, the kind, the distance flag and the
    // correction flags, all within the record.
    const int idEnd = std::min(i_nLength, HEADER_SIZE + MAX_TEXT + 1);
    const void* const pIdEnd = idEnd > HEADER_SIZE ? std::memchr(i_pData + HEADER_SIZE, 0,
                                                                 static_cast<std::size_t>(idEnd - HEADER_SIZE))
                                                   : nullptr;
    if (pIdEnd == nullptr) {
        return false;
    }
    const auto pos = static_cast<int>(static_cast<const std::uint8_t*>(pIdEnd) - i_pData);
    const int distanceFlag = pos + 1 + 4 * static_cast<int>(sizeof(double)) + 1;
    constexpr int CORR_FLAGS = static_cast<int>(sizeof m_bCorrFlags / sizeof m_bCorrFlags[0]);
    if (distanceFlag + 1 + CORR_FLAGS > i_nLength) {
        return false;
    }
    o_fields.nApplicationId = i_pData[HEADER_SIZE - 2];
    o_fields.nSubApplicationId = i_pData[HEADER_SIZE - 1];
    o_fields.bDistanceAvailable = i_pData[distanceFlag] != 0;
    return true;
}

bool FSMeasurementC::read(FSStreamC& io_stream)
{
    char kind = 0;
    bool ok = FSRecordC::read(io_stream) && io_stream.good() && io_stream.getText(m_szPtId) &&
              io_stream.getDouble(m_dHz) && io_stream.getDouble(m_dV) && io_stream.getDouble(m_dSlopeDist) &&
              io_stream.getDouble(m_dReflectorHeight) && io_stream.getByte(kind) &&
              io_stream.getFlag(m_bDistanceAvailable);
    for (bool& bFlag : m_bCorrFlags) {
        ok = ok && io_stream.getFlag(bFlag);
    }
    m_nMeasKind = static_cast<std::uint8_t>(kind);
    // The object now holds another record: what was related to or derived
    // from the one before no longer applies.
    m_correctionsRecId.setInvalid();
    m_stationRecId.setInvalid();
    m_orientationRecId.setInvalid();
    m_codeRecId.setInvalid();
    m_nState = REDUCED_NONE;
    m_reducedRecId.setInvalid();
    return ok;
}

FSAddressC FSMeasurementC::getCorrectionsRecId()
{
    return FSFieldBookC::getRelated(*this, FS_CORRECTIONS, m_correctionsRecId);
}

FSAddressC FSMeasurementC::getStationRecId()
{
    return FSFieldBookC::getRelated(*this, FS_STATION, m_stationRecId);
}

FSAddressC FSMeasurementC::getOrientationRecId()
{
    return FSFieldBookC::getRelated(*this, FS_ORIENTATION_RESULT, m_orientationRecId);
}

FSAddressC FSMeasurementC::getCodeRecId(bool i_bCodeAfter)
{
    // Looked up each time: a code deleted since is no longer the point's.
    FSAddressC code = m_codeRecId;
    if (!code.isValid()) {
        FSFieldBookC::findPointCode(getRecId(), i_bCodeAfter, code);
    }
    if (code.isValid() && FSFileIndexC::isDeleted(code)) {
        code.setInvalid();
    }
    return code;
}

FSMeasurementC::SightReductionS FSMeasurementC::reduceSight(double i_dV, double i_dSlope, double i_dK)
{
    constexpr double PI = std::numbers::pi;
    constexpr double EARTH_DIAMETER = 2.0 * EARTH_RADIUS;
    const double vReduced = i_dV - std::cos(PI / 2 - i_dV) * (1 - i_dK) * i_dSlope / 2 / EARTH_RADIUS;
    const double dv = std::cos(vReduced) * i_dSlope;
    const double curvature = 1 - dv / (std::fabs(dv) + EARTH_DIAMETER);
    return {std::fabs(std::sin(vReduced) * i_dSlope * curvature), dv};
}

double FSMeasurementC::slopeForHorizDist(double i_dHoriz, double i_dV, double i_dK)
{
    // The reduction shortens a sight by parts in a million: a few steps of
    // the ratio between what is wanted and what a guess reduces to reach
    // the last bit.
    constexpr int MAX_STEPS = 8;
    const double sinV = std::fabs(std::sin(i_dV));
    if (!std::isfinite(i_dHoriz) || !std::isfinite(i_dV) || !std::isfinite(i_dK) || !(sinV > 1e-9)) {
        return HUGE_VAL;
    }
    double slope = i_dHoriz / sinV;
    for (int step = 0; step < MAX_STEPS; ++step) {
        const double reduced = reduceSight(i_dV, slope, i_dK).m_dHorizDist;
        if (!(reduced > 0.0) || reduced == i_dHoriz) {
            break;
        }
        slope *= i_dHoriz / reduced;
    }
    return slope;
}

void FSMeasurementC::computeCoordinates()
{
    constexpr double PI = std::numbers::pi;

    m_dEast = m_dNorth = m_dHeight = m_dHorizDist = m_dHeightDiff = HUGE_VAL;
    m_nState = REDUCED_NONE;
    m_reducedRecId = getRecId();
    const double slope = getSlopeDist();
    if (!isSet(m_dV) || !isSet(slope)) {
        return;
    }
    FSFieldBookC::getRelated(*this, {{FS_STATION, &m_stationRecId},
                                     {FS_ORIENTATION_RESULT, &m_orientationRecId},
                                     {FS_CORRECTIONS, &m_correctionsRecId}});
    const FSAddressC stationId = m_stationRecId;
    const FSAddressC orientationId = m_orientationRecId;
    const FSAddressC correctionsId = m_correctionsRecId;
    struct CorrectionsS {
        double m_dK;
        double m_dPpm524;
        double m_dPpm523;
    };
    const CorrectionsS* const pCorrections =
        FSFieldBookC::readRelated<FSCorrectionsC>(correctionsId, [](const FSCorrectionsC& i_record) {
            return CorrectionsS{i_record.getRefractionCoeff(), i_record.getPpm524(), i_record.getPpm523()};
        });
    if (pCorrections == nullptr) {
        return;
    }
    const double p1 = pCorrections->m_dPpm524;
    const double p2 = pCorrections->m_dPpm523;
    const SightReductionS sight = reduceSight(m_dV, slope, pCorrections->m_dK);
    const double dv = sight.m_dHeightDiff;
    m_dHorizDist = sight.m_dHorizDist;
    const double scaledHorizDist = ((p1 + p2) * 1e-6 + 1) * m_dHorizDist;
    m_nState = REDUCED_DISTANCE;

    struct StationS {
        double m_dInstrHeight;
        double m_dEast;
        double m_dNorth;
        double m_dHeight;
        double getInstrHeight() const { return m_dInstrHeight; }
        double getEast() const { return m_dEast; }
        double getNorth() const { return m_dNorth; }
        double getHeight() const { return m_dHeight; }
    };
    const StationS* const pStation = FSFieldBookC::readRelated<FSStationC>(stationId, [](const FSStationC& i_record) {
        return StationS{i_record.getInstrHeight(), i_record.getEast(), i_record.getNorth(), i_record.getHeight()};
    });
    if (pStation == nullptr) {
        return;
    }
    const StationS station = *pStation;
    const double hi = station.getInstrHeight();
    if (!isSet(hi) || !isSet(m_dReflectorHeight)) {
        m_nState = REDUCED_NONE;
        return;
    }
    m_dHeightDiff = hi - m_dReflectorHeight + dv;
    m_nState = REDUCED_HEIGHT;
    if (getSubApplicationId() == SUB_APPL_ZEROED_STATION) {
        // The station's 0/0/0 is no place: the point has no height and no
        // position, whatever station record the sight relates to.
        return;
    }
    m_dHeight = isSet(station.getHeight()) ? station.getHeight() + m_dHeightDiff : HUGE_VAL;

    bool bFace = true;
    if (getSubApplicationId() == SUB_APPL_ORIENTATION) {
        bFace = faceOfOwnRun(getRecId(), orientationId);
    } else {
        const bool* const pFace = FSFieldBookC::readRelated<FSOrientationResultC>(
            orientationId, [](const FSOrientationResultC& i_record) { return i_record.getFace(); });
        if (pFace == nullptr) {
            return;
        }
        bFace = *pFace;
    }
    // Face rule: the direction is turned by a half circle for face 1 beyond
    // the zenith and for face 0 up to it.
    const bool bTurn = bFace ? m_dV > PI : m_dV <= PI;
    const double azimuth = std::fmod((bTurn ? PI : 0.0) + m_dHz + 2 * PI, 2 * PI);
    const bool bPlaced = isSet(station.getEast()) && isSet(station.getNorth());
    m_dEast = bPlaced ? station.getEast() + std::sin(azimuth) * scaledHorizDist : HUGE_VAL;
    m_dNorth = bPlaced ? station.getNorth() + std::cos(azimuth) * scaledHorizDist : HUGE_VAL;
    m_nState = REDUCED_COORDINATES;
}

// ---------------------------------------------------------------------------
// FSApplResultC

FSApplResultC::FSApplResultC() : FSPointValuesRecordC(FS_MEAS_OFFSET, APPL_RESULT) {}

// ---------------------------------------------------------------------------
// FSMeasIteratorC

FSMeasIteratorC::FSMeasIteratorC()
    : FSPtIdFilterIteratorC(FSItemC::MEASUREMENT, RECORD_TYPE, FSMeasurementC::PTID_OFFSET)
{
}

// ---------------------------------------------------------------------------
// Lookups

bool findLastMeasurement(const char* i_pJobName, const char* i_pPtId, FSAddressC& o_address)
{
    FSMeasIteratorC measurements;
    return measurements.findLast(i_pJobName, i_pPtId, o_address);
}

FSMeasurementC* loadLastMeasurement(const char* i_pPtId, const char* i_pJobName)
{
    FSAddressC address;
    return findLastMeasurement(i_pJobName, i_pPtId, address) ? FSItemC::restoreNew<FSMeasurementC>(address) : nullptr;
}
