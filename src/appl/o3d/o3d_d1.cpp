/*
 * Lets the user enter the reflector height, three offsets and how long the offsets stay, and puts
 * them in force on SET. The first activation loads the members from the instrument, and the entry
 * fields then work on those members through pointers. Each offset entered comes back as a user
 * command and is checked against the limit. apply compares the offsets with those in force, writes
 * the new values, ends a held distance where needed and closes the program; ESC closes it without
 * writing.
 */
#include "appl/o3d/o3d_d1.h"

#include <cmath>

#include "appl/com/com_meas.h"
#include "appl/com/com_sysval.h"
#include "appl/com/com_ukey.h"
#include "appl/o3d/o3d_appl.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

constexpr char APPL_ID_OFFSET = 'q';
constexpr int USER_KEY_OFFSET = 5;
// Offsets closer than this (metres) to those in force are the same.
constexpr double OFFSET_SAME = 0.00001;

// One command object serves the three offset fields and both softkeys, so only the sender tells
// handleUserCmd where it came from.
UserCmdC& entryCmd()
{
    static UserCmdC s_cmd(UserCmdC::CMD_USER, CommandC::ID_UNKNOWN);
    return s_cmd;
}

// HUGE_VAL stands for a value that could not be read. It is set again after a failure, in case the
// call had already changed the variable.
double readValue(std::uint16_t i_id)
{
    double display = 0.0;
    double value = HUGE_VAL;
    if (!readMeasuredValue(static_cast<std::int16_t>(i_id), READ_MODE_STORED, &display, &value)) {
        value = HUGE_VAL;
    }
    return value;
}

void terminate(CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    auto* const pEnd = new ApplCmdC(CommandC::ID_UNKNOWN);
    pEnd->setAppl(nullptr, ApplCmdC::MD_TERMINATE);
    io_rpCmd = pEnd;
}

} // namespace

// The positions in m_offsetAdgs must match the OFFSET_ indices, because handleUserCmd uses the
// position of the sending field as the index into m_dOffsets. The point id, the reflector height
// and the mode list have no command, so their changes are not checked here and are simply picked
// up from the members or the list.
O3dEntryDlgC::O3dEntryDlgC(O3dApplC* /*i_pAppl*/)
    : UserDialogAdgC(DIALOG_ID),
      m_dReflectorHeight(HUGE_VAL),
      m_dOffsets{0.0, 0.0, 0.0},
      m_dAccepted{0.0, 0.0, 0.0},
      m_pointIdAdg(ADG_POINT_ID, &m_pointId, nullptr),
      m_reflectorHeightAdg(ADG_REFLECTOR_HEIGHT, &m_dReflectorHeight, nullptr),
      m_offsetAdgs{{ADG_OFFSET_571, &m_dOffsets[OFFSET_571], &entryCmd()},
                   {ADG_OFFSET_570, &m_dOffsets[OFFSET_570], &entryCmd()},
                   {ADG_OFFSET_572, &m_dOffsets[OFFSET_572], &entryCmd()}},
      m_modeList(ADG_MODE),
      m_softkeys(ADG_SOFTKEYS)
{
    // The order of the two texts matters: onActivate selects them by index, 0 for this one and 1
    // for the next.
    m_modeList.addText(TXT_MODE_NEXT, nullptr);
    m_modeList.addText(TXT_MODE_KEEP, nullptr);
    // How long the offsets stay is no measuring setting: stepping it keeps
    // a distance measured; only a SET that moves the offsets ends it.
    m_modeList.setMeasuringChoice(false);
    m_softkeys.addSoftkey(SK_RESET, &entryCmd());
    m_softkeys.addSoftkey(SK_SET, &entryCmd());
    QUARLO_ASSERT(true == isValid());
}

O3dEntryDlgC::~O3dEntryDlgC()
{
    destroyView();
}

bool O3dEntryDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_pointIdAdg.isValid() && m_reflectorHeightAdg.isValid() &&
           m_offsetAdgs[0].isValid() && m_offsetAdgs[1].isValid() && m_offsetAdgs[2].isValid() &&
           m_modeList.isValid() && m_softkeys.isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

void O3dEntryDlgC::onActivate()
{
    // Loading happens once only, so a later activation does not overwrite what the user has
    // entered.
    if (m_bFirstActivation) {
        m_bFirstActivation = false;
        char pointId[24] = {};
        const RcT retval = olmetGetSysString(SYS_POINT_ID, pointId);
        QUARLO_ASSERT(RC_OK == retval);
        m_pointId.format("%s", pointId);
        m_dReflectorHeight = readValue(SYS_REFLECTOR_HEIGHT);
        m_dOffsets[OFFSET_571] = readValue(SYS_OFFSET_NORTH);
        m_dOffsets[OFFSET_570] = readValue(SYS_OFFSET_EAST);
        m_dOffsets[OFFSET_572] = readValue(SYS_OFFSET_HEIGHT);
        // The loaded offsets are the first accepted ones, to which checkOffsetRange returns after
        // an entry beyond the limit.
        for (int i = 0; i < NOF_OFFSETS; ++i) {
            m_dAccepted[i] = m_dOffsets[i];
        }
        std::int16_t mode = 0;
        const RcT rc = olmetGetSysShort(STA_OFFSET_MODE, &mode);
        QUARLO_ASSERT(RC_OK == rc);
        // Mode 2 selects the second text; any other mode, 0 included, selects the first.
        m_modeList.setIdx(mode == 2 ? 1 : 0);
    }
    UserDialogAdgC::onActivate();
}

