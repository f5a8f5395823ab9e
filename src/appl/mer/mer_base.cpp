#include "appl/mer/mer_base.h"

#include <cmath>
#include <cstring>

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
#include "appl/hgt/hgt_appl.h"
#include "appl/isd/isd_dlg.h"
#include "appl/mer/mer_appl.h"
#include "appl/mer/mer_hz.h"
#include "appl/mer/mer_pages.h"
#include "appl/mer/mer_stn.h"
#include "appl/sto/sto_appl.h"
#include "appl/tac/tac_appl.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/inpopt.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/measrevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/pdataevt.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

constexpr std::uint32_t POOL_STATUS = 0;
constexpr std::uint32_t POOL_SYSTEM = 1;
constexpr std::int16_t KIND_HZ = 21;
constexpr std::int16_t KIND_V = 22;
constexpr AdgetC::IdT ADG_BUSY = 21;
constexpr std::int16_t MEAS_PROGRAM_CONTROL = 0;
// The quantities of the three groups, in the order of the fields.
constexpr std::uint16_t GROUP_VALUES[] = {31, 32, 33, 81, 82, 83};

// The one command of the page's softkeys and edited fields: the sender
// tells them apart.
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

} // namespace

MerBaseDlgC::MerBaseDlgC(IdT i_layoutBase, MeasRecC* i_pAppl)
    : MeasDispatchDlgC(i_layoutBase, APPL_ID, i_layoutBase, false),
      m_pAppl(i_pAppl),
      m_dHz(HUGE_VAL),
      m_dV(HUGE_VAL),
      m_groups{{HUGE_VAL, HUGE_VAL, HUGE_VAL}, {HUGE_VAL, HUGE_VAL, HUGE_VAL}, {HUGE_VAL, HUGE_VAL, HUGE_VAL},
               {HUGE_VAL, HUGE_VAL, HUGE_VAL}, {HUGE_VAL, HUGE_VAL, HUGE_VAL}, {HUGE_VAL, HUGE_VAL, HUGE_VAL}},
      m_dReflectorHeight(HUGE_VAL),
      m_dInstrumentHeight(HUGE_VAL),
      m_pointIdAdg(fieldId(FIELD_POINT_ID), &m_pointId, &pageCmd()),
      m_hzAdg(fieldId(FIELD_HZ), &m_dHz, nullptr, KIND_HZ),
      m_vAdg(fieldId(FIELD_V), &m_dV, nullptr, KIND_V),
      m_distanceAdgs{
      {fieldId(static_cast<IdT>(FIELD_FIRST_DISTANCE + 0)), &m_groups[0].m_measured, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_DISTANCE + 1)), &m_groups[0].m_current, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_DISTANCE + 2)), &m_groups[0].m_last, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_DISTANCE + 3)), &m_groups[1].m_measured, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_DISTANCE + 4)), &m_groups[1].m_current, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_DISTANCE + 5)), &m_groups[1].m_last, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_DISTANCE + 6)), &m_groups[2].m_measured, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_DISTANCE + 7)), &m_groups[2].m_current, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_DISTANCE + 8)), &m_groups[2].m_last, nullptr}},
      m_reflectorHeightAdg(fieldId(FIELD_REFLECTOR_HEIGHT), &m_dReflectorHeight, &pageCmd()),
      m_instrumentHeightAdg(fieldId(FIELD_INSTRUMENT_HEIGHT), &m_dInstrumentHeight, &pageCmd()),
      m_coordinateAdgs{
      {fieldId(static_cast<IdT>(FIELD_FIRST_COORDINATE + 0)), &m_groups[3].m_measured, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_COORDINATE + 1)), &m_groups[3].m_current, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_COORDINATE + 2)), &m_groups[3].m_last, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_COORDINATE + 3)), &m_groups[4].m_measured, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_COORDINATE + 4)), &m_groups[4].m_current, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_COORDINATE + 5)), &m_groups[4].m_last, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_COORDINATE + 6)), &m_groups[5].m_measured, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_COORDINATE + 7)), &m_groups[5].m_current, nullptr},
      {fieldId(static_cast<IdT>(FIELD_FIRST_COORDINATE + 8)), &m_groups[5].m_last, nullptr}},
      m_prismTypeAdg(fieldId(FIELD_PRISM_TYPE), &m_prismTypeText, nullptr),
      m_prismConstantAdg(fieldId(FIELD_PRISM_CONSTANT), &m_prismConstantText, nullptr),
      m_ppmAdg(fieldId(FIELD_PPM), &m_ppmText, nullptr)
{
    static constexpr IdT SOFTKEYS[] = {
        SK_SET_HZ,      SK_HZ_ZERO,     SK_HZ_ENTRY,    SK_COMPENSATOR,    SK_V_MODE,
        SK_LAYOUT_300,  SK_LAYOUT_400,  SK_LAYOUT_500,  SK_LAYOUT_600,     SK_HZ_DIR,
        SK_SECTOR_BEEP, SK_EDM_SETUP,   SK_EDM_MODE,    SK_REFLECTOR_HEIGHT, SK_INSTRUMENT_HEIGHT,
        SK_STATION,     SK_MEASURE_RECORD, SK_MEASURE,  SK_RECORD,         SK_TAC,
        SK_STAKE_OUT,   SK_HEIGHT_TRANSFER, SK_QUICK_CODE,
    };
    for (const IdT softkey : SOFTKEYS) {
        getSoftkeys().addSoftkey(fieldId(softkey), &pageCmd());
    }
    m_pointIdAdg.setInputOption(InputOptC::OPT_NO_STAR);
    if (getInstrumentClass() == 2) {
        getCodeEntryAdg().setInputOption(InputOptC::OPT_NO_STAR);
    }
    QUARLO_ASSERT(true == isValid());
}

