/*
 * A four-row list shows the points found, and a second dialog shows the data of the chosen one.
 * Two iterators borrowed from the search are joined into one ring, the measurement file's records
 * first and the fixed points after them; m_type tells which iterator is current. nextValid and
 * prevValid walk this ring from candidate to candidate and keep the running numbers in step. The
 * rows hold record addresses, and before a number is shown or a choice handed over the iterators
 * are walked to the row in focus. A choice goes back through the search's result and record id
 * pointers; the second dialog loads its record by that id.
 */
#include "appl/pse/pse_list.h"

#include <cmath>
#include <cstdio>

#include "appl/com/com_busy.h"
#include "appl/com/com_func.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_sysval.h"
#include "appl/pse/pse_filt.h"
#include "appl/pse/ptsrch.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_hgt.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

// First of three texts in a row: this one for measurements and hidden-point targets, the next for
// stations, the one after for fixed points.
constexpr std::uint16_t TXT_MEAS = 8390;
constexpr std::uint16_t TXT_CODE = 8393;

UserCmdC& listCmd()
{
    static UserCmdC s_cmd(UserCmdC::CMD_USER, 0);
    return s_cmd;
}

// The stored point id of a record of the list's kinds; empty when it
// cannot be read.
template <class RecordT>
std::string storedId(const FSAddressC& i_address)
{
    // A template because the record classes are separate types with the same calls. A record
    // deleted since it was listed gives an empty id, which leaves its row blank.
    RecordT record;
    return record.restore(i_address) && !record.isLogDeleted() ? std::string(record.getPtId()) : std::string();
}

} // namespace

PtSrch1DlgC::PtSrch1DlgC(PtSrchC* i_pAppl)
    : DispatchC(DIALOG_ID),
      m_rowAdgs{{8301, &m_strPt[0], nullptr},
                {8302, &m_strPt[1], nullptr},
                {8303, &m_strPt[2], nullptr},
                {8304, &m_strPt[3], nullptr}},
      m_counterAdg(8305, &m_counter, nullptr),
      m_softkeys(8306),
      m_pAppl(i_pAppl),
      m_typeTexts{RStringC(TXT_MEAS), RStringC(TXT_MEAS + 1), RStringC(TXT_MEAS + 2)}
{
    for (const SoftkeysAdgC::SoftkeyIdT id : {SK_ACCEPT, SK_VIEW, SK_ENTRY, SK_JOBS, SK_LEAVE}) {
        m_softkeys.addSoftkey(id, &listCmd());
    }
    QUARLO_ASSERT(true == isValid());
}

// The fields go before the dialog drops its view: no widget may outlive them.
PtSrch1DlgC::~PtSrch1DlgC()
{
    destroyView();
}

bool PtSrch1DlgC::isValid() const
{
    bool bOk = UserDialogAdgC::isValid() && m_counterAdg.isValid() && m_softkeys.isValid() &&
               getWidgetType() == WidgetC::WDG_DIALOG;
    for (const StringAdgC& row : m_rowAdgs) {
        bOk = bOk && row.isValid();
    }
    return bOk;
}

void PtSrch1DlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    // Only the first activation fetches the iterators and fills the rows. Coming back from the
    // data dialog, which opens over the list, keeps rows, focus row and counts.
    if (m_bFirstActivation) {
        m_bFirstActivation = false;
        m_pFpIter = m_pAppl->getFpIter();
        m_pFbIter = m_pAppl->getFbIter();
        m_pResult = m_pAppl->getResultPtr();
        m_pRecId = m_pAppl->getRecIdPtr();
        m_fbItemIterTotal = m_pAppl->getMeasCount();
        m_fixIterTotal = m_pAppl->getFixCount();
        initialFill();
    }
    *m_pResult = PtSrchC::SR_INVALID;
    redisplay(true);
}

void PtSrch1DlgC::onDeactivate()
{
    commitChoice();
    UserDialogAdgC::onDeactivate();
}

