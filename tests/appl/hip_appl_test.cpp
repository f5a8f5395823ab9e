// The hidden-point program on the whole road: started as the FNC function
// starts it over a program, walked by its dialogs' softkeys and ESC through
// the simulator's UI package; its states, its questions, the EDM set-up on
// top of it, and the callers that may not start it.
#include <gtest/gtest.h>

#include <string>

#include "appl/com/com_fnc.h"
#include "appl/com/com_msg.h"
#include "appl/hip/hip_appl.h"
#include "appl/hip/hip_drod.h"
#include "appl/hip/hip_meas.h"
#include "appl/hip/hip_out.h"
#include "appl/hip/hip_res.h"
#include "box_fixture.h"
#include "lib_fld/fs_hgt.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/yantel.h"

namespace {

using boxtest::PROGRAM_DLG;

constexpr std::uint16_t OS_KEY_F4 = 17;

class HipApplTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        ASSERT_EQ(RC_OK, olmetSetSysString(913, ""));
        ASSERT_EQ(RC_OK, olmetSetSysString(76, "025000080000005"));
        ASSERT_EQ(RC_OK, olmetSetSysString(77, "0100-00344"));
        boxtest::setStatus(30, 1);
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        FSStorageC::shutDown();
        BoxesTest::TearDown();
    }
    // As the FNC menu of the program i_subApplId starts it.
    void start(char i_subApplId)
    {
        show([i_subApplId](CommandC*& io_rpCmd) {
            fncStartHiddenPoint(io_rpCmd, i_subApplId);
            return 0;
        });
    }
    void startAtFirstPrism()
    {
        start('d');
        ASSERT_EQ(HipMeasDlgC::DLG_FIRST_PRISM, shownId());
    }
    static HiddenPointApplC* hip() { return dynamic_cast<HiddenPointApplC*>(YantelC::getInstance()->getActiveAppl()); }
    static int nofAppls() { return YantelC::getInstance()->getNofAppls(); }
    static std::string text(std::uint16_t i_id)
    {
        char buffer[64] = {};
        EXPECT_EQ(RC_OK, olmetGetSysString(i_id, buffer));
        return buffer;
    }
    // The first prism's softkeys: ALL DIST REC | POLE EXIT.
    void firstPrismTaken()
    {
        press(OS_KEY_F1);
        ASSERT_EQ(HipMeasDlgC::DLG_SECOND_PRISM, shownId());
    }
    // Both prisms as given, the second taken.
    void secondPrismTaken(double i_e2)
    {
        hip()->m_Data.setPoint(0, HipPointC(200.0, 100.0, 50.0));
        hip()->m_Data.setPoint(1, HipPointC(i_e2, 100.0, 50.0));
        press(OS_KEY_F1);
    }
};

TEST_F(HipApplTest, RefusedFromHiddenPointFreeStationAndHeightTransfer)
{
    for (const char caller : {'b', 'i', '{'}) {
        SCOPED_TRACE(caller);
        start(caller);
        ASSERT_EQ(HipMsg3260C::DIALOG_ID, shownId());
        advance(1599);
        EXPECT_EQ(HipMsg3260C::DIALOG_ID, shownId());
        advance(1);
        EXPECT_EQ(PROGRAM_DLG, shownId());
        EXPECT_EQ(1, nofAppls()) << "nothing started";
    }
}

TEST_F(HipApplTest, StartMakesAJobAndEscInTheFirstPrismEndsAtOnce)
{
    startAtFirstPrism();
    EXPECT_NE("", text(913)) << "a current job exists";
    press(SimTest::OS_KEY_ESC);
    EXPECT_EQ(1, nofAppls());
    EXPECT_EQ(PROGRAM_DLG, shownId());
}

