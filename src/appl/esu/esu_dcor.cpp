/*
 * Runs three dialogs that edit one shared settings record: the individual ppm, the atmospheric
 * data and the scale factor. The constructors note the record's values and set up the fields;
 * commands from fields and softkeys then arrive in handleUserCmd, which sorts them by sender.
 * Edits go into the record at once, so OK only leaves the dialog, while cancel first writes the
 * noted values back. The atmosphere dialog works on copies in display units, which updateValues
 * rebuilds from the record after each edit; the other two bind their entry field to the record
 * itself.
 */
#include "appl/esu/esu_dcor.h"

#include "appl/com/com_sysval.h"
#include "appl/esu/esu_dset.h"
#include "appl/esu/esu_sett.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/olmetmmi.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

// Shared by the fields and softkeys of all three dialogs, so the command itself says nothing about
// its origin; the handlers must ask for the sender.
UserCmdC s_userCmd(UserCmdC::CMD_USER, 0);

constexpr std::int32_t UNIT_LENGTH = 2;
constexpr std::int32_t UNIT_TEMPERATURE = 6;
constexpr std::int32_t UNIT_PRESSURE = 7;
// The standard values are in the units of the record (hPa, degrees Celsius), not of the display,
// so setStandardAtmos stores them without converting.
constexpr double STANDARD_PRESSURE = 1013.25;
constexpr double STANDARD_TEMPERATURE = 12.0;
constexpr double STANDARD_RELATIVE = 60.0;
constexpr double SCALE_EARTH_RADIUS = 6378000.0;

// The result starts as the input, so a conversion that fails without writing its output hands back
// the unconverted number.
double toDisplay(double i_value, std::int32_t i_unitType)
{
    double value = i_value;
    const RcT retval = olmetConvertToDisplay(0, i_value, i_unitType, &value);
    QUARLO_ASSERT(RC_OK==retval);
    return value;
}

double fromDisplay(double i_value, std::int32_t i_unitType)
{
    double value = i_value;
    const RcT retval = olmetConvertFromDisplay(0, i_value, i_unitType, &value);
    QUARLO_ASSERT(RC_OK==retval);
    return value;
}

std::int16_t readUnit(std::uint16_t i_id)
{
    std::int16_t value = 0;
    const RcT retval = olmetGetSysShort(i_id, &value);
    QUARLO_ASSERT(RC_OK==retval);
    return value;
}

// The limits are in the unit the field shows, so a field whose unit can change needs its own pair
// for each unit.
void setUp(NumericAdgC& io_adg, std::uint8_t i_precision, bool i_bSigned, double i_min, double i_max)
{
    io_adg.setPrecision(i_precision);
    io_adg.setSigned(i_bSigned);
    io_adg.setRange(i_min, i_max);
}

} // namespace

// --- individual ppm ---------------------------------------------------------------

EsuPpmDlgC::EsuPpmDlgC(EsuSettingsC* i_pSettings)
    : EsuDlgC(DIALOG_ID, i_pSettings, getClassName()), m_dSavedPpm(i_pSettings->m_dIndividualPpm),
      m_adgPpm(ADG_PPM, &i_pSettings->m_dIndividualPpm, &s_userCmd), m_softkeys(ADG_SOFTKEYS)
{
    // The field is bound to the record's ppm, which is why handleUserCmd has nothing to do when an
    // entry arrives.
    setUp(m_adgPpm, 0, true, -999.0, 999.0);
    for (SoftkeysAdgC::SoftkeyIdT id : {SK_CANCEL, SK_ATMOS, SK_OK}) {
        m_softkeys.addSoftkey(id, &s_userCmd);
    }
    QUARLO_ASSERT(true == isValid ());
}

EsuPpmDlgC::~EsuPpmDlgC() = default;

void EsuPpmDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType()==UserCmdC::CMD_USER);
    const IdT sender = senderId(io_rpCmd);
    if (sender == ADG_PPM) {
        return;
    }
    if (sender != ADG_SOFTKEYS) {
        QUARLO_ASSERT(false);
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_CANCEL:
        cancelPpm(io_rpCmd);
        return;
    case SK_ATMOS:
        // The ppm entered so far stays in the record. The atmosphere dialog notes it as its own
        // starting value, so a cancel there returns to this entry and not to m_dSavedPpm.
        answerEsuDialog(this, new EsuAtmosDlgC(m_pSettings), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    case SK_OK:
        answerSettingsDialog(io_rpCmd);
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

void EsuPpmDlgC::cancelPpm(CommandC*& io_rpCmd)
{
    m_pSettings->m_dIndividualPpm = m_dSavedPpm;
    answerSettingsDialog(io_rpCmd);
}

// --- atmosphere -------------------------------------------------------------------

EsuAtmosDlgC::EsuAtmosDlgC(EsuSettingsC* i_pSettings)
    : EsuDlgC(DIALOG_ID, i_pSettings, getClassName()), m_dSavedPressure(i_pSettings->m_dPressure),
      m_dSavedTemperature(i_pSettings->m_dTemperature), m_dSavedAtm533(i_pSettings->m_dAtm533),
      m_dSavedRefraction(i_pSettings->m_dRefraction), m_dSavedIndividualPpm(i_pSettings->m_dIndividualPpm),
      m_adgPressure(ADG_PRESSURE, &m_dPressureDisp, &s_userCmd), m_adgHeight(ADG_HEIGHT, &m_dHeightDisp, &s_userCmd),
      m_adgTemperature(ADG_TEMPERATURE, &m_dTemperatureDisp, &s_userCmd), m_adgPpm(ADG_PPM, &m_dAtmPpm, nullptr),
      m_adgRefraction(ADG_REFRACTION, &m_dRefractionDisp, &s_userCmd),
      m_adgHalfRefraction(ADG_HALF_REFRACTION, &m_dHalfRefractionDisp, &s_userCmd),
      m_adgPressureUnit(ADG_PRESSURE_UNIT, &m_pressureUnit, nullptr),
      m_adgHeightUnit(ADG_HEIGHT_UNIT, &m_heightUnit, nullptr),
      m_adgTemperatureUnit(ADG_TEMPERATURE_UNIT, &m_temperatureUnit, nullptr), m_softkeys(ADG_SOFTKEYS)
{
    // Label, decimals and limits are chosen together here; a new unit needs all three, or the
    // field would bound numbers of another unit.
    switch (readUnit(STA_PRESSURE_UNIT)) {
    case OLMET_PRESSURE_MMHG:
        m_pressureUnit.format("%s", "mmHg");
        setUp(m_adgPressure, 0, false, 220.0, 900.0);
        break;
    case OLMET_PRESSURE_MBAR:
        m_pressureUnit.format("%s", "mbar");
        setUp(m_adgPressure, 0, false, 300.0, 1300.0);
        break;
    case OLMET_PRESSURE_INHG:
        m_pressureUnit.format("%s", "inHg");
        // One decimal, because a whole inHg is already about 34 hPa.
        setUp(m_adgPressure, 1, false, 9.0, 38.0);
        break;
    default:
        // The trailing blank brings the text to the four characters of the other pressure units.
        m_pressureUnit.format("%s", "hPa ");
        setUp(m_adgPressure, 0, false, 300.0, 1300.0);
        break;
    }
    // Feet-inches-sixteenths is a feet unit too: the OS takes the height
    // through feet there, so the field must name and bound feet.
    const std::int16_t heightUnit = readUnit(STA_DISTANCE_UNIT);
    if ((heightUnit >= 1 && heightUnit <= 4) || heightUnit == OLMET_DIST_FT_IN_STORED) {
        m_heightUnit.format("%s", "ft");
        // These are the metre limits below, rounded inward: -1990 m is about -6529 ft and 9700 m
        // about 31824 ft.
        setUp(m_adgHeight, 0, true, -6500.0, 31800.0);
    } else {
        m_heightUnit.format("%s", "m ");
        setUp(m_adgHeight, 0, true, -1990.0, 9700.0);
    }
    if (readUnit(STA_TEMPERATURE_UNIT) == OLMET_TEMP_FAHRENHEIT) {
        // The literal is split because a hex escape takes in every hex digit that follows:
        // unsplit, the F (or the C below) would become part of the character code.
        m_temperatureUnit.format("%s", "\xB0" "F");
        // The same span as in Celsius: -50 * 1.8 + 32 = -58 and 70 * 1.8 + 32 = 158.
        setUp(m_adgTemperature, 0, true, -58.0, 158.0);
    } else {
        m_temperatureUnit.format("%s", "\xB0" "C");
        setUp(m_adgTemperature, 0, true, -50.0, 70.0);
    }
    setUp(m_adgPpm, 0, true, -999.0, 999.0);
    setUp(m_adgRefraction, 2, false, 0.06, 0.16);
    // Exactly half the limits of the full value, so an entry within range in one field is within
    // range in the other.
    setUp(m_adgHalfRefraction, 2, false, 0.03, 0.08);
    for (SoftkeysAdgC::SoftkeyIdT id : {SK_CANCEL, SK_OK, SK_STANDARD}) {
        m_softkeys.addSoftkey(id, &s_userCmd);
    }
    QUARLO_ASSERT(true == isValid ());
}

EsuAtmosDlgC::~EsuAtmosDlgC() = default;

void EsuAtmosDlgC::onActivate()
{
    // Has to run before the first edit: it sets m_dAtmRel, which is HUGE_VAL until then and which
    // each later update feeds into the record's m_dAtm533.
    updateValues(true);
}

// Field entries are dealt with in the first switch and leave the command as it is; only cancel and
// OK replace it with an answer.
void EsuAtmosDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType()==UserCmdC::CMD_USER);
    switch (senderId(io_rpCmd)) {
    case ADG_PRESSURE: onPressure(); return;
    case ADG_HEIGHT: onHeight(); return;
    case ADG_TEMPERATURE: onTemperature(); return;
    case ADG_REFRACTION: onRefraction(); return;
    case ADG_HALF_REFRACTION: onHalfRefraction(); return;
    case ADG_SOFTKEYS: break;
    default: QUARLO_ASSERT(false); return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_CANCEL:
        cancelAtmos(io_rpCmd);
        return;
    case SK_STANDARD:
        setStandardAtmos();
        return;
    case SK_OK:
        answerSettingsDialog(io_rpCmd);
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

// Rebuilds the shown values from the record, so a handler only has to store its own input and call
// this. A refraction of 0.14, for example, shows 0.07 as its half.
void EsuAtmosDlgC::updateValues(bool i_bActivation)
{
    EsuSettingsC& settings = *m_pSettings;
    m_dPressureDisp = toDisplay(settings.m_dPressure, UNIT_PRESSURE);
    double height = HUGE_VAL;
    RcT retval = olmetComputeAtmValue1(settings.m_dPressure, &height);
    QUARLO_ASSERT(RC_OK==retval);
    m_dHeightDisp = toDisplay(height, UNIT_LENGTH);
    m_dTemperatureDisp = toDisplay(settings.m_dTemperature, UNIT_TEMPERATURE);
    m_dRefractionDisp = settings.m_dRefraction;
    m_dHalfRefractionDisp = settings.m_dRefraction / 2.0;
    if (i_bActivation) {
        retval = olmetComputeAtmValue3(settings.m_dPressure, settings.m_dAtm533, settings.m_dTemperature, &m_dAtmRel);
    } else {
        // The relative value is held fixed over an edit, so a new pressure or temperature moves
        // m_dAtm533.
        retval = olmetComputeAtm6(settings.m_dPressure, settings.m_dTemperature, m_dAtmRel, &settings.m_dAtm533);
    }
    QUARLO_ASSERT(RC_OK==retval);
    // Comes last because it needs the m_dAtm533 that the branch above may just have changed. The
    // ppm is for display and is not stored in the record.
    retval = olmetComputeAtm7(0, settings.m_dPressure, settings.m_dTemperature, settings.m_dAtm533, &m_dAtmPpm);
    QUARLO_ASSERT(RC_OK==retval);
}

void EsuAtmosDlgC::onPressure()
{
    const double pressure = fromDisplay(m_dPressureDisp, UNIT_PRESSURE);
    double height = HUGE_VAL;
    const RcT retval = olmetComputeAtmValue1(pressure, &height);
    QUARLO_ASSERT(RC_OK==retval);
    m_dHeightDisp = toDisplay(height, UNIT_LENGTH);
    m_pSettings->m_dPressure = pressure;
    updateValues(false);
}

void EsuAtmosDlgC::onHeight()
{
    // The height is only another way to give the pressure, which is what
    // the settings keep.
    const double height = fromDisplay(m_dHeightDisp, UNIT_LENGTH);
    double pressure = HUGE_VAL;
    // Despite its name the call yields the pressure for a height, the reverse of
    // olmetComputeAtmValue1.
    const RcT retval = olmetComputeAtmPpm(height, &pressure);
    QUARLO_ASSERT(RC_OK==retval);
    m_dPressureDisp = toDisplay(pressure, UNIT_PRESSURE);
    m_pSettings->m_dPressure = pressure;
    // This works the height out again from the stored pressure, so the height shown afterwards is
    // the converted one, not the typed digits.
    updateValues(false);
}

void EsuAtmosDlgC::onTemperature()
{
    m_pSettings->m_dTemperature = fromDisplay(m_dTemperatureDisp, UNIT_TEMPERATURE);
    updateValues(false);
}

void EsuAtmosDlgC::onRefraction()
{
    m_pSettings->m_dRefraction = m_dRefractionDisp;
    updateValues(false);
}

void EsuAtmosDlgC::onHalfRefraction()
{
    // The record holds only the full value: an entry of 0.07 is stored as 0.14.
    m_pSettings->m_dRefraction = 2.0 * m_dHalfRefractionDisp;
    updateValues(false);
}

// Touches neither the refraction nor the individual ppm.
void EsuAtmosDlgC::setStandardAtmos()
{
    EsuSettingsC& settings = *m_pSettings;
    settings.m_dPressure = STANDARD_PRESSURE;
    settings.m_dTemperature = STANDARD_TEMPERATURE;
    const RcT retval =
        olmetComputeAtm6(STANDARD_PRESSURE, STANDARD_TEMPERATURE, STANDARD_RELATIVE, &settings.m_dAtm533);
    QUARLO_ASSERT(RC_OK==retval);
    updateValues(false);
}

void EsuAtmosDlgC::cancelAtmos(CommandC*& io_rpCmd)
{
    EsuSettingsC& settings = *m_pSettings;
    settings.m_dPressure = m_dSavedPressure;
    settings.m_dTemperature = m_dSavedTemperature;
    // Must go back together with pressure and temperature, since updateValues(false) rewrites it
    // after each edit, even one of the refraction.
    settings.m_dAtm533 = m_dSavedAtm533;
    settings.m_dRefraction = m_dSavedRefraction;
    settings.m_dIndividualPpm = m_dSavedIndividualPpm;
    answerSettingsDialog(io_rpCmd);
}

// --- scale ------------------------------------------------------------------------

EsuScaleDlgC::EsuScaleDlgC(EsuSettingsC* i_pSettings)
    : EsuDlgC(DIALOG_ID, i_pSettings, getClassName()), m_dSavedScale(i_pSettings->m_dScaleFactor),
      m_adgScalePpm(ADG_SCALE_PPM, &m_dScalePpm, nullptr),
      m_adgScale(ADG_SCALE, &i_pSettings->m_dScaleFactor, &s_userCmd), m_softkeys(ADG_SOFTKEYS)
{
    setUp(m_adgScalePpm, 0, true, -PPM_SHOWN_LIMIT, PPM_SHOWN_LIMIT);
    // Six decimals make the smallest step 0.000001, which is 1 ppm and so matches the whole ppm of
    // the field above.
    setUp(m_adgScale, 6, false, 0.9, 1.1);
    for (SoftkeysAdgC::SoftkeyIdT id : {SK_CANCEL, SK_UNITY, SK_OK}) {
        m_softkeys.addSoftkey(id, &s_userCmd);
    }
    QUARLO_ASSERT(true == isValid ());
}

EsuScaleDlgC::~EsuScaleDlgC() = default;

void EsuScaleDlgC::onActivate()
{
    computeScalePpm();
}

void EsuScaleDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType()==UserCmdC::CMD_USER);
    const IdT sender = senderId(io_rpCmd);
    if (sender == ADG_SCALE) {
        computeScalePpm();
        return;
    }
    if (sender != ADG_SOFTKEYS) {
        QUARLO_ASSERT(false);
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_CANCEL:
        m_pSettings->m_dScaleFactor = m_dSavedScale;
        answerClose(io_rpCmd);
        return;
    case SK_UNITY:
        m_pSettings->m_dScaleFactor = 1.0;
        // The softkey changes the factor without an entry in the scale field, so the ppm has to be
        // worked out here as well.
        computeScalePpm();
        return;
    case SK_OK:
        answerClose(io_rpCmd);
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

void EsuScaleDlgC::answerClose(CommandC*& io_rpCmd)
{
    // This dialog was opened on top of the settings dialog, so it closes itself instead of
    // building a new settings dialog as the other two do.
    answerEsuDialog(this, this, DlgCmdC::MD_CLOSE, io_rpCmd);
}

// Adds two parts that share one earth radius. Only the second takes the scale factor; the first
// rests on m_dValue534, which this dialog does not change.
void EsuScaleDlgC::computeScalePpm()
{
    double a = 0.0;
    double b = 0.0;
    const RcT retval = olmetComputeAtm5(0, m_pSettings->m_dValue534, SCALE_EARTH_RADIUS, &a);
    QUARLO_ASSERT(RC_OK==retval);
    olmetComputeAtm7b(0, m_pSettings->m_dValue535, m_pSettings->m_dScaleFactor, SCALE_EARTH_RADIUS, &b);
    m_dScalePpm = a + b;
}
