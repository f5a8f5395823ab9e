#include "appl/reh/reh_drem.h"

#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/reh/reh_appl.h"
#include "appl/reh/reh_dref.h"
#include "appl/reh/reh_glob.h"
#include "appl/reh/reh_msg.h"
#include "lib_fld/fs_codin.h"
#include "lib_mmi/datetime.h"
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

constexpr std::int16_t MEAS_PROGRAM_STOP = 0;
constexpr std::int16_t MEAS_MODE_ONCE = 1;

constexpr RehDlgC::FieldsS FIELDS_BASE = {RehBasePtDlgC::ADG_POINT_ID, RehBasePtDlgC::ADG_HORIZ_DIST,
                                          RehBasePtDlgC::ADG_SLOPE_DIST, RehBasePtDlgC::ADG_HZ,
                                          RehBasePtDlgC::ADG_V, RehBasePtDlgC::ADG_SOFTKEYS};
constexpr RehAimDlgC::CoordsS COORDS_BASE = {RehBasePtDlgC::ADG_EAST, RehBasePtDlgC::ADG_NORTH,
                                             RehBasePtDlgC::ADG_HEIGHT};
constexpr RehDlgC::FieldsS FIELDS_REMOTE = {RehRemPtDlgC::ADG_POINT_ID, RehRemPtDlgC::ADG_HORIZ_DIST,
                                            RehRemPtDlgC::ADG_SLOPE_DIST, RehRemPtDlgC::ADG_HZ,
                                            RehRemPtDlgC::ADG_V, RehRemPtDlgC::ADG_SOFTKEYS};
constexpr RehAimDlgC::CoordsS COORDS_REMOTE = {RehRemPtDlgC::ADG_EAST, RehRemPtDlgC::ADG_NORTH,
                                               RehRemPtDlgC::ADG_HEIGHT};

// Ends a running measurement (short 167 set), so that the telescope only
// aims from here on. Without one nothing is asked: the end request also
// discards the measured distance, on which the height of every aimed point
// depends. The offsets the OS drops with it stay in force: the surveyor
// set them for the program's next sights.
void stopMeasuring()
{
    std::int16_t measuring = 0;
    RcT rc = olmetGetSysShort(STA_MEASURING, &measuring);
    QUARLO_ASSERT(RC_OK == rc);
    if (measuring != 0) {
        const bool bOffsets = readStatusValue(STA_OFFSETS_ACTIVE) == 1;
        rc = olmetDoMeasure(MEAS_PROGRAM_STOP, MEAS_MODE_ONCE);
        QUARLO_ASSERT(RC_OK == rc);
        if (bOffsets) {
            writeStatusValue(STA_OFFSETS_ACTIVE, 1);
        }
    }
}

} // namespace

RehBasePtDlgC::RehBasePtDlgC(RehApplC* i_pAppl)
    : DispatchC(DIALOG_ID, FIELDS_BASE, COORDS_BASE, i_pAppl, false),
      m_refAboveBaseAdg(ADG_REF_ABOVE_BASE, &m_refAboveBase, nullptr)
{
    m_softkeys.addSoftkey(SK_BACK, userCmd());
    m_softkeys.addSoftkey(SK_BASE, userCmd());
    stopMeasuring();
    QUARLO_ASSERT(true == isValid());
}

RehBasePtDlgC::~RehBasePtDlgC() = default;

bool RehBasePtDlgC::isValid() const
{
    return RehAimDlgC::isValid() && m_refAboveBaseAdg.isValid();
}

void RehBasePtDlgC::onActivate()
{
    saveReflectorHeight();
    m_ptId = m_pAppl->getRefPointId();
    m_refHeightDiff = m_pAppl->getRefHeightDiff();
    m_curHeightDiff = HUGE_VAL;
    m_horizDist = isDistanceAvailable() ? read(SYS_HORIZ_DIST, READ_MODE_PLAIN) : HUGE_VAL;
    update();
    UserDialogAdgC::onActivate();
}

