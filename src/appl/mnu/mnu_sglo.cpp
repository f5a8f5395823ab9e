/*
 * Moves settings between the instrument's system values and one shared record that keeps a working
 * and a saved copy. takeSnapshot fills both copies, isChanged compares them, and writeBack writes
 * the working copy only when they differ. FIELDS drives the reading and comparing through member
 * pointers. The compensator is handled beside the table because it folds two status values into
 * one.
 */
#include "appl/mnu/mnu_sglo.h"

#include "appl/com/com_func.h"
#include "appl/com/com_sysval.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

using FieldT = std::int16_t MnuSettingsC::*;

// Ties the number of a system value to the two members that hold it. A row in the table is enough
// to have a value read, saved and compared, but writeBack keeps a list of its own and needs an
// entry too.
struct FieldS {
    std::uint16_t m_id;
    FieldT m_working;
    FieldT m_saved;
};

// Every value that the record copies one to one, in the order of the
// snapshot's reads.
constexpr FieldS FIELDS[] = {
    {204, &MnuSettingsC::m_sUserKey, &MnuSettingsC::m_sSavedUserKey},
    {205, &MnuSettingsC::m_sRecKey, &MnuSettingsC::m_sSavedRecKey},
    {32, &MnuSettingsC::m_sContrast, &MnuSettingsC::m_sSavedContrast},
    {171, &MnuSettingsC::m_sHzDir, &MnuSettingsC::m_sSavedHzDir},
    {76, &MnuSettingsC::m_sRecordDest, &MnuSettingsC::m_sSavedRecordDest},
    {95, &MnuSettingsC::m_sValue95, &MnuSettingsC::m_sSavedValue95},
    {227, &MnuSettingsC::m_sValue227, &MnuSettingsC::m_sSavedValue227},
    {30, &MnuSettingsC::m_sBeep, &MnuSettingsC::m_sSavedBeep},
    {34, &MnuSettingsC::m_sSectorBeep, &MnuSettingsC::m_sSavedSectorBeep},
    {208, &MnuSettingsC::m_sIllumLevel, &MnuSettingsC::m_sSavedIllumLevel},
    {120, &MnuSettingsC::m_sValue120, &MnuSettingsC::m_sSavedValue120},
    {137, &MnuSettingsC::m_sValue137, &MnuSettingsC::m_sSavedValue137},
    {135, &MnuSettingsC::m_sValue135, &MnuSettingsC::m_sSavedValue135},
    {106, &MnuSettingsC::m_sValue106, &MnuSettingsC::m_sSavedValue106},
    {138, &MnuSettingsC::m_sValue138, &MnuSettingsC::m_sSavedValue138},
    {40, &MnuSettingsC::m_sAngleUnit, &MnuSettingsC::m_sSavedAngleUnit},
    {41, &MnuSettingsC::m_sDistUnit, &MnuSettingsC::m_sSavedDistUnit},
    {42, &MnuSettingsC::m_sTempUnit, &MnuSettingsC::m_sSavedTempUnit},
    {43, &MnuSettingsC::m_sPressUnit, &MnuSettingsC::m_sSavedPressUnit},
    {206, &MnuSettingsC::m_sVMode, &MnuSettingsC::m_sSavedVMode},
    {179, &MnuSettingsC::m_sValue179, &MnuSettingsC::m_sSavedValue179},
    {176, &MnuSettingsC::m_sValue176, &MnuSettingsC::m_sSavedValue176},
    {50, &MnuSettingsC::m_sAngleDecimals, &MnuSettingsC::m_sSavedAngleDecimals},
    {55, &MnuSettingsC::m_sAngleStep, &MnuSettingsC::m_sSavedAngleStep},
    {70, &MnuSettingsC::m_sSerial70, &MnuSettingsC::m_sSavedSerial70},
    {71, &MnuSettingsC::m_sSerial71, &MnuSettingsC::m_sSavedSerial71},
    {73, &MnuSettingsC::m_sSerial73, &MnuSettingsC::m_sSavedSerial73},
    {75, &MnuSettingsC::m_sSerial75, &MnuSettingsC::m_sSavedSerial75},
};

// After a failed read the default is returned, not whatever the call may have left in the
// variable.
std::int16_t readShort(std::uint16_t i_id, std::int16_t i_default)
{
    std::int16_t value = i_default;
    return olmetGetSysShort(i_id, &value) == RC_OK ? value : i_default;
}

} // namespace

// The pointer leads to a static object: callers share one record and must not delete it.
MnuSettingsC* getMnuSettings()
{
    static MnuSettingsC s_settings;
    return &s_settings;
}

