/*
 * Carries one request to a receiver: switch to an application, start one, terminate or reset.
 * setAppl() and setReceiver() must both have run, in either order, before execute() turns m_smode
 * into the matching receiver call. A true result tells only that the call was made.
 */
#include "lib_mmi/applcmd.h"

#include "lib_mmi/zorvan.h"
#include "plat/debug.h"

ApplCmdC::ApplCmdC(IdT i_id) : CommandC(CMD_APPL, i_id), m_receiver(nullptr), m_smode(MD_INVALID), m_appl(nullptr)
{
    QUARLO_ASSERT(getType()==CMD_APPL && getId()==i_id);
    QUARLO_ASSERT(!m_receiver);
    QUARLO_ASSERT(m_smode==MD_INVALID);
    QUARLO_ASSERT(!m_appl);
}

CommandC* ApplCmdC::clone() const
{
    return new ApplCmdC(*this);
}

bool ApplCmdC::execute()
{
    QUARLO_ASSERT(isValid());
    // Checked again after the assertion, so a command without a receiver ends in false and no null
    // pointer is called through. A mode for which needsAppl() is false passes with m_appl null.
    if (m_receiver == nullptr || (m_appl == nullptr && needsAppl(m_smode))) {
        return false;
    }
    // The root reports its own failures; the command was carried to it.
    switch (m_smode) {
    case MD_SWITCH:
        m_receiver->switchToAppl(m_appl);
        return true;
    case MD_START:
        m_receiver->startAppl(m_appl);
        return true;
    case MD_TERMINATE:
        m_receiver->terminateAppl();
        return true;
    case MD_RESET:
        m_receiver->reset();
        return true;
    default:
        QUARLO_ASSERT(false);
        return false;
    }
}

bool ApplCmdC::isValid() const
{
    return CommandC::isValid() && m_type == CMD_APPL && m_receiver != nullptr && m_smode != MD_INVALID &&
           (m_appl != nullptr || !needsAppl(m_smode));
}

void ApplCmdC::setAppl(ApplicationC* i_appl, ModeT i_smode)
{
    QUARLO_ASSERT(i_smode!=MD_INVALID && (i_appl || i_smode==MD_TERMINATE || i_smode==MD_RESET ));
    m_appl = i_appl;
    m_smode = i_smode;
    QUARLO_ASSERT(m_appl==i_appl && m_smode==i_smode);
}

void ApplCmdC::setReceiver(ZorvanC* i_receiver)
{
    QUARLO_ASSERT(i_receiver);
    m_receiver = i_receiver;
    QUARLO_ASSERT(m_receiver == i_receiver);
}
