// The method selection and the Hz-entry orientation of set orientation on
// the whole road, from the simulator's UI package, in a test program that
// keeps the exit code a dialog reports when its command comes up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appl/com/com_circle.h"
#include "appl/com/com_func.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_setupkeep.h"
#include "appl/com/com_sysval.h"
#include "appl/sor/sor_data.h"
#include "appl/esu/esu_appl.h"
#include "appl/pse/ptsrch.h"
#include "appl/sor/sor_dlg.h"
#include "appl/sor/sor_man.h"
#include "appl/sor/sor_meas.h"
#include "appl/sor/sor_msg.h"
#include "appl/com/com_msg.h"
#include "box_fixture.h"
#include "fill_fixture.h"
#include "fld/record_helpers.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_stn.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/yantel.h"
#include "plat/utf16.h"
#include "room_fixture.h"
#include "quarlo/splsimul.h"

namespace {

using sor::PI;
using sor::TWO_PI;
// Stands for a value that is not there, such as a missing coordinate or difference. Infinity
// equals itself, so plain EXPECT_EQ works on it, and fabs(x) < HUGE_VAL tells a real value from a
// missing one.
constexpr double U = HUGE_VAL;
constexpr const char* JOB = "ORI";

// Filled by SorDialogProgramC::handleCmd in the order the dialog commands arrive. It is at file
// scope because the program is created inside open() and the tests hold no pointer to it. An empty
// list means that no dialog has reported yet.
std::vector<int> s_exitCodes;
// The dialog made last, set by SorDialogProgramC::activate. It is not owned here and not cleared
// when the dialog closes, so it may be read only while that program is still open.
UserDialogAdgC* s_pDlg = nullptr;

std::string narrow(const WStringC& i_text)
{
    // The string is built from pointer and length, so the conversion does not depend on a
    // terminator in the buffer.
    return plat::utf16ToUtf8(std::u16string(i_text.getBuffer(), i_text.getBuffer() + i_text.length()));
}

// Finds the exit code by trying the dialog classes in turn, since getExitCode is called on the
// concrete class and not on UserDialogAdgC. A null pointer fails the casts as well and ends in -1.
// A dialog class added to these tests needs its own branch here, or handleCmd will note -1 for it.
int exitCode()
{
    if (const auto* pSelect = dynamic_cast<const SorSelectDlgC*>(s_pDlg)) {
        return pSelect->getExitCode();
    }
    if (const auto* pJp2 = dynamic_cast<const SorJp2DlgC*>(s_pDlg)) {
        return pJp2->getExitCode();
    }
    if (const auto* pEntry = dynamic_cast<const SorBsPtIdEntryDlgC*>(s_pDlg)) {
        return pEntry->getExitCode();
    }
    if (const auto* pManual = dynamic_cast<const SorManualDlgC*>(s_pDlg)) {
        return pManual->getExitCode();
    }
    if (const auto* pMeasure = dynamic_cast<const SorMeasureDlgC*>(s_pDlg)) {
        return pMeasure->getExitCode();
    }
    return -1;
}

// Shows the dialog the factory makes and keeps its exit code whenever its
// dialog command arrives.
class SorDialogProgramC : public UserApplicationC {
public:
    using FactoryT = UserDialogAdgC* (*)(SorDataC*);

    SorDialogProgramC(FactoryT i_make, SorDataC* i_pData) : m_make(i_make), m_pData(i_pData) {}
    bool activate() override
    {
        // The dialog is made just on the first activation. When a program that ran on top closes
        // and this one is activated again, the open dialog is kept with its fields as they were.
        if (getActiveDlg() == nullptr) {
            s_pDlg = m_make(m_pData);
            // A dialog that could not be opened has not been taken over by the program, so it is
            // deleted here. Deleting the null pointer of a factory that made nothing does no harm.
            if (s_pDlg == nullptr || !openDlg(s_pDlg)) {
                delete s_pDlg;
                return false;
            }
        }
        return UserApplicationC::activate();
    }
    // Notes the exit code and swallows the dialog command, so that the base class never acts on
    // it. The dialog therefore stays on the screen after it has reported, and a test can press
    // further keys on the same object and collect several codes.
    void handleCmd(CommandC*& io_rpCmd) override
    {
        if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_DLG) {
            // The code is read at the moment the command arrives, because a later key may give the
            // dialog another one.
            s_exitCodes.push_back(exitCode());
            delete io_rpCmd;
            // The command was handed over by reference and has just been deleted. A command
            // without effect takes its place, so the caller is not left with a dangling pointer.
            io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
            return;
        }
        UserApplicationC::handleCmd(io_rpCmd);
    }

private:
    FactoryT m_make;
    SorDataC* m_pData;
};
// Checked when compiling: a field added to the program that makes it too large for the application
// pool stops the build instead of failing when open() creates it.
static_assert(fitsApplPool<SorDialogProgramC>());

class SorDialogTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        // Restarting the storage drops what an earlier test stored. The job then begins with its
        // info record alone, which the tests rely on when they compare whole lists from
        // recordTypes().
        FSStorageC::shutDown();
        FSStorageC::startUp();
        FSJobInfoC job;
        job.setJobName(JOB);
        ASSERT_TRUE(job.store());
        // The same job name goes into system string 913 and into the data's m_jobName below, so
        // records written by way of either land in the job the tests read.
        ASSERT_EQ(RC_OK, SPL_SetSysString(913, JOB));
        // Status 76 says where records go: 0 here, and 1 in the case further down that sends
        // records to the interface.
        boxtest::setStatus(76, 0);
        boxtest::setStatus(174, 0);
        s_exitCodes.clear();
        s_pDlg = nullptr;
        m_pData = std::make_unique<SorDataC>();
        // This letter comes back as the application id of the stored measurements, where the tests
        // look for it.
        m_pData->m_applId = 'd';
        std::snprintf(m_pData->m_jobName, sizeof m_pData->m_jobName, "%s", JOB);
    }
    // The order matters. The base fixture goes first, while the data its programs point to is
    // still alive; then the data, whose iterators look at the flash; and the storage last.
    void TearDown() override
    {
        // An assertion raised anywhere in the test fails it here. Tests that fill the storage on
        // purpose therefore reset the counter after filling.
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        BoxesTest::TearDown();
        m_pData.reset();
        FSStorageC::shutDown();
    }

    void open(SorDialogProgramC::FactoryT i_make)
    {
        // The raw pointer is copied into the lambda and from there into the program. m_pData keeps
        // the ownership and has to outlive the program.
        SorDataC* const pData = m_pData.get();
        show([i_make, pData](CommandC*& io_rpCmd) {
            auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            pCmd->setAppl(new SorDialogProgramC(i_make, pData), ApplCmdC::MD_START);
            // The program is not started directly: the start command is handed back through the
            // reference, and the user interface carries it out as it would for a program started
            // by a key.
            io_rpCmd = pCmd;
            return 0;
        });
    }
    // Reads a system value. The call yields a number for display and the value itself; the tests
    // compare the latter, which for angles is in radians.
    static double value(std::uint16_t i_id)
    {
        double display = 0;
        double value = 0;
        olmetGetSysDouble(i_id, 22, &display, &value);
        return value;
    }
    // ASSERT_EQ returns from the function it stands in, so a failure here is reported but ends
    // this helper alone; the calling test runs on.
    static void setValue(std::uint16_t i_id, double i_value) { ASSERT_EQ(RC_OK, olmetSetSysDouble(i_id, i_value, 0)); }
    // Lists the types of the job's records in the order stored. Tests compare the whole list, or
    // its tail, to prove both what was written and that nothing else was.
    static std::vector<int> recordTypes()
    {
        std::vector<int> types;
        FSJobItemIteratorC iter;
        // Without this the iterator would start again at the first record after the last one, and
        // the loop would not end.
        iter.setWrap(false);
        iter.init(JOB);
        // init() already stands on the first record, so the loop body runs before next(). The
        // check of total() keeps current() from being read in an empty job.
        for (bool bMore = iter.total() > 0; bMore; bMore = iter.next()) {
            types.push_back(FSItemC::getItemType(iter.current()));
        }
        return types;
    }
    // Null when the dialog shown is of another class, which is why tests assert on it before they
    // use its fields.
    static SorJp2DlgC* jp2() { return dynamic_cast<SorJp2DlgC*>(s_pDlg); }

    // Made once the storage is up: its iterators look at the flash.
    std::unique_ptr<SorDataC> m_pData;
};

// This dialog needs no data; the parameter is there to fit FactoryT, so that open() can take any
// of the factories.
UserDialogAdgC* makeSelect(SorDataC*)
{
    return new SorSelectDlgC();
}

UserDialogAdgC* makeJp2(SorDataC* i_pData)
{
    return new SorJp2DlgC(i_pData);
}

TEST_F(SorDialogTest, TheMethodIsChosenBySoftkey)
{
    open(makeSelect);
    ASSERT_EQ(SorSelectDlgC::DIALOG_ID, shownId());
    // Both keys reach the same dialog, because handleCmd swallows the command of the first and
    // leaves the dialog open.
    press(OS_KEY_F1);
    press(OS_KEY_F2);
    EXPECT_EQ((std::vector<int>{1, 2}), s_exitCodes);
}

// A fixed point of the fixture's job.
void storeFixedPoint(const char* i_pId, double i_e = 0.0, double i_n = 0.0)
{
    FSFixedPointC point;
    point.setJobName(JOB);
    point.setPtId(i_pId);
    point.setEast(i_e);
    point.setNorth(i_n);
    ASSERT_TRUE(point.store());
}

