/*
 * Shows the fixed points of the jobs and lets the user find, add, change and delete them. The
 * list, the find form, the new-point form and the edit form replace one another through MD_REPLACE
 * commands; a job name or a record address goes along as constructor argument, while the pattern
 * and the list's job name wait in DamApplC. The fields are bound to the members of a DamFixPointS,
 * so filling that struct fills the screen. Both storing forms write the new record first and only
 * then delete the one it replaces, so a failed write loses nothing.
 */
#include "appl/dam/dam_fix.h"

#include <cmath>
#include <cstring>

#include "appl/com/com_busy.h"
#include "appl/com/com_curjob.h"
#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_sysval.h"
#include "appl/dam/dam_appl.h"
#include "appl/dam/dam_d80.h"
#include "appl/dam/dam_menu.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/rstring.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

// The position text is replaced when longer than this.
constexpr int POSITION_MAXLEN = 9;
// '*' cannot be typed into a point id.
constexpr int POINT_ID_INPUT_OPTIONS = 1;

// HUGE_VAL marks a coordinate that is missing; 0.0 is a real value. The comparison is also false
// for a NaN, which therefore counts as missing.
bool hasValue(double i_value)
{
    return i_value < HUGE_VAL;
}

// The point of exactly this id (case and length) in the job, newest record
// first found walking forwards; the iterator's own filter ignores case.
bool findExactPoint(const WStringC& i_jobName, const WStringC& i_pointId, bool i_bSkipMarked, FSFixedPointC& o_point)
{
    // An empty job name or id ends the search before the iterator is set up.
    const NarrowTextS job(i_jobName);
    const NarrowTextS pointId(i_pointId);
    if (job.m_sz[0] == '\0' || pointId.m_sz[0] == '\0') {
        return false;
    }
    FSFixPtIteratorC points;
    // The edit form passes true and so leaves marked records out as well; the new-point form
    // passes false and finds those too.
    points.setDeletedFilter(i_bSkipMarked ? FSItemIteratorC::HIDE_DELETED_AND_MARKED : FSItemIteratorC::HIDE_DELETED);
    points.findPtId(job.m_sz, pointId.m_sz);
    const int total = points.total();
    // The count ends the walk, so it needs no end signal from the iterator. Each restore
    // overwrites o_point: after a false result it may hold some other record, and callers may use
    // it only after true.
    for (int i = 0; i < total; ++i, points.next()) {
        if (o_point.restore(points.current()) && !o_point.isLogDeleted() &&
            std::strcmp(o_point.getPtId(), pointId.m_sz) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

// ---------------------------------------------------------------------------
// A point in a form

DamFixPointS::DamFixPointS()
{
    clear();
}

// The numbers go to HUGE_VAL and not to 0, so that a cleared form is incomplete until something is
// typed.
void DamFixPointS::clear()
{
    m_pointId = WStringC();
    m_code = WStringC();
    m_east = HUGE_VAL;
    m_north = HUGE_VAL;
    m_height = HUGE_VAL;
}

// Replaces all five values, so nothing typed before survives a look-up that succeeds.
void DamFixPointS::take(const FSFixedPointC& i_point)
{
    m_pointId.format("%s", i_point.getPtId());
    m_code.format("%s", i_point.getCode());
    m_east = i_point.getEast();
    m_north = i_point.getNorth();
    m_height = i_point.getHeight();
}

// E and N count only as a pair. E 100 with N 200 is complete without H, and H 5 alone is complete;
// E 100 with H 5 is not, as half a position is there, and neither is an id without numbers.
bool DamFixPointS::isComplete() const
{
    if (m_pointId.length() == 0) {
        return false;
    }
    if (hasValue(m_east) && hasValue(m_north)) {
        return true;
    }
    return !hasValue(m_east) && !hasValue(m_north) && hasValue(m_height);
}

// Exact comparison of the doubles is right here: the forms compare a point with an earlier copy of
// itself. Two missing values are both HUGE_VAL and compare equal, so an untouched empty form is
// unchanged.
bool DamFixPointS::operator==(const DamFixPointS& i_other) const
{
    return m_pointId == i_other.m_pointId && m_code == i_other.m_code && m_east == i_other.m_east &&
           m_north == i_other.m_north && m_height == i_other.m_height;
}

// ---------------------------------------------------------------------------
// The list

DamEvd21DlgC::DamEvd21DlgC(DamApplC* i_pAppl, WStringC i_jobName)
    : DispatchC(DLG_ID, i_pAppl),
      m_jobName(i_jobName),
      m_position("-/-"),
      m_jobAdg(ADG_JOB),
      m_pointJobAdg(7142, &m_pointJob, nullptr),
      m_patternAdg(ADG_PATTERN, &m_pattern, damCmd<DamEvd21DlgC>()),
      m_pointAdg(ADG_POINT),
      m_eastAdg(7145, &m_point.m_east, nullptr),
      m_northAdg(7146, &m_point.m_north, nullptr),
      m_heightAdg(7147, &m_point.m_height, nullptr),
      m_codeAdg(7148, &m_point.m_code, nullptr),
      m_positionAdg(7149, &m_position, nullptr),
      m_softkeys(ADG_SOFTKEYS)
{
    // Only the pattern field was given a command among the bound fields; handleUserCmd starts a
    // new search on it. The other bound fields just display what showCurrentPoint puts into the
    // members.
    damTextList<DamEvd21DlgC>(m_jobAdg, &m_jobName);
    damTextList<DamEvd21DlgC>(m_pointAdg, &m_point.m_pointId);
    damSoftkeys<DamEvd21DlgC>(m_softkeys, {SK_NEW, SK_DELETE, SK_FIND, SK_EDIT, SK_LEAVE});
    QUARLO_ASSERT(true == isValid());
}

DamEvd21DlgC::~DamEvd21DlgC() = default;

bool DamEvd21DlgC::isValid() const
{
    return DamDlgC::isValid() && m_jobAdg.isValid() && m_pointJobAdg.isValid() && m_patternAdg.isValid() &&
           m_pointAdg.isValid() && m_eastAdg.isValid() && m_northAdg.isValid() && m_heightAdg.isValid() &&
           m_codeAdg.isValid() && m_positionAdg.isValid() && m_softkeys.isValid();
}

// The all-jobs state is recognised by the text in the job field, so a real job of that name could
// not be told apart; the new-job form refuses that name. m_bAllJobs is separate: it tells the
// stepping where it stands.
bool DamEvd21DlgC::isAllJobs() const
{
    return m_jobName == RStringC(TXT_ALL_JOBS);
}

void DamEvd21DlgC::onActivate()
{
    // The reading is done once per dialog object. Later activations, such as after a message box,
    // must not throw the user back to the first point.
    if (!m_bRead) {
        m_bRead = true;
        clearPoint();
        m_bAllJobs = false;
        // The pattern has to be in place before findFirstPoint, which filters by m_pattern. If no
        // job can be taken, the search is left out and the point stays blank.
        m_pattern.format("%s", m_pAppl->m_szFixPattern);
        if (chooseJob()) {
            findFirstPoint();
        }
        // The arrows go on from the job shown.
        damSeekJob(m_jobs, m_jobName);
    }
    DamDlgC::onActivate();
}

// The given job, else the current job, else the first job that can be
// read; the all-jobs text stands for itself.
bool DamEvd21DlgC::chooseJob()
{
    damResetJobs(m_jobs);
    // The all-jobs text is no job's name, so it must be caught before the attempt to take it as
    // one.
    if (isAllJobs()) {
        m_bAllJobs = true;
        return true;
    }
    const SysTextS current(SYS_CURRENT_JOB);
    const NarrowTextS given(m_jobName);
    // Only one name is tried here: the current job counts when no name was given. A given name
    // that cannot be taken leads straight to the first readable job.
    if (damTakeJobName(given.m_sz[0] != '\0' ? given.m_sz : current.m_sz, m_jobName)) {
        return true;
    }
    const int total = m_jobs.total();
    for (int i = 0; i < total; ++i, m_jobs.next()) {
        if (damTakeJobName(m_jobs.getName(), m_jobName)) {
            return true;
        }
    }
    return false;
}

// No point shown, so no position in the list either: a search that finds
// nothing or a delete must not leave the last point's "n/m" standing.
void DamEvd21DlgC::clearPoint()
{
    // All three members belong to one display and are cleared together; the job name beside the
    // point would otherwise outlive it.
    m_point.clear();
    m_pointJob = WStringC();
    m_position.format("-/-");
}

void DamEvd21DlgC::findFirstPoint()
{
    clearPoint();
    // Kept for the find form, which shows this name. In the all-jobs state it is the all-jobs text
    // that is kept.
    DamApplC::keepText(m_pAppl->m_szFixJobName, m_jobName);
    LongBusyC busy;
    const NarrowTextS pattern(m_pattern);
    m_points.invalidate();
    // Without a job the iterator is set up by the pattern alone; otherwise job and pattern both
    // limit it.
    if (isAllJobs()) {
        m_points.initPtId(pattern.m_sz);
    } else {
        m_points.findPtId(NarrowTextS(m_jobName).m_sz, pattern.m_sz);
    }
    const int total = m_points.total();
    if (total == 0) {
        return;
    }
    // Newest first: an id typed in full shows the newest point of exactly
    // that id before those that differ in case only.
    const bool bExact = std::strchr(pattern.m_sz, '*') == nullptr;
    // Two passes over the same records. With pattern "A1" and a newest record "a1" before an older
    // "A1", the first pass skips "a1" and shows "A1"; if only "a1" exists, the second pass shows
    // it. A pattern with '*', such as "A*", has no exact id and goes directly to the second pass.
    for (const bool bExactId : {true, false}) {
        if (bExactId && !bExact) {
            continue;
        }
        // The pass before has moved the iterator, so each pass starts over.
        m_points.restart(true);
        for (int i = 0; i < total; ++i, m_points.prev()) {
            if (showCurrentPoint(bExactId)) {
                return;
            }
        }
    }
}

bool DamEvd21DlgC::showCurrentPoint(bool i_bExactId)
{
    FSFixedPointC point;
    // The order matters: the deleted flag and the id can be asked only of a record that restored.
    // On failure no member has been touched, so the point shown before stays.
    if (!point.restore(m_points.current()) || point.isLogDeleted() ||
        (i_bExactId && !matchPointIdPattern(point.getPtId(), NarrowTextS(m_pattern).m_sz))) {
        return false;
    }
    m_point.take(point);
    m_pointJob.format("%s", point.getJobName());
    m_position.format("%d/%d", m_points.position(), m_points.total());
    // "9999/9999" has nine characters and still fits; "1234/12345" has ten and becomes "-/-".
    if (m_position.length() > POSITION_MAXLEN) {
        m_position.format("-/-");
    }
    return true;
}

void DamEvd21DlgC::stepPoint(bool i_bForward)
{
    const int total = m_points.total();
    if (total < 2) {
        return;
    }
    // Records that do not show are stepped over, at most total times, so the loop ends even when
    // none shows.
    for (int i = 0; i < total; ++i) {
        damStep(m_points, i_bForward);
        // The arrows do not insist on the exact id: after "A1" was typed in full they also reach
        // "a1".
        if (showCurrentPoint(false)) {
            return;
        }
    }
}

void DamEvd21DlgC::takeIteratorJob()
{
    if (damTakeJobName(m_jobs.getName(), m_jobName)) {
        findFirstPoint();
    } else {
        m_jobName = WStringC();
    }
}

// The jobs in iterator order with the all-jobs stop between the last and
// the first.
void DamEvd21DlgC::stepJob(bool i_bForward)
{
    // The name is set before the search, because findFirstPoint reads the all-jobs state from the
    // text. A true result means the step landed on the all-jobs stop and not on a job.
    if (damStepJobs(m_jobs, m_bAllJobs, i_bForward)) {
        m_jobName = RStringC(TXT_ALL_JOBS);
        findFirstPoint();
        return;
    }
    takeIteratorJob();
}

void DamEvd21DlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    bool bForward = false;
    // The inner test on the job count is kept apart on purpose: an arrow meant for the job field
    // must not fall through to the point field when there are no jobs.
    if (damListArrow(i_e, io_rpCmd, m_jobAdg, bForward)) {
        if (m_jobs.total() > 0) {
            stepJob(bForward);
        }
    } else if (damListArrow(i_e, io_rpCmd, m_pointAdg, bForward)) {
        stepPoint(bForward);
    }
}

void DamEvd21DlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    // The pattern typed here takes effect at once; the search uses m_pattern directly.
    if (io_rpCmd->getSender() == &m_patternAdg) {
        findFirstPoint();
        answerNop(io_rpCmd);
        return;
    }
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_NEW:
        // The name passed on may be the all-jobs text; the new-point form then starts with no job
        // chosen.
        answerDlgCmd(new DamEvd22DlgC(m_pAppl, m_jobName), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    case SK_DELETE:
        deletePoint();
        answerNop(io_rpCmd);
        return;
    case SK_FIND:
        answerDlgCmd(new DamFindFixPtIDDlgC(m_pAppl), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    case SK_EDIT:
        // The edit form gets the address of the record under the iterator and not the id, since a
        // job can hold several points of one id. With an empty list there is no address to give.
        if (m_points.total() > 0) {
            answerDlgCmd(new DamEvd23DlgC(m_pAppl, m_jobName, m_points.current()), DlgCmdC::MD_REPLACE, io_rpCmd);
        } else {
            answerNop(io_rpCmd);
        }
        return;
    case SK_LEAVE:
        damAnswerLeave(io_rpCmd);
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

void DamEvd21DlgC::deletePoint()
{
    // Both tests are needed: the iterator may hold records of which none could be shown, and then
    // the id is empty.
    if (m_point.m_pointId.length() == 0 || m_points.total() == 0) {
        DamNoRecordDlgC box;
        box.runModal();
        return;
    }
    const FSAddressC address = m_points.current();
    QUARLO_ASSERT(FSItemC::FS_FIXED_POINT == FSItemC::getItemType(address));
    DamConfirmDeleteDlgC question;
    // Only the answer 1 deletes; every other result leaves the record alone.
    if (question.runModal() != 1) {
        return;
    }
    FSFixedPointC point;
    if (point.restore(address) && point.logDelete()) {
        DamRecDeletedDlgC box;
        box.runModal();
        // Searching anew drops the deleted point from the display and shows the first match again,
        // or a blank point when none is left.
        findFirstPoint();
    }
}

// ---------------------------------------------------------------------------
// Find

DamFindFixPtIDDlgC::DamFindFixPtIDDlgC(DamApplC* i_pAppl)
    : DispatchC(DLG_ID, i_pAppl),
      m_jobAdg(7181, &m_jobName, nullptr),
      m_patternAdg(ADG_PATTERN, &m_pattern, damCmd<DamFindFixPtIDDlgC>()),
      m_softkeys(ADG_SOFTKEYS)
{
    damSoftkeys<DamFindFixPtIDDlgC>(m_softkeys, {SK_SHOW, SK_LEAVE});
    QUARLO_ASSERT(true == isValid());
}

DamFindFixPtIDDlgC::~DamFindFixPtIDDlgC() = default;

bool DamFindFixPtIDDlgC::isValid() const
{
    return DamDlgC::isValid() && m_jobAdg.isValid() && m_patternAdg.isValid() && m_softkeys.isValid();
}

void DamFindFixPtIDDlgC::onActivate()
{
    // Both texts were left in DamApplC, the job name by the list's last search. They are read
    // once, so that a later activation does not overwrite what the user is typing.
    if (!m_bRead) {
        m_bRead = true;
        m_pattern.format("%s", m_pAppl->m_szFixPattern);
        m_jobName.format("%s", m_pAppl->m_szFixJobName);
    }
    DamDlgC::onActivate();
}

void DamFindFixPtIDDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    damFindKey(m_pAppl, i_e, io_rpCmd);
}

void DamFindFixPtIDDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() == &m_patternAdg) {
        // The pattern must be kept before the list opens, because the list fetches it from
        // DamApplC when it is first activated.
        DamApplC::keepText(m_pAppl->m_szFixPattern, m_pattern);
        answerDlgCmd(new DamEvd21DlgC(m_pAppl, WStringC()), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    }
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_SHOW:
        answerDlgCmd(new DamEvd21DlgC(m_pAppl, WStringC()), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    case SK_LEAVE:
        damAnswerLeave(io_rpCmd);
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

// ---------------------------------------------------------------------------
// New point

DamEvd22DlgC::DamEvd22DlgC(DamApplC* i_pAppl, WStringC i_jobName)
    : DispatchC(DLG_ID, i_pAppl),
      m_givenJob(i_jobName),
      m_jobAdg(ADG_JOB),
      m_pointIdAdg(ADG_POINT_ID, &m_point.m_pointId, damCmd<DamEvd22DlgC>()),
      m_eastAdg(7163, &m_point.m_east, nullptr),
      m_northAdg(7164, &m_point.m_north, nullptr),
      m_heightAdg(7165, &m_point.m_height, nullptr),
      m_codeAdg(7166, &m_point.m_code, nullptr),
      m_softkeys(ADG_SOFTKEYS)
{
    damTextList<DamEvd22DlgC>(m_jobAdg, &m_jobName);
    // Without this the user could type '*' into an id, and the list reads '*' as a pattern
    // character.
    m_pointIdAdg.setInputOption(POINT_ID_INPUT_OPTIONS);
    damSoftkeys<DamEvd22DlgC>(m_softkeys, {SK_BACK, SK_STORE, SK_LEAVE});
    QUARLO_ASSERT(true == isValid());
}

DamEvd22DlgC::~DamEvd22DlgC() = default;

bool DamEvd22DlgC::isValid() const
{
    return DamDlgC::isValid() && m_jobAdg.isValid() && m_pointIdAdg.isValid() && m_eastAdg.isValid() &&
           m_northAdg.isValid() && m_heightAdg.isValid() && m_codeAdg.isValid() && m_softkeys.isValid();
}

void DamEvd22DlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    // The focus has to be noted before the event is dispatched, since the event itself can move
    // it; the page step needs the state from before.
    const DamFocusS before = damFocus(*this);
    DispatchC::handleEvent(i_pEvt, io_rpCmd);
    damEnterAcrossPages(*this, i_pEvt, before);
}

void DamEvd22DlgC::onActivate()
{
    if (!m_bRead) {
        m_bRead = true;
        m_jobName = WStringC();
        m_point.clear();
        // Saved after clearing, so that an empty form counts as unchanged and can be left without
        // a question.
        m_saved = m_point;
        // A name that no job bears (the all-jobs text) leaves the job open.
        damResetJobs(m_jobs);
        // The seek serves two ends: it tells whether the job exists, and it leaves the iterator
        // there, so that the arrows go on from the given job.
        if (damSeekJob(m_jobs, m_givenJob)) {
            m_jobName = m_givenJob;
        }
    }
    DamDlgC::onActivate();
}

void DamEvd22DlgC::lookUpPoint()
{
    FSFixedPointC point;
    // When nothing is found, the typed id and numbers stay for a new point. When a point is found,
    // it also becomes the saved state, so looking at it and leaving raises no question.
    if (findExactPoint(m_jobName, m_point.m_pointId, false, point)) {
        m_point.take(point);
        m_saved = m_point;
    }
}

void DamEvd22DlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    // ESC is dealt with before the arrows, because it may drop input and has to ask first if the
    // form differs from the saved state.
    if (QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_KEY) && i_e->getCode() == KeyEvtC::KC_ESC) {
        damAskOnEsc(this, isChanged(), io_rpCmd);
        return;
    }
    bool bForward = false;
    if (!damListArrow(i_e, io_rpCmd, m_jobAdg, bForward) || m_jobs.total() < 2) {
        return;
    }
    damStep(m_jobs, bForward);
    // The id is looked up again in the new job: with "A1" typed, stepping to a job that holds "A1"
    // brings that point's values into the form.
    if (damTakeJobName(m_jobs.getName(), m_jobName)) {
        lookUpPoint();
    }
}

void DamEvd22DlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() == &m_pointIdAdg) {
        lookUpPoint();
        answerNop(io_rpCmd);
        return;
    }
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_BACK:
        // The question runs only when there is input to lose. If the user declines, no dialog
        // command is given and the form stays.
        if (!isChanged() || damMayDropInput()) {
            answerDlgCmd(new DamEvd21DlgC(m_pAppl, m_jobName), DlgCmdC::MD_REPLACE, io_rpCmd);
        }
        return;
    case SK_LEAVE:
        if (!isChanged() || damMayDropInput()) {
            damAnswerLeave(io_rpCmd);
        }
        return;
    case SK_STORE:
        store();
        answerNop(io_rpCmd);
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

