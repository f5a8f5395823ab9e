#include "lib_fld/fs_trv.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "plat/debug.h"

namespace {

bool isSet(double i_dValue)
{
    return i_dValue < HUGE_VAL;
}

// Unset, or within the closed range.
bool unsetOrWithin(double i_dValue, double i_dLow, double i_dHigh)
{
    return !isSet(i_dValue) || (i_dValue >= i_dLow && i_dValue <= i_dHigh);
}

bool unsetOrNotNegative(double i_dValue)
{
    return !isSet(i_dValue) || i_dValue >= 0;
}

// Traverse texts hold at most 16 characters like every record text.
void copyText(char* o_pDst, const char* i_pSrc)
{
    std::memset(o_pDst, 0, FSItemC::TEXT_SIZE);
    if (i_pSrc != nullptr) {
        std::memcpy(o_pDst, i_pSrc, strnlen(i_pSrc, FSItemC::MAX_TEXT));
    }
}

// A point block flagged as holding known coordinates must have all three.
bool blockConsistent(bool i_bCrdValid, const FSPointDataC& i_point)
{
    return !i_bCrdValid || i_point.hasCoordinates();
}

} // namespace

// ---------------------------------------------------------------------------
// FSPointDataC

FSPointDataC::FSPointDataC() : m_dEast(HUGE_VAL), m_dNorth(HUGE_VAL), m_dHeight(HUGE_VAL) {}

void FSPointDataC::setPtId(const char* i_pPtId)
{
    copyText(m_szPtId, i_pPtId);
}

void FSPointDataC::setCode(const char* i_pCode)
{
    copyText(m_szCode, i_pCode);
}

bool FSPointDataC::hasCoordinates() const
{
    return isSet(m_dEast) && isSet(m_dNorth) && isSet(m_dHeight);
}

bool FSPointDataC::write(FSStreamC& io_stream) const
{
    return io_stream.putText(m_szPtId) && io_stream.putText(m_szCode) && io_stream.putDouble(m_dEast) &&
           io_stream.putDouble(m_dNorth) && io_stream.putDouble(m_dHeight);
}

bool FSPointDataC::read(FSStreamC& io_stream)
{
    return io_stream.getText(m_szPtId) && io_stream.getText(m_szCode) && io_stream.getDouble(m_dEast) &&
           io_stream.getDouble(m_dNorth) && io_stream.getDouble(m_dHeight);
}

// ---------------------------------------------------------------------------
// FSTrvInformationC

FSTrvInformationC::FSTrvInformationC() : FSRecordC(FS_TRV_INFORMATION)
{
    clear();
}

FSTrvInformationC::~FSTrvInformationC() = default;

void FSTrvInformationC::clear()
{
    m_sTrvNo = -1;
    copyText(m_szTrvId, nullptr);
    copyText(m_szOperator, nullptr);
    m_fstStnPt = FSPointDataC();
    m_bkSgtPt = FSPointDataC();
    m_bFstStnCrdValid = false;
    m_bBkSgtCrdValid = false;
    m_sNumCycles = -1;
    m_dStartAzimuth = HUGE_VAL;
    m_dTol2X = HUGE_VAL;
    m_dTolVCycles = HUGE_VAL;
    m_dTolRound = HUGE_VAL;
    m_dTol2C = HUGE_VAL;
    m_dTolCycles = HUGE_VAL;
}

bool FSTrvInformationC::isValid() const
{
    return FSRecordC::isValid() && blockConsistent(m_bFstStnCrdValid, m_fstStnPt) &&
           blockConsistent(m_bBkSgtCrdValid, m_bkSgtPt);
}

void FSTrvInformationC::check() const
{
    QUARLO_ASSERT(isValid ());
}

bool FSTrvInformationC::write(FSStreamC& io_stream) const
{
    QUARLO_ASSERT(isValid());
    return FSRecordC::write(io_stream) && io_stream.good() && io_stream.putShort(m_sTrvNo) &&
           io_stream.putText(m_szTrvId) && io_stream.putText(m_szOperator) && m_fstStnPt.write(io_stream) &&
           m_bkSgtPt.write(io_stream) && io_stream.putByte(m_bFstStnCrdValid ? 1 : 0) &&
           io_stream.putByte(m_bBkSgtCrdValid ? 1 : 0) && io_stream.putShort(m_sNumCycles) &&
           io_stream.putDouble(m_dStartAzimuth) && io_stream.putDouble(m_dTol2X) &&
           io_stream.putDouble(m_dTolVCycles) && io_stream.putDouble(m_dTolRound) && io_stream.putDouble(m_dTol2C) &&
           io_stream.putDouble(m_dTolCycles);
}

