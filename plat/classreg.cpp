/*
 * Creates automation objects from a text registration file and from server libraries opened with
 * dlopen. On the client side, createObject looks up an entry in a ClassRegistry, and
 * createFromEntry gets the library from the process-wide LibraryCache, asks it for a factory and
 * lets that make the object. On the server side, a ServerModule hands out factories and counts the
 * Locks that factories and objects hold; a library is closed only when its own DllCanUnloadNow
 * agrees. A ClassRegistry edits lines in memory, so load must come before add or remove, and save
 * after them, or the file's earlier lines are lost.
 */
#include "plat/classreg.h"

#include <dlfcn.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <system_error>

#include "plat/debug.h"

namespace plat {
namespace {

// Gives 0 to 15, or -1 for a character that is no hex digit, so that parse can test the sign: 'b'
// gives 11, '-' gives -1.
int hexValue(char i_char)
{
    if (i_char >= '0' && i_char <= '9') {
        return i_char - '0';
    }
    if (i_char >= 'a' && i_char <= 'f') {
        return i_char - 'a' + 10;
    }
    if (i_char >= 'A' && i_char <= 'F') {
        return i_char - 'A' + 10;
    }
    return -1;
}

// Refuses what load could not read back: a blank would end the ProgID early and a leading '#'
// would make the line a comment. The cast matters where char is signed, since bytes above 0x7F
// would otherwise be negative and count as control characters.
bool isValidProgId(std::string_view i_progId)
{
    if (i_progId.empty() || i_progId.front() == '#') {
        return false;
    }
    for (char c : i_progId) {
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) {
            return false;
        }
    }
    return true;
}

// Blanks are allowed because the path is the last field of its line; a line break would cut the
// record in two.
bool isValidLibraryPath(std::string_view i_path)
{
    return !i_path.empty() && i_path.find_first_of("\r\n") == std::string_view::npos;
}

// Server libraries stay loaded for as long as their objects may live; they
// are only unloaded on request, when the library itself agrees. At process
// exit they stay loaded, since static objects may still hold their objects.
class LibraryCache {
public:
    static LibraryCache& instance()
    {
        static LibraryCache s_cache;
        return s_cache;
    }

    // load and freeUnused do not lock, so their callers must hold this. It is recursive because a
    // server's create function may itself call createObject on the same thread while
    // createFromEntry holds it.
    std::recursive_mutex& mutex() { return m_mutex; }

    // Returns the handle, or null with the loader's message.
    void* load(const std::string& i_path, std::string& o_error)
    {
        // Paths compare as plain text. Two spellings of one file get two entries, which still
        // balances, since dlopen counts its opens and each entry is closed once.
        for (const Loaded& library : m_libraries) {
            if (library.path == i_path) {
                return library.handle;
            }
        }
        // RTLD_NOW makes an unresolved function fail here and not in some later call. RTLD_LOCAL
        // keeps the symbols apart, as every server exports the same names.
        void* handle = dlopen(i_path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            // dlerror clears its message when read, so it is called once and the result kept.
            const char* error = dlerror();
            o_error = error != nullptr ? error : i_path;
            return nullptr;
        }
        m_libraries.push_back({i_path, handle});
        return handle;
    }

    int freeUnused()
    {
        int count = 0;
        for (auto it = m_libraries.begin(); it != m_libraries.end();) {
            // A library without the unload check is never unloaded.
            auto canUnload = reinterpret_cast<decltype(&DllCanUnloadNow)>(dlsym(it->handle, "DllCanUnloadNow"));
            // The check is code inside the library, so it has to run before dlclose. Erasing the
            // entry makes a later load of the same path open the library afresh.
            if (canUnload != nullptr && canUnload()) {
                dlclose(it->handle);
                it = m_libraries.erase(it);
                ++count;
            } else {
                ++it;
            }
        }
        return count;
    }

private:
    struct Loaded {
        std::string path;
        void* handle;
    };

