// The two measuring keys of a dialog that measures for itself (stake-out's
// measuring dialogs, the traverse's station and side-shot dialogs): the
// measure key and the measure-and-record key each run the dialog's step for
// it, and the empty key and MENU are refused with the alarm beep. The key is
// then consumed, a command that a step prepared standing; any other key is
// left untouched for the dialog's own handling.
#pragma once

#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/cmdanswer.h"

namespace measkey {

template <class MeasureFn, class RecordFn>
void handle(KeyEvtC::CodeT i_code, MeasureFn&& i_measure, RecordFn&& i_measureAndRecord, CommandC*& io_rpCmd)
{
    switch (i_code) {
    case KeyEvtC::KC_MEAS:
        i_measure();
        break;
    case KeyEvtC::KC_MEAS_REC:
        i_measureAndRecord();
        break;
    case KeyEvtC::KC_AUX_30:
    case KeyEvtC::KC_MENU:
        olmetBeepAlarm();
        break;
    default:
        return;
    }
    answerNopUnlessAnswered(io_rpCmd);
}

} // namespace measkey
