// The start dialog of the measuring programs: what it shows as set up,
// checked against records written by the record layer, and what its entries
// and its start do on the running root.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "appl/com/com_curjob.h"
#include "appl/com/com_init.h"
#include "appl/com/com_rec.h"
#include "appl/fst/fst_appl.h"
#include "appl/jse/jse_appl.h"
#include "appl/sor/sor_appl.h"
#include "appl/sst/sst_appl.h"
#include "box_fixture.h"
#include "ioa/jobtable.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_stn.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/usercmd.h"
#include "mmii/yantel.h"
#include "plat/utf16.h"

namespace {

using boxtest::loadUiPackage;
using boxtest::setStatus;
using boxtest::status;

// Exercises the start dialog in two ways. StartDialogChecks calls the static checks of InitDlgC
// directly, after the record layer has written a job, station or orientation and the system values
// have been moved towards or away from it. StartDialogRun opens the dialog inside a running
// application, presses keys and then looks at the stored records, the shown texts and the active
// application. Both share the system values as state, above all string value 913, the current job,
// into which the records go.
void setText(std::uint16_t i_id, const char* i_pcText)
{
    ASSERT_EQ(RC_OK, olmetSetSysString(i_id, i_pcText)) << i_id;
}

// A failed ASSERT ends just this helper, not the test that called it, which runs on with the old
// value.
void setDouble(std::uint16_t i_id, double i_value)
{
    ASSERT_EQ(RC_OK, olmetSetSysDouble(i_id, i_value, 0)) << i_id;
}

// The order matters: recordCorrections() takes no job name and writes to the current job, so value
// 913 has to name the new job before it is called.
void makeJob(const char* i_pcName, bool i_bWithCorrections)
{
    FSJobInfoC header;
    header.setJobName(i_pcName);
    ASSERT_TRUE(header.store());
    setText(913, i_pcName);
    if (i_bWithCorrections) {
        ASSERT_TRUE(recordCorrections('k', 0, false));
    }
}

// Records of the type in the job, of the sub-application when one is given.
template <class RecordT>
int records(const char* i_pcJob, char i_subApplId = 0)
{
    FSJobItemIteratorC iter;
    // A default-constructed record supplies the type for the filter, so the filter and the records
    // restored below cannot disagree.
    iter.addTypeFilter(RecordT().getItemType());
    iter.init(i_pcJob);
    int found = 0;
    for (int n = 0; n < iter.total(); ++n, iter.next()) {
        RecordT record;
        // Adds 1 for a record that restores and matches. The sub-application is read after a
        // successful restore, and an i_subApplId of 0 counts records of every sub-application.
        found += record.restore(iter.current()) && (i_subApplId == 0 || record.getSubApplicationId() == i_subApplId);
    }
    return found;
}

// Gives an empty text when no job is current, which the tests use as proof that nothing was made.
std::string currentJob()
{
    char text[64] = {};
    EXPECT_EQ(RC_OK, olmetGetSysString(913, text));
    return text;
}

// The checks, on records written as the record layer writes them.
class StartDialogChecks : public simtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        // Storage is shut down and started again after the base set-up, so the test does not go on
        // with a storage session opened earlier.
        FSStorageC::shutDown();
        FSStorageC::startUp();
        ASSERT_TRUE(YantelC::startUp());
        loadUiPackage(m_package);
        setStatus(209, 1);
        // The station that the checks compare: 912 is its id, 84 its east value, 86 its height and
        // 88 the instrument height. Tests change single values and rely on the rest staying as set
        // here.
        setText(912, "S1");
        setText(72, "B1");
        setDouble(84, 100.0);
        setDouble(85, 200.0);
        setDouble(86, 10.0);
        setDouble(88, 1.5);
    }
    void TearDown() override
    {
        // Counted before the shut-downs, while the debug text of the test is still at hand for the
        // message.
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        YantelC::shutDown();
        FSStorageC::shutDown();
        SimTest::TearDown();
    }

    // A member and not a local of SetUp(), so the package bytes last as long as the fixture.
    std::vector<std::uint8_t> m_package;
};

