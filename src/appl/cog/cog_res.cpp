/*
 * Drives the result dialogs of the nine COGO tasks from one table, in which the task number is the
 * row index. The constructor binds the fields straight to members of the application's task data,
 * so what the user types lands there without a copy step. A softkey command then leads to the end
 * question, the stake-out question or a store, which passes the row's input step and a points step
 * to recordWhole. After a successful store the next input dialog is queued and the row's values
 * are unset; the destructor unsets a second, shorter list.
 */
#include "appl/cog/cog_res.h"

#include <iterator>

#include "appl/cog/cog_appl.h"
#include "appl/cog/cog_ask.h"
#include "appl/cog/cog_d0.h"
#include "appl/cog/cog_msg.h"
#include "appl/cog/cog_set.h"
#include "appl/com/com_sysval.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/widget.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

using SoftkeyIdT = SoftkeysAdgC::SoftkeyIdT;
using TextT = WStringC COGOTaskDataC::*;
using ValueT = double COGOTaskDataC::*;

// One task's result dialog.
struct COGOResDescS {
    // Holds a pointer to member, not a value, so the constant table is tied to no particular
    // application object.
    struct TextS {
        AdgetC::IdT m_id;
        TextT m_value;
    };
    struct ValueS {
        AdgetC::IdT m_id;
        ValueT m_value;
    };
    // What store puts into the job after the task's input record.
    enum PointsE : std::uint8_t { PT_NONE, PT_ONE, PT_ONE_OR_TWO, PT_DIST_OFFSET };
    // The softkeys in the order they are defined.
    enum SoftkeyE : std::uint8_t { SK_STORE, SK_STAKE_OUT, SK_END, NOF_SOFTKEYS };
    // The inverse puts new and record on the first two slots.
    static constexpr SoftkeyE SK_INVERSE_NEW = SK_STORE;
    static constexpr SoftkeyE SK_INVERSE_RECORD = SK_STAKE_OUT;

    // Does not identify the task: tasks 1, 2, 5, 7 and 8 share dialog 11081, and 3 and 4 share
    // 11142.
    AdgetC::IdT m_dialogId;
    // The title: its field, the task name's text id (0: none), and whether
    // the dialog writes the text it is given into the task name.
    AdgetC::IdT m_nameFieldId;
    // computedPointStep compares m_taskName with this same text to choose the coordinates it
    // stores, for example 152 for m_dE5 and m_dN5. A new id here needs a matching entry in
    // ONE_POINT_TASKS.
    std::int16_t m_nameTextId;
    bool m_bCopiesName;
    // Entries a row leaves out are zero-initialized, which gives id 0 (NO_ID) and a null member
    // pointer; the same holds for the coordinates and distances.
    TextS m_ids[COGOResDlgC::MAX_IDS];
    ValueS m_coords[COGOResDlgC::MAX_COORDS];
    ValueS m_angle;
    ValueS m_dists[COGOResDlgC::MAX_DISTS];
    AdgetC::IdT m_gradeId;
    AdgetC::IdT m_softkeysId;
    // The inverse's are new, record and end.
    SoftkeyIdT m_softkeys[NOF_SOFTKEYS];
    COGOTaskDataC::RecordStepT m_record;
    PointsE m_points;
    // Unset after store (and, for a new task, by the end-of-task question),
    // and when the dialog goes; ends at the first null.
    ValueT m_afterStore[9];
    // The row with text 152 fills all eight entries, and the inverse fills all nine of
    // m_afterStore, so a full list has no closing null. A longer list needs a larger array.
    ValueT m_onDestroy[8];
};