// The id proposed is the last target's counted up past every id the job
// holds a point under, so that a PC never takes the run for a sight of a
// known point; none when the count would outgrow the id.
TEST_F(SorDialogTest, TheNextTargetIdIsProposed)
{
    struct Case {
        const char* last;
        std::vector<const char*> held;
        const char* proposed;
    };
    // A9 grows by a digit to A10, and BS without a number starts at 1. From C the count passes C1
    // and C2 and stops at the first gap, C3, although C20 is held. The last id already has 16
    // characters and would need 17, so nothing is proposed.
    const Case cases[] = {
        {"A9", {}, "A10"},
        {"BS", {}, "BS1"},
        {"C", {"C1", "C2", "C20"}, "C3"},
        {"ABCDEFGHIJKLMNO9", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        for (const char* const pcHeld : c.held) {
            // The points stay in the job for the cases that follow. That works because the cases
            // use ids with different stems.
            storeFixedPoint(pcHeld);
        }
        ASSERT_EQ(RC_OK, SPL_SetSysString(72, c.last));
        open(makeJp2);
        ASSERT_EQ(SorJp2DlgC::DIALOG_ID, shownId()) << "no box over the proposal";
        EXPECT_EQ(c.proposed, narrow(jp2()->m_targetId));
        // Closes the program, so that the next case's open() makes a new dialog, which reads the
        // last target again.
        press(OS_KEY_ESC);
    }
}

// Every kind of point the job holds pushes the count on; a deleted one, an
// id that only begins like the one asked, or another case does not.
TEST_F(SorDialogTest, AnIdTheInstrumentNamesCountsPastEveryPointTheJobHolds)
{
    storeFixedPoint("F1");
    storeFixedPoint("F10");
    fldtest::storeStation(JOB, "S1");
    fldtest::storeMeasurement(JOB, "M1");
    FSOriTargetC target;
    setRecordHeader(target, JOB, 'd', 'g');
    target.setPtId("T1");
    ASSERT_TRUE(target.store());
    storeFixedPoint("D1");
    // The record is looked up and restored first, so that logDelete() acts on the point as it is
    // stored and not on a new object with the same id.
    FSFixPtIteratorC deleted;
    deleted.setWrap(false);
    deleted.findPtId(JOB, "D1");
    FSFixedPointC point;
    ASSERT_TRUE(point.restore(deleted.current()));
    ASSERT_TRUE(point.logDelete());
    // An id of full length without a number at its end: it is taken, yet there is no room to
    // append a digit.
    storeFixedPoint("ABCDEFGHIJKLMNOP");

    struct Case {
        const char* from;
        bool bCountFirst;
        bool bCounted;
        const char* result;
    };
    // With bCountFirst false the id is kept if it is free: F stays F, although F1 and F10 begin
    // with it. With true it is counted at least once: F gives F1, which is taken, then F2; M0
    // gives M1, then M2. The f1 row shows that case matters, and D1 is free again because its
    // point was deleted. When no further count fits, the result is false and the id is left
    // unchanged.
    const Case cases[] = {
        {"F", false, true, "F"},     {"F", true, true, "F2"},  {"F1", false, true, "F2"},
        {"S", true, true, "S2"},     {"M0", true, true, "M2"}, {"T", true, true, "T2"},
        {"D", true, true, "D1"},     {"f1", false, true, "f1"}, {"X99", true, true, "X100"},
        {"ABCDEFGHIJKLMNOP", false, false, "ABCDEFGHIJKLMNOP"}, {"ABCDEFGHIJKLMNO9", true, false, "ABCDEFGHIJKLMNO9"},
    };
    for (const Case& c : cases) {
        // The id goes in and comes out through the same object, so each case needs a fresh one.
        WStringC id(c.from);
        EXPECT_EQ(c.bCounted, countPastJobIds(id, c.bCountFirst, false)) << c.from;
        EXPECT_EQ(c.result, narrow(id)) << c.from;
    }
    // F is free in the job, but the predicate reports it as taken. The count then goes to F1,
    // which the job holds, and ends at F2.
    WStringC id("F");
    EXPECT_TRUE(countPastJobIds(id, false, false, [](const WStringC& i_id) { return narrow(i_id) == "F"; }));
    EXPECT_EQ("F2", narrow(id)) << "an id the caller names taken too";
}

// A key that sets the circle names its run past the known points that
// follow the back sight, and the next key past that run.
TEST_F(SorDialogTest, TheCircleKeysRunTakesNoKnownPointsId)
{
    storeFixedPoint("B");
    storeFixedPoint("B1", 10.0);
    storeFixedPoint("B2", 20.0);
    ASSERT_EQ(RC_OK, SPL_SetSysString(72, "B"));
    setValue(21, 1.0);
    // In the first pass B counts past B1 and B2 to B3. That run becomes the last target and is
    // itself in the job, so the second pass gets B4.
    for (const char* const pcExpected : {"B3", "B4"}) {
        // The callback leaves the command alone, so no program is started. Its return value
        // arrives in boxtest::s_result and carries the success of the call.
        show([](CommandC*&) { return setCircleOnSight('d', 0.25) ? 1 : 0; });
        EXPECT_EQ(1, boxtest::s_result);
        char text[24] = {};
        ASSERT_EQ(RC_OK, SPL_GetSysString(72, text));
        EXPECT_STREQ(pcExpected, text);
        EXPECT_NEAR(0.25, value(21), 1e-12);
    }
}

TEST_F(SorDialogTest, ATypedHzIsRecordedInTheOperatorsCountingAndSetInTheInstruments)
{
    ASSERT_EQ(RC_OK, SPL_SetSysString(72, "A9"));
    // At 1 this status makes the operator's Hz count the other way round from the instrument's: a
    // reading of 1.0 is shown as 2 pi - 1.0 = 5.283185307.
    boxtest::setStatus(171, 1);
    boxtest::setStatus(122, 0);
    // Deliberately the opposite of what is expected after the key, so that the check below proves
    // the face was written anew.
    boxtest::setStatus(121, 1);
    setValue(21, 1.0);
    setValue(87, 1.6);
    open(makeJp2);
    ASSERT_NE(nullptr, jp2());
    EXPECT_NEAR(5.283185307, jp2()->m_hz, 1e-9);
    press(OS_KEY_F2); // angles only
    ASSERT_EQ(std::vector<int>{1}, s_exitCodes);
    // The 5.283185307 of the field is turned back into the instrument's counting before it is set,
    // which gives 1.0 again, the same in values 21 and 426.
    EXPECT_NEAR(1.0, value(21), 1e-12);
    EXPECT_NEAR(1.0, value(426), 1e-12);
    EXPECT_EQ(0, boxtest::status(121)) << "the face of the moment";
    // The target was merely aimed at and has no known position, so its coordinates have to come
    // out as not available.
    double e = 0, n = 0, h = 0;
    getSystemCoordinates(&e, &n, &h);
    EXPECT_EQ(U, e);
    EXPECT_EQ(U, h);
    char text[24] = {};
    ASSERT_EQ(RC_OK, SPL_GetSysString(72, text));
    EXPECT_STREQ("A10", text);

    // The circle's row after the corrections and the station in force, which
    // the new job did not hold.
    const std::vector<int> types = recordTypes();
    ASSERT_EQ((std::vector<int>{FSItemC::FS_JOB_INFO, FSItemC::FS_CORRECTIONS, FSItemC::FS_STATION,
                                FSItemC::FS_ORI_TARGET, FSItemC::FS_MEASUREMENT, FSItemC::FS_ORIENTATION_RESULT}),
              types);
    FSJobItemIteratorC iter;
    iter.setWrap(false);
    iter.init(JOB);
    // init() stands on the job info. Four steps lead past the corrections, the station and the
    // target to the measurement.
    ASSERT_TRUE(iter.next() && iter.next() && iter.next() && iter.next());
    FSMeasurementC measurement;
    ASSERT_TRUE(measurement.restore(iter.current()));
    EXPECT_NEAR(1.0, measurement.getHz(), 1e-12);
    EXPECT_STREQ("A10", measurement.getPtId());
    EXPECT_EQ('d', measurement.getApplicationId());
    EXPECT_EQ('g', measurement.getSubApplicationId());
    EXPECT_EQ(1.6, measurement.getReflectorHeight());
    ASSERT_TRUE(iter.next());
    FSOrientationResultC result;
    ASSERT_TRUE(result.restore(iter.current()));
    // The result holds the operator's counting, while the measurement before it holds the
    // instrument's 1.0. Both describe the same sight.
    EXPECT_NEAR(5.283185307, result.getValue1(), 1e-9);
    EXPECT_TRUE(result.getFace());
    EXPECT_EQ(1u, result.getValue2());
    // The manual orientation stores the size of its offset in this field; a typed Hz has none.
    EXPECT_EQ(U, result.getValue3());
}

TEST_F(SorDialogTest, HzZeroTouchesTheFieldOnlyAndAnEmptyIdStoresNothing)
{
    setValue(21, 2.0);
    open(makeJp2);
    ASSERT_NE(nullptr, jp2());
    press(OS_KEY_F3 + 1); // F4: Hz = 0
    EXPECT_EQ(0.0, jp2()->m_hz);
    // F4 changes the dialog's field and leaves the instrument's reading alone; that would change
    // with F2.
    EXPECT_EQ(2.0, value(21));
    EXPECT_TRUE(s_exitCodes.empty());

    // The fields are written directly instead of being typed, and F2 takes them from the dialog as
    // they stand. The height 1.23 shows which part of the key's work happens before the empty id
    // stops it.
    jp2()->m_targetId = WStringC();
    jp2()->m_reflHeight = 1.23;
    press(OS_KEY_F2);
    EXPECT_TRUE(s_exitCodes.empty()) << "nothing recorded, the dialog stays";
    EXPECT_EQ(1.23, value(87)) << "the reflector height is written all the same";
    EXPECT_EQ(std::vector<int>{FSItemC::FS_JOB_INFO}, recordTypes());
    EXPECT_EQ(2.0, value(21));
}

} // namespace

