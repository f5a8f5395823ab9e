// The default package: a small two-dialog test layout that the simulator
// loads whenever it has no package of its own.
#pragma once

#include <cstdint>
#include <memory>

namespace ostrel {

class CLayout;

class DefaultPackageC {
public:
    DefaultPackageC();
    // Builds with the given layout, which is cleared first.
    explicit DefaultPackageC(std::unique_ptr<CLayout> i_pLayout);
    ~DefaultPackageC();
    DefaultPackageC(const DefaultPackageC&) = delete;
    DefaultPackageC& operator=(const DefaultPackageC&) = delete;

    // The compiled "UILAYOUT" package, owned by this object; none and 0 and
    // false when it does not compile.
    bool build(const std::uint8_t*& o_pBuffer, std::uint32_t& o_size);

private:
    std::unique_ptr<CLayout> m_pLayout;
};

} // namespace ostrel

extern "C" {
// Exported by libplaxen.so. Hands out a copy of the default package in a
// block from malloc, which the caller frees with free; null and 0 when the
// package cannot be built.
void CompileDefaultPackage(std::uint8_t** o_ppBuffer, std::uint32_t* o_pSize);
}

// What a program looks up with dlsym.
using CompileDefaultPackageFn = void (*)(std::uint8_t**, std::uint32_t*);
