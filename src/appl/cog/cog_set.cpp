/*
 * Runs the input step of the coordinate geometry tasks from one table, so a task differs from its
 * neighbours mainly by its row in DESCS. The constructor binds the fields to the application's
 * data and gives them one shared command per task. handleUserCmd then uses the command's sender to
 * tell an edited field, the start point list and the softkeys apart. Compute checks that the row's
 * points and values are set, runs the task's calculation and replaces the dialog with the result
 * dialog. HUGE_VAL marks a value as unset throughout, and row order, TaskE and the calculation
 * table must agree.
 */
#include "appl/cog/cog_set.h"

#include <iterator>

#include "appl/cog/cog_appl.h"
#include "appl/cog/cog_d0.h"
#include "appl/cog/cog_mea.h"
#include "appl/cog/cog_msg.h"
#include "appl/cog/cog_res.h"
#include "appl/com/com_sysval.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

using SoftkeyIdT = SoftkeysAdgC::SoftkeyIdT;
using ValueT = double COGOTaskDataC::*;

// One task's input dialog.
struct COGOSetDescS {
    // A value field: its adget id, the task value it shows, and whether a
    // value below 0 is refused (box 11257, the value unset).
    struct ValueS {
        AdgetC::IdT m_id;
        ValueT m_value;
        // False builds the field with a null command, so the dialog's command is not attached to
        // it. The inverse's angle is such a field.
        bool m_bNotifies;
        bool m_bNonNegative;
    };
    // SK_NONE is for a softkey that belongs to the dialog but has no action here. It is accepted
    // quietly, while an id absent from the row asserts.
    enum RoleE : std::uint8_t { SK_NONE, SK_MEASURE, SK_FIND, SK_LIST, SK_ENTER, SK_TRAVERSE, SK_COMPUTE };
    struct SoftkeyS {
        // Rows with fewer than seven softkeys leave the tail zeroed, and id 0 marks those slots as
        // empty.
        SoftkeyIdT m_id;
        RoleE m_role;
    };

    AdgetC::IdT m_dialogId;
    // The id field of points 1 to 4 (0: the task lacks the point) and the
    // application state that each stands for.
    AdgetC::IdT m_pointIds[COGOSetDlgC::MAX_POINTS];
    // Point field i (from 0) gets m_firstState + i. The four-point row starts at 10 and so takes
    // 10 to 13, and the next row begins at 14. A new row must not overlap these ranges.
    int m_firstState;
    ValueS m_angles[COGOSetDlgC::MAX_VALUES];
    ValueS m_distances[COGOSetDlgC::MAX_VALUES];
    AdgetC::IdT m_listId;
    AdgetC::IdT m_softkeysId;
    SoftkeyS m_softkeys[7];
    // Measure without a focused point field: box 11251, else box 11099.
    bool m_bMeasureNeedsFocus;
    // Compute: the points whose easting and northing must be set (1 to
    // n), the values that must be set, the task name's text id (0: none).
    int m_nofRequiredPoints;
    // Unfilled entries are null member pointers, which compute takes as nothing required.
    ValueT m_required[3];
    std::int16_t m_taskNameId;
    // The menu action that ESC takes.
    SoftkeyIdT m_backAction;
};

