/*
 * Fills the centre of a radial line; the measuring and recording are the base's, and the factories
 * here just name the dialogs that follow or precede it. The id is set before the base's
 * activation.
 */
#include "appl/mln/mln_dr1.h"

#include "appl/com/com_sysval.h"
#include "appl/mln/mln_dr2.h"
#include "appl/mln/mln_dsel.h"
#include "appl/mln/mln_glob.h"
#include "plat/debug.h"

namespace {

UserDialogAdgC* newNext()
{
    return new MlnMeasRadial2DlgC();
}

UserDialogAdgC* newBack()
{
    return new MlnSelectDlgC();
}

} // namespace

MlnMeasRadial1DlgC::MlnMeasRadial1DlgC() : MlnMeasBaseDlgC(DIALOG_ID, 1)
{
    QUARLO_ASSERT(true == isValid ());
    // When the polygonal result switches to this dialog, it calls reset() first, so the mode is
    // set after it.
    m_pMlnData->setMode(MlnDataC::MLN_MODE_RADIAL);
}

MlnMeasRadial1DlgC::~MlnMeasRadial1DlgC() = default;

void MlnMeasRadial1DlgC::onActivate()
{
    // Always the instrument's current point id, also after another program.
    m_ptId1 = WStringC(SysTextS(SYS_POINT_ID).m_sz);
    MlnMeasBaseDlgC::onActivate();
}

void MlnMeasRadial1DlgC::measureAndRecord(CommandC*& io_rpCmd)
{
    measureAndRecordPoint(newNext, io_rpCmd);
}

void MlnMeasRadial1DlgC::recordPoint(CommandC*& io_rpCmd)
{
    recordMeasuredPoint(newNext, io_rpCmd);
}

void MlnMeasRadial1DlgC::goBack(CommandC*& io_rpCmd)
{
    replaceBy(newBack, io_rpCmd);
}