void O3dEntryDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &O3dEntryDlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void O3dEntryDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_USER) {
        traceCmd(getClassName(), "CMD_USER", "handleUserCmd", io_rpCmd);
        handleUserCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void O3dEntryDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_KEY);
    // A command already present means that the key has its answer, and it is left alone.
    if (io_rpCmd != nullptr) {
        return;
    }
    if (i_e->getCode() == KeyEvtC::KC_ESC) {
        terminate(io_rpCmd);
        return;
    }
    if (i_e->getCode() != KeyEvtC::KC_USER) {
        return;
    }
    std::int16_t function = 0;
    const RcT rc = olmetGetSysShort(STA_USER_KEY, &function);
    QUARLO_ASSERT(RC_OK == rc);
    // The user key is set to the offset program, which is already open: the key is answered
    // without starting anything.
    if (function == USER_KEY_OFFSET) {
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
        return;
    }
    runConfiguredUserKey(APPL_ID_OFFSET, nullptr, io_rpCmd);
    // An unknown function has had its alarm; the root must not sound a
    // second one for a key left to it.
    answerNopUnlessAnswered(io_rpCmd);
}

void O3dEntryDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType() == CommandC::CMD_USER);
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    // The fields are compared by address, and the index found serves both the entry and its
    // accepted value.
    for (int i = 0; i < NOF_OFFSETS; ++i) {
        if (pSender == &m_offsetAdgs[i]) {
            checkOffsetRange(i);
            return;
        }
    }
    if (pSender != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_RESET:
        // This clears only the entries of the dialog; the instrument keeps its offsets until SET.
        for (double& offset : m_dOffsets) {
            offset = 0.0;
        }
        answerNop(io_rpCmd);
        return;
    case SK_SET: apply(io_rpCmd); return;
    default: QUARLO_ASSERT(false); return;
    }
}

void O3dEntryDlgC::checkOffsetRange(int i_offset)
{
    // Both limits themselves are allowed, while HUGE_VAL from a failed read counts as beyond. If
    // 0.5 was the last accepted value and the next entry is too large, the field's value goes back
    // to 0.5.
    if (m_dOffsets[i_offset] < -LIMIT || m_dOffsets[i_offset] > LIMIT) {
        olmetBeepAlarm();
        O3dMsg5440C box;
        box.runModal();
        m_dOffsets[i_offset] = m_dAccepted[i_offset];
        return;
    }
    m_dAccepted[i_offset] = m_dOffsets[i_offset];
}

// The offsets in force have to be read before the new ones are handed over, or there would be
// nothing left to compare with.
void O3dEntryDlgC::apply(CommandC*& io_rpCmd)
{
    // The offsets in force before SET: none unless status 168 is 1.
    const bool bWereActive = readStatusValue(STA_OFFSETS_ACTIVE) == 1;
    bool bOffsetsChanged = false;
    // The order must follow the indices of m_dOffsets as onActivate fills them: north with
    // OFFSET_571, east with OFFSET_570, height with OFFSET_572.
    const std::uint16_t ids[NOF_OFFSETS] = {SYS_OFFSET_NORTH, SYS_OFFSET_EAST, SYS_OFFSET_HEIGHT};
    for (int i = 0; i < NOF_OFFSETS; ++i) {
        const double inForce = bWereActive ? readValue(ids[i]) : 0.0;
        // An entry of 0.100005 against 0.1 differs by 0.000005 and counts as the same; 0.10002
        // differs by 0.00002 and counts as changed. The negated form also catches HUGE_VAL on both
        // sides: their difference is not a number, the comparison is false, and the offset counts
        // as changed.
        if (!(std::fabs(m_dOffsets[i] - inForce) < OFFSET_SAME)) {
            bOffsetsChanged = true;
        }
    }
    RcT retval = writeDoubleValue(SYS_REFLECTOR_HEIGHT, m_dReflectorHeight);
    QUARLO_ASSERT(RC_OK == retval);
    std::int16_t mode = 0;
    // An unexpected text leaves mode at 0, which further down marks the offsets as not active and
    // does not count as a reason to end the distance.
    switch (m_modeList.getCurrentText()) {
    case TXT_MODE_NEXT: mode = 1; break;
    case TXT_MODE_KEEP: mode = 2; break;
    default: QUARLO_ASSERT(false); break;
    }
    retval = writeStatusValue(STA_OFFSET_MODE, mode);
    QUARLO_ASSERT(RC_OK == retval);
    // Here 570 goes before 571, the reverse of the order in ids.
    olmetOffsetStub(0, m_dOffsets[OFFSET_570], m_dOffsets[OFFSET_571], m_dOffsets[OFFSET_572]);
    retval = writeStatusValue(STA_OFFSETS_ACTIVE, mode != 0 ? 1 : 0);
    QUARLO_ASSERT(RC_OK == retval);
    // A distance still held was measured without the offsets now in force:
    // it ends, so that the page shows no point they did not move and the
    // offsets go with the next distance measured. The reflector height
    // alone leaves it.
    if (readValue(SYS_HORIZ_DIST) < 0.0 || (mode != 0 && bOffsetsChanged)) {
        // An unreadable distance comes back as HUGE_VAL, which is not below zero, so it does not
        // lead here by itself. Changed offsets do, whatever distance is held.
        clearDistance();
    }
    // This comes last, since SET closes the program by the same route as ESC once the values are
    // written.
    terminate(io_rpCmd);
}
