// Data words: the primitives, the record publishers, and the output blocks
// and built-in templates handed to the OS's Zemf formatter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "ioa/dataword.h"
#include "ioa/outblock.h"
#include "ioa/recpub.h"
#include "lib_mmi/olmetiwrp.h"
#include "program_fixture.h"
#include "support/package_builder.h"

namespace {

// The two readers a word can be written for. The mode changes the stored text, the unit type and
// the angle flag, so most tests below publish the same data in both modes.
constexpr std::uint8_t FRT = DATAWORD_MODE_FRT;
constexpr std::uint8_t ZEMF = DATAWORD_MODE_ZEMF;

// The word store, the system settings and the loaded package outlive a single call, and the
// publishers read them back, so a test's result depends on what ran before it. SetUp gives each
// test a started storage, the two Hz direction texts and cleared words; the tests then set the
// system values they depend on themselves.
class DataWordPublishing : public simtest::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Shutting down first lets startUp begin from a stopped storage, whatever state it was in.
        FSStorageC::shutDown();
        FSStorageC::startUp();
        support::PackageBuilder package;
        package.addText(1822, "Hz right").addText(1823, "Hz left");
        loadPackage(package);
        // Words left from earlier would leak into results: word 1004, for one, decides the flag of
        // angle words written later.
        olmetClearTempValues();
    }
    void TearDown() override
    {
        // Checked before the base TearDown, while the debug log is still there to be printed with
        // the failure.
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        // The output block test installs the address of a local table. Resetting it keeps later
        // tests from calling through that pointer.
        setZemfOs(nullptr);
        FSStorageC::shutDown();
        ProgramTest::TearDown();
    }

    // Snapshot of one word as the OS returns it. The unit type starts at -1, which none of the
    // tests expects, so an unfilled field does not pass for a real one.
    struct WordS {
        std::string text;
        bool isText = false;
        double value = 0.0;
        std::int32_t unitType = -1;
        std::uint8_t flag = 0;
    };
    // Reads a word through the OS call. A failed read is reported as a test failure but still
    // returns the defaults, so the caller goes on.
    static WordS word(std::uint16_t i_id)
    {
        WordS word;
        const char* pText = nullptr;
        double display = 0.0;
        EXPECT_EQ(RC_OK, olmetGetTempValue(i_id, &pText, &display, &word.value, &word.unitType, &word.flag));
        word.isText = pText != nullptr;
        // A number word has no text pointer, and a std::string must not be built from null. As a
        // result text() gives "" for a number word as well as for an empty text.
        word.text = pText != nullptr ? pText : "";
        return word;
    }
    static std::string text(std::uint16_t i_id) { return word(i_id).text; }
    static double value(std::uint16_t i_id) { return word(i_id).value; }
};