void DamEvd22DlgC::store()
{
    const std::int16_t destination = readStatusValue(STA_RECORD_DESTINATION);
    // Without a job the point would make a nameless one: the input stays.
    if (m_jobName.length() == 0) {
        ErrMsg6110C box;
        box.runModal();
        return;
    }
    if (!m_point.isComplete()) {
        // Cleared before the box runs, so that the activation on closing it already resets the
        // form. Incomplete input is thus dropped, unlike the input without a job above.
        m_bRead = false;
        ErrMsg6110C box;
        box.runModal();
        // The box normally activates the form again; it starts afresh.
        if (!m_bRead) {
            onActivate();
        }
        return;
    }
    FSFixedPointC old;
    // Only with destination 0 is a point of the same id searched for; otherwise nothing is asked
    // and nothing is deleted.
    const bool bReplace = destination == 0 && findExactPoint(m_jobName, m_point.m_pointId, false, old);
    if (bReplace) {
        DamOverwritePtDlgC question;
        if (question.runModal() != 1) {
            return;
        }
    }
    // The old point goes only once the new one is stored: a full memory
    // keeps it, and the form keeps what was typed (the record writer showed
    // its box).
    const FSAddressC address =
        storeFixedPoint(m_point.m_pointId, m_jobName, m_point.m_east, m_point.m_north, m_point.m_height, m_point.m_code);
    if (!address.isValid()) {
        return;
    }
    if (bReplace) {
        // Uses the record found before storing. A new search by id at this point could find the
        // record just written and delete that one.
        old.logDelete();
    }
    DamStoredDlgC box;
    box.runModal();
    // The form stays ready for the next point: the id goes on, while coordinates and code remain.
    // The result becomes the saved state, so leaving now raises no question.
    incrementPointId(m_point.m_pointId);
    m_saved = m_point;
}