FSAddressC PtSrch1DlgC::getCurrentRecId() const
{
    FSAddressC recId;
    switch (m_type) {
    case TYPE_MEAS:
    case TYPE_STATION:
        recId = m_pFbIter->current();
        break;
    case TYPE_FIXPT:
        recId = m_pFpIter->current();
        break;
    default:
        QUARLO_ASSERT(false);
        break;
    }
    QUARLO_ASSERT(recId.isValid());
    return recId;
}

bool PtSrch1DlgC::currentQualifies() const
{
    if (m_type == TYPE_NONE) {
        return false;
    }
    return isPtSrchCandidate(m_type == TYPE_FIXPT ? m_pFpIter->current() : m_pFbIter->current());
}

void PtSrch1DlgC::setTypeFromRecord()
{
    // Has to follow each move of the measurement iterator, because the type belongs to the record
    // and not to the iterator. A hidden-point target counts as a measurement.
    switch (FSItemC::getItemType(m_pFbIter->current())) {
    case FSItemC::FS_STATION:
        m_type = TYPE_STATION;
        break;
    case FSItemC::FS_MEASUREMENT:
    case FSItemC::FS_HIDDENPOINT_TARGET:
    default:
        m_type = TYPE_MEAS;
        break;
    }
}

// Not by start: that of the fixed-point iterator drops the search's job and
// point id and would walk every fixed point in memory.
void PtSrch1DlgC::restartFixedPoints(bool i_bAtEnd)
{
    m_pFpIter->total();
    m_pFpIter->restart(i_bAtEnd);
}

void PtSrch1DlgC::initialFill()
{
    // The list opens at the end of the ring: on the last candidate among the fixed points, or
    // among the measurement file's records when there is no fixed point. The index starts at the
    // total to match, for example 7 of 7.
    if (m_fixIterTotal >= 1) {
        m_type = TYPE_FIXPT;
        restartFixedPoints(true);
        const int records = m_pFpIter->total();
        for (int n = 0; n < records && !currentQualifies(); ++n) {
            m_pFpIter->prev();
        }
        m_fixIndex = m_fixIterTotal;
    } else if (!QUARLO_ASSERT(m_fbItemIterTotal >= 1)) {
        // With no candidate the type is none, and redisplay and the key handler then return at
        // once.
        m_type = TYPE_NONE;
        m_counter = WStringC("-/-");
        return;
    } else {
        m_pFbIter->start(true);
        setTypeFromRecord();
        const int records = m_pFbIter->total();
        for (int n = 0; n < records && !currentQualifies(); ++n) {
            m_pFbIter->prev();
            setTypeFromRecord();
        }
        m_fbIndex = m_fbItemIterTotal;
    }
    fillRows();
}

void PtSrch1DlgC::fillRows()
{
    // Row 1 gets the last candidate and the rows below the ones before it. The loop ends one step
    // past row 4, which nextValid takes back. With only two candidates, 1 and 2, the rows read 2,
    // 1, 2, 1; redisplay blanks the repeats.
    for (FSAddressC& row : m_rowRecIds) {
        row = getCurrentRecId();
        prevValid();
    }
    nextValid();
    m_currentRow = 1;
}

void PtSrch1DlgC::stepForward()
{
    // One raw step without regard to candidates. At the end of one iterator the other takes over
    // at its first record; if that one has no candidates, the same iterator begins again.
    switch (m_type) {
    case TYPE_FIXPT:
        if (!m_pFpIter->isAtEnd()) {
            m_pFpIter->next();
        } else if (m_fbItemIterTotal < 1) {
            restartFixedPoints(false);
        } else {
            m_pFbIter->start(false);
            setTypeFromRecord();
        }
        return;
    case TYPE_MEAS:
    case TYPE_STATION:
        if (!m_pFbIter->isAtEnd()) {
            m_pFbIter->next();
            setTypeFromRecord();
        } else if (m_fixIterTotal > 0) {
            restartFixedPoints(false);
            m_type = TYPE_FIXPT;
        } else {
            m_pFbIter->start(false);
            setTypeFromRecord();
        }
        return;
    default:
        return;
    }
}

