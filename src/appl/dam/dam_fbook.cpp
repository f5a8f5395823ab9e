/*
 * Shows stored field-book records, with a dialog for each group of record kinds, and deletes the
 * current record from the measurement and code views. Station, measurement and missing-line views
 * are tables of getters over their record class; the point and code views bind their fields to
 * member texts and numbers. In these two and the measurement view, fillFields restores the record
 * at an address and blanks the page when that fails. damDeleteCurrent works on the application's
 * current record, not on the dialog's fields, and its answer in the command decides what is shown
 * next.
 */
#include "appl/dam/dam_fbook.h"

#include <cmath>
#include <memory>

#include "appl/com/com_func.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/dam/dam_appl.h"
#include "appl/dam/dam_d80.h"
#include "appl/dam/dam_meas.h"
#include "appl/dam/dam_text.h"
#include "ioa/fstlink.h"
#include "ioa/orirun.h"
#include "lib_fld/fs_fact.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_hgt.h"
#include "lib_fld/fs_rli.h"
#include "lib_fld/fs_stn.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/nopcmd.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

constexpr std::uint8_t APPL_MEASURE_RECORD = 'd';
constexpr std::uint8_t APPL_THREE_PAGES = 'k';
constexpr std::uint8_t SUBAPPL_ORIENTATION = 'g';

using Station = DamFieldsT<FSStationC>;
constexpr DamFieldT<FSStationC> STATION[] = {
    Station::pointId<&FSStationC::getPtId>(),
    Station::coordinate<&FSStationC::getEast>(),
    Station::coordinate<&FSStationC::getNorth>(),
    Station::coordinate<&FSStationC::getHeight>(),
    Station::distance<&FSStationC::getInstrHeight>(),
    Station::string<&FSStationC::getCode>(),
};

// Set orientation and the programs that compute the station from their
// measurements store no target coordinates worth showing.
template <double (FSMeasurementC::*COORDINATE)()>
double targetCoordinate(FSMeasurementC& io_meas)
{
    // The orientation is told by the sub-application and the station programs by the application,
    // so both IDs are tested. HUGE_VAL stands for no value. The getter is a template argument, so
    // one function serves east, north and height.
    const bool bOrientation = io_meas.getSubApplicationId() == SUBAPPL_ORIENTATION;
    const bool bStationProgram =
        io_meas.getApplicationId() == APPL_FREE_STATION || io_meas.getApplicationId() == APPL_HEIGHT_TRANSFER;
    return bOrientation || bStationProgram ? HUGE_VAL : (io_meas.*COORDINATE)();
}

// A free-station target and a height-transfer target measured while setting
// a station are stored before their station: the height difference is the
// one under that station, as the exports send it.
double heightDiffOf(FSMeasurementC& io_meas)
{
    return isStoredBeforeItsStation(io_meas) ? reduceUnderLinkedStation(io_meas).m_dHeightDiff
                                             : io_meas.getHeightDiff();
}

using Meas = DamFieldsT<FSMeasurementC>;
constexpr DamFieldT<FSMeasurementC> MEASUREMENT[] = {
    Meas::pointId<&FSMeasurementC::getPtId>(),
    Meas::angle<&FSMeasurementC::getHz>(AngleAdgC::KIND_HZ),
    Meas::angle<&FSMeasurementC::getV>(AngleAdgC::KIND_V),
    Meas::distance<&FSMeasurementC::getReflectorHeight>(),
    Meas::distance<&FSMeasurementC::getSlopeDist>(),
    Meas::distance<&FSMeasurementC::getHorizDist>(),
    Meas::value({DamFieldS::DISTANCE}, &heightDiffOf),
    Meas::value({DamFieldS::COORDINATE}, &targetCoordinate<&FSMeasurementC::getEast>),
    Meas::value({DamFieldS::COORDINATE}, &targetCoordinate<&FSMeasurementC::getNorth>),
    Meas::value({DamFieldS::COORDINATE}, &targetCoordinate<&FSMeasurementC::getHeight>),
};

