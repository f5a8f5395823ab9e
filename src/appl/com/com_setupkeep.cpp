/*
 * Keeps the station, back sight and orientation values found before a set-up changes them, so that
 * they can be written back in parts. keepFound takes the snapshot and giveBack writes the chosen
 * parts of it; noteCircleSet sums the turns of the Hz circle, which giveCircleBack takes back
 * together with the face. noteWritten remembers the station a set-up wrote, for the later question
 * whether it is still in force. A static counter, raised by noteSetUpStored and shared by all
 * keepers, shows that a set-up was stored in between.
 */
#include "appl/com/com_setupkeep.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "appl/com/com_func.h"
#include "appl/com/com_rec.h"
#include "appl/com/sto_values.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

// The read's result is not looked at: the value starts as HUGE_VAL, so a read that leaves it
// untouched gives an unset value.
double readStored(std::uint16_t i_id)
{
    double value = HUGE_VAL;
    sto::readValue(i_id, READ_MODE_STORED, value);
    return value;
}

void readText(std::uint16_t i_id, char (&o_text)[SysTextS::SIZE])
{
    std::snprintf(o_text, sizeof o_text, "%s", SysTextS(i_id).m_sz);
}

// Two readings of one coordinate or height name the same place: both unset,
// or within a twentieth of a millimetre (what a unit's rounding leaves).
bool isSameLength(double i_dA, double i_dB)
{
    constexpr double TOLERANCE = 0.00005;
    // One side set and the other unset is a difference, so a station that gained or lost its
    // height no longer matches.
    if (!isSet(i_dA) || !isSet(i_dB)) {
        return !isSet(i_dA) && !isSet(i_dB);
    }
    return std::fabs(i_dA - i_dB) <= TOLERANCE;
}

// Keeps the first failure of a chain. The write passed as second argument has already run by then,
// so a failure does not stop the writes after it.
RcT firstOf(RcT i_rcSoFar, RcT i_rc)
{
    return i_rcSoFar != RC_OK ? i_rcSoFar : i_rc;
}

RcT writeDouble(std::uint16_t i_id, double i_value)
{
    const RcT rc = olmetSetSysDouble(i_id, i_value, 0);
    QUARLO_ASSERT(RC_NOT_IMPL != rc);
    return rc;
}

} // namespace

std::uint32_t SetUpKeeperC::s_uSetUpStores = 0;

void SetUpKeeperC::keepFound()
{
    SetUpS& g = m_found;
    g = SetUpS();
    readText(SYS_STATION_ID, g.m_strStnId);
    readText(SYS_STATION_CODE, g.m_strStnCode);
    readText(SYS_ORIENTATION_ID, g.m_strOriId);
    readText(SYS_ORIENTATION_CODE, g.m_strOriCode);
    g.m_dEast = readStored(SYS_STATION_EAST);
    g.m_dNorth = readStored(SYS_STATION_NORTH);
    g.m_dHeight = readStored(SYS_STATION_HEIGHT);
    g.m_dstInstrHeight = readStored(SYS_INSTRUMENT_HEIGHT);
    if (olmetGetSysShort(STA_FACE_OF_ORIENTATION, &g.m_sFace) != RC_OK) {
        g.m_sFace = 0;
    }
    g.m_dBkSgtEast = readStored(SYS_BACKSIGHT_EAST);
    g.m_dBkSgtNorth = readStored(SYS_BACKSIGHT_NORTH);
    g.m_dBkSgtHeight = readStored(SYS_BACKSIGHT_HEIGHT);
    g.m_angOrientation = readStored(SYS_ORIENTATION);
    getSystemCoordinates(&g.m_dOriTargetEast, &g.m_dOriTargetNorth, &g.m_dOriTargetHeight);
    // A new snapshot starts the turn sum at zero; turns noted before it are dropped.
    m_bFoundKept = true;
    m_bCircleTurned = false;
    m_angCircleTurn = 0.0;
}

void SetUpKeeperC::forgetFound()
{
    m_bFoundKept = false;
    m_found = SetUpS();
    m_bCircleTurned = false;
    m_angCircleTurn = 0.0;
}

