/*
 * Runs a measuring page: it turns keys, softkeys and edited fields into measurements and records,
 * and keeps the shown values in step with the instrument. Input arrives through the handle
 * methods, which lead to measureOnly, measureAndRecord or recordOnly. These settle the distance
 * flag before the final refreshDistances and readAngles, which both test it. The flag lives in the
 * application, so it outlasts a page that is replaced. HUGE_VAL stands for an absent value. Fields
 * and softkeys are told apart by their offset from the layout base.
 */
#include "appl/com/com_measpage.h"

#include <cmath>

#include "appl/com/com_circle.h"
#include "appl/com/com_fnc.h"
#include "appl/com/com_fncdlg.h"
#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/com/cse_data.h"
#include "appl/com/unittext.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/inpopt.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/measrevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/pdataevt.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

constexpr AdgetC::IdT ADG_BUSY = 21;
// Switching the EDM mode, and the switches after a record, go as measure
// and record's on both pages.
constexpr char EDM_APPL_ID = 'd';
// The quantities of the groups, in the order of the fields.
constexpr std::uint16_t GROUP_VALUES[MeasPageDlgC::NOF_GROUPS] = {31, 32, 33, 81, 82, 83};

} // namespace

UserCmdC& MeasPageDlgC::pageCommand()
{
    // Built on first use and shared by the pages, so it carries nothing about the field that sent
    // it; handleUserCmd has to ask for the sender.
    static UserCmdC s_cmd(UserCmdC::CMD_USER, CommandC::ID_UNKNOWN);
    return s_cmd;
}

bool MeasPageApplC::hasActiveDlg() const
{
    QUARLO_ASSERT(true == isValid());
    return getActiveDlg() != nullptr;
}

// The fields hold pointers to the page's own members, and m_layout is a reference, so the LayoutS
// passed in has to outlive the page. The point id and the reflector height get the page command,
// matching the two edited fields that handleUserCmd writes back.
MeasPageDlgC::MeasPageDlgC(IdT i_layoutBase, char i_applId, const LayoutS& i_layout, MeasPageApplC* i_pAppl)
    : CodingDlgC(i_layoutBase, i_applId, i_layoutBase, false),
      m_dReflectorHeight(HUGE_VAL),
      m_groups{{HUGE_VAL, HUGE_VAL, HUGE_VAL}, {HUGE_VAL, HUGE_VAL, HUGE_VAL}, {HUGE_VAL, HUGE_VAL, HUGE_VAL},
               {HUGE_VAL, HUGE_VAL, HUGE_VAL}, {HUGE_VAL, HUGE_VAL, HUGE_VAL}, {HUGE_VAL, HUGE_VAL, HUGE_VAL}},
      m_pAppl(i_pAppl),
      m_applId(i_applId),
      m_layout(i_layout),
      m_dHz(HUGE_VAL),
      m_dV(HUGE_VAL),
      m_pointIdAdg(fieldId(FIELD_POINT_ID), &m_pointId, &pageCommand()),
      m_hzAdg(fieldId(FIELD_HZ), &m_dHz, nullptr, AngleAdgC::KIND_HZ),
      m_vAdg(fieldId(FIELD_V), &m_dV, nullptr, AngleAdgC::KIND_V),
      m_reflectorHeightAdg(fieldId(i_layout.m_reflectorHeight), &m_dReflectorHeight, &pageCommand()),
      m_prismTypeAdg(fieldId(i_layout.m_prismType), &m_prismTypeText, nullptr),
      m_prismConstantAdg(fieldId(i_layout.m_prismConstant), &m_prismConstantText, nullptr),
      m_ppmAdg(fieldId(i_layout.m_ppm), &m_ppmText, nullptr)
{
    m_pointIdAdg.setInputOption(InputOptC::OPT_NO_STAR);
}

MeasPageDlgC::~MeasPageDlgC() = default;

void MeasPageDlgC::addPageSoftkeys(std::span<const IdT> i_softkeys)
{
    for (const IdT softkey : i_softkeys) {
        getSoftkeys().addSoftkey(fieldId(softkey), &pageCommand());
    }
}

bool MeasPageDlgC::isValid() const
{
    const bool bFields = m_pointIdAdg.isValid() && m_hzAdg.isValid() && m_vAdg.isValid() &&
                         m_reflectorHeightAdg.isValid() && m_prismTypeAdg.isValid() && m_prismConstantAdg.isValid() &&
                         m_ppmAdg.isValid() && getSoftkeys().isValid();
    return DialogAdgC::isValid() && bFields && getWidgetType() == WidgetC::WDG_DIALOG;
}

