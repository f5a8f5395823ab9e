/*
 * Describes, as constant tables, how stored road and COGO records are laid out on the display, and
 * binds each table to a view dialog. A table row joins one getter of a record type with the way
 * its value is formatted, and the order of the rows is the order of the fields. The dialog
 * constructors only hand their id, a title and a table to the shared base DamTableViewT, which
 * does the rest. A change to what a view shows is therefore made in its table and not in the
 * dialog.
 */
#include "appl/dam/dam_cogo.h"

namespace {

// Titles: entered and measured road data, COGO results, stake-out, inputs.
constexpr UIDescriptionC::TxtIdT TXT_ROAD_ENTERED = 7930;
// Also the title of the road stake-out results, which are shown as measured data and not under the
// COGO stake-out title.
constexpr UIDescriptionC::TxtIdT TXT_ROAD_MEASURED = 7931;
constexpr UIDescriptionC::TxtIdT TXT_COGO_RESULT = 7932;
constexpr UIDescriptionC::TxtIdT TXT_COGO_STAKEOUT = 7933;
constexpr UIDescriptionC::TxtIdT TXT_COGO_INPUT = 7934;

using StartChainage = DamFieldsT<FSRoadStartChainageC>;
// The getter is a template argument, so each row is tied to this record type at compile time. The
// chainage is formatted as a coordinate, not as a distance, here and in the other road tables that
// show one.
constexpr DamFieldT<FSRoadStartChainageC> START_CHAINAGE[] = {
    StartChainage::string<&FSRoadStartChainageC::getText1>(),
    StartChainage::string<&FSRoadStartChainageC::getText2>(),
    StartChainage::coordinate<&FSRoadStartChainageC::getChainage>(),
};

using MeasChainage = DamFieldsT<FSRoadMeasChainageC>;
// The chainage stands between the second and third values, so the rows do not follow the numbering
// of the getters.
constexpr DamFieldT<FSRoadMeasChainageC> MEAS_CHAINAGE[] = {
    MeasChainage::string<&FSRoadMeasChainageC::getPtId>(),
    MeasChainage::distance<&FSRoadMeasChainageC::getValue2>(),
    MeasChainage::coordinate<&FSRoadMeasChainageC::getChainage>(),
    MeasChainage::distance<&FSRoadMeasChainageC::getValue3>(),
    MeasChainage::distance<&FSRoadMeasChainageC::getValue4>(),
    MeasChainage::distance<&FSRoadMeasChainageC::getValue5>(),
};

using StakeParam = DamFieldsT<FSRoadStakeParamC>;
// Here the chainage leads and the numbered values follow in order, all of them as distances.
constexpr DamFieldT<FSRoadStakeParamC> STAKE_PARAM[] = {
    StakeParam::coordinate<&FSRoadStakeParamC::getChainage>(),
    StakeParam::distance<&FSRoadStakeParamC::getValue2>(),
    StakeParam::distance<&FSRoadStakeParamC::getValue3>(),
    StakeParam::distance<&FSRoadStakeParamC::getValue4>(),
    StakeParam::distance<&FSRoadStakeParamC::getValue5>(),
};

using StakeResult = DamFieldsT<FSRoadStakeResultC>;
// The rows run through the values in the order 1, 3, 5, 6, 2, 4. The fifth is a difference of
// angles and needs its own format; as a plain angle or a distance it would be shown wrongly.
constexpr DamFieldT<FSRoadStakeResultC> STAKE_RESULT[] = {
    StakeResult::string<&FSRoadStakeResultC::getPtId>(),
    StakeResult::distance<&FSRoadStakeResultC::getValue1>(),
    StakeResult::distance<&FSRoadStakeResultC::getValue3>(),
    StakeResult::angleDifference<&FSRoadStakeResultC::getValue5>(),
    StakeResult::distance<&FSRoadStakeResultC::getValue6>(),
    StakeResult::distance<&FSRoadStakeResultC::getValue2>(),
    StakeResult::distance<&FSRoadStakeResultC::getValue4>(),
};

using Curve = DamFieldsT<FSRoadCurveC>;
// The value comes before the text here, the other way round from the start chainage table.
constexpr DamFieldT<FSRoadCurveC> CURVE[] = {
    Curve::coordinate<&FSRoadCurveC::getValue1>(),
    Curve::string<&FSRoadCurveC::getText1>(),
};

using Spiral = DamFieldsT<FSRoadSpiralC>;
// All three values are formatted as coordinates, and the text closes the table as it does for the
// curve.
constexpr DamFieldT<FSRoadSpiralC> SPIRAL[] = {
    Spiral::coordinate<&FSRoadSpiralC::getValue1>(),
    Spiral::coordinate<&FSRoadSpiralC::getValue2>(),
    Spiral::coordinate<&FSRoadSpiralC::getValue3>(),
    Spiral::string<&FSRoadSpiralC::getText1>(),
};

// The bearing, the fourth value, first; the third text last.
using Inverse = DamFieldsT<FSCogoInverseC>;
constexpr DamFieldT<FSCogoInverseC> INVERSE[] = {
    Inverse::string<&FSCogoInverseC::getPtId1>(),
    Inverse::string<&FSCogoInverseC::getText2>(),
    Inverse::angle<&FSCogoInverseC::getValue4>(),
    Inverse::distance<&FSCogoInverseC::getValue1>(),
    Inverse::distance<&FSCogoInverseC::getValue2>(),
    Inverse::distance<&FSCogoInverseC::getValue3>(),
    Inverse::string<&FSCogoInverseC::getText3>(),
};

using PointXY = DamFieldsT<FSCogoPointXYC>;
// Two texts, then one pair of coordinates. The two-point table below starts with these same four
// rows.
constexpr DamFieldT<FSCogoPointXYC> POINT_XY[] = {
    PointXY::string<&FSCogoPointXYC::getPtId1>(),
    PointXY::string<&FSCogoPointXYC::getText2>(),
    PointXY::coordinate<&FSCogoPointXYC::getValue1>(),
    PointXY::coordinate<&FSCogoPointXYC::getValue2>(),
};

using TwoPointXY = DamFieldsT<FSCogo2PointXYC>;
// The second solution follows the first as a block of its own: the third text, then values 3 and
// 4. Sorting the rows by type would separate a text from its coordinates.
constexpr DamFieldT<FSCogo2PointXYC> TWO_POINT_XY[] = {
    TwoPointXY::string<&FSCogo2PointXYC::getPtId1>(),
    TwoPointXY::string<&FSCogo2PointXYC::getText2>(),
    TwoPointXY::coordinate<&FSCogo2PointXYC::getValue1>(),
    TwoPointXY::coordinate<&FSCogo2PointXYC::getValue2>(),
    TwoPointXY::string<&FSCogo2PointXYC::getText3>(),
    TwoPointXY::coordinate<&FSCogo2PointXYC::getValue3>(),
    TwoPointXY::coordinate<&FSCogo2PointXYC::getValue4>(),
};

using DistOffset = DamFieldsT<FSCogoDistOffsetC>;
// The first two values are coordinates and the last two distances, although all four getters are
// named alike; swapping rows without their formats would show a value in the wrong form.
constexpr DamFieldT<FSCogoDistOffsetC> DIST_OFFSET[] = {
    DistOffset::string<&FSCogoDistOffsetC::getPtId>(),
    DistOffset::coordinate<&FSCogoDistOffsetC::getValue1>(),
    DistOffset::coordinate<&FSCogoDistOffsetC::getValue2>(),
    DistOffset::distance<&FSCogoDistOffsetC::getValue3>(),
    DistOffset::distance<&FSCogoDistOffsetC::getValue4>(),
};

// Second value before the first, the signed fourth before the third.
using Stakeout = DamFieldsT<FSCogoStakeoutC>;
constexpr DamFieldT<FSCogoStakeoutC> STAKEOUT[] = {
    Stakeout::string<&FSCogoStakeoutC::getPtId>(),
    Stakeout::distance<&FSCogoStakeoutC::getValue2>(),
    Stakeout::coordinate<&FSCogoStakeoutC::getValue1>(),
    Stakeout::angleDifference<&FSCogoStakeoutC::getValue4>(),
    Stakeout::distance<&FSCogoStakeoutC::getValue3>(),
    Stakeout::distance<&FSCogoStakeoutC::getValue5>(),
};

using TraverseIn = DamFieldsT<FSCogoTraverseInC>;
// Only the first value is an angle; the two after it are distances.
constexpr DamFieldT<FSCogoTraverseInC> TRAVERSE_IN[] = {
    TraverseIn::string<&FSCogoTraverseInC::getPtId>(),
    TraverseIn::angle<&FSCogoTraverseInC::getValue1>(),
    TraverseIn::distance<&FSCogoTraverseInC::getValue2>(),
    TraverseIn::distance<&FSCogoTraverseInC::getValue3>(),
};

// Two points, each followed by its value: a bearing or a distance.
template <class RecordT, DamFieldS::KindE FIRST, DamFieldS::KindE SECOND>
struct TwoPointInT {
    using F = DamFieldsT<RecordT>;
    // The kinds are template parameters, so one layout serves three record types that differ only
    // in what their two values are. With ANGLE and DISTANCE the rows are first point, angle,
    // second text, distance. The word "template" is required because F depends on RecordT; without
    // it the compiler would take the following "<" as a comparison.
    static constexpr DamFieldT<RecordT> ROWS[] = {
        F::template string<&RecordT::getPtId1>(),
        F::value({FIRST}, &F::template numberOf<&RecordT::getValue1>),
        F::template string<&RecordT::getText2>(),
        F::value({SECOND}, &F::template numberOf<&RecordT::getValue2>),
    };
};

using LineLineIn = DamFieldsT<FSCogoLineLineInC>;
// Four texts and no value: this input consists of names alone.
constexpr DamFieldT<FSCogoLineLineInC> LINE_LINE_IN[] = {
    LineLineIn::string<&FSCogoLineLineInC::getPtId1>(),
    LineLineIn::string<&FSCogoLineLineInC::getText2>(),
    LineLineIn::string<&FSCogoLineLineInC::getText3>(),
    LineLineIn::string<&FSCogoLineLineInC::getText4>(),
};

using DistOffsetIn = DamFieldsT<FSCogoDistOffsetInC>;
// Like the table above, this one holds only texts, here three of them; the distances and
// coordinates appear in the result table DIST_OFFSET.
constexpr DamFieldT<FSCogoDistOffsetInC> DIST_OFFSET_IN[] = {
    DistOffsetIn::string<&FSCogoDistOffsetInC::getPtId1>(),
    DistOffsetIn::string<&FSCogoDistOffsetInC::getText2>(),
    DistOffsetIn::string<&FSCogoDistOffsetInC::getText3>(),
};

using SetPtDistOffsetIn = DamFieldsT<FSCogoSetPtDistOffsetInC>;
// In contrast to DIST_OFFSET_IN, two distances are part of the input here and are shown after the
// two texts.
constexpr DamFieldT<FSCogoSetPtDistOffsetInC> SETPT_DIST_OFFSET_IN[] = {
    SetPtDistOffsetIn::string<&FSCogoSetPtDistOffsetInC::getPtId1>(),
    SetPtDistOffsetIn::string<&FSCogoSetPtDistOffsetInC::getText2>(),
    SetPtDistOffsetIn::distance<&FSCogoSetPtDistOffsetInC::getValue1>(),
    SetPtDistOffsetIn::distance<&FSCogoSetPtDistOffsetInC::getValue2>(),
};

using ExtensionIn = DamFieldsT<FSCogoExtensionInC>;
// Three texts and then a single distance.
constexpr DamFieldT<FSCogoExtensionInC> EXTENSION_IN[] = {
    ExtensionIn::string<&FSCogoExtensionInC::getPtId1>(),
    ExtensionIn::string<&FSCogoExtensionInC::getText2>(),
    ExtensionIn::string<&FSCogoExtensionInC::getText3>(),
    ExtensionIn::distance<&FSCogoExtensionInC::getValue1>(),
};

using BrgBrgIn = TwoPointInT<FSCogoBrgBrgInC, DamFieldS::ANGLE, DamFieldS::ANGLE>;
using BrgDistIn = TwoPointInT<FSCogoBrgDistInC, DamFieldS::ANGLE, DamFieldS::DISTANCE>;
using DistDistIn = TwoPointInT<FSCogoDistDistInC, DamFieldS::DISTANCE, DamFieldS::DISTANCE>;

} // namespace

