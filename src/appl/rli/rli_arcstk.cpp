/*
 * Leads from the choice of a stake-out method to the chainage and offset of the point, and hands
 * both to the measuring state. RefStakeChDlgC turns a softkey or line into a method number and
 * that into the next state. RefArcStakePTDlgC takes the chainage as typed, while
 * RefArcStakeStepDlgC, the base of the three step dialogs, derives it through rlistep. RLiDataC
 * carries the values between dialogs; constructors take up step, chainage and offset only when
 * m_bStakeValuesSet is true.
 */
#include "appl/rli/rli_arcstk.h"

#include "appl/com/com_meas.h"
#include "appl/com/com_sysval.h"
#include "appl/com/rli_math.h"
#include "appl/rli/rli_appl.h"
#include "appl/rli/rli_data.h"
#include "appl/rli/rli_msg.h"
#include "appl/rli/rli_sysval.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/pdataevt.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

UserCmdC s_stakeChoiceCmd(UserCmdC::CMD_USER, 0);
UserCmdC s_stakePointCmd(UserCmdC::CMD_USER, 0);

} // namespace

RefStakeChDlgC::RefStakeChDlgC(RefLineApplC* i_pAppl)
    : DispatchC(DIALOG_ID),
      m_softkeys(ADG_SOFTKEYS),
      m_lines{{FIRST_LINE, &s_stakeChoiceCmd},
              {FIRST_LINE + 1, &s_stakeChoiceCmd},
              {FIRST_LINE + 2, &s_stakeChoiceCmd},
              {FIRST_LINE + 3, &s_stakeChoiceCmd}},
      m_pAppl(i_pAppl),
      m_pData(RLiDataC::getInstance())
{
    // The softkey ids must follow one another in the order of the methods, as handleUserCmd
    // derives the method number by subtraction.
    for (SoftkeysAdgC::SoftkeyIdT id = SK_BY_POINT; id <= SK_BY_ANGLE; ++id) {
        m_softkeys.addSoftkey(id, &s_stakeChoiceCmd);
    }
    QUARLO_ASSERT(true == isValid());
    clearDistance();
}

RefStakeChDlgC::~RefStakeChDlgC() = default;

bool RefStakeChDlgC::isValid() const
{
    bool bLines = true;
    for (const AutoNumTextAdgC& line : m_lines) {
        bLines = bLines && line.isValid();
    }
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_softkeys.isValid() && bLines &&
           m_pAppl != nullptr && m_pData != nullptr;
}

void RefStakeChDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(i_pEvt && i_pEvt->getType() == EventC::EVT_KEY);
    // A key that already led to a command is left alone; only keys without one are handled here.
    if (io_rpCmd != nullptr) {
        return;
    }
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    if (code == KeyEvtC::KC_ESC) {
        m_pAppl->changeState(RefLineApplC::MODE_ARC, RefLineApplC::ST_ARC_RESULT);
        m_pAppl->answerCurrentDialog(io_rpCmd);
    } else if (code >= KeyEvtC::KC_AUX_25 && code <= KeyEvtC::KC_AUX_33) {
        // No measuring, FNC or menu while the method is chosen.
        olmetBeepAlarm();
        answerNop(io_rpCmd);
    }
}

void RefStakeChDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType() == CommandC::CMD_USER);
    // Cleared before changeState is asked for the method's dialog, so that its constructor does
    // not take up the values of an earlier stake-out.
    m_pData->m_bStakeValuesSet = false;
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    int nMethod = 0;
    if (pSender == &m_softkeys) {
        nMethod = m_softkeys.getLastSoftkeyId() - SK_BY_POINT + 1;
    }
    // The lines stand in method order: the second one, i = 1, gives method 2, and ST_STAKE_CHOICE
    // + 2 is 19, ST_STAKE_BY_ARC.
    for (int i = 0; i < NOF_METHODS; ++i) {
        if (pSender == &m_lines[i]) {
            nMethod = i + 1;
        }
    }
    // A sender that is neither the softkeys nor a line leaves nMethod at 0, outside the range; the
    // command is then left as it came and the state does not change.
    if (!QUARLO_ASSERT(nMethod >= RLiDataC::STAKE_BY_POINT && nMethod <= RLiDataC::STAKE_BY_ANGLE)) {
        return;
    }
    m_pData->setStakeMethod(nMethod);
    m_pAppl->changeState(RefLineApplC::MODE_ARC, RefLineApplC::ST_STAKE_CHOICE + nMethod);
    m_pAppl->answerCurrentDialog(io_rpCmd);
}

