// Environment variables set for the life of an object, for tests of code
// that reads them; the value before comes back at the end.
#pragma once

#include <optional>
#include <string>

namespace support {

// Sets i_name to i_value, or unsets it for a null i_value.
class EnvOverride {
public:
    EnvOverride(const char* i_name, const char* i_value);
    ~EnvOverride();
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// Switches the local time zone (TZ). Zones are written out as rules
// ("CET-1CEST,M3.5.0,M10.5.0/3"), so that no zone database is needed.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* i_zone);
    ~ZoneGuard();
    ZoneGuard(const ZoneGuard&) = delete;
    ZoneGuard& operator=(const ZoneGuard&) = delete;

private:
    std::optional<EnvOverride> m_tz;
};

} // namespace support
