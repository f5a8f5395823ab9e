#include "mmii/yantel.h"

#include <iterator>
#include <new>

#include <cstdio>

#include "appl/com/com_dlgstack.h"
#include "appl/com/com_func.h"
#include "appl/com/com_job.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_sysval.h"
#include "appl/fst/fst_measmdl.h"
#include "appl/hip/hip_data.h"
#include "appl/com/lvl_lplum.h"
#include "appl/mgr/mgr_appl.h"
#include "appl/mgr/mgr_menu.h"
#include "appl/rli/rli_data.h"
#include "appl/rso/rso_appl.h"
#include "appl/test/dlgtestappl.h"
#include "appl/trv/trv_pools.h"
#include "appl/com/cse_data.h"
#include "ioa/codelist.h"
#include "ioa/sioline.h"
#include "ioa/form.h"
#include "ioa/topcon/topcon.h"
#include "ioa/topcon/tpcnsdlg.h"
#include "ioa/sioappl.h"
#include "lib_mmi/adget.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/evtque.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/msgbxadg.h"
#include "lib_mmi/olmetevt.h"
#include "lib_mmi/olmetgate.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/pdataevt.h"
#include "lib_mmi/remotevt.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/serilevt.h"
#include "lib_mmi/timerevt.h"
#include "mmii/cmdanswer.h"
#include "mmii/owntimer.h"
#include "mmii/userappl.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"
#include "sim/theosim.h"

namespace {

// Told to the OS when the onboard software switches off.
const char SWITCH_OFF_REPLY[] = "b";

// Status values.
// String values.
// Double values.
// The temporary item that restarts a measurement halted by the tilt.
constexpr std::uint16_t TMP_RESTART_MEASUREMENT = 1001;
constexpr std::int32_t UNIT_TYPE_NUMBER = 3;

// The default of the distance-class bounds of the distance statistic.
const char DISTANCE_CLASSES[] = "030507101525xxxx";
// The UI text that names the default job and the first station.
constexpr std::uint16_t TXT_DEFAULT_NAME = 1;
// The battery level from which the capacity is low.
constexpr std::int16_t BATTERY_LOW = 2;
// Measurement status while a distance measurement runs on.
constexpr std::int16_t MEASURING_TRACKING = 2;
// Instruments whose angle accuracy is coarser than this (about 2.5") have
// the setting 221.
constexpr double ACCURACY_OF_221 = 0.000012;

// Pool ids and data ids of changed values.
constexpr std::uint32_t POOL_STATUS = 0;
constexpr std::uint32_t POOL_SYSTEM = 1;
constexpr std::uint16_t DATA_TOPCON_CODE = 215;

// The OS's sub-types that the root answers with a box.
constexpr OlmetEvtC::SubTypeT ST_MSG_6260 = 1;
constexpr OlmetEvtC::SubTypeT ST_MSG_6210 = 2;
constexpr OlmetEvtC::SubTypeT ST_MSG_6220 = 3;
constexpr OlmetEvtC::SubTypeT ST_LEVEL = 4;
constexpr OlmetEvtC::SubTypeT ST_NOP = 5;
constexpr OlmetEvtC::SubTypeT ST_SLEEP = 7;
constexpr OlmetEvtC::SubTypeT ST_SERVICE = 8;

// Dialogs over which a Topcon request code does not call the main menu:
// the measure-and-record pages and the set-out.
constexpr AdgetC::IdT KEEPS_TOPCON_CODE[] = {300, 400, 500, 600, TopconSetoutDlgC::DLG_SETOUT};

template <class BoxT, class... ArgsT>
void runBox(ArgsT... i_args)
{
    BoxT box(i_args...);
    box.runModal();
}

void writeString(std::uint16_t i_id, const char* i_pText)
{
    const RcT retval = olmetSetSysString(i_id, i_pText);
    QUARLO_ASSERT(RC_OK==retval);
}

alignas(YantelC) unsigned char s_aucRootStorage[sizeof(YantelC)];
bool s_bRootBuilt = false;
bool s_bUp = false;

struct StartUpItemS {
    void (*m_pfnBuild)();
    void (*m_pfnTearDown)();
};

template <ClassPoolC& POOL>
constexpr StartUpItemS pool()
{
    return {[] { POOL.start(); }, [] { POOL.stop(); }};
}

void buildMmi()
{
    QUARLO_ASSERT(MmiC::startUp());
}

void tearDownMmi()
{
    MmiC::shutDown();
}

} // namespace