    std::recursive_mutex m_mutex;
    std::vector<Loaded> m_libraries;
};

CreateResult failed(AutoStatus i_status, std::string i_detail)
{
    CreateResult result;
    result.status = i_status;
    result.detail = std::move(i_detail);
    return result;
}

// Each step has its own failure status: library, export, factory, object. A library that loads but
// fails a later step stays in the cache until freeUnused takes it out.
CreateResult createFromEntry(const ClassRegistry::Entry& i_entry)
{
    LibraryCache& cache = LibraryCache::instance();
    // Held until the object exists, so that no unload slips in between.
    std::lock_guard<std::recursive_mutex> lock(cache.mutex());
    std::string error;
    void* library = cache.load(i_entry.libraryPath, error);
    if (library == nullptr) {
        return failed(AutoStatus::LibraryNotLoaded, error);
    }
    auto getClassObject =
        reinterpret_cast<decltype(&DllGetClassObject)>(dlsym(library, "DllGetClassObject"));
    if (getClassObject == nullptr) {
        return failed(AutoStatus::EntryPointMissing, i_entry.libraryPath + ": no DllGetClassObject");
    }
    // Declared after the lock, so it is released before the mutex is: the factory's destructor is
    // library code and must not run during an unload.
    std::shared_ptr<ClassFactory> factory;
    const AutoStatus status = getClassObject(i_entry.classId, factory);
    // A server that reports Ok but sets no factory is treated as not serving the class.
    if (status != AutoStatus::Ok || factory == nullptr) {
        return failed(status != AutoStatus::Ok ? status : AutoStatus::ClassNotAvailable,
                      i_entry.libraryPath + " does not serve " + i_entry.classId.toString());
    }
    CreateResult result;
    result.object = factory->createInstance();
    if (result.object == nullptr) {
        return failed(AutoStatus::CreationFailed, i_entry.progId + ": the class factory made no object");
    }
    return result;
}

} // namespace

std::optional<ClassId> ClassId::parse(std::string_view i_text)
{
    if (i_text.size() == 38 && i_text.front() == '{' && i_text.back() == '}') {
        i_text = i_text.substr(1, 36);
    }
    if (i_text.size() != 36) {
        return std::nullopt;
    }
    ClassId id;
    size_t byte = 0;
    for (size_t i = 0; i < i_text.size();) {
        // The dashes stand at fixed places in the 36 characters. The digit runs between them have
        // 8, 4, 4, 4 and 12 characters, all even, so a pair never straddles a dash and i + 1 stays
        // within the text.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (i_text[i] != '-') {
                return std::nullopt;
            }
            ++i;
            continue;
        }
        const int high = hexValue(i_text[i]);
        const int low = hexValue(i_text[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // Bytes are kept in the order written, without swapping any group: "A9" gives 10 * 16 + 9
        // = 169.
        id.m_bytes[byte++] = static_cast<uint8_t>(high * 16 + low);
        i += 2;
    }
    return id;
}

std::string ClassId::toString() const
{
    static const char DIGITS[] = "0123456789ABCDEF";
    std::string out = "{";
    for (size_t i = 0; i < m_bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 digit groups that parse expects.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            out += '-';
        }
        out += DIGITS[m_bytes[i] >> 4];
        out += DIGITS[m_bytes[i] & 0x0F];
    }
    out += '}';
    return out;
}

// ---------------------------------------------------------------- server side

ServerModule::Lock::Lock(ServerModule& io_module) : m_module(io_module)
{
    ++m_module.m_locks;
}

// A copy must count for itself because its destructor takes one off; a default copy would let the
// count reach zero while a lock is still held.
ServerModule::Lock::Lock(const Lock& i_other) : m_module(i_other.m_module)
{
    ++m_module.m_locks;
}

ServerModule::Lock::~Lock()
{
    --m_module.m_locks;
}

