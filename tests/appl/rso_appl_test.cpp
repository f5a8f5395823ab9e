// The remote stake-out on the whole road with the simulator's UI package:
// data lines posted on the serial line in remote mode start it and drive
// its states; keys, measurements and a rejected line reach it as they
// would on the instrument.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appl/com/com_fncdlg.h"
#include "appl/com/com_sio.h"
#include "appl/rso/rso_appl.h"
#include "appl/rso/rso_dlg.h"
#include "appl/sto/sto_glob.h"
#include "box_fixture.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/remotevt.h"
#include "mmii/yantel.h"
#include "plat/debug.h"
#include "quarlo/simcls.h"
#include "support/zemf_os.h"

namespace {

constexpr std::uint16_t OS_KEY_F1 = 14;
constexpr std::uint16_t OS_KEY_F4 = 17;
constexpr std::uint16_t OS_KEY_REC = 32;
constexpr std::uint16_t OS_KEY_USER = 56;
constexpr std::uint16_t OS_KEY_MENU = 62;

bool isUnset(double i_d)
{
    return !(i_d < HUGE_VAL);
}

class RsoTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        boxtest::setStatus(30, 1);
        boxtest::setStatus(250, 1);
        plat::resetAssertFailures();
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        BoxesTest::TearDown();
        FSStorageC::shutDown();
    }

    void line(const std::string& i_text)
    {
        postSerial(i_text);
        settle();
    }
    // The "c" line: the program waits for data.
    void startReceiving()
    {
        line("c");
        ASSERT_NE(nullptr, appl());
        ASSERT_EQ(RsoReceiveDataDlgC::DIALOG_ID, shownId());
    }
    void startCoordinates()
    {
        startReceiving();
        line("PUT/81 1030");
        line("PUT/82 2040");
        ASSERT_EQ(RsoCoordinateStakeoutDlgC::DIALOG_ID, shownId());
    }
    static RemoteStakeoutApplC* appl()
    {
        return dynamic_cast<RemoteStakeoutApplC*>(YantelC::getInstance()->getActiveAppl());
    }
    static StoGlobalC& glob() { return *appl()->getStoGlob(); }
    std::vector<std::string> serialOut() const
    {
        std::vector<std::string> out;
        for (const simtest::Notification& note : m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT)) {
            out.push_back(note.text);
        }
        return out;
    }
    std::size_t mark() const { return beeps().size(); }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> beepsSince(std::size_t i_mark) const
    {
        const auto all = beeps();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(i_mark, all.size())), all.end()};
    }
    // A rejected data line, which the parser itself never reports: the
    // program below hands it over when the record key, which means nothing
    // to the stake-out dialogs with status 205 at 0, is pressed.
    void rejectedLine() { press(OS_KEY_REC); }
    // The program started as the root starts it for a "c" line, able to be
    // handed a rejected line.
    void startWithRejectedLines()
    {
        boxtest::setStatus(205, 0);
        show([](CommandC*& io_rpCmd) {
            const RemoteEvtC cleared(12);
            auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            pCmd->setAppl(new RejectingRsoC(&cleared), ApplCmdC::MD_START);
            delete io_rpCmd;
            io_rpCmd = pCmd;
            return 1;
        });
        ASSERT_NE(nullptr, appl());
        // The clear line fills the parser's table of words; the program
        // takes it and waits for data.
        line("c");
        ASSERT_NE(nullptr, dynamic_cast<RejectingRsoC*>(appl()));
        ASSERT_EQ(RsoReceiveDataDlgC::DIALOG_ID, shownId());
    }
    class RejectingRsoC : public RemoteStakeoutApplC {
    public:
        using RemoteStakeoutApplC::RemoteStakeoutApplC;
        void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override
        {
            auto* const pKey = dynamic_cast<KeyEvtC*>(i_pEvt);
            if (pKey != nullptr && pKey->getCode() == KeyEvtC::KC_REC_OFF) {
                RemoteEvtC rejected(13);
                RemoteStakeoutApplC::handleEvent(&rejected, io_rpCmd);
                s_bAnswered = io_rpCmd != nullptr;
                return;
            }
            RemoteStakeoutApplC::handleEvent(i_pEvt, io_rpCmd);
        }
        static inline bool s_bAnswered = false;
    };
};