// The onboard software's start-up objects: built from top to bottom after
// the MMI's own, torn down from bottom to top. The pools of the programs
// come after the framework's application pool; the message box's objects of
// the MMI come last but one, just before the application commands.
struct YantelStartUpS {
    // The root is the one the simulator's worker thread runs.
    static void buildRoot()
    {
        ::new (static_cast<void*>(s_aucRootStorage)) YantelC();
        s_bRootBuilt = true;
        ZorvanC::setRoot(YantelC::getInstance());
        // The PC's values are for the main menu and the remote stake-out:
        // a program on top keeps what its page shows.
        olmetSetRemoteValueGate([] {
            const YantelC* const pRoot = YantelC::getInstance();
            return pRoot->getNofAppls() <= 1 ||
                   dynamic_cast<const RemoteStakeoutApplC*>(pRoot->getActiveAppl()) != nullptr;
        });
        TheoSimSetRootRun([] { return YantelC::getInstance()->run(); });
    }
    static void tearDownRoot()
    {
        TheoSimSetRootRun(nullptr);
        olmetSetRemoteValueGate(nullptr);
        ZorvanC::setRoot(nullptr);
        YantelC::getInstance()->~YantelC();
        s_bRootBuilt = false;
    }
};

namespace {

constexpr StartUpItemS START_UP_LIST[] = {
    {buildMmi, tearDownMmi},
    {YantelStartUpS::buildRoot, YantelStartUpS::tearDownRoot},
    pool<UserApplicationC::s_pool>(),
    pool<UserDialogAdgC::s_pool>(),
    pool<ComServiceDlgC::s_pool>(),
    pool<RLiDataC::s_pool>(),
    pool<FormC::s_pool>(),
    {trvStartPools, trvStopPools},
    {cseStartPools, cseStopPools},
    {sioApplStartUp, sioApplShutDown},
    {codeListStartUp, codeListShutDown},
    {fstBuildMeasModel, fstTearDownMeasModel},
    pool<MsgBoxAdgC::s_pool>(),
    pool<UserCmdC::s_pool>(),
};

} // namespace

YantelC* YantelC::getInstance()
{
    QUARLO_ASSERT(s_bRootBuilt);
    return std::launder(reinterpret_cast<YantelC*>(s_aucRootStorage));
}

bool YantelC::startUp()
{
    if (s_bUp) {
        return false;
    }
    for (const StartUpItemS& item : START_UP_LIST) {
        item.m_pfnBuild();
    }
    s_bUp = true;
    return true;
}

void YantelC::shutDown()
{
    if (!s_bUp) {
        return;
    }
    // Applications go back to their pool while it is still there.
    getInstance()->endAllAppls();
    for (auto it = std::rbegin(START_UP_LIST); it != std::rend(START_UP_LIST); ++it) {
        it->m_pfnTearDown();
    }
    s_bUp = false;
}

bool YantelC::isUp()
{
    return s_bUp;
}

YantelC::YantelC() : m_rootTimer(0), m_capacityLow(false)
{
}

YantelC::~YantelC() = default;

