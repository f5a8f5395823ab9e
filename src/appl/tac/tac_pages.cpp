#include "appl/tac/tac_pages.h"

#include <cmath>

#include "appl/com/com_fnc.h"
#include "appl/com/com_fncdlg.h"
#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_measkeys.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/com/cse_data.h"
#include "appl/com/unittext.h"
#include "appl/esu/esu_appl.h"
#include "appl/isd/isd_dlg.h"
#include "appl/mer/mer_base.h"
#include "appl/tac/tac_appl.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/inpopt.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/measrevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/pdataevt.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "mmii/yantel.h"
#include "plat/debug.h"

namespace {

constexpr std::uint32_t POOL_STATUS = 0;
constexpr std::uint32_t POOL_SYSTEM = 1;
constexpr std::int16_t KIND_HZ = 21;
constexpr std::int16_t KIND_V = 22;
constexpr AdgetC::IdT ADG_BUSY = 21;
constexpr UIDescriptionC::TxtIdT TXT_RUNNING_POINT_ID = 135;
constexpr UIDescriptionC::TxtIdT TXT_ALTERNATIVE_POINT_ID = 136;
// Switching the EDM mode goes as measure and record's.
constexpr char EDM_APPL_ID = 'd';
constexpr std::uint16_t GROUP_VALUES[] = {31, 32, 33, 81, 82, 83};
enum GroupE { SLOPE, HORIZONTAL, HEIGHT_DIFF, EAST, NORTH, HEIGHT };

UserCmdC& pageCmd()
{
    static UserCmdC s_cmd(UserCmdC::CMD_USER, CommandC::ID_UNKNOWN);
    return s_cmd;
}

double readValue(std::uint16_t i_id, std::int16_t i_mode)
{
    double display = 0.0;
    double value = HUGE_VAL;
    if (!readMeasuredValue(static_cast<std::int16_t>(i_id), i_mode, &display, &value)) {
        value = HUGE_VAL;
    }
    return value;
}

bool isAlternativeMode()
{
    return readStatusValue(STA_POINT_ID_MODE) != 0;
}

void writeText(std::uint16_t i_id, const WStringC& i_text)
{
    char text[CseDataC::TEXT_SIZE] = {};
    i_text.getString(text, sizeof text);
    const RcT retval = olmetSetSysString(i_id, text);
    QUARLO_ASSERT(RC_OK == retval);
}

} // namespace

TacBaseDlgC::TacBaseDlgC(IdT i_layoutBase, TacApplC* i_pAppl)
    : MeasDispatchDlgC(i_layoutBase, APPL_ID, i_layoutBase, false),
      m_pAppl(i_pAppl),
      m_layoutBase(i_layoutBase),
      m_dHz(HUGE_VAL),
      m_dV(HUGE_VAL),
      m_groups{{HUGE_VAL, HUGE_VAL, HUGE_VAL}, {HUGE_VAL, HUGE_VAL, HUGE_VAL}, {HUGE_VAL, HUGE_VAL, HUGE_VAL},
               {HUGE_VAL, HUGE_VAL, HUGE_VAL}, {HUGE_VAL, HUGE_VAL, HUGE_VAL}, {HUGE_VAL, HUGE_VAL, HUGE_VAL}},
      m_dReflectorHeight(HUGE_VAL),
      m_pointIdAdg(fieldId(FIELD_POINT_ID), &m_pointId, &pageCmd()),
      m_hzAdg(fieldId(FIELD_HZ), &m_dHz, nullptr, KIND_HZ),
      m_vAdg(fieldId(FIELD_V), &m_dV, nullptr, KIND_V),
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
      m_reflectorHeightAdg(fieldId(FIELD_REFLECTOR_HEIGHT), &m_dReflectorHeight, &pageCmd()),
      m_prismTypeAdg(fieldId(FIELD_PRISM_TYPE), &m_prismTypeText, nullptr),
      m_prismConstantAdg(fieldId(FIELD_PRISM_CONSTANT), &m_prismConstantText, nullptr),
      m_ppmAdg(fieldId(FIELD_PPM), &m_ppmText, nullptr),
      m_pointIdLabelAdg(fieldId(FIELD_POINT_ID_LABEL), &m_pointIdLabel, nullptr)
{
    static constexpr IdT SOFTKEYS[] = {
        SK_MEASURE_RECORD, SK_RECORD,      SK_MEASURE,  SK_NOTHING,   SK_EDM_MODE,
        SK_COMPENSATOR,    SK_PAGE_2800,   SK_PAGE_2700, SK_PAGE_2600, SK_EDM_SETUP,
        SK_HZ_ZERO,        SK_OFFSET,      SK_POINT_ID_MODE, SK_QUICK_CODE,
    };
    for (const IdT softkey : SOFTKEYS) {
        getSoftkeys().addSoftkey(fieldId(softkey), &pageCmd());
    }
    m_pointIdAdg.setInputOption(InputOptC::OPT_NO_STAR);
    if (m_pAppl != nullptr) {
        m_pAppl->registerDlg(this);
    }
    QUARLO_ASSERT(true == isValid());
}