bool FSTrvInformationC::read(FSStreamC& io_stream)
{
    const bool ok = FSRecordC::read(io_stream) && io_stream.good() && io_stream.getShort(m_sTrvNo) &&
                    io_stream.getText(m_szTrvId) && io_stream.getText(m_szOperator) && m_fstStnPt.read(io_stream) &&
                    m_bkSgtPt.read(io_stream) && io_stream.getFlag(m_bFstStnCrdValid) &&
                    io_stream.getFlag(m_bBkSgtCrdValid) && io_stream.getShort(m_sNumCycles) &&
                    io_stream.getDouble(m_dStartAzimuth) && io_stream.getDouble(m_dTol2X) &&
                    io_stream.getDouble(m_dTolVCycles) && io_stream.getDouble(m_dTolRound) &&
                    io_stream.getDouble(m_dTol2C) && io_stream.getDouble(m_dTolCycles);
    QUARLO_ASSERT(isValid());
    return ok;
}

void FSTrvInformationC::setTrvNo(std::int16_t i_sTrvNo)
{
    m_sTrvNo = i_sTrvNo;
    check();
}

void FSTrvInformationC::setTrvId(const char* i_pTrvId)
{
    copyText(m_szTrvId, i_pTrvId);
    check();
}

void FSTrvInformationC::setOperator(const char* i_pOperator)
{
    copyText(m_szOperator, i_pOperator);
    check();
}

void FSTrvInformationC::setFstStnPt(const FSPointDataC& i_point)
{
    m_fstStnPt = i_point;
    check();
}

void FSTrvInformationC::setBkSgtPt(const FSPointDataC& i_point)
{
    m_bkSgtPt = i_point;
    check();
}

void FSTrvInformationC::setFstStnCrdValid(bool i_bValid)
{
    m_bFstStnCrdValid = i_bValid;
    check();
}

void FSTrvInformationC::setBkSgtCrdValid(bool i_bValid)
{
    m_bBkSgtCrdValid = i_bValid;
    check();
}

void FSTrvInformationC::setNumCycles(std::int16_t i_sNumCycles)
{
    m_sNumCycles = i_sNumCycles;
    check();
}

void FSTrvInformationC::setTol2X(double i_dTol)
{
    m_dTol2X = i_dTol;
    check();
}

void FSTrvInformationC::setTolVCycles(double i_dTol)
{
    m_dTolVCycles = i_dTol;
    check();
}

void FSTrvInformationC::setTolRound(double i_dTol)
{
    m_dTolRound = i_dTol;
    check();
}

void FSTrvInformationC::setTol2C(double i_dTol)
{
    m_dTol2C = i_dTol;
    check();
}

void FSTrvInformationC::setTolCycles(double i_dTol)
{
    m_dTolCycles = i_dTol;
    check();
}

std::int16_t FSTrvInformationC::getTrvNo() const
{
    check();
    return m_sTrvNo;
}

const char* FSTrvInformationC::getTrvId() const
{
    check();
    return m_szTrvId;
}

const char* FSTrvInformationC::getOperator() const
{
    check();
    return m_szOperator;
}

FSPointDataC FSTrvInformationC::getFstStnPt() const
{
    check();
    return m_fstStnPt;
}

FSPointDataC FSTrvInformationC::getBkSgtPt() const
{
    check();
    return m_bkSgtPt;
}

bool FSTrvInformationC::isFstStnCrdValid() const
{
    check();
    return m_bFstStnCrdValid;
}

bool FSTrvInformationC::isBkSgtCrdValid() const
{
    check();
    return m_bBkSgtCrdValid;
}

std::int16_t FSTrvInformationC::getNumCycles() const
{
    check();
    return m_sNumCycles;
}

double FSTrvInformationC::getTol2X() const
{
    check();
    return m_dTol2X;
}

