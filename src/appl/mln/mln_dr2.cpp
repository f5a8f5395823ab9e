#include "appl/mln/mln_dr2.h"

#include "appl/com/com_func.h"
#include "appl/mln/mln_dr1.h"
#include "appl/mln/mln_drer.h"
#include "appl/mln/mln_glob.h"
#include "plat/debug.h"

namespace {

UserDialogAdgC* newNext()
{
    return new MlnRadialResultDlgC();
}

UserDialogAdgC* newBack()
{
    return new MlnMeasRadial1DlgC();
}

} // namespace

MlnMeasRadial2DlgC::MlnMeasRadial2DlgC() : MlnMeasBaseDlgC(DIALOG_ID, 2)
{
    QUARLO_ASSERT(true == isValid ());
}

MlnMeasRadial2DlgC::~MlnMeasRadial2DlgC() = default;

void MlnMeasRadial2DlgC::onActivate()
{
    // Once only: after another program the dialog keeps what was typed,
    // unless that program changed text 11.
    if (m_bFirstActivation) {
        m_bFirstActivation = false;
        m_ptId1 = m_pMlnData->getPtId1();
        // The next of the last second point; the first of a new line
        // follows the centre.
        m_ptId2 = m_pMlnData->getPtId2();
        if (m_ptId2.isEmpty()) {
            m_ptId2 = m_ptId1;
        }
        incrementPointId(m_ptId2);
    } else {
        // A program on top (the hidden point from FNC) recorded under the
        // id proposed here: the second point takes the id it left.
        m_idHold.takeChanged(m_ptId2);
    }
    MlnMeasBaseDlgC::onActivate();
}

void MlnMeasRadial2DlgC::measureAndRecord(CommandC*& io_rpCmd)
{
    measureAndRecordPoint(newNext, io_rpCmd);
}

void MlnMeasRadial2DlgC::recordPoint(CommandC*& io_rpCmd)
{
    recordMeasuredPoint(newNext, io_rpCmd);
}

void MlnMeasRadial2DlgC::goBack(CommandC*& io_rpCmd)
{
    replaceBy(newBack, io_rpCmd);
}
