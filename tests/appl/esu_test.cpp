// The EDM set-up on the whole road: started over a test program, walked by
// keys through the simulated OS, with the UI package's dialogs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <tuple>

#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/esu/esu_appl.h"
#include "appl/esu/esu_dcor.h"
#include "appl/esu/esu_dset.h"
#include "appl/esu/esu_dsig.h"
#include "appl/esu/esu_msg.h"
#include "appl/esu/esu_sett.h"
#include "box_fixture.h"
#include "lib_fld/fs_job.h"
#include "quarlo/poolsim.h"
#include "quarlo/splsimul.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/numadg.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/yantel.h"
#include "plat/debug.h"

namespace {

// On the settings page the fourth softkey switches between two sets of softkeys. Tests press it
// before signal, scale or frequency, and again to reach exit after the scale.
constexpr std::uint16_t OS_KEY_F4 = 17;
constexpr const char* JOB = "EDM";

TEST(EsuSettingsTest, SmallChangesBelowTheirToleranceAreNoChange)
{
    // Each row names the member it disturbs through a pointer to member, so one loop covers fields
    // with different tolerances.
    struct Case {
        double EsuSettingsC::*field;
        double delta;
        bool changed;
    };
    // Each pair brackets a tolerance: the prism constant's lies between 0.00005 and 0.0002 m, the
    // ppm's between 0.005 and 0.02, the scale factor's between 5e-8 and 2e-7. A change of
    // tolerance that stays inside its bracket goes unnoticed here.
    const Case cases[] = {
        {&EsuSettingsC::m_dPrismConst, 0.00005, false},   {&EsuSettingsC::m_dPrismConst, 0.0002, true},
        {&EsuSettingsC::m_dIndividualPpm, 0.005, false},  {&EsuSettingsC::m_dIndividualPpm, 0.02, true},
        {&EsuSettingsC::m_dScaleFactor, 2e-7, true},      {&EsuSettingsC::m_dScaleFactor, 5e-8, false},
        {&EsuSettingsC::m_dUserConst, 1.0, false}, // the user constants are not compared
    };
    for (const Case& c : cases) {
        EsuSettingsC settings;
        // hasChanged compares a current value with its saved twin, so both start equal. The check
        // before the delta proves that a later change comes from the row's field alone.
        settings.m_dPrismConst = settings.m_dSavedPrismConst = 0.01;
        settings.m_dIndividualPpm = settings.m_dSavedIndividualPpm = 3.0;
        settings.m_dScaleFactor = settings.m_dSavedScaleFactor = 1.0;
        EXPECT_FALSE(settings.hasChanged());
        settings.*c.field += c.delta;
        EXPECT_EQ(c.changed, settings.hasChanged()) << c.delta;
    }
}

// The constant is typed in millimetres to one decimal and kept in metres:
// one step of the field differs from the value before by 0.1 mm give or
// take the rounding of the metres, which once fell under the tolerance
// (34.4 to 34.5 was no change, 30.0 to 30.1 was). Half a step, which the
// field cannot take, is still none.
TEST(EsuSettingsTest, APrismConstantStepOfTheFieldIsAChangeEitherWay)
{
    // The rows go up, down, away from zero, back to zero, below zero and close to 1000 mm, because
    // the rounding of the metres differs with size and direction. Together they need a tolerance
    // above 0.00005 m and a little under 0.0001 m.
    const struct {
        double savedMm;
        double typedMm;
        bool changed;
    } cases[] = {
        {34.4, 34.5, true}, {0.0, 0.1, true},   {34.5, 34.4, true},  {30.0, 30.1, true},
        {0.1, 0.0, true},   {-34.4, -34.5, true}, {999.8, 999.9, true},
        {34.4, 34.45, false}, {0.0, 0.05, false}, {34.5, 34.45, false},
    };
    for (const auto& c : cases) {
        EsuSettingsC settings;
        settings.m_dSavedPrismConst = c.savedMm / 1000.0;
        settings.m_dPrismConst = c.typedMm / 1000.0;
        EXPECT_EQ(c.changed, settings.hasChanged()) << c.savedMm << " mm to " << c.typedMm << " mm";
    }
}

TEST(EsuSettingsTest, ModesTheDialogsDoNotOfferMeasureAlike)
{
    // Modes 0, 1, 5, 6, 7, 9 and 10 stay as they are, 4 and 8 become 5, and 2 and 3 become 0. The
    // values just outside, 11 and -1, also fall back to 0 and are not passed on.
    const std::pair<std::int16_t, std::int16_t> cases[] = {{0, 0}, {1, 1}, {2, 0}, {3, 0}, {4, 5},  {5, 5},
                                                           {6, 6}, {7, 7}, {8, 5}, {9, 9}, {10, 10}, {11, 0},
                                                           {-1, 0}};
    for (const auto& [mode, normalized] : cases) {
        EXPECT_EQ(normalized, EsuSettingsC::normalizedEdmMode(mode)) << mode;
    }
}

// Runs the EDM set-up over the test program with one stored job and known instrument values. A
// test adjusts system values first, because the set-up takes them over when it starts, then calls
// startSetup and presses keys. Results are read in two places: the settings object reached through
// setup() while the set-up runs, and the system values once it has applied or dropped them. The
// signal reader is a static pointer shared by all tests, so it is reset before and after each one.
class EsuTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        FSJobInfoC job;
        job.setJobName(JOB);
        // This header is the job's only record at the start. Tests therefore read a count of 1 as
        // nothing recorded and 2 as corrections added.
        ASSERT_TRUE(job.store());
        ASSERT_EQ(RC_OK, SPL_SetSysString(913, JOB));
        // Mode 1 with prism type 0 is the starting point the key sequences rely on: with type 0
        // the prism constant can be edited and takes part in the DOWN order.
        setShort(161, 1);
        setShort(130, 0);
        setShort(36, 0);
        setShort(35, 0);
        setShort(30, 1);
        // The two heights differ on purpose. When a test later finds 1.5 in 420, the set-up must
        // have copied the current height there, since 420 began at 1.7.
        setDouble(87, 1.5);
        setDouble(420, 1.7);
        setDouble(58, 0.0); // the user constant in force
        // This value packs two user constants, one for each mode class. Clearing both lets a test
        // see which of them an input reached.
        ASSERT_EQ(RC_OK, encodeValue422(0.0, 0.0));
        EsuSignalDlgC::s_pfnReadSignal = &EsuSignalDlgC::readSignal;
    }
    void TearDown() override
    {
        EsuSignalDlgC::s_pfnReadSignal = &EsuSignalDlgC::readSignal;
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        BoxesTest::TearDown();
        FSStorageC::shutDown();
    }

    void startSetup()
    {
        // The callback hands its command back through the reference, and the command carries the
        // new application. Nothing in the test deletes either object.
        show([](CommandC*& io_rpCmd) {
            auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            pCmd->setAppl(new EdmSetupApplC(), ApplCmdC::MD_START);
            io_rpCmd = pCmd;
            return 0;
        });
        // A fatal assertion in a helper leaves only the helper. The calling test runs on, so its
        // own checks may fail as a consequence.
        ASSERT_EQ(EsuSetDlgC::DIALOG_ID, shownId());
    }
    // Gives null when another application, or none, is active, which is how a test sees that the
    // set-up has ended. References taken from getSettings() are for use only while this set-up
    // runs.
    static EdmSetupApplC* setup() { return dynamic_cast<EdmSetupApplC*>(YantelC::getInstance()->getActiveAppl()); }
    static std::int16_t shortValue(std::uint16_t i_id)
    {
        // No test expects -99, so a read that leaves the variable untouched shows up as a
        // mismatch.
        std::int16_t value = -99;
        olmetGetSysShort(i_id, &value);
        return value;
    }
    static void setShort(std::uint16_t i_id, std::int16_t i_value)
    {
        ASSERT_EQ(RC_OK, olmetSetSysShort(i_id, i_value));
    }
    static void setDouble(std::uint16_t i_id, double i_value)
    {
        ASSERT_EQ(RC_OK, olmetSetSysDouble(i_id, i_value, 0));
    }
    // Counts every beep notification since the observer was last cleared. Tests compare two
    // counts, so beeps from earlier steps do not matter.
    std::size_t rawBeeps() const { return m_observer.ofType(CObserver::NOTIFY_BEEP).size(); }
    // Takes digits and a decimal point only, as any other character would be turned into a digit
    // number out of range. "34.4" becomes the keys 3, 4, point, 4 and then ENTER, which completes
    // the input.
    void typeNumber(const char* i_pcText)
    {
        for (const char* p = i_pcText; *p != '\0'; ++p) {
            press(*p == '.' ? OS_KEY_POINT : osDigit(*p - '0'));
        }
        press(OS_KEY_ENTER);
    }
};

