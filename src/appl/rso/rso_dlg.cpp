/*
 * Routes each dialog's key, remote and measurement events to its handlers and fills the shared
 * StoGlobalC engine, whose members the fields are bound to. In the stake-out dialogs data runs one
 * way: received words are loaded into the engine, then refresh() recalculates it, so a load must
 * come before its refresh. The common base does the routing, RsoStakeoutDlgC holds the sequence of
 * loading, measuring and sending, and the two leaf classes supply the words, the engine members
 * and the update routine. Handlers reply through io_rpCmd, and a null there means that the event
 * was not answered.
 */
#include "appl/rso/rso_dlg.h"

#include "appl/com/com_angle.h"
#include "appl/com/com_func.h"
#include "appl/com/com_leavekey.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_sio.h"
#include "appl/com/com_sysval.h"
#include "appl/rso/rso_appl.h"
#include "appl/sto/sto_glob.h"
#include "lib_mmi/edcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/measrevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/remotevt.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

namespace {

// Remote sub-types the stake-out dialogs take whatever their kind.
constexpr std::uint32_t SUB_HEIGHT = 4;
// Brings no word to load: takeRemoteData() only refreshes for it.
constexpr std::uint32_t SUB_REFLECTOR_HEIGHT = 10;

// The received words.
constexpr std::uint16_t WORD_EAST = 81;
constexpr std::uint16_t WORD_NORTH = 82;
constexpr std::uint16_t WORD_HEIGHT = 83;
constexpr std::uint16_t WORD_DIRECTION = 24;
constexpr std::uint16_t WORD_DISTANCE = 34;

// Both values go to olmetDoMeasure() once a measurement has been sent; record() is their only
// user.
constexpr std::int16_t MEAS_PROGRAM_AFTER_SEND = 3;
constexpr std::int16_t MEAS_MODE_AFTER_SEND = 1;
// Counts the terminating zero, so an id of at most 17 characters is sent.
constexpr std::size_t POINT_ID_SIZE = 18;

// A received word; HUGE_VAL when it cannot be read.
double readWord(std::uint16_t i_word)
{
    // The call fills five outputs, but only value is used. It starts as HUGE_VAL, the mark for
    // "not set" throughout these dialogs.
    const char* pText = nullptr;
    double display = HUGE_VAL;
    double value = HUGE_VAL;
    std::int32_t unitType = 0;
    std::uint8_t flag = 0;
    return olmetGetTempValue(i_word, &pText, &display, &value, &unitType, &flag) == RC_OK ? value : HUGE_VAL;
}

// Both or neither: a target made of one new and one old word would be a point nobody sent. With a
// first word of 1000.0 and an unreadable second one, both outputs end as HUGE_VAL and the result
// is false.
bool readWordPair(std::uint16_t i_first, std::uint16_t i_second, double& o_first, double& o_second)
{
    o_first = readWord(i_first);
    o_second = readWord(i_second);
    // HUGE_VAL is not less than itself, so one unreadable word is enough to fail the test; a NaN
    // fails it too.
    if (o_first < HUGE_VAL && o_second < HUGE_VAL) {
        return true;
    }
    o_first = HUGE_VAL;
    o_second = HUGE_VAL;
    return false;
}

// The values are matched to RsoFieldIdsS by position alone, so their order must follow the struct:
// the seventh, 10060, is m_measHz. The ids skipped here, 10057 to 10059, 10065 to 10067 and 10078
// to 10080, belong to the fields RsoCoordinateStakeoutDlgC adds itself.
constexpr RsoFieldIdsS COORDINATE_IDS = {10051, 10052, 10053, 10054, 10055, 10056, 10060, 10061, 10062, 10063, 10064,
                                         10068, 10069, 10070, 10071, 10072, 10073, 10074, 10075, 10076, 10077};
// Same positional order as above. The gaps 10107 to 10109 and 10115 are the four fields of
// RsoGeometryStakeoutDlgC.
constexpr RsoFieldIdsS GEOMETRY_IDS = {10101, 10102, 10103, 10104, 10105, 10106, 10110, 10111, 10112, 10113, 10114,
                                       10116, 10117, 10118, 10119, 10120, 10121, 10122, 10123, 10124, 10125};

} // namespace

// ---------------------------------------------------------------------------
// What the dialogs share

