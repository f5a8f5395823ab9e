// The remote data parser over the simulated OS's value pools.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "lib_mmi/olmetgate.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/remparse.h"
#include "mmi/evtctrl_fixture.h"

namespace mmitest {
namespace {

constexpr std::uint16_t STA_REMOTE_MODE = 250;

class RemoteParserTest : public OsTest {
protected:
    void SetUp() override
    {
        OsTest::SetUp();
        setSysShort(STA_REMOTE_MODE, 1);
        ASSERT_EQ(RemoteParserC::RESULT_ACCEPTED, parse("c"));
    }

    // Parses one line; the line must come back unchanged.
    RcT parse(const std::string& i_line)
    {
        std::string line = i_line;
        m_bNoReply = true;
        const RcT result = RemoteParserC::parseRemoteText(line.data(), &m_bNoReply, true);
        EXPECT_EQ(i_line, line) << "the line is restored";
        return result;
    }
    std::int32_t state() const { return RemoteParserC::getRemoteState(); }

    std::string tempText(std::uint16_t i_id)
    {
        const char* pcText = nullptr;
        double dDisplay = 0.0;
        double dValue = 0.0;
        std::int32_t lUnit = -1;
        std::uint8_t ucFlag = 0;
        EXPECT_EQ(RC_OK, olmetGetTempValue(i_id, &pcText, &dDisplay, &dValue, &lUnit, &ucFlag));
        EXPECT_EQ(0, lUnit);
        return pcText != nullptr ? pcText : "";
    }
    void setTempNumber(std::uint16_t i_id, double i_dValue, std::int32_t i_lUnit)
    {
        ASSERT_EQ(RC_OK, olmetSetTempValue(i_id, nullptr, i_dValue, i_lUnit, 255, 0));
    }

