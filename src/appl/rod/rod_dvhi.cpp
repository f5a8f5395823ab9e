/*
 * Rebuilds the alignment's intersection points from its element records and shows one a page.
 * loadRange() finds the first and last record by chainage and takes the IP count from the last;
 * showCurrent() then picks the records that bound the current IP and either shows a record as it
 * stands or has rebuild() intersect two tangents. Positions come from the job's records but
 * tangent directions from the application's road data, so both must describe the same alignment. A
 * count or current number below 1 leaves the page blank.
 */
#include "appl/rod/rod_dvhi.h"

#include <vector>

#include "appl/com/com_sysval.h"
#include "appl/com/unittext.h"
#include "appl/dam/dam_d80.h"
#include "appl/rod/rod_appl.h"
#include "appl/rod/rod_elem.h"
#include "appl/rod/rod_glob.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

// Above every chainage a key text can give.
constexpr double CHAINAGE_SENTINEL = 4294967.296;
// Longest page text that fits its field.
constexpr std::size_t MAX_PAGE_TEXT = 5;

} // namespace

RodVHIDlgC::RodVHIDlgC(RodApplC* i_pAppl)
    : RodAlignViewDlgC({DIALOG_ID, ADG_PAGE, ADG_CHAINAGE, ADG_NORTH, ADG_EAST, ADG_SOFTKEYS, SK_NEW, SK_CHECK, SK_DELETE},
                       i_pAppl),
      m_deflectionAdg(ADG_DEFLECTION, &m_dDeflectionAngle, nullptr),
      m_radiusAdg(ADG_RADIUS, &m_radius, nullptr),
      m_spiralAdg(ADG_SPIRAL, &m_spiralLength, nullptr)
{
    const RcT retval = olmetGetSysString(SYS_CURRENT_JOB, m_szJob);
    QUARLO_ASSERT(RC_OK == retval);
    QUARLO_ASSERT(true == isValid());
    // Needs m_szJob from above, and showCurrent() in turn needs the range found here.
    loadRange();
    showCurrent();
}

RodVHIDlgC::~RodVHIDlgC() = default;

bool RodVHIDlgC::isValid() const
{
    return RodAlignViewDlgC::isValid() && m_deflectionAdg.isValid() && m_radiusAdg.isValid() &&
           m_spiralAdg.isValid();
}

void RodVHIDlgC::onActivate()
{
    QUARLO_ASSERT(true == isValid());
    RodAlignViewDlgC::onActivate();
}

void RodVHIDlgC::onDeactivate()
{
    QUARLO_ASSERT(true == isValid());
    RodAlignViewDlgC::onDeactivate();
}

void RodVHIDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    const int direction = viewerKey(i_pEvt, io_rpCmd, m_chainageList);
    if (direction == 0 || m_current < 1 || m_current > m_count) {
        return;
    }
    if (direction < 0) {
        // Wraps at both ends: of four IPs, LEFT on 1 leads to 4 and RIGHT on 4 to 1.
        m_current = m_current == 1 ? m_count : m_current - 1;
    } else {
        m_current = m_current == m_count ? 1 : m_current + 1;
    }
    showCurrent();
}

void RodVHIDlgC::loadRange()
{
    m_count = -1;
    m_current = -1;
    // Both start outside the range of chainages, so the first record visited sets first and last
    // alike. If none is visited, last stays negative and the count stays -1.
    double first = CHAINAGE_SENTINEL;
    double last = -1.0;
    rodForEachElement(m_szJob, [&](const FSRoadElementC& i_element) {
        const double chainage = rodChainageOf(i_element);
        if (chainage < first) {
            first = chainage;
            m_first = i_element;
        }
        if (chainage > last) {
            last = chainage;
            m_last = i_element;
        }
    });
    if (last < 0.0) {
        return;
    }
    // The record with the highest chainage carries the highest IP number, which serves as the
    // count.
    m_count = m_last.getValue4();
    if (m_first.getValue4() >= 1) {
        m_current = 1;
    }
}

void RodVHIDlgC::blank()
{
    m_chainageText = WStringC();
    m_pageText = WStringC("-/-");
    m_north = HUGE_VAL;
    m_east = HUGE_VAL;
    m_dDeflectionAngle = HUGE_VAL;
    m_radius = HUGE_VAL;
    m_spiralLength = HUGE_VAL;
}

// Shows a stored record as the IP itself, for the ends of the alignment. No two tangents meet
// there, so deflection and spiral length have no value.
void RodVHIDlgC::showElement(const FSRoadElementC& i_element)
{
    makeCoordinateText(rodChainageOf(i_element), m_chainageText);
    m_north = i_element.getNorth();
    m_east = i_element.getEast();
    m_radius = i_element.getValue3();
    m_dDeflectionAngle = HUGE_VAL;
    m_spiralLength = HUGE_VAL;
}