void PtSrch1DlgC::stepBack()
{
    // The mirror of stepForward: it enters the other iterator at its last record.
    switch (m_type) {
    case TYPE_FIXPT:
        if (!m_pFpIter->isAtBeginning()) {
            m_pFpIter->prev();
        } else if (m_fbItemIterTotal < 1) {
            restartFixedPoints(true);
        } else {
            m_pFbIter->start(true);
            setTypeFromRecord();
        }
        return;
    case TYPE_MEAS:
    case TYPE_STATION:
        if (!m_pFbIter->isAtBeginning()) {
            m_pFbIter->prev();
            setTypeFromRecord();
        } else if (m_fixIterTotal > 0) {
            restartFixedPoints(true);
            m_type = TYPE_FIXPT;
        } else {
            m_pFbIter->start(true);
            setTypeFromRecord();
        }
        return;
    default:
        return;
    }
}

void PtSrch1DlgC::nextValid()
{
    const bool bWasFix = m_type == TYPE_FIXPT;
    // Both iterators' records, qualifying or not, make one pass.
    const int steps = m_pFbIter->total() + m_pFpIter->total();
    // The bound ends the walk when no record qualifies. A lone candidate is reached again after a
    // full round, so it is its own successor.
    for (int n = 0; n < steps; ++n) {
        stepForward();
        if (currentQualifies()) {
            break;
        }
    }
    const bool bIsFix = m_type == TYPE_FIXPT;
    // The number grows within a kind and starts at 1 on entering it. With 3 measurements and 2
    // fixed points, going on from measurement 3 gives fixed point 1, and from fixed point 2
    // measurement 1; with the 2 fixed points alone, the index goes from 2 to 3 and wraps to 1.
    if (bIsFix) {
        m_fixIndex = static_cast<std::int16_t>(bWasFix ? m_fixIndex + 1 : 1);
        m_fixIndex = m_fixIndex > m_fixIterTotal ? 1 : m_fixIndex;
    } else {
        m_fbIndex = static_cast<std::int16_t>(bWasFix ? 1 : m_fbIndex + 1);
        m_fbIndex = m_fbIndex > m_fbItemIterTotal ? 1 : m_fbIndex;
    }
}

void PtSrch1DlgC::prevValid()
{
    const bool bWasFix = m_type == TYPE_FIXPT;
    const int steps = m_pFbIter->total() + m_pFpIter->total();
    for (int n = 0; n < steps; ++n) {
        stepBack();
        if (currentQualifies()) {
            break;
        }
    }
    const bool bIsFix = m_type == TYPE_FIXPT;
    // The reverse: entering a kind from the other side starts at its total, and going below 1
    // wraps to that total.
    if (bIsFix) {
        m_fixIndex = static_cast<std::int16_t>(bWasFix ? m_fixIndex - 1 : m_fixIterTotal);
        m_fixIndex = m_fixIndex < 1 ? m_fixIterTotal : m_fixIndex;
    } else {
        m_fbIndex = static_cast<std::int16_t>(bWasFix ? m_fbItemIterTotal : m_fbIndex - 1);
        m_fbIndex = m_fbIndex < 1 ? m_fbItemIterTotal : m_fbIndex;
    }
}

void PtSrch1DlgC::scrollUp()
{
    // The rows move down by one, starting from the bottom so that no address is overwritten before
    // it is copied. Row 4 drops out and row 1 takes the next candidate.
    for (int i = SIZE_OF_PTID_LIST_FIELD - 1; i > 0; --i) {
        m_rowRecIds[i] = m_rowRecIds[i - 1];
    }
    m_rowRecIds[0] = FSAddressC();
    m_currentRow = 1;
    // One pass over the ring at most, even should the row have stopped
    // being a candidate.
    for (int n = 0; n < candidates() && getCurrentRecId() != m_rowRecIds[1]; ++n) {
        nextValid();
    }
    // The walk above stops on the former top row, now the second; one step further is the new top.
    nextValid();
    m_rowRecIds[0] = getCurrentRecId();
}

