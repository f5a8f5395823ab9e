// Damaged packages must be refused or read within their bounds, never crash.
// Under the sanitizer build any read outside a buffer fails these tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "lib_mmi/mmi.h"
#include "lib_mmi/rstring.h"
#include "support/debug_fixture.h"
#include "support/package_builder.h"
#include "support/package_probe.h"

namespace {

using support::Bytes;

// Each probe gets its own heap block of exactly the package's size, so that
// the address sanitizer sees a read one byte past the end.
std::size_t probeExact(const Bytes& i_bytes)
{
    const std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[i_bytes.size() + (i_bytes.empty() ? 1 : 0)]);
    std::copy(i_bytes.begin(), i_bytes.end(), exact.get());
    return support::probePackage(exact.get(), i_bytes.size());
}

Bytes sampleMaster()
{
    support::PackageBuilder b;
    b.addText(5, "Measure").addText(1, u"Stn\u00B7Hz").addText(0xFFFF, "article");
    b.addDialog(100, {0x00, 0x03, 0x01, 0x02, 0x00}).addDialog(7, {0x00, 0x04});
    b.addFont(10001, {'F', 'N', 'T', '0', 1});
    return b.build();
}

class PackageCorpusTest : public support::QuietTest {
protected:
    void TearDown() override { MmiC::loadUIDescription(nullptr, 0); }
};

TEST_F(PackageCorpusTest, EveryCorpusFileIsReadSafely)
{
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QUARLO_PACKAGE_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().filename().string());
        probeExact(bytes);
        ++files;
    }
    // A missing corpus would make this test pass vacuously.
    EXPECT_GE(files, 10u);
}

TEST_F(PackageCorpusTest, TheIntactSampleIsReadWhole)
{
    const Bytes good = sampleMaster();
    EXPECT_GT(probeExact(good), 5u);
    MmiC::loadUIDescription(good.data(), static_cast<std::uint32_t>(good.size()));
    EXPECT_EQ(RStringC(5), WStringC("Measure"));
}

TEST_F(PackageCorpusTest, EveryTruncationIsRefused)
{
    const Bytes good = sampleMaster();
    for (std::size_t len = 0; len < good.size(); ++len) {
        const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(len));
        probeExact(cut);
        MmiC::loadUIDescription(cut.data(), static_cast<std::uint32_t>(cut.size()));
        EXPECT_FALSE(MmiC::s_uiDesc.isValid()) << len;
    }
}

// Every byte of a real package, set to values that break sizes, offsets
// and counts in different ways.
TEST_F(PackageCorpusTest, EverySingleByteCorruptionIsReadSafely)
{
    const Bytes good = sampleMaster();
    for (std::size_t pos = 0; pos < good.size(); ++pos) {
        for (std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0x01}, std::uint8_t{0x7F}, std::uint8_t{0xFF},
                                   static_cast<std::uint8_t>(good[pos] + 1)}) {
            Bytes bad = good;
            bad[pos] = value;
            SCOPED_TRACE(testing::Message() << "byte " << pos << " = " << int{value});
            probeExact(bad);
        }
    }
}

} // namespace
