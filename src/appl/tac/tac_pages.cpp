/*
 * Implements the measuring pages as one base class whose subclasses differ in their layout id.
 * MeasPageDlgC drives the work and calls the overrides here for softkeys, page changes, point id
 * handling and value changes. The point id mode lives in the system status, not in the page, so it
 * survives a page change; the label and id field are rewritten whenever it changes. Changing page
 * builds a new dialog that replaces the current one.
 */
#include "appl/tac/tac_pages.h"

#include "appl/com/com_fnc.h"
#include "appl/com/com_func.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_sysval.h"
#include "appl/com/cse_data.h"
#include "appl/esu/esu_appl.h"
#include "appl/isd/isd_dlg.h"
#include "appl/tac/tac_appl.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "mmii/yantel.h"
#include "plat/debug.h"

namespace {

constexpr UIDescriptionC::TxtIdT TXT_RUNNING_POINT_ID = 135;
constexpr UIDescriptionC::TxtIdT TXT_ALTERNATIVE_POINT_ID = 136;
// The order matters twice: the values index m_groups and also give the bit positions of the mask
// in LAYOUT.
enum GroupE { SLOPE, HORIZONTAL, HEIGHT_DIFF, EAST, NORTH, HEIGHT };

// The mask has one bit for each of the six groups: 0x3F without bit 1 (HORIZONTAL) leaves 0x3D.
constexpr MeasPageDlgC::LayoutS LAYOUT = {
    TacBaseDlgC::FIELD_REFLECTOR_HEIGHT,
    TacBaseDlgC::FIELD_PRISM_TYPE,
    TacBaseDlgC::FIELD_PRISM_CONSTANT,
    TacBaseDlgC::FIELD_PPM,
    TacBaseDlgC::SK_MEASURE_RECORD,
    TacBaseDlgC::SK_MEASURE,
    TacBaseDlgC::SK_RECORD,
    TacBaseDlgC::SK_EDM_MODE,
    TacBaseDlgC::SK_HZ_ZERO,
    // No field shows the current horizontal distance.
    0x3Fu & ~(1u << HORIZONTAL),
    true,
};

// Read from the status at each call, so a change made outside the page counts at once.
bool isAlternativeMode()
{
    return readStatusValue(STA_POINT_ID_MODE) != 0;
}

} // namespace

// Each field is bound to the address of a value in m_groups, so new values reach it without being
// copied into the page. The coordinate fields are numbered by row but grouped here by coordinate:
// 39, 40 and 41 are the current east, north and height, 42 to 44 the measured ones and 45 to 47
// the last ones.
TacBaseDlgC::TacBaseDlgC(IdT i_layoutBase, TacApplC* i_pAppl)
    : DispatchC(i_layoutBase, APPL_ID, LAYOUT, i_pAppl),
      m_slopeAdgs{{fieldId(31), &m_groups[SLOPE].m_measured, nullptr},
                  {fieldId(32), &m_groups[SLOPE].m_current, nullptr},
                  {fieldId(33), &m_groups[SLOPE].m_last, nullptr}},
      m_horizontalAdgs{{fieldId(34), &m_groups[HORIZONTAL].m_measured, nullptr},
                       {fieldId(35), &m_groups[HORIZONTAL].m_last, nullptr}},
      m_heightDiffAdgs{{fieldId(36), &m_groups[HEIGHT_DIFF].m_measured, nullptr},
                       {fieldId(37), &m_groups[HEIGHT_DIFF].m_current, nullptr},
                       {fieldId(38), &m_groups[HEIGHT_DIFF].m_last, nullptr}},
      m_eastAdgs{{fieldId(39), &m_groups[EAST].m_current, nullptr},
                 {fieldId(42), &m_groups[EAST].m_measured, nullptr},
                 {fieldId(45), &m_groups[EAST].m_last, nullptr}},
      m_northAdgs{{fieldId(40), &m_groups[NORTH].m_current, nullptr},
                  {fieldId(43), &m_groups[NORTH].m_measured, nullptr},
                  {fieldId(46), &m_groups[NORTH].m_last, nullptr}},
      m_heightAdgs{{fieldId(41), &m_groups[HEIGHT].m_current, nullptr},
                   {fieldId(44), &m_groups[HEIGHT].m_measured, nullptr},
                   {fieldId(47), &m_groups[HEIGHT].m_last, nullptr}},
      m_pointIdLabelAdg(fieldId(FIELD_POINT_ID_LABEL), &m_pointIdLabel, nullptr)
{
    static constexpr IdT SOFTKEYS[] = {
        SK_MEASURE_RECORD, SK_RECORD,      SK_MEASURE,  SK_NOTHING,   SK_EDM_MODE,
        SK_COMPENSATOR,    SK_PAGE_2800,   SK_PAGE_2700, SK_PAGE_2600, SK_EDM_SETUP,
        SK_HZ_ZERO,        SK_OFFSET,      SK_POINT_ID_MODE, SK_QUICK_CODE,
    };
    addPageSoftkeys(SOFTKEYS);
    if (i_pAppl != nullptr) {
        i_pAppl->registerDlg(this);
    }
    QUARLO_ASSERT(true == isValid());
}