void RehBasePtDlgC::update()
{
    if (!readPointing()) {
        m_refAboveBase = HUGE_VAL;
        return;
    }
    m_curHeightDiff = pointingHeightDiff();
    m_refAboveBase = isSet(m_refHeightDiff) && isSet(m_curHeightDiff) ? m_refHeightDiff - m_curHeightDiff : HUGE_VAL;
}

void RehBasePtDlgC::handleMeasurementEvt(EventC* /*i_pEvt*/, CommandC*& io_rpCmd)
{
    update();
    answerNop(io_rpCmd);
}

void RehBasePtDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt->getCode() == KeyEvtC::KC_ESC) {
        replaceBy(io_rpCmd, new RehRefPtDlg2C(m_pAppl), m_pAppl);
    }
}

void RehBasePtDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_BACK:
        replaceBy(io_rpCmd, new RehRefPtDlg2C(m_pAppl), m_pAppl);
        break;
    case SK_BASE:
        m_pAppl->setBaseHeightDiff(m_curHeightDiff);
        replaceBy(io_rpCmd, new RehRemPtDlgC(m_pAppl, RehRemPtDlgC::MODE_BASE), m_pAppl);
        break;
    default:
        QUARLO_ASSERT(false);
        break;
    }
}

RehRemPtDlgC::RehRemPtDlgC(RehApplC* i_pAppl, int i_mode)
    : DispatchC(DIALOG_ID, FIELDS_REMOTE, COORDS_REMOTE, i_pAppl, false), m_mode(i_mode),
      m_remPtIdAdg(ADG_REM_POINT_ID, &m_remPtId, userCmd()), m_remHeightAdg(ADG_REM_HEIGHT, &m_remHeight, nullptr)
{
    m_softkeys.addSoftkey(SK_NEW_REF, userCmd());
    m_softkeys.addSoftkey(SK_REC, userCmd());
    m_remPtIdAdg.setInputOption(InputOptC::OPT_NO_STAR);
    stopMeasuring();
    QUARLO_ASSERT(true == isValid());
}

RehRemPtDlgC::~RehRemPtDlgC() = default;

bool RehRemPtDlgC::isValid() const
{
    return RehAimDlgC::isValid() && m_remPtIdAdg.isValid() && m_remHeightAdg.isValid();
}

void RehRemPtDlgC::onActivate()
{
    saveReflectorHeight();
    m_ptId = m_pAppl->getRefPointId();
    m_remPtId = m_pAppl->getNextPointId();
    // A program on top (the hidden point from FNC) recorded under the id
    // proposed here: the next remote point takes the id it left in text 11.
    if (m_idHold.takeChanged(m_remPtId)) {
        m_pAppl->setNextPointId(m_remPtId);
    }
    if (m_mode == MODE_REFLECTOR) {
        m_refHeightDiff = m_pAppl->getRefHeightDiff();
    } else {
        m_baseHeightDiff = m_pAppl->getBaseHeightDiff();
    }
    m_horizDist = isDistanceAvailable() ? read(SYS_HORIZ_DIST, READ_MODE_PLAIN) : HUGE_VAL;
    update();
    UserDialogAdgC::onActivate();
}

void RehRemPtDlgC::update()
{
    if (!readPointing()) {
        m_remHeight = HUGE_VAL;
        return;
    }
    const double heightDiff = pointingHeightDiff();
    switch (m_mode) {
    case MODE_REFLECTOR:
        // The reflector height at the reference plus the change of the
        // height difference since then.
        m_remHeight = isSet(m_savedReflHeight) && isSet(heightDiff) && isSet(m_refHeightDiff)
                          ? heightDiff - m_refHeightDiff + m_savedReflHeight
                          : HUGE_VAL;
        break;
    case MODE_BASE:
        m_remHeight = isSet(heightDiff) && isSet(m_baseHeightDiff) ? heightDiff - m_baseHeightDiff : HUGE_VAL;
        break;
    default:
        QUARLO_ASSERT(false);
        break;
    }
}

