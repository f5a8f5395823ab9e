// The common functions of the programs over the simulated instrument OS.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "appl/com/com_func.h"
#include "lib_fld/fs_item.h"
#include "lib_mmi/adget.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "quarlo/poolsim.h"
#include "simcore/sim_fixture.h"
#include "support/package_builder.h"

namespace {

// Calls the common functions on the simulated instrument and reads the effect back from its status
// values, texts and clock. The helpers set and read values by number; loadTexts() must run before
// a test that looks up texts. A test that provokes a reported failure has to collect it with
// takeAssertFailures(), because TearDown() demands a count of zero. Only the timed wait runs on
// the worker thread, since the test itself has to move the time on meanwhile.
class CommonFunctions : public simtest::SimTest {
protected:
    void TearDown() override
    {
        // Puts back a mask that a test has narrowed, so it doesn't reach the next one.
        olmetSetEventMask(OLMET_MASK_ALL);
        // Checked before the texts are dropped, as dropping them raises a report of its own that
        // would be counted here.
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        if (!m_package.empty()) {
            // Dropping the texts is reported as an empty description.
            MmiC::loadUIDescription(nullptr, 0);
            plat::resetAssertFailures();
        }
        SimTest::TearDown();
    }

    // Every text id that a lookup may give holds "T<id>".
    void loadTexts(std::initializer_list<int> i_ids)
    {
        // The text names its own id, so a result such as "T94" shows which id was looked up and
        // not merely that some text came back.
        support::PackageBuilder builder;
        for (const int id : i_ids) {
            builder.addText(static_cast<std::uint16_t>(id), std::string("T") + std::to_string(id));
        }
        m_package = builder.build();
        MmiC::loadUIDescription(m_package.data(), static_cast<std::uint32_t>(m_package.size()));
    }

    // Reads and clears the count in one go, so that each expected failure is checked where it
    // arises and doesn't add to the next check.
    static int takeAssertFailures()
    {
        const int failures = plat::assertFailures();
        plat::resetAssertFailures();
        return failures;
    }

    static std::int16_t status(std::uint16_t i_id)
    {
        std::int16_t value = -1;
        EXPECT_EQ(RC_OK, olmetGetSysShort(i_id, &value));
        return value;
    }
    static void setStatus(std::uint16_t i_id, std::int16_t i_value) { ASSERT_EQ(RC_OK, olmetSetSysShort(i_id, i_value)); }
    // Sets the flag in the pool entry itself and keeps its other flags. Later writes to the value
    // then fail until the flag is cleared.
    static void lockStatus(std::uint16_t i_id)
    {
        StaPoolSimC::getInstance()->getEntry(i_id)->flags |= StaPoolSimC::FLAG_READ_ONLY;
    }
    // Returns the internal value, not the one prepared for display, so the expectations don't
    // depend on display units.
    static double value(std::uint16_t i_id)
    {
        double display = 0.0;
        double internal = 0.0;
        EXPECT_EQ(RC_OK, olmetGetSysDouble(i_id, 23, &display, &internal));
        return internal;
    }
    static void setValue(std::uint16_t i_id, double i_value) { ASSERT_EQ(RC_OK, olmetSetSysDouble(i_id, i_value, 0)); }

    static std::string text(const WStringC& i_string)
    {
        char buffer[WStringC::MAXLEN + 1] = {};
        EXPECT_TRUE(i_string.getString(buffer, sizeof buffer));
        return buffer;
    }