// Makes objects of one served class. It refers to the module and to an element of its class list,
// so both must outlive it and the list must not be rearranged.
class ServerModule::Factory : public ClassFactory {
public:
    Factory(ServerModule& io_module, const Class& i_class) : m_lock(io_module), m_module(io_module), m_class(i_class) {}

    std::shared_ptr<Dispatch> createInstance() override
    {
        // Calling an empty std::function would throw, so a class without a create function yields
        // no object instead.
        std::shared_ptr<Dispatch> object = m_class.create ? m_class.create() : nullptr;
        if (object == nullptr) {
            return nullptr;
        }
        // The client sees the object; the lock goes with its last reference.
        auto held = std::make_shared<Held>(m_module, std::move(object));
        // The aliasing constructor gives a pointer to the object that shares ownership of held, so
        // the last client reference destroys the whole Held.
        return std::shared_ptr<Dispatch>(held, held->object.get());
    }

private:
    struct Held {
        Held(ServerModule& io_module, std::shared_ptr<Dispatch> i_object)
            : lock(io_module), object(std::move(i_object))
        {
        }
        // Must stay declared before object: members are destroyed in reverse order, so the object
        // is gone before the count drops and an unload becomes possible.
        Lock lock;
        std::shared_ptr<Dispatch> object;
    };

    Lock m_lock;
    ServerModule& m_module;
    const Class& m_class;
};

ServerModule::ServerModule(std::vector<Class> i_classes) : m_classes(std::move(i_classes)) {}

AutoStatus ServerModule::getClassObject(const ClassId& i_classId, std::shared_ptr<ClassFactory>& o_factory)
{
    // Cleared first, so that a caller does not take a factory from an earlier call for the result
    // of a failed one.
    o_factory.reset();
    for (const Class& served : m_classes) {
        if (served.classId == i_classId) {
            o_factory = std::make_shared<Factory>(*this, served);
            return AutoStatus::Ok;
        }
    }
    return AutoStatus::ClassNotAvailable;
}

bool ServerModule::canUnloadNow() const
{
    return m_locks.load() == 0;
}

AutoStatus ServerModule::registerServer(const void* i_addressInLibrary) const
{
    Dl_info info{};
    // dladdr returns 0 on failure. On success it names the file that the address was loaded from.
    if (dladdr(i_addressInLibrary, &info) == 0 || info.dli_fname == nullptr || *info.dli_fname == '\0') {
        debugOut("automation: cannot find the path of the server library\n");
        return AutoStatus::RegistryError;
    }
    std::error_code error;
    // The loader may report a relative name, which a client with another working directory could
    // not open. If it cannot be made absolute, the reported name is stored as it is.
    std::filesystem::path library = std::filesystem::absolute(info.dli_fname, error);
    if (error) {
        library = info.dli_fname;
    }
    return registerServer(ClassRegistry::defaultPath(), library);
}

// Loads first so that other libraries' registrations survive, then saves once at the end: if one
// class is refused, the file stays unchanged.
AutoStatus ServerModule::registerServer(const std::filesystem::path& i_registryFile,
                                        const std::filesystem::path& i_libraryPath) const
{
    ClassRegistry registry(i_registryFile);
    AutoStatus status = registry.load();
    if (status != AutoStatus::Ok) {
        return status;
    }
    for (const Class& served : m_classes) {
        status = registry.add({served.progId, served.classId, i_libraryPath.string()});
        if (status != AutoStatus::Ok) {
            return status;
        }
    }
    return registry.save();
}

// ------------------------------------------------------------ registration file

std::filesystem::path ClassRegistry::defaultPath()
{
    if (const char* file = std::getenv("QUARLO_CLASS_REGISTRY"); file != nullptr && *file != '\0') {
        return file;
    }
    // A relative XDG_DATA_HOME is invalid and ignored.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/') {
        return std::filesystem::path(data) / "quarlo" / "classes.reg";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "quarlo" / "classes.reg";
    }
    // An empty path makes both load and save report RegistryError.
    return {};
}