// The base is named without its template arguments, which the class declaration supplies; the
// table must have the record type given there, or this does not compile. No row count is passed,
// so a row can be added in the table alone.
DamRoadChainEnterDlgC::DamRoadChainEnterDlgC(DamApplC* i_pAppl)
    : DamTableViewT(DLG_ID, i_pAppl, TXT_ROAD_ENTERED, START_CHAINAGE)
{
}
// The title says measured, while the start chainage, stake-out parameter, curve and spiral views
// say entered. The title is chosen here and does not follow from the table.
DamRoadMerEnterDlgC::DamRoadMerEnterDlgC(DamApplC* i_pAppl)
    : DamTableViewT(DLG_ID, i_pAppl, TXT_ROAD_MEASURED, MEAS_CHAINAGE)
{
}
DamRoadStakeEnterDlgC::DamRoadStakeEnterDlgC(DamApplC* i_pAppl)
    : DamTableViewT(DLG_ID, i_pAppl, TXT_ROAD_ENTERED, STAKE_PARAM)
{
}
// Shares the measured title with the chainage view above, but has its own record type and table.
DamRoadStakeResultDlgC::DamRoadStakeResultDlgC(DamApplC* i_pAppl)
    : DamTableViewT(DLG_ID, i_pAppl, TXT_ROAD_MEASURED, STAKE_RESULT)
{
}
DamRoadCurveEnterDlgC::DamRoadCurveEnterDlgC(DamApplC* i_pAppl)
    : DamTableViewT(DLG_ID, i_pAppl, TXT_ROAD_ENTERED, CURVE)
{
}
DamRoadSpiralEnterDlgC::DamRoadSpiralEnterDlgC(DamApplC* i_pAppl)
    : DamTableViewT(DLG_ID, i_pAppl, TXT_ROAD_ENTERED, SPIRAL)
{
}
// This view and the three after it share the result title, so the user tells them apart by their
// fields.
DamCOGOInvDlgC::DamCOGOInvDlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, TXT_COGO_RESULT, INVERSE) {}
DamCOGOXYDlgC::DamCOGOXYDlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, TXT_COGO_RESULT, POINT_XY) {}
DamCOGOXXYYDlgC::DamCOGOXXYYDlgC(DamApplC* i_pAppl)
    : DamTableViewT(DLG_ID, i_pAppl, TXT_COGO_RESULT, TWO_POINT_XY)
{
}
DamCOGODODlgC::DamCOGODODlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, TXT_COGO_RESULT, DIST_OFFSET) {}
// The one view with the COGO stake-out title.
DamCOGOStoDlgC::DamCOGOStoDlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, TXT_COGO_STAKEOUT, STAKEOUT)
{
}
DamTraEntDlgC::DamTraEntDlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, TXT_COGO_INPUT, TRAVERSE_IN) {}
// The first of three views built from the same row template; this one has an angle after each
// point.
DamBBEntDlgC::DamBBEntDlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, TXT_COGO_INPUT, BrgBrgIn::ROWS) {}
// The mixed case: the value after the first point is an angle and the one after the second a
// distance. Exchanging the two kinds in BrgDistIn would format both values wrongly.
DamBDEntDlgC::DamBDEntDlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, TXT_COGO_INPUT, BrgDistIn::ROWS) {}
// Both values are distances here, so only the kinds separate this view's layout from the two
// above.
DamDDEntDlgC::DamDDEntDlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, TXT_COGO_INPUT, DistDistIn::ROWS)
{
}
DamFPEntDlgC::DamFPEntDlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, TXT_COGO_INPUT, LINE_LINE_IN) {}
DamDOEntDlgC::DamDOEntDlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, TXT_COGO_INPUT, DIST_OFFSET_IN)
{
}
// Shows the input that already holds its distances, in contrast to the view before it, which lists
// texts only.
DamSPDOEntDlgC::DamSPDOEntDlgC(DamApplC* i_pAppl)
    : DamTableViewT(DLG_ID, i_pAppl, TXT_COGO_INPUT, SETPT_DIST_OFFSET_IN)
{
}
DamExtenEntDlgC::DamExtenEntDlgC(DamApplC* i_pAppl)
    : DamTableViewT(DLG_ID, i_pAppl, TXT_COGO_INPUT, EXTENSION_IN)
{
}
