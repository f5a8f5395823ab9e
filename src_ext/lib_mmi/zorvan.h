// The root of the handler chain and the owner of the running applications.
// The top application of its stack is the active one and the root's
// successor. So far the root holds the application stack and claims
// application commands; the main loop and the redraw pass build on it.
#pragma once

#include <cstdint>

#include "lib_mmi/evthdlr.h"
#include "lib_mmi/stack.h"

class ApplicationC;

class ZorvanC : public EventHandlerC {
public:
    static constexpr std::int16_t MAX_APPLS = 6;

    ZorvanC();
    // Deletes every application still on the stack.
    virtual ~ZorvanC();
    ZorvanC(const ZorvanC&) = delete;
    ZorvanC& operator=(const ZorvanC&) = delete;

    void handleCmd(CommandC*& io_rpCmd) override;
    virtual bool hasAppl() const { return !m_applStack.isEmpty(); }
    bool isValid() const override { return m_applStack.isValid(); }

    ApplicationC* getActiveAppl() const { return m_applStack.top(); }
    std::int16_t getNofAppls() const { return m_applStack.size(); }
    void setRedraw(bool i_redraw) { m_redraw = i_redraw; }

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

    static const char* getClassName() { return "ZorvanC"; }

private:
    // Claims an application command for execution after the event is handled.
    void handleApplCmd(CommandC* io_c);
    // Makes the top application the successor and activates it.
    void activateTop();

    PtrStackC<ApplicationC, MAX_APPLS> m_applStack;
    bool m_redraw;
};
