/*
 * Takes the last record back in two stages. deleteLastRecord checks what can be judged without
 * loading the record (calling program, record destination, last address) and picks the record
 * class. deleteRecord then loads the record, checks its job, program and deletion mark, and asks
 * the user. Nothing is deleted or reset before the user confirms.
 */
#include "appl/com/dlr_del.h"

#include <cstring>

#include "appl/com/cht_points.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/com/dlr_msg.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_fbook.h"
#include "mmii/usercmd.h"

namespace {

template <class BoxT>
void show()
{
    BoxT box;
    box.runModal();
}

// Applied twice: to the calling program and to the program noted in the record. The two are not
// compared with each other, so either program may delete a record of the other.
bool mayDelete(std::uint8_t i_applId)
{
    return i_applId == ApplIdMeasRec || i_applId == ApplIdTacheometry;
}

// Refuses with its box, or deletes after the confirmation.
template <class RecordT>
void deleteRecord(const FSAddressC& i_address, bool i_bGivesPointIdBack)
{
    RecordT record;
    if (!record.restore(i_address) || std::strcmp(record.getJobName(), SysTextS(SYS_CURRENT_JOB).m_sz) != 0 ||
        !mayDelete(record.getApplicationId())) {
        show<DlrMsg3130C>();
        return;
    }
    if (record.isLogDeleted()) {
        show<DlrMsg3150C>();
        return;
    }
    DlrMsg3100C question;
    if (question.runModal() != MsgBoxAdgC::RESULT_FIRST) {
        return;
    }
    clearDistance();
    chtResetPoints();
    // The REC's code and offsets' result go with its measurement.
    if (record.logDelete() && record.getItemType() == FSItemC::FS_MEASUREMENT) {
        deleteRecordedWith(i_address);
    }
    // True only for a measurement; deleting a point code leaves the current point id as it is.
    if (i_bGivesPointIdBack) {
        writeTextValue(SYS_POINT_ID, record.getPtId());
    }
    show<DlrMsg3110C>();
}

} // namespace

void deleteLastRecord(char i_applId)
{
    if (!mayDelete(static_cast<std::uint8_t>(i_applId))) {
        show<DlrMsg3120C>();
        return;
    }
    if (readStatusValue(STA_RECORD_DESTINATION) == 1) {
        show<DlrMsg3140C>();
        return;
    }
    const FSAddressC last = FSItemC::getLastStoredRecId();
    if (!last.isValid()) {
        show<DlrMsg3150C>();
        return;
    }
    switch (FSItemC::getItemType(last)) {
    case FSItemC::FS_MEASUREMENT:
        deleteRecord<FSMeasurementC>(last, true);
        return;
    case FSItemC::FS_POINT_CODE:
        deleteRecord<FSCodeExtC>(last, false);
        return;
    default:
        show<DlrMsg3130C>();
        return;
    }
}