ClassRegistry::ClassRegistry(std::filesystem::path i_file) : m_file(std::move(i_file)) {}

AutoStatus ClassRegistry::load()
{
    m_lines.clear();
    if (m_file.empty()) {
        debugOut("automation: no place for the class registry (HOME is not set)\n");
        return AutoStatus::RegistryError;
    }
    std::error_code error;
    if (!std::filesystem::exists(m_file, error)) {
        // exists gives false both for a missing file and for a check that failed; only the latter
        // sets error.
        return error ? AutoStatus::RegistryError : AutoStatus::Ok;
    }
    std::ifstream in(m_file, std::ios::binary);
    if (!in) {
        debugPrintf("automation: cannot read %s\n", m_file.c_str());
        return AutoStatus::RegistryError;
    }
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        // Binary mode leaves the '\r' of CRLF line ends in place, where it would become part of
        // the path.
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        Line line;
        line.text = text;
        if (!text.empty() && text.front() != '#') {
            // For "A.B", a 38-character id and "/x y.so", idEnd is 3 and pathStart is 42, so the
            // id has 42 - 3 - 1 = 38 characters and the path keeps its blank. Two blanks after the
            // ProgID give an empty id, and the line is not understood.
            const size_t idEnd = text.find(' ');
            const size_t pathStart = idEnd == std::string::npos ? idEnd : text.find(' ', idEnd + 1);
            std::optional<ClassId> id;
            if (pathStart != std::string::npos) {
                id = ClassId::parse(std::string_view(text).substr(idEnd + 1, pathStart - idEnd - 1));
            }
            if (id && isValidLibraryPath(text.substr(pathStart + 1))) {
                line.entry = Entry{text.substr(0, idEnd), *id, text.substr(pathStart + 1)};
            } else {
                debugPrintf("automation: %s line %d not understood: %s\n", m_file.c_str(), number, text.c_str());
            }
        }
        m_lines.push_back(std::move(line));
    }
    // End of file also ends the loop; bad() singles out a read error. The partial list is dropped,
    // and a caller must not save after this.
    if (in.bad()) {
        m_lines.clear();
        return AutoStatus::RegistryError;
    }
    return AutoStatus::Ok;
}

AutoStatus ClassRegistry::save() const
{
    if (m_file.empty()) {
        return AutoStatus::RegistryError;
    }
    std::error_code error;
    if (m_file.has_parent_path()) {
        std::filesystem::create_directories(m_file.parent_path(), error);
        if (error) {
            debugPrintf("automation: cannot create %s: %s\n", m_file.parent_path().c_str(), error.message().c_str());
            return AutoStatus::RegistryError;
        }
    }
    std::filesystem::path temporary = m_file;
    // Beside the target, hence on the same file system, as rename cannot move a file to another
    // one.
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // The heading loads back as an ordinary comment line, so later saves find it first and do
        // not add another.
        if (m_lines.empty() || m_lines.front().entry) {
            out << "# automation classes: ProgID class-id library\n";
        }
        for (const Line& line : m_lines) {
            if (line.entry) {
                out << line.entry->progId << ' ' << line.entry->classId.toString() << ' ' << line.entry->libraryPath
                    << '\n';
            } else {
                out << line.text << '\n';
            }
        }
        // Pushes buffered text out before the test; otherwise a full disk might show only when the
        // stream closes, where nobody looks.
        out.flush();
        if (!out) {
            debugPrintf("automation: cannot write %s\n", temporary.c_str());
            std::filesystem::remove(temporary, error);
            return AutoStatus::RegistryError;
        }
    }
    std::filesystem::rename(temporary, m_file, error);
    if (error) {
        // Reported before the clean-up, because remove overwrites error.
        debugPrintf("automation: cannot replace %s: %s\n", m_file.c_str(), error.message().c_str());
        std::filesystem::remove(temporary, error);
        return AutoStatus::RegistryError;
    }
    return AutoStatus::Ok;
}

