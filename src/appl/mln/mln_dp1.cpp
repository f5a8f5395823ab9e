/*
 * Fills point 1 of a polygonal line by giving the base class two factories: ALL and REC lead to
 * the second point, back leads to the selection. On activation the id is set before the base reads
 * the measured values.
 */
#include "appl/mln/mln_dp1.h"

#include "appl/com/com_sysval.h"
#include "appl/mln/mln_dp2.h"
#include "appl/mln/mln_dsel.h"
#include "appl/mln/mln_glob.h"
#include "plat/debug.h"

namespace {

UserDialogAdgC* newNext()
{
    return new MlnMeasPolygonal2DlgC();
}

UserDialogAdgC* newBack()
{
    return new MlnSelectDlgC();
}

} // namespace

MlnMeasPolygonal1DlgC::MlnMeasPolygonal1DlgC() : MlnMeasBaseDlgC(DIALOG_ID, 1)
{
    QUARLO_ASSERT(true == isValid ());
    // Going back from the second point builds this dialog anew, which sets the mode again.
    m_pMlnData->setMode(MlnDataC::MLN_MODE_POLYGONAL);
}

MlnMeasPolygonal1DlgC::~MlnMeasPolygonal1DlgC() = default;

void MlnMeasPolygonal1DlgC::onActivate()
{
    // Always the instrument's current point id, also after another program.
    m_ptId1 = WStringC(SysTextS(SYS_POINT_ID).m_sz);
    MlnMeasBaseDlgC::onActivate();
}

void MlnMeasPolygonal1DlgC::measureAndRecord(CommandC*& io_rpCmd)
{
    measureAndRecordPoint(newNext, io_rpCmd);
}

void MlnMeasPolygonal1DlgC::recordPoint(CommandC*& io_rpCmd)
{
    recordMeasuredPoint(newNext, io_rpCmd);
}

void MlnMeasPolygonal1DlgC::goBack(CommandC*& io_rpCmd)
{
    replaceBy(newBack, io_rpCmd);
}