void YantelC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    switch (i_pEvt->getType()) {
    case EventC::EVT_KEY:
        dispatchEvt(getClassName(), "handleKeyEvt", &YantelC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    case EventC::EVT_TIMER:
        dispatchEvt(getClassName(), "handleTimerEvt", &YantelC::handleTimerEvt, i_pEvt, io_rpCmd);
        return;
    case EventC::EVT_OLMET:
        dispatchEvt(getClassName(), "handleOlmetEvt", &YantelC::handleOlmetEvt, i_pEvt, io_rpCmd);
        return;
    case EventC::EVT_POOLDATA:
        dispatchEvt(getClassName(), "handlePoolDataEvt", &YantelC::handlePoolDataEvt, i_pEvt, io_rpCmd);
        return;
    case EventC::EVT_SERIALIO:
        dispatchEvt(getClassName(), "handleSerialIOEvt", &YantelC::handleSerialIOEvt, i_pEvt, io_rpCmd);
        return;
    case EventC::EVT_REMOTE:
        dispatchEvt(getClassName(), "handleRemEvt", &YantelC::handleRemEvt, i_pEvt, io_rpCmd);
        return;
    default:
        ZorvanC::handleEvent(i_pEvt, io_rpCmd);
        return;
    }
}

void YantelC::handleCmd(CommandC*& io_rpCmd)
{
    ZorvanC::handleCmd(io_rpCmd);
}

int YantelC::run()
{
    m_rootTimer.start(ROOT_TIMER_MS);
    // A request that reaches a message box comes back here to be served.
    MsgBoxAdgC::setRequestTest(&SerialIOApplicationC::isRequest);
    initDefaults();
    initAfterStart();
    // A program put on the stack before the start (a harness of the
    // programs' tests) keeps the screen: the manager starts an empty stack.
    if (!hasAppl()) {
        startAppl(new MgrApplC());
    }
    const int result = ZorvanC::run();
    m_rootTimer.stop();
    return result;
}

bool YantelC::isValid() const
{
    return ZorvanC::isValid() && m_rootTimer.isValid();
}

void YantelC::initDefaults()
{
    if (readStatusValue(STA_FIRST_START_DONE) != 0) {
        return;
    }
    const bool bClass2 = getInstrumentClass() == 2;
    writeStatusValue(STA_FIRST_START_DONE, 1);
    writeStatusValue(STA_OTHER_PRISM_TYPE, 1);
    writeString(SYS_DISTANCE_CLASSES, DISTANCE_CLASSES);
    writeStatusValue(STA_EDM_MODE, bClass2 ? 1 : 0);
    writeStatusValue(STA_PRISM_TYPE, 6);
    char name[WStringC::MAXLEN + 1] = {};
    RStringC(TXT_DEFAULT_NAME).getString(name, sizeof name);
    writeString(SYS_STATION_ID, name);
    writeString(SYS_ORIENTATION_ID, name);
    writeStatusValue(STA_SINGLE_FILE_JOBS, bClass2 ? 0 : 1);

    HiddenPoleDataC pole;
    pole.setPrismSpacing(1.0);
    pole.setRodLength(3.0);
    pole.setSpacingTolerance(0.01);
    pole.saveToParam76();
    HipEdmDataC edm;
    edm.loadFromParams();
    edm.saveToParam77();
}

void YantelC::initAfterStart()
{
    updateEdmModeSettings(false);
    checkAngleDisplay();
    checkCodeListBlock();
    clearParams216and217();
    writeStatusValue(STA_108, 0);
    sioResetProtocol();
}

void YantelC::checkAngleDisplay()
{
    struct PairS {
        std::int16_t m_s50;
        std::int16_t m_s55;
    };
    // The pairs each unit keeps; the first is the one it falls back to.
    static constexpr PairS DECIMAL_PAIRS[] = {{4, 1}, {4, 5}, {3, 1}};
    static constexpr PairS SEXAGESIMAL_PAIRS[] = {{3, 5}, {2, 1}, {2, 5}};

    std::int16_t unit = readStatusValue(STA_ANGLE_UNIT);
    if (unit < 0 || unit > 3) {
        writeStatusValue(STA_ANGLE_UNIT, 0);
        unit = 0;
    }
    const PairS current{readStatusValue(STA_ANGLE_DECIMALS), readStatusValue(STA_ANGLE_STEP)};
    const auto& kept = unit == 3 ? SEXAGESIMAL_PAIRS : DECIMAL_PAIRS;
    for (const PairS& pair : kept) {
        if (pair.m_s50 == current.m_s50 && pair.m_s55 == current.m_s55) {
            return;
        }
    }
    writeStatusValue(STA_ANGLE_DECIMALS, kept[0].m_s50);
    writeStatusValue(STA_ANGLE_STEP, kept[0].m_s55);
}

