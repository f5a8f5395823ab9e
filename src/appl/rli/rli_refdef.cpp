/*
 * Fills and checks the dialog that defines the reference line. The constructor copies the values
 * of RLiDataC into the dialog's own fields, which the adgets edit through pointers; onActivate
 * refreshes the point ids and the base distance. checkHeightReference keeps three things in step:
 * the mode behind RLi_getHeightMode, the list's entry and the height offset field. It runs on each
 * activation and again after a choice in the list, once handleUserCmd has set the mode.
 */
#include "appl/rli/rli_refdef.h"

#include "appl/com/rli_math.h"
#include "appl/rli/rli_data.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

// One command serves the list and the softkeys, so handleUserCmd tells them apart by the sender.
UserCmdC s_refDefCmd(UserCmdC::CMD_USER, 0);

// The heights each height mode needs.
bool isAllowed(int i_nMode, bool i_bHeight1, bool i_bHeight2)
{
    switch (i_nMode) {
    case RLI_HEIGHT_P1:
        return i_bHeight1;
    case RLI_HEIGHT_P2:
        return i_bHeight2;
    case RLI_HEIGHT_SLOPE:
        return i_bHeight1 && i_bHeight2;
    case RLI_HEIGHT_NONE:
        return true;
    default:
        return false;
    }
}

} // namespace

RLiRefDefDlgC::RLiRefDefDlgC(RLiDataC* i_pData)
    : DispatchC(DIALOG_ID),
      m_basePt1Adg(ADG_BASE_PT1, &m_sBasePt1Id, nullptr),
      m_basePt2Adg(ADG_BASE_PT2, &m_sBasePt2Id, nullptr),
      m_shiftAcrossAdg(ADG_SHIFT_ACROSS, &m_dShiftAcross, nullptr),
      m_shiftAlongAdg(ADG_SHIFT_ALONG, &m_dShiftAlong, nullptr),
      m_heightOffsetAdg(ADG_HEIGHT_OFFSET, &m_dHeightOffset, nullptr),
      m_rotationAdg(ADG_ROTATION, &m_dRotation, nullptr, 0),
      m_baseDistanceAdg(ADG_BASE_DISTANCE, &m_dBaseDistance, nullptr),
      m_heightReferenceAdg(ADG_HEIGHT_REFERENCE),
      m_softkeys(ADG_SOFTKEYS),
      m_pData(i_pData)
{
    // The entries must stand in the order of the height modes: handleUserCmd takes the mode as
    // text id minus 108, so text 110 gives mode 2, and checkHeightReference uses the mode as the
    // list index.
    for (SelectionListAdgC::TxtIdT text = TXT_HEIGHT_P1; text <= TXT_HEIGHT_NONE; ++text) {
        m_heightReferenceAdg.addText(text, &s_refDefCmd);
    }
    for (const SoftkeysAdgC::SoftkeyIdT softkey : {SK_NEW_LINE, SK_MEASURE, SK_STAKE_OUT, SK_ZERO}) {
        m_softkeys.addSoftkey(softkey, &s_refDefCmd);
    }
    if (!QUARLO_ASSERT(NULL != m_pData)) {
        return;
    }
    // One height is enough to keep the offset field in use; with both missing it is skipped and
    // the offset unset, in RLiDataC as well.
    const bool bNoHeights = !RLi_isSet(m_pData->m_aBasePt[RLiDataC::PT1].getHeight()) &&
                            !RLi_isSet(m_pData->m_aBasePt[RLiDataC::PT2].getHeight());
    if (bNoHeights) {
        m_heightOffsetAdg.setFocusSkipped(true);
        m_pData->m_dHeightOffset = HUGE_VAL;
    }
    m_dRotation = m_pData->m_dRotation;
    m_dShiftAlong = m_pData->m_dShiftAlong;
    m_dShiftAcross = m_pData->m_dShiftAcross;
    m_dSavedHeightOffset = 0.0;
    if (RLi_isSet(m_pData->m_dHeightOffset)) {
        m_dSavedHeightOffset = m_pData->m_dHeightOffset;
        m_dHeightOffset = m_pData->m_dHeightOffset;
    } else {
        m_dHeightOffset = bNoHeights ? HUGE_VAL : 0.0;
    }
}

RLiRefDefDlgC::~RLiRefDefDlgC() = default;

bool RLiRefDefDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_basePt1Adg.isValid() &&
           m_basePt2Adg.isValid() && m_shiftAcrossAdg.isValid() && m_shiftAlongAdg.isValid() &&
           m_heightOffsetAdg.isValid() && m_rotationAdg.isValid() && m_baseDistanceAdg.isValid() &&
           m_heightReferenceAdg.isValid() && m_softkeys.isValid();
}

void RLiRefDefDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(i_pEvt && i_pEvt->getType() == EventC::EVT_KEY);
}

void RLiRefDefDlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    const RLiPointC& p1 = m_pData->m_aBasePt[RLiDataC::PT1];
    const RLiPointC& p2 = m_pData->m_aBasePt[RLiDataC::PT2];
    m_sBasePt1Id.format("%s", p1.getPtId());
    m_sBasePt2Id.format("%s", p2.getPtId());
    const bool bPositions = p1.isPositionSet() && p2.isPositionSet();
    m_dBaseDistance =
        bPositions ? RLi_horizDistance(p1.getEast(), p1.getNorth(), p2.getEast(), p2.getNorth()) : HUGE_VAL;
    checkHeightReference(false);
}

void RLiRefDefDlgC::checkHeightReference(bool i_bChosen)
{
    const bool bHeight1 = RLi_isSet(m_pData->m_aBasePt[RLiDataC::PT1].getHeight());
    const bool bHeight2 = RLi_isSet(m_pData->m_aBasePt[RLiDataC::PT2].getHeight());
    int nMode = RLi_getHeightMode();
    // On activation a mode the base points allow stays: what the user chose
    // before is kept.
    if (i_bChosen || !isAllowed(nMode, bHeight1, bHeight2)) {
        // With a single height the entry is mapped to what that height allows: if only point 1 has
        // one, the entry for point 2 becomes no reference and the entry for the slope becomes
        // point 1. With both heights the mode stays.
        const SelectionListAdgC::TxtIdT text = m_heightReferenceAdg.getCurrentText();
        if (!bHeight1) {
            nMode = text == TXT_HEIGHT_P1 ? RLI_HEIGHT_P2 : RLI_HEIGHT_NONE;
            if (!bHeight2) {
                nMode = RLI_HEIGHT_NONE;
            }
        } else if (!bHeight2) {
            nMode = text == TXT_HEIGHT_P1 + RLI_HEIGHT_P2 ? RLI_HEIGHT_NONE : RLI_HEIGHT_P1;
        }
    }
    // Still out of range here only when both points have heights; the mode serves as list index
    // below, so it falls back to point 1.
    if (nMode < RLI_HEIGHT_P1 || nMode > RLI_HEIGHT_NONE) {
        nMode = RLI_HEIGHT_P1;
    }
    RLi_setHeightMode(nMode);
    m_heightReferenceAdg.setIdx(static_cast<SelectionListAdgC::IdxT>(nMode));
    if (nMode == RLI_HEIGHT_NONE) {
        m_heightOffsetAdg.setFocusSkipped(true);
        // The offset is put aside before it is unset. A second pass without a reference finds it
        // unset and leaves the saved one alone, so an offset of 0.250 returns when a reference is
        // chosen again.
        if (RLi_isSet(m_dHeightOffset)) {
            m_dSavedHeightOffset = m_dHeightOffset;
        }
        m_dHeightOffset = HUGE_VAL;
        return;
    }
    m_heightOffsetAdg.setFocusSkipped(false);
    // A typed offset stays; only the "---" of no reference gives way.
    if (RLi_isSet(m_dHeightOffset)) {
        m_dSavedHeightOffset = m_dHeightOffset;
    } else {
        m_dHeightOffset = m_dSavedHeightOffset;
    }
}

void RLiRefDefDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType() == CommandC::CMD_USER);
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == &m_heightReferenceAdg) {
        const int nText = m_heightReferenceAdg.getCurrentText();
        if (nText >= TXT_HEIGHT_P1 && nText <= TXT_HEIGHT_NONE) {
            RLi_setHeightMode(nText - TXT_HEIGHT_P1);
        }
        // Has to follow the setting of the mode: with both heights present, checkHeightReference
        // keeps what RLi_getHeightMode returns.
        checkHeightReference(true);
        return;
    }
    // The zero key writes RLiDataC as well as the fields and is answered here; the other softkeys
    // leave io_rpCmd as it came, for the application.
    if (pSender == &m_softkeys && m_softkeys.getLastSoftkeyId() == SK_ZERO) {
        answerNop(io_rpCmd);
        m_pData->m_dRotation = 0.0;
        m_pData->m_dShiftAlong = 0.0;
        m_pData->m_dShiftAcross = 0.0;
        m_pData->m_dHeightOffset = 0.0;
        m_dRotation = 0.0;
        m_dShiftAlong = 0.0;
        m_dShiftAcross = 0.0;
        m_dHeightOffset = 0.0;
    }
}