TEST_F(DataWordPublishing, TextWordsLoseSignBlanksAndZerosOnlyForZemf)
{
    // Zemf drops one sign, leading blanks and leading zeros, but never the last character:
    // "-012.5" becomes "12.5", "+000" keeps one "0", and a lone "-" stays. FRT must return the
    // input unchanged.
    const struct {
        const char* in;
        const char* zemf;
    } cases[] = {{"-012.5", "12.5"}, {"  007", "7"}, {"+000", "0"}, {"-", "-"}, {"ABC", "ABC"}, {"0", "0"}, {"", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(0, setTextWord(11, c.in, ZEMF));
        EXPECT_EQ(c.zemf, text(11)) << c.in;
        EXPECT_EQ(0, word(11).unitType);
        // Writes over the stripped text in the same word, so the FRT result cannot come from the
        // Zemf pass.
        EXPECT_EQ(0, setTextWord(11, c.in, FRT));
        EXPECT_EQ(c.in, text(11));
    }
    EXPECT_EQ(2, setTextWord(11, "ABCDEFGHIJKLMNOPQR", FRT)) << "18 characters do not fit a word";
}

TEST_F(DataWordPublishing, ZemfNumberWordsKeepTheUnsetValueAndAngleWordsCarryTheAngleFlag)
{
    // The two numbers after the value are the unit types for FRT and for Zemf, in that order: with
    // 4 and 5, the word carries 4 here and 5 in the Zemf write below.
    EXPECT_EQ(0, setNumberWord(81, HUGE_VAL, 4, 5, FRT));
    // HUGE_VAL marks an unset number. The negated less-than is true for it and false for any
    // finite value.
    EXPECT_FALSE(value(81) < HUGE_VAL);
    EXPECT_EQ(4, word(81).unitType);
    // Unset, not 0: the OS formatter leaves the word out.
    EXPECT_EQ(0, setNumberWord(81, HUGE_VAL, 4, 5, ZEMF));
    EXPECT_FALSE(value(81) < HUGE_VAL);
    EXPECT_EQ(5, word(81).unitType);

    // A cleared word 1004 holds no number.
    EXPECT_EQ(0, setNumberWord(21, 1.0, 4, 1, ZEMF));
    // 255 is the flag of a word that has no angle flag to carry.
    EXPECT_EQ(255, word(21).flag);
    ASSERT_EQ(0, setNumberWord(1004, 50, 4, 4, FRT));
    EXPECT_EQ(0, setNumberWord(21, 1.0, 4, 1, ZEMF));
    // A Zemf angle word takes its flag from the number in word 1004 at the moment it is written,
    // so 1004 has to be published before the angles.
    EXPECT_EQ(50, word(21).flag);
    EXPECT_EQ(1, word(21).unitType);
    EXPECT_EQ(0, setNumberWord(31, 1.0, 4, 2, ZEMF));
    EXPECT_EQ(255, word(31).flag) << "a distance word";
    // Word 1004 can fail to hold a number in two ways, by being a text or by being an unset
    // number. Both must give 255, not the 50 of the earlier write.
    for (const bool bText : {true, false}) {
        ASSERT_EQ(0, bText ? setTextWord(1004, "x", FRT) : setNumberWord(1004, HUGE_VAL, 4, 4, FRT));
        EXPECT_EQ(0, setNumberWord(21, 1.0, 4, 1, ZEMF));
        EXPECT_EQ(255, word(21).flag) << "word 1004 holds no number";
    }
    EXPECT_EQ(0, setNumberWord(21, 1.0, 4, 1, FRT));
    EXPECT_EQ(255, word(21).flag);
}

TEST_F(DataWordPublishing, AnglesSplitIntoDegreesMinutesAndSecondsWithTheirCarries)
{
    // The angle in radians, from its sign, degrees, minutes and seconds.
    auto rad = [](double i_sign, double i_d, double i_m, double i_s) {
        // The sign multiplies the whole sum, not the degrees alone; otherwise -0° 30' would come
        // out positive.
        return i_sign * (i_d + i_m / 60.0 + i_s / 3600.0) * 3.14159265358979 / 180.0;
    };
    // The first case must carry all the way: 59.9999 seconds become 60, the minutes 60 and the
    // degrees 360, which wraps to 0 0 0. 59.6 seconds stay as they are, so the split does not
    // round to whole seconds. For -0.5 degrees the degrees are -1e-15, because a plain 0 would
    // lose the sign.
    const struct {
        double angle;
        double degrees;
        double minutes;
        double seconds;
    } cases[] = {
        {rad(1, 359, 59, 59.9999), 0, 0, 0}, {rad(1, 12, 30, 59), 12, 30, 59},
        {rad(1, 108, 0, 0.44), 108, 0, 0.44}, {rad(1, 12, 30, 59.6), 12, 30, 59.6},
        {rad(1, 12, 30, 0), 12, 30, 0},       {rad(-1, 0, 30, 0), -1e-15, 30, 0},
        {rad(-1, 12, 30, 0), -12, 30, 0},    {0.0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        double d = 0;
        double m = 0;
        double s = 0;
        splitAngleDms(c.angle, &d, &m, &s);
        // This comparison allows only a few units in the last place, so 0 does not pass for
        // -1e-15.
        EXPECT_DOUBLE_EQ(c.degrees, d) << c.angle;
        EXPECT_DOUBLE_EQ(c.minutes, m) << c.angle;
        // The way through radians costs some digits, hence a tolerance. It is still too tight for
        // 59.9999 or -0.0001 to pass as 0, so a carried value must really be snapped.
        EXPECT_NEAR(c.seconds, s, 1e-6) << c.angle;
    }
    double d = 0;
    double m = 0;
    double s = 0;
    splitAngleDms(HUGE_VAL, &d, &m, &s);
    // All three parts must be unset; one finite part makes the condition true and fails the test.
    EXPECT_FALSE(d < HUGE_VAL || m < HUGE_VAL || s < HUGE_VAL);
}

TEST_F(DataWordPublishing, DateTimeAndCounterWords)
{
    const DateTimeC stamp(2001, 3, 5, 10, 20, 30);
    EXPECT_EQ(0, publishDateTimeWords(&stamp, FRT));
    // Seconds, minutes, hours, day, month, the year within its century (2001 gives 1) and the full
    // year, paired by index with the ids below, which skip 113.
    const std::vector<double> expected = {30, 20, 10, 5, 3, 1, 2001};
    const std::uint16_t ids[] = {111, 112, 114, 121, 122, 123, 124};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(expected[i], value(ids[i])) << ids[i];
        EXPECT_EQ(3, word(ids[i]).unitType);
    }
    // A default-constructed time is invalid yet still published: the call returns 0 and the word
    // holds -32768. Only a null pointer is refused, with 10.
    const DateTimeC invalid;
    EXPECT_EQ(0, publishDateTimeWords(&invalid, FRT));
    EXPECT_DOUBLE_EQ(-32768.0, value(111));
    EXPECT_EQ(10, publishDateTimeWords(nullptr, FRT));

    EXPECT_EQ(0, publishCounterWords(7, 9, ZEMF));
    EXPECT_DOUBLE_EQ(7, value(311));
    EXPECT_DOUBLE_EQ(9, value(312));
}

TEST_F(DataWordPublishing, CorrectionsTextOfPpmAndPrismConstant)
{
    FSCorrectionsC corrections;
    corrections.setPpm(12.0);
    corrections.setPrismConstant(-0.0344);
    // Makes a second addition visible: word 59 would then read 15 instead of 12.
    corrections.setValue(10, 3.0);
    // Word 51 joins two signed fields, the ppm padded to four digits and the prism constant times
    // 1000 padded to three: 12 gives "+0012", and -0.0344 gives -34.4, rounded to "-034".
    EXPECT_EQ(0, publishCorrectionsWords(&corrections, FRT));
    EXPECT_EQ("+0012-034", text(51));
    // 522 is the ppm in force, the individual ppm (525) already in it.
    EXPECT_DOUBLE_EQ(12.0, value(59));

    // The sign comes from the rounded number: -0.4 rounds to 0 and must read "+0000", not "-0000".
    corrections.setPpm(-0.4);
    corrections.setPrismConstant(0.0);
    EXPECT_EQ(0, publishCorrectionsWords(&corrections, ZEMF));
    EXPECT_EQ("+0000+000", text(51));
    corrections.setPpm(-0.6);
    EXPECT_EQ(0, publishCorrectionsWords(&corrections, ZEMF));
    EXPECT_EQ("-0001+000", text(51)) << "rounds to -1: keeps its sign";

    // A text longer than a word fails the write and ends the publisher.
    ASSERT_EQ(0, setNumberWord(58, 1.0, 4, 4, FRT));
    // The four digits are a minimum width, not a limit, so 1e30 produces a text far too long for a
    // word. The 2 of the text write comes back as the publisher's own result.
    corrections.setPpm(1e30);
    EXPECT_EQ(2, publishCorrectionsWords(&corrections, FRT));
    EXPECT_DOUBLE_EQ(1.0, value(58)) << "the words after 51 are not written";
    EXPECT_EQ(10, publishCorrectionsWords(nullptr, FRT));
}

TEST_F(DataWordPublishing, MeasurementFlagsAndCoordinateWords)
{
    FSMeasurementC measurement;
    measurement.setPtId("P1");
    measurement.setHz(1.0);
    EXPECT_EQ(0, publishMeasurementWords(&measurement, FRT, false));
    // Without flag 178 word 1004 is 3; with it, further down, 50. Words 321 and 322 change along
    // with it.
    EXPECT_DOUBLE_EQ(3, value(1004));
    EXPECT_EQ("0", text(321));
    EXPECT_EQ("3", text(322));
    EXPECT_EQ(".", text(341));
    EXPECT_EQ("P1", text(11));
    // The record has no coordinates, so these words must be unset in this mode too.
    for (const std::uint16_t id : {81, 82, 83}) {
        EXPECT_FALSE(value(id) < HUGE_VAL) << id;
    }

    measurement.setCorrFlag178(true);
    EXPECT_EQ(0, publishMeasurementWords(&measurement, ZEMF, false));
    EXPECT_DOUBLE_EQ(50, value(1004));
    EXPECT_EQ("3", text(321));
    EXPECT_EQ("2", text(322));
    // The FRT call before left 3 in word 1004. A flag of 50 therefore shows that the publisher
    // writes 1004 ahead of the angle words within the same call.
    EXPECT_EQ(50, word(21).flag) << "the record's own angle flag";
    EXPECT_EQ(50, word(22).flag);
    for (const std::uint16_t id : {81, 82, 83}) {
        EXPECT_FALSE(value(id) < HUGE_VAL) << "no coordinates, not 0: " << id;
    }
    EXPECT_DOUBLE_EQ(57.0, value(911)) << "Hz split: the whole degrees of 1 rad";
    EXPECT_EQ("Hz right", text(635));
    measurement.setCorrFlag171(true);
    EXPECT_EQ(0, publishMeasurementWords(&measurement, FRT, false));
    EXPECT_EQ("Hz left", text(635));
}

// The Hz direction text is narrowed once and kept: it must still follow a
// package loaded later, with a text of the same length or without the text.
TEST_F(DataWordPublishing, HzDirectionTextFollowsThePackage)
{
    auto hzText = [](bool i_bLeft, unsigned i_size = 32) {
        char text[32];
        // Filling the buffer first makes a missing write or terminator show up as "x" characters
        // instead of passing for an empty text.
        std::fill(std::begin(text), std::end(text), 'x');
        getHzDirectionText(text, i_size, i_bLeft);
        return std::string(text);
    };
    EXPECT_EQ("Hz right", hzText(false));
    EXPECT_EQ("Hz left", hzText(true));
    // "Hz right" has 8 characters and needs 9 with its terminator. With 8 the result is empty
    // rather than cut short.
    EXPECT_EQ("", hzText(false, 8)) << "no room for the terminator: no text";
    EXPECT_EQ("Hz right", hzText(false, 9));

    support::PackageBuilder renamed;
    // "Hz rite!" is as long as "Hz right", so a kept text checked by length alone would be found
    // stale here.
    renamed.addText(1822, "Hz rite!").addText(1823, "Hz gauche");
    loadPackage(renamed);
    EXPECT_EQ("Hz rite!", hzText(false));
    EXPECT_EQ("Hz gauche", hzText(true));

    support::PackageBuilder without;
    without.addText(1823, "Hz gauche");
    loadPackage(without);
    // Text 1822 is gone from this package: the answer must be empty, not the text kept from the
    // package before, while 1823 still resolves.
    EXPECT_EQ("", hzText(false));
    EXPECT_EQ("Hz gauche", hzText(true));
}

TEST_F(DataWordPublishing, ZemfMeasurementSetsTheHzDirectionOfItsRecording)
{
    FSMeasurementC measurement;
    measurement.setCorrFlag171(true);
    // Starts from the opposite of what the record will set, so both an untouched and a changed
    // setting can be told apart.
    ASSERT_EQ(RC_OK, olmetSetSysShort(171, 1));
    EXPECT_EQ(0, publishMeasurementWords(&measurement, FRT, true));
    std::int16_t direction = -1;
    ASSERT_EQ(RC_OK, olmetGetSysShort(171, &direction));
    EXPECT_EQ(1, direction) << "FRT mode leaves the setting";

    // Only Zemf mode combined with the last argument true writes setting 171, and with the flag
    // inverted: flag 171 on gives 0, off gives 1.
    EXPECT_EQ(0, publishMeasurementWords(&measurement, ZEMF, true));
    ASSERT_EQ(RC_OK, olmetGetSysShort(171, &direction));
    EXPECT_EQ(0, direction);
    measurement.setCorrFlag171(false);
    EXPECT_EQ(0, publishMeasurementWords(&measurement, ZEMF, true));
    ASSERT_EQ(RC_OK, olmetGetSysShort(171, &direction));
    EXPECT_EQ(1, direction);
}

// A format gets Hz as the record counted it, whatever the Hz direction is
// set to at the export: a counter-clockwise record's 1 rad goes out as
// 2 pi - 1 rad in word 21 and in its split, as its direction text, Pomu and
// the page have it. The Zemf formatter turns word 21 itself by the
// direction the record sets, so it gets the reading.
TEST_F(DataWordPublishing, FrtHzIsCountedAsTheRecordWasTaken)
{
    const double reading = 1.0;
    // 2 pi - 1 is 5.28319 rad or 302.704 degrees, thus 302 degrees 42 minutes; the reading itself
    // is 57.296 degrees, or 57 degrees 17 minutes. These are the values expected in words 911 and
    // 912.
    const double turned = 2.0 * std::acos(-1.0) - reading;
    for (const bool bClockwise : {true, false}) {
        // Both settings must give the same result, since the record's own flag decides and not the
        // current setting.
        for (const std::int16_t setting : {0, 1}) {
            ASSERT_EQ(RC_OK, olmetSetSysShort(171, setting));
            FSMeasurementC measurement;
            measurement.setHz(reading);
            measurement.setCorrFlag171(bClockwise);
            ASSERT_EQ(0, publishMeasurementWords(&measurement, FRT, false));
            const double expected = bClockwise ? reading : turned;
            EXPECT_DOUBLE_EQ(expected, value(21)) << bClockwise << setting;
            EXPECT_DOUBLE_EQ(bClockwise ? 57.0 : 302.0, value(911)) << bClockwise << setting;
            EXPECT_DOUBLE_EQ(bClockwise ? 17.0 : 42.0, value(912)) << bClockwise << setting;
            ASSERT_EQ(0, publishMeasurementWords(&measurement, ZEMF, false));
            EXPECT_DOUBLE_EQ(reading, value(21)) << bClockwise << setting;
        }
    }
    // Flag 171 is off by default, so this record counts counter-clockwise and does go through the
    // turn. 2 pi - 0 has to come out as exactly 0.
    FSMeasurementC zero;
    zero.setHz(0.0);
    ASSERT_EQ(0, publishMeasurementWords(&zero, FRT, false));
    EXPECT_EQ(0.0, value(21)) << "north stays 0, not a full circle";
}

// The traverse stores the clockwise reading and no direction; its pages and
// the data manager show it as the setting counts it, and so does a format:
// a side shot and an observation go out as 2 pi - Hz under counter-clockwise
// counting, in word 21 and its split, reduced and adjusted directions (the
// difference flag) as well, as their page shows them; the Zemf formatter
// turns word 21 itself.
TEST_F(DataWordPublishing, TraverseObservationsGoOutAsTheSettingCountsThem)
{
    const double reading = 1.0;
    const double turned = 2.0 * std::acos(-1.0) - reading;
    // Type 72 publishes a side shot, which has no difference flag and ignores that argument; any
    // other type publishes an observation. Each call builds a fresh record, so no state passes
    // between modes.
    const auto publishAs = [reading](int i_type, bool i_bDifference, std::uint8_t i_mode) {
        if (i_type == 72) {
            FSTrvSideShotMeasC shot;
            shot.setHz(reading);
            return publishTrvSideShotMeasWords(&shot, i_mode);
        }
        FSTrvMeasC observation;
        observation.setHz(reading);
        observation.setIsDifference(i_bDifference);
        return publishTrvMeasWords(&observation, i_mode);
    };
    const struct {
        int type;
        bool difference;
        std::int16_t setting;
        double frt;
        double degrees;
    } cases[] = {
        {72, false, 0, reading, 57.0}, {72, false, 1, turned, 302.0}, {71, false, 0, reading, 57.0},
        {71, false, 1, turned, 302.0}, {71, true, 0, reading, 57.0},  {71, true, 1, turned, 302.0},
    };
    // Here the setting decides, unlike for measurement records: 0 keeps the reading and 1 turns
    // it, with or without the difference flag. In Zemf mode the reading must stay unturned under
    // both settings.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " difference " << c.difference << " 171 = "
                                        << c.setting);
        ASSERT_EQ(RC_OK, olmetSetSysShort(171, c.setting));
        ASSERT_EQ(0, publishAs(c.type, c.difference, FRT));
        EXPECT_DOUBLE_EQ(c.frt, value(21));
        EXPECT_DOUBLE_EQ(c.degrees, value(911));
        ASSERT_EQ(0, publishAs(c.type, c.difference, ZEMF));
        EXPECT_DOUBLE_EQ(reading, value(21));
    }
    ASSERT_EQ(RC_OK, olmetSetSysShort(171, 1));
    FSTrvSideShotMeasC north;
    north.setHz(0.0);
    ASSERT_EQ(0, publishTrvSideShotMeasWords(&north, FRT));
    EXPECT_EQ(0.0, value(21)) << "north stays 0, not a full circle";
    FSTrvMeasC backSight;
    backSight.setHz(0.0);
    backSight.setIsDifference(true);
    ASSERT_EQ(0, publishTrvMeasWords(&backSight, FRT));
    EXPECT_EQ(0.0, value(21)) << "the back sight's own direction stays 0";
    // Turning an unset Hz would give 2 pi minus infinity, which is below HUGE_VAL and would look
    // like a number.
    FSTrvSideShotMeasC unset;
    ASSERT_EQ(0, publishTrvSideShotMeasWords(&unset, FRT));
    EXPECT_FALSE(value(21) < HUGE_VAL) << "an unset Hz stays unset";
}

