/*
 * Overrides TZ and restores it on destruction, calling tzset after each change so that the C
 * library takes up the zone.
 */
#include "support/zone_guard.h"

#include <cstdlib>
#include <ctime>

namespace support {

ZoneGuard::ZoneGuard(const char* i_zone)
{
    // Copied, since setenv may invalidate the pointer.
    if (const char* old = std::getenv("TZ")) {
        m_old = old;
    }
    setenv("TZ", i_zone, 1);
    tzset();
}

ZoneGuard::~ZoneGuard()
{
    if (m_old) {
        setenv("TZ", m_old->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

} // namespace support
