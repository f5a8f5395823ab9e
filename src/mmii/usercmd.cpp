/*
 * Gives application commands fixed storage: `new` and clone draw on a static pool, while execute
 * only reports success and leaves the work to the receiver.
 */
#include "mmii/usercmd.h"

#include "mmii/userdcmd.h"
#include "plat/debug.h"

namespace {

// Every application command class made with `new` is listed here.
constexpr std::uint32_t USERCMD_CHUNK_SIZE = largestSizeOf<UserCmdC, UserDlgCmdC>();

// One array serves both listed classes, so it is aligned for any ordinary type and sized for two
// chunks of the larger class.
alignas(std::max_align_t) unsigned char s_aucUserCmdChunks[MemoryManagerC::storageSize(
    USERCMD_CHUNK_SIZE, UserCmdC::NOF_POOL_CHUNKS)];

} // namespace

constinit ClassPoolC UserCmdC::s_pool{"UserCmdC", s_aucUserCmdChunks, USERCMD_CHUNK_SIZE,
                                      UserCmdC::NOF_POOL_CHUNKS};

UserCmdC::UserCmdC(TypeT i_type, IdT i_id) : CommandC(i_type, i_id)
{
    QUARLO_ASSERT(getType()==i_type && getId()==i_id);
}

CommandC* UserCmdC::clone() const
{
    return new UserCmdC(*this);
}

bool UserCmdC::execute()
{
    QUARLO_ASSERT(isValid());
    return true;
}

bool UserCmdC::isPoolObject() const
{
    return s_pool.isInUse(this);
}

bool UserCmdC::isValid() const
{
    return CommandC::isValid();
}

