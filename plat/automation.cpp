/*
 * Converts automation values held in a Variant from one type to another, and uses these
 * conversions around dispatch calls. changeType is the centre: it picks a converter by the wanted
 * type, and that converter branches on the type the value has. coerceArguments runs it over the
 * arguments of a call, and finishDispatchResult runs it over the value a method gives back.
 * Failures travel as AutoStatus codes, not exceptions; reading a Variant as a type it does not
 * hold trips an assertion and yields a neutral value.
 */
#include "plat/automation.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "plat/debug.h"

namespace plat {
namespace {

// Folds A to Z alone, independent of the locale, so names compare the same on every system.
char lowerAscii(char i_char)
{
    return (i_char >= 'A' && i_char <= 'Z') ? static_cast<char>(i_char - 'A' + 'a') : i_char;
}

bool isBlank(char16_t i_char)
{
    return i_char == u' ' || i_char == u'\t';
}

// Returns a view into the caller's text, so it is valid only as long as that text is.
std::u16string_view trimmed(std::u16string_view i_text)
{
    while (!i_text.empty() && isBlank(i_text.front())) {
        i_text.remove_prefix(1);
    }
    while (!i_text.empty() && isBlank(i_text.back())) {
        i_text.remove_suffix(1);
    }
    return i_text;
}

// A decimal number with optional sign, fraction and exponent; anything else
// (also an empty text) is a type mismatch, as automation treats it.
AutoStatus parseNumber(std::u16string_view i_text, double& o_value)
{
    const std::u16string_view text = trimmed(i_text);
    std::string ascii;
    ascii.reserve(text.size());
    for (char16_t c : text) {
        // Checked before the narrowing below, which could otherwise turn a wide character into an
        // unrelated ASCII one.
        if (c > 0x7F) {
            return AutoStatus::TypeMismatch;
        }
        ascii.push_back(static_cast<char>(c));
    }
    // from_chars would also take "inf" and "nan", and no leading plus.
    if (ascii.find_first_not_of("0123456789.eE+-") != std::string::npos) {
        return AutoStatus::TypeMismatch;
    }
    // The plus is skipped by hand because from_chars does not take it. That would let "+-5"
    // through as -5, so a minus after a skipped plus is refused below, as is a lone "+".
    const size_t start = (!ascii.empty() && ascii[0] == '+') ? 1 : 0;
    const char* first = ascii.data() + start;
    const char* last = ascii.data() + ascii.size();
    if (first == last || (start == 1 && *first == '-')) {
        return AutoStatus::TypeMismatch;
    }
    const auto [end, error] = std::from_chars(first, last, o_value, std::chars_format::general);
    // A well-formed number that a double cannot hold, such as "1e999", is told apart from text
    // that is no number.
    if (error == std::errc::result_out_of_range) {
        return AutoStatus::Overflow;
    }
    // The whole text must be used up: "12-3" passes the character check, but from_chars stops
    // after 12.
    if (error != std::errc() || end != last) {
        return AutoStatus::TypeMismatch;
    }
    return AutoStatus::Ok;
}

template <class Int>
AutoStatus toInteger(double i_value, Int& o_value)
{
    // Halves go to the even neighbour, as automation rounds.
    const double rounded = std::nearbyint(i_value);
    // Written as a negated "inside the range" so that a NaN, which fails every comparison, is
    // refused too. The test is on the rounded value: for 16 bits 32767.4 becomes 32767 and fits,
    // while 32767.5 becomes 32768 and overflows. It must precede the cast, which is undefined for
    // a value outside the target type.
    if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min())
          && rounded <= static_cast<double>(std::numeric_limits<Int>::max()))) {
        return AutoStatus::Overflow;
    }
    o_value = static_cast<Int>(rounded);
    return AutoStatus::Ok;
}

std::u16string decimalText(int32_t i_value)
{
    const std::string ascii = std::to_string(i_value);
    return std::u16string(ascii.begin(), ascii.end());
}

// Compares UTF-16 text with an ASCII word. Characters above 0x7F never match; the test for them
// comes first so that the narrowing cannot produce a false match.
bool equalsIgnoringCase(std::u16string_view i_text, std::string_view i_word)
{
    if (i_text.size() != i_word.size()) {
        return false;
    }
    for (size_t i = 0; i < i_text.size(); ++i) {
        if (i_text[i] > 0x7F || lowerAscii(static_cast<char>(i_text[i])) != lowerAscii(i_word[i])) {
            return false;
        }
    }
    return true;
}

