// The data lines that the remote parser leaves to the OS: the OS takes the
// PUT line of a word it keeps and answers it, and refuses every other one.
#include <gtest/gtest.h>

#include <string>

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
}

} // namespace
