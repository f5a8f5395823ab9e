/*
 * Keeps the old value of a variable and restores it on destruction, with an unset variable kept
 * apart from an empty one.
 */
#include "support/env_override.h"

#include <stdlib.h>

#include <ctime>

namespace support {

EnvOverride::EnvOverride(const char* i_name, const char* i_value) : m_name(i_name)
{
    // Copied into a string, since setenv may invalidate the pointer from getenv.
    if (const char* old = getenv(i_name)) {
        m_old = old;
    }
    if (i_value != nullptr) {
        setenv(i_name, i_value, 1);
    } else {
        unsetenv(i_name);
    }
}

EnvOverride::~EnvOverride()
{
    if (m_old) {
        setenv(m_name.c_str(), m_old->c_str(), 1);
    } else {
        unsetenv(m_name.c_str());
    }
}

ZoneGuard::ZoneGuard(const char* i_zone)
{
    m_tz.emplace("TZ", i_zone);
    tzset();
}

ZoneGuard::~ZoneGuard()
{
    // Restored by hand: the member would otherwise be destroyed only after tzset had read the
    // overridden TZ.
    m_tz.reset();
    tzset();
}

} // namespace support
