/*
 * Moves road data between a job and a computer over the serial line, one text line per record. A
 * start command reads the chosen direction and kind of data and runs the whole transfer before it
 * returns. Downloads walk the job's records through one shared template and close with a finish
 * line. Uploads first delete the job's records of that kind, then store and answer line by line
 * until the finish text, a time-out or a line that can't be kept. Both directions send through the
 * buffer m_lineBytes.
 */
#include "appl/rod/rod_dtsm.h"

#include <cstdio>
#include <cstring>

#include "appl/com/com_curjob.h"
#include "appl/com/com_func.h"
#include "appl/com/com_sysval.h"
#include "appl/rod/rod_glob.h"
#include "appl/rod/rod_msg.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_road.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

constexpr const char* UPLOAD_START = "Upload Start";
// Compared with the whole received text, so one extra character, even a blank, keeps it from
// ending the upload.
constexpr const char* UPLOAD_FINISH = "Upload Finish";
// A received line: at most 98 characters and the zero.
constexpr std::uint16_t READ_BUFFER = 99;
constexpr SelectionListAdgC::IdxT DOWNLOAD_INDEX = 1;

// Waits for serial text or the time-out; the other sources, the root's
// periodic timer and keys among them, stay queued meanwhile.
bool waitForSerial(std::int32_t i_timeoutMs)
{
    return waitForEvents(i_timeoutMs, OLMET_MASK_SERIAL) == RC_OK;
}

} // namespace

RodTransmitDlgC::RodTransmitDlgC()
    : RodDlgC(DIALOG_ID),
      m_cmd(DIALOG_ID, -1),
      m_softkeys(ADG_SOFTKEYS),
      m_directionList(ADG_DIRECTION),
      m_dataList(ADG_DATA),
      m_hintList(ADG_HINT)
{
    m_softkeys.addSoftkey(SK_START, &m_cmd);
    m_softkeys.addSoftkey(SK_LEAVE, &m_cmd);
    m_directionList.addText(TXT_UPLOAD, &m_cmd);
    m_directionList.addText(TXT_DOWNLOAD, &m_cmd);
    // Upload was added first and has index 0, so index 1 opens the dialog on download. It is set
    // before updateLists, which fills the other lists by the current direction.
    m_directionList.setIdx(DOWNLOAD_INDEX);
    updateLists();
    // The job name is taken once, at construction; the transfers, deletions and stores all use
    // this copy.
    const SysTextS job(SYS_CURRENT_JOB);
    m_jobName.format("%s", job.m_sz);
    QUARLO_ASSERT(true == isValid ());
}

RodTransmitDlgC::~RodTransmitDlgC() = default;

bool RodTransmitDlgC::isValid() const
{
    return RodDlgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_directionList.isValid() &&
           m_dataList.isValid() && m_hintList.isValid() && m_softkeys.isValid();
}

void RodTransmitDlgC::onActivate()
{
    QUARLO_ASSERT(true == isValid ());
    RodDlgC::onActivate();
}

void RodTransmitDlgC::onDeactivate()
{
    QUARLO_ASSERT(true == isValid ());
    RodDlgC::onDeactivate();
}

void RodTransmitDlgC::handleUserDlgCmd(CommandC*& io_rpCmd)
{
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == &m_directionList) {
        updateLists();
    } else if (pSender == &m_softkeys) {
        if (m_softkeys.getLastSoftkeyId() == SK_LEAVE) {
            // The command itself becomes the way back, with a new value and this dialog as sender.
            // It must return here, before answerNop turns it into a no-operation.
            static_cast<UserDlgCmdC*>(io_rpCmd)->setValue(RES_LEAVE);
            io_rpCmd->setSender(this);
            return;
        }
        startTransfer();
    } else if (pSender != &m_dataList && pSender != &m_hintList) {
        // The way back, sent by this dialog.
        return;
    }
    answerNop(io_rpCmd);
}

// Refills the data and hint lists for the chosen direction. Clearing runs from the last index
// down, so an index still to be cleared can't shift even if the list closes up.
void RodTransmitDlgC::updateLists()
{
    for (int i = m_dataList.getNumDefined() - 1; i >= 0; --i) {
        m_dataList.clearEntry(static_cast<SelectionListAdgC::IdxT>(i));
    }
    for (int i = m_hintList.getNumDefined() - 1; i >= 0; --i) {
        m_hintList.clearEntry(static_cast<SelectionListAdgC::IdxT>(i));
    }
    if (m_directionList.getCurrentText() == TXT_UPLOAD) {
        // Results of stake-out and cross-sections can only be sent, so an upload offers just the
        // two kinds that startTransfer can receive.
        m_dataList.addText(TXT_POINTS, &m_cmd);
        m_dataList.addText(TXT_ALIGNMENT, &m_cmd);
        m_hintList.addText(TXT_HINT_UPLOAD, &m_cmd);
    } else {
        for (const SelectionListAdgC::TxtIdT text : {TXT_POINTS, TXT_STAKEOUT, TXT_CROSS, TXT_ALIGNMENT}) {
            m_dataList.addText(text, &m_cmd);
        }
        m_hintList.addText(TXT_HINT_DOWNLOAD, &m_cmd);
    }
    m_dataList.setIdx(0);
    m_hintList.setIdx(0);
}

