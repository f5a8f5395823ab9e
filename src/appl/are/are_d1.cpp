/*
 * Gathers the corners of the figure and shows the results as they grow. Measured and found corners
 * go into the shared AreaDataC, after which refreshResults() fetches the recalculated values and
 * rewrites the fields. The softkeys either change the data here or send a report on which AreaC
 * changes state. Recording the result stores the record first and reports afterwards, because the
 * report ends this dialog.
 */
#include "appl/are/are_d1.h"

#include <algorithm>
#include <iterator>

#include "appl/are/are_appl.h"
#include "appl/are/are_data.h"
#include "appl/are/are_msg.h"
#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_sysval.h"
#include "appl/com/unittext.h"
#include "lib_fld/fs_codin.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"


// The drawing is bound to the point table and the counter inside the area data, so it follows
// added and removed corners without a copy. The data must therefore exist before this dialog and
// outlive it.
Area1DlgC::Area1DlgC(AreaDataC* i_pAreaData)
    : AreMeasBaseDlgC(DIALOG_ID, i_pAreaData, 4912, false),
      m_countAdg(4901, &m_count, nullptr),
      m_groupBAdgs{{4905, &m_groupB[SLOPE], nullptr}, {4908, &m_groupB[HORIZ], nullptr},
                   {4911, &m_groupB[HDIFF], nullptr}},
      m_groupBCoordAdgs{{4915, &m_groupB[EAST], nullptr}, {4917, &m_groupB[NORTH], nullptr},
                        {4919, &m_groupB[HEIGHT], nullptr}},
      m_copyAdgs{{4907, &m_copies[0], nullptr}, {4910, &m_copies[1], nullptr}, {4913, &m_copies[2], nullptr}},
      m_perimeterAdg(4921, &m_dPerimeter, nullptr),
      m_areaAdgs{{4922, &m_area[0], nullptr}, {4923, &m_area[1], nullptr}, {4924, &m_area[2], nullptr}},
      m_volumeAdg(4936, &m_volume, nullptr),
      m_areaInPlaneAdg(4938, &m_areaInPlane, nullptr),
      m_polygonAdg(4935, i_pAreaData->getPointTable(), &i_pAreaData->getCountRef())
{
    QUARLO_ASSERT(true == isValid ());
    for (SoftkeysAdgC::SoftkeyIdT softkey : {SK_REMOVE_LAST, SK_VOLUME, SK_PLANE}) {
        m_softkeys.addSoftkey(softkey, applCmd());
    }
}

Area1DlgC::~Area1DlgC() = default;

bool Area1DlgC::isValid() const
{
    const auto allValid = [](const auto& i_adgs) {
        return std::all_of(std::begin(i_adgs), std::end(i_adgs), [](const AdgetC& i_adg) { return i_adg.isValid(); });
    };
    return AreMeasBaseDlgC::isValid() && m_countAdg.isValid() && allValid(m_groupBAdgs) &&
           allValid(m_groupBCoordAdgs) && allValid(m_copyAdgs) && m_perimeterAdg.isValid() && allValid(m_areaAdgs);
}

// The copies follow group B only while a distance is available; otherwise they keep the distances
// they last took over.
void Area1DlgC::refreshGroupB()
{
    AreMeasBaseDlgC::refreshGroupB();
    if (readStatusValue(STA_DISTANCE_AVAILABLE) == 1) {
        m_copies[0] = m_groupB[SLOPE];
        m_copies[1] = m_groupB[HORIZ];
        m_copies[2] = m_groupB[HDIFF];
    }
}

void Area1DlgC::refreshResults()
{
    m_count.format("%d", m_pAreaData->getNumberOfPoints());
    // Both calls write the second and third area text. The plan area has to come last, or those
    // two would show the area in the sloping plane.
    makeAreaText(m_pAreaData->getAreaInPlane(), m_areaInPlane, m_area[1], m_area[2]);
    makeAreaText(m_pAreaData->getArea(), m_area[0], m_area[1], m_area[2]);
    m_dPerimeter = m_pAreaData->getPerimeter();
    makeVolumeText(m_pAreaData->getVolume(), m_volume);
}

