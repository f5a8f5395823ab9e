// The server exports of libplaxen.so: the one creatable class is the layout
// object, "Plaxen.Layout". CompileDefaultPackage is exported from defpckg.
#include <memory>

#include "ostrel/defpckg.h"
#include "ostrel/layout.h"
#include "plat/classreg.h"

namespace {

plat::ServerModule& serverModule()
{
    static plat::ServerModule s_module{{
        {ostrel::CLayout::PROG_ID, plat::ClassId::parse(ostrel::CLayout::CLASS_ID).value(),
         [] { return std::make_shared<ostrel::CLayout>(); }},
    }};
    return s_module;
}

} // namespace

extern "C" {

plat::AutoStatus DllGetClassObject(const plat::ClassId& i_classId, std::shared_ptr<plat::ClassFactory>& o_factory)
{
    return serverModule().getClassObject(i_classId, o_factory);
}

bool DllCanUnloadNow()
{
    return serverModule().canUnloadNow();
}

// Reports what the registration gave: a client must know when the class
// cannot be created by its ProgID.
plat::AutoStatus DllRegisterServer()
{
    return serverModule().registerServer(&serverModule());
}

} // extern "C"
