#include "appl/com/com_ptidhold.h"

#include <cstring>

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
    io_id.format("%s", now.m_sz);
    return true;
}
