#include "appl/reh/reh_dref.h"

#include "appl/com/com_meas.h"
#include "appl/com/com_sysval.h"
#include "appl/reh/reh_appl.h"
#include "appl/reh/reh_drem.h"
#include "appl/reh/reh_glob.h"
#include "lib_mmi/event.h"
#include "lib_mmi/inpopt.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

using namespace reh;

namespace {

constexpr std::int16_t KIND_HZ = 21;
constexpr std::int16_t KIND_V = 22;
constexpr KeyEvtC::CodeT KEY_MEASURE_DIST = 27;
constexpr KeyEvtC::CodeT KEY_MEASURE_ALL = 29;

UserCmdC s_userCmd(UserCmdC::CMD_USER, 0);

} // namespace

RehRefPtDlg1C::RehRefPtDlg1C(RehApplC* i_pAppl)
    : MeasDispatchDlgC(DIALOG_ID), m_ptIdAdg(ADG_POINT_ID, &m_ptId, &s_userCmd),
      m_reflHeightAdg(ADG_REFL_HEIGHT, &m_reflHeight, &s_userCmd), m_horizDistAdg(ADG_HORIZ_DIST, &m_horizDist, nullptr),
      m_slopeDistAdg(ADG_SLOPE_DIST, &m_slopeDist, nullptr), m_hzAdg(ADG_HZ, &m_hz, nullptr, KIND_HZ),
      m_vAdg(ADG_V, &m_v, nullptr, KIND_V), m_softkeys(ADG_SOFTKEYS), m_pAppl(i_pAppl)
{
    for (SoftkeysAdgC::SoftkeyIdT id : {SK_NO_REFLECTOR, SK_EDM, SK_DIST, SK_ALL, SK_REC}) {
        m_softkeys.addSoftkey(id, &s_userCmd);
    }
    m_ptIdAdg.setInputOption(InputOptC::OPT_NO_STAR);
    QUARLO_ASSERT(true == isValid());
}

RehRefPtDlg1C::~RehRefPtDlg1C() = default;

bool RehRefPtDlg1C::isValid() const
{
    return UserDialogAdgC::isValid() && m_ptIdAdg.isValid() && m_reflHeightAdg.isValid() &&
           m_horizDistAdg.isValid() && m_slopeDistAdg.isValid() && m_hzAdg.isValid() && m_vAdg.isValid() &&
           m_softkeys.isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

void RehRefPtDlg1C::readDistances()
{
    const bool bDist = isDistanceAvailable();
    m_horizDist = bDist ? read(SYS_HORIZ_DIST, READ_MODE_PLAIN) : HUGE_VAL;
    m_slopeDist = bDist ? read(SYS_SLOPE_DIST, READ_MODE_PLAIN) : HUGE_VAL;
}

void RehRefPtDlg1C::readAngles()
{
    m_v = read(SYS_V);
    m_hz = read(SYS_HZ);
}

void RehRefPtDlg1C::onActivate()
{
    m_ptId = m_pAppl->getRefPointId();
    m_reflHeight = read(SYS_REFLECTOR_HEIGHT);
    readDistances();
    readAngles();
    UserDialogAdgC::onActivate();
}

void RehRefPtDlg1C::onDeactivate()
{
    m_pAppl->setRefPointId(m_ptId);
    m_pAppl->setNextPointId(m_recPtId);
    const double heightDiff = m_recHeightDiff < HUGE_VAL ? m_recHeightDiff : read(SYS_HEIGHT_DIFF);
    m_pAppl->setRefHeightDiff(heightDiff < HUGE_VAL && m_reflHeight < HUGE_VAL ? heightDiff + m_reflHeight
                                                                                : HUGE_VAL);
    UserDialogAdgC::onDeactivate();
}

void RehRefPtDlg1C::handleMeasurementEvt(EventC* /*i_pEvt*/, CommandC*& io_rpCmd)
{
    readAngles();
    if (isTrackingMode()) {
        readDistances();
    }
    answerNop(io_rpCmd);
}

void RehRefPtDlg1C::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr) {
        return;
    }
    switch (i_pEvt->getCode()) {
    case KEY_MEASURE_DIST:
        measureDistance(0);
        readDistances();
        answerNop(io_rpCmd);
        return;
    case KEY_MEASURE_ALL:
        recordReference(m_ptId, m_recPtId, m_recHeightDiff, true);
        readDistances();
        answerNop(io_rpCmd);
        return;
    default:
        return;
    }
}

