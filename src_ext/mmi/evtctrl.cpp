#include "lib_mmi/evtctrl.h"

#include "lib_mmi/errorevt.h"
#include "lib_mmi/event.h"
#include "lib_mmi/evtque.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/measrevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/pdataevt.h"
#include "lib_mmi/remotevt.h"
#include "lib_mmi/remparse.h"
#include "lib_mmi/rscmdevt.h"
#include "lib_mmi/serilevt.h"
#include "lib_mmi/timerevt.h"
#include "plat/debug.h"

namespace {

constexpr std::uint16_t STA_MEASUREMENT_RUNNING = 167;
constexpr std::uint16_t STA_REMOTE_MODE = 250;

// The OS measurement program that ends a running measurement.
constexpr std::int16_t MEAS_PROGRAM_STOP = 0;
constexpr std::int16_t MEAS_MODE_STOP = 1;

// OS control sub-types that travel as OS events; others are errors.
constexpr std::int32_t FIRST_OS_SUBTYPE = 1;
constexpr std::int32_t LAST_PLAIN_SUBTYPE = 8;

// A pool notification that the remote-mode value itself changed.
constexpr std::uint32_t POOL_STATUS = 0;
constexpr std::uint16_t DATA_REMOTE_MODE = 250;

const char REPLY_ACCEPTED[] = "?";
const char REPLY_UNUSABLE[] = "@W127";
const char REPLY_READ_FAILED[] = "@E174";

} // namespace

char EventControlC::s_acSerialBuf[SERIAL_BUF_SIZE] = {};
std::uint8_t EventControlC::s_ucLongPressTimerId = 0;
bool EventControlC::s_bEnterPending = false;
std::int32_t EventControlC::s_lTickCount = 0;
bool EventControlC::s_bKeyHeld = false;
EventControlC::HeldKeyT EventControlC::s_heldKey = {};

EventC* EventControlC::getEvent()
{
    EventQueueC* const pMmiEvtQueue = MmiC::getEventQueue();
    if (QUARLO_ASSERT(NULL != pMmiEvtQueue) && !pMmiEvtQueue->isEmpty()) {
        EventC* const pEvt = pMmiEvtQueue->get();
        if (QUARLO_ASSERT(NULL != pEvt)) {
            switch (pEvt->getType()) {
            case EventC::EVT_KEY:
            case EventC::EVT_MEASUREMENT:
            case EventC::EVT_OLMET:
            // A serial line that a program read in a wait of its own and
            // hands on to be served as if it had just arrived.
            case EventC::EVT_SERIALIO:
                return pEvt;
            default:
                QUARLO_ASSERT(false);
                delete pEvt;
                break;
            }
        }
    }
    if (s_bKeyHeld) {
        // The key that came behind a released ENTER, read before the ENTER
        // was delivered: it follows what the ENTER's handling queued and
        // goes before anything the OS still holds but a measurement. The
        // ENTER may have ended an edit that kept a measurement away; the
        // key (ALL, DIST, REC) must find that sight, not the one before it.
        if (EventC* const pMeasurement = takeWaitingMeasurement()) {
            return pMeasurement;
        }
        s_bKeyHeld = false;
        return deliverKey(s_heldKey.code, s_heldKey.cChar, s_heldKey.usInfo);
    }
    return getOsEvent();
}

EventC* EventControlC::takeWaitingMeasurement()
{
    OlmetReadySourcesS ready;
    if (ready.wait(0) != RC_OK || !ready.m_bMeasurement) {
        return nullptr;
    }
    return makeMeasurementEvent();
}