    bool m_bNoReply = false;
};

TEST_F(RemoteParserTest, EndAndClearAreSingleLetters)
{
    EXPECT_EQ(RemoteParserC::RESULT_ACCEPTED, parse("x"));
    EXPECT_EQ(RemoteParserC::STATE_ENDED, state());
    EXPECT_FALSE(m_bNoReply);
    EXPECT_EQ(RemoteParserC::RESULT_ACCEPTED, parse("X"));
    EXPECT_EQ(RemoteParserC::STATE_ENDED, state());

    EXPECT_EQ(RemoteParserC::RESULT_ACCEPTED, parse("C"));
    EXPECT_EQ(RemoteParserC::STATE_CLEARED, state());

    // Two letters are no command: the line goes to the OS, which cannot
    // decode it and refuses it.
    EXPECT_EQ(RemoteParserC::RESULT_UNUSABLE, parse("xy"));
    EXPECT_FALSE(m_bNoReply);
    EXPECT_EQ(RemoteParserC::STATE_REFUSED, state());
}

TEST_F(RemoteParserTest, ClearRebuildsTheTableFromTheOs)
{
    ASSERT_NE(nullptr, RemoteParserC::findItem(81));
    EXPECT_EQ(5900000.0, RemoteParserC::findItem(81)->m_dValue);
    EXPECT_STREQ("A1", RemoteParserC::findItem(11)->m_acText);
    EXPECT_EQ(nullptr, RemoteParserC::findItem(250)) << "no item";
    // A temporary text item that the OS holds as a number reads as empty.
    EXPECT_STREQ("", RemoteParserC::findItem(204)->m_acText);
    EXPECT_TRUE(RemoteParserC::isValid());

    // "c" clears the OS's temporary items and reads everything again.
    setTempNumber(81, 12.0, 5);
    ASSERT_EQ(RC_OK, olmetSetSysDouble(84, 250.0, 0));
    EXPECT_EQ(RemoteParserC::RESULT_ACCEPTED, parse("c"));
    EXPECT_EQ(5900000.0, RemoteParserC::findItem(81)->m_dValue);
    EXPECT_EQ(250.0, RemoteParserC::findItem(84)->m_dValue);
    EXPECT_EQ(0, RemoteParserC::findItem(84)->m_ucChanged);
}

TEST_F(RemoteParserTest, SetCompletedOverTwoLinesThenTheNextOneAlone)
{
    EXPECT_EQ(RemoteParserC::RESULT_CHANGED, parse("PUT/81 100.25"));
    EXPECT_FALSE(m_bNoReply);
    EXPECT_EQ(RemoteParserC::STATE_NONE, state());
    EXPECT_EQ(RemoteParserC::RESULT_ACCEPTED, parse("PUT/82 -7"));
    EXPECT_EQ(2, state());
    EXPECT_EQ(100.25, tempValue(81));
    EXPECT_EQ(-7.0, tempValue(82));
    // 81 and 82 went with their set: 83 alone completes its own.
    EXPECT_EQ(RemoteParserC::RESULT_ACCEPTED, parse("PUT/83 +12.5"));
    EXPECT_EQ(4, state());
    EXPECT_EQ(12.5, tempValue(83));
}

TEST_F(RemoteParserTest, StarInFrontIsTakenAsWithout)
{
    EXPECT_EQ(RemoteParserC::RESULT_CHANGED, parse("*PUT/81 1.5"));
    EXPECT_EQ(1.5, tempValue(81));
}

TEST_F(RemoteParserTest, LargerSetWinsAndEqualCountsGoToTheEarlierRow)
{
    // All three coordinates changed at one evaluation: 81-83 (three words)
    // beats 81-82 (two).
    setTempNumber(81, 1.0, 5);
    setTempNumber(82, 2.0, 5);
    setTempNumber(83, 3.0, 5);
    EXPECT_EQ(RemoteParserC::RESULT_ACCEPTED, parse("PUT/11 A1"));
    EXPECT_TRUE(m_bNoReply);
    EXPECT_EQ(5, state());

    // Station height (row 7) and Hz (row 8), one word each: row 7 wins, and
    // a completed station set starts the table afresh.
    // The height arrives on a PUT line the OS takes and stores itself.
    constexpr double NEW_HEIGHT = 412.5;
    setTempNumber(21, 1.25, 1);
    EXPECT_EQ(RemoteParserC::RESULT_ACCEPTED, parse("PUT/86 412.5"));
    EXPECT_TRUE(m_bNoReply) << "the OS answers it";
    EXPECT_EQ(RemoteParserC::STATE_STATION, state());
    EXPECT_EQ(0, RemoteParserC::findItem(21)->m_ucChanged) << "reset after the station set";
    EXPECT_EQ(NEW_HEIGHT, RemoteParserC::findItem(86)->m_dValue);
}

TEST_F(RemoteParserTest, ChangedDistanceBringsItsDependentWordsAlong)
{
    // A plain number for a length item with the convert flag is taken in the
    // display unit and stored back as a length.
    setTempNumber(34, 55.5, 4);
    // Any line the OS takes has the parser look for changed items.
    EXPECT_EQ(RemoteParserC::RESULT_ACCEPTED, parse("PUT/11 A1"));
    std::int32_t lUnit = 0;
    EXPECT_EQ(55.5, tempValue(34, &lUnit));
    EXPECT_EQ(2, lUnit);
    // 24 and 83 were re-read with 34: the three-word set beats 24 and 34.
    EXPECT_EQ(6, state());
}

TEST_F(RemoteParserTest, PutLineForASystemValueGoesToTheOs)
{
    EXPECT_EQ(RemoteParserC::RESULT_ACCEPTED, parse("PUT/11 A17"));
    EXPECT_TRUE(m_bNoReply) << "the OS answers it";
    EXPECT_STREQ("A17", RemoteParserC::findItem(11)->m_acText) << "the OS took the point id";
}

// A text holding a control byte would go back out with it: the OS refuses
// the line, the parser answers the refusal, and the text before it stays.
TEST_F(RemoteParserTest, ATextWithAControlByteIsRefusedAndTheTextKept)
{
    ASSERT_EQ(RemoteParserC::RESULT_ACCEPTED, parse("PUT/11 A17"));
    ASSERT_EQ(RemoteParserC::RESULT_ACCEPTED, parse("PUT/16 KERB"));
    EXPECT_STREQ("KERB", RemoteParserC::findItem(16)->m_acText) << "word 16 is a text";
    const std::string lines[] = {"PUT/11 AB\x1A" "CD", "PUT/16 K\x1A", "PUT/11 \x03", "*PUT/16 \x1A"};
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        EXPECT_EQ(RemoteParserC::RESULT_UNUSABLE, parse(line));
        EXPECT_FALSE(m_bNoReply) << "the parser answers the refusal";
        EXPECT_EQ(RemoteParserC::STATE_REFUSED, state());
        char acText[24] = {};
        ASSERT_EQ(RC_OK, olmetGetSysString(11, acText));
        EXPECT_STREQ("A17", acText);
        ASSERT_EQ(RC_OK, olmetGetSysString(16, acText));
        EXPECT_STREQ("KERB", acText);
    }
}

TEST_F(RemoteParserTest, HzLineSetsItsItemAndIsAlsoHandedToTheOs)
{
    EXPECT_EQ(RemoteParserC::RESULT_ACCEPTED, parse("PUT/21 1.5"));
    EXPECT_TRUE(m_bNoReply);
    EXPECT_EQ(RemoteParserC::STATE_ORIENTATION, state());
    // An orientation that arrived through the OS starts afresh: the OS's
    // temporary items were cleared and the table re-read.
    EXPECT_EQ(0, RemoteParserC::findItem(21)->m_ucChanged);
    EXPECT_EQ(tempValue(21), RemoteParserC::findItem(21)->m_dValue);
    EXPECT_NE(1.5, tempValue(21));
}

TEST_F(RemoteParserTest, UndecodableValueIsRefusedAndNothingStored)
{
    const double dBefore = tempValue(82);
    EXPECT_EQ(RemoteParserC::RESULT_UNUSABLE, parse("PUT/82 1e5"));
    EXPECT_FALSE(m_bNoReply);
    EXPECT_EQ(RemoteParserC::STATE_REFUSED, state());
    EXPECT_EQ(dBefore, tempValue(82));
    EXPECT_EQ(0, RemoteParserC::findItem(82)->m_ucChanged);
    // Blanks around a value are no fault.
    EXPECT_EQ(RemoteParserC::RESULT_CHANGED, parse("PUT/82    -0.5  "));
    EXPECT_EQ(-0.5, tempValue(82));
}

// Under a program that may not be given the PC's values the words kept in
// the parser's items are refused as the OS's are: answered by the parser's
// refusal, nothing stored. PUT/21 goes on as before.
TEST_F(RemoteParserTest, WithTheGateClosedEveryStoredWordIsRefusedAndNothingStored)
{
    struct GateS {
        GateS() { olmetSetRemoteValueGate([] { return false; }); }
        ~GateS() { olmetSetRemoteValueGate(nullptr); }
    };
    const GateS closed;
    for (const std::uint16_t word : {24, 34, 81, 82, 83}) {
        SCOPED_TRACE(word);
        const double dBefore = tempValue(word);
        EXPECT_EQ(RemoteParserC::RESULT_UNUSABLE, parse("PUT/" + std::to_string(word) + " 12.5"));
        EXPECT_FALSE(m_bNoReply);
        EXPECT_EQ(RemoteParserC::STATE_REFUSED, state());
        EXPECT_EQ(dBefore, tempValue(word));
        EXPECT_EQ(0, RemoteParserC::findItem(word)->m_ucChanged);
    }
    EXPECT_EQ(RemoteParserC::RESULT_UNUSABLE, parse("PUT/11 A17"));
    EXPECT_EQ(RemoteParserC::RESULT_ACCEPTED, parse("PUT/21 1.5"));
}

TEST_F(RemoteParserTest, PlainNumbersOfAnglesAndLengthsAreTakenInTheDisplayUnits)
{
    setSysShort(40, 0); // gon
    setSysShort(41, 2); // international feet
    parse("PUT/24 100");
    EXPECT_NEAR(1.5707963267949, tempValue(24), 1e-12);
    parse("PUT/34 10");
    EXPECT_NEAR(3.048, tempValue(34), 1e-9);
    // Coordinates carry no conversion: they are metres as sent.
    parse("PUT/82 10");
    EXPECT_EQ(10.0, tempValue(82));
}

// A number that no unit can hold, or an angle outside the range of the
// display unit, must not be stored as some other value (0, or the raw number
// as radians) and acknowledged.
TEST_F(RemoteParserTest, ValuesThatCannotBeReadOrConvertedAreRefused)
{
    setSysShort(40, 0); // gon
    const std::string tooLarge = "PUT/81 1" + std::string(400, '0');
    const std::string lines[] = {"PUT/24 500", "PUT/24 -400", "PUT/81 1e400", tooLarge};
    for (const std::string& line : lines) {
        const double dAngle = tempValue(24);
        const double dEast = tempValue(81);
        EXPECT_EQ(RemoteParserC::RESULT_UNUSABLE, parse(line)) << line;
        EXPECT_FALSE(m_bNoReply) << line;
        EXPECT_EQ(RemoteParserC::STATE_REFUSED, state()) << line;
        EXPECT_EQ(dAngle, tempValue(24)) << line;
        EXPECT_EQ(dEast, tempValue(81)) << line;
        EXPECT_EQ(0, RemoteParserC::findItem(24)->m_ucChanged) << line;
        EXPECT_EQ(0, RemoteParserC::findItem(81)->m_ucChanged) << line;
    }
    // The simulated OS reports each angle outside the unit's range, as its
    // own debug check.
    EXPECT_EQ(2, takeAssertFailures());
    // The range ends where the display unit ends.
    EXPECT_EQ(RemoteParserC::RESULT_CHANGED, parse("PUT/24 399.9"));
    EXPECT_NEAR(399.9 * 3.14159265358979 / 200.0, tempValue(24), 1e-12);
}

TEST_F(RemoteParserTest, AnyCallOutsideRemoteModeEndsIt)
{
    setSysShort(STA_REMOTE_MODE, 0);
    for (const char* pcLine : {"PUT/81 1", "c", "junk"}) {
        EXPECT_EQ(RemoteParserC::RESULT_ACCEPTED, parse(pcLine)) << pcLine;
        EXPECT_EQ(RemoteParserC::STATE_ENDED, state()) << pcLine;
    }
    bool bNoReply = true;
    EXPECT_EQ(RemoteParserC::RESULT_ACCEPTED, RemoteParserC::parseRemoteText(nullptr, &bNoReply, false));
    EXPECT_EQ(RemoteParserC::STATE_ENDED, state());
}

TEST_F(RemoteParserTest, ResetRequestClearsTheState)
{
    ASSERT_EQ(RemoteParserC::RESULT_CHANGED, parse("PUT/81 1"));
    bool bNoReply = true;
    EXPECT_EQ(RemoteParserC::RESULT_UNUSABLE, RemoteParserC::parseRemoteText(nullptr, &bNoReply, false));
    EXPECT_FALSE(bNoReply);
    EXPECT_EQ(RemoteParserC::STATE_CLEARED, state());
    EXPECT_EQ(0, RemoteParserC::findItem(81)->m_ucChanged);
}

TEST_F(RemoteParserTest, NormalisedTextsLoseSignAndLeadingZeros)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"+0012", "12"}, {"-007", "-7"}, {"000", "0"},  {"0.5", ".5"},
        {"", ""},        {"A012", "A012"}, {"-000", "0"}, {"12", "12"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(RC_OK, olmetSetTempValue(204, c.in, 0.0, 0, 255, 0));
        RemoteParserC::normalizeRemoteItem(204, 0);
        EXPECT_EQ(c.out, tempText(204)) << c.in;

        ASSERT_EQ(RC_OK, olmetSetSysString(11, c.in));
        RemoteParserC::normalizeRemoteItem(11, 1);
        char acText[24] = {};
        ASSERT_EQ(RC_OK, olmetGetSysString(11, acText));
        EXPECT_STREQ(c.out, acText) << c.in;
    }
    // A temporary item that holds a number is left alone.
    setTempNumber(203, 7.0, 4);
    RemoteParserC::normalizeRemoteItem(203, 0);
    EXPECT_EQ(7.0, tempValue(203));
}

