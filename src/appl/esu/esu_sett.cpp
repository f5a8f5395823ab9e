/*
 * Keeps two sets of EDM values, the working ones and the saved ones, and moves them between the
 * instrument and the dialogs. load fills both sets and has to run first; hasChanged compares them
 * within tolerances, and apply writes working values back. apply also needs the saved set, to see
 * whether the mode moved into or out of the range 6 to 9.
 */
#include "appl/esu/esu_sett.h"

#include "appl/com/com_func.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "lib_mmi/olmetiwrp.h"

namespace {

constexpr std::uint8_t INTERNAL_UNITS = 0;

// Serves both reflector heights and the refraction.
constexpr double TOL_LENGTH = 0.0001;
// The field takes the constant in steps of 0.1 mm: a step must count as a
// change whichever way the millimetres round in metres, and half of one
// (what the field cannot show) must not.
constexpr double TOL_PRISM_CONSTANT = 0.000075;
// Serves pressure, temperature, the individual ppm and the values 533, 534 and 535.
constexpr double TOL_ATMOS = 0.01;
constexpr double TOL_SCALE = 1e-7;

// A value that cannot be read leaves the field as it was.
void readDouble(std::uint16_t i_id, double& io_value)
{
    double display = 0.0;
    double value = 0.0;
    if (olmetGetSysDouble(i_id, READ_MODE_STORED, &display, &value) == RC_OK) {
        io_value = value;
    }
}

bool differs(double i_current, double i_saved, double i_tolerance)
{
    // A difference has to exceed the tolerance. Two unset values (HUGE_VAL) count as equal, while
    // an unset one against a finite one counts as a change.
    return i_current > i_saved + i_tolerance || i_current < i_saved - i_tolerance;
}

} // namespace

std::int16_t EsuSettingsC::normalizedEdmMode(std::int16_t i_mode)
{
    switch (i_mode) {
    case 0:
    case 1:
    case 5:
    case 6:
    case 7:
    case 9:
    case 10:
        return i_mode;
    // Mode 8 leaves the range 6 to 9 here, so after loading it apply sees a change of class.
    case 4:
    case 8:
        return 5;
    // Takes in 2 and 3, and also the -1 that stands in the field when no mode could be read.
    default:
        return 0;
    }
}

void EsuSettingsC::load()
{
    olmetGetSysShort(STA_EDM_MODE, &m_sEdmMode);
    olmetGetSysShort(STA_PRISM_TYPE, &m_sPrismType);
    readDouble(SYS_PRISM_CONSTANT, m_dPrismConst);
    decodeValue422(&m_dUserConst, &m_dUserConst6to9);
    readDouble(SYS_REFLECTOR_HEIGHT, m_dReflHeight);
    readDouble(SYS_OTHER_REFLECTOR_HEIGHT, m_dOtherReflHeight);
    // Copied from the working fields and not read a second time, so both sets agree even where a
    // read failed.
    m_sSavedEdmMode = m_sEdmMode;
    m_sSavedPrismType = m_sPrismType;
    m_dSavedPrismConst = m_dPrismConst;
    m_dSavedUserConst = m_dUserConst;
    m_dSavedUserConst6to9 = m_dUserConst6to9;
    m_dSavedReflHeight = m_dReflHeight;
    m_dSavedOtherReflHeight = m_dOtherReflHeight;
    // After saving: a mode that was normalised counts as a change, so that
    // leaving writes the mode the instrument really measures in.
    m_sEdmMode = normalizedEdmMode(m_sEdmMode);

    olmetGetSysShort(STA_PARAM_36, &m_sSwitch36);
    olmetGetSysShort(STA_SWITCH_35, &m_sSwitch35);
    readDouble(SYS_HEIGHT_SCALE_INPUT, m_dValue534);
    readDouble(SYS_PROJECTION_SCALE_INPUT, m_dValue535);
    readDouble(SYS_SCALE_FACTOR, m_dScaleFactor);
    readDouble(SYS_PRESSURE, m_dPressure);
    readDouble(SYS_TEMPERATURE, m_dTemperature);
    readDouble(SYS_ATMOS_533, m_dAtm533);
    readDouble(SYS_REFRACTION, m_dRefraction);
    readDouble(SYS_INDIVIDUAL_PPM, m_dIndividualPpm);
    m_sSavedSwitch36 = m_sSwitch36;
    m_sSavedSwitch35 = m_sSwitch35;
    m_dSavedValue534 = m_dValue534;
    m_dSavedValue535 = m_dValue535;
    m_dSavedScaleFactor = m_dScaleFactor;
    m_dSavedPressure = m_dPressure;
    m_dSavedTemperature = m_dTemperature;
    m_dSavedAtm533 = m_dAtm533;
    m_dSavedRefraction = m_dRefraction;
    m_dSavedIndividualPpm = m_dIndividualPpm;

    m_bInstrClass2 = getInstrumentClass() == 2;
    m_bCancelled = false;
}

