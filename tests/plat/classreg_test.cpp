/*
 * Covers the path from a class id's text form to an object made from a shared library.
 * Registrations go through a text file that ClassRegistry saves and loads, so tests write it with
 * one registry or by hand and check what a fresh registry, or plat::createObject, reads back. The
 * server module is tested in-process first, then the toy library through dlopen. In the library
 * tests the file is found through QUARLO_CLASS_REGISTRY, and objects must be released before
 * freeUnusedLibraries can let their library go.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "plat/automation.h"
#include "plat/classreg.h"
#include "support/debug_fixture.h"
#include "support/env_override.h"

namespace {

namespace fs = std::filesystem;
using plat::AutoStatus;
using plat::ClassId;
using plat::ClassRegistry;
using plat::Variant;

// All three are in the form toString() writes, braces and upper case, so LAYOUT_ID can be compared
// with its result directly.
constexpr const char* LAYOUT_ID = "{A99CBF70-3FCB-11D5-AD1D-0060087B2431}";
constexpr const char* DOCUMENT_ID = "{955800F4-5FFC-11D1-B4DA-004095204443}";
constexpr const char* TOY_ID = "{6F1C2A10-5B3E-4D2A-9C11-0A1B2C3D4E5F}";

// Text that does not parse makes value() throw, so a mistyped constant fails the test at once.
ClassId id(const char* i_text)
{
    return ClassId::parse(i_text).value();
}

// Binary mode keeps line endings as stored, which the exact comparison after a save depends on. A
// file that cannot be opened reads as an empty string.
std::string readFile(const fs::path& i_file)
{
    std::ifstream in(i_file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces earlier content and needs the parent folder to exist. The temporary stream closes at
// the end of the statement, so the text is on file before the caller reads it.
void writeFile(const fs::path& i_file, const std::string& i_text)
{
    std::ofstream(i_file, std::ios::binary) << i_text;
}

// A fresh directory per test, removed afterwards.
class TempDir {
public:
    TempDir()
    {
        // mkdtemp writes the final name over the six X's, so it needs a buffer of its own that it
        // may change.
        std::string pattern = (fs::temp_directory_path() / "quarlo-classreg-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
    }
    ~TempDir()
    {
        // With an error_code, remove_all reports failure without throwing; an exception leaving a
        // destructor would end the whole test run.
        std::error_code error;
        fs::remove_all(m_path, error);
    }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

using support::EnvOverride;

TEST(ClassIdText, ParsesWithOrWithoutBracesInAnyCaseAndWritesUpperCase)
{
    const std::optional<ClassId> upper = ClassId::parse(LAYOUT_ID);
    ASSERT_TRUE(upper);
    EXPECT_EQ(upper->toString(), LAYOUT_ID);
    EXPECT_EQ(ClassId::parse("a99cbf70-3fcb-11d5-ad1d-0060087b2431"), upper);
    EXPECT_NE(ClassId::parse(DOCUMENT_ID), upper);
    // Each text breaks one rule: empty, last group one digit short, opening brace without its
    // partner, '+' in place of a dash, and 'G' as a hex digit.
    for (const char* bad : {"", "{A99CBF70-3FCB-11D5-AD1D-0060087B243}", "{A99CBF70-3FCB-11D5-AD1D-0060087B2431",
                            "A99CBF70+3FCB-11D5-AD1D-0060087B2431", "G99CBF70-3FCB-11D5-AD1D-0060087B2431"}) {
        EXPECT_FALSE(ClassId::parse(bad)) << bad;
    }
}

class Registry : public support::QuietTest {
protected:
    TempDir m_dir;
    // Built from m_dir, which must therefore be declared first. Nothing creates "sub" beforehand,
    // so a successful save() has to make the folder itself.
    fs::path m_file = m_dir.path() / "sub" / "classes.reg";
};

TEST_F(Registry, RegistrationsSurviveASaveAndLoad)
{
    ClassRegistry registry(m_file);
    ASSERT_EQ(registry.load(), AutoStatus::Ok) << "a missing file is an empty registry";
    EXPECT_TRUE(registry.entries().empty());
    // The blank in the folder name checks that the path is read back whole and not cut at the
    // first space.
    ASSERT_EQ(registry.add({"Plaxen.Layout", id(LAYOUT_ID), "/opt/quarlo lib/libplaxen.so"}), AutoStatus::Ok);
    ASSERT_EQ(registry.add({"Quarlo.Document", id(DOCUMENT_ID), "/opt/quarlo/quarlo"}), AutoStatus::Ok);
    ASSERT_EQ(registry.save(), AutoStatus::Ok);

    // A second object starts empty, so what it finds can only have come from the file.
    ClassRegistry reread(m_file);
    ASSERT_EQ(reread.load(), AutoStatus::Ok);
    // Lookup ignores case, while the entry keeps the spelling it was registered with. Part of a
    // ProgID, such as "Plaxen", does not match.
    const auto layout = reread.find("plaxen.layout");
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->progId, "Plaxen.Layout");
    EXPECT_EQ(layout->classId, id(LAYOUT_ID));
    EXPECT_EQ(layout->libraryPath, "/opt/quarlo lib/libplaxen.so");
    EXPECT_EQ(reread.find(id(DOCUMENT_ID))->progId, "Quarlo.Document");
    EXPECT_FALSE(reread.find("Plaxen"));
}

// A match on either key, ProgID or class id, replaces the existing entry. Here "a.one" takes slot
// 0 from "A.One" and "C.Three" takes slot 1 from "B.Two" through the shared id, so four adds leave
// two entries in their first order.
TEST_F(Registry, NewRegistrationReplacesTheOldInItsPlace)
{
    ClassRegistry registry(m_file);
    registry.add({"A.One", id(LAYOUT_ID), "/a"});
    registry.add({"B.Two", id(DOCUMENT_ID), "/b"});
    registry.add({"a.one", id(TOY_ID), "/a2"});          // same ProgID
    registry.add({"C.Three", id(DOCUMENT_ID), "/c"});     // same class id
    const auto entries = registry.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].libraryPath, "/a2");
    EXPECT_EQ(entries[1].progId, "C.Three");
    EXPECT_TRUE(registry.remove("A.ONE"));
    EXPECT_FALSE(registry.remove("A.One"));
    EXPECT_EQ(registry.entries().size(), 1u);
}

// An entry is one line of ProgID, class id and path parted by blanks. An empty field, a blank in
// the ProgID, a leading '#' or a line break in the path would not read back as the same entry, so
// add() refuses them and stores nothing.
TEST_F(Registry, MalformedRegistrationsAreRefused)
{
    ClassRegistry registry(m_file);
    EXPECT_EQ(registry.add({"", id(LAYOUT_ID), "/a"}), AutoStatus::InvalidArgument);
    EXPECT_EQ(registry.add({"Has Blank", id(LAYOUT_ID), "/a"}), AutoStatus::InvalidArgument);
    EXPECT_EQ(registry.add({"#Comment", id(LAYOUT_ID), "/a"}), AutoStatus::InvalidArgument);
    EXPECT_EQ(registry.add({"A.B", id(LAYOUT_ID), ""}), AutoStatus::InvalidArgument);
    EXPECT_EQ(registry.add({"A.B", id(LAYOUT_ID), "/a\n/b"}), AutoStatus::InvalidArgument);
    EXPECT_TRUE(registry.entries().empty());
}

TEST_F(Registry, UnreadableLinesAreReportedAndKept)
{
    fs::create_directories(m_file.parent_path());
    // A comment, a line with a bad class id and a good line ending in CR LF. Only the third
    // becomes an entry, and its path must come out without the CR.
    const std::string original = std::string("# tools of the office\n") + "Broken.Line {not-a-class-id} /x\n"
        + "Plaxen.Layout " + LAYOUT_ID + " /old/libplaxen.so\r\n";
    writeFile(m_file, original);

    ClassRegistry registry(m_file);
    ASSERT_EQ(registry.load(), AutoStatus::Ok);
    EXPECT_NE(m_debug.text().find("line 2 not understood"), std::string::npos);
    ASSERT_EQ(registry.entries().size(), 1u);
    EXPECT_EQ(registry.entries()[0].libraryPath, "/old/libplaxen.so");

    registry.add({"Plaxen.Layout", id(LAYOUT_ID), "/new/libplaxen.so"});
    ASSERT_EQ(registry.save(), AutoStatus::Ok);
    // The first two lines return byte for byte and in place. The replaced entry is written anew
    // where the old one stood, now ending in a plain LF.
    EXPECT_EQ(readFile(m_file), std::string("# tools of the office\n") + "Broken.Line {not-a-class-id} /x\n"
                                    + "Plaxen.Layout " + LAYOUT_ID + " /new/libplaxen.so\n");
}

TEST_F(Registry, SaveThatCannotWriteFailsAndLeavesNoTrace)
{
    // A regular file takes the place of the parent folder, so the save fails even for a user whom
    // file permissions would not stop.
    writeFile(m_dir.path() / "plain", "a file where a folder is due");
    ClassRegistry registry(m_dir.path() / "plain" / "classes.reg");
    registry.add({"A.B", id(LAYOUT_ID), "/a"});
    EXPECT_EQ(registry.save(), AutoStatus::RegistryError);
    EXPECT_EQ(readFile(m_dir.path() / "plain"), "a file where a folder is due");
}

// Order of precedence: QUARLO_CLASS_REGISTRY names the file itself, then XDG_DATA_HOME gives the
// data folder, then HOME with .local/share. The blocks end each override before the next value is
// tried.
TEST_F(Registry, DefaultPlaceFollowsTheEnvironment)
{
    EnvOverride home("HOME", "/home/surveyor");
    {
        EnvOverride file("QUARLO_CLASS_REGISTRY", nullptr);
        {
            EnvOverride data("XDG_DATA_HOME", nullptr);
            EXPECT_EQ(ClassRegistry::defaultPath(), fs::path("/home/surveyor/.local/share/quarlo/classes.reg"));
        }
        {
            EnvOverride data("XDG_DATA_HOME", "/data");
            EXPECT_EQ(ClassRegistry::defaultPath(), fs::path("/data/quarlo/classes.reg"));
        }
        {
            // The XDG convention accepts absolute paths only, so a relative value is passed over
            // and the HOME default applies.
            EnvOverride data("XDG_DATA_HOME", "relative/data");
            EXPECT_EQ(ClassRegistry::defaultPath(), fs::path("/home/surveyor/.local/share/quarlo/classes.reg"));
        }
    }
    EnvOverride file("QUARLO_CLASS_REGISTRY", "/tmp/test.reg");
    EXPECT_EQ(ClassRegistry::defaultPath(), fs::path("/tmp/test.reg"));
}

// ------------------------------------------------------------ server module

class Counter : public plat::Dispatch {
public:
    // Both calls refuse everything; the server tests use this object only for its lifetime.
    plat::AutoStatus getIdsOfNames(std::string_view, plat::DispId&) const override { return AutoStatus::UnknownName; }
    plat::InvokeResult invoke(plat::DispId, const plat::Arguments&) override { return {AutoStatus::MemberNotFound, {}, -1}; }
};

class Server : public support::QuietTest {
protected:
    // The first creator makes a new object per call. The second returns null to play a class whose
    // creation fails.
    plat::ServerModule m_module{{
        {"Test.Counter", id(TOY_ID), [] { return std::make_shared<Counter>(); }},
        {"Test.Nothing", id(DOCUMENT_ID), [] { return std::shared_ptr<plat::Dispatch>(); }},
    }};
};

// The factory and each object hold one lock: 1 + 2 = 3. With the factory and the first object
// gone, the second alone still forbids unloading.
TEST_F(Server, FactoryAndObjectsKeepTheLibraryLoaded)
{
    EXPECT_TRUE(m_module.canUnloadNow());
    std::shared_ptr<plat::ClassFactory> factory;
    ASSERT_EQ(m_module.getClassObject(id(TOY_ID), factory), AutoStatus::Ok);
    std::shared_ptr<plat::Dispatch> first = factory->createInstance();
    std::shared_ptr<plat::Dispatch> second = factory->createInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m_module.lockCount(), 3);
    factory.reset();
    first.reset();
    EXPECT_FALSE(m_module.canUnloadNow());
    second.reset();
    EXPECT_TRUE(m_module.canUnloadNow());
}

// An unknown id fails at getClassObject and leaves the factory null. A failing creator still
// yields a factory, and the failure shows only as a null object from createInstance.
TEST_F(Server, UnknownClassAndFailedCreationAreReported)
{
    std::shared_ptr<plat::ClassFactory> factory;
    EXPECT_EQ(m_module.getClassObject(id(LAYOUT_ID), factory), AutoStatus::ClassNotAvailable);
    EXPECT_EQ(factory, nullptr);
    ASSERT_EQ(m_module.getClassObject(id(DOCUMENT_ID), factory), AutoStatus::Ok);
    EXPECT_EQ(factory->createInstance(), nullptr);
}

TEST_F(Server, RegisteringWritesEveryClassWithTheLibraryPath)
{
    TempDir dir;
    const fs::path file = dir.path() / "classes.reg";
    ASSERT_EQ(m_module.registerServer(file, "/lib/libtest.so"), AutoStatus::Ok);
    ClassRegistry registry(file);
    ASSERT_EQ(registry.load(), AutoStatus::Ok);
    ASSERT_EQ(registry.entries().size(), 2u);
    EXPECT_EQ(registry.find("Test.Counter")->libraryPath, "/lib/libtest.so");
    EXPECT_EQ(registry.find("Test.Nothing")->classId, id(DOCUMENT_ID));
}

// ------------------------------------------------- creation through a library

bool isLoaded(const char* i_path)
{
    // RTLD_NOLOAD gives a handle only if the library is already loaded. That handle counts as a
    // reference, so without the dlclose the check itself would keep the library in memory.
    void* handle = dlopen(i_path, RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) {
        dlclose(handle);
    }
    return handle != nullptr;
}

class CreateByProgId : public support::QuietTest {
protected:
    // Loaded libraries are tracked outside the fixture, so idle ones left by an earlier test are
    // dropped first; otherwise they would add to the counts checked here.
    void SetUp() override
    {
        support::QuietTest::SetUp();
        plat::freeUnusedLibraries();
    }

    TempDir m_dir;
    fs::path m_file = m_dir.path() / "classes.reg";
    // Declared last because it needs m_file's text, and so destroyed first, before the folder is
    // removed.
    EnvOverride m_env{"QUARLO_CLASS_REGISTRY", m_file.c_str()};
};

TEST_F(CreateByProgId, SelfRegisteredServerIsLoadedCalledAndUnloaded)
{
    {
        // Opened by hand just to let the server register itself, and closed again so that
        // createObject does its own loading.
        void* library = dlopen(TOY_SERVER_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        // decltype takes the function's type from its declaration without using the symbol, so the
        // test need not link against the server.
        auto registerServer = reinterpret_cast<decltype(&DllRegisterServer)>(dlsym(library, "DllRegisterServer"));
        ASSERT_NE(registerServer, nullptr);
        // Takes no arguments: the registry file comes from the environment, and the server works
        // out its own absolute path.
        EXPECT_EQ(registerServer(), AutoStatus::Ok);
        dlclose(library);
    }
    ClassRegistry registry(m_file);
    ASSERT_EQ(registry.load(), AutoStatus::Ok);
    ASSERT_TRUE(registry.find("Quarlo.TestToy"));
    EXPECT_EQ(fs::path(registry.find("Quarlo.TestToy")->libraryPath), fs::absolute(TOY_SERVER_PATH));

    plat::CreateResult created = plat::createObject("quarlo.testtoy");
    ASSERT_TRUE(created.ok()) << created.detail;
    std::shared_ptr<plat::Dispatch> toy = created.object;
    // A 16-bit 40 and the text "2" add up to a 32-bit 42, so arguments are converted, not matched
    // by exact type.
    EXPECT_EQ(toy->invokeByName("ADD", {int16_t{40}, u"2"}).value, Variant(int32_t{42}));
    std::u16string text = u"Plaxen";
    // The by-reference argument is changed in the caller's string; the return value is separate.
    EXPECT_EQ(toy->invokeByName("Append", {Variant::byRef(&text), u".Layout"}).value, Variant(true));
    EXPECT_EQ(text, u"Plaxen.Layout");

    // A second object comes from the same loaded library and has its own state.
    std::shared_ptr<plat::Dispatch> other = plat::createObject(registry, id(TOY_ID)).object;
    ASSERT_NE(other, nullptr);
    // This first reply is dropped, so the next one is 2. The other object then answers 1, where a
    // shared counter would give 3.
    toy->invokeByName("Calls", {});
    EXPECT_EQ(toy->invokeByName("Calls", {}).value, Variant(int32_t{2}));
    EXPECT_EQ(other->invokeByName("Calls", {}).value, Variant(int32_t{1}));

    EXPECT_EQ(plat::freeUnusedLibraries(), 0) << "objects still live";
    EXPECT_TRUE(isLoaded(TOY_SERVER_PATH));
    toy.reset();
    // Refers to the same object as toy, so both must be reset before the library counts as unused.
    created.object.reset();
    other.reset();
    // The loader may keep the code mapped (C++ libraries often cannot be
    // unmapped); what counts is that the library was let go.
    EXPECT_EQ(plat::freeUnusedLibraries(), 1);
    EXPECT_EQ(plat::freeUnusedLibraries(), 0);
}

// Each case gets one step further: no registry entry, a file that cannot be loaded, a library
// without the entry point, and an entry point that refuses the class id.
TEST_F(CreateByProgId, FailuresNameTheirCause)
{
    ClassRegistry registry(m_file);
    registry.add({"Missing.Library", id(LAYOUT_ID), (m_dir.path() / "libnothere.so").string()});
    // The system maths library loads by its bare name but exports no DllGetClassObject.
    registry.add({"No.Exports", id(DOCUMENT_ID), "libm.so.6"});
    registry.add({"Wrong.Class", id("{00000000-0000-0000-0000-000000000001}"), TOY_SERVER_PATH});
    ASSERT_EQ(registry.save(), AutoStatus::Ok);

    struct Case {
        const char* progId;
        AutoStatus status;
        const char* detail;
    };
    const Case cases[] = {
        {"Not.Registered", AutoStatus::ClassNotRegistered, "Not.Registered is not registered"},
        {"Missing.Library", AutoStatus::LibraryNotLoaded, "libnothere.so"},
        {"No.Exports", AutoStatus::EntryPointMissing, "no DllGetClassObject"},
        {"Wrong.Class", AutoStatus::ClassNotAvailable, "does not serve {00000000-0000-0000-0000-000000000001}"},
    };
    for (const Case& c : cases) {
        const plat::CreateResult result = plat::createObject(c.progId);
        EXPECT_EQ(result.status, c.status) << c.progId;
        EXPECT_EQ(result.object, nullptr) << c.progId;
        // Only a fragment is compared, which leaves the rest of the message, such as the loader's
        // own words, free to vary.
        EXPECT_NE(result.detail.find(c.detail), std::string::npos) << c.progId << ": " << result.detail;
    }
}

TEST_F(CreateByProgId, UnreadableRegistryIsReported)
{
    // Unlike a missing file, which counts as an empty registry, this is an error, and the detail
    // must name the path.
    fs::create_directories(m_file);  // a folder where the file is due
    const plat::CreateResult result = plat::createObject("Quarlo.TestToy");
    EXPECT_EQ(result.status, AutoStatus::RegistryError);
    EXPECT_NE(result.detail.find(m_file.string()), std::string::npos);
}

} // namespace