namespace {

using D = COGOSetDescS;
constexpr AdgetC::IdT NO_ID = 0;
// Its member pointer is null, so the id has to be tested before m_value is applied to an object.
constexpr D::ValueS NO_VALUE = {NO_ID, nullptr, false, false};

constexpr D::ValueS value(AdgetC::IdT i_id, ValueT i_value, bool i_bNotifies = true, bool i_bNonNegative = false)
{
    return {i_id, i_value, i_bNotifies, i_bNonNegative};
}

// clang-format off
const COGOSetDescS DESCS[] = {
    {11035, {11036, 11037}, 1,
     {value(11038, &COGOTaskDataC::m_dInvAngle, false), NO_VALUE},
     {value(11039, &COGOTaskDataC::m_dDist), NO_VALUE}, NO_ID,
     11040, {{11041, D::SK_MEASURE}, {11042, D::SK_FIND}, {11043, D::SK_LIST}, {11044, D::SK_ENTER},
             {11045, D::SK_TRAVERSE}, {11046, D::SK_NONE}, {11047, D::SK_COMPUTE}},
     false, 2, {}, 0, 11006},
    {11105, {11106}, 3,
     {value(11107, &COGOTaskDataC::m_dBearing1), NO_VALUE},
     {value(11108, &COGOTaskDataC::m_dDist, true, true), value(11109, &COGOTaskDataC::m_dOffset)}, NO_ID,
     11110, {{11111, D::SK_MEASURE}, {11112, D::SK_FIND}, {11113, D::SK_LIST}, {11114, D::SK_ENTER},
             {11115, D::SK_NONE}, {11116, D::SK_NONE}, {11117, D::SK_COMPUTE}},
     false, 1, {&COGOTaskDataC::m_dBearing1, &COGOTaskDataC::m_dDist, &COGOTaskDataC::m_dOffset}, 148, 11006},
    {11118, {11119, 11121}, 4,
     {value(11120, &COGOTaskDataC::m_dBearing1), value(11122, &COGOTaskDataC::m_dBearing2)},
     {NO_VALUE, NO_VALUE}, NO_ID,
     11123, {{11124, D::SK_MEASURE}, {11125, D::SK_FIND}, {11126, D::SK_LIST}, {11127, D::SK_ENTER},
             {11128, D::SK_NONE}, {11129, D::SK_COMPUTE}},
     true, 2, {&COGOTaskDataC::m_dBearing1, &COGOTaskDataC::m_dBearing2}, 149, 11007},
    {11130, {11131, 11132}, 6,
     {value(11133, &COGOTaskDataC::m_dBearing1, false), NO_VALUE},
     {value(11134, &COGOTaskDataC::m_dDist2, true, true), NO_VALUE}, NO_ID,
     11135, {{11136, D::SK_MEASURE}, {11137, D::SK_FIND}, {11138, D::SK_LIST}, {11139, D::SK_ENTER},
             {11141, D::SK_COMPUTE}},
     true, 2, {&COGOTaskDataC::m_dBearing1, &COGOTaskDataC::m_dDist2}, 150, 11007},
    {11154, {11155, 11156}, 8,
     {NO_VALUE, NO_VALUE},
     {value(11157, &COGOTaskDataC::m_dDist1, true, true), value(11158, &COGOTaskDataC::m_dDist2, true, true)}, NO_ID,
     11160, {{11161, D::SK_MEASURE}, {11162, D::SK_FIND}, {11163, D::SK_LIST}, {11164, D::SK_ENTER},
             {11165, D::SK_NONE}, {11166, D::SK_COMPUTE}},
     true, 2, {&COGOTaskDataC::m_dDist1, &COGOTaskDataC::m_dDist2}, 151, 11007},
    {11167, {11168, 11169, 11170, 11171}, 10,
     {NO_VALUE, NO_VALUE}, {NO_VALUE, NO_VALUE}, NO_ID,
     11172, {{11173, D::SK_MEASURE}, {11174, D::SK_FIND}, {11175, D::SK_LIST}, {11176, D::SK_ENTER},
             {11177, D::SK_NONE}, {11178, D::SK_COMPUTE}},
     false, 4, {}, 152, 11007},
    {11179, {11180, 11181, 11182}, 14,
     {NO_VALUE, NO_VALUE}, {NO_VALUE, NO_VALUE}, NO_ID,
     11183, {{11184, D::SK_MEASURE}, {11185, D::SK_FIND}, {11186, D::SK_LIST}, {11187, D::SK_ENTER},
             {11188, D::SK_NONE}, {11189, D::SK_COMPUTE}},
     false, 3, {}, 0, 11008},
    {11205, {11206, 11207}, 17,
     {NO_VALUE, NO_VALUE},
     {value(11208, &COGOTaskDataC::m_dDist), value(11209, &COGOTaskDataC::m_dOffset)}, NO_ID,
     11210, {{11211, D::SK_MEASURE}, {11212, D::SK_FIND}, {11213, D::SK_LIST}, {11214, D::SK_ENTER},
             {11215, D::SK_NONE}, {11216, D::SK_COMPUTE}},
     true, 2, {&COGOTaskDataC::m_dOffset, &COGOTaskDataC::m_dDist}, 153, 11008},
    {11217, {11218, 11219}, 19,
     {NO_VALUE, NO_VALUE},
     {value(11221, &COGOTaskDataC::m_dDist), NO_VALUE}, 11220,
     11222, {{11223, D::SK_MEASURE}, {11224, D::SK_FIND}, {11225, D::SK_LIST}, {11226, D::SK_ENTER},
             {11227, D::SK_NONE}, {11228, D::SK_COMPUTE}},
     true, 2, {&COGOTaskDataC::m_dDist}, 154, 11016},
};
// clang-format on

// The one command of each input dialog module; the sender tells the
// fields and softkeys apart.
UserCmdC* setCmd(int i_task)
{
    // The commands are static, so the pointers handed to adgets stay good after a dialog is gone,
    // and all dialogs of one task share one object. The size follows DESCS but the initialisers
    // are written out, so a new row needs one here too.
    static UserCmdC s_cmds[std::size(DESCS)] = {
        {UserCmdC::CMD_USER, 0}, {UserCmdC::CMD_USER, 0}, {UserCmdC::CMD_USER, 0},
        {UserCmdC::CMD_USER, 0}, {UserCmdC::CMD_USER, 0}, {UserCmdC::CMD_USER, 0},
        {UserCmdC::CMD_USER, 0}, {UserCmdC::CMD_USER, 0}, {UserCmdC::CMD_USER, 0}};
    return &s_cmds[i_task];
}

AdgetC::IdT idOr(AdgetC::IdT i_id)
{
    // Lets the constructor build the full set of fields for every task, with those the row lacks
    // under the id ADG_UNUSED.
    return i_id != NO_ID ? i_id : AdgetC::ADG_UNUSED;
}

// What a field without the point or value of the task is bound to.
WStringC* pointOf(COGOApplC* i_pAppl, const COGOSetDescS& i_desc, int i_index, WStringC* i_pUnused)
{
    WStringC* const ids[] = {&i_pAppl->m_ptId1, &i_pAppl->m_ptId2, &i_pAppl->m_ptId3, &i_pAppl->m_ptId4};
    return i_desc.m_pointIds[i_index] != NO_ID ? ids[i_index] : i_pUnused;
}

double* valueOf(COGOApplC* i_pAppl, const D::ValueS& i_value, double* i_pUnused)
{
    // Applies the row's member pointer to the application's task data, giving the address of the
    // live value. The id test comes first because an empty entry has a null member pointer.
    return i_value.m_id != NO_ID ? &(static_cast<COGOTaskDataC&>(*i_pAppl).*i_value.m_value) : i_pUnused;
}

CommandC* cmdOf(bool i_bNotifies, int i_task)
{
    return i_bNotifies ? setCmd(i_task) : nullptr;
}

// Points count from 1 as in focusedPoint, whose 0 for no point must not be passed in. The result
// is a reference because notify unsets the easting through it.
double& eastOf(COGOApplC& io_appl, int i_point)
{
    double* const easts[] = {&io_appl.m_dE1, &io_appl.m_dE2, &io_appl.m_dE3, &io_appl.m_dE4};
    return *easts[i_point - 1];
}

double northOf(const COGOApplC& i_appl, int i_point)
{
    const double norths[] = {i_appl.m_dN1, i_appl.m_dN2, i_appl.m_dN3, i_appl.m_dN4};
    return norths[i_point - 1];
}

} // namespace

