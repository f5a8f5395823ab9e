// The point-search application on the running root: a test program starts
// it on its digit 0 and finds the result in its own result object when it
// is active again.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "appl/com/com_circlerun.h"
#include "appl/pse/pse_jobs.h"
#include "appl/pse/pse_list.h"
#include "appl/pse/ptsrch.h"
#include "appl/pse/ptsrchres.h"
#include "appl/test/dlgtestdlg.h"
#include "box_fixture.h"
#include "room_fixture.h"
#include "fld/record_helpers.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_hgt.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/slistadg.h"
#include "plat/utf16.h"
#include "mmii/yantel.h"

namespace {

// The calling program of the tests. A test fills the public members before the key 0 is pressed;
// they become the arguments of the search, and m_result receives its outcome.
class SearcherC : public UserApplicationC {
public:
    bool activate() override
    {
        // Opens the dialog only when none is open, so a further activation keeps the one that is
        // already there.
        if (getActiveDlg() == nullptr) {
            DlgTestDlgC* const pDlg = new DlgTestDlgC(boxtest::PROGRAM_DLG);
            // A dialog that openDlg refuses still belongs to this method and is deleted here.
            // Deleting null does nothing, so both failures can share the branch.
            if (pDlg == nullptr || !openDlg(pDlg)) {
                delete pDlg;
                return false;
            }
        }
        return UserApplicationC::activate();
    }
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override
    {
        // Key events end here and do not reach the base class; other events go on to it.
        if (i_pEvt->getType() == EventC::EVT_KEY) {
            dispatchEvt("SearcherC", "handleKeyEvt", &SearcherC::handleKeyEvt, i_pEvt, io_rpCmd);
            return;
        }
        UserApplicationC::handleEvent(i_pEvt, io_rpCmd);
    }

    // The search is started on this object and leaves its result in it, so it is read once the
    // caller is active again.
    PtSrchResultC m_result;
    WStringC m_pointId{"P1"};
    int m_kind = PtSrchResultC::KIND_MEAS;
    bool m_bEntryMode = false;
    // Passed on only when m_startDlgId is 0; a start with a chosen dialog passes false instead.
    bool m_bCheckId = false;
    // A start dialog of the caller's choice; 0: as the entry mode says.
    std::int16_t m_startDlgId = 0;

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
    {
        // A command that is already set is left alone, since replacing it here would lose the
        // pointer to it.
        if (i_pEvt->getCode() == KeyEvtC::KC_0 && io_rpCmd == nullptr) {
            // The command has to exist before the search is started, because both start calls take
            // it as an argument.
            io_rpCmd = new ApplCmdC(0);
            // A chosen start dialog takes precedence: m_bEntryMode is then not looked at.
            if (m_startDlgId != 0) {
                m_result.startPointSearchInDialog(io_rpCmd, m_pointId, 'd', false, m_kind, m_startDlgId);
            } else {
                m_result.startPointSearch(io_rpCmd, m_pointId, 'd', m_bCheckId, m_kind, m_bEntryMode);
            }
        }
    }
};

// Common ground of the tests: the storage is restarted around each one, and a fresh caller waits
// unstarted in m_pSearcher until search() runs it.
class PointSearchRun : public simtest::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The storage is restarted before a test makes its jobs and points, so this has to stay
        // ahead of any store.
        FSStorageC::shutDown();
        FSStorageC::startUp();
        boxtest::loadUiPackage(m_package);
        boxtest::setStatus(220, 1);
        // Created but not started, so a test or a derived SetUp can still set the id, the kind and
        // the mode. The fixture does not delete it.
        m_pSearcher = new SearcherC();
    }
    void TearDown() override
    {
        // Checked before the base class is torn down. It makes a test fail on an assertion raised
        // in the program even if its own expectations held; the debug text is then printed with
        // the failure.
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        ProgramTest::TearDown();
        // The storage goes down last, after the program that works on it has been torn down.
        FSStorageC::shutDown();
    }

    // Stores a job header under the name. A failed ASSERT leaves only this helper, not the test
    // that called it, so the test would run on without the job.
    static void makeJob(const char* i_pcName)
    {
        FSJobInfoC header;
        header.setJobName(i_pcName);
        ASSERT_TRUE(header.store());
    }
    // Stores a point with job and id only; coordinates and code stay as a new record has them.
    static void fixedPoint(const char* i_pcJob, const char* i_pcId)
    {
        FSFixedPointC record;
        record.setJobName(i_pcJob);
        record.setPtId(i_pcId);
        ASSERT_TRUE(record.store());
    }
    // Writes the name into system string 913 without asking whether such a job exists. Tests use
    // that to set an empty name or one without a header.
    static void setCurrentJob(const char* i_pcName) { ASSERT_EQ(RC_OK, olmetSetSysString(913, i_pcName)); }

    // Starts the program and, on its digit 0, the search.
    void search()
    {
        // Starts the program as well, so a test calls search() once; a second search in the same
        // test presses the digit 0 alone.
        start(m_pSearcher);
        press(osDigit(0));
    }
    // Null when the active application is not the point search, for example after it has ended, so
    // tests assert on it before use.
    static PtSrchC* pointSearch() { return dynamic_cast<PtSrchC*>(YantelC::getInstance()->getActiveAppl()); }
    // The id of the active application's active dialog, which covers message boxes too. Without an
    // application or a dialog it is ADG_INVALID, so a comparison fails instead of crashing.
    static AdgetC::IdT shownId()
    {
        const ApplicationC* pAppl = YantelC::getInstance()->getActiveAppl();
        const DialogAdgC* pDlg = pAppl != nullptr ? pAppl->getActiveDlg() : nullptr;
        return pDlg != nullptr ? pDlg->getId() : AdgetC::ADG_INVALID;
    }
    // Both halves matter: the caller must be active again, and its result object must say
    // SR_INVALID.
    void expectEndedWithoutResult()
    {
        EXPECT_EQ(m_pSearcher, YantelC::getInstance()->getActiveAppl()) << "the caller is active again";
        EXPECT_EQ(PtSrchC::SR_INVALID, m_pSearcher->m_result.getResult());
    }

    std::vector<std::uint8_t> m_package;
    SearcherC* m_pSearcher = nullptr;
};

