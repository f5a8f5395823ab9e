#include "appl/dam/dam_fbook.h"

#include <cmath>
#include <memory>

#include "appl/com/com_prog.h"
#include "appl/dam/dam_appl.h"
#include "appl/dam/dam_d80.h"
#include "appl/dam/dam_meas.h"
#include "lib_fld/fs_fact.h"
#include "lib_fld/fs_fbook.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/nopcmd.h"
#include "plat/debug.h"

namespace {

constexpr std::uint8_t APPL_MEASURE_RECORD = 'd';
constexpr std::uint8_t APPL_THREE_PAGES = 'k';
constexpr std::uint8_t APPL_FREE_STATION = 'i';
constexpr std::uint8_t APPL_HEIGHT_TRANSFER = '{';
constexpr std::uint8_t SUBAPPL_ORIENTATION = 'g';

// Angle value kinds: converted as Hz, as V.
constexpr std::int16_t KIND_HZ = 21;
constexpr std::int16_t KIND_V = 22;

AdgetC::IdT own(AdgetC::IdT i_layoutId, int i_n)
{
    return static_cast<AdgetC::IdT>(i_layoutId + i_n);
}

} // namespace

DamEvd38DlgC::DamEvd38DlgC(DamApplC* i_pAppl)
    : DamEvd3XDlgC(DLG_ID, i_pAppl, NO_SOFTKEY),
      m_title(TXT_TITLE),
      m_titleAdg(own(DLG_ID, 8), &m_title, nullptr),
      m_ptIdAdg(own(DLG_ID, 9), &m_ptId, nullptr),
      m_eastAdg(own(DLG_ID, 10), &m_dEast, nullptr),
      m_northAdg(own(DLG_ID, 11), &m_dNorth, nullptr),
      m_heightAdg(own(DLG_ID, 12), &m_dHeight, nullptr),
      m_instrHeightAdg(own(DLG_ID, 13), &m_dInstrHeight, nullptr),
      m_codeAdg(own(DLG_ID, 14), &m_code, nullptr)
{
    QUARLO_ASSERT(true == isValid());
}

DamEvd38DlgC::~DamEvd38DlgC() = default;

bool DamEvd38DlgC::isValid() const
{
    return DamEvd3XDlgC::isValid() && m_titleAdg.isValid() && m_ptIdAdg.isValid() && m_eastAdg.isValid() &&
           m_northAdg.isValid() && m_heightAdg.isValid() && m_instrHeightAdg.isValid() && m_codeAdg.isValid();
}

void DamEvd38DlgC::fillFields(const FSAddressC& i_address)
{
    FSStationC station;
    if (!QUARLO_ASSERT(station.restore(i_address))) {
        m_title.format("%s", "");
        m_ptId = WStringC();
        m_code = WStringC();
        m_dEast = m_dNorth = m_dHeight = m_dInstrHeight = HUGE_VAL;
        return;
    }
    m_title.setTxtId(TXT_TITLE);
    m_ptId.format("%s", station.getPtId());
    m_code.format("%s", station.getCode());
    m_dEast = station.getEast();
    m_dNorth = station.getNorth();
    m_dHeight = station.getHeight();
    m_dInstrHeight = station.getInstrHeight();
}

DamEvd34DlgC::DamEvd34DlgC(DamApplC* i_pAppl)
    : DamEvd3XDlgC(DLG_ID, i_pAppl, SK_DELETE),
      m_title(TXT_TITLE),
      m_titleAdg(own(DLG_ID, 8), &m_title, nullptr),
      m_ptIdAdg(own(DLG_ID, 9), &m_ptId, nullptr),
      m_hzAdg(own(DLG_ID, 10), &m_dHz, nullptr, KIND_HZ),
      m_vAdg(own(DLG_ID, 11), &m_dV, nullptr, KIND_V),
      m_reflHeightAdg(own(DLG_ID, 12), &m_dReflHeight, nullptr),
      m_slopeDistAdg(own(DLG_ID, 13), &m_dSlopeDist, nullptr),
      m_horizDistAdg(own(DLG_ID, 14), &m_dHorizDist, nullptr),
      m_heightDiffAdg(own(DLG_ID, 15), &m_dHeightDiff, nullptr),
      m_eastAdg(own(DLG_ID, 16), &m_dEast, nullptr),
      m_northAdg(own(DLG_ID, 17), &m_dNorth, nullptr),
      m_heightAdg(own(DLG_ID, 18), &m_dHeight, nullptr)
{
    QUARLO_ASSERT(true == isValid());
}