    // Being non-empty also tells TearDown() that a description was loaded and has to be dropped.
    std::vector<std::uint8_t> m_package;
};

// Ten arc seconds are about 0.0000485 rad. The rows close in on the edges: 0.0000465 gives class 1
// and 0.0000466 class 2, while 0.0000504 is outside again. A much finer accuracy, 0.0000100, is
// class 1 too, so this is a band and not a threshold.
TEST_F(CommonFunctions, InstrumentClassIsTwoOnlyStrictlyInsideTheTenSecondBand)
{
    const struct {
        double accuracy;
        short expected;
    } cases[] = {{0.0000485, 2}, {0.0000504, 1}, {0.0000465, 1}, {0.0000466, 2}, {0.0000100, 1}};
    for (const auto& c : cases) {
        setValue(20, c.accuracy);
        EXPECT_EQ(c.expected, getInstrumentClass()) << c.accuracy;
    }
}

TEST_F(CommonFunctions, EdmModeAndPrismTypeTextsComeFromTheirTables)
{
    loadTexts({4, 5, 6, 7, 8, 9, 10, 11, 72, 73, 74, 75, 76, 77, 78, 79, 80});
    // The index is the mode: mode 7 gives "T78" as its name and "T72" as its kind. Mode 8 has kind
    // text 73, like the prism modes, although isEdmMode6to9() is true for it; the two functions
    // can't stand in for each other.
    const int modeTexts[] = {74, 75, 74, 74, 76, 76, 80, 78, 76, 79, 77};
    const int kindTexts[] = {73, 73, 73, 73, 73, 73, 72, 72, 73, 72, 73};
    for (short mode = 0; mode <= 10; ++mode) {
        EXPECT_EQ("T" + std::to_string(modeTexts[mode]), text(getEdmModeText(mode))) << mode;
        EXPECT_EQ("T" + std::to_string(kindTexts[mode]), text(getEdmKindText(mode))) << mode;
    }
    const int prismTexts[] = {10, 4, 5, 7, 8, 9, 6, 11};
    for (short type = 0; type <= 7; ++type) {
        EXPECT_EQ("T" + std::to_string(prismTexts[type]), text(getPrismTypeText(type))) << type;
    }

    // -1 stands for the current mode and type.
    setStatus(161, 9);
    // Status 161 supplies the mode and 130 the prism type when no argument is given: mode 9 leads
    // to "T79" and "T72", type 6 to "T6".
    setStatus(130, 6);
    EXPECT_EQ("T79", text(getEdmModeText()));
    EXPECT_EQ("T72", text(getEdmKindText()));
    EXPECT_EQ("T6", text(getPrismTypeText()));

    // Beyond the tables: empty and reported, except the kind, which is
    // reflectorless.
    EXPECT_EQ("", text(getEdmModeText(11)));
    EXPECT_EQ(1, takeAssertFailures());
    EXPECT_EQ("T72", text(getEdmKindText(11)));
    EXPECT_EQ(0, takeAssertFailures());
    EXPECT_EQ("", text(getPrismTypeText(8)));
    EXPECT_EQ(1, takeAssertFailures());
}

TEST_F(CommonFunctions, ReflectorlessModesAreSixToNine)
{
    for (short mode = 0; mode <= 10; ++mode) {
        EXPECT_EQ(mode >= 6 && mode <= 9, isEdmMode6to9(mode)) << mode;
    }
    EXPECT_FALSE(isEdmMode6to9(11));
    EXPECT_EQ(1, takeAssertFailures());

    // The rows tell the two checks apart: 5 passes only the second, 6 only the first, 9 both and 0
    // neither.
    const struct {
        short mode;
        bool b6to9;
        bool b5or9;
    } current[] = {{5, false, true}, {9, true, true}, {6, true, false}, {0, false, false}};
    for (const auto& c : current) {
        setStatus(161, c.mode);
        EXPECT_EQ(c.b6to9, isEdmMode6to9()) << c.mode;
        EXPECT_EQ(c.b5or9, isEdmMode5or9()) << c.mode;
    }
}

TEST_F(CommonFunctions, PrismTypeIsFittedToTheEdmMode)
{
    // A type that suits the mode stays, another is replaced by the mode's own: in mode 10 type 1
    // becomes 4 while 4 and 0 stay, in mode 7 type 3 becomes 5. Modes 11 and 12 are still within
    // this table, though getEdmModeText() and isEdmMode6to9() already report 11.
    const struct {
        short mode;
        short type;
        short fitted;
    } cases[] = {
        {10, 1, 4}, {10, 0, 0}, {10, 4, 4}, {6, 5, 1}, {6, 1, 1}, {7, 3, 5}, {9, 0, 0},
        {11, 1, 5}, {12, 5, 5}, {8, 4, 1}, {3, 7, 7}, {0, 5, 1}, {5, 6, 6},
    };
    for (const auto& c : cases) {
        setStatus(161, c.mode);
        setStatus(130, c.type);
        fitPrismTypeToEdmMode();
        EXPECT_EQ(c.fitted, status(130)) << "mode " << c.mode << " type " << c.type;
    }

    // A mode beyond the table is reported and leaves prism type 0.
    setStatus(161, 13);
    // Starts from a type other than 0, so that the 0 found afterwards must have been written by
    // the call.
    setStatus(130, 2);
    fitPrismTypeToEdmMode();
    EXPECT_EQ(0, status(130));
    EXPECT_EQ(1, takeAssertFailures());

    // A type that fits is not written at all: a locked prism type raises no
    // failed write.
    setStatus(161, 10);
    for (const short type : {4, 0}) {
        setStatus(130, type);
        // Locked only after the type is set. Even writing back the same value would now fail and
        // be counted.
        lockStatus(130);
        fitPrismTypeToEdmMode();
        EXPECT_EQ(0, takeAssertFailures()) << type;
        // Unlocks again, or setStatus() would fail in the next round.
        StaPoolSimC::getInstance()->getEntry(130)->flags &= ~StaPoolSimC::FLAG_READ_ONLY;
    }
}

TEST_F(CommonFunctions, Value422PacksBothUserPrismConstants)
{
    const struct {
        double whole;
        double second;
        double stored;
    } cases[] = {
        {-0.0344, -0.03, -344.103},
        {0.0175, 0.02, 175.002},
        {0.0, 0.0, 0.0},
        {0.0312, -0.0005, 312.10005},
        // A product that is not a whole number in binary, with no second
        // constant to cover its rest: it used to read back as -0.0995 and -9.
        {-0.0996, 0.0, -996.0},
    };
    // For the last row the whole part must be rounded, not cut. A product just short of -996 would
    // split into -995 and a fraction near 0.9999; less the mark of 0.1 and times ten, that reads
    // as a second constant of -9.
    for (const auto& c : cases) {
        ASSERT_EQ(RC_OK, encodeValue422(c.whole, c.second));
        EXPECT_NEAR(c.stored, value(422), 1e-9) << c.whole << " " << c.second;
        // Starting from HUGE_VAL makes the comparison fail if the decoding leaves an output
        // unwritten.
        double whole = HUGE_VAL;
        double second = HUGE_VAL;
        decodeValue422(&whole, &second);
        EXPECT_NEAR(c.whole, whole, 1e-12) << c.whole;
        EXPECT_NEAR(c.second, second, 1e-12) << c.second;
    }
}

// The flag picks the constant that goes into value 58: true takes the second, -0.03, and false the
// first, -0.0344.
TEST_F(CommonFunctions, UserPrismConstantAppliesOnlyToPrismTypeZero)
{
    ASSERT_EQ(RC_OK, encodeValue422(-0.0344, -0.03));
    setStatus(130, 0);
    EXPECT_EQ(RC_OK, applyUserPrismConstant(true));
    EXPECT_NEAR(-0.03, value(58), 1e-12);
    EXPECT_EQ(RC_OK, applyUserPrismConstant(false));
    EXPECT_NEAR(-0.0344, value(58), 1e-12);

    // A standard prism keeps the constant the instrument gives its type.
    setStatus(130, 2);
    // Read after the type is set, because setting the type changes value 58 by itself. The call
    // must then leave it alone although user constants are stored.
    const double typeConstant = value(58);
    EXPECT_EQ(RC_OK, applyUserPrismConstant(false));
    EXPECT_DOUBLE_EQ(typeConstant, value(58));
}

TEST_F(CommonFunctions, EdmModeSettingsFollowTheCurrentMode)
{
    ASSERT_EQ(RC_OK, encodeValue422(0.0175, 0.02));

    // Reflectorless: the reflector height goes to 0 when asked, the prism
    // type is fitted and type 0 takes the reflectorless constant.
    setStatus(161, 7);
    // Type 0 suits mode 7 and so survives the fitting; that is why the second user constant, 0.02,
    // ends up in value 58.
    setStatus(130, 0);
    setValue(87, 1.5);
    EXPECT_EQ(RC_OK, updateEdmModeSettings(true));
    EXPECT_DOUBLE_EQ(0.0, value(87));
    EXPECT_EQ(0, status(130));
    EXPECT_NEAR(0.02, value(58), 1e-12);

    // A prism mode keeps the reflector height and takes the first constant.
    setStatus(161, 2);
    // Type 0 is still set from the step before, so the first user constant, 0.0175, applies here.
    setValue(87, 1.5);
    EXPECT_EQ(RC_OK, updateEdmModeSettings(true));
    EXPECT_DOUBLE_EQ(1.5, value(87));
    EXPECT_NEAR(0.0175, value(58), 1e-12);

    // Without the reset the height stays; a fitted type other than 0 keeps
    // the constant the instrument gives that type.
    setStatus(161, 9);
    setStatus(130, 5);
    // Type 5 is set briefly just to learn its constant. The test then starts from type 3, which
    // mode 9 turns into 5, and the same constant must come back.
    const double fittedConstant = value(58);
    setStatus(130, 3);
    EXPECT_EQ(RC_OK, updateEdmModeSettings(false));
    EXPECT_DOUBLE_EQ(1.5, value(87));
    EXPECT_EQ(5, status(130));
    EXPECT_DOUBLE_EQ(fittedConstant, value(58));
}

TEST_F(CommonFunctions, StatusValueHelpers)
{
    // The probe of status 36 gives the value back.
    setStatus(36, 3);
    // The check works by a trial write, so the old value 3 has to be there again afterwards. Once
    // the value is locked the trial fails quietly: the answer is false and no failure is reported.
    EXPECT_TRUE(canSetParam36());
    EXPECT_EQ(3, status(36));
    EXPECT_FALSE(isParamLocked(36));
    lockStatus(36);
    EXPECT_FALSE(canSetParam36());
    EXPECT_TRUE(isParamLocked(36));
    EXPECT_EQ(0, takeAssertFailures());

    // Both start from values other than 0, so that the clearing is visible.
    setStatus(216, 1);
    setStatus(217, 2);
    EXPECT_EQ(RC_OK, clearParams216and217());
    EXPECT_EQ(0, status(216));
    EXPECT_EQ(0, status(217));
}

// The sign and the leading zeros go: "+0012" becomes "12" and "007" becomes "7". Status 185 is
// tried at 1 and at 0, since a function that left it at a fixed value would pass only one of the
// two.
TEST_F(CommonFunctions, PointIdTextIsNormalisedAndItsAutomaticSwitchRestored)
{
    ASSERT_EQ(RC_OK, olmetSetSysString(11, "+0012"));
    setStatus(185, 1);
    EXPECT_EQ(RC_OK, normalizeNumericTextParam(11));
    char id[18] = {};
    ASSERT_EQ(RC_OK, olmetGetSysString(11, id));
    EXPECT_STREQ("12", id);
    EXPECT_EQ(1, status(185));

    setStatus(185, 0);
    ASSERT_EQ(RC_OK, olmetSetSysString(11, "007"));
    EXPECT_EQ(RC_OK, normalizeNumericTextParam(11));
    ASSERT_EQ(RC_OK, olmetGetSysString(11, id));
    EXPECT_STREQ("7", id);
    EXPECT_EQ(0, status(185));
}

TEST_F(CommonFunctions, TimedWaitIsNotEndedByAQueuedKeyAndRestoresTheMask)
{
    olmetSetEventMask(OLMET_MASK_EDITING);
    // The key is queued before the wait begins, so a wait that ended on any event would be over
    // well before its 50 ms.
    postKey(osDigit(1));
    // Atomic because the worker thread writes them while the test thread reads.
    std::atomic<bool> bDone{false};
    std::atomic<std::uint8_t> maskAfter{0};
    runOnWorker([&] {
        waitMs(50);
        std::uint8_t mask = 0;
        olmetGetEventMask(&mask);
        maskAfter = mask;
        bDone = true;
        return 0;
    });
    // The wait must still run at 49 ms and be over at 50 ms, with the narrow mask from the start
    // of the test in force again.
    advance(49);
    EXPECT_FALSE(bDone);
    advance(1);
    EXPECT_TRUE(bDone);
    EXPECT_EQ(OLMET_MASK_EDITING, maskAfter);
    bool bKey = false;
    bool bOther = false;
    // The mask is opened for all events so that the queued key can be seen. Only the key output
    // matters; the others share one variable.
    olmetSetEventMask(OLMET_MASK_ALL);
    olmetWaitEvent(0, &bKey, &bOther, &bOther, &bOther, &bOther, &bOther, &bOther);
    EXPECT_TRUE(bKey) << "the key is still queued";
}

// Records are stamped by the instrument's clock, which starts at its fixed
// date and runs with the simulator's clock, over midnight and the turn of a
// year too.
TEST_F(CommonFunctions, RecordsAreStampedByTheRunningClock)
{
    using Stamp = std::tuple<int, int, int, int, int, int>;
    // The parts are fetched only from a valid stamp. An invalid one fails the expectation and
    // yields empty parts, so the comparison fails instead of following a bad pointer.
    const auto now = [] {
        const DateTimeC stamp = getCurrentDateTime();
        EXPECT_TRUE(stamp.isValid());
        const DateTimeC::PartsT parts = stamp.isValid() ? *stamp.getParts() : DateTimeC::PartsT{};
        return Stamp{parts.year, parts.month, parts.day, parts.hour, parts.minute, parts.second};
    };
    EXPECT_EQ((Stamp{1998, 10, 12, 4, 7, 17}), now()) << "the start";
    // The stamp's value counts seconds, so 60000 ms later it must be larger by 60.
    const std::int64_t first = getCurrentDateTime().getValue();
    advance(60000);
    EXPECT_EQ((Stamp{1998, 10, 12, 4, 8, 17}), now()) << "a minute later";
    EXPECT_EQ(60, getCurrentDateTime().getValue() - first);
    advance(999);
    EXPECT_EQ((Stamp{1998, 10, 12, 4, 8, 17}), now()) << "a second is whole or not yet";

    ASSERT_EQ(RC_OK, setCurrentDateTime(DateTimeC(2023, 12, 31, 23, 59, 30)));
    EXPECT_EQ((Stamp{2023, 12, 31, 23, 59, 30}), now());
    // From 23:59:30 it takes 30 s to midnight; the remaining second gives 00:00:01 on 1 January.
    advance(31000);
    EXPECT_EQ((Stamp{2024, 1, 1, 0, 0, 1}), now()) << "over midnight into the next year";
    EXPECT_EQ(readClockDateTime().getValue(), getCurrentDateTime().getValue()) << "the pages read the same clock";
}

// The clock is set part by part (time, month and day, year): a leap day set
// while the clock still holds a common year is kept until its year follows.
TEST_F(CommonFunctions, ClockIsSetPartByPart)
{
    ASSERT_EQ(RC_OK, setCurrentDateTime(DateTimeC(2025, 6, 1, 8, 0, 0)));
    ASSERT_EQ(RC_OK, setCurrentDateTime(DateTimeC(2024, 2, 29, 10, 20, 30)));
    // Value 560 holds the time as hours.minutesseconds, 561 the date as month.day and 562 the
    // year: 10:20:30 on 29 February reads 10.2030 and 2.29.
    EXPECT_NEAR(10.2030, value(560), 1e-9);
    EXPECT_NEAR(2.29, value(561), 1e-9);
    EXPECT_DOUBLE_EQ(2024.0, value(562));
    // 14 hours after 10:20:30 is 00:20:30 on the next day, which is 1 March because 2024 has a 29
    // February.
    advance(14 * 3600 * 1000);
    EXPECT_NEAR(3.01, value(561), 1e-9) << "the day after 29 February 2024";
    EXPECT_NEAR(0.2030, value(560), 1e-9);

    // Each value sets its own part; the others run on.
    setValue(560, 22.1530);
    setValue(562, 2021.0);
    EXPECT_NEAR(22.1530, value(560), 1e-9);
    EXPECT_NEAR(3.01, value(561), 1e-9);
    EXPECT_DOUBLE_EQ(2021.0, value(562));

    // An invalid date and time has no parts to write: the clock stays.
    EXPECT_NE(RC_OK, setCurrentDateTime(DateTimeC()));
    EXPECT_EQ(1, takeAssertFailures());
    EXPECT_NEAR(22.1530, value(560), 1e-9);
    EXPECT_DOUBLE_EQ(2021.0, value(562));
}

TEST_F(CommonFunctions, PointIdsCountUpInTheirLastDigits)
{
    // Only the digits at the very end count: "A9B9" becomes "A9B10". Leading zeros keep their
    // width ("12A0999" to "12A1000"), a run of nines grows by a digit, and an id without final
    // digits gets a 1. The longest row ends at exactly 16 characters, so none of them raises the
    // message box.
    const struct {
        const char* id;
        const char* next;
    } cases[] = {
        {"P", "P1"},       {"B0", "B1"},     {"A19", "A20"},   {"X199", "X200"},     {"A99", "A100"},
        {"99", "100"},     {"9", "10"},      {"A9B9", "A9B10"}, {"12A0999", "12A1000"}, {"7-", "7-1"},
        {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO1"},
        // Nothing to count: an empty id stays empty.
        {"", ""},
    };
    for (const auto& c : cases) {
        WStringC id(c.id);
        incrementPointId(id);
        EXPECT_EQ(c.next, text(id)) << c.id;
    }
}

// The second argument is false in each call, so a refused id raises no box and the check can run
// without the dialog fixture.
TEST_F(CommonFunctions, PointIdsWithoutWildcardAreValid)
{
    EXPECT_TRUE(isPointIdValid(WStringC("12"), false));
    EXPECT_FALSE(isPointIdValid(WStringC("12*"), false));
    EXPECT_FALSE(isPointIdValid(WStringC(""), false));
}

TEST_F(CommonFunctions, PointIdPatternsMatchCaseSensitivelyWithOneCharacterWildcards)
{
    // Inside a pattern the star stands for exactly one character: "A*C" takes "AXC" but not "AB".
    // At the end it takes whatever is left, even nothing: "A*" matches "A" and "ABC". An empty
    // pattern matches only an empty id.
    const struct {
        const char* id;
        const char* pattern;
        bool match;
    } cases[] = {
        {"ABC12", "ABC1*", true}, {"ABC1", "ABC1*", true},  {"ABCD", "ABC", false}, {"AB", "A*C", false},
        {"abc", "ABC", false},    {"ABC", "ABC", true},     {"AXC", "A*C", true},   {"A", "A*", true},
        {"ABC", "A*", true},      {"A", "A**", true},       {"", "*", true},        {"B1", "A*", false},
        {"", "", true},           {"A", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.match, matchPointIdPattern(c.id, c.pattern)) << c.id << " ~ " << c.pattern;
    }
}

// The width 6 adds four blanks to "AB". A text longer than the widget is neither cut nor changed.
TEST_F(CommonFunctions, FieldTextIsPaddedToTheWidgetWidth)
{
    LeafAdgC field(WidgetC::WDG_STRING, 601, WStringC::MAXLEN, nullptr);
    WStringC padded("AB");
    padStringToWidget(&field, padded);
    EXPECT_EQ("AB", text(padded)) << "no widget, nothing to pad to";

    LeafWdgC widget(WidgetC::WDG_STRING, 6);
    field.setWidget(&widget);
    padStringToWidget(&field, padded);
    EXPECT_EQ("AB    ", text(padded));
    WStringC longer("ABCDEFGH");
    padStringToWidget(&field, longer);
    EXPECT_EQ("ABCDEFGH", text(longer));
    // The widget is declared after the field and so destroyed before it; the field must not keep a
    // pointer to it.
    field.setWidget(nullptr);
}

TEST_F(CommonFunctions, ApplicationNamesAndUnitKindsByTheirTables)
{
    // Holds each id the two tables below can lead to; 'd' and 'o' share 94, and 'j' and 'n' share
    // 99.
    loadTexts({94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 146, 159, 162, 198, 820, 821, 822});
    const struct {
        char applId;
        int txtId;
    } names[] = {
        {'=', 162}, {'\\', 146}, {'`', 106}, {'b', 198}, {'d', 94},  {'e', 95},  {'f', 96},
        {'g', 97},  {'h', 101},  {'i', 103}, {'j', 99},  {'k', 98},  {'l', 100}, {'m', 104},
        {'n', 99},  {'o', 94},   {'s', 105}, {'{', 102}, {'|', 159}, {'}', 107},
    };
    FSRecordC record(20);
    for (const auto& n : names) {
        record.setApplicationId(static_cast<std::uint8_t>(n.applId));
        EXPECT_EQ("T" + std::to_string(n.txtId), text(getApplicationNameText(record))) << n.applId;
    }
    // An unknown program falls back to text 94, the one for 'd', and is reported. An unknown unit
    // kind is reported too but gives an empty text.
    record.setApplicationId('z');
    EXPECT_EQ("T94", text(getApplicationNameText(record)));
    EXPECT_EQ(1, takeAssertFailures());

    EXPECT_EQ("T821", text(getUnitKindText(0)));
    EXPECT_EQ("T820", text(getUnitKindText(1)));
    EXPECT_EQ("T822", text(getUnitKindText(2)));
    EXPECT_EQ("", text(getUnitKindText(3)));
    EXPECT_EQ(1, takeAssertFailures());
}

// Both ends of a range belong to it: 4999 is still 'h' and 5000 already '{'. Numbers in the gaps
// give 'd' without a report, so a dialog range added later must be entered in the table to get its
// own program.
TEST_F(CommonFunctions, DialogIdsMapToTheirProgramsByRange)
{
    const struct {
        int first;
        int last;
        char applId;
    } ranges[] = {
        {9000, 9299, 'e'}, {3000, 3099, 'f'},   {2100, 2299, 'g'},   {3500, 3999, 'i'},
        {4100, 4599, 'j'}, {2600, 2899, 'k'},   {4900, 4999, 'h'},   {4600, 4899, 'l'},
        {5000, 5199, '{'}, {10200, 10419, '`'}, {11000, 11299, '}'},
    };
    for (const auto& r : ranges) {
        EXPECT_EQ(r.applId, getApplIdOfDialog(r.first)) << r.first;
        EXPECT_EQ(r.applId, getApplIdOfDialog(r.last)) << r.last;
    }
    for (const int outside : {0, 2099, 2300, 2599, 3100, 3499, 4000, 4099, 5200, 8999, 9300, 10199, 10420, 11300}) {
        EXPECT_EQ('d', getApplIdOfDialog(outside)) << outside;
    }
}

TEST_F(CommonFunctions, SystemCoordinatesTravelAsDataWords)
{
    // HUGE_VAL stands for a height that is not known. It doesn't make the call fail and comes back
    // as unset.
    EXPECT_EQ(RC_OK, setSystemCoordinates(1000.5, 2000.25, HUGE_VAL));
    double east = 0.0;
    double north = 0.0;
    double height = 0.0;
    getSystemCoordinates(&east, &north, &height);
    EXPECT_DOUBLE_EQ(1000.5, east);
    EXPECT_DOUBLE_EQ(2000.25, north);
    EXPECT_TRUE(simtest::isUnset(height));
    const char* pText = nullptr;
    double display = 0.0;
    double internal = 0.0;
    std::int32_t unitType = -1;
    std::uint8_t flag = 0;
    ASSERT_EQ(RC_OK, olmetGetTempValue(424, &pText, &display, &internal, &unitType, &flag));
    EXPECT_EQ(4, unitType);
}

// A repeat directly after the same program is not counted: "kdd" adds one for 'd'. In "dzd" the
// 'z' has no counter yet ends the row, so 'd' counts twice. The exceptions 'i' and '{' count each
// time, so "{{{" adds 3.
TEST_F(CommonFunctions, UsageCountersCountAProgramOnceInARowExceptFreeStationAndHeightTransfer)
{
    const struct {
        const char* uses;
        std::vector<std::pair<std::uint16_t, double>> grown;
    } cases[] = {
        {"kdd", {{987, 1}, {986, 1}}},
        {"ii", {{983, 2}}},
        {"dzd", {{986, 2}}},
        {"{{{", {{984, 3}}},
        {"\\bhjls", {{981, 1}, {982, 1}, {989, 1}, {985, 1}, {988, 1}, {980, 1}}},
        {"zzm", {}},
    };
    for (const auto& c : cases) {
        // The program used last is remembered across calls. Without this step the last one of the
        // preceding case could swallow the first use in this one.
        countApplicationUse('#'); // a program without counter comes first
        std::vector<double> before;
        for (std::uint16_t id = 972; id <= 989; ++id) {
            before.push_back(value(id));
        }
        for (const char* p = c.uses; *p != '\0'; ++p) {
            countApplicationUse(*p);
        }
        for (std::uint16_t id = 972; id <= 989; ++id) {
            // A counter not listed for the case keeps 0 here, so the loop also proves that no
            // other counter from 972 to 989 has moved.
            double grown = 0.0;
            for (const auto& [counter, by] : c.grown) {
                grown = counter == id ? by : grown;
            }
            EXPECT_DOUBLE_EQ(before[id - 972] + grown, value(id)) << c.uses << " counter " << id;
        }
    }
}

} // namespace