void PtSrch1DlgC::scrollDown()
{
    for (int i = 0; i < SIZE_OF_PTID_LIST_FIELD - 1; ++i) {
        m_rowRecIds[i] = m_rowRecIds[i + 1];
    }
    m_rowRecIds[SIZE_OF_PTID_LIST_FIELD - 1] = FSAddressC();
    m_currentRow = SIZE_OF_PTID_LIST_FIELD;
    // Walks back to the former bottom row, now the third, so that one more step back gives the new
    // bottom row.
    for (int n = 0; n < candidates() && getCurrentRecId() != m_rowRecIds[SIZE_OF_PTID_LIST_FIELD - 2]; ++n) {
        prevValid();
    }
    prevValid();
    m_rowRecIds[SIZE_OF_PTID_LIST_FIELD - 1] = getCurrentRecId();
}

void PtSrch1DlgC::redisplay(bool i_bReformat)
{
    if (m_type == TYPE_NONE) {
        return;
    }
    if (i_bReformat) {
        for (int i = 0; i < SIZE_OF_PTID_LIST_FIELD; ++i) {
            // A record already shown higher up is blanked; such repeats come from a ring shorter
            // than four. The test of validity ends the inner loop once the row is cleared.
            for (int j = 0; j < i && m_rowRecIds[i].isValid(); ++j) {
                if (m_rowRecIds[i] == m_rowRecIds[j]) {
                    m_rowRecIds[i] = FSAddressC();
                }
            }
            std::string id;
            const WStringC* pType = nullptr;
            const FSAddressC& recId = m_rowRecIds[i];
            switch (recId.isValid() ? FSItemC::getItemType(recId) : 0) {
            case FSItemC::FS_STATION:
                id = storedId<FSStationC>(recId);
                pType = &m_typeTexts[1];
                break;
            case FSItemC::FS_MEASUREMENT:
                id = storedId<FSMeasurementC>(recId);
                pType = &m_typeTexts[0];
                break;
            case FSItemC::FS_FIXED_POINT:
                id = storedId<FSFixedPointC>(recId);
                pType = &m_typeTexts[2];
                break;
            case FSItemC::FS_HIDDENPOINT_TARGET:
                id = storedId<FSHiddenPointTargetC>(recId);
                pType = &m_typeTexts[0];
                break;
            default:
                QUARLO_ASSERT(!recId.isValid());
                break;
            }
            const NarrowTextS type(pType != nullptr && !id.empty() ? *pType : WStringC());
            // Two columns of fixed width, each padded and cut to its length; the extra two
            // characters are the blank between them and the closing null.
            char text[PointNoAdgC::PTNOFMT_LEN + 1 + POINTTYPE_LEN + 1] = {};
            std::snprintf(text, sizeof(text), "%-*.*s %-*.*s", PointNoAdgC::PTNOFMT_LEN, PointNoAdgC::PTNOFMT_LEN,
                          id.c_str(), POINTTYPE_LEN, POINTTYPE_LEN, type.m_sz);
            m_strPt[i] = WStringC(text);
        }
    }
    if (m_currentRow < 1 || m_currentRow > SIZE_OF_PTID_LIST_FIELD || !rowHasRecord(m_currentRow)) {
        m_currentRow = 1;
    }
    setFocus(&m_rowAdgs[m_currentRow - 1]);
    // Comes before the counter, since the walk to the focused row changes the index that the
    // counter prints.
    positionOnChosen();
    const bool bFix = m_type == TYPE_FIXPT;
    const int total = candidates() % 100000;
    // Fixed points are numbered after the measurement file's records: with 3 and 2 of them, the
    // second fixed point shows 5/5. The remainder keeps either number to five digits.
    const int index = (bFix ? m_fixIndex + m_fbItemIterTotal : m_fbIndex) % 100000;
    char counter[24] = {};
    std::snprintf(counter, sizeof(counter), "%d/%d", index, total);
    char aligned[24] = {};
    std::snprintf(aligned, sizeof(aligned), bFix ? "%9s" : "%11s", counter);
    m_counter = WStringC(aligned);
}