void MeasPageDlgC::onActivate()
{
    reloadAll();
    CodingDlgC::onActivate();
}

// A command that is already there skips the measuring keys and goes straight to the base handler,
// so one key press does not also start a measurement.
void MeasPageDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr) {
        LiteCodingDlgC::handleKeyEvt(i_pEvt, io_rpCmd);
        return;
    }
    switch (i_pEvt->getCode()) {
    case KeyEvtC::KC_MEAS:
        measureOnly();
        answerNopUnlessAnswered(io_rpCmd);
        return;
    case KeyEvtC::KC_MEAS_REC:
        measureAndRecord();
        answerNopUnlessAnswered(io_rpCmd);
        return;
    case KeyEvtC::KC_FNC:
        answerDlgCmd(new FncDlgC(m_applId, m_applId), DlgCmdC::MD_OPEN, io_rpCmd);
        return;
    default:
        handleOtherKey(i_pEvt, io_rpCmd);
        return;
    }
}

void MeasPageDlgC::handleOtherKey(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    LiteCodingDlgC::handleKeyEvt(i_pEvt, io_rpCmd);
}

int MeasPageDlgC::senderOffset(const CommandC* i_pCmd) const
{
    const auto* const pSender = dynamic_cast<const AdgetC*>(i_pCmd->getSender());
    // With a layout base of 2000, a sender with id 2028 gives 28, which is FIELD_POINT_ID. The
    // cast yields null for a sender that is no adget, and -1 then matches none of the page's
    // offsets.
    return pSender != nullptr ? pSender->getId() - getLayoutBase() : -1;
}

void MeasPageDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr) {
        return;
    }
    const int d = senderOffset(io_rpCmd);
    if (d == FIELD_POINT_ID) {
        writeShownPointId();
        return;
    }
    if (d == m_layout.m_reflectorHeight) {
        writeDoubleValue(SYS_REFLECTOR_HEIGHT, m_dReflectorHeight);
        refreshDistances(false);
        return;
    }
    // The softkey id is turned back into an offset before the lookup. When runSoftkey returns
    // false, the command falls through to the coding dialog below.
    if (d == FIELD_SOFTKEYS &&
        runSoftkey(static_cast<IdT>(getSoftkeys().getLastSoftkeyId() - getLayoutBase()), io_rpCmd)) {
        return;
    }
    CodingDlgC::handleUserCmd(io_rpCmd);
}

// The first match wins, so a page's own softkey must not reuse an offset from its LayoutS or
// SK_QUICK_CODE: runOwnSoftkey would not see it.
bool MeasPageDlgC::runSoftkey(IdT i_softkey, CommandC*& io_rpCmd)
{
    if (i_softkey == SK_QUICK_CODE) {
        toggleQuickCoding(io_rpCmd);
    } else if (i_softkey == m_layout.m_skMeasureRecord) {
        answerNop(io_rpCmd);
        measureAndRecord();
    } else if (i_softkey == m_layout.m_skMeasure) {
        answerNop(io_rpCmd);
        measureOnly();
    } else if (i_softkey == m_layout.m_skRecord) {
        answerNop(io_rpCmd);
        recordOnly();
    } else if (i_softkey == m_layout.m_skEdmMode) {
        answerNop(io_rpCmd);
        fncSwitchEdmMode(EDM_APPL_ID, true, true);
        reloadAll();
    } else if (i_softkey == m_layout.m_skHzZero) {
        answerNop(io_rpCmd);
        zeroHz();
    } else {
        return runOwnSoftkey(i_softkey, io_rpCmd);
    }
    return true;
}

void MeasPageDlgC::replacePage(IdT i_layoutId, bool i_bAlarmIfShown, CommandC*& io_rpCmd)
{
    // Without an application there is no active dialog to compare with, so the page is then
    // replaced even by one of the same layout.
    const DialogAdgC* const pActive = m_pAppl != nullptr ? m_pAppl->getActiveDlg() : nullptr;
    if (pActive != nullptr && pActive->getId() == i_layoutId) {
        if (i_bAlarmIfShown) {
            olmetBeepAlarm();
        }
        answerNop(io_rpCmd);
        return;
    }
    answerDlgCmd(makePage(i_layoutId), DlgCmdC::MD_REPLACE, io_rpCmd);
}

