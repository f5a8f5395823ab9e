#include "appl/mln/mln_dp2.h"

#include "appl/com/com_func.h"
#include "appl/mln/mln_dp1.h"
#include "appl/mln/mln_drep.h"
#include "appl/mln/mln_glob.h"
#include "plat/debug.h"

namespace {

UserDialogAdgC* newNext()
{
    return new MlnPolyResultDlgC();
}

UserDialogAdgC* newBack()
{
    return new MlnMeasPolygonal1DlgC();
}

} // namespace

MlnMeasPolygonal2DlgC::MlnMeasPolygonal2DlgC() : MlnMeasBaseDlgC(DIALOG_ID, 2)
{
    QUARLO_ASSERT(true == isValid ());
}

MlnMeasPolygonal2DlgC::~MlnMeasPolygonal2DlgC() = default;

void MlnMeasPolygonal2DlgC::onActivate()
{
    // Once only: after another program the dialog keeps what was typed,
    // unless that program changed text 11.
    if (m_bFirstActivation) {
        m_bFirstActivation = false;
        m_ptId1 = m_pMlnData->getPtId1();
        m_ptId2 = m_ptId1;
        incrementPointId(m_ptId2);
    } else {
        // A program on top (the hidden point from FNC) recorded under the
        // id proposed here: the second point takes the id it left.
        m_idHold.takeChanged(m_ptId2);
    }
    MlnMeasBaseDlgC::onActivate();
}

void MlnMeasPolygonal2DlgC::measureAndRecord(CommandC*& io_rpCmd)
{
    measureAndRecordPoint(newNext, io_rpCmd);
}

void MlnMeasPolygonal2DlgC::recordPoint(CommandC*& io_rpCmd)
{
    recordMeasuredPoint(newNext, io_rpCmd);
}

void MlnMeasPolygonal2DlgC::goBack(CommandC*& io_rpCmd)
{
    replaceBy(newBack, io_rpCmd);
}
