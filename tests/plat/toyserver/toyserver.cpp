// A small automation server library: the tests register it, create its class
// by ProgID and call it, as an authoring tool does with the layout compiler.
#include <memory>
#include <string>

#include "plat/automation.h"
#include "plat/classreg.h"

namespace {

constexpr const char* TOY_CLASS_ID = "{6F1C2A10-5B3E-4D2A-9C11-0A1B2C3D4E5F}";

// The table is built once and shared by all Toy objects, so its handlers capture nothing and get
// the object to work on as their first parameter. An entry lists name, number, argument types,
// result type and handler. The handler reads its arguments by exactly these types, so change both
// together.
class Toy : public plat::TableDispatch<Toy> {
public:
    static const plat::DispatchTable<Toy>& dispatchTable()
    {
        using enum plat::VarType;
        static const plat::DispatchTable<Toy> s_table{
            {"Add", 1, {I4, I4}, I4, [](Toy&, const plat::Arguments& a) { return plat::Variant(a[0].i4() + a[1].i4()); }},
            {"Append", 2, {BstrRef, Bstr}, Bool,
             [](Toy&, const plat::Arguments& a) {
                 // The reference may be null. It is tested before the append writes through it,
                 // and the caller gets false instead of a changed string.
                 if (a[0].bstrRef() == nullptr) {
                     return plat::Variant(false);
                 }
                 *a[0].bstrRef() += a[1].bstr();
                 return plat::Variant(true);
             }},
            {"Calls", 3, {}, I4, [](Toy& t, const plat::Arguments&) { return plat::Variant(++t.m_calls); }},
        };
        return s_table;
    }

private:
    // Counts per object: the factory lambda makes a new Toy, whose first "Calls" answers 1.
    int32_t m_calls = 0;
};

// The exported functions below all reach the same module through this function-local static, which
// is built on the first call.
plat::ServerModule& module()
{
    static plat::ServerModule s_module{{
        {"Quarlo.TestToy", plat::ClassId::parse(TOY_CLASS_ID).value(), [] { return std::make_shared<Toy>(); }},
    }};
    return s_module;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) plat::AutoStatus DllGetClassObject(
    const plat::ClassId& i_classId, std::shared_ptr<plat::ClassFactory>& o_factory)
{
    return module().getClassObject(i_classId, o_factory);
}

__attribute__((visibility("default"))) bool DllCanUnloadNow()
{
    return module().canUnloadNow();
}

__attribute__((visibility("default"))) plat::AutoStatus DllRegisterServer()
{
    return module().registerServer(&module());
}

} // extern "C"