TEST_F(HipApplTest, EscAsksInTheLaterDialogsAndOnlyItsFirstSoftkeyEnds)
{
    struct CaseS {
        double e2; // of the second prism; 0: stay in the second prism dialog
        AdgetC::IdT dialog;
    };
    const CaseS cases[] = {{0.0, HipMeasDlgC::DLG_SECOND_PRISM},
                           {201.0, HipResultDlgC::DIALOG_ID},
                           {201.5, HipOutOfToleranceDlgC::DIALOG_ID}};
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.dialog);
        startAtFirstPrism();
        ASSERT_EQ(RC_OK, olmetSetSysString(76, "030000100000010"));
        firstPrismTaken();
        if (c.e2 != 0.0) {
            secondPrismTaken(c.e2);
        }
        ASSERT_EQ(c.dialog, shownId());
        press(SimTest::OS_KEY_ESC);
        ASSERT_EQ(InfoMsg6520C::DIALOG_ID, shownId());
        press(SimTest::OS_KEY_F2);
        EXPECT_EQ(c.dialog, shownId()) << "kept";
        press(SimTest::OS_KEY_ESC);
        press(OS_KEY_F1);
        EXPECT_EQ(1, nofAppls()) << "ended";
    }
}

TEST_F(HipApplTest, PoleSetUpLeftByEscKeepsTheTexts)
{
    startAtFirstPrism();
    press(OS_KEY_F4);
    press(OS_KEY_F1); // POLE
    ASSERT_EQ(HipSetRodDlgC::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_ESC);
    EXPECT_EQ(HipMeasDlgC::DLG_FIRST_PRISM, shownId());
    EXPECT_EQ("025000080000005", text(76));
    EXPECT_EQ("0100-00344", text(77));
    EXPECT_EQ(2, nofAppls());
}

TEST_F(HipApplTest, EdmSetUpOverTheSecondPrismBringsBackTheSameDialog)
{
    startAtFirstPrism();
    firstPrismTaken();
    DialogAdgC* const pSecond = hip()->getActiveDlg();
    press(OS_KEY_F4);
    press(OS_KEY_F1); // EDM set-up on the second prism's dialog
    ASSERT_EQ(3, nofAppls());
    press(SimTest::OS_KEY_ESC);
    ASSERT_EQ(2, nofAppls());
    EXPECT_EQ(pSecond, hip()->getActiveDlg());
}

TEST_F(HipApplTest, ResultAndToleranceDialogsLeadOnOrBeginAgain)
{
    ASSERT_EQ(RC_OK, olmetSetSysString(76, "030000100000010"));
    startAtFirstPrism();
    firstPrismTaken();
    secondPrismTaken(201.5);
    ASSERT_EQ(HipOutOfToleranceDlgC::DIALOG_ID, shownId());
    press(OS_KEY_F1); // take it all the same
    ASSERT_EQ(HipResultDlgC::DIALOG_ID, shownId());
    press(OS_KEY_F1); // store, next point
    ASSERT_EQ(HipMsg3255C::DIALOG_ID, shownId());
    advance(800);
    ASSERT_EQ(HipMeasDlgC::DLG_FIRST_PRISM, shownId());
    EXPECT_FALSE(hip()->m_Data.getPoint(0).isValid() || hip()->m_Data.getPoint(1).isValid()) << "both prisms cleared";

    firstPrismTaken();
    secondPrismTaken(201.5);
    press(SimTest::OS_KEY_F2); // measure both again
    ASSERT_EQ(HipMeasDlgC::DLG_FIRST_PRISM, shownId());
    EXPECT_FALSE(hip()->m_Data.getPoint(0).isValid());

    firstPrismTaken();
    secondPrismTaken(201.0);
    ASSERT_EQ(HipResultDlgC::DIALOG_ID, shownId());
    boxtest::setStatus(76, 1);
    press(SimTest::OS_KEY_F2); // end, nothing stored for the interface
    EXPECT_EQ(1, nofAppls()) << "no box on the way";
}

