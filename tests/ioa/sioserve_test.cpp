// Remote requests served over the root: the answers on the serial line, the
// format and job requests on a fresh flash, the program that an accepted
// request ends, the remote events of mode 2, the receive time-out and the
// settings guard of the I/O applications.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "appl/mgr/mgr_appl.h"
#include "appl/mgr/mgr_menu.h"
#include "ioa/form.h"
#include "ioa/format/formappl.h"
#include "ioa/job/jobappl.h"
#include "ioa/jobtable.h"
#include "ioa/sioappl.h"
#include "ioa/sioline.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/serilevt.h"
#include "lib_mmi/timerevt.h"
#include "mmii/yantel.h"
#include "frt_fixture.h"
#include "simcore/sim_fixture.h"

namespace {

// A program with nothing of its own: what an accepted request must end.
class IdleProgramC : public UserApplicationC {};

// Runs requests against a started root with real storage and the UI package. Tests use request()
// for texts that are answered at once and deliver() for lines that must pass through the root and
// a running application. System settings are read and written by number through getShort and
// setShort.
class RemoteRequests : public simtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        ASSERT_TRUE(YantelC::startUp());
        // The storage is started again after the root, so each test begins without the jobs and
        // formats of the one before.
        FSStorageC::shutDown();
        FSStorageC::startUp();
        std::ifstream file(QUARLO_UI_PACKAGE, std::ios::binary);
        ASSERT_TRUE(file) << QUARLO_UI_PACKAGE;
        // The bytes are kept in a member, and TearDown loads a null description before the fixture
        // is destroyed, so the pointer handed over below stays valid for the whole test.
        m_package.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        MmiC::loadUIDescription(m_package.data(), static_cast<std::uint32_t>(m_package.size()));
        // The pool is static and may still be up from an earlier test; it is started only when it
        // is down.
        if (!FormC::s_pool.isUp()) {
            FormC::s_pool.start();
        }
        frttest::resetFormTable();
        setShort(250, 0);
        // Jobs of one file, as the start of an instrument of the first class sets.
        setShort(209, 1);
        sioResetProtocol();
        // The job table is kept apart from the files, so it has to be read anew after the storage
        // was restarted.
        jobTableRefresh();
    }
    // Every test is also checked for what it leaves behind. A test that provokes an assertion on
    // purpose must reset the count itself, and the static job and form pointers must be null
    // again, which means the requests gave back their objects.
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        EXPECT_EQ(nullptr, SerialIOApplicationC::s_pTheJob);
        EXPECT_EQ(nullptr, SerialIOApplicationC::s_pTheForm);
        YantelC::shutDown();
        FSStorageC::shutDown();
        MmiC::loadUIDescription(nullptr, 0);
        SimTest::TearDown();
    }

    static YantelC& root() { return *YantelC::getInstance(); }
    static std::int16_t getShort(std::uint16_t i_id)
    {
        // The start value -1 shows up in a comparison if the setting could not be read.
        std::int16_t value = -1;
        EXPECT_EQ(RC_OK, olmetGetSysShort(i_id, &value)) << i_id;
        return value;
    }
    static void setShort(std::uint16_t i_id, std::int16_t i_value)
    {
        ASSERT_EQ(RC_OK, olmetSetSysShort(i_id, i_value)) << i_id;
    }

    // What the request sent, line by line.
    std::vector<std::string> request(const char* i_pText)
    {
        // The observer keeps the notifications of the whole test, so the number seen before the
        // call marks where this request's own lines begin.
        const std::size_t before = m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT).size();
        // create returns an application only when the request starts one. This helper is for the
        // others and expects null; requests that start an application are tested through create or
        // deliver.
        EXPECT_EQ(nullptr, SerialIOApplicationC::create(i_pText, &root())) << i_pText;
        std::vector<std::string> lines;
        const auto seen = m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT);
        for (std::size_t i = before; i < seen.size(); ++i) {
            lines.push_back(seen[i].text);
        }
        return lines;
    }
    using Lines = std::vector<std::string>;

    // One line as the main loop takes it: through the root and the running
    // application, the command that comes back executed. What went out.
    std::vector<std::string> deliver(const char* i_pText)
    {
        const std::size_t before = m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT).size();
        SerialIOEvtC line(i_pText);
        // The root reports what is to happen next through this reference. The command then belongs
        // to the caller, which executes it and deletes it, and null means there is nothing to do.
        CommandC* pCmd = nullptr;
        root().handleEvent(&line, pCmd);
        if (pCmd != nullptr) {
            EXPECT_TRUE(pCmd->execute()) << i_pText;
            delete pCmd;
        }
        std::vector<std::string> lines;
        const auto seen = m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT);
        for (std::size_t i = before; i < seen.size(); ++i) {
            lines.push_back(seen[i].text);
        }
        return lines;
    }

    // The manager with its main menu and a program over it.
    static void startProgram()
    {
        // The program goes on top of the manager, so ending it uncovers the main menu that
        // expectMainMenu looks for. The two applications are handed to the root and not deleted
        // here.
        ASSERT_EQ(0, root().startAppl(new MgrApplC()));
        ASSERT_EQ(0, root().startAppl(new IdleProgramC()));
        ASSERT_EQ(2, root().getNofAppls());
    }
    static void expectMainMenu()
    {
        ASSERT_EQ(1, root().getNofAppls());
        EXPECT_EQ(MgrMenuDlgC::DLG_MAIN_MENU, root().getActiveAppl()->getActiveDlg()->getId());
    }

    std::vector<std::uint8_t> m_package;
};