double FSTrvInformationC::getTolVCycles() const
{
    check();
    return m_dTolVCycles;
}

double FSTrvInformationC::getTolRound() const
{
    check();
    return m_dTolRound;
}

double FSTrvInformationC::getTol2C() const
{
    check();
    return m_dTol2C;
}

double FSTrvInformationC::getTolCycles() const
{
    check();
    return m_dTolCycles;
}

// ---------------------------------------------------------------------------
// FSTrvClosureResultC

FSTrvClosureResultC::FSTrvClosureResultC() : FSRecordC(FS_TRV_CLOSURE_RESULT)
{
    clear();
}

FSTrvClosureResultC::~FSTrvClosureResultC() = default;

void FSTrvClosureResultC::clear()
{
    m_sTrvNo = -1;
    copyText(m_szTrvId, nullptr);
    copyText(m_szOperator, nullptr);
    m_fnlStnPt = FSPointDataC();
    m_foreSgtPt = FSPointDataC();
    m_bFnlStnCrdValid = false;
    m_bForeSgtCrdValid = false;
    m_dEndAzimuth = HUGE_VAL;
    m_sNumStations = -1;
    m_dTotalLength = HUGE_VAL;
    m_dAziMisCl = HUGE_VAL;
    m_dLinearMisCl = HUGE_VAL;
    m_dMisClE = HUGE_VAL;
    m_dMisClN = HUGE_VAL;
    m_dThirdMisCl = HUGE_VAL;
    m_nLinearRatio = 0;
    m_nThirdRatio = 0;
}

bool FSTrvClosureResultC::isValid() const
{
    return FSRecordC::isValid() && blockConsistent(m_bFnlStnCrdValid, m_fnlStnPt) &&
           blockConsistent(m_bForeSgtCrdValid, m_foreSgtPt);
}

void FSTrvClosureResultC::check() const
{
    QUARLO_ASSERT(isValid ());
}

bool FSTrvClosureResultC::write(FSStreamC& io_stream) const
{
    QUARLO_ASSERT(isValid());
    // The linear misclosure goes before the E and N misclosures it is made of.
    return FSRecordC::write(io_stream) && io_stream.good() && io_stream.putShort(m_sTrvNo) &&
           io_stream.putText(m_szTrvId) && io_stream.putText(m_szOperator) && m_fnlStnPt.write(io_stream) &&
           m_foreSgtPt.write(io_stream) && io_stream.putByte(m_bFnlStnCrdValid ? 1 : 0) &&
           io_stream.putByte(m_bForeSgtCrdValid ? 1 : 0) && io_stream.putDouble(m_dEndAzimuth) &&
           io_stream.putShort(m_sNumStations) && io_stream.putDouble(m_dTotalLength) &&
           io_stream.putDouble(m_dAziMisCl) && io_stream.putDouble(m_dLinearMisCl) && io_stream.putDouble(m_dMisClE) &&
           io_stream.putDouble(m_dMisClN) && io_stream.putDouble(m_dThirdMisCl) && io_stream.putLong(m_nLinearRatio) &&
           io_stream.putLong(m_nThirdRatio);
}

bool FSTrvClosureResultC::read(FSStreamC& io_stream)
{
    const bool ok =
        FSRecordC::read(io_stream) && io_stream.good() && io_stream.getShort(m_sTrvNo) &&
        io_stream.getText(m_szTrvId) && io_stream.getText(m_szOperator) && m_fnlStnPt.read(io_stream) &&
        m_foreSgtPt.read(io_stream) && io_stream.getFlag(m_bFnlStnCrdValid) && io_stream.getFlag(m_bForeSgtCrdValid) &&
        io_stream.getDouble(m_dEndAzimuth) && io_stream.getShort(m_sNumStations) &&
        io_stream.getDouble(m_dTotalLength) && io_stream.getDouble(m_dAziMisCl) &&
        io_stream.getDouble(m_dLinearMisCl) && io_stream.getDouble(m_dMisClE) && io_stream.getDouble(m_dMisClN) &&
        io_stream.getDouble(m_dThirdMisCl) && io_stream.getLong(m_nLinearRatio) && io_stream.getLong(m_nThirdRatio);
    QUARLO_ASSERT(isValid());
    return ok;
}