// The id exists in the current job, but only as a station, and the caller's default KIND_MEAS does
// not take stations.
TEST_F(PointSearchRun, IdOnlyAsAStationIsNotFoundWithMeasurementsOnly)
{
    makeJob("J");
    setCurrentJob("J");
    FSStationC station;
    station.setJobName("J");
    station.setPtId("S1");
    ASSERT_TRUE(station.store());
    m_pSearcher->m_pointId = WStringC("S1");
    search();
    EXPECT_EQ(PtSrchC::DLG_NOTHING_FOUND, shownId());
}

// An orientation run's target has no place and its sight gave none: under
// their id the search finds nothing, whether the run's sight is angles only
// (the traverse's end, a key's REC) or has a distance (a key's ALL), and a
// program's own lookup takes neither.
TEST_F(PointSearchRun, ARunsTargetAndSightAreNoPlace)
{
    makeJob("J");
    setCurrentJob("J");
    // The first pass stores a run with angles only, the second one whose sight has a distance of
    // 25. Both stay in storage, so the lookups below face the two cases together.
    for (const bool bDistance : {false, true}) {
        CircleRunS run;
        run.m_applId = 'g';
        run.m_pcTargetId = "P1";
        run.m_hz = 1.25;
        run.m_face = bDistance ? 1 : 0;
        run.m_reflHeight = 1.5;
        FSOriTargetC target;
        FSMeasurementC sight;
        FSOrientationResultC result;
        fillCircleRun(run, target, sight, result);
        // Set after fillCircleRun, which fills the sight, and before the store, so that the stored
        // record carries the distance.
        if (bDistance) {
            sight.setIsDistanceAvailable(true);
            sight.setSlopeDist(25.0);
        }
        ASSERT_TRUE(target.store() && sight.store() && result.store());
    }
    PtSrchResultC lookup;
    // First the lookup without dialogs, for both kinds; after the loop the same id goes through
    // the search application.
    for (const int kind : {PtSrchResultC::KIND_MEAS, PtSrchResultC::KIND_MEAS_STATION_HIDDEN}) {
        lookup.searchCurrentJob(WStringC("P1"), kind);
        EXPECT_EQ(PtSrchC::SR_INVALID, lookup.getResult()) << "kind " << kind;
    }
    m_pSearcher->m_kind = PtSrchResultC::KIND_MEAS_STATION_HIDDEN;
    m_pSearcher->m_pointId = WStringC("P1");
    search();
    EXPECT_EQ(PtSrchC::DLG_NOTHING_FOUND, shownId());
}

TEST_F(PointSearchRun, EmptyMemoryIsToldAndEnterEndsTheSearch)
{
    // No job is made in this test and the current job's name is empty, so the search has nothing
    // to look in and says so.
    setCurrentJob("");
    search();
    EXPECT_EQ(PtSrchC::DLG_NO_JOB, shownId());
    press(OS_KEY_ENTER);
    expectEndedWithoutResult();
}

TEST_F(PointSearchRun, FixedPointIsListedAndEscapeEndsWithoutResult)
{
    makeJob("J");
    setCurrentJob("J");
    fixedPoint("J", "P1");
    search();
    // A single hit is listed as well; it is not handed to the caller unasked.
    EXPECT_EQ(PtSrchC::DLG_LIST, shownId());
    ASSERT_NE(nullptr, pointSearch());
    EXPECT_EQ(1, pointSearch()->getFixCount());
    press(OS_KEY_ESC);
    expectEndedWithoutResult();
    EXPECT_TRUE(m_pSearcher->m_result.m_pointId == WStringC("P1")) << "the id as it was";
}

TEST_F(PointSearchRun, EntryModeOpensTheCoordinateEntryWithoutSearching)
{
    makeJob("J");
    setCurrentJob("J");
    fixedPoint("J", "P1");
    // P1 exists, so an ordinary search would list it. That the count stays 0 shows that the entry
    // opens without looking.
    m_pSearcher->m_bEntryMode = true;
    search();
    EXPECT_EQ(PtSrchC::DLG_COORD_ENTRY, shownId());
    ASSERT_NE(nullptr, pointSearch());
    EXPECT_EQ(0, pointSearch()->getFixCount()) << "nothing was counted";
    press(OS_KEY_ESC);
    expectEndedWithoutResult();
}

TEST_F(PointSearchRun, CurrentJobWithoutHeaderSearchesTheFirstJob)
{
    makeJob("A");
    fixedPoint("A", "P1");
    // The name GONE has no job header, so the search falls back to A, the one job there is, and
    // takes over its name.
    setCurrentJob("GONE");
    search();
    ASSERT_NE(nullptr, pointSearch());
    EXPECT_TRUE(pointSearch()->getJobName() == WStringC("A"));
    EXPECT_EQ(PtSrchC::DLG_LIST, shownId());
}

// The job choice, reached when nothing was found.
class JobChoice : public PointSearchRun {
protected:
    static constexpr std::uint16_t OS_KEY_F4 = 17;
    static constexpr std::uint16_t OS_KEY_RIGHT = SimTest::OS_KEY_RIGHT;

