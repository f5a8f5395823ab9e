/*
 * Runs the two dialogs that measure the reference point, one with the reflector height entered,
 * the other with it at 0. Their shared template turns keys and softkeys into measuring, recording
 * or a change of dialog, and calls back into the dialog for the values to refresh and the dialog
 * to open next. A record leaves its id and height difference in members. When the dialog is left,
 * onDeactivate hands these to the program object, from which the next dialogs read them on
 * activation.
 */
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

constexpr RehDlgC::FieldsS FIELDS_1 = {RehRefPtDlg1C::ADG_POINT_ID, RehRefPtDlg1C::ADG_HORIZ_DIST,
                                       RehRefPtDlg1C::ADG_SLOPE_DIST, RehRefPtDlg1C::ADG_HZ, RehRefPtDlg1C::ADG_V,
                                       RehRefPtDlg1C::ADG_SOFTKEYS};
constexpr RehDlgC::FieldsS FIELDS_2 = {RehRefPtDlg2C::ADG_POINT_ID, RehRefPtDlg2C::ADG_HORIZ_DIST,
                                       RehRefPtDlg2C::ADG_SLOPE_DIST, RehRefPtDlg2C::ADG_HZ, RehRefPtDlg2C::ADG_V,
                                       RehRefPtDlg2C::ADG_SOFTKEYS};
constexpr RehAimDlgC::CoordsS COORDS_2 = {RehRefPtDlg2C::ADG_EAST, RehRefPtDlg2C::ADG_NORTH,
                                          RehRefPtDlg2C::ADG_HEIGHT};
// Filled by position, and all five ids have the same type: a swapped pair would compile and make
// the softkeys do each other's work. The first one leads to the other reference dialog.
constexpr RehRefDlgT<RehDlgC>::SoftkeysS SOFTKEYS_1 = {RehRefPtDlg1C::SK_NO_REFLECTOR, RehRefPtDlg1C::SK_EDM,
                                                       RehRefPtDlg1C::SK_DIST, RehRefPtDlg1C::SK_ALL,
                                                       RehRefPtDlg1C::SK_REC};
constexpr RehRefDlgT<RehAimDlgC>::SoftkeysS SOFTKEYS_2 = {RehRefPtDlg2C::SK_REFLECTOR, RehRefPtDlg2C::SK_EDM,
                                                          RehRefPtDlg2C::SK_DIST, RehRefPtDlg2C::SK_ALL,
                                                          RehRefPtDlg2C::SK_REC};

} // namespace

template <class BaseT>
void RehRefDlgT<BaseT>::addSoftkeys(const SoftkeysS& i_softkeys)
{
    // All five send the same command, so handleReferenceCmd has to tell them apart by the last
    // softkey id.
    for (SoftkeysAdgC::SoftkeyIdT id :
         {i_softkeys.m_other, i_softkeys.m_edm, i_softkeys.m_dist, i_softkeys.m_all, i_softkeys.m_rec}) {
        this->m_softkeys.addSoftkey(id, RehDlgC::userCmd());
    }
}

template <class BaseT>
void RehRefDlgT<BaseT>::measure(CommandC*& io_rpCmd)
{
    measureDistance(0);
    refreshMeasured();
    answerNop(io_rpCmd);
}

template <class BaseT>
bool RehRefDlgT<BaseT>::handleMeasuringKey(KeyEvtC::CodeT i_code, CommandC*& io_rpCmd)
{
    switch (i_code) {
    // Both keys stay in the dialog, even after a successful record; only the softkeys go on to the
    // next one.
    case KeyEvtC::KC_MEAS:
        measure(io_rpCmd);
        return true;
    case KeyEvtC::KC_MEAS_REC:
        recordReference(this->m_ptId, m_recPtId, m_recHeightDiff, true);
        refreshMeasured();
        answerNop(io_rpCmd);
        return true;
    default:
        return false;
    }
}

template <class BaseT>
void RehRefDlgT<BaseT>::handleReferenceCmd(const SoftkeysS& i_softkeys, CommandC*& io_rpCmd)
{
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == &this->m_ptIdAdg) {
        writePointId(this->m_ptId);
        return;
    }
    // Checked before the softkey id is asked for: with another sender that id would be the one of
    // an earlier press.
    if (pSender != &this->m_softkeys) {
        return;
    }
    const SoftkeysAdgC::SoftkeyIdT softkey = this->m_softkeys.getLastSoftkeyId();
    if (softkey == i_softkeys.m_other) {
        replaceBy(io_rpCmd, newOtherDlg(), this->m_pAppl);
    } else if (softkey == i_softkeys.m_edm) {
        startEdmSetup(io_rpCmd);
    } else if (softkey == i_softkeys.m_dist) {
        measure(io_rpCmd);
    } else if (softkey == i_softkeys.m_all || softkey == i_softkeys.m_rec) {
        // The last argument is true for measure and record, false for record alone. If nothing was
        // recorded the dialog stays open, so the user can try again.
        const bool bRecorded = recordReference(this->m_ptId, m_recPtId, m_recHeightDiff, softkey == i_softkeys.m_all);
        refreshMeasured();
        if (bRecorded) {
            replaceBy(io_rpCmd, newNextDlg(), this->m_pAppl);
        } else {
            answerNop(io_rpCmd);
        }
    } else {
        QUARLO_ASSERT(false);
    }
}

