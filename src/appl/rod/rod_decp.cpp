/*
 * Takes a typed coordinate point and stores it in the job that was current when the dialog was
 * built. The store softkey leads through a completeness check, a search for a live point with the
 * same id and, if one is found, a question to the user. The new point is written before the old
 * one is marked deleted, so a failed store does not cost the old point. Afterwards the id is
 * counted up and the other fields are emptied for the next entry.
 */
#include "appl/rod/rod_decp.h"

#include <cstdio>
#include <cstring>

#include "appl/com/com_curjob.h"
#include "appl/com/com_func.h"
#include "appl/com/com_sysval.h"
#include "appl/rod/rod_glob.h"
#include "appl/rod/rod_msg.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

// The '*' of search patterns cannot be typed into the id.
constexpr int INPUT_NO_WILDCARD = 1;

// Holds a character copy of a text for calls that want a C string. The pointer is good only while
// the object lives, so callers keep it in a named variable.
struct TextS {
    explicit TextS(const WStringC& i_text) { i_text.getString(m_sz, sizeof m_sz); }
    char m_sz[64] = {};
};

} // namespace

RodECPDlgC::RodECPDlgC()
    : RodDlgC(DIALOG_ID),
      m_softkeys(ADG_SOFTKEYS),
      m_numberAdg(ADG_NUMBER, &m_number, nullptr),
      m_pointIdAdg(ADG_POINT_ID, &m_pointId, nullptr),
      m_northAdg(ADG_NORTH, &m_north, nullptr),
      m_eastAdg(ADG_EAST, &m_east, nullptr),
      m_heightAdg(ADG_HEIGHT, &m_height, nullptr),
      m_codeAdg(ADG_CODE, &m_code, nullptr),
      m_dlgCmd(DIALOG_ID, -1)
{
    m_pointIdAdg.setInputOption(INPUT_NO_WILDCARD);
    m_softkeys.addSoftkey(SK_STORE, &m_dlgCmd);
    m_softkeys.addSoftkey(SK_MENU, &m_dlgCmd);
    char job[64] = {};
    const RcT retval = olmetGetSysString(SYS_CURRENT_JOB, job);
    QUARLO_ASSERT(RC_OK == retval);
    // Read once: the dialog goes on with this job for as long as it exists.
    m_jobName = WStringC(job);
    QUARLO_ASSERT(true == isValid());
    // Comes last because it counts the points of m_jobName.
    resetInput();
}

RodECPDlgC::~RodECPDlgC() = default;

bool RodECPDlgC::isValid() const
{
    return RodDlgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_softkeys.isValid() &&
           m_numberAdg.isValid() && m_pointIdAdg.isValid() && m_northAdg.isValid() && m_eastAdg.isValid() &&
           m_heightAdg.isValid() && m_codeAdg.isValid();
}

void RodECPDlgC::onActivate()
{
    QUARLO_ASSERT(true == isValid());
    RodDlgC::onActivate();
}

void RodECPDlgC::onDeactivate()
{
    QUARLO_ASSERT(true == isValid());
    RodDlgC::onDeactivate();
}

void RodECPDlgC::setInput(const WStringC& i_pointId, double i_north, double i_east, double i_height,
                          const WStringC& i_code)
{
    m_pointId = i_pointId;
    m_north = i_north;
    m_east = i_east;
    m_height = i_height;
    m_code = i_code;
}

// The slots 0, 1 and 2 hold north, east and height; takeInput() reads them in the same order, so
// both must change together.
void RodECPDlgC::keepInput(RodTypedInputS& o_input) const
{
    o_input.m_id = m_pointId;
    o_input.m_values[0] = m_north;
    o_input.m_values[1] = m_east;
    o_input.m_values[2] = m_height;
    o_input.m_code = m_code;
}

void RodECPDlgC::takeInput(const RodTypedInputS& i_input)
{
    setInput(i_input.m_id, i_input.m_values[0], i_input.m_values[1], i_input.m_values[2], i_input.m_code);
}