void RodTransmitDlgC::startTransfer()
{
    // The transfer waits and shows modal boxes inside this call, so a start arriving meanwhile
    // gets a beep instead of a second transfer on the same buffer.
    if (m_bBusy) {
        olmetBeepAlarm();
        return;
    }
    const SelectionListAdgC::TxtIdT data = m_dataList.getCurrentText();
    m_bBusy = true;
    if (m_directionList.getCurrentText() == TXT_DOWNLOAD) {
        switch (data) {
        case TXT_POINTS:
            downloadPoints();
            break;
        case TXT_STAKEOUT:
            downloadStakeoutResults();
            break;
        case TXT_CROSS:
            downloadCrossResults();
            break;
        case TXT_ALIGNMENT:
            downloadElements();
            break;
        default:
            break;
        }
    } else if (data == TXT_POINTS) {
        uploadPoints();
    } else if (data == TXT_ALIGNMENT) {
        uploadElements();
    }
    m_bBusy = false;
}

void RodTransmitDlgC::writeLine(const char* i_pcText)
{
    // The copy outlives the call because upload sends the same bytes again as its answer. strncpy
    // fills the rest with zeros, so a short line keeps nothing of a longer one before it; text
    // beyond the buffer is cut.
    std::strncpy(m_lineBytes, i_pcText, sizeof m_lineBytes - 1);
    olmetWriteSerial(m_lineBytes);
}

template <class RecordT>
bool RodTransmitDlgC::download(FSItemIteratorC& io_iter, bool (*i_format)(const RecordT&, rodline::LineS&),
                               char i_kind)
{
    // Success means as many lines sent as records counted. With 5 records of which one can't be
    // restored or formatted, 4 lines go out, no finish line follows and box 15310 appears. An
    // empty job compares 0 with 0 and still sends the finish line.
    bool bAll = true;
    {
        // The block destroys the busy display before the finish line is sent or a box opens.
        BusyStateAdgC busy(RoadDataC::ADG_BUSY);
        busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
        const int total = io_iter.total();
        m_lineCount = 0;
        RecordT record;
        for (int i = 0; i < total; ++i) {
            rodline::LineS line;
            // A line that does not fit is a record that could not be sent.
            if (record.restore(io_iter.current()) && i_format(record, line)) {
                writeLine(line.m_sz);
                ++m_lineCount;
            }
            // Stepping on after a failed record too lets the remaining ones still be sent.
            io_iter.next();
        }
        bAll = m_lineCount == total;
    }
    if (bAll) {
        sendFinishLine(i_kind);
    } else {
        RodMsg15310C box;
        box.runModal();
    }
    return bAll;
}

void RodTransmitDlgC::downloadPoints()
{
    const NarrowTextS job(m_jobName);
    FSFixPtIteratorC iter;
    iter.initJob(job.m_sz);
    download<FSFixedPointC>(iter, rodline::formatPoint, rodline::KIND_POINT);
}

void RodTransmitDlgC::downloadStakeoutResults()
{
    const NarrowTextS job(m_jobName);
    FSRoadStakeoutResultIteratorC iter;
    iter.startJob(job.m_sz);
    download<FSRoadStakeoutResultC>(iter, rodline::formatStakeout, rodline::KIND_STAKEOUT);
}

void RodTransmitDlgC::downloadCrossResults()
{
    const NarrowTextS job(m_jobName);
    FSRoadCrossResultIteratorC iter;
    iter.startJob(job.m_sz);
    download<FSRoadCrossResultC>(iter, rodline::formatCross, rodline::KIND_CROSS);
}

void RodTransmitDlgC::downloadElements()
{
    const NarrowTextS job(m_jobName);
    FSRoadElementIteratorC iter;
    iter.startJob(job.m_sz);
    download<FSRoadElementC>(iter, rodline::formatElement, rodline::KIND_ELEMENT);
}

void RodTransmitDlgC::sendFinishLine(char i_kind)
{
    char finish[32];
    std::snprintf(finish, sizeof finish, "Download Finish%c", i_kind);
    writeLine(finish);
    // The reply is read just to take it out of the serial input; its text is not examined, and
    // silence until the time-out leads to the same box.
    if (waitForSerial(LINE_TIMEOUT_MS)) {
        char reply[READ_BUFFER] = {};
        olmetReadSerial(reply, READ_BUFFER);
    }
    RodMsg15315C box;
    box.runModal();
}

void RodTransmitDlgC::uploadPoints()
{
    upload(rodline::KIND_POINT);
}

void RodTransmitDlgC::uploadElements()
{
    upload(rodline::KIND_ELEMENT);
}

