// The traced dispatch that the measuring dialogs of several programs share:
// key and measurement events (and pool-data events where the dialog follows
// them) go to the dialog's own handlers, every other event to the base
// dialog; the user command, which the dialog's fields and softkeys send, goes
// to its handleUserCmd. The trace lines name the dialog class the dispatch
// serves (DlgT::getClassName), whichever subclass is shown.
//
// A dialog derives from MeasDispatchDlgC<itself, its base dialog> and lets
// the dispatch reach its handlers (friend).
#pragma once

#include "lib_mmi/command.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/measrevt.h"
#include "lib_mmi/pdataevt.h"

template <class DlgT, class BaseT, bool FOLLOWS_POOL_DATA = false>
class MeasDispatchDlgC : public BaseT {
public:
    using BaseT::BaseT;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override
    {
        switch (i_pEvt != nullptr ? i_pEvt->getType() : EventC::EVT_INVALID) {
        case EventC::EVT_KEY:
            this->dispatchEvt(DlgT::getClassName(), "handleKeyEvt", &DlgT::handleKeyEvt, i_pEvt, io_rpCmd);
            return;
        case EventC::EVT_MEASUREMENT:
            this->dispatchEvt(DlgT::getClassName(), "handleMeasurementEvt", &DlgT::handleMeasurementEvt, i_pEvt,
                              io_rpCmd);
            return;
        case EventC::EVT_POOLDATA:
            if constexpr (FOLLOWS_POOL_DATA) {
                this->dispatchEvt(DlgT::getClassName(), "handlePoolDataEvt", &DlgT::handlePoolDataEvt, i_pEvt,
                                  io_rpCmd);
                return;
            }
            break;
        default:
            break;
        }
        BaseT::handleEvent(i_pEvt, io_rpCmd);
    }

    void handleCmd(CommandC*& io_rpCmd) override
    {
        if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_USER) {
            this->traceCmd(DlgT::getClassName(), "CMD_USER", "handleUserCmd", io_rpCmd);
            static_cast<DlgT*>(this)->handleUserCmd(io_rpCmd);
            return;
        }
        BaseT::handleCmd(io_rpCmd);
    }
};

// The same traced dispatch for a dialog or program that takes keys and no
// measurements: key events go to DlgT::handleKeyEvt, every other event to
// the base. It derives from KeyDispatchC<itself, its base> and lets the
// dispatch reach its handler (friend).
template <class DlgT, class BaseT>
class KeyDispatchC : public BaseT {
public:
    using BaseT::BaseT;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override
    {
        if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
            this->dispatchEvt(DlgT::getClassName(), "handleKeyEvt", &DlgT::handleKeyEvt, i_pEvt, io_rpCmd);
            return;
        }
        BaseT::handleEvent(i_pEvt, io_rpCmd);
    }
};

// As KeyDispatchC, and the user command, which the dialog's fields and
// softkeys send, to DlgT::handleUserCmd; no command, nothing to do.
template <class DlgT, class BaseT>
class KeyCmdDispatchC : public KeyDispatchC<DlgT, BaseT> {
public:
    using KeyDispatchC<DlgT, BaseT>::KeyDispatchC;

    void handleCmd(CommandC*& io_rpCmd) override
    {
        if (io_rpCmd == nullptr) {
            return;
        }
        if (io_rpCmd->getType() == CommandC::CMD_USER) {
            this->traceCmd(DlgT::getClassName(), "CMD_USER", "handleUserCmd", io_rpCmd);
            static_cast<DlgT*>(this)->handleUserCmd(io_rpCmd);
            return;
        }
        BaseT::handleCmd(io_rpCmd);
    }
};

// The same traced dispatch of the user command alone, for a dialog that
// handles its events itself: the command goes to the dialog's
// handleUserCmd, which overrides the one here (no friend needed).
template <class DlgT, class BaseT>
class UserCmdDispatchDlgC : public BaseT {
public:
    using BaseT::BaseT;

    void handleCmd(CommandC*& io_rpCmd) override
    {
        if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_USER) {
            this->traceCmd(DlgT::getClassName(), "CMD_USER", "handleUserCmd", io_rpCmd);
            handleUserCmd(io_rpCmd);
            return;
        }
        BaseT::handleCmd(io_rpCmd);
    }

protected:
    virtual void handleUserCmd(CommandC*& io_rpCmd) = 0;
};

// The same for a dialog that follows the keys only: key events go to its
// handleKeyEvt, every other event to the base dialog.
template <class DlgT, class BaseT>
class KeyDispatchDlgC : public UserCmdDispatchDlgC<DlgT, BaseT> {
public:
    using UserCmdDispatchDlgC<DlgT, BaseT>::UserCmdDispatchDlgC;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override
    {
        if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
            this->dispatchEvt(DlgT::getClassName(), "handleKeyEvt", &KeyDispatchDlgC::handleKeyEvt, i_pEvt,
                              io_rpCmd);
            return;
        }
        BaseT::handleEvent(i_pEvt, io_rpCmd);
    }

protected:
    virtual void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd) = 0;
};
