/*
 * Defines the field tables of the reference-line and reference-arc views and binds each to its
 * layout and title. The rows use only the ready-made getters of DamFieldsT, since no value here
 * needs a second record or a calculation. The three arc stake-out views share one table template
 * and differ in record class and in the kind of the step field.
 */
#include "appl/dam/dam_rli.h"

namespace {

using Line = DamFieldsT<FSRliLineC>;
// The first value is an angle shown with value kind 0, so no Hz or V conversion applies; the other
// three are distances.
constexpr DamFieldT<FSRliLineC> LINE[] = {
    Line::angle<&FSRliLineC::getValue1>(),
    Line::distance<&FSRliLineC::getValue2>(),
    Line::distance<&FSRliLineC::getValue3>(),
    Line::distance<&FSRliLineC::getValue4>(),
};

using Offset = DamFieldsT<FSRliOffsetC>;
constexpr DamFieldT<FSRliOffsetC> OFFSET[] = {
    Offset::pointId<&FSRliOffsetC::getPtId>(),
    Offset::distance<&FSRliOffsetC::getValue1>(),
    Offset::distance<&FSRliOffsetC::getValue2>(),
    Offset::distance<&FSRliOffsetC::getValue3>(),
};

// The reflector height, the record's first value, comes last.
using Result = DamFieldsT<FSRliResultC>;
// With layout 7585, field 7594 shows the second value and field 7598, the last, the first value.
constexpr DamFieldT<FSRliResultC> RESULT[] = {
    Result::distance<&FSRliResultC::getValue2>(),
    Result::distance<&FSRliResultC::getValue3>(),
    Result::distance<&FSRliResultC::getValue4>(),
    Result::pointId<&FSRliResultC::getPtId>(),
    Result::distance<&FSRliResultC::getValue1>(),
};

using Radius = DamFieldsT<FSRarRadiusC>;
constexpr DamFieldT<FSRarRadiusC> RADIUS[] = {
    Radius::distance<&FSRarRadiusC::getValue1>(),
};

using ArcResult = DamFieldsT<FSRarResultC>;
// Three point ids and one distance; the second and third ids are read through text getters but
// still shown in point-number fields.
constexpr DamFieldT<FSRarResultC> ARC_RESULT[] = {
    ArcResult::pointId<&FSRarResultC::getPtId1>(),
    ArcResult::pointId<&FSRarResultC::getText2>(),
    ArcResult::pointId<&FSRarResultC::getText3>(),
    ArcResult::distance<&FSRarResultC::getValue1>(),
};

// The reflector height, the second value, before the along value.
using StakePoint = DamFieldsT<FSRarStakePtC>;
// With layout 10710, field 10720 shows the second value and 10721 the first, so these two rows
// must not be put into number order.
constexpr DamFieldT<FSRarStakePtC> STAKE_POINT[] = {
    StakePoint::pointId<&FSRarStakePtC::getPtId>(),
    StakePoint::distance<&FSRarStakePtC::getValue2>(),
    StakePoint::distance<&FSRarStakePtC::getValue1>(),
    StakePoint::distance<&FSRarStakePtC::getValue3>(),
};

// Point id, distribution text, the stake-out step (the third value: arc
// length, chord or angle), then along and offset.
template <class RecordT, DamFieldS::KindE STEP>
struct ArcStakeT {
    using F = DamFieldsT<RecordT>;
    // STEP sets only how the third value is displayed; numberOf reads it the same way in each
    // case. As a static member, each instance of the table outlives the views that hold a span of
    // it.
    static constexpr DamFieldT<RecordT> ROWS[] = {
        F::template pointId<&RecordT::getPtId1>(),
        F::template string<&RecordT::getText2>(),
        F::value({STEP}, &F::template numberOf<&RecordT::getValue3>),
        F::template distance<&RecordT::getValue1>(),
        F::template distance<&RecordT::getValue2>(),
    };
};

} // namespace

// The last number before the table is the title's text id, which has no fixed relation to the
// layout id.
DamEvd3RLSDlgC::DamEvd3RLSDlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, 7926, LINE) {}
DamEvd3RLODlgC::DamEvd3RLODlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, 7927, OFFSET) {}
DamEvd3RLRDlgC::DamEvd3RLRDlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, 7928, RESULT) {}
DamRarcRadiusDlgC::DamRarcRadiusDlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, 7935, RADIUS) {}
DamRArcRSLTDlgC::DamRArcRSLTDlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, 7936, ARC_RESULT) {}
DamRarSTKPTDlgC::DamRarSTKPTDlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, 7937, STAKE_POINT) {}
DamRarSTKARCDlgC::DamRarSTKARCDlgC(DamApplC* i_pAppl)
    : DamTableViewT(DLG_ID, i_pAppl, 7938, ArcStakeT<FSRarStakeArcC, DamFieldS::DISTANCE>::ROWS)
{
}
DamRarSTKCHORDDlgC::DamRarSTKCHORDDlgC(DamApplC* i_pAppl)
    : DamTableViewT(DLG_ID, i_pAppl, 7939, ArcStakeT<FSRarStakeChordC, DamFieldS::DISTANCE>::ROWS)
{
}
// The step is an angle here, where the arc and chord views show a distance; the other four rows
// are of the same kinds in all three.
DamRarSTKANGLEDlgC::DamRarSTKANGLEDlgC(DamApplC* i_pAppl)
    : DamTableViewT(DLG_ID, i_pAppl, 7940, ArcStakeT<FSRarStakeAngleC, DamFieldS::ANGLE>::ROWS)
{
}