TacBaseDlgC::~TacBaseDlgC()
{
    destroyView();
}

bool TacBaseDlgC::isValid() const
{
    bool bFields = m_pointIdAdg.isValid() && m_hzAdg.isValid() && m_vAdg.isValid() &&
                   m_reflectorHeightAdg.isValid() && m_prismTypeAdg.isValid() && m_prismConstantAdg.isValid() &&
                   m_ppmAdg.isValid() && m_pointIdLabelAdg.isValid() && getSoftkeys().isValid();
    for (int i = 0; i < 3; ++i) {
        bFields = bFields && m_slopeAdgs[i].isValid() && m_heightDiffAdgs[i].isValid() && m_eastAdgs[i].isValid() &&
                  m_northAdgs[i].isValid() && m_heightAdgs[i].isValid() && (i == 2 || m_horizontalAdgs[i].isValid());
    }
    return DialogAdgC::isValid() && bFields && getWidgetType() == WidgetC::WDG_DIALOG;
}

void TacBaseDlgC::onActivate()
{
    auto* const pTacAppl = dynamic_cast<TacApplC*>(YantelC::getInstance()->getActiveAppl());
    QUARLO_ASSERT(NULL!=pTacAppl);
    if (pTacAppl != nullptr && pTacAppl->takeClearCode()) {
        // Only the code text: its description and values stay, and the
        // instrument's values are not written.
        getCseData()->setCodeText("");
    }
    reloadAll();
    CodingDlgC::onActivate();
}

void TacBaseDlgC::onDeactivate()
{
    CodingDlgC::onDeactivate();
}

void TacBaseDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr) {
        LiteCodingDlgC::handleKeyEvt(i_pEvt, io_rpCmd);
        return;
    }
    switch (i_pEvt->getCode()) {
    case KeyEvtC::KC_ESC:
        writeTextValue(SYS_CODE, "");
        writeTextValue(SYS_DESCRIPTION, "");
        getCseData()->setCodeText("");
        getCseData()->setDescriptionText("");
        LiteCodingDlgC::handleKeyEvt(i_pEvt, io_rpCmd);
        return;
    case KeyEvtC::KC_MEAS:
        measureOnly();
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
        return;
    case KeyEvtC::KC_MEAS_REC:
        measureAndRecord();
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
        return;
    case KeyEvtC::KC_FNC:
        answerDlgCmd(new FncDlgC(APPL_ID, APPL_ID), DlgCmdC::MD_OPEN, io_rpCmd);
        return;
    default:
        LiteCodingDlgC::handleKeyEvt(i_pEvt, io_rpCmd);
        return;
    }
}

void TacBaseDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr) {
        return;
    }
    const auto* const pSender = dynamic_cast<const AdgetC*>(io_rpCmd->getSender());
    const int d = pSender != nullptr ? pSender->getId() - m_layoutBase : -1;
    switch (d) {
    case FIELD_POINT_ID:
        writeText(isAlternativeMode() ? SYS_ALTERNATIVE_POINT_ID : SYS_POINT_ID, m_pointId);
        return;
    case FIELD_REFLECTOR_HEIGHT:
        writeDoubleValue(SYS_REFLECTOR_HEIGHT, m_dReflectorHeight);
        refreshDistances(false);
        return;
    case FIELD_SOFTKEYS:
        if (runSoftkey(static_cast<IdT>(getSoftkeys().getLastSoftkeyId() - m_layoutBase), io_rpCmd)) {
            return;
        }
        break;
    default:
        break;
    }
    CodingDlgC::handleUserCmd(io_rpCmd);
}