// Four texts are told apart before or by the grammar: the peer's "?" gets no answer, which keeps
// two sides from acknowledging each other without end; the single character 0x1A is acknowledged;
// an unknown word is refused; an empty text gets nothing.
TEST_F(RemoteRequests, PeerAnswersEndOfTextAndRejectedRequests)
{
    EXPECT_EQ(Lines{}, request("?")) << "the peer's own positive answer";
    EXPECT_EQ(Lines{"?"}, request("\x1A"));
    EXPECT_EQ(Lines{"@W127"}, request("HELLO"));
    // The result of the last parse can still be read after the request was answered.
    EXPECT_EQ(SerialIOApplicationC::REJECTED, SerialIOApplicationC::getSerialIOMode());
    EXPECT_EQ(Lines{}, request("")) << "nothing to serve";
}

// The cases build on each other. Format 7 becomes active in the second one, and the refused
// requests after it must leave setting 136 at 7. The answer line holds the name, the number, the
// protection (1 protected, 2 not) and the direction.
TEST_F(RemoteRequests, FormatRequestsAnswerTheFormatLine)
{
    const struct {
        const char* text;
        const char* reply;
        // The value expected in setting 136, the active format, after the request.
        std::int16_t active;
    } cases[] = {
        {"FORM/SET/0", "Zemf,0,1,3", 0},
        {"FORM/SET/7", "Quibo CAD,7,1,3", 7},
        {"FORM/SET/2", "@W127", 7}, // an empty slot
        {"CONF/FORM/3", "", 7},
        {"CONF/FORM/0", "Zemf", 7},
        {"SND/FORM/1", "@W127", 7},  // not a stored-format slot
        {"SND/FORM/6", "@W127", 7},
        {"FORM/SET/2/1", "@W127", 7}, // nothing stored in slot 2
        {"FORM/SET/7/1", "@W127", 7}, // the built-in format keeps its protection
        {"FORM/CONF/ERASE", "?", 7},
        {"APP/CONF/LIST", "?", 7},
    };
    for (const auto& c : cases) {
        // An empty reply in the table is one empty line that was sent, as for CONF/FORM/3; it
        // differs from Lines{}, where nothing goes out.
        EXPECT_EQ(Lines{c.reply}, request(c.text)) << c.text;
        EXPECT_EQ(c.active, getShort(136)) << c.text;
    }
}

// The answer line is name, number, fixed points and measurement records. Names and numbers are
// tied one to one, so a second number for A is refused, while repeating A with its own number only
// selects it.
TEST_F(RemoteRequests, JobRequestsCreateSelectAndEraseJobsByNumber)
{
    EXPECT_EQ(Lines{"A,1,0,0"}, request("JOB/SET/A/1"));
    EXPECT_EQ(1, jobTableFindByName("A"));
    EXPECT_EQ(Lines{"@E174"}, request("JOB/SET/A/2")) << "the name is held by number 1";
    EXPECT_EQ(Lines{"A,1,0,0"}, request("JOB/SET/A/1")) << "the job itself is made current again";
    EXPECT_EQ(Lines{"B,2,0,0"}, request("JOB/SET/B/2/SURVEYOR"));
    EXPECT_EQ(Lines{"A,1,0,0"}, request("JOB/SET/1"));
    EXPECT_EQ(Lines{"A,1,0,0"}, request("JOB/CONF"));
    EXPECT_EQ(Lines{"@W127"}, request("JOB/SET/9")) << "no job has number 9";
    // The line is written after the erase: the number is kept, but the name is already gone.
    EXPECT_EQ(Lines{",1,0,0"}, request("JOB/ERASE/1"));
    EXPECT_EQ(Lines{",2,0,0"}, request("JOB/ERASE/2"));
    EXPECT_EQ(Lines{"@W127"}, request("JOB/CONF")) << "no job left";
    EXPECT_EQ(0, getShort(188)) << "the job scope gave the interface back";
}