void FSTrvClosureResultC::setTrvNo(std::int16_t i_sTrvNo)
{
    m_sTrvNo = i_sTrvNo;
    check();
}

void FSTrvClosureResultC::setTrvId(const char* i_pTrvId)
{
    copyText(m_szTrvId, i_pTrvId);
    check();
}

void FSTrvClosureResultC::setOperator(const char* i_pOperator)
{
    copyText(m_szOperator, i_pOperator);
    check();
}

void FSTrvClosureResultC::setFnlStnPt(const FSPointDataC& i_point)
{
    m_fnlStnPt = i_point;
    check();
}

void FSTrvClosureResultC::setForeSgtPt(const FSPointDataC& i_point)
{
    m_foreSgtPt = i_point;
    check();
}

void FSTrvClosureResultC::setFnlStnCrdValid(bool i_bValid)
{
    m_bFnlStnCrdValid = i_bValid;
    check();
}

void FSTrvClosureResultC::setForeSgtCrdValid(bool i_bValid)
{
    m_bForeSgtCrdValid = i_bValid;
    check();
}

void FSTrvClosureResultC::setNumStations(std::int16_t i_sNumStations)
{
    m_sNumStations = i_sNumStations;
    check();
}

void FSTrvClosureResultC::setTotalLength(double i_dLength)
{
    m_dTotalLength = i_dLength;
    check();
}

void FSTrvClosureResultC::setAziMisCl(double i_dMisCl)
{
    m_dAziMisCl = i_dMisCl;
    check();
}

void FSTrvClosureResultC::setLinearMisCl(double i_dMisCl)
{
    m_dLinearMisCl = i_dMisCl;
    check();
}

void FSTrvClosureResultC::setMisClE(double i_dMisCl)
{
    m_dMisClE = i_dMisCl;
    check();
}

void FSTrvClosureResultC::setMisClN(double i_dMisCl)
{
    m_dMisClN = i_dMisCl;
    check();
}

void FSTrvClosureResultC::setThirdMisCl(double i_dMisCl)
{
    m_dThirdMisCl = i_dMisCl;
    check();
}

void FSTrvClosureResultC::setLinearRatio(std::uint32_t i_nRatio)
{
    m_nLinearRatio = i_nRatio;
    check();
}

void FSTrvClosureResultC::setThirdRatio(std::uint32_t i_nRatio)
{
    m_nThirdRatio = i_nRatio;
    check();
}

std::int16_t FSTrvClosureResultC::getTrvNo() const
{
    check();
    return m_sTrvNo;
}

const char* FSTrvClosureResultC::getTrvId() const
{
    check();
    return m_szTrvId;
}

const char* FSTrvClosureResultC::getOperator() const
{
    check();
    return m_szOperator;
}

FSPointDataC FSTrvClosureResultC::getFnlStnPt() const
{
    check();
    return m_fnlStnPt;
}

FSPointDataC FSTrvClosureResultC::getForeSgtPt() const
{
    check();
    return m_foreSgtPt;
}

bool FSTrvClosureResultC::isFnlStnCrdValid() const
{
    check();
    return m_bFnlStnCrdValid;
}

bool FSTrvClosureResultC::isForeSgtCrdValid() const
{
    check();
    return m_bForeSgtCrdValid;
}

std::int16_t FSTrvClosureResultC::getNumStations() const
{
    check();
    return m_sNumStations;
}

double FSTrvClosureResultC::getTotalLength() const
{
    check();
    return m_dTotalLength;
}

double FSTrvClosureResultC::getAziMisCl() const
{
    check();
    return m_dAziMisCl;
}

double FSTrvClosureResultC::getLinearMisCl() const
{
    check();
    return m_dLinearMisCl;
}

double FSTrvClosureResultC::getMisClE() const
{
    check();
    return m_dMisClE;
}

double FSTrvClosureResultC::getMisClN() const
{
    check();
    return m_dMisClN;
}

double FSTrvClosureResultC::getThirdMisCl() const
{
    check();
    return m_dThirdMisCl;
}

std::uint32_t FSTrvClosureResultC::getLinearRatio() const
{
    check();
    return m_nLinearRatio;
}

std::uint32_t FSTrvClosureResultC::getThirdRatio() const
{
    check();
    return m_nThirdRatio;
}