TEST_F(RemoteParserTest, ChangedTextValueIsNormalisedWhenCollected)
{
    // The OS takes the point id as sent; the parser collects it changed.
    EXPECT_EQ(RemoteParserC::RESULT_ACCEPTED, parse("PUT/11 +0042"));
    EXPECT_EQ(1, state());
    EXPECT_STREQ("42", RemoteParserC::findItem(11)->m_acText);
    char acText[24] = {};
    ASSERT_EQ(RC_OK, olmetGetSysString(11, acText));
    EXPECT_STREQ("42", acText);
}

TEST_F(RemoteParserTest, PoolNotificationsReReadTheirItems)
{
    std::uint32_t ulPool = 1;
    std::uint16_t usData = 84;
    ASSERT_EQ(RC_OK, olmetSetSysDouble(84, 1000.0, 0));
    EXPECT_EQ(RemoteParserC::RESULT_ACCEPTED, RemoteParserC::parsePoolData(&ulPool, &usData, true));
    EXPECT_EQ(RemoteParserC::STATE_STATION, state());
    EXPECT_EQ(1000.0, RemoteParserC::findItem(84)->m_dValue);

    // The wrong pool for the item: nothing taken.
    ulPool = 2;
    usData = 84;
    EXPECT_EQ(RemoteParserC::RESULT_UNUSABLE, RemoteParserC::parsePoolData(&ulPool, &usData, true));

    usData = 251;
    EXPECT_EQ(RemoteParserC::RESULT_ACCEPTED, RemoteParserC::parsePoolData(&ulPool, &usData, true));
    EXPECT_EQ(RemoteParserC::STATE_CLEARED, state());
}

} // namespace
} // namespace mmitest