MerBaseDlgC::~MerBaseDlgC()
{
    destroyView();
}

bool MerBaseDlgC::isValid() const
{
    bool bFields = m_pointIdAdg.isValid() && m_hzAdg.isValid() && m_vAdg.isValid() &&
                   m_reflectorHeightAdg.isValid() && m_instrumentHeightAdg.isValid() && m_prismTypeAdg.isValid() &&
                   m_prismConstantAdg.isValid() && m_ppmAdg.isValid() && getSoftkeys().isValid();
    for (int i = 0; i < 9; ++i) {
        bFields = bFields && m_distanceAdgs[i].isValid() && m_coordinateAdgs[i].isValid();
    }
    return DialogAdgC::isValid() && bFields && getWidgetType() == WidgetC::WDG_DIALOG;
}

void MerBaseDlgC::onActivate()
{
    reloadAll();
    CodingDlgC::onActivate();
}

void MerBaseDlgC::onDeactivate()
{
    CodingDlgC::onDeactivate();
}

void MerBaseDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr) {
        LiteCodingDlgC::handleKeyEvt(i_pEvt, io_rpCmd);
        return;
    }
    switch (i_pEvt->getCode()) {
    case KeyEvtC::KC_MEAS:
        measureOnly();
        answerNopUnlessAnswered(io_rpCmd);
        return;
    case KeyEvtC::KC_MEAS_REC:
        measureAndRecord();
        answerNopUnlessAnswered(io_rpCmd);
        return;
    case KeyEvtC::KC_FNC:
        answerDlgCmd(new FncDlgC(APPL_ID, APPL_ID), DlgCmdC::MD_OPEN, io_rpCmd);
        return;
    case KeyEvtC::KC_MENU:
        answerNopUnlessAnswered(io_rpCmd);
        return;
    default:
        LiteCodingDlgC::handleKeyEvt(i_pEvt, io_rpCmd);
        return;
    }
}

void MerBaseDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr) {
        return;
    }
    const auto* const pSender = dynamic_cast<const AdgetC*>(io_rpCmd->getSender());
    const int d = pSender != nullptr ? pSender->getId() - getLayoutBase() : -1;
    switch (d) {
    case FIELD_POINT_ID:
        writePointId();
        return;
    case FIELD_REFLECTOR_HEIGHT:
        writeDoubleValue(SYS_REFLECTOR_HEIGHT, m_dReflectorHeight);
        refreshDistances(false);
        return;
    case FIELD_INSTRUMENT_HEIGHT:
        writeDoubleValue(SYS_INSTRUMENT_HEIGHT, m_dInstrumentHeight);
        refreshDistances(false);
        return;
    case FIELD_SOFTKEYS:
        runSoftkey(static_cast<IdT>(getSoftkeys().getLastSoftkeyId() - getLayoutBase()), io_rpCmd);
        break;
    default:
        break;
    }
    CodingDlgC::handleUserCmd(io_rpCmd);
}

void MerBaseDlgC::runSoftkey(IdT i_softkey, CommandC*& io_rpCmd)
{
    switch (i_softkey) {
    case SK_QUICK_CODE: toggleQuickCoding(io_rpCmd); break;
    case SK_SET_HZ:
        answerDlgCmd(new SetHzDlgC(), DlgCmdC::MD_OPEN, io_rpCmd);
        refreshDistances(true);
        break;
    case SK_HZ_ZERO:
        answerNop(io_rpCmd);
        zeroHz();
        break;
    case SK_HZ_ENTRY:
        answerNop(io_rpCmd);
        enterHz();
        break;
    case SK_COMPENSATOR: answerDlgCmd(new IsdCompensatorC(), DlgCmdC::MD_OPEN, io_rpCmd); break;
    case SK_V_MODE: answerDlgCmd(new IsdVModeC(), DlgCmdC::MD_OPEN, io_rpCmd); break;
    case SK_LAYOUT_300: switchLayout(Mer1DlgC::LAYOUT_ID, io_rpCmd); break;
    case SK_LAYOUT_400: switchLayout(Mer2DlgC::LAYOUT_ID, io_rpCmd); break;
    case SK_LAYOUT_500: switchLayout(Mer3DlgC::LAYOUT_ID, io_rpCmd); break;
    case SK_LAYOUT_600: switchLayout(Mer4DlgC::LAYOUT_ID, io_rpCmd); break;
    case SK_HZ_DIR: answerDlgCmd(new IsdHzDirC(), DlgCmdC::MD_OPEN, io_rpCmd); break;
    case SK_SECTOR_BEEP: answerDlgCmd(new IsdSectorBeepC(), DlgCmdC::MD_OPEN, io_rpCmd); break;
    case SK_EDM_SETUP: answerApplCmd(new EdmSetupApplC(), ApplCmdC::MD_START, io_rpCmd); break;
    case SK_EDM_MODE:
        answerNop(io_rpCmd);
        fncSwitchEdmMode(APPL_ID, true, true);
        reloadAll();
        break;
    case SK_REFLECTOR_HEIGHT: answerDlgCmd(new IsdHrInputDlgC(), DlgCmdC::MD_OPEN, io_rpCmd); break;
    case SK_INSTRUMENT_HEIGHT: answerDlgCmd(new IsdHiInputDlgC(), DlgCmdC::MD_OPEN, io_rpCmd); break;
    case SK_STATION: answerDlgCmd(new MerStationInputDlgC(m_pAppl), DlgCmdC::MD_OPEN, io_rpCmd); break;
    case SK_MEASURE_RECORD:
        answerNop(io_rpCmd);
        measureAndRecord();
        break;
    case SK_MEASURE:
        answerNop(io_rpCmd);
        measureOnly();
        break;
    case SK_RECORD:
        answerNop(io_rpCmd);
        recordOnly();
        break;
    case SK_TAC: answerApplCmd(new TacApplC(), ApplCmdC::MD_START, io_rpCmd); break;
    case SK_STAKE_OUT: answerApplCmd(new StakeOutApplC(), ApplCmdC::MD_START, io_rpCmd); break;
    case SK_HEIGHT_TRANSFER: answerApplCmd(new HgtApplC(0, 1), ApplCmdC::MD_START, io_rpCmd); break;
    default: break;
    }
}