TEST_F(RemoteRequests, NamedOperatorAndNotesLandInTheJobRecord)
{
    EXPECT_EQ(Lines{"J,3,0,0"}, request("JOB/SET/J/3/OPS/N.ONE/N.TWO"));
    // The record is loaded from storage as a new object that the test must delete. Notes are
    // counted from 0 in the order of the request, although the parser's accessors count names from
    // its end.
    FSJobInfoC* pJob = FSJobC::loadJobInfo("J");
    ASSERT_NE(nullptr, pJob);
    EXPECT_STREQ("OPS", pJob->getOperator());
    EXPECT_STREQ("N.ONE", pJob->getNote(0));
    EXPECT_STREQ("N.TWO", pJob->getNote(1));
    delete pJob;
}

// Unlike the job requests, this one keeps the interface: setting 188 stays at 1 after the answer,
// and setting 250 goes to 1 for the lines that follow.
TEST_F(RemoteRequests, SetoutHandsTheLineToTheRemoteStakeout)
{
    EXPECT_EQ(Lines{"?"}, request("SETOUT"));
    EXPECT_EQ(1, getShort(250));
    EXPECT_EQ(1, getShort(188));
}

// The number is checked before an application is built, so list 2 is refused with a line and
// request() sees null. The accepted forms return the application, and s_pTheCode lives exactly as
// long as it does.
TEST_F(RemoteRequests, CodeListTransfersStartOnlyForListOne)
{
    EXPECT_EQ(Lines{"@W127"}, request("CODE/RCV/2"));
    EXPECT_EQ(Lines{"@W127"}, request("CODE/SND/2"));
    for (const char* text : {"CODE/RCV/1", "SND/CODE", "RCV/CODE", "CODE/CONF/LIST"}) {
        // The root is not involved in running it here, so the test owns the application and
        // deletes it.
        ApplicationC* pAppl = SerialIOApplicationC::create(text, &root());
        EXPECT_NE(nullptr, pAppl) << text << ": the application the root starts";
        EXPECT_NE(nullptr, SerialIOApplicationC::s_pTheCode) << text;
        delete pAppl;
        EXPECT_EQ(nullptr, SerialIOApplicationC::s_pTheCode) << text;
    }
}

// What counts is whether the grammar accepts the text, not whether the request succeeds. HELLO and
// SND/FORM/1 both get @W127, but only the second is a request, and it ends the program before it
// is refused.
TEST_F(RemoteRequests, AcceptedRequestEndsTheRunningProgramRejectedOneDoesNot)
{
    startProgram();
    EXPECT_EQ(Lines{"@W127"}, request("HELLO"));
    EXPECT_EQ(2, root().getNofAppls()) << "a rejected request leaves the program running";
    EXPECT_EQ(Lines{"@W127"}, request("SND/FORM/1"));
    expectMainMenu();
}

