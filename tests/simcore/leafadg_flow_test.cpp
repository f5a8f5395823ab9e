// An editing field of a real dialog, run by the root's main loop on the
// worker thread over the simulated OS: the keys come from the key queue,
// measurements from the measurement dialog's queue.
#include <gtest/gtest.h>

#include <memory>

#include "editor_fixture.h"
#include "lib_mmi/appl.h"
#include "lib_mmi/font.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "lib_mmi/zorvan.h"
#include "lib_mmi/zorvandc.h"
#include "support/dialog_layout.h"
#include "support/package_builder.h"

namespace edtest {
namespace {

// Instrument key codes of the keypad.
constexpr std::uint16_t OS_KEY_5 = 6;
constexpr std::uint16_t OS_KEY_F3 = 16;
constexpr std::uint16_t OS_KEY_ESC = 20;
constexpr std::uint16_t OS_KEY_FNC = 59;
constexpr std::uint16_t OS_KEY_ENTER = 60;
// The host's stop request.
constexpr std::uint16_t CONTROL_STOP = 12;

constexpr AdgetC::IdT DLG_ID = 300;
constexpr AdgetC::IdT FIELD_ID = 301;

class EditDlgC : public DialogAdgC {
public:
    EditDlgC() : DialogAdgC(DLG_ID) {}
    bool isPoolObject() const override { return false; }
};

// Counts the measurements that reach the program.
class MeasApplC : public ApplicationC {
public:
    explicit MeasApplC(int* o_pNofMeasurements) : m_pNofMeasurements(o_pNofMeasurements) {}

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override
    {
        if (i_pEvt->getType() == EventC::EVT_MEASUREMENT) {
            ++*m_pNofMeasurements;
        }
        ApplicationC::handleEvent(i_pEvt, io_rpCmd);
    }

private:
    int* m_pNofMeasurements;
};

class LeafEdFlow : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        support::DialogLayout layout(DLG_ID);
        layout.page().leaf(WidgetC::WDG_STRING, FIELD_ID, 0, 16, 1, 1).width(10);
        support::PackageBuilder builder;
        builder.addDialog(DLG_ID, layout.bytes());
        m_package = builder.build();
        MmiC::loadUIDescription(m_package.data(), static_cast<std::uint32_t>(m_package.size()));
        ASSERT_TRUE(MmiC::s_uiDesc.isValid());

        m_ime.makeCurrent();
        m_pDlg = std::make_unique<EditDlgC>();
        m_pField = std::make_unique<EdFieldC>(FIELD_ID, "1234");
        m_pRoot = std::make_unique<ZorvanC>();
        MeasApplC* const pAppl = new MeasApplC(&m_nofMeasurements);
        ASSERT_EQ(0, m_pRoot->startAppl(pAppl));
        ASSERT_TRUE(pAppl->openDlg(m_pDlg.get()));
        ASSERT_TRUE(m_pField->hasFocus());
        runOnWorker([this] { return m_pRoot->run(); });
    }

    void TearDown() override
    {
        stopLoop();
        m_pRoot.reset();
        m_pField.reset();
        m_pDlg.reset();
        ImeC::releaseCurrent();
        // Nothing may keep pointing into the package of this test; an empty
        // description is reported as such.
        MmiC::loadUIDescription(nullptr, 0);
        takeAssertFailures();
        EditorTest::TearDown();
    }

    void key(std::uint16_t i_osKey)
    {
        ASSERT_TRUE(postKey(i_osKey));
        ASSERT_TRUE(m_pCore->waitUntilIdle());
    }
    void stopLoop()
    {
        if (m_pCore->isRunning()) {
            int exitCode = -1;
            EXPECT_EQ(0, m_pCore->stop(3000, &exitCode));
        }
    }
    static std::uint8_t mask()
    {
        std::uint8_t mask = 0;
        olmetGetEventMask(&mask);
        return mask;
    }
    bool editing() const { return EditorIC::getEditor() != nullptr && EditorIC::getParent() == m_pField.get(); }