TacBaseDlgC::~TacBaseDlgC()
{
    // Done in this body because the field members still exist here; they are destroyed right after
    // it.
    destroyView();
}

bool TacBaseDlgC::isValid() const
{
    bool bFields = MeasPageDlgC::isValid() && m_pointIdLabelAdg.isValid();
    // m_horizontalAdgs has only two entries, so the test for i == 2 must come before its index is
    // used.
    for (int i = 0; i < 3; ++i) {
        bFields = bFields && m_slopeAdgs[i].isValid() && m_heightDiffAdgs[i].isValid() && m_eastAdgs[i].isValid() &&
                  m_northAdgs[i].isValid() && m_heightAdgs[i].isValid() && (i == 2 || m_horizontalAdgs[i].isValid());
    }
    return bFields;
}

TacApplC* TacBaseDlgC::getTacAppl() const
{
    return static_cast<TacApplC*>(getAppl());
}

void TacBaseDlgC::onActivate()
{
    auto* const pTacAppl = dynamic_cast<TacApplC*>(YantelC::getInstance()->getActiveAppl());
    QUARLO_ASSERT(NULL!=pTacAppl);
    // Only the code text: its description and values stay, and the
    // instrument's values are not written. A code taken through TAC's own
    // start programs is pending: it goes whole with TAC's first point.
    if (pTacAppl != nullptr && pTacAppl->takeClearCode() && !getCseData()->isCodePending()) {
        getCseData()->setCodeText("");
    }
    MeasPageDlgC::onActivate();
}

void TacBaseDlgC::handleOtherKey(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt->getCode() == KeyEvtC::KC_ESC) {
        // Whole: a name left off would leave another code's values behind.
        getCseData()->clearCode();
    }
    MeasPageDlgC::handleOtherKey(i_pEvt, io_rpCmd);
}

// True means the key is dealt with, as for SK_NOTHING, which does nothing on purpose; false leaves
// it to the caller.
bool TacBaseDlgC::runOwnSoftkey(IdT i_softkey, CommandC*& io_rpCmd)
{
    switch (i_softkey) {
    case SK_NOTHING: return true;
    case SK_COMPENSATOR: answerDlgCmd(new IsdCompensatorC(), DlgCmdC::MD_OPEN, io_rpCmd); return true;
    case SK_PAGE_2600: replacePage(Tac1DlgC::LAYOUT_ID, true, io_rpCmd); return true;
    case SK_PAGE_2700: replacePage(Tac2DlgC::LAYOUT_ID, true, io_rpCmd); return true;
    case SK_PAGE_2800: replacePage(Tac3DlgC::LAYOUT_ID, true, io_rpCmd); return true;
    case SK_EDM_SETUP: answerApplCmd(new EdmSetupApplC(), ApplCmdC::MD_START, io_rpCmd); return true;
    case SK_OFFSET: fncStartOffset(io_rpCmd, APPL_ID); return true;
    case SK_POINT_ID_MODE: {
        answerNop(io_rpCmd);
        // The new mode is the opposite of the stored one: status 0 gives true, 1 is written, and
        // the label and id switch to the alternative.
        const bool bAlternative = !isAlternativeMode();
        olmetSetSysShort(STA_POINT_ID_MODE, bAlternative ? 1 : 0);
        showPointIdMode(bAlternative);
        return true;
    }
    default: return false;
    }
}

