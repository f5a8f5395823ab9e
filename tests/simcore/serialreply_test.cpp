// The data lines that the remote parser leaves to the OS: the OS takes the
// PUT line of a word it keeps and answers it, and refuses every other one.
#include <gtest/gtest.h>

#include <string>

#include "lib_mmi/olmetgate.h"
#include "lib_mmi/olmetiwrp.h"
#include "sim_fixture.h"

namespace {

class OsSerialReply : public simtest::SimTest {
protected:
    static std::string text(std::uint16_t i_id)
    {
        char buffer[64] = {};
        EXPECT_EQ(RC_OK, olmetGetSysString(i_id, buffer));
        return buffer;
    }
    static double stored(std::uint16_t i_id)
    {
        double display = 0.0;
        double value = 0.0;
        olmetGetSysDouble(i_id, 23, &display, &value);
        return value;
    }
};

// The OS takes a PUT line of a data word it keeps: it stores the value and
// answers "?" itself. Every line it cannot decode it refuses, and answers
// nothing: the remote parser answers the refusal.
TEST_F(OsSerialReply, ALineTheOsTakesIsStoredAndAnsweredAndAnyOtherRefused)
{
    struct CaseS {
        const char* line;
        bool bTaken;
        const char* pointId;
    };
    const CaseS cases[] = {
        {"PUT/11 STAKE-2026-0417", true, "STAKE-2026-0417"},
        {"*PUT/11 KERB-A1 ", true, "KERB-A1"},
        {"GET/M/WI11", false, "KERB-A1"},
        {"put/11 LOWER", false, "KERB-A1"},
        {"PUT/1 SHORT", false, "KERB-A1"},
        {"HELLO", false, "KERB-A1"},
        {"", false, "KERB-A1"},
        {"PUT/84 1.5.5", false, "KERB-A1"},
        // An id the job could not keep whole is refused, not cut.
        {"PUT/11 0123456789ABCDEFG", false, "KERB-A1"},
        {"PUT/11 0123456789ABCDEF ", true, "0123456789ABCDEF"},
        // Words the remote stake-out does not keep are no PUT line of the OS.
        {"PUT/99 5", false, "0123456789ABCDEF"},
        {"PUT/41 2", false, "0123456789ABCDEF"},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.line);
        m_observer.clear();
        EXPECT_EQ(c.bTaken, olmetWriteSerialReply(c.line) == RC_OK);
        EXPECT_EQ(c.pointId, text(11));
        const auto replies = m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT);
        ASSERT_EQ(c.bTaken ? 1u : 0u, replies.size());
        if (c.bTaken) {
            EXPECT_EQ("?", replies.front().text);
        }
    }
    EXPECT_NE(RC_OK, olmetWriteSerialReply(nullptr));
}

// The station's words reach the remote stake-out only through the OS: a
// number line stores its value, in metres as sent.
TEST_F(OsSerialReply, ANumberLineSetsTheValueOfItsWord)
{
    ASSERT_EQ(RC_OK, olmetSetSysDouble(84, 2745120.355, 0));
    ASSERT_EQ(RC_OK, olmetSetSysShort(41, 2)); // feet on the display
    EXPECT_EQ(RC_OK, olmetWriteSerialReply("PUT/84 2745200.125"));
    EXPECT_EQ(2745200.125, stored(84));
    EXPECT_EQ(RC_OK, olmetWriteSerialReply("PUT/88 1.62"));
    EXPECT_EQ(1.62, stored(88));
    EXPECT_NE(RC_OK, olmetWriteSerialReply("PUT/84 2745300.x"));
    EXPECT_EQ(2745200.125, stored(84)) << "a refused line stores nothing";
    // A number no output could carry is refused; the largest one is taken.
    EXPECT_NE(RC_OK, olmetWriteSerialReply("PUT/84 12345678901234567890"));
    EXPECT_NE(RC_OK, olmetWriteSerialReply("PUT/85 -100000000000"));
    EXPECT_EQ(2745200.125, stored(84));
    EXPECT_EQ(RC_OK, olmetWriteSerialReply("PUT/85 -99999999999.9999"));
    EXPECT_EQ(-99999999999.9999, stored(85));
    // Rounded to four decimals it would go out as 1e11.
    EXPECT_NE(RC_OK, olmetWriteSerialReply("PUT/84 99999999999.99995"));
    EXPECT_EQ(2745200.125, stored(84));
}

// PUT/21 is the remote stake-out's Hz direction step, which the remote
// parser keeps: the OS answers it and leaves the measured Hz as it is.
TEST_F(OsSerialReply, TheHzDirectionLineIsAnsweredAndLeavesTheMeasuredHz)
{
    ASSERT_EQ(RC_OK, olmetSetSysDouble(21, 0.785398163397448, 0));
    for (const char* line : {"PUT/21 12.5", "*PUT/21 0", "PUT/21 -1.25"}) {
        SCOPED_TRACE(line);
        m_observer.clear();
        EXPECT_EQ(RC_OK, olmetWriteSerialReply(line));
        const auto replies = m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT);
        ASSERT_EQ(1u, replies.size());
        EXPECT_EQ("?", replies.front().text);
        EXPECT_EQ(0.785398163397448, stored(21));
    }
    EXPECT_NE(RC_OK, olmetWriteSerialReply("PUT/21 1x")) << "a value it cannot decode is still refused";
}