// A PC program that sends its next request before it has walked a list to
// the end gets that request served, with no reply of the list's own before
// the request's answer: a request the instrument cannot carry out is refused
// as it would be outside the list. Any other text, including a line the
// command language rejects, still ends the list with reply 0.
TEST_F(RemoteRequests, RequestSentWhileAListIsOpenEndsTheListAndIsServed)
{
    ASSERT_EQ(0, root().startAppl(new MgrApplC()));
    const Lines zemf{"Zemf,0,1,3"};
    const struct {
        const char* list;
        const char* text;
        Lines answer;
        // Set when the second text opens a list itself, so that a list is running again after the
        // exchange.
        bool bFormListAfter;
    } cases[] = {
        {"FORM/CONF/LIST", "FORM/SET/0", zemf, false},
        {"JOB/CONF/LIST", "FORM/SET/0", zemf, false},
        {"CODE/CONF/LIST", "form/set/0", zemf, false},
        {"JOB/CONF/LIST", "FORM/CONF/LIST", zemf, true},
        {"FORM/CONF/LIST", "HELLO", {"?"}, false},
        {"FORM/CONF/LIST", "FORM/SET/99/7", {"@W127"}, false}, // no format 99 to protect
        {"FORM/CONF/LIST", "FORM/SET/3/x", {"?"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " then " + c.text);
        // Opening a list sends its first entry and leaves the list running over the manager, so
        // two applications are counted next.
        ASSERT_EQ(1u, deliver(c.list).size());
        ASSERT_EQ(2, root().getNofAppls());
        // Both kinds of refusal appear in the table. FORM/SET/99/7 is well formed, so it ends the
        // list and is answered @W127 as a request; FORM/SET/3/x does not parse, so it is taken as
        // ordinary text and gets the list's closing "?".
        EXPECT_EQ(c.answer, deliver(c.text));
        if (c.bFormListAfter) {
            // The count of applications could not tell the old list from the new one, so the type
            // of the active one is checked. A "?" then fetches the second entry, and any other
            // text ends the list.
            EXPECT_NE(nullptr, dynamic_cast<FormConfListC*>(root().getActiveAppl())) << "the new list runs";
            EXPECT_EQ(Lines{"Pomu,1,1,3"}, deliver("?"));
            EXPECT_EQ(Lines{"?"}, deliver("end"));
        }
        expectMainMenu();
        EXPECT_EQ(0, getShort(188)) << "the list gave the interface back";
    }
}

// With setting 250 at 2, event 12 leaves everything as it is. Event 11 ends the running program,
// sends one refusal and puts the setting back to 0. Event 3 also puts it back to 0.
TEST_F(RemoteRequests, RemoteEventsOfModeTwo)
{
    startProgram();
    setShort(250, 2);
    const std::size_t before = m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT).size();
    EXPECT_EQ(nullptr, SerialIOApplicationC::handleRootSerialEvent(12, &root()));
    EXPECT_EQ(2, getShort(250));
    EXPECT_EQ(2, root().getNofAppls());
    EXPECT_EQ(nullptr, SerialIOApplicationC::handleRootSerialEvent(11, &root()));
    expectMainMenu();
    const auto seen = m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT);
    // The count was taken before both events, so one line in all also proves that event 12 sent
    // nothing.
    ASSERT_EQ(before + 1, seen.size());
    EXPECT_EQ("@W127", seen.back().text);
    EXPECT_EQ(0, getShort(250));
    setShort(250, 2);
    SerialIOApplicationC::handleRootSerialEvent(3, &root());
    EXPECT_EQ(0, getShort(250));
}

