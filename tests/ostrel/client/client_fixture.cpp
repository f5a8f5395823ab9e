/*
 * Sets up a test program around the loaded library: SetUp() opens it and starts the program's own
 * MMI, and TearDown() undoes this in reverse order. Packages are compiled through the library's
 * exported function, copied, and given to the MMI by load(). Layout objects come through a
 * temporary class registry that an environment variable selects. The remaining helpers draw, count
 * dark pixels and send keys without a main loop.
 */
#include "client_fixture.h"

#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "lib_mmi/command.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/zorvandc.h"
#include "plat/classreg.h"

namespace client_test {

namespace {

using CompileDefaultPackageFn = void (*)(std::uint8_t**, std::uint32_t*);
using RegisterServerFn = plat::AutoStatus (*)();

constexpr const char* REGISTRY_VARIABLE = "QUARLO_CLASS_REGISTRY";

} // namespace

void PlaxenClientTest::SetUp()
{
    QuietTest::SetUp();
    m_library = dlopen(PLAXEN_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(m_library, nullptr) << dlerror();
    ASSERT_TRUE(MmiC::startUp());
    // Assertions raised while starting up are dropped, so a test counts its own from 0.
    plat::resetAssertFailures();
}

void PlaxenClientTest::TearDown()
{
    // The description refers to m_package, so it is withdrawn before the shutdown. The library is
    // closed last, when no object should need its code any more.
    MmiC::loadUIDescription(nullptr, 0);
    MmiC::shutDown();
    plat::freeUnusedLibraries();
    // TearDown() also runs after a failed SetUp(), when there may be no handle.
    if (m_library != nullptr) {
        dlclose(m_library);
    }
    if (!m_registryFile.empty()) {
        std::filesystem::remove(m_registryFile);
        if (m_oldRegistry.has_value()) {
            setenv(REGISTRY_VARIABLE, m_oldRegistry->c_str(), 1);
        } else {
            unsetenv(REGISTRY_VARIABLE);
        }
    }
}

Bytes PlaxenClientTest::compileDefaultPackage()
{
    const auto compile = reinterpret_cast<CompileDefaultPackageFn>(dlsym(m_library, "CompileDefaultPackage"));
    EXPECT_NE(compile, nullptr);
    if (compile == nullptr) {
        return {};
    }
    std::uint8_t* pBuffer = nullptr;
    std::uint32_t size = 0;
    compile(&pBuffer, &size);
    EXPECT_NE(pBuffer, nullptr);
    // A null block gives an empty range, so the result is an empty package; the check above has
    // already recorded the failure.
    Bytes copy(pBuffer, pBuffer + (pBuffer != nullptr ? size : 0));
    std::free(pBuffer);
    return copy;
}

std::shared_ptr<plat::Dispatch> PlaxenClientTest::createLayout()
{
    // Done once per test. A second pass would save the temporary path as the old value, and
    // TearDown() would restore that.
    if (m_registryFile.empty()) {
        if (const char* old = std::getenv(REGISTRY_VARIABLE)) {
            m_oldRegistry = old;
        }
        // The process id keeps test programs that run in parallel from sharing a registry file.
        m_registryFile = (std::filesystem::temp_directory_path() /
                          ("quarlo-plaxen-client-" + std::to_string(getpid()) + ".reg"))
                             .string();
        setenv(REGISTRY_VARIABLE, m_registryFile.c_str(), 1);
    }
    const auto registerServer = reinterpret_cast<RegisterServerFn>(dlsym(m_library, "DllRegisterServer"));
    EXPECT_NE(registerServer, nullptr);
    if (registerServer == nullptr || registerServer() != plat::AutoStatus::Ok) {
        return nullptr;
    }
    plat::CreateResult created = plat::createObject("Plaxen.Layout");
    EXPECT_TRUE(created.ok()) << created.detail;
    return created.object;
}

void PlaxenClientTest::load(const Bytes& i_package)
{
    // The MMI gets the address of the member, not of the argument, which may be a temporary.
    m_package = i_package;
    MmiC::loadUIDescription(m_package.data(), static_cast<std::uint32_t>(m_package.size()));
    EXPECT_TRUE(MmiC::s_uiDesc.isValid());
}

int PlaxenClientTest::darkPixels(int i_left, int i_top, int i_width, int i_height)
{
    const std::uint8_t* const pFrame = static_cast<ZorvanDC*>(MmiC::getDisplayContext())->getFrame();
    int dark = 0;
    // Clipped at the right and bottom edges; left and top must not be negative.
    for (int y = i_top; y < i_top + i_height && y < ZorvanDC::HEIGHT_PXL; ++y) {
        for (int x = i_left; x < i_left + i_width && x < ZorvanDC::WIDTH_PXL; ++x) {
            // A byte holds eight rows of one column, lowest bit on top: y 12 is bit 4 in the
            // second band of bytes.
            dark += (pFrame[x + ZorvanDC::WIDTH_PXL * (y / 8)] >> (y % 8)) & 1;
        }
    }
    return dark;
}

void PlaxenClientTest::drawFresh(DialogAdgC& io_dlg)
{
    DisplayContextC* const pDC = MmiC::getDisplayContext();
    pDC->invalidate();
    CommandC* pCmd = nullptr;
    io_dlg.draw(pDC, pCmd);
    delete pCmd;
}

void PlaxenClientTest::pressKey(EventHandlerC& io_handler, KeyEvtC::CodeT i_code)
{
    KeyEvtC* const pEvt = new KeyEvtC(i_code);
    CommandC* pCmd = nullptr;
    io_handler.handleEvent(pEvt, pCmd);
    // The event goes before the command is executed, so a command must not refer to it.
    delete pEvt;
    if (pCmd != nullptr) {
        pCmd->execute();
        delete pCmd;
    }
}

} // namespace client_test