// Shared by the I2 and I4 targets. o_value is written only when the result is Ok.
template <class Int>
AutoStatus toIntegerType(const Variant& i_value, Int& o_value)
{
    switch (i_value.type()) {
    case VarType::Empty:
        o_value = 0;
        return AutoStatus::Ok;
    case VarType::I2:
        o_value = i_value.i2();
        return AutoStatus::Ok;
    case VarType::I4:
        // A double holds every 32-bit integer exactly, so the detour loses nothing and adds the
        // range check: 40000 overflows as I2 and passes as I4.
        return toInteger(static_cast<double>(i_value.i4()), o_value);
    case VarType::Bool:
        // True is -1 in automation, all bits set, not 1.
        o_value = i_value.boolean() ? -1 : 0;
        return AutoStatus::Ok;
    case VarType::Bstr: {
        double number = 0;
        // Text takes the path through double, so "2.5" gives 2 and "3.5" gives 4. A null string
        // reads as empty text and is therefore a type mismatch.
        const AutoStatus status = parseNumber(i_value.bstr(), number);
        return status == AutoStatus::Ok ? toInteger(number, o_value) : status;
    }
    default:
        return AutoStatus::TypeMismatch;
    }
}

AutoStatus toBool(const Variant& i_value, bool& o_value)
{
    switch (i_value.type()) {
    case VarType::Empty:
        o_value = false;
        return AutoStatus::Ok;
    case VarType::I2:
        o_value = i_value.i2() != 0;
        return AutoStatus::Ok;
    case VarType::I4:
        o_value = i_value.i4() != 0;
        return AutoStatus::Ok;
    case VarType::Bool:
        o_value = i_value.boolean();
        return AutoStatus::Ok;
    case VarType::Bstr: {
        // The two words are tried first, in any case and with blanks around them; other text must
        // be a number, where anything but zero is true. So "0.0" is false, and "yes" is a type
        // mismatch.
        const std::u16string_view text = trimmed(i_value.bstr());
        if (equalsIgnoringCase(text, "true") || equalsIgnoringCase(text, "false")) {
            o_value = equalsIgnoringCase(text, "true");
            return AutoStatus::Ok;
        }
        double number = 0;
        const AutoStatus status = parseNumber(text, number);
        // After a failed parse number is still 0 and o_value becomes false; the caller must go by
        // the status.
        o_value = number != 0.0;
        return status;
    }
    default:
        return AutoStatus::TypeMismatch;
    }
}

AutoStatus toBstr(const Variant& i_value, Variant& o_value)
{
    switch (i_value.type()) {
    case VarType::Empty:
        // An empty value becomes a present string of length zero, not a null one.
        o_value = Variant(std::u16string());
        return AutoStatus::Ok;
    case VarType::I2:
        o_value = Variant(decimalText(i_value.i2()));
        return AutoStatus::Ok;
    case VarType::I4:
        o_value = Variant(decimalText(i_value.i4()));
        return AutoStatus::Ok;
    case VarType::Bool:
        // A boolean is written as its number, "-1" or "0". toBool reads both back, so the round
        // trip keeps the value.
        o_value = Variant(decimalText(i_value.boolean() ? -1 : 0));
        return AutoStatus::Ok;
    case VarType::Bstr:
        // Copies the Variant whole, so a null string stays null instead of turning into an empty
        // one.
        o_value = i_value;
        return AutoStatus::Ok;
    default:
        return AutoStatus::TypeMismatch;
    }
}

} // namespace

const char* varTypeName(VarType i_type)
{
    switch (i_type) {
    case VarType::Empty: return "EMPTY";
    case VarType::I2: return "I2";
    case VarType::I4: return "I4";
    case VarType::Bool: return "BOOL";
    case VarType::Bstr: return "BSTR";
    case VarType::BstrRef: return "BSTR*";
    case VarType::Dispatch: return "DISPATCH";
    }
    // Reached only by a value outside the enumeration. The switch has no default, which lets a
    // compiler warn when a new type is not named here.
    return "?";
}

const char* autoStatusText(AutoStatus i_status)
{
    switch (i_status) {
    case AutoStatus::Ok: return "ok";
    case AutoStatus::UnknownName: return "unknown name";
    case AutoStatus::MemberNotFound: return "member not found";
    case AutoStatus::BadParamCount: return "bad argument count";
    case AutoStatus::TypeMismatch: return "type mismatch";
    case AutoStatus::Overflow: return "overflow";
    case AutoStatus::InvalidArgument: return "invalid argument";
    case AutoStatus::ClassNotRegistered: return "class not registered";
    case AutoStatus::LibraryNotLoaded: return "library not loaded";
    case AutoStatus::EntryPointMissing: return "entry point missing";
    case AutoStatus::ClassNotAvailable: return "class not available";
    case AutoStatus::CreationFailed: return "creation failed";
    case AutoStatus::RegistryError: return "registry error";
    }
    return "?";
}

