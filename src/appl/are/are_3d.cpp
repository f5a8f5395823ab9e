/*
 * Collects the three points of a sloping plane, by measurement or by point search, and keeps the
 * latest in m_lastPoint. Complete points go into the plane of the shared AreaDataC. A measured
 * point is also reported to AreaC with value 1, while a found one is noticed by AreaC::activate(),
 * which reads getLastPoint().
 */
#include "appl/are/are_3d.h"

#include "appl/are/are_msg.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

Area3DMeasDlgC::Area3DMeasDlgC(AreaDataC* i_pAreaData)
    : AreMeasBaseDlgC(DIALOG_ID, i_pAreaData, 4911, true), m_progressAdg(4973, &m_progress, nullptr)
{
    QUARLO_ASSERT(true == isValid ());
}

Area3DMeasDlgC::~Area3DMeasDlgC() = default;

void Area3DMeasDlgC::showProgress()
{
    m_progress.format("%d/3", m_pAreaData->getPlane().getNumberOfPoints() + 1);
}

void Area3DMeasDlgC::onActivate()
{
    // Counted before a point found by the search is added.
    showProgress();
    AreMeasBaseDlgC::onActivate();
}

bool Area3DMeasDlgC::takeMeasured(const double* i_pValues, CommandC*& io_rpCmd)
{
    m_lastPoint.set(i_pValues[NORTH], i_pValues[EAST], i_pValues[HEIGHT]);
    writePointId();
    restartMeasuring();
    // A point without position or height cannot fix the plane, so it is neither added nor
    // reported. Measuring has already been restarted by then.
    if (!m_lastPoint.isPlaced() || !m_lastPoint.hasHeight()) {
        return false;
    }
    // The plane takes east first, whereas set() above takes north first.
    m_pAreaData->getPlane().addPoint(m_lastPoint.getEast(), m_lastPoint.getNorth(), m_lastPoint.getHeight());
    showProgress();
    areReport(this, 1, io_rpCmd);
    return true;
}

void Area3DMeasDlgC::takeFound(double i_dEast, double i_dNorth, double i_dHeight)
{
    m_lastPoint.set(i_dNorth, i_dEast, i_dHeight);
    if (m_lastPoint.isPlaced() && m_lastPoint.hasHeight()) {
        m_pAreaData->getPlane().addPoint(i_dEast, i_dNorth, i_dHeight);
        advancePointId();
        clearDistance();
        AreMsg4995C box;
        box.runModal();
    } else {
        ErrMsg6110C box;
        box.runModal();
    }
    clearDistance();
}