// Goes on after a failed write and returns the first error, so the remaining values are still
// restored. It does not ask m_bFoundKept: the caller must hold a snapshot.
RcT SetUpKeeperC::giveBack(unsigned i_parts) const
{
    const SetUpS& g = m_found;
    RcT rc = RC_OK;
    if ((i_parts & PART_STATION) != 0U) {
        rc = firstOf(rc, writeTextValue(SYS_STATION_ID, g.m_strStnId));
        rc = firstOf(rc, writeTextValue(SYS_STATION_CODE, g.m_strStnCode));
        rc = firstOf(rc, writeDouble(SYS_STATION_EAST, g.m_dEast));
        rc = firstOf(rc, writeDouble(SYS_STATION_NORTH, g.m_dNorth));
        rc = firstOf(rc, writeDouble(SYS_STATION_HEIGHT, g.m_dHeight));
    }
    if ((i_parts & PART_INSTR_HEIGHT) != 0U) {
        rc = firstOf(rc, writeDouble(SYS_INSTRUMENT_HEIGHT, g.m_dstInstrHeight));
    }
    if ((i_parts & PART_BACKSIGHT) != 0U) {
        rc = firstOf(rc, writeDouble(SYS_BACKSIGHT_EAST, g.m_dBkSgtEast));
        rc = firstOf(rc, writeDouble(SYS_BACKSIGHT_NORTH, g.m_dBkSgtNorth));
        rc = firstOf(rc, writeDouble(SYS_BACKSIGHT_HEIGHT, g.m_dBkSgtHeight));
        rc = firstOf(rc, writeTextValue(SYS_ORIENTATION_ID, g.m_strOriId));
        rc = firstOf(rc, writeTextValue(SYS_ORIENTATION_CODE, g.m_strOriCode));
        rc = firstOf(rc, setSystemCoordinates(g.m_dOriTargetEast, g.m_dOriTargetNorth, g.m_dOriTargetHeight));
        rc = firstOf(rc, writeDouble(SYS_ORIENTATION, g.m_angOrientation));
    }
    return rc;
}

void SetUpKeeperC::noteWritten(const char* i_pcStnId, double i_dEast, double i_dNorth, double i_dHeight)
{
    m_bWritten = true;
    std::snprintf(m_strWrittenStnId, sizeof m_strWrittenStnId, "%s", i_pcStnId != nullptr ? i_pcStnId : "");
    m_dWrittenEast = i_dEast;
    m_dWrittenNorth = i_dNorth;
    m_dWrittenHeight = i_dHeight;
    m_recIdLastStation = lastOfType(SysTextS(SYS_CURRENT_JOB).m_sz, FSItemC::FS_STATION);
    // A store counted after this line makes the written station count as replaced, so a set-up's
    // own store has to be counted before noteWritten.
    m_uSetUpStoresAtWrite = s_uSetUpStores;
}

bool SetUpKeeperC::isSetUpStoredSince() const
{
    return s_uSetUpStores != m_uSetUpStoresAtWrite;
}

bool SetUpKeeperC::isOwnStationInForce() const
{
    // The counter decides even when the values agree: the same station stored again is no longer
    // this keeper's own.
    return m_bWritten && !isSetUpStoredSince() && std::strcmp(SysTextS(SYS_STATION_ID).m_sz, m_strWrittenStnId) == 0 &&
           isSameLength(readStored(SYS_STATION_EAST), m_dWrittenEast) &&
           isSameLength(readStored(SYS_STATION_NORTH), m_dWrittenNorth) &&
           isSameLength(readStored(SYS_STATION_HEIGHT), m_dWrittenHeight);
}

bool SetUpKeeperC::isFoundStationInForce() const
{
    // Unlike the test for the own station, this one also compares the instrument height.
    return m_bFoundKept && std::strcmp(SysTextS(SYS_STATION_ID).m_sz, m_found.m_strStnId) == 0 &&
           isSameLength(readStored(SYS_STATION_EAST), m_found.m_dEast) &&
           isSameLength(readStored(SYS_STATION_NORTH), m_found.m_dNorth) &&
           isSameLength(readStored(SYS_STATION_HEIGHT), m_found.m_dHeight) &&
           isSameLength(readStored(SYS_INSTRUMENT_HEIGHT), m_found.m_dstInstrHeight);
}

void SetUpKeeperC::noteCircleSet(double i_angBefore, double i_angSet)
{
    // Each write turns the circle on from where the one before left it.
    m_bCircleTurned = true;
    // Setting 1.0 to 0.25 adds 0.75; setting 0.5 to 2.0 later adds -1.5, leaving -0.75. One unset
    // reading makes the sum unset until it is reset.
    m_angCircleTurn = isSet(i_angBefore) && isSet(i_angSet) && isSet(m_angCircleTurn)
                          ? m_angCircleTurn + (i_angBefore - i_angSet)
                          : HUGE_VAL;
}

void SetUpKeeperC::giveCircleBack()
{
    const double angNow = readStored(SYS_HZ);
    if (m_bCircleTurned && isSet(angNow) && isSet(m_angCircleTurn)) {
        constexpr double FULL_CIRCLE = 2.0 * std::numbers::pi;
        double angBack = std::fmod(angNow + m_angCircleTurn, FULL_CIRCLE);
        // fmod keeps the sign: a reading of 0.2 with a sum of -0.75 gives -0.55, which becomes
        // about 5.73.
        if (angBack < 0.0) {
            angBack += FULL_CIRCLE;
        }
        writeDouble(SYS_HZ, angBack);
    }
    // The face goes back even where the reading could not: a sight in face
    // I then reads the half circle the set-up gave it.
    const RcT rcFace = olmetSetSysShort(STA_FACE_OF_ORIENTATION, m_found.m_sFace);
    QUARLO_ASSERT(RC_OK == rcFace);
    // With the sum cleared, a second call does not turn the circle again.
    m_bCircleTurned = false;
    m_angCircleTurn = 0.0;
}

void SetUpKeeperC::noteSetUpStored()
{
    ++s_uSetUpStores;
}