RsoDialogC::RsoDialogC(IdT i_dialogId, RemoteStakeoutApplC* i_pAppl, IdT i_userCmdId, IdT i_softkeysId,
                       SoftkeysAdgC::SoftkeyIdT i_endSoftkey, const char* i_pcClassName)
    : GuardedActivationDlgC(i_dialogId), m_pRsoAppl(i_pAppl),
      m_pStoGlob(i_pAppl != nullptr ? i_pAppl->getStoGlob() : nullptr), m_terminateCmd(0),
      m_userCmd(UserCmdC::CMD_USER, i_userCmdId), m_softkeys(i_softkeysId), m_pcClassName(i_pcClassName)
{
    QUARLO_ASSERT(NULL != m_pRsoAppl);
    QUARLO_ASSERT(true == m_pRsoAppl->isValid ());
    QUARLO_ASSERT(NULL != m_pStoGlob);
    // The softkey is given the address of this member, so the member must outlive m_softkeys; it
    // does, being declared before it and therefore destroyed after it. ESC answers with a clone of
    // the same command, so both ways out end alike.
    m_terminateCmd.setAppl(nullptr, ApplCmdC::MD_TERMINATE);
    m_softkeys.addSoftkey(i_endSoftkey, &m_terminateCmd);
}

// Each dialog drops its view in its own destructor, while its fields still
// exist.
RsoDialogC::~RsoDialogC() = default;

// Calls the virtual fieldsValid(), which is pure in this class. That is why the leaf constructors
// assert isValid() and the constructors of the two base classes do not: the check needs the
// finished object.
bool RsoDialogC::isValid() const
{
    return DialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_softkeys.isValid() &&
           m_pRsoAppl != nullptr && m_pStoGlob != nullptr && fieldsValid();
}

// Key and remote events end here even when the handler gives no command; they are not passed to
// UserDialogAdgC. A measurement event goes there only if the dialog does not follow measurements,
// and a null event counts as EVT_INVALID and goes there as well.
void RsoDialogC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    switch (i_pEvt != nullptr ? i_pEvt->getType() : EventC::EVT_INVALID) {
    case EventC::EVT_KEY:
        dispatchEvt(m_pcClassName, "handleKeyEvt", &RsoDialogC::dispatchKeyEvt, i_pEvt, io_rpCmd);
        return;
    case EventC::EVT_REMOTE:
        dispatchEvt(m_pcClassName, "handleRemEvt", &RsoDialogC::dispatchRemEvt, i_pEvt, io_rpCmd);
        return;
    case EventC::EVT_MEASUREMENT:
        if (followsMeasurements()) {
            dispatchEvt(m_pcClassName, "handleMeasEvt", &RsoDialogC::dispatchMeasEvt, i_pEvt, io_rpCmd);
            return;
        }
        break;
    default:
        break;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

// A command already present is left alone, since overwriting the pointer would lose it. The null
// check lets the handlers use the event without testing it again.
void RsoDialogC::dispatchKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr && i_pEvt != nullptr) {
        handleKeyEvt(i_pEvt, io_rpCmd);
    }
}

void RsoDialogC::dispatchRemEvt(RemoteEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr && i_pEvt != nullptr) {
        handleRemEvt(i_pEvt, io_rpCmd);
    }
}

// Unlike the other two, this passes on a null event, so a handler must not rely on i_pEvt; the
// handlers here leave it unnamed.
void RsoDialogC::dispatchMeasEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr) {
        handleMeasEvt(i_pEvt, io_rpCmd);
    }
}

void RsoDialogC::handleMeasEvt(MeasurementEvtC* /*i_pEvt*/, CommandC*& /*io_rpCmd*/) {}

// The data is loaded before the view exists, so the first display already shows the current
// values.
void RsoDialogC::beforeActivation()
{
    olmetMeasStub();
    activateData();
}

// Hands out a copy, so m_userCmd stays with the dialog and can answer any number of events.
void RsoDialogC::answerUser(CommandC*& io_rpCmd) const
{
    io_rpCmd = m_userCmd.clone();
}

void RsoDialogC::answerTerminate(CommandC*& io_rpCmd) const
{
    io_rpCmd = m_terminateCmd.clone();
}

// ---------------------------------------------------------------------------
// Waiting for data