TEST_F(StartDialogChecks, JobIsSetOnlyWithAPlainNameAHeaderAndCorrections)
{
    // This job has both header and corrections, so the name alone can make the check fail.
    makeJob("A*B", true);
    EXPECT_FALSE(InitDlgC::isJobSet()) << "'*' is no job name";
    makeJob("AB", false);
    EXPECT_FALSE(InitDlgC::isJobSet()) << "no corrections yet";
    // Goes into AB, which makeJob() left current; the same job then passes without any other
    // change.
    ASSERT_TRUE(recordCorrections('k', 0, false));
    EXPECT_TRUE(InitDlgC::isJobSet());
    // Just the current name changes. AB is still stored and complete, so the check must follow
    // value 913.
    setText(913, "GONE");
    EXPECT_FALSE(InitDlgC::isJobSet()) << "no header";
}

TEST_F(StartDialogChecks, StationMatchesWithinExclusiveBoundsAndAnUnsetHeight)
{
    makeJob("J", true);
    const struct {
        const char* what;
        std::uint16_t id;
        double recorded;
        double current;
        bool set;
    } cases[] = {
        {"the same values", 84, 100.0, 100.0, true},
        {"E just inside", 84, 100.0 + 0.00004, 100.0, true},
        {"E on the bound", 84, 100.0 + 0.00005, 100.0, false},
        {"E unset", 84, HUGE_VAL, 100.0, false},
        {"H unset", 86, HUGE_VAL, 123.0, true},
        {"H apart", 86, 10.0, 10.1, false},
        {"instrument height apart", 88, 1.5, 1.6, false},
    };
    // Each row records one value and then moves the system to another. The check has to answer
    // from the latest record: the second row's station would still match in the third, where false
    // is expected.
    for (const auto& c : cases) {
        setDouble(c.id, c.recorded);
        ASSERT_TRUE(writeStationRecord('k', 'f', false));
        // The value stays behind for later rows, such as 123.0 for the height. That does no harm,
        // because the next record is written from the values of that moment.
        setDouble(c.id, c.current);
        EXPECT_EQ(c.set, InitDlgC::isStationSet()) << c.what;
    }
    // The rows left the height at 10.1 and the instrument height at 1.6. With the base values back
    // and recorded, the station id is the one thing that differs below.
    setDouble(84, 100.0);
    setDouble(86, 10.0);
    setDouble(88, 1.5);
    ASSERT_TRUE(writeStationRecord('k', 'f', false));
    setText(912, "S2");
    EXPECT_FALSE(InitDlgC::isStationSet()) << "another station id";
}

// Angles are in radians and the shorter way round counts: 6.28318 lies 0.0000053 below a full
// circle, so it is about 0.000015 from 0.00001 and matches. The limit lies between 0.00002 and
// 0.00003, in both directions.
TEST_F(StartDialogChecks, OrientationIsComparedAcrossTheWrap)
{
    makeJob("J", true);
    ASSERT_TRUE(writeStationRecord('k', 'f', false));
    const struct {
        double recorded;
        double current;
        bool set;
    } cases[] = {{6.28318, 0.00001, true}, {0.00001, 6.28318, true}, {1.0, 1.00002, true},
                 {1.0, 1.00003, false},    {1.00002, 1.0, true},     {1.0, 0.99997, false}};
    for (const auto& c : cases) {
        setDouble(426, c.recorded);
        ASSERT_TRUE(writeOrientationRecords('k', 'g', false, 0.0));
        setDouble(426, c.current);
        EXPECT_EQ(c.set, InitDlgC::isOrientationSet()) << c.recorded << " against " << c.current;
    }
}

// A program with the start dialog as its first dialog; its start command
// is counted when it arrives.
std::atomic<int> s_starts{0};

class StartingProgramC : public UserApplicationC {
public:
    StartingProgramC(AdgetC::IdT i_dialogId, char i_applId) : m_dialogId(i_dialogId), m_applId(i_applId) {}
    // The dialog is opened when none is active, so an activation that finds it open, as on return
    // from another program, keeps it and its state.
    bool activate() override
    {
        if (getActiveDlg() == nullptr) {
            auto* const pDlg = new InitDlgC(m_dialogId, &m_title, InitDlgC::SK_START, &m_startCmd, m_applId);
            // A dialog that could not be opened still belongs to this method and is deleted here;
            // after a successful openDlg() it must not be.
            if (pDlg == nullptr || !openDlg(pDlg)) {
                delete pDlg;
                return false;
            }
        }
        return UserApplicationC::activate();
    }
    void handleCmd(CommandC*& io_rpCmd) override
    {
        // Counted before the base class gets the command, since the pointer is passed by reference
        // and may be changed there. The sender test leaves out user commands that come from other
        // dialogs.
        if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_USER &&
            dynamic_cast<InitDlgC*>(io_rpCmd->getSender()) != nullptr) {
            ++s_starts;
        }
        UserApplicationC::handleCmd(io_rpCmd);
    }

