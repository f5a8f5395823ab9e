/*
 * Lets the user edit the station and puts it in force. The dialog's fields write straight into a
 * MerStationDataC, which also keeps the values as loaded to tell whether anything changed. Storing
 * checks the point id, records into the job when that is the destination, and only then writes the
 * system values. A false result from store() keeps the dialog open with its entries.
 */
#include "appl/mer/mer_stn.h"

#include <cmath>

#include "appl/com/com_curjob.h"
#include "appl/com/com_func.h"
#include "appl/com/com_init.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/inpopt.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

constexpr char APPL_ID = 'd';
constexpr AdgetC::IdT ADG_BUSY = 21;

// HUGE_VAL marks a missing value; every finite number counts as given, 0.0 included.
bool hasValue(double i_value)
{
    return i_value < HUGE_VAL;
}

void writeText(std::uint16_t i_id, const WStringC& i_text)
{
    const RcT retval = writeTextValue(i_id, NarrowTextS(i_text).m_sz);
    QUARLO_ASSERT(RC_OK == retval);
}

void writeDouble(std::uint16_t i_id, double i_value)
{
    const RcT retval = writeDoubleValue(i_id, i_value);
    QUARLO_ASSERT(RC_OK == retval);
}

bool jobHasCorrections(const char* i_pcJob)
{
    // The type filter is set before the start, so total() counts corrections records alone; one is
    // enough.
    FSJobItemIteratorC records;
    records.setWrap(false);
    records.init(i_pcJob);
    records.addTypeFilter(FSItemC::FS_CORRECTIONS);
    records.start(false);
    return records.total() > 0;
}

} // namespace

// Edited and loaded numbers start out equal, so they do not count as a change before load().
MerStationDataC::MerStationDataC()
    : m_dInstrumentHeight(HUGE_VAL),
      m_dEast(HUGE_VAL),
      m_dNorth(HUGE_VAL),
      m_dHeight(HUGE_VAL),
      m_dLoadedHeight(HUGE_VAL),
      m_dLoadedEast(HUGE_VAL),
      m_dLoadedNorth(HUGE_VAL),
      m_dLoadedStationHeight(HUGE_VAL)
{
}

void MerStationDataC::load()
{
    m_stationId.format("%s", SysTextS(SYS_STATION_ID).m_sz);
    m_stationCode.format("%s", SysTextS(SYS_STATION_CODE).m_sz);
    m_dInstrumentHeight = readDoubleValue(SYS_INSTRUMENT_HEIGHT, READ_MODE_STORED, HUGE_VAL);
    m_dEast = readDoubleValue(SYS_STATION_EAST, READ_MODE_STORED, HUGE_VAL);
    m_dNorth = readDoubleValue(SYS_STATION_NORTH, READ_MODE_STORED, HUGE_VAL);
    m_dHeight = readDoubleValue(SYS_STATION_HEIGHT, READ_MODE_STORED, HUGE_VAL);
    // The copies isChanged() compares with. m_dLoadedHeight belongs to the instrument height,
    // m_dLoadedStationHeight to the station's own height.
    m_loadedId = m_stationId;
    m_loadedCode = m_stationCode;
    m_dLoadedHeight = m_dInstrumentHeight;
    m_dLoadedEast = m_dEast;
    m_dLoadedNorth = m_dNorth;
    m_dLoadedStationHeight = m_dHeight;
}

bool MerStationDataC::isChanged() const
{
    // Compares exactly, without a tolerance. An entry set back to its loaded value is no change,
    // and neither is a value missing both before and after, since HUGE_VAL equals itself.
    return m_stationId != m_loadedId || m_stationCode != m_loadedCode || m_dInstrumentHeight != m_dLoadedHeight ||
           m_dEast != m_dLoadedEast || m_dNorth != m_dLoadedNorth || m_dHeight != m_dLoadedStationHeight;
}

bool MerStationDataC::storeRecording(bool i_bStation) const
{
    FSJobIteratorC jobs;
    // Without a single job a default one is selected first; only if that fails is there nowhere to
    // record.
    if (jobs.total() <= 0 && !selectDefaultJob(true)) {
        return false;
    }
    // Read after the default job may have been selected, so that its name is the one found.
    const SysTextS job(SYS_CURRENT_JOB);
    // True when the job lacks corrections and they have to be recorded now, not when it has them.
    const bool bCorrections = !jobHasCorrections(job.m_sz);
    FSStationC station;
    setRecordHeader(station, job.m_sz, APPL_ID, 0);
    station.setPtId(NarrowTextS(m_stationId).m_sz);
    station.setCode(NarrowTextS(m_stationCode).m_sz);
    station.setEast(m_dEast);
    station.setNorth(m_dNorth);
    station.setHeight(m_dHeight);
    station.setInstrumentHeight(m_dInstrumentHeight);

    // The plan announces the records the function below then stores. Both must go by the same two
    // conditions, or the plan no longer matches what is written.
    RecordingPlanC plan;
    if (bCorrections) {
        plan.addCorrectionsInJob(APPL_ID, 0);
    }
    if (i_bStation) {
        plan.addRecord(station);
    }
    return WholeRecordingC::run(plan, [&] {
        // Corrections go in before the station, and if they fail the station is not stored.
        return (!bCorrections || recordCorrections(APPL_ID, 0, false)) && (!i_bStation || station.store());
    });
}

