#include "ioa/frtengine.h"

#include <algorithm>
#include <limits>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <optional>
#include <iterator>
#include <string_view>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "plat/debug.h"

namespace {

// Character classes of template text.
enum CharClassE { CC_TEXT = 0, CC_PERCENT = 1, CC_POINT = 2, CC_DIGIT = 3, CC_FLAG = 4, CC_LENGTH = 5,
                  CC_CONVERSION = 6, CC_ZERO = 7 };

// States of the conversion automaton: 0 plain text, 1 a conversion starts,
// 2 flags, 3 width, 4 precision, 5 length modifier, 6 conversion, 7 point.
constexpr int S_TEXT = 0;
constexpr int S_START = 1;
constexpr int S_FLAGS = 2;
constexpr int S_WIDTH = 3;
constexpr int S_PRECISION = 4;
constexpr int S_LENGTH = 5;
constexpr int S_CONVERSION = 6;
constexpr int S_POINT = 7;

// The digits of an integer field as a number; none when they overflow.
std::optional<long long> parseInteger(const std::string& i_field, int i_base)
{
    errno = 0;
    const long long value = std::strtoll(i_field.c_str(), nullptr, i_base);
    if (errno == ERANGE) {
        return std::nullopt;
    }
    return value;
}

int classOf(char i_char)
{
    switch (i_char) {
    case '%':
        return CC_PERCENT;
    case '.':
        return CC_POINT;
    case '#':
    case '-':
    case '+':
    case ' ':
        return CC_FLAG;
    case 'l':
    case 'h':
    case 'L':
        return CC_LENGTH;
    case 'e':
    case 'E':
    case 'f':
    case 'g':
    case 'x':
    case 'd':
    case 'i':
    case 'c':
    case 's':
    case 'o':
        return CC_CONVERSION;
    case '0':
        return CC_ZERO;
    default:
        return i_char >= '1' && i_char <= '9' ? CC_DIGIT : CC_TEXT;
    }
}

bool oneOf(int i_state, std::initializer_list<int> i_states)
{
    for (int state : i_states) {
        if (state == i_state) {
            return true;
        }
    }
    return false;
}

int nextState(int i_class, int i_old)
{
    switch (i_class) {
    case CC_PERCENT:
        return i_old == S_START ? S_TEXT : S_START;
    case CC_LENGTH:
        return oneOf(i_old, {S_START, S_FLAGS, S_WIDTH, S_PRECISION}) ? S_LENGTH : S_TEXT;
    case CC_POINT:
        return oneOf(i_old, {S_START, S_FLAGS, S_WIDTH}) ? S_POINT : S_TEXT;
    case CC_DIGIT:
        if (oneOf(i_old, {S_START, S_FLAGS, S_WIDTH})) {
            return S_WIDTH;
        }
        return oneOf(i_old, {S_PRECISION, S_POINT}) ? S_PRECISION : S_TEXT;
    case CC_ZERO:
        if (oneOf(i_old, {S_START, S_FLAGS})) {
            return S_FLAGS;
        }
        if (i_old == S_WIDTH) {
            return S_WIDTH;
        }
        return oneOf(i_old, {S_PRECISION, S_POINT}) ? S_PRECISION : S_TEXT;
    case CC_FLAG:
        return oneOf(i_old, {S_START, S_FLAGS}) ? S_FLAGS : S_TEXT;
    case CC_CONVERSION:
        return oneOf(i_old, {S_START, S_FLAGS, S_WIDTH, S_PRECISION, S_LENGTH}) ? S_CONVERSION : S_TEXT;
    default:
        return S_TEXT;
    }
}

// Widths and precisions beyond any line are held at this bound.
constexpr int MAX_FIELD = 9999;

int addDigit(int i_value, char i_digit)
{
    return std::min(i_value * 10 + (i_digit - '0'), MAX_FIELD);
}

// One conversion as the template gives it.
struct ConversionS {
    int width = 0;
    int precision = -1;
    bool bSpace = false;
    bool bAlternate = false;
    bool bPlus = false;
    bool bLeft = false;
    bool bZeros = false;
    bool bShort = false;
    bool bLong = false;
};

// Appends to a bounded output; a cut line is reported once.
class OutputC {
public:
    OutputC(char* o_pBuffer, std::size_t i_capacity) : m_pBuffer(o_pBuffer), m_capacity(i_capacity)
    {
        m_pBuffer[0] = '\0';
    }
    ~OutputC() { m_pBuffer[m_length] = '\0'; }
    OutputC(const OutputC&) = delete;
    OutputC& operator=(const OutputC&) = delete;

    void put(char i_char)
    {
        if (m_length + 1 < m_capacity) {
            m_pBuffer[m_length++] = i_char;
        } else if (!m_bCut) {
            m_bCut = true;
            QUARLO_ASSERT(!"formatted line cut at the end of its buffer");
        }
    }
    // Whole when it fits, else up to the cut one by one: every line is
    // laid out through here.
    void put(std::string_view i_text)
    {
        if (i_text.empty()) {
            return; // an empty view may carry no buffer at all
        }
        if (m_length + i_text.size() < m_capacity) {
            std::memcpy(m_pBuffer + m_length, i_text.data(), i_text.size());
            m_length += i_text.size();
            return;
        }
        for (char c : i_text) {
            put(c);
        }
    }
    void pad(char i_char, int i_count)
    {
        if (i_count > 0 && m_length + static_cast<std::size_t>(i_count) < m_capacity) {
            std::memset(m_pBuffer + m_length, i_char, static_cast<std::size_t>(i_count));
            m_length += static_cast<std::size_t>(i_count);
            return;
        }
        for (int i = 0; i < i_count; ++i) {
            put(i_char);
        }
    }

private:
    char* m_pBuffer;
    std::size_t m_capacity;
    std::size_t m_length = 0;
    bool m_bCut = false;
};

// The exact decimal digits of a non-negative number (every finite double
// has a finite expansion) and the decimal exponent of the first:
// value = d0.d1d2... x 10^exponent. Rounding from these, not from digits
// already rounded, rounds a number once: 5432118.2584996 to three decimals
// is 5432118.258, as the screens show it, not .259.
struct DigitsS {
    std::string digits;
    int exponent = 0;

