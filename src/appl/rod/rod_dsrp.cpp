/*
 * Supplies the stake-out part of a result viewer: it copies the current record into members whose
 * addresses the fields were given, and blanks those members again.
 */
#include "appl/rod/rod_dsrp.h"

#include "plat/debug.h"

namespace {

constexpr RodResultViewDlgC::IdsS IDS = {
    RodSRPDlgC::DIALOG_ID, RodSRPDlgC::ADG_PAGE, RodSRPDlgC::ADG_CHAINAGE, RodSRPDlgC::ADG_OFFSET,
    RodSRPDlgC::ADG_SOFTKEYS, RodSRPDlgC::SK_BACK, RodSRPDlgC::SK_DELETE, RodSRPDlgC::SK_DELETE_ALL,
};

} // namespace

RodSRPDlgC::RodSRPDlgC()
    : RodResultViewDlgC(IDS, FSItemC::FS_ROAD_STAKEOUT_RESULT),
      m_keyPointAdg(ADG_KEY_POINT, &m_keyPointText, nullptr),
      m_northAdg(ADG_NORTH, &m_dNorth, nullptr),
      m_eastAdg(ADG_EAST, &m_dEast, nullptr),
      m_heightAdg(ADG_HEIGHT, &m_dHeight, nullptr)
{
    QUARLO_ASSERT(true == isValid ());
}

RodSRPDlgC::~RodSRPDlgC() = default;

void RodSRPDlgC::showValues()
{
    // The stake-out writes east into value 1 and north into value 2.
    m_dNorth = m_record.getValue2();
    m_dEast = m_record.getValue1();
    m_dHeight = m_record.getValue3();
    m_keyPointText.format("%s", m_record.getText());
}

// HUGE_VAL is the unset value the members also start with, so nothing of the last shown record
// remains.
void RodSRPDlgC::clearValues()
{
    m_keyPointText = WStringC();
    m_dNorth = HUGE_VAL;
    m_dEast = HUGE_VAL;
    m_dHeight = HUGE_VAL;
}

// Covers just the four fields added here; chainage and offset are named to the base through IDS.
bool RodSRPDlgC::areValuesValid() const
{
    return m_keyPointAdg.isValid() && m_northAdg.isValid() && m_eastAdg.isValid() && m_heightAdg.isValid();
}