    // Searches N1, which no job holds, and waits for the job choice.
    void reachJobChoice()
    {
        search();
        ASSERT_EQ(PtSrchC::DLG_NOTHING_FOUND, shownId());
        advance(PseNoPntFndDlgC::SHOWN_MS);
        ASSERT_EQ(PtSrchC::DLG_JOB_CHOICE, shownId());
    }
    // Reads the entry the list field 8361 stands on. "(none)" tells a missing list or entry apart
    // from an empty text.
    static std::string shownJob()
    {
        auto* pList = dynamic_cast<SelectionListAdgC*>(MmiC::s_registry.lookUpAdg(8361));
        const WStringC* pText = pList != nullptr ? pList->getCurrentString() : nullptr;
        return pText != nullptr ? plat::utf16ToUtf8(std::u16string(pText->getBuffer(), pText->getBuffer() + pText->length()))
                                : "(none)";
    }
    // Counts the fixed points of the id in one job, independently of what the search reported.
    static int fixedPoints(const char* i_pcJob, const char* i_pcId)
    {
        FSFixPtIteratorC iter;
        iter.findPtId(i_pcJob, i_pcId);
        return iter.total();
    }
};

TEST_F(JobChoice, NothingFoundBeepsAndTheJobChoiceFollowsWithTheJobAndTheId)
{
    boxtest::setStatus(30, 1);
    makeJob("A");
    setCurrentJob("A");
    m_pSearcher->m_pointId = WStringC("N1");
    // Drops the beeps of the program's start, so that only those of the search are counted.
    m_observer.clear();
    reachJobChoice();
    int alarms = 0;
    for (const simtest::Notification& beep : m_observer.ofType(CObserver::NOTIFY_BEEP)) {
        alarms += beep.value == 32000 ? 1 : 0;
    }
    // Three tones make one alarm.
    EXPECT_EQ(3, alarms);
    EXPECT_EQ("A", shownJob());
}

TEST_F(JobChoice, JobsFormARingWithTheAllJobsEntry)
{
    makeJob("A");
    makeJob("B");
    setCurrentJob("A");
    m_pSearcher->m_pointId = WStringC("N1");
    reachJobChoice();
    EXPECT_EQ("A", shownJob());
    // The choice starts on the current job A; three steps to the right give B, the entry for all
    // jobs, and A again.
    const char* const ring[] = {"B", "*", "A"};
    for (const char* job : ring) {
        press(OS_KEY_RIGHT);
        EXPECT_EQ(job, shownJob());
    }
    press(OS_KEY_LEFT);
    EXPECT_EQ("*", shownJob()) << "left of the first job";
    // A search over every job finds the point that only B holds.
    fixedPoint("B", "N1");
    press(OS_KEY_F1);
    EXPECT_EQ(PtSrchC::DLG_LIST, shownId());
}

TEST_F(JobChoice, StoringTheIdMakesAFixedPointThatTheCallerGets)
{
    makeJob("A");
    setCurrentJob("A");
    m_pSearcher->m_pointId = WStringC("N1");
    reachJobChoice();
    // F3 stores the id as a point of the job shown. Box 8390 confirms it and closes by itself
    // within the 800 ms, after which the caller is active.
    press(OS_KEY_F3);
    EXPECT_EQ(8390, shownId());
    advance(800);
    EXPECT_EQ(m_pSearcher, YantelC::getInstance()->getActiveAppl());
    EXPECT_EQ(1, fixedPoints("A", "N1"));
    PtSrchResultC& result = m_pSearcher->m_result;
    EXPECT_EQ(PtSrchC::SR_FIXPOINT, result.getResult());
    WStringC id;
    result.getPointId(id);
    FSFixedPointC point;
    // Reads the record back through the address in the result, which shows that the caller can get
    // at the stored point.
    ASSERT_TRUE(point.restore(result.getRecId()));
    EXPECT_STREQ("N1", point.getPtId());
    // A point stored by id alone has east 0.0. The coordinate entry differs: a value left out
    // there is not below HUGE_VAL.
    EXPECT_EQ(0.0, point.getEast());
    EXPECT_STREQ("", point.getCode());
}

TEST_F(JobChoice, AnIdThatIsAFixedPointAlreadyEndsWithoutResult)
{
    makeJob("A");
    makeJob("B");
    fixedPoint("B", "N1");
    setCurrentJob("A");
    m_pSearcher->m_pointId = WStringC("N1");
    // B holds N1, yet the choice is reached, because the first search looks only into the current
    // job A.
    reachJobChoice();
    press(OS_KEY_RIGHT);
    ASSERT_EQ("B", shownJob());
    // Storing into B meets the point that is there already: box 8375 shows, and F1 on it ends the
    // search.
    press(OS_KEY_F3);
    EXPECT_EQ(8375, shownId());
    press(OS_KEY_F1);
    expectEndedWithoutResult();
    // The search was started with the entry mode off, so this flag was set by the search itself.
    EXPECT_TRUE(m_pSearcher->m_result.m_entryMode);
    EXPECT_EQ(1, fixedPoints("B", "N1")) << "nothing stored";
}

TEST_F(JobChoice, AStarInTheIdIsRefusedAndTheDialogStays)
{
    makeJob("A");
    setCurrentJob("A");
    m_pSearcher->m_pointId = WStringC("N*");
    reachJobChoice();
    // Box 6100 closes by itself and the choice is back, so the user can correct the id; the search
    // does not end.
    press(OS_KEY_F3);
    EXPECT_EQ(6100, shownId());
    advance(800);
    EXPECT_EQ(PtSrchC::DLG_JOB_CHOICE, shownId());
}

TEST_F(JobChoice, OnTheAllJobsEntryTheIdGoesIntoTheCurrentJob)
{
    makeJob("A");
    makeJob("B");
    // B is current although A was made first, so the counts below tell the current job apart from
    // the first one.
    setCurrentJob("B");
    m_pSearcher->m_pointId = WStringC("N1");
    reachJobChoice();
    press(OS_KEY_RIGHT);
    ASSERT_EQ("*", shownJob());
    press(OS_KEY_F3);
    advance(800);
    EXPECT_EQ(1, fixedPoints("B", "N1"));
    EXPECT_EQ(0, fixedPoints("A", "N1"));
}

