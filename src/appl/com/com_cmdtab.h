// A program (or dialog) that claims its commands by a table: each kind of
// command it owns, the names its trace line gives, and the member that
// handles it. A command of another kind goes to the base class.
//
// OwnerT derives from CmdTableC<OwnerT, its base>, gives the table as
// OwnerT::cmdRoutes() and lets the dispatch reach it (friend).
#pragma once

#include <span>

#include "lib_mmi/command.h"

template <class OwnerT>
struct CmdRouteS {
    CommandC::TypeT m_type;
    const char* m_pcType;
    const char* m_pcName;
    void (OwnerT::*m_handler)(CommandC*&);
};

template <class OwnerT, class BaseT>
class CmdTableC : public BaseT {
public:
    using BaseT::BaseT;

    void handleCmd(CommandC*& io_rpCmd) override
    {
        if (io_rpCmd != nullptr) {
            for (const CmdRouteS<OwnerT>& route : OwnerT::cmdRoutes()) {
                if (io_rpCmd->getType() == route.m_type) {
                    this->traceCmd(OwnerT::getClassName(), route.m_pcType, route.m_pcName, io_rpCmd);
                    (static_cast<OwnerT*>(this)->*route.m_handler)(io_rpCmd);
                    return;
                }
            }
        }
        BaseT::handleCmd(io_rpCmd);
    }
};
