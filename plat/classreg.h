// Creatable automation classes: class ids, class factories, the server side
// of a library that serves classes, the registration file that maps a ProgID
// to its library and class id, and creation of an object by ProgID.
//
// A server library exports three functions with C names (declared below):
// DllGetClassObject, DllCanUnloadNow and DllRegisterServer. A client asks
// createObject("Plaxen.Layout"); the library is loaded once, kept while its
// objects live, and unloaded by freeUnusedLibraries when it agrees.
//
// Registration file: $QUARLO_CLASS_REGISTRY when set, otherwise
// $XDG_DATA_HOME/quarlo/classes.reg, otherwise ~/.local/share/quarlo/classes.reg.
// One class a line: ProgID, class id and library path, separated by single
// blanks (the path runs to the end of the line); '#' starts a comment line.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plat/automation.h"

namespace plat {

class ClassId {
public:
    ClassId() = default;

    // "{A99CBF70-3FCB-11D5-AD1D-0060087B2431}", braces optional, any case.
    static std::optional<ClassId> parse(std::string_view i_text);

    // Upper case with braces.
    std::string toString() const;

    bool operator==(const ClassId&) const = default;

private:
    std::array<uint8_t, 16> m_bytes{};
};

class ClassFactory {
public:
    virtual ~ClassFactory() = default;
    // None when the object cannot be made.
    virtual std::shared_ptr<Dispatch> createInstance() = 0;
};

// The classes one server library serves. The library keeps one of these as a
// function-local static and forwards its three exports to it.
class ServerModule {
public:
    struct Class {
        std::string progId;
        ClassId classId;
        std::function<std::shared_ptr<Dispatch>()> create;
    };

    // Keeps the library loaded while it exists; objects that a server hands
    // out besides those of its factories hold one.
    class Lock {
    public:
        explicit Lock(ServerModule& io_module);
        ~Lock();
        Lock(const Lock& i_other);
        Lock& operator=(const Lock&) = delete;

    private:
        ServerModule& m_module;
    };

    explicit ServerModule(std::vector<Class> i_classes);

    // Every object made by the factory, and the factory itself while the
    // client holds it, lock the module.
    AutoStatus getClassObject(const ClassId& i_classId, std::shared_ptr<ClassFactory>& o_factory);
    bool canUnloadNow() const;
    int lockCount() const { return m_locks.load(); }

    // Registers every class with this library's path, found from any address
    // inside the library (a static object of the server, say).
    AutoStatus registerServer(const void* i_addressInLibrary) const;
    AutoStatus registerServer(const std::filesystem::path& i_registryFile,
                              const std::filesystem::path& i_libraryPath) const;

    const std::vector<Class>& classes() const { return m_classes; }

private:
    class Factory;

    std::vector<Class> m_classes;
    std::atomic<int> m_locks{0};
};

class ClassRegistry {
public:
    struct Entry {
        std::string progId;
        ClassId classId;
        std::string libraryPath;
    };

    static std::filesystem::path defaultPath();

    explicit ClassRegistry(std::filesystem::path i_file);

    // A missing file is an empty registry. Lines that cannot be read are
    // reported on the debug output and kept as they are when saving.
    AutoStatus load();
    // Writes a new file and renames it over the old one, so that a failed
    // write leaves the old registrations in place.
    AutoStatus save() const;

    // ProgIDs compare without regard to ASCII case. An entry replaces one
    // with the same ProgID or the same class id.
    AutoStatus add(const Entry& i_entry);
    bool remove(std::string_view i_progId);
    std::optional<Entry> find(std::string_view i_progId) const;
    std::optional<Entry> find(const ClassId& i_classId) const;
    std::vector<Entry> entries() const;

    const std::filesystem::path& file() const { return m_file; }

private:
    struct Line {
        std::optional<Entry> entry;
        std::string text;  // for comments and lines that could not be read
    };

    std::filesystem::path m_file;
    std::vector<Line> m_lines;
};

struct CreateResult {
    AutoStatus status = AutoStatus::Ok;
    std::shared_ptr<Dispatch> object;
    std::string detail;  // what failed, for the caller's message
    bool ok() const { return status == AutoStatus::Ok; }
};

// Looks the class up in the registration file at the default path.
CreateResult createObject(std::string_view i_progId);
CreateResult createObject(const ClassRegistry& i_registry, std::string_view i_progId);
CreateResult createObject(const ClassRegistry& i_registry, const ClassId& i_classId);

// Unloads every loaded server library whose DllCanUnloadNow agrees; returns
// how many were unloaded.
int freeUnusedLibraries();

} // namespace plat

// The exports of a server library.
extern "C" {
plat::AutoStatus DllGetClassObject(const plat::ClassId& i_classId, std::shared_ptr<plat::ClassFactory>& o_factory);
bool DllCanUnloadNow();
plat::AutoStatus DllRegisterServer();
}