using MissingLine = DamFieldsT<FSMissingLineResultC>;
constexpr DamFieldT<FSMissingLineResultC> MISSING_LINE[] = {
    MissingLine::string<&FSMissingLineResultC::getPtId1>(),
    MissingLine::string<&FSMissingLineResultC::getPtId2>(),
    MissingLine::distance<&FSMissingLineResultC::getValue1>(),
    MissingLine::distance<&FSMissingLineResultC::getValue2>(),
    MissingLine::distance<&FSMissingLineResultC::getValue3>(),
    MissingLine::angle<&FSMissingLineResultC::getValue4>(),
    MissingLine::text([](FSMissingLineResultC& i_result) {
        // The grade is not read from the record: it is worked out from the second and third value
        // when the field is filled.
        return damGradeText(i_result.getValue2(), i_result.getValue3());
    }),
};

AdgetC::IdT own(AdgetC::IdT i_layoutId, int i_n)
{
    return static_cast<AdgetC::IdT>(i_layoutId + i_n);
}

} // namespace

DamEvd38DlgC::DamEvd38DlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, 7900, STATION) {}

DamEvd34DlgC::DamEvd34DlgC(DamApplC* i_pAppl)
    : DamTableViewT(DLG_ID, i_pAppl, TXT_TITLE, MEASUREMENT, SK_DELETE)
{
}

void DamEvd34DlgC::fillFields(const FSAddressC& i_address)
{
    FSMeasurementC meas;
    if (!QUARLO_ASSERT(meas.restore(i_address))) {
        blank();
        return;
    }
    showTitle(meas.getSubApplicationId() == SUBAPPL_ORIENTATION ? TXT_TITLE_ORIENTATION : TXT_TITLE);
    fillFrom(meas);
}

void DamEvd34DlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (pressedSoftkey(io_rpCmd) == SK_DELETE) {
        damDeleteCurrent(m_pAppl, true, io_rpCmd);
        return;
    }
    DamEvd3XDlgC::handleUserCmd(io_rpCmd);
}

// Deletes or refuses, then moves the view on. The order is fixed: the question comes before any
// change, the application refreshes its records after the delete, and only then is the next record
// looked for. A declined question answers with a no-op, so nothing is deleted and no step is made.
void damDeleteCurrent(DamApplC* i_pAppl, bool i_bAsk, CommandC*& io_rpCmd)
{
    std::unique_ptr<FSItemC> pRecord(FSRecordFactoryC::create(i_pAppl->getCurrentRecord()));
    // The cast gives null both for no object and for an item that is no record, so one test covers
    // the two. pRecord stays the owner and frees the object on every return.
    auto* const pStored = dynamic_cast<FSRecordC*>(pRecord.get());
    if (!QUARLO_ASSERT(pStored != nullptr)) {
        return;
    }
    if (i_bAsk) {
        DamConfirmDeleteDlgC question;
        if (question.runModal() != 1) {
            answerNop(io_rpCmd);
            return;
        }
    }
    bool bLeft = true;
    const std::uint8_t applId = pStored->getApplicationId();
    // A sight an orientation in force rests on stays while it stands: without
    // it the observations would hold no run for the points after it.
    const bool bRunSight =
        pStored->getItemType() == FSItemC::FS_MEASUREMENT && isLiveRunSight(pStored->getRecId());
    // A code stored under 'd' is deleted, a measurement under 'd' only if no orientation in force
    // rests on it, and a record under a letter other than 'd' or 'k' is refused.
    if ((applId == APPL_MEASURE_RECORD || applId == APPL_THREE_PAGES) && !bRunSight) {
        // Other records go along only with a measurement, and only once its own delete has
        // succeeded; a code goes alone.
        if (pStored->logDelete() && pStored->getItemType() == FSItemC::FS_MEASUREMENT) {
            deleteRecordedWith(pStored->getRecId());
        }
        DamRecDeletedDlgC done;
        done.runModal();
        bLeft = i_pAppl->refreshAfterDelete();
    } else {
        DamNotDeletableDlgC refused;
        refused.runModal();
    }
    // A refusal arrives here with bLeft still true and steps as well. The step's result replaces
    // bLeft, so the test after it covers both cases: no record left after the delete and none to
    // step to.
    if (bLeft) {
        bLeft = i_pAppl->stepRecord(io_rpCmd, false);
    }
    if (!bLeft) {
        answerDlgCmd(new DamEvd31DlgC(i_pAppl), DlgCmdC::MD_REPLACE, io_rpCmd);
    }
}