// An empty point id would clear the target's id: refused, the id kept.
TEST_F(OsSerialReply, AnEmptyTextLineKeepsTheText)
{
    ASSERT_EQ(RC_OK, olmetWriteSerialReply("PUT/11 4170400101"));
    for (const char* line : {"PUT/11 ", "PUT/11", "*PUT/11    "}) {
        EXPECT_NE(RC_OK, olmetWriteSerialReply(line)) << line;
    }
    char text[18] = {};
    ASSERT_EQ(RC_OK, olmetGetSysString(11, text));
    EXPECT_STREQ("4170400101", text);
}

// A text holding a control byte would go back out with it: refused, the
// text kept. Word 16 is a text as 11 is, digits and all.
TEST_F(OsSerialReply, ATextWithAControlByteKeepsTheTextAndWord16IsAText)
{
    const struct {
        const char* line;
        bool bTaken;
        std::uint16_t word;
        const char* text; // the word's text after the line
    } cases[] = {
        {"PUT/11 4170400101", true, 11, "4170400101"},
        {"PUT/11 AB\x1A" "CD", false, 11, "4170400101"},
        {"PUT/11 \x1A", false, 11, "4170400101"},
        {"PUT/11 A\x02" "B", false, 11, "4170400101"},
        {"PUT/16 KERB", true, 16, "KERB"},
        {"PUT/16 007", true, 16, "007"},
        {"PUT/16 KE\x1A" "RB", false, 16, "007"},
        {"PUT/16 A\tB", true, 16, "A\tB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        m_observer.clear();
        EXPECT_EQ(c.bTaken, olmetWriteSerialReply(c.line) == RC_OK);
        EXPECT_EQ(c.text, text(c.word));
        EXPECT_EQ(c.bTaken ? 1u : 0u, m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT).size());
    }
}

// Values of words the remote stake-out does not keep stay as they were: the
// OS refuses the line, so the parser answers the refusal.
TEST_F(OsSerialReply, APutLineOfAnotherWordChangesNoSystemValue)
{
    ASSERT_EQ(RC_OK, olmetSetSysShort(41, 1));
    const double before99 = stored(99);
    m_observer.clear();
    EXPECT_NE(RC_OK, olmetWriteSerialReply("PUT/41 2"));
    EXPECT_NE(RC_OK, olmetWriteSerialReply("PUT/99 5"));
    std::int16_t unit = 0;
    ASSERT_EQ(RC_OK, olmetGetSysShort(41, &unit));
    EXPECT_EQ(1, unit);
    EXPECT_EQ(before99, stored(99));
    EXPECT_TRUE(m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT).empty()) << "the OS answers nothing it refused";
}

} // namespace

namespace {

// Under a program other than the main menu or the remote stake-out, a word
// the OS stores would change a value behind the page: every such line is
// refused and stores nothing, whatever its word; PUT/21, which stores
// nothing, is still answered. With the gate open again the same lines go in.
TEST_F(OsSerialReply, UnderAnotherProgramTheStoredWordsAreRefusedAndChangeNothing)
{
    ASSERT_EQ(RC_OK, olmetWriteSerialReply("PUT/11 A1"));
    ASSERT_EQ(RC_OK, olmetWriteSerialReply("PUT/16 K1"));
    for (const std::uint16_t word : {24, 34, 81, 83, 84, 87, 88}) {
        ASSERT_EQ(RC_OK, olmetSetSysDouble(word, 1.5, 0));
    }
    const struct {
        const char* line;
        std::uint16_t word;
    } cases[] = {{"PUT/11 B7", 11},  {"PUT/16 KERB", 16},   {"PUT/24 12.5", 24},  {"PUT/34 20", 34},
                 {"PUT/81 1234.5", 81}, {"PUT/83 3", 83}, {"PUT/84 5", 84}, {"PUT/87 1.845", 87},
                 {"*PUT/88 1.62", 88}};
    struct GateS {
        GateS() { olmetSetRemoteValueGate([] { return false; }); }
        ~GateS() { olmetSetRemoteValueGate(nullptr); }
    };
    {
        const GateS closed;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.line);
            m_observer.clear();
            EXPECT_NE(RC_OK, olmetWriteSerialReply(c.line));
            EXPECT_TRUE(m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT).empty()) << "the parser answers the refusal";
            if (c.word == 11 || c.word == 16) {
                EXPECT_EQ(c.word == 11 ? "A1" : "K1", text(c.word));
            } else {
                EXPECT_EQ(1.5, stored(c.word));
            }
        }
        EXPECT_EQ(RC_OK, olmetWriteSerialReply("PUT/21 12.5"));
    }
    EXPECT_EQ(RC_OK, olmetWriteSerialReply("PUT/87 1.845"));
    EXPECT_EQ(1.845, stored(87));
    EXPECT_EQ(RC_OK, olmetWriteSerialReply("PUT/11 B7"));
    EXPECT_EQ("B7", text(11));
}

} // namespace
