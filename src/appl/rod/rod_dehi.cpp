/*
 * Builds a horizontal alignment from typed intersection points and stores it as elements of the
 * current job. The first point becomes the starting straight, a point without deflection the end
 * point, and one with deflection a spiral, curve, spiral and straight. storeCurve() works out the
 * shape in two local frames, joins them to get the tangent lengths and then lays the points out
 * from the intersection point. The last stored element links one entry to the next: it gives the
 * lowest chainage allowed, the direction of the entry tangent and the next point number.
 */
#include "appl/rod/rod_dehi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "appl/com/com_sysval.h"
#include "appl/rod/rod_appl.h"
#include "appl/rod/rod_elem.h"
#include "appl/rod/rod_glob.h"
#include "appl/rod/rod_msg.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

constexpr double PI_2 = RoadDataC::PI_2;
constexpr double PI3_2 = RoadDataC::PI3_2;

// A point of the IP computation: (N, E), or a local frame's two
// coordinates in their place.
struct PtS {
    double m_n;
    double m_e;
};

// Bearings count from the first coordinate towards the second: 10 at bearing 0 adds 10 to m_n, at
// a quarter turn 10 to m_e. The local frames rely on the same rule.
PtS moved(const PtS& i_p, double i_distance, double i_bearing)
{
    return {i_p.m_n + i_distance * std::cos(i_bearing), i_p.m_e + i_distance * std::sin(i_bearing)};
}

double bearing(const PtS& i_from, const PtS& i_to)
{
    return RoadDataC::calcBearing(i_from.m_n, i_from.m_e, i_to.m_n, i_to.m_e);
}

} // namespace

RodEHIDlgC::RodEHIDlgC(RodApplC* i_pAppl)
    : RodDlgC(DIALOG_ID),
      m_dlgCmd(DIALOG_ID, -1),
      m_ipNumberAdg(ADG_IP_NUMBER, &m_ipNumberText, nullptr),
      m_chainageAdg(ADG_CHAINAGE, &m_chainage, nullptr),
      m_northAdg(ADG_NORTH, &m_north, nullptr),
      m_eastAdg(ADG_EAST, &m_east, nullptr),
      m_deflectionAdg(ADG_DEFLECTION, &m_deflection, nullptr),
      m_radiusAdg(ADG_RADIUS, &m_radius, nullptr),
      m_spiralAdg(ADG_SPIRAL, &m_spiralLength, nullptr),
      m_softkeys(ADG_SOFTKEYS),
      m_pAppl(i_pAppl)
{
    for (const SoftkeysAdgC::SoftkeyIdT id : {SK_STORE, SK_CHECK, SK_MENU}) {
        m_softkeys.addSoftkey(id, &m_dlgCmd);
    }
    const RcT retval = olmetGetSysString(SYS_CURRENT_JOB, m_szJob);
    QUARLO_ASSERT(RC_OK == retval);
    QUARLO_ASSERT(true == isValid());
    // Needs m_szJob, from which it looks up the next point number.
    resetFields();
}

RodEHIDlgC::~RodEHIDlgC() = default;

bool RodEHIDlgC::isValid() const
{
    return RodDlgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_ipNumberAdg.isValid() &&
           m_chainageAdg.isValid() && m_northAdg.isValid() && m_eastAdg.isValid() && m_deflectionAdg.isValid() &&
           m_radiusAdg.isValid() && m_spiralAdg.isValid() && m_softkeys.isValid();
}

void RodEHIDlgC::onActivate()
{
    QUARLO_ASSERT(true == isValid());
    RodDlgC::onActivate();
}

void RodEHIDlgC::onDeactivate()
{
    QUARLO_ASSERT(true == isValid());
    RodDlgC::onDeactivate();
}

RoadDataC& RodEHIDlgC::roadData()
{
    return m_pAppl->getRoadData();
}

void RodEHIDlgC::setInput(double i_chainage, double i_north, double i_east, double i_deflection, double i_radius,
                          double i_spiralLength)
{
    m_chainage = i_chainage;
    m_north = i_north;
    m_east = i_east;
    m_deflection = i_deflection;
    m_radius = i_radius;
    m_spiralLength = i_spiralLength;
}