TEST_F(EsuTest, LeavingAfterANormalisedModeAppliesAndRecords)
{
    // Mode 8 is normalised to 5 at the start. That alone counts as something to apply: with no
    // field touched, exit shows the notice box, writes 5 to 161 and adds a corrections record.
    setShort(161, 8);
    startSetup();
    EXPECT_EQ('d', setup()->getSettings()->m_cApplId);
    press(OS_KEY_F3); // exit
    EXPECT_EQ(EsuMsg1950C::DIALOG_ID, shownId());
    // The notice box closes by itself, so the simulated time has to pass before the program's
    // dialog is back.
    advance(1500);
    EXPECT_EQ(boxtest::PROGRAM_DLG, shownId());
    EXPECT_EQ(5, shortValue(161));
    EXPECT_EQ(2, boxtest::jobRecordCount(JOB)) << "header and the corrections";
}

TEST_F(EsuTest, EscapeWithoutChangesAsksNothingAndPutsTheSwitchesBack)
{
    startSetup();
    // Only the system value is changed, not the settings object. The set-up therefore sees no
    // change and asks nothing, yet ESC must still write the 0 it found at the start.
    setShort(36, 1); // as if written by the dialog
    press(OS_KEY_ESC);
    EXPECT_EQ(boxtest::PROGRAM_DLG, shownId());
    EXPECT_EQ(0, shortValue(36));
    EXPECT_EQ(1, shortValue(161));
    EXPECT_EQ(1, boxtest::jobRecordCount(JOB)) << "no corrections";
}