void RodECPDlgC::handleUserDlgCmd(CommandC*& io_rpCmd)
{
    // Lets other commands through untouched, among them the menu command once it carries this
    // dialog as its sender.
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    if (m_softkeys.getLastSoftkeyId() == SK_MENU) {
        // The cast holds because both softkeys were given m_dlgCmd, a UserDlgCmdC.
        static_cast<UserDlgCmdC*>(io_rpCmd)->setValue(RES_MENU);
        io_rpCmd->setSender(this);
        return;
    }
    QUARLO_ASSERT(SK_STORE == m_softkeys.getLastSoftkeyId ());
    storePoint();
    // Storing ends the command here, while the menu key passes it on with RES_MENU.
    answerNop(io_rpCmd);
}

bool RodECPDlgC::isInputComplete() const
{
    if (m_pointId.isEmpty()) {
        return false;
    }
    const bool bNorth = isSet(m_north);
    const bool bEast = isSet(m_east);
    // Accepts a position with or without height, or a height alone. North 100 with east 200
    // passes, and so does height 50 by itself; north 100 with height 50 does not, as half a
    // position is of no use.
    return (bNorth && bEast) || (!bNorth && !bEast && isSet(m_height));
}

bool RodECPDlgC::findPoint(FSAddressC& o_address)
{
    const TextS job(m_jobName);
    const TextS id(m_pointId);
    BusyStateAdgC busy(RoadDataC::ADG_BUSY);
    busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
    FSFixPtIteratorC points;
    points.findPtId(job.m_sz, id.m_sz);
    const int total = points.total();
    FSFixedPointC point;
    for (int i = 0; i < total; ++i, points.next()) {
        if (!point.restore(points.current())) {
            // What follows an unreadable record is not looked at.
            return false;
        }
        // The search result is compared again, so that only exactly the typed id counts, and
        // points marked deleted are passed over.
        if (std::strcmp(point.getPtId(), id.m_sz) == 0 && !point.isLogDeleted()) {
            o_address = points.current();
            return true;
        }
    }
    return false;
}

void RodECPDlgC::storePoint()
{
    std::int16_t destination = 0;
    const RcT retval = olmetGetSysShort(STA_RECORD_DESTINATION, &destination);
    QUARLO_ASSERT(RC_OK == retval);
    if (!isInputComplete()) {
        RodMsg15275C box;
        box.runModal();
        // Empties the values and the code but leaves the id, so the same point can be typed again.
        resetInput();
        return;
    }
    FSAddressC existing;
    // The job is searched only for destination 0; with another one no question is asked and no
    // point is replaced.
    if (destination == 0 && findPoint(existing)) {
        RodMsg15270C question;
        // An answer other than 1 keeps the stored point and drops the typed values.
        if (question.runModal() != 1) {
            resetInput();
            return;
        }
    } else {
        // An empty address tells the code below that there is nothing to delete.
        existing = FSAddressC();
    }
    // The point of the same id goes only once this one is stored.
    if (storeFixedPoint(m_pointId, m_jobName, m_east, m_north, m_height, m_code).isValid()) {
        FSFixedPointC point;
        // The old record is read again from its address, since findPoint() hands back only the
        // address.
        if (existing.isValid() && point.restore(existing)) {
            point.logDelete();
        }
        RodMsg15280C box;
        box.runModal();
    }
    incrementPointId(m_pointId);
    resetInput();
}

void RodECPDlgC::resetInput()
{
    m_north = HUGE_VAL;
    m_east = HUGE_VAL;
    m_height = HUGE_VAL;
    m_code = WStringC();
    const TextS job(m_jobName);
    FSFixPtIteratorC points;
    points.initJob(job.m_sz);
    const int total = points.total();
    int live = 0;
    FSFixedPointC point;
    // Reads each point record of the job, because the total also counts those marked deleted.
    for (int i = 0; i < total; ++i, points.next()) {
        if (point.restore(points.current()) && !point.isLogDeleted()) {
            ++live;
        }
    }
    char text[16];
    // Four records with one of them deleted leave three live points, so the number shown is 4.
    std::snprintf(text, sizeof text, "%d", live + 1);
    m_number = WStringC(text);
    setFocus(&m_pointIdAdg);
}