namespace {

using D = COGOResDescS;
using T = COGOTaskDataC;
constexpr AdgetC::IdT NO_ID = 0;
constexpr D::ValueS NO_VALUE = {NO_ID, nullptr};

// clang-format off
const COGOResDescS DESCS[] = {
    {11069, NO_ID, 0, false, {{11070, &T::m_ptId1}, {11071, &T::m_ptId2}}, {},
     {11072, &T::m_dBearing1}, {{11073, &T::m_dDist}, {11074, &T::m_dSlopeDist}, {11075, &T::m_dHeightDiff}},
     11076, 11077, {11078, 11079, 11080}, &T::recordInverse, D::PT_NONE,
     {&T::m_dInvAngle, &T::m_dDist, &T::m_dSlopeDist, &T::m_dHeightDiff, &T::m_dGrade,
      &T::m_dE1, &T::m_dN1, &T::m_dE2, &T::m_dN2},
     {&T::m_dE1, &T::m_dN1, &T::m_dE2, &T::m_dN2}},
    {11081, 11082, 148, true, {{11083, &T::m_resPtId1}}, {{11084, &T::m_dE2}, {11085, &T::m_dN2}},
     NO_VALUE, {}, NO_ID, 11086, {11087, 11088, 11089}, &T::recordTraverseInput, D::PT_ONE,
     {&T::m_dBearing1, &T::m_dDist, &T::m_dE1, &T::m_dN1},
     {&T::m_dE1, &T::m_dN1}},
    {11081, 11082, 149, true, {{11083, &T::m_resPtId1}}, {{11084, &T::m_dE3}, {11085, &T::m_dN3}},
     NO_VALUE, {}, NO_ID, 11086, {11087, 11088, 11089}, &T::recordBBInput, D::PT_ONE,
     {&T::m_dBearing1, &T::m_dBearing2, &T::m_dE1, &T::m_dN1, &T::m_dE2, &T::m_dN2},
     {&T::m_dE1, &T::m_dN1, &T::m_dE2, &T::m_dN2}},
    {11142, 11143, 150, true, {{11144, &T::m_resPtId1}, {11147, &T::m_resPtId2}},
     {{11145, &T::m_dE3}, {11146, &T::m_dN3}, {11148, &T::m_dE4}, {11149, &T::m_dN4}},
     NO_VALUE, {}, NO_ID, 11150, {11151, 11152, 11153}, &T::recordBDInput, D::PT_ONE_OR_TWO,
     {&T::m_dBearing1, &T::m_dDist2, &T::m_dE1, &T::m_dN1, &T::m_dE2, &T::m_dN2},
     {&T::m_dE1, &T::m_dN1, &T::m_dE2, &T::m_dN2}},
    {11142, 11143, 151, true, {{11144, &T::m_resPtId1}, {11147, &T::m_resPtId2}},
     {{11145, &T::m_dE3}, {11146, &T::m_dN3}, {11148, &T::m_dE4}, {11149, &T::m_dN4}},
     NO_VALUE, {}, NO_ID, 11150, {11151, 11152, 11153}, &T::recordDDInput, D::PT_ONE_OR_TWO,
     {&T::m_dDist1, &T::m_dDist2, &T::m_dE1, &T::m_dN1, &T::m_dE2, &T::m_dN2},
     {&T::m_dE1, &T::m_dN1, &T::m_dE2, &T::m_dN2}},
    {11081, 11082, 152, true, {{11083, &T::m_resPtId1}}, {{11084, &T::m_dE5}, {11085, &T::m_dN5}},
     NO_VALUE, {}, NO_ID, 11086, {11087, 11088, 11089}, &T::recordFPInput, D::PT_ONE,
     {&T::m_dE1, &T::m_dN1, &T::m_dE2, &T::m_dN2, &T::m_dE3, &T::m_dN3, &T::m_dE4, &T::m_dN4},
     {&T::m_dE1, &T::m_dN1, &T::m_dE2, &T::m_dN2, &T::m_dE3, &T::m_dN3, &T::m_dE4, &T::m_dN4}},
    {11190, NO_ID, 0, false, {{11191, &T::m_resPtId1}}, {{11192, &T::m_dE4}, {11193, &T::m_dN4}},
     NO_VALUE, {{11194, &T::m_dDist}, {11195, &T::m_dOffset}}, NO_ID, 11196, {11197, 11198, 11199},
     &T::recordDOInput, D::PT_DIST_OFFSET,
     {&T::m_dE1, &T::m_dN1, &T::m_dE2, &T::m_dN2, &T::m_dE3, &T::m_dN3},
     {&T::m_dE1, &T::m_dN1, &T::m_dE2, &T::m_dN2, &T::m_dE3, &T::m_dN3}},
    // The point by distance and offset keeps the name its input dialog set.
    {11081, 11082, 153, false, {{11083, &T::m_resPtId1}}, {{11084, &T::m_dE3}, {11085, &T::m_dN3}},
     NO_VALUE, {}, NO_ID, 11086, {11087, 11088, 11089}, &T::recordSPDOInput, D::PT_ONE,
     {&T::m_dDist, &T::m_dOffset, &T::m_dE1, &T::m_dN1, &T::m_dE2, &T::m_dN2},
     {&T::m_dE1, &T::m_dN1, &T::m_dE2, &T::m_dN2}},
    {11081, 11082, 154, true, {{11083, &T::m_resPtId1}}, {{11084, &T::m_dE3}, {11085, &T::m_dN3}},
     NO_VALUE, {}, NO_ID, 11086, {11087, 11088, 11089}, &T::recordExtenInput, D::PT_ONE,
     {&T::m_dDist, &T::m_dE1, &T::m_dN1, &T::m_dE2, &T::m_dN2},
     {&T::m_dE1, &T::m_dN1, &T::m_dE2, &T::m_dN2}},
};
// clang-format on

constexpr int TASK_INVERSE = 0;
// Position of the extension's row in DESCS. The cases in make and the task numbers of the dialog
// classes count the same way, so moving a row means changing them together.
constexpr int TASK_EXTEN = 8;

// The one command of each result dialog module; the sender tells the id
// fields and the softkeys apart.
UserCmdC* resCmd(int i_task)
{
    // Static, so the pointers given to fields and softkeys stay good after a dialog is gone. The
    // array size follows DESCS, but the initializers are written out by hand, one for each row.
    static UserCmdC s_cmds[std::size(DESCS)] = {
        {UserCmdC::CMD_USER, 0}, {UserCmdC::CMD_USER, 0}, {UserCmdC::CMD_USER, 0},
        {UserCmdC::CMD_USER, 0}, {UserCmdC::CMD_USER, 0}, {UserCmdC::CMD_USER, 0},
        {UserCmdC::CMD_USER, 0}, {UserCmdC::CMD_USER, 0}, {UserCmdC::CMD_USER, 0}};
    // There is no range check or fallback here, unlike in descOf: i_task must be 0 to 8.
    return &s_cmds[i_task];
}

bool isTwoSolutions(const COGOResDescS& i_desc)
{
    return i_desc.m_points == D::PT_ONE_OR_TWO;
}

// Lets the constructor build fields the task lacks as well, by turning the table's 0 into the id
// the toolkit takes for an unused field.
AdgetC::IdT idOr(AdgetC::IdT i_id)
{
    return i_id != NO_ID ? i_id : AdgetC::ADG_UNUSED;
}

// An unknown task falls back to the inverse's row, so the reference is good for any number: both
// -1 and 9 give row 0.
const COGOResDescS& descOf(int i_task)
{
    return DESCS[i_task >= 0 && i_task < static_cast<int>(std::size(DESCS)) ? i_task : TASK_INVERSE];
}

// N is deduced from the array, so the loop stops at the end of a full list as well as at the first
// null. HUGE_VAL is the mark of a value that is not set.
template <std::size_t N>
void unset(COGOApplC& io_appl, const ValueT (&i_values)[N])
{
    for (const ValueT value : i_values) {
        if (value == nullptr) {
            return;
        }
        static_cast<COGOTaskDataC&>(io_appl).*value = HUGE_VAL;
    }
}

} // namespace