void YantelC::returnToMainMenu()
{
    terminateAll();
    ApplicationC* const pMRAppl = getAppl(0);
    // Only the manager has a main menu: after a show-dialog request the
    // bottom application is the dialog test, which keeps its dialog.
    auto* const pMgr = dynamic_cast<MgrApplC*>(pMRAppl);
    if (pMgr == nullptr) {
        return;
    }
    DialogAdgC* pActive = pMgr->getActiveDlg();
    if (pActive != nullptr && pActive->getId() != MgrMenuDlgC::DLG_MAIN_MENU) {
        closeAllDialogs(*pMgr);
        pActive = pMgr->getActiveDlg();
    }
    if (pActive != nullptr) {
        return;
    }
    QUARLO_ASSERT(NULL==pMRAppl->getActiveDlg());
    pMgr->setProgMenuShown(false);
    MgrMenuDlgC* const pMenu = new MgrMenuDlgC();
    if (pMenu != nullptr && !pMgr->openDlg(pMenu)) {
        delete pMenu;
    }
}

bool YantelC::queueSwitchOff()
{
    EventQueueC* const pQueue = MmiC::getEventQueue();
    if (!QUARLO_ASSERT(NULL != pQueue)) {
        return false;
    }
    OlmetEvtC* const pEvt = new OlmetEvtC(OlmetEvtC::ST_SHUTDOWN, 0);
    if (pEvt == nullptr) {
        return false;
    }
    if (!pQueue->put(pEvt)) {
        // Still ours: the event pool is no bigger than the queue.
        delete pEvt;
        return false;
    }
    return true;
}

void YantelC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    // A running measurement stops on ESC and its neighbour whatever the
    // program did with the key.
    if ((code == KeyEvtC::KC_AUX_13 || code == KeyEvtC::KC_ESC) && readStatusValue(STA_MEASURING) == MEASURING_TRACKING) {
        haltMeasurement();
    }
    if (io_rpCmd != nullptr) {
        return;
    }
    switch (code) {
    case KeyEvtC::KC_ESC: {
        // Escape that no application consumed ends the top application.
        ApplCmdC* const applCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
        if (QUARLO_ASSERT(applCmd)) {
            applCmd->setAppl(nullptr, ApplCmdC::MD_TERMINATE);
            io_rpCmd = applCmd;
        }
        return;
    }
    case KeyEvtC::KC_ENTER_LONG:
        if (confirmSwitchOff()) {
            queueSwitchOff();
        }
        return;
    case KeyEvtC::KC_AUX_19:
    case KeyEvtC::KC_PAGE:
    case KeyEvtC::KC_USER:
    case KeyEvtC::KC_MEAS:
    case KeyEvtC::KC_MEAS_REC:
    case KeyEvtC::KC_AUX_30:
    case KeyEvtC::KC_FNC:
    case KeyEvtC::KC_MENU:
        olmetBeepAlarm();
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
        return;
    default:
        ZorvanC::handleKeyEvt(i_pEvt, io_rpCmd);
        return;
    }
}