    explicit DigitsS(double i_value)
    {
        if (!std::isfinite(i_value) || i_value == 0.0) {
            return;
        }
        // Below the last bit of the mantissa there are no further digits.
        int binaryExponent = 0;
        std::frexp(i_value, &binaryExponent);
        const int fraction = std::clamp(53 - binaryExponent, 0, MAX_FRACTION);
        char text[MAX_INTEGER + MAX_FRACTION + 2];
        const std::to_chars_result result =
            std::to_chars(text, text + sizeof(text), i_value, std::chars_format::fixed, fraction);
        if (result.ec != std::errc()) {
            return;
        }
        const std::string_view all(text, static_cast<std::size_t>(result.ptr - text));
        const std::size_t point = std::min(all.find('.'), all.size());
        // The digits without the point, in place: every number a line
        // prints comes through here.
        char runText[sizeof(text)];
        std::size_t length = 0;
        for (const char c : all) {
            if (c != '.') {
                runText[length++] = c;
            }
        }
        const std::string_view run(runText, length);
        const std::size_t first = run.find_first_not_of('0');
        if (first == std::string_view::npos) {
            return;
        }
        exponent = static_cast<int>(point) - 1 - static_cast<int>(first);
        const std::size_t last = run.find_last_not_of('0');
        digits.assign(run.substr(first, last - first + 1));
    }

    // The digit of weight 10^i_weight.
    int at(int i_weight) const
    {
        const int index = exponent - i_weight;
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(index)] - '0'
                                                                      : 0;
    }

    // A double's integer part has at most 309 digits, its fraction 1074.
    static constexpr int MAX_INTEGER = 310;
    static constexpr int MAX_FRACTION = 1074;
};

// The digits rounded half up at the fifteenth significant digit, the last
// a double holds for sure: a cut then keeps the number that was meant, not
// the binary noise below it (5634700.123 is stored as 5634700.12299999967
// and cut to four places is .1230, not .1229; a length read back from feet
// is cut as it was sent).
DigitsS withoutNoise(const DigitsS& i_digits)
{
    constexpr std::size_t SURE = std::numeric_limits<double>::digits10;
    if (i_digits.digits.size() <= SURE) {
        return i_digits;
    }
    DigitsS rounded = i_digits;
    rounded.digits.resize(SURE);
    if (i_digits.digits[SURE] >= '5') {
        std::size_t i = SURE;
        for (; i > 0 && rounded.digits[i - 1] == '9'; --i) {
            rounded.digits[i - 1] = '0';
        }
        if (i > 0) {
            ++rounded.digits[i - 1];
        } else {
            rounded.digits.insert(rounded.digits.begin(), '1');
            ++rounded.exponent;
        }
    }
    const std::size_t last = rounded.digits.find_last_not_of('0');
    rounded.digits.resize(last + 1);
    return rounded;
}

// Digits of weights i_top down to i_bottom. They are rounded half up on the
// exact digit below the last kept one unless i_bNoRounding cuts them there;
// the last kept one is at most the twelfth significant digit, and the
// weights below it are written as zeros. A carry out of the top adds a
// leading 1.
std::string digitRun(const DigitsS& i_digits, int i_top, int i_bottom, bool i_bNoRounding, bool* o_pCarry)
{
    const int kept = std::max(i_bottom, i_digits.exponent - FrtFormatterC::SIGNIFICANT_DIGITS + 1);
    std::string run;
    run.reserve(static_cast<std::size_t>(std::max(i_top - i_bottom + 2, 0)));
    for (int weight = i_top; weight >= i_bottom; --weight) {
        run += weight >= kept ? static_cast<char>('0' + i_digits.at(weight)) : '0';
    }
    *o_pCarry = false;
    if (!i_bNoRounding && i_digits.at(kept - 1) >= 5) {
        int i = static_cast<int>(run.size()) - 1 - (kept - i_bottom);
        for (; i >= 0 && run[static_cast<std::size_t>(i)] == '9'; --i) {
            run[static_cast<std::size_t>(i)] = '0';
        }
        if (i >= 0) {
            ++run[static_cast<std::size_t>(i)];
        } else {
            run.insert(run.begin(), '1');
            *o_pCarry = true;
        }
    }
    return run;
}

std::string fixedForm(const DigitsS& i_digits, int i_fraction, bool i_bNoRounding)
{
    const int top = i_digits.exponent > 0 ? i_digits.exponent : 0;
    bool bCarry = false;
    std::string run = digitRun(i_digits, top, -i_fraction, i_bNoRounding, &bCarry);
    run.insert(run.size() - static_cast<std::size_t>(i_fraction), 1, '.');
    return run;
}

std::string exponentForm(const DigitsS& i_digits, int i_fraction, bool i_bNoRounding, char i_letter)
{
    bool bCarry = false;
    std::string run = digitRun(i_digits, i_digits.exponent, i_digits.exponent - i_fraction, i_bNoRounding, &bCarry);
    int exponent = i_digits.exponent;
    if (bCarry) {
        run.pop_back();
        ++exponent;
    }
    // The exponent as "%02d" prints it: two digits at least.
    const int magnitude = std::abs(exponent);
    std::string tail{i_letter, exponent < 0 ? '-' : '+'};
    if (magnitude >= 100) {
        tail += static_cast<char>('0' + magnitude / 100);
    }
    tail += static_cast<char>('0' + magnitude / 10 % 10);
    tail += static_cast<char>('0' + magnitude % 10);
    return run.substr(0, 1) + "." + run.substr(1) + tail;
}

