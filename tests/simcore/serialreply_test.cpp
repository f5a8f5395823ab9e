// The data lines that the remote parser leaves to the OS: the OS takes a
// line for one of its text values itself and leaves every other one alone.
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

TEST_F(OsSerialReply, APointIdLineSetsThePointId)
{
    struct CaseS {
        const char* line;
        const char* pointId;
    };
    const CaseS cases[] = {
        {"PUT/11 STAKE-2026-0417", "STAKE-2026-0417"},
        {"*PUT/11 KERB-A1 ", "KERB-A1"},
        {"GET/M/WI11", "KERB-A1"},
        {"put/11 LOWER", "KERB-A1"},
        {"PUT/1 SHORT", "KERB-A1"},
    };
    for (const CaseS& c : cases) {
        EXPECT_EQ(RC_OK, olmetWriteSerialReply(c.line)) << c.line;
        EXPECT_EQ(c.pointId, text(11)) << c.line;
    }
}

TEST_F(OsSerialReply, ANumberLineChangesNoValue)
{
    ASSERT_EQ(RC_OK, olmetSetSysDouble(84, 2745120.355, 0));
    EXPECT_EQ(RC_OK, olmetWriteSerialReply("PUT/84 1.5"));
    EXPECT_EQ(2745120.355, stored(84));
    EXPECT_EQ(RC_OK, olmetWriteSerialReply(nullptr));
}

} // namespace