DamEvd32DlgC::DamEvd32DlgC(DamApplC* i_pAppl)
    : DamEvd3XDlgC(DLG_ID, i_pAppl, NO_SOFTKEY),
      // The first kind's title until fillFields names the record's kind:
      // text 0 is none that the package holds.
      m_title(static_cast<UIDescriptionC::TxtIdT>(7901)),
      m_titleAdg(own(DLG_ID, 8), &m_title, nullptr),
      m_ptIdAdg(own(DLG_ID, 9), &m_ptId, nullptr),
      m_eastAdg(own(DLG_ID, 10), &m_dEast, nullptr),
      m_northAdg(own(DLG_ID, 11), &m_dNorth, nullptr),
      m_heightAdg(own(DLG_ID, 12), &m_dHeight, nullptr),
      m_text2Adg(own(DLG_ID, 13), &m_text2, nullptr)
{
    QUARLO_ASSERT(true == isValid());
}

DamEvd32DlgC::~DamEvd32DlgC() = default;

bool DamEvd32DlgC::isValid() const
{
    return DamEvd3XDlgC::isValid() && m_titleAdg.isValid() && m_ptIdAdg.isValid() && m_eastAdg.isValid() &&
           m_northAdg.isValid() && m_heightAdg.isValid() && m_text2Adg.isValid();
}

// One body serves the six record classes of fillFields; which getters a class has decides at
// compile time where the three numbers and the second text come from. No member changes before the
// restore has succeeded, so on false the caller has to blank the page itself.
template <class RecordT>
bool DamEvd32DlgC::fillFrom(const FSAddressC& i_address, UIDescriptionC::TxtIdT i_title)
{
    RecordT record;
    if (!record.restore(i_address)) {
        return false;
    }
    m_title.setTxtId(i_title);
    m_ptId.format("%s", record.getPtId());
    // Only getEast is tested, so a class that has it must have getNorth and getHeight too. The
    // branch not taken is dropped for that class, which lets classes without these getters build.
    if constexpr (requires { record.getEast(); }) {
        m_dEast = record.getEast();
        m_dNorth = record.getNorth();
        m_dHeight = record.getHeight();
    } else {
        m_dEast = record.getValue1();
        m_dNorth = record.getValue2();
        m_dHeight = record.getValue3();
    }
    if constexpr (requires { record.getText2(); }) {
        m_text2.format("%s", record.getText2());
    } else {
        // Cleared, or the text of a record shown before would remain.
        m_text2 = WStringC();
    }
    return true;
}

void DamEvd32DlgC::fillFields(const FSAddressC& i_address)
{
    bool bFilled = false;
    // Each case ties a record class to its title, so a new kind needs both. A type without a case
    // ends in the same blank page as a failed restore.
    switch (FSItemC::getItemType(i_address)) {
    case FSItemC::FS_FST_POINT:
        bFilled = fillFrom<FSFstPointC>(i_address, 7901);
        break;
    case FSItemC::FS_ORI_TARGET:
        bFilled = fillFrom<FSOriTargetC>(i_address, 7902);
        break;
    case FSItemC::FS_STAKEOUT_POINT:
        bFilled = fillFrom<FSStakeoutPointC>(i_address, 7906);
        break;
    case FSItemC::FS_REFLINE_POINT:
        bFilled = fillFrom<FSRefLinePointC>(i_address, 7925);
        break;
    case FSItemC::FS_HGT_TARGET:
        bFilled = fillFrom<FSHgtPointC>(i_address, 7922);
        break;
    case FSItemC::FS_HIDDENPOINT_TARGET:
        bFilled = fillFrom<FSHiddenPointTargetC>(i_address, 7929);
        break;
    default:
        break;
    }
    if (!QUARLO_ASSERT(bFilled)) {
        m_title.format("%s", "");
        m_ptId = WStringC();
        m_text2 = WStringC();
        m_dEast = m_dNorth = m_dHeight = HUGE_VAL;
    }
}