void RehRefPtDlg1C::handleUserCmd(CommandC*& io_rpCmd)
{
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == &m_ptIdAdg) {
        writePointId(m_ptId);
        return;
    }
    if (pSender == &m_reflHeightAdg) {
        const RcT rc = olmetSetSysDouble(SYS_REFLECTOR_HEIGHT, m_reflHeight, 0);
        QUARLO_ASSERT(RC_OK == rc);
        readDistances();
        readAngles();
        return;
    }
    if (pSender != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_NO_REFLECTOR:
        replaceBy(io_rpCmd, new RehRefPtDlg2C(m_pAppl), m_pAppl);
        break;
    case SK_EDM:
        startEdmSetup(io_rpCmd);
        break;
    case SK_DIST:
        measureDistance(0);
        readDistances();
        answerNop(io_rpCmd);
        break;
    case SK_ALL:
    case SK_REC: {
        const bool bRecorded = recordReference(m_ptId, m_recPtId, m_recHeightDiff, m_softkeys.getLastSoftkeyId() == SK_ALL);
        readDistances();
        if (bRecorded) {
            replaceBy(io_rpCmd, new RehRemPtDlgC(m_pAppl, RehRemPtDlgC::MODE_REFLECTOR), m_pAppl);
        } else {
            answerNop(io_rpCmd);
        }
        break;
    }
    default:
        QUARLO_ASSERT(false);
        break;
    }
}

RehRefPtDlg2C::RehRefPtDlg2C(RehApplC* i_pAppl)
    : MeasDispatchDlgC(DIALOG_ID), m_ptIdAdg(ADG_POINT_ID, &m_ptId, &s_userCmd),
      m_horizDistAdg(ADG_HORIZ_DIST, &m_horizDist, nullptr), m_slopeDistAdg(ADG_SLOPE_DIST, &m_slopeDist, nullptr),
      m_hzAdg(ADG_HZ, &m_hz, nullptr, KIND_HZ), m_vAdg(ADG_V, &m_v, nullptr, KIND_V),
      m_eastAdg(ADG_EAST, &m_east, nullptr), m_northAdg(ADG_NORTH, &m_north, nullptr),
      m_heightAdg(ADG_HEIGHT, &m_height, nullptr), m_softkeys(ADG_SOFTKEYS), m_pAppl(i_pAppl)
{
    for (SoftkeysAdgC::SoftkeyIdT id : {SK_REFLECTOR, SK_EDM, SK_DIST, SK_ALL, SK_REC}) {
        m_softkeys.addSoftkey(id, &s_userCmd);
    }
    m_ptIdAdg.setInputOption(InputOptC::OPT_NO_STAR);
    QUARLO_ASSERT(true == isValid());
}

RehRefPtDlg2C::~RehRefPtDlg2C() = default;

bool RehRefPtDlg2C::isValid() const
{
    return UserDialogAdgC::isValid() && m_ptIdAdg.isValid() && m_horizDistAdg.isValid() &&
           m_slopeDistAdg.isValid() && m_hzAdg.isValid() && m_vAdg.isValid() && m_eastAdg.isValid() &&
           m_northAdg.isValid() && m_heightAdg.isValid() && m_softkeys.isValid() &&
           getWidgetType() == WidgetC::WDG_DIALOG;
}

