// The instrument-settings dialogs over a test program, from the UI package:
// what each marks, what its softkeys write, and that leaving writes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "appl/com/com_meas.h"
#include "appl/isd/isd_dlg.h"
#include "box_fixture.h"
#include "lib_mmi/adget.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/yantel.h"
#include "plat/debug.h"

namespace {

// Opens the settings dialogs one at a time over the running test program, reads what they mark,
// presses a key and reads the stored system values back. A test seeds the values before it calls
// open, since the marks follow what is stored at that moment. The key pressed last closes the
// dialog, so the next open starts from the program's own dialog again. The reader of the height
// dialogs is a static shared by the tests, so the fixture sets it both before and after a test.
constexpr std::uint16_t OS_KEY_F4 = 17;

class IsdTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        IsdHeightDlgC::s_pfnRead = &readMeasuredValue;
    }
    void TearDown() override
    {
        IsdHeightDlgC::s_pfnRead = &readMeasuredValue;
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        BoxesTest::TearDown();
    }

public:

    // DlgT needs a default constructor and a static DIALOG_ID. The dialog is made inside the
    // callback and handed to the root by an open command.
    template <class DlgT>
    void open()
    {
        show([](CommandC*& io_rpCmd) {
            auto* const pCmd = new DlgCmdC(0);
            pCmd->setDlg(new DlgT(), DlgCmdC::MD_OPEN);
            io_rpCmd = pCmd;
            return 0;
        });
        // A failed ASSERT only returns from open; the calling test runs on.
        ASSERT_EQ(DlgT::DIALOG_ID, shownId());
    }
    // Null when the active dialog is no IsdChoiceDlgC. An application must be active, as its
    // pointer is used unchecked.
    static const IsdChoiceDlgC* choice()
    {
        return dynamic_cast<const IsdChoiceDlgC*>(YantelC::getInstance()->getActiveAppl()->getActiveDlg());
    }
    static std::int16_t shortValue(std::uint16_t i_id)
    {
        // The return code is ignored: if a failed read leaves the value alone, -99 comes back and
        // matches no expectation.
        std::int16_t value = -99;
        olmetGetSysShort(i_id, &value);
        return value;
    }
    static void setShort(std::uint16_t i_id, std::int16_t i_value)
    {
        ASSERT_EQ(RC_OK, olmetSetSysShort(i_id, i_value));
    }
};

TEST_F(IsdTest, TheCompensatorMarksTheStoredPair)
{
    struct Case {
        std::int16_t s173;
        std::int16_t s178;
        int marked;
        AdgetC::IdT field;
    };
    // The field id is 2001 plus the marked index: 173 = 0 with 178 = 1 marks index 2, so field
    // 2003 shows YES.
    for (const Case& c : {Case{0, 1, 2, 2003}, Case{1, 0, 0, 2001}, Case{1, 1, 1, 2002}}) {
        setShort(173, c.s173);
        setShort(178, c.s178);
        open<IsdCompensatorC>();
        ASSERT_NE(nullptr, choice());
        EXPECT_EQ(c.marked, choice()->getMarked()) << c.s173 << c.s178;
        EXPECT_EQ("YES", shownText(c.field));
        press(OS_KEY_ESC);
    }
}

TEST_F(IsdTest, OffWritesBothShortsAndCloses)
{
    // Both start at 1, so a softkey that cleared only one of them would be noticed.
    setShort(173, 1);
    setShort(178, 1);
    open<IsdCompensatorC>();
    press(OS_KEY_F3); // 2007
    EXPECT_EQ(boxtest::PROGRAM_DLG, shownId());
    EXPECT_EQ(0, shortValue(173));
    EXPECT_EQ(0, shortValue(178));
}

TEST_F(IsdTest, OpeningTheCompensatorClearsTheDistanceEvenWhenLeftWithEsc)
{
    setShort(160, 1);
    open<IsdCompensatorC>();
    // No softkey is pressed, so the cleared 160 can only come from opening the dialog.
    press(OS_KEY_ESC);
    EXPECT_EQ(boxtest::PROGRAM_DLG, shownId());
    EXPECT_EQ(0, shortValue(160));
}

