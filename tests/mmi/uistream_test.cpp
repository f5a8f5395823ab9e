/*
 * Checks the reader and the writer that carry UI data as bytes. The input tests run a stream over
 * a short array and watch the value, the count of the last read and the offset, because a failed
 * read can still move the stream. The output tests pick a target first, since it sets the byte
 * order and numbers are refused without it. One test sends numbers through both classes to show
 * that they agree.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "lib_mmi/uistream.h"
#include "support/debug_fixture.h"

namespace {

class UIStreamTest : public support::QuietTest {};

TEST_F(UIStreamTest, ShortsAndLongsReadBigEndianUntilTheDataRunsOut)
{
    const std::uint8_t bytes[] = {0x00, 0x05, 0x00, 0x00, 0x01, 0x02, 0x09};
    UIIStreamC in(bytes, sizeof bytes);

    EXPECT_EQ(in.peekShortBe(), 5);
    EXPECT_EQ(in.getStreamBuf().getOffset(), 0);

    std::int16_t s = 0;
    ASSERT_TRUE(in.readShortBe(s));
    EXPECT_EQ(s, 5);
    EXPECT_EQ(in.getLastCount(), 2);

    std::int32_t l = 0;
    ASSERT_TRUE(in.readLongBe(l));
    EXPECT_EQ(l, 258);
    EXPECT_EQ(in.getLastCount(), 4);

    // One byte is left. The failed read leaves s alone but still uses that byte up: the count is 1
    // and the offset ends at 7, so a caller cannot retry with a smaller read.
    s = 77;
    EXPECT_FALSE(in.readShortBe(s));
    EXPECT_EQ(s, 77);
    EXPECT_EQ(in.getLastCount(), 1);
    EXPECT_EQ(in.getStreamBuf().getOffset(), 7);

    EXPECT_EQ(in.get(), EOF);
    EXPECT_EQ(in.getLastCount(), 0);
    EXPECT_EQ(plat::assertFailures(), 0);
}

TEST_F(UIStreamTest, LongNeedsFourBytesAndConsumesWhatIsLeft)
{
    const std::uint8_t bytes[] = {0x80, 0x00, 0x00};
    UIIStreamC in(bytes, sizeof bytes);
    std::int32_t l = 99;
    EXPECT_FALSE(in.readLongBe(l));
    EXPECT_EQ(l, 99);
    EXPECT_EQ(in.getLastCount(), 3);
    EXPECT_EQ(in.get(), EOF);

    const std::uint8_t negative[] = {0xFF, 0xFF, 0xFF, 0xFE};
    UIIStreamC in2(negative, sizeof negative);
    ASSERT_TRUE(in2.readLongBe(l));
    EXPECT_EQ(l, -2);
}

// Bytes come back sign-extended, so 0x80 is -128 and 0xFF is -1, the same as EOF. The last count
// is 0 in that case too; only the offset, going from 1 to 2, tells a 0xFF byte from the end of the
// data.
TEST_F(UIStreamTest, BytesReadSignedSoFFLooksLikeEofButAdvances)
{
    const std::uint8_t bytes[] = {0x80, 0xFF, 0x7F};
    UIIStreamC in(bytes, sizeof bytes);
    EXPECT_EQ(in.peek(), -128);
    EXPECT_EQ(in.getLastCount(), 0);
    EXPECT_EQ(in.get(), -128);
    EXPECT_EQ(in.getLastCount(), 1);
    EXPECT_EQ(in.get(), -1);
    EXPECT_EQ(in.getLastCount(), 0);
    EXPECT_EQ(in.getStreamBuf().getOffset(), 2);
    EXPECT_EQ(in.get(), 0x7F);
}

TEST_F(UIStreamTest, PeekShortGivesEofWithoutMovingWhenTwoBytesAreNotThere)
{
    struct Case {
        std::vector<std::uint8_t> bytes;
        int skip;
        int expected;
    };
    // The value is signed: 80 01 is -32768 + 1 = -32767. Each case first reads skip bytes, and the
    // offset must still equal skip after the peek.
    const Case cases[] = {
        {{0xFF, 0x00}, 0, EOF},       // a 0xFF byte cannot be told from the end
        {{0x00, 0xFF}, 0, EOF},
        {{0x12, 0x34, 0x56}, 2, EOF}, // one byte left
        {{0x12, 0x34}, 2, EOF},       // at the end
        {{0x80, 0x01}, 0, -32767},
        {{0x12, 0x34, 0x56}, 1, 0x3456},
    };
    for (const Case& c : cases) {
        UIIStreamC in(c.bytes.data(), static_cast<std::int32_t>(c.bytes.size()));
        for (int i = 0; i < c.skip; ++i) {
            in.get();
        }
        EXPECT_EQ(in.peekShortBe(), c.expected) << "skip " << c.skip;
        EXPECT_EQ(in.getStreamBuf().getOffset(), c.skip);
    }
}

TEST_F(UIStreamTest, RawReadCopiesWhatIsLeftAndCountsIt)
{
    const std::uint8_t bytes[] = {'F', 'N', 'T', '0', 0x01};
    UIIStreamC in(bytes, sizeof bytes);
    char name[8] = {};
    EXPECT_EQ(in.read(name, 4), 4);
    EXPECT_EQ(std::memcmp(name, "FNT0", 4), 0);
    // One byte remains, so asking for eight returns 1; the next call returns 0, not EOF.
    EXPECT_EQ(in.read(name, 8), 1);
    EXPECT_EQ(in.getLastCount(), 1);
    EXPECT_EQ(in.read(name, 8), 0);
}

// putBack steps back only if its argument matches the byte before the current position. It accepts
// 0xC3, which is 195, although getByte gave -61 for that byte, and it returns the signed form.
TEST_F(UIStreamTest, PutBackStepsBackOnlyOverTheByteJustRead)
{
    const std::uint8_t bytes[] = {0x41, 0xC3};
    UIStreamC stream(bytes, sizeof bytes);
    EXPECT_EQ(stream.putBack(0x41), EOF); // nothing read yet
    EXPECT_EQ(stream.getByte(), 0x41);
    EXPECT_EQ(stream.getByte(), static_cast<std::int8_t>(0xC3));
    EXPECT_EQ(stream.putBack(0x41), EOF);
    EXPECT_EQ(stream.getOffset(), 2);
    EXPECT_EQ(stream.putBack(0xC3), static_cast<std::int8_t>(0xC3));
    EXPECT_EQ(stream.getOffset(), 1);
}

// A null buffer is refused whatever length comes with it, and so is a real buffer of length 0.
// Reading from either then looks like reading at the end of the data.
TEST_F(UIStreamTest, StreamOverNoBufferIsInvalidAndReadsNothing)
{
    UIIStreamC none(static_cast<const std::uint8_t*>(nullptr), 4);
    EXPECT_FALSE(none.isValid());
    EXPECT_EQ(none.get(), EOF);
    std::int16_t s = 0;
    EXPECT_FALSE(none.readShortBe(s));
    EXPECT_EQ(none.peekShortBe(), EOF);

    const std::uint8_t byte = 1;
    UIIStreamC empty(&byte, 0);
    EXPECT_FALSE(empty.isValid());
    EXPECT_EQ(empty.get(), EOF);

    EXPECT_NE(m_debug.text().find("NULL != m_pBufBegin"), std::string::npos);
    EXPECT_NE(m_debug.text().find("i_bufLen > 0"), std::string::npos);
    EXPECT_EQ(none.getStreamBuf().getOffset(), 0);
    EXPECT_NE(m_debug.text().find("isValid()"), std::string::npos);
}

TEST_F(UIStreamTest, OutputWritesInTheOrderOfItsTarget)
{
    UIOStreamC instrument;
    instrument.setTarget(UIOStreamC::TGT_INSTRUMENT);
    EXPECT_TRUE(instrument.writeShort(258));
    EXPECT_TRUE(instrument.writeLong(0x01020304));
    instrument.put(0xAB);
    instrument.write("xy", 2);
    const std::vector<std::uint8_t> expected = {0x01, 0x02, 0x01, 0x02, 0x03, 0x04, 0xAB, 'x', 'y'};
    EXPECT_EQ(std::vector<std::uint8_t>(instrument.getData(), instrument.getData() + instrument.getCount()), expected);

    // The host order depends on the machine, so the two bytes are copied into a native number
    // instead of being compared one by one.
    UIOStreamC host;
    host.setTarget(UIOStreamC::TGT_HOST);
    host.writeShort(258);
    std::uint16_t native = 0;
    ASSERT_EQ(host.getCount(), 2u);
    std::memcpy(&native, host.getData(), 2);
    EXPECT_EQ(native, 258);
}

TEST_F(UIStreamTest, OutputWithoutTargetRefusesNumbersAndWritesNothing)
{
    UIOStreamC out;
    EXPECT_FALSE(out.writeShort(1));
    EXPECT_FALSE(out.writeLong(1));
    EXPECT_EQ(out.getCount(), 0u);
    EXPECT_EQ(plat::assertFailures(), 2);
    EXPECT_NE(m_debug.text().find("TGT_UNDEFINED != m_target"), std::string::npos);
}

TEST_F(UIStreamTest, WrittenNumbersReadBackThroughTheInputStream)
{
    UIOStreamC out;
    out.setTarget(UIOStreamC::TGT_INSTRUMENT);
    const std::int16_t shorts[] = {0, 1, -1, 32767, -32768};
    // The smallest long is written as a difference because 2147483648 does not fit in a 32-bit
    // int. The value -1 reads back properly because readShortBe reports success apart from the
    // value, while peekShortBe would give EOF for its bytes FF FF.
    const std::int32_t longs[] = {0, -1, 2147483647, -2147483647 - 1};
    for (std::int16_t s : shorts) {
        out.writeShort(s);
    }
    for (std::int32_t l : longs) {
        out.writeLong(l);
    }
    UIIStreamC in(out.getData(), static_cast<std::int32_t>(out.getCount()));
    for (std::int16_t s : shorts) {
        std::int16_t r = 0;
        ASSERT_TRUE(in.readShortBe(r));
        EXPECT_EQ(r, s);
    }
    for (std::int32_t l : longs) {
        std::int32_t r = 0;
        ASSERT_TRUE(in.readLongBe(r));
        EXPECT_EQ(r, l);
    }
    EXPECT_EQ(in.peekShortBe(), EOF);
}

} // namespace
