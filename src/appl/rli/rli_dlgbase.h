// What the reference line's dialogs share beyond the traced dispatch of
// com_dlgdisp.h: the dispatch of the dialogs that follow the instrument's
// point id and reflector height, the base of the measuring dialogs of the
// line and the arc, and the steps the point dialogs take alike.
#pragma once

#include <cmath>

#include "appl/com/com_dlgdisp.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/wstring.h"
#include "mmii/cmdanswer.h"
#include "mmii/userappl.h"
#include "plat/debug.h"

class PoolDataEvtC;
class PtSrchResultC;
class RLiDataC;

// A dialog with fields that follows the point id and the reflector height
// when the instrument changes them (pool-data events), besides its keys and
// its fields' commands.
template <class DlgT>
using RLiFieldDispatchC =
    DispatchC<DlgT, UserDialogAdgC, dispatch::KEY | dispatch::POOL_DATA | dispatch::USER_CMD>;

// The dialogs that measure against the line or the arc and stake out from
// them. Their point id and reflector height (adgets dialog id + 1 and + 2)
// go to the instrument as soon as they are confirmed and follow it when it
// changes them; the measure key and the record key run the dialog's
// measuring; the softkeys follow the softkeys adget's id.
class RLiMeasDlgC : public UserDialogAdgC {
public:
    bool isValid() const override;
    void onDeactivate() override;

    RLiDataC* m_pData;
    WStringC m_sPtId;
    double m_dReflHeight = HUGE_VAL;
    bool m_bMeasured = false;
    bool m_bPtIdAdvanced = false;

protected:
    // A user command that no softkey sent.
    static constexpr int NO_SOFTKEY = -1;

    RLiMeasDlgC(IdT i_dialogId, IdT i_softkeysId, int i_nofSoftkeys, CommandC* i_pCmd);

    // The values shown, computed anew from the instrument's.
    virtual void refresh() = 0;
    // The measure key and its softkey.
    virtual void measureDist() = 0;
    // The record key and its softkey. True when the recording goes on in the
    // application (the stake-out offers the next point), which then takes
    // the key or softkey; false when the dialog has used it up.
    virtual bool measureAndRecord() = 0;

    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handlePoolDataEvt(PoolDataEvtC* i_pEvt, CommandC*& io_rpCmd);
    // A field's confirmed value goes to the instrument (a new reflector
    // height computes the values anew). The softkey pressed, counted from
    // the first, or NO_SOFTKEY.
    int takeUserCmd(const CommandC* i_pCmd);
    // The result record of a point: the reflector height and its along-line
    // value (arc length), offset and height difference. False when it could
    // not be stored.
    bool storeResult(const WStringC& i_ptId, double i_dAlong, double i_dOffset, double i_dHeightDiff) const;

    PointNoAdgC m_ptIdAdg;
    DistanceAdgC m_reflHeightAdg;
    SoftkeysAdgC m_softkeys;
    SoftkeysAdgC::SoftkeyIdT m_firstSoftkey;
};

// The measure key and the record key of a dialog that measures: each runs
// its step and is answered, unless the record step returns true (it left
// the key to the application). A key that comes with a command is left
// alone, and so is every other key.
template <class MeasureFn, class RecordFn>
void RLi_handleMeasKeys(KeyEvtC* i_pEvt, CommandC*& io_rpCmd, MeasureFn&& i_measure, RecordFn&& i_measureAndRecord)
{
    if (!QUARLO_ASSERT(i_pEvt && i_pEvt->getType() == EventC::EVT_KEY) || io_rpCmd != nullptr) {
        return;
    }
    switch (i_pEvt->getCode()) {
    case KeyEvtC::KC_MEAS:
        i_measure();
        answerNop(io_rpCmd);
        return;
    case KeyEvtC::KC_MEAS_REC:
        if (!i_measureAndRecord()) {
            answerNop(io_rpCmd);
        }
        return;
    default:
        return;
    }
}

// Whether a measurement may be recorded: the instrument level (its box
// otherwise) and a distance measured (box 6070 otherwise).
bool RLi_mayRecord(bool i_bMeasured);
// The point search of the framework, started for the point dialogs with
// i_pattern (entry mode: the id typed in the search's entry dialog); the
// command that starts it replaces io_rpCmd.
void RLi_startPointSearch(PtSrchResultC& io_search, CommandC*& io_rpCmd, const WStringC& i_pattern, bool i_bEntry);