void MerBaseDlgC::switchLayout(IdT i_layoutId, CommandC*& io_rpCmd)
{
    const DialogAdgC* const pActive = m_pAppl != nullptr ? m_pAppl->getActiveDlg() : nullptr;
    if (pActive != nullptr && pActive->getId() == i_layoutId) {
        if (i_layoutId != Mer3DlgC::LAYOUT_ID) {
            olmetBeepAlarm();
        }
        answerNop(io_rpCmd);
        return;
    }
    answerDlgCmd(MeasRecC::makePage(i_layoutId, m_pAppl), DlgCmdC::MD_REPLACE, io_rpCmd);
}

void MerBaseDlgC::zeroHz()
{
    InfoMsg6500C question;
    if (question.runModal() == 1) {
        BusyStateAdgC busy(ADG_BUSY);
        busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
        setHz(0.0);
    }
    refreshDistances(true);
}

void MerBaseDlgC::enterHz()
{
    MerHzEntryMsgC entry(m_dHz);
    if (entry.runModal() == 1) {
        setHz(entry.getHz());
    }
}

bool MerBaseDlgC::setHz(double i_hz)
{
    clearDistance();
    if (olmetSetSysDouble(SYS_HZ, i_hz, 0) != RC_OK) {
        olmetBeepAlarm();
        return false;
    }
    writeStatusValue(STA_FACE_OF_ORIENTATION, readStatusValue(STA_FACE));
    writeDoubleValue(SYS_ORIENTATION, i_hz);
    return true;
}

bool MerBaseDlgC::isDistanceValid() const
{
    return m_pAppl != nullptr && m_pAppl->isDistanceValid();
}

void MerBaseDlgC::setDistanceValid(bool i_bValid)
{
    if (m_pAppl != nullptr) {
        m_pAppl->setDistanceValid(i_bValid);
    }
}

void MerBaseDlgC::readGroups(std::int16_t i_mode, bool i_bMeasured)
{
    for (int i = 0; i < NOF_GROUPS; ++i) {
        const double value = readValue(GROUP_VALUES[i], i_mode);
        (i_bMeasured ? m_groups[i].m_measured : m_groups[i].m_current) = value;
    }
}

void MerBaseDlgC::clearGroups(bool i_bMeasured)
{
    for (GroupS& group : m_groups) {
        (i_bMeasured ? group.m_measured : group.m_current) = HUGE_VAL;
    }
}

void MerBaseDlgC::readAngles()
{
    m_dHz = readValue(SYS_HZ, READ_MODE_STORED);
    m_dV = readValue(SYS_V, READ_MODE_STORED);
    if (readStatusValue(STA_DISTANCE_AVAILABLE) == 1 && isDistanceValid()) {
        readGroups(READ_MODE_STORED, false);
    } else {
        clearGroups(false);
    }
}

void MerBaseDlgC::refreshDistances(bool i_bReloadLast)
{
    const std::int16_t distance = readStatusValue(STA_DISTANCE_AVAILABLE);
    if (distance == 1 && isDistanceValid()) {
        readGroups(READ_MODE_PLAIN, true);
        for (GroupS& group : m_groups) {
            group.m_last = group.m_measured;
        }
        refreshFields();
    } else {
        clearGroups(true);
        if (i_bReloadLast) {
            for (int i = 0; i < NOF_GROUPS; ++i) {
                m_groups[i].m_last = distance != 0 ? readValue(GROUP_VALUES[i], READ_MODE_PLAIN) : HUGE_VAL;
            }
        }
    }
    refreshPendingMarker();
}

