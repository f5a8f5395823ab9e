#include "appl/rod/rod_line.h"

#include <charconv>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl/com/com_range.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_road.h"
#include "lib_mmi/ctrlbyte.h"

namespace rodline {

namespace {

constexpr int NOF_FIELDS = 5;

// "%.3lf" of a set value; nothing for an unset one.
struct NumberS {
    explicit NumberS(double i_value)
    {
        if (i_value < HUGE_VAL && i_value > -HUGE_VAL) {
            std::snprintf(m_sz, sizeof m_sz, "%.3lf", i_value);
        }
    }
    // Wide enough for any double in fixed notation.
    char m_sz[330] = {};
};

bool formatLine(LineS& o_line, const char* i_pcFormat, ...) __attribute__((format(printf, 2, 3)));

bool formatLine(LineS& o_line, const char* i_pcFormat, ...)
{
    char buffer[512];
    std::va_list args;
    va_start(args, i_pcFormat);
    const int length = std::vsnprintf(buffer, sizeof buffer, i_pcFormat, args);
    va_end(args);
    o_line = LineS();
    if (length < 0 || static_cast<std::size_t>(length) > MAX_LINE) {
        return false;
    }
    std::memcpy(o_line.m_sz, buffer, static_cast<std::size_t>(length) + 1);
    return true;
}

// The fields of a body: where each starts and ends, and whether the body
// reaches it.
struct FieldsS {
    const char* m_start[NOF_FIELDS] = {};
    std::size_t m_length[NOF_FIELDS] = {};
    bool m_reached[NOF_FIELDS] = {};
    // The field ends at its ',' (the fifth field: at the end of the body).
    bool m_closed[NOF_FIELDS] = {};
};

FieldsS cutFields(const char* i_pcBody, std::size_t i_length)
{
    FieldsS fields;
    std::size_t pos = 0;
    for (int f = 0; f < NOF_FIELDS; ++f) {
        if (f > 0 && !fields.m_closed[f - 1]) {
            break;
        }
        fields.m_reached[f] = true;
        fields.m_start[f] = i_pcBody + pos;
        if (f == NOF_FIELDS - 1) {
            fields.m_length[f] = i_length - pos;
            fields.m_closed[f] = true;
            break;
        }
        const void* const pComma = pos < i_length ? std::memchr(i_pcBody + pos, ',', i_length - pos) : nullptr;
        if (pComma == nullptr) {
            fields.m_length[f] = i_length - pos;
            break;
        }
        const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(pComma) - i_pcBody);
        fields.m_length[f] = end - pos;
        fields.m_closed[f] = true;
        pos = end + 1;
    }
    return fields;
}

// Both coordinates received: unset, the record would have no position.
bool hasPosition(double i_north, double i_east)
{
    return i_north < HUGE_VAL && i_east < HUGE_VAL;
}

// A text field as it came: false when it is longer than a record keeps, so
// that no id or code is stored cut and two points merge, or when it holds a
// control byte, which the download would send back inside its line.
bool takeText(const FieldsS& i_fields, int i_field, char (&o_text)[MAX_TEXT + 1])
{
    if (!i_fields.m_closed[i_field]) {
        return true;
    }
    if (i_fields.m_length[i_field] > MAX_TEXT) {
        return false;
    }
    std::memcpy(o_text, i_fields.m_start[i_field], i_fields.m_length[i_field]);
    o_text[i_fields.m_length[i_field]] = '\0';
    return !textHoldsControlByte(o_text);
}

std::string fieldText(const FieldsS& i_fields, int i_field)
{
    return std::string(i_fields.m_start[i_field], i_fields.m_length[i_field]);
}

// The field without the blanks around it.
std::string trimmedField(const FieldsS& i_fields, int i_field)
{
    const std::string text = fieldText(i_fields, i_field);
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The whole text as one decimal number of the type, a sign before it
// allowed. No hexadecimal, no locale's decimal comma.
template <typename NumberT>
bool wholly(const std::string& i_text, NumberT& o_value)
{
    const char* pcStart = i_text.data();
    const char* const pcEnd = pcStart + i_text.size();
    if (pcStart != pcEnd && *pcStart == '+') {
        ++pcStart;
        if (pcStart != pcEnd && *pcStart == '-') {
            return false;
        }
    }
    const std::from_chars_result read = std::from_chars(pcStart, pcEnd, o_value);
    return pcStart != pcEnd && read.ec == std::errc() && read.ptr == pcEnd;
}

// A number field: wholly one finite number that every download can send
// back, blanks around it aside. An empty field is taken as o_value's
// default only where i_bMayBeEmpty allows it; a field the line does not
// reach keeps the default.
bool takeNumber(const FieldsS& i_fields, int i_field, bool i_bMayBeEmpty, double& o_value)
{
    if (!i_fields.m_reached[i_field]) {
        return true;
    }
    const std::string text = trimmedField(i_fields, i_field);
    if (text.empty()) {
        return i_bMayBeEmpty;
    }
    double value = 0.0;
    if (!wholly(text, value) || !isValueInRange(value, ROAD_DECIMALS)) {
        return false;
    }
    o_value = value;
    return true;
}

// The element type: wholly one integer that the record's byte holds. Cut to
// the byte, 65536 would run as a straight and 257 as a curve.
bool takeType(const FieldsS& i_fields, int i_field, int& o_type)
{
    if (!i_fields.m_reached[i_field]) {
        return true;
    }
    std::int8_t type = 0;
    if (!wholly(trimmedField(i_fields, i_field), type)) {
        return false;
    }
    o_type = type;
    return true;
}

} // namespace

bool formatPoint(const FSFixedPointC& i_point, LineS& o_line)
{
    return formatLine(o_line, "%s,%s,%s,%s,%s&", i_point.getPtId(), NumberS(i_point.getNorth()).m_sz,
                      NumberS(i_point.getEast()).m_sz, NumberS(i_point.getHeight()).m_sz, i_point.getCode());
}

bool formatStakeout(const FSRoadStakeoutResultC& i_result, LineS& o_line)
{
    // North is value 2, east value 1.
    return formatLine(o_line, "%s,%s,%s,%s,%s!", i_result.getPtId(), NumberS(i_result.getValue2()).m_sz,
                      NumberS(i_result.getValue1()).m_sz, NumberS(i_result.getValue3()).m_sz, i_result.getText());
}

bool formatCross(const FSRoadCrossResultC& i_result, LineS& o_line)
{
    return formatLine(o_line, "%s,%s#", i_result.getPtId(), NumberS(i_result.getValue()).m_sz);
}

bool formatElement(const FSRoadElementC& i_element, LineS& o_line)
{
    return formatLine(o_line, "%s,%d,%s,%s,%s$", i_element.getPtId(), i_element.getValue5(),
                      NumberS(i_element.getValue3()).m_sz, NumberS(i_element.getNorth()).m_sz,
                      NumberS(i_element.getEast()).m_sz);
}

bool parsePoint(const char* i_pcBody, std::size_t i_length, PointS& o_point)
{
    o_point = PointS();
    const FieldsS fields = cutFields(i_pcBody, i_length);
    if (!takeText(fields, 0, o_point.m_id) || !namesAPoint(o_point.m_id) || !takeText(fields, 4, o_point.m_code)) {
        return false;
    }
    // An empty height is none; a point without its position is no point.
    return takeNumber(fields, 1, false, o_point.m_north) && takeNumber(fields, 2, false, o_point.m_east) &&
           takeNumber(fields, 3, true, o_point.m_height) && hasPosition(o_point.m_north, o_point.m_east);
}

bool parseElement(const char* i_pcBody, std::size_t i_length, ElementS& o_element)
{
    o_element = ElementS();
    const FieldsS fields = cutFields(i_pcBody, i_length);
    // A key cut to a record's length would name another chainage; one that
    // is not wholly a number ("1+200", "100.0x", "0x10") would run at
    // whatever number its start reads as.
    double chainage = HUGE_VAL;
    if (!takeText(fields, 0, o_element.m_key) || !takeNumber(fields, 0, false, chainage)) {
        return false;
    }
    // An empty radius is none, as a download sends it.
    return takeType(fields, 1, o_element.m_type) && takeNumber(fields, 2, true, o_element.m_radius) &&
           takeNumber(fields, 3, false, o_element.m_north) && takeNumber(fields, 4, false, o_element.m_east) &&
           hasPosition(o_element.m_north, o_element.m_east);
}

FramingT framedBody(const char* i_pcLine, char i_kind, const char*& o_pcBody, std::size_t& o_length)
{
    const std::size_t length = std::strlen(i_pcLine);
    if (length == 0 || i_pcLine[0] != i_kind) {
        return FramingT::NOT_FRAMED;
    }
    // A line that opens as a record but overflows the line is one the
    // reader cannot take whole, whatever its last character: the serial read
    // may have cut it.
    if (length > MAX_LINE) {
        return FramingT::TOO_LONG;
    }
    if (i_pcLine[length - 1] != i_kind) {
        return FramingT::NOT_FRAMED;
    }
    // A single kind character frames an empty body.
    o_pcBody = i_pcLine + 1;
    o_length = length >= 2 ? length - 2 : 0;
    return FramingT::FRAMED;
}

} // namespace rodline