// Removes trailing zeros after the point (when asked) and then a point
// left at the end (unless kept), in front of an exponent if there is one.
std::string tidy(const std::string& i_text, bool i_bStripZeros, bool i_bKeepPoint)
{
    std::size_t end = i_text.find_first_of("eEg");
    if (end == std::string::npos) {
        end = i_text.size();
    }
    std::string mantissa = i_text.substr(0, end);
    if (i_bStripZeros && mantissa.find('.') != std::string::npos) {
        while (mantissa.back() == '0') {
            mantissa.pop_back();
        }
    }
    if (!i_bKeepPoint && mantissa.back() == '.') {
        mantissa.pop_back();
    }
    return mantissa + i_text.substr(end);
}

// Powers of ten up to the twelve significant digits a number keeps.
constexpr std::uint64_t POWERS_OF_TEN[] = {1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL,
                                           10000000ULL, 100000000ULL, 1000000000ULL, 10000000000ULL,
                                           100000000000ULL, 1000000000000ULL};
constexpr int MAX_QUICK_FRACTION = FrtFormatterC::SIGNIFICANT_DIGITS;
// A wider shift would push the mantissa out of 128 bits.
constexpr int MAX_QUICK_SHIFT = 120;

// The fixed form of a number below 10^12 at i_fraction places, when those
// places stay within its twelve significant digits: nearly every number a
// line prints. The double is m / 2^shift exactly, so m * 10^places splits
// into the kept integer and a remainder that decides the rounding as the
// exact digits would, without expanding all of them. False leaves the
// number to the exact digits.
bool quickFixedForm(double i_value, int i_fraction, bool i_bNoRounding, std::string* o_pText)
{
    if (i_fraction < 0 || i_fraction > MAX_QUICK_FRACTION || !(i_value >= 0.0) ||
        i_value >= static_cast<double>(POWERS_OF_TEN[FrtFormatterC::SIGNIFICANT_DIGITS])) {
        return false;
    }
    int binaryExponent = 0;
    const double mantissa = std::frexp(i_value, &binaryExponent);
    const int shift = 53 - binaryExponent;
    if (shift <= 0 || shift > MAX_QUICK_SHIFT) {
        return false;
    }
    __extension__ using WideT = unsigned __int128;
    const WideT scaled = static_cast<WideT>(static_cast<std::uint64_t>(std::ldexp(mantissa, 53))) *
                         POWERS_OF_TEN[static_cast<std::size_t>(i_fraction)];
    std::uint64_t kept = static_cast<std::uint64_t>(scaled >> shift);
    // Twelve significant digits must reach the last place written.
    if (kept >= POWERS_OF_TEN[FrtFormatterC::SIGNIFICANT_DIGITS]) {
        return false;
    }
    const WideT half = static_cast<WideT>(1) << (shift - 1);
    if (!i_bNoRounding && (scaled & ((half << 1) - 1)) >= half) {
        ++kept;
    }
    const std::uint64_t unit = POWERS_OF_TEN[static_cast<std::size_t>(i_fraction)];
    char text[32];
    char* pEnd = std::to_chars(text, text + sizeof(text), kept / unit).ptr;
    *pEnd++ = '.';
    std::uint64_t places = kept % unit;
    for (int i = i_fraction - 1; i >= 0; --i) {
        pEnd[i] = static_cast<char>('0' + places % 10);
        places /= 10;
    }
    o_pText->assign(text, pEnd + i_fraction);
    return true;
}

bool isSignedConversion(char i_conversion)
{
    return std::strchr("eEfgdi", i_conversion) != nullptr;
}

} // namespace

std::string FrtFormatterC::formatDouble(double i_value, char i_conversion, int i_precision, bool i_bCapitals,
                                        bool i_bAlternate, bool i_bStripZeros, bool i_bNoRounding)
{
    const double value = std::isnan(i_value) ? 0.0 : std::fabs(i_value);
    if (i_conversion == 'f') {
        // Digits and a point only: without a fraction the point goes, even
        // with the '#' flag.
        std::string text;
        if (i_bNoRounding) {
            text = fixedForm(withoutNoise(DigitsS(value)), i_precision, true);
        } else if (!quickFixedForm(value, i_precision, false, &text)) {
            text = fixedForm(DigitsS(value), i_precision, false);
        }
        if (i_precision == 0) {
            text.pop_back();
        }
        return text;
    }
    const DigitsS digits = i_bNoRounding ? withoutNoise(DigitsS(value)) : DigitsS(value);
    const char letter = i_conversion == 'g' ? 'g' : (i_bCapitals ? 'E' : 'e');
    if (i_conversion == 'e') {
        return tidy(exponentForm(digits, i_precision, i_bNoRounding, letter), false, i_bAlternate);
    }
    // 'g': the exponent after rounding to the significant digits decides
    // between the fixed and the exponential form.
    const int significant = i_precision == 0 ? 1 : i_precision;
    bool bCarry = false;
    digitRun(digits, digits.exponent, digits.exponent - significant + 1, i_bNoRounding, &bCarry);
    const int exponent = value == 0.0 ? 0 : digits.exponent + (bCarry ? 1 : 0);
    std::string text;
    if (exponent >= -5 && exponent <= significant - 1) {
        text = fixedForm(digits, significant - 1 - exponent, i_bNoRounding);
    } else {
        text = exponentForm(digits, significant - 1, i_bNoRounding, letter);
    }
    return tidy(text, i_bStripZeros, i_bAlternate);
}

void FrtFormatterC::attach(FrtFormatC* i_pFormat)
{
    m_pFormat = i_pFormat;
    DataWordAccessC::getInstance().setFormat(i_pFormat);
    m_unState = STATE_ATTACHED;
}