void MnuSettingsC::takeSnapshot()
{
    m_bNoWriteBack = false;
    // The present working value serves as the default, so a failed read leaves the member as it
    // was.
    for (const FieldS& field : FIELDS) {
        this->*field.m_working = readShort(field.m_id, this->*field.m_working);
    }
    const std::int16_t illumination = readShort(STA_ILLUMINATION, 0);
    const std::int16_t on = readShort(STA_COMPENSATOR, 0);
    const std::int16_t dual = readShort(STA_COMPENSATOR_DUAL, 0);
    // With on = 0 the result is 0 whatever dual holds; on = 1 gives 1 with dual = 0 and 2 with
    // dual = 1. writeBack splits the number again.
    m_sCompensator = on != 0 ? (dual != 0 ? 2 : 1) : 0;
    // A nonzero illumination status takes precedence over the level just read as 208. With the
    // status 0, a level of 3 stays 3, while a level of 0 becomes 1, so the record does not end up
    // with level 0.
    if (illumination != 0) {
        m_sIllumLevel = illumination;
    } else if (m_sIllumLevel == 0) {
        m_sIllumLevel = 1;
    }
    double display = 0.0;
    double value = 0.0;
    // Only the success of the read counts; neither number is used.
    if (olmetGetSysDouble(SYS_SPECIAL_RATES, READ_MODE_STORED, &display, &value) == RC_OK) {
        m_gif9 = true;
    }
    // The saved copy is made after the illumination level is settled, so that adjustment does not
    // count as a change by the user.
    for (const FieldS& field : FIELDS) {
        this->*field.m_saved = this->*field.m_working;
    }
    m_sSavedCompensator = m_sCompensator;
    // Every instrument of this line offers the fine decimal resolutions.
    m_2SecTc = true;
    m_bInstrClass2 = getInstrumentClass() == 2;
}

bool MnuSettingsC::isChanged() const
{
    if (m_bNoWriteBack) {
        return false;
    }
    // The compensator has no row in FIELDS and needs its own comparison.
    if (m_sCompensator != m_sSavedCompensator) {
        return true;
    }
    for (const FieldS& field : FIELDS) {
        if (this->*field.m_working != this->*field.m_saved) {
            return true;
        }
    }
    return false;
}

void MnuSettingsC::writeBack()
{
    if (!isChanged()) {
        return;
    }
    // The reverse of the folding in takeSnapshot: 1 gives on = 1 and dual = 0, 2 gives 1 and 1,
    // anything else 0 and 0.
    const std::int16_t on = m_sCompensator == 1 || m_sCompensator == 2 ? 1 : 0;
    const std::int16_t dual = m_sCompensator == 2 ? 1 : 0;
    // Only the level is changed here: the illumination stays on or off.
    const std::int16_t illumination = readShort(STA_ILLUMINATION, 0) != 0 ? m_sIllumLevel : 0;
    const struct {
        std::uint16_t m_id;
        std::int16_t m_value;
    } writes[] = {
        {204, m_sUserKey},    {205, m_sRecKey},     {171, m_sHzDir},
        {76, m_sRecordDest},  {95, m_sValue95},     {227, m_sValue227},
        {30, m_sBeep},        {34, m_sSectorBeep},  {208, m_sIllumLevel},
        {STA_ILLUMINATION, illumination},           {120, m_sValue120},
        {137, m_sValue137},   {135, m_sValue135},   {106, m_sValue106},
        {138, m_sValue138},   {40, m_sAngleUnit},   {41, m_sDistUnit},
        {STA_FEET_3_DECIMALS, 0}, {42, m_sTempUnit},    {43, m_sPressUnit},
        {206, m_sVMode},      {179, m_sValue179},   {176, m_sValue176},
        {50, m_sAngleDecimals}, {55, m_sAngleStep},
    };
    // The serial values and the compensator pair follow after this loop. The saved copy is not
    // touched, so isChanged goes on reporting the difference until the next snapshot.
    for (const auto& write : writes) {
        olmetSetSysShort(write.m_id, write.m_value);
    }
    writeSerial();
    olmetSetSysShort(STA_COMPENSATOR, on);
    olmetSetSysShort(STA_COMPENSATOR_DUAL, dual);
}

// There is no isChanged test here: a direct call writes the working serial values even if nothing
// differs.
void MnuSettingsC::writeSerial()
{
    if (m_sSerial70 == 1 || m_sSerial70 == 2) {
        // Codes 1 and 2 are expected only where the snapshot could read the special rates.
        QUARLO_ASSERT(m_gif9);
        olmetSetSysShort(STA_BAUD, m_sSerial70);
    } else {
        olmetSetSysShort(STA_BAUD, m_sSerial70);
        olmetSetSysShort(STA_PARITY, m_sSerial71);
    }
    olmetSetSysShort(STA_SERIAL_73, m_sSerial73);
    olmetSetSysShort(STA_ACK_EXPECTED, m_sSerial75);
}

// Works from the saved members, so a snapshot must have been taken before. The working copy keeps
// its edits, and 73 and 75 are not put back.
void MnuSettingsC::restoreSerial()
{
    olmetSetSysShort(STA_PARITY, m_sSavedSerial71);
    olmetSetSysShort(STA_BAUD, m_sSavedSerial70);
}
