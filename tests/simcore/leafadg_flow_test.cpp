// An editing field of a real dialog, run by the root's main loop on the
// worker thread over the simulated OS: the keys come from the key queue,
// measurements from the measurement dialog's queue.
#include <gtest/gtest.h>

#include <memory>

#include "lib_mmi/editori.h"
#include "lib_mmi/font.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/zorvandc.h"
#include "loop_fixture.h"

namespace edtest {
namespace {

// Counts the measurements that reach the program.
class MeasApplC : public ApplicationC {
public:
    // The counter belongs to the fixture and must outlive the application, which keeps the bare
    // pointer.
    explicit MeasApplC(int* o_pNofMeasurements) : m_pNofMeasurements(o_pNofMeasurements) {}

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override
    {
        if (i_pEvt->getType() == EventC::EVT_MEASUREMENT) {
            // Counted on the worker; the tests read it after the worker has gone idle.
            ++*m_pNofMeasurements;
        }
        ApplicationC::handleEvent(i_pEvt, io_rpCmd);
    }

private:
    int* m_pNofMeasurements;
};

class LeafEdFlow : public DialogLoopTest {
protected:
    // The input method and the field must exist before the dialog opens. The focus is checked
    // before the loop starts, while the worker is not yet handling events.
    void SetUp() override
    {
        DialogLoopTest::SetUp();
        m_ime.makeCurrent();
        m_pField = std::make_unique<EdFieldC>(FIELD_ID, "1234");
        openDialog(new MeasApplC(&m_nofMeasurements));
        ASSERT_TRUE(m_pField->hasFocus());
        runLoop();
    }
    void deleteFields() override { m_pField.reset(); }

    // Both conditions are needed: an editor open for another field would not count as editing this
    // one.
    bool editing() const { return EditorIC::getEditor() != nullptr && EditorIC::getParent() == m_pField.get(); }

    FakeImeC m_ime;
    std::unique_ptr<EdFieldC> m_pField;
    int m_nofMeasurements = 0;
};

TEST_F(LeafEdFlow, MeasurementsWaitWhileTheFieldIsEditedAndArriveAfterEscape)
{
    ASSERT_TRUE(postMeasurement(1.0, 1.5, true, 12.5, RC_OK));
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    EXPECT_EQ(1, m_nofMeasurements) << "an idle field lets measurements through";

    key(osDigit(5));
    // The digit does two things: it opens the edit with a single ED_START and is handed on as the
    // start key, so the first keystroke is not lost.
    EXPECT_EQ(std::vector<int>{EdCmdC::ED_START}, m_pField->m_subTypes);
    EXPECT_EQ(std::vector<KeyEvtC::CodeT>{KeyEvtC::KC_5}, m_pField->m_startKeys);
    EXPECT_TRUE(editing());
    EXPECT_EQ(OLMET_MASK_EDITING, mask());

    ASSERT_TRUE(postMeasurement(1.0, 1.5, true, 13.5, RC_OK));
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    // The worker is idle although a measurement is queued: the editing mask keeps it from being
    // delivered, and the count stays at 1.
    EXPECT_EQ(1, m_nofMeasurements) << "the measurement source is not waited for";

    key(OS_KEY_ESC);
    EXPECT_FALSE(editing());
    EXPECT_EQ(OLMET_MASK_ALL, mask());
    // No new post was made since, so the step from 1 to 2 is the queued measurement, let through
    // by the restored mask.
    EXPECT_EQ(2, m_nofMeasurements) << "the waiting measurement arrives once the edit is over";
}

TEST_F(LeafEdFlow, FunctionKeyWhileEditingSoundsTheAlarmAndTheEditGoesOn)
{
    key(osDigit(5));
    // Drops the beep of the digit, so that the count below covers the function key alone.
    m_observer.clear();
    key(OS_KEY_FNC);
    EXPECT_EQ(1u + ALARM_TONES, beeps()) << "the key's click, then the alarm";
    EXPECT_TRUE(editing());
    EXPECT_EQ(OLMET_MASK_EDITING, mask());
    key(OS_KEY_ESC);
}

TEST_F(LeafEdFlow, F3BlanksTheBufferAndEnterTakesWhatWasTyped)
{
    key(osDigit(5));
    key(OS_KEY_F3);
    ASSERT_TRUE(editing());
    // The buffer keeps the length of "1234" as four blanks, and the cursor stands on the last of
    // them, index 3.
    EXPECT_EQ("    ", edited());
    EXPECT_EQ(3, EditorIC::getEditor()->getCursor());
    key(OS_KEY_ENTER);
    // A short press is known once the long-press time is over.
    advance(1000);
    EXPECT_FALSE(editing());
    EXPECT_EQ(1, m_pField->m_nofAccepts);
    // The four blanks are accepted as an empty text, not as a string of spaces.
    EXPECT_EQ("", str(*m_pField->getDisplayString()));
    EXPECT_EQ(OLMET_MASK_ALL, mask());
}

TEST_F(LeafEdFlow, DialogThatClosesWhileAFieldIsEditedEndsTheEdit)
{
    key(osDigit(5));
    ASSERT_TRUE(editing());
    // The stop is posted with the edit still open, so closing the dialog has to undo the editor,
    // its parent, the mask and the input method without an ESC or ENTER.
    ASSERT_TRUE(postControl(CSimulatorCore::CONTROL_STOP));
    stopLoop();
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    EXPECT_EQ(nullptr, EditorIC::getParent());
    EXPECT_EQ(OLMET_MASK_ALL, mask()) << "measurements are let in again";
    EXPECT_FALSE(m_ime.isActive());
    EXPECT_EQ(nullptr, m_pField->getSuccessor()) << "the input method left the chain";
}

TEST_F(LeafEdFlow, InputMethodThatCoversTheFieldMovesItAwayWhileItIsEdited)
{
    m_ime.m_bCovers = true;
    // Differs from the layout's position (0, 16) in both coordinates, so that the move and the
    // return each show in x and in y.
    m_ime.m_fieldPos = PointC(100, 48);
    key(osDigit(5));
    ASSERT_TRUE(editing());
    // The size offered to the input method is measured in cells of the default font: ten cells
    // wide and one high.
    const SizeC cell = MmiC::getDisplayContext()->getDefaultFont()->getSize();
    EXPECT_EQ(cell.getX() * 10, m_ime.m_fieldSize.getX()) << "ten characters of the default font";
    EXPECT_EQ(cell.getY(), m_ime.m_fieldSize.getY());
    EXPECT_EQ(100, m_pField->getPosition().getX());
    EXPECT_EQ(48, m_pField->getPosition().getY());
    EXPECT_EQ(100, m_ime.m_origin.getX()) << "the input method draws where the field now is";

    key(OS_KEY_ESC);
    EXPECT_EQ(0, m_pField->getPosition().getX());
    EXPECT_EQ(16, m_pField->getPosition().getY()) << "back where the layout put it";
    // The input method's origin has to follow the field back too, from y 48 to 16.
    EXPECT_EQ(16, m_ime.m_origin.getY());
}

} // namespace
} // namespace edtest
