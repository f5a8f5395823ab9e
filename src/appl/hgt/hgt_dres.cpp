/*
 * Shows the computed station height with the current target's reading, and carries out what the
 * user does next. Activation copies the values out of the shared HgtDataC into the fields; keys
 * and softkeys then turn the pending command into a dialog change, the end of the program or a
 * no-operation answer. Storing runs in a fixed order: the records go into the job first, and only
 * then are the station values put in force. The static steps for this are shared with
 * HgtExistDlgC, which takes over when a station height exists already.
 */
#include "appl/hgt/hgt_dres.h"

#include "appl/com/com_msg.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_setupkeep.h"
#include "appl/com/com_sysval.h"
#include "appl/hgt/hgt_appl.h"
#include "appl/hgt/hgt_data.h"
#include "appl/hgt/hgt_dexist.h"
#include "appl/hgt/hgt_dface.h"
#include "appl/hgt/hgt_dtarget.h"
#include "appl/hgt/hgt_msg.h"
#include "appl/stnset/stnmsg.h"
#include "lib_fld/fs_fbook.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

constexpr std::int32_t UNIT_TYPE_NUMBER = 3;

UserCmdC s_userCmd(UserCmdC::CMD_USER, 0);

} // namespace

HgtResultDlgC::HgtResultDlgC()
    : DispatchC(DIALOG_ID), m_softkeys(ADG_SOFTKEYS), m_stationIdAdg(ADG_STATION_ID, &m_stationId, nullptr),
      m_targetIdAdg(ADG_TARGET_ID, &m_targetId, nullptr), m_reflHeightAdg(ADG_REFL_HEIGHT, &m_reflHeight, nullptr),
      m_instrHeightAdg(ADG_INSTR_HEIGHT, &m_instrHeight, nullptr),
      m_hzAdg(ADG_HZ, &m_hz, nullptr, AngleAdgC::KIND_HZ), m_vAdg(ADG_V, &m_v, nullptr, AngleAdgC::KIND_V),
      m_slopeDistAdg(ADG_SLOPE_DIST, &m_slopeDist, nullptr), m_heightDiffAdg(ADG_HEIGHT_DIFF, &m_heightDiff, nullptr),
      m_residualAdg(ADG_RESIDUAL, &m_residual, nullptr), m_sigmaAdg(ADG_SIGMA, &m_sigma, nullptr),
      m_eastAdg(ADG_EAST, &m_east, nullptr), m_northAdg(ADG_NORTH, &m_north, nullptr),
      m_heightAdg(ADG_HEIGHT, &m_height, nullptr), m_numTargetsAdg(ADG_NUM_TARGETS, &m_numTargets, nullptr),
      m_pHgtData(HgtApplC::findHgtData())
{
    for (SoftkeysAdgC::SoftkeyIdT id : {SK_NEXT, SK_OTHER_FACE, SK_NEW, SK_STORE}) {
        m_softkeys.addSoftkey(id, &s_userCmd);
    }
    m_numTargetsAdg.setRange(1.0, 9.0);
    QUARLO_ASSERT(NULL != m_pHgtData);
}

HgtResultDlgC::~HgtResultDlgC() = default;

bool HgtResultDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_softkeys.isValid() &&
           m_pHgtData != nullptr;
}

void HgtResultDlgC::onActivate()
{
    const HgtDataC& data = *m_pHgtData;
    const TargMeasC& target = data.m_targMeas[data.m_currTargetIdx];
    std::int16_t face = 0;
    const RcT rc = olmetGetSysShort(STA_FACE, &face);
    QUARLO_ASSERT(RC_OK == rc);
    const TargObsC& reading = face == 0 ? target.getFaceI() : target.getFaceII();
    const FreeStationProcResultC& result = data.m_procResult;
    m_stationId = result.getStationId();
    m_targetId = WStringC(target.getPoint().getPointId());
    m_reflHeight = reading.getReflectorHeight();
    m_instrHeight = result.getInstrumentHeight();
    m_hz = reading.getHz();
    m_v = reading.getV();
    m_slopeDist = reading.getSlopeDistance();
    const double targetHeight = target.getPoint().getHeight();
    // Station minus target, positive when the station is higher: 405.200 against 400.000 gives
    // 5.200. HUGE_VAL stands for no value, so both heights are tested first; subtracting one from
    // the other unset would give a meaningless number.
    m_heightDiff = result.getHeight() < HUGE_VAL && targetHeight < HUGE_VAL ? result.getHeight() - targetHeight
                                                                             : HUGE_VAL;
    m_residual = result.getResidual(data.m_currTargetIdx).height;
    m_sigma = result.getSigmaHeight();
    m_east = result.getEast();
    m_north = result.getNorth();
    m_height = result.getHeight();
    m_numTargets = data.m_numOfSelectedTargets;
    UserDialogAdgC::onActivate();
}