TEST_F(JobChoice, AFixedPointThatCannotBeStoredIsNoResult)
{
    makeJob("A");
    setCurrentJob("A");
    // Each job header takes storage until no block is free. A has no fixed point yet, so its first
    // one finds no block and the store fails.
    for (int n = 0; FSItemC::getFreeBlockCount() > 0; ++n) {
        makeJob(("J" + std::to_string(n)).c_str());
    }
    m_pSearcher->m_pointId = WStringC("N1");
    reachJobChoice();
    press(OS_KEY_F3);
    EXPECT_EQ(6040, shownId());
    press(OS_KEY_F1);
    expectEndedWithoutResult();
    // A refused store must not leave the address of a record in the result.
    EXPECT_FALSE(m_pSearcher->m_result.getRecId().isValid());
}

// The coordinate entry, opened at once by a search in entry mode.
class CoordinateEntry : public PointSearchRun {
protected:
    void SetUp() override
    {
        // The base class comes first: it creates m_pSearcher and restarts the storage that the job
        // goes into.
        PointSearchRun::SetUp();
        makeJob("A");
        setCurrentJob("A");
        m_pSearcher->m_pointId = WStringC("N1");
        m_pSearcher->m_bEntryMode = true;
    }
    static constexpr std::uint16_t OS_KEY_DOWN = 52;

    // Types a whole number into the focused field; ENTER takes it and moves on.
    void type(int i_value)
    {
        press(osDigit(i_value));
        press(OS_KEY_ENTER);
    }
    // On to the next field.
    void skip() { press(OS_KEY_DOWN); }
    // Looks in job A only. Null means that no such point is found or that its record cannot be
    // read.
    static std::unique_ptr<FSFixedPointC> point(const char* i_pcId)
    {
        FSFixPtIteratorC iter;
        iter.findPtId("A", i_pcId);
        if (iter.total() <= 0) {
            return nullptr;
        }
        auto pPoint = std::make_unique<FSFixedPointC>();
        // The move is needed: an operand of a conditional expression is not moved by itself, and a
        // unique_ptr cannot be copied.
        return pPoint->restore(iter.current()) ? std::move(pPoint) : nullptr;
    }
};

TEST_F(CoordinateEntry, EastAndNorthWithoutHeightIsStored)
{
    search();
    ASSERT_EQ(PtSrchC::DLG_COORD_ENTRY, shownId());
    skip();    // the id
    type(5);   // east
    type(7);   // north
    press(OS_KEY_F1);
    EXPECT_EQ(8390, shownId());
    advance(800);
    EXPECT_EQ(m_pSearcher, YantelC::getInstance()->getActiveAppl());
    const std::unique_ptr<FSFixedPointC> pPoint = point("N1");
    ASSERT_NE(nullptr, pPoint);
    EXPECT_EQ(5.0, pPoint->getEast());
    EXPECT_EQ(7.0, pPoint->getNorth());
    // Written as "not below" so that HUGE_VAL itself and a NaN both count as no value.
    EXPECT_FALSE(pPoint->getHeight() < HUGE_VAL) << "no height";
    EXPECT_EQ(PtSrchC::SR_FIXPOINT, m_pSearcher->m_result.getResult());
}