namespace {

// Deletes every live record the iterator walks; an unreadable one stops
// the deletion there.
template <class RecordT>
void deleteAll(FSItemIteratorC& io_iter)
{
    BusyStateAdgC busy(RoadDataC::ADG_BUSY);
    busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
    // The count is taken before the first deletion, so marking records can't change the loop's
    // bound.
    const int total = io_iter.total();
    RecordT record;
    for (int i = 0; i < total; ++i) {
        if (!record.restore(io_iter.current())) {
            return;
        }
        record.logDelete();
        io_iter.next();
    }
}

} // namespace

void RodTransmitDlgC::deletePoints()
{
    const NarrowTextS job(m_jobName);
    FSFixPtIteratorC iter;
    iter.initJob(job.m_sz);
    deleteAll<FSFixedPointC>(iter);
}

void RodTransmitDlgC::deleteElements()
{
    const NarrowTextS job(m_jobName);
    FSRoadElementIteratorC iter;
    iter.startJob(job.m_sz);
    deleteAll<FSRoadElementC>(iter);
}

void RodTransmitDlgC::upload(char i_kind)
{
    {
        RodMsg15270C question;
        // Any answer but 1 leaves before a record is touched or a byte is sent.
        if (question.runModal() != 1) {
            return;
        }
    }
    // Deleting only marks the old records and frees no room: an upload into
    // a flash that cannot take one record more would leave the job with
    // none of the kind. Refused before anything is deleted.
    if (!hasRoomForOneRecord(i_kind)) {
        RodMsg15310C box;
        box.runModal();
        return;
    }
    // The upload replaces the job's records of this kind and leaves the other kind alone. From
    // here on the old ones are gone, even if the transfer fails later.
    if (i_kind == rodline::KIND_POINT) {
        deletePoints();
    } else {
        deleteElements();
    }
    {
        RodMsg15355C box;
        box.runModal();
    }
    // Sent after the box is closed, so the computer is not told to start while the user is still
    // reading. It also leaves this text in m_lineBytes for the answers below.
    writeLine(UPLOAD_START);
    bool bFailed = false;
    for (;;) {
        // The lines received so far stay when the computer falls silent.
        if (!waitForSerial(LINE_TIMEOUT_MS)) {
            bFailed = true;
            break;
        }
        char received[READ_BUFFER] = {};
        olmetReadSerial(received, READ_BUFFER);
        // Ends the text even if the read filled the whole buffer, so that strcmp and the framing
        // stop inside it.
        received[READ_BUFFER - 1] = '\0';
        if (std::strcmp(received, UPLOAD_FINISH) == 0) {
            break;
        }
        const char* pcBody = nullptr;
        std::size_t length = 0;
        const rodline::FramingT framing = rodline::framedBody(received, i_kind, pcBody, length);
        // Text without the frame is skipped unanswered and the wait begins again; it does not fail
        // the upload.
        if (framing == rodline::FramingT::NOT_FRAMED) {
            continue;
        }
        // A line that cannot be stored as it came ends the upload unanswered,
        // as a failed store does: an acknowledgement would say it was kept.
        if (framing == rodline::FramingT::TOO_LONG || !storeLine(i_kind, pcBody, length)) {
            bFailed = true;
            break;
        }
        olmetWriteSerial(m_lineBytes);
    }
    if (bFailed) {
        RodMsg15310C box;
        box.runModal();
    } else {
        RodMsg15315C box;
        box.runModal();
    }
}

// Fills a record in memory just to ask hasRoom; it is not stored. Room for one record does not
// promise room for the whole upload, so a later storeLine can still fail.
bool RodTransmitDlgC::hasRoomForOneRecord(char i_kind) const
{
    // The longest record of the kind, so that any line could be stored.
    constexpr const char* LONGEST_TEXT = "0123456789ABCDEF";
    const NarrowTextS job(m_jobName);
    if (i_kind == rodline::KIND_POINT) {
        FSFixedPointC point;
        point.setJobName(job.m_sz);
        point.setPtId(LONGEST_TEXT);
        point.setCode(LONGEST_TEXT);
        return point.hasRoom();
    }
    FSRoadElementC element;
    element.setJobName(job.m_sz);
    element.setPtId(LONGEST_TEXT);
    return element.hasRoom();
}

// False stands both for a body that can't be parsed and for a store that returns no valid address;
// upload ends on either.
bool RodTransmitDlgC::storeLine(char i_kind, const char* i_pcBody, std::size_t i_length)
{
    if (i_kind == rodline::KIND_POINT) {
        rodline::PointS point;
        if (!rodline::parsePoint(i_pcBody, i_length, point)) {
            return false;
        }
        return storeFixedPoint(WStringC(point.m_id), m_jobName, point.m_east, point.m_north, point.m_height,
                               WStringC(point.m_code))
            .isValid();
    }
    rodline::ElementS element;
    if (!rodline::parseElement(i_pcBody, i_length, element)) {
        return false;
    }
    // Here north comes before east, while storeFixedPoint above takes east first.
    return storeRoadElement(WStringC(element.m_key), m_jobName, element.m_type, element.m_radius, element.m_north,
                            element.m_east, 0)
        .isValid();
}