// Initializer of one id field. A field the task lacks is bound to m_unusedText. Only the
// two-solution tasks give their id fields a command, because handleUserCmd has to compare the two
// ids after an entry.
#define QUARLO_COG_TEXT(DESC)                                                                          \
    {idOr(DESC.m_id), DESC.m_id != NO_ID ? &(static_cast<COGOTaskDataC&>(*i_pAppl).*DESC.m_value) : &m_unusedText, \
     isTwoSolutions(m_desc) ? resCmd(i_task) : nullptr}
#define QUARLO_COG_VALUE(DESC)                                                                         \
    {idOr(DESC.m_id), DESC.m_id != NO_ID ? &(static_cast<COGOTaskDataC&>(*i_pAppl).*DESC.m_value) : &m_dUnused, \
     nullptr}

// The field initializers read m_desc, so it must stay declared before the fields in the class. The
// fields keep addresses inside the application's task data and the destructor writes there, so the
// application must outlive the dialog.
COGOResDlgC::COGOResDlgC(int i_task, COGOApplC* i_pAppl, const WStringC* i_pTaskName)
    : COGOBaseDlgC(descOf(i_task).m_dialogId),
      m_appl(i_pAppl),
      m_desc(descOf(i_task)),
      m_task(i_task),
      m_taskName(idOr(m_desc.m_nameFieldId), m_desc.m_nameFieldId != NO_ID ? &i_pAppl->m_taskName : &m_unusedText,
                 nullptr),
      m_ids{QUARLO_COG_TEXT(m_desc.m_ids[0]), QUARLO_COG_TEXT(m_desc.m_ids[1])},
      m_coords{QUARLO_COG_VALUE(m_desc.m_coords[0]), QUARLO_COG_VALUE(m_desc.m_coords[1]),
               QUARLO_COG_VALUE(m_desc.m_coords[2]), QUARLO_COG_VALUE(m_desc.m_coords[3])},
      m_angle QUARLO_COG_VALUE(m_desc.m_angle),
      m_dists{QUARLO_COG_VALUE(m_desc.m_dists[0]), QUARLO_COG_VALUE(m_desc.m_dists[1]),
              QUARLO_COG_VALUE(m_desc.m_dists[2])},
      m_grade(idOr(m_desc.m_gradeId), m_desc.m_gradeId != NO_ID ? &i_pAppl->m_gradeText : &m_unusedText, nullptr),
      m_softkeys(m_desc.m_softkeysId),
      m_dUnused(HUGE_VAL)
{
    QUARLO_ASSERT(true == isValid());
    if (!QUARLO_ASSERT(m_appl)) {
        return;
    }
    // Every opening asks for the ids anew.
    if (m_task != TASK_INVERSE) {
        // The inverse is left out because its id fields show the given points, m_ptId1 and
        // m_ptId2, which must stay.
        m_appl->m_resPtId1 = WStringC();
        if (isTwoSolutions(m_desc)) {
            m_appl->m_resPtId2 = WStringC();
        }
    }
    // The three softkeys share one command; handleUserCmd tells them apart by the last softkey id.
    for (const SoftkeyIdT softkey : m_desc.m_softkeys) {
        m_softkeys.addSoftkey(softkey, resCmd(m_task));
    }
    // The caller may pass the task data's own name, as makeAgain can; it is then already in place
    // and needs no copy.
    if (m_desc.m_bCopiesName && i_pTaskName != nullptr && i_pTaskName != &m_appl->m_taskName) {
        m_appl->m_taskName = *i_pTaskName;
    }
}

