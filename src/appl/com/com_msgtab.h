// The message boxes that the programs share, as data: which layout each box
// shows, its softkeys, its beep, its time-out and its fields. The box
// classes (com_msg.h, lvl_lplum.h) are built from these rows, and the UI
// package lays their dialogs out from the same rows, so that a box and its
// layout never disagree. Plain data only: the layout compiler includes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace combox {

// Adget and softkey id of "none".
constexpr std::uint16_t NONE = 2;

enum class BeepE : std::uint8_t { NONE, ALARM, NORMAL, LONG };

enum class FieldE : std::uint8_t { NONE, STRING, DISTANCE };

struct FieldS {
    FieldE m_kind = FieldE::NONE;
    std::uint16_t m_id = 0;
};

struct BoxS {
    const char* m_pcClassName;
    std::uint16_t m_dialogId;
    // NONE: a box without softkeys.
    std::uint16_t m_softkeysId;
    // Answers 1.
    std::int16_t m_sk1;
    // Answers 0; NONE: no second softkey.
    std::int16_t m_sk2;
    BeepE m_beep;
    // Closes the box with 0 after this many ms; 0: waits for an answer.
    std::int32_t m_timeoutMs;
    FieldS m_fields[2];
};

constexpr std::uint16_t X = NONE;
constexpr BeepE ALARM = BeepE::ALARM;
constexpr BeepE QUIET = BeepE::NONE;
constexpr BeepE NORMAL = BeepE::NORMAL;
constexpr BeepE LONG = BeepE::LONG;
constexpr FieldS STRING(std::uint16_t i_id) { return {FieldE::STRING, i_id}; }
constexpr FieldS DISTANCE(std::uint16_t i_id) { return {FieldE::DISTANCE, i_id}; }

