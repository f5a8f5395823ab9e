/*
 * Extends the shared result dialog for radial lines: another point from the same centre, or a
 * switch to the polygonal mode. Other softkeys go to the base class.
 */
#include "appl/mln/mln_drer.h"

#include "appl/mln/mln_dp1.h"
#include "appl/mln/mln_dr2.h"
#include "appl/mln/mln_glob.h"

MlnRadialResultDlgC::MlnRadialResultDlgC() : MlnResultBaseDlgC(DIALOG_ID, MlnDataC::MLN_MODE_RADIAL) {}

MlnRadialResultDlgC::~MlnRadialResultDlgC() = default;

void MlnRadialResultDlgC::handleSoftkey(SoftkeysAdgC::SoftkeyIdT i_softkeyId, CommandC*& io_rpCmd)
{
    switch (i_softkeyId - DIALOG_ID) {
    case SK_NEXT:
        // The centre stays.
        m_pMlnData->prepareNextPoint();
        replaceBy(new MlnMeasRadial2DlgC(), io_rpCmd);
        return;
    case SK_OTHER_MODE:
        // Reset first: the new dialog's constructor sets the polygonal mode in these data.
        m_pMlnData->reset();
        replaceBy(new MlnMeasPolygonal1DlgC(), io_rpCmd);
        return;
    default:
        MlnResultBaseDlgC::handleSoftkey(i_softkeyId, io_rpCmd);
        return;
    }
}