// Array members must be filled in the initialiser list, so these macros spell out one element
// each. They use the constructor's i_pAppl and i_task and read m_desc, which therefore has to stay
// declared ahead of the field arrays in the class.
#define QUARLO_COG_POINT(I) {idOr(m_desc.m_pointIds[I]), pointOf(i_pAppl, m_desc, I, &m_unusedId), setCmd(i_task)}
#define QUARLO_COG_VALUE(ARRAY, I)                                                                  \
    {idOr(m_desc.ARRAY[I].m_id), valueOf(i_pAppl, m_desc.ARRAY[I], &m_dUnused),                   \
     cmdOf(m_desc.ARRAY[I].m_bNotifies, i_task)}

// The task number is used directly as the row index: TASK_BB is 2 and picks the third row.
// Reordering either TaskE or DESCS alone would give a task another one's fields.
COGOSetDlgC::COGOSetDlgC(TaskE i_task, COGOApplC* i_pAppl)
    : COGOBaseDlgC(DESCS[i_task].m_dialogId),
      m_appl(i_pAppl),
      m_desc(DESCS[i_task]),
      m_points{QUARLO_COG_POINT(0), QUARLO_COG_POINT(1), QUARLO_COG_POINT(2), QUARLO_COG_POINT(3)},
      m_angles{QUARLO_COG_VALUE(m_angles, 0), QUARLO_COG_VALUE(m_angles, 1)},
      m_distances{QUARLO_COG_VALUE(m_distances, 0), QUARLO_COG_VALUE(m_distances, 1)},
      m_startPoints(idOr(DESCS[i_task].m_listId)),
      m_softkeys(DESCS[i_task].m_softkeysId),
      m_dUnused(HUGE_VAL)
{
    QUARLO_ASSERT(true == isValid());
    if (!QUARLO_ASSERT(m_appl)) {
        return;
    }
    // Compute requires an offset for the traverse. Starting at 0 lets the user leave that field
    // alone, and it also means each new traverse dialog drops an earlier offset.
    if (i_task == TASK_TRAVERSE) {
        m_appl->m_dOffset = 0.0;
    }
    // runComputation picks the calculation by this number, not by m_desc, so it must be set before
    // any command is handled.
    m_appl->setCurrentTask(i_task);
    for (const D::SoftkeyS& softkey : m_desc.m_softkeys) {
        if (softkey.m_id != 0) {
            m_softkeys.addSoftkey(softkey.m_id, setCmd(i_task));
        }
    }
    // The order matters: index 0 is point 1 and index 1 is point 2, which compute and
    // pickStartPoint rely on when they turn the selection back into an id.
    if (m_desc.m_listId != NO_ID) {
        m_startPoints.addString(&m_appl->m_ptId1, setCmd(i_task));
        m_startPoints.addString(&m_appl->m_ptId2, setCmd(i_task));
    }
}