// clang-format off
inline constexpr BoxS BOXES[] = {
    // class            dialog softkeys sk 1  sk 2  beep    ms    fields
    // Errors.
    {"ErrMsg6000C",     6000, 6001, 6002, X,    ALARM,  1600, {STRING(6003)}},
    {"ErrMsg6010C",     6010, 6011, 6012, X,    ALARM,  0,    {}},
    {"ErrMsg6020C",     6020, X,    X,    X,    ALARM,  800,  {}},
    {"ErrMsg6030C",     6030, 6031, 6033, 6032, ALARM,  0,    {}},
    {"ErrMsg6040C",     6040, 6041, 6042, X,    ALARM,  0,    {}},
    {"ErrMsg6050C",     6050, 6051, 6052, X,    ALARM,  1600, {}},
    {"ErrMsg6060C",     6060, X,    X,    X,    ALARM,  800,  {}},
    {"ErrMsg6070C",     6070, 6071, 6072, X,    ALARM,  0,    {}},
    {"ErrMsg6080C",     6080, 6081, 6082, X,    ALARM,  1600, {}},
    {"ErrMsg6100C",     6100, X,    X,    X,    ALARM,  800,  {}},
    {"ErrMsg6110C",     6110, 6111, 6112, X,    ALARM,  0,    {}},
    {"ErrMsg6120C",     6120, X,    X,    X,    ALARM,  800,  {}},
    {"ErrMsg6510C",     6510, X,    X,    X,    ALARM,  800,  {}},
    {"ErrMsg6540C",     6540, 6541, 6542, X,    ALARM,  0,    {}},
    {"ErrMsg6590C",     6590, 6591, 6592, 6593, ALARM,  0,    {}},
    // Information and questions.
    {"InfoMsg6090C",    6090, X,    X,    X,    ALARM,  1500, {}},
    {"InfoMsg6410C",    6410, 6411, 6412, X,    ALARM,  0,    {}},
    {"InfoMsg6420C",    6420, X,    X,    X,    ALARM,  800,  {}},
    {"InfoMsg6430C",    6430, 6431, 6432, X,    QUIET,  0,    {}},
    {"InfoMsg6440C",    6440, 6441, 6442, 6443, ALARM,  0,    {}},
    {"InfoMsg6450C",    6450, X,    X,    X,    QUIET,  800,  {DISTANCE(6451), DISTANCE(6452)}},
    {"InfoMsg6500C",    6500, 6501, 6502, 6503, QUIET,  0,    {}},
    {"InfoMsg6520C",    6520, 6521, 6522, 6523, QUIET,  0,    {}},
    {"InfoMsg6530C",    6530, 6531, 6532, X,    QUIET,  800,  {STRING(6533)}},
    {"InfoMsg6550C",    6550, X,    X,    X,    QUIET,  800,  {}},
    {"InfoMsg6555C",    6555, X,    X,    X,    ALARM,  800,  {}},
    // Switch notices.
    {"QteMsg5900C",     5900, 5901, 5902, X,    QUIET,  800,  {}},
    {"QteMsg5905C",     5905, 5906, 5907, X,    QUIET,  800,  {}},
    {"QteMsg5910C",     5910, 5911, 5912, X,    QUIET,  800,  {}},
    {"QteMsg5920C",     5920, X,    X,    X,    QUIET,  800,  {}},
    {"QteMsg5930C",     5930, X,    X,    X,    QUIET,  800,  {}},
    {"QteMsg5940C",     5940, X,    X,    X,    QUIET,  800,  {}},
    {"QteMsg5950C",     5950, X,    X,    X,    QUIET,  800,  {}},
    {"QteMsg5960C",     5960, X,    X,    X,    QUIET,  800,  {}},
    {"QteMsg5970C",     5970, X,    X,    X,    QUIET,  800,  {}},
    // The FNC menu's two.
    {"FncMsg6560C",     6560, X,    X,    X,    QUIET,  1500, {}},
    {"FncMsg6570C",     6570, 6571, 6572, 6573, QUIET,  0,    {}},
    // What the instrument OS reports, the stand-by box and the level box.
    {"ComServiceDlgC",  6200, 6201, 6202, X,    ALARM,  0,    {STRING(6203)}},
    {"ComMsg6210C",     6210, 6211, 6212, X,    ALARM,  0,    {}},
    {"ComMsg6220C",     6220, 6221, 6222, X,    ALARM,  0,    {}},
    {"ComMsg6230C",     6230, 6231, 6232, X,    ALARM,  0,    {}},
    {"ComSleepDlgC",    6240, 6241, 6242, X,    ALARM,  0,    {}},
    {"ComMsg6250C",     6250, 6251, 6252, X,    NORMAL, 500,  {}},
    {"ComMsg6260C",     6260, 6261, 6262, X,    ALARM,  0,    {}},
    {"LvlLplumDlgC",    2300, 2301, 2303, 2302, QUIET,  0,    {}},
    // The measuring programs' notice that a point was taken from the job,
    // which other programs show too.
    {"AreMsg4995C",     4995, X,    X,    X,    QUIET,  1000, {}},
    // Boxes of other programs that the FNC menu shows.
    {"HipMsg3260C",     3260, X,    X,    X,    QUIET,  1600, {}},
    {"HgtMsg5170C",     5170, X,    X,    X,    QUIET,  1600, {}},
    {"EsuMsg1920C",     1920, X,    X,    X,    ALARM,  1500, {}},
    // Leave this step? Reference line, the settings and remote height ask it.
    {"RLiQuitApplDlgC", 6580, 6581, 6582, 6583, QUIET,  0,    {}},
    // Deleting the last record.
    {"DlrMsg3100C",     3100, 3101, 3102, 3103, QUIET,  0,    {}},
    {"DlrMsg3110C",     3110, 3111, 3112, X,    LONG,   1600, {}},
    {"DlrMsg3120C",     3120, 3121, 3122, X,    ALARM,  1600, {}},
    {"DlrMsg3130C",     3130, 3131, 3132, X,    ALARM,  1600, {}},
    {"DlrMsg3140C",     3140, 3141, 3142, X,    ALARM,  1600, {}},
    {"DlrMsg3150C",     3150, X,    X,    X,    ALARM,  1600, {}},
    // Coding.
    {"CseMsg9160C",     9160, X,    X,    X,    ALARM,  800,  {}},
    {"CseMsg9165C",     9165, X,    X,    X,    QUIET,  800,  {}},
    {"CseMsg9200C",     9200, X,    X,    X,    QUIET,  800,  {}},
    {"CseMsg9205C",     9205, X,    X,    X,    QUIET,  800,  {}},
    {"CseMsg9150C",     9150, X,    X,    X,    QUIET,  800,  {}},
    {"CseMsg9155C",     9155, X,    X,    X,    QUIET,  800,  {}},
    {"CseMsg9170C",     9170, 9171, 9172, X,    QUIET,  0,    {}},
    {"CseMsg9175C",     9175, X,    X,    X,    QUIET,  800,  {}},
    {"CseMsg9180C",     9180, X,    X,    X,    QUIET,  800,  {}},
    {"CseMsg9185C",     9185, X,    X,    X,    QUIET,  800,  {}},
    {"CseMsg9190C",     9190, 9191, 9192, X,    QUIET,  0,    {}},
    // Offsets.
    {"O3dMsg5430C",     5430, X,    X,    X,    QUIET,  1600, {}},
    {"O3dMsg5440C",     5440, X,    X,    X,    QUIET,  800,  {}},
};
// clang-format on

// The row of a dialog id in a box table, this one or a program's; a missing
// one stops the build where it is used.
template <class RowT, std::size_t N>
consteval const RowT& rowOf(const RowT (&i_table)[N], std::uint16_t i_dialogId)
{
    for (const RowT& row : i_table) {
        if (row.m_dialogId == i_dialogId) {
            return row;
        }
    }
    throw "no box with this dialog id";
}

consteval const BoxS& box(std::uint16_t i_dialogId)
{
    return rowOf(BOXES, i_dialogId);
}

constexpr std::span<const BoxS> boxes()
{
    return BOXES;
}

} // namespace combox
