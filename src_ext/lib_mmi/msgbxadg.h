// The modal message box: a dialog whose layout shows a message and a softkey
// bar with up to two answers, and whose runModal runs an event loop of its
// own until the user answers, the box times out or serial input arrives.
//
// Result: 1 for the first answer softkey; 0 for the second, ESC, the
// time-out, serial input and a switch-off; -1 while there is no answer.
// While the loop runs the box is the only receiver of events: the root and
// the application do not see them, and the commands answered inside the box
// are dropped, not executed. Two events close the box with 0 and go back to
// the main loop, to be served there as if no box had been up: a switch-off,
// and a serial line that is a request of the command language. A box that a
// program put on its own stack closes on a request the same way.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib_mmi/adget.h"
#include "lib_mmi/memmng.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/timer.h"

class KeyEvtC;
class NopCmdC;
class RSCmdEvtC;
class SerialIOEvtC;
class TimerEvtC;

class MsgBoxAdgC : public DialogAdgC {
public:
    // At most one message box is allocated at a time.
    static constexpr std::uint16_t NOF_POOL_CHUNKS = 1;
    // A chunk also takes the message boxes of the programs, which derive
    // from this class and may add this many bytes of their own: room for
    // two field adgets and their values.
    static constexpr std::size_t DERIVED_ROOM = 512;

    static constexpr int RESULT_NONE = -1;
    static constexpr int RESULT_FIRST = 1;
    static constexpr int RESULT_OTHER = 0;

    // i_dlgId: the layout; i_softkeysId: the adget id its softkey bar names;
    // the two answer softkeys; o_pResult (or none) holds the result from now
    // on, -1 until the box closes.
    MsgBoxAdgC(IdT i_dlgId, IdT i_softkeysId, SoftkeysAdgC::SoftkeyIdT i_skId1, SoftkeysAdgC::SoftkeyIdT i_skId2,
               int* o_pResult);
    // Drops a view that is still there before the softkey adget goes.
    ~MsgBoxAdgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;
    // Starts the time-out.
    void onActivate() override;
    void onDeactivate() override;
    bool isPoolObject() const override;

    // The auto-close time in ms from the next activation on; 0: none.
    void setTimeout(int i_ms) { m_timeout = i_ms; }
    int getTimeout() const { return m_timeout; }
    int getResult() const { return m_result; }
    void setResult(int i_result) { m_result = i_result; }

    // Tells a request of the command language from other serial text; the
    // root installs it. Without one every serial line stays the box's.
    using RequestTestFn = bool (*)(const char* i_pText);
    static void setRequestTest(RequestTestFn i_pfnTest) { s_pfnIsRequest = i_pfnTest; }

    // Shows the box over the active dialog, runs its loop until it closes,
    // and brings the dialog underneath back; returns the result. Without a
    // display, or when the box cannot be shown, the current result at once.
    int runModal();
    // Ends the loop after this event: the caller's result is written and the
    // command becomes a close request of the box.
    void close(CommandC*& io_rpCmd);
    bool isClosed() const { return m_bClosed; }
    // The surveyor closed the box with a key (an answer softkey or ESC), not
    // its time-out, a switch-off, a PC's request or a missing display.
    bool answeredByKey() const { return m_bByKey; }

    SoftkeysAdgC& getSoftkeys() { return m_softkeys; }
    const TimerC& getTimer() const { return m_timer; }

    static void* operator new(std::size_t i_size) noexcept;
    static void operator delete(void* i_ptr) noexcept;
    static void* operator new[](std::size_t) = delete;
    static void operator delete[](void*) = delete;

    static ClassPoolC s_pool;

    static const char* getClassName() { return "MsgBoxAdgC"; }

protected:
    // The box's own keys: the answer softkeys, ESC, the illumination key;
    // every other key sounds the alarm and is consumed.
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    // Called by the loop for each event before the box handles it: a
    // switch-off closes the box with 0 and is queued again for the main
    // loop (true: the event is taken). A box that answers a switch-off
    // itself returns false.
    virtual bool passOnShutdown(EventC* i_pEvt);

private:
    // The command of both answer softkeys.
    static NopCmdC& answerCmd();
    // A request closes the box as ESC does and is queued for the main loop
    // (true: the event is taken).
    bool passOnRequest(EventC* i_pEvt);
    // Closes the box with 0 and queues the event again for the main loop.
    void closeAndPassOn(EventC* i_pEvt);

    static inline RequestTestFn s_pfnIsRequest = nullptr;

    void handleTimerEvt(TimerEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleSerialIOEvt(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleSerCmdEvt(RSCmdEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleNopCmd(CommandC*& io_cmd);
    // Answers with the result, as ESC and the time-out do.
    void closeWith(int i_result, CommandC*& io_rpCmd);

    SoftkeysAdgC m_softkeys;
    int m_result;
    int* m_pResult;
    TimerC m_timer;
    bool m_bClosed;
    bool m_bByKey = false;
    int m_timeout;
    SoftkeysAdgC::SoftkeyIdT m_skId1;
    SoftkeysAdgC::SoftkeyIdT m_skId2;
};
