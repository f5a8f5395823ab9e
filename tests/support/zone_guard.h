// Switches the local time zone (TZ) for the life of the object and puts the
// one before back. Zones are written out as rules ("CET-1CEST,M3.5.0,
// M10.5.0/3"), so that no zone database is needed.
#pragma once

#include <optional>
#include <string>

namespace support {

class ZoneGuard {
public:
    explicit ZoneGuard(const char* i_zone);
    ~ZoneGuard();
    ZoneGuard(const ZoneGuard&) = delete;
    ZoneGuard& operator=(const ZoneGuard&) = delete;

private:
    std::optional<std::string> m_old;
};

} // namespace support
