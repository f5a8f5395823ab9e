#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "host_fixture.h"
#include "lib_mmi/package.h"
#include "quarlo/quarlodoc.h"
#include "sim/theosim.h"

namespace {

using hosttest::HostTest;
using Bytes = std::vector<std::uint8_t>;

class DocTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        m_dir = std::filesystem::temp_directory_path() /
                ("quarlodoc_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(m_dir);
        HostTest::TearDown();
    }

    static Bytes held(const CQuarloDoc& i_doc)
    {
        const std::uint8_t* pBuffer = nullptr;
        std::uint32_t size = 0;
        i_doc.getBuffer(pBuffer, size);
        return pBuffer != nullptr ? Bytes(pBuffer, pBuffer + size) : Bytes();
    }

    static Bytes readFile(const std::filesystem::path& i_path)
    {
        std::ifstream file(i_path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    static void writeFile(const std::filesystem::path& i_path, const std::string& i_text)
    {
        std::ofstream(i_path, std::ios::binary) << i_text;
    }

    // The package the good stand-in compiles.
    static Bytes defaultPackage()
    {
        CQuarloDoc doc(FAKE_PLAXEN_GOOD_PATH);
        doc.loadDefaultPackage();
        return held(doc);
    }

    std::filesystem::path m_dir;
};

TEST_F(DocTest, DefaultPackageIsACopyOfWhatTheCompilerBuilt)
{
    CQuarloDoc doc(FAKE_PLAXEN_GOOD_PATH);
    EXPECT_FALSE(doc.hasPackage());
    doc.loadDefaultPackage();
    const Bytes package = held(doc);
    ASSERT_GE(package.size(), PackageC::getPackageHeaderSize());
    PackageC reader;
    ASSERT_EQ(reader.attach(package.data(), static_cast<std::uint32_t>(package.size())), 0);
    EXPECT_EQ(reader.getNumOfEntries(), 3);
    EXPECT_EQ(plat::assertFailures(), 0);
}

TEST_F(DocTest, WithoutTheCompilerANewDocumentKeepsThePreviousPackage)
{
    CQuarloDoc doc((m_dir / "libplaxen.so").string());
    const Bytes previous = defaultPackage();
    doc.setBuffer(previous.data(), static_cast<std::uint32_t>(previous.size()));
    EXPECT_TRUE(doc.onNewDocument());
    EXPECT_EQ(held(doc), previous);
    EXPECT_EQ(plat::assertFailures(), 0);
}

TEST_F(DocTest, CompilerWithoutTheExportIsReportedAndThePackageStays)
{
    CQuarloDoc doc(FAKE_PLAXEN_NO_EXPORT_PATH);
    const Bytes previous{1, 2, 3};
    doc.setBuffer(previous.data(), 3);
    doc.loadDefaultPackage();
    EXPECT_EQ(held(doc), previous);
    EXPECT_EQ(plat::assertFailures(), 1);
    plat::resetAssertFailures();
}

TEST_F(DocTest, CompilerThatGivesNothingLeavesNoPackage)
{
    CQuarloDoc doc(FAKE_PLAXEN_NULL_PATH);
    const Bytes previous{1, 2, 3};
    doc.setBuffer(previous.data(), 3);
    doc.loadDefaultPackage();
    EXPECT_FALSE(doc.hasPackage());
    EXPECT_EQ(plat::assertFailures(), 0);
}

TEST_F(DocTest, SavedNewDocumentIsTheDefaultPackageAndOpensAsTheSamePackage)
{
    CQuarloDoc doc(FAKE_PLAXEN_GOOD_PATH);
    ASSERT_TRUE(doc.onNewDocument());
    const std::filesystem::path file = m_dir / "new.lay";
    ASSERT_TRUE(doc.onSaveDocument(file));
    EXPECT_EQ(readFile(file), defaultPackage());

    CQuarloDoc other((m_dir / "missing-plaxen.so").string());
    ASSERT_TRUE(other.onOpenDocument(file));
    EXPECT_EQ(held(other), defaultPackage());
    EXPECT_EQ(other.getPathName(), file);
    EXPECT_EQ(other.getTitle(), "new.lay");
}

TEST_F(DocTest, FileThatIsNotAWholePackageOpensAsTheDefaultPackage)
{
    const Bytes package = defaultPackage();
    const std::string truncated(package.begin(), package.begin() + 60);
    const std::string magicOnly = "PCKG";
    const std::string text = "This is a text file with a .lay name\n";
    const std::string empty;
    for (const std::string& content : {text, empty, magicOnly, truncated}) {
        SCOPED_TRACE(content.size());
        const std::filesystem::path file = m_dir / "odd.lay";
        writeFile(file, content);
        CQuarloDoc doc(FAKE_PLAXEN_GOOD_PATH);
        const Bytes previous{9, 9};
        doc.setBuffer(previous.data(), 2);
        doc.setPathName(m_dir / "earlier.lay");
        ASSERT_TRUE(doc.onOpenDocument(file));
        EXPECT_EQ(held(doc), package);
        // Untitled, so that saving never writes the default package over
        // the file it replaced.
        EXPECT_TRUE(doc.wasFileRejected());
        EXPECT_TRUE(doc.getPathName().empty());
        EXPECT_EQ(readFile(file), Bytes(content.begin(), content.end()));
    }
    plat::resetAssertFailures();
}

TEST_F(DocTest, FileThatDoesNotOpenFailsAndLeavesTheDocumentAndTheOnboardSoftwareAsTheyWere)
{
    CQuarloDoc doc(FAKE_PLAXEN_GOOD_PATH);
    doc.onNewDocument();
    const std::filesystem::path good = m_dir / "good.lay";
    ASSERT_TRUE(doc.onSaveDocument(good));
    ASSERT_TRUE(doc.onOpenDocument(good));
    EXPECT_FALSE(doc.wasFileRejected());
    EXPECT_EQ(doc.getPathName(), good);

    useStandInLoop();
    ASSERT_EQ(m_pCore->start(), 0);
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    const Bytes previous{9, 9};
    doc.setBuffer(previous.data(), 2);
    doc.setModifiedFlag();
    // A missing file and a folder: neither opens as a readable file.
    for (const std::filesystem::path& path : {m_dir / "nowhere.lay", m_dir}) {
        SCOPED_TRACE(path.string());
        EXPECT_FALSE(doc.onOpenDocument(path));
        EXPECT_EQ(held(doc), previous);
        EXPECT_EQ(doc.getPathName(), good);
        EXPECT_EQ(doc.getTitle(), "good.lay");
        EXPECT_TRUE(doc.isModified());
    }
    EXPECT_TRUE(m_pCore->isRunning());
    EXPECT_TRUE(controlsSeen().empty());
}

TEST_F(DocTest, StoringWithoutAPackageWritesAnEmptyFile)
{
    CQuarloDoc doc(FAKE_PLAXEN_NULL_PATH);
    const std::filesystem::path file = m_dir / "empty.lay";
    writeFile(file, "old contents");
    ASSERT_TRUE(doc.onSaveDocument(file));
    EXPECT_TRUE(readFile(file).empty());
    EXPECT_FALSE(doc.onSaveDocument(m_dir / "no-such-dir" / "x.lay"));
}

TEST_F(DocTest, ClearingTheContentsStopsTheOnboardSoftwareFirst)
{
    useStandInLoop();
    ASSERT_EQ(m_pCore->start(), 0);
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    ASSERT_TRUE(m_pCore->isRunning());
    CQuarloDoc doc(FAKE_PLAXEN_GOOD_PATH);
    doc.deleteContents();
    EXPECT_FALSE(m_pCore->isRunning());
    EXPECT_EQ(controlsSeen(), std::vector<std::uint16_t>{CSimulatorCore::CONTROL_STOP});
    EXPECT_TRUE(doc.hasPackage());
}

TEST_F(DocTest, LayoutCompilersDefaultPackageHoldsTheTwoTestDialogsAndSurvivesSaveAndOpen)
{
#ifndef PLAXEN_PATH
    GTEST_SKIP() << "needs the layout compiler's library";
#else
    CQuarloDoc doc(PLAXEN_PATH);
    ASSERT_TRUE(doc.onNewDocument());
    const Bytes package = held(doc);
    PackageC outer;
    ASSERT_EQ(outer.attach(package.data(), static_cast<std::uint32_t>(package.size())), 0);
    const std::uint8_t* pDialogs = nullptr;
    std::uint16_t length = 0;
    ASSERT_EQ(outer.findEntry(1, pDialogs, length), 0);
    PackageC dialogs;
    ASSERT_EQ(dialogs.attach(pDialogs, length), 0);
    const std::uint8_t* pDialog = nullptr;
    EXPECT_EQ(dialogs.findEntry(100, pDialog, length), 0);
    EXPECT_EQ(dialogs.findEntry(200, pDialog, length), 0);

    const std::filesystem::path file = m_dir / "default.lay";
    ASSERT_TRUE(doc.onSaveDocument(file));
    EXPECT_EQ(readFile(file), package);
    CQuarloDoc other(PLAXEN_PATH);
    ASSERT_TRUE(other.onOpenDocument(file));
    EXPECT_EQ(held(other), package);
#endif
}

} // namespace