void PtSrch1DlgC::positionOnChosen()
{
    const FSAddressC chosen = m_rowRecIds[m_currentRow - 1];
    if (!QUARLO_ASSERT(chosen.isValid())) {
        return;
    }
    bool bPointFound = false;
    // Forward first: from row 4, where filling leaves the iterators, row 1 is three steps on and
    // is met by the fourth test.
    for (int n = 0; n < SIZE_OF_PTID_LIST_FIELD && !(bPointFound = getCurrentRecId() == chosen); ++n) {
        nextValid();
    }
    if (!bPointFound) {
        // Undoes the four steps forward; the next loop then looks at the starting place and three
        // candidates before it, the distance from row 1 to row 4.
        for (int n = 0; n < SIZE_OF_PTID_LIST_FIELD; ++n) {
            prevValid();
        }
        for (int n = 0; n < SIZE_OF_PTID_LIST_FIELD && !(bPointFound = getCurrentRecId() == chosen); ++n) {
            prevValid();
        }
    }
    // A row whose record was deleted while the list showed it is met no
    // more; the walks above are bounded all the same.
    QUARLO_ASSERT(bPointFound || !isPtSrchCandidate(chosen));
}

void PtSrch1DlgC::commitChoice()
{
    // SR_CHOSEN is a mark in passing: it is replaced here by the record's kind, so a second call
    // returns at once.
    if (m_pResult == nullptr || *m_pResult != PtSrchC::SR_CHOSEN) {
        return;
    }
    switch (m_type) {
    case TYPE_FIXPT:
        *m_pRecId = m_pFpIter->current();
        *m_pResult = PtSrchC::SR_FIXPOINT;
        return;
    case TYPE_MEAS:
        *m_pRecId = m_pFbIter->current();
        *m_pResult = PtSrchC::SR_MEASUREMENT;
        return;
    case TYPE_STATION:
        *m_pRecId = m_pFbIter->current();
        *m_pResult = PtSrchC::SR_STATION;
        return;
    default:
        *m_pResult = PtSrchC::SR_INVALID;
        return;
    }
}

int PtSrch1DlgC::focusedRow() const
{
    for (int i = 0; i < SIZE_OF_PTID_LIST_FIELD; ++i) {
        if (m_rowAdgs[i].hasFocus()) {
            return i + 1;
        }
    }
    return 0;
}

void PtSrch1DlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    if (m_type == TYPE_NONE) {
        return;
    }
    const KeyEvtC::CodeT code = i_e->getCode();
    if (code == KeyEvtC::KC_ENTER) {
        // As the accept softkey.
        accept(io_rpCmd);
        return;
    }
    if (code == KeyEvtC::KC_PAGE) {
        // Four candidates fit in the rows, so paging needs at least five. Of ten candidates, rows
        // showing 10 to 7 go on to 6 to 3.
        if (candidates() < 5) {
            olmetBeepAlarm();
        } else {
            LongBusyC busy;
            const int row = m_currentRow;
            for (int n = 0; n < SIZE_OF_PTID_LIST_FIELD; ++n) {
                scrollDown();
            }
            m_currentRow = row;
            redisplay(true);
        }
        DialogWdgC* const pWdg = getDialogWdg();
        if (pWdg != nullptr) {
            pWdg->setCurrentPage(static_cast<std::int16_t>(pWdg->getNrPages() - 1));
        }
        // The list took the key: the root has nothing to refuse.
        answerNopUnlessAnswered(io_rpCmd);
        return;
    }
    if (code != KeyEvtC::KC_UP && code != KeyEvtC::KC_DOWN) {
        return;
    }
    if (candidates() == 1) {
        olmetBeepAlarm();
        redisplay(false);
        return;
    }
    // The focus has already moved when this runs, so the row read is the new one: after up, row 4
    // means a wrap from row 1.
    const int row = focusedRow();
    bool bScrolled = false;
    if (code == KeyEvtC::KC_UP) {
        if (row == SIZE_OF_PTID_LIST_FIELD) {
            // The focus wrapped from the first row.
            if (candidates() > SIZE_OF_PTID_LIST_FIELD) {
                scrollUp();
                bScrolled = true;
            } else {
                m_currentRow = 1;
                // The candidates are all on show, so the wrap goes to the lowest filled row: row 3
                // when there are three.
                for (int r = SIZE_OF_PTID_LIST_FIELD; r > 1; --r) {
                    if (rowHasRecord(r)) {
                        m_currentRow = r;
                        break;
                    }
                }
            }
        } else {
            m_currentRow = row >= 2 && rowHasRecord(row) ? row : 1;
        }
    } else if (row == 1) {
        // The focus wrapped from the last row.
        if (candidates() > SIZE_OF_PTID_LIST_FIELD) {
            scrollDown();
            bScrolled = true;
        } else {
            // A wrap from row 4 without scrolling needs four filled rows, because the branch below
            // already turns back at the first blank one.
            QUARLO_ASSERT(SIZE_OF_PTID_LIST_FIELD == m_fbItemIterTotal + m_fixIterTotal);
            m_currentRow = 1;
        }
    } else {
        // With two candidates, down from row 2 lands on blank row 3 and is sent to row 1.
        m_currentRow = row >= 2 && rowHasRecord(row) ? row : 1;
    }
    if (bScrolled) {
        LongBusyC busy;
    }
    redisplay(bScrolled);
}