std::int16_t FrtFormatterC::format(FrtDataLineC* io_pLine, char* o_pBuffer, std::size_t i_capacity,
                                   bool i_bEmitOptional)
{
    if (o_pBuffer == nullptr || i_capacity == 0) {
        return FRT_NULL;
    }
    OutputC out(o_pBuffer, i_capacity);
    if (io_pLine == nullptr) {
        return FRT_NULL;
    }
    if ((m_unState & STATE_DETACHED) != 0) {
        return FRT_OK;
    }
    DataWordAccessC& access = DataWordAccessC::getInstance();
    const char* pTemplate = io_pLine->getTemplate();
    std::uint16_t dataIdIndex = 0;
    int state = S_TEXT;
    ConversionS conv;
    for (std::size_t i = 0; pTemplate[i] != '\0'; ++i) {
        const char c = pTemplate[i];
        state = nextState(classOf(c), state);
        switch (state) {
        case S_TEXT:
            if (c == '\\' && pTemplate[i + 1] == '\\') {
                ++i;
            }
            out.put(c);
            continue;
        case S_START:
            conv = ConversionS();
            continue;
        case S_FLAGS:
            conv.bSpace |= c == ' ';
            conv.bAlternate |= c == '#';
            conv.bPlus |= c == '+';
            conv.bLeft |= c == '-';
            conv.bZeros |= c == '0';
            continue;
        case S_WIDTH:
            conv.width = addDigit(conv.width, c);
            continue;
        case S_PRECISION:
            conv.precision = addDigit(conv.precision, c);
            continue;
        case S_POINT:
            conv.precision = 0;
            continue;
        case S_LENGTH:
            conv.bShort |= c == 'h';
            conv.bLong |= c == 'l' || c == 'L';
            continue;
        default:
            break;
        }

        // A conversion: it takes the next data id of the line.
        FrtDataIdC* pId = nullptr;
        const std::int16_t idResult = io_pLine->getDataId(dataIdIndex++, &pId);
        if (idResult != FRT_OK) {
            return idResult;
        }
        std::string text;
        bool bNegative = false;
        const void* pValue = nullptr;
        std::int16_t got = FRT_NOT_FOUND;
        switch (c) {
        case 'e':
        case 'E':
        case 'f':
        case 'g': {
            pId->m_ucType = conv.bLong ? FrtDataIdC::TYPE_LONG_DOUBLE : FrtDataIdC::TYPE_DOUBLE;
            got = access.getConverted(pId, &pValue, pId->m_ucType);
            if (got == FRT_OK) {
                int precision = conv.precision < 0 ? 6 : conv.precision;
                if (c == 'g' && precision == 0) {
                    precision = 1;
                }
                const double value = *static_cast<const double*>(pValue);
                const bool bNoRounding =
                    (pId->m_lFlags & (FrtDataIdC::FLAG_NO_ROUNDING | FrtDataIdC::FLAG_KEEP_LAST)) != 0;
                text = formatDouble(value, c == 'E' ? 'e' : c, precision, c == 'E', conv.bAlternate,
                                    c == 'g' && !conv.bAlternate, bNoRounding);
                bNegative = (pId->m_lFlags & FrtDataIdC::FLAG_NEGATIVE) != 0 || (value < 0.0 && text != "0");
            }
            break;
        }
        case 'd':
        case 'i':
        case 'o':
        case 'x': {
            const bool bSigned = c == 'd' || c == 'i';
            if (conv.bLong) {
                pId->m_ucType = FrtDataIdC::TYPE_LONG;
            } else if (conv.bShort) {
                pId->m_ucType = bSigned ? FrtDataIdC::TYPE_INT16 : FrtDataIdC::TYPE_UINT16;
            } else {
                pId->m_ucType = bSigned ? FrtDataIdC::TYPE_INT32 : FrtDataIdC::TYPE_UINT32;
            }
            got = access.getConverted(pId, &pValue, pId->m_ucType);
            break;
        }
        case 'c':
            pId->m_ucType = FrtDataIdC::TYPE_CHAR;
            got = access.getConverted(pId, &pValue, pId->m_ucType);
            break;
        default: // 's'
            pId->m_ucType = FrtDataIdC::TYPE_TEXT;
            got = access.getConverted(pId, &pValue, pId->m_ucType);
            if (got == FRT_OK) {
                text = pValue != nullptr ? static_cast<const char*>(pValue) : "(null)";
                if (conv.precision > 0 && text.size() > static_cast<std::size_t>(conv.precision)) {
                    text.resize(static_cast<std::size_t>(conv.precision));
                }
            }
            break;
        }
        // Integers and characters never come as values: they and every
        // missing value print the format's text for a missing value.
        if (got != FRT_OK || (c != 's' && std::strchr("eEfg", c) == nullptr)) {
            if (m_pFormat == nullptr) {
                return FRT_NO_MISSING_TEXT;
            }
            text = (pId->m_lFlags & FrtDataIdC::FLAG_NO_MISSING_TEXT) != 0 ? "" : m_pFormat->getDefaultText(pId->m_ucType);
            bNegative = false;
        }

        const bool bSigned = isSignedConversion(c);
        std::string_view prefix;
        if (bSigned) {
            prefix = bNegative ? "-" : conv.bPlus ? "+" : conv.bSpace ? " " : "";
        } else if (c == 'x' && conv.bAlternate) {
            prefix = "0x";
        }
        if ((pId->m_lFlags & FrtDataIdC::FLAG_KEEP_LAST) != 0 && conv.width > 0) {
            const std::size_t keep = static_cast<std::size_t>(conv.width) - (prefix.empty() || !bSigned ? 0 : 1);
            if (text.size() > keep) {
                text = text.substr(text.size() - keep);
            }
        }
        const bool bLeaveOut = ((pId->m_lFlags & FrtDataIdC::FLAG_OPTIONAL) != 0 && !i_bEmitOptional) ||
                               ((pId->m_lFlags & FrtDataIdC::FLAG_NO_MISSING_TEXT) != 0 && text.empty());
        if (bLeaveOut) {
            state = S_TEXT;
            continue;
        }
        const int pad = conv.width - static_cast<int>(text.size()) - static_cast<int>(prefix.size());
        if (!conv.bLeft && !conv.bZeros) {
            out.pad(' ', pad);
        }
        out.put(prefix);
        if (conv.bZeros && !conv.bLeft) {
            out.pad('0', pad);
        }
        out.put(text);
        if (conv.bLeft) {
            out.pad(' ', pad);
        }
        state = S_TEXT;
    }
    return FRT_OK;
}

