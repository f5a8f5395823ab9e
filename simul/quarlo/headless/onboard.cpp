#include "quarlo/headless/onboard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "lib_mmi/adget.h"
#include "lib_mmi/appl.h"
#include "lib_fld/fs_item.h"
#include "lib_mmi/mmi.h"
#include "mmii/yantel.h"
#include "sim/theosim.h"

namespace {

// The class name of an application, as the handler traces name it.
std::string className(const ApplicationC& i_appl)
{
    const char* mangled = typeid(i_appl).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled != nullptr ? std::string(demangled.get()) : std::string(mangled);
}

} // namespace

void onboardStartUp()
{
    // The view hands every package over while the onboard software is
    // halted; the MMI reads it in place from then on.
    TheoSimSetPackageLoader([](const std::uint8_t* i_pData, std::size_t i_size) {
        MmiC::loadUIDescription(i_pData, static_cast<std::uint32_t>(i_size));
    });
    // The flash of the instrument is there, formatted, before its software
    // runs at power-on; every program that stores or restores a record
    // relies on it. Its jobs live as long as the simulator does.
    FSStorageC::startUp();
    // The MMI's objects, the root (which the worker thread runs) and the
    // framework's pools.
    YantelC::startUp();
}

void onboardShutDown()
{
    YantelC::shutDown();
    FSStorageC::shutDown();
    TheoSimSetPackageLoader(nullptr);
}

CHeadlessDriver::StackReaderT onboardStackReader()
{
    return [] {
        std::vector<CHeadlessDriver::ApplInfoT> stack;
        if (!YantelC::isUp()) {
            return stack;
        }
        const YantelC* pRoot = YantelC::getInstance();
        for (std::int16_t n = 0; n < pRoot->getNofAppls(); ++n) {
            const ApplicationC* pAppl = pRoot->getAppl(n);
            CHeadlessDriver::ApplInfoT info{className(*pAppl), {}};
            for (std::int16_t d = 0; d < pAppl->getNofDlgs(); ++d) {
                info.dialogIds.push_back(static_cast<int>(pAppl->getDlg(d)->getId()));
            }
            stack.push_back(std::move(info));
        }
        return stack;
    };
}
