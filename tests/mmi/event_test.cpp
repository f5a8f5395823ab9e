// The event kinds and the event pool.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "lib_mmi/errorevt.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/measrevt.h"
#include "lib_mmi/olmetevt.h"
#include "lib_mmi/pdataevt.h"
#include "lib_mmi/remotevt.h"
#include "lib_mmi/rscmdevt.h"
#include "lib_mmi/serilevt.h"
#include "lib_mmi/timerevt.h"
#include "mmi/mmi_fixture.h"

namespace mmitest {
namespace {

using EventTest = MmiTest;

TEST_F(EventTest, EveryKindIsValidWithItsTypeAndTraceName)
{
    struct Case {
        // A factory instead of a finished event: nine events built along with the table would
        // exhaust the pool.
        std::function<EventC*()> make;
        EventC::TypeT type;
        const char* name;
    };
    const Case cases[] = {
        {[] { return new ErrorEvtC(7); }, EventC::EVT_ERROR, "EVT_ERROR"},
        {[] { return new KeyEvtC(KeyEvtC::KC_F1); }, EventC::EVT_KEY, "EVT_KEY"},
        {[] { return new MeasurementEvtC(); }, EventC::EVT_MEASUREMENT, "EVT_MEASUREMENT"},
        {[] { return new TimerEvtC(3); }, EventC::EVT_TIMER, "EVT_TIMER"},
        {[] { return new OlmetEvtC(OlmetEvtC::ST_SHUTDOWN); }, EventC::EVT_OLMET, "EVT_OLMET"},
        {[] { return new PoolDataEvtC(70000, 12); }, EventC::EVT_POOLDATA, "EVT_POOLDATA"},
        {[] { return new SerialIOEvtC("PUT/11"); }, EventC::EVT_SERIALIO, "EVT_SERIALIO"},
        {[] { return new RemoteEvtC(14); }, EventC::EVT_REMOTE, "EVT_REMOTE"},
        {[] { return new RSCmdEvtC(); }, EventC::EVT_RS232CMD, "EVT_RS232CMD"},
    };
    // Nine kinds from a pool of four: each is made and dropped in turn.
    for (const Case& c : cases) {
        // Deleted at the end of each pass, which gives the pool its block back before the next
        // kind is made.
        const std::unique_ptr<EventC> evt(c.make());
        // new yields null when the pool is used up, so the pointer is checked before the calls
        // through it.
        ASSERT_NE(nullptr, evt) << c.name;
        EXPECT_TRUE(evt->isValid()) << c.name;
        EXPECT_EQ(c.type, evt->getType()) << c.name;
        EXPECT_STREQ(c.name, EventC::getTypeName(c.type));
        EXPECT_TRUE(evt->isPoolObject()) << c.name;
    }
    EXPECT_STREQ("EVT_INVALID", EventC::getTypeName(EventC::EVT_INVALID));
}

TEST_F(EventTest, FifthEventOfAnyKindCannotBeMade)
{
    // Four different kinds use up the pool together: the limit counts events, not events of one
    // kind.
    std::unique_ptr<EventC> alive[] = {
        std::unique_ptr<EventC>(new KeyEvtC(KeyEvtC::KC_0)),
        std::unique_ptr<EventC>(new SerialIOEvtC("x")),
        std::unique_ptr<EventC>(new TimerEvtC(1)),
        std::unique_ptr<EventC>(new MeasurementEvtC()),
    };
    for (const auto& p : alive) {
        ASSERT_NE(nullptr, p);
    }
    // Failure shows as a null result and not as an exception, for kinds already alive as well as
    // for one not yet in use.
    EXPECT_EQ(nullptr, new KeyEvtC(KeyEvtC::KC_1));
    EXPECT_EQ(nullptr, new SerialIOEvtC("y"));
    EXPECT_EQ(nullptr, new OlmetEvtC(OlmetEvtC::ST_SHUTDOWN));
    // One given back is one to be had again.
    alive[1].reset();
    // The place given up by a serial event serves an error event, so places are not tied to a
    // kind.
    std::unique_ptr<EventC> again(new ErrorEvtC(1));
    EXPECT_NE(nullptr, again);
}

TEST_F(EventTest, TypeZeroAndKeyCodeZeroAreInvalid)
{
    EventC none(EventC::EVT_INVALID);
    EXPECT_FALSE(none.isValid());
    // The base class judges the type alone: EVT_KEY passes here without a key code.
    EventC key(EventC::EVT_KEY);
    EXPECT_TRUE(key.isValid());

    KeyEvtC invalid(KeyEvtC::KC_INVALID);
    EXPECT_FALSE(invalid.isValid());
    // takeAssertFailures() hands out the count and starts again from zero, so the check after
    // getCode() sees only what that call added.
    EXPECT_EQ(2, takeAssertFailures()) << "precondition and postcondition of the constructor";
    EXPECT_EQ(KeyEvtC::KC_INVALID, invalid.getCode()) << "built with the values given";
    // Reading the code of an invalid event is reported too, although the value is still returned.
    EXPECT_EQ(1, takeAssertFailures());
}

TEST_F(EventTest, KeyEventCarriesCodeCharacterAndInfo)
{
    const KeyEvtC digit(KeyEvtC::KC_7, u'7');
    EXPECT_EQ(KeyEvtC::KC_7, digit.getCode());
    EXPECT_EQ(u'7', digit.getChar());
    EXPECT_EQ(0, digit.getInfo());
    EXPECT_FALSE(digit.hasInfoFlag());

    KeyEvtC flagged(KeyEvtC::KC_CHAR, u'A', 0x0003);
    EXPECT_TRUE(flagged.hasInfoFlag());
    EXPECT_EQ(KeyEvtC::CHAR_NONE, KeyEvtC(KeyEvtC::KC_ESC).getChar());

    // Assignment takes over the info as well, so the flag that came with 0x0003 is gone
    // afterwards.
    flagged = digit;
    EXPECT_EQ(KeyEvtC::KC_7, flagged.getCode());
    EXPECT_EQ(u'7', flagged.getChar());
    EXPECT_FALSE(flagged.hasInfoFlag());
    // Self-assignment has to leave the event as it is.
    flagged = flagged;
    EXPECT_EQ(KeyEvtC::KC_7, flagged.getCode());
}

TEST_F(EventTest, SerialLineOf1023CharactersIsStoredWhole)
{
    // The longest line that fits: 1023 characters at indices 0 to 1022, then the terminator.
    const std::string line(1023, 'A');
    SerialIOEvtC evt(line.c_str());
    EXPECT_EQ(line, evt.getMessage());
    EXPECT_EQ('\0', evt.getMessage()[SerialIOEvtC::MESSAGE_SIZE - 1]);
}

TEST_F(EventTest, LongerSerialLineIsCutAndReported)
{
    // Of 1500 characters the first 1023 are kept and the other 477 are lost, with a single report
    // for the cut.
    const std::string line(1500, 'B');
    SerialIOEvtC evt(line.c_str());
    EXPECT_EQ(line.substr(0, 1023), evt.getMessage());
    EXPECT_EQ(1, takeAssertFailures());
}

TEST_F(EventTest, SerialEventWithoutTextIsReportedAndEmpty)
{
    SerialIOEvtC evt(nullptr);
    EXPECT_STREQ("", evt.getMessage());
    // A null text is reported as a mistake, but the event still counts as valid and reads as an
    // empty string.
    EXPECT_TRUE(evt.isValid());
    EXPECT_EQ(1, takeAssertFailures());
}

TEST_F(EventTest, OlmetEventCarriesSubTypeAndParameter)
{
    const OlmetEvtC show(OlmetEvtC::ST_SHOW_DIALOG, 4711);
    EXPECT_EQ(OlmetEvtC::ST_SHOW_DIALOG, show.getSubType());
    EXPECT_EQ(4711u, show.getParam());
    // Left out, the parameter is 0.
    EXPECT_EQ(0u, OlmetEvtC(OlmetEvtC::ST_SHUTDOWN).getParam());

    const OlmetEvtC unknown(OlmetEvtC::ST_UNKNOWN);
    EXPECT_FALSE(unknown.isValid());
    // Two reports, the same count as for a key event built with an invalid code.
    EXPECT_EQ(2, takeAssertFailures());
}

TEST_F(EventTest, AccessorsOfTheOtherKinds)
{
    EXPECT_EQ(42, ErrorEvtC(42).getErrorCode());
    EXPECT_EQ(9, TimerEvtC(9).getId());
    // The pool id lies above 65535 on purpose: cut to 16 bits, 0x10002 would come back as 2.
    const PoolDataEvtC data(0x10002, 513);
    EXPECT_EQ(0x10002u, data.getPoolId());
    EXPECT_EQ(513, data.getDataId());
    EXPECT_EQ(12u, RemoteEvtC(12).getSubType());
}

} // namespace
} // namespace mmitest