RsoReceiveDataDlgC::RsoReceiveDataDlgC(RemoteStakeoutApplC* i_pAppl)
    : RsoDialogC(DIALOG_ID, i_pAppl, 0, 10001, 10002, getClassName())
{
    QUARLO_ASSERT(true == isValid ());
}

RsoReceiveDataDlgC::~RsoReceiveDataDlgC()
{
    destroyView();
}

// The USER and FNC keys, among the others of the row, are blocked here.
void RsoReceiveDataDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    if (code == KeyEvtC::KC_ESC) {
        answerTerminate(io_rpCmd);
        return;
    }
    // These keys get an alarm and a user command as their answer. Any other key leaves io_rpCmd
    // null.
    if (isLeavingKey(code)) {
        olmetBeepAlarm();
        answerUser(io_rpCmd);
    }
}

// Deliberately gives no command and reads no word: a stake-out dialog loads the received words
// itself when it is activated.
void RsoReceiveDataDlgC::handleRemEvt(RemoteEvtC* /*i_pEvt*/, CommandC*& /*io_rpCmd*/) {}

// ---------------------------------------------------------------------------
// The stake-out family

RsoStakeoutDlgC::RsoStakeoutDlgC(IdT i_dialogId, RemoteStakeoutApplC* i_pAppl, IdT i_userCmdId, IdT i_softkeysId,
                                 SoftkeysAdgC::SoftkeyIdT i_endSoftkey, const char* i_pcClassName,
                                 const RsoFieldIdsS& i_ids)
    : RsoDialogC(i_dialogId, i_pAppl, i_userCmdId, i_softkeysId, i_endSoftkey, i_pcClassName),
      m_pointIdAdg(i_ids.m_pointId, &m_pStoGlob->m_targetPtId, nullptr),
      m_reflHeightAdg(i_ids.m_reflHeight, &m_pStoGlob->m_reflHeight, nullptr),
      m_diffHzAdg(i_ids.m_diffHz, &m_pStoGlob->m_diffHz, nullptr),
      m_diffHDAdg(i_ids.m_diffHD, &m_pStoGlob->m_diffHD, nullptr),
      m_diffLongAdg(i_ids.m_diffLong, &m_pStoGlob->m_diffLong, nullptr),
      m_diffTransAdg(i_ids.m_diffTrans, &m_pStoGlob->m_diffTrans, nullptr),
      m_measHzAdg(i_ids.m_measHz, &m_pStoGlob->m_measHz, nullptr, AngleAdgC::KIND_HZ),
      m_measVAdg(i_ids.m_measV, &m_pStoGlob->m_measV, nullptr, AngleAdgC::KIND_V),
      m_measSD23Adg(i_ids.m_measSD23, &m_pStoGlob->m_measSD23, nullptr),
      m_measSD23CopyAdg(i_ids.m_measSD23Copy, &m_pStoGlob->m_measSD23Copy, nullptr),
      m_measSDAdg(i_ids.m_measSD, &m_pStoGlob->m_measSD, nullptr),
      m_measEAdg(i_ids.m_measE, &m_pStoGlob->m_measE, nullptr),
      m_measNAdg(i_ids.m_measN, &m_pStoGlob->m_measN, nullptr),
      m_measHAdg(i_ids.m_measH, &m_pStoGlob->m_measH, nullptr),
      m_stationEAdg(i_ids.m_stationE, &m_pStoGlob->m_stationE, nullptr),
      m_stationNAdg(i_ids.m_stationN, &m_pStoGlob->m_stationN, nullptr),
      m_stationHAdg(i_ids.m_stationH, &m_pStoGlob->m_stationH, nullptr),
      m_instHeightAdg(i_ids.m_instHeight, &m_pStoGlob->m_instHeight, nullptr),
      m_ppmAdg(i_ids.m_ppm, &m_pStoGlob->m_ppm522, nullptr),
      m_prismConstAdg(i_ids.m_prismConst, &m_pStoGlob->m_prismConst, nullptr),
      m_rsoTextAdg(i_ids.m_rsoText, &m_pStoGlob->m_rsoText, nullptr)
{
    // The ppm in force, whatever the EDM set-up made it, whole and signed.
    m_ppmAdg.setRange(-PPM_SHOWN_LIMIT, PPM_SHOWN_LIMIT);
    m_ppmAdg.setSigned(true);
}

RsoStakeoutDlgC::~RsoStakeoutDlgC() = default;