bool EsuSettingsC::hasChanged() const
{
    if (m_sEdmMode != m_sSavedEdmMode || m_sPrismType != m_sSavedPrismType || m_sSwitch36 != m_sSavedSwitch36 ||
        m_sSwitch35 != m_sSavedSwitch35) {
        return true;
    }
    const struct {
        double current;
        double saved;
        double tolerance;
    } doubles[] = {
        {m_dPrismConst, m_dSavedPrismConst, TOL_PRISM_CONSTANT},
        {m_dReflHeight, m_dSavedReflHeight, TOL_LENGTH},
        {m_dOtherReflHeight, m_dSavedOtherReflHeight, TOL_LENGTH},
        {m_dRefraction, m_dSavedRefraction, TOL_LENGTH},
        {m_dValue534, m_dSavedValue534, TOL_ATMOS},
        {m_dValue535, m_dSavedValue535, TOL_ATMOS},
        {m_dPressure, m_dSavedPressure, TOL_ATMOS},
        {m_dTemperature, m_dSavedTemperature, TOL_ATMOS},
        {m_dAtm533, m_dSavedAtm533, TOL_ATMOS},
        {m_dIndividualPpm, m_dSavedIndividualPpm, TOL_ATMOS},
        {m_dScaleFactor, m_dSavedScaleFactor, TOL_SCALE},
    };
    // With a tolerance of 0.01, a temperature going from 20 to 20.005 is no change, and one going
    // to 20.02 is.
    for (const auto& value : doubles) {
        if (differs(value.current, value.saved, value.tolerance)) {
            return true;
        }
    }
    return false;
}

void EsuSettingsC::apply() const
{
    // This value and the earth radius are no fields of the class. They are fetched because the
    // atmospheric calls at the end take them, and count as 0 when they cannot be read.
    double value539 = 0.0;
    readDouble(SYS_REFRACTION_539, value539);
    const auto n = static_cast<std::int16_t>(value539);
    double earthRadius = 0.0;
    readDouble(SYS_EARTH_RADIUS, earthRadius);

    olmetSetSysShort(STA_EDM_MODE, m_sEdmMode);
    olmetSetSysShort(STA_PRISM_TYPE, m_sPrismType);
    olmetSetSysDouble(SYS_REFLECTOR_HEIGHT, m_dReflHeight, INTERNAL_UNITS);

    // The instrument derives the constant of a fixed prism type itself.
    double userConst = m_dUserConst;
    double userConst6to9 = m_dUserConst6to9;
    const bool b6to9 = isMode6to9(m_sEdmMode);
    // Prism type 0 takes its constant from the user, and it belongs to the class of the mode: in
    // mode 7 it replaces userConst6to9, in mode 1 userConst. The other one keeps its loaded value,
    // and both are encoded together below.
    if (m_sPrismType == 0) {
        (b6to9 ? userConst6to9 : userConst) = m_dPrismConst;
        olmetSetSysDouble(SYS_PRISM_CONSTANT, m_dPrismConst, INTERNAL_UNITS);
    }
    encodeValue422(userConst, userConst6to9);

    // The class that was left keeps its settings for the FNC switch back.
    if (b6to9 != isMode6to9(m_sSavedEdmMode)) {
        // Going from mode 1 to 7 stores mode 1 with its saved prism type and reflector height as
        // the other set; going from 1 to 5 stores nothing here.
        olmetSetSysShort(STA_OTHER_EDM_MODE, m_sSavedEdmMode);
        olmetSetSysShort(STA_OTHER_PRISM_TYPE, m_sSavedPrismType);
        olmetSetSysDouble(SYS_OTHER_REFLECTOR_HEIGHT, m_dSavedReflHeight, INTERNAL_UNITS);
    }

    // Takes the result of each of the four calls below, and nothing reads it.
    double unused = 0.0;
    olmetComputeAtm5(1, m_dValue534, earthRadius, &unused);
    olmetComputeAtm7b(1, m_dValue535, m_dScaleFactor, earthRadius, &unused);
    olmetSetSysDouble(SYS_INDIVIDUAL_PPM, m_dIndividualPpm, INTERNAL_UNITS);
    olmetComputeAtm7(1, m_dPressure, m_dTemperature, m_dAtm533, &unused);
    olmetComputeAtm6b(1, earthRadius, m_dRefraction, n, &unused);
}

bool EsuSettingsC::recordCorrections() const
{
    // The leading colons reach the global function; without them the name would find this member,
    // which takes no arguments.
    return ::recordCorrections(m_cApplId, 0, false);
}
