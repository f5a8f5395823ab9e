// The root of the handler chain and the owner of the running applications.
// The top application of its stack is the active one and the root's
// successor. The main loop takes one event at a time from the event
// control, passes it down the chain, executes the command that comes back
// and redraws the display.
#pragma once

#include <cstdint>

#include "lib_mmi/evthdlr.h"
#include "lib_mmi/stack.h"

class ApplicationC;
class EventControlC;
class KeyEvtC;
class OlmetEvtC;

class ZorvanC : public EventHandlerC {
public:
    static constexpr std::int16_t MAX_APPLS = 6;

    ZorvanC();
    // Deletes every application still on the stack.
    virtual ~ZorvanC();
    ZorvanC(const ZorvanC&) = delete;
    ZorvanC& operator=(const ZorvanC&) = delete;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    // The main loop; returns 0 once a switch-off has ended it.
    virtual int run();
    virtual bool hasAppl() const { return !m_applStack.isEmpty(); }
    bool isValid() const override { return m_applStack.isValid(); }

    ApplicationC* getActiveAppl() const { return m_applStack.top(); }
    std::int16_t getNofAppls() const { return m_applStack.size(); }
    // The application at i_index from the bottom (0), or none.
    ApplicationC* getAppl(std::int16_t i_index) const { return m_applStack.at(i_index); }
    // Programs switch redrawing off around work that must not repaint.
    void setRedraw(bool i_redraw) { m_redraw = i_redraw; }
    bool isRedrawOn() const { return m_redraw; }
    // Asks the next reset to bring the active dialog back to its first page
    // and field.
    void setFocusReset(bool i_bFocusReset) { m_bFocusReset = i_bFocusReset; }

    // The root owns what it is given: an application that could not be
    // pushed or activated is deleted, and the one that was active before
    // stays active. 0 on success, -1 without application or with a full
    // stack, -2 when the new one could not be activated.
    int startAppl(ApplicationC* i_newAppl);
    int switchToAppl(ApplicationC* i_newAppl);
    // Ends the top application; the bottom one is never ended (-1).
    int terminateAppl();
    // Ends every application but the bottom one.
    void terminateAll();
    int reset();
    // Draws the active dialog and sends the image to the display.
    void redraw();

    // The root the onboard software runs, for the MMI parts that act on
    // the active application from inside a handler (the message box); none
    // until the concrete root registers itself.
    static ZorvanC* getRoot() { return s_pRoot; }
    static void setRoot(ZorvanC* i_pRoot) { s_pRoot = i_pRoot; }

    // Pieces of every event loop, the main loop's and the modal ones.
    // The next event, asked for again after each wait that brought none.
    static EventC* waitForEvent(EventControlC& io_evtCtrl);
    // The draw pass from i_pHandler inwards (a command it answers is
    // dropped), then the image goes to the display.
    static void drawAndShow(EventHandlerC* i_pHandler);

    // The applications are being ended (a switch-off or the end of the
    // loop): what they do as they go asks the surveyor nothing.
    bool isEndingAppls() const { return m_bEndingAppls; }

    static const char* getClassName() { return "ZorvanC"; }

protected:
    // A key that no event source makes is answered with a no-op.
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    // A switch-off ends every application and the main loop.
    void handleOlmetEvt(OlmetEvtC* i_pEvt, CommandC*& io_rpCmd);
    // Deactivates, pops and deletes every application, top first.
    void endAllAppls();

private:
    // Claims an application command for execution after the event is handled.
    void handleApplCmd(CommandC* io_c);
    // Makes the top application the successor and activates it.
    void activateTop();

    PtrStackC<ApplicationC, MAX_APPLS> m_applStack;
    bool m_terminate;
    bool m_redraw;
    bool m_bFocusReset;
    bool m_bEndingAppls = false;

    static ZorvanC* s_pRoot;
};