void MeasPageDlgC::zeroHz()
{
    InfoMsg6500C question;
    // Softkey 6501 answers 1 and sets the circle; 6503, the second softkey, answers 0 and leaves
    // it. The busy display lasts just for the inner block, while the values are refreshed after
    // either answer.
    if (question.runModal() == 1) {
        BusyStateAdgC busy(ADG_BUSY);
        busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
        setHz(0.0);
    }
    refreshDistances(true);
}

bool MeasPageDlgC::setHz(char i_applId, double i_hz)
{
    return setCircleOnSight(i_applId, i_hz);
}

bool MeasPageDlgC::isDistanceValid() const
{
    // A page without an application counts as having no distance, and setDistanceValid then does
    // nothing.
    return m_pAppl != nullptr && m_pAppl->isDistanceValid();
}

void MeasPageDlgC::setDistanceValid(bool i_bValid)
{
    if (m_pAppl != nullptr) {
        m_pAppl->setDistanceValid(i_bValid);
    }
}

void MeasPageDlgC::readAngles()
{
    m_dHz = readMeasured(SYS_HZ, READ_MODE_STORED);
    m_dV = readMeasured(SYS_V, READ_MODE_STORED);
    // Both conditions are needed: the instrument may still hold a distance that the flag has
    // already disowned.
    const bool bDistance = readStatusValue(STA_DISTANCE_AVAILABLE) == 1 && isDistanceValid();
    for (int i = 0; i < NOF_GROUPS; ++i) {
        // A mask of 5 has bits 0 and 2 set, so quantities 31 and 33 are read and the other groups
        // keep what they had.
        if ((m_layout.m_currentGroups & (1U << i)) != 0) {
            m_groups[i].m_current = bDistance ? readMeasured(GROUP_VALUES[i], READ_MODE_STORED) : HUGE_VAL;
        }
    }
}

// With a valid distance, the measured values are read and copied to the last ones. Otherwise the
// measured values are emptied, and the last ones stay unless i_bReloadLast asks for them. For
// example, with status 1, the flag false and i_bReloadLast true, m_measured becomes HUGE_VAL while
// m_last is still read from the instrument.
void MeasPageDlgC::refreshDistances(bool i_bReloadLast)
{
    const std::int16_t distance = readStatusValue(STA_DISTANCE_AVAILABLE);
    if (distance == 1 && isDistanceValid()) {
        for (int i = 0; i < NOF_GROUPS; ++i) {
            m_groups[i].m_measured = readMeasured(GROUP_VALUES[i], READ_MODE_PLAIN);
            m_groups[i].m_last = m_groups[i].m_measured;
        }
        refreshFields();
    } else {
        for (int i = 0; i < NOF_GROUPS; ++i) {
            m_groups[i].m_measured = HUGE_VAL;
            if (m_layout.m_bClearsCurrent) {
                m_groups[i].m_current = HUGE_VAL;
            }
            if (i_bReloadLast) {
                m_groups[i].m_last = distance != 0 ? readMeasured(GROUP_VALUES[i], READ_MODE_PLAIN) : HUGE_VAL;
            }
        }
    }
    refreshPendingMarker();
}

void MeasPageDlgC::reloadPrism()
{
    formatThousandths(readMeasured(SYS_PRISM_CONSTANT, READ_MODE_STORED), m_prismConstantText);
    m_prismTypeText = getPrismTypeText(-1);
}

void MeasPageDlgC::reloadAll()
{
    reloadOwnValues();
    m_dReflectorHeight = readMeasured(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED);
    reloadPrism();
    // 522 is the ppm in force, the individual ppm already in it.
    formatWholeNumber(readMeasured(SYS_TOTAL_PPM, READ_MODE_STORED), m_ppmText);
    // The flag has to drop before the two calls at the end, since they decide by it whether to
    // show or empty the distances.
    if (isDistanceEnded()) {
        setDistanceValid(false);
    }
    olmetMeasStub();
    refreshDistances(true);
    readAngles();
}

std::uint16_t MeasPageDlgC::shownPointIdValue() const
{
    return SYS_POINT_ID;
}

void MeasPageDlgC::writePointIdValue(std::uint16_t i_id, const WStringC& i_text)
{
    char text[CseDataC::TEXT_SIZE] = {};
    // The buffer size goes along with the call, so an id has to fit CseDataC::TEXT_SIZE with its
    // terminator.
    i_text.getString(text, sizeof text);
    const RcT rc = olmetSetSysString(i_id, text);
    QUARLO_ASSERT(RC_OK == rc);
}

