// libFuzzer entry for the road data upload: the received line as the upload
// takes it, framed by either kind character and cut into a point's or an
// element's fields. Whatever the line holds, nothing may be read outside
// it, a line taken has its texts whole (never cut to a record's 16
// characters) and free of control bytes, a point taken names one, an
// element's type fits its byte, and its N and E stay within the range that
// the download's "%.3lf" writes below 1e11.
//
// Input: the received line, at most 98 bytes as the serial read gives it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "appl/rod/rod_line.h"
#include "lib_mmi/ctrlbyte.h"

namespace {

// Where the nth ',' of the text is (its length when there are fewer).
std::size_t nthComma(const std::string& i_text, int i_n)
{
    std::size_t at = std::string::npos;
    for (int k = 0; k < i_n; ++k) {
        at = i_text.find(',', at == std::string::npos ? 0 : at + 1);
        if (at == std::string::npos) {
            return i_text.size();
        }
    }
    return at;
}

} // namespace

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
        // The first field taken is the text up to the first ',', whole; the
        // code is all after the fourth.
        const std::string text(body.begin(), body.end());
        const std::string first = text.substr(0, text.find(','));
        if ((bPoint && first != point.m_id) || (bElement && text.find(',') != std::string::npos &&
                                                first != element.m_key)) {
            std::abort();
        }
        const std::size_t fourth = nthComma(text, 4);
        if (bPoint && fourth < text.size() && text.substr(fourth + 1) != point.m_code) {
            std::abort();
        }
        if (bPoint && first.find_first_not_of(" \t") == std::string::npos) {
            std::abort();
        }
        // Nor a text the download would send back with a control byte in
        // it, nor a type the record's byte would cut.
        if ((bPoint && (textHoldsControlByte(point.m_id) || textHoldsControlByte(point.m_code))) ||
            (bElement && (element.m_type < -128 || element.m_type > 127))) {
            std::abort();
        }
        // A line taken holds a position every download can send back.
        auto inRange = [](double i_value) { return std::fabs(i_value) < 99999999999.9995; };
        if ((bPoint && (!inRange(point.m_north) || !inRange(point.m_east))) ||
            (bElement && (!inRange(element.m_north) || !inRange(element.m_east)))) {
            std::abort();
        }
    }
    return 0;
}