// ---------------------------------------------------------------------------
// FSTrvStationInfoC

FSTrvStationInfoC::FSTrvStationInfoC()
    : FSRecordC(FS_TRV_STATION_INFO), m_dStnEast(HUGE_VAL), m_dStnNorth(HUGE_VAL), m_dStnHeight(HUGE_VAL),
      m_dInstrHeight(HUGE_VAL)
{
}

FSTrvStationInfoC::~FSTrvStationInfoC() = default;

void FSTrvStationInfoC::clear()
{
    m_sTrvNo = -1;
    m_sStnNo = -1;
    copyText(m_szStnId, nullptr);
    copyText(m_szStnText, nullptr);
    m_sTgNum = 0;
    copyText(m_szBkSgtId, nullptr);
    copyText(m_szForeSgtId, nullptr);
    m_dStnEast = HUGE_VAL;
    m_dStnNorth = HUGE_VAL;
    m_dStnHeight = HUGE_VAL;
    m_dInstrHeight = HUGE_VAL;
    std::memset(m_szTgIds, 0, sizeof m_szTgIds);
}

void FSTrvStationInfoC::check() const
{
    QUARLO_ASSERT(isValid ());
}

bool FSTrvStationInfoC::write(FSStreamC& io_stream) const
{
    QUARLO_ASSERT(isValid());
    bool ok = FSRecordC::write(io_stream) && io_stream.good() && io_stream.putShort(m_sTrvNo) &&
              io_stream.putShort(m_sStnNo) && io_stream.putText(m_szStnId) && io_stream.putText(m_szStnText) &&
              io_stream.putShort(m_sTgNum) && io_stream.putText(m_szBkSgtId) && io_stream.putText(m_szForeSgtId) &&
              io_stream.putDouble(m_dStnEast) && io_stream.putDouble(m_dStnNorth) &&
              io_stream.putDouble(m_dStnHeight) && io_stream.putDouble(m_dInstrHeight);
    // The whole table, whatever the count.
    for (const char* pTgId : m_szTgIds) {
        ok = ok && io_stream.putText(pTgId);
    }
    return ok;
}

bool FSTrvStationInfoC::read(FSStreamC& io_stream)
{
    bool ok = FSRecordC::read(io_stream) && io_stream.good() && io_stream.getShort(m_sTrvNo) &&
              io_stream.getShort(m_sStnNo) && io_stream.getText(m_szStnId) && io_stream.getText(m_szStnText) &&
              io_stream.getShort(m_sTgNum) && io_stream.getText(m_szBkSgtId) && io_stream.getText(m_szForeSgtId) &&
              io_stream.getDouble(m_dStnEast) && io_stream.getDouble(m_dStnNorth) &&
              io_stream.getDouble(m_dStnHeight) && io_stream.getDouble(m_dInstrHeight);
    for (char* pTgId : m_szTgIds) {
        ok = ok && io_stream.getText(pTgId);
    }
    QUARLO_ASSERT(isValid());
    return ok;
}

void FSTrvStationInfoC::setTrvNo(std::int16_t i_sTrvNo)
{
    m_sTrvNo = i_sTrvNo;
    check();
}

void FSTrvStationInfoC::setStnNo(std::int16_t i_sStnNo)
{
    m_sStnNo = i_sStnNo;
    check();
}

void FSTrvStationInfoC::setStnId(const char* i_pStnId)
{
    copyText(m_szStnId, i_pStnId);
    check();
}

void FSTrvStationInfoC::setStnText(const char* i_pStnText)
{
    copyText(m_szStnText, i_pStnText);
    check();
}

void FSTrvStationInfoC::setTgNum(std::int16_t i_sTgNum)
{
    m_sTgNum = i_sTgNum;
    check();
}

void FSTrvStationInfoC::setBkSgtId(const char* i_pBkSgtId)
{
    copyText(m_szBkSgtId, i_pBkSgtId);
    check();
}

void FSTrvStationInfoC::setForeSgtId(const char* i_pForeSgtId)
{
    copyText(m_szForeSgtId, i_pForeSgtId);
    check();
}

void FSTrvStationInfoC::setStnEast(double i_dEast)
{
    m_dStnEast = i_dEast;
    check();
}