RefArcStakePTDlgC::RefArcStakePTDlgC(RefLineApplC* i_pAppl)
    : DispatchC(DIALOG_ID),
      m_ptIdAdg(ADG_POINT_ID, &m_sPtId, &s_stakePointCmd),
      m_chainageAdg(ADG_CHAINAGE, &m_dChainage, &s_stakePointCmd),
      m_offsetAdg(ADG_OFFSET, &m_dOffset, nullptr),
      m_reflHeightAdg(ADG_REFLECTOR_HEIGHT, &m_dReflHeight, &s_stakePointCmd),
      m_softkeys(ADG_SOFTKEYS),
      m_pAppl(i_pAppl),
      m_pData(RLiDataC::getInstance())
{
    m_softkeys.addSoftkey(SK_CLEAR, &s_stakePointCmd);
    m_softkeys.addSoftkey(SK_CONTINUE, &s_stakePointCmd);
    if (m_pData != nullptr && m_pData->m_bStakeValuesSet) {
        m_dChainage = m_pData->m_dAlong;
        m_dOffset = m_pData->m_dOffset;
    }
    QUARLO_ASSERT(true == isValid());
}

RefArcStakePTDlgC::~RefArcStakePTDlgC()
{
    // Chainage and offset go back into the program data on every way out, leaving by ESC included,
    // not just on continue.
    if (m_pData != nullptr) {
        m_pData->m_dAlong = m_dChainage;
        m_pData->m_dOffset = m_dOffset;
    }
}

bool RefArcStakePTDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_ptIdAdg.isValid() &&
           m_chainageAdg.isValid() && m_offsetAdg.isValid() && m_reflHeightAdg.isValid() && m_softkeys.isValid() &&
           m_pAppl != nullptr && m_pData != nullptr;
}

void RefArcStakePTDlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    // Point id and reflector height are read again on each activation; chainage and offset are
    // not, so they keep what was entered.
    RLi_readPointId(m_sPtId);
    m_dReflHeight = RLi_readMeasured(SYS_REFLECTOR_HEIGHT);
}

void RefArcStakePTDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(i_pEvt && i_pEvt->getType() == EventC::EVT_KEY);
    // ESC while a field is edited (its cancel is pending) leaves for the
    // method choice; ESC otherwise is the application's.
    if (io_rpCmd != nullptr && i_pEvt->getCode() == KeyEvtC::KC_ESC) {
        m_pAppl->changeState(RefLineApplC::MODE_ARC, RefLineApplC::ST_STAKE_CHOICE);
        m_pAppl->answerCurrentDialog(io_rpCmd);
    }
}

void RefArcStakePTDlgC::handlePoolDataEvt(PoolDataEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(i_pEvt && i_pEvt->getType() == EventC::EVT_POOLDATA);
    if (RLi_takeChangedValue(*i_pEvt, m_sPtId, m_dReflHeight)) {
        answerNop(io_rpCmd);
    }
}

void RefArcStakePTDlgC::refuseChainage()
{
    RLiMsg11996C box;
    box.runModal();
    m_dChainage = 0.0;
    m_dOffset = 0.0;
    setFocus(&m_chainageAdg);
}

void RefArcStakePTDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType() == CommandC::CMD_USER);
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == &m_ptIdAdg) {
        RLi_writePointId(m_sPtId);
    } else if (pSender == &m_chainageAdg) {
        // Only a negative value is refused at entry. A chainage that is not set passes here and is
        // caught on continue, where that is tested too.
        if (m_dChainage < 0.0) {
            refuseChainage();
        }
    } else if (pSender == &m_reflHeightAdg) {
        RLi_writeReflectorHeight(m_dReflHeight);
    } else if (pSender == &m_softkeys && m_softkeys.getLastSoftkeyId() == SK_CLEAR) {
        m_dChainage = 0.0;
        m_dOffset = 0.0;
    } else if (pSender == &m_softkeys && m_softkeys.getLastSoftkeyId() == SK_CONTINUE) {
        if (m_dChainage < 0.0 || !RLi_isSet(m_dChainage)) {
            refuseChainage();
            return;
        }
        // All three values have to be in the program data before changeState. The destructor
        // brings chainage and offset only when this dialog is destroyed, and the reflector height
        // not at all.
        m_pData->m_dStakePtValue = m_dReflHeight;
        m_pData->m_dAlong = m_dChainage;
        m_pData->m_dOffset = m_dOffset;
        m_pAppl->changeState(RefLineApplC::MODE_ARC, RefLineApplC::ST_ARC_STAKE_MEASURE);
        m_pAppl->answerCurrentDialog(io_rpCmd);
    }
}

namespace {

UserCmdC s_stakeArcCmd(UserCmdC::CMD_USER, 0);
UserCmdC s_stakeChordCmd(UserCmdC::CMD_USER, 0);
UserCmdC s_stakeAngleCmd(UserCmdC::CMD_USER, 0);

} // namespace

// Adget and softkey ids are offsets added to the dialog id, which lets three dialogs share this
// class. The step field belongs to the derived class and does not exist yet, so stepAdget must not
// be used in this constructor.
RefArcStakeStepDlgC::RefArcStakeStepDlgC(IdT i_dialogId, rlistep::MethodE i_method, RefLineApplC* i_pAppl,
                                         CommandC* i_pCmd)
    : DispatchC(i_dialogId),
      m_method(i_method),
      m_listCmd(UserCmdC::CMD_USER, 0),
      m_ptIdAdg(static_cast<IdT>(i_dialogId + ADG_POINT_ID), &m_sPtId, i_pCmd),
      m_listAdg(static_cast<IdT>(i_dialogId + ADG_DISTRIBUTION)),
      m_offsetAdg(static_cast<IdT>(i_dialogId + ADG_OFFSET), &m_dOffset, nullptr),
      m_chainageAdg(static_cast<IdT>(i_dialogId + ADG_CHAINAGE), &m_dChainage, nullptr),
      m_softkeys(static_cast<IdT>(i_dialogId + ADG_SOFTKEYS)),
      m_pAppl(i_pAppl),
      m_pData(RLiDataC::getInstance())
{
    for (IdT softkey = SK_CLEAR; softkey <= SK_CONTINUE; ++softkey) {
        m_softkeys.addSoftkey(static_cast<SoftkeysAdgC::SoftkeyIdT>(i_dialogId + softkey), i_pCmd);
    }
    m_listAdg.addString(&m_sListText, &m_listCmd);
    if (m_pData == nullptr) {
        return;
    }
    // List text and step count are taken over whether or not stake values are set, so the
    // distribution last continued with is offered again.
    m_sListText = m_pData->m_sListText;
    m_nSteps = m_pData->m_nStepCount;
    if (m_pData->m_bStakeValuesSet) {
        m_dStep = keptStep();
        m_dOffset = m_pData->m_dOffset;
        m_dChainage = m_pData->m_dAlong;
    }
}

RefArcStakeStepDlgC::~RefArcStakeStepDlgC() = default;

// The place of this method's step in the program data: the constructor reads through the reference
// and continueToMeasure writes through it. m_pData must not be null here.
double& RefArcStakeStepDlgC::keptStep() const
{
    switch (m_method) {
    case rlistep::BY_CHORD:
        return m_pData->m_dStakeChord;
    case rlistep::BY_ANGLE:
        return m_pData->m_dStakeAngle;
    default:
        return m_pData->m_dStakeArcLength;
    }
}

bool RefArcStakeStepDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_ptIdAdg.isValid() &&
           m_listAdg.isValid() && m_offsetAdg.isValid() && m_chainageAdg.isValid() && m_softkeys.isValid() &&
           m_pAppl != nullptr && m_pData != nullptr;
}

void RefArcStakeStepDlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    RLi_readPointId(m_sPtId);
}