void RehRefPtDlg2C::readDistances()
{
    const bool bDist = isDistanceAvailable();
    m_horizDist = bDist ? read(SYS_HORIZ_DIST, READ_MODE_PLAIN) : HUGE_VAL;
    m_slopeDist = bDist ? read(SYS_SLOPE_DIST, READ_MODE_PLAIN) : HUGE_VAL;
}

void RehRefPtDlg2C::readAnglesAndCoords()
{
    m_v = read(SYS_V);
    m_hz = read(SYS_HZ);
    const bool bDist = isDistanceAvailable();
    m_east = bDist ? read(SYS_TARGET_EAST) : HUGE_VAL;
    m_north = bDist ? read(SYS_TARGET_NORTH) : HUGE_VAL;
    m_height = bDist ? read(SYS_TARGET_HEIGHT) : HUGE_VAL;
}

void RehRefPtDlg2C::onActivate()
{
    if (m_bSaveReflHeight) {
        clearDistance();
        RehApplC::saveReflectorHeight(m_savedReflHeight);
        m_bSaveReflHeight = false;
    }
    m_ptId = m_pAppl->getRefPointId();
    readDistances();
    readAnglesAndCoords();
    UserDialogAdgC::onActivate();
}

void RehRefPtDlg2C::onDeactivate()
{
    m_pAppl->setRefPointId(m_ptId);
    m_pAppl->setNextPointId(m_recPtId);
    // The reflector height is 0 here: the difference is the reference's.
    m_pAppl->setRefHeightDiff(m_recHeightDiff < HUGE_VAL ? m_recHeightDiff : read(SYS_HEIGHT_DIFF));
    RehApplC::restoreReflectorHeight(m_savedReflHeight);
    m_bSaveReflHeight = true;
    UserDialogAdgC::onDeactivate();
}

void RehRefPtDlg2C::handleMeasurementEvt(EventC* /*i_pEvt*/, CommandC*& io_rpCmd)
{
    readAnglesAndCoords();
    if (isTrackingMode()) {
        readDistances();
    }
    answerNop(io_rpCmd);
}

void RehRefPtDlg2C::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr) {
        return;
    }
    switch (i_pEvt->getCode()) {
    case KeyEvtC::KC_ESC:
        replaceBy(io_rpCmd, new RehRefPtDlg1C(m_pAppl), m_pAppl);
        return;
    case KEY_MEASURE_DIST:
        measureDistance(0);
        readAnglesAndCoords();
        readDistances();
        answerNop(io_rpCmd);
        return;
    case KEY_MEASURE_ALL:
        recordReference(m_ptId, m_recPtId, m_recHeightDiff, true);
        readAnglesAndCoords();
        readDistances();
        answerNop(io_rpCmd);
        return;
    default:
        return;
    }
}

void RehRefPtDlg2C::handleUserCmd(CommandC*& io_rpCmd)
{
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == &m_ptIdAdg) {
        writePointId(m_ptId);
        return;
    }
    if (pSender != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_REFLECTOR:
        replaceBy(io_rpCmd, new RehRefPtDlg1C(m_pAppl), m_pAppl);
        break;
    case SK_EDM:
        startEdmSetup(io_rpCmd);
        break;
    case SK_DIST:
        measureDistance(0);
        readAnglesAndCoords();
        readDistances();
        answerNop(io_rpCmd);
        break;
    case SK_ALL:
    case SK_REC: {
        const bool bRecorded = recordReference(m_ptId, m_recPtId, m_recHeightDiff, m_softkeys.getLastSoftkeyId() == SK_ALL);
        readAnglesAndCoords();
        readDistances();
        if (bRecorded) {
            replaceBy(io_rpCmd, new RehBasePtDlgC(m_pAppl), m_pAppl);
        } else {
            answerNop(io_rpCmd);
        }
        break;
    }
    default:
        QUARLO_ASSERT(false);
        break;
    }
}