EventC* EventControlC::getOsEvent()
{
    OlmetReadySourcesS ready;
    std::uint32_t ulPoolId = 0;
    std::uint16_t usDataId = 0;
    if (ready.wait(WAIT_TIMEOUT_MS) != RC_OK) {
        if (olmetReadPoolData(&ulPoolId, &usDataId) == RC_OK) {
            return new PoolDataEvtC(ulPoolId, usDataId);
        }
        return nullptr;
    }
    // One source per call: the others stay pending and the next wait
    // reports them again. A measurement goes before a key: one that waited
    // behind an edit, or came while the last event was handled, is the
    // sight the instrument points at when the key is pressed, and a record
    // key must take it rather than the sight before.
    if (ready.m_bMeasurement) {
        return makeMeasurementEvent();
    }
    if (ready.m_bKey) {
        return makeKeyEvent();
    }
    if (ready.m_bSerial) {
        return makeSerialEvent();
    }
    if (ready.m_bRs232Cmd) {
        return new RSCmdEvtC();
    }
    if (ready.m_bControl) {
        return makeControlEvent();
    }
    if (olmetReadPoolData(&ulPoolId, &usDataId) == RC_OK) {
        return makePoolDataEvent(ulPoolId, usDataId);
    }
    if (ready.m_bTimer) {
        return makeTimerEvent();
    }
    return nullptr;
}

EventC* EventControlC::makeKeyEvent()
{
    KeyEvtC::CodeT code = KeyEvtC::KC_INVALID;
    char16_t cChar = KeyEvtC::CHAR_NONE;
    std::uint16_t usInfo = 0;
    if (olmetReadKey(0, &code, &cChar, &usInfo) != RC_OK || code == KeyEvtC::KC_INVALID) {
        return nullptr;
    }

    if (code == KeyEvtC::KC_ENTER) {
        s_bEnterPending = true;
        const bool bSecondPress = s_ucLongPressTimerId != 0;
        stopLongPressTimer();
        const bool bTimerRuns = startLongPressTimer();
        if (!bSecondPress && bTimerRuns) {
            // Short or long press is known only when the timer expires.
            return nullptr;
        }
        if (!bTimerRuns) {
            // Without a timer the press would never be delivered: it is a
            // short one now.
            s_bEnterPending = false;
        }
        return deliverKey(code, cChar, usInfo);
    }

    if (s_ucLongPressTimerId != 0) {
        bool bDown = false;
        olmetIsKeyDown(&bDown);
        stopLongPressTimer();
        s_lTickCount = 0;
        if (s_bEnterPending && !bDown) {
            // The ENTER was a short press already released: it goes first,
            // so that "1.563 ENTER DEL" typed quickly confirms 1.563 before
            // the DEL reaches whatever comes next. The key follows on the
            // next call.
            s_bEnterPending = false;
            s_heldKey = HeldKeyT{code, cChar, usInfo};
            s_bKeyHeld = true;
            olmetBeepNormal();
            return new KeyEvtC(KeyEvtC::KC_ENTER, KeyEvtC::CHAR_NONE, 0);
        }
        // Another key while ENTER is still held cancels that ENTER.
    }
    return deliverKey(code, cChar, usInfo);
}

EventC* EventControlC::deliverKey(KeyEvtC::CodeT i_code, char16_t i_cChar, std::uint16_t i_usInfo)
{
    if (i_code == KeyEvtC::KC_ESC) {
        std::int16_t sRunning = 0;
        RcT rc = olmetGetSysShort(STA_MEASUREMENT_RUNNING, &sRunning);
        QUARLO_ASSERT(RC_OK == rc);
        if (rc == RC_OK && sRunning != 0) {
            // ESC during a measurement ends it and goes no further.
            olmetBeepNormal();
            rc = olmetDoMeasure(MEAS_PROGRAM_STOP, MEAS_MODE_STOP);
            QUARLO_ASSERT(RC_OK == rc);
            return nullptr;
        }
    }
    olmetBeepNormal();
    return new KeyEvtC(i_code, i_cChar, i_usInfo);
}

EventC* EventControlC::makeSerialEvent()
{
    if (olmetReadSerial(s_acSerialBuf, static_cast<std::uint16_t>(SERIAL_BUF_SIZE)) != RC_OK) {
        olmetWriteSerial(REPLY_READ_FAILED);
        return nullptr;
    }
    if (!isRemoteMode()) {
        return new SerialIOEvtC(s_acSerialBuf);
    }
    bool bNoReply = false;
    const RcT result = RemoteParserC::parseRemoteText(s_acSerialBuf, &bNoReply, true);
    if (result == RemoteParserC::RESULT_ACCEPTED) {
        if (!bNoReply) {
            olmetWriteSerial(REPLY_ACCEPTED);
        }
        return new RemoteEvtC(static_cast<std::uint32_t>(getRemoteState()));
    }
    if (!bNoReply) {
        olmetWriteSerial(result == RemoteParserC::RESULT_UNUSABLE ? REPLY_UNUSABLE : REPLY_ACCEPTED);
    }
    return nullptr;
}

