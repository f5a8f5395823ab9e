/*
 * Writes fields into a caller's buffer through FSStreamC and reads them back, checking the exact
 * bytes and what happens when the room or the record runs out. A writer and a reader each keep
 * their own position, given by count(), and a good state that stays lost after a failure. Fields
 * carry no tags, so a reader has to ask for them in the order they were written. The last test
 * covers FSAddressC.
 */
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "lib_fld/fsstream.h"
#include "support/debug_fixture.h"

namespace {

using StreamTest = support::QuietTest;

std::vector<std::uint8_t> written(const FSStreamC& i_stream, const std::uint8_t* i_pBuffer)
{
    return std::vector<std::uint8_t>(i_pBuffer, i_pBuffer + i_stream.count());
}

TEST_F(StreamTest, FieldsAreWrittenLittleEndianWithoutPadding)
{
    std::uint8_t buffer[400];
    FSStreamC out = FSStreamC::writer(buffer, sizeof buffer);
    out.putByte(9);
    out.putText("ab");
    out.putText("");
    out.putShort(-2);
    out.putLong(0x01020304);
    out.putDouble(1.0);
    ASSERT_TRUE(out.good());
    // Nineteen bytes: 9, then ab with its zero, the empty text as a lone zero, -2 as FE FF, the
    // four-byte number from its low byte up, and 1.0, which is 0x3FF0000000000000.
    const std::vector<std::uint8_t> expected = {0x09, 0x61, 0x62, 0x00, 0x00, 0xFE, 0xFF, 0x04, 0x03, 0x02,
                                                0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F};
    EXPECT_EQ(expected, written(out, buffer));
}

TEST_F(StreamTest, FieldsReadBackAsWritten)
{
    std::uint8_t buffer[400];
    FSStreamC out = FSStreamC::writer(buffer, sizeof buffer);
    out.putByte(13);
    out.putByte(7);
    out.putText("P1");
    out.putText("");
    out.putShort(-12345);
    out.putLong(0xFFFFFFFF);
    out.putDouble(-0.25);

    // The reader ends where the writer stopped, not at the buffer's 400 bytes, and the equal
    // counts below show that the whole record was used.
    FSStreamC in = FSStreamC::reader(buffer, out.count());
    char type = 0;
    bool flag = false;
    char text[17];
    char empty[17];
    std::int16_t s = 0;
    std::uint32_t l = 0;
    double d = 0;
    in.getByte(type);
    in.getFlag(flag);
    in.getText(text);
    in.getText(empty);
    in.getShort(s);
    in.getLong(l);
    in.getDouble(d);
    ASSERT_TRUE(in.good());
    EXPECT_EQ(13, type);  // white space in text, but read raw
    EXPECT_TRUE(flag);    // any non-zero byte is a set flag
    EXPECT_STREQ("P1", text);
    EXPECT_STREQ("", empty);
    EXPECT_EQ(-12345, s);
    EXPECT_EQ(0xFFFFFFFFu, l);
    EXPECT_EQ(-0.25, d);
    EXPECT_EQ(out.count(), in.count());
    EXPECT_EQ(0, plat::assertFailures());
}

TEST_F(StreamTest, WritingPastTheBufferFailsAndKeepsTheStreamBad)
{
    std::uint8_t buffer[400];
    FSStreamC out = FSStreamC::writer(buffer, sizeof buffer);
    const std::vector<std::uint8_t> fill(396, 0x55);
    ASSERT_TRUE(out.putBytes(fill.data(), static_cast<int>(fill.size())));
    // 396 + 4 fills the buffer to the last byte; the next single byte fails and leaves the count
    // at 400.
    EXPECT_TRUE(out.putLong(1));
    EXPECT_EQ(400, out.count());
    EXPECT_FALSE(out.putByte(1));
    EXPECT_FALSE(out.good());
    // Zero bytes would need no room, yet the call fails: a bad stream refuses it.
    EXPECT_FALSE(out.putBytes(nullptr, 0));
    EXPECT_EQ(400, out.count());
}

TEST_F(StreamTest, ReadingPastTheRecordFails)
{
    const std::uint8_t record[] = {10, 1, 2};
    FSStreamC in = FSStreamC::reader(record, sizeof record);
    char type = 0;
    std::uint32_t value = 0;
    EXPECT_TRUE(in.getByte(type));
    // Two bytes are left and the number needs four.
    EXPECT_FALSE(in.getLong(value));
    EXPECT_FALSE(in.good());
    std::int16_t s = 0;
    EXPECT_FALSE(in.getShort(s));  // bad stays bad, although two bytes remain
}

TEST_F(StreamTest, TextsMustEndWithinSeventeenBytes)
{
    struct Case {
        const char* stored;
        int length;
        bool ok;
        const char* read;
    };
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOP", 17, true, "ABCDEFGHIJKLMNOP"},  // 16 characters and the zero
        {"ABCDEFGHIJKLMNOPQ", 18, false, "ABCDEFGHIJKLMNOP"},
        {"ABC", 3, false, "ABC"},  // cut by the end of the record
    };
    for (const Case& c : cases) {
        plat::resetAssertFailures();
        // The length is given apart from the text so that a case can stop before the zero, as ABC
        // with 3 does. The failing reads still leave a terminated text behind: 17 letters come out
        // as the first 16.
        FSStreamC in = FSStreamC::reader(reinterpret_cast<const std::uint8_t*>(c.stored), c.length);
        char text[17];
        EXPECT_EQ(c.ok, in.getText(text)) << c.stored;
        EXPECT_EQ(c.ok, in.good()) << c.stored;
        EXPECT_STREQ(c.read, text) << c.stored;
        EXPECT_EQ(c.ok ? 0 : 1, plat::assertFailures()) << c.stored;
    }
    EXPECT_NE(std::string::npos, m_debug.text().find("'\\0'==c"));
}

TEST_F(StreamTest, AddressIsValidOnlyWithBothNumbers)
{
    EXPECT_FALSE(FSAddressC().isValid());
    EXPECT_FALSE(FSAddressC(0, -1).isValid());
    EXPECT_FALSE(FSAddressC(-1, 0).isValid());
    EXPECT_TRUE(FSAddressC(0, 0).isValid());
    EXPECT_EQ(FSAddressC(3, 4), FSAddressC(3, 4));
    EXPECT_NE(FSAddressC(3, 4), FSAddressC(3, 5));
    EXPECT_NE(FSAddressC(3, 4), FSAddressC(4, 4));
    FSAddressC address(1, 2);
    address.setInvalid();
    EXPECT_EQ(FSAddressC(), address);
    EXPECT_EQ(4u, sizeof(FSAddressC));
}

} // namespace