bool TacBaseDlgC::runSoftkey(IdT i_softkey, CommandC*& io_rpCmd)
{
    switch (i_softkey) {
    case SK_QUICK_CODE: toggleQuickCoding(io_rpCmd); return true;
    case SK_MEASURE_RECORD: answerNop(io_rpCmd), measureAndRecord(); return true;
    case SK_RECORD: answerNop(io_rpCmd), recordOnly(); return true;
    case SK_MEASURE: answerNop(io_rpCmd), measureOnly(); return true;
    case SK_NOTHING: return true;
    case SK_EDM_MODE:
        answerNop(io_rpCmd);
        fncSwitchEdmMode(EDM_APPL_ID, true, true);
        reloadAll();
        return true;
    case SK_COMPENSATOR: answerDlgCmd(new IsdCompensatorC(), DlgCmdC::MD_OPEN, io_rpCmd); return true;
    case SK_PAGE_2600: switchPage(Tac1DlgC::LAYOUT_ID, io_rpCmd); return true;
    case SK_PAGE_2700: switchPage(Tac2DlgC::LAYOUT_ID, io_rpCmd); return true;
    case SK_PAGE_2800: switchPage(Tac3DlgC::LAYOUT_ID, io_rpCmd); return true;
    case SK_EDM_SETUP: answerApplCmd(new EdmSetupApplC(), ApplCmdC::MD_START, io_rpCmd); return true;
    case SK_HZ_ZERO: {
        answerNop(io_rpCmd);
        InfoMsg6500C question;
        if (question.runModal() == 1) {
            BusyStateAdgC busy(ADG_BUSY);
            busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
            MerBaseDlgC::setHz(0.0);
        }
        refreshDistances(true);
        return true;
    }
    case SK_OFFSET: fncStartOffset(io_rpCmd, APPL_ID); return true;
    case SK_POINT_ID_MODE: {
        answerNop(io_rpCmd);
        const bool bAlternative = !isAlternativeMode();
        olmetSetSysShort(STA_POINT_ID_MODE, bAlternative ? 1 : 0);
        showPointIdMode(bAlternative);
        return true;
    }
    default: return false;
    }
}

void TacBaseDlgC::switchPage(IdT i_layoutId, CommandC*& io_rpCmd)
{
    const DialogAdgC* const pActive = m_pAppl != nullptr ? m_pAppl->getActiveDlg() : nullptr;
    if (pActive != nullptr && pActive->getId() == i_layoutId) {
        olmetBeepAlarm();
        answerNop(io_rpCmd);
        return;
    }
    TacBaseDlgC* pPage = nullptr;
    switch (i_layoutId) {
    case Tac2DlgC::LAYOUT_ID: pPage = new Tac2DlgC(m_pAppl); break;
    case Tac3DlgC::LAYOUT_ID: pPage = new Tac3DlgC(m_pAppl); break;
    default: pPage = new Tac1DlgC(m_pAppl); break;
    }
    answerDlgCmd(pPage, DlgCmdC::MD_REPLACE, io_rpCmd);
}

void TacBaseDlgC::showPointIdMode(bool i_bAlternative)
{
    m_pointIdLabel = RStringC(i_bAlternative ? TXT_ALTERNATIVE_POINT_ID : TXT_RUNNING_POINT_ID);
    m_pointId.format("%s", SysTextS(i_bAlternative ? SYS_ALTERNATIVE_POINT_ID : SYS_POINT_ID).m_sz);
}

void TacBaseDlgC::leaveAlternativeMode()
{
    olmetSetSysShort(STA_POINT_ID_MODE, 0);
    showPointIdMode(false);
}

void TacBaseDlgC::writeRunningPointId()
{
    writeText(SYS_POINT_ID, m_pointId);
}

bool TacBaseDlgC::isDistanceValid() const
{
    return m_pAppl != nullptr && m_pAppl->isDistanceValid();
}

void TacBaseDlgC::setDistanceValid(bool i_bValid)
{
    if (m_pAppl != nullptr) {
        m_pAppl->setDistanceValid(i_bValid);
    }
}

void TacBaseDlgC::readAngles()
{
    m_dHz = readValue(SYS_HZ, READ_MODE_STORED);
    m_dV = readValue(SYS_V, READ_MODE_STORED);
    const bool bDistance = readStatusValue(STA_DISTANCE_AVAILABLE) == 1 && isDistanceValid();
    for (const int group : {SLOPE, HEIGHT_DIFF, EAST, NORTH, HEIGHT}) {
        m_groups[group].m_current = bDistance ? readValue(GROUP_VALUES[group], READ_MODE_STORED) : HUGE_VAL;
    }
}

void TacBaseDlgC::refreshDistances(bool i_bReloadLast)
{
    const std::int16_t distance = readStatusValue(STA_DISTANCE_AVAILABLE);
    if (distance == 1 && isDistanceValid()) {
        for (int i = 0; i < NOF_GROUPS; ++i) {
            m_groups[i].m_measured = readValue(GROUP_VALUES[i], READ_MODE_PLAIN);
            m_groups[i].m_last = m_groups[i].m_measured;
        }
        refreshFields();
    } else {
        for (int i = 0; i < NOF_GROUPS; ++i) {
            m_groups[i].m_measured = HUGE_VAL;
            m_groups[i].m_current = HUGE_VAL;
            if (i_bReloadLast) {
                m_groups[i].m_last = distance != 0 ? readValue(GROUP_VALUES[i], READ_MODE_PLAIN) : HUGE_VAL;
            }
        }
    }
    refreshPendingMarker();
}