void PtSrch1DlgC::accept(CommandC*& io_rpCmd)
{
    positionOnChosen();
    // The check of the id applies only when the search asks for it. A failed check still ends the
    // dialog, with the result invalid since activation.
    if (!m_pAppl->getCheckChosenId() || isPointIdValid(m_strPt[m_currentRow - 1], true)) {
        *m_pResult = PtSrchC::SR_CHOSEN;
        commitChoice();
    }
    answerTerminate(io_rpCmd);
}

void PtSrch1DlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(io_rpCmd->getSender() == &m_softkeys)) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_ACCEPT:
        accept(io_rpCmd);
        return;
    case SK_VIEW:
        // The data dialog reads the record id from the search when it is built, so the choice is
        // committed first. The result is then made invalid again, so that looking at a point does
        // not choose it.
        positionOnChosen();
        *m_pResult = PtSrchC::SR_CHOSEN;
        commitChoice();
        *m_pResult = PtSrchC::SR_INVALID;
        QUARLO_ASSERT(answerDlgCmd(m_pAppl->createDlg(PtSrchC::DLG_VIEW), DlgCmdC::MD_OPEN, io_rpCmd));
        return;
    case SK_ENTRY:
        *m_pResult = PtSrchC::SR_INVALID;
        answerDlgCmd(m_pAppl->createDlg(PtSrchC::DLG_COORD_ENTRY), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    case SK_JOBS:
        *m_pResult = PtSrchC::SR_INVALID;
        answerDlgCmd(m_pAppl->createDlg(PtSrchC::DLG_JOB_CHOICE), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    case SK_LEAVE:
        *m_pResult = PtSrchC::SR_INVALID;
        answerTerminate(io_rpCmd);
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

PtSrchViewDataDlgC::PtSrchViewDataDlgC(PtSrchC* i_pAppl)
    : UserDialogAdgC(DIALOG_ID),
      m_dEast(HUGE_VAL),
      m_dNorth(HUGE_VAL),
      m_dHeight(HUGE_VAL),
      m_jobNameAdg(8341, &m_jobName, nullptr),
      m_pointIdAdg(8342, &m_pointId, nullptr),
      m_eastAdg(8343, &m_dEast, nullptr),
      m_northAdg(8344, &m_dNorth, nullptr),
      m_heightAdg(8345, &m_dHeight, nullptr),
      m_codeAdg(8346, &m_code, nullptr),
      m_codeTextAdg(8347, &m_codeText, nullptr),
      m_typeTextAdg(8348, &m_typeText, nullptr),
      m_dateAdg(8349, &m_timeStamp, nullptr),
      m_timeAdg(8350, &m_timeStamp, nullptr),
      m_softkeys(8351),
      m_pAppl(i_pAppl)
{
    m_softkeys.addSoftkey(SK_BACK, &listCmd());
    // The list has put the address here before making this dialog. Without a valid one the
    // coordinates keep HUGE_VAL and the texts stay as constructed.
    const FSAddressC recId = *m_pAppl->getRecIdPtr();
    if (QUARLO_ASSERT(recId.isValid())) {
        load(recId);
    }
    QUARLO_ASSERT(true == isValid());
}

PtSrchViewDataDlgC::~PtSrchViewDataDlgC()
{
    destroyView();
}

bool PtSrchViewDataDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_jobNameAdg.isValid() && m_pointIdAdg.isValid() && m_eastAdg.isValid() &&
           m_northAdg.isValid() && m_heightAdg.isValid() && m_codeAdg.isValid() && m_codeTextAdg.isValid() &&
           m_typeTextAdg.isValid() && m_dateAdg.isValid() && m_timeAdg.isValid() && m_softkeys.isValid() &&
           getWidgetType() == WidgetC::WDG_DIALOG;
}

void PtSrchViewDataDlgC::load(const FSAddressC& i_recId)
{
    const auto takeItem = [this](const auto& i_record, const char* i_pcId, std::uint16_t i_typeText) {
        m_jobName = WStringC(i_record.getJobName());
        m_pointId = WStringC(i_pcId);
        m_typeText = RStringC(i_typeText);
    };
    switch (FSItemC::getItemType(i_recId)) {
    case FSItemC::FS_MEASUREMENT: {
        FSMeasurementC record;
        if (record.restore(i_recId)) {
            takeItem(record, record.getPtId(), TXT_MEAS);
            m_dEast = record.getEast();
            m_dNorth = record.getNorth();
            m_dHeight = record.getHeight();
            m_timeStamp = record.getTimeStamp();
            m_code = WStringC(" ");
            m_codeText = WStringC(" ");
        }
        return;
    }
    case FSItemC::FS_HIDDENPOINT_TARGET:
    case FSItemC::FS_STATION: {
        const bool bStation = FSItemC::getItemType(i_recId) == FSItemC::FS_STATION;
        FSStationC station;
        FSHiddenPointTargetC target;
        // One reference to the common base lets both kinds share the code below. It refers to the
        // station or target itself, so restoring through it also fills the station's code, which
        // is read only for a station.
        FSCoordPointRecordC& record = bStation ? static_cast<FSCoordPointRecordC&>(station) : target;
        if (record.restore(i_recId)) {
            takeItem(record, record.getPtId(), bStation ? TXT_MEAS + 1 : TXT_MEAS);
            m_dEast = record.getEast();
            m_dNorth = record.getNorth();
            m_dHeight = record.getHeight();
            m_timeStamp = record.getTimeStamp();
            m_code = WStringC(bStation ? station.getCode() : " ");
            m_codeText = bStation ? WStringC(RStringC(TXT_CODE)) : WStringC(" ");
        }
        return;
    }
    case FSItemC::FS_FIXED_POINT: {
        FSFixedPointC record;
        if (record.restore(i_recId)) {
            takeItem(record, record.getPtId(), TXT_MEAS + 2);
            m_dEast = record.getEast();
            m_dNorth = record.getNorth();
            m_dHeight = record.getHeight();
            // A fixed point was entered or received, not measured: it
            // shows no time.
            m_timeStamp = DateTimeC();
            m_code = WStringC(record.getCode());
            m_codeText = RStringC(TXT_CODE);
        }
        return;
    }
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

void PtSrchViewDataDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &PtSrchViewDataDlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void PtSrchViewDataDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    // Enter works as the back softkey does; other keys leave the command as it came.
    if (i_e->getCode() == KeyEvtC::KC_ENTER) {
        answerClose(io_rpCmd);
    }
}

void PtSrchViewDataDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_USER) {
        traceCmd(getClassName(), "CMD_USER", "handleUserCmd", io_rpCmd);
        if (QUARLO_ASSERT(io_rpCmd->getSender() == &m_softkeys && m_softkeys.getLastSoftkeyId() == SK_BACK)) {
            answerClose(io_rpCmd);
        }
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void PtSrchViewDataDlgC::answerClose(CommandC*& io_rpCmd)
{
    // The command passed in is given up and a close command takes its place. Deleting null does
    // nothing, so a call without a pending command works too.
    delete io_rpCmd;
    io_rpCmd = nullptr;
    DlgCmdC* const pCmd = new DlgCmdC(CommandC::ID_UNKNOWN);
    if (QUARLO_ASSERT(pCmd != nullptr)) {
        pCmd->setDlg(nullptr, DlgCmdC::MD_CLOSE);
        pCmd->setSender(this);
        io_rpCmd = pCmd;
    }
}
