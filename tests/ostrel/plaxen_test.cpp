// libplaxen.so as its clients use it: registered by its own export, the
// layout object created by ProgID, and the default package taken through
// CompileDefaultPackage. Also the compiler's instrument-OS dummies.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>
#include <optional>
#include <string>

#include "layout_fixture.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/package.h"
#include "lib_mmi/uidesc.h"
#include "ostrel/defpckg.h"
#include "plat/classreg.h"
#include "support/env_override.h"

namespace {

using ostrel_test::Bytes;
using plat::AutoStatus;
using plat::Variant;

using support::EnvOverride;

// Deleter for a handle from dlopen. unique_ptr calls it only for a handle that is not null, so a
// failed load never reaches dlclose.
struct LibraryCloser {
    void operator()(void* i_handle) const { dlclose(i_handle); }
};
using LibraryPtr = std::unique_ptr<void, LibraryCloser>;

// Loads the library anew for each test and points the class registry at a file in the scratch
// directory, so registering leaves the user's own registry alone.
class PlaxenTest : public support::QuietTest {
protected:
    void SetUp() override
    {
        support::QuietTest::SetUp();
        // RTLD_NOW resolves all functions at load time, so a missing one fails here and not in the
        // middle of a test. RTLD_LOCAL keeps the library's symbols out of the global scope, apart
        // from the copies the test program links.
        m_library.reset(dlopen(PLAXEN_PATH, RTLD_NOW | RTLD_LOCAL));
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // handle.
        ASSERT_NE(m_library, nullptr) << dlerror();
    }

    // Runs after the locals of the test body are gone, including their pointers to created
    // objects, but before the members are destroyed, so m_library still holds its own handle.
    void TearDown() override { plat::freeUnusedLibraries(); }

    // Casts the address from dlsym to the wanted function type. A name that is not exported gives
    // a null pointer, which the caller has to check before the call.
    template <class Fn>
    Fn exported(const char* i_name)
    {
        return reinterpret_cast<Fn>(dlsym(m_library.get(), i_name));
    }

    // The order of these members matters: each initialiser uses the one above it, the registry
    // path the directory and the override the path. Destruction goes the other way, so the library
    // is closed and the variable restored before the directory is removed.
    ostrel_test::TempDir m_dir;
    std::string m_registry = (m_dir.path() / "classes.reg").string();
    EnvOverride m_env{"QUARLO_CLASS_REGISTRY", m_registry.c_str()};
    LibraryPtr m_library;
};

TEST_F(PlaxenTest, OnlyTheFourServerEntriesAreExported)
{
    for (const char* name : {"CompileDefaultPackage", "DllGetClassObject", "DllCanUnloadNow", "DllRegisterServer"}) {
        EXPECT_NE(dlsym(m_library.get(), name), nullptr) << name;
    }
    // The library's own MMI and platform layer stay inside it.
    EXPECT_EQ(dlsym(m_library.get(), "_ZN8PackageC5buildEPK11PackageItemjPK17MapEntryAccessorCj"), nullptr);
    // Both strings are C++ mangled names, which encode the parameter types as well. When a
    // signature changes, the name here has to follow, or the lookup finds nothing for the wrong
    // reason.
    EXPECT_EQ(dlsym(m_library.get(), "_ZN4plat8debugOutESt17basic_string_viewIcSt11char_traitsIcEE"), nullptr);
}

TEST_F(PlaxenTest, SelfRegisteredLayoutIsCreatedByProgIdAndCompiles)
{
    // decltype only takes the type from the header's declaration. The function called is the one
    // looked up in the loaded library.
    const auto registerServer = exported<decltype(&DllRegisterServer)>("DllRegisterServer");
    ASSERT_NE(registerServer, nullptr);
    ASSERT_EQ(registerServer(), AutoStatus::Ok);

    // A second registry object reads the file again, so the entry must really have been written to
    // disk.
    plat::ClassRegistry registry(m_registry);
    ASSERT_EQ(registry.load(), AutoStatus::Ok);
    const std::optional<plat::ClassRegistry::Entry> entry = registry.find("Plaxen.Layout");
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->classId.toString(), "{A99CBF70-3FCB-11D5-AD1D-0060087B2431}");
    // The registry holds an absolute path, so PLAXEN_PATH is made absolute before the comparison.
    EXPECT_EQ(ostrel_test::fs::path(entry->libraryPath), ostrel_test::fs::absolute(PLAXEN_PATH));

    // The ProgID is written in lower case on purpose: it must still find the class registered as
    // Plaxen.Layout.
    plat::CreateResult created = plat::createObject("plaxen.layout");
    ASSERT_TRUE(created.ok()) << created.detail;
    const std::shared_ptr<plat::Dispatch> layout = created.object;
    EXPECT_EQ(layout->invokeByName("AddText", {int32_t{12}, u"Station"}).value, Variant(true));
    EXPECT_EQ(layout->invokeByName("AddText", {int32_t{0xFFFF}, u"x"}).value, Variant(false));
    EXPECT_EQ(layout->invokeByName("AddArticleNo", {u"654321"}).value, Variant(true));
    // No dialog has been opened, so only the status is checked: all eight arguments were accepted
    // and converted across the library boundary.
    const plat::InvokeResult widget = layout->invokeByName(
        "AddWidget", {int32_t{9}, int32_t{0}, int32_t{12}, int16_t{255}, int16_t{0}, int16_t{8}, int16_t{0}, int16_t{0}});
    EXPECT_TRUE(widget.ok());

