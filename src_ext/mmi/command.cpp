/*
 * Gives the framework commands a common base and takes their memory from one static pool of equal
 * chunks. The operators new and delete route to that pool, and a derived command must fit into a
 * chunk, so a new class belongs in the size list below.
 */
#include "lib_mmi/command.h"

#include "lib_mmi/applcmd.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/edcmd.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/sklvlcmd.h"
#include "plat/debug.h"

namespace {

// Every framework command class made with `new` is listed here.
constexpr std::uint32_t CMD_CHUNK_SIZE = largestSizeOf<NopCmdC, ApplCmdC, DlgCmdC, SKLvlCmdC, EdCmdC>();
static_assert(CMD_CHUNK_SIZE >= sizeof(ApplCmdC) && CMD_CHUNK_SIZE >= sizeof(DlgCmdC) &&
                  CMD_CHUNK_SIZE >= sizeof(EdCmdC),
              "a chunk of the command pool holds the largest framework command");

alignas(std::max_align_t) unsigned char s_aucCommandChunks[MemoryManagerC::storageSize(
    CMD_CHUNK_SIZE, CommandC::NOF_POOL_CHUNKS)];

} // namespace

// Initialised before any constructor of a static object runs, so commands can be made that early.
constinit ClassPoolC CommandC::s_pool{"CommandC", s_aucCommandChunks, CMD_CHUNK_SIZE, CommandC::NOF_POOL_CHUNKS};

CommandC::CommandC(TypeT i_type, IdT i_id) : m_sender(nullptr), m_type(i_type), m_id(i_id)
{
    QUARLO_ASSERT(m_type==i_type && m_id==i_id && m_sender==NULL);
}

bool CommandC::isPoolObject() const
{
    return s_pool.isInUse(this);
}

bool CommandC::isValid() const
{
    return m_type != CMD_UNKNOWN;
}

void* CommandC::operator new(std::size_t i_size) noexcept
{
    // Being noexcept lets a null from the pool become the result of the new expression, without
    // the constructor running.
    return s_pool.alloc(i_size);
}

void CommandC::operator delete(void* i_ptr) noexcept
{
    s_pool.free(i_ptr);
}