// A null pointer makes a string value without text: its type is still Bstr, but isNullBstr tells
// it from an empty string.
Variant::Variant(const char16_t* i_text)
{
    if (i_text != nullptr) {
        m_value = Bstr(std::u16string(i_text));
    } else {
        m_value = Bstr();
    }
}

Variant Variant::nullBstr()
{
    // The cast selects the constructor for character pointers, which a bare nullptr might not do
    // unambiguously.
    return Variant(static_cast<const char16_t*>(nullptr));
}

// Keeps the pointer only. The string stays the caller's and must outlive this Variant and its
// copies, since a method writes its output through it.
Variant Variant::byRef(std::u16string* io_text)
{
    return Variant(Ref{io_text});
}

VarType Variant::type() const
{
    // The numbers are the positions of the alternatives in m_value, so reordering its declaration
    // means changing this switch as well.
    switch (m_value.index()) {
    case 1: return VarType::I2;
    case 2: return VarType::I4;
    case 3: return VarType::Bool;
    case 4: return VarType::Bstr;
    case 5: return VarType::BstrRef;
    case 6: return VarType::Dispatch;
    default: return VarType::Empty;
    }
}

int16_t Variant::i2() const
{
    const auto* value = std::get_if<int16_t>(&m_value);
    // The assertion also serves as the condition: where it returns on a wrong type, the caller
    // gets 0 and no null pointer is followed.
    return QUARLO_ASSERT(value != nullptr) ? *value : 0;
}

int32_t Variant::i4() const
{
    const auto* value = std::get_if<int32_t>(&m_value);
    return QUARLO_ASSERT(value != nullptr) ? *value : 0;
}

bool Variant::boolean() const
{
    const auto* value = std::get_if<bool>(&m_value);
    return QUARLO_ASSERT(value != nullptr) ? *value : false;
}

// Null text reads as empty here; ask isNullBstr where the difference matters. The reference points
// into this Variant, or to a shared empty string, so it must not be kept beyond the Variant's life
// or its next assignment.
const std::u16string& Variant::bstr() const
{
    static const std::u16string s_empty;
    const auto* value = std::get_if<Bstr>(&m_value);
    if (!QUARLO_ASSERT(value != nullptr) || !value->has_value()) {
        return s_empty;
    }
    return **value;
}

bool Variant::isNullBstr() const
{
    const auto* value = std::get_if<Bstr>(&m_value);
    // Asserts nothing, so it may be asked of a Variant of any type; all but a null string answer
    // false.
    return value != nullptr && !value->has_value();
}

std::u16string* Variant::bstrRef() const
{
    const auto* value = std::get_if<Ref>(&m_value);
    return QUARLO_ASSERT(value != nullptr) ? value->text : nullptr;
}

const std::shared_ptr<Dispatch>& Variant::dispatch() const
{
    static const std::shared_ptr<Dispatch> s_none;
    const auto* value = std::get_if<std::shared_ptr<Dispatch>>(&m_value);
    return QUARLO_ASSERT(value != nullptr) ? *value : s_none;
}