void FSTrvStationInfoC::setStnNorth(double i_dNorth)
{
    m_dStnNorth = i_dNorth;
    check();
}

void FSTrvStationInfoC::setStnHeight(double i_dHeight)
{
    m_dStnHeight = i_dHeight;
    check();
}

void FSTrvStationInfoC::setInstrHeight(double i_dInstrHeight)
{
    m_dInstrHeight = i_dInstrHeight;
    check();
}

std::int16_t FSTrvStationInfoC::getTrvNo() const
{
    check();
    return m_sTrvNo;
}

std::int16_t FSTrvStationInfoC::getStnNo() const
{
    check();
    return m_sStnNo;
}

const char* FSTrvStationInfoC::getStnId() const
{
    check();
    return m_szStnId;
}

const char* FSTrvStationInfoC::getStnText() const
{
    check();
    return m_szStnText;
}

std::int16_t FSTrvStationInfoC::getTgNum() const
{
    check();
    return m_sTgNum;
}

const char* FSTrvStationInfoC::getBkSgtId() const
{
    check();
    return m_szBkSgtId;
}

const char* FSTrvStationInfoC::getForeSgtId() const
{
    check();
    return m_szForeSgtId;
}

double FSTrvStationInfoC::getStnEast() const
{
    check();
    return m_dStnEast;
}

double FSTrvStationInfoC::getStnNorth() const
{
    check();
    return m_dStnNorth;
}

double FSTrvStationInfoC::getStnHeight() const
{
    check();
    return m_dStnHeight;
}

double FSTrvStationInfoC::getInstrHeight() const
{
    check();
    return m_dInstrHeight;
}

const FSTrvStationInfoC::TgIdTableT& FSTrvStationInfoC::getTgId() const
{
    check();
    return m_szTgIds;
}

bool FSTrvStationInfoC::insertTgId(int i_nPosition, const char* i_pTgId)
{
    // A new record's table is not open yet (count -1); clear opens it. A
    // count set or read beyond the table is taken as a full table.
    if (i_nPosition < 0 || i_nPosition >= MAX_TARGETS || m_sTgNum < 0) {
        return false;
    }
    const int inUse = std::min<int>(m_sTgNum, MAX_TARGETS);
    // Behind the entries in use the text would be neither counted nor shown.
    const int position = std::min(i_nPosition, inUse);
    for (int i = std::min(inUse, MAX_TARGETS - 1); i > position; --i) {
        std::memcpy(m_szTgIds[i], m_szTgIds[i - 1], TEXT_SIZE);
    }
    copyText(m_szTgIds[position], i_pTgId);
    m_sTgNum = static_cast<std::int16_t>(std::min(inUse + 1, MAX_TARGETS));
    check();
    return true;
}

bool FSTrvStationInfoC::addTgId(const char* i_pTgId)
{
    if (m_sTgNum < 0 || m_sTgNum >= MAX_TARGETS) {
        return false;
    }
    return insertTgId(m_sTgNum, i_pTgId);
}

bool FSTrvStationInfoC::removeTgId(int i_nPosition)
{
    const int inUse = std::min<int>(m_sTgNum, MAX_TARGETS);
    if (i_nPosition < 0 || i_nPosition >= MAX_TARGETS || inUse <= 0) {
        return false;
    }
    const int position = std::min(i_nPosition, inUse - 1);
    for (int i = position; i < inUse - 1; ++i) {
        std::memcpy(m_szTgIds[i], m_szTgIds[i + 1], TEXT_SIZE);
    }
    std::memset(m_szTgIds[inUse - 1], 0, TEXT_SIZE);
    m_sTgNum = static_cast<std::int16_t>(inUse - 1);
    check();
    return true;
}