// ---- Parsing received lines ----

namespace {

bool isSpace(char i_char)
{
    return i_char == ' ' || i_char == '\t' || i_char == '\r' || i_char == '\n';
}

// The first position from i_pos on that is not a blank or line break; the
// length at the end.
std::size_t afterSpaces(const char* i_pText, std::size_t i_pos, std::size_t i_length)
{
    while (i_pos < i_length && isSpace(i_pText[i_pos])) {
        ++i_pos;
    }
    return i_pos;
}

// A real its word takes: finite, not the largest double, and for a field
// without 'l' within a float's range.
bool fitsReal(double i_value, std::uint8_t i_type)
{
    return std::isfinite(i_value) && i_value != DBL_MAX &&
           (i_type != FrtDataIdC::TYPE_FLOAT || std::isfinite(static_cast<float>(i_value)));
}

bool isDigitOf(char i_char, int i_base)
{
    if (i_char >= '0' && i_char <= '9') {
        return i_char - '0' < i_base;
    }
    const char lower = static_cast<char>(i_char | 0x20);
    return i_base == 16 && lower >= 'a' && lower <= 'f';
}

// Template classes of the scanner: '%' 1, '*' 4, 'l'/'h' 5, conversions 6,
// digits 3, anything else plain text.
int scanClassOf(char i_char)
{
    if (i_char == '%') {
        return CC_PERCENT;
    }
    if (i_char == '*') {
        return CC_FLAG;
    }
    if (i_char == 'l' || i_char == 'h') {
        return CC_LENGTH;
    }
    if (std::strchr("cdoxefgsiE", i_char) != nullptr && i_char != '\0') {
        return CC_CONVERSION;
    }
    return i_char >= '0' && i_char <= '9' ? CC_DIGIT : CC_TEXT;
}

} // namespace

bool FrtLineParserC::endsNumber(std::uint16_t i_offset, const char* i_pEnders) const
{
    if (i_pEnders == nullptr || i_offset >= available()) {
        return true;
    }
    const char next = peek(i_offset);
    return isSpace(next) || (next != '\0' && std::strchr(i_pEnders, next) != nullptr);
}

std::int16_t FrtLineParserC::attach(FrtFormatC* i_pFormat, std::int32_t i_recordCode)
{
    if (i_pFormat == nullptr) {
        return FRT_NULL;
    }
    m_pFormat = i_pFormat;
    DataWordAccessC::getInstance().setFormat(i_pFormat);
    m_lRecordCode = i_recordCode;
    m_unDataIdIndex = 0;
    m_unRead = 0;
    m_unSaved = 0;
    m_unWrite = 0;
    m_unTemplatePos = 0;
    m_input[0] = '\0';
    m_pLine = nullptr;
    m_unState = ST_ATTACHED;
    return FRT_OK;
}

std::uint16_t FrtLineParserC::available() const
{
    return static_cast<std::uint16_t>((m_unWrite + BUFFER_SIZE - m_unRead) % BUFFER_SIZE);
}

char FrtLineParserC::peek(std::uint16_t i_offset) const
{
    return i_offset < available() ? m_input[(m_unRead + i_offset) % BUFFER_SIZE] : '\0';
}

void FrtLineParserC::consume(std::uint16_t i_count)
{
    m_unRead = static_cast<std::uint16_t>((m_unRead + i_count) % BUFFER_SIZE);
}

std::int16_t FrtLineParserC::appendInput(const char* i_pText)
{
    if (i_pText == nullptr) {
        return FRT_OK;
    }
    // One byte stays free, so that a full ring is told from an empty one.
    // A line that waits for more text keeps its input from its start: a
    // mismatch further on goes back there for the next line.
    const std::uint16_t kept = (m_unState & ST_PARTIAL) != 0 ? m_unSaved : m_unRead;
    const std::size_t retained = (m_unWrite + BUFFER_SIZE - kept) % BUFFER_SIZE;
    const std::size_t length = std::strlen(i_pText);
    if (length > BUFFER_SIZE - 1 - retained) {
        return FRT_FULL;
    }
    for (std::size_t i = 0; i < length; ++i) {
        m_input[m_unWrite] = i_pText[i];
        m_unWrite = static_cast<std::uint16_t>((m_unWrite + 1) % BUFFER_SIZE);
    }
    m_input[m_unWrite] = '\0';
    return FRT_OK;
}

std::int16_t FrtLineParserC::result() const
{
    if ((m_unState & ST_FAILED) != 0) {
        return FRT_PARSE_REFUSED;
    }
    if ((m_unState & ST_MATCHED) == 0) {
        return FRT_PARSE_NO_LINE;
    }
    return (m_unState & ST_PARTIAL) != 0 ? FRT_PARSE_MORE_INPUT : FRT_OK;
}