// The template's members are defined in this source file only, so a dialog built elsewhere over a
// third base needs its own line here to link.
template class RehRefDlgT<RehDlgC>;
template class RehRefDlgT<RehAimDlgC>;

RehRefPtDlg1C::RehRefPtDlg1C(RehApplC* i_pAppl)
    : DispatchC(DIALOG_ID, FIELDS_1, i_pAppl, true), m_reflHeightAdg(ADG_REFL_HEIGHT, &m_reflHeight, userCmd())
{
    addSoftkeys(SOFTKEYS_1);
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
    // A program on top (the hidden point from FNC) recorded under the id
    // proposed here: the reference takes the id it left in text 11.
    if (m_idHold.takeChanged(m_ptId)) {
        // Passed on at once, so that the program and the field hold the same id.
        m_pAppl->setRefPointId(m_ptId);
    }
    m_reflHeight = read(SYS_REFLECTOR_HEIGHT);
    readDistances();
    readAngles();
    UserDialogAdgC::onActivate();
}

void RehRefPtDlg1C::onDeactivate()
{
    m_pAppl->setRefPointId(m_ptId);
    m_pAppl->setNextPointId(m_recPtId);
    // A recorded difference wins over the current one, which may belong to a later measurement.
    const double heightDiff = m_recHeightDiff < HUGE_VAL ? m_recHeightDiff : read(SYS_HEIGHT_DIFF);
    // The remote dialog reads its differences with the reflector height at 0, so the height is
    // added here to make the two comparable. A difference of 1.2 and a reflector of 1.5 hand over
    // 2.7; a remote pointing at 7.7 then gives 7.7 - 2.7 + 1.5 = 6.5. If either is unset, HUGE_VAL
    // is handed over and the remote height stays unset too.
    m_pAppl->setRefHeightDiff(heightDiff < HUGE_VAL && m_reflHeight < HUGE_VAL ? heightDiff + m_reflHeight
                                                                                : HUGE_VAL);
    m_idHold.hold();
    UserDialogAdgC::onDeactivate();
}

void RehRefPtDlg1C::handleMeasurementEvt(EventC* /*i_pEvt*/, CommandC*& io_rpCmd)
{
    readAngles();
    // The angles follow every event, the distances only while tracking; otherwise they change with
    // the next measurement or record.
    if (isTrackingMode()) {
        readDistances();
    }
    answerNop(io_rpCmd);
}

void RehRefPtDlg1C::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // A command that is already there is left as it is, and the key is not used.
    if (io_rpCmd == nullptr) {
        handleMeasuringKey(i_pEvt->getCode(), io_rpCmd);
    }
}

void RehRefPtDlg1C::handleUserCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() == &m_reflHeightAdg) {
        // The new height has to be in the system before the values are read again.
        const RcT rc = olmetSetSysDouble(SYS_REFLECTOR_HEIGHT, m_reflHeight, 0);
        QUARLO_ASSERT(RC_OK == rc);
        readDistances();
        readAngles();
        return;
    }
    handleReferenceCmd(SOFTKEYS_1, io_rpCmd);
}

void RehRefPtDlg1C::refreshMeasured()
{
    readDistances();
}

DialogAdgC* RehRefPtDlg1C::newOtherDlg()
{
    return new RehRefPtDlg2C(m_pAppl);
}

DialogAdgC* RehRefPtDlg1C::newNextDlg()
{
    return new RehRemPtDlgC(m_pAppl, RehRemPtDlgC::MODE_REFLECTOR);
}

RehRefPtDlg2C::RehRefPtDlg2C(RehApplC* i_pAppl)
    : DispatchC(DIALOG_ID, FIELDS_2, COORDS_2, i_pAppl, true)
{
    addSoftkeys(SOFTKEYS_2);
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
    // Tested before saveReflectorHeight, which clears the flag. A distance from before the dialog
    // was entered is dropped, while one measured here survives a repeated activation.
    if (m_bSaveReflHeight) {
        clearDistance();
    }
    saveReflectorHeight();
    m_ptId = m_pAppl->getRefPointId();
    if (m_idHold.takeChanged(m_ptId)) {
        m_pAppl->setRefPointId(m_ptId);
    }
    // Read only after the reflector height has been set to 0, so that the values shown belong to
    // that height.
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
    // Comes last because it puts the reflector height back, and the difference above must be read
    // while it is still 0.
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
    // ESC leads back to the dialog with a reflector instead of out of the program.
    if (i_pEvt->getCode() == KeyEvtC::KC_ESC) {
        replaceBy(io_rpCmd, new RehRefPtDlg1C(m_pAppl), m_pAppl);
        return;
    }
    handleMeasuringKey(i_pEvt->getCode(), io_rpCmd);
}

void RehRefPtDlg2C::handleUserCmd(CommandC*& io_rpCmd)
{
    handleReferenceCmd(SOFTKEYS_2, io_rpCmd);
}

void RehRefPtDlg2C::refreshMeasured()
{
    // Unlike the first dialog, this one also shows coordinates, and they depend on the distance
    // just measured.
    readAnglesAndCoords();
    readDistances();
}

DialogAdgC* RehRefPtDlg2C::newOtherDlg()
{
    return new RehRefPtDlg1C(m_pAppl);
}

DialogAdgC* RehRefPtDlg2C::newNextDlg()
{
    // Without a reflector height a base point has to be aimed at first; the remote point follows
    // from there.
    return new RehBasePtDlgC(m_pAppl);
}
