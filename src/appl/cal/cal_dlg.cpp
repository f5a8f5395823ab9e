/*
 * Runs the calibration's menu and the view of its stored values, on top of a base that loads
 * instruction texts and swaps dialogs. A softkey arrives as a CMD_USER command in handleCmd, which
 * passes it to the virtual handleUserCmd of the dialog shown. That method builds the next dialog
 * and gives it to replaceBy, which turns the pending command into a request to replace the current
 * dialog. The dialogs hand on the same application pointer, and it carries what has to survive the
 * change from one to the next.
 */
#include "appl/cal/cal_dlg.h"

#include <cmath>

#include "appl/cal/cal_appl.h"
#include "appl/cal/cal_meas.h"
#include "appl/com/com_sysval.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

UserCmdC s_mainCmd(UserCmdC::CMD_USER, 0);
UserCmdC s_viewCmd(UserCmdC::CMD_USER, 0);

// Stored values are differences of angles, not Hz or V.
constexpr std::int16_t VALUE_KIND_PLAIN = 0;

// Gives text i_index its field id, or ADG_UNUSED when the dialog has fewer texts. With first field
// 8041 and three texts, index 2 gives 8043; an empty TextsS leaves all three adgets unused.
AdgetC::IdT textField(AdgetC::IdT i_first, int i_nofTexts, int i_index)
{
    return i_index < i_nofTexts ? static_cast<AdgetC::IdT>(i_first + i_index) : AdgetC::ADG_UNUSED;
}

} // namespace

// --- what the calibration's dialogs share ----------------------------------------------

CalDialogC::CalDialogC(IdT i_dialogId, CalApplC* i_pAppl, int i_mode, const TextsS& i_texts)
    : UserDialogAdgC(i_dialogId), m_pAppl(i_pAppl), m_mode(i_mode),
      m_text0(textField(i_texts.m_firstField, i_texts.m_nofTexts, 0), &m_texts[0], nullptr),
      m_text1(textField(i_texts.m_firstField, i_texts.m_nofTexts, 1), &m_texts[1], nullptr),
      m_text2(textField(i_texts.m_firstField, i_texts.m_nofTexts, 2), &m_texts[2], nullptr)
{
    // Texts are stored in blocks, one block for each calibration. With first text 8000, step 3 and
    // mode 2 this gives 8006, so the dialog loads 8006, 8007 and 8008.
    const int first = i_texts.m_firstText + i_texts.m_textStep * i_mode;
    // The second bound keeps a larger m_nofTexts from writing past m_texts.
    for (int i = 0; i < i_texts.m_nofTexts && i < MAX_TEXTS; ++i) {
        m_texts[i] = RStringC(static_cast<UIDescriptionC::TxtIdT>(first + i));
    }
}

CalDialogC::~CalDialogC()
{
    // C++ destroys a derived class's members before this destructor runs. Derived dialogs with
    // adgets of their own therefore call destroyView in their own destructors too, while those
    // adgets still exist.
    destroyView();
}

bool CalDialogC::isValid() const
{
    return UserDialogAdgC::isValid() && m_text0.isValid() && m_text1.isValid() && m_text2.isValid() &&
           getWidgetType() == WidgetC::WDG_DIALOG;
}

