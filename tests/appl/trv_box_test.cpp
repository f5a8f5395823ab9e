// The traverse's message boxes on the whole road, from the simulator's UI
// package: their answers and time-outs as the box table gives them, their
// pools of one object, the boxes that close on a measurement in the right
// face, and the number fields of the tolerance and redo boxes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "appl/trv/trv_glob.h"
#include "appl/trv/trv_msg.h"
#include "box_fixture.h"
#include "lib_appl/Trv/trv_model.h"
#include "mmii/yantel.h"
#include "plat/debug.h"
#include "support/debug_fixture.h"

namespace {

using boxtest::BoxesTest;
using boxtest::NO_RESULT;
using boxtest::PROGRAM_DLG;
using boxtest::run;
using boxtest::s_result;
using boxtest::setStatus;

// Only used to put the vertical angle clearly on one side of pi, so these digits are ample.
constexpr double PI = 3.14159265358979;
// The same status number that the other two traverse fixtures pass as a plain 30.
constexpr std::uint16_t STA_BEEP_ON = 30;

// What the callers hand to the boxes that take arguments.
std::int16_t s_faceII = 1;
// At file scope because the box is given its address and writes the edited number back, and
// because the lambdas of the table capture nothing. SetUp() sets it back to 2 for each test.
double s_cycleNo = 2.0;

// One row for each box class. Both functions have the form that show() takes, so their answer
// arrives in s_result.
struct BoxCaseS {
    std::uint16_t m_dialogId;
    // Runs a local box.
    std::function<int(CommandC*&)> m_show;
    // A second `new` of the class while the first object lives: 1 when it
    // gives no object and the first one came from the pool.
    std::function<int(CommandC*&)> m_newTwice;
};

// The arguments are written out three times, for the box shown and for the two made in the lambda.
// As that lambda has no capture, they must be constants or the addresses of static variables. A
// `new` that finds the pool empty gives null instead of throwing, which is what the check relies
// on. Deleting the null second pointer does nothing, and deleting the first gives its place back
// to the pool.
#define TRV_CASE(NAME, ...)                                                        \
    BoxCaseS                                                                       \
    {                                                                              \
        NAME::DIALOG_ID, run<NAME>(__VA_ARGS__), [](CommandC*&) {                  \
            NAME* pFirst = new NAME(__VA_ARGS__);                                  \
            NAME* pSecond = new NAME(__VA_ARGS__);                                 \
            const bool bOk = pFirst != nullptr && pFirst->isPoolObject() && pSecond == nullptr; \
            delete pSecond;                                                        \
            delete pFirst;                                                         \
            return bOk ? 1 : 0;                                                    \
        }                                                                          \
    }

// A box class added to the traverse needs an entry here and a row in trvbox::boxes(), and the
// counts of 45 and 47 expected below go up with it. Classes whose constructor takes arguments get
// sample values, which matter only to the tests that read the fields.
std::vector<BoxCaseS> allBoxes()
{
    return {
        TRV_CASE(TrvErrorManualEntryDlgC),
        TRV_CASE(TrvRecordDlgC),
        TRV_CASE(TrvNotSetDlgC),
        TRV_CASE(TrvStnNotSetDlgC),
        TRV_CASE(TrvStnNotFinishedDlgC),
        TRV_CASE(TrvExistedDlgC),
        TRV_CASE(TrvExceedMaxTgNumDlgC),
        TRV_CASE(TrvCmpClosureResultDlgC),
        TRV_CASE(TrvInvalidMeasDlgC),
        TRV_CASE(TrvStnAdjSaveSucDlgC),
        TRV_CASE(TrvStnAdjSaveFailDlgC),
        TRV_CASE(TrvStartNextCycleDlgC),
        TRV_CASE(TrvWrongTgAimedDlgC),
        TRV_CASE(TrvOutOfTolOf2CDlgC, 3.0, 1.0, 6.0, 2.0),
        TRV_CASE(TrvOutOfTolOf2XDlgC, 2.0, 4.0, 1.0),
        TRV_CASE(TrvOutOfTolOfRndDlgC),
        TRV_CASE(TrvOutOfTolOfCyclesDlgC, 2.0, 4.0, 1.0),
        TRV_CASE(TrvOutOfVTolOfCyclesDlgC, 2.0, 4.0, 1.0),
        TRV_CASE(TrvStnExistedDlgC),
        TRV_CASE(TrvMeasExistedDlgC),
        TRV_CASE(TrvResultExistedDlgC),
        TRV_CASE(TrvChangeFaceDlgC, &s_faceII),
        TRV_CASE(TrvCantMeasOnFaceIDlgC),
        TRV_CASE(TrvCantMeasOnFaceIIDlgC),
        TRV_CASE(TrvUnknownDlgC),
        TRV_CASE(TrvExtractFixPtErrDlgC),
        TRV_CASE(TrvExtractStnErrDlgC),
        TRV_CASE(TrvExtractMeasErrDlgC),
        TRV_CASE(TrvFixPtExistDlgC),
        TRV_CASE(TrvInvalidCycleNrDlgC),
        TRV_CASE(TrvCycleNrNotChgDlgC),
        TRV_CASE(TrvCmpAdjMeasNowDlgC),
        TRV_CASE(TrvMakeAdjOrNotDlgC),
        TRV_CASE(TrvStnNotOrientedDlgC),
        TRV_CASE(TrvFailToOrientDlgC),
        TRV_CASE(TrvInvalidMeasInRecDlgC),
        TRV_CASE(TrvNoNeedToAdjDlgC),
        TRV_CASE(TrvSureToExitDlgC),
        TRV_CASE(TrvRedoNCycleDlgC, &s_cycleNo),
        TRV_CASE(TrvRunOfRamDlgC),
        TRV_CASE(TrvInvalidDistMeasDlgC),
        TRV_CASE(TrvNoStationDlgC),
        TRV_CASE(TrvNoAziKnownDlgC),
        TRV_CASE(TrvSureToDeleteDlgC),
        TRV_CASE(TrvNoHiOrHrDlgC),
    };
}

#undef TRV_CASE

// An id without a row is reported as a failure that lets the function go on, since it still has to
// return a reference. The first row stands in, and the test is marked as failed in any case.
const trvbox::BoxS& rowOf(std::uint16_t i_dialogId)
{
    for (const trvbox::BoxS& row : trvbox::boxes()) {
        if (row.m_dialogId == i_dialogId) {
            return row;
        }
    }
    ADD_FAILURE() << i_dialogId;
    return trvbox::boxes()[0];
}

class TrvBoxTest : public BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        s_cycleNo = 2.0;
        setStatus(STA_BEEP_ON, 1);
    }

    // A measurement in face I (V below pi) or face II.
    void measure(int i_face)
    {
        postMeasurement(0.5, i_face == 0 ? 1.5 : 2 * PI - 1.5, true, 50.0, 0);
        settle();
    }
};