void RefArcStakeStepDlgC::handlePoolDataEvt(PoolDataEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(i_pEvt && i_pEvt->getType() == EventC::EVT_POOLDATA);
    if (RLi_isSystemValueEvt(*i_pEvt, SYS_POINT_ID)) {
        RLi_takeChangedPointId(m_sPtId);
        answerNop(io_rpCmd);
    }
}

// Puts the stepping state together anew for each call, as rlistep keeps none. What rlistep changes
// in the returned copy is lost unless the caller writes it back.
rlistep::StepS RefArcStakeStepDlgC::stepping() const
{
    const RLiDataC& data = *m_pData;
    rlistep::StepS step;
    step.m_method = m_method;
    step.m_dRadius = data.getRadius();
    step.m_dArc = rlistep::arcAngle(data.getArcDefMode(), data.m_aBasePt[RLiDataC::PT1],
                                    data.m_aBasePt[RLiDataC::PT2], data.m_aBasePt[RLiDataC::PT3]);
    step.m_dEnd = data.m_dStepEnd;
    step.m_dStep = m_dStep;
    // m_dStepStart holds the step angle that takeStep stored for the chord and angle methods.
    step.m_dStepAngle = data.m_dStepStart;
    step.m_dStepLength = data.m_dStakeArcLength;
    step.m_nSteps = data.m_nStepCount;
    // The rest angle is kept in the dialog only. firstPoint, nextPoint and previousPoint do not
    // read it; they work with the step count and the share.
    step.m_dRest = m_dRest;
    step.m_dIncrement = data.m_dStepIncrement;
    step.m_dLast = data.m_dStepLast;
    return step;
}

rlistep::DistributionE RefArcStakeStepDlgC::distribution() const
{
    // The distribution is kept only as its displayed text, so it is found by comparing texts. A
    // text that matches neither of the two counts as REST_LAST.
    if (m_sListText == RStringC(TXT_REST_FIRST)) {
        return rlistep::REST_FIRST;
    }
    if (m_sListText == RStringC(TXT_REST_SPREAD)) {
        return rlistep::REST_SPREAD;
    }
    return rlistep::REST_LAST;
}

void RefArcStakeStepDlgC::takeStep()
{
    rlistep::StepS step = stepping();
    const bool bAccepted = rlistep::takeStep(step, m_dStep);
    // Stored even for a refused step, because rlistep works out the end from radius and arc before
    // it tests the step.
    m_pData->m_dStepEnd = step.m_dEnd;
    if (!bAccepted) {
        RLiMsg11996C box;
        box.runModal();
        m_dStep = 0.0;
        m_dChainage = 0.0;
        m_dOffset = 0.0;
        setFocus(&stepAdget());
        return;
    }
    m_nSteps = step.m_nSteps;
    m_dRest = step.m_dRest;
    // firstPoint and previousPoint get the arc step from m_dStakeArcLength by way of stepping, so
    // it has to be stored at once. The angle method's step waits for continueToMeasure; only its
    // step angle is stored here.
    if (m_method == rlistep::BY_ARC_LENGTH) {
        m_pData->m_dStakeArcLength = m_dStep;
    } else {
        if (m_method == rlistep::BY_CHORD) {
            m_pData->m_dStakeChord = m_dStep;
        }
        m_pData->m_dStepStart = step.m_dStepAngle;
    }
    m_pData->m_dStepIncrement = step.m_dIncrement;
    m_pData->m_nStepCount = step.m_nSteps;
    m_dChainage = rlistep::firstPoint(step, distribution());
}

void RefArcStakeStepDlgC::changeDistribution(bool i_bLeft)
{
    const rlistep::DistributionE next =
        i_bLeft ? rlistep::leftOf(distribution()) : rlistep::rightOf(distribution());
    // The text ids must follow the order of DistributionE. From REST_LAST (1), right leads to
    // REST_SPREAD (3), so the text is TXT_REST_LAST + 2.
    m_sListText = RStringC(static_cast<UIDescriptionC::TxtIdT>(TXT_REST_LAST + next - rlistep::REST_LAST));
    // Step count and share do not depend on the distribution, so no new takeStep is needed; the
    // chainage just returns to the first point.
    m_dChainage = rlistep::firstPoint(stepping(), next);
}

void RefArcStakeStepDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(i_pEvt && i_pEvt->getType() == EventC::EVT_KEY);
    // Only keys that come with a pending command count here. For left and right, its sender shows
    // whether the list was meant or another field.
    if (io_rpCmd == nullptr) {
        return;
    }
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    if (code == KeyEvtC::KC_ESC) {
        // ESC while a field is edited leaves for the method choice.
        m_pAppl->changeState(RefLineApplC::MODE_ARC, RefLineApplC::ST_STAKE_CHOICE);
        m_pAppl->answerCurrentDialog(io_rpCmd);
    } else if ((code == KeyEvtC::KC_LEFT || code == KeyEvtC::KC_RIGHT) && io_rpCmd->getSender() == &m_listAdg) {
        changeDistribution(code == KeyEvtC::KC_LEFT);
    }
}

void RefArcStakeStepDlgC::continueToMeasure(CommandC*& io_rpCmd)
{
    m_pData->m_nStepCount = m_nSteps;
    m_pData->m_sListText = m_sListText;
    keptStep() = m_dStep;
    m_pData->m_dOffset = m_dOffset;
    m_pData->m_dAlong = m_dChainage;
    m_pAppl->changeState(RefLineApplC::MODE_ARC, RefLineApplC::ST_ARC_STAKE_MEASURE);
    m_pAppl->answerCurrentDialog(io_rpCmd);
}

void RefArcStakeStepDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType() == CommandC::CMD_USER);
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == &m_ptIdAdg) {
        RLi_writePointId(m_sPtId);
        return;
    }
    if (pSender == &stepAdget()) {
        takeStep();
        return;
    }
    if (pSender != &m_softkeys) {
        return;
    }
    rlistep::StepS step = stepping();
    // Subtracting the dialog id turns the softkey id back into the offset the constructor added,
    // so the same cases serve all three dialogs.
    switch (m_softkeys.getLastSoftkeyId() - getId()) {
    case SK_CLEAR:
        m_dChainage = 0.0;
        m_dOffset = 0.0;
        m_dStep = 0.0;
        return;
    case SK_PREVIOUS:
        m_dChainage = rlistep::previousPoint(step, distribution(), m_dChainage);
        return;
    case SK_NEXT:
        m_dChainage = rlistep::nextPoint(step, distribution(), m_dChainage);
        // step is only a copy, so the chainage noted on reaching the end has to be written back;
        // without it previous could not return from the end. Short of the end m_dLast is unchanged
        // and the write makes no difference.
        m_pData->m_dStepLast = step.m_dLast;
        return;
    case SK_CONTINUE:
        continueToMeasure(io_rpCmd);
        return;
    default:
        return;
    }
}

RefArcStakeARCDlgC::RefArcStakeARCDlgC(RefLineApplC* i_pAppl)
    : RefArcStakeStepDlgC(DIALOG_ID, rlistep::BY_ARC_LENGTH, i_pAppl, &s_stakeArcCmd),
      m_stepAdg(DIALOG_ID + ADG_STEP, &m_dStep, &s_stakeArcCmd)
{
    // The base constructor leaves this check to the derived classes, where the step field has been
    // constructed as well.
    QUARLO_ASSERT(true == isValid());
}

RefArcStakeCHORDDlgC::RefArcStakeCHORDDlgC(RefLineApplC* i_pAppl)
    : RefArcStakeStepDlgC(DIALOG_ID, rlistep::BY_CHORD, i_pAppl, &s_stakeChordCmd),
      m_stepAdg(DIALOG_ID + ADG_STEP, &m_dStep, &s_stakeChordCmd)
{
    QUARLO_ASSERT(true == isValid());
}

RefArcStakeANGLEDlgC::RefArcStakeANGLEDlgC(RefLineApplC* i_pAppl)
    : RefArcStakeStepDlgC(DIALOG_ID, rlistep::BY_ANGLE, i_pAppl, &s_stakeAngleCmd),
      m_stepAdg(DIALOG_ID + ADG_STEP, &m_dStep, &s_stakeAngleCmd, 0)
{
    QUARLO_ASSERT(true == isValid());
}