TEST_F(RemoteRequests, ReceiveTimeOutEndsTheApplicationWithARefusal)
{
    // The setting is in seconds and the timer counts milliseconds: 5 becomes the interval 5000
    // checked below.
    setShort(210, 5);
    // An accepted request reads the time-out; a request that starts an
    // application arms it.
    SerialIOApplicationC::s_pfnApplAction = [](std::int16_t) -> ApplicationC* { return nullptr; };
    // The lists answer each '?' themselves and have no time-out.
    for (const char* list : {"FORM/CONF/LIST", "JOB/CONF/LIST", "CODE/CONF/LIST"}) {
        // Opened and deleted one after the other, as each list must leave the timer stopped for
        // the next check.
        ApplicationC* pList = SerialIOApplicationC::create(list, &root());
        EXPECT_FALSE(SerialIOApplicationC::s_timer.isRunning()) << list;
        delete pList;
    }
    EXPECT_EQ(Lines{}, request("SND/FORM/3"));
    // The hook is static and would stay in place for later requests and tests. The timer it left
    // running is examined after this.
    SerialIOApplicationC::s_pfnApplAction = nullptr;
    ASSERT_TRUE(SerialIOApplicationC::s_timer.isRunning());
    EXPECT_EQ(5000, SerialIOApplicationC::s_timer.getInterval());

    // Adds nothing of its own, so its handleEvent is the one that the I/O applications inherit.
    class ProbeC : public SerialIOApplicationC {};
    ProbeC probe;
    SerialIOEvtC line("?");
    CommandC* pCmd = nullptr;
    probe.handleEvent(&line, pCmd);
    EXPECT_EQ(nullptr, pCmd) << "a received line only restarts the time-out";
    EXPECT_TRUE(SerialIOApplicationC::s_timer.isRunning());

    // An id one higher stands for a timer that belongs to somebody else.
    TimerEvtC other(static_cast<std::uint16_t>(SerialIOApplicationC::s_timer.getId() + 1));
    probe.handleEvent(&other, pCmd);
    EXPECT_EQ(nullptr, pCmd) << "another timer's event is left alone";

    const std::size_t before = m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT).size();
    // Carries the id of the time-out itself. The application does not end itself here: it sends
    // the refusal and returns a terminate command with itself as sender, which the caller would
    // execute.
    TimerEvtC expired(static_cast<std::uint16_t>(SerialIOApplicationC::s_timer.getId()));
    probe.handleEvent(&expired, pCmd);
    ASSERT_NE(nullptr, pCmd);
    ASSERT_EQ(CommandC::CMD_APPL, pCmd->getType());
    EXPECT_EQ(ApplCmdC::MD_TERMINATE, static_cast<ApplCmdC*>(pCmd)->getMode());
    EXPECT_EQ(&probe, pCmd->getSender());
    delete pCmd;
    const auto seen = m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT);
    ASSERT_EQ(before + 1, seen.size());
    EXPECT_EQ("@W127", seen.back().text);

    // An application ends its time-out with it: a later one, which may arm
    // none, is not ended at the earlier one's phase.
    {
        ProbeC ending;
        // The block ends the life of the application while its time-out runs; its destructor has
        // to stop the timer.
        SerialIOApplicationC::armRequestTimeout();
        ASSERT_TRUE(SerialIOApplicationC::s_timer.isRunning());
    }
    EXPECT_FALSE(SerialIOApplicationC::s_timer.isRunning());
}

// set(1) marks the line busy with setting 188 and turns setting 173 off, and set(0) gives both
// back. Redraw is off as long as the guard lives, whichever state was set last.
TEST_F(RemoteRequests, SettingsGuardKeepsTheLineBusyAndGivesEverythingBack)
{
    setShort(188, 0);
    setShort(173, 1);
    setShort(171, 1);
    {
        SioSettingsGuardC guard;
        EXPECT_FALSE(root().isRedrawOn());
        guard.set(1);
        EXPECT_EQ(1, getShort(188));
        EXPECT_EQ(0, getShort(173));
        // Changed while the guard is active, to show that the guard restores this setting too and
        // brings back the 1 from before.
        setShort(171, 0);
        guard.set(0);
        EXPECT_EQ(0, getShort(188));
        EXPECT_EQ(1, getShort(173));
        // The guard is left in the busy state, so the checks after the block depend on the
        // destructor alone.
        guard.set(1);
    }
    EXPECT_EQ(0, getShort(188));
    EXPECT_EQ(1, getShort(173));
    EXPECT_EQ(1, getShort(171));
    EXPECT_TRUE(root().isRedrawOn());
}

TEST_F(RemoteRequests, JobScopeMarksTheInterfaceBusyWhileItLives)
{
    setShort(188, 0);
    // The constructor takes the interface and the destructor gives it back. The object comes from
    // a pool with a single place.
    JobC* pJob = new JobC();
    ASSERT_NE(nullptr, pJob);
    EXPECT_EQ(1, getShort(188));
    EXPECT_EQ(nullptr, new JobC()) << "a pool of one";
    // The failed allocation raises an assertion that is expected here; without the reset TearDown
    // would report it.
    plat::resetAssertFailures();
    delete pJob;
    EXPECT_EQ(0, getShort(188));
}