bool MerStationDataC::store()
{
    const bool bChanged = isChanged();
    const bool bJobSet = InitDlgC::isJobSet();
    const bool bStationSet = bJobSet && InitDlgC::isStationSet();
    // Storing an untouched station again would only add a duplicate record, so this counts as done
    // without writing.
    if (bJobSet && bStationSet && !bChanged) {
        return true;
    }
    BusyStateAdgC busy(ADG_BUSY);
    busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
    // The point id is checked only when east, north and instrument height are all given; a missing
    // station height makes no difference. The error box is modal, and false brings the user back
    // to the entries.
    if (hasValue(m_dEast) && hasValue(m_dNorth) && hasValue(m_dInstrumentHeight) &&
        !isPointIdValid(m_stationId, false)) {
        ErrMsg6060C box;
        box.runModal();
        return false;
    }
    const bool bStation = bChanged || !bStationSet;
    // 0 records into the job first, 1 puts the station in force without the job.
    const std::int16_t destination = readStatusValue(STA_RECORD_DESTINATION);
    // The job takes the corrections it lacks and the station whole before
    // the station is put in force: a station it refuses stays out of force.
    if (destination == 0 && !storeRecording(bStation)) {
        return false;
    }
    if (bStation) {
        writeText(SYS_STATION_ID, m_stationId);
        writeText(SYS_STATION_CODE, m_stationCode);
        writeDouble(SYS_STATION_EAST, m_dEast);
        writeDouble(SYS_STATION_NORTH, m_dNorth);
        writeDouble(SYS_STATION_HEIGHT, m_dHeight);
        writeDouble(SYS_INSTRUMENT_HEIGHT, m_dInstrumentHeight);
    }
    return destination == 0 || destination == 1;
}

// The fields hold addresses inside m_data and have no command, so typing changes m_data silently
// and only the softkeys reach handleUserCmd().
MerStationInputDlgC::MerStationInputDlgC(ApplicationC* /*i_pAppl*/)
    : UserDialogAdgC(DIALOG_ID),
      m_softkeyCmd(UserCmdC::CMD_USER, CommandC::ID_UNKNOWN),
      m_stationIdAdg(ADG_STATION_ID, &m_data.m_stationId, nullptr),
      m_codeAdg(ADG_CODE, &m_data.m_stationCode, nullptr),
      m_instrumentHeightAdg(ADG_INSTRUMENT_HEIGHT, &m_data.m_dInstrumentHeight, nullptr),
      m_eastAdg(ADG_EAST, &m_data.m_dEast, nullptr),
      m_northAdg(ADG_NORTH, &m_data.m_dNorth, nullptr),
      m_heightAdg(ADG_HEIGHT, &m_data.m_dHeight, nullptr),
      m_softkeys(ADG_SOFTKEYS)
{
    m_softkeys.addSoftkey(SK_LEAVE, &m_softkeyCmd);
    m_softkeys.addSoftkey(SK_STORE, &m_softkeyCmd);
    m_stationIdAdg.setInputOption(InputOptC::OPT_NO_STAR);
    m_codeAdg.setInputOption(InputOptC::OPT_NO_STAR);
    // The offsets set for measure and record stay for its next point.
    clearDistance();
    // The fields were bound to m_data above, so loading it fills them without a further step.
    m_data.load();
    QUARLO_ASSERT(true == isValid());
}

MerStationInputDlgC::~MerStationInputDlgC()
{
    // Drops the view while the fields are still there; members are destroyed only after this body.
    destroyView();
}

bool MerStationInputDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_stationIdAdg.isValid() && m_codeAdg.isValid() &&
           m_instrumentHeightAdg.isValid() && m_eastAdg.isValid() && m_northAdg.isValid() && m_heightAdg.isValid() &&
           m_softkeys.isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

void MerStationInputDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &MerStationInputDlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void MerStationInputDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_USER) {
        traceCmd(getClassName(), "CMD_USER", "handleUserCmd", io_rpCmd);
        handleUserCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void MerStationInputDlgC::close(CommandC*& io_rpCmd)
{
    // Replaces whatever command is there; deleting a null one, as after ESC, does nothing. The
    // dialog is not destroyed here: it only hands out a request to close it.
    delete io_rpCmd;
    auto* const pCmd = new DlgCmdC(CommandC::ID_UNKNOWN);
    pCmd->setDlg(this, DlgCmdC::MD_CLOSE);
    io_rpCmd = pCmd;
}

void MerStationInputDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr) {
        return;
    }
    if (i_pEvt->getCode() == KeyEvtC::KC_ESC) {
        close(io_rpCmd);
    } else if (i_pEvt->getCode() == KeyEvtC::KC_USER) {
        // The alarm tells the user that the key has no use here. With the no-op in place,
        // MeasRecC::handleKeyEvt() would return at once and not run the configured function over
        // an unfinished entry.
        olmetBeepAlarm();
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    }
}

void MerStationInputDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    // The fields send no command, so the softkeys are the only sender expected; for another one
    // the command is left as it is.
    if (!QUARLO_ASSERT(io_rpCmd->getSender() == &m_softkeys)) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    // Nothing has been written yet, so leaving simply drops the entries along with the dialog.
    case SK_LEAVE: close(io_rpCmd); return;
    case SK_STORE:
        if (m_data.store()) {
            close(io_rpCmd);
        } else {
            answerNop(io_rpCmd);
        }
        return;
    default: QUARLO_ASSERT(false); return;
    }
}
