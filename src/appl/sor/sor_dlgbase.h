// What every set-orientation dialog has: the program's data it works on,
// the exit code it ends its work with, which the application reads, and the
// way of its dialog command (the close command its softkeys send): to the
// dialog's own handleDlgCmd first, which sets the exit code or answers
// otherwise, then up to the application.
//
// A dialog derives from SorDlgC<itself, its base> (or a dispatch of
// com_dlgdisp.h over it) and lets it reach handleDlgCmd (friend).
#pragma once

#include "lib_mmi/adget.h"
#include "lib_mmi/command.h"

class SorDataC;

template <class DlgT, class BaseT>
class SorDlgC : public BaseT {
public:
    SorDlgC(AdgetC::IdT i_dialogId, SorDataC* i_pSorData) : BaseT(i_dialogId), m_pSorData(i_pSorData) {}

    int getExitCode() const { return m_exitCode; }

    void handleCmd(CommandC*& io_rpCmd) override
    {
        if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_DLG) {
            this->traceCmd(DlgT::getClassName(), "CMD_DLG", "handleDlgCmd", io_rpCmd);
            static_cast<DlgT*>(this)->handleDlgCmd(io_rpCmd);
            return;
        }
        BaseT::handleCmd(io_rpCmd);
    }

protected:
    SorDataC* m_pSorData;
    int m_exitCode = 0;
};
