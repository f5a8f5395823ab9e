#include "lib_mmi/zorvan.h"

#include "lib_mmi/appl.h"
#include "lib_mmi/applcmd.h"
#include "plat/debug.h"

ZorvanC::ZorvanC() : m_redraw(true)
{
}

ZorvanC::~ZorvanC()
{
    if (ApplicationC* const pTop = getActiveAppl()) {
        pTop->deactivate();
    }
    setSuccessor(nullptr);
    while (ApplicationC* const pAppl = m_applStack.pop()) {
        delete pAppl;
    }
}

void ZorvanC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr) {
        return;
    }
    if (io_rpCmd->getType() == CommandC::CMD_APPL) {
        traceCmd(getClassName(), "CMD_APPL", "handleApplCmd", io_rpCmd);
        handleApplCmd(io_rpCmd);
        return;
    }
    EventHandlerC::handleCmd(io_rpCmd);
}

void ZorvanC::handleApplCmd(CommandC* io_c)
{
    if (!QUARLO_ASSERT(io_c && io_c->getType()==CommandC::CMD_APPL)) {
        return;
    }
    ApplCmdC* const cmd = static_cast<ApplCmdC*>(io_c);
    cmd->setReceiver(this);
    QUARLO_ASSERT(cmd->getReceiver()==this);
}

int ZorvanC::startAppl(ApplicationC* i_newAppl)
{
    QUARLO_ASSERT(i_newAppl && !m_applStack.isFull());
    if (i_newAppl == nullptr) {
        return -1;
    }
    if (m_applStack.isFull()) {
        delete i_newAppl;
        return -1;
    }
    if (ApplicationC* const pOld = getActiveAppl()) {
        pOld->deactivate();
    }
    m_applStack.push(i_newAppl);
    setSuccessor(i_newAppl);
    if (!i_newAppl->activate()) {
        delete m_applStack.pop();
        activateTop();
        return -2;
    }
    QUARLO_ASSERT(m_applStack.top() && !m_applStack.isEmpty());
    QUARLO_ASSERT(m_applStack.top() == i_newAppl);
    QUARLO_ASSERT(getSuccessor() == i_newAppl);
    return 0;
}

int ZorvanC::switchToAppl(ApplicationC* i_newAppl)
{
    QUARLO_ASSERT(i_newAppl);
    if (i_newAppl == nullptr) {
        return -1;
    }
    ApplicationC* const pOld = getActiveAppl();
    if (pOld != nullptr) {
        pOld->deactivate();
        m_applStack.pop();
    }
    m_applStack.push(i_newAppl);
    setSuccessor(i_newAppl);
    if (!i_newAppl->activate()) {
        delete m_applStack.pop();
        if (pOld != nullptr) {
            m_applStack.push(pOld);
        }
        activateTop();
        return -2;
    }
    delete pOld;
    QUARLO_ASSERT(m_applStack.top() && !m_applStack.isEmpty());
    QUARLO_ASSERT(m_applStack.top() == i_newAppl);
    QUARLO_ASSERT(getSuccessor() == i_newAppl);
    return 0;
}

int ZorvanC::terminateAppl()
{
    if (m_applStack.size() < 2) {
        return -1;
    }
    getActiveAppl()->deactivate();
    delete m_applStack.pop();
    activateTop();
    QUARLO_ASSERT(m_applStack.top() && !m_applStack.isFull());
    return 0;
}

void ZorvanC::terminateAll()
{
    while (terminateAppl() == 0) {
    }
    setRedraw(true);
}

int ZorvanC::reset()
{
    terminateAll();
    return 0;
}

void ZorvanC::activateTop()
{
    ApplicationC* const pTop = getActiveAppl();
    setSuccessor(pTop);
    if (pTop != nullptr) {
        pTop->activate();
    }
}
