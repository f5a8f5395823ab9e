// The serial line: replies of the three modes, checksums filled in and
// verified, and what goes out on the debug channel and the serial output.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ioa/jobtrans.h"
#include "ioa/sioline.h"
#include "simcore/sim_fixture.h"

namespace {

// The protocol mode, the line buffer and the write error of the pomu writer are globals shared by
// the tests. The fixture resets the mode and the error on both sides of a test, so that neither an
// earlier suite nor a failed test here can pass its mode on.
class SerialLine : public simtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        sioResetProtocol();
        pomuSetWriteError(0);
    }
    void TearDown() override
    {
        sioResetProtocol();
        pomuSetWriteError(0);
        SimTest::TearDown();
    }

    // Collects the texts of the serial output notifications in the order they were sent, since the
    // start of the test or the last m_observer.clear().
    std::vector<std::string> sent() const
    {
        std::vector<std::string> lines;
        for (const simtest::Notification& seen : m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT)) {
            lines.push_back(seen.text);
        }
        return lines;
    }

    // Puts a line with its terminating zero into the global buffer. The rest is filled with 'x'
    // first, so code that read beyond the terminator would pick up visible characters instead of
    // zeros. The line and its zero must fit into sioLineBuffer.
    static void compose(const std::string& i_line)
    {
        std::memset(sioLineBuffer, 'x', sizeof(sioLineBuffer));
        std::memcpy(sioLineBuffer, i_line.c_str(), i_line.size() + 1);
    }

    // The text is a copy that is filled in place: placeholders are overwritten one for one, so the
    // length does not change.
    static std::string checksummed(std::string i_text)
    {
        sioFillChecksum(i_text.data());
        return i_text;
    }
};

const std::string PH(1, SIO_PLACEHOLDER);
const std::string ACK(1, SIO_ACK);
const std::string NAK(1, SIO_NAK);
const std::string ETX(1, SIO_ETX);

// In plain mode the reply texts go out as they stand and do not pass through sioLineBuffer, so a
// line being composed survives a reply.
TEST_F(SerialLine, PlainRepliesAreTheTextsAndLeaveTheLineBufferAlone)
{
    compose("line in progress");
    sioSendReply(0);
    sioSendReply(4);
    EXPECT_EQ(sent(), (std::vector<std::string>{"?", "@E174"}));
    EXPECT_EQ(m_debug.text(), "\n Serial Output Normal ACK [?]\n\n Serial Output Normal ACK [@E174]\n");
    EXPECT_STREQ(sioLineBuffer, "line in progress");

    const char* pText = nullptr;
    const char* expected[] = {"?", "@W127", "@E112", "@E100", "@E174"};
    for (int reply = 0; reply < SIO_REPLY_COUNT; ++reply) {
        sioGetReplyText(reply, &pText);
        EXPECT_STREQ(pText, expected[reply]);
    }
}

TEST_F(SerialLine, TransferAndTopconRepliesCarryTheirChecksumAndAreBuiltInTheLineBuffer)
{
    sioSetTransferProtocol();
    EXPECT_TRUE(sioIsTimeoutSet());
    for (int reply = 0; reply < SIO_REPLY_COUNT; ++reply) {
        compose("line in progress");
        sioSendReply(reply);
        // In transfer mode the five replies shrink to two lines, one for reply 0 and one for the
        // four refusals. The checksum character is the byte sum mod 64 plus 32: 6 + 44 = 50 gives
        // 82, 'R', and 21 + 44 = 65 leaves 1 and gives 33, '!'.
        const std::string expected = reply == 0 ? "\x06,R," : "\x15,!,";
        EXPECT_EQ(sent().back(), expected) << reply;
        EXPECT_EQ(std::string(sioLineBuffer), expected) << "the reply overwrites the line";
    }

    m_observer.clear();
    sioSetTopconProtocol();
    EXPECT_TRUE(sioIsTimeoutSet());
    sioSendReply(0);
    sioSendReply(3);
    // The checksum here is the XOR of the bytes before it, written as three decimal digits. With a
    // single control character in front it is that character's own code, 6 or 21.
    EXPECT_EQ(sent(), (std::vector<std::string>{ACK + "006" + ETX, NAK + "021" + ETX}));
    EXPECT_EQ(std::string(sioLineBuffer), NAK + "021" + ETX);
}

TEST_F(SerialLine, ReplyNumberOutsideTheTablesIsAnAssertionAndSendsNothing)
{
    // Valid replies are 0 to 4, so these are the nearest numbers on either side.
    for (int reply : {-1, 5}) {
        sioSendReply(reply);
    }
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(2, plat::assertFailures());
    plat::resetAssertFailures();
}

// The first send replaces the placeholder in the buffer itself: 65 + 44 + 48 + 49 + 44 = 250, 250
// mod 64 = 58, and 58 + 32 = 90 is 'Z'. The second send finds no placeholder left and repeats the
// line. In the third line the sum is 384, which leaves 0 and gives a space as checksum.
TEST_F(SerialLine, SendBufferFillsTheTransferChecksumOnceAndResendsTheSameLine)
{
    sioSetTransferProtocol();
    compose("A,01," + PH + ",");
    sioSendBuffer();
    sioSendBuffer();
    compose("A,01,Z," + PH + ",");
    sioSendBuffer();
    EXPECT_EQ(sent(), (std::vector<std::string>{"A,01,Z,", "A,01,Z,", "A,01,Z, ,"}));
    EXPECT_EQ(m_debug.text().substr(0, 36), "\n Serial Output String [A,01,Z,]\n\n S");
}