// ---------------------------------------------------------------------------
// Edit point

DamEvd23DlgC::DamEvd23DlgC(DamApplC* i_pAppl, WStringC i_listJobName, FSAddressC i_recId)
    : DamDlgC(DLG_ID, i_pAppl),
      m_listJobName(i_listJobName),
      m_pointIdAdg(7821, &m_point.m_pointId, damCmd<DamEvd23DlgC>()),
      m_eastAdg(7822, &m_point.m_east, damCmd<DamEvd23DlgC>()),
      m_northAdg(7823, &m_point.m_north, damCmd<DamEvd23DlgC>()),
      m_heightAdg(7824, &m_point.m_height, damCmd<DamEvd23DlgC>()),
      m_codeAdg(7825, &m_point.m_code, damCmd<DamEvd23DlgC>()),
      m_softkeys(ADG_SOFTKEYS),
      m_recId(i_recId)
{
    m_pointIdAdg.setInputOption(POINT_ID_INPUT_OPTIONS);
    damSoftkeys<DamEvd23DlgC>(m_softkeys, {SK_BACK, SK_STORE});
    QUARLO_ASSERT(FSItemC::FS_FIXED_POINT == FSItemC::getItemType(m_recId));
    FSFixedPointC point;
    // If the record does not restore, the form stays blank and has no job name. The job is taken
    // from the record, since the list may have been showing all jobs.
    if (point.restore(m_recId)) {
        m_pointJob.format("%s", point.getJobName());
        m_point.take(point);
    }
    QUARLO_ASSERT(true == isValid());
}

