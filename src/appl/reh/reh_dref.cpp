#include "appl/reh/reh_dref.h"

#include "appl/com/com_meas.h"
#include "appl/com/com_sysval.h"
#include "appl/reh/reh_appl.h"
#include "appl/reh/reh_drem.h"
#include "appl/reh/reh_glob.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

using namespace reh;

namespace {

constexpr KeyEvtC::CodeT KEY_MEASURE_DIST = 27;
constexpr KeyEvtC::CodeT KEY_MEASURE_ALL = 29;

constexpr RehDlgC::FieldsS FIELDS_1 = {RehRefPtDlg1C::ADG_POINT_ID, RehRefPtDlg1C::ADG_HORIZ_DIST,
                                       RehRefPtDlg1C::ADG_SLOPE_DIST, RehRefPtDlg1C::ADG_HZ, RehRefPtDlg1C::ADG_V,
                                       RehRefPtDlg1C::ADG_SOFTKEYS};
constexpr RehDlgC::FieldsS FIELDS_2 = {RehRefPtDlg2C::ADG_POINT_ID, RehRefPtDlg2C::ADG_HORIZ_DIST,
                                       RehRefPtDlg2C::ADG_SLOPE_DIST, RehRefPtDlg2C::ADG_HZ, RehRefPtDlg2C::ADG_V,
                                       RehRefPtDlg2C::ADG_SOFTKEYS};
constexpr RehAimDlgC::CoordsS COORDS_2 = {RehRefPtDlg2C::ADG_EAST, RehRefPtDlg2C::ADG_NORTH,
                                          RehRefPtDlg2C::ADG_HEIGHT};

} // namespace

RehRefPtDlg1C::RehRefPtDlg1C(RehApplC* i_pAppl)
    : MeasDispatchDlgC(DIALOG_ID, FIELDS_1, i_pAppl, true), m_reflHeightAdg(ADG_REFL_HEIGHT, &m_reflHeight, userCmd())
{
    for (SoftkeysAdgC::SoftkeyIdT id : {SK_NO_REFLECTOR, SK_EDM, SK_DIST, SK_ALL, SK_REC}) {
        m_softkeys.addSoftkey(id, userCmd());
    }
    QUARLO_ASSERT(true == isValid());
}

RehRefPtDlg1C::~RehRefPtDlg1C() = default;

bool RehRefPtDlg1C::isValid() const
{
    return RehDlgC::isValid() && m_reflHeightAdg.isValid();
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
    : MeasDispatchDlgC(DIALOG_ID, FIELDS_2, COORDS_2, i_pAppl, true)
{
    for (SoftkeysAdgC::SoftkeyIdT id : {SK_REFLECTOR, SK_EDM, SK_DIST, SK_ALL, SK_REC}) {
        m_softkeys.addSoftkey(id, userCmd());
    }
    QUARLO_ASSERT(true == isValid());
}

RehRefPtDlg2C::~RehRefPtDlg2C() = default;

bool RehRefPtDlg2C::isValid() const
{
    return RehAimDlgC::isValid();
}

void RehRefPtDlg2C::readAnglesAndCoords()
{
    readAngles();
    readCoords(isDistanceAvailable());
}

void RehRefPtDlg2C::onActivate()
{
    if (m_bSaveReflHeight) {
        clearDistance();
    }
    saveReflectorHeight();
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
    RehAimDlgC::onDeactivate();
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