namespace {

TEST_F(SorDialogTest, EdmSettingsRunOnTopAndTheHzEntryComesBack)
{
    setValue(21, 2.0);
    open(makeJp2);
    ASSERT_NE(nullptr, jp2());
    // A value other than the reading of 2.0: a dialog made anew would start from the reading and
    // so give itself away.
    jp2()->m_hz = 1.25;
    press(OS_KEY_F3);
    // The settings are a program of their own, running above the one under test. ESC ends it, and
    // SorDialogProgramC::activate finds its dialog still open.
    EXPECT_NE(nullptr, dynamic_cast<EdmSetupApplC*>(YantelC::getInstance()->getActiveAppl()));
    press(OS_KEY_ESC);
    ASSERT_EQ(SorJp2DlgC::DIALOG_ID, shownId());
    EXPECT_EQ(1.25, jp2()->m_hz) << "the same dialog, as it was left";
    EXPECT_TRUE(s_exitCodes.empty());
}

UserDialogAdgC* makeManual(SorDataC* i_pData)
{
    return new SorManualDlgC(i_pData);
}

UserDialogAdgC* makePointEntry(SorDataC* i_pData)
{
    return new SorBsPtIdEntryDlgC(i_pData);
}

// Adds the back sight the manual orientation works on, id BS1 and code PEG in system strings 72
// and 73, and fixes the angle unit so that typeAngle() can type gon.
class SorManualTest : public SorDialogTest {
protected:
    void SetUp() override
    {
        SorDialogTest::SetUp();
        boxtest::setStatus(40, 0); // angles in gon
        boxtest::setStatus(122, 0);
        ASSERT_EQ(RC_OK, SPL_SetSysString(72, "BS1"));
        ASSERT_EQ(RC_OK, SPL_SetSysString(73, "PEG"));
    }
    static SorManualDlgC* manual() { return dynamic_cast<SorManualDlgC*>(s_pDlg); }
    // The angle typed into the focused field as gon with four decimals.
    void typeAngle(double i_radians)
    {
        char text[24] = {};
        // Four decimals of a gon round by up to 0.00005 gon, about 8e-7 rad, which is why the
        // tests on typed angles allow 2e-6. An angle of 0.5 rad is typed as 31.8310. The angle
        // must not be negative, since the loop below has keys for digits and the point but not for
        // a sign.
        std::snprintf(text, sizeof text, "%.4f", i_radians * 200.0 / PI);
        for (const char* p = text; *p != '\0'; ++p) {
            press(*p == '.' ? OS_KEY_POINT : osDigit(*p - '0'));
        }
        press(OS_KEY_ENTER);
    }
    // The reading the telescope gives now; the dialog hears of it by a
    // measurement event.
    void turnTo(double i_hz)
    {
        // The system value is in place before the event is posted, so it agrees with the event
        // when settle() lets the dialog handle it.
        setValue(21, i_hz);
        postMeasurement(i_hz, 1.5, false, 0.0, 0);
        settle();
    }
};

TEST_F(SorManualTest, TheTypedHzFixesTheOffsetAndTheFieldTurnsWithTheTelescope)
{
    setValue(21, 1.0);
    open(makeManual);
    ASSERT_EQ(SorManualDlgC::DIALOG_ID, shownId());
    EXPECT_NEAR(1.0, manual()->getHzToSet(), 1e-9) << "the reading at first";
    EXPECT_EQ(0.0, manual()->getOffset());
    typeAngle(0.5);
    // The offset is the reading less the typed angle, 1.0 - 0.5. From then on the field shows the
    // reading less this offset.
    EXPECT_NEAR(0.5, manual()->getOffset(), 2e-6);
    EXPECT_NEAR(0.5, manual()->getHzToSet(), 2e-6);
    // The typed angle is held as pending until SET puts it in force.
    EXPECT_EQ(1, m_pData->isHzZeroPending());
    turnTo(1.2);
    // 1.2 - 0.5: the offset stays and the shown Hz follows the telescope.
    EXPECT_NEAR(0.7, manual()->getHzToSet(), 2e-6);
    EXPECT_EQ(1.2, value(21)) << "the reading is not touched before SET";
}

TEST_F(SorManualTest, SetWritesTheTypedHzAndStoresTargetMeasurementAndOrientation)
{
    setValue(21, 0.1);
    open(makeManual);
    typeAngle(6.2);
    // 0.1 - 6.2. The offset keeps its sign and is not brought into the range from 0 to 2 pi; the
    // Hz derived from it is.
    EXPECT_NEAR(-6.1, manual()->getOffset(), 2e-6);
    EXPECT_NEAR(6.2, manual()->getHzToSet(), 2e-6) << "fmod(0.1 + 6.1 + 2 pi, 2 pi)";
    press(OS_KEY_F3);
    EXPECT_EQ(std::vector<int>{SorManualDlgC::EXIT_SET}, s_exitCodes);
    EXPECT_NEAR(6.2, value(21), 2e-6);
    EXPECT_NEAR(6.2, value(426), 2e-6);
    EXPECT_EQ(1, m_pData->isOriStored());
    ASSERT_EQ((std::vector<int>{FSItemC::FS_JOB_INFO, FSItemC::FS_ORI_TARGET, FSItemC::FS_MEASUREMENT,
                                FSItemC::FS_ORIENTATION_RESULT}),
              recordTypes());
    FSJobItemIteratorC iter;
    iter.setWrap(false);
    iter.init(JOB);
    ASSERT_TRUE(iter.next());
    FSOriTargetC target;
    ASSERT_TRUE(target.restore(iter.current()));
    EXPECT_STREQ("BS1", target.getPtId());
    // The back sight is known by its id alone here, so its target record carries no coordinates.
    EXPECT_EQ(U, target.getEast());
    ASSERT_TRUE(iter.next());
    FSMeasurementC measurement;
    ASSERT_TRUE(measurement.restore(iter.current()));
    EXPECT_NEAR(6.2, measurement.getHz(), 2e-6) << "the value set, not the reading";
    EXPECT_EQ('g', measurement.getSubApplicationId());
    EXPECT_EQ('d', measurement.getApplicationId());
    ASSERT_TRUE(iter.next());
    FSOrientationResultC result;
    ASSERT_TRUE(result.restore(iter.current()));
    EXPECT_NEAR(6.2, result.getValue1(), 2e-6);
    EXPECT_EQ(1u, result.getValue2());
    // The offset was -6.1; the record holds it without the sign.
    EXPECT_NEAR(6.1, result.getValue3(), 2e-6) << "the offset's size";
    EXPECT_EQ(U, result.getValue4());
}

// A circle set is always recorded with its run: a result alone would name
// no sight for a PC to orient on.
TEST_F(SorManualTest, SetRightAfterOpeningRecordsTheRunOfTheReading)
{
    setValue(21, 2.5);
    // Replaces the fixture's code by one that no other place writes, so that a change by SET would
    // show at the end.
    ASSERT_EQ(RC_OK, SPL_SetSysString(73, "UNTOUCHED"));
    open(makeManual);
    press(OS_KEY_F3);
    EXPECT_EQ(std::vector<int>{SorManualDlgC::EXIT_SET}, s_exitCodes);
    ASSERT_EQ((std::vector<int>{FSItemC::FS_JOB_INFO, FSItemC::FS_ORI_TARGET, FSItemC::FS_MEASUREMENT,
                                FSItemC::FS_ORIENTATION_RESULT}),
              recordTypes());
    FSJobItemIteratorC iter;
    iter.setWrap(false);
    iter.init(JOB);
    // Places the iterator on the last record, which after a run is the orientation result.
    iter.start(true);
    FSOrientationResultC result;
    ASSERT_TRUE(result.restore(iter.current()));
    EXPECT_NEAR(2.5, result.getValue1(), 1e-9);
    // Nothing was typed, so the Hz set is the reading of 2.5 itself and the offset is 0.
    EXPECT_EQ(0.0, result.getValue3());
    char code[24] = {};
    ASSERT_EQ(RC_OK, SPL_GetSysString(73, code));
    EXPECT_STREQ("UNTOUCHED", code) << "under the back sight's own id its code stays";
}

TEST_F(SorManualTest, ZeroIsSetOnlyWhenConfirmedAndTheDialogStays)
{
    setValue(21, 2.0);
    open(makeManual);
    press(OS_KEY_F1);
    // Box 6500 asks before the circle is set to zero: F2 declines and F1 confirms. Both answers
    // lead back to the dialog.
    ASSERT_EQ(6500, shownId());
    press(OS_KEY_F2);
    EXPECT_EQ(SorManualDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(2.0, value(21)) << "not confirmed: nothing changes";
    EXPECT_EQ(std::vector<int>{FSItemC::FS_JOB_INFO}, recordTypes());

    press(OS_KEY_F1);
    ASSERT_EQ(6500, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(SorManualDlgC::DIALOG_ID, shownId()) << "the dialog stays";
    EXPECT_TRUE(s_exitCodes.empty());
    // The old reading of 2.0 less the new value 0.
    EXPECT_NEAR(2.0, manual()->getOffset(), 1e-9);
    EXPECT_NEAR(0.0, value(21), 1e-12);
    EXPECT_NEAR(0.0, value(426), 1e-12);
    const std::vector<int> types = recordTypes();
    ASSERT_EQ(FSItemC::FS_ORIENTATION_RESULT, types.back());
    FSJobItemIteratorC iter;
    iter.setWrap(false);
    iter.init(JOB);
    iter.start(true);
    FSOrientationResultC result;
    ASSERT_TRUE(result.restore(iter.current()));
    EXPECT_NEAR(2.0, result.getValue3(), 1e-9);
    EXPECT_NEAR(0.0, result.getValue1(), 1e-12);
}

TEST_F(SorManualTest, MeasuringAndMenuKeysAreRefusedAndBackLeavesForThePointEntry)
{
    boxtest::setStatus(30, 1);
    boxtest::setStatus(205, 1); // the first record key measures and records
    open(makeManual);
    // Drops what was noted while the dialog opened, so that the comparison below sees the beeps of
    // the three keys alone.
    m_observer.clear();
    press(OS_KEY_USER);
    press(OS_KEY_FNC);
    press(OS_KEY_REC_1);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> expected;
    // One whole alarm sequence for each of the three refused keys, in order.
    for (int n = 0; n < 3; ++n) {
        expected.insert(expected.end(), ALARM.begin(), ALARM.end());
    }
    EXPECT_EQ(expected, beeps());
    EXPECT_EQ(SorManualDlgC::DIALOG_ID, shownId());
    // Leaving by F2 reports EXIT_BACK and stores nothing, as the list of records afterwards shows.
    press(OS_KEY_F2);
    EXPECT_EQ(std::vector<int>{SorManualDlgC::EXIT_BACK}, s_exitCodes);
    EXPECT_EQ(std::vector<int>{FSItemC::FS_JOB_INFO}, recordTypes());
}

class SorPointEntryTest : public SorDialogTest {
protected:
    static SorBsPtIdEntryDlgC* entry() { return dynamic_cast<SorBsPtIdEntryDlgC*>(s_pDlg); }
    static void fixedPoint(const char* i_pId, double i_e, double i_n = 0.0)
    {
        FSFixedPointC point;
        point.setJobName(JOB);
        point.setPtId(i_pId);
        point.setEast(i_e);
        point.setNorth(i_n);
        ASSERT_TRUE(point.store());
    }
    // Stores a measurement under a chosen application and sub-application id. These two letters
    // decide whether the point entry sees a known point in it.
    static void measurement(const char* i_pId, char i_applId, char i_subApplId)
    {
        FSMeasurementC record;
        record.setJobName(JOB);
        record.setPtId(i_pId);
        record.setApplicationId(static_cast<std::uint8_t>(i_applId));
        record.setSubApplicationId(static_cast<std::uint8_t>(i_subApplId));
        record.setSlopeDist(20.0);
        record.setIsDistanceAvailable(true);
        ASSERT_TRUE(record.store());
    }
    // Accepts the id by the OK softkey; the dialog or search dialog shown
    // after any box has closed.
    AdgetC::IdT accept(const char* i_pId)
    {
        entry()->m_ptId = WStringC(i_pId);
        press(OS_KEY_F1);
        // An id that is not found first brings up box 6120, which closes by itself. Time is moved
        // on so that the caller gets the id of the dialog behind it.
        if (shownId() == 6120) {
            advance(800);
        }
        return shownId();
    }
    static char topApplication()
    {
        return dynamic_cast<PtSrchC*>(YantelC::getInstance()->getActiveAppl()) != nullptr ? 's' : 'p';
    }
};

TEST_F(SorPointEntryTest, AnIdOfOneKindInTheJobIsEnteredAtOnce)
{
    // B1 is held as two kinds, a fixed point and a station, so its id alone does not settle which
    // is meant. B2 is left with one kind, because the measurement stored under it is not counted.
    fixedPoint("B1", 10.0);
    fixedPoint("B1", 20.0);
    fldtest::storeStation(JOB, "B1", 5, 6, 7, 0);
    measurement("B2", 'd', 'f'); // a set-station measurement does not count
    fixedPoint("B2", 30.0);
    setValue(87, 1.7);
    open(makePointEntry);
    ASSERT_EQ(SorBsPtIdEntryDlgC::DIALOG_ID, shownId());

    // "B1" is a fixed point and a station: the operator chooses in the list.
    EXPECT_EQ(PtSrchC::DLG_LIST, accept("B1"));
    // Read from the dialog itself, since starting a search does not reach handleCmd as a dialog
    // command: s_exitCodes further down holds EXIT_POINT_ENTERED alone.
    EXPECT_EQ(SorBsPtIdEntryDlgC::EXIT_SEARCH_LIST, entry()->getExitCode());
    // Ends the search without a choice; the entry dialog comes back, still the same object.
    press(OS_KEY_ESC);
    ASSERT_EQ(SorBsPtIdEntryDlgC::DIALOG_ID, shownId());

    entry()->m_ptId = WStringC("B2");
    press(OS_KEY_F1);
    EXPECT_EQ(std::vector<int>{SorBsPtIdEntryDlgC::EXIT_POINT_ENTERED}, s_exitCodes);
    ASSERT_NE(nullptr, m_pData->getCurrTargPnt());
    EXPECT_STREQ("B2", m_pData->getCurrTargPnt()->getPtId());
    EXPECT_EQ(30.0, m_pData->getCurrTargPnt()->getEast());
    EXPECT_EQ(1.7, value(87));
}

TEST_F(SorPointEntryTest, OfSeveralFixedPointsTheNewestIsTaken)
{
    fixedPoint("A1", 1.0);
    fixedPoint("A1", 2.0);
    fixedPoint("A1", 3.0);
    open(makePointEntry);
    entry()->m_ptId = WStringC("A1");
    press(OS_KEY_F1);
    EXPECT_EQ(std::vector<int>{SorBsPtIdEntryDlgC::EXIT_POINT_ENTERED}, s_exitCodes);
    // The three records share one kind, so there is nothing to choose, and the one stored last,
    // with east 3.0, is used.
    EXPECT_EQ(3.0, m_pData->getCurrTargPnt()->getEast());
}

TEST_F(SorPointEntryTest, AnIdNotInTheJobShowsTheBoxAndTheJobChoice)
{
    fixedPoint("A1", 1.0);
    measurement("F1", 'i', 0); // measured by free station: no known point
    open(makePointEntry);
    // The first id differs from the stored A1 by case alone, and the second exists merely as a
    // free-station measurement. Neither counts as found.
    for (const char* id : {"a1", "F1"}) {
        SCOPED_TRACE(id);
        entry()->m_ptId = WStringC(id);
        press(OS_KEY_F1);
        EXPECT_EQ(6120, shownId());
        // Lets the box close by itself; the search program then stands on top with its choice of
        // job.
        advance(800);
        EXPECT_EQ(PtSrchC::DLG_JOB_CHOICE, shownId());
        EXPECT_EQ('s', topApplication());
        EXPECT_EQ(SorBsPtIdEntryDlgC::EXIT_SEARCH_ENTRY, entry()->getExitCode());
        press(OS_KEY_ESC);
        ASSERT_EQ(SorBsPtIdEntryDlgC::DIALOG_ID, shownId());
    }
    EXPECT_TRUE(s_exitCodes.empty());
}

TEST_F(SorPointEntryTest, SoftkeysStartTheSearchInItsDialogsOrTheManualOrientation)
{
    fixedPoint("7", 1.0);
    fixedPoint("8", 1.0);
    open(makePointEntry);
    struct Case {
        std::vector<std::uint16_t> keys;
        AdgetC::IdT search;
        int exitCode;
        const char* idSearched;
    };
    // F2 searches for the id in the field, and F3 for all points, with an asterisk as the id. F4
    // first switches the softkey bar to its second level, where F1 leads to the coordinate entry.
    const Case cases[] = {
        {{OS_KEY_F2}, PtSrchC::DLG_LIST, SorBsPtIdEntryDlgC::EXIT_SEARCH_LIST, "7"},
        {{OS_KEY_F3}, PtSrchC::DLG_LIST, SorBsPtIdEntryDlgC::EXIT_SEARCH_ALL, "*"},
        {{OS_KEY_F3 + 1, OS_KEY_F1}, PtSrchC::DLG_COORD_ENTRY, SorBsPtIdEntryDlgC::EXIT_SEARCH_ENTRY, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exitCode);
        entry()->m_ptId = WStringC("7");
        for (const std::uint16_t key : c.keys) {
            press(key);
        }
        EXPECT_EQ(c.search, shownId());
        EXPECT_EQ(c.exitCode, entry()->getExitCode());
        const auto* pSearch = dynamic_cast<const PtSrchC*>(YantelC::getInstance()->getActiveAppl());
        ASSERT_NE(nullptr, pSearch);
        EXPECT_STREQ(c.idSearched, NarrowTextS(pSearch->getPointId()).m_sz);
        // Each case goes back to the same entry dialog, so the level of its softkey bar carries
        // over to the next step.
        press(OS_KEY_ESC);
        ASSERT_EQ(SorBsPtIdEntryDlgC::DIALOG_ID, shownId());
    }
    press(OS_KEY_F3 + 1); // the bar stayed on its second level: F4 leads back to the first

    // A typed id is accepted by the field itself.
    press(osDigit(8));
    // The digit typed first replaced the 7 left in the field, so the id accepted is 8 and not 78.
    press(OS_KEY_ENTER);
    EXPECT_EQ(std::vector<int>{SorBsPtIdEntryDlgC::EXIT_POINT_ENTERED}, s_exitCodes);
    EXPECT_STREQ("8", m_pData->getCurrTargPnt()->getPtId());

    // Manual orientation is on the second level of the bar, so F4 has to come before F2.
    press(OS_KEY_F3 + 1);
    press(OS_KEY_F2);
    EXPECT_EQ((std::vector<int>{SorBsPtIdEntryDlgC::EXIT_POINT_ENTERED, SorBsPtIdEntryDlgC::EXIT_MANUAL}),
              s_exitCodes);
}

} // namespace

namespace {

TEST(SorMeasureDifferences, HzDifferenceLiesInMinusPiToPi)
{
    struct Case {
        double azimuth, hz, v, oriRunning, expected;
    };
    // The difference is azimuth - hz - running orientation, brought into the range above -pi up to
    // and including pi. First row: 0.1 - 6.2 = -6.1, plus 2 pi gives 0.183185307. In the second
    // row V is beyond pi, so another pi is taken off: -9.241592654 plus 2 pi gives -2.958407346.
    // Last row: 1.0 - 0.5 - 0.25 = 0.25.
    const Case cases[] = {
        {0.1, 6.2, 1.5, 0.0, 0.183185307},
        {0.1, 6.2, 4.8, 0.0, -2.958407346}, // face II: half a turn off
        {PI, 0.0, 1.5, 0.0, PI},            // exactly pi stays pi
        {1.0, 0.5, 1.5, 0.25, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.azimuth << " " << c.hz << " " << c.v);
        EXPECT_NEAR(c.expected, SorMeasureDlgC::hzDifference(c.azimuth, c.hz, c.v, c.oriRunning), 1e-9);
    }
    // A missing input makes the difference missing too, instead of producing a number from the
    // marker value.
    EXPECT_EQ(U, SorMeasureDlgC::hzDifference(0.1, 6.2, 1.5, U)) << "no running orientation yet";
    EXPECT_EQ(U, SorMeasureDlgC::hzDifference(U, 6.2, 1.5, 0.0));
    // The factor scales the second distance: 100.010 - 100.000 * 1.000015 = 100.010 - 100.0015 =
    // 0.0085.
    EXPECT_NEAR(0.0085, SorMeasureDlgC::distDifference(100.010, 100.000, 1 + (10 + 5) * 1e-6), 1e-9);
    EXPECT_EQ(U, SorMeasureDlgC::distDifference(100.010, U, 1 + 15e-6));
    EXPECT_EQ(U, SorMeasureDlgC::distDifference(100.010, 100.000, U)) << "no factor, no difference";
}

TEST(SorMeasureDifferences, FacesAgreeUpToTheirTolerances)
{
    struct Case {
        double hz, v, slope, refl;
        bool agree;
    };
    // Each row leaves the other three differences at 0, so it tests one limit. For Hz and V the
    // limit is pi / 200 = 0.015707963, which lies just between the two values tried. A slope
    // distance may differ by 0.2, and a reflector height by 0.0002 but not by 0.0003. The negative
    // rows show that the size counts and not the sign.
    const Case cases[] = {
        {0.01570796, 0.0, 0.0, 0.0, true},   {0.0157080, 0.0, 0.0, 0.0, false},
        {0.0, 0.01570796, 0.0, 0.0, true},   {0.0, 0.0157080, 0.0, 0.0, false},
        {0.0, 0.0, -0.2, 0.0, true},         {0.0, 0.0, -0.2001, 0.0, false},
        {0.0, 0.0, 0.0, 0.0002, true},       {0.0, 0.0, 0.0, -0.0003, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hz << " " << c.v << " " << c.slope << " " << c.refl);
        SensorDataC differences;
        differences.setHz(c.hz);
        differences.setV(c.v);
        differences.setSlopeDist(c.slope);
        differences.setReflHeight(c.refl);
        EXPECT_EQ(c.agree, SorMeasureDlgC::facesAgree(differences));
    }
}

UserDialogAdgC* makeMeasure(SorDataC* i_pData)
{
    return new SorMeasureDlgC(i_pData);
}

// A station ST at (0, 0, 10) with its record in the job; backsight points
// due east of it.
class SorMeasureTest : public SorDialogTest {
protected:
    // Two settings for system value 20. With this one the dialog asks for a further point after a
    // back sight; with CLASS_2 a single back sight orients at once.
    static constexpr double CLASS_1 = 0.0001;
    static constexpr double CLASS_2 = 0.000048;

    void SetUp() override
    {
        SorDialogTest::SetUp();
        ASSERT_EQ(RC_OK, SPL_SetSysString(912, "ST"));
        setValue(84, 0.0);
        setValue(85, 0.0);
        setValue(86, 10.0);
        setValue(87, 1.5);
        setValue(20, CLASS_1);
        boxtest::setStatus(122, 0);
        boxtest::setStatus(171, 0);
        fldtest::storeStation(JOB, "ST", 0.0, 0.0, 10.0, 1.6);
        // Comes after the station's name, coordinates and heights are set, since the data takes
        // over the system values as they are at this call.
        m_pData->readSystemValues();
    }
    static SorMeasureDlgC* measure() { return dynamic_cast<SorMeasureDlgC*>(s_pDlg); }
    // Adds a point to the run's data without the entry dialog. The default position lies due east
    // of the station, at azimuth pi / 2. With a dialog already open, loadCurrentPoint() has to
    // follow so that the dialog turns to the new point.
    void enter(const char* i_pId, double i_e = 100.0, double i_n = 0.0, const char* i_pCode = "")
    {
        SorPointC point;
        point.setPtId(i_pId);
        point.setCode(i_pCode);
        point.setEast(i_e);
        point.setNorth(i_n);
        ASSERT_GT(m_pData->addPoint(point), 0);
    }
    // Aims in face I (or face II) at the direction, then records by softkey.
    void recordFace(double i_hz, bool i_bFaceII = false)
    {
        // In face II the same direction reads half a turn further on the circle and V lies beyond
        // pi. A direction of 0 is thus read as Hz pi and V 3 pi / 2. The fmod keeps the Hz below a
        // full turn.
        setValue(21, i_bFaceII ? std::fmod(i_hz + PI, TWO_PI) : i_hz);
        setValue(22, i_bFaceII ? 3 * PI / 2 : PI / 2);
        press(OS_KEY_F3);
    }
    static int records(int i_type)
    {
        int n = 0;
        for (const int type : recordTypes()) {
            n += type == i_type ? 1 : 0;
        }
        return n;
    }
};

TEST_F(SorMeasureTest, TheFaceTextCountsThePointsAndShowsTheFacesOfTheCurrentOne)
{
    enter("B1");
    open(makeMeasure);
    ASSERT_EQ(SorMeasureDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("1/    ", narrow(measure()->getFaceText())) << "one unmeasured point: four blanks";
    recordFace(PI / 2);
    ASSERT_EQ(SorNextPointMsgBoxC::DIALOG_ID, shownId());
    // The exit code asks for another point, but the program here leaves the dialog open, so the
    // test can go on to measure the second face of the same point.
    press(OS_KEY_F1); // another point
    EXPECT_EQ(std::vector<int>{SorMeasureDlgC::EXIT_NEXT_POINT}, s_exitCodes);
    EXPECT_EQ("1/I   ", narrow(measure()->getFaceText()));
    recordFace(PI / 2, true);
    press(OS_KEY_F1);
    EXPECT_EQ("1/I II", narrow(measure()->getFaceText()));

    enter("B2", 0.0, 100.0);
    // The open dialog still stands on B1; without this call the next sight would be recorded for
    // the wrong point.
    measure()->loadCurrentPoint();
    recordFace(0.0);
    press(OS_KEY_F1);
    EXPECT_EQ("2/I   ", narrow(measure()->getFaceText()));
    recordFace(0.0, true);
    press(OS_KEY_F1);
    EXPECT_EQ("2/I II", narrow(measure()->getFaceText()));
}

TEST_F(SorMeasureTest, FacesThatDisagreeAreBothMeasuredAgain)
{
    enter("B1");
    open(makeMeasure);
    recordFace(PI / 2);
    press(OS_KEY_F1);
    // One target and one measurement from the first face.
    ASSERT_EQ(2, records(FSItemC::FS_MEASUREMENT) + records(FSItemC::FS_ORI_TARGET));
    // Hz and V agree exactly between the faces, so the height alone, beyond the 0.0002 that
    // facesAgree() still accepts, causes the box.
    setValue(87, 1.5003); // the reflector moved by 0.3 mm between the faces
    recordFace(PI / 2, true);
    EXPECT_EQ(ErrMsg6070C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(SorMeasureDlgC::DIALOG_ID, shownId()) << "the dialog stays";
    EXPECT_EQ("1/    ", narrow(measure()->getFaceText()));
    EXPECT_EQ(0, records(FSItemC::FS_MEASUREMENT)) << "both face records deleted";
    EXPECT_EQ(1, records(FSItemC::FS_ORI_TARGET));
}

TEST_F(SorMeasureTest, APointWithoutPositionIsNotMeasured)
{
    boxtest::setStatus(30, 1);
    // A point whose north coordinate is missing gives no azimuth to orient on.
    enter("B1", 100.0, U);
    open(makeMeasure);
    m_observer.clear();
    press(OS_KEY_F1); // measure all
    EXPECT_EQ(SorMsgBox2160C::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(SorMeasureDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(2 * ALARM.size(), beeps().size()) << "the dialog's alarm and the box's";
    // REC goes the same way as the key that measures all, but brings a second box after the first
    // has closed.
    recordFace(PI / 2);
    EXPECT_EQ(SorMsgBox2160C::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(ErrMsg6070C::DIALOG_ID, shownId()) << "as after every failed measurement";
    press(OS_KEY_F1);
    EXPECT_EQ(U, measure()->getDistDifference());
    EXPECT_EQ((std::vector<int>{FSItemC::FS_JOB_INFO, FSItemC::FS_STATION}), recordTypes()) << "nothing taken";
    EXPECT_TRUE(s_exitCodes.empty());
}

TEST_F(SorMeasureTest, OnePointOnAClassTwoInstrumentOrientsAtOnce)
{
    setValue(20, CLASS_2);
    ASSERT_EQ(RC_OK, SPL_SetSysString(72, "OLD"));
    ASSERT_EQ(RC_OK, SPL_SetSysString(73, "OLD"));
    enter("B1", 100.0, 0.0, "PEG");
    open(makeMeasure);
    // The reading is 0.01 above the back sight's azimuth of pi / 2, so the check further down can
    // tell a circle that was set from one left as it was.
    recordFace(PI / 2 + 0.01);
    EXPECT_EQ(std::vector<int>{SorMeasureDlgC::EXIT_ORIENTED}, s_exitCodes) << "no question first";
    const std::vector<int> types = recordTypes();
    // Guards the end() - 4 below, which would reach before the start of a shorter list.
    ASSERT_GE(types.size(), 4u);
    EXPECT_EQ((std::vector<int>{FSItemC::FS_ORI_TARGET, FSItemC::FS_MEASUREMENT, FSItemC::FS_ORIENTATION_RESULT,
                                FSItemC::FS_ORI_RESIDUAL}),
              std::vector<int>(types.end() - 4, types.end()));
    EXPECT_NEAR(PI / 2, value(426), 1e-6) << "the circle reads the azimuth on the backsight";
    EXPECT_NEAR(PI / 2, value(21), 1e-6);
    EXPECT_EQ(0, boxtest::status(121));
    char text[24] = {};
    ASSERT_EQ(RC_OK, SPL_GetSysString(72, text));
    EXPECT_STREQ("B1", text);
    ASSERT_EQ(RC_OK, SPL_GetSysString(73, text));
    EXPECT_STREQ("PEG", text);
    double e = 0, n = 0, h = 0;
    getSystemCoordinates(&e, &n, &h);
    // The back sight's own coordinates, now in force as the current target's.
    EXPECT_EQ(100.0, e);
    EXPECT_EQ(0.0, n);
}

TEST_F(SorMeasureTest, OnAClassOneInstrumentTheNextPointIsAskedAndFiveFillTheList)
{
    const char* ids[] = {"B1", "B2", "B3", "B4", "B5"};
    enter(ids[0]);
    open(makeMeasure);
    recordFace(PI / 2);
    ASSERT_EQ(SorNextPointMsgBoxC::DIALOG_ID, shownId());
    press(OS_KEY_F2); // no further point
    // The orientation is reported, yet the dialog and the run's data remain, so the loop below can
    // add four more points to B1.
    EXPECT_EQ(std::vector<int>{SorMeasureDlgC::EXIT_ORIENTED}, s_exitCodes);

    for (int i = 1; i < 5; ++i) {
        enter(ids[i]);
        measure()->loadCurrentPoint();
        recordFace(PI / 2);
        ASSERT_EQ(SorNextPointMsgBoxC::DIALOG_ID, shownId()) << i;
        // After the fifth point the question is left standing for the key press that follows the
        // loop.
        if (i < 4) {
            press(OS_KEY_F1);
        }
    }
    press(OS_KEY_F1); // yes, with five measured
    EXPECT_EQ(SorFullMsgBoxC::DIALOG_ID, shownId());
    press(OS_KEY_F2);
    EXPECT_EQ(SorMeasureDlgC::EXIT_NEXT_POINT, s_exitCodes.back()) << "an entered point may be measured again";
}

TEST_F(SorMeasureTest, AMeasuredDistanceOnlyEntersTheDataAndAllMeasuresAndRecords)
{
    setValue(20, CLASS_2);
    enter("B1");
    open(makeMeasure);
    boxtest::setStatus(205, 2); // the first record key measures a distance only
    setValue(21, PI / 2 + 0.01);
    setValue(22, PI / 2);
    press(OS_KEY_REC_1);
    EXPECT_EQ(SorMeasureDlgC::DIALOG_ID, shownId());
    EXPECT_TRUE(s_exitCodes.empty());
    EXPECT_EQ((std::vector<int>{FSItemC::FS_JOB_INFO, FSItemC::FS_STATION}), recordTypes()) << "nothing stored";
    EXPECT_EQ(1, m_pData->m_nPntsMeas) << "the reading is in the data";
    // pi / 2 - (pi / 2 + 0.01) = -0.01, which a full turn brings to 2 pi - 0.01.
    EXPECT_NEAR(TWO_PI - 0.01, measure()->getOrientation(), 1e-9) << "azimuth minus reading, round the circle";

    boxtest::setStatus(205, 1); // now it measures and records
    press(OS_KEY_REC_1);
    EXPECT_EQ(std::vector<int>{SorMeasureDlgC::EXIT_ORIENTED}, s_exitCodes);
    // Two measurements were made, but the first entered the data without a record, so the job
    // holds one.
    EXPECT_EQ(1, records(FSItemC::FS_MEASUREMENT));
}

// DIST on a sight in another direction, then the telescope turned onto the
// point with angles only and REC: the instrument still holds the distance
// (status 160 stays 1), but the point is taken and recorded with its own
// angles and no distance; DIST and REC on one sight keep the distance.
TEST_F(SorMeasureTest, RecAfterAnotherSightsDistanceTakesThePointsAnglesOnly)
{
    for (const bool bTurned : {true, false}) {
        SCOPED_TRACE(bTurned ? "turned onto the point with angles only" : "DIST and REC on one sight");
        // Starts the second pass on a fresh job and fresh data. The framework's own SetUp comes
        // before this call and its TearDown after the last SetUp here, so the pairs stay balanced.
        TearDown();
        SetUp();
        setValue(20, CLASS_2);
        enter("B1");
        open(makeMeasure);
        // For the turned case the distance of 250 belongs to a sight 0.5 rad away from the point;
        // otherwise the sight is on the point itself, at its true 100.
        postMeasurement(bTurned ? PI / 2 + 0.5 : PI / 2 + 0.01, PI / 2, true, bTurned ? 250.0 : 100.0, 0);
        settle();
        press(OS_KEY_F2); // DIST
        ASSERT_EQ(1, boxtest::status(160));
        if (bTurned) {
            postMeasurement(PI / 2 + 0.01, PI / 2, false, 0.0, 0);
            settle();
            ASSERT_EQ(1, boxtest::status(160)) << "the instrument still holds the other sight's distance";
        }
        press(OS_KEY_F3); // REC
        ASSERT_EQ(std::vector<int>{SorMeasureDlgC::EXIT_ORIENTED}, s_exitCodes);
        EXPECT_NEAR(TWO_PI - 0.01, m_pData->m_oriMean, 1e-9) << "the point's own Hz";
        // Refers into m_pData, which the next pass replaces, so it must not be kept beyond this
        // one.
        const SensorDataC& reading = m_pData->m_targData[0].m_measSet.m_sensorData[MeasSetC::FIRST_FACE];
        EXPECT_NEAR(PI / 2 + 0.01, reading.getHz(), 1e-12);
        // A distance below infinity is a real one. It has to be there exactly when the telescope
        // was not turned in between.
        EXPECT_EQ(!bTurned, std::fabs(reading.getSlopeDist()) < HUGE_VAL) << reading.getSlopeDist();
        EXPECT_EQ(!bTurned, std::fabs(reading.getHorDist()) < HUGE_VAL) << reading.getHorDist();
        ASSERT_EQ(1, records(FSItemC::FS_MEASUREMENT));
    }
}

// DIST on another target puts that sight's reading into the current point;
// the sight that then aims at the point with angles only ends the distance
// and withdraws the reading: orientation and dHz are those of the recorded
// readings again (none while nothing is recorded), and an exact aim reads
// dHz 0 before REC as after it.
TEST_F(SorMeasureTest, ASightThatEndsDistsDistanceWithdrawsItsReading)
{
    enter("B1");
    open(makeMeasure);
    // Measures a distance 0.5 rad beside the wanted direction, then aims at the direction with
    // angles alone. settle() after each event makes sure the dialog has handled it before the next
    // step.
    const auto distOnAnotherThenAim = [this](double i_hz) {
        postMeasurement(i_hz + 0.5, PI / 2, true, 250.0, 0);
        settle();
        press(OS_KEY_F2); // DIST
        postMeasurement(i_hz, PI / 2, false, 0.0, 0);
        settle();
    };
    distOnAnotherThenAim(PI / 2);
    EXPECT_EQ(0, m_pData->m_nPntsMeas);
    EXPECT_EQ(U, measure()->getOrientation());
    EXPECT_EQ(U, measure()->getHzDifference()) << "no back sight recorded";
    press(OS_KEY_F3); // REC
    ASSERT_EQ(SorNextPointMsgBoxC::DIALOG_ID, shownId());
    press(OS_KEY_F1); // another point
    // B1's azimuth pi / 2 less the reading pi / 2. Had the reading taken by DIST been kept, 0.5
    // would show up here.
    EXPECT_NEAR(0.0, m_pData->m_oriRunning, 1e-12);

    // Due north of the station, so the azimuth is 0 and an aim at 0 is exact.
    enter("B2", 0.0, 100.0);
    measure()->loadCurrentPoint();
    distOnAnotherThenAim(0.0);
    EXPECT_EQ(1, m_pData->m_nPntsMeas);
    EXPECT_NEAR(0.0, measure()->getOrientation(), 1e-12) << "B1's recorded reading alone";
    EXPECT_NEAR(0.0, measure()->getHzDifference(), 1e-12);
    press(OS_KEY_F3); // REC
    ASSERT_EQ(SorNextPointMsgBoxC::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_NEAR(0.0, m_pData->m_oriRunning, 1e-12) << "DIST's reading is not counted";
    EXPECT_NEAR(0.0, measure()->getHzDifference(), 1e-12);
}

TEST_F(SorMeasureTest, EscapeAsksOnlyOnceAPointIsMeasured)
{
    enter("B1");
    open(makeMeasure);
    press(OS_KEY_ESC);
    EXPECT_EQ(std::vector<int>{SorMeasureDlgC::EXIT_QUIT}, s_exitCodes) << "nothing measured: no question";

    s_exitCodes.clear();
    recordFace(PI / 2);
    press(OS_KEY_F1);
    // Removes the EXIT_NEXT_POINT left by the answer to the question, so that the checks below see
    // what ESC reports.
    s_exitCodes.clear();
    press(OS_KEY_ESC);
    ASSERT_EQ(SorQuitMsgBoxC::DIALOG_ID, shownId());
    // F2 declines to quit and F1, on the second try, confirms; EXIT_QUIT is reported just after
    // the latter.
    press(OS_KEY_F2);
    EXPECT_TRUE(s_exitCodes.empty());
    EXPECT_EQ(SorMeasureDlgC::DIALOG_ID, shownId());
    press(OS_KEY_ESC);
    press(OS_KEY_F1);
    EXPECT_EQ(std::vector<int>{SorMeasureDlgC::EXIT_QUIT}, s_exitCodes);
}

// HZ=0 before the run's first REC records the circle it sets, as a typed
// Hz is recorded, and tells the set-up keeper; the run's data stays.
TEST_F(SorMeasureTest, HzZeroRecordsTheCircleItSetsButLeavesTheDataAlone)
{
    enter("B1");
    setValue(21, 1.0);
    // V beyond pi means face II, so status 121, set to 0 below, has to be 1 after the key.
    setValue(22, 3 * PI / 2);
    boxtest::setStatus(122, 1);
    boxtest::setStatus(121, 0);
    ASSERT_EQ(RC_OK, SPL_SetSysString(72, "A9"));
    const std::size_t before = recordTypes().size();
    // The counter belongs to the class and runs on from test to test, so a difference is checked
    // and not a fixed number.
    const std::uint32_t setUps = SetUpKeeperC::setUpStores();
    open(makeMeasure);
    press(OS_KEY_F3 + 1); // second level
    press(OS_KEY_F2);
    ASSERT_EQ(6500, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(0.0, value(21));
    EXPECT_EQ(0.0, value(426));
    EXPECT_EQ(1, boxtest::status(121)) << "the face of the moment";
    char text[24] = {};
    ASSERT_EQ(RC_OK, SPL_GetSysString(72, text));
    EXPECT_STREQ("A10", text);
    // The circle's row after the corrections and the station in force, which
    // the job did not hold.
    const std::vector<int> types = recordTypes();
    ASSERT_EQ(before + 5, types.size());
    EXPECT_EQ((std::vector<int>{FSItemC::FS_CORRECTIONS, FSItemC::FS_STATION, FSItemC::FS_ORI_TARGET,
                                FSItemC::FS_MEASUREMENT, FSItemC::FS_ORIENTATION_RESULT}),
              std::vector<int>(types.end() - 5, types.end()));
    EXPECT_EQ(setUps + 1, SetUpKeeperC::setUpStores());
    // The circle is recorded in the job, but the run has taken no back sight from it, and its mean
    // orientation is still missing.
    EXPECT_EQ(0, m_pData->m_nPntsMeas);
    EXPECT_EQ(U, m_pData->m_oriMean);
    EXPECT_EQ(0, m_pData->isOriStored());
}

// Once the run holds a recorded sight, another circle under it would mix two
// in one orientation: HZ=0 sounds the alarm and changes nothing.
TEST_F(SorMeasureTest, HzZeroAfterARecordedSightIsRefused)
{
    enter("B1");
    open(makeMeasure);
    recordFace(PI / 2 + 0.01);
    press(OS_KEY_F1); // another point
    const std::vector<int> types = recordTypes();
    const std::uint32_t setUps = SetUpKeeperC::setUpStores();
    // From here on the beeps are those of the refused key.
    m_observer.clear();
    press(OS_KEY_F3 + 1);
    press(OS_KEY_F2);
    EXPECT_EQ(SorMeasureDlgC::DIALOG_ID, shownId()) << "no question";
    EXPECT_EQ(ALARM.size(), beeps().size());
    EXPECT_NEAR(PI / 2 + 0.01, value(21), 1e-12);
    EXPECT_EQ(types, recordTypes());
    EXPECT_EQ(setUps, SetUpKeeperC::setUpStores());
    EXPECT_EQ(1, m_pData->m_nPntsMeas);
}

// Each way set orientation sets the circle tells the set-up keeper: one
// back sight's REC, SET on the results and the Hz entry's record.
TEST_F(SorMeasureTest, EveryCircleSetTellsTheSetUpKeeper)
{
    setValue(20, CLASS_2);
    enter("B1");
    std::uint32_t setUps = SetUpKeeperC::setUpStores();
    open(makeMeasure);
    recordFace(PI / 2 + 0.01);
    ASSERT_EQ(std::vector<int>{SorMeasureDlgC::EXIT_ORIENTED}, s_exitCodes);
    EXPECT_EQ(++setUps, SetUpKeeperC::setUpStores()) << "one back sight";
}

// The job of the fixture, its station stored, with room left for i_nLeft
// measurements: the flash lays records out the same way every time.
void leaveRoom(int i_nLeft)
{
    // Used twice: the first pass fills the job to the brim to learn how many measurements fit, and
    // the second starts again and stores i_nLeft fewer. The result is exact because both passes
    // begin from the same empty storage with the same two records.
    const auto fresh = [] {
        FSStorageC::shutDown();
        FSStorageC::startUp();
        FSJobInfoC job;
        job.setJobName(JOB);
        ASSERT_TRUE(job.store());
        fldtest::storeStation(JOB, "ST", 0.0, 0.0, 10.0, 1.6);
    };
    fresh();
    const int nFits = filltest::fillWithMeasurements(JOB);
    fresh();
    ASSERT_EQ(nFits - i_nLeft, filltest::fillWithMeasurements(JOB, nFits - i_nLeft));
    // Clears what filling the flash may have raised, so that the check in TearDown() judges the
    // test's own steps.
    plat::resetAssertFailures();
}

// With room for one measurement, REC of a back sight stores neither its
// target nor its sight, and the run stays as before the key.
TEST_F(SorMeasureTest, ABackSightTheJobCannotTakeIsNotTaken)
{
    leaveRoom(0);
    enter("B1");
    open(makeMeasure);
    // Taken after the job was filled and the dialog opened, so any difference later comes from the
    // REC key.
    const std::vector<int> types = recordTypes();
    recordFace(PI / 2 + 0.01);
    ASSERT_EQ(ErrMsg6040C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(SorMeasureDlgC::DIALOG_ID, shownId()) << "no other box";
    EXPECT_EQ(types, recordTypes()) << "neither target nor sight";
    EXPECT_EQ(0, m_pData->m_nPntsMeas) << "the run as before REC";
    EXPECT_EQ(0, m_pData->getNumPntsAveraged());
    EXPECT_TRUE(s_exitCodes.empty());
}

// NO to another point when the job takes the back sight but not the run's
// result: the box, nothing of the result, no circle set, and the question
// stands again as if NO had not been pressed.
TEST_F(SorMeasureTest, NoToAnotherPointWithoutRoomForTheResultSetsNoCircle)
{
    // Room for two measurements takes the back sight's target and its measurement, but not the
    // result that follows.
    leaveRoom(2);
    enter("B1");
    // This value and the face status below differ from what a set circle would leave, so an early
    // write would show.
    setValue(426, 0.7);
    boxtest::setStatus(121, 1);
    const std::uint32_t setUps = SetUpKeeperC::setUpStores();
    open(makeMeasure);
    recordFace(PI / 2 + 0.01);
    ASSERT_EQ(SorNextPointMsgBoxC::DIALOG_ID, shownId());
    const std::vector<int> types = recordTypes();
    press(OS_KEY_F2); // no further point
    ASSERT_EQ(ErrMsg6040C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(SorNextPointMsgBoxC::DIALOG_ID, shownId()) << "not the measuring page";
    EXPECT_TRUE(s_exitCodes.empty());
    EXPECT_EQ(types, recordTypes()) << "no result, residual or sight stored again";
    EXPECT_NEAR(PI / 2 + 0.01, value(21), 1e-12) << "the circle as it was";
    EXPECT_EQ(0.7, value(426));
    EXPECT_EQ(1, boxtest::status(121));
    EXPECT_EQ(setUps, SetUpKeeperC::setUpStores());
    press(OS_KEY_F1); // another point after all
    EXPECT_EQ(std::vector<int>{SorMeasureDlgC::EXIT_NEXT_POINT}, s_exitCodes);
}

// Room for the back sight's target and sight, not for the run's result.
constexpr int ROOM_FOR_THE_SIGHT = 2 * 80;

// The same NO once room is made in the flash: the run's result goes in and
// the circle is set.
TEST_F(SorMeasureTest, NoRefusedForWantOfRoomOrientsOnceRoomIsMade)
{
    roomtest::leaveRoom(JOB, ROOM_FOR_THE_SIGHT);
    // Filling the storage is part of the preparation; without the reset its assertions would fail
    // the test in TearDown().
    plat::resetAssertFailures();
    enter("B1");
    open(makeMeasure);
    recordFace(PI / 2 + 0.01);
    ASSERT_EQ(SorNextPointMsgBoxC::DIALOG_ID, shownId());
    const int stored = roomtest::storedRecords(JOB);
    press(OS_KEY_F2);
    ASSERT_EQ(ErrMsg6040C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    ASSERT_EQ(SorNextPointMsgBoxC::DIALOG_ID, shownId());
    EXPECT_EQ(stored, roomtest::storedRecords(JOB)) << "not one record of the result";
    roomtest::makeRoom();
    press(OS_KEY_F2);
    EXPECT_EQ(std::vector<int>{SorMeasureDlgC::EXIT_ORIENTED}, s_exitCodes);
    EXPECT_LT(stored, roomtest::storedRecords(JOB)) << "the result stored";
    // The remainder folds the difference into -pi to pi, so a circle value a full turn away from
    // the bearing would count as equal.
    EXPECT_NEAR(0.0, std::remainder(value(21) - PI / 2, TWO_PI), 1e-9) << "the back sight's bearing";
}

// The manual orientation's run goes under the back sight's own id, with
// its code, while the job holds no point there; else under the next free
// id, without a code. With records to the interface it goes to the job all
// the same, its sight too.
TEST_F(SorManualTest, TheRunTakesTheBackSightsIdOnlyWhileTheJobHoldsNoPointThere)
{
    struct Case {
        const char* name;
        std::vector<const char*> held;
        std::int16_t destination;
        const char* id;
        const char* code;
    };
    // With nothing held, the run keeps the back sight's id and code. With BS1 and BS2 held, the
    // count goes on to BS3, and the code is dropped because it belongs to the known point. The
    // last row repeats this with status 76 at 1 and still finds the records in the job.
    const Case cases[] = {
        {"nothing held", {}, 0, "BS1", "PEG"},
        {"the back sight and the next known", {"BS1", "BS2"}, 0, "BS3", ""},
        {"records to the interface", {"BS1"}, 1, "BS2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the points and records of the case before, which would otherwise push the count
        // further.
        FSStorageC::shutDown();
        FSStorageC::startUp();
        FSJobInfoC job;
        job.setJobName(JOB);
        ASSERT_TRUE(job.store());
        // The run before wrote its own id and code into these two strings, so they are set again
        // for each case.
        ASSERT_EQ(RC_OK, SPL_SetSysString(72, "BS1"));
        ASSERT_EQ(RC_OK, SPL_SetSysString(73, "PEG"));
        s_exitCodes.clear();
        for (const char* const pcHeld : c.held) {
            storeFixedPoint(pcHeld, 5.0, 5.0);
        }
        boxtest::setStatus(76, c.destination);
        setValue(21, 1.0);
        open(makeManual);
        typeAngle(0.5);
        press(OS_KEY_F3);
        ASSERT_EQ(std::vector<int>{SorManualDlgC::EXIT_SET}, s_exitCodes);
        EXPECT_NEAR(0.5, value(21), 2e-6);
        // The same list holds for the cases with fixed points stored: the job item iterator does
        // not list those, so the run's target comes right after the job info.
        ASSERT_EQ((std::vector<int>{FSItemC::FS_JOB_INFO, FSItemC::FS_ORI_TARGET, FSItemC::FS_MEASUREMENT,
                                    FSItemC::FS_ORIENTATION_RESULT}),
                  recordTypes());
        FSJobItemIteratorC iter;
        iter.setWrap(false);
        iter.init(JOB);
        ASSERT_TRUE(iter.next());
        FSOriTargetC target;
        ASSERT_TRUE(target.restore(iter.current()));
        EXPECT_STREQ(c.id, target.getPtId());
        EXPECT_STREQ(c.code, target.getText2());
        ASSERT_TRUE(iter.next());
        FSMeasurementC measurement;
        ASSERT_TRUE(measurement.restore(iter.current()));
        EXPECT_STREQ(c.id, measurement.getPtId());
        ASSERT_TRUE(iter.next());
        FSOrientationResultC result;
        ASSERT_TRUE(result.restore(iter.current()));
        EXPECT_STREQ(c.id, result.getPtId());
        char text[24] = {};
        ASSERT_EQ(RC_OK, SPL_GetSysString(72, text));
        // The id used for the records also becomes the last target in force, together with its
        // code or an empty one.
        EXPECT_STREQ(c.id, text);
        ASSERT_EQ(RC_OK, SPL_GetSysString(73, text));
        EXPECT_STREQ(c.code, text);
        press(OS_KEY_ESC);
    }
}

// SET or HZ=0 the job cannot take whole: box 6040, not one record of the
// run, and nothing put in force; the value typed stays pending on the page.
TEST_F(SorManualTest, ARunTheJobCannotTakeSetsNothingAndTheDialogStays)
{
    struct Case {
        const char* name;
        int room;
        bool bZero;
    };
    // The second and third cases leave room for the target but not for the whole run, so they
    // would leave a lone target behind if the records were stored one by one without checking
    // first.
    for (const Case& c : {Case{"SET, no room", 0, false}, Case{"SET, room for the target", 80, false},
                          Case{"HZ=0, room for the target", 80, true}}) {
        SCOPED_TRACE(c.name);
        roomtest::leaveRoom(JOB, c.room);
        plat::resetAssertFailures();
        ASSERT_EQ(RC_OK, SPL_SetSysString(72, "BS1"));
        ASSERT_EQ(RC_OK, SPL_SetSysString(73, "PEG"));
        setValue(21, 1.0);
        // Values unlike those SET or HZ=0 would write, so that the checks below notice anything
        // put in force too early.
        setValue(426, 0.7);
        boxtest::setStatus(121, 1);
        s_exitCodes.clear();
        open(makeManual);
        // Counted after the dialog opened and before the first key, so it covers the key's work
        // alone.
        const int stored = roomtest::storedRecords(JOB);
        if (c.bZero) {
            press(OS_KEY_F1);
            ASSERT_EQ(6500, shownId());
            press(OS_KEY_F1);
        } else {
            typeAngle(0.5);
            press(OS_KEY_F3);
        }
        ASSERT_EQ(ErrMsg6040C::DIALOG_ID, shownId());
        press(OS_KEY_F1);
        EXPECT_EQ(SorManualDlgC::DIALOG_ID, shownId()) << "the dialog stays";
        EXPECT_TRUE(s_exitCodes.empty());
        EXPECT_EQ(stored, roomtest::storedRecords(JOB)) << "not one record of the run";
        EXPECT_EQ(1.0, value(21));
        EXPECT_EQ(0.7, value(426));
        EXPECT_EQ(1, boxtest::status(121));
        char text[24] = {};
        ASSERT_EQ(RC_OK, SPL_GetSysString(72, text));
        EXPECT_STREQ("BS1", text);
        ASSERT_EQ(RC_OK, SPL_GetSysString(73, text));
        EXPECT_STREQ("PEG", text);
        EXPECT_EQ(1, m_pData->isHzZeroPending()) << "the value typed is still to be set";
        EXPECT_EQ(0, m_pData->isOriStored());
        press(OS_KEY_ESC);
        roomtest::makeRoom();
    }
}

// No id left to count to past a known back sight: box 6020, nothing set.
TEST_F(SorManualTest, NoFreeIdLeftSetsNothing)
{
    // The back sight's id is taken, so the run has to count on. The id ends in 9 and already has
    // 16 characters, and the next count would need 17.
    storeFixedPoint("ABCDEFGHIJKLMNO9");
    ASSERT_EQ(RC_OK, SPL_SetSysString(72, "ABCDEFGHIJKLMNO9"));
    setValue(21, 1.0);
    open(makeManual);
    typeAngle(0.5);
    press(OS_KEY_F3);
    ASSERT_EQ(ErrMsg6020C::DIALOG_ID, shownId());
    // This box closes by itself with time, unlike box 6040, which the tests answer with F1.
    advance(800);
    EXPECT_EQ(SorManualDlgC::DIALOG_ID, shownId());
    EXPECT_TRUE(s_exitCodes.empty());
    EXPECT_EQ(std::vector<int>{FSItemC::FS_JOB_INFO}, recordTypes());
    EXPECT_EQ(1.0, value(21));
    // The typed angle is not lost: it stays pending, so SET can be tried again once another id is
    // in force.
    EXPECT_EQ(1, m_pData->isHzZeroPending());
}

} // namespace