DamEvd34DlgC::~DamEvd34DlgC() = default;

bool DamEvd34DlgC::isValid() const
{
    return DamEvd3XDlgC::isValid() && m_titleAdg.isValid() && m_ptIdAdg.isValid() && m_hzAdg.isValid() &&
           m_vAdg.isValid() && m_reflHeightAdg.isValid() && m_slopeDistAdg.isValid() && m_horizDistAdg.isValid() &&
           m_heightDiffAdg.isValid() && m_eastAdg.isValid() && m_northAdg.isValid() && m_heightAdg.isValid();
}

void DamEvd34DlgC::fillFields(const FSAddressC& i_address)
{
    FSMeasurementC meas;
    m_dEast = m_dNorth = m_dHeight = HUGE_VAL;
    if (!QUARLO_ASSERT(meas.restore(i_address))) {
        m_title.format("%s", "");
        m_ptId = WStringC();
        m_dHz = m_dV = m_dReflHeight = m_dSlopeDist = m_dHorizDist = m_dHeightDiff = HUGE_VAL;
        return;
    }
    // Set orientation and the programs that compute the station from their
    // measurements store no target coordinates worth showing.
    const bool bOrientation = meas.getSubApplicationId() == SUBAPPL_ORIENTATION;
    const bool bStationProgram =
        meas.getApplicationId() == APPL_FREE_STATION || meas.getApplicationId() == APPL_HEIGHT_TRANSFER;
    m_title.setTxtId(bOrientation ? TXT_TITLE_ORIENTATION : TXT_TITLE);
    m_ptId.format("%s", meas.getPtId());
    m_dHz = meas.getHz();
    m_dV = meas.getV();
    m_dReflHeight = meas.getReflectorHeight();
    m_dSlopeDist = meas.getSlopeDist();
    m_dHorizDist = meas.getHorizDist();
    m_dHeightDiff = meas.getHeightDiff();
    if (!bOrientation && !bStationProgram) {
        m_dEast = meas.getEast();
        m_dNorth = meas.getNorth();
        m_dHeight = meas.getHeight();
    }
}

void DamEvd34DlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType() == CommandC::CMD_USER)) {
        return;
    }
    if (pressedSoftkey(io_rpCmd) == SK_DELETE) {
        damDeleteCurrent(m_pAppl, true, io_rpCmd);
        return;
    }
    DamEvd3XDlgC::handleUserCmd(io_rpCmd);
}

void damDeleteCurrent(DamApplC* i_pAppl, bool i_bAsk, CommandC*& io_rpCmd)
{
    std::unique_ptr<FSItemC> pRecord(FSRecordFactoryC::create(i_pAppl->getCurrentRecord()));
    auto* const pStored = dynamic_cast<FSRecordC*>(pRecord.get());
    if (!QUARLO_ASSERT(pStored != nullptr)) {
        return;
    }
    if (i_bAsk) {
        DamConfirmDeleteDlgC question;
        if (question.runModal() != 1) {
            delete io_rpCmd;
            io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
            return;
        }
    }
    bool bLeft = true;
    const std::uint8_t applId = pStored->getApplicationId();
    if (applId == APPL_MEASURE_RECORD || applId == APPL_THREE_PAGES) {
        pStored->logDelete();
        DamRecDeletedDlgC done;
        done.runModal();
        bLeft = i_pAppl->refreshAfterDelete();
    } else {
        DamNotDeletableDlgC refused;
        refused.runModal();
    }
    if (bLeft) {
        bLeft = i_pAppl->stepRecord(io_rpCmd, false);
    }
    if (!bLeft) {
        answerDlgCmd(new DamEvd31DlgC(i_pAppl), DlgCmdC::MD_REPLACE, io_rpCmd);
    }
}
