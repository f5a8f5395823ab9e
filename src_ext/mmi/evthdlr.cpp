/*
 * Passes events and draw requests along a chain of handlers and gives each level above the last a
 * look at the command that comes back. handleEvent() and draw() ask the successor first and then
 * hand its answer to handleCmd(), which does nothing here. traceEvt() and finishEvt() form a pair
 * around the handling of one event: the first opens a trace line, the second completes it.
 */
#include "lib_mmi/evthdlr.h"

#include <cstdarg>
#include <cstdio>

#include "lib_mmi/command.h"
#include "lib_mmi/event.h"
#include "plat/debug.h"

namespace {

// Every trace text is cut to this length.
constexpr int TRACE_BUF_SIZE = 160;

void traceOut(const char* i_pcFormat, ...) __attribute__((format(printf, 1, 2)));

void traceOut(const char* i_pcFormat, ...)
{
    char buf[TRACE_BUF_SIZE];
    va_list args;
    va_start(args, i_pcFormat);
    // A longer text is cut to 159 characters plus the closing zero, and so loses its line end.
    std::vsnprintf(buf, sizeof buf, i_pcFormat, args);
    va_end(args);
    plat::debugOut(buf);
}

} // namespace

EventHandlerC::EventHandlerC() : m_successor(nullptr)
{
    QUARLO_ASSERT(m_successor==NULL);
}

EventHandlerC::EventHandlerC(EventHandlerC* i_successor) : m_successor(i_successor)
{
    QUARLO_ASSERT(m_successor==i_successor);
}

void EventHandlerC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    // The last handler answers with no command, whatever the caller passed in, and skips
    // handleCmd().
    if (m_successor == nullptr) {
        io_rpCmd = nullptr;
        return;
    }
    m_successor->handleEvent(i_pEvt, io_rpCmd);
    // The answer may be null here, whereas finishEvt() calls handleCmd() only with a command.
    handleCmd(io_rpCmd);
}

void EventHandlerC::draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd)
{
    if (m_successor == nullptr) {
        io_rpCmd = nullptr;
        return;
    }
    m_successor->draw(i_pDC, io_rpCmd);
    handleCmd(io_rpCmd);
}

void EventHandlerC::handleCmd(CommandC*& /*io_rpCmd*/)
{
}

void EventHandlerC::traceCmd(const char* i_pcClassName, const char* i_pcKindName, const char* i_pcMemberName,
                             const CommandC* i_pCmd) const
{
    traceOut("\t%s (%p) processes %s (%p) using %s::%s()\n", i_pcClassName, static_cast<const void*>(this),
             i_pcKindName, static_cast<const void*>(i_pCmd), i_pcClassName, i_pcMemberName);
}

void EventHandlerC::traceEvt(const char* i_pcClassName, const char* i_pcMemberName, const EventC* i_pEvt) const
{
    // No line end: the command that comes back completes the line.
    traceOut("%s (%p) processes %s (%p) using %s::%s()", i_pcClassName, static_cast<const void*>(this),
             EventC::getTypeName(i_pEvt->getType()), static_cast<const void*>(i_pEvt), i_pcClassName,
             i_pcMemberName);
}

void EventHandlerC::finishEvt(CommandC*& io_rpCmd)
{
    // A sender, once set by an inner level, is never overwritten.
    if (io_rpCmd != nullptr && io_rpCmd->getSender() == nullptr) {
        // Set before handleCmd() runs, so that it already finds a sender.
        io_rpCmd->setSender(this);
    }
    traceOut("-> cmd (%p)\n", static_cast<const void*>(io_rpCmd));
    if (io_rpCmd != nullptr) {
        handleCmd(io_rpCmd);
    }
}