std::int16_t FrtLineParserC::parse(const char* i_pText)
{
    if ((m_unState & ST_FAILED) != 0 || m_unState == 0 || m_pFormat == nullptr) {
        return FRT_PARSE_REFUSED;
    }
    if ((m_unState & ST_END_OF_INPUT) != 0) {
        return result();
    }
    if (i_pText == nullptr) {
        // The end of the input also ends a line that is still waiting for
        // the rest of its text: it was never matched whole.
        m_unState &= static_cast<std::uint16_t>(~(ST_PARTIAL | ST_RECORDS | ST_MATCHED));
        m_unState |= ST_END_OF_INPUT;
        return result();
    }
    while ((m_unState & ST_ATTACHED) != 0) {
        if ((m_unState & ST_BLOCK_BEGIN_DONE) == 0) {
            return headerStep(FrtLineKeyC::KIND_BLOCK_BEGIN, ST_BLOCK_BEGIN_DONE, i_pText);
        }
        if ((m_unState & ST_HEADER_DONE) == 0) {
            return headerStep(FrtLineKeyC::KIND_RECEIVE, ST_HEADER_DONE, i_pText);
        }
        m_unState = static_cast<std::uint16_t>((m_unState & ~(ST_ATTACHED | ST_MATCHED | ST_PARTIAL)) | ST_RECORDS);
        m_unRead = m_unSaved = m_unWrite = 0;
        m_unTemplatePos = 0;
    }
    return recordLines(i_pText);
}

void FrtLineParserC::startLine(FrtDataLineC* i_pLine)
{
    m_pLine = i_pLine;
    m_unDataIdIndex = 0;
    m_unTemplatePos = 0;
    m_unSaved = m_unRead;
}

// The block begin and the record header each match one received text of
// their own; a format without such a line skips the step.
std::int16_t FrtLineParserC::headerStep(std::int8_t i_kind, std::uint16_t i_doneBit, const char* i_pText)
{
    if ((m_unState & ST_PARTIAL) == 0) {
        FrtDataLineC* pLine = nullptr;
        if (m_pFormat->findDataLine(&pLine, FrtLineKeyC(FrtLineKeyC::DIR_RECEIVE, i_kind, m_lRecordCode, 0), -1) !=
            FRT_OK) {
            m_unState |= i_doneBit;
            return parse(i_pText);
        }
        startLine(pLine);
    }
    const std::int16_t appended = appendInput(i_pText);
    if (appended != FRT_OK) {
        return appended;
    }
    scan();
    if ((m_unState & ST_MATCHED) == 0) {
        m_unState |= ST_FAILED | ST_END_OF_INPUT;
        return FRT_PARSE_REFUSED;
    }
    if ((m_unState & ST_PARTIAL) == 0) {
        m_unState |= i_doneBit;
    }
    return result();
}

std::int16_t FrtLineParserC::recordLines(const char* i_pText)
{
    m_unState &= static_cast<std::uint16_t>(~(ST_MATCHED | ST_TYPE_MISMATCH | ST_NO_LINE));
    if ((m_unState & ST_RECORDS) == 0) {
        return FRT_PARSE_NO_LINE;
    }
    // Each received text is a line of its own: what the last matched line
    // left (a trailing blank) must not become the start of this one.
    if ((m_unState & ST_PARTIAL) == 0) {
        m_unRead = m_unWrite;
    }
    const std::int16_t appended = appendInput(i_pText);
    if (appended != FRT_OK) {
        return appended;
    }
    // A line that waits for more text goes on first; otherwise the record
    // lines are tried from the first.
    bool bGoOn = (m_unState & ST_PARTIAL) != 0;
    FrtDataLineC* pLine = nullptr;
    if (!bGoOn && m_pFormat->findDataLine(&pLine, FrtLineKeyC(FrtLineKeyC::DIR_RECEIVE, FrtLineKeyC::KIND_RECORD,
                                                              m_lRecordCode, 0),
                                          -1) != FRT_OK) {
        pLine = nullptr;
    }
    while (bGoOn || pLine != nullptr) {
        if (!bGoOn) {
            startLine(pLine);
        }
        bGoOn = false;
        scan();
        if ((m_unState & ST_MATCHED) != 0) {
            return result();
        }
        m_unRead = m_unSaved;
        if (m_pFormat->findNextDataLine(&pLine) != FRT_OK) {
            pLine = nullptr;
        }
    }
    m_unState |= ST_NO_LINE;
    m_unRead = m_unWrite;
    return result();
}