void RodEHIDlgC::keepInput(RodTypedInputS& o_input) const
{
    const double values[] = {m_chainage, m_north, m_east, m_deflection, m_radius, m_spiralLength};
    // Stops the build if the number of fields and of slots differ, as the copy below fills the
    // slots without a check. takeInput() depends on the order too.
    static_assert(std::size(values) == RodTypedInputS::NOF_VALUES);
    std::copy(std::begin(values), std::end(values), o_input.m_values);
}

void RodEHIDlgC::takeInput(const RodTypedInputS& i_input)
{
    const double* const v = i_input.m_values;
    setInput(v[0], v[1], v[2], v[3], v[4], v[5]);
}

void RodEHIDlgC::handleUserDlgCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() != &m_softkeys) {
        // The way back, sent by this dialog.
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_STORE:
        computeAndStore();
        break;
    case SK_CHECK:
        // Works on the shared road data; the typed fields are neither read nor stored.
        RodMsg15250C::showCheckOf(roadData());
        break;
    case SK_MENU:
        static_cast<UserDlgCmdC*>(io_rpCmd)->setValue(RES_MENU);
        // Marks the command as the dialog's own, so a second pass through here leaves it alone.
        io_rpCmd->setSender(this);
        return;
    default:
        QUARLO_ASSERT(false);
        break;
    }
    answerNop(io_rpCmd);
}

bool RodEHIDlgC::isInputAccepted() const
{
    // The isSet() tests are needed beside the limits, as HUGE_VAL would pass for a value of at
    // least 0. The radius may be negative, which gives the side of the curve, but not 0, because
    // storeCurve() divides by it.
    return isSet(m_chainage) && isSet(m_north) && isSet(m_east) && isSet(m_deflection) && isSet(m_radius) &&
           isSet(m_spiralLength) && m_chainage >= 0.0 && m_deflection >= 0.0 && m_spiralLength >= 0.0 &&
           m_radius != 0.0;
}

void RodEHIDlgC::computeAndStore()
{
    if (!isInputAccepted()) {
        RodMsg15275C box;
        box.runModal();
        return;
    }
    FSRoadElementC last;
    const bool bLast = rodFindLastElement(m_szJob, last);
    // Chainages must grow: after an element at 200, a typed 200 is refused as well.
    if (bLast && rodChainageOf(last) >= m_chainage) {
        RodMsg15275C box;
        box.runModal();
        return;
    }
    bool bStored = false;
    // The first point only opens the alignment: its deflection, radius and spiral length have to
    // be filled in but are not used.
    if (!bLast) {
        bStored = rodStoreElement(m_szJob, m_chainage, FSRoadElementC::ELEM_STRAIGHT, STRAIGHT_RADIUS, m_north,
                                  m_east, 1);
    } else {
        // The four elements of a curve share one number, so adding 1 to that of the last element
        // counts points, not elements.
        const auto ipNumber = static_cast<std::int16_t>(last.getValue4() + 1);
        // Also keeps a deflection of 0 away from storeCurve(), which divides by its sine and
        // tangent.
        if (m_deflection == 0.0) {
            bStored = rodStoreElement(m_szJob, m_chainage, FSRoadElementC::ELEM_END_POINT, m_radius, m_north,
                                      m_east, ipNumber);
        } else {
            bStored = storeCurve(last, ipNumber);
        }
    }
    if (bStored) {
        RodMsg15280C box;
        box.runModal();
        // Done only after a complete store.
        resetFields();
    }
}

