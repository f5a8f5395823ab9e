// The event control: the producer of the main loop's next event.
//
// It drains the MMI's own event queue first; only when that is empty does it
// wait on the instrument OS and turn what arrived into an event. It also
// makes a short or a long press out of the ENTER key and routes serial text
// either to the remote data parser or into a serial-text event. The object
// itself is stateless (the main loop and every modal loop make one); its
// state exists once for the whole program.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib_mmi/keyevt.h"
#include "lib_mmi/retcodes.h"

class EventC;

class EventControlC {
public:
    // Time-out of one wait on the instrument OS.
    static constexpr std::int32_t WAIT_TIMEOUT_MS = 10000;
    static constexpr std::size_t SERIAL_BUF_SIZE = 1024;
    // A held ENTER becomes a long press after this many ticks.
    static constexpr std::int32_t LONG_PRESS_TICKS = 7;
    static constexpr std::int32_t LONG_PRESS_TICK_MS = 300;

    // The next event, owned by the caller, or none when nothing is to be
    // handled this time (the caller simply asks again).
    EventC* getEvent();

    // System short value 250 is not 0.
    static bool isRemoteMode();
    // The remote state last set by the remote data parser.
    static std::int32_t getRemoteState();

    // Back to the state of a fresh start: stops a running long-press timer
    // and forgets a pending ENTER, a key held behind it and a delivered
    // measurement.
    static void reset();

    bool isValid() const { return true; }

private:
    EventC* getOsEvent();
    EventC* makeKeyEvent();
    // A key read from the OS as an event: beeps, or ends a running
    // measurement on ESC and gives none.
    static EventC* deliverKey(KeyEvtC::CodeT i_code, char16_t i_cChar, std::uint16_t i_usInfo);
    EventC* makeSerialEvent();
    EventC* makeControlEvent();
    EventC* makePoolDataEvent(std::uint32_t i_ulPoolId, std::uint16_t i_usDataId);
    EventC* makeTimerEvent();
    EventC* makeMeasurementEvent();
    // A measurement the OS reports at once, as an event; none without one.
    EventC* takeWaitingMeasurement();
    static void stopLongPressTimer();
    static bool startLongPressTimer();

    static char s_acSerialBuf[SERIAL_BUF_SIZE];
    static std::uint8_t s_ucLongPressTimerId;
    static bool s_bEnterPending;
    static std::int32_t s_lTickCount;

    // A key read while a released ENTER was pending: the ENTER is delivered
    // first and this key on the next call.
    struct HeldKeyT {
        KeyEvtC::CodeT code;
        char16_t cChar;
        std::uint16_t usInfo;
    };
    static bool s_bKeyHeld;
    static HeldKeyT s_heldKey;
};