AutoStatus ClassRegistry::add(const Entry& i_entry)
{
    if (!isValidProgId(i_entry.progId) || !isValidLibraryPath(i_entry.libraryPath)) {
        return AutoStatus::InvalidArgument;
    }
    auto position = m_lines.end();
    // One new entry can displace two lines, one by ProgID and one by class id; it takes the place
    // of the last one. With A/id1, a comment and B/id2, adding A/id2 leaves the comment followed
    // by A/id2.
    for (auto it = m_lines.begin(); it != m_lines.end();) {
        if (it->entry
            && (equalsIgnoringCase(it->entry->progId, i_entry.progId) || it->entry->classId == i_entry.classId)) {
            it = m_lines.erase(it);
            // Erasing invalidates iterators from that point on, the old end included, so position
            // is renewed each time.
            position = it;
        } else {
            ++it;
        }
    }
    // A replaced registration keeps its place in the file.
    const auto offset = position - m_lines.begin();
    m_lines.insert(m_lines.begin() + offset, Line{i_entry, {}});
    return AutoStatus::Ok;
}

// Takes out every line with the ProgID, as load does not reject duplicates. The file changes only
// with save.
bool ClassRegistry::remove(std::string_view i_progId)
{
    const auto removed = std::erase_if(m_lines, [&](const Line& i_line) {
        return i_line.entry && equalsIgnoringCase(i_line.entry->progId, i_progId);
    });
    return removed > 0;
}

// The first match wins if the file has duplicates. The entry is returned as a copy, so it stays
// valid when the registry changes.
std::optional<ClassRegistry::Entry> ClassRegistry::find(std::string_view i_progId) const
{
    for (const Line& line : m_lines) {
        if (line.entry && equalsIgnoringCase(line.entry->progId, i_progId)) {
            return line.entry;
        }
    }
    return std::nullopt;
}

std::optional<ClassRegistry::Entry> ClassRegistry::find(const ClassId& i_classId) const
{
    for (const Line& line : m_lines) {
        if (line.entry && line.entry->classId == i_classId) {
            return line.entry;
        }
    }
    return std::nullopt;
}

std::vector<ClassRegistry::Entry> ClassRegistry::entries() const
{
    std::vector<Entry> out;
    for (const Line& line : m_lines) {
        if (line.entry) {
            out.push_back(*line.entry);
        }
    }
    return out;
}

// ------------------------------------------------------------------- creation

CreateResult createObject(std::string_view i_progId)
{
    // The file is read anew on each call, so a registration made meanwhile is found without a
    // restart.
    ClassRegistry registry(ClassRegistry::defaultPath());
    const AutoStatus status = registry.load();
    if (status != AutoStatus::Ok) {
        return failed(status, "cannot read the class registry " + registry.file().string());
    }
    return createObject(registry, i_progId);
}

CreateResult createObject(const ClassRegistry& i_registry, std::string_view i_progId)
{
    const std::optional<ClassRegistry::Entry> entry = i_registry.find(i_progId);
    if (!entry) {
        return failed(AutoStatus::ClassNotRegistered, std::string(i_progId) + " is not registered");
    }
    return createFromEntry(*entry);
}

CreateResult createObject(const ClassRegistry& i_registry, const ClassId& i_classId)
{
    const std::optional<ClassRegistry::Entry> entry = i_registry.find(i_classId);
    if (!entry) {
        return failed(AutoStatus::ClassNotRegistered, i_classId.toString() + " is not registered");
    }
    return createFromEntry(*entry);
}

int freeUnusedLibraries()
{
    LibraryCache& cache = LibraryCache::instance();
    // Waits for a creation under way in another thread, whose library might not be locked by an
    // object yet.
    std::lock_guard<std::recursive_mutex> lock(cache.mutex());
    return cache.freeUnused();
}

} // namespace plat
