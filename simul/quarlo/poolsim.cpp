#include "quarlo/poolsim.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

// The pools are made on first use and kept for the life of the process: a
// worker thread that is still running while the process ends may still
// read them.

StaPoolSimC* StaPoolSimC::getInstance()
{
    static StaPoolSimC* const s_pTheStaPoolSim = new StaPoolSimC();
    return s_pTheStaPoolSim;
}

StaPoolSimC::EntryT* StaPoolSimC::getEntry(std::uint16_t i_id)
{
    return i_id < NOF_ENTRIES ? &m_entries[i_id] : nullptr;
}

void StaPoolSimC::setDefaults()
{
    m_entries.fill(EntryT{0, NO_MAXIMUM, FLAG_ATTR0 | FLAG_ATTR1});
    m_entries[40].maximum = 3;  // angle unit
    m_entries[41].maximum = 7;  // distance unit
    m_entries[103].value = 1;
    // A delivered instrument sounds its beeps and records with the record
    // keys: the refusals of the programs are alarm beeps, and REC records.
    m_entries[30].value = 1;   // beeps on
    m_entries[205].value = 1;  // record keys measure and record
    // 9600 baud, which the communication settings show for a rate they do
    // not offer: started there, leaving them unchanged changes nothing.
    m_entries[70].value = 6;
}

SysValueT* TypedPoolSimC::getEntry(std::uint16_t i_id)
{
    return i_id < m_entries.size() ? &m_entries[i_id] : nullptr;
}

void TypedPoolSimC::setCommonDefaults()
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        SysValueT& entry = m_entries[i];
        entry = SysValueT{};
        entry.id = static_cast<std::int32_t>(i);
        entry.unitType = UNIT_COORD;
        entry.bAttr1 = 1;
        entry.bAttr2 = 1;
    }
}

void TypedPoolSimC::setNumber(std::uint16_t i_id, std::int32_t i_unitType, double i_value)
{
    m_entries[i_id].unitType = i_unitType;
    m_entries[i_id].value = i_value;
}

void TypedPoolSimC::setText(std::uint16_t i_id, const char* i_pText)
{
    SysValueT& entry = m_entries[i_id];
    entry.unitType = UNIT_TEXT;
    std::memset(entry.text, 0, sizeof entry.text);
    std::strncpy(entry.text, i_pText, SysValueT::MAX_TEXT);
}

SysPoolSimC* SysPoolSimC::getInstance()
{
    static SysPoolSimC* const s_pTheSysPoolSim = new SysPoolSimC();
    return s_pTheSysPoolSim;
}

void SysPoolSimC::keepLastDistance(const std::array<double, NOF_DISTANCE_VALUES>& i_values)
{
    m_lastDistance = i_values;
    m_bLastDistanceHeld = true;
}