void FrtLineParserC::scan()
{
    m_unState &= static_cast<std::uint16_t>(~(ST_MATCHED | ST_PARTIAL));
    const char* pTemplate = m_pLine->getTemplate();
    const std::size_t length = std::strlen(pTemplate);
    // The literal character just matched, when the template goes on with a
    // conversion: the separator that may follow a last number.
    char literal = '\0';
    while (m_unTemplatePos < length) {
        const std::uint16_t start = m_unTemplatePos;
        const char c = pTemplate[start];
        if (c == '\n' || c == '\r') {
            literal = '\0';
            // A line break of the template: the received text ends there (a
            // sender may put blanks in its place). Only there does a line
            // wait for the next text, and only when the template goes on
            // after the break.
            while (available() > 0 && isSpace(peek(0))) {
                consume(1);
            }
            const std::size_t next = afterSpaces(pTemplate, start, length);
            m_unTemplatePos = static_cast<std::uint16_t>(next);
            if (available() == 0 && next < length) {
                m_unState |= ST_PARTIAL | ST_MATCHED;
                return;
            }
            continue;
        }
        if (c != '%' || pTemplate[start + 1] == '%') {
            // Plain text must match the input character for character; a
            // text that ends before it does not match the line, unless only
            // blanks of the template are left.
            if (available() == 0) {
                if (afterSpaces(pTemplate, start, length) < length) {
                    return;
                }
                m_unTemplatePos = static_cast<std::uint16_t>(length);
                break;
            }
            if (peek(0) != c) {
                return;
            }
            consume(1);
            literal = c;
            m_unTemplatePos = static_cast<std::uint16_t>(start + (c == '%' ? 2 : 1));
            continue;
        }
        // A conversion: '%', '*', width digits, 'l' or 'h', the letter.
        std::size_t i = start + 1;
        bool bAssign = true;
        int width = 0;
        bool bLong = false;
        bool bShort = false;
        int state = S_START;
        for (; i < length; ++i) {
            const int cls = scanClassOf(pTemplate[i]);
            if (cls == CC_FLAG && state == S_START) {
                bAssign = false;
                state = S_FLAGS;
            } else if (cls == CC_DIGIT && oneOf(state, {S_START, S_FLAGS, S_WIDTH})) {
                width = addDigit(width, pTemplate[i]);
                state = S_WIDTH;
            } else if (cls == CC_LENGTH && oneOf(state, {S_START, S_FLAGS, S_WIDTH, S_LENGTH})) {
                bLong |= pTemplate[i] == 'l';
                bShort |= pTemplate[i] == 'h';
                state = S_LENGTH;
            } else {
                break;
            }
        }
        if (i >= length || scanClassOf(pTemplate[i]) != CC_CONVERSION) {
            // Not a conversion after all: the '%' is plain text.
            if (available() == 0) {
                return;
            }
            if (peek(0) != '%') {
                return;
            }
            consume(1);
            literal = '%';
            m_unTemplatePos = static_cast<std::uint16_t>(start + 1);
            continue;
        }
        const char conversion = pTemplate[i];
        if (conversion != 'c') {
            while (available() > 0 && isSpace(peek(0))) {
                consume(1);
            }
        }
        if (available() == 0) {
            // The text ended before this field: the line is short.
            return;
        }
        // A number that ends the template is one only up to a blank, the end
        // of the text or the separator before it ("P,%s,%lf" and "P,Q1,0x10"
        // or "3;DROP"): read up to the first stray character, it would
        // become another value. Columns after a separator stay a wider
        // line's own.
        const char separator[2] = {literal, '\0'};
        const bool bEndsTemplate = afterSpaces(pTemplate, i + 1, length) == length;
        if (!scanConversion(conversion, bAssign, width, bLong, bShort, pTemplate[i + 1],
                            bEndsTemplate ? separator : nullptr)) {
            return;
        }
        literal = '\0';
        m_unTemplatePos = static_cast<std::uint16_t>(i + 1);
    }
    m_unState |= ST_MATCHED;
}