TEST_F(RemoteRequests, FormatProtectionChangesTheStoredSlot)
{
    {
        FormC form(false);
        std::int16_t number = 0;
        // The text is read line by line, numbered from 0. endFormatText has to follow the last
        // line before the format is stored in slot 3. The form is gone before the first request,
        // which needs a form of its own.
        for (const std::string& line : frttest::frtText({"$1110000\"F,%s\"011001011"})) {
            ASSERT_EQ(FormC::LINE_OK, form.readFormatLine(line.c_str(), number++)) << line;
        }
        form.endFormatText();
        ASSERT_TRUE(form.storeFormat(3));
    }
    // A text of output lines only: direction 1, send.
    EXPECT_EQ(Lines{"received_format_,3,1,1"}, request("FORM/SET/3/1"));
    EXPECT_EQ(Lines{"@W127"}, request("SND/FORM/3")) << "a protected slot takes no format";
    EXPECT_EQ(Lines{"@W127"}, request("FORM/ERASE/3")) << "nor is it erased";
    // The last number is the protection, and only 1 and 2 are taken. A 3 is refused and leaves the
    // slot protected, which is why the next request can show it being released.
    EXPECT_EQ(Lines{"@W127"}, request("FORM/SET/3/3"));
    EXPECT_EQ(Lines{"received_format_,3,2,1"}, request("FORM/SET/3/2"));
    EXPECT_EQ(Lines{"received_format_,3,2,1"}, request("FORM/SET/3"));
    EXPECT_EQ(3, getShort(136));
    // Entry 6 names the loaded copy of slot 3, no format of its own: made
    // active, it loaded nothing and every transfer was refused.
    EXPECT_EQ(Lines{"@W127"}, request("FORM/SET/6"));
    EXPECT_EQ(3, getShort(136));
    EXPECT_TRUE(FormC(false).isActiveLoaded());
    // The slot was released above, so the erase succeeds; the name in the answer is empty because
    // the line is written afterwards.
    EXPECT_EQ(Lines{",3,0,0"}, request("FORM/ERASE/3"));
    EXPECT_EQ(0, getShort(136)) << "the erased active format gives way to Zemf";
}

// The OS's format erase empties every slot that FORM/ERASE/n could erase:
// the protected one keeps its format, and the erased active one gives way
// to Zemf.
TEST_F(RemoteRequests, FormatEraseEmptiesTheSlotsThatAreNotProtected)
{
    // Slots 2, 3 and 5 are filled and each is made active in turn. Slot 3 is then protected, and
    // slot 5 is made the active one before the erase.
    for (const std::int16_t slot : {2, 3, 5}) {
        // A fatal failure inside the helper returns only from the helper, so the macro is needed
        // to stop this test as well.
        ASSERT_NO_FATAL_FAILURE(frttest::activateStoredFormat(slot, {"$1110000\"F,%s\"011001011"}));
    }
    EXPECT_EQ(Lines{"received_format_,3,1,1"}, request("FORM/SET/3/1"));
    EXPECT_EQ(Lines{"received_format_,5,2,1"}, request("FORM/SET/5/2"));
    EXPECT_EQ(Lines{"received_format_,5,2,1"}, request("FORM/SET/5"));
    EXPECT_EQ(Lines{"?"}, request("FORM/CONF/ERASE"));
    EXPECT_EQ(0, getShort(136)) << "the erased active format gives way to Zemf";
    FormC form(false);
    EXPECT_TRUE(form.isEmpty(2));
    EXPECT_FALSE(form.isEmpty(3)) << "protected";
    EXPECT_TRUE(form.isEmpty(5));
    EXPECT_EQ(Lines{"@W127"}, request("FORM/SET/2")) << "nothing left to make active";
    EXPECT_EQ(Lines{"received_format_,3,1,1"}, request("FORM/SET/3"));

    // With the protected format active it stays active.
    EXPECT_EQ(Lines{"?"}, request("FORM/CONF/ERASE"));
    EXPECT_EQ(3, getShort(136));
    EXPECT_FALSE(form.isEmpty(3));
}

// A job of one fixed-point file, stored behind the table's back.
void storeJob(const char* i_pName)
{
    FSJobInfoC job;
    job.setJobName(i_pName);
    ASSERT_TRUE(job.setFileTag(FSItemC::FIXEDPOINT));
    ASSERT_TRUE(job.store()) << i_pName;
}

// The buffer starts with "junk" to prove that a number without a job writes an empty name instead
// of leaving the buffer untouched.
std::string nameOf(std::int16_t i_n)
{
    char name[FSItemC::TEXT_SIZE] = "junk";
    jobTableGetName(name, i_n);
    return name;
}

