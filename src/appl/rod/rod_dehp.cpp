/*
 * Takes one alignment element from the fields, checks it and writes it as a road record. Choosing
 * a type runs takeType, which sets m_elementType and overwrites the radius, so the type has to
 * come before the radius. storeElement then goes from the range check through the end point rules
 * and the replace question to the store, and resets the fields only on success. The radius field,
 * the list and two softkeys report with CMD_USER; the menu softkey reports with CMD_USERDLG by way
 * of the base class.
 */
#include "appl/rod/rod_dehp.h"

#include <cstdio>
#include <cstring>

#include "appl/com/com_curjob.h"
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

constexpr double STRAIGHT_RADIUS = 99999999.999;
// Bounds the list entries, PRESETS and the check in takeType alike, so a further type needs its
// preset and its text at the next id.
constexpr int NOF_TYPES = 4;
// The radius each type starts with.
constexpr double PRESETS[NOF_TYPES] = {STRAIGHT_RADIUS, 0.0, STRAIGHT_RADIUS, STRAIGHT_RADIUS};

} // namespace

// The list needs its index and m_szJob its name before resetFields, which reads the type from the
// list and counts the elements of that job.
RodEHPDlgC::RodEHPDlgC(RodApplC* i_pAppl)
    : RodDlgC(DIALOG_ID),
      m_dlgCmd(DIALOG_ID, -1),
      m_numberAdg(ADG_NUMBER, &m_numberText, nullptr),
      m_chainageAdg(ADG_CHAINAGE, &m_chainage, nullptr),
      m_typeList(ADG_TYPE),
      m_radiusAdg(ADG_RADIUS, &m_radius, rodUserCmd()),
      m_northAdg(ADG_NORTH, &m_north, nullptr),
      m_eastAdg(ADG_EAST, &m_east, nullptr),
      m_softkeys(ADG_SOFTKEYS),
      m_pAppl(i_pAppl)
{
    for (int type = 0; type < NOF_TYPES; ++type) {
        // The text ids run from 14260 to 14263 in type order; takeType gets the type back by
        // subtracting TXT_STRAIGHT.
        m_typeList.addText(static_cast<SelectionListAdgC::TxtIdT>(TXT_STRAIGHT + type), rodUserCmd());
    }
    m_typeList.setIdx(0);
    m_softkeys.addSoftkey(SK_STORE, rodUserCmd());
    m_softkeys.addSoftkey(SK_CHECK, rodUserCmd());
    m_softkeys.addSoftkey(SK_MENU, &m_dlgCmd);
    const RcT retval = olmetGetSysString(SYS_CURRENT_JOB, m_szJob);
    QUARLO_ASSERT(RC_OK == retval);
    QUARLO_ASSERT(true == isValid());
    resetFields();
}

RodEHPDlgC::~RodEHPDlgC() = default;

bool RodEHPDlgC::isValid() const
{
    return RodDlgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_numberAdg.isValid() &&
           m_chainageAdg.isValid() && m_typeList.isValid() && m_radiusAdg.isValid() && m_northAdg.isValid() &&
           m_eastAdg.isValid() && m_softkeys.isValid();
}

void RodEHPDlgC::onActivate()
{
    QUARLO_ASSERT(true == isValid());
    RodDlgC::onActivate();
}

void RodEHPDlgC::onDeactivate()
{
    QUARLO_ASSERT(true == isValid());
    RodDlgC::onDeactivate();
}

void RodEHPDlgC::setInput(double i_chainage, int i_type, double i_radius, double i_north, double i_east)
{
    m_chainage = i_chainage;
    m_typeList.setIdx(static_cast<SelectionListAdgC::IdxT>(i_type));
    // Puts the preset into m_radius, so the given radius must be assigned after it.
    takeType();
    m_radius = i_radius;
    m_north = i_north;
    m_east = i_east;
}

void RodEHPDlgC::keepInput(RodTypedInputS& o_input) const
{
    // Slots 0 to 3 hold chainage, radius, north and east, and takeInput reads them in the same
    // order. The number text is not kept, because the constructor counts it anew.
    o_input.m_values[0] = m_chainage;
    o_input.m_choice = m_typeList.getIdx();
    o_input.m_values[1] = m_radius;
    o_input.m_values[2] = m_north;
    o_input.m_values[3] = m_east;
}

void RodEHPDlgC::takeInput(const RodTypedInputS& i_input)
{
    setInput(i_input.m_values[0], i_input.m_choice, i_input.m_values[1], i_input.m_values[2], i_input.m_values[3]);
}

void RodEHPDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == UserCmdC::CMD_USER) {
        traceCmd(getClassName(), "CMD_USER", "handleUserCmd", io_rpCmd);
        handleUserCmd(io_rpCmd);
        return;
    }
    RodDlgC::handleCmd(io_rpCmd);
}

void RodEHPDlgC::handleUserDlgCmd(CommandC*& io_rpCmd)
{
    // The softkey's command is reused as the dialog's result: with the dialog as sender, the
    // application can tell where RES_MENU comes from. Other commands, such as the RES_BACK of ESC,
    // pass unchanged.
    if (io_rpCmd->getSender() == &m_softkeys && m_softkeys.getLastSoftkeyId() == SK_MENU) {
        static_cast<UserDlgCmdC*>(io_rpCmd)->setValue(RES_MENU);
        io_rpCmd->setSender(this);
    }
}

void RodEHPDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    // A typed radius needs no action, and its command is left as it is instead of becoming a
    // no-op.
    if (pSender == &m_radiusAdg) {
        return;
    }
    if (pSender == &m_typeList) {
        takeType();
    } else if (pSender == &m_softkeys && m_softkeys.getLastSoftkeyId() == SK_STORE) {
        storeElement();
    } else if (pSender == &m_softkeys && m_softkeys.getLastSoftkeyId() == SK_CHECK) {
        RodMsg15250C::showCheckOf(m_pAppl->getRoadData());
    } else {
        QUARLO_ASSERT(false);
        return;
    }
    answerNop(io_rpCmd);
}

void RodEHPDlgC::takeType()
{
    // Text 14262 gives type 2 and so PRESETS[2]. An id outside the four types changes neither type
    // nor radius.
    const int type = m_typeList.getCurrentText() - TXT_STRAIGHT;
    if (!QUARLO_ASSERT(type >= 0 && type < NOF_TYPES)) {
        return;
    }
    m_elementType = type;
    m_radius = PRESETS[type];
}

bool RodEHPDlgC::isInputAccepted() const
{
    // The negated comparisons also refuse a NaN. Chainage 0 is accepted, 4294967.295 is not.
    if (!isSet(m_chainage) || !(m_chainage >= 0.0) || !(m_chainage < CHAINAGE_LIMIT) || !isSet(m_north) ||
        !isSet(m_east) || !isSet(m_radius)) {
        return false;
    }
    // The sign does not count for the limits: -0.5 is refused for a curve just as 0.5 is. A radius
    // of exactly INFINITE_RADIUS passes neither as a straight nor as a curve.
    const double radius = std::fabs(m_radius);
    switch (m_elementType) {
    case FSRoadElementC::ELEM_STRAIGHT:
        return radius > RoadDataC::INFINITE_RADIUS;
    case FSRoadElementC::ELEM_CURVE:
        return radius >= 1.0 && radius < RoadDataC::INFINITE_RADIUS;
    default:
        return true;
    }
}

void RodEHPDlgC::storeElement()
{
    std::int16_t destination = 0;
    const RcT retval = olmetGetSysShort(STA_RECORD_DESTINATION, &destination);
    QUARLO_ASSERT(RC_OK == retval);
    if (!isInputAccepted()) {
        RodMsg15275C box;
        box.runModal();
        return;
    }
    if (m_elementType == FSRoadElementC::ELEM_END_POINT) {
        RoadDataC& data = m_pAppl->getRoadData();
        data.loadChainageRange();
        // An end point must lie beyond the end of the alignment: with an end at 500, a chainage of
        // 500 is refused and 500.001 goes on.
        if (m_chainage <= data.m_endChainage) {
            RodMsg15345C box;
            box.runModal();
            return;
        }
        bool bEndPoint = false;
        // The or keeps a hit while further elements are visited. A second end point is refused
        // outright, without the replace question.
        rodForEachElement(m_szJob, [&bEndPoint](const FSRoadElementC& i_element) {
            bEndPoint = bEndPoint || i_element.getValue5() == FSRoadElementC::ELEM_END_POINT;
        });
        if (bEndPoint) {
            RodMsg15340C box;
            box.runModal();
            return;
        }
    }
    const RodKeyS key(m_chainage);
    FSRoadElementC same;
    bool bSame = false;
    if (destination == 0) {
        rodForEachElement(m_szJob, [&](const FSRoadElementC& i_element) {
            // Key texts are compared, not doubles, so chainages that give the same key count as
            // the same element. The first match is copied, as it is deleted only after the walk.
            if (!bSame && std::strcmp(i_element.getPtId(), key.m_sz) == 0) {
                same = i_element;
                bSame = true;
            }
        });
        if (bSame) {
            RodMsg15270C question;
            // Any answer but 1 leaves both the record and the typed fields as they were.
            if (question.runModal() != 1) {
                return;
            }
        }
    }
    // The element of the same chainage goes only once this one is stored.
    if (storeRoadElement(WStringC(key.m_sz), WStringC(m_szJob), m_elementType, m_radius, m_north, m_east, 0)
            .isValid()) {
        if (bSame) {
            same.logDelete();
        }
        RodMsg15280C box;
        box.runModal();
        resetFields();
    }
}

void RodEHPDlgC::resetFields()
{
    // The radius is missing here because takeType below sets it to the preset of the type still
    // selected in the list.
    m_chainage = HUGE_VAL;
    m_north = HUGE_VAL;
    m_east = HUGE_VAL;
    char text[16];
    // The empty callback serves only to get the count: with 7 elements in the job the field offers
    // 8.
    std::snprintf(text, sizeof text, "%d", rodForEachElement(m_szJob, [](const FSRoadElementC&) {}) + 1);
    m_numberText = WStringC(text);
    setFocus(&m_chainageAdg);
    takeType();
}
