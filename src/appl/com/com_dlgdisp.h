// The traced dispatch that the programs' dialogs and applications share.
// DispatchC<DlgT, BaseT, ROUTES> sends the events and the command that ROUTES
// names to DlgT's own handlers and everything else to the base:
//   dispatch::KEY          key events          -> DlgT::handleKeyEvt
//   dispatch::MEASUREMENT  measurement events  -> DlgT::handleMeasurementEvt
//   dispatch::POOL_DATA    pool-data events    -> DlgT::handlePoolDataEvt
//   dispatch::USER_CMD     the user command, which the dialog's fields and
//                          softkeys send       -> DlgT::handleUserCmd
//   dispatch::TIMER        timer events        -> DlgT::handleTimerEvt
// No command, and any other command, goes to the base's handleCmd.
//
// The trace lines name the class the dispatch serves (DlgT::getClassName),
// whichever subclass is shown. The handler called is DlgT's own; it reaches
// a subclass only where DlgT declares it virtual.
//
// A class derives from one of the names below, given itself and its base,
// and lets the dispatch reach its handlers (friend <that name><itself, base>);
// its constructor initialises the base as DispatchC(...).
#pragma once

#include "lib_mmi/command.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/measrevt.h"
#include "lib_mmi/pdataevt.h"
#include "lib_mmi/timerevt.h"

namespace dispatch {
constexpr unsigned KEY = 1u << 0;
constexpr unsigned MEASUREMENT = 1u << 1;
constexpr unsigned POOL_DATA = 1u << 2;
constexpr unsigned USER_CMD = 1u << 3;
constexpr unsigned TIMER = 1u << 4;
} // namespace dispatch

template <class DlgT, class BaseT, unsigned ROUTES>
class DispatchC : public BaseT {
public:
    using BaseT::BaseT;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override
    {
        switch (i_pEvt != nullptr ? i_pEvt->getType() : EventC::EVT_INVALID) {
        case EventC::EVT_KEY:
            if constexpr ((ROUTES & dispatch::KEY) != 0) {
                this->dispatchEvt(DlgT::getClassName(), "handleKeyEvt", &DlgT::handleKeyEvt, i_pEvt, io_rpCmd);
                return;
            }
            break;
        case EventC::EVT_MEASUREMENT:
            if constexpr ((ROUTES & dispatch::MEASUREMENT) != 0) {
                this->dispatchEvt(DlgT::getClassName(), "handleMeasurementEvt", &DlgT::handleMeasurementEvt, i_pEvt,
                                  io_rpCmd);
                return;
            }
            break;
        case EventC::EVT_POOLDATA:
            if constexpr ((ROUTES & dispatch::POOL_DATA) != 0) {
                this->dispatchEvt(DlgT::getClassName(), "handlePoolDataEvt", &DlgT::handlePoolDataEvt, i_pEvt,
                                  io_rpCmd);
                return;
            }
            break;
        case EventC::EVT_TIMER:
            if constexpr ((ROUTES & dispatch::TIMER) != 0) {
                this->dispatchEvt(DlgT::getClassName(), "handleTimerEvt", &DlgT::handleTimerEvt, i_pEvt, io_rpCmd);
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
        if constexpr ((ROUTES & dispatch::USER_CMD) != 0) {
            if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_USER) {
                this->traceCmd(DlgT::getClassName(), "CMD_USER", "handleUserCmd", io_rpCmd);
                static_cast<DlgT*>(this)->handleUserCmd(io_rpCmd);
                return;
            }
        }
        BaseT::handleCmd(io_rpCmd);
    }
};

// Keys only: a dialog or program that handles its commands through the base.
template <class DlgT, class BaseT>
using KeyDispatchC = DispatchC<DlgT, BaseT, dispatch::KEY>;

// The user command only: a dialog that handles its events through the base.
template <class DlgT, class BaseT>
using UserCmdDispatchC = DispatchC<DlgT, BaseT, dispatch::USER_CMD>;

// Keys and the user command.
template <class DlgT, class BaseT>
using KeyCmdDispatchC = DispatchC<DlgT, BaseT, dispatch::KEY | dispatch::USER_CMD>;

// The measuring dialogs: keys, measurements, the user command, and pool
// data where the dialog follows it.
template <class DlgT, class BaseT, bool FOLLOWS_POOL_DATA = false>
using MeasDispatchDlgC = DispatchC<DlgT, BaseT,
                                   dispatch::KEY | dispatch::MEASUREMENT | dispatch::USER_CMD |
                                       (FOLLOWS_POOL_DATA ? dispatch::POOL_DATA : 0u)>;
