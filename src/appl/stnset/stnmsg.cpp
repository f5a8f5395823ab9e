/*
 * Tests a target's face differences against fixed limits and reports a failure in a modal box.
 * checkFaceTolerances returns at the first failure through refuse, so one call shows at most one
 * box. FstFaceMsgBoxC holds the texts and fields these boxes share.
 */
#include "appl/stnset/stnmsg.h"

#include <cmath>

#include "appl/stnset/targmeas.h"

namespace {

// Beyond the limit; a difference that is no number is beyond it only when
// unknowns are refused.
bool exceeds(double i_diff, double i_limit, bool i_bRefuseUnknown)
{
    // NaN fails every comparison, so the negated form refuses it and the plain form passes it.
    // HUGE_VAL is beyond the limit in both.
    return i_bRefuseUnknown ? !(std::fabs(i_diff) <= i_limit) : std::fabs(i_diff) > i_limit;
}

template <class BoxT>
bool refuse(const WStringC& i_pointId, double i_limit)
{
    WStringC limit;
    limit.format("%f", i_limit);
    BoxT(i_pointId, limit, WStringC("")).runModal();
    return false;
}

} // namespace

bool checkFaceTolerances(const TargObsC& i_diff, const WStringC& i_pointId, bool i_bRefuseUnknown)
{
    if (exceeds(i_diff.getHz(), FaceLimitsS::ANGLE, i_bRefuseUnknown)) {
        return refuse<FstMsg3940C>(i_pointId, FaceLimitsS::ANGLE);
    }
    if (exceeds(i_diff.getV(), FaceLimitsS::ANGLE, i_bRefuseUnknown)) {
        return refuse<FstMsg3950C>(i_pointId, FaceLimitsS::ANGLE);
    }
    // A distance difference of HUGE_VAL or NaN skips this check, whatever i_bRefuseUnknown says.
    if (i_diff.getSlopeDistance() < HUGE_VAL && std::fabs(i_diff.getSlopeDistance()) > FaceLimitsS::SLOPE_DIST) {
        return refuse<FstMsg3960C>(i_pointId, FaceLimitsS::SLOPE_DIST);
    }
    if (exceeds(i_diff.getReflectorHeight(), FaceLimitsS::REFL_HEIGHT, i_bRefuseUnknown)) {
        return refuse<FstMsg3970C>(i_pointId, FaceLimitsS::REFL_HEIGHT);
    }
    return true;
}

// The fields receive the addresses of the box's own string copies, so those members must stay
// declared before them.
FstFaceMsgBoxC::FstFaceMsgBoxC(const combox::BoxS& i_box, const WStringC& i_pointId, const WStringC& i_text1,
                               const WStringC& i_text2)
    : ComMsgBoxC(i_box), m_pointId(i_pointId), m_text1(i_text1), m_text2(i_text2),
      m_pointIdAdg(static_cast<IdT>(i_box.m_dialogId + 1), &m_pointId, nullptr),
      m_text1Adg(static_cast<IdT>(i_box.m_dialogId + 2), &m_text1, nullptr),
      m_text2Adg(static_cast<IdT>(i_box.m_dialogId + 3), &m_text2, nullptr)
{
}

FstFaceMsgBoxC::~FstFaceMsgBoxC()
{
    // The fields go before the box's view is taken down by the base.
    destroyView();
}