void MerBaseDlgC::refreshDistanceState()
{
    setDistanceValid(readStatusValue(STA_DISTANCE_AVAILABLE) == 1);
    refreshDistances(true);
    readAngles();
}

void MerBaseDlgC::reloadPrism()
{
    formatThousandths(readValue(SYS_PRISM_CONSTANT, READ_MODE_STORED), m_prismConstantText);
    m_prismTypeText = getPrismTypeText(-1);
}

void MerBaseDlgC::reloadAll()
{
    if (m_pAppl != nullptr) {
        m_pAppl->storeLayoutSetting(getLayoutBase());
    }
    m_pointId.format("%s", SysTextS(SYS_POINT_ID).m_sz);
    m_dReflectorHeight = readValue(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED);
    m_dInstrumentHeight = readValue(SYS_INSTRUMENT_HEIGHT, READ_MODE_STORED);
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

void MerBaseDlgC::writePointId()
{
    char text[CseDataC::TEXT_SIZE] = {};
    m_pointId.getString(text, sizeof text);
    const RcT rc = olmetSetSysString(SYS_POINT_ID, text);
    QUARLO_ASSERT(RC_OK == rc);
}

void MerBaseDlgC::followStatusAfterRecord()
{
    setDistanceValid(readStatusValue(STA_DISTANCE_AVAILABLE) == 1);
    if (readStatusValue(STA_MEASURING) == 0) {
        setDistanceValid(false);
    }
}

void MerBaseDlgC::measureOnly()
{
    MeasRecordKeysT<MerBaseDlgC>::measureOnly(*this, APPL_ID);
}

void MerBaseDlgC::measureAndRecord()
{
    MeasRecordKeysT<MerBaseDlgC>::measureAndRecord(*this, APPL_ID, APPL_ID);
}

void MerBaseDlgC::recordOnly()
{
    MeasRecordKeysT<MerBaseDlgC>::recordOnly(*this, APPL_ID, APPL_ID);
}

void MerBaseDlgC::handleMeasurementEvt(MeasurementEvtC* /*i_pEvt*/, CommandC*& io_rpCmd)
{
    readAngles();
    const std::int16_t edmMode = readStatusValue(STA_EDM_MODE);
    if (edmMode == 5 || edmMode == 9) {
        refreshDistances(false);
    }
    answerNopUnlessAnswered(io_rpCmd);
}

void MerBaseDlgC::handlePoolDataEvt(PoolDataEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr) {
        return;
    }
    const std::uint32_t pool = i_pEvt->getPoolId();
    const std::uint16_t id = i_pEvt->getDataId();
    if (pool == POOL_STATUS && id == STA_DISTANCE_AVAILABLE) {
        const std::int16_t distance = readStatusValue(STA_DISTANCE_AVAILABLE);
        setDistanceValid(distance != 0);
        refreshDistances(distance == 0);
        readAngles();
    } else if (pool == POOL_STATUS && id == STA_EDM_MODE) {
        updateEdmModeSettings(true);
        m_dReflectorHeight = readValue(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED);
        reloadPrism();
    } else if (pool == POOL_SYSTEM && id == SYS_POINT_ID) {
        normalizeNumericTextParam(SYS_POINT_ID);
        m_pointId.format("%s", SysTextS(SYS_POINT_ID).m_sz);
    } else if (pool == POOL_SYSTEM && id == SYS_REFLECTOR_HEIGHT) {
        m_dReflectorHeight = readValue(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED);
        refreshDistances(false);
    } else if (pool == POOL_SYSTEM && id == SYS_INSTRUMENT_HEIGHT) {
        m_dInstrumentHeight = readValue(SYS_INSTRUMENT_HEIGHT, READ_MODE_STORED);
    } else {
        return;
    }
    io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
}