void CalDialogC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == UserCmdC::CMD_USER) {
        traceCmd("CalDialogC", "CMD_USER", "handleUserCmd", io_rpCmd);
        handleUserCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void CalDialogC::handleUserCmd(CommandC*& io_rpCmd)
{
    UserDialogAdgC::handleCmd(io_rpCmd);
}

// Takes ownership of i_pDlg, which may be null when its allocation failed. Callers can thus pass
// the result of new directly.
void CalDialogC::replaceBy(DialogAdgC* i_pDlg, CommandC*& io_rpCmd)
{
    auto* const pCmd = i_pDlg != nullptr ? new DlgCmdC(CommandC::ID_UNKNOWN) : nullptr;
    if (pCmd == nullptr) {
        // The pools are exhausted: stay.
        delete i_pDlg;
        answerNop(io_rpCmd);
        return;
    }
    // The old command is deleted only once the new one exists; the failure branch above still
    // needs it for answerNop.
    delete io_rpCmd;
    pCmd->setDlg(i_pDlg, DlgCmdC::MD_REPLACE);
    io_rpCmd = pCmd;
}

void CalDialogC::backToMain(CommandC*& io_rpCmd)
{
    replaceBy(new CalMainDlgC(m_pAppl), io_rpCmd);
}

// --- main dialog -----------------------------------------------------------------------

CalMainDlgC::CalMainDlgC(CalApplC* i_pAppl)
    : DispatchC(DIALOG_ID, i_pAppl, 0, TextsS{}), m_softkeys(ADG_SOFTKEYS)
{
    QUARLO_ASSERT(true == isValid());
    for (SoftkeysAdgC::SoftkeyIdT softkey : {SK_MODE_0, SK_MODE_1, SK_MODE_2, SK_VIEW}) {
        m_softkeys.addSoftkey(softkey, &s_mainCmd);
    }
}

CalMainDlgC::~CalMainDlgC()
{
    destroyView();
}

bool CalMainDlgC::isValid() const
{
    return CalDialogC::isValid() && m_softkeys.isValid();
}

void CalMainDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& /*io_rpCmd*/)
{
    // ESC ends the calibration through the root.
    QUARLO_ASSERT(i_pEvt && i_pEvt->getType()==EventC::EVT_KEY);
}

void CalMainDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType()==UserCmdC::CMD_USER);
    // A command from another sender is left as it is.
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_MODE_0:
        // The calibrations share one face-I dialog class; the mode passed here selects its texts,
        // windows and compensator setting.
        replaceBy(new CalMeas1DlgC(m_pAppl, CalApplC::MODE_0), io_rpCmd);
        return;
    case SK_MODE_1:
        replaceBy(new CalMeas1DlgC(m_pAppl, CalApplC::MODE_1), io_rpCmd);
        return;
    case SK_MODE_2:
        replaceBy(new CalMeas1DlgC(m_pAppl, CalApplC::MODE_2), io_rpCmd);
        return;
    case SK_VIEW:
        replaceBy(new CalViewDlgC(m_pAppl), io_rpCmd);
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

// --- view of the stored values ---------------------------------------------------------

CalViewDlgC::CalViewDlgC(CalApplC* i_pAppl)
    : CalDialogC(DIALOG_ID, i_pAppl, 0, TextsS{}), m_values{HUGE_VAL, HUGE_VAL, HUGE_VAL},
      m_value0(ADG_VALUE_0, &m_values[0], nullptr, VALUE_KIND_PLAIN),
      m_value1(ADG_VALUE_1, &m_values[1], nullptr, VALUE_KIND_PLAIN),
      m_value2(ADG_VALUE_2, &m_values[2], nullptr, VALUE_KIND_PLAIN), m_softkeys(ADG_SOFTKEYS)
{
    QUARLO_ASSERT(true == isValid());
    m_softkeys.addSoftkey(SK_BACK, &s_viewCmd);
}

CalViewDlgC::~CalViewDlgC()
{
    destroyView();
}

bool CalViewDlgC::isValid() const
{
    return CalDialogC::isValid() && m_value0.isValid() && m_value1.isValid() && m_value2.isValid() &&
           m_softkeys.isValid();
}

void CalViewDlgC::onActivate()
{
    for (int mode = 0; mode < CalApplC::NOF_MODES; ++mode) {
        // The call also delivers a display value, which is not used here: the fields format
        // m_values themselves.
        double display = 0.0;
        // A value that cannot be read stays unset: the field shows nothing.
        if (olmetGetSysDouble(CalApplC::STA_VALUE[mode], READ_MODE_STORED, &display, &m_values[mode]) != RC_OK) {
            // Resetting matters on a repeated activation, when the member may still hold the value
            // read last time.
            m_values[mode] = HUGE_VAL;
        }
    }
}

void CalViewDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType()==UserCmdC::CMD_USER);
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    if (m_softkeys.getLastSoftkeyId() != SK_BACK) {
        QUARLO_ASSERT(false);
        return;
    }
    backToMain(io_rpCmd);
}
