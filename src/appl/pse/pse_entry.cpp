/*
 * Two dialogs let the user type in the wanted point, and a common base gives them the job, the
 * softkeys and access to the search. The base constructor takes job and point id from the search
 * and marks its result invalid, so leaving without storing yields no point. The store softkey
 * reaches the derived store(), which checks the input, asks before replacing a point of the same
 * id, writes the new fixed point and only then deletes the old one. The record address and the
 * result go back through pointers the search lends.
 */
#include "appl/pse/pse_entry.h"

#include <memory>

#include "appl/com/com_curjob.h"
#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_sysval.h"
#include "appl/dam/dam_d80.h"
#include "appl/pse/pse_jobs.h"
#include "appl/pse/ptsrch.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

constexpr std::uint16_t TXT_ALL_JOBS = 2;
// The point-id field leaves out what no point id may hold.
constexpr int POINT_ID_INPUT_OPTIONS = 1;

// One command shared by the softkeys and fields of both dialogs, static so that the pointers
// handed out outlive the dialogs. Since it says nothing of its origin, the handler looks at the
// sender and the last softkey id.
UserCmdC& entryCmd()
{
    static UserCmdC s_cmd(UserCmdC::CMD_USER, 0);
    return s_cmd;
}

void refuseInput(CommandC*& io_rpCmd)
{
    ErrMsg6110C box;
    box.runModal();
    answerNop(io_rpCmd);
}

// The first fixed point of the id in the job, or none.
std::unique_ptr<FSFixedPointC> oldPoint(const WStringC& i_jobName, const WStringC& i_pointId)
{
    FSFixPtIteratorC iter;
    iter.findPtId(NarrowTextS(i_jobName).m_sz, NarrowTextS(i_pointId).m_sz);
    if (iter.total() <= 0) {
        return nullptr;
    }
    auto pPoint = std::make_unique<FSFixedPointC>();
    // A record that cannot be restored counts as no point, so null means either none found or none
    // readable.
    if (!pPoint->restore(iter.current())) {
        return nullptr;
    }
    return pPoint;
}

} // namespace

PseEntryBaseDlgC::PseEntryBaseDlgC(IdT i_dialogId, PtSrchC* i_pAppl, IdT i_softkeysId,
                                   SoftkeysAdgC::SoftkeyIdT i_skStore, SoftkeysAdgC::SoftkeyIdT i_skLeave)
    : UserDialogAdgC(i_dialogId), m_jobName(i_pAppl->getJobName()), m_pAppl(i_pAppl), m_softkeys(i_softkeysId),
      m_skStore(i_skStore), m_skLeave(i_skLeave)
{
    // A point is stored in one job, so the all-jobs text is swapped for the current job's name
    // before the fields show it.
    if (m_jobName == RStringC(TXT_ALL_JOBS)) {
        m_jobName = WStringC(SysTextS(SYS_CURRENT_JOB).m_sz);
    }
    if (isPointIdValid(i_pAppl->getPointId(), false)) {
        m_pointId = i_pAppl->getPointId();
    }
    *m_pAppl->getResultPtr() = PtSrchC::SR_INVALID;
    *m_pAppl->getRecIdPtr() = FSAddressC();
    m_pAppl->setEntryMode(true);
    m_softkeys.addSoftkey(m_skStore, &entryCmd());
    m_softkeys.addSoftkey(m_skLeave, &entryCmd());
}

void PseEntryBaseDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_USER) {
        traceCmd(traceName(), "CMD_USER", "handleUserCmd", io_rpCmd);
        handleUserCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void PseEntryBaseDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    // The input fields are given the same user command; one of theirs is left as it is, and only
    // the softkeys act.
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    const SoftkeysAdgC::SoftkeyIdT softkey = m_softkeys.getLastSoftkeyId();
    if (softkey == m_skStore) {
        store(io_rpCmd);
    } else if (softkey == m_skLeave) {
        answerTerminate(io_rpCmd);
    } else {
        QUARLO_ASSERT(false);
    }
}

void PseEntryBaseDlgC::resetSearchIterators()
{
    m_pAppl->getFbIter()->invalidate();
    m_pAppl->getFpIter()->invalidate();
    m_pAppl->getFpIter()->setDeletedFilter(FSItemIteratorC::HIDE_DELETED_AND_MARKED);
}

std::unique_ptr<FSFixedPointC> PseEntryBaseDlgC::pointToReplace()
{
    std::unique_ptr<FSFixedPointC> pOld = oldPoint(m_jobName, m_pointId);
    if (pOld == nullptr) {
        return nullptr;
    }
    // Only the answer 1 hands the old point on; another answer drops the loaded copy and leaves
    // the stored record untouched.
    DamOverwritePtDlgC question;
    return question.runModal() == 1 ? std::move(pOld) : nullptr;
}

PtSrchCoordEntryDlgC::PtSrchCoordEntryDlgC(PtSrchC* i_pAppl)
    : PseEntryBaseDlgC(DIALOG_ID, i_pAppl, ADG_SOFTKEYS, SK_STORE, SK_LEAVE),
      m_jobNameAdg(8321, &m_jobName, nullptr),
      m_pointIdAdg(8322, &m_pointId, &entryCmd()),
      m_eastAdg(8323, &m_dEast, &entryCmd()),
      m_northAdg(8324, &m_dNorth, &entryCmd()),
      m_heightAdg(8325, &m_dHeight, &entryCmd()),
      m_codeAdg(8326, &m_code, &entryCmd())
{
    m_pointIdAdg.setInputOption(POINT_ID_INPUT_OPTIONS);
    QUARLO_ASSERT(true == isValid());
}