bool RsoStakeoutDlgC::fieldsValid() const
{
    return m_pointIdAdg.isValid() && m_reflHeightAdg.isValid() && m_diffHzAdg.isValid() && m_diffHDAdg.isValid() &&
           m_diffLongAdg.isValid() && m_diffTransAdg.isValid() && m_measHzAdg.isValid() && m_measVAdg.isValid() &&
           m_measSD23Adg.isValid() && m_measSD23CopyAdg.isValid() && m_measSDAdg.isValid() && m_measEAdg.isValid() &&
           m_measNAdg.isValid() && m_measHAdg.isValid() && m_stationEAdg.isValid() && m_stationNAdg.isValid() &&
           m_stationHAdg.isValid() && m_instHeightAdg.isValid() && m_ppmAdg.isValid() &&
           m_prismConstAdg.isValid() && m_rsoTextAdg.isValid();
}

// The refresh comes last because it works on what the loads have put into the engine. The result
// of loadTarget() is not needed: an unreadable pair is already marked with HUGE_VAL, and the
// dialog opens all the same.
void RsoStakeoutDlgC::activateData()
{
    loadTarget();
    loadHeight();
    m_pRsoAppl->updatePointId();
    refresh();
}

// USER, FNC and the record key's neighbour 28 go on to the application.
void RsoStakeoutDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    switch (i_pEvt->getCode()) {
    case KeyEvtC::KC_ESC:
        answerTerminate(io_rpCmd);
        return;
    case KeyEvtC::KC_MEAS:
        // The differences of the distance just measured, without waiting
        // for the telescope to move.
        measureDistance(0);
        // Runs whether or not the measurement succeeded, so the fields follow the engine in both
        // cases.
        refresh();
        answerUser(io_rpCmd);
        return;
    case KeyEvtC::KC_MEAS_REC: // measure and send
        // Nothing is sent unless the distance was measured. The key is answered with the user
        // command either way.
        if (measureDistance(0)) {
            record();
        }
        answerUser(io_rpCmd);
        return;
    case KeyEvtC::KC_AUX_30:
    case KeyEvtC::KC_MENU:
        olmetBeepAlarm();
        answerUser(io_rpCmd);
        return;
    default:
        return;
    }
}

// The event only says when to update; the values come from the refresh, not from the event.
void RsoStakeoutDlgC::handleMeasEvt(MeasurementEvtC* /*i_pEvt*/, CommandC*& io_rpCmd)
{
    refresh();
    answerUser(io_rpCmd);
}

// A sub-type the dialog does not take leaves io_rpCmd null. The coordinate dialog takes 2, 4, 5
// and 10, so 3 and 6, which belong to the geometry dialog, stay unanswered there.
void RsoStakeoutDlgC::handleRemEvt(RemoteEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (takeRemoteData(i_pEvt->getSubType())) {
        answerUser(io_rpCmd);
    }
}

// The leaf classes supply two of the four sub-types. For coordinates, 2 loads the target and
// unsets the height, 4 loads the height alone, 5 loads both and 10 loads nothing; for geometry, 3
// and 6 take the place of 2 and 5. An unknown sub-type returns before the refresh and changes
// nothing.
bool RsoStakeoutDlgC::takeRemoteData(std::uint32_t i_subType)
{
    if (i_subType == targetSubType()) {
        loadTarget();
        // The new point came without a height. Keeping the old one would combine it with the
        // height of the previous point.
        clearHeight();
    } else if (i_subType == SUB_HEIGHT) {
        loadHeight();
    } else if (i_subType == targetAndHeightSubType()) {
        loadTarget();
        loadHeight();
    } else if (i_subType != SUB_REFLECTOR_HEIGHT) {
        return false;
    }
    refresh();
    return true;
}

