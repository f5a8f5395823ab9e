/*
 * Gives events their type and takes their memory from one static pool of equal chunks. operator
 * new and operator delete both go to s_pool, so derived events that inherit them share
 * NOF_POOL_CHUNKS places, each taken until its event is deleted.
 */
#include "lib_mmi/event.h"

#include "lib_mmi/errorevt.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/measrevt.h"
#include "lib_mmi/olmetevt.h"
#include "lib_mmi/pdataevt.h"
#include "lib_mmi/remotevt.h"
#include "lib_mmi/rscmdevt.h"
#include "lib_mmi/serilevt.h"
#include "lib_mmi/timerevt.h"
#include "plat/debug.h"

namespace {

constexpr std::uint32_t EVT_CHUNK_SIZE = sizeof(SerialIOEvtC);
// A new event class belongs in this list too; one larger than SerialIOEvtC then stops the build
// until EVT_CHUNK_SIZE is raised.
static_assert(EVT_CHUNK_SIZE == largestSizeOf<ErrorEvtC, KeyEvtC, MeasurementEvtC, TimerEvtC, OlmetEvtC,
                                               PoolDataEvtC, SerialIOEvtC, RemoteEvtC, RSCmdEvtC>(),
              "a chunk of the event pool holds the largest event, the serial text event");

alignas(std::max_align_t) unsigned char s_aucEventChunks[MemoryManagerC::storageSize(
    EVT_CHUNK_SIZE, EventC::NOF_POOL_CHUNKS)];

} // namespace

constinit ClassPoolC EventC::s_pool{"EventC", s_aucEventChunks, EVT_CHUNK_SIZE, EventC::NOF_POOL_CHUNKS};

EventC::EventC(TypeT i_type) : m_type(i_type)
{
    QUARLO_ASSERT(m_type==i_type);
}

bool EventC::isPoolObject() const
{
    return s_pool.isInUse(this);
}

bool EventC::isValid() const
{
    return m_type != EVT_INVALID;
}

const char* EventC::getTypeName(TypeT i_type)
{
    switch (i_type) {
    case EVT_ERROR: return "EVT_ERROR";
    case EVT_KEY: return "EVT_KEY";
    case EVT_MEASUREMENT: return "EVT_MEASUREMENT";
    case EVT_TIMER: return "EVT_TIMER";
    case EVT_OLMET: return "EVT_OLMET";
    case EVT_POOLDATA: return "EVT_POOLDATA";
    case EVT_SERIALIO: return "EVT_SERIALIO";
    case EVT_REMOTE: return "EVT_REMOTE";
    case EVT_RS232CMD: return "EVT_RS232CMD";
    default: return "EVT_INVALID";
    }
}

// Being noexcept, it may return null: the new expression then skips the constructor and yields
// null itself.
void* EventC::operator new(std::size_t i_size) noexcept
{
    return s_pool.alloc(i_size);
}

void EventC::operator delete(void* i_ptr) noexcept
{
    s_pool.free(i_ptr);
}