TEST_F(HipApplTest, ResultStoresTheHiddenPointUnderItsIdAndAdvancesIt)
{
    ASSERT_EQ(RC_OK, olmetSetSysString(76, "030000100000010"));
    startAtFirstPrism();
    firstPrismTaken();
    ASSERT_EQ(RC_OK, olmetSetSysString(11, "HP10"));
    secondPrismTaken(201.0);
    auto* const pResult = dynamic_cast<HipResultDlgC*>(hip()->getActiveDlg());
    ASSERT_NE(nullptr, pResult);
    EXPECT_EQ("HP10", shownText(3231));
    EXPECT_DOUBLE_EQ(203.0, pResult->m_point.m_dEast);
    const int before = boxtest::jobRecordCount(text(913).c_str());
    press(SimTest::OS_KEY_F3); // does nothing
    press(SimTest::OS_KEY_FNC); // nor does FNC
    EXPECT_EQ(HipResultDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(before, boxtest::jobRecordCount(text(913).c_str()));

    pResult->m_ptId = WStringC();
    press(OS_KEY_F1);
    ASSERT_EQ(ErrMsg6060C::DIALOG_ID, shownId()) << "an empty id";
    advance(800);
    EXPECT_EQ(before, boxtest::jobRecordCount(text(913).c_str()));

    pResult->m_ptId = WStringC("HP10");
    pResult->m_text2 = WStringC("CORNER");
    press(OS_KEY_F1);
    ASSERT_EQ(HipMsg3255C::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(HipMeasDlgC::DLG_FIRST_PRISM, shownId());
    EXPECT_EQ("HP11", text(11));
    FSJobItemIteratorC items;
    items.init(text(913).c_str());
    items.start(true);
    ASSERT_EQ(FSItemC::FS_HIDDENPOINT_TARGET, FSItemC::getItemType(items.current()));
    FSHiddenPointTargetC record;
    ASSERT_TRUE(record.restore(items.current()));
    EXPECT_STREQ("HP10", record.getPtId());
    EXPECT_STREQ("CORNER", record.getText2());
    EXPECT_EQ('b', record.getApplicationId());
    EXPECT_DOUBLE_EQ(203.0, record.getEast());
    EXPECT_DOUBLE_EQ(100.0, record.getNorth());
    EXPECT_DOUBLE_EQ(50.0, record.getHeight());
}

TEST_F(HipApplTest, ToleranceDialogShowsTheToleranceAndTheSignedDifference)
{
    ASSERT_EQ(RC_OK, olmetSetSysString(76, "030000100000010"));
    startAtFirstPrism();
    firstPrismTaken();
    secondPrismTaken(201.02);
    auto* const pTolerance = dynamic_cast<HipOutOfToleranceDlgC*>(hip()->getActiveDlg());
    ASSERT_NE(nullptr, pTolerance);
    EXPECT_DOUBLE_EQ(0.01, pTolerance->m_dTolerance);
    EXPECT_NEAR(-0.02, pTolerance->m_dDifference, 1e-9);
    press(SimTest::OS_KEY_FNC);
    EXPECT_EQ(HipOutOfToleranceDlgC::DIALOG_ID, shownId());
}

TEST_F(HipApplTest, BoxesCloseByThemselvesAndTheWarningsBeep)
{
    struct CaseS {
        std::function<int(CommandC*&)> box;
        AdgetC::IdT id;
        std::uint64_t ms;
        bool alarm;
    };
    const CaseS cases[] = {
        {boxtest::run<HipMsg3250C>(), HipMsg3250C::DIALOG_ID, 1000, true},
        {boxtest::run<HipMsg3255C>(), HipMsg3255C::DIALOG_ID, 800, false},
        {boxtest::run<HipMsg3260C>(), HipMsg3260C::DIALOG_ID, 1600, false},
        {boxtest::run<HipMsg3265C>(), HipMsg3265C::DIALOG_ID, 1500, true},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.id);
        const std::size_t before = beeps().size();
        show(c.box);
        ASSERT_EQ(c.id, shownId());
        const auto heard = beeps();
        EXPECT_EQ(c.alarm ? ALARM : decltype(ALARM){},
                  decltype(ALARM)(heard.begin() + static_cast<std::ptrdiff_t>(before), heard.end()));
        advance(c.ms - 1);
        EXPECT_EQ(c.id, shownId());
        advance(1);
        EXPECT_EQ(PROGRAM_DLG, shownId());
    }
}

} // namespace
