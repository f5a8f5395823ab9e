/*
 * Shows stored road results one record at a time and deletes one or all of them, leaving the
 * iterator, the record and its own values to the derived viewer's virtual methods. The first
 * activation takes the current job and fills the page. From then on iter() marks the place,
 * record() holds the last record restored, and showRecord() turns that pair into page texts.
 * Paging steps the iterator, while a completed deletion rebuilds the page through fillPage(). An
 * empty chainage text tells deleteShown() that there is nothing to delete.
 */
#include "appl/rod/rod_dview.h"

#include <cstring>

#include "appl/com/com_sysval.h"
#include "appl/com/unittext.h"
#include "appl/dam/dam_d80.h"
#include "appl/rod/rod_glob.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

// Longer page texts do not fit their field.
constexpr std::size_t MAX_PAGE_TEXT = 9;

// The order of digits, capitals and small letters must match the one the point ids are written
// with: 'Z' is 35 and 'a' is 36. -1 marks a character outside the set.
int base62Value(char i_c)
{
    if (i_c >= '0' && i_c <= '9') {
        return i_c - '0';
    }
    if (i_c >= 'A' && i_c <= 'Z') {
        return i_c - 'A' + 10;
    }
    if (i_c >= 'a' && i_c <= 'z') {
        return i_c - 'a' + 36;
    }
    return -1;
}

} // namespace

RodResultViewDlgC::RodResultViewDlgC(const IdsS& i_ids, std::uint8_t i_recordType)
    : RodDlgC(i_ids.m_dialog),
      m_ids(i_ids),
      m_recordType(i_recordType),
      m_pageText("-/-"),
      m_cmd(i_ids.m_dialog, -1),
      m_softkeys(i_ids.m_softkeys),
      m_pageAdg(i_ids.m_page, &m_pageText, nullptr),
      m_chainageAdg(i_ids.m_chainage),
      m_offsetAdg(i_ids.m_offset, &m_dOffset, nullptr)
{
    m_chainageAdg.addString(&m_chainageText, nullptr);
    m_chainageAdg.setIdx(0);
    // All three keys share one command, so handleUserDlgCmd() tells them apart by the last softkey
    // id.
    for (const SoftkeysAdgC::SoftkeyIdT id : {i_ids.m_back, i_ids.m_deleteShown, i_ids.m_deleteAll}) {
        m_softkeys.addSoftkey(id, &m_cmd);
    }
}

RodResultViewDlgC::~RodResultViewDlgC() = default;

// Ends in a pure virtual call, so this class's own constructor must not use it.
bool RodResultViewDlgC::isValid() const
{
    bool bRet = RodDlgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
    QUARLO_ASSERT(true == bRet);
    bRet = bRet && m_pageAdg.isValid() && m_chainageAdg.isValid() && m_offsetAdg.isValid() && m_softkeys.isValid() &&
           areValuesValid();
    return bRet;
}

void RodResultViewDlgC::onActivate()
{
    QUARLO_ASSERT(true == isValid ());
    // Only the first activation loads records; a later one keeps the record shown.
    if (m_bFilled) {
        return;
    }
    m_bFilled = true;
    m_chainageText = WStringC();
    m_dOffset = HUGE_VAL;
    clearValues();
    const SysTextS job(SYS_CURRENT_JOB);
    m_jobName.format("%s", job.m_sz);
    fillPage();
    DialogAdgC::onActivate();
}

void RodResultViewDlgC::onDeactivate()
{
    QUARLO_ASSERT(true == isValid ());
    RodDlgC::onDeactivate();
}

void RodResultViewDlgC::fillPage()
{
    m_chainageText = WStringC();
    m_dOffset = HUGE_VAL;
    clearValues();
    resetIter();
    BusyStateAdgC busy(RoadDataC::ADG_BUSY);
    busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
    const NarrowTextS job(m_jobName);
    iter().startJob(job.m_sz);
    const int count = iter().total();
    if (count == 0) {
        m_pageText = WStringC("-/-");
        return;
    }
    // One step back from the first record wraps to the last, the newest.
    while (iter().position() != count && iter().prev()) {
    }
    // With five records of which the newest two are log-deleted, positions 5 and 4 are passed over
    // and 3 is shown. The count bounds the search when no record is live.
    for (int i = 0; i < count; ++i) {
        if (record().restore(iter().current()) && !record().isLogDeleted()) {
            showRecord();
            return;
        }
        iter().prev();
    }
}

