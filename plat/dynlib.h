// Loading a shared library at run time and finding its exports.
//
// The simulator binds the layout compiler only when it needs a default
// package, so that it runs (without one) where the library is missing. A
// library named without a directory is looked for next to the running
// program first, then where the system's loader looks.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace plat {

// Directory of the running program; empty when the system does not tell.
std::filesystem::path programDirectory();

class DynamicLibrary {
public:
    // None when the library cannot be loaded (the reason goes to the debug
    // output). A name with a directory part is loaded from there only.
    static std::unique_ptr<DynamicLibrary> open(const std::string& i_name);

    // Unloads the library unless close() did already.
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // Null when the library does not export the name.
    void* symbol(const char* i_name) const;

    // False when the system refuses to unload it; the object is closed
    // either way and symbols found before must no longer be used.
    bool close();

    // Where the library was found.
    const std::string& path() const { return m_path; }

private:
    DynamicLibrary(void* i_handle, std::string i_path) : m_handle(i_handle), m_path(std::move(i_path)) {}

    void* m_handle;
    std::string m_path;
};

} // namespace plat