bool Area1DlgC::takeMeasured(const double* i_pValues, CommandC*& /*io_rpCmd*/)
{
    // A corner whose position is unset is recorded as a measurement only.
    m_pAreaData->addPoint(i_pValues[EAST], i_pValues[NORTH], i_pValues[HEIGHT]);
    refreshResults();
    writePointId();
    restartMeasuring();
    // No report goes to the application: the dialog stays open for the next corner.
    return false;
}

void Area1DlgC::takeFound(double i_dEast, double i_dNorth, double i_dHeight)
{
    m_groupB[EAST] = i_dEast;
    m_groupB[NORTH] = i_dNorth;
    m_groupB[HEIGHT] = i_dHeight;
    // The found values are shown even when the position is incomplete, but only a placed point
    // becomes a corner. A missing height is accepted, since neither area nor perimeter uses the
    // corners' own heights.
    if (!isSet(i_dEast) || !isSet(i_dNorth)) {
        ErrMsg6110C box;
        box.runModal();
        return;
    }
    m_pAreaData->addPoint(i_dEast, i_dNorth, i_dHeight);
    refreshResults();
    advancePointId();
    clearDistance();
    AreMsg4995C box;
    box.runModal();
}

bool Area1DlgC::handleOwnSoftkey(SoftkeysAdgC::SoftkeyIdT i_softkey, CommandC*& io_rpCmd)
{
    switch (i_softkey) {
    case SK_RESULT:
        recordResult(io_rpCmd);
        return true;
    case SK_REMOVE_LAST:
        m_pAreaData->removeLastPoint();
        refreshResults();
        // The key is fully dealt with here, so it is answered with a command that does nothing,
        // also when there was no corner to remove.
        answerNop(io_rpCmd);
        return true;
    case SK_VOLUME:
        areReport(this, 2, io_rpCmd);
        return true;
    case SK_PLANE:
        areReport(this, 3, io_rpCmd);
        return true;
    default:
        return false;
    }
}

void Area1DlgC::recordResult(CommandC*& io_rpCmd)
{
    // Two corners enclose no area. Nothing is stored or reported, the perimeter field is set to 0,
    // and the dialog stays open.
    if (m_pAreaData->getNumberOfPoints() < 3) {
        m_dPerimeter = 0.0;
        AreMsg4990C box;
        box.runModal();
        answerNop(io_rpCmd);
        return;
    }
    storeAreaRecord();
    AreMsg4975C box;
    box.runModal();
    areReport(this, 1, io_rpCmd);
}

void Area1DlgC::storeAreaRecord()
{
    // The record is written only when the record destination is 0; with any other destination the
    // method does nothing and the result is still shown.
    if (readStatusValue(STA_RECORD_DESTINATION) != 0) {
        return;
    }
    FSAreaResultC record;
    record.setDateTime(getCurrentDateTime());
    record.setApplicationId(static_cast<std::uint8_t>(AreaC::APPL_ID));
    record.setSubApplicationId(0);
    record.setJobName(SysTextS(SYS_CURRENT_JOB).m_sz);
    record.setCount(m_pAreaData->getNumberOfPoints());
    const double area = m_pAreaData->getArea();
    // The plan area carries a sign that depends on the direction in which the corners were taken,
    // so the record gets its magnitude: -100 is stored as 100. The area in the plane below needs
    // no such step, as it is kept without sign.
    record.setValue1(isSet(area) ? std::fabs(area) : HUGE_VAL);
    // What the field shows, unless a corner came in since its refresh.
    record.setValue2(m_pAreaData->getPerimeter());
    record.setValue3(m_pAreaData->getHeightDifference());
    record.setValue4(m_pAreaData->getAreaInPlane());
    record.setValue5(m_pAreaData->getPerimeterInPlane());
    if (!record.store()) {
        ErrMsg6040C box;
        box.runModal();
    }
}