// Label n has the offset 12 + n and value n the offset 20 + n: attribute 2 uses 14 and 22. Equal
// indexes belong to the same attribute, so a change to one row of offsets needs the same change in
// the other.
DamEvd35DlgC::DamEvd35DlgC(DamApplC* i_pAppl)
    : DamEvd3XDlgC(DLG_ID, i_pAppl, SK_DELETE),
      m_title(TXT_TITLE),
      m_titleAdg(own(DLG_ID, 8), &m_title, nullptr),
      m_codeAdg(own(DLG_ID, 9), &m_code, nullptr),
      m_descriptionAdg(own(DLG_ID, 10), &m_description, nullptr),
      m_ptIdAdg(own(DLG_ID, 11), &m_ptId, nullptr),
      m_labelAdgs{{own(DLG_ID, 12), &m_labels[0], nullptr}, {own(DLG_ID, 13), &m_labels[1], nullptr},
                  {own(DLG_ID, 14), &m_labels[2], nullptr}, {own(DLG_ID, 15), &m_labels[3], nullptr},
                  {own(DLG_ID, 16), &m_labels[4], nullptr}, {own(DLG_ID, 17), &m_labels[5], nullptr},
                  {own(DLG_ID, 18), &m_labels[6], nullptr}, {own(DLG_ID, 19), &m_labels[7], nullptr}},
      m_valueAdgs{{own(DLG_ID, 20), &m_values[0], nullptr}, {own(DLG_ID, 21), &m_values[1], nullptr},
                  {own(DLG_ID, 22), &m_values[2], nullptr}, {own(DLG_ID, 23), &m_values[3], nullptr},
                  {own(DLG_ID, 24), &m_values[4], nullptr}, {own(DLG_ID, 25), &m_values[5], nullptr},
                  {own(DLG_ID, 26), &m_values[6], nullptr}, {own(DLG_ID, 27), &m_values[7], nullptr}}
{
    QUARLO_ASSERT(true == isValid());
}

DamEvd35DlgC::~DamEvd35DlgC() = default;

bool DamEvd35DlgC::isValid() const
{
    bool bValid = DamEvd3XDlgC::isValid() && m_titleAdg.isValid() && m_codeAdg.isValid() &&
                  m_descriptionAdg.isValid() && m_ptIdAdg.isValid();
    for (int i = 0; i < NOF_ATTRIBUTES; ++i) {
        bValid = bValid && m_labelAdgs[i].isValid() && m_valueAdgs[i].isValid();
    }
    return bValid;
}

void DamEvd35DlgC::fillFields(const FSAddressC& i_address)
{
    FSCodeExtC code;
    if (!QUARLO_ASSERT(code.restore(i_address))) {
        m_title.format("%s", "");
        m_code = m_description = m_ptId = WStringC();
        for (int i = 0; i < NOF_ATTRIBUTES; ++i) {
            m_labels[i] = m_values[i] = WStringC();
        }
        return;
    }
    // Set at each fill, because a failed restore blanks it.
    m_title.setTxtId(TXT_TITLE);
    m_code.format("%s", code.getCode());
    m_description.format("%s", code.getDescription());
    m_ptId.format("%s", code.getPtId());
    FSCodeAttributesC names;
    // The attribute names come from a record of their own; without it the values are still shown,
    // beside labels that hold only the label end.
    const bool bNames = names.restore(code.getAttributesRecId());
    const RStringC labelEnd(TXT_LABEL_END);
    for (int i = 0; i < NOF_ATTRIBUTES; ++i) {
        const auto index = static_cast<unsigned>(i);
        m_values[i].format("%s", code.getAttrib(index));
        m_labels[i].format("%s", bNames ? names.getAttrib(index) : "");
        m_labels[i] += labelEnd;
        // The label end is appended first, so that the padding is worked out for the whole label.
        padStringToWidget(&m_labelAdgs[i], m_labels[i]);
    }
}

void DamEvd35DlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (pressedSoftkey(io_rpCmd) == SK_DELETE) {
        // With false the code is deleted at once, without the question that DamEvd34DlgC has asked
        // first.
        damDeleteCurrent(m_pAppl, false, io_rpCmd);
        return;
    }
    DamEvd3XDlgC::handleUserCmd(io_rpCmd);
}

DamEvd366DlgC::DamEvd366DlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, 7914, MISSING_LINE) {}