// Sends the current sight with the target point id. The refresh at the start brings the engine up
// to date with the distance just measured before recordSight() is taken from it.
void RsoStakeoutDlgC::record()
{
    refresh();
    // Zero-filled, and the loop below writes at most 17 characters, so the id is always
    // terminated: one of 20 characters is sent as its first 17. If the text cannot be read, an
    // empty id is sent.
    char pointId[POINT_ID_SIZE] = {};
    char buffer[WStringC::MAXLEN + 1] = {};
    if (m_pStoGlob->m_targetPtId.getString(buffer, sizeof buffer)) {
        for (std::size_t i = 0; i + 1 < sizeof pointId && buffer[i] != '\0'; ++i) {
            pointId[i] = buffer[i];
        }
    }
    // A failed send sounds the alarm and skips the olmetDoMeasure() call, which belongs to a
    // completed send only.
    if (!sendMeasRecToInterface(pointId, m_pStoGlob->recordSight())) {
        olmetBeepAlarm();
    } else {
        const RcT rc = olmetDoMeasure(MEAS_PROGRAM_AFTER_SEND, MEAS_MODE_AFTER_SEND);
        QUARLO_ASSERT(RC_OK == rc);
    }
    // Done after a failed send too; the refresh that follows then picks up whatever these steps
    // changed.
    autoSwitchEdmMode(RemoteStakeoutApplC::APPL_ID, false);
    refresh();
}

