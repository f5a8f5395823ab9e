/*
 * Extends the shared result dialog with two ways on, a further segment or the radial mode;
 * softkeys not handled here go to the base class.
 */
#include "appl/mln/mln_drep.h"

#include "appl/mln/mln_dp2.h"
#include "appl/mln/mln_dr1.h"
#include "appl/mln/mln_glob.h"

MlnPolyResultDlgC::MlnPolyResultDlgC() : MlnResultBaseDlgC(DIALOG_ID, MlnDataC::MLN_MODE_POLYGONAL) {}

MlnPolyResultDlgC::~MlnPolyResultDlgC() = default;

void MlnPolyResultDlgC::continueLine(CommandC*& io_rpCmd)
{
    m_pMlnData->prepareNextPoint();
    replaceBy(new MlnMeasPolygonal2DlgC(), io_rpCmd);
}

void MlnPolyResultDlgC::handleSoftkey(SoftkeysAdgC::SoftkeyIdT i_softkeyId, CommandC*& io_rpCmd)
{
    switch (i_softkeyId - DIALOG_ID) {
    case SK_NEXT:
        continueLine(io_rpCmd);
        return;
    case SK_OTHER_MODE:
        // Before the new dialog is built, because its constructor writes the radial mode into the
        // same data.
        m_pMlnData->reset();
        replaceBy(new MlnMeasRadial1DlgC(), io_rpCmd);
        return;
    default:
        MlnResultBaseDlgC::handleSoftkey(i_softkeyId, io_rpCmd);
        return;
    }
}