bool RodResultViewDlgC::decodePointId(const char* i_pcId, double& o_chainage, double& o_offset)
{
    o_chainage = HUGE_VAL;
    o_offset = HUGE_VAL;
    const char* const pcSign = std::strpbrk(i_pcId, "+-");
    // A zero offset has no digits; the chainage always has one.
    if (pcSign == nullptr || pcSign == i_pcId || std::strpbrk(pcSign + 1, "+-") != nullptr) {
        return false;
    }
    // "Q0u-OC" gives 26 * 3844 + 0 * 62 + 56 = 100000 mm and 24 * 62 + 12 = 1500 mm, so chainage
    // 100.0 and offset -1.5.
    double parts[2] = {0.0, 0.0};
    const char* const ends[2] = {pcSign, pcSign + std::strlen(pcSign)};
    const char* const starts[2] = {i_pcId, pcSign + 1};
    for (int part = 0; part < 2; ++part) {
        for (const char* pc = starts[part]; pc != ends[part]; ++pc) {
            const int digit = base62Value(*pc);
            if (digit < 0) {
                return false;
            }
            parts[part] = parts[part] * 62.0 + digit;
        }
    }
    // The outputs are set only after both parts have been read, so a bad character leaves both at
    // HUGE_VAL.
    o_chainage = parts[0] / 1000.0;
    o_offset = (*pcSign == '-' ? -parts[1] : parts[1]) / 1000.0;
    return true;
}

// Needs record() restored from iter().current(), because the values come from the one and the page
// position from the other.
void RodResultViewDlgC::showRecord()
{
    double chainage = HUGE_VAL;
    if (decodePointId(record().getPtId(), chainage, m_dOffset)) {
        makeCoordinateText(chainage, m_chainageText);
    } else {
        m_chainageText = WStringC();
    }
    showValues();
    // Later fills and deleteAll() start from this name, so they stay in the job of the record
    // shown.
    m_jobName.format("%s", record().getJobName());
    m_pageText = pageText(iter().position(), iter().total(), MAX_PAGE_TEXT);
}

void RodResultViewDlgC::page(bool i_bForward)
{
    const int count = iter().total();
    // Steps before it looks, so the last of count tries comes round to the starting record; if
    // none can be shown, the page keeps its texts.
    for (int i = 0; i < count; ++i) {
        if (i_bForward) {
            iter().next();
        } else {
            iter().prev();
        }
        if (record().restore(iter().current()) && !record().isLogDeleted()) {
            showRecord();
            return;
        }
    }
}

void RodResultViewDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(true == isValid ());
    if (!QUARLO_ASSERT(NULL != i_pEvt) || !QUARLO_ASSERT(true == i_pEvt->isValid ()) ||
        !QUARLO_ASSERT(EventC::EVT_KEY == i_pEvt->getType ())) {
        return;
    }
    // LEFT and RIGHT page only when the pending command comes from the chainage list; ESC works
    // regardless.
    const bool bFromList = io_rpCmd != nullptr && io_rpCmd->getSender() == &m_chainageAdg;
    switch (i_pEvt->getCode()) {
    case KeyEvtC::KC_ESC:
        answerResult(RES_BACK, io_rpCmd);
        break;
    case KeyEvtC::KC_LEFT:
        if (bFromList) {
            page(false);
        }
        break;
    case KeyEvtC::KC_RIGHT:
        if (bFromList && iter().total() > 1) {
            page(true);
        }
        break;
    default:
        break;
    }
}

void RodResultViewDlgC::handleUserDlgCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(true == isValid ());
    QUARLO_ASSERT(UserCmdC::CMD_USERDLG == io_rpCmd->getType ());
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    const SoftkeysAdgC::SoftkeyIdT softkey = m_softkeys.getLastSoftkeyId();
    if (softkey == m_ids.m_back) {
        // The softkey's own command carries the result out, with the dialog as its sender in place
        // of the softkeys.
        static_cast<UserDlgCmdC*>(io_rpCmd)->setValue(RES_BACK);
        io_rpCmd->setSender(this);
        return;
    }
    if (softkey == m_ids.m_deleteShown) {
        deleteShown();
    } else if (softkey == m_ids.m_deleteAll) {
        DamConfirmDeleteDlgC question;
        if (question.runModal() == 1) {
            deleteAll();
        }
    } else {
        QUARLO_ASSERT(false);
        return;
    }
    answerNop(io_rpCmd);
}

void RodResultViewDlgC::deleteShown()
{
    if (m_chainageText.isEmpty() || iter().total() == 0) {
        DamNoRecordDlgC box;
        box.runModal();
        return;
    }
    // The address is kept across the question, and the record is restored from it again before it
    // is deleted.
    const FSAddressC shown = iter().current();
    if (!QUARLO_ASSERT(FSItemC::getItemType(shown) == m_recordType)) {
        return;
    }
    DamConfirmDeleteDlgC question;
    if (question.runModal() != 1 || !record().restore(shown)) {
        return;
    }
    record().logDelete();
    DamRecDeletedDlgC box;
    box.runModal();
    // Returns to the newest live record, not to a neighbour of the deleted one.
    fillPage();
}

void RodResultViewDlgC::deleteAll()
{
    {
        // The inner block ends this busy state before fillPage() sets up its own.
        BusyStateAdgC busy(RoadDataC::ADG_BUSY);
        busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
        resetIter();
        const NarrowTextS job(m_jobName);
        iter().startJob(job.m_sz);
        const int count = iter().total();
        for (int i = 0; i < count; ++i) {
            // A record that cannot be restored is skipped and the rest are still deleted.
            if (record().restore(iter().current())) {
                record().logDelete();
            }
            iter().next();
        }
    }
    fillPage();
}