TEST_F(DataWordPublishing, StationIdWordDependsOnTheReader)
{
    FSStationC station;
    station.setPtId("S1");
    // Both candidate words are primed, so the test sees which one is written and also that the
    // other is left alone.
    ASSERT_EQ(0, setTextWord(11, "old", FRT));
    ASSERT_EQ(0, setTextWord(16, "old", FRT));
    EXPECT_EQ(0, publishStationWords(&station, ZEMF));
    EXPECT_EQ("S1", text(11));
    EXPECT_EQ("old", text(16));
    // The Zemf call has overwritten word 11, so it is primed again; word 16 still holds "old".
    ASSERT_EQ(0, setTextWord(11, "old", FRT));
    EXPECT_EQ(0, publishStationWords(&station, FRT));
    EXPECT_EQ("S1", text(16));
    EXPECT_EQ("old", text(11));
}

TEST_F(DataWordPublishing, ComputedTextsOfOrientationTraverseAndStakeout)
{
    FSOrientationResultC orientation;
    orientation.setFace(false);
    EXPECT_EQ(0, publishOrientationResultWords(&orientation, FRT));
    EXPECT_EQ("II", text(619));
    orientation.setFace(true);
    EXPECT_EQ(0, publishOrientationResultWords(&orientation, FRT));
    EXPECT_EQ("I", text(619));

    FSTrvMeasC traverse;
    traverse.setMeasType(3);
    EXPECT_EQ(0, publishTrvMeasWords(&traverse, FRT));
    EXPECT_EQ("Manual", text(273));
    EXPECT_EQ("AngleVal", text(40));

    // The stake-out point leaves word 670 as the last known point left it.
    FSOriTargetC target;
    // The target has to be published before the stake-out point, as word 670 is expected to
    // survive the second call.
    target.setCode("BACK");
    EXPECT_EQ(0, publishOriTargetWords(&target, FRT));
    FSStakeoutPointC stakeout;
    stakeout.setPtId("SO");
    EXPECT_EQ(0, publishStakeoutPointWords(&stakeout, FRT));
    EXPECT_EQ("SO", text(666));
    EXPECT_EQ("BACK", text(670));

    FSAreaResultC area;
    // Word 600 keeps the sign of the first value, while word 540 is the absolute product of the
    // two: -2 times 3 gives 6.
    area.setValue1(-2.0);
    area.setValue3(3.0);
    // The simulated OS keeps every word the publishers write, those beyond
    // 1023 among them.
    EXPECT_EQ(0, publishAreaResultWords(&area, FRT));
    EXPECT_DOUBLE_EQ(-2.0, value(600));
    EXPECT_DOUBLE_EQ(6.0, value(540)) << "volumes are absolute";
}