private:
    AdgetC::IdT m_dialogId;
    char m_applId;
    // The title and the start command are handed to the dialog by address, so they are members
    // that outlive activate().
    WStringC m_title{"TAC"};
    UserCmdC m_startCmd{UserCmdC::CMD_USER, 0};
};

class StartDialogRun : public simtest::ProgramTest {
protected:
    static constexpr std::uint16_t OS_KEY_F4 = 17;
    // The bar: START, JOB, STATION, then ORIENTATION and TOLERANCES behind F4.
    static constexpr std::uint16_t KEY_START = OS_KEY_F1;
    static constexpr std::uint16_t KEY_JOB = OS_KEY_F2;
    static constexpr std::uint16_t KEY_STATION = OS_KEY_F3;
    void pressOrientation() { press(OS_KEY_F4); press(OS_KEY_F1); }
    void pressTolerances() { press(OS_KEY_F4); press(OS_KEY_F2); }
    static constexpr std::uint16_t OS_KEY_USER = 56;

    void SetUp() override
    {
        ProgramTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        loadUiPackage(m_package);
        // The counter is global and would otherwise carry the starts of an earlier test into this
        // one.
        s_starts = 0;
        setStatus(220, 1);
        setStatus(209, 1);
        // No job is current at first; a start or an entry that needs one then makes JOB1.
        setText(913, "");
        setText(912, "S1");
        setText(72, "B1");
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        // The base tears down first, so storage is still up while the running program is ended.
        ProgramTest::TearDown();
        FSStorageC::shutDown();
    }

    // Waits for nothing more than the start dialog on top; status values and jobs that it should
    // see at opening must be set before this call.
    void startProgram(char i_applId = 'k')
    {
        start(new StartingProgramC(2400, i_applId));
        ASSERT_EQ(2400, shownId());
    }
    // Null while a message or another program is on top. Tests that use the result directly must
    // first be back on the start dialog.
    static InitDlgC* dialog()
    {
        const ApplicationC* pAppl = YantelC::getInstance()->getActiveAppl();
        return pAppl != nullptr ? dynamic_cast<InitDlgC*>(pAppl->getActiveDlg()) : nullptr;
    }
    static AdgetC::IdT shownId()
    {
        const ApplicationC* pAppl = YantelC::getInstance()->getActiveAppl();
        const DialogAdgC* pDlg = pAppl != nullptr ? pAppl->getActiveDlg() : nullptr;
        return pDlg != nullptr ? pDlg->getId() : AdgetC::ADG_INVALID;
    }
    template <class T>
    static T* topAppl()
    {
        // The cast gives null when another kind of application is active, so one call checks both
        // that a program runs and which it is.
        return dynamic_cast<T*>(YantelC::getInstance()->getActiveAppl());
    }
    // Reads the text of a registered element by id. "(none)" marks an element that is missing or
    // has no string, which keeps it apart from one that shows an empty text.
    static std::string shown(AdgetC::IdT i_id)
    {
        auto* pAdg = dynamic_cast<LeafAdgC*>(MmiC::s_registry.lookUpAdg(i_id));
        if (pAdg == nullptr || pAdg->getString() == nullptr) {
            return "(none)";
        }
        const WStringC* pText = pAdg->getString();
        std::string text = plat::utf16ToUtf8(std::u16string(pText->getBuffer(), pText->getBuffer() + pText->length()));
        // Padding blanks are cut at both ends. A text of blanks alone becomes empty here, and the
        // next line then erases from npos + 1, which is 0, so it stays valid.
        text.erase(0, text.find_first_not_of(' '));
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }

    std::vector<std::uint8_t> m_package;
};