#undef QUARLO_COG_TEXT
#undef QUARLO_COG_VALUE

// The m_onDestroy lists hold given points and leave out the results and the inputs that get
// recorded, so the task can still be recorded once this dialog has been replaced. The traverse,
// for instance, unsets m_dE1 and m_dN1 but keeps its result in m_dE2 and m_dN2.
COGOResDlgC::~COGOResDlgC()
{
    // The given points go with the result: the next task measures or looks
    // them up again.
    if (m_appl != nullptr) {
        unset(*m_appl, m_desc.m_onDestroy);
    }
}

// Fields the task lacks are checked too, so a field built with the unused id has to count as
// valid.
bool COGOResDlgC::isValid() const
{
    bool bValid = UserDialogAdgC::isValid() && m_taskName.isValid() && m_angle.isValid() && m_grade.isValid() &&
                  m_softkeys.isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
    for (const PointNoAdgC& id : m_ids) {
        bValid = bValid && id.isValid();
    }
    for (const CoordinateAdgC& coord : m_coords) {
        bValid = bValid && coord.isValid();
    }
    for (const DistanceAdgC& dist : m_dists) {
        bValid = bValid && dist.isValid();
    }
    return bValid;
}

// The inverse and task 6 get no name because their rows have no title field. An unknown task
// asserts and gives null.
COGOResDlgC* COGOResDlgC::make(COGOApplC* i_pAppl, int i_task, const WStringC* i_pTaskName)
{
    switch (i_task) {
    case 0: return new InvResDlgC(i_pAppl);
    case 1: return new TraResDlgC(i_pAppl, i_pTaskName);
    case 2: return new BBResDlgC(i_pAppl, i_pTaskName);
    case 3: return new BDResDlgC(i_pAppl, i_pTaskName);
    case 4: return new DDResDlgC(i_pAppl, i_pTaskName);
    case 5: return new FPResDlgC(i_pAppl, i_pTaskName);
    case 6: return new DOResDlgC(i_pAppl);
    case 7: return new SPDOResDlgC(i_pAppl, i_pTaskName);
    case 8: return new ExtenResDlgC(i_pAppl, i_pTaskName);
    default:
        QUARLO_ASSERT(false);
        return nullptr;
    }
}

