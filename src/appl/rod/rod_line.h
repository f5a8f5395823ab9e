// The road data lines of the serial transfer: one record a line, its fields
// separated by ',' and the kind character last ('&' point, '!' stake-out
// result, '#' cross-section result, '$' alignment element). A received line
// carries the kind character first and last as well. A line holds at most
// 56 characters.
#pragma once

#include <cmath>
#include <cstddef>

class FSFixedPointC;
class FSRoadCrossResultC;
class FSRoadElementC;
class FSRoadStakeoutResultC;

namespace rodline {

constexpr std::size_t MAX_LINE = 56;
// Ids, keys and codes are stored with at most 16 characters; a received
// one that is longer is refused, never cut.
constexpr std::size_t MAX_TEXT = 16;
constexpr char KIND_POINT = '&';
constexpr char KIND_STAKEOUT = '!';
constexpr char KIND_CROSS = '#';
constexpr char KIND_ELEMENT = '$';

// A line to send: the text and its terminating zero.
struct LineS {
    char m_sz[MAX_LINE + 1] = {};
};

// The download line of a record; false when it does not fit in a line.
// An unset value is an empty field.
bool formatPoint(const FSFixedPointC& i_point, LineS& o_line);
bool formatStakeout(const FSRoadStakeoutResultC& i_result, LineS& o_line);
bool formatCross(const FSRoadCrossResultC& i_result, LineS& o_line);
bool formatElement(const FSRoadElementC& i_element, LineS& o_line);

// The values of a received point or element line.
struct PointS {
    char m_id[MAX_TEXT + 1] = {};
    double m_north = HUGE_VAL;
    double m_east = HUGE_VAL;
    double m_height = HUGE_VAL;
    char m_code[MAX_TEXT + 1] = {};
};
struct ElementS {
    char m_key[MAX_TEXT + 1] = {};
    int m_type = 3;
    double m_radius = HUGE_VAL;
    double m_north = HUGE_VAL;
    double m_east = HUGE_VAL;
};

// The fields of the text between the two kind characters (i_length
// characters, not terminated): cut at ',', the fifth field taking the rest
// of the line, commas included. A text field is taken only when its closing
// ',' is reached; a field the text does not reach keeps its default. False
// when the line is no record to store: a number field that is not wholly
// one number that "%.3lf" writes below 1e11 (blanks around it aside), no N
// or no E, a text longer than MAX_TEXT, a point id that is empty or only
// blanks, an element key that is not such a number. An empty height or
// radius is none. The key is kept as its text came.
bool parsePoint(const char* i_pcBody, std::size_t i_length, PointS& o_point);
bool parseElement(const char* i_pcBody, std::size_t i_length, ElementS& o_element);

// What a received line is to an upload of i_kind: no line of it (another
// kind, no framing, empty), a framed line with its body, or a line that
// opens with the kind character and is longer than MAX_LINE.
enum class FramingT { NOT_FRAMED, FRAMED, TOO_LONG };
FramingT framedBody(const char* i_pcLine, char i_kind, const char*& o_pcBody, std::size_t& o_length);

} // namespace rodline