namespace {

// The place of a value among those kept of the last distance; none for
// another value.
std::optional<std::size_t> lastDistanceSlot(std::uint16_t i_id)
{
    const auto* const pFound = std::find(SysPoolSimC::DISTANCE_IDS.begin(), SysPoolSimC::DISTANCE_IDS.end(), i_id);
    if (pFound == SysPoolSimC::DISTANCE_IDS.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(pFound - SysPoolSimC::DISTANCE_IDS.begin());
}

} // namespace

bool SysPoolSimC::getLastDistanceValue(std::uint16_t i_id, double& o_value) const
{
    const std::optional<std::size_t> slot = lastDistanceSlot(i_id);
    if (!m_bLastDistanceHeld || !slot) {
        return false;
    }
    o_value = m_lastDistance[*slot];
    return true;
}

void SysPoolSimC::overrideLastDistance(std::uint16_t i_id, double i_value)
{
    if (const std::optional<std::size_t> slot = lastDistanceSlot(i_id)) {
        m_lastDistance[*slot] = i_value;
    }
}

namespace {

// The additive constants of the standard prisms, by prism type: round,
// mini, flat, long range, reflector tape, 360 and mini 360. The 360 prism,
// which the first start selects, has the constant that value 58 starts
// with.
constexpr std::array<double, 8> PRISM_CONSTANTS{HUGE_VAL, 0.0, 0.0175, 0.0344, 0.0, 0.0344, 0.004, 0.030};
constexpr double START_PRISM_CONSTANT = 0.004;

// What the start sight measured: the slope and horizontal distance and
// the height difference.
struct StartValueT {
    std::uint16_t id;
    std::int32_t unitType;
    double value;
};
constexpr std::array<StartValueT, 3> START_SIGHT{{
    {31, TypedPoolSimC::UNIT_LENGTH, 1010.4},
    {32, TypedPoolSimC::UNIT_LENGTH, 1000.0},
    {33, TypedPoolSimC::UNIT_LENGTH, 300.4},
}};

} // namespace

void SysPoolSimC::measureStartSight()
{
    // A value written since (a program, the host) stands.
    for (const StartValueT& start : START_SIGHT) {
        SysValueT* const pEntry = getEntry(start.id);
        if (!(pEntry->value < HUGE_VAL)) {
            pEntry->value = start.value;
        }
    }
}

double SysPoolSimC::getPrismConstant(std::int16_t i_type) const
{
    if (i_type == 0) {
        return m_userPrismConstant;
    }
    return i_type > 0 && static_cast<std::size_t>(i_type) < PRISM_CONSTANTS.size() ? PRISM_CONSTANTS[i_type]
                                                                                     : HUGE_VAL;
}

void SysPoolSimC::setDefaults()
{
    setCommonDefaults();
    m_bLastDistanceHeld = false;
    // Prism type 0 (status 130 starts at 0): value 58 is the user's constant.
    m_userPrismConstant = START_PRISM_CONSTANT;
    for (std::uint16_t id : {31, 32, 33, 81, 82, 83, 520, 521}) {
        getEntry(id)->bMeasured = 1;
    }
    setText(11, "A1");                                // point id
    setText(16, "");                                  // the station's text, PUT/16 with 84-88
    setNumber(21, UNIT_ANGLE, 0.7853981633975);       // Hz
    setNumber(22, UNIT_ANGLE, 1.0471975511966667);    // V
    for (const StartValueT& start : START_SIGHT) {
        setNumber(start.id, start.unitType, start.value);
    }
    setNumber(58, UNIT_LENGTH, START_PRISM_CONSTANT); // prism additive constant
    setText(72, "Ori");                               // orientation text
    setNumber(81, UNIT_COORD, 591.0);                 // target easting
    setNumber(82, UNIT_COORD, 441.0);                 // target northing
    setNumber(83, UNIT_LENGTH, 30.0);                 // target height
    setNumber(84, UNIT_COORD, 0.0);                   // station easting
    setNumber(85, UNIT_COORD, 0.0);                   // station northing
    setNumber(86, UNIT_LENGTH, 0.0);                  // station height
    setNumber(87, UNIT_LENGTH, 1.5);                  // reflector height
    setNumber(88, UNIT_LENGTH, 1.4);                  // instrument height
    // The ppm terms, all in force from the settings below (which give 0):
    // 523 the distance meter's own correction, atmospheric ppm plus the
    // individual ppm (525); 524 the scale, the height reduction plus the
    // projection scale; 522 their sum, the total that every reduction
    // applies (horizontal distance x (1 + (523 + 524) 1e-6)) and that the
    // corrections record carries. The EDM set-up rewrites all three when it
    // applies its settings, so that what its dialogs show is what is used.
    setNumber(522, UNIT_NUMBER, 0.0);                 // total ppm
    setNumber(523, UNIT_NUMBER, 0.0);                 // atmospheric + individual ppm
    setNumber(524, UNIT_NUMBER, 0.0);                 // scale ppm
    // The standard atmosphere (1013.25 hPa, 12 degrees C, the vapour
    // pressure of 60 % humidity), height 0 and scale factor 1: 0 ppm until
    // the EDM set-up applies other values, which the pool then keeps.
    setNumber(531, UNIT_NUMBER, POOLSIM_START_PRESSURE);    // pressure, hPa
    setNumber(532, UNIT_NUMBER, POOLSIM_START_TEMPERATURE); // temperature, degrees C
    setNumber(533, UNIT_NUMBER, POOLSIM_START_VAPOUR);      // vapour pressure, hPa
    setNumber(534, UNIT_NUMBER, 0.0);                 // height above the sea
    setNumber(535, UNIT_NUMBER, 0.0);                 // distance from the central meridian
    setNumber(536, UNIT_NUMBER, 1.0);                 // scale factor
    setNumber(537, UNIT_NUMBER, 6378000.0);           // earth radius
    setNumber(538, UNIT_NUMBER, 0.13);                // refraction coefficient
    setText(912, "S0");                               // station id
    setText(913, "");                                 // job name
}

TempPoolSimC* TempPoolSimC::getInstance()
{
    static TempPoolSimC* const s_pTheTempPoolSim = new TempPoolSimC();
    return s_pTheTempPoolSim;
}

namespace {
constexpr std::uint16_t FIRST_FLAG_ITEM = 1000;
constexpr std::uint16_t ANGLE_FLAG_WORD = 1004;
// The programs' flags end here; the publishers' words go on from it.
constexpr std::uint16_t FIRST_HIGH_WORD = 1024;
} // namespace

void TempPoolSimC::setDefaults()
{
    setCommonDefaults();
    // A data word (below 1000, and the angle flag word 1004) that nobody has
    // published holds no value: an OS formatter leaves it out of a line
    // instead of sending 0. The items from 1000 on are the programs' flags.
    for (std::uint16_t id = 0; id < FIRST_FLAG_ITEM; ++id) {
        getEntry(id)->value = HUGE_VAL;
    }
    getEntry(ANGLE_FLAG_WORD)->value = HUGE_VAL;
    for (std::size_t id = FIRST_HIGH_WORD; id < size(); ++id) {
        getEntry(static_cast<std::uint16_t>(id))->value = HUGE_VAL;
    }
    setNumber(24, UNIT_ANGLE, 0.7853981633975);
    setNumber(34, UNIT_LENGTH, 10.0);
    setNumber(81, UNIT_COORD, 5900000.0);
    setNumber(82, UNIT_COORD, 4400000.0);
    setNumber(83, UNIT_LENGTH, 500.0);
}