void YantelC::handleTimerEvt(TimerEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (!isOwnTimer(i_pEvt, m_rootTimer)) {
        return;
    }
    std::int16_t measuring = 0;
    RcT Result = olmetGetSysShort(STA_MEASURING, &measuring);
    QUARLO_ASSERT(Result == RC_OK);
    if (measuring == MEASURING_TRACKING && !checkTilt(false)) {
        Result = haltMeasurement();
        QUARLO_ASSERT(RC_OK == Result);
        runBox<ErrMsg6030C>();
        Result = olmetSetTempValue(TMP_RESTART_MEASUREMENT, nullptr, 1.0, UNIT_TYPE_NUMBER, 255, 0);
        QUARLO_ASSERT(RC_OK == Result);
    }
    if (!m_capacityLow && readStatusValue(STA_BATTERY) <= BATTERY_LOW) {
        m_capacityLow = true;
    }
    answerNopUnlessAnswered(io_rpCmd);
}

void YantelC::handleOlmetEvt(OlmetEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    const OlmetEvtC::SubTypeT subType = i_pEvt->getSubType();
    if (subType == OlmetEvtC::ST_SHUTDOWN) {
        // A switch-off is never held up by a command from further in: the
        // host waits for the loop to end.
        ZorvanC::handleOlmetEvt(i_pEvt, io_rpCmd);
        // The programs a pending code waited for are gone: the instrument
        // starts with none pending, as from power-on (the code stays the
        // current one).
        getCodingData()->setCodePending(false);
        olmetWriteSerialReply(SWITCH_OFF_REPLY);
        return;
    }
    if (io_rpCmd != nullptr) {
        return;
    }
    switch (subType) {
    case ST_MSG_6260:
        runBox<ComMsg6260C>();
        return;
    case ST_MSG_6210:
        runBox<ComMsg6210C>();
        return;
    case ST_MSG_6220:
        runBox<ComMsg6220C>();
        return;
    case ST_LEVEL:
        runBox<LvlLplumDlgC>();
        return;
    case ST_NOP:
        answerNopUnlessAnswered(io_rpCmd);
        return;
    case ST_SLEEP:
        runBox<ComSleepDlgC>();
        return;
    case ST_SERVICE:
        runBox<ComServiceDlgC>(static_cast<int>(ST_SERVICE));
        return;
    case OlmetEvtC::ST_SHOW_DIALOG:
        showDialog(i_pEvt, io_rpCmd);
        return;
    default:
        ZorvanC::handleOlmetEvt(i_pEvt, io_rpCmd);
        return;
    }
}

void YantelC::handlePoolDataEvt(PoolDataEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(i_pEvt->getType() == EventC::EVT_POOLDATA) || io_rpCmd != nullptr) {
        return;
    }
    const std::uint16_t dataId = i_pEvt->getDataId();
    if (i_pEvt->getPoolId() == POOL_STATUS) {
        switch (dataId) {
        case STA_ANGLE_DECIMALS:
            if (readDoubleValue(SYS_ANGLE_ACCURACY, READ_MODE_STORED) > ACCURACY_OF_221) {
                writeStatusValue(STA_ANGLE_DECIMALS_4, readStatusValue(STA_ANGLE_DECIMALS) == 4 ? 1 : 0);
                checkAngleDisplay();
            }
            break;
        case STA_PRISM_TYPE:
            fitPrismTypeToEdmMode();
            applyUserPrismConstant(isEdmMode6to9());
            break;
        case STA_EDM_MODE:
            updateEdmModeSettings(true);
            break;
        default:
            break;
        }
    } else if (i_pEvt->getPoolId() == POOL_SYSTEM) {
        switch (dataId) {
        case 11:
        case 41:
        case 42:
        case 43:
        case 44:
        case 45:
        case 46:
        case 47:
        case 48:
        case 49:
        case 71:
        case 72:
        case 73:
        case 912:
        case 913:
            normalizeNumericTextParam(static_cast<short>(dataId));
            break;
        case SYS_HZ: {
            double display = 0.0;
            double hz = 0.0;
            getDoubleValueRetry(SYS_HZ, READ_MODE_STORED, &display, &hz);
            writeDoubleValue(SYS_ORIENTATION, hz);
            writeStatusValue(STA_FACE_OF_ORIENTATION, readStatusValue(STA_FACE));
            break;
        }
        case SYS_PRISM_CONSTANT:
            writeDoubleValue(SYS_USER_PRISM_CONSTANTS, readDoubleValue(SYS_PRISM_CONSTANT, READ_MODE_STORED));
            break;
        default:
            break;
        }
    }
    handleRequestParams(i_pEvt, io_rpCmd);
}