void MeasPageDlgC::writeShownPointId()
{
    writePointIdValue(shownPointIdValue(), m_pointId);
}

void MeasPageDlgC::advancePointId(bool /*i_bRecordKey*/)
{
    // Writes to SYS_POINT_ID whatever shownPointIdValue returns, so a page that overrides one of
    // the two needs to look at the other. The flag makes no difference here; it is for overrides.
    writePointIdValue(SYS_POINT_ID, m_pointId);
}

void MeasPageDlgC::followPointIdValue(std::uint16_t i_id)
{
    // Normalizing comes first so that the text read back below is the normalized one; it happens
    // even for an id the page does not show.
    normalizeNumericTextParam(i_id);
    if (shownPointIdValue() == i_id) {
        // The id goes in as an argument, not as the format, so a percent sign in it stays plain
        // text.
        m_pointId.format("%s", SysTextS(i_id).m_sz);
    }
}

void MeasPageDlgC::followStatusAfterRecord()
{
    // The flag ends up true when a distance is available and the measuring status is not 0.
    // Available 1 with measuring 0 therefore ends false.
    setDistanceValid(readStatusValue(STA_DISTANCE_AVAILABLE) == 1);
    if (readStatusValue(STA_MEASURING) == 0) {
        setDistanceValid(false);
    }
}

void MeasPageDlgC::measureOnly()
{
    // The flag is set first because both calls below read it.
    setDistanceValid(measureDistance(m_applId));
    refreshDistances(false);
    readAngles();
}

void MeasPageDlgC::measureAndRecord()
{
    // A failed measurement records nothing and leaves no earlier distance
    // for the record key to take.
    const bool bMeasured = measureDistance(m_applId);
    setDistanceValid(bMeasured);
    if (bMeasured) {
        recordMeasurement(m_applId, 0, false, m_pointId, getCseData(), false, true, true);
        // Refreshing while the flag is still true copies the new distance to m_last. If
        // followStatusAfterRecord then drops the flag, the later refresh empties m_measured but
        // leaves m_last alone.
        refreshDistances(false);
    }
    advancePointId(false);
    autoSwitchEdmMode(EDM_APPL_ID, false);
    followStatusAfterRecord();
    refreshDistances(false);
    readAngles();
}

void MeasPageDlgC::recordOnly()
{
    // A failed tilt check leaves the point id, the flag and the shown values untouched.
    if (!checkTilt(true)) {
        return;
    }
    // The flag is passed as it stands before followStatusAfterRecord changes it; without a valid
    // distance the record is still made, with false in that place.
    recordMeasurement(m_applId, 0, false, m_pointId, getCseData(), false, isDistanceValid(), true);
    autoSwitchEdmMode(EDM_APPL_ID, false);
    followStatusAfterRecord();
    advancePointId(true);
    refreshDistances(false);
    readAngles();
}

void MeasPageDlgC::handleMeasurementEvt(MeasurementEvtC* /*i_pEvt*/, CommandC*& io_rpCmd)
{
    readAngles();
    const std::int16_t edmMode = readStatusValue(STA_EDM_MODE);
    // In other EDM modes an event updates the angles and current values but leaves the measured
    // and last ones.
    if (edmMode == 5 || edmMode == 9) {
        refreshDistances(false);
    }
    answerNopUnlessAnswered(io_rpCmd);
}

// An override that adds its own pool values should hand the rest on to this one, or the point id,
// reflector height and prism no longer follow changes. False means the value was not handled.
bool MeasPageDlgC::followPoolValue(std::uint32_t i_pool, std::uint16_t i_id)
{
    if (i_pool == POOL_STATUS && i_id == STA_EDM_MODE) {
        updateEdmModeSettings(true);
        m_dReflectorHeight = readMeasured(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED);
        reloadPrism();
    } else if (i_pool == POOL_SYSTEM && i_id == SYS_POINT_ID) {
        followPointIdValue(SYS_POINT_ID);
    } else if (i_pool == POOL_SYSTEM && i_id == SYS_REFLECTOR_HEIGHT) {
        m_dReflectorHeight = readMeasured(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED);
        refreshDistances(false);
    } else {
        return false;
    }
    return true;
}

void MeasPageDlgC::handlePoolDataEvt(PoolDataEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr) {
        return;
    }
    if (followPoolValue(i_pEvt->getPoolId(), i_pEvt->getDataId())) {
        // The new command leaves through the reference, and handing it over marks the event as
        // answered; otherwise io_rpCmd stays null.
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    }
}