TEST_F(StartDialogRun, TiltedInstrumentStartsNothing)
{
    setStatus(174, 2);
    startProgram();
    press(KEY_START);
    EXPECT_EQ(6030, shownId());
    press(OS_KEY_F2);
    EXPECT_EQ(2400, shownId());
    EXPECT_EQ(0, s_starts.load());
    EXPECT_EQ(0, dialog()->getSetupStatus() & InitDlgC::SETUP_STARTED);
    // The tilt message must come before any recording: even the default job has not been made.
    EXPECT_EQ("", currentJob()) << "nothing recorded";
}

// A stored job that lacks only its corrections is completed where it is:
// the program never switches the job behind the surveyor's back.
TEST_F(StartDialogRun, StartRecordsWhatIsMissingAndPassesTheStartOn)
{
    makeJob("OLD", false);
    startProgram();
    EXPECT_EQ("NO", shown(2402)) << "a job without corrections is not set up";
    press(KEY_START);
    EXPECT_EQ(1, s_starts.load());
    EXPECT_EQ("OLD", currentJob());
    EXPECT_EQ(1, records<FSCorrectionsC>("OLD"));
    EXPECT_EQ(1, records<FSStationC>("OLD", 'f'));
    EXPECT_EQ(1, records<FSOrientationResultC>("OLD", 'g'));
    EXPECT_EQ(0, records<FSCorrectionsC>("JOB1")) << "no default job made";
    // Compared for equality and not masked: the lowest five status bits are on and no other bit
    // is.
    EXPECT_EQ(0x1F, dialog()->getSetupStatus());
}

// Traverse, COGO and free station set up their own stations: their start without a
// station leaves the job with its corrections but without a stand-in
// station at 0,0,0 and an orientation on it.
struct StationlessStartS {
    char applId;
    const char* job; // made before the start; empty: none
    bool withCorrections;
    const char* recordedIn;
};

class StationlessStart : public StartDialogRun, public ::testing::WithParamInterface<StationlessStartS> {};

TEST_P(StationlessStart, RecordsTheJobButNoStation)
{
    const StationlessStartS& c = GetParam();
    // An empty name leaves value 913 as SetUp() cleared it, so the start has to make the job
    // itself.
    if (c.job[0] != '\0') {
        makeJob(c.job, c.withCorrections);
    }
    startProgram(c.applId);
    press(KEY_START);
    EXPECT_EQ(1, s_starts.load());
    EXPECT_EQ(c.recordedIn, currentJob());
    // Exactly one in each row: a start adds corrections where they are missing and no second
    // record where they exist.
    EXPECT_EQ(1, records<FSCorrectionsC>(c.recordedIn));
    // Without a sub-application filter, so a station written under any id would be counted.
    EXPECT_EQ(0, records<FSStationC>(c.recordedIn));
    EXPECT_EQ(0, records<FSOriTargetC>(c.recordedIn));
    EXPECT_EQ(0, records<FSOrientationResultC>(c.recordedIn));
}

INSTANTIATE_TEST_SUITE_P(TraverseAndCogo, StationlessStart,
                         ::testing::Values(StationlessStartS{'|', "", false, "JOB1"},
                                           StationlessStartS{'}', "KERB-WEST", false, "KERB-WEST"},
                                           StationlessStartS{'|', "TRAV-2026", true, "TRAV-2026"},
                                           StationlessStartS{'}', "COGO-12", true, "COGO-12"},
                                           StationlessStartS{'i', "", false, "JOB1"},
                                           StationlessStartS{'i', "RESECT-9", true, "RESECT-9"}),
                         [](const ::testing::TestParamInfo<StationlessStartS>& i_info) {
                             // Builds the test name from program and job, for example
                             // CogoInKERB_WEST. Names must be unique, so two rows of one program
                             // may not share a recordedIn.
                             std::string name = std::string(i_info.param.applId == '|'   ? "Traverse"
                                                             : i_info.param.applId == '}' ? "Cogo"
                                                                                          : "FreeStation") + "In" +
                                                i_info.param.recordedIn;
                             // Googletest takes letters, digits and underscores in a parameter
                             // name, so the dashes of the job names are replaced.
                             for (char& c : name) {
                                 c = c == '-' ? '_' : c;
                             }
                             return name;
                         });