// Brings a value to the wanted type. On failure o_value keeps what it held before.
AutoStatus changeType(const Variant& i_value, VarType i_type, Variant& o_value)
{
    if (i_type == VarType::BstrRef) {
        // The method writes through the reference: a copy would lose it.
        if (i_value.type() != VarType::BstrRef) {
            return AutoStatus::TypeMismatch;
        }
        o_value = i_value;
        return AutoStatus::Ok;
    }
    // A reference passed where a plain value is wanted is read first, and its text is then
    // converted like any string: a reference to "12" satisfies an I4 parameter. The recursion goes
    // one level deep, because the new Variant holds the text itself.
    if (i_value.type() == VarType::BstrRef) {
        const std::u16string* text = i_value.bstrRef();
        if (text == nullptr) {
            return AutoStatus::TypeMismatch;
        }
        return changeType(Variant(*text), i_type, o_value);
    }

    AutoStatus status = AutoStatus::TypeMismatch;
    switch (i_type) {
    case VarType::Empty:
        if (i_value.type() == VarType::Empty) {
            o_value = Variant();
            status = AutoStatus::Ok;
        }
        break;
    case VarType::I2: {
        int16_t value = 0;
        status = toIntegerType(i_value, value);
        if (status == AutoStatus::Ok) {
            o_value = Variant(value);
        }
        break;
    }
    case VarType::I4: {
        int32_t value = 0;
        status = toIntegerType(i_value, value);
        if (status == AutoStatus::Ok) {
            o_value = Variant(value);
        }
        break;
    }
    case VarType::Bool: {
        bool value = false;
        status = toBool(i_value, value);
        if (status == AutoStatus::Ok) {
            o_value = Variant(value);
        }
        break;
    }
    case VarType::Bstr:
        status = toBstr(i_value, o_value);
        break;
    case VarType::Dispatch:
        if (i_value.type() == VarType::Dispatch) {
            o_value = i_value;
            status = AutoStatus::Ok;
        } else if (i_value.type() == VarType::Empty) {
            // An empty value is accepted as "no object" and becomes a null pointer of type
            // Dispatch.
            o_value = Variant(std::shared_ptr<Dispatch>());
            status = AutoStatus::Ok;
        }
        break;
    case VarType::BstrRef:
        break;  // handled above
    }
    return status;
}

// Looks the name up and then calls by id. When the lookup fails, its status is returned and invoke
// is not reached.
InvokeResult Dispatch::invokeByName(std::string_view i_name, const Arguments& i_args)
{
    DispId id = 0;
    const AutoStatus status = getIdsOfNames(i_name, id);
    if (status != AutoStatus::Ok) {
        InvokeResult result;
        result.status = status;
        return result;
    }
    return invoke(id, i_args);
}

// Folds ASCII letters only; other bytes must be identical.
bool equalsIgnoringCase(std::string_view i_a, std::string_view i_b)
{
    if (i_a.size() != i_b.size()) {
        return false;
    }
    for (size_t i = 0; i < i_a.size(); ++i) {
        if (lowerAscii(i_a[i]) != lowerAscii(i_b[i])) {
            return false;
        }
    }
    return true;
}

// Converts the arguments one for one to the declared parameter types; there are no optional
// parameters. o_argError is the zero-based index of the first argument that fails, and -1 on
// success or when the count is wrong.
AutoStatus coerceArguments(const std::vector<VarType>& i_params, const Arguments& i_args,
                           Arguments& o_coerced, int& o_argError)
{
    o_argError = -1;
    if (i_args.size() != i_params.size()) {
        return AutoStatus::BadParamCount;
    }
    o_coerced.assign(i_args.size(), Variant());
    for (size_t i = 0; i < i_args.size(); ++i) {
        const AutoStatus status = changeType(i_args[i], i_params[i], o_coerced[i]);
        if (status != AutoStatus::Ok) {
            o_argError = static_cast<int>(i);
            // Drops the arguments already converted, so that no half-filled list is left to call
            // with.
            o_coerced.clear();
            return status;
        }
    }
    return AutoStatus::Ok;
}

// Compares each pair of methods once. Ids must differ, and so must names when case is ignored:
// "Open" and "OPEN" clash even under different ids. The clash is printed before the assertion so
// that both names are known.
void checkDispatchTable(const std::vector<MethodInfo>& i_methods)
{
    for (size_t i = 0; i < i_methods.size(); ++i) {
        for (size_t k = i + 1; k < i_methods.size(); ++k) {
            const bool unique = i_methods[i].id != i_methods[k].id
                && !equalsIgnoringCase(i_methods[i].name, i_methods[k].name);
            if (!unique) {
                debugPrintf("dispatch table: '%s' and '%s' clash\n", i_methods[i].name.c_str(),
                            i_methods[k].name.c_str());
            }
            QUARLO_ASSERT(unique);
        }
    }
}

Variant finishDispatchResult(const std::string& i_name, VarType i_declared, const Variant& i_value)
{
    // A method declared without a result yields an empty value, whatever it returned.
    if (i_declared == VarType::Empty) {
        return Variant();
    }
    Variant result;
    const AutoStatus status = changeType(i_value, i_declared, result);
    if (status != AutoStatus::Ok) {
        debugPrintf("dispatch: %s returned %s for a %s result\n", i_name.c_str(), varTypeName(i_value.type()),
                    varTypeName(i_declared));
    }
    QUARLO_ASSERT(status == AutoStatus::Ok);
    // After a failed conversion result was never written, so an empty Variant goes back rather
    // than a value of the wrong type.
    return result;
}

} // namespace plat