#undef QUARLO_COG_POINT
#undef QUARLO_COG_VALUE

COGOSetDlgC::~COGOSetDlgC() = default;

bool COGOSetDlgC::isValid() const
{
    // Fields the task lacks are checked as well, so an adget built with ADG_UNUSED must still
    // report itself valid or the constructor's assertion fails.
    bool bValid = UserDialogAdgC::isValid() && m_softkeys.isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
    for (const PointNoAdgC& point : m_points) {
        bValid = bValid && point.isValid();
    }
    for (int i = 0; i < MAX_VALUES; ++i) {
        bValid = bValid && m_angles[i].isValid() && m_distances[i].isValid();
    }
    return bValid;
}

// The switch needs a case for each task, as every dialog is a class of its own. An unknown number
// asserts and returns null, which callers must expect.
COGOSetDlgC* COGOSetDlgC::make(COGOApplC* i_pAppl, int i_task)
{
    switch (i_task) {
    case TASK_INVERSE: return new InvSetDlgC(i_pAppl);
    case TASK_TRAVERSE: return new TraSetDlgC(i_pAppl);
    case TASK_BB: return new BBSetDlgC(i_pAppl);
    case TASK_BD: return new BDSetDlgC(i_pAppl);
    case TASK_DD: return new DDSetDlgC(i_pAppl);
    case TASK_FP: return new FPSetDlgC(i_pAppl);
    case TASK_DO: return new DOSetDlgC(i_pAppl);
    case TASK_SPDO: return new SPDOSetDlgC(i_pAppl);
    case TASK_EXTEN: return new ExtenSetDlgC(i_pAppl);
    default:
        QUARLO_ASSERT(false);
        return nullptr;
    }
}

void COGOSetDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_KEY)) {
        return;
    }
    const KeyEvtC::CodeT code = i_e->getCode();
    // The extension goes back to the main menu even from an editor's ESC.
    const bool bExtension = m_desc.m_dialogId == ExtenSetDlgC::DLG_ID;
    // A command already present means the key has been answered, and it is left as it is. Only ESC
    // in the extension goes on to replace it.
    if (io_rpCmd != nullptr && !(bExtension && code == KeyEvtC::KC_ESC)) {
        return;
    }
    if (code == KeyEvtC::KC_ESC) {
        // ESC runs the row's menu action through the menu's own code, for example 11006 from the
        // traverse and 11016 from the extension.
        COGOMenuDlgC::runAction(m_appl, m_desc.m_backAction, io_rpCmd);
        return;
    }
    // The inverse offers no FNC functions and no user keys; key 30 passes.
    const bool bInverse = m_desc.m_dialogId == InvSetDlgC::DLG_ID;
    if (bInverse && code >= 25 && code <= KeyEvtC::KC_AUX_33 && code != 30) {
        olmetBeepAlarm();
        // io_rpCmd is null at this point because the earlier test returned otherwise, so no
        // command is overwritten. The new one marks the key as answered.
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    }
}

template <class BoxT>
void COGOSetDlgC::refuse(CommandC*& io_rpCmd)
{
    BoxT box;
    box.runModal();
    answerNop(io_rpCmd);
}

int COGOSetDlgC::focusedPoint()
{
    for (int i = 0; i < MAX_POINTS; ++i) {
        if (m_desc.m_pointIds[i] != NO_ID && m_points[i].hasFocus()) {
            // The third field of the four-point task gives 10 + 2 = 12. Without a focused point
            // field the state stays as it was.
            m_appl->setApplState(m_desc.m_firstState + i);
            return i + 1;
        }
    }
    return 0;
}

void COGOSetDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType() == CommandC::CMD_USER) || !QUARLO_ASSERT(m_appl)) {
        return;
    }
    // Done before the sender is looked at, because it also sets the application state. The lookup
    // calls below get no point number, so the state has to name the field by then.
    const int point = focusedPoint();
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == &m_startPoints && m_desc.m_listId != NO_ID) {
        pickStartPoint(io_rpCmd);
        return;
    }
    // What is neither the list nor the softkeys is taken to be an edited field, and notify ignores
    // senders it does not know.
    if (pSender != &m_softkeys) {
        notify(pSender);
        return;
    }
    const SoftkeyIdT pressed = m_softkeys.getLastSoftkeyId();
    D::RoleE role = D::SK_NONE;
    bool bKnown = false;
    for (const D::SoftkeyS& softkey : m_desc.m_softkeys) {
        if (softkey.m_id != 0 && softkey.m_id == pressed) {
            role = softkey.m_role;
            bKnown = true;
        }
    }
    // Telling an unknown id from a known one with SK_NONE needs the flag, since role is SK_NONE in
    // both cases.
    if (!bKnown) {
        QUARLO_ASSERT(false);
        return;
    }
    switch (role) {
    case D::SK_MEASURE:
        measure(point, io_rpCmd);
        return;
    case D::SK_FIND:
    case D::SK_LIST:
    case D::SK_ENTER:
        if (point == 0) {
            refuse<CogMsg11251C>(io_rpCmd);
            return;
        }
        // The lookup runs as a program of its own; the application keeps
        // this dialog and reopens it when the lookup ends.
        if (role == D::SK_FIND) {
            m_appl->searchTaskPoint(io_rpCmd);
        } else if (role == D::SK_LIST) {
            m_appl->listTaskPoints(io_rpCmd);
        } else {
            m_appl->enterTaskPoint(io_rpCmd);
        }
        // The sender is set only if the call left a command behind, as io_rpCmd is passed by
        // reference and may come back null.
        if (io_rpCmd != nullptr) {
            io_rpCmd->setSender(this);
        }
        return;
    case D::SK_TRAVERSE:
        traverseFromInverse(io_rpCmd);
        return;
    case D::SK_COMPUTE:
        compute(io_rpCmd);
        return;
    case D::SK_NONE:
    default:
        return;
    }
}