// A job made over the serial line (JOB/SET) has no corrections record: the
// station entry completes it and sets the station in it.
TEST_F(StartDialogRun, TheStationEntryWorksInAJobMadeOverTheSerialLine)
{
    jobTableRefresh();
    // Value 913 is not set by this test, yet SITE must be the current job once the station entry
    // has run.
    ASSERT_TRUE(jobTableCreateJob("SITE", 1, "op", nullptr, nullptr));
    startProgram();
    EXPECT_EQ("NO", shown(2402));
    press(KEY_STATION);
    ASSERT_NE(nullptr, topAppl<SetStationApplC>());
    EXPECT_EQ("SITE", currentJob());
    EXPECT_EQ(1, records<FSCorrectionsC>("SITE"));
    EXPECT_EQ(0, records<FSCorrectionsC>("JOB1"));
    press(OS_KEY_ESC);
    ASSERT_EQ(2400, shownId());
    // The job line turns to YES although the station program was left with ESC, because the
    // corrections were recorded before it opened.
    EXPECT_EQ("YES", shown(2402));
}

TEST_F(StartDialogRun, EntriesStartTheirProgramsAfterWhatTheyNeed)
{
    startProgram();
    press(KEY_STATION);
    EXPECT_EQ("JOB1", currentJob()) << "the station needs a job";
    EXPECT_EQ(1, records<FSCorrectionsC>("JOB1"));
    ASSERT_NE(nullptr, topAppl<SetStationApplC>());
    EXPECT_EQ('k', topAppl<SetStationApplC>()->getCallerApplId());
    press(OS_KEY_ESC);
    ASSERT_EQ(2400, shownId());
    EXPECT_EQ("YES", shown(2402)) << "refreshed on return";

    // The station program was left without setting a station, so the orientation entry has to
    // record one itself before it opens its program.
    pressOrientation();
    EXPECT_EQ(1, records<FSStationC>("JOB1", 'f')) << "the orientation needs a station";
    ASSERT_NE(nullptr, topAppl<SetOrientationApplC>());
    EXPECT_TRUE(topAppl<SetOrientationApplC>()->getInitFlag());
    press(OS_KEY_ESC);

    press(osDigit(1));
    EXPECT_NE(nullptr, topAppl<JseApplC>()) << "the numbered line of the job";
    press(OS_KEY_ESC);
    EXPECT_EQ(2400, shownId());
}

TEST_F(StartDialogRun, UserBeepsAndToleranceEntriesDoNothingOutsideFreeStation)
{
    setStatus(30, 1);
    startProgram();
    // Drops the notifications of the start, so the beeps counted below come from the USER key.
    m_observer.clear();
    press(OS_KEY_USER);
    int alarms = 0;
    for (const simtest::Notification& beep : m_observer.ofType(CObserver::NOTIFY_BEEP)) {
        alarms += beep.value == 32000 ? 1 : 0;
    }
    EXPECT_EQ(3, alarms);
    // Both ways to the tolerances are tried, the numbered line and the function key. The same
    // dialog and program must still be on top afterwards.
    press(osDigit(5));
    pressTolerances();
    EXPECT_EQ(2400, shownId());
    EXPECT_EQ("NO", shown(2408));
    EXPECT_NE(nullptr, topAppl<StartingProgramC>());
}

TEST_F(StartDialogRun, FreeStationKeepsTheToleranceCheckOnceSeenAndOpensItsToleranceDialog)
{
    setStatus(225, 1);
    // The program opens its own start dialog.
    auto* const pFst = new FreeStationApplC();
    ASSERT_EQ(0, YantelC::getInstance()->startAppl(pFst));
    ASSERT_EQ(0, m_pCore->start());
    settle();
    EXPECT_EQ("YES", shown(2408));

    // The status goes off while the dialog is open. Opening the job entry and leaving it brings
    // the dialog back, and the line must still say YES.
    setStatus(225, 0);
    press(osDigit(1));
    press(OS_KEY_ESC);
    // The free station opens its start dialog under id 3720, not 2400, which is why startProgram()
    // is not used here.
    ASSERT_EQ(3720, shownId());
    EXPECT_EQ("YES", shown(2408)) << "once on, it stays on";

    pressTolerances();
    EXPECT_EQ(3500, shownId());
}

} // namespace
