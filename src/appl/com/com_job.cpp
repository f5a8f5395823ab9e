#include "appl/com/com_job.h"

#include "lib_fld/fs_code.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"
#include "plat/debug.h"

namespace {

// Name and entry records of the code list, deleted ones included: a deleted
// record still holds its block.
bool codeListHoldsRecords()
{
    FSItemIteratorC iter;
    iter.setFileType(FSItemC::CODELIST);
    iter.setJobName(FSCodeListC::getCodeListName());
    iter.addTypeFilter(FSItemC::FS_CODELIST_NAME);
    iter.addTypeFilter(FSItemC::FS_CODELIST_ENTRY);
    iter.setDeletedFilter(FSItemIteratorC::SHOW_ALL);
    iter.start(false);
    return iter.total() > 0;
}

} // namespace

void checkCodeListBlock()
{
    // Without a flash there is no block to keep.
    if (!FSStorageC::isUp() || codeListHoldsRecords() || FSItemC::getFreeBlockCount() < 1) {
        return;
    }
    FSCodeListEntryC entry;
    if (QUARLO_ASSERT(entry.store())) {
        QUARLO_ASSERT(entry.logDelete());
    }
}

short getNumberOfJobs()
{
    FSJobIteratorC jobs;
    jobs.first(false);
    return static_cast<short>(jobs.total());
}
