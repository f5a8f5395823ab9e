/*
 * Finds the running program's directory and wraps one dlopen handle in an object that owns it.
 * open() picks the path and is the only way to get an object; symbol() works until close() or the
 * destructor gives the handle up.
 */
#include "plat/dynlib.h"

#include <dlfcn.h>

#include <system_error>

#include "plat/debug.h"

namespace plat {

std::filesystem::path programDirectory()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    return program.parent_path();
}

std::unique_ptr<DynamicLibrary> DynamicLibrary::open(const std::string& i_name)
{
    if (i_name.empty()) {
        return nullptr;
    }
    std::string path = i_name;
    // A bare name with no file beside the program goes to dlopen unchanged, which then searches
    // the loader's own paths; a name with a slash is used as a path.
    if (i_name.find('/') == std::string::npos) {
        const std::filesystem::path besideProgram = programDirectory() / i_name;
        std::error_code error;
        if (!programDirectory().empty() && std::filesystem::exists(besideProgram, error)) {
            path = besideProgram.string();
        }
    }
    // RTLD_LOCAL: the library's symbols must not stand in for the program's.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        debugPrintf("cannot load %s: %s\n", path.c_str(), reason != nullptr ? reason : "unknown reason");
        return nullptr;
    }
    return std::unique_ptr<DynamicLibrary>(new DynamicLibrary(handle, std::move(path)));
}

DynamicLibrary::~DynamicLibrary()
{
    close();
}

void* DynamicLibrary::symbol(const char* i_name) const
{
    if (m_handle == nullptr || i_name == nullptr) {
        return nullptr;
    }
    return dlsym(m_handle, i_name);
}

bool DynamicLibrary::close()
{
    if (m_handle == nullptr) {
        return true;
    }
    const bool bClosed = dlclose(m_handle) == 0;
    // Cleared even when dlclose fails, so that the destructor does not close it again and symbol()
    // returns null.
    m_handle = nullptr;
    return bClosed;
}

} // namespace plat