    std::vector<std::uint8_t> m_package;
    FakeImeC m_ime;
    std::unique_ptr<EditDlgC> m_pDlg;
    std::unique_ptr<EdFieldC> m_pField;
    std::unique_ptr<ZorvanC> m_pRoot;
    int m_nofMeasurements = 0;
};

TEST_F(LeafEdFlow, MeasurementsWaitWhileTheFieldIsEditedAndArriveAfterEscape)
{
    ASSERT_TRUE(postMeasurement(1.0, 1.5, true, 12.5, RC_OK));
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    EXPECT_EQ(1, m_nofMeasurements) << "an idle field lets measurements through";

    key(OS_KEY_5);
    EXPECT_EQ(std::vector<int>{EdCmdC::ED_START}, m_pField->m_subTypes);
    EXPECT_EQ(std::vector<KeyEvtC::CodeT>{KeyEvtC::KC_5}, m_pField->m_startKeys);
    EXPECT_TRUE(editing());
    EXPECT_EQ(OLMET_MASK_EDITING, mask());

    ASSERT_TRUE(postMeasurement(1.0, 1.5, true, 13.5, RC_OK));
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    EXPECT_EQ(1, m_nofMeasurements) << "the measurement source is not waited for";

    key(OS_KEY_ESC);
    EXPECT_FALSE(editing());
    EXPECT_EQ(OLMET_MASK_ALL, mask());
    EXPECT_EQ(2, m_nofMeasurements) << "the waiting measurement arrives once the edit is over";
}

TEST_F(LeafEdFlow, FunctionKeyWhileEditingSoundsTheAlarmAndTheEditGoesOn)
{
    key(OS_KEY_5);
    m_observer.clear();
    key(OS_KEY_FNC);
    EXPECT_EQ(1u + 6u, beeps()) << "the key's click, then the alarm";
    EXPECT_TRUE(editing());
    EXPECT_EQ(OLMET_MASK_EDITING, mask());
    key(OS_KEY_ESC);
}

TEST_F(LeafEdFlow, F3BlanksTheBufferAndEnterTakesWhatWasTyped)
{
    key(OS_KEY_5);
    key(OS_KEY_F3);
    ASSERT_TRUE(editing());
    EXPECT_EQ("    ", str(EditorIC::getEditor()->getFullString()));
    EXPECT_EQ(3, EditorIC::getEditor()->getCursor());
    key(OS_KEY_ENTER);
    // A short press is known once the long-press time is over.
    advance(1000);
    EXPECT_FALSE(editing());
    EXPECT_EQ(1, m_pField->m_nofAccepts);
    EXPECT_EQ("", str(*m_pField->getDisplayString()));
    EXPECT_EQ(OLMET_MASK_ALL, mask());
}

TEST_F(LeafEdFlow, DialogThatClosesWhileAFieldIsEditedEndsTheEdit)
{
    key(OS_KEY_5);
    ASSERT_TRUE(editing());
    ASSERT_TRUE(postControl(CONTROL_STOP));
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
    m_ime.m_fieldPos = PointC(100, 48);
    key(OS_KEY_5);
    ASSERT_TRUE(editing());
    const SizeC cell = MmiC::getDisplayContext()->getDefaultFont()->getSize();
    EXPECT_EQ(cell.getX() * 10, m_ime.m_fieldSize.getX()) << "ten characters of the default font";
    EXPECT_EQ(cell.getY(), m_ime.m_fieldSize.getY());
    EXPECT_EQ(100, m_pField->getPosition().getX());
    EXPECT_EQ(48, m_pField->getPosition().getY());
    EXPECT_EQ(100, m_ime.m_origin.getX()) << "the input method draws where the field now is";

    key(OS_KEY_ESC);
    EXPECT_EQ(0, m_pField->getPosition().getX());
    EXPECT_EQ(16, m_pField->getPosition().getY()) << "back where the layout put it";
    EXPECT_EQ(16, m_ime.m_origin.getY());
}

} // namespace
} // namespace edtest