void YantelC::handleRequestParams(const PoolDataEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt->getPoolId() != POOL_STATUS) {
        return;
    }
    if (i_pEvt->getDataId() == DATA_TOPCON_CODE) {
        const ApplicationC* const pTop = getActiveAppl();
        const DialogAdgC* const pDlg = pTop != nullptr ? pTop->getActiveDlg() : nullptr;
        const AdgetC::IdT dlgId = pDlg != nullptr ? pDlg->getId() : AdgetC::ADG_INVALID;
        for (const AdgetC::IdT keeps : KEEPS_TOPCON_CODE) {
            if (dlgId == keeps) {
                return;
            }
        }
        returnToMainMenu();
        return;
    }
    if (i_pEvt->getDataId() != STA_TOPCON_REQUEST) {
        return;
    }
    std::int16_t request = 0;
    const RcT retval = olmetGetSysShort(STA_TOPCON_REQUEST, &request);
    QUARLO_ASSERT(RC_OK == retval);
    if (request == 1) {
        topconSendRequested(true, 0.0);
        answerNopUnlessAnswered(io_rpCmd);
        return;
    }
    if (request == 2 && readStatusValue(STA_TOPCON_SETOUT) == 1) {
        returnToMainMenu();
        if (topconInitUnits()) {
            ApplicationC* const pTop = getActiveAppl();
            TopconSetoutDlgC* const pDlg = pTop != nullptr ? new TopconSetoutDlgC(pTop) : nullptr;
            if (pDlg != nullptr && !pTop->openDlg(pDlg)) {
                delete pDlg;
            }
        }
        clearParams216and217();
        return;
    }
    answerNop(io_rpCmd);
}

void YantelC::handleSerialIOEvt(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_SERIALIO)
        || io_rpCmd != nullptr) {
        return;
    }
    // A line that no program took is a remote request.
    ApplicationC* const pAppl = SerialIOApplicationC::create(i_pEvt->getMessage(), this);
    if (pAppl != nullptr) {
        answerApplCmd(pAppl, ApplCmdC::MD_START, io_rpCmd);
    }
}

void YantelC::handleRemEvt(RemoteEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(i_pEvt->getType() == EventC::EVT_REMOTE) || io_rpCmd != nullptr) {
        return;
    }
    // Remote mode is read first: returning to the main menu ends a running
    // remote stake-out, which switches remote mode off as it goes, and the
    // event it did not take would end remote mode instead of restarting it.
    const std::int16_t remoteMode = readStatusValue(STA_REMOTE_MODE);
    returnToMainMenu();
    switch (remoteMode) {
    case 1:
        answerApplCmd(new RemoteStakeoutApplC(i_pEvt), ApplCmdC::MD_START, io_rpCmd);
        return;
    case 2: {
        ApplicationC* const pAppl =
            SerialIOApplicationC::handleRootSerialEvent(static_cast<std::int32_t>(i_pEvt->getSubType()), this);
        if (pAppl != nullptr) {
            answerApplCmd(pAppl, ApplCmdC::MD_START, io_rpCmd);
        }
        return;
    }
    default:
        answerNopUnlessAnswered(io_rpCmd);
        return;
    }
}

void YantelC::showDialog(const OlmetEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    const auto adgId = static_cast<AdgetC::IdT>(i_pEvt->getParam());
    if (!QUARLO_ASSERT(AdgetC::ADG_INVALID != adgId)) {
        return;
    }
    // The test application replaces the top one; later requests are its own.
    answerApplCmd(new DlgTestApplC(adgId), ApplCmdC::MD_SWITCH, io_rpCmd);
}

bool YantelC::confirmSwitchOff()
{
    ErrMsg6590C box;
    return box.runModal() == 1;
}