// The Hz direction's first field and softkey stand for 171 = 0, the sector
// beep's for 34 = 1: the two mark and write in opposite orders.
TEST_F(IsdTest, HzDirectionAndSectorBeepMarkInOppositeOrders)
{
    struct Case {
        std::function<void(IsdTest&)> open;
        std::uint16_t id;
        std::int16_t stored;
        AdgetC::IdT marked;
        AdgetC::IdT unmarked;
        // What F1 writes; F2 writes 1 minus this, so 171 gets 0 then 1, and 34 gets 1 then 0.
        std::int16_t firstWrites;
    };
    const auto hzDir = [](IsdTest& t) { t.open<IsdHzDirC>(); };
    const auto sectorBeep = [](IsdTest& t) { t.open<IsdSectorBeepC>(); };
    const Case cases[] = {
        {hzDir, 171, 0, 2041, 2042, 0},
        {hzDir, 171, 1, 2042, 2041, 0},
        {sectorBeep, 34, 1, 2051, 2052, 1},
        {sectorBeep, 34, 0, 2052, 2051, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " = " << c.stored);
        setShort(c.id, c.stored);
        c.open(*this);
        EXPECT_EQ("YES", shownText(c.marked));
        EXPECT_EQ("NO", shownText(c.unmarked));
        // The last digit of the field id less one is the index: 2042 gives 1, 2051 gives 0.
        EXPECT_EQ(c.marked % 10 - 1, choice()->getMarked());
        press(OS_KEY_F1);
        EXPECT_EQ(boxtest::PROGRAM_DLG, shownId());
        EXPECT_EQ(c.firstWrites, shortValue(c.id));
        c.open(*this);
        press(OS_KEY_F2);
        EXPECT_EQ(1 - c.firstWrites, shortValue(c.id));
    }
}

TEST_F(IsdTest, AnUnknownVModeMarksNothing)
{
    setShort(206, 3);
    open<IsdVModeC>();
    EXPECT_EQ(-1, choice()->getMarked());
    for (const AdgetC::IdT id : {2021, 2022, 2023}) {
        EXPECT_EQ("NO", shownText(id)) << id;
    }
    // A dialog without a mark still takes a choice: the stored 3 becomes 1.
    press(OS_KEY_F2); // 2026
    EXPECT_EQ(1, shortValue(206));
}

TEST_F(IsdTest, AnUnreadableReflectorHeightIsWrittenBackUnset)
{
    IsdHeightDlgC::s_pfnRead = [](std::int16_t, std::int16_t, double*, double* o_pValue) {
        *o_pValue = 12.0; // what a failed read must not leave behind
        return false;
    };
    // A valid height is stored first, so the unset value at the end must have been written by the
    // dialog.
    ASSERT_EQ(RC_OK, olmetSetSysDouble(87, 1.5, 0));
    open<IsdHrInputDlgC>();
    // The negated comparison holds for HUGE_VAL and for NaN alike.
    EXPECT_FALSE(dynamic_cast<const IsdHeightDlgC*>(YantelC::getInstance()->getActiveAppl()->getActiveDlg())
                     ->getHeight() < HUGE_VAL);
    press(OS_KEY_F1); // 2063
    EXPECT_EQ(boxtest::PROGRAM_DLG, shownId());
    EXPECT_FALSE(boxtest::sysValue(87) < HUGE_VAL);
}

TEST_F(IsdTest, LeavingWritesNothing)
{
    const std::function<void(IsdTest&)> opens[] = {
        [](IsdTest& t) { t.open<IsdCompensatorC>(); }, [](IsdTest& t) { t.open<IsdVModeC>(); },
        [](IsdTest& t) { t.open<IsdHzDirC>(); },       [](IsdTest& t) { t.open<IsdSectorBeepC>(); },
        [](IsdTest& t) { t.open<IsdHrInputDlgC>(); },  [](IsdTest& t) { t.open<IsdHiInputDlgC>(); },
    };
    // The last softkey of each, in the order above.
    const std::uint16_t lastKeys[] = {OS_KEY_F4, OS_KEY_F4, OS_KEY_F3, OS_KEY_F3, OS_KEY_F2, OS_KEY_F2};
    // 160 is not among these values, because opening the compensator dialog clears it even without
    // a choice.
    setShort(173, 1);
    setShort(178, 0);
    setShort(206, 2);
    setShort(171, 1);
    setShort(34, 0);
    ASSERT_EQ(RC_OK, olmetSetSysDouble(87, 1.25, 0));
    ASSERT_EQ(RC_OK, olmetSetSysDouble(88, 1.6, 0));
    for (std::size_t i = 0; i < std::size(opens); ++i) {
        // Both ways out are tried on a newly opened dialog, ESC first, then the softkey at the
        // same index in lastKeys.
        for (const std::uint16_t key : {OS_KEY_ESC, lastKeys[i]}) {
            opens[i](*this);
            press(key);
            EXPECT_EQ(boxtest::PROGRAM_DLG, shownId()) << i;
        }
    }
    EXPECT_EQ(1, shortValue(173));
    EXPECT_EQ(0, shortValue(178));
    EXPECT_EQ(2, shortValue(206));
    EXPECT_EQ(1, shortValue(171));
    EXPECT_EQ(0, shortValue(34));
    // The comparison is exact, so a height written back with a rounding change would fail too.
    EXPECT_EQ(1.25, boxtest::sysValue(87));
    EXPECT_EQ(1.6, boxtest::sysValue(88));
}

} // namespace
