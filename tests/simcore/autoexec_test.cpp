// The start-up key sequence kept in status value 226 and string value 404.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib_mmi/autoexec.h"
#include "lib_mmi/olmetiwrp.h"
#include "sim_fixture.h"

namespace {

// The sequence and its status are shared static state. Set-up therefore empties the sequence,
// suspends the replay and clears the status before the test body runs.
class Autoexec : public simtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        // The sequence is static: every test starts from an empty one.
        ASSERT_TRUE(AutoexecC::clear());
        AutoexecC::suspend();
        setStatus(0);
    }

    static void setStatus(std::int16_t i_status)
    {
        // ASSERT leaves only the function it stands in and needs a void one, so a failure here
        // ends the helper while the test body goes on.
        ASSERT_EQ(RC_OK, olmetSetSysShort(AutoexecC::STA_AutoexecStatus, i_status));
    }

    static std::int16_t status()
    {
        // Starts at -1, so that a failed read cannot pass for a status of 0.
        std::int16_t value = -1;
        EXPECT_EQ(RC_OK, olmetGetSysShort(AutoexecC::STA_AutoexecStatus, &value));
        return value;
    }

    static void setStored(const char* i_pText)
    {
        ASSERT_EQ(RC_OK, olmetSetSysString(AutoexecC::ID_StartUpSequence, i_pText));
    }

    static std::string stored()
    {
        char acText[AutoexecC::TEXT_SIZE] = {};
        EXPECT_EQ(RC_OK, olmetGetSysString(AutoexecC::ID_StartUpSequence, acText));
        return std::string(acText);
    }

    static std::vector<std::uint16_t> replay()
    {
        // Uses the sequence up: afterwards hasNextKey is false and a second call would return no
        // keys.
        std::vector<std::uint16_t> keys;
        while (AutoexecC::hasNextKey()) {
            keys.push_back(AutoexecC::getNextKey());
        }
        return keys;
    }
};

TEST(AutoexecIds, MatchTheSystemValuesOfTheOs)
{
    EXPECT_EQ(404, AutoexecC::ID_StartUpSequence);
    EXPECT_EQ(226, AutoexecC::STA_AutoexecStatus);
}

TEST_F(Autoexec, EnabledSequenceLoadsItsKeysAndHandsThemOutInOrder)
{
    // The low nibble of the status holds the enabled flags and the high nibble the recording
    // flags. The stored text has one character per key, so 0x3C comes back as key 60.
    setStatus(0x01);
    setStored("\x01\x02\x3C");
    ASSERT_TRUE(AutoexecC::init());
    EXPECT_TRUE(AutoexecC::isActive());
    EXPECT_EQ(3, AutoexecC::getNofKeys());
    EXPECT_EQ(1, AutoexecC::getNextKey());
    EXPECT_EQ(2, AutoexecC::getNextKey());
    EXPECT_EQ(60, AutoexecC::getNextKey());
    EXPECT_FALSE(AutoexecC::hasNextKey());
    // 0 is the answer when no key is left. It cannot be mistaken for a key, since addKey refuses
    // 0.
    EXPECT_EQ(0, AutoexecC::getNextKey());
    EXPECT_EQ(0, AutoexecC::getNextKey()) << "the end stays the end";
}

TEST_F(Autoexec, Character127IsKey259WhichEndsTheLoad)
{
    setStatus(0x01);
    setStored("\x01\x7F\x02");
    ASSERT_TRUE(AutoexecC::init());
    // The load stops at 0x7F, so only the key in front of it counts and the 2 behind it is lost.
    EXPECT_EQ(1, AutoexecC::getNofKeys());
    EXPECT_EQ((std::vector<std::uint16_t>{1}), replay()) << "neither 259 nor the key behind it is handed out";
}

TEST_F(Autoexec, AKeyTheKeyboardDoesNotKnowEndsTheLoad)
{
    setStatus(0x01);
    // 0x0B is key 11 and is loaded. 0x63 would be key 99, which ends the load, so the valid 2
    // behind it is not reached.
    setStored("\x0B\x63\x02");
    ASSERT_TRUE(AutoexecC::init());
    EXPECT_EQ((std::vector<std::uint16_t>{11}), replay());
}

TEST_F(Autoexec, NothingIsLoadedWhileTheSequenceIsDisabled)
{
    // The high nibble is set and the low one is 0, so the sequence is disabled. That is no
    // failure: init returns true with no keys and still clears the high nibble.
    setStatus(0x10);
    setStored("\x01\x02");
    EXPECT_TRUE(AutoexecC::init());
    EXPECT_EQ(0, AutoexecC::getNofKeys());
    EXPECT_FALSE(AutoexecC::hasNextKey());
    EXPECT_EQ(0x00, status()) << "loading clears the recording flags";
}

TEST_F(Autoexec, LoadingKeepsTheEnabledFlagsAndClearsTheRecordingFlags)
{
    setStatus(0x11);
    EXPECT_TRUE(AutoexecC::init());
    EXPECT_EQ(0x01, status());
}

TEST_F(Autoexec, LoadingReadsAtMost16Keys)
{
    setStatus(0x01);
    // 17 valid keys. The last one is cut off without making init fail.
    setStored("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x01\x02\x03\x04\x05\x06\x07");
    ASSERT_TRUE(AutoexecC::init());
    EXPECT_EQ(16, AutoexecC::getNofKeys());
}