// A, B and C get 1, 2 and 3. B is deleted and D stored before a single refresh: D looks for a
// number while B's entry still stands and takes 4. Only after that is 2 free, and E takes it at
// the next refresh. Existing jobs keep their numbers throughout.
TEST_F(RemoteRequests, JobNumbersStayWithTheirJobsAndFreedNumbersAreTakenLater)
{
    for (const char* name : {"A", "B", "C"}) {
        storeJob(name);
    }
    jobTableRefresh();
    EXPECT_EQ(1, jobTableFindByName("A"));
    EXPECT_EQ(2, jobTableFindByName("B"));
    EXPECT_EQ(3, jobTableFindByName("C"));

    ASSERT_TRUE(FSJobC::deleteJob("B"));
    storeJob("D");
    jobTableRefresh();
    EXPECT_EQ(4, jobTableFindByName("D")) << "B's name still held number 2 when D was found";
    EXPECT_FALSE(jobTableIsUsed(2));
    EXPECT_TRUE(jobTableIsValidNo(2)) << "the flash has room: number 2 is free again";
    EXPECT_EQ("", nameOf(2));

    storeJob("E");
    jobTableRefresh();
    EXPECT_EQ(2, jobTableFindByName("E"));
    EXPECT_EQ(3, jobTableFindByName("C")) << "numbers never move";

    // The number is both input and result. A used number is returned unchanged; 5 lies behind the
    // last used number, 4, so the search fails, n becomes 0 and the name is emptied.
    std::int16_t n = 3;
    char name[FSItemC::TEXT_SIZE] = {};
    ASSERT_TRUE(jobTableFindUsed(name, n));
    EXPECT_EQ(3, n);
    n = 5;
    EXPECT_FALSE(jobTableFindUsed(name, n));
    EXPECT_EQ(0, n);
    EXPECT_STREQ("", name);

    // Numbers start at 1, and 27 is already beyond the table. Names can still be asked for such a
    // number and come back empty.
    EXPECT_FALSE(jobTableIsValidNo(0));
    EXPECT_FALSE(jobTableIsValidNo(27));
    EXPECT_EQ("", nameOf(27));
}

TEST_F(RemoteRequests, SelectingAJobDeletedBehindTheTablesBackFails)
{
    storeJob("A");
    storeJob("B");
    jobTableRefresh();
    // Job 1 is made current while it still exists, so its entry is in use when the file
    // disappears.
    ASSERT_TRUE(jobTableSelect(1, false));
    ASSERT_TRUE(FSJobC::deleteJob("A"));
    EXPECT_FALSE(jobTableSelect(1, false)) << "refreshed once, then refused";
    EXPECT_FALSE(jobTableIsUsed(1));
    // The table still knows B as number 2; the loss of the current job does not renumber it.
    EXPECT_EQ(Lines{"B,2,0,0"}, request("JOB/CONF")) << "the current job is the first one left";
}

// The third field of the answer follows the fixed points stored in the file: three points give
// P,1,3,0 without a refresh by the test.
TEST_F(RemoteRequests, CountsComeFromTheStoredFiles)
{
    EXPECT_EQ(Lines{"P,1,0,0"}, request("JOB/SET/P/1"));
    for (const char* ptId : {"1", "2", "3"}) {
        FSFixedPointC point;
        point.setPtId(ptId);
        ASSERT_TRUE(point.setJobName("P"));
        ASSERT_TRUE(point.store());
    }
    EXPECT_EQ(Lines{"P,1,3,0"}, request("JOB/CONF"));
    // Puts 7 into the table for the current job, although the file holds 3 points. The answer to
    // the erase below shows 0 again, since it is counted from the files.
    jobTableSetCurrentWord(7);
    EXPECT_EQ(7, jobTableGetFixCount(1)) << "a transfer counts its points into the table";
    // The line counts the job as the erase left it: its job record, stored
    // anew, is a record of its measurement file.
    EXPECT_EQ(Lines{"P,1,0,1"}, request("JOB/ERASE/COORD/1")) << "one-file job: the job record stays";
    EXPECT_EQ(0, jobCountFixedPoints("P"));
    // Without a number the request works on the current job and answers only with the
    // acknowledgement, not with a job line.
    EXPECT_EQ(Lines{"?"}, request("ERASE/OBSERV")) << "the current job, no line";
    EXPECT_EQ(Lines{"?"}, request("JOB/CONF/ERASE"));
    EXPECT_EQ(Lines{"@W127"}, request("JOB/CONF"));
}