void COGOSetDlgC::notify(const EventHandlerC* i_pSender)
{
    for (int i = 0; i < MAX_POINTS; ++i) {
        // Unsetting the easting is enough, because compute wants easting and northing both set.
        // The northing keeps its old number, so it must not be used without testing the easting.
        if (m_desc.m_pointIds[i] != NO_ID && i_pSender == &m_points[i]) {
            // A point named anew has no position until it is measured,
            // looked up or entered.
            eastOf(*m_appl, i + 1) = HUGE_VAL;
            return;
        }
    }
    for (int i = 0; i < MAX_VALUES; ++i) {
        const D::ValueS& desc = m_desc.m_distances[i];
        // Only distances flagged in the row go on. A traverse offset of -2.5 is kept, while a
        // traverse distance of -2.5 is refused below.
        if (desc.m_id == NO_ID || !desc.m_bNonNegative || i_pSender != &m_distances[i]) {
            continue;
        }
        double& value = static_cast<COGOTaskDataC&>(*m_appl).*desc.m_value;
        // An unset value is HUGE_VAL and so not below 0, which means clearing a field draws no
        // box.
        if (value < 0.0) {
            CogMsg11257C box;
            box.runModal();
            value = HUGE_VAL;
            if (m_desc.m_dialogId == TraSetDlgC::DLG_ID) {
                setFocus(&m_distances[i]);
            }
        }
    }
}