    const std::u16string file = m_dir.name("tool.lay");
    ASSERT_EQ(layout->invokeByName("Compile", {file}).value, Variant(int32_t{0}));
    const Bytes package = ostrel_test::readBytes(m_dir.path() / "tool.lay");
    UIDescriptionC description;
    description.load(package.data(), static_cast<std::uint32_t>(package.size()));
    EXPECT_NE(description.getTxt(12), nullptr);
    // The AddText call for this id was refused above, so the text found here can only come from
    // AddArticleNo.
    EXPECT_NE(description.getTxt(0xFFFF), nullptr);

    // Both created and layout still hold the object, so the library has to say that it cannot be
    // unloaded yet.
    EXPECT_FALSE(exported<decltype(&DllCanUnloadNow)>("DllCanUnloadNow")()) << "an object still lives";
}

TEST_F(PlaxenTest, FailedRegistrationIsReported)
{
    // With a directory at the registry's path the file cannot be written, and registerServer has
    // to pass that failure on.
    ostrel_test::fs::create_directories(m_registry);  // a folder where the file is due
    const auto registerServer = exported<decltype(&DllRegisterServer)>("DllRegisterServer");
    ASSERT_NE(registerServer, nullptr);
    EXPECT_NE(registerServer(), AutoStatus::Ok);
}

TEST_F(PlaxenTest, DefaultPackageIsHandedOutAsTheCallersOwnCopy)
{
    const auto compile = exported<CompileDefaultPackageFn>("CompileDefaultPackage");
    ASSERT_NE(compile, nullptr);
    // Both outputs start with junk, so the export may not rely on the caller having cleared them.
    std::uint8_t* pBuffer = reinterpret_cast<std::uint8_t*>(1);
    std::uint32_t size = 1234;
    compile(&pBuffer, &size);
    ASSERT_NE(pBuffer, nullptr);
    // The buffer now belongs to the test, and the deleter frees it even when a later assertion
    // leaves the function early. It is declared before description and so outlives it.
    const std::unique_ptr<std::uint8_t, ostrel::FreeDeleterC> owned(pBuffer);

    UIDescriptionC description;
    description.load(pBuffer, size);
    ASSERT_TRUE(description.isValid());
    for (const std::uint16_t id : {1, 2, 3, 4, 101, 102, 103, 104, 201, 202, 203, 204, 205, 206}) {
        EXPECT_NE(description.getTxt(id), nullptr) << id;
    }
    // Ids 1 to 4 are taken and the next group starts at 101, so 5 must find nothing.
    EXPECT_EQ(description.getTxt(5), nullptr);
    EXPECT_EQ(description.getNumFonts(), 0);

    // No out arguments: nothing to fill, nothing to crash on.
    compile(nullptr, &size);
    compile(&pBuffer, nullptr);
}

TEST(DefaultPackage, TextsAreTheOnesTheSimulatorShowsWhileWaiting)
{
    // Built directly through the class, without loading the library. The pointer is const and,
    // unlike the exported copy, is not freed by the test.
    ostrel::DefaultPackageC defaultPackage;
    const std::uint8_t* pBuffer = nullptr;
    std::uint32_t size = 0;
    ASSERT_TRUE(defaultPackage.build(pBuffer, size));
    UIDescriptionC description;
    description.load(pBuffer, size);
    // Reads a text as 16-bit units, high byte first, up to a zero unit: the bytes 0, 87 give u'W'.
    // An id without a text gives an empty string, because the loop ends at once on a null pointer.
    const auto text = [&description](std::uint16_t i_id) {
        std::u16string out;
        for (const std::uint8_t* p = description.getTxt(i_id); p != nullptr && (p[0] != 0 || p[1] != 0); p += 2) {
            out.push_back(static_cast<char16_t>((p[0] << 8) | p[1]));
        }
        return out;
    };
    EXPECT_EQ(text(2), u"Waiting for ShowDialog ");
    EXPECT_EQ(text(101), std::u16string(24, u'_'));
    EXPECT_EQ(text(102), u" Welcome to the Yantel! ");
    EXPECT_EQ(text(203), std::u16string(16, u'-'));
    // The expected text is a space followed by the codes 1 to 15, sixteen characters in all. Code
    // 0 could not stand in its place, as a zero unit ends the text.
    std::u16string controls = u" ";
    for (char16_t c = 1; c < 16; ++c) {
        controls.push_back(c);
    }
    EXPECT_EQ(text(204), controls);
    // Fatal on purpose: front and back are undefined on an empty string.
    ASSERT_EQ(text(205).size(), 16u);
    EXPECT_EQ(text(205).front(), u'\x10');
    EXPECT_EQ(text(205).back(), u'\x1F');
}

// Nothing of the compiler may reach an instrument: the OS wrapper it links
// ends in dummies that report the call and hand out nothing.
TEST(InstrumentOsDummies, WrapperCallsAreReportedAndAnswerNothing)
{
    // The capture has to exist before the first call, and the count is reset so that the 3
    // expected below comes from these calls alone.
    plat::DebugCapture debug;
    plat::resetAssertFailures();
    EXPECT_EQ(olmetBeepShort(), 0);
    // Preset to a value that is not zero, as is the text buffer further down, to show that the
    // dummies clear their outputs and do not merely leave them untouched.
    std::int16_t value = 77;
    EXPECT_EQ(olmetGetSysShort(158, &value), 0);
    EXPECT_EQ(value, 0);
    char text[18] = "left over";
    EXPECT_EQ(olmetGetSysString(1, text), 0);
    EXPECT_STREQ(text, "");
    // One failed assertion for each of the three wrapper calls.
    EXPECT_EQ(plat::assertFailures(), 3);
    EXPECT_NE(debug.text().find("Assertion failed: 0, file "), std::string::npos) << debug.text();
    EXPECT_NE(debug.text().find("bmm_dummy.cpp"), std::string::npos) << debug.text();
}

} // namespace