TEST_F(EsuTest, TheUserConstantGoesToTheConstantOfTheModeClass)
{
    // The same 34.4 mm goes to the first constant in mode 1 and to the second in mode 7, while the
    // other one stays at zero.
    for (const auto& [mode, first, second] : {std::tuple{1, 0.0344, 0.0}, std::tuple{7, 0.0, 0.0344}}) {
        // The round before has applied its values, so everything it may have written is set back
        // before the set-up starts again.
        setShort(36, 0);
        setShort(161, static_cast<std::int16_t>(mode));
        setShort(130, 0);
        ASSERT_EQ(RC_OK, encodeValue422(0.0, 0.0));
        setDouble(58, 0.0);
        startSetup();
        // The cursor starts on the mode; two steps down lead past the prism type to the constant.
        press(OS_KEY_DOWN);
        press(OS_KEY_DOWN);
        typeNumber("34.4");
        EXPECT_NEAR(0.0344, setup()->getSettings()->m_dPrismConst, 1e-12);
        press(OS_KEY_F3);
        advance(1500);
        ASSERT_EQ(boxtest::PROGRAM_DLG, shownId()) << mode;
        double whole = 0.0;
        double secondConst = 0.0;
        decodeValue422(&whole, &secondConst);
        EXPECT_NEAR(first, whole, 1e-9) << mode;
        EXPECT_NEAR(second, secondConst, 1e-9) << mode;
        if (mode == 1) {
            EXPECT_NEAR(0.0344, boxtest::sysValue(58), 1e-12);
        }
    }
}

TEST_F(EsuTest, SwitchingTheModeClassKeepsTheOtherSettings)
{
    setShort(130, 2);
    startSetup();
    // The cursor stands on the mode field when the dialog opens, so RIGHT steps through the mode
    // list at once. Mode 1 is entry 0.
    press(OS_KEY_RIGHT);
    press(OS_KEY_RIGHT);
    press(OS_KEY_RIGHT); // entry 3: mode 7
    const EsuSettingsC& settings = *setup()->getSettings();
    EXPECT_EQ(7, settings.m_sEdmMode);
    EXPECT_EQ(5, settings.m_sPrismType) << "the only fixed type of modes 7 to 9";
    EXPECT_EQ(0.0, settings.m_dReflHeight);
    press(OS_KEY_F3);
    advance(1500);
    ASSERT_EQ(boxtest::PROGRAM_DLG, shownId());
    // 201, 207 and 420 receive the mode, prism type and reflector height that were in force before
    // the switch: 1, 2 and 1.5. They keep the class that was left ready for a return.
    EXPECT_EQ(1, shortValue(201));
    EXPECT_EQ(2, shortValue(207));
    EXPECT_EQ(1.5, boxtest::sysValue(420));
    EXPECT_EQ(7, shortValue(161));
}

TEST_F(EsuTest, LongRangeOffersOnlyItsOwnFixedPrism)
{
    // Type 3 is set first so that the 4 seen in mode 10 can only come from the mode change.
    setShort(130, 3);
    startSetup();
    press(OS_KEY_RIGHT);
    press(OS_KEY_RIGHT); // entry 2: mode 10
    EXPECT_EQ(10, setup()->getSettings()->m_sEdmMode);
    EXPECT_EQ(4, setup()->getSettings()->m_sPrismType);
}

