/*
 * Takes one height, measured or found by a search, and passes it to the area data as the first or
 * second, depending on the layout the dialog was built on.
 */
#include "appl/are/are_mdh.h"

#include "appl/are/are_data.h"
#include "appl/are/are_msg.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

AreaMdhDlgC::AreaMdhDlgC(IdT i_layoutId, AreaDataC* i_pAreaData)
    : AreMeasBaseDlgC(i_layoutId, i_pAreaData, 4911, true), m_bFirstStep(i_layoutId == DLG_FIRST_HEIGHT)
{
    QUARLO_ASSERT(true == isValid ());
}

AreaMdhDlgC::~AreaMdhDlgC() = default;

void AreaMdhDlgC::passHeight()
{
    if (m_bFirstStep) {
        m_pAreaData->setFirstHeight(m_dHeight);
    } else {
        m_pAreaData->setSecondHeight(m_dHeight);
    }
}

bool AreaMdhDlgC::takeMeasured(const double* i_pValues, CommandC*& io_rpCmd)
{
    m_dHeight = i_pValues[HEIGHT];
    writePointId();
    restartMeasuring();
    passHeight();
    // The comparison is false for HUGE_VAL, so without a height the dialog sends no report and
    // stays open.
    if (!(m_dHeight < HUGE_VAL)) {
        return false;
    }
    areReport(this, 1, io_rpCmd);
    return true;
}

void AreaMdhDlgC::takeFound(double /*i_dEast*/, double /*i_dNorth*/, double i_dHeight)
{
    m_dHeight = i_dHeight;
    if (!(m_dHeight < HUGE_VAL)) {
        ErrMsg6110C box;
        box.runModal();
        return;
    }
    // No report is sent from here; the application learns from this flag that the height is in.
    m_bHeightTaken = true;
    passHeight();
    advancePointId();
    clearDistance();
    AreMsg4995C box;
    box.runModal();
}