// The fields go before the dialog drops its view: no widget may outlive them.
PtSrchCoordEntryDlgC::~PtSrchCoordEntryDlgC()
{
    destroyView();
}

bool PtSrchCoordEntryDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_jobNameAdg.isValid() && m_pointIdAdg.isValid() && m_eastAdg.isValid() &&
           m_northAdg.isValid() && m_heightAdg.isValid() && m_codeAdg.isValid() && m_softkeys.isValid() &&
           getWidgetType() == WidgetC::WDG_DIALOG;
}

void PtSrchCoordEntryDlgC::storePoint(FSFixedPointC* i_pReplaced)
{
    const FSAddressC address = storeFixedPoint(m_pointId, m_jobName, m_dEast, m_dNorth, m_dHeight, m_code);
    *m_pAppl->getRecIdPtr() = address;
    // A point that could not be stored is no result (its box was shown).
    *m_pAppl->getResultPtr() = address.isValid() ? PtSrchC::SR_FIXPOINT : PtSrchC::SR_INVALID;
    if (!address.isValid()) {
        return;
    }
    if (i_pReplaced != nullptr) {
        QUARLO_ASSERT(i_pReplaced->logDelete());
    }
    resetSearchIterators();
    m_pAppl->getFpIter()->findPtId(NarrowTextS(m_jobName).m_sz, NarrowTextS(m_pointId).m_sz);
    PseMsg8390C box;
    box.runModal();
}

void PtSrchCoordEntryDlgC::store(CommandC*& io_rpCmd)
{
    // East and north go together: both set is enough, both missing needs a height, and one alone
    // is refused. So 100 and 200 pass without a height, a height of 5 passes alone, and east 100
    // without north does not, even with a height.
    const bool bPosition = isSet(m_dEast) && isSet(m_dNorth);
    const bool bNoPosition = !isSet(m_dEast) && !isSet(m_dNorth);
    if (m_pointId.length() == 0 || !(bPosition || (bNoPosition && isSet(m_dHeight)))) {
        refuseInput(io_rpCmd);
        return;
    }
    FSFixPtIteratorC existing;
    existing.findPtId(NarrowTextS(m_jobName).m_sz, NarrowTextS(m_pointId).m_sz);
    std::unique_ptr<FSFixedPointC> pOld;
    // The question comes only when the id exists. Declining it skips the store but still ends the
    // search below, with the result left invalid by the base constructor.
    if (existing.total() <= 0 || (pOld = pointToReplace()) != nullptr) {
        storePoint(pOld.get());
    }
    m_pAppl->setPointId(m_pointId);
    answerTerminate(io_rpCmd);
}

PtSrchHeightEntryDlgC::PtSrchHeightEntryDlgC(PtSrchC* i_pAppl)
    : PseEntryBaseDlgC(DIALOG_ID, i_pAppl, ADG_SOFTKEYS, SK_STORE, SK_LEAVE),
      m_pointIdAdg(8331, &m_pointId, &entryCmd()),
      m_heightAdg(8332, &m_dHeight, &entryCmd())
{
    m_pointIdAdg.setInputOption(POINT_ID_INPUT_OPTIONS);
    // The fields are bound to these members, so filling them here shows the old point's id and
    // height. East, north and code have no field in this dialog and are carried over from the old
    // point into the new record.
    if (std::unique_ptr<FSFixedPointC> pOld = oldPoint(m_jobName, m_pointId)) {
        m_pointId = WStringC(pOld->getPtId());
        m_code = WStringC(pOld->getCode());
        m_dEast = pOld->getEast();
        m_dNorth = pOld->getNorth();
        m_dHeight = pOld->getHeight();
    }
    QUARLO_ASSERT(true == isValid());
}

PtSrchHeightEntryDlgC::~PtSrchHeightEntryDlgC()
{
    // Called in the body, while the fields still exist; they are destroyed after it and before the
    // base class.
    destroyView();
}

bool PtSrchHeightEntryDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_pointIdAdg.isValid() && m_heightAdg.isValid() && m_softkeys.isValid() &&
           getWidgetType() == WidgetC::WDG_DIALOG;
}

void PtSrchHeightEntryDlgC::store(CommandC*& io_rpCmd)
{
    if (m_pointId.length() == 0 || !isSet(m_dHeight)) {
        refuseInput(io_rpCmd);
        return;
    }
    std::unique_ptr<FSFixedPointC> pOld;
    // Unlike in the coordinate entry, a declined replacement keeps this dialog open, and nothing
    // is stored.
    if (oldPoint(m_jobName, m_pointId) != nullptr && (pOld = pointToReplace()) == nullptr) {
        answerNop(io_rpCmd);
        return;
    }
    const FSAddressC address = storeFixedPoint(m_pointId, m_jobName, m_dEast, m_dNorth, m_dHeight, m_code);
    *m_pAppl->getRecIdPtr() = address;
    if (!address.isValid()) {
        answerNop(io_rpCmd);
        return;
    }
    if (pOld != nullptr) {
        QUARLO_ASSERT(pOld->logDelete());
    }
    resetSearchIterators();
    PseMsg8390C box;
    box.runModal();
    m_pAppl->setPointId(m_pointId);
    answerTerminate(io_rpCmd);
    *m_pAppl->getResultPtr() = PtSrchC::SR_FIXPOINT;
}
