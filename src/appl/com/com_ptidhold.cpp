#include "appl/com/com_ptidhold.h"

#include <cstring>

#include "appl/com/com_func.h"

namespace {

// The ids a program passes in one run on top: more than it could record
// between two activations of a page.
constexpr int MAX_IDS_PASSED = 1000;

} // namespace

void PointIdHoldC::hold()
{
    const SysTextS now(SYS_POINT_ID);
    std::memcpy(m_text, now.m_sz, sizeof m_text);
    m_bHeld = true;
}

bool PointIdHoldC::takeChanged(WStringC& io_id)
{
    if (!m_bHeld) {
        return false;
    }
    m_bHeld = false;
    const SysTextS now(SYS_POINT_ID);
    if (std::strncmp(now.m_sz, m_text, sizeof m_text) == 0) {
        return false;
    }
    // The ids from the one held up to the one now current are those the
    // program on top recorded under: the page's id among them goes on to
    // text 11; any other stays.
    const WStringC current(now.m_sz);
    WStringC passed(m_text);
    for (int i = 0; i < MAX_IDS_PASSED && !(passed == current); ++i) {
        if (passed == io_id) {
            io_id = current;
            return true;
        }
        const WStringC before = passed;
        incrementPointId(passed);
        if (passed == before) {
            break;
        }
    }
    return false;
}
