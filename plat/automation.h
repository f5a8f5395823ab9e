// Automation: late-bound calls by method name or number with typed, coerced
// arguments, the way scripting clients drive the layout compiler and the
// simulator's document.
//
// A server object implements Dispatch, usually by declaring a DispatchTable of
// (name, id, parameter types, result type, handler) and deriving from
// TableDispatch. Arguments are given in call order (first argument first).
// Objects are shared: the last shared_ptr to go releases the object.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace plat {

class Dispatch;

enum class VarType : uint8_t {
    Empty,     // no value: a method without result, or a missing argument
    I2,        // 16-bit signed
    I4,        // 32-bit signed
    Bool,      // stored as a truth value; converts to numbers as -1 and 0
    Bstr,      // UTF-16 text; may be null (no text at all), which reads as empty
    BstrRef,   // a caller's text that the method may read and replace
    Dispatch,  // another automation object (may be none)
};

const char* varTypeName(VarType i_type);

enum class AutoStatus : uint8_t {
    Ok,
    UnknownName,         // no method of that name
    MemberNotFound,      // no method with that id
    BadParamCount,       // the number of arguments differs from the method's
    TypeMismatch,        // an argument cannot be converted to its parameter's type
    Overflow,            // a number does not fit the parameter's type
    InvalidArgument,     // a malformed class id, ProgID or library path
    ClassNotRegistered,  // no registration for the ProgID or class id
    LibraryNotLoaded,    // the registered library cannot be loaded
    EntryPointMissing,   // the library lacks the server exports
    ClassNotAvailable,   // the library does not serve the class id
    CreationFailed,      // the class factory made no object
    RegistryError,       // the registration file cannot be read or written
};

const char* autoStatusText(AutoStatus i_status);

class Variant {
public:
    Variant() = default;
    Variant(int16_t i_value) : m_value(i_value) {}
    Variant(int32_t i_value) : m_value(i_value) {}
    Variant(bool i_value) : m_value(i_value) {}
    Variant(std::u16string i_text) : m_value(Bstr(std::move(i_text))) {}
    // A null pointer gives a null BSTR.
    Variant(const char16_t* i_text);
    Variant(std::shared_ptr<Dispatch> i_object) : m_value(std::move(i_object)) {}
    // An 8-bit literal would silently become a BOOL.
    Variant(const char*) = delete;

    static Variant nullBstr();
    // The caller's string must outlive the call; a null pointer is passed on
    // to the method as it is.
    static Variant byRef(std::u16string* io_text);

    VarType type() const;

    // Reading a value of another type is a programming error: it asserts and
    // gives 0, false, an empty text or none.
    int16_t i2() const;
    int32_t i4() const;
    bool boolean() const;
    const std::u16string& bstr() const;
    bool isNullBstr() const;
    std::u16string* bstrRef() const;
    const std::shared_ptr<Dispatch>& dispatch() const;

    bool operator==(const Variant& i_other) const = default;

private:
    using Bstr = std::optional<std::u16string>;
    struct Ref {
        std::u16string* text;
        bool operator==(const Ref&) const = default;
    };

    explicit Variant(Ref i_ref) : m_value(i_ref) {}

    std::variant<std::monostate, int16_t, int32_t, bool, Bstr, Ref, std::shared_ptr<Dispatch>> m_value;
};

// Converts as automation converts arguments: numbers between each other with
// a range check, BOOL as -1 and 0, texts parsed as numbers (rounded half to
// even) or "True"/"False", numbers written as decimal text; a by-reference
// text is read through its reference. A by-reference parameter takes only a
// by-reference text.
AutoStatus changeType(const Variant& i_value, VarType i_type, Variant& o_value);

using DispId = int32_t;
using Arguments = std::vector<Variant>;

struct InvokeResult {
    AutoStatus status = AutoStatus::Ok;
    Variant value;
    int argError = -1;  // position of the argument that failed to convert
    bool ok() const { return status == AutoStatus::Ok; }
};

class Dispatch {
public:
    virtual ~Dispatch() = default;

    // Method names compare without regard to ASCII case.
    virtual AutoStatus getIdsOfNames(std::string_view i_name, DispId& o_id) const = 0;
    virtual InvokeResult invoke(DispId i_id, const Arguments& i_args) = 0;

    InvokeResult invokeByName(std::string_view i_name, const Arguments& i_args);
};

bool equalsIgnoringCase(std::string_view i_a, std::string_view i_b);

// Checks the count and converts every argument to its parameter's type.
AutoStatus coerceArguments(const std::vector<VarType>& i_params, const Arguments& i_args,
                           Arguments& o_coerced, int& o_argError);

struct MethodInfo {
    std::string name;
    DispId id;
    std::vector<VarType> params;
    VarType result;
};

// Shared by every table: a duplicate name or id is a programming error and
// asserts; a handler's result is converted to the declared type (asserting
// when it cannot be), and a method without result gives Empty.
void checkDispatchTable(const std::vector<MethodInfo>& i_methods);
Variant finishDispatchResult(const std::string& i_name, VarType i_declared, const Variant& i_value);

template <class T>
class DispatchTable {
public:
    // Receives the arguments converted to the declared parameter types.
    using Handler = std::function<Variant(T&, const Arguments&)>;

    struct Method {
        std::string name;
        DispId id;
        std::vector<VarType> params;
        VarType result;
        Handler handler;
    };

    DispatchTable(std::initializer_list<Method> i_methods) : m_methods(i_methods)
    {
        checkDispatchTable(infos());
    }

    AutoStatus getIdsOfNames(std::string_view i_name, DispId& o_id) const
    {
        for (const Method& method : m_methods) {
            if (equalsIgnoringCase(method.name, i_name)) {
                o_id = method.id;
                return AutoStatus::Ok;
            }
        }
        return AutoStatus::UnknownName;
    }

    InvokeResult invoke(T& io_object, DispId i_id, const Arguments& i_args) const
    {
        InvokeResult result;
        const Method* method = find(i_id);
        if (method == nullptr) {
            result.status = AutoStatus::MemberNotFound;
            return result;
        }
        Arguments coerced;
        result.status = coerceArguments(method->params, i_args, coerced, result.argError);
        if (!result.ok()) {
            return result;
        }
        Variant value = method->handler(io_object, coerced);
        result.value = finishDispatchResult(method->name, method->result, value);
        return result;
    }

    std::vector<MethodInfo> infos() const
    {
        std::vector<MethodInfo> out;
        out.reserve(m_methods.size());
        for (const Method& method : m_methods) {
            out.push_back({method.name, method.id, method.params, method.result});
        }
        return out;
    }

private:
    const Method* find(DispId i_id) const
    {
        for (const Method& method : m_methods) {
            if (method.id == i_id) {
                return &method;
            }
        }
        return nullptr;
    }

    std::vector<Method> m_methods;
};

// Base for an object whose methods are its class's dispatch table:
//   class ToyC : public plat::TableDispatch<ToyC> {
//   public:
//       static const plat::DispatchTable<ToyC>& dispatchTable();
//   };
template <class T>
class TableDispatch : public Dispatch {
public:
    AutoStatus getIdsOfNames(std::string_view i_name, DispId& o_id) const override
    {
        return T::dispatchTable().getIdsOfNames(i_name, o_id);
    }

    InvokeResult invoke(DispId i_id, const Arguments& i_args) override
    {
        return T::dispatchTable().invoke(static_cast<T&>(*this), i_id, i_args);
    }
};

} // namespace plat
