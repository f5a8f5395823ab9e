#include "appl/cal/cal_meas.h"

#include "appl/cal/cal_appl.h"
#include "appl/cal/cal_msg.h"
#include "appl/cal/cal_res.h"
#include "appl/com/com_busy.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_sysval.h"
#include "lib_mmi/event.h"
#include "lib_mmi/measrevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

// The accept softkeys of both faces send a copy of it.
UserCmdC s_aimCmd(UserCmdC::CMD_USER, 0);

constexpr std::int16_t VALUE_KIND_PLAIN = 0;
// Face arguments of the start entry. CalDsp1DlgC does not use them: it compares the face the
// instrument reports with the one stored at acceptance.
constexpr std::int16_t FACE_I = 1;
constexpr std::int16_t FACE_II = 0;

// dialog, first field, texts, first text, texts a mode
constexpr CalDialogC::IdT MEAS1_FIRST_FIELD = 8041;
constexpr CalDialogC::IdT DSP1_FIRST_FIELD = 8061;
constexpr CalDialogC::IdT MEAS2_FIRST_FIELD = 8081;

// Bounds are in gon, the value in radians. An unset value, HUGE_VAL, fails the upper bound, so it
// is never inside a window.
bool between(double i_lowGon, double i_value, double i_highGon)
{
    return i_lowGon * calwin::GON < i_value && i_value < i_highGon * calwin::GON;
}

// Hz and V of a measurement event, unset when the measurement failed.
void readMeasured(double& o_hz, double& o_v)
{
    double display = 0.0;
    readMeasuredValue(SYS_HZ, READ_MODE_STORED, &display, &o_hz);
    readMeasuredValue(SYS_V, READ_MODE_STORED, &display, &o_v);
}

} // namespace

namespace calwin {

// Modes 0 and 1 want V within 5 gon of 100 or 300; mode 2 wants it within 20 gon of 50, 150, 250
// or 350. For example, 100 gon is about 1.5708 rad and lies between 1.4923 and 1.6493, so mode 0
// takes it.
bool isFace1VInWindow(int i_mode, double i_v)
{
    switch (i_mode) {
    case CalApplC::MODE_0:
    case CalApplC::MODE_1:
        return between(95, i_v, 105) || between(295, i_v, 305);
    case CalApplC::MODE_2:
        return between(30, i_v, 70) || between(130, i_v, 170) || between(230, i_v, 270) || between(330, i_v, 370);
    default:
        return false;
    }
}

bool isFace2VInWindow(int i_mode, double i_face1V, double i_v)
{
    if (i_mode < CalApplC::MODE_0 || i_mode > CalApplC::MODE_2) {
        return false;
    }
    // Turning the telescope over maps V to a full circle minus V. A face-I V of 98 gon gives a
    // target of 302, so modes 0 and 1 accept roughly 297 to 307 and mode 2 roughly 282 to 322.
    const double target = TWO_PI - i_face1V;
    const double tolerance = (i_mode == CalApplC::MODE_2 ? 20 : 5) * GON;
    return target - tolerance < i_v && i_v < target + tolerance;
}

bool isFace2HzInWindow(double i_face1Hz, double i_hz)
{
    // For readings within one full circle no wrapping is needed, because the window is symmetric
    // about half a circle: 198 gon one way round is 202 the other way, and both pass.
    const double d = std::fabs(i_hz - i_face1Hz);
    return PI - 5 * GON < d && d < PI + 5 * GON;
}

double hzDifference(double i_face1Hz, double i_hz)
{
    if (!isSet(i_face1Hz) || !isSet(i_hz)) {
        return HUGE_VAL;
    }
    double d = (i_face1Hz + PI) - i_hz;
    if (std::fabs(d) > PI) {
        d += d > 0 ? -TWO_PI : TWO_PI;
    }
    return d;
}

double vDifference(double i_face1V, double i_v)
{
    if (!isSet(i_face1V) || !isSet(i_v)) {
        return HUGE_VAL;
    }
    return (TWO_PI - i_face1V) - i_v;
}

} // namespace calwin

// --- the pointing steps ---------------------------------------------------------------

void CalPointingDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_MEASUREMENT) {
        dispatchEvt("CalPointingDlgC", "handleMeasurementEvt", &CalPointingDlgC::handleMeasurementEvt, i_pEvt,
                    io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void CalPointingDlgC::onActivate()
{
    olmetMeasStub();
}

// Field ids follow from the first one: with 8041 and three texts, Hz is 8044 and V is 8045. The
// accept softkey is the softkeys id plus one, so 8046 gives 8047. A dialog's numbering must keep
// this layout.
CalAimDlgC::CalAimDlgC(IdT i_dialogId, CalApplC* i_pAppl, int i_mode, const TextsS& i_texts, IdT i_softkeysId)
    : CalPointingDlgC(i_dialogId, i_pAppl, i_mode, i_texts),
      m_hzAdg(static_cast<IdT>(i_texts.m_firstField + i_texts.m_nofTexts), &m_hz, nullptr, AngleAdgC::KIND_HZ),
      m_vAdg(static_cast<IdT>(i_texts.m_firstField + i_texts.m_nofTexts + 1), &m_v, nullptr, AngleAdgC::KIND_V),
      m_softkeys(i_softkeysId), m_acceptSk(static_cast<SoftkeysAdgC::SoftkeyIdT>(i_softkeysId + 1))
{
    m_softkeys.addSoftkey(m_acceptSk, &s_aimCmd);
}

CalAimDlgC::~CalAimDlgC()
{
    destroyView();
}

bool CalAimDlgC::isValid() const
{
    return CalPointingDlgC::isValid() && m_hzAdg.isValid() && m_vAdg.isValid() && m_softkeys.isValid();
}

void CalAimDlgC::handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(i_pEvt && i_pEvt->getType() == EventC::EVT_MEASUREMENT);
    readMeasured(m_hz, m_v);
    answerNop(io_rpCmd);
}

void CalAimDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType()==UserCmdC::CMD_USER);
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    if (m_softkeys.getLastSoftkeyId() != m_acceptSk) {
        QUARLO_ASSERT(false);
        return;
    }
    LongBusyC busy;
    accept(io_rpCmd);
}

void CalAimDlgC::readPointing()
{
    double display = 0.0;
    getDoubleValueRetry(SYS_HZ, READ_MODE_STORED, &display, &m_hz);
    getDoubleValueRetry(SYS_V, READ_MODE_STORED, &display, &m_v);
}

// --- face I ----------------------------------------------------------------------------

CalMeas1DlgC::CalMeas1DlgC(CalApplC* i_pAppl, int i_mode)
    : CalAimDlgC(DIALOG_ID, i_pAppl, i_mode, TextsS{MEAS1_FIRST_FIELD, 3, 8000, 3}, ADG_SOFTKEYS)
{
    QUARLO_ASSERT(true == isValid());
}

CalMeas1DlgC::~CalMeas1DlgC()
{
    destroyView();
}

void CalMeas1DlgC::onActivate()
{
    // onActivate runs again after a message box, but the pair must be saved and the compensator
    // switched once for each dialog object.
    if (!m_bSaved) {
        m_bSaved = true;
        // Must come before the write below, or the calibration's own setting would be kept as the
        // user's.
        m_pAppl->saveParams();
        const RcT retval = olmetSetSysShort(STA_COMPENSATOR, m_mode == CalApplC::MODE_0 ? 0 : 1);
        QUARLO_ASSERT(RC_OK==retval);
    }
    CalAimDlgC::onActivate();
}

void CalMeas1DlgC::accept(CommandC*& io_rpCmd)
{
    readPointing();
    if (!calwin::isFace1VInWindow(m_mode, m_v)) {
        CalMsg8160C box;
        box.runModal();
        // The dialog stays open, so the user can aim again and accept once more.
        answerNop(io_rpCmd);
        return;
    }
    std::uint16_t word = 0;
    if (calOs().m_pfnStart(FACE_I, &word) == RC_OK) {
        // Stored before the next dialog opens: CalDsp1DlgC needs the face recorded here, and
        // CalMeas2DlgC copies the angles in its constructor.
        m_pAppl->setFace1Pointing(m_v, m_hz);
        replaceBy(new CalDsp1DlgC(m_pAppl, m_mode), io_rpCmd);
        return;
    }
    // The sequence ends here. Starting again from the menu creates a new CalMeas1DlgC, which saves
    // the pair anew.
    m_pAppl->restoreParams();
    CalMsg8170C box;
    box.runModal();
    backToMain(io_rpCmd);
}