// Edit commands return at once because handleEdCmd() passes them to the base class itself; falling
// through would have the base handle them twice.
void RsoStakeoutDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_ED) {
        handleEdCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void RsoStakeoutDlgC::handleEdCmd(CommandC*& io_rpCmd)
{
    // The sender is compared by address, so only the reflector height field matches. The cast
    // relies on handleCmd() having checked for CMD_ED. The height is written before the refresh so
    // that the refresh works with the new one, and the command goes on to the base in every case.
    if (io_rpCmd->getSender() == &m_reflHeightAdg &&
        static_cast<const EdCmdC*>(io_rpCmd)->getSubType() == EdCmdC::ED_ACCEPT) {
        m_pStoGlob->writeReflHeight();
        refresh();
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

// ---------------------------------------------------------------------------
// A point given by coordinates

RsoCoordinateStakeoutDlgC::RsoCoordinateStakeoutDlgC(RemoteStakeoutApplC* i_pAppl)
    : RsoStakeoutDlgC(DIALOG_ID, i_pAppl, DIALOG_ID, 10081, 10082, getClassName(), COORDINATE_IDS),
      m_diffEAdg(10057, &m_pStoGlob->m_diffE, nullptr), m_diffNAdg(10058, &m_pStoGlob->m_diffN, nullptr),
      m_diffHAdg(10059, &m_pStoGlob->m_diffH, nullptr), m_measDH23Adg(10065, &m_pStoGlob->m_measDH23, nullptr),
      m_targetAzimuthAdg(10066, &m_pStoGlob->m_targetAzimuth, nullptr),
      m_targetHDAdg(10067, &m_pStoGlob->m_targetHD, nullptr), m_targetEAdg(10078, &m_pStoGlob->m_targetE, nullptr),
      m_targetNAdg(10079, &m_pStoGlob->m_targetN, nullptr), m_targetHAdg(10080, &m_pStoGlob->m_targetH, nullptr)
{
    QUARLO_ASSERT(true == isValid ());
}

RsoCoordinateStakeoutDlgC::~RsoCoordinateStakeoutDlgC()
{
    destroyView();
}

bool RsoCoordinateStakeoutDlgC::fieldsValid() const
{
    return RsoStakeoutDlgC::fieldsValid() && m_diffEAdg.isValid() && m_diffNAdg.isValid() && m_diffHAdg.isValid() &&
           m_measDH23Adg.isValid() && m_targetAzimuthAdg.isValid() && m_targetHDAdg.isValid() &&
           m_targetEAdg.isValid() && m_targetNAdg.isValid() && m_targetHAdg.isValid();
}

bool RsoCoordinateStakeoutDlgC::loadTarget()
{
    return readWordPair(WORD_EAST, WORD_NORTH, m_pStoGlob->m_targetE, m_pStoGlob->m_targetN);
}

void RsoCoordinateStakeoutDlgC::loadHeight()
{
    m_pStoGlob->m_targetH = readWord(WORD_HEIGHT);
}

void RsoCoordinateStakeoutDlgC::clearHeight()
{
    // The same mark readWord() gives for an unreadable word, so the engine need not tell a missing
    // height from an unreadable one.
    m_pStoGlob->m_targetH = HUGE_VAL;
}

// This dialog fills the engine's target members, so it uses the update for them; the geometry
// dialog fills the manual members and calls updateAllManual() instead.
void RsoCoordinateStakeoutDlgC::refresh()
{
    m_pStoGlob->updateAllTarget();
}

// ---------------------------------------------------------------------------
// A point given by direction, distance and height

RsoGeometryStakeoutDlgC::RsoGeometryStakeoutDlgC(RemoteStakeoutApplC* i_pAppl)
    : RsoStakeoutDlgC(DIALOG_ID, i_pAppl, 0, 10126, 10127, getClassName(), GEOMETRY_IDS),
      m_diffHAdg(10107, &m_pStoGlob->m_diffH, nullptr), m_manualHzAdg(10108, &m_pStoGlob->m_manualHz, nullptr),
      m_manualHDAdg(10109, &m_pStoGlob->m_manualHD, nullptr), m_measHDAdg(10115, &m_pStoGlob->m_measHD, nullptr)
{
    QUARLO_ASSERT(true == isValid ());
}

RsoGeometryStakeoutDlgC::~RsoGeometryStakeoutDlgC()
{
    destroyView();
}

bool RsoGeometryStakeoutDlgC::fieldsValid() const
{
    return RsoStakeoutDlgC::fieldsValid() && m_diffHAdg.isValid() && m_manualHzAdg.isValid() &&
           m_manualHDAdg.isValid() && m_measHDAdg.isValid();
}

// "Hz target" shows the direction dHz is computed from: a negative one
// counted on into the circle.
bool RsoGeometryStakeoutDlgC::loadTarget()
{
    const bool bLoaded = readWordPair(WORD_DIRECTION, WORD_DISTANCE, m_pStoGlob->m_manualHz, m_pStoGlob->m_manualHD);
    // Only a direction that was read is reduced; after a failure the member holds HUGE_VAL, which
    // must stay as the mark for "not set". A direction of minus a quarter circle becomes three
    // quarters.
    if (bLoaded) {
        m_pStoGlob->m_manualHz = reduceToCircle(m_pStoGlob->m_manualHz);
    }
    return bLoaded;
}

void RsoGeometryStakeoutDlgC::loadHeight()
{
    // The height word is the same as in the coordinate dialog, but it goes to m_manualH, leaving
    // m_targetH untouched.
    m_pStoGlob->m_manualH = readWord(WORD_HEIGHT);
}

void RsoGeometryStakeoutDlgC::clearHeight()
{
    m_pStoGlob->m_manualH = HUGE_VAL;
}

void RsoGeometryStakeoutDlgC::refresh()
{
    m_pStoGlob->updateAllManual();
}

// ---------------------------------------------------------------------------
// The box of a rejected data line

RsoInvDataErrorMsgBoxC::RsoInvDataErrorMsgBoxC()
    : UserMsgBoxC(DIALOG_ID, 10002, 10003, 2, nullptr), m_text(" "), m_textAdg(10151, &m_text, nullptr)
{
    QUARLO_ASSERT(true == isValid ());
}

RsoInvDataErrorMsgBoxC::~RsoInvDataErrorMsgBoxC()
{
    destroyView();
}

bool RsoInvDataErrorMsgBoxC::isValid() const
{
    return UserMsgBoxC::isValid() && m_textAdg.isValid();
}

// Remote events are kept from UserMsgBoxC, so that a line arriving from the remote side can close
// the box. Everything else, a null event included, takes the usual way of a message box.
void RsoInvDataErrorMsgBoxC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_REMOTE) {
        dispatchEvt(getClassName(), "handleRemEvt", &RsoInvDataErrorMsgBoxC::handleRemEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserMsgBoxC::handleEvent(i_pEvt, io_rpCmd);
}

void RsoInvDataErrorMsgBoxC::handleRemEvt(RemoteEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // A command already waiting is kept, and the event is then dropped without an alarm.
    if (io_rpCmd != nullptr) {
        return;
    }
    // Sub-types 12 and 14 close the box with results 2 and 3, which tells the caller that the
    // remote side closed it and not the operator. The result is set before close().
    switch (i_pEvt->getSubType()) {
    case 12:
        setResult(RESULT_CLEARED);
        close(io_rpCmd);
        return;
    case 13:
        // The event is answered but the box stays open. The new command passes to the caller
        // through io_rpCmd.
        io_rpCmd = new UserCmdC(UserCmdC::CMD_USER, 0);
        return;
    case 14:
        setResult(RESULT_ENDED);
        close(io_rpCmd);
        return;
    default:
        // Any other line, new target data included, only sounds the alarm: the box loads no words
        // and stays open without a command.
        olmetBeepAlarm();
        return;
    }
}
