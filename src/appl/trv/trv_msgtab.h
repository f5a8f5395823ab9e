// The traverse's message boxes as data: the layout each box shows, its
// softkeys, its time-out and its number fields. The box classes
// (trv_msg.h) and the traverse set of the UI package are both made from
// these rows. Plain data only: the layout compiler includes it.
#pragma once

#include <cstdint>
#include <iterator>
#include <span>

#include "appl/com/com_msgtab.h"

namespace trvbox {

// Softkey id of "none".
constexpr std::int16_t X = 2;
constexpr int MAX_FIELDS = 4;

struct BoxS {
    const char* m_pcClassName;
    std::uint16_t m_dialogId;
    std::uint16_t m_softkeysId;
    // Answers 1.
    std::int16_t m_sk1;
    // Answers 0; X: none.
    std::int16_t m_sk2;
    // Closes the box with 0 after this many ms; 0: waits for an answer.
    std::int32_t m_timeoutMs;
    // Number fields in ascending id order; 0 ends the list.
    std::uint16_t m_fields[MAX_FIELDS];
};

// clang-format off
inline constexpr BoxS BOXES[] = {
    // class                        dialog softkeys sk 1  sk 2   ms    fields
    {"TrvErrorManualEntryDlgC",     12760, 12761, 12762, X,     0,    {}},
    {"TrvRecordDlgC",               12770, 12771, 12772, X,     800,  {}},
    {"TrvNotSetDlgC",               12775, 12776, 12777, X,     0,    {}},
    {"TrvStnNotSetDlgC",            12780, 12781, 12782, X,     0,    {}},
    {"TrvStnNotFinishedDlgC",       12785, 12786, 12787, X,     0,    {}},
    {"TrvExistedDlgC",              12790, 12791, 12792, X,     800,  {}},
    {"TrvExceedMaxTgNumDlgC",       12795, 12796, 12797, X,     0,    {}},
    {"TrvCmpClosureResultDlgC",     12810, 12811, 12812, X,     800,  {}},
    {"TrvInvalidMeasDlgC",          12815, 12816, 12817, X,     0,    {}},
    {"TrvStnAdjSaveSucDlgC",        12820, 12821, 12822, X,     0,    {}},
    {"TrvStnAdjSaveFailDlgC",       12825, 12826, 12827, X,     0,    {}},
    {"TrvStartNextCycleDlgC",       12830, 12831, 12832, X,     800,  {}},
    {"TrvWrongTgAimedDlgC",         12835, 12836, 12837, X,     0,    {}},
    {"TrvOutOfTolOf2CDlgC",         12840, 12845, 12846, 12847, 0,    {12841, 12842, 12843, 12844}},
    {"TrvOutOfTolOf2XDlgC",         12975, 12979, 12980, 12981, 0,    {12976, 12977, 12978}},
    {"TrvOutOfTolOfRndDlgC",        12848, 12849, 12850, 12851, 0,    {}},
    {"TrvOutOfTolOfCyclesDlgC",     12852, 12856, 12857, 12858, 0,    {12853, 12854, 12855}},
    {"TrvOutOfVTolOfCyclesDlgC",    12982, 12986, 12987, 12988, 0,    {12983, 12984, 12985}},
    {"TrvStnExistedDlgC",           12859, 12860, 12861, X,     800,  {}},
    {"TrvMeasExistedDlgC",          12862, 12863, 12864, X,     800,  {}},
    {"TrvResultExistedDlgC",        12865, 12866, 12867, X,     800,  {}},
    {"TrvChangeFaceDlgC",           12870, 12871, 12872, X,     0,    {}},
    {"TrvCantMeasOnFaceIDlgC",      12800, 12801, 12802, X,     0,    {}},
    {"TrvCantMeasOnFaceIIDlgC",     12805, 12806, 12807, X,     0,    {}},
    {"TrvUnknownDlgC",              12875, 12876, 12877, X,     0,    {}},
    {"TrvExtractFixPtErrDlgC",      12880, 12881, 12882, X,     0,    {}},
    {"TrvExtractStnErrDlgC",        12885, 12886, 12887, X,     0,    {}},
    {"TrvExtractMeasErrDlgC",       12890, 12891, 12892, X,     0,    {}},
    {"TrvFixPtExistDlgC",           12895, 12896, 12897, X,     800,  {}},
    {"TrvInvalidCycleNrDlgC",       12920, 12921, 12922, X,     0,    {}},
    {"TrvCycleNrNotChgDlgC",        12925, 12926, 12927, X,     0,    {}},
    {"TrvCmpAdjMeasNowDlgC",        12930, 12931, 12932, X,     800,  {}},
    {"TrvMakeAdjOrNotDlgC",         12935, 12936, 12937, 12938, 0,    {}},
    {"TrvStnNotOrientedDlgC",       12940, 12941, 12942, X,     0,    {}},
    {"TrvFailToOrientDlgC",         12945, 12946, 12947, X,     0,    {}},
    {"TrvInvalidMeasInRecDlgC",     12950, 12951, 12952, X,     0,    {}},
    {"TrvNoNeedToAdjDlgC",          12965, 12966, 12967, X,     0,    {}},
    {"TrvSureToExitDlgC",           12970, 12971, 12972, 12973, 0,    {}},
    {"TrvRedoNCycleDlgC",           12989, 12991, 12992, 12993, 800,  {12990}},
    {"TrvRunOfRamDlgC",             12995, 12996, 12997, X,     800,  {}},
    {"TrvInvalidDistMeasDlgC",      12999, 13000, 13001, X,     800,  {}},
    {"TrvNoStationDlgC",            13003, 13004, 13005, X,     800,  {}},
    {"TrvNoAziKnownDlgC",           13007, 13008, 13009, X,     800,  {}},
    {"TrvSureToDeleteDlgC",         13010, 13011, 13012, 13013, 0,    {}},
    {"TrvNoHiOrHrDlgC",             13015, 13016, 13017, X,     2000, {}},
};
// clang-format on

static_assert(std::size(BOXES) == 45);

// The row of a dialog id; a missing one stops the build where it is used.
consteval const BoxS& box(std::uint16_t i_dialogId)
{
    return combox::rowOf(BOXES, i_dialogId);
}

constexpr std::span<const BoxS> boxes()
{
    return BOXES;
}

} // namespace trvbox