void TacBaseDlgC::reloadPrism()
{
    formatThousandths(readValue(SYS_PRISM_CONSTANT, READ_MODE_STORED), m_prismConstantText);
    m_prismTypeText = getPrismTypeText(-1);
}

void TacBaseDlgC::reloadAll()
{
    showPointIdMode(isAlternativeMode());
    m_dReflectorHeight = readValue(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED);
    reloadPrism();
    formatWholeNumber(readValue(SYS_ATMOS_PPM, READ_MODE_STORED) + readValue(SYS_INDIVIDUAL_PPM, READ_MODE_STORED),
                      m_ppmText);
    if (readStatusValue(STA_DISTANCE_AVAILABLE) == 0) {
        setDistanceValid(false);
    }
    olmetMeasStub();
    refreshDistances(true);
    readAngles();
}

void TacBaseDlgC::followStatusAfterRecord()
{
    setDistanceValid(readStatusValue(STA_DISTANCE_AVAILABLE) == 1);
    if (readStatusValue(STA_MEASURING) == 0) {
        setDistanceValid(false);
    }
}

void TacBaseDlgC::measureOnly()
{
    MeasRecordKeysT<TacBaseDlgC>::measureOnly(*this, APPL_ID);
}

void TacBaseDlgC::measureAndRecord()
{
    MeasRecordKeysT<TacBaseDlgC>::measureAndRecord(*this, APPL_ID, EDM_APPL_ID);
}

void TacBaseDlgC::recordOnly()
{
    MeasRecordKeysT<TacBaseDlgC>::recordOnly(*this, APPL_ID, EDM_APPL_ID);
}

void TacBaseDlgC::advancePointId(bool i_bRecordKey)
{
    // An alternative id is the next one only for the record key: measure and
    // record goes back to the running id without writing it.
    if (isAlternativeMode()) {
        if (i_bRecordKey) {
            writeText(SYS_ALTERNATIVE_POINT_ID, m_pointId);
        }
        leaveAlternativeMode();
    } else {
        writeRunningPointId();
    }
}

void TacBaseDlgC::handleMeasurementEvt(MeasurementEvtC* /*i_pEvt*/, CommandC*& io_rpCmd)
{
    readAngles();
    const std::int16_t edmMode = readStatusValue(STA_EDM_MODE);
    if (edmMode == 5 || edmMode == 9) {
        refreshDistances(false);
    }
    answerNopUnlessAnswered(io_rpCmd);
}

void TacBaseDlgC::handlePoolDataEvt(PoolDataEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr) {
        return;
    }
    const std::uint32_t pool = i_pEvt->getPoolId();
    const std::uint16_t id = i_pEvt->getDataId();
    if (pool == POOL_STATUS && id == STA_POINT_ID_MODE) {
        showPointIdMode(isAlternativeMode());
        return;
    }
    if (pool == POOL_STATUS && id == STA_EDM_MODE) {
        updateEdmModeSettings(true);
        m_dReflectorHeight = readValue(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED);
        reloadPrism();
    } else if (pool == POOL_SYSTEM && id == SYS_POINT_ID) {
        normalizeNumericTextParam(SYS_POINT_ID);
        if (!isAlternativeMode()) {
            m_pointId.format("%s", SysTextS(SYS_POINT_ID).m_sz);
        }
    } else if (pool == POOL_SYSTEM && id == SYS_REFLECTOR_HEIGHT) {
        m_dReflectorHeight = readValue(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED);
        refreshDistances(false);
    } else if (pool == POOL_SYSTEM && id == SYS_ALTERNATIVE_POINT_ID) {
        normalizeNumericTextParam(SYS_ALTERNATIVE_POINT_ID);
        if (isAlternativeMode()) {
            m_pointId.format("%s", SysTextS(SYS_ALTERNATIVE_POINT_ID).m_sz);
        }
    } else {
        return;
    }
    io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
}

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
    return TacBaseDlgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

Tac3DlgC::Tac3DlgC(TacApplC* i_pAppl) : TacBaseDlgC(LAYOUT_ID, i_pAppl) {}
Tac3DlgC::~Tac3DlgC() = default;
bool Tac3DlgC::isValid() const
{
    return TacBaseDlgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}