DamEvd23DlgC::~DamEvd23DlgC() = default;

bool DamEvd23DlgC::isValid() const
{
    return DamDlgC::isValid() && m_pointIdAdg.isValid() && m_eastAdg.isValid() && m_northAdg.isValid() &&
           m_heightAdg.isValid() && m_codeAdg.isValid() && m_softkeys.isValid();
}

void DamEvd23DlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == &m_pointIdAdg || pSender == &m_eastAdg || pSender == &m_northAdg || pSender == &m_heightAdg ||
        pSender == &m_codeAdg) {
        // All five fields carry a command for this flag alone. It is not a comparison: typing the
        // old value back does not clear it, only a successful store does.
        m_bModified = true;
        return;
    }
    if (pSender != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_BACK:
        // Goes back with the list's own job, possibly the all-jobs text, and not with the job of
        // the point.
        answerDlgCmd(new DamEvd21DlgC(m_pAppl, m_listJobName), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    case SK_STORE:
        if (!m_bModified) {
            DamNotModifiedDlgC box;
            box.runModal();
        } else if (store()) {
            m_bModified = false;
        }
        answerNop(io_rpCmd);
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

// The point stored anew; a point of the same id in its job, the edited one
// itself included, is replaced only when the user agrees. A point that keeps
// its id replaces the record being edited: another point of that id (the
// job may hold several) is not the one the user changed and stays.
bool DamEvd23DlgC::store()
{
    LongBusyC busy;
    if (!m_point.isComplete()) {
        ErrMsg6110C box;
        box.runModal();
        return false;
    }
    FSFixedPointC old;
    const NarrowTextS pointId(m_point.m_pointId);
    // Three cases. "A1" edited under its own id replaces the record that was opened. "A1" renamed
    // to an existing "A2" replaces that "A2" after the question, and "A1" stays. Renamed to a free
    // id, it is stored without a question beside the old "A1". The search refills old when the id
    // has changed.
    const bool bKeepsId =
        old.restore(m_recId) && !old.isLogDeleted() && std::strcmp(old.getPtId(), pointId.m_sz) == 0;
    const bool bReplace = bKeepsId || findExactPoint(m_pointJob, m_point.m_pointId, true, old);
    if (bReplace) {
        DamOverwritePtDlgC question;
        if (question.runModal() != 1) {
            return false;
        }
    }
    // The old point goes only once the new one is stored: a full memory
    // keeps it.
    const FSAddressC address =
        storeFixedPoint(m_point.m_pointId, m_pointJob, m_point.m_east, m_point.m_north, m_point.m_height, m_point.m_code);
    if (!address.isValid()) {
        return false;
    }
    if (bReplace) {
        old.logDelete();
    }
    DamStoredDlgC box;
    box.runModal();
    // The form now edits the record just written. With the old address, the next store would start
    // from a record that may already be deleted.
    m_recId = address;
    return true;
}