void COGOSetDlgC::measure(int i_point, CommandC*& io_rpCmd)
{
    // The traverse needs no focus, only an id for point 1. Its state is forced to 3, the row's
    // first state, before the measure dialog is made.
    if (m_desc.m_dialogId == TraSetDlgC::DLG_ID) {
        if (m_appl->m_ptId1.isEmpty()) {
            refuse<CogMsg11099C>(io_rpCmd);
            return;
        }
        // The measure dialog fills the traverse's point whatever field the
        // user stood on.
        m_appl->setApplState(m_desc.m_firstState);
        cogAnswerDlg(new COGOMeaDlgC(m_appl), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    }
    if (i_point == 0) {
        if (m_desc.m_bMeasureNeedsFocus) {
            refuse<CogMsg11251C>(io_rpCmd);
        } else {
            refuse<CogMsg11099C>(io_rpCmd);
        }
        return;
    }
    // The point is at least 1 here, so the index is valid. Both the field's string and the bound
    // id are checked, as a measurement needs a named point.
    if (m_points[i_point - 1].getString() == nullptr || pointOf(m_appl, m_desc, i_point - 1, &m_unusedId)->isEmpty()) {
        refuse<CogMsg11099C>(io_rpCmd);
        return;
    }
    cogAnswerDlg(new COGOMeaDlgC(m_appl), DlgCmdC::MD_REPLACE, io_rpCmd);
}

void COGOSetDlgC::compute(CommandC*& io_rpCmd)
{
    COGOTaskDataC& task = *m_appl;
    // Repeats the sign test of notify for this one distance: -5 is unset and refused with box
    // 11257, and never reaches the calculation or the completeness check.
    if (m_desc.m_dialogId == BDSetDlgC::DLG_ID && task.m_dDist2 < 0.0) {
        task.m_dDist2 = HUGE_VAL;
        refuse<CogMsg11257C>(io_rpCmd);
        return;
    }
    bool bComplete = true;
    // The number of points comes from the row: four for the four-point task but one for the
    // traverse, whose second point is not an input.
    for (int point = 1; point <= m_desc.m_nofRequiredPoints; ++point) {
        bComplete = bComplete && isSet(eastOf(*m_appl, point)) && isSet(northOf(*m_appl, point));
    }
    for (const ValueT required : m_desc.m_required) {
        bComplete = bComplete && (required == nullptr || isSet(task.*required));
    }
    if (!bComplete) {
        refuse<CogMsg11260C>(io_rpCmd);
        return;
    }
    // The extension's start point must be stored before the calculation runs. A selection other
    // than 0 or 1 stores an empty id.
    if (m_desc.m_listId != NO_ID) {
        const SelectionListAdgC::IdxT idx = m_startPoints.getIdx();
        m_appl->m_extenPtId = idx == 0 ? m_appl->m_ptId1 : idx == 1 ? m_appl->m_ptId2 : WStringC();
    }
    runComputation(io_rpCmd);
}

void COGOSetDlgC::runComputation(CommandC*& io_rpCmd)
{
    // Indexed by task number, so the entries must keep the order of TaskE: 0 is the inverse and 8
    // the extension.
    bool (COGOTaskDataC::*const calcs[])() = {
        &COGOTaskDataC::calcInverse,        &COGOTaskDataC::calcTraverse,
        &COGOTaskDataC::calcBearingBearing, &COGOTaskDataC::calcBearingDistance,
        &COGOTaskDataC::calcDistanceDistance, &COGOTaskDataC::calcFourPoint,
        &COGOTaskDataC::calcDistanceOffset, &COGOTaskDataC::calcPointFromDistanceOffset,
        &COGOTaskDataC::calcExtension};
    const int task = m_appl->getCurrentTask();
    if (!(static_cast<COGOTaskDataC&>(*m_appl).*calcs[task])()) {
        answerNop(io_rpCmd);
        return;
    }
    // Stored before the result dialog is made, because that dialog is given the address of
    // m_taskName.
    if (m_desc.m_taskNameId != 0) {
        m_appl->m_taskName = RStringC(m_desc.m_taskNameId);
    }
    cogAnswerDlg(COGOResDlgC::make(m_appl, task, &m_appl->m_taskName), DlgCmdC::MD_REPLACE, io_rpCmd);
}

void COGOSetDlgC::pickStartPoint(CommandC*& io_rpCmd)
{
    const SelectionListAdgC::IdxT idx = m_startPoints.getIdx();
    m_appl->m_extenPtId = idx == 0 ? m_appl->m_ptId1 : idx == 1 ? m_appl->m_ptId2 : WStringC();
    const WStringC& start = m_appl->m_extenPtId;
    int point = 0;
    // The start point is matched by its id, not by the list index. If both points carry the same
    // id, point 1 is the one whose position is checked.
    if (start == m_appl->m_ptId1) {
        point = 1;
    } else if (start == m_appl->m_ptId2) {
        point = 2;
    }
    // Choosing a start point computes at once when its position and the distance are set.
    // Otherwise nothing is shown and io_rpCmd stays as it came, leaving the compute softkey to
    // report what is missing.
    if (point != 0 && isSet(eastOf(*m_appl, point)) && isSet(northOf(*m_appl, point)) && isSet(m_appl->m_dDist)) {
        runComputation(io_rpCmd);
    }
}

void COGOSetDlgC::traverseFromInverse(CommandC*& io_rpCmd)
{
    // The order of the tests matters: takeInvPoint runs only when both positions are set, and the
    // traverse dialog is made only if it succeeds. That dialog's constructor then switches the
    // current task to the traverse. If a test fails, the command is left unchanged.
    if (isSet(m_appl->m_dE1) && isSet(m_appl->m_dN1) && isSet(m_appl->m_dE2) && isSet(m_appl->m_dN2) &&
        m_appl->takeInvPoint(2)) {
        cogAnswerDlg(new TraSetDlgC(m_appl), DlgCmdC::MD_REPLACE, io_rpCmd);
    }
}