void RehRemPtDlgC::handleMeasurementEvt(EventC* /*i_pEvt*/, CommandC*& io_rpCmd)
{
    update();
    answerNop(io_rpCmd);
}

void RehRemPtDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt->getCode() != KeyEvtC::KC_ESC) {
        return;
    }
    delete io_rpCmd;
    io_rpCmd = nullptr;
    // Confirmed, the ESC goes on to the program, which shows its start.
    if (RLiQuitApplDlgC().runModal() == 0) {
        answerNop(io_rpCmd);
        io_rpCmd->setSender(this);
    }
}

void RehRemPtDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == &m_remPtIdAdg) {
        // Typed, the id stays when the page comes back.
        writePointId(m_remPtId);
        m_pAppl->setNextPointId(m_remPtId);
        return;
    }
    if (pSender != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_NEW_REF:
        m_ptId = m_remPtId;
        m_pAppl->setRefPointId(m_ptId);
        m_pAppl->setNextPointId(m_remPtId);
        if (m_mode == MODE_REFLECTOR) {
            replaceBy(io_rpCmd, new RehRefPtDlg1C(m_pAppl), m_pAppl);
        } else {
            replaceBy(io_rpCmd, new RehRefPtDlg2C(m_pAppl), m_pAppl);
        }
        break;
    case SK_REC:
        recordRemotePoint();
        answerNop(io_rpCmd);
        break;
    default:
        QUARLO_ASSERT(false);
        break;
    }
}

void RehRemPtDlgC::recordRemotePoint()
{
    if (!checkTilt(true)) {
        return;
    }
    WStringC workId = m_remPtId;
    // The instrument answers its distances from the base's measurement,
    // along the V it was taken at: the record takes the pointing the page
    // shows, the held horizontal distance at the telescope's V, on the
    // base's Hz: the remote point is the one plumb above or below the base,
    // wherever aside of it the telescope was aimed, and the job, every
    // download and a PC reduce the record to the east and north the page
    // shows and the line to the PC names.
    update();
    // Without a distance, or with no remote height to show, there is no
    // point to record: the refusal of REC without a distance, nothing
    // stored and the id as it is.
    if (!isDistanceAvailable() || !isSet(m_remHeight)) {
        ErrMsg6070C().runModal();
        return;
    }
    // The result record goes into the job right after the measurement: the
    // two are asked for together, so that neither goes in alone.
    const bool bToJob = readStatusValue(STA_RECORD_DESTINATION) == 0;
    FSRemoteHeightResultC record;
    if (bToJob) {
        record.setDateTime(getCurrentDateTime());
        record.setApplicationId(static_cast<std::uint8_t>(RehApplC::APPL_ID));
        record.setSubApplicationId(0);
        const SysTextS job(SYS_CURRENT_JOB);
        record.setJobName(job.m_sz);
        record.setValue1(m_remHeight);
        record.setText1(NarrowTextS(m_ptId).m_sz);
        record.setText2(NarrowTextS(m_remPtId).m_sz);
    }
    RecordingPlanC result;
    if (bToJob) {
        result.addRecord(record);
    }
    if (!refuseUnlessFits(measurementPlan(RehApplC::APPL_ID, true, NarrowTextS(workId).m_sz, result))) {
        return;
    }
    // Asked whole above: a store that fails now takes back the measurement
    // with the result.
    WholeRecordingC recording;
    if (!recordMeasurementOf({m_pointHz, m_v, m_slopeDist, true, m_east, m_north, m_height}, RehApplC::APPL_ID, 0,
                             false, workId, nullptr, true, true, &result)) {
        if (bToJob) {
            recording.failed();
        }
        return;
    }
    if (bToJob) {
        if (!record.store()) {
            recording.failed();
            return;
        }
        RehMsg5300C().runModal();
    }
    m_remPtId = workId;
    writePointId(m_remPtId);
    m_pAppl->setNextPointId(m_remPtId);
}