// Filling needs both sioSendBuffer and a mode with checksums. sioSendLine transmits the buffer as
// it is, in transfer mode too.
TEST_F(SerialLine, PlainModeAndSendLineTransmitThePlaceholderUnchanged)
{
    compose("A,01," + PH + ",");
    sioSendBuffer();
    EXPECT_EQ(sioSendLine(), 0);
    sioSetTransferProtocol();
    EXPECT_EQ(sioSendLine(), 0);
    EXPECT_EQ(sent(), (std::vector<std::string>(3, "A,01," + PH + ",")));
}

// A refused line is not lost: the buffer keeps it, and the same call sends it once the error is
// cleared.
TEST_F(SerialLine, SendLineSendsNothingWhileThePomuWriterReportsAnError)
{
    compose("POINTS");
    pomuSetWriteError(7);
    EXPECT_EQ(sioSendLine(), SIO_RC_WRITE_ERROR);
    EXPECT_TRUE(sent().empty());
    pomuSetWriteError(0);
    EXPECT_EQ(sioSendLine(), 0);
    EXPECT_EQ(sent(), std::vector<std::string>{"POINTS"});
}

TEST_F(SerialLine, SendBufferNeverSendsPastTheEndOfTheBuffer)
{
    // No terminating zero is left in the buffer, so only the size limit can end the line.
    std::memset(sioLineBuffer, 'a', sizeof(sioLineBuffer));
    sioSendBuffer();
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].size(), SIO_LINE_BUFFER_SIZE - 1);
}

TEST_F(SerialLine, SixBitSumUsesUnsignedBytesAndAcceptsWhatItFilled)
{
    sioSetTransferProtocol();
    // 0xC1 + 0x80 + ',' = 193 + 128 + 44 = 365; 365 mod 64 = 45.
    const std::string high = checksummed("\xC1\x80," + PH + ",");
    // The remainder 45 plus 32 is 77, the character 'M'.
    EXPECT_EQ(high, "\xC1\x80,M,");
    EXPECT_TRUE(sioVerifyChecksum(high.c_str()));

    struct CaseS {
        std::string text;
        bool bOk;
    };
    const CaseS cases[] = {
        {"A,01,Z,", true},
        {"A,01,Z,\n", true},
        {"A,01,Y,", false},
        {"A,01", false},
        {"A,01,Z,x", false},
        {"", false},
        // Two lines in one text: each restarts its sum, the last one decides.
        {"A,01,Z,\nA,01,Z,", true},
        {"A,01,Y,\nA,01,Z,", true},
        {"A,01,Z,\nA,01,Y,", false},
    };
    for (const CaseS& c : cases) {
        EXPECT_EQ(sioVerifyChecksum(c.text.c_str()), c.bOk) << c.text;
    }
}

TEST_F(SerialLine, XorChecksumOfThreeDigits)
{
    sioSetTopconProtocol();
    // Equal characters cancel in pairs, which leaves '<', '9', '4' and 'd': 0x3C ^ 0x39 ^ 0x34 ^
    // 0x64 = 0x55, which is 85 and is written as 085.
    const std::string line = "<0900000+0455000+****d";
    EXPECT_EQ(checksummed(line + PH + PH + PH + ETX), line + "085" + ETX);

    // Bytes above 127 are XORed as 8-bit values: 0xF0 ^ 0x0F = 255.
    const std::string high = checksummed("\xF0\x0F" + PH + PH + PH + ETX);
    EXPECT_EQ(high, "\xF0\x0F" "255" + ETX);
    EXPECT_TRUE(sioVerifyChecksum(high.c_str()));

    struct CaseS {
        std::string text;
        bool bOk;
    };
    const CaseS cases[] = {
        {line + "085" + ETX, true},
        {line + "085" + ETX + "\n", true},
        {line + "084" + ETX, false},
        {line + "0x5" + ETX, false},
        {line + "085", false},
        {"", false},
        // Too short to hold a checksum, and never read behind its end.
        {"5" + ETX, false},
        {ETX, false},
    };
    for (const CaseS& c : cases) {
        EXPECT_EQ(sioVerifyChecksum(c.text.c_str()), c.bOk) << c.text;
    }

    // A placeholder group cut short by the end of the text keeps it.
    EXPECT_EQ(checksummed("A" + PH + PH), "A06");
}

TEST_F(SerialLine, PlainModeAcceptsEveryChecksumAndOnlyQuestionMarkReplies)
{
    EXPECT_TRUE(sioVerifyChecksum("A,01,Y,"));
    EXPECT_TRUE(sioVerifyChecksum(""));
    EXPECT_FALSE(sioIsTimeoutSet());
    EXPECT_TRUE(sioIsReplyOk("?"));
    EXPECT_TRUE(sioIsReplyOk("?x"));
    EXPECT_FALSE(sioIsReplyOk("@W127"));
    EXPECT_FALSE(sioIsReplyOk(""));

    // In transfer mode the reply test no longer looks for the question mark. A mode number outside
    // the three known ones accepts no reply at all.
    sioSetTransferProtocol();
    EXPECT_TRUE(sioIsReplyOk("@W127"));
    sioProtocolMode = 9;
    EXPECT_FALSE(sioIsReplyOk("?"));
}

TEST_F(SerialLine, CopyWithChecksumStaysWithinTheDestination)
{
    sioSetTransferProtocol();
    // Room for five characters and the terminating zero, so the checksum and the comma after it
    // are cut off.
    char small[6];
    sioCopyWithChecksum(("A,01," + PH + ",").c_str(), small, sizeof(small));
    EXPECT_STREQ(small, "A,01,");
}

} // namespace
