// The instrument's numbered values as the simulator keeps them: 16-bit
// status values, typed system values and temporary items. The status and
// system pools have 1024 entries indexed by the value id; the temporary pool
// holds every data word the record publishers write, up to 2069. Each starts
// from fixed defaults and is never saved. The access functions are in
// splsimul.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The atmosphere the system pool starts with (values 531 to 533): the
// standard atmosphere of the distance meter, 1013.25 hPa, 12 degrees C and
// the vapour pressure in hPa of 60 % humidity there. The atmospheric ppm is
// 0 at it, as on the instrument before anything is set.
constexpr double POOLSIM_START_PRESSURE = 1013.25;
constexpr double POOLSIM_START_TEMPERATURE = 12.0;
constexpr double POOLSIM_START_VAPOUR = 8.411279814524;

class StaPoolSimC {
public:
    static constexpr std::uint16_t NOF_ENTRIES = 1024;
    static constexpr std::uint16_t NO_MAXIMUM = 0xFFFF;
    // Bits 0 and 1 are attributes that are only reported; bit 15 locks the value.
    static constexpr std::uint16_t FLAG_ATTR0 = 0x0001;
    static constexpr std::uint16_t FLAG_ATTR1 = 0x0002;
    static constexpr std::uint16_t FLAG_READ_ONLY = 0x8000;

    struct EntryT {
        std::int16_t value;
        std::uint16_t maximum;
        std::uint16_t flags;
    };

    static StaPoolSimC* getInstance();

    // None for ids of 1024 and more.
    EntryT* getEntry(std::uint16_t i_id);
    void setDefaults();

private:
    StaPoolSimC() { setDefaults(); }

    std::array<EntryT, NOF_ENTRIES> m_entries;
};

// Entry of the system pool and of the temporary pool.
struct SysValueT {
    static constexpr std::size_t MAX_TEXT = 17; // characters, without the terminator

    std::int32_t id;
    std::int32_t unitType;
    char text[24];
    double value;
    std::int32_t bMeasured; // a read of this value consumes the pending measurement
    std::int32_t bAttr1;
    std::int32_t bAttr2;
    std::uint8_t flagByte;
};

class TypedPoolSimC {
public:
    // Unit types of typed values.
    static constexpr std::int32_t UNIT_TEXT = 0;
    static constexpr std::int32_t UNIT_ANGLE = 1;  // radians
    static constexpr std::int32_t UNIT_LENGTH = 2; // metres
    static constexpr std::int32_t UNIT_NUMBER = 4;
    static constexpr std::int32_t UNIT_COORD = 5;  // metres, never converted
    static constexpr std::int32_t UNIT_TEMPERATURE = 6; // degrees Celsius (conversion argument)
    static constexpr std::int32_t UNIT_PRESSURE = 7;    // hPa (conversion argument)
    static constexpr std::int32_t UNIT_HZ = 8;     // conversion argument only

    // None for ids beyond the pool.
    SysValueT* getEntry(std::uint16_t i_id);
    std::size_t size() const { return m_entries.size(); }

protected:
    explicit TypedPoolSimC(std::size_t i_entries) : m_entries(i_entries) {}
    void setCommonDefaults();
    void setNumber(std::uint16_t i_id, std::int32_t i_unitType, double i_value);
    void setText(std::uint16_t i_id, const char* i_pText);

private:
    std::vector<SysValueT> m_entries;
};

class SysPoolSimC : public TypedPoolSimC {
public:
    static constexpr std::uint16_t NOF_ENTRIES = 1024;

    static SysPoolSimC* getInstance();
    void setDefaults();

    // The values of the last successful distance measurement, which the
    // plain reads (read mode 23) answer while that distance is held: Hz, V
    // and the values that come with a distance (31-33, 81-83).
    static constexpr std::size_t NOF_DISTANCE_VALUES = 8;
    static constexpr std::array<std::uint16_t, NOF_DISTANCE_VALUES> DISTANCE_IDS{21, 22, 31, 32, 33, 81, 82, 83};
    void keepLastDistance(const std::array<double, NOF_DISTANCE_VALUES>& i_values);
    void dropLastDistance() { m_bLastDistanceHeld = false; }
    // A value written from outside the theodolite model (a program, the
    // host) is what the plain reads give from then on.
    void overrideLastDistance(std::uint16_t i_id, double i_value);
    // False when no distance is held or the id is not one of DISTANCE_IDS.
    bool getLastDistanceValue(std::uint16_t i_id, double& o_value) const;
    // The values that only a distance measures (31-33, 81-83): every read
    // of them answers from the last distance while it is held.
    static bool isMeasuredValue(std::uint16_t i_id)
    {
        return (i_id >= 31 && i_id <= 33) || (i_id >= 81 && i_id <= 83);
    }

    // The start sight measured again: its distances (31-33) as the pool
    // starts with them, where a value is unset; the target stays as it is.
    void measureStartSight();

    // The additive constant (value 58) of prism type i_type (status 130):
    // a fixed one for each standard prism, the user's own for type 0.
    // HUGE_VAL for a type the instrument does not know.
    double getPrismConstant(std::int16_t i_type) const;
    // The user's constant, which a write of 58 under prism type 0 sets.
    void setUserPrismConstant(double i_value) { m_userPrismConstant = i_value; }

private:
    SysPoolSimC() : TypedPoolSimC(NOF_ENTRIES) { setDefaults(); }

    std::array<double, NOF_DISTANCE_VALUES> m_lastDistance{};
    bool m_bLastDistanceHeld = false;
    double m_userPrismConstant = 0.0;
};

class TempPoolSimC : public TypedPoolSimC {
public:
    // Ids 0 to 2069: the date and time word of the publishers is the last.
    static constexpr std::uint16_t NOF_ENTRIES = 2070;

    static TempPoolSimC* getInstance();
    void setDefaults();

private:
    TempPoolSimC() : TypedPoolSimC(NOF_ENTRIES) { setDefaults(); }
};