TEST_F(RsoTest, DataLinesStartTheProgramAndFillTheCoordinateTarget)
{
    m_observer.clear();
    startReceiving();
    EXPECT_EQ(1, boxtest::status(188));
    EXPECT_EQ(RemoteStakeoutApplC::STATE_RECEIVE_DATA, appl()->getApplState());
    line("PUT/81 1030");
    EXPECT_EQ(RsoReceiveDataDlgC::DIALOG_ID, shownId()) << "east alone completes no set";
    line("PUT/82 2040");
    ASSERT_EQ(RsoCoordinateStakeoutDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(1030.0, glob().m_targetE);
    EXPECT_EQ(2040.0, glob().m_targetN);
    EXPECT_TRUE(isUnset(glob().m_targetH)) << glob().m_targetH;
    line("PUT/83 101.2");
    EXPECT_EQ(101.2, glob().m_targetH);
    EXPECT_EQ(RemoteStakeoutApplC::STATE_COORDINATE_STAKEOUT, appl()->getApplState());
    EXPECT_EQ((std::vector<std::string>{"?", "?", "?", "?"}), serialOut());
}

TEST_F(RsoTest, GeometryLinesReplaceTheCoordinateDialogAndAHeightKeepsTheGeometry)
{
    startCoordinates();
    line("PUT/24 100");
    line("PUT/34 20");
    ASSERT_EQ(RsoGeometryStakeoutDlgC::DIALOG_ID, shownId());
    const double direction = glob().m_manualHz;
    EXPECT_NEAR(M_PI / 2, direction, 1e-9) << "100 gon";
    EXPECT_EQ(20.0, glob().m_manualHD);
    line("PUT/83 5");
    EXPECT_EQ(RsoGeometryStakeoutDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(5.0, glob().m_manualH);
    EXPECT_EQ(direction, glob().m_manualHz);
    EXPECT_EQ(20.0, glob().m_manualHD);
}

// Each way out ends remote mode with the program: END stands on F4 in every
// dialog, as in the other programs, and the keys before it do nothing.
TEST_F(RsoTest, EndLineEscAndEndEndTheProgramAndRemoteMode)
{
    constexpr std::uint16_t X_LINE = 0;
    struct {
        const char* name;
        int dialogs;  // 0 receive, 1 coordinates, 2 geometry
        std::uint16_t key;
    } const cases[] = {
        {"x line", 1, X_LINE},
        {"ESC in 10000", 0, SimTest::OS_KEY_ESC},
        {"ESC in 10050", 1, SimTest::OS_KEY_ESC},
        {"ESC in 10100", 2, SimTest::OS_KEY_ESC},
        {"END in 10000", 0, OS_KEY_F4},
        {"END in 10050", 1, OS_KEY_F4},
        {"END in 10100", 2, OS_KEY_F4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxtest::setStatus(250, 1);
        startReceiving();
        if (c.dialogs >= 1) {
            line("PUT/81 1030");
            line("PUT/82 2040");
        }
        if (c.dialogs == 2) {
            line("PUT/24 100");
            line("PUT/34 20");
        }
        if (c.key == OS_KEY_F4) {
            const AdgetC::IdT shown = shownId();
            for (const std::uint16_t key : {OS_KEY_F1, SimTest::OS_KEY_F2, SimTest::OS_KEY_F3}) {
                press(key);
                ASSERT_NE(nullptr, appl()) << "key " << key;
                EXPECT_EQ(shown, shownId()) << "key " << key;
            }
        }
        if (c.key == X_LINE) {
            line("x");
        } else {
            press(c.key);
        }
        EXPECT_EQ(nullptr, appl());
        EXPECT_EQ(0, boxtest::status(250));
        EXPECT_EQ(0, boxtest::status(188));
    }
    m_observer.clear();
    line("c");
    EXPECT_EQ(nullptr, appl()) << "no longer remote data";
}

// A set of words that no dialog of the program takes (a reflector height
// before the first target) restarts the program for it: remote mode stays,
// and the following lines are data again.
TEST_F(RsoTest, ALineTheProgramDoesNotTakeRestartsItInRemoteMode)
{
    startReceiving();
    m_observer.clear();
    line("PUT/87 1.600");
    ASSERT_NE(nullptr, appl());
    EXPECT_EQ(RsoReceiveDataDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(1, boxtest::status(250));
    EXPECT_EQ(1, boxtest::status(188));
    line("PUT/81 1030");
    line("PUT/82 2040");
    ASSERT_EQ(RsoCoordinateStakeoutDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(1.6, glob().m_reflHeight);
    EXPECT_EQ((std::vector<std::string>{"?", "?", "?"}), serialOut());
}

// A negative horizontal distance is no distance: the line is refused and the
// point stays where the last distance put it.
TEST_F(RsoTest, ANegativeDistanceIsRefusedAndTheEarlierOneStays)
{
    startCoordinates();
    line("PUT/24 100");
    line("PUT/34 20");
    ASSERT_EQ(RsoGeometryStakeoutDlgC::DIALOG_ID, shownId());
    m_observer.clear();
    line("PUT/34 -5");
    EXPECT_EQ((std::vector<std::string>{"@W127"}), serialOut());
    ASSERT_NE(nullptr, appl());
    EXPECT_EQ(RsoGeometryStakeoutDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(20.0, glob().m_manualHD);
    EXPECT_EQ(1, boxtest::status(250));
}

TEST_F(RsoTest, MeasureAndSendGoesOutUnderTheReceivedPointId)
{
    boxtest::setStatus(205, 1);
    ASSERT_EQ(RC_OK, olmetSetSysString(11, "T7"));
    startCoordinates();
    EXPECT_EQ("T7", shownText(10051));
    postMeasurement(0.6, M_PI / 2, true, 50.0, 0);
    settle();
    ASSERT_EQ(RC_OK, olmetSetSysString(910, ""));
    std::size_t beeped = mark();
    m_observer.clear();
    press(OS_KEY_REC);
    char sent[32] = {};
    ASSERT_EQ(RC_OK, olmetGetSysString(910, sent));
    EXPECT_STREQ("T7", sent);
    EXPECT_TRUE(beepsSince(beeped).empty());
    const auto lines = m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT);
    ASSERT_EQ(1u, lines.size()) << "the measurement line";
    EXPECT_EQ(0u, lines[0].text.find("*11...0               T7 ")) << lines[0].text;

    // An OS that can neither output the block nor format it.
    const RecordOutputOsS saved = setRecordOutputOs({[](const char*) { return RcT{20}; }});
    setZemfOs(&support::NO_ZEMF_OS);
    beeped = mark();
    press(OS_KEY_REC);
    setRecordOutputOs(saved);
    setZemfOs(nullptr);
    const auto heard = beepsSince(beeped);
    ASSERT_GE(heard.size(), ALARM.size());
    EXPECT_EQ(ALARM, decltype(heard)(heard.end() - static_cast<std::ptrdiff_t>(ALARM.size()), heard.end()))
        << "the failed send ends with the alarm";
    while (shownId() != RsoCoordinateStakeoutDlgC::DIALOG_ID && shownId() != AdgetC::ADG_INVALID) {
        press(OS_KEY_F1);
    }
}

TEST_F(RsoTest, KeysWithoutAMeaningBeepOrDoNothing)
{
    startCoordinates();
    std::size_t beeped = mark();
    press(OS_KEY_MENU);
    EXPECT_EQ(ALARM, beepsSince(beeped));
    for (const std::int16_t recordKeys : {std::int16_t{0}, std::int16_t{1}}) {
        // With status 205 at 0 the record key is key 35, at 1 the measure
        // and send key 29, which fails here without a distance.
        SCOPED_TRACE(recordKeys);
        boxtest::setStatus(205, recordKeys);
        beeped = mark();
        press(recordKeys == 0 ? OS_KEY_REC : SimTest::OS_KEY_RIGHT);
        EXPECT_TRUE(beepsSince(beeped).empty());
        EXPECT_EQ(RsoCoordinateStakeoutDlgC::DIALOG_ID, shownId());
    }
}

TEST_F(RsoTest, InvalidDataBoxAnswersTheLinesThatArriveMeanwhile)
{
    startWithRejectedLines();
    line("PUT/81 1030");
    line("PUT/82 2040");
    ASSERT_EQ(RsoCoordinateStakeoutDlgC::DIALOG_ID, shownId());
    rejectedLine();
    ASSERT_EQ(RsoInvDataErrorMsgBoxC::DIALOG_ID, shownId());
    std::size_t beeped = mark();
    line("PUT/83 5");
    EXPECT_EQ(ALARM, beepsSince(beeped)) << "another sub-type only beeps";
    rejectedLine();
    EXPECT_EQ(RsoInvDataErrorMsgBoxC::DIALOG_ID, shownId()) << "another rejected line keeps it";
    line("c");
    ASSERT_NE(nullptr, appl());
    EXPECT_EQ(RsoReceiveDataDlgC::DIALOG_ID, shownId());

    rejectedLine();
    ASSERT_EQ(RsoInvDataErrorMsgBoxC::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_ESC);
    EXPECT_FALSE(RejectingRsoC::s_bAnswered) << "ESC leaves the event to the root, which starts the program anew";
    EXPECT_EQ(RsoReceiveDataDlgC::DIALOG_ID, shownId());

    rejectedLine();
    ASSERT_EQ(RsoInvDataErrorMsgBoxC::DIALOG_ID, shownId());
    line("x");
    EXPECT_EQ(nullptr, appl());
    EXPECT_EQ(0, boxtest::status(250));
}

TEST_F(RsoTest, HeightTransferOverTheStakeOutBringsTheSameStateBackWithTheWordsReadAgain)
{
    startReceiving();
    boxtest::setStatus(204, 4);
    std::size_t beeped = mark();
    press(OS_KEY_USER);
    EXPECT_EQ(ALARM, beepsSince(beeped)) << "the receive dialog refuses USER";
    EXPECT_EQ(RsoReceiveDataDlgC::DIALOG_ID, shownId());
    line("PUT/81 1030");
    line("PUT/82 2040");
    ASSERT_EQ(RsoCoordinateStakeoutDlgC::DIALOG_ID, shownId());
    const int appls = YantelC::getInstance()->getNofAppls();
    press(OS_KEY_USER);
    ASSERT_EQ(appls + 1, YantelC::getInstance()->getNofAppls()) << "the height transfer on top";
    ASSERT_EQ(RC_OK, olmetSetTempValue(81, nullptr, 1100.0, 5, 0, 0));
    while (YantelC::getInstance()->getNofAppls() > appls) {
        press(SimTest::OS_KEY_ESC);
    }
    ASSERT_NE(nullptr, appl());
    EXPECT_EQ(RsoCoordinateStakeoutDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(1100.0, glob().m_targetE) << "the new dialog read the words again";
}

// FNC opens the menu of the remote stake-out over its dialog, which is
// there again, with its target, when the menu closes.
TEST_F(RsoTest, FncOpensItsMenuOverTheStakeOutWhichComesBack)
{
    startReceiving();
    line("PUT/81 1030");
    line("PUT/82 2040");
    ASSERT_EQ(RsoCoordinateStakeoutDlgC::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_FNC);
    EXPECT_EQ(FncDlgC::DLG_FNC, shownId());
    press(SimTest::OS_KEY_ESC);
    EXPECT_EQ(RsoCoordinateStakeoutDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(RemoteStakeoutApplC::STATE_COORDINATE_STAKEOUT, appl()->getApplState());
    EXPECT_EQ(1030.0, glob().m_targetE);
}

}  // namespace