void RodVHIDlgC::showCurrent()
{
    if (m_count < 1 || m_current < 1) {
        blank();
        return;
    }
    const int ip = m_current;
    if (ip == 1) {
        showElement(m_first);
    } else {
        // The first records of this IP and of the next.
        FSRoadElementC a;
        FSRoadElementC b;
        double aChainage = CHAINAGE_SENTINEL;
        double bChainage = CHAINAGE_SENTINEL;
        rodForEachElement(m_szJob, [&](const FSRoadElementC& i_element) {
            const double chainage = rodChainageOf(i_element);
            // Records may come in any order, so the lowest chainage of each number is searched
            // for: a is where this IP begins, b where the next one does.
            if (i_element.getValue4() == ip && chainage < aChainage) {
                aChainage = chainage;
                a = i_element;
            } else if (i_element.getValue4() == ip + 1 && chainage < bChainage) {
                bChainage = chainage;
                b = i_element;
            }
        });
        bool bShown = true;
        // No record bears this number, so the page goes blank instead of showing a neighbour.
        if (!(aChainage < CHAINAGE_SENTINEL)) {
            bShown = false;
        } else if (ip == m_count) {
            // The last IP has no successor. If its first record lies within 1 mm of the
            // alignment's last one, it is the end point itself; otherwise the last record takes
            // the place of b.
            if (rodChainageOf(m_last) - aChainage < 0.001) {
                showElement(m_last);
            } else {
                bShown = rebuild(a, m_last, ip);
            }
        } else {
            bShown = bChainage < CHAINAGE_SENTINEL && rebuild(a, b, ip);
        }
        if (!bShown) {
            blank();
            return;
        }
    }
    m_pageText = pageText(ip, m_count, MAX_PAGE_TEXT);
}

bool RodVHIDlgC::rebuild(const FSRoadElementC& i_a, const FSRoadElementC& i_b, int i_ip)
{
    RoadDataC& data = m_pAppl->getRoadData();
    const double aChainage = rodChainageOf(i_a);
    // The direction of the alignment at A, in radians; d is the same at B.
    const double c = data.pointAtChainage(aChainage, 0.0, RoadDataC::PI_2).m_third;
    double d = data.pointAtChainage(rodChainageOf(i_b), 0.0, RoadDataC::PI_2).m_third;
    // Brings the turn into 0 to pi whichever way it goes: from 350 to 20 degrees, d becomes 380
    // and delta 30; from 20 to 350, delta is 330 and folds to 30.
    if (d < c) {
        d += RoadDataC::TWO_PI;
    }
    double delta = d - c;
    if (delta > RoadDataC::PI) {
        delta = RoadDataC::TWO_PI - delta;
    }
    // Opposite tangents have no intersection, and a direction that is not finite gives none
    // either.
    if (delta == RoadDataC::PI || !std::isfinite(delta)) {
        return false;
    }
    m_dDeflectionAngle = delta;
    // The angle at A between its tangent and the chord to B, folded to at most pi like delta.
    double t = std::fabs(RoadDataC::calcBearing(i_a.getNorth(), i_a.getEast(), i_b.getNorth(), i_b.getEast()) - c);
    if (t > RoadDataC::PI) {
        t = RoadDataC::TWO_PI - t;
    }
    QUARLO_ASSERT(t<m_dDeflectionAngle);
    // In the triangle A, IP, B the angles are t at A, delta - t at B and pi - delta at the IP, so
    // the sine rule gives the length from A to the IP. With delta 60 degrees, t 30 degrees and a
    // chord of 100, it is 0.5 * 100 / 0.866 = 57.735. The condition t < delta also keeps a delta
    // of 0 from dividing by zero.
    const double ab = RoadDataC::calcDistance(i_a.getNorth(), i_a.getEast(), i_b.getNorth(), i_b.getEast());
    // Tangents that do not meet ahead of A put the IP on A.
    const double tangent = t < delta ? std::sin(delta - t) * ab / std::sin(delta) : 0.0;
    m_north = i_a.getNorth() + tangent * std::cos(c);
    m_east = i_a.getEast() + tangent * std::sin(c);
    // The IP's chainage is counted along the tangent: A at 200 and a tangent of 57.735 give
    // 257.735.
    makeCoordinateText(aChainage + tangent, m_chainageText);

    // Radius and spiral length from the IP's curve record.
    double curveChainage = HUGE_VAL;
    m_radius = HUGE_VAL;
    rodForEachElement(m_szJob, [&](const FSRoadElementC& i_element) {
        if (i_element.getValue4() == i_ip && i_element.getValue5() == FSRoadElementC::ELEM_CURVE) {
            curveChainage = rodChainageOf(i_element);
            m_radius = i_element.getValue3();
        }
    });
    // The spiral runs from A to the start of the curve: a curve record at 240 with A at 200 gives
    // 40. Without a curve record, radius and spiral length both stay without a value.
    m_spiralLength = curveChainage < HUGE_VAL ? curveChainage - aChainage : HUGE_VAL;
    return true;
}

void RodVHIDlgC::deleteShown()
{
    DamConfirmDeleteDlgC question;
    if (question.runModal() != 1) {
        return;
    }
    // The records are collected first and deleted afterwards, so that the walk does not run over
    // records that change under it. Deleting at IP 3 of 5 takes the records numbered 3, 4 and 5.
    std::vector<FSRoadElementC> doomed;
    rodForEachElement(m_szJob, [&](const FSRoadElementC& i_element) {
        if (i_element.getValue4() >= m_current) {
            doomed.push_back(i_element);
        }
    });
    for (FSRoadElementC& element : doomed) {
        element.logDelete();
    }
    // The count and both end records may be gone, so they are found again before the page is
    // drawn; the viewer returns to IP 1 if any are left.
    loadRange();
    DamRecDeletedDlgC done;
    done.runModal();
    showCurrent();
}