// --- turning over ----------------------------------------------------------------------

CalDsp1DlgC::CalDsp1DlgC(CalApplC* i_pAppl, int i_mode)
    : CalPointingDlgC(DIALOG_ID, i_pAppl, i_mode, TextsS{DSP1_FIRST_FIELD, 3, 8009, 3})
{
    QUARLO_ASSERT(true == isValid());
}

CalDsp1DlgC::~CalDsp1DlgC()
{
    destroyView();
}

void CalDsp1DlgC::handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(i_pEvt && i_pEvt->getType() == EventC::EVT_MEASUREMENT);
    // Read for the measurement's own return-code handling only.
    double hz = HUGE_VAL;
    double v = HUGE_VAL;
    readMeasured(hz, v);
    // Preset to the face-I value, so a read that writes nothing counts as not turned over and the
    // dialog keeps waiting.
    std::int16_t face = m_pAppl->getFace1();
    const RcT retval = olmetGetSysShort(STA_FACE, &face);
    QUARLO_ASSERT(RC_OK==retval);
    if (face == m_pAppl->getFace1()) {
        answerNop(io_rpCmd);
        return;
    }
    replaceBy(new CalMeas2DlgC(m_pAppl, m_mode), io_rpCmd);
}

// --- face II ---------------------------------------------------------------------------

CalMeas2DlgC::CalMeas2DlgC(CalApplC* i_pAppl, int i_mode)
    : CalAimDlgC(DIALOG_ID, i_pAppl, i_mode, TextsS{MEAS2_FIRST_FIELD, 3, 8018, 3}, ADG_SOFTKEYS),
      m_hzDiffAdg(ADG_HZ_DIFF, &m_hzDiff, nullptr, VALUE_KIND_PLAIN),
      m_vDiffAdg(ADG_V_DIFF, &m_vDiff, nullptr, VALUE_KIND_PLAIN)
{
    QUARLO_ASSERT(true == isValid());
    // Note the order, V before Hz. The copy is taken once and stays the reference for the live
    // differences and for both window checks.
    m_pAppl->getFace1Pointing(m_face1V, m_face1Hz);
}

CalMeas2DlgC::~CalMeas2DlgC()
{
    destroyView();
}

bool CalMeas2DlgC::isValid() const
{
    return CalAimDlgC::isValid() && m_hzDiffAdg.isValid() && m_vDiffAdg.isValid();
}

void CalMeas2DlgC::handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // The base call has to come first, as it refreshes m_hz and m_v. If either reading of a pair
    // is unset, its difference becomes HUGE_VAL.
    CalAimDlgC::handleMeasurementEvt(i_pEvt, io_rpCmd);
    m_hzDiff = calwin::hzDifference(m_face1Hz, m_hz);
    m_vDiff = calwin::vDifference(m_face1V, m_v);
}

void CalMeas2DlgC::accept(CommandC*& io_rpCmd)
{
    readPointing();
    // V is checked before Hz, and each has its own message. After a rejection the stored face-I
    // pointing remains valid, so only face II has to be aimed again.
    if (!calwin::isFace2VInWindow(m_mode, m_face1V, m_v)) {
        CalMsg8160C box;
        box.runModal();
        answerNop(io_rpCmd);
        return;
    }
    if (!calwin::isFace2HzInWindow(m_face1Hz, m_hz)) {
        CalMsg8165C box;
        box.runModal();
        answerNop(io_rpCmd);
        return;
    }
    std::uint16_t word = 0;
    if (calOs().m_pfnStart(FACE_II, &word) == RC_OK) {
        // The compensator pair stays saved on this path, since the sequence continues in the
        // result dialog.
        replaceBy(new CalResDlgC(m_pAppl, m_mode), io_rpCmd);
        return;
    }
    {
        CalMsg8170C box;
        box.runModal();
    }
    m_pAppl->restoreParams();
    backToMain(io_rpCmd);
}
