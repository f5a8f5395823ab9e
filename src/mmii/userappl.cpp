#include "mmii/userappl.h"

#include "appl/com/com_meas.h"
#include "appl/com/com_sysval.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/zorvan.h"
#include "plat/debug.h"

namespace {

constexpr auto APPL_CHUNK_SIZE =
    static_cast<std::uint32_t>(sizeof(UserApplicationC) + UserApplicationC::DERIVED_ROOM);

alignas(std::max_align_t) unsigned char s_aucApplChunks[MemoryManagerC::storageSize(
    APPL_CHUNK_SIZE, UserApplicationC::NOF_POOL_CHUNKS)];

constexpr auto DLG_CHUNK_SIZE = static_cast<std::uint32_t>(sizeof(UserDialogAdgC) + UserDialogAdgC::DERIVED_ROOM);

alignas(std::max_align_t) unsigned char s_aucDlgChunks[MemoryManagerC::storageSize(
    DLG_CHUNK_SIZE, UserDialogAdgC::NOF_POOL_CHUNKS)];

} // namespace

constinit ClassPoolC UserApplicationC::s_pool{"UserApplicationC", s_aucApplChunks, APPL_CHUNK_SIZE,
                                              UserApplicationC::NOF_POOL_CHUNKS};

namespace {

// The bottom application is the main menu: a program above it is started
// on top of another program. Read before the new program is pushed.
bool startsOnTopOfProgram()
{
    const ZorvanC* const pRoot = ZorvanC::getRoot();
    return pRoot != nullptr && pRoot->getNofAppls() >= 2;
}

} // namespace

// Taken before the derived program's constructor runs: that one may ask for
// another measurement program, and the OS drops the offsets with it.
UserApplicationC::UserApplicationC(OffsetsE i_offsets)
    : m_bGivesOffsetsBack(i_offsets == OFFSETS_LENT && startsOnTopOfProgram() &&
                          readStatusValue(STA_OFFSETS_ACTIVE) == 1)
{
    if (m_bGivesOffsetsBack) {
        writeStatusValue(STA_OFFSETS_ACTIVE, 0);
    }
}

// Runs after the derived program's destructor, and so after its last own
// request or write of 168, and before the program below is activated.
UserApplicationC::~UserApplicationC()
{
    if (m_bGivesOffsetsBack) {
        writeStatusValue(STA_OFFSETS_ACTIVE, 1);
    }
}

bool UserApplicationC::deactivate()
{
    std::int16_t measuring = 0;
    RcT rc = olmetGetSysShort(STA_MEASURING, &measuring);
    QUARLO_ASSERT(RC_OK == rc);
    if (measuring != 0) {
        rc = haltMeasurement();
        QUARLO_ASSERT(RC_OK == rc);
    }
    return ApplicationC::deactivate();
}

bool UserApplicationC::isPoolObject() const
{
    return s_pool.isInUse(this);
}

constinit ClassPoolC UserDialogAdgC::s_pool{"UserDialogAdgC", s_aucDlgChunks, DLG_CHUNK_SIZE,
                                            UserDialogAdgC::NOF_POOL_CHUNKS};

UserDialogAdgC::UserDialogAdgC(IdT i_dialogId) : DialogAdgC(i_dialogId) {}

bool UserDialogAdgC::isValid() const
{
    return DialogAdgC::isValid();
}

bool UserDialogAdgC::isPoolObject() const
{
    return s_pool.isInUse(this);
}

