#include "mmii/yantel.h"

#include <iterator>
#include <new>

#include "lib_mmi/applcmd.h"
#include "lib_mmi/evtque.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/msgbxadg.h"
#include "lib_mmi/olmetevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "appl/com/com_msg.h"
#include "appl/rli/rli_data.h"
#include "appl/trv/trv_pools.h"
#include "appl/test/dlgtestappl.h"
#include "lib_mmi/adget.h"
#include "mmii/userappl.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"
#include "sim/theosim.h"

namespace {

// Told to the OS when the onboard software switches off.
const char SWITCH_OFF_REPLY[] = "b";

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
        TheoSimSetRootRun([] { return YantelC::getInstance()->run(); });
    }
    static void tearDownRoot()
    {
        TheoSimSetRootRun(nullptr);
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
    {trvStartPools, trvStopPools},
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

YantelC::YantelC() : m_rootTimer(0)
{
}

YantelC::~YantelC() = default;

void YantelC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    switch (i_pEvt->getType()) {
    case EventC::EVT_KEY:
        dispatchEvt(getClassName(), "handleKeyEvt", &YantelC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    case EventC::EVT_OLMET:
        dispatchEvt(getClassName(), "handleOlmetEvt", &YantelC::handleOlmetEvt, i_pEvt, io_rpCmd);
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
    const int result = ZorvanC::run();
    m_rootTimer.stop();
    return result;
}

bool YantelC::isValid() const
{
    return ZorvanC::isValid() && m_rootTimer.isValid();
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
    if (io_rpCmd != nullptr) {
        return;
    }
    switch (i_pEvt->getCode()) {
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
    default:
        ZorvanC::handleKeyEvt(i_pEvt, io_rpCmd);
        return;
    }
}

void YantelC::handleOlmetEvt(OlmetEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt->getSubType() == OlmetEvtC::ST_SHOW_DIALOG) {
        if (io_rpCmd == nullptr) {
            showDialog(i_pEvt, io_rpCmd);
        }
        return;
    }
    // A switch-off is never held up by a command from further in: the host
    // waits for the loop to end.
    ZorvanC::handleOlmetEvt(i_pEvt, io_rpCmd);
    if (i_pEvt->getSubType() == OlmetEvtC::ST_SHUTDOWN) {
        olmetWriteSerialReply(SWITCH_OFF_REPLY);
    }
}

void YantelC::showDialog(const OlmetEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    const auto adgId = static_cast<AdgetC::IdT>(i_pEvt->getParam());
    if (!QUARLO_ASSERT(AdgetC::ADG_INVALID != adgId)) {
        return;
    }
    // The test application replaces the top one; later requests are its own.
    ApplCmdC* const pApplCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
    if (pApplCmd == nullptr) {
        return;
    }
    DlgTestApplC* const pAppl = new DlgTestApplC(adgId);
    if (pAppl == nullptr) {
        delete pApplCmd;
        return;
    }
    pApplCmd->setAppl(pAppl, ApplCmdC::MD_SWITCH);
    io_rpCmd = pApplCmd;
}

bool YantelC::confirmSwitchOff()
{
    // The question needs the message box; until it is there nothing is
    // confirmed.
    return false;
}