TEST_F(DataWordPublishing, EveryPublisherWritesItsTableOrAnswersTenForNoRecord)
{
    // The simulated OS keeps words up to 2069: the arc's, the road start's
    // and COGO's input records are written whole, as every other.
    const struct {
        const char* name;
        // Publishers take different record types, so each is wrapped in a lambda without captures,
        // which converts to this common pointer. It passes either null or a default-constructed
        // record.
        std::int16_t (*publish)(bool i_bNull);
        std::int16_t expected;
        // A word the publisher must overwrite, or 0 to skip that check.
        std::uint16_t firstWord;
    } publishers[] = {
#define PUB(fn, RecordT, expected, first) \
    {#fn, [](bool n) { RecordT r; return fn(n ? nullptr : &r, FRT); }, expected, first}
        PUB(publishFstPointWords, FSFstPointC, 0, 666),
        PUB(publishFstResultWords, FSFstResultC, 0, 613),
        PUB(publishFstResidualWords, FSFstResidualC, 0, 628),
        PUB(publishOriResidualWords, FSOriResidualC, 0, 628),
        PUB(publishCodeAttributesWords, FSCodeAttributesC, 0, 642),
        PUB(publishCodeRecordWords, FSCodeC, 0, 661),
        PUB(publishCodeExtWords, FSCodeExtC, 0, 11),
        PUB(publishStakeoutResultWords, FSStakeoutResultC, 0, 639),
        PUB(publishRemoteHeightResultWords, FSRemoteHeightResultC, 0, 636),
        PUB(publishMissingLineResultWords, FSMissingLineResultC, 0, 539),
        PUB(publishApplResultWords, FSApplResultC, 0, 570),
        PUB(publishRefLinePointWords, FSRefLinePointC, 0, 666),
        PUB(publishRliLineWords, FSRliLineC, 0, 674),
        PUB(publishRliOffsetWords, FSRliOffsetC, 0, 11),
        PUB(publishRarRadiusWords, FSRarRadiusC, 0, 0),
        PUB(publishRarResultWords, FSRarResultC, 0, 104),
        PUB(publishRarStakePtWords, FSRarStakePtC, 0, 277),
        PUB(publishRliResultWords, FSRliResultC, 0, 691),
        PUB(publishRoadStartChainageWords, FSRoadStartChainageC, 0, 3),
        PUB(publishRoadStakeResultWords, FSRoadStakeResultC, 0, 11),
        PUB(publishCogoInverseWords, FSCogoInverseC, 0, 59),
        PUB(publishCogoPointXYWords, FSCogoPointXYC, 0, 274),
        PUB(publishCogo2PointXYWords, FSCogo2PointXYC, 0, 274),
        PUB(publishCogoDistOffsetWords, FSCogoDistOffsetC, 0, 65),
        PUB(publishCogoStakeoutWords, FSCogoStakeoutC, 0, 11),
        PUB(publishCogoTraverseInWords, FSCogoTraverseInC, 0, 0),
        PUB(publishHgtPointWords, FSHgtPointC, 0, 666),
        PUB(publishHgtResultWords, FSHgtResultC, 0, 614),
        PUB(publishHgtResidualWords, FSHgtResidualC, 0, 628),
        PUB(publishHiddenPointTargetWords, FSHiddenPointTargetC, 0, 666),
        PUB(publishRoadElementWords, FSRoadElementC, 0, 11),
        PUB(publishRoadStakeoutResultWords, FSRoadStakeoutResultC, 0, 666),
        PUB(publishRoadCrossResultWords, FSRoadCrossResultC, 0, 11),
        PUB(publishTrvInformationWords, FSTrvInformationC, 0, 211),
        PUB(publishTrvClosureResultWords, FSTrvClosureResultC, 0, 211),
        PUB(publishTrvStationInfoWords, FSTrvStationInfoC, 0, 211),
        PUB(publishTrvSideShotMeasWords, FSTrvSideShotMeasC, 0, 211),
        PUB(publishFixedPointWords, FSFixedPointC, 0, 11),
        PUB(publishCodeWords, FSCodeListEntryC, 0, 661),
#undef PUB
    };
    for (const auto& p : publishers) {
        EXPECT_EQ(10, p.publish(true)) << p.name;
        if (p.firstWord != 0) {
            // Primed after the null call, so only the publishing call below can replace "old". A
            // number written there passes too, as text() then gives "".
            ASSERT_EQ(0, setTextWord(p.firstWord, "old", FRT));
        }
        EXPECT_EQ(p.expected, p.publish(false)) << p.name;
        if (p.firstWord != 0) {
            EXPECT_NE("old", text(p.firstWord)) << p.name << " writes its first word";
        }
    }
    FSJobInfoC job;
    job.setJobName("J1");
    // System value 12 is the source of word 214: FRT gets it as the text "4711", Zemf as the
    // number.
    ASSERT_EQ(RC_OK, olmetSetSysDouble(12, 4711.0, 0));
    EXPECT_EQ(0, publishJobWords(&job, FRT, 3, 4));
    EXPECT_EQ("J1", text(211));
    EXPECT_EQ("4711", text(214)) << "FRT: the instrument number as a text";
    EXPECT_DOUBLE_EQ(4.0, value(312));
    EXPECT_EQ(0, publishJobWords(&job, ZEMF, 3, 4));
    EXPECT_DOUBLE_EQ(4711.0, value(214));
}

// Sees what the OS's block selection and formatter are handed.
struct ZemfOsDouble {
    // The OS hooks are plain function pointers with no context argument, so what they see is
    // collected in static storage. It outlives a test and has to be cleared before use.
    static inline std::vector<std::string> s_seen;
    static RcT select(const char* i_pName)
    {
        // Records the name and then declines, which the caller reports as 5. A result of 5 thus
        // means that the OS was reached.
        s_seen.emplace_back(i_pName);
        return RC_NOT_IMPL;
    }
    static RcT format(const char* i_pTemplate, std::uint16_t i_capacity, char* /*o_pLine*/)
    {
        // Keeps the template together with the capacity and leaves the line buffer unwritten, so
        // the test checks only what was handed over.
        s_seen.push_back(std::string(i_pTemplate) + " @" + std::to_string(i_capacity));
        return RC_NOT_IMPL;
    }
};

TEST_F(DataWordPublishing, OutputBlockNamesAndBuiltinTemplatesGoToTheOs)
{
    // Only the address is handed to setZemfOs, so the table must live as long as calls are made
    // through it.
    const ZemfOsS os{ZemfOsDouble::select, ZemfOsDouble::format};
    setZemfOs(&os);
    ZemfOsDouble::s_seen.clear();
    ASSERT_EQ(RC_OK, olmetSetSysShort(135, 0));
    EXPECT_EQ(5, selectOutputBlock(101));
    EXPECT_EQ(5, selectOutputBlock(105));
    EXPECT_EQ(5, selectOutputBlock(0));
    // An unknown block gives 10 without asking the OS: five selections are made, but only four
    // names are expected below.
    EXPECT_EQ(10, selectOutputBlock(23));
    // Setting 135 ends up as the digit in the block name: "0" for the first two names, "2" for
    // "#Meas2#". Block 0 gives "#----#" with no digit.
    ASSERT_EQ(RC_OK, olmetSetSysShort(135, 2));
    EXPECT_EQ(5, selectOutputBlock(10));
    EXPECT_EQ((std::vector<std::string>{"#Measured Chainage &Offset0#", "#Entered Spiral Parameters0#", "#----#",
                                        "#Meas2#"}),
              ZemfOsDouble::s_seen);

    ZemfOsDouble::s_seen.clear();
    ASSERT_EQ(RC_OK, olmetSetSysShort(135, 1));
    char line[2024];
    EXPECT_EQ(5, formatBuiltinZemf(line, sizeof(line), 10, 1));
    // An unknown template is refused with 10 before the formatter is called, so a single entry is
    // seen.
    EXPECT_EQ(10, formatBuiltinZemf(line, sizeof(line), 11, 1));
    // An ASSERT, because the next line indexes the first entry and must not run on an empty list.
    ASSERT_EQ(1U, ZemfOsDouble::s_seen.size());
    EXPECT_EQ("(\"\",\"Zemf\"),ST196^1,ST139^1,ID11,ID21,ID22,ID31,ID81,ID82,ID83,ID87 @2024", ZemfOsDouble::s_seen[0]);
}

} // namespace