TEST_F(CoordinateEntry, OnlyEastIsRefused)
{
    search();
    skip();
    type(5);
    press(OS_KEY_F1);
    // East without north is no position. Box 6110 tells so, F1 closes it, and the entry stays open
    // with nothing stored.
    EXPECT_EQ(6110, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(PtSrchC::DLG_COORD_ENTRY, shownId());
    EXPECT_EQ(nullptr, point("N1"));
}

TEST_F(CoordinateEntry, OnlyAHeightIsStoredAsAHeightPoint)
{
    search();
    // Three skips pass the id, east and north, so only the height is filled in.
    skip();
    skip();
    skip();
    type(3);   // height
    press(OS_KEY_F1);
    advance(800);
    const std::unique_ptr<FSFixedPointC> pPoint = point("N1");
    ASSERT_NE(nullptr, pPoint);
    EXPECT_EQ(3.0, pPoint->getHeight());
    EXPECT_FALSE(pPoint->getEast() < HUGE_VAL);
}

TEST_F(CoordinateEntry, ReplacingAnExistingPointDeletesTheOldOne)
{
    fixedPoint("A", "N1");
    // Keeps the old record's address, because after the replacement a search by id finds the new
    // point.
    const std::unique_ptr<FSFixedPointC> pOld = point("N1");
    ASSERT_NE(nullptr, pOld);
    search();
    skip();
    type(5);
    type(7);
    press(OS_KEY_F1);
    EXPECT_EQ(7080, shownId()) << "replace?";
    press(OS_KEY_F1);
    advance(800);
    FSFixedPointC old;
    // Deleting only marks the record, so it can still be read through its address.
    ASSERT_TRUE(old.restore(pOld->getRecId()));
    EXPECT_TRUE(old.isLogDeleted());
    const std::unique_ptr<FSFixedPointC> pNew = point("N1");
    ASSERT_NE(nullptr, pNew);
    EXPECT_EQ(5.0, pNew->getEast());
    WStringC id;
    m_pSearcher->m_result.getPointId(id);
    EXPECT_EQ(pNew->getRecId(), m_pSearcher->m_result.getRecId()) << "the search stands on the new point";
}

TEST_F(CoordinateEntry, AReplacementThatCannotBeStoredKeepsTheOldPoint)
{
    // Stored before the room is used up: the test needs an old point, and its file then has a
    // place of its own that has to be filled as well.
    fixedPoint("A", "N1");
    const std::unique_ptr<FSFixedPointC> pOld = point("N1");
    ASSERT_NE(nullptr, pOld);
    for (int n = 0; FSItemC::getFreeBlockCount() > 0; ++n) {
        makeJob(("J" + std::to_string(n)).c_str());
    }
    // Then the job's own block is filled too.
    for (int n = 0; n < 100000; ++n) {
        FSFixedPointC filler;
        filler.setJobName("A");
        filler.setPtId("F");
        if (!filler.store()) {
            break;
        }
    }
    search();
    skip();
    type(5);
    type(7);
    press(OS_KEY_F1);
    ASSERT_EQ(7080, shownId()) << "replace?";
    press(OS_KEY_F1);
    EXPECT_EQ(6040, shownId()) << "the store failed";
    press(OS_KEY_F1);
    expectEndedWithoutResult();
    FSFixedPointC old;
    ASSERT_TRUE(old.restore(pOld->getRecId()));
    // This holds only if the new point is stored before the old one is marked deleted. In the
    // other order a failed store would lose both.
    EXPECT_FALSE(old.isLogDeleted()) << "the old point stays";
}

// The entered point goes into the job's fixed-point file, which is asked
// for it alone: a job whose measurement file is full takes it (once), one
// whose fixed-point file is full refuses it, and a write of it that the
// flash refuses (a worn cell) is told the same way. Refused, box 6040 shows
// once, nothing is stored and the search ends without a result. The next
// point id stays as it was either way.
class CoordinateEntryRoom : public CoordinateEntry {
protected:
    // Every free block taken by jobs F0, F1, ...; then records of the kind
    // into job A until it takes no more.
    template <class RecordT>
    static void fillUp()
    {
        // The free blocks go first. Otherwise the file of job A could grow into them while the
        // second loop fills it.
        for (int n = 0; FSItemC::getFreeBlockCount() > 0; ++n) {
            makeJob(("F" + std::to_string(n)).c_str());
        }
        for (int n = 0; n < 100000; ++n) {
            RecordT filler;
            filler.setJobName("A");
            filler.setPtId("F");
            if (!filler.store()) {
                break;
            }
        }
    }
    static std::string nextPointId()
    {
        // One place more than the longest string for the terminator. The zeros make it an empty
        // text if the call fails.
        char buffer[WStringC::MAXLEN + 1] = {};
        EXPECT_EQ(RC_OK, olmetGetSysString(11, buffer));
        return buffer;
    }
    // N1 at east 5, north 7, stored (i_store, the store softkey).
    void enter(const std::function<void()>& i_store)
    {
        // The next point id is set to the very id that is entered, so a store that moved it on
        // would show up in nextPointId().
        ASSERT_EQ(RC_OK, olmetSetSysString(11, "N1"));
        search();
        ASSERT_EQ(PtSrchC::DLG_COORD_ENTRY, shownId());
        skip();
        type(5);
        type(7);
        // The store is handed in so that a test can wrap this one key press, and not the steps
        // before it, in a failing write.
        i_store();
    }
    void expectRefused()
    {
        ASSERT_EQ(6040, shownId());
        // A single F1 has to end the search, which shows that the box does not come up twice.
        press(OS_KEY_F1);
        expectEndedWithoutResult();
        EXPECT_EQ(nullptr, point("N1"));
        EXPECT_EQ("N1", nextPointId());
    }
};

TEST_F(CoordinateEntryRoom, AFullMeasurementFileLeavesTheFixedPointFileItsRoom)
{
    // Gives job A a fixed-point file before the free blocks are gone; without it the entered point
    // would need a block that no longer exists.
    fixedPoint("A", "K1");
    fillUp<FSMeasurementC>();
    enter([this] { press(OS_KEY_F1); });
    ASSERT_EQ(8390, shownId());
    advance(800);
    EXPECT_EQ(PtSrchC::SR_FIXPOINT, m_pSearcher->m_result.getResult());
    FSFixPtIteratorC iter;
    iter.findPtId("A", "N1");
    EXPECT_EQ(1, iter.total()) << "stored once";
    EXPECT_EQ("N1", nextPointId());
}

TEST_F(CoordinateEntryRoom, AFullFixedPointFileRefusesThePoint)
{
    fillUp<FSFixedPointC>();
    enter([this] { press(OS_KEY_F1); });
    expectRefused();
}

TEST_F(CoordinateEntryRoom, AWriteTheFlashRefusesIsToldAndStoresNothing)
{
    // Only the key press runs under the failing write, so the job and the settings made before it
    // are stored normally.
    enter([this] { ASSERT_TRUE(roomtest::withFailingRecordWrite(1, [this] { press(OS_KEY_F1); })); });
    expectRefused();
}

TEST_F(CoordinateEntry, AnIdWithAStarIsNotTakenIntoTheField)
{
    m_pSearcher->m_pointId = WStringC("N*");
    search();
    auto* pField = dynamic_cast<LeafAdgC*>(MmiC::s_registry.lookUpAdg(8322));
    ASSERT_NE(nullptr, pField);
    ASSERT_NE(nullptr, pField->getString());
    std::string shown = plat::utf16ToUtf8(std::u16string(pField->getString()->getBuffer(),
                                                         pField->getString()->getBuffer() + pField->getString()->length()));
    // Checks only that the star is gone, not what the field shows in its place.
    EXPECT_EQ(std::string::npos, shown.find('*'));
}

TEST_F(CoordinateEntry, HeightEntryKeepsThePositionAndCodeOfTheFixedPoint)
{
    FSFixedPointC old;
    old.setJobName("A");
    old.setPtId("N1");
    old.setEast(10.0);
    old.setNorth(20.0);
    old.setHeight(30.0);
    old.setCode("C");
    ASSERT_TRUE(old.store());
    // Overrides the entry mode set in SetUp, so the search opens the height entry.
    m_pSearcher->m_startDlgId = PtSrchC::DLG_HEIGHT_ENTRY;
    search();
    ASSERT_EQ(PtSrchC::DLG_HEIGHT_ENTRY, shownId());
    auto* pHeight = dynamic_cast<LeafAdgC*>(MmiC::s_registry.lookUpAdg(8332));
    ASSERT_NE(nullptr, pHeight);
    const WStringC* pShown = pHeight->getString();
    ASSERT_NE(nullptr, pShown);
    // Looks for 30 within the text, so the test does not depend on how many decimals the field
    // shows.
    EXPECT_NE(std::string::npos,
              plat::utf16ToUtf8(std::u16string(pShown->getBuffer(), pShown->getBuffer() + pShown->length())).find("30"));
    skip();
    // Typing replaces the 30 shown, and the new record takes east, north and code from the old
    // point.
    type(4);
    press(OS_KEY_F1);
    EXPECT_EQ(7080, shownId()) << "replace?";
    press(OS_KEY_F1);
    advance(800);
    const std::unique_ptr<FSFixedPointC> pNew = point("N1");
    ASSERT_NE(nullptr, pNew);
    EXPECT_EQ(4.0, pNew->getHeight());
    EXPECT_EQ(10.0, pNew->getEast());
    EXPECT_EQ(20.0, pNew->getNorth());
    EXPECT_STREQ("C", pNew->getCode());
}

TEST_F(CoordinateEntry, HeightEntryWithoutHeightIsRefused)
{
    // No point N1 exists here, so there is no height to start from, and the untouched entry is
    // refused with box 6110.
    m_pSearcher->m_startDlgId = PtSrchC::DLG_HEIGHT_ENTRY;
    search();
    press(OS_KEY_F1);
    EXPECT_EQ(6110, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(PtSrchC::DLG_HEIGHT_ENTRY, shownId());
}

} // namespace

// The list of what was found, on the search's two iterators.
class ResultList : public PointSearchRun {
protected:
    static constexpr std::uint16_t OS_KEY_UP = 51;
    static constexpr std::uint16_t OS_KEY_DOWN = 52;

    void SetUp() override
    {
        PointSearchRun::SetUp();
        makeJob("J");
        setCurrentJob("J");
    }
    // Null when the active dialog is not the list. row() and counter() use it unchecked, so a test
    // asserts on list() first.
    static PtSrch1DlgC* list()
    {
        const ApplicationC* pAppl = YantelC::getInstance()->getActiveAppl();
        return pAppl != nullptr ? dynamic_cast<PtSrch1DlgC*>(pAppl->getActiveDlg()) : nullptr;
    }
    static std::string narrow(const WStringC& i_text)
    {
        return plat::utf16ToUtf8(std::u16string(i_text.getBuffer(), i_text.getBuffer() + i_text.length()));
    }
    static std::string row(int i_row) { return narrow(list()->getRowText(i_row)); }
    static std::string counter() { return narrow(list()->getCounterText()); }
    // The distance makes the record a place; a sight with angles only is not found. EXPECT is used
    // because ASSERT needs a function that returns void.
    static FSAddressC measurement(const char* i_pcId)
    {
        FSMeasurementC record;
        record.setJobName("J");
        record.setPtId(i_pcId);
        record.setSlopeDist(10.0);
        record.setIsDistanceAvailable(true);
        EXPECT_TRUE(record.store());
        return record.getRecId();
    }
    static FSAddressC fixed(const char* i_pcId)
    {
        FSFixedPointC record;
        record.setJobName("J");
        record.setPtId(i_pcId);
        EXPECT_TRUE(record.store());
        return record.getRecId();
    }
    // Alarm beeps heard; the simulator sounds each as three tones.
    int alarms() const
    {
        int tones = 0;
        for (const simtest::Notification& beep : m_observer.ofType(CObserver::NOTIFY_BEEP)) {
            tones += beep.value == 32000 ? 1 : 0;
        }
        // Whole alarms only: six tones give 2, and a rest below three is dropped.
        return tones / 3;
    }
    void expectResult(int i_result, const FSAddressC& i_recId)
    {
        EXPECT_EQ(m_pSearcher, YantelC::getInstance()->getActiveAppl()) << "the search ended";
        EXPECT_EQ(i_result, m_pSearcher->m_result.getResult());
        EXPECT_TRUE(i_recId == m_pSearcher->m_result.m_recId);
    }
};

TEST_F(ResultList, NewestFixedPointComesFirstThenTheMeasurementsNewestFirst)
{
    const FSAddressC older = measurement("P1");
    const FSAddressC newer = measurement("P1");
    fixed("P1");
    search();
    ASSERT_NE(nullptr, list());
    // Fourteen blanks fill P1 up to the sixteen cells of the id. With one blank and five cells for
    // the kind, a row has 22 cells.
    const std::string blank16(14, ' ');
    EXPECT_EQ("P1" + blank16 + " FIXPT", row(1));
    EXPECT_EQ("P1" + blank16 + " MEAS ", row(2));
    EXPECT_EQ("P1" + blank16 + " MEAS ", row(3));
    EXPECT_EQ(std::string(22, ' '), row(4)) << "three candidates fill three rows";
    EXPECT_EQ("      3/3", counter());
    EXPECT_TRUE(newer == list()->getRowRecId(2));
    EXPECT_TRUE(older == list()->getRowRecId(3));

    press(OS_KEY_DOWN);
    EXPECT_EQ(2, list()->getCurrentRow());
    EXPECT_EQ("        2/3", counter());
    press(OS_KEY_DOWN);
    EXPECT_EQ("        1/3", counter());
    // F1 takes the row under the cursor, which is row 3, the older measurement.
    press(OS_KEY_F1);
    expectResult(PtSrchC::SR_MEASUREMENT, older);
}

TEST_F(ResultList, OnlyTheJobsFixedPointsOfTheIdAreListedAndWalked)
{
    // Fixed points of other ids, and of the id in another job, stored before
    // and after the searched ones: a walk that left the search's id or job
    // would list them.
    makeJob("K");
    fixed("A1");
    const FSAddressC older = fixed("P1");
    fixed("P2");
    FSFixedPointC otherJob;
    otherJob.setJobName("K");
    otherJob.setPtId("P1");
    ASSERT_TRUE(otherJob.store());
    const FSAddressC newer = fixed("P1");
    fixed("Z9");
    const FSAddressC meas = measurement("P1");
    search();
    ASSERT_NE(nullptr, list());
    const std::string blank16(14, ' ');
    EXPECT_EQ("P1" + blank16 + " FIXPT", row(1));
    EXPECT_EQ("P1" + blank16 + " FIXPT", row(2));
    EXPECT_EQ("P1" + blank16 + " MEAS ", row(3));
    EXPECT_EQ(std::string(22, ' '), row(4));
    EXPECT_TRUE(newer == list()->getRowRecId(1));
    EXPECT_TRUE(older == list()->getRowRecId(2));
    EXPECT_TRUE(meas == list()->getRowRecId(3));
    EXPECT_EQ("      3/3", counter());

    // Round the ring and back onto the older fixed point.
    for (int n = 0; n < 4; ++n) {
        press(OS_KEY_DOWN);
    }
    EXPECT_EQ(2, list()->getCurrentRow());
    EXPECT_EQ("      2/3", counter());
    press(OS_KEY_ENTER);
    expectResult(PtSrchC::SR_FIXPOINT, older);
}

TEST_F(ResultList, SevenCandidatesScrollByOneAtTheEdgesAndByFourOnPage)
{
    // points[0] is the oldest and points[6] the newest, so the list opens with 6, 5, 4, 3. The
    // counter runs down with age: points[i] shows i + 1.
    FSAddressC points[7];
    for (FSAddressC& point : points) {
        point = fixed("P1");
    }
    search();
    ASSERT_NE(nullptr, list());
    EXPECT_EQ("      7/7", counter());
    for (int n = 0; n < 3; ++n) {
        press(OS_KEY_DOWN);
    }
    EXPECT_EQ(4, list()->getCurrentRow());
    EXPECT_EQ("      4/7", counter());

    // The cursor is on the last row, so the window moves by one to 5, 4, 3, 2 and the cursor now
    // stands on points[2], counter 3.
    press(OS_KEY_DOWN);
    EXPECT_EQ(4, list()->getCurrentRow()) << "the list scrolled under the cursor";
    EXPECT_EQ("      3/7", counter());
    EXPECT_TRUE(points[5] == list()->getRowRecId(1));
    EXPECT_TRUE(points[2] == list()->getRowRecId(4));

    // Four further from 5, 4, 3, 2 gives 1, 0, 6, 5: after the oldest the ring goes on with the
    // newest. The cursor keeps its row and stands on points[5], counter 6.
    press(OS_KEY_PAGE);
    EXPECT_EQ(4, list()->getCurrentRow());
    EXPECT_EQ("      6/7", counter()) << "four further down, round the ring";
    EXPECT_TRUE(points[1] == list()->getRowRecId(1));
    EXPECT_TRUE(points[5] == list()->getRowRecId(4));

    // Up to row 1, which holds points[1]. One more step up scrolls points[2] in above it, while
    // the cursor stays on row 1.
    for (int n = 0; n < 3; ++n) {
        press(OS_KEY_UP);
    }
    EXPECT_EQ(1, list()->getCurrentRow());
    press(OS_KEY_UP);
    EXPECT_EQ(1, list()->getCurrentRow());
    EXPECT_TRUE(points[2] == list()->getRowRecId(1)) << "one scrolled in from above";
    EXPECT_EQ("      3/7", counter());
    press(OS_KEY_F1);
    expectResult(PtSrchC::SR_FIXPOINT, points[2]);
}

TEST_F(ResultList, FewCandidatesWrapTheCursorAndBeepWhereNothingScrolls)
{
    boxtest::setStatus(30, 1);
    for (int n = 0; n < 3; ++n) {
        fixed("P1");
    }
    search();
    ASSERT_NE(nullptr, list());
    press(OS_KEY_DOWN);
    press(OS_KEY_DOWN);
    ASSERT_EQ(3, list()->getCurrentRow());
    press(OS_KEY_DOWN);
    EXPECT_EQ(1, list()->getCurrentRow()) << "below the last row is the first";
    EXPECT_EQ("      3/3", counter());
    m_observer.clear();
    // Three candidates fit into the four rows, so there is nothing to page to: one alarm, and the
    // cursor stays.
    press(OS_KEY_PAGE);
    EXPECT_EQ(1, alarms());
    EXPECT_EQ(1, list()->getCurrentRow());
    press(OS_KEY_ESC);
    expectEndedWithoutResult();

    m_pSearcher->m_pointId = WStringC("Q1");
    fixed("Q1");
    // The caller is still running after ESC, so the key alone starts the next search, now with the
    // changed id.
    press(osDigit(0));
    ASSERT_NE(nullptr, list());
    m_observer.clear();
    press(OS_KEY_UP);
    press(OS_KEY_DOWN);
    EXPECT_EQ(2, alarms()) << "one candidate does not move";
    EXPECT_EQ("      1/1", counter());
}

TEST_F(ResultList, StationAndTargetRowsAreAcceptedWithTheirKind)
{
    // This kind takes stations and hidden-point targets; with KIND_MEAS a station is not found.
    m_pSearcher->m_kind = PtSrchResultC::KIND_MEAS_STATION_HIDDEN;
    const FSAddressC station = fldtest::storeStation("J", "P1");
    FSHiddenPointTargetC target;
    target.setJobName("J");
    target.setPtId("P1");
    ASSERT_TRUE(target.store());
    search();
    ASSERT_NE(nullptr, list());
    EXPECT_EQ("P1" + std::string(14, ' ') + " MEAS ", row(1));
    EXPECT_EQ("P1" + std::string(14, ' ') + " STN  ", row(2)) << "the kind is whole in its five cells";
    // The target was stored after the station and so stands in row 1. Its result kind is a
    // measurement, as its row says.
    press(OS_KEY_ENTER);
    expectResult(PtSrchC::SR_MEASUREMENT, target.getRecId());

    // The second search writes into the same m_result, so the first outcome has to be checked
    // before this key.
    press(osDigit(0));
    ASSERT_NE(nullptr, list());
    press(OS_KEY_DOWN);
    press(OS_KEY_F1);
    expectResult(PtSrchC::SR_STATION, station);
}

TEST_F(ResultList, CheckedIdWithAStarEndsWithoutResult)
{
    m_pSearcher->m_bCheckId = true;
    m_pSearcher->m_pointId = WStringC("P*");
    fixed("P*");
    search();
    ASSERT_NE(nullptr, list());
    // The star does not keep the point from being listed; the id is checked when the row is
    // accepted. Box 6060 then closes by itself and the search ends, unlike in the job choice,
    // where the dialog stays.
    press(OS_KEY_F1);
    EXPECT_EQ(6060, shownId());
    advance(800);
    expectEndedWithoutResult();
}

TEST_F(ResultList, RecordViewShowsTheChosenRecordAndLeavesTheListAsItWas)
{
    measurement("P1");
    const FSAddressC newer = measurement("P1");
    FSFixedPointC point;
    point.setJobName("J");
    point.setPtId("P1");
    point.setEast(10.5);
    point.setCode("TREE");
    ASSERT_TRUE(point.store());
    search();
    ASSERT_NE(nullptr, list());

    // F2 opens the record under the cursor, here the fixed point in row 1.
    press(OS_KEY_F2);
    const ApplicationC* pAppl = YantelC::getInstance()->getActiveAppl();
    auto* pView = dynamic_cast<const PtSrchViewDataDlgC*>(pAppl->getActiveDlg());
    ASSERT_NE(nullptr, pView);
    EXPECT_EQ("J", narrow(pView->getJobName()));
    EXPECT_EQ("P1", narrow(pView->getPointId()));
    EXPECT_DOUBLE_EQ(10.5, pView->getEast());
    EXPECT_EQ("TREE", narrow(pView->getCode()));
    EXPECT_EQ("Code", narrow(pView->getCodeText()));
    EXPECT_EQ("FIXPT", narrow(pView->getTypeText()));
    EXPECT_FALSE(pView->getTimeStamp().isValid()) << "a fixed point has no time";
    press(OS_KEY_ENTER);
    ASSERT_NE(nullptr, list());

    press(OS_KEY_DOWN);
    // A snapshot of the rows and the counter, with the cursor on row 2, the newer measurement.
    // Each view must give back the same picture.
    const std::vector<std::string> rows = {row(1), row(2), row(3), row(4), counter()};
    // More views than the dialog pool has chunks: each close gives its
    // chunk back.
    for (int n = 0; n < 20; ++n) {
        press(OS_KEY_F2);
        pView = dynamic_cast<const PtSrchViewDataDlgC*>(YantelC::getInstance()->getActiveAppl()->getActiveDlg());
        ASSERT_NE(nullptr, pView) << n;
        EXPECT_EQ("MEAS", narrow(pView->getTypeText()));
        // Both keys close the view, taken in turn. F1 here must not act as the list's F1, which
        // would choose the row.
        press(n % 2 == 0 ? OS_KEY_ENTER : OS_KEY_F1);
        ASSERT_NE(nullptr, list()) << n;
        EXPECT_EQ(2, list()->getCurrentRow());
        // The outer parentheses are needed: the macro would otherwise split its arguments at the
        // commas inside the braces.
        EXPECT_EQ(rows, (std::vector<std::string>{row(1), row(2), row(3), row(4), counter()}));
    }
    EXPECT_EQ(PtSrchC::SR_INVALID, m_pSearcher->m_result.getResult()) << "viewing chose nothing";
    press(OS_KEY_F1);
    expectResult(PtSrchC::SR_MEASUREMENT, newer);
}

TEST_F(ResultList, ARowWhoseRecordWasDeletedMeanwhileEndsEveryWalk)
{
    FSAddressC points[3];
    for (FSAddressC& point : points) {
        point = fixed("P1");
    }
    search();
    ASSERT_NE(nullptr, list());
    ASSERT_TRUE(points[1] == list()->getRowRecId(2));
    FSFixedPointC middle;
    // Deleted through a record object of its own while the list is open, so the list still shows a
    // row whose record is marked deleted.
    ASSERT_TRUE(middle.restore(points[1]));
    ASSERT_TRUE(middle.logDelete());
    // Steps over the deleted row in both directions, then accepts. Which of the two remaining
    // points comes out is left open; it must be a fixed point and not the deleted one.
    press(OS_KEY_DOWN);
    press(OS_KEY_DOWN);
    press(OS_KEY_UP);
    press(OS_KEY_F1);
    EXPECT_EQ(m_pSearcher, YantelC::getInstance()->getActiveAppl()) << "the search ended";
    EXPECT_EQ(PtSrchC::SR_FIXPOINT, m_pSearcher->m_result.getResult());
    EXPECT_FALSE(points[1] == m_pSearcher->m_result.m_recId) << "never the deleted point";
}
