#include "mmii/userappl.h"

#include "appl/com/com_sysval.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

// The measurement call's program and mode that halt it.
constexpr std::int16_t MEAS_PROGRAM_HALT = 0;
constexpr std::int16_t MEAS_MODE_HALT = 1;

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

bool UserApplicationC::deactivate()
{
    std::int16_t measuring = 0;
    RcT rc = olmetGetSysShort(STA_MEASURING, &measuring);
    QUARLO_ASSERT(RC_OK == rc);
    if (measuring != 0) {
        rc = olmetDoMeasure(MEAS_PROGRAM_HALT, MEAS_MODE_HALT);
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