// Works with a null pending command too, since deleting null does nothing. Whatever the caller
// needs from the old command, such as its sender, must be read before this call.
void HgtResultDlgC::replaceBy(CommandC*& io_rpCmd, DialogAdgC* i_pDlg)
{
    delete io_rpCmd;
    auto* const pCmd = new DlgCmdC(CommandC::ID_UNKNOWN);
    pCmd->setDlg(i_pDlg, DlgCmdC::MD_REPLACE);
    io_rpCmd = pCmd;
}

void HgtResultDlgC::endProgram(CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
    pCmd->setAppl(nullptr, ApplCmdC::MD_TERMINATE);
    io_rpCmd = pCmd;
}

bool HgtResultDlgC::storesStation(const HgtDataC& i_data)
{
    return i_data.m_pStationSetup == nullptr && !i_data.isStationWithoutPlace();
}

// The record goes first because it can be refused: the return then leaves the station in force
// untouched. Where storesStation says no, the record is skipped and the height still goes on to
// putStationHeightInForce, which sorts out those cases itself.
bool HgtResultDlgC::storeStationHeight(const HgtDataC& i_data, double i_height, const WStringC& i_id)
{
    if (storesStation(i_data)) {
        FSStationC station;
        i_data.fillStationRecord(station, i_height, i_id);
        FSRecordC* const records[] = {&station};
        if (!storeRecordsWhole(records)) {
            return false;
        }
    }
    return putStationHeightInForce(i_data, i_height, i_id);
}

// Three cases, tested in this order: a station being set up only gets its two heights and the
// mark, a station without place gets nothing, and otherwise the system values are written. It
// writes no station record, so a caller that needs one must have stored it before.
bool HgtResultDlgC::putStationHeightInForce(const HgtDataC& i_data, double i_height, const WStringC& i_id)
{
    if (HgtStationSetupS* const pSetup = i_data.m_pStationSetup) {
        // Set station commits the station with this height and the
        // instrument height it was computed with; the station in force and
        // the job stay as they are until then.
        pSetup->m_height = i_height;
        // The two heights belong together: the station height was computed with this instrument
        // height, so handing over one without the other would make the station inconsistent.
        pSetup->m_instrHeight = i_data.m_procResult.getInstrumentHeight();
        const bool bMarked = writeTempNumber(HgtApplC::TMP_HEIGHT_STORED, 1.0, UNIT_TYPE_NUMBER) == RC_OK;
        QUARLO_ASSERT(bMarked);
        return bMarked;
    }
    if (i_data.isStationWithoutPlace()) {
        // Construction's zeroed station takes its place and height from the
        // line it measures: the results are in the job, the station stays.
        return true;
    }
    bool bStored = writeTextValue(SYS_STATION_ID, NarrowTextS(i_id).m_sz) == RC_OK;
    // The write stands left of && so that it is carried out even when an earlier one failed;
    // bStored still ends false after any failure. Swapping the operands would skip the later
    // writes.
    bStored = olmetSetSysDouble(SYS_STATION_HEIGHT, i_height, 0) == RC_OK && bStored;
    SetUpKeeperC::noteSetUpStored();
    if (i_data.m_startKind == HgtApplC::START_FROM_FUNCTION) {
        HgtMsg5145C().runModal();
    }
    bStored = writeTempNumber(HgtApplC::TMP_HEIGHT_STORED, 1.0, UNIT_TYPE_NUMBER) == RC_OK && bStored;
    QUARLO_ASSERT(bStored);
    return bStored;
}

void HgtResultDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    switch (i_pEvt->getCode()) {
    case KeyEvtC::KC_ESC: {
        delete io_rpCmd;
        io_rpCmd = nullptr;
        if (InfoMsg6520C().runModal() != 0) {
            // No further question about storing is asked here: a confirmed ESC ends the program
            // without calling store.
            endProgram(io_rpCmd);
        } else {
            answerNopFrom(this, io_rpCmd);
        }
        return;
    }
    case KeyEvtC::KC_ENTER:
        store(io_rpCmd);
        return;
    default:
        return;
    }
}

void HgtResultDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_NEXT:
        // The list holds NUM_TARGETS entries, so with 5 counted targets the box appears and the
        // result stays open; with 4 the target dialog opens for the fifth.
        if (m_pHgtData->m_numOfSelectedTargets >= HgtDataC::NUM_TARGETS) {
            HgtMsg5150C().runModal();
            answerNopFrom(this, io_rpCmd);
        } else {
            toTarget(io_rpCmd);
        }
        break;
    case SK_OTHER_FACE:
        otherFace(io_rpCmd);
        break;
    case SK_NEW:
        toTarget(io_rpCmd);
        break;
    case SK_STORE:
        store(io_rpCmd);
        break;
    default:
        QUARLO_ASSERT(false);
        break;
    }
}

void HgtResultDlgC::toTarget(CommandC*& io_rpCmd)
{
    // The flags are set before the target dialog is created, as the opposite choice to
    // HgtFaceDlgC, which asks for the current target again.
    m_pHgtData->m_bShowNextTargetNo = true;
    m_pHgtData->m_bShowCurrentTarget = false;
    replaceBy(io_rpCmd, new HgtTargetDlgC(m_pHgtData));
}

void HgtResultDlgC::otherFace(CommandC*& io_rpCmd)
{
    std::int16_t face = 0;
    const RcT rc = olmetGetSysShort(STA_FACE, &face);
    QUARLO_ASSERT(RC_OK == rc);
    // HgtFaceDlgC compares each later face with this value, so it must be set before that dialog
    // opens.
    m_pHgtData->m_otherFaceRecorded = face;
    TargMeasC& target = m_pHgtData->m_targMeas[m_pHgtData->m_currTargetIdx];
    // The reading to be taken is the one opposite the present face: in face 0 it is face II, in
    // face 1 face I.
    const bool bOtherIsFaceII = face == 0;
    const TargObsC& other = bOtherIsFaceII ? target.getFaceII() : target.getFaceI();
    if (other.isMeasured()) {
        // An existing reading in the other face is given up only on answer 1; any other answer
        // keeps it and stays on the result.
        if (HgtMsg5165C().runModal() != 1) {
            answerNopFrom(this, io_rpCmd);
            return;
        }
        // Not measured forgets the reading's values as well.
        if (bOtherIsFaceII) {
            target.setFaceIIMeasured(false);
        } else {
            target.setFaceIMeasured(false);
        }
    }
    replaceBy(io_rpCmd, new HgtFaceDlgC());
}

void HgtResultDlgC::store(CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    io_rpCmd = nullptr;
    const double height = m_pHgtData->m_procResult.getHeight();
    // Without a computed height there is nothing to set the station to:
    // storing it would wipe a station height in force or mark the transfer
    // done without one.
    if (!(height < HUGE_VAL)) {
        FstMsg3920C().runModal();
        answerNopFrom(this, io_rpCmd);
        return;
    }
    const WStringC& stationId = m_pHgtData->m_procResult.getStationId();
    // With a height in force the results go in on their own before the
    // choice; without one the station record goes with them.
    const bool bExisting = m_pHgtData->stationHeightInForce() < HUGE_VAL;
    FSStationC station;
    // The record travels with the results only when there is no height to choose against and the
    // transfer is the one to store the station. Otherwise a null pointer is passed and
    // storeResults writes the results alone.
    const bool bWithStation = !bExisting && storesStation(*m_pHgtData);
    if (bWithStation) {
        m_pHgtData->fillStationRecord(station, height, stationId);
    }
    // On refusal nothing has been put in force yet, and the dialog stays open for another try.
    if (!m_pHgtData->storeResults(bWithStation ? &station : nullptr)) {
        answerNopFrom(this, io_rpCmd);
        return;
    }
    // The station height is still undecided at this point; HgtExistDlgC stores it, with its own
    // station record, if the user takes the new height or the mean.
    if (bExisting) {
        replaceBy(io_rpCmd, new HgtExistDlgC());
        return;
    }
    // Not storeStationHeight: any station record needed went in with the results, and that call
    // would write it a second time.
    putStationHeightInForce(*m_pHgtData, height, stationId);
    endProgram(io_rpCmd);
}