TEST_F(EsuTest, ChoosingBackRestoresTheReflectorHeight)
{
    startSetup();
    for (int i = 0; i < 5; ++i) {
        press(OS_KEY_RIGHT); // entry 5: mode 6
    }
    const EsuSettingsC& settings = *setup()->getSettings();
    ASSERT_EQ(6, settings.m_sEdmMode);
    EXPECT_EQ(0.0, settings.m_dReflHeight);
    // The way back passes through the modes between, 7 and 10 among them. The height has to
    // survive several mode changes in a row, not just one.
    for (int i = 0; i < 5; ++i) {
        press(OS_KEY_LEFT);
    }
    EXPECT_EQ(1, settings.m_sEdmMode);
    EXPECT_EQ(1.5, settings.m_dReflHeight);
}

TEST_F(EsuTest, ASignalBeepsFasterTheStrongerItIs)
{
    struct Case {
        double value;
        std::size_t beepsPerSecond;
    };
    // The rows give 10.0 one beep a second, 25.0 five, and 8.0 none, so silence begins somewhere
    // between 8 and 10.
    for (const Case& c : {Case{10.0, 1}, Case{25.0, 5}, Case{8.0, 0}}) {
        setDouble(528, c.value);
        startSetup();
        press(OS_KEY_F4);
        press(OS_KEY_F1); // signal
        ASSERT_EQ(EsuSignalDlgC::DIALOG_ID, shownId());
        advance(200); // in step with the timer
        // Counting starts only after the first 200 ms, so the following 1000 ms hold a whole
        // number of beep intervals and the difference is exact.
        const std::size_t before = rawBeeps();
        advance(1000);
        EXPECT_EQ(c.beepsPerSecond, rawBeeps() - before) << c.value;
        press(OS_KEY_F2); // leave
        advance(1500);
    }
}

TEST_F(EsuTest, TheAimingBeepSoundsWithTheBeeperOff)
{
    // With the beeper switched off, one beep must still sound within 200 ms. The check of 30
    // afterwards shows that the user's switch has not been left on.
    setShort(30, 0);
    setDouble(528, 20000.0);
    startSetup();
    press(OS_KEY_F4);
    press(OS_KEY_F1);
    const std::size_t before = rawBeeps();
    advance(200);
    EXPECT_EQ(before + 1, rawBeeps());
    EXPECT_EQ(0, shortValue(30));
    auto* const pDlg = dynamic_cast<EsuSignalDlgC*>(YantelC::getInstance()->getActiveAppl()->getActiveDlg());
    ASSERT_NE(nullptr, pDlg);
    EXPECT_EQ(100.0F, pDlg->getLevel());
}

TEST_F(EsuTest, AnUnreadableSignalReturnsToTheSettings)
{
    // A lambda without captures converts to the plain function pointer. It makes each read fail,
    // and TearDown puts the real reader back.
    EsuSignalDlgC::s_pfnReadSignal = [](double*) { return RC_NOT_IMPL; };
    startSetup();
    press(OS_KEY_F4);
    press(OS_KEY_F1);
    // The box comes from the reading that runs as time passes, not from the key press itself.
    advance(200);
    EXPECT_EQ(EsuMsg1960C::DIALOG_ID, shownId());
    advance(1500);
    EXPECT_EQ(EsuSetDlgC::DIALOG_ID, shownId());
}

