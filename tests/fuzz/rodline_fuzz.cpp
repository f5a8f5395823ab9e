// libFuzzer entry for the road data upload: the received line as the upload
// takes it, framed by either kind character and cut into a point's or an
// element's fields. Whatever the line holds, nothing may be read outside
// it, every text taken fits its record field, and a line taken has its N
// and E within the range every download carries.
//
// Input: the received line, at most 98 bytes as the serial read gives it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "appl/rod/rod_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t READ_MAX = 98;
    std::vector<char> line(data, data + (size < READ_MAX ? size : READ_MAX));
    line.push_back('\0');
    for (const char kind : {rodline::KIND_POINT, rodline::KIND_ELEMENT}) {
        const char* pcBody = nullptr;
        std::size_t length = 0;
        if (rodline::framedBody(line.data(), kind, pcBody, length) != rodline::FramingT::FRAMED) {
            continue;
        }
        // The body is parsed from a copy of its own length, so that a read
        // past it is seen by the sanitizers.
        std::vector<char> body(pcBody, pcBody + length);
        rodline::PointS point;
        const bool bPoint = rodline::parsePoint(body.data(), body.size(), point);
        rodline::ElementS element;
        const bool bElement = rodline::parseElement(body.data(), body.size(), element);
        if (std::strlen(point.m_id) > rodline::MAX_TEXT || std::strlen(point.m_code) > rodline::MAX_TEXT ||
            std::strlen(element.m_key) > rodline::MAX_TEXT) {
            std::abort();
        }
        // A line taken holds a position every download can send back.
        auto inRange = [](double i_value) { return std::fabs(i_value) < 1e11; };
        if ((bPoint && (!inRange(point.m_north) || !inRange(point.m_east))) ||
            (bElement && (!inRange(element.m_north) || !inRange(element.m_east)))) {
            std::abort();
        }
    }
    return 0;
}
