/*
 * Brings a fixed set of object pools up and down together: those of the traverse program's working
 * state, station result and message boxes. One table of pointers drives both functions, so a pool
 * that is started here is also stopped here.
 */
#include "appl/trv/trv_pools.h"

#include "appl/trv/trv_glob.h"
#include "appl/trv/trv_msg.h"
#include "lib_appl/Trv/trv_model.h"

namespace {

// A class that gets a pool needs its line in this table, or neither loop reaches it. The entries
// are addresses of static members, so the table owns nothing.
ClassPoolC* const POOLS[] = {
    &TrvGlobalC::s_pool,
    &TrvStnResultC::s_pool,
    &TrvErrorManualEntryDlgC::s_pool,
    &TrvRecordDlgC::s_pool,
    &TrvNotSetDlgC::s_pool,
    &TrvStnNotSetDlgC::s_pool,
    &TrvStnNotFinishedDlgC::s_pool,
    &TrvExistedDlgC::s_pool,
    &TrvExceedMaxTgNumDlgC::s_pool,
    &TrvCmpClosureResultDlgC::s_pool,
    &TrvInvalidMeasDlgC::s_pool,
    &TrvStnAdjSaveSucDlgC::s_pool,
    &TrvStnAdjSaveFailDlgC::s_pool,
    &TrvStartNextCycleDlgC::s_pool,
    &TrvWrongTgAimedDlgC::s_pool,
    &TrvOutOfTolOf2CDlgC::s_pool,
    &TrvOutOfTolOf2XDlgC::s_pool,
    &TrvOutOfTolOfRndDlgC::s_pool,
    &TrvOutOfTolOfCyclesDlgC::s_pool,
    &TrvOutOfVTolOfCyclesDlgC::s_pool,
    &TrvStnExistedDlgC::s_pool,
    &TrvMeasExistedDlgC::s_pool,
    &TrvResultExistedDlgC::s_pool,
    &TrvChangeFaceDlgC::s_pool,
    &TrvCantMeasOnFaceIDlgC::s_pool,
    &TrvCantMeasOnFaceIIDlgC::s_pool,
    &TrvUnknownDlgC::s_pool,
    &TrvExtractFixPtErrDlgC::s_pool,
    &TrvExtractStnErrDlgC::s_pool,
    &TrvExtractMeasErrDlgC::s_pool,
    &TrvFixPtExistDlgC::s_pool,
    &TrvInvalidCycleNrDlgC::s_pool,
    &TrvCycleNrNotChgDlgC::s_pool,
    &TrvCmpAdjMeasNowDlgC::s_pool,
    &TrvMakeAdjOrNotDlgC::s_pool,
    &TrvStnNotOrientedDlgC::s_pool,
    &TrvFailToOrientDlgC::s_pool,
    &TrvInvalidMeasInRecDlgC::s_pool,
    &TrvNoNeedToAdjDlgC::s_pool,
    &TrvSureToExitDlgC::s_pool,
    &TrvRedoNCycleDlgC::s_pool,
    &TrvRunOfRamDlgC::s_pool,
    &TrvInvalidDistMeasDlgC::s_pool,
    &TrvNoStationDlgC::s_pool,
    &TrvNoAziKnownDlgC::s_pool,
    &TrvSureToDeleteDlgC::s_pool,
    &TrvNoHiOrHrDlgC::s_pool,
};

} // namespace

void trvStartPools()
{
    for (ClassPoolC* pPool : POOLS) {
        pPool->start();
    }
}

void trvStopPools()
{
    // The pools stop in the same order as they started, not in reverse, so none may count on an
    // earlier one still running while it stops.
    for (ClassPoolC* pPool : POOLS) {
        pPool->stop();
    }
}