TEST_F(EsuTest, TheFrequencyShowsNineDigits)
{
    setDouble(529, 12345.0);
    startSetup();
    press(OS_KEY_F4);
    press(OS_KEY_F3); // frequency
    ASSERT_EQ(EsuFreqDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("000012345", shownText(EsuFreqDlgC::ADG_FREQUENCY));
    // No integer holds these: the last digits stay.
    for (const double value : {1e12, HUGE_VAL}) {
        setDouble(529, value);
        // Time must pass so that the display can read the new value; otherwise the unchanged
        // digits would prove nothing.
        advance(200);
        EXPECT_EQ("000012345", shownText(EsuFreqDlgC::ADG_FREQUENCY)) << value;
    }
}

TEST_F(EsuTest, AFixedPrismShowsTheInstrumentsConstantAndIsNotEdited)
{
    // The mini prism: the instrument gives its constant with the type.
    setShort(130, 2);
    startSetup();
    const EsuSettingsC& settings = *setup()->getSettings();
    EXPECT_NEAR(0.0175, settings.m_dPrismConst, 1e-12);
    EXPECT_EQ(2, shortValue(130)) << "the type at the start is in force again";
    // With a fixed type the constant drops out of the DOWN order, so the two steps that reach it
    // for type 0 end one field further on, at switch 36. The typed 3 must alter neither constant.
    press(OS_KEY_DOWN);
    press(OS_KEY_DOWN); // skips the constant
    typeNumber("3");
    EXPECT_NEAR(0.0175, settings.m_dPrismConst, 1e-12);
    EXPECT_EQ(0.0, settings.m_dUserConst);
}

TEST_F(EsuTest, EscapeAfterAChangeAsksAndPutsTheSwitchesBack)
{
    startSetup();
    // Setting both the object and the system value imitates a switch operated in the dialog.
    // Because the object now differs from its saved state, ESC asks first.
    setup()->getSettings()->m_sSwitch36 = 1;
    setShort(36, 1);
    press(OS_KEY_ESC);
    ASSERT_EQ(EsuMsg1940C::DIALOG_ID, shownId());
    press(OS_KEY_F2); // stay
    EXPECT_EQ(EsuSetDlgC::DIALOG_ID, shownId());
    // Staying keeps the change, so the second ESC asks again; only the answer F1 drops it and
    // writes the old switch back.
    press(OS_KEY_ESC);
    press(OS_KEY_F1); // leave
    EXPECT_EQ(boxtest::PROGRAM_DLG, shownId());
    EXPECT_EQ(0, shortValue(36));
    EXPECT_EQ(1, boxtest::jobRecordCount(JOB)) << "nothing applied";
}

TEST_F(EsuTest, TheAtmosphereShowsItsUnitsAndRanges)
{
    struct Case {
        std::int16_t pressureUnit;
        std::int16_t heightUnit;
        const char* pressureText;
        const char* heightText;
        double heightMin;
        double heightMax;
    };
    // Pressure units 3 and 0 both read hPa. The limits in feet are the metre limits converted and
    // cut to full hundreds: 9700 m is about 31824 ft and gives 31800, -1990 m is about -6529 ft
    // and gives -6500.
    for (const Case& c : {Case{3, 2, "hPa", "ft", -6500.0, 31800.0}, Case{0, 0, "hPa", "m", -1990.0, 9700.0}}) {
        setShort(43, c.pressureUnit);
        setShort(41, c.heightUnit);
        startSetup();
        press(OS_KEY_F2); // atmosphere
        ASSERT_EQ(EsuAtmosDlgC::DIALOG_ID, shownId());
        EXPECT_EQ(c.pressureText, shownText(EsuAtmosDlgC::ADG_PRESSURE_UNIT).substr(0, 3)) << shownText(EsuAtmosDlgC::ADG_PRESSURE_UNIT);
        // Only the unit's own letters are compared, two for "ft" and one for "m", so whatever
        // follows them in the field is ignored.
        EXPECT_EQ(c.heightText, shownText(EsuAtmosDlgC::ADG_HEIGHT_UNIT).substr(0, c.heightText[1] == 't' ? 2 : 1));
        const auto* const pPressure =
            dynamic_cast<const NumericAdgC*>(MmiC::s_registry.lookUpAdg(EsuAtmosDlgC::ADG_PRESSURE));
        const auto* const pHeight =
            dynamic_cast<const NumericAdgC*>(MmiC::s_registry.lookUpAdg(EsuAtmosDlgC::ADG_HEIGHT));
        ASSERT_NE(nullptr, pPressure);
        ASSERT_NE(nullptr, pHeight);
        double low = 0.0;
        double high = 0.0;
        pPressure->getRange(low, high);
        EXPECT_EQ(300.0, low);
        EXPECT_EQ(1300.0, high);
        pHeight->getRange(low, high);
        EXPECT_EQ(c.heightMin, low);
        EXPECT_EQ(c.heightMax, high);
        press(OS_KEY_ESC);
    }
}

TEST_F(EsuTest, CancelInTheAtmosphereRestoresEveryValueItFound)
{
    setDouble(531, 900.0);
    setDouble(532, 20.0);
    setDouble(538, 0.13);
    setDouble(525, 0.0);
    startSetup();
    EsuSettingsC& settings = *setup()->getSettings();
    // Kept from before any input, since the standard atmosphere may replace it and cancel must
    // bring back exactly this value.
    const double atm533 = settings.m_dAtm533;
    press(OS_KEY_F1); // ppm
    ASSERT_EQ(EsuPpmDlgC::DIALOG_ID, shownId());
    typeNumber("12");
    EXPECT_EQ(12.0, settings.m_dIndividualPpm);
    // The atmosphere dialog remembers the values as they are when it opens. The 12 ppm was typed
    // before that, so cancelling the atmosphere keeps it.
    press(OS_KEY_F2); // on to the atmosphere
    ASSERT_EQ(EsuAtmosDlgC::DIALOG_ID, shownId());
    for (int i = 0; i < 4; ++i) {
        press(OS_KEY_DOWN); // the half refraction
    }
    // The field takes half the refraction and the settings hold the whole, so 0.07 is stored and
    // shown as 0.14.
    typeNumber("0.07");
    EXPECT_NEAR(0.14, settings.m_dRefraction, 1e-12);
    EXPECT_EQ("0.14", shownText(EsuAtmosDlgC::ADG_REFRACTION));
    press(OS_KEY_F3); // standard atmosphere
    EXPECT_EQ(1013.25, settings.m_dPressure);
    EXPECT_EQ(12.0, settings.m_dTemperature);
    press(OS_KEY_F1); // cancel
    EXPECT_EQ(EsuSetDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(900.0, settings.m_dPressure);
    EXPECT_EQ(20.0, settings.m_dTemperature);
    EXPECT_EQ(atm533, settings.m_dAtm533);
    EXPECT_EQ(0.13, settings.m_dRefraction);
    EXPECT_EQ(12.0, settings.m_dIndividualPpm) << "as the atmosphere found it";
}

// What the set-up applied the instrument keeps: reopened, the atmosphere
// shows it again, with the ppm computed from it (once the inputs reached
// only a computation that ignored them and a fixed 30 ppm came back).
TEST_F(EsuTest, TheAppliedAtmosphereIsShownAgainWithItsPpm)
{
    setDouble(531, 900.0);
    setDouble(532, 20.0);
    startSetup();
    press(OS_KEY_F2); // atmosphere
    ASSERT_EQ(EsuAtmosDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("900", shownText(EsuAtmosDlgC::ADG_PRESSURE));
    EXPECT_EQ("39", shownText(EsuAtmosDlgC::ADG_PPM)) << "900 hPa, 20 degrees C, 36 % humidity";
    press(OS_KEY_F3); // standard atmosphere
    EXPECT_EQ("1013", shownText(EsuAtmosDlgC::ADG_PRESSURE));
    EXPECT_EQ("12", shownText(EsuAtmosDlgC::ADG_TEMPERATURE));
    // Text and value are kept from the first run, to be compared after the set-up has been left
    // and started again.
    const std::string ppm = shownText(EsuAtmosDlgC::ADG_PPM);
    const double atm533 = setup()->getSettings()->m_dAtm533;
    press(OS_KEY_F2); // back to the settings
    press(OS_KEY_F3); // exit
    ASSERT_EQ(EsuMsg1950C::DIALOG_ID, shownId());
    advance(1500);
    ASSERT_EQ(boxtest::PROGRAM_DLG, shownId());
    EXPECT_EQ(1013.25, boxtest::sysValue(531));
    EXPECT_EQ(12.0, boxtest::sysValue(532));
    EXPECT_EQ(atm533, boxtest::sysValue(533));

    // A new set-up has its own settings object, so what it shows now must have come back from the
    // instrument.
    startSetup();
    press(OS_KEY_F2);
    EXPECT_EQ("1013", shownText(EsuAtmosDlgC::ADG_PRESSURE));
    EXPECT_EQ("12", shownText(EsuAtmosDlgC::ADG_TEMPERATURE));
    EXPECT_EQ(ppm, shownText(EsuAtmosDlgC::ADG_PPM));
    // If the computation leaves the result unwritten, infinity remains and cannot match the text
    // shown.
    double expected = HUGE_VAL;
    ASSERT_EQ(RC_OK, olmetComputeAtm7(0, 1013.25, 12.0, atm533, &expected));
    // For a result such as -0.3, "%.0f" would print "-0". Rounding gives a zero that compares
    // equal to 0.0, so plain 0.0 is printed instead.
    char computed[16];
    // A ppm that rounds to zero reads "0", without a sign.
    std::snprintf(computed, sizeof computed, "%.0f", std::round(expected) == 0.0 ? 0.0 : expected);
    EXPECT_EQ(computed, ppm);
}

TEST_F(EsuTest, TheAppliedScaleIsShownAgainWithItsPpm)
{
    startSetup();
    press(OS_KEY_F4);
    press(OS_KEY_F2); // scale
    ASSERT_EQ(EsuScaleDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("0", shownText(EsuScaleDlgC::ADG_SCALE_PPM)) << "no scale by default";
    typeNumber("0.9996");
    // The ppm is the factor's distance from one in millionths: 0.9996 - 1 = -0.0004, which is
    // -400.
    EXPECT_EQ("-400", shownText(EsuScaleDlgC::ADG_SCALE_PPM));
    press(OS_KEY_F3); // keep
    ASSERT_EQ(EsuSetDlgC::DIALOG_ID, shownId());
    press(OS_KEY_F4); // the first softkeys again
    press(OS_KEY_F3); // exit
    advance(1500);
    ASSERT_EQ(boxtest::PROGRAM_DLG, shownId());
    EXPECT_DOUBLE_EQ(0.9996, boxtest::sysValue(536));

    startSetup();
    press(OS_KEY_F4);
    press(OS_KEY_F2);
    EXPECT_EQ("0.999600", shownText(EsuScaleDlgC::ADG_SCALE));
    EXPECT_EQ("-400", shownText(EsuScaleDlgC::ADG_SCALE_PPM));
}

// A switch the instrument refuses is answered by its box with the alarm.
TEST_F(EsuTest, ARefusedSwitchShowsItsBoxWithTheAlarm)
{
    // Each row holds the switch's id, the DOWN steps to its field, the box expected on refusal and
    // the field itself.
    for (const auto& [id, downs, box, field] :
         {std::tuple{std::uint16_t{36}, 3, EsuMsg1920C::DIALOG_ID, EsuSetDlgC::ADG_SWITCH_36},
          std::tuple{std::uint16_t{35}, 4, EsuMsg1930C::DIALOG_ID, EsuSetDlgC::ADG_SWITCH_35}}) {
        SCOPED_TRACE(id);
        startSetup();
        const std::string off = shownText(field);
        // The flag is set only after the set-up has started, so the refusal comes from the key
        // press below.
        StaPoolSimC::getInstance()->getEntry(id)->flags |= StaPoolSimC::FLAG_READ_ONLY;
        for (int i = 0; i < downs; ++i) {
            press(OS_KEY_DOWN);
        }
        // Cleared so that beeps() holds only what the refused switch causes.
        m_observer.clear();
        press(OS_KEY_LEFT); // on
        EXPECT_EQ(box, shownId());
        EXPECT_EQ(ALARM, beeps());
        advance(1500);
        EXPECT_EQ(EsuSetDlgC::DIALOG_ID, shownId());
        EXPECT_EQ(0, shortValue(id));
        EXPECT_EQ(off, shownText(field)) << "the instrument's value again";
        // Released before ESC, because leaving writes the switches back, and the next round needs
        // a writable value too. That ESC then asks nothing also shows that the refused switch does
        // not count as a change.
        StaPoolSimC::getInstance()->getEntry(id)->flags &= ~StaPoolSimC::FLAG_READ_ONLY;
        press(OS_KEY_ESC);
        ASSERT_EQ(boxtest::PROGRAM_DLG, shownId());
    }
}

// Both displays go back to the settings dialog with their first softkey
// and leave the EDM set-up with their last.
TEST_F(EsuTest, TheDisplaysGoBackToTheSettingsOrLeaveTheSetup)
{
    struct CaseS {
        std::uint16_t m_open;
        AdgetC::IdT m_display;
        std::uint16_t m_exit;
    };
    // Both displays share the opening steps and the way back but leave by different keys, F2 for
    // the signal and F4 for the frequency.
    for (const CaseS& c : {CaseS{OS_KEY_F1, EsuSignalDlgC::DIALOG_ID, OS_KEY_F2},
                           CaseS{OS_KEY_F3, EsuFreqDlgC::DIALOG_ID, OS_KEY_F4}}) {
        SCOPED_TRACE(c.m_display);
        startSetup();
        press(OS_KEY_F4);
        press(c.m_open);
        ASSERT_EQ(c.m_display, shownId());
        press(OS_KEY_F1);
        EXPECT_EQ(EsuSetDlgC::DIALOG_ID, shownId()) << "back";
        // The settings dialog comes back with its first softkeys, so F4 is needed again before the
        // display can be opened.
        press(OS_KEY_F4);
        press(c.m_open);
        ASSERT_EQ(c.m_display, shownId());
        press(c.m_exit);
        EXPECT_EQ(nullptr, setup()) << "the set-up has ended";
        advance(1500);
    }
}

// Each mode-class softkey of the frequency display switches only from the
// other class, and the frequency of the new class is shown.
TEST_F(EsuTest, TheFrequencySoftkeysSwitchTheModeClassOnlyOneWay)
{
    setDouble(529, 12345.0);
    startSetup();
    press(OS_KEY_F4);
    press(OS_KEY_F3); // frequency
    ASSERT_EQ(EsuFreqDlgC::DIALOG_ID, shownId());
    press(OS_KEY_F2); // to the prism class: already there
    EXPECT_EQ(EsuFreqDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(1, shortValue(161));
    // The new frequency is stored before the switch, so seeing 54321 afterwards proves that the
    // display has read it again for the new class.
    setDouble(529, 54321.0);
    press(OS_KEY_F3); // to reflectorless
    ASSERT_EQ(QteMsg5930C::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(7, shortValue(161));
    // 201 holds the mode of the class just left: 1 after going to reflectorless, and 7 after
    // coming back.
    EXPECT_EQ(1, shortValue(201));
    EXPECT_EQ("000054321", shownText(EsuFreqDlgC::ADG_FREQUENCY));
    press(OS_KEY_F3); // already reflectorless
    EXPECT_EQ(EsuFreqDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(7, shortValue(161));
    press(OS_KEY_F2); // back to the prisms
    ASSERT_EQ(QteMsg5920C::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(1, shortValue(161));
    EXPECT_EQ(7, shortValue(201));
}

TEST_F(EsuTest, TheScaleIsSetToOneOrPutBack)
{
    setDouble(536, 1.0002);
    startSetup();
    EsuSettingsC& settings = *setup()->getSettings();
    press(OS_KEY_F4);
    press(OS_KEY_F2); // scale
    ASSERT_EQ(EsuScaleDlgC::DIALOG_ID, shownId());
    // Setting the factor to 1.0 leaves the dialog open, so the same visit can still be cancelled
    // and 1.0002 restored.
    press(OS_KEY_F2); // 1.0
    EXPECT_EQ(1.0, settings.m_dScaleFactor);
    EXPECT_EQ(EsuScaleDlgC::DIALOG_ID, shownId());
    press(OS_KEY_F1); // cancel
    EXPECT_EQ(1.0002, settings.m_dScaleFactor);
    EXPECT_EQ(EsuSetDlgC::DIALOG_ID, shownId());
}

// On the settings page a user constant changed by one step is applied on
// EXIT after the notice box, and ESC asks before it drops it.
TEST_F(EsuTest, APrismConstantChangedByATenthOfAMillimetreIsAppliedOrAskedAbout)
{
    const struct {
        double savedM;
        const char* typed;
        double typedM;
    } cases[] = {{0.0344, "34.5", 0.0345}, {0.0, "0.1", 0.0001}, {0.0345, "34.4", 0.0344}};
    for (const auto& c : cases) {
        // Each constant is tried twice, once applied with exit and once dropped through the
        // question that ESC brings.
        for (const bool bExit : {true, false}) {
            setShort(130, 0);
            // The exit round has stored the typed value, so both the packed constant and the one
            // in force go back to the saved value before the ESC round.
            ASSERT_EQ(RC_OK, encodeValue422(c.savedM, 0.0));
            setDouble(58, c.savedM);
            startSetup();
            press(OS_KEY_DOWN);
            press(OS_KEY_DOWN);
            typeNumber(c.typed);
            if (bExit) {
                press(OS_KEY_F3);
                EXPECT_EQ(EsuMsg1950C::DIALOG_ID, shownId()) << c.typed;
                advance(1500);
                ASSERT_EQ(boxtest::PROGRAM_DLG, shownId()) << c.typed;
                EXPECT_NEAR(c.typedM, boxtest::sysValue(58), 1e-12) << c.typed;
            } else {
                press(OS_KEY_ESC);
                EXPECT_EQ(EsuMsg1940C::DIALOG_ID, shownId()) << c.typed;
                press(OS_KEY_F1); // leave
                ASSERT_EQ(boxtest::PROGRAM_DLG, shownId()) << c.typed;
                // Leaving through the question must keep the constant found at the start; for the
                // first row that is 0.0344 and not the typed 0.0345.
                EXPECT_NEAR(c.savedM, boxtest::sysValue(58), 1e-12) << c.typed;
            }
        }
    }
}

} // namespace