TEST_F(Autoexec, StatusFlagsChangeOnlyTheirOwnNibble)
{
    // Disabling takes 0x13 to 0x10 and so clears the whole low nibble, while enabling sets its
    // lowest bit. Recording works the same way on the high nibble: stopping takes 0x33 to 0x03.
    const struct {
        const char* name;
        bool (*pfnChange)();
        std::int16_t before;
        std::int16_t after;
    } cases[] = {
        {"disable", AutoexecC::disable, 0x13, 0x10},
        {"enable", AutoexecC::enable, 0x10, 0x11},
        {"startRecording", AutoexecC::startRecording, 0x03, 0x13},
        {"stopRecording", AutoexecC::stopRecording, 0x33, 0x03},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setStatus(c.before);
        EXPECT_TRUE(c.pfnChange());
        EXPECT_EQ(c.after, status());
    }
}

TEST_F(Autoexec, EnabledAndRecordingAreReadFromTheirNibbles)
{
    // A nibble counts as set with other bits than the one that enable or startRecording writes: 4
    // is enabled and 2 in the high nibble is recording.
    setStatus(0x04);
    EXPECT_TRUE(AutoexecC::isEnabled());
    EXPECT_FALSE(AutoexecC::isRecording());
    setStatus(0x20);
    EXPECT_FALSE(AutoexecC::isEnabled());
    EXPECT_TRUE(AutoexecC::isRecording());
}

TEST_F(Autoexec, StoredKeysReadBackTheSameWith259AsCharacter127)
{
    ASSERT_TRUE(AutoexecC::addKey(1));
    // 259 does not fit into one character and is stored as 0x7F, which the load turns back into
    // 259.
    ASSERT_TRUE(AutoexecC::addKey(AutoexecC::KEY_259));
    ASSERT_TRUE(AutoexecC::addKey(60));
    ASSERT_TRUE(AutoexecC::store());
    EXPECT_EQ(std::string("\x01\x7F\x3C"), stored());
}

TEST_F(Autoexec, AddKeyTakes16KeysAndRefusesThe17th)
{
    for (int i = 0; i < 16; ++i) {
        EXPECT_TRUE(AutoexecC::addKey(2)) << i;
    }
    // The refused key changes nothing: the count stays at 16 and the stored text has 16
    // characters.
    EXPECT_FALSE(AutoexecC::addKey(2));
    EXPECT_EQ(16, AutoexecC::getNofKeys());
    ASSERT_TRUE(AutoexecC::store());
    EXPECT_EQ(std::string(16, '\x02'), stored());
}

TEST_F(Autoexec, KeysTheStoredTextCannotCarryBackAreRefused)
{
    // 0 would end the stored text early, 127 reads back as 259, and a code
    // above 255 would lose its high byte.
    for (const std::uint16_t osKey : {0, 127, 256, 300}) {
        // Cut to one byte, 300 would come back as 44 and 256 as 0.
        EXPECT_FALSE(AutoexecC::addKey(osKey)) << osKey;
    }
    EXPECT_EQ(0, AutoexecC::getNofKeys());
}

TEST_F(Autoexec, RemoveLastKeyDropsOneKeyUntilNoneIsLeft)
{
    ASSERT_TRUE(AutoexecC::addKey(1));
    ASSERT_TRUE(AutoexecC::addKey(2));
    EXPECT_TRUE(AutoexecC::removeLastKey());
    // Removing a key changes the sequence in memory. The stored text follows with store.
    ASSERT_TRUE(AutoexecC::store());
    EXPECT_EQ(std::string("\x01"), stored());
    EXPECT_TRUE(AutoexecC::removeLastKey());
    EXPECT_FALSE(AutoexecC::removeLastKey());
}

TEST_F(Autoexec, ClearEmptiesTheStoredSequence)
{
    setStored("\x01\x02");
    // Puts a key in memory as well, so the test sees clear empty both places.
    ASSERT_TRUE(AutoexecC::addKey(5));
    EXPECT_TRUE(AutoexecC::clear());
    EXPECT_EQ(0, AutoexecC::getNofKeys());
    EXPECT_EQ(std::string(), stored());
}

TEST_F(Autoexec, RecordedSequenceSurvivesALoad)
{
    // The order matters. The keys have to be stored before init, which takes the sequence from the
    // stored text, and the status has to be enabled by then, or init would load nothing. The load
    // also ends the recording.
    ASSERT_TRUE(AutoexecC::startRecording());
    ASSERT_TRUE(AutoexecC::addKey(3));
    ASSERT_TRUE(AutoexecC::addKey(4));
    ASSERT_TRUE(AutoexecC::store());
    ASSERT_TRUE(AutoexecC::enable());
    ASSERT_TRUE(AutoexecC::init());
    EXPECT_EQ((std::vector<std::uint16_t>{3, 4}), replay());
    EXPECT_FALSE(AutoexecC::isRecording());
}

TEST_F(Autoexec, ReplayNeverStartsInThisSystem)
{
    setStatus(0x01);
    setStored("\x01");
    ASSERT_TRUE(AutoexecC::init());
    EXPECT_TRUE(AutoexecC::isActive());
    // Active and allowed to start are separate answers: suspend and resume switch the first one,
    // while the second is false even with an enabled and loaded sequence.
    EXPECT_FALSE(AutoexecC::isStartAllowed());
    AutoexecC::suspend();
    EXPECT_FALSE(AutoexecC::isActive());
    AutoexecC::resume();
    EXPECT_TRUE(AutoexecC::isActive());
}

} // namespace