bool FSTrvStationInfoC::removeTgIdByName(const char* i_pTgId)
{
    if (i_pTgId == nullptr) {
        return false;
    }
    const int inUse = std::min<int>(m_sTgNum, MAX_TARGETS);
    for (int i = 0; i < inUse; ++i) {
        if (std::strcmp(m_szTgIds[i], i_pTgId) == 0) {
            return removeTgId(i);
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// FSTrvObservationC

FSTrvObservationC::FSTrvObservationC(std::uint8_t i_nType, bool i_bStoresCycleAndFace)
    : FSRecordC(i_nType), m_bStoresCycleAndFace(i_bStoresCycleAndFace), m_dHz(HUGE_VAL), m_dV(HUGE_VAL),
      m_dHorizDist(HUGE_VAL), m_dSlopeDist(HUGE_VAL), m_dReflectorHeight(HUGE_VAL), m_dEast(HUGE_VAL),
      m_dNorth(HUGE_VAL), m_dHeight(HUGE_VAL)
{
}

FSTrvObservationC::~FSTrvObservationC() = default;

bool FSTrvObservationC::isValid() const
{
    if (!FSRecordC::isValid() || !unsetOrNotNegative(m_dHorizDist)) {
        return false;
    }
    if (m_bIsDifference) {
        return unsetOrWithin(m_dHz, -FULL_CIRCLE, FULL_CIRCLE) && unsetOrWithin(m_dV, -FULL_CIRCLE, FULL_CIRCLE);
    }
    return unsetOrWithin(m_dHz, 0, FULL_CIRCLE) && unsetOrWithin(m_dV, 0, FULL_CIRCLE) &&
           unsetOrNotNegative(m_dSlopeDist);
}

void FSTrvObservationC::check() const
{
    QUARLO_ASSERT(isValid ());
}

bool FSTrvObservationC::write(FSStreamC& io_stream) const
{
    bool ok = FSRecordC::write(io_stream) && io_stream.good() && io_stream.putByte(m_bIsDifference ? 1 : 0) &&
              io_stream.putByte(m_cMeasType) && io_stream.putShort(m_sTrvNo) && io_stream.putShort(m_sStnNo) &&
              io_stream.putShort(m_sNumber);
    if (m_bStoresCycleAndFace) {
        ok = ok && io_stream.putShort(m_sCycleNo) && io_stream.putShort(m_sFace);
    }
    QUARLO_ASSERT(isValid());
    return ok && io_stream.putText(m_szPtId) && io_stream.putDouble(m_dHz) && io_stream.putDouble(m_dV) &&
           io_stream.putDouble(m_dHorizDist) && io_stream.putDouble(m_dSlopeDist) &&
           io_stream.putDouble(m_dReflectorHeight) && io_stream.putDouble(m_dEast) && io_stream.putDouble(m_dNorth) &&
           io_stream.putDouble(m_dHeight);
}

bool FSTrvObservationC::read(FSStreamC& io_stream)
{
    char measType = 0;
    bool ok = FSRecordC::read(io_stream) && io_stream.good() && io_stream.getFlag(m_bIsDifference) &&
              io_stream.getByte(measType) && io_stream.getShort(m_sTrvNo) && io_stream.getShort(m_sStnNo) &&
              io_stream.getShort(m_sNumber);
    m_cMeasType = static_cast<signed char>(measType);
    if (m_bStoresCycleAndFace) {
        ok = ok && io_stream.getShort(m_sCycleNo) && io_stream.getShort(m_sFace);
    }
    ok = ok && io_stream.getText(m_szPtId) && io_stream.getDouble(m_dHz) && io_stream.getDouble(m_dV) &&
         io_stream.getDouble(m_dHorizDist) && io_stream.getDouble(m_dSlopeDist) &&
         io_stream.getDouble(m_dReflectorHeight) && io_stream.getDouble(m_dEast) && io_stream.getDouble(m_dNorth) &&
         io_stream.getDouble(m_dHeight);
    QUARLO_ASSERT(isValid());
    return ok;
}

void FSTrvObservationC::setTrvNo(std::int16_t i_sTrvNo)
{
    m_sTrvNo = i_sTrvNo;
    check();
}

void FSTrvObservationC::setStnNo(std::int16_t i_sStnNo)
{
    m_sStnNo = i_sStnNo;
    check();
}

void FSTrvObservationC::setNumber(std::int16_t i_sNumber)
{
    m_sNumber = i_sNumber;
    check();
}

void FSTrvObservationC::setFace(std::int16_t i_sFace)
{
    m_sFace = i_sFace;
    check();
}

void FSTrvObservationC::setCycleNo(std::int16_t i_sCycleNo)
{
    m_sCycleNo = i_sCycleNo;
    check();
}

void FSTrvObservationC::setMeasType(signed char i_cMeasType)
{
    m_cMeasType = i_cMeasType;
    check();
}

void FSTrvObservationC::setPtId(const char* i_pPtId)
{
    copyText(m_szPtId, i_pPtId);
    check();
}

void FSTrvObservationC::setHz(double i_dHz)
{
    m_dHz = i_dHz;
    check();
}

void FSTrvObservationC::setV(double i_dV)
{
    m_dV = i_dV;
    check();
}

void FSTrvObservationC::setHorizDist(double i_dDist)
{
    m_dHorizDist = i_dDist;
    check();
}

void FSTrvObservationC::setSlopeDist(double i_dDist)
{
    m_dSlopeDist = i_dDist;
    check();
}

void FSTrvObservationC::setReflectorHeight(double i_dHeight)
{
    m_dReflectorHeight = i_dHeight;
    check();
}

void FSTrvObservationC::setEast(double i_dEast)
{
    m_dEast = i_dEast;
    check();
}

void FSTrvObservationC::setNorth(double i_dNorth)
{
    m_dNorth = i_dNorth;
    check();
}

void FSTrvObservationC::setHeight(double i_dHeight)
{
    m_dHeight = i_dHeight;
    check();
}

void FSTrvObservationC::setIsDifference(bool i_bDifference)
{
    m_bIsDifference = i_bDifference;
    check();
}

std::int16_t FSTrvObservationC::getTrvNo() const
{
    check();
    return m_sTrvNo;
}

std::int16_t FSTrvObservationC::getStnNo() const
{
    check();
    return m_sStnNo;
}

std::int16_t FSTrvObservationC::getNumber() const
{
    check();
    return m_sNumber;
}

std::int16_t FSTrvObservationC::getFace() const
{
    check();
    return m_sFace;
}

std::int16_t FSTrvObservationC::getCycleNo() const
{
    check();
    return m_sCycleNo;
}

signed char FSTrvObservationC::getMeasType() const
{
    check();
    return m_cMeasType;
}

const char* FSTrvObservationC::getPtId() const
{
    check();
    return m_szPtId;
}

double FSTrvObservationC::getHz() const
{
    check();
    return m_dHz;
}

double FSTrvObservationC::getV() const
{
    check();
    return m_dV;
}

double FSTrvObservationC::getHorizDist() const
{
    check();
    return m_dHorizDist;
}

double FSTrvObservationC::getSlopeDist() const
{
    check();
    return m_dSlopeDist;
}

double FSTrvObservationC::getReflectorHeight() const
{
    check();
    return m_dReflectorHeight;
}

double FSTrvObservationC::getEast() const
{
    check();
    return m_dEast;
}

double FSTrvObservationC::getNorth() const
{
    check();
    return m_dNorth;
}

double FSTrvObservationC::getHeight() const
{
    check();
    return m_dHeight;
}

bool FSTrvObservationC::getIsDifference() const
{
    check();
    return m_bIsDifference;
}

FSTrvMeasC::FSTrvMeasC() : FSTrvObservationC(FS_TRV_MEAS, true) {}

FSTrvMeasC::~FSTrvMeasC() = default;

FSTrvSideShotMeasC::FSTrvSideShotMeasC() : FSTrvObservationC(FS_TRV_SIDESHOT_MEAS, false) {}

FSTrvSideShotMeasC::~FSTrvSideShotMeasC() = default;

// ---------------------------------------------------------------------------
// FSTrvRecordIteratorC

FSTrvRecordIteratorC::FSTrvRecordIteratorC(std::uint8_t i_nType) : m_nType(i_nType) {}

FSTrvRecordIteratorC::~FSTrvRecordIteratorC() = default;

void FSTrvRecordIteratorC::selectRecords()
{
    addTypeFilter(m_nType);
    setDeletedFilter(HIDE_DELETED_AND_MARKED);
}

void FSTrvRecordIteratorC::start(bool i_bAtEnd)
{
    clearJobName();
    selectRecords();
    FSItemIteratorC::start(i_bAtEnd);
}

void FSTrvRecordIteratorC::start(const char* i_pJobName, bool i_bAtEnd)
{
    setJobName(i_pJobName);
    selectRecords();
    FSItemIteratorC::start(i_bAtEnd);
}