TEST_F(RemoteRequests, TwoFileJobsKeepANewMeasurementFileWhenObservationsAreErased)
{
    // Setting 209 at 0 gives a job separate files for fixed points and measurements, where SetUp
    // chose a single file.
    setShort(209, 0);
    const Lines created = request("JOB/SET/T/1");
    ASSERT_EQ(1u, created.size());
    // Only the first six characters are compared, which leaves the number of records in a new job
    // open. After the erase it is exactly 1.
    EXPECT_EQ("T,1,0,", created[0].substr(0, 6)) << "the job record and its corrections";
    EXPECT_EQ(Lines{"T,1,0,1"}, request("JOB/ERASE/OBSERV/1"));
    EXPECT_EQ(1, jobCountMeasRecords("T"));
}

TEST_F(RemoteRequests, CoordinateReceiveMakesTheDefaultJobWhenThereIsNone)
{
    int calls = 0;
    // The hook is a plain function pointer, so the lambda cannot capture the counter; it reaches
    // the local variable through this static pointer, which is set anew on each run.
    static int* s_pCalls = nullptr;
    s_pCalls = &calls;
    // Stands in for the start of an application: it counts the call and returns null, so the
    // request ends without an application and without a reply. The expected actions are 18 for
    // SND/COORD and 38 for the data line.
    SerialIOApplicationC::s_pfnApplAction = [](std::int16_t i_action) -> ApplicationC* {
        ++*s_pCalls;
        EXPECT_TRUE(i_action == 18 || i_action == 38) << i_action;
        return nullptr;
    };
    // Starts from the CAD format, so that the change to format 0 made by the coordinate request
    // can be seen.
    setShort(136, 7);
    EXPECT_EQ(Lines{}, request("SND/COORD"));
    EXPECT_EQ(1, calls);
    EXPECT_EQ(0, getShort(136)) << "coordinates come in the Zemf format";
    EXPECT_EQ(1, jobTableFindByName("DEFAULT"));
    FSJobInfoC* pJob = FSJobC::loadJobInfo("DEFAULT");
    ASSERT_NE(nullptr, pJob);
    EXPECT_STREQ("Worblin", pJob->getOperator());
    delete pJob;

    EXPECT_EQ(Lines{}, request("A,01,x,"));
    EXPECT_EQ(2, calls);
    EXPECT_EQ(7, getShort(136)) << "a CAD program's data line switches to the built-in CAD format";
    // Taken out before the last two requests. Those are refused because job 5 does not exist, and
    // the hook must not reach later tests.
    SerialIOApplicationC::s_pfnApplAction = nullptr;

    EXPECT_EQ(Lines{"@W127"}, request("JOB/SND/COORD/5")) << "no job 5";
    EXPECT_EQ(Lines{"@W127"}, request("JOB/RCV/OBSERV/5"));
}

TEST_F(RemoteRequests, ObjectLeftByAnEarlierOwnerIsNotTouchedAndTheRequestIsRefused)
{
    // The test plays the earlier owner and leaves a form in the static pointer. Each request that
    // needs a form finds it occupied, raises one assertion and refuses, which makes two for the
    // two requests.
    SerialIOApplicationC::s_pTheForm = new FormC(false);
    ASSERT_NE(nullptr, SerialIOApplicationC::s_pTheForm);
    EXPECT_EQ(Lines{"@W127"}, request("FORM/SET/7"));
    EXPECT_EQ(Lines{"@W127"}, request("SND/COORD"));
    EXPECT_EQ(2, plat::assertFailures());
    plat::resetAssertFailures();
    EXPECT_TRUE(FormC::s_pool.isInUse(SerialIOApplicationC::s_pTheForm)) << "still its owner's";
    // The owner deletes its object and clears the pointer; TearDown checks that it is null.
    delete SerialIOApplicationC::s_pTheForm;
    SerialIOApplicationC::s_pTheForm = nullptr;

    // The same for the job pointer. Once the owner has cleared it, the same request is served
    // without an assertion, so a refusal leaves no lasting block.
    SerialIOApplicationC::s_pTheJob = new JobC();
    ASSERT_NE(nullptr, SerialIOApplicationC::s_pTheJob);
    EXPECT_EQ(Lines{"@W127"}, request("JOB/CONF"));
    EXPECT_EQ(1, plat::assertFailures());
    plat::resetAssertFailures();
    delete SerialIOApplicationC::s_pTheJob;
    SerialIOApplicationC::s_pTheJob = nullptr;
    EXPECT_EQ(Lines{"DEFAULT,1,0,0"}, request("JOB/CONF")) << "served again; the coordinate receive had made its job";
    EXPECT_EQ(0, plat::assertFailures());
}

} // namespace