bool RodEHIDlgC::storeCurve(const FSRoadElementC& i_last, std::int16_t i_ipNumber)
{
    // The shape is computed for a positive radius and h puts the side back in. With an entry
    // bearing of 90 degrees and a deflection of 30, a positive radius leaves at 120 and a negative
    // one at 60.
    const double h = m_radius < 0.0 ? -1.0 : 1.0;
    m_radius = std::fabs(m_radius);
    const double r = m_radius;
    const double ls = m_spiralLength;
    const double delta = m_deflection;

    // The end of the spiral in its own frame: x along the tangent, y across.
    double x = 0.0;
    double y = 0.0;
    // Without a spiral x and y stay 0, and the steps below give a plain circular curve.
    if (ls != 0.0) {
        const RoadPosC end = RoadDataC::calcClothoidXY(ls, r, ls);
        x = end.m_north;
        y = end.m_east;
    }
    // The angle the spiral turns through: length 60 and radius 300 give 0.1 rad.
    const double tau = ls / (2.0 * r);

    // Frame A: origin at the start of the entry spiral, across the tangent
    // towards the centre first.
    const PtS scA{y, x};
    const PtS centreA{y + r * std::cos(TWO_PI - tau), x + r * std::sin(TWO_PI - tau)};
    // By the start of the exit spiral the direction has turned by delta - tau, the rest being left
    // to that spiral.
    const PtS csA = moved(centreA, r, PI - delta + tau);
    // Frame B: origin at the end of the exit spiral, back along the exit
    // tangent first.
    const PtS centreB{x + r * std::cos(tau + PI_2), y + r * std::sin(tau + PI_2)};
    const PtS csB{x, y};
    // The start of the curve, already known in frame A, is worked out here in frame B, so that
    // both frames share two points.
    const PtS scB = moved(centreB, r, PI3_2 + delta - tau);

    // The same chord seen in both frames: the difference of its bearings is the rotation from B to
    // A.
    const double theta = bearing(scA, csA) - bearing(scB, csB);
    // The origin of frame B, the end of the exit spiral, expressed in frame A: scB is turned by
    // theta and taken off scA.
    const PtS q{y - scB.m_n * std::cos(theta) + scB.m_e * std::sin(theta),
                x - scB.m_n * std::sin(theta) - scB.m_e * std::cos(theta)};
    // The tangent lengths before and after the intersection point, from the triangle of q and the
    // two tangents. Radius 100, a deflection of 90 degrees and no spiral put q at (100, 100), so
    // t1 and t2 are both 100.
    const double t1 = q.m_e - q.m_n / std::tan(delta);
    const double t2 = q.m_n / std::sin(delta);

    const PtS ip{m_north, m_east};
    const PtS lastStart{i_last.getNorth(), i_last.getEast()};
    // The start of the last element fixes the entry tangent, so the curve begins t1 back from the
    // intersection point towards it.
    const PtS ts = moved(ip, t1, bearing(ip, lastStart));
    const double alpha = bearing(lastStart, ip);
    const PtS st = moved(ip, t2, alpha + h * delta);
    // The chords of the spirals leave their tangents at a third of the
    // spiral angle.
    const double chordAngle = h * ls / (6.0 * r);
    // The straight distance to the end of the spiral, not its length ls, since the point is
    // reached along the chord.
    const PtS sc = moved(ts, std::sqrt(x * x + y * y), alpha + chordAngle);
    const double csDistance = RoadDataC::calcDistance(q.m_n, q.m_e, csA.m_n, csA.m_e);
    // Laid out backwards from the end of the curve: half a turn reverses the exit tangent, and the
    // chord angle is taken off because the spiral is met from its other end.
    const PtS cs = moved(st, csDistance, alpha + h * delta + PI - chordAngle);

    // The typed chainage belongs to the intersection point, so the curve starts t1 before it.
    const double tsChainage = m_chainage - t1;
    struct RecordS {
        double m_chainage;
        int m_type;
        double m_radius;
        PtS m_point;
    };
    // The arc has length r * delta - ls, as the two spirals together turn through ls / r. Radius
    // 300, deflection 0.5 rad and spiral 60 put the four elements at 0, 60, 150 and 210 from the
    // start. Each record carries the radius at its own start, so the entry spiral begins with that
    // of the straight and the exit spiral with that of the curve.
    const RecordS records[] = {
        {tsChainage, FSRoadElementC::ELEM_SPIRAL, h * STRAIGHT_RADIUS, ts},
        {tsChainage + ls, FSRoadElementC::ELEM_CURVE, h * r, sc},
        {tsChainage + r * delta, FSRoadElementC::ELEM_SPIRAL, h * r, cs},
        {tsChainage + r * delta + ls, FSRoadElementC::ELEM_STRAIGHT, STRAIGHT_RADIUS, st},
    };
    bool bStored = true;
    for (const RecordS& record : records) {
        // A failed store leaves the others to be tried.
        bStored = rodStoreElement(m_szJob, record.m_chainage, record.m_type, record.m_radius, record.m_point.m_n,
                                  record.m_point.m_e, i_ipNumber) &&
                  bStored;
    }
    return bStored;
}

void RodEHIDlgC::resetFields()
{
    setInput(HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL);
    FSRoadElementC last;
    char text[16];
    // A last element of point 3 offers 4; a job without elements offers 1.
    std::snprintf(text, sizeof text, "%d", rodFindLastElement(m_szJob, last) ? last.getValue4() + 1 : 1);
    m_ipNumberText = WStringC(text);
    setFocus(&m_chainageAdg);
}