EventC* EventControlC::makeControlEvent()
{
    std::int32_t lSubType = 0;
    olmetReadSystemEvent(&lSubType);
    if (lSubType >= FIRST_OS_SUBTYPE && lSubType <= LAST_PLAIN_SUBTYPE) {
        return new OlmetEvtC(static_cast<OlmetEvtC::SubTypeT>(lSubType), 0);
    }
    if (lSubType == static_cast<std::int32_t>(OlmetEvtC::ST_SHOW_DIALOG)) {
        return new OlmetEvtC(OlmetEvtC::ST_SHOW_DIALOG, static_cast<std::uint32_t>(olmetGetShowDialogId()));
    }
    return new ErrorEvtC(static_cast<std::uint16_t>(lSubType & 0xFF));
}

EventC* EventControlC::makePoolDataEvent(std::uint32_t i_ulPoolId, std::uint16_t i_usDataId)
{
    if (!isRemoteMode()) {
        return new PoolDataEvtC(i_ulPoolId, i_usDataId);
    }
    if (i_ulPoolId == POOL_STATUS && i_usDataId == DATA_REMOTE_MODE) {
        RemoteParserC::parsePoolData(&i_ulPoolId, &i_usDataId, false);
    } else if (RemoteParserC::parsePoolData(&i_ulPoolId, &i_usDataId, true) != RemoteParserC::RESULT_ACCEPTED) {
        return nullptr;
    }
    return new RemoteEvtC(static_cast<std::uint32_t>(getRemoteState()));
}

EventC* EventControlC::makeTimerEvent()
{
    std::uint8_t ucId = 0;
    olmetReadTimer(&ucId);
    if (s_ucLongPressTimerId != 0 && ucId == s_ucLongPressTimerId) {
        bool bDown = false;
        olmetIsKeyDown(&bDown);
        if (bDown) {
            if (--s_lTickCount <= 0) {
                s_bEnterPending = false;
                stopLongPressTimer();
                olmetBeepNormal();
                return new KeyEvtC(KeyEvtC::KC_ENTER_LONG, KeyEvtC::CHAR_NONE, 0);
            }
        } else {
            stopLongPressTimer();
            if (s_bEnterPending) {
                s_bEnterPending = false;
                s_lTickCount = 0;
                olmetBeepNormal();
                return new KeyEvtC(KeyEvtC::KC_ENTER, KeyEvtC::CHAR_NONE, 0);
            }
        }
    }
    return new TimerEvtC(ucId);
}

EventC* EventControlC::makeMeasurementEvent()
{
    // The OS keeps the measurement, readable, until Hz, V or a measured
    // value is read; the event loop hears of each posted one once.
    olmetAcknowledgeMeasurement();
    return new MeasurementEvtC();
}

bool EventControlC::isRemoteMode()
{
    std::int16_t sRemote = 0;
    olmetGetSysShort(STA_REMOTE_MODE, &sRemote);
    return sRemote != 0;
}

std::int32_t EventControlC::getRemoteState()
{
    return RemoteParserC::getRemoteState();
}

void EventControlC::reset()
{
    stopLongPressTimer();
    s_bEnterPending = false;
    s_lTickCount = 0;
    s_bKeyHeld = false;
}

void EventControlC::stopLongPressTimer()
{
    if (s_ucLongPressTimerId != 0) {
        olmetStopTimer(s_ucLongPressTimerId);
        s_ucLongPressTimerId = 0;
    }
}

bool EventControlC::startLongPressTimer()
{
    std::uint8_t ucId = 0;
    if (olmetStartTimer(LONG_PRESS_TICK_MS, 1, &ucId) != RC_OK || ucId == 0) {
        s_ucLongPressTimerId = 0;
        s_lTickCount = 0;
        return false;
    }
    s_ucLongPressTimerId = ucId;
    s_lTickCount = LONG_PRESS_TICKS;
    return true;
}