// Scans one field from the input and writes it to the next data id; false
// when the input does not fit the field. With i_pEnders a number must be
// followed by the end of the input, a blank or one of those characters.
bool FrtLineParserC::scanConversion(char i_conversion, bool i_bAssign, int i_width, bool i_bLong, bool i_bShort,
                                    char i_following, const char* i_pEnders)
{
    const std::uint16_t limit =
        i_width > 0 && i_width < available() ? static_cast<std::uint16_t>(i_width) : available();
    std::string field;
    std::uint8_t type = 0;
    double real = 0.0;
    std::optional<long long> integer;
    if (i_conversion == 'c') {
        const std::uint16_t count = i_width > 0 ? limit : 1;
        for (std::uint16_t n = 0; n < count; ++n) {
            field += peek(n);
        }
        type = FrtDataIdC::TYPE_CHAR;
    } else if (i_conversion == 's') {
        for (std::uint16_t n = 0; n < limit && !isSpace(peek(n)) && peek(n) != i_following; ++n) {
            field += peek(n);
        }
        type = FrtDataIdC::TYPE_TEXT;
    } else if (std::strchr("doxi", i_conversion) != nullptr) {
        const int base = i_conversion == 'o' ? 8 : i_conversion == 'x' ? 16 : 10;
        std::uint16_t n = 0;
        if (n < limit && (peek(n) == '+' || peek(n) == '-')) {
            field += peek(n++);
        }
        if (base == 16 && n + 1 < limit && peek(n) == '0' && (peek(n + 1) | 0x20) == 'x') {
            n = static_cast<std::uint16_t>(n + 2);
        }
        const std::size_t digitsAt = field.size();
        for (; n < limit && isDigitOf(peek(n), base); ++n) {
            field += peek(n);
        }
        if (field.size() == digitsAt || !endsNumber(n, i_pEnders)) {
            return false;
        }
        consume(static_cast<std::uint16_t>(n - field.size()));
        type = FrtDataIdC::TYPE_INT32;
        integer = parseInteger(field, base);
    } else {
        std::uint16_t n = 0;
        auto take = [&](auto i_accept) {
            std::size_t taken = 0;
            while (n < limit && i_accept(peek(n))) {
                field += peek(n++);
                ++taken;
            }
            return taken;
        };
        take([&](char i_c) { return field.empty() && (i_c == '+' || i_c == '-'); });
        std::size_t digits = take([](char i_c) { return i_c >= '0' && i_c <= '9'; });
        if (n < limit && peek(n) == '.') {
            field += peek(n++);
            digits += take([](char i_c) { return i_c >= '0' && i_c <= '9'; });
        }
        if (digits == 0) {
            return false;
        }
        if (n + 1 < limit && (peek(n) | 0x20) == 'e' &&
            (isDigitOf(peek(n + 1), 10) || ((peek(n + 1) == '+' || peek(n + 1) == '-') && n + 2 < limit &&
                                            isDigitOf(peek(n + 2), 10)))) {
            field += peek(n++);
            field += peek(n++);
            take([](char i_c) { return i_c >= '0' && i_c <= '9'; });
        }
        if (!endsNumber(n, i_pEnders)) {
            return false;
        }
        type = i_bLong ? FrtDataIdC::TYPE_DOUBLE : FrtDataIdC::TYPE_FLOAT;
        // A number beyond its type reads as infinity, the instrument's mark
        // for no value: the point would be stored without that coordinate.
        // It fails as a field without digits does, and so does the largest
        // double, which its word would not take. Below the smallest number it
        // reads as 0, which is taken. A field without 'l' keeps the float's
        // range but is stored as the double it reads. A length is tested in
        // the metres it is stored in, once its data id is known.
        real = std::strtod(field.c_str(), nullptr);
        if (!std::isfinite(real) || real == DBL_MAX || (!i_bAssign && !fitsReal(real, type))) {
            return false;
        }
    }
    if (i_conversion != 'd' && i_conversion != 'o' && i_conversion != 'x' && i_conversion != 'i') {
        if (field.empty()) {
            return false;
        }
    }
    consume(static_cast<std::uint16_t>(field.size()));
    if (!i_bAssign) {
        return true;
    }

    FrtDataIdC* pId = nullptr;
    if (m_pLine->getDataId(m_unDataIdIndex++, &pId) != FRT_OK) {
        m_unState |= ST_FAILED;
        return false;
    }
    // Each field fits only data ids of its kind of type; an unset type
    // takes the field's own.
    const std::uint8_t idType = pId->m_ucType;
    bool bFits = idType == 0;
    if (type == FrtDataIdC::TYPE_CHAR || type == FrtDataIdC::TYPE_TEXT) {
        bFits |= idType == type;
    } else if (type == FrtDataIdC::TYPE_INT32) {
        bFits |= idType <= FrtDataIdC::TYPE_NONE;
    } else {
        bFits |= idType == type;
    }
    if (!bFits) {
        m_unState |= ST_TYPE_MISMATCH;
        return false;
    }
    const std::uint8_t writeType = idType == 0 ? type : idType;
    DataWordAccessC& access = DataWordAccessC::getInstance();
    if (type == FrtDataIdC::TYPE_CHAR || type == FrtDataIdC::TYPE_TEXT) {
        access.setForDataId(pId, field.c_str(), writeType);
    } else if (type == FrtDataIdC::TYPE_INT32) {
        // A number its word cannot hold would be stored as another one
        // (twenty digits as -1): it fails the line as a real beyond its
        // type does. So does a minus sign before an unsigned word (C's
        // reading would wrap -1 to the word's largest value); -0 is 0.
        const bool bUnsigned = writeType == FrtDataIdC::TYPE_UINT16 || writeType == FrtDataIdC::TYPE_UINT32 ||
                               writeType == FrtDataIdC::TYPE_ULONG;
        const bool bShortWord = writeType == FrtDataIdC::TYPE_UINT16 || writeType == FrtDataIdC::TYPE_INT16;
        const long long highest = bShortWord ? (bUnsigned ? 0xFFFFLL : 0x7FFFLL)
                                             : (bUnsigned ? 0xFFFFFFFFLL : 0x7FFFFFFFLL);
        const long long lowest = bUnsigned ? 0 : -highest - 1;
        if (!integer || *integer < lowest || *integer > highest) {
            return false;
        }
        const long long value = *integer;
        if (pId->m_ucUnitClass == FrtDataIdC::CLASS_DISTANCE) {
            double metres = static_cast<double>(value);
            if (!access.toMetres(*pId, metres)) {
                return false;
            }
            access.setForDataId(pId, &metres, FrtDataIdC::TYPE_DOUBLE);
            return true;
        }
        const std::int32_t i32 = static_cast<std::int32_t>(value);
        const std::uint32_t u32 = static_cast<std::uint32_t>(value);
        const std::int16_t i16 = static_cast<std::int16_t>(value);
        const std::uint16_t u16 = static_cast<std::uint16_t>(value);
        const void* pValue = &i32;
        if (writeType == FrtDataIdC::TYPE_UINT16) {
            pValue = &u16;
        } else if (writeType == FrtDataIdC::TYPE_INT16) {
            pValue = &i16;
        } else if (writeType == FrtDataIdC::TYPE_UINT32 || writeType == FrtDataIdC::TYPE_ULONG) {
            pValue = &u32;
        }
        (void)i_bShort;
        access.setForDataId(pId, pValue, writeType);
    } else {
        // A length comes in the unit its data id writes it in.
        if (!access.toMetres(*pId, real) || !fitsReal(real, type)) {
            return false;
        }
        access.setForDataId(pId, &real, writeType);
    }
    return true;
}

FrtEngineC& FrtEngineC::getInstance()
{
    static FrtEngineC s_engine;
    static const bool s_bRegistered = (DataWordAccessC::getInstance().setCurrentLineSource(&s_engine), true);
    (void)s_bRegistered;
    return s_engine;
}

std::int16_t FrtEngineC::attachFormat(FrtFormatC* i_pFormat)
{
    if (i_pFormat == nullptr) {
        return FRT_NULL;
    }
    m_pCurrentLine = nullptr;
    m_formatter.attach(i_pFormat);
    return FRT_OK;
}

std::int16_t FrtEngineC::formatRecord(FrtDataLineC* io_pLine, char* o_pBuffer, std::size_t i_capacity,
                                      bool i_bEmitOptional)
{
    m_pCurrentLine = io_pLine;
    return m_formatter.format(io_pLine, o_pBuffer, i_capacity, i_bEmitOptional);
}

std::int16_t FrtEngineC::attachInputFormat(FrtFormatC* i_pFormat, std::int32_t i_recordCode)
{
    return m_parser.attach(i_pFormat, i_recordCode);
}

std::int16_t FrtEngineC::parseLine(const char* i_pText)
{
    return m_parser.parse(i_pText);
}

bool FrtEngineC::isInputBlockEnded()
{
    return (m_parser.getState() & FrtLineParserC::ST_END_OF_INPUT) != 0;
}