// Layout ids other than those of the second and third page give the first page, so the result is
// never null.
DialogAdgC* TacBaseDlgC::makePage(IdT i_layoutId)
{
    switch (i_layoutId) {
    case Tac2DlgC::LAYOUT_ID: return new Tac2DlgC(getTacAppl());
    case Tac3DlgC::LAYOUT_ID: return new Tac3DlgC(getTacAppl());
    default: return new Tac1DlgC(getTacAppl());
    }
}

// Names the system value behind the id field in the present mode, matching what showPointIdMode
// displays.
std::uint16_t TacBaseDlgC::shownPointIdValue() const
{
    return isAlternativeMode() ? SYS_ALTERNATIVE_POINT_ID : SYS_POINT_ID;
}

void TacBaseDlgC::showPointIdMode(bool i_bAlternative)
{
    m_pointIdLabel = RStringC(i_bAlternative ? TXT_ALTERNATIVE_POINT_ID : TXT_RUNNING_POINT_ID);
    // The id is passed as an argument, not as the format, so a percent sign in it stays plain
    // text.
    m_pointId.format("%s", SysTextS(i_bAlternative ? SYS_ALTERNATIVE_POINT_ID : SYS_POINT_ID).m_sz);
}

void TacBaseDlgC::leaveAlternativeMode()
{
    // The status is reset before the field is refilled with the running id; the alternative id
    // itself is left as it was.
    olmetSetSysShort(STA_POINT_ID_MODE, 0);
    showPointIdMode(false);
}

void TacBaseDlgC::reloadOwnValues()
{
    showPointIdMode(isAlternativeMode());
}

void TacBaseDlgC::advancePointId(bool i_bRecordKey)
{
    // An alternative id is the next one only for the record key: measure and
    // record goes back to the running id without writing it.
    if (isAlternativeMode()) {
        if (i_bRecordKey) {
            // This must come before leaveAlternativeMode, which overwrites m_pointId with the
            // running id; in the other order the running id would be stored as the alternative
            // one.
            writePointIdValue(SYS_ALTERNATIVE_POINT_ID, m_pointId);
        }
        leaveAlternativeMode();
    } else {
        MeasPageDlgC::advancePointId(i_bRecordKey);
    }
}

// Takes the two values that concern the alternative id and passes the rest to the base class. The
// result says whether the event counts as answered.
bool TacBaseDlgC::followPoolValue(std::uint32_t i_pool, std::uint16_t i_id)
{
    if (i_pool == POOL_STATUS && i_id == STA_POINT_ID_MODE) {
        // Shown afresh, but the event is not answered.
        showPointIdMode(isAlternativeMode());
        return false;
    }
    if (i_pool == POOL_SYSTEM && i_id == SYS_ALTERNATIVE_POINT_ID) {
        followPointIdValue(SYS_ALTERNATIVE_POINT_ID);
        return true;
    }
    return MeasPageDlgC::followPoolValue(i_pool, i_id);
}

// The page classes add no state; the layout id given to the base sets the numbers of their fields.
Tac1DlgC::Tac1DlgC(TacApplC* i_pAppl) : TacBaseDlgC(LAYOUT_ID, i_pAppl) {}
Tac1DlgC::~Tac1DlgC() = default;
bool Tac1DlgC::isValid() const
{
    return TacBaseDlgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

Tac2DlgC::Tac2DlgC(TacApplC* i_pAppl) : TacBaseDlgC(LAYOUT_ID, i_pAppl) {}
Tac2DlgC::~Tac2DlgC() = default;
bool Tac2DlgC::isValid() const
{
    // Beyond the base's field checks, the object must still report itself as a dialog widget.
    return TacBaseDlgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

// Built by makePage when SK_PAGE_2800 asks for this layout id; like the other pages it registers
// with the application in the base constructor.
Tac3DlgC::Tac3DlgC(TacApplC* i_pAppl) : TacBaseDlgC(LAYOUT_ID, i_pAppl) {}
Tac3DlgC::~Tac3DlgC() = default;
bool Tac3DlgC::isValid() const
{
    return TacBaseDlgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}