// Tasks 0 and 6 have no name text and leave io_taskName as it was. Task 7 has one, but its row
// does not copy it, so the name reaches the task data only if io_taskName is m_taskName itself.
COGOResDlgC* COGOResDlgC::makeAgain(COGOApplC* i_pAppl, int i_task, WStringC& io_taskName)
{
    const std::int16_t textId = descOf(i_task).m_nameTextId;
    if (textId != 0) {
        io_taskName = RStringC(textId);
    }
    return make(i_pAppl, i_task, &io_taskName);
}

// recordWhole first runs both steps with a plan, so that questions about replacing points and the
// check for room come before any writing. It then stores the input record ahead of the points.
bool COGOResDlgC::recordTask(COGOApplC& io_appl, int i_task)
{
    if (i_task <= TASK_INVERSE || i_task >= static_cast<int>(std::size(DESCS))) {
        return false;
    }
    const COGOResDescS& desc = DESCS[i_task];
    COGOTaskDataC& task = io_appl;
    switch (desc.m_points) {
    case D::PT_ONE:
        return task.recordWhole(desc.m_record, &T::computedPointStep);
    case D::PT_ONE_OR_TWO:
        // Both solutions are stored only if all four coordinates are set. With just m_dE3 and
        // m_dN3 set, the one-point step stores that solution under m_resPtId1.
        if (isSet(task.m_dE3) && isSet(task.m_dN3) && isSet(task.m_dE4) && isSet(task.m_dN4)) {
            return task.recordWhole(desc.m_record, &T::computedPointsStep);
        }
        return task.recordWhole(desc.m_record, &T::computedPointStep);
    case D::PT_DIST_OFFSET:
        return task.recordWhole(desc.m_record, &T::distanceOffsetStep);
    case D::PT_NONE:
    default:
        return false;
    }
}

// A task number outside the table would clear the inverse's values, through descOf.
void COGOResDlgC::clearAfterStore(COGOApplC& io_appl, int i_task, bool i_bNewTask)
{
    unset(io_appl, descOf(i_task).m_afterStore);
    // The extension's list leaves out m_dOffset, so the offset survives a plain store, which
    // passes false.
    if (i_bNewTask && i_task == TASK_EXTEN) {
        io_appl.m_dOffset = HUGE_VAL;
    }
}

