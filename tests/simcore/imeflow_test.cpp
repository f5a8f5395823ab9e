// A text field of a real dialog edited through the numeric-keypad input
// method, run by the root's main loop on the worker thread: the keys come
// from the key queue, the time window runs on the simulated OS's clock, and
// a key that ends a choice comes back through the MMI's queue.
#include <gtest/gtest.h>

#include <memory>

#include "lib_mmi/editori.h"
#include "lib_mmi/evtque.h"
#include "lib_mmi/ime_num.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/widget.h"
#include "loop_fixture.h"

namespace edtest {
namespace {

// ENTER is delivered once its long-press time is over.
constexpr std::uint64_t ENTER_DELAY_MS = 300;

constexpr int TEXT_LEN = 4;

// A text editor that takes letters and digits everywhere, the cursor on the
// first character.
class AlnumEdC : public support::FixedTextEdC {
public:
    explicit AlnumEdC(const char* i_pText) : FixedTextEdC(i_pText) { setCursor(0); }
    void onChange() override
    {
        if (ImeC* const pIme = ImeC::getCurrentIme()) {
            pIme->setAllowedChars(WStringC("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
        }
    }
};
static_assert(sizeof(AlnumEdC) == sizeof(EditorC), "the test editor fits the chunk of the editor pool");

// The text field "1234", edited with AlnumEdC.
class TextFieldC : public EdFieldC {
public:
    explicit TextFieldC(IdT i_id) : EdFieldC(i_id, "1234") {}
    bool startEditing(CommandC*& io_rpEdCmd) override
    {
        LeafEdAdgC::startEditing(io_rpEdCmd);
        EditorC* const pEd = new AlnumEdC("1234");
        if (pEd == nullptr) {
            return false;
        }
        if (EditorIC::beginEditingWith(pEd, io_rpEdCmd, m_displayString, this, TEXT_LEN, nullptr) == nullptr) {
            delete pEd;
            return false;
        }
        return true;
    }
};

class ImeFlow : public DialogLoopTest {
protected:
    void SetUp() override
    {
        DialogLoopTest::SetUp();
        m_pField = std::make_unique<TextFieldC>(FIELD_ID);
        openDialog(new ApplicationC());
        ASSERT_TRUE(m_pField->hasFocus());
        runLoop();
    }
    void deleteFields() override { m_pField.reset(); }

    static std::string text() { return AlnumEdC::text(); }
    static int cursor() { return EditorIC::getEditor()->getCursor(); }

    std::unique_ptr<TextFieldC> m_pField;
};

TEST_F(ImeFlow, KeypadLettersAreChosenByRepeatedPressesAndFinalAfterTheWindow)
{
    key(osDigit(7));
    ASSERT_NE(nullptr, EditorIC::getEditor()) << "the first key starts the edit";
    ASSERT_EQ(NumKeyImeC::getSingleInstance(), ImeC::getCurrentIme()) << "editing made the keypad current";
    EXPECT_EQ(ImeC::getCurrentIme(), m_pField->getSuccessor());
    EXPECT_EQ(0, cursor());

    key(osDigit(7));
    key(osDigit(7));
    EXPECT_EQ("B234", text());
    EXPECT_EQ(0, cursor());
    advance(TimeWindowC::TIME_WND_WIDTH);
    EXPECT_EQ(1, cursor()) << "the expiry made the B final";

    key(osDigit(8));
    key(osDigit(9));
    // The 9 made the D final and came back to open its own window.
    EXPECT_EQ("BDG4", text());
    EXPECT_EQ(2, cursor());
    EXPECT_TRUE(ImeC::getCurrentIme()->isChoiceOpen());
    EXPECT_TRUE(MmiC::getEventQueue()->isEmpty());

    key(OS_KEY_ENTER);
    advance(ENTER_DELAY_MS);
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    EXPECT_EQ("BDG4", str(*m_pField->getDisplayString()));
    EXPECT_FALSE(ImeC::getCurrentIme()->isActive());
    EXPECT_FALSE(ImeC::getCurrentIme()->isChoiceOpen()) << "ENTER closed the window";
    EXPECT_EQ(nullptr, m_pField->getSuccessor());
}

} // namespace
} // namespace edtest