// Every box goes through two parts: first each answering key on a freshly opened box, then the
// time it stays open when nobody answers.
TEST_F(TrvBoxTest, EveryBoxAnswersAndTimesOutAsItsRowSays)
{
    const std::vector<BoxCaseS> boxes = allBoxes();
    ASSERT_EQ(45u, boxes.size());
    for (const BoxCaseS& box : boxes) {
        const trvbox::BoxS& row = rowOf(box.m_dialogId);
        SCOPED_TRACE(row.m_pcClassName);
        std::vector<std::pair<std::uint16_t, int>> answers = {{OS_KEY_F1, 1}, {OS_KEY_ESC, 0}};
        // X marks a box without a second softkey. Only boxes that have one are also answered with
        // F2, which must give 0 like ESC.
        if (row.m_sk2 != trvbox::X) {
            answers.push_back({OS_KEY_F2, 0});
        }
        for (const auto& [key, result] : answers) {
            // Each answer closes the box, so it is opened again for the next key.
            show(box.m_show);
            ASSERT_EQ(row.m_dialogId, shownId()) << "shown from the package";
            EXPECT_TRUE(beeps().empty()) << "boxes make no sound";
            press(key);
            EXPECT_EQ(result, s_result) << "OS key " << key;
            ASSERT_EQ(PROGRAM_DLG, shownId());
        }

        show(box.m_show);
        // The redo box is left out because ENTER has a meaning there: it accepts the number typed
        // into its field.
        if (row.m_dialogId != TrvRedoNCycleDlgC::DIALOG_ID) {
            press(OS_KEY_ENTER);
            EXPECT_EQ(row.m_dialogId, shownId()) << "ENTER answers nothing";
            EXPECT_EQ(NO_RESULT, s_result);
            // As every message box has it: ENTER is taken without a sound.
            EXPECT_TRUE(beeps().empty()) << "no alarm beep on ENTER";
        }
        if (row.m_timeoutMs > 0) {
            // Goes to one millisecond before the time-out. Pressing ENTER has already used up
            // ENTER_DELAY_MS of the simulated time, so that much is taken off for the boxes that
            // got the key. The redo box did not get it: with 800 ms it is advanced by 799, and the
            // single step below closes it.
            advance(static_cast<std::uint64_t>(row.m_timeoutMs) - 1 - (row.m_dialogId != TrvRedoNCycleDlgC::DIALOG_ID
                                                                            ? ENTER_DELAY_MS
                                                                            : 0));
            EXPECT_EQ(row.m_dialogId, shownId()) << "open until its time-out";
            advance(1);
            EXPECT_EQ(0, s_result);
        } else {
            // Ten seconds without a close count as having no time-out. ESC then removes the box,
            // so that the next row starts from the program's dialog.
            advance(10000);
            EXPECT_EQ(row.m_dialogId, shownId()) << "no time-out";
            press(OS_KEY_ESC);
        }
        EXPECT_EQ(PROGRAM_DLG, shownId());
        m_observer.clear();
    }
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// Each class has room for a single object, so a second `new` must come back null while the first
// lives. The repeat proves the return to the pool: had the place not been given back, the first
// `new` of the second run would already fail.
TEST_F(TrvBoxTest, ASecondNewOfABoxClassGivesNoObjectWhileTheFirstLives)
{
    for (const BoxCaseS& box : allBoxes()) {
        SCOPED_TRACE(rowOf(box.m_dialogId).m_pcClassName);
        show(box.m_newTwice);
        EXPECT_EQ(1, s_result);
        // Given back: the class can be made again.
        show(box.m_newTwice);
        EXPECT_EQ(1, s_result);
    }
}

// The two wrong measurements in a row show that the box does not give way to a repeated one. Then
// 1 - c.wrongFace turns 0 into 1 and 1 into 0, the face that closes it with the answer 1.
TEST_F(TrvBoxTest, FaceBoxesCloseOnlyOnAMeasurementInTheWantedFace)
{
    struct {
        std::function<int(CommandC*&)> show;
        std::uint16_t dialogId;
        int wrongFace;
    } const cases[] = {
        {run<TrvChangeFaceDlgC>(&s_faceII), TrvChangeFaceDlgC::DIALOG_ID, 0},
        {run<TrvCantMeasOnFaceIDlgC>(), TrvCantMeasOnFaceIDlgC::DIALOG_ID, 0},
        {run<TrvCantMeasOnFaceIIDlgC>(), TrvCantMeasOnFaceIIDlgC::DIALOG_ID, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialogId);
        show(c.show);
        measure(c.wrongFace);
        measure(c.wrongFace);
        EXPECT_EQ(c.dialogId, shownId());
        EXPECT_EQ(NO_RESULT, s_result);
        measure(1 - c.wrongFace);
        EXPECT_EQ(1, s_result);
        EXPECT_EQ(PROGRAM_DLG, shownId());
    }
    // A box that waits for face I made with face I.
    static std::int16_t s_faceI = 0;
    // The box is handed the address of the face, which is why the variable is static and outlives
    // the box.
    show(run<TrvChangeFaceDlgC>(&s_faceI));
    measure(1);
    EXPECT_EQ(TrvChangeFaceDlgC::DIALOG_ID, shownId());
    measure(0);
    EXPECT_EQ(1, s_result);

    // Any other box drops the measurement.
    show(run<TrvNotSetDlgC>());
    measure(0);
    measure(1);
    EXPECT_EQ(TrvNotSetDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(NO_RESULT, s_result);
    // The box must still answer as usual after the measurements it ignored.
    press(OS_KEY_F1);
    EXPECT_EQ(1, s_result);
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(TrvBoxTest, ToleranceBoxesShowTheTargetsAndCyclesTheyAreGiven)
{
    // Four different values, so a mix-up shows. The fields do not follow the order of the
    // arguments: the third argument, 6, is shown in the second field, and the second, 1, in the
    // third.
    show(run<TrvOutOfTolOf2CDlgC>(3.0, 1.0, 6.0, 2.0));
    ASSERT_EQ(TrvOutOfTolOf2CDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("3", shownText(12841));
    EXPECT_EQ("6", shownText(12842));
    EXPECT_EQ("1", shownText(12843));
    EXPECT_EQ("2", shownText(12844));
    press(OS_KEY_F2);
    EXPECT_EQ(0, s_result);

    struct {
        std::function<int(CommandC*&)> show;
        std::uint16_t dialogId;
        std::uint16_t firstField;
    } const cases[] = {
        {run<TrvOutOfTolOf2XDlgC>(2.0, 5.0, 1.0), TrvOutOfTolOf2XDlgC::DIALOG_ID, 12976},
        {run<TrvOutOfTolOfCyclesDlgC>(2.0, 5.0, 1.0), TrvOutOfTolOfCyclesDlgC::DIALOG_ID, 12853},
        {run<TrvOutOfVTolOfCyclesDlgC>(2.0, 5.0, 1.0), TrvOutOfVTolOfCyclesDlgC::DIALOG_ID, 12983},
    };
    // These three boxes show their arguments in the order given, in fields with consecutive ids.
    // For the first row, 12976 shows 2, 12977 shows 5 and 12978 shows 1.
    for (const auto& c : cases) {
        show(c.show);
        ASSERT_EQ(c.dialogId, shownId());
        EXPECT_EQ("2", shownText(c.firstField));
        EXPECT_EQ("5", shownText(c.firstField + 1));
        EXPECT_EQ("1", shownText(c.firstField + 2));
        press(OS_KEY_F1);
        EXPECT_EQ(1, s_result);
    }
}

TEST_F(TrvBoxTest, RedoBoxEditsTheCallersCycleNumber)
{
    show(run<TrvRedoNCycleDlgC>(&s_cycleNo));
    ASSERT_EQ(TrvRedoNCycleDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("2", shownText(12990));
    // The typed 4 replaces the 2 shown. ENTER accepts it in the field, and F1 then answers the
    // box, after which the caller's variable holds 4.
    press(osDigit(4));
    press(OS_KEY_ENTER);
    press(OS_KEY_F1);
    EXPECT_EQ(1, s_result);
    EXPECT_EQ(4.0, s_cycleNo);

    // Left alone it answers 0 and keeps the number.
    show(run<TrvRedoNCycleDlgC>(&s_cycleNo));
    // 799 ms leave the box open and one more closes it, a time-out of 800 ms. The number expected
    // afterwards is the 4 from the first half, not the 2 it started with.
    advance(799);
    EXPECT_EQ(TrvRedoNCycleDlgC::DIALOG_ID, shownId());
    advance(1);
    EXPECT_EQ(0, s_result);
    EXPECT_EQ(4.0, s_cycleNo);
}

// Built on the quiet fixture and not on BoxesTest, because this test starts and shuts down the
// framework itself to catch the report written at the end.
class TrvPoolsTest : public support::QuietTest {};

TEST_F(TrvPoolsTest, EveryTraversePoolReportsAtTheEnd)
{
    ASSERT_TRUE(YantelC::startUp());
    // What was written while starting is dropped, so only the text of the shutdown is searched.
    m_debug.clear();
    YantelC::shutDown();
    // Two pooled classes that are not boxes, joined by the 45 rows of the box table, make the 47
    // expected below.
    std::vector<std::string> classes = {"TrvGlobalC", "TrvStnResultC"};
    for (const trvbox::BoxS& row : trvbox::boxes()) {
        classes.emplace_back(row.m_pcClassName);
    }
    ASSERT_EQ(47u, classes.size());
    for (const std::string& name : classes) {
        const std::string line = "MemoryManager report - Class: " + name + ", MaxChunks used: ";
        const std::size_t at = m_debug.text().find(line);
        ASSERT_NE(std::string::npos, at) << name;
        const std::size_t end = m_debug.text().find('\n', at);
        // The number of chunks used stands in the middle of the line and may vary, so only the end
        // is compared. ", MaxChunks avail: 1" is 20 characters long, and taking exactly those
        // before the line break also rules out a longer number such as 10.
        EXPECT_EQ(", MaxChunks avail: 1", m_debug.text().substr(end - 20, 20)) << name;
    }
}

} // namespace