// A command that is already waiting is left alone. Escape does the same as the end softkey.
void COGOResDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_KEY) || io_rpCmd != nullptr) {
        return;
    }
    if (i_e->getCode() == KeyEvtC::KC_ESC) {
        cogAnswerDlg(new AskTerminalDlgC(m_appl), DlgCmdC::MD_REPLACE, io_rpCmd);
    }
}

// With two solutions, an id is required only where both coordinates are set: if m_dE4 or m_dN4 is
// unset, an empty second id does not block the store.
bool COGOResDlgC::idsComplete() const
{
    if (!isTwoSolutions(m_desc)) {
        return !m_appl->m_resPtId1.isEmpty();
    }
    const bool bFirst = isSet(m_appl->m_dE3) && isSet(m_appl->m_dN3);
    const bool bSecond = isSet(m_appl->m_dE4) && isSet(m_appl->m_dN4);
    return (!bFirst || !m_appl->m_resPtId1.isEmpty()) && (!bSecond || !m_appl->m_resPtId2.isEmpty());
}

void COGOResDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType() == CommandC::CMD_USER) || !QUARLO_ASSERT(m_appl)) {
        return;
    }
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (isTwoSolutions(m_desc) && (pSender == &m_ids[0] || pSender == &m_ids[1])) {
        // Two empty ids are the same id too.
        if (m_appl->m_resPtId1 == m_appl->m_resPtId2) {
            CogMsg11267C box;
            box.runModal();
            // The second id is the one emptied, whichever field was edited: entering 7 in both
            // leaves 7 and an empty id, and idsComplete then holds back a store while the second
            // solution is set.
            m_appl->m_resPtId2 = WStringC();
        }
        return;
    }
    if (pSender != &m_softkeys) {
        return;
    }
    const SoftkeyIdT pressed = m_softkeys.getLastSoftkeyId();
    // Tested ahead of the inverse's branch because end is the third softkey in every row.
    if (pressed == m_desc.m_softkeys[D::SK_END]) {
        cogAnswerDlg(new AskTerminalDlgC(m_appl), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    }
    if (m_task == TASK_INVERSE) {
        // New writes nothing; record writes the result first.
        if (pressed == m_desc.m_softkeys[D::SK_INVERSE_RECORD]) {
            // Called without a plan, this goes straight to storeRecord, which shows its own error
            // box, so a failure just leaves the dialog open.
            if (!m_appl->recordInverse()) {
                return;
            }
            CogMsg11090C box;
            box.runModal();
        } else if (pressed != m_desc.m_softkeys[D::SK_INVERSE_NEW]) {
            return;
        }
        // Reached by new as well as record, so the inverse's values are cleared even when nothing
        // was written.
        cogAnswerDlg(COGOSetDlgC::make(m_appl, m_task), DlgCmdC::MD_REPLACE, io_rpCmd);
        clearAfterStore(*m_appl, m_task, false);
        return;
    }
    if (pressed != m_desc.m_softkeys[D::SK_STORE] && pressed != m_desc.m_softkeys[D::SK_STAKE_OUT]) {
        return;
    }
    if (!idsComplete()) {
        CogMsg11099C box;
        box.runModal();
        return;
    }
    // Nothing is recorded or cleared on this path, since a later recordTask still needs the inputs
    // and results.
    if (pressed == m_desc.m_softkeys[D::SK_STAKE_OUT]) {
        cogAnswerDlg(new AskRecordDlgC(m_appl), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    }
    store(io_rpCmd);
}

// When recording fails or the user declines to replace a point, the dialog and its values stay, so
// the user can change the id and store again.
void COGOResDlgC::store(CommandC*& io_rpCmd)
{
    if (!recordTask(*m_appl, m_task)) {
        return;
    }
    CogMsg11090C box;
    box.runModal();
    cogAnswerDlg(COGOSetDlgC::make(m_appl, m_task), DlgCmdC::MD_REPLACE, io_rpCmd);
    // Clearing comes last, so anything that making the input dialog puts into the listed values is
    // unset again.
    clearAfterStore(*m_appl, m_task, false);
}
