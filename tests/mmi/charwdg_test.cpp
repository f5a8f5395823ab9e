// The input-mode symbol: shown, inverted, only while an input method is on
// for an active editor.
#include <gtest/gtest.h>

#include <optional>

#include "lib_mmi/charwdg.h"
#include "lib_mmi/editor.h"
#include "lib_mmi/ime.h"
#include "mmi/symbols_fixture.h"

namespace mmitest {
namespace {

constexpr PointC POS(200, 4);

// The overrides do nothing or answer a constant, so whether this method is current or active comes
// from ImeC alone.
class SilentImeC : public ImeC {
public:
    SilentImeC() : ImeC(7) {}

    bool isChoiceOpen() const override { return false; }
    void setAllowedChars(const WStringC&) override {}
    void setViewOrigin(const PointC&) override {}
    void setCursorPos(int) override {}
    void setCursorChar(char) override {}
    char getPendingChar() const override { return '\xFF'; }
    void setOptions(std::uint16_t) override {}
    std::uint16_t getOptions() const override { return 0; }
    ImeC* getInstance() override { return this; }
};

// An editor that answers the input mode it was given.
class ModeEdC : public EditorC {
public:
    // The buffers are static so that they exist before the EditorC part is constructed; ordinary
    // members would not be initialised yet. All editors of this class therefore share them: four
    // characters and the terminating null.
    explicit ModeEdC(int i_mode) : EditorC(s_acBuf, s_acOrig, 4), m_mode(i_mode) {}

    int getInputMode() const override { return m_mode; }

private:
    int m_mode;
    static char s_acBuf[5];
    static char s_acOrig[5];
};

char ModeEdC::s_acBuf[5] = "1234";
char ModeEdC::s_acOrig[5] = "1234";

class CharInputTest : public SymbolTest {
protected:
    void SetUp() override
    {
        SymbolTest::SetUp();
        m_wdg.setPosition(POS);
    }
    void TearDown() override
    {
        stopEditing();
        ImeC::releaseCurrent();
        SymbolTest::TearDown();
    }
    // An input method made current, then an editor of i_mode made active.
    void startEditing(int i_mode)
    {
        // A failed ASSERT leaves only this helper; the calling test goes on without its editor.
        ASSERT_EQ(&m_ime, m_ime.makeCurrent());
        // emplace destroys an editor already held while it may still be the active one, so
        // stopEditing comes before a second call.
        EditorIC::setEditor(&m_editor.emplace(i_mode));
    }
    void stopEditing()
    {
        // Unregister first, or the active editor would point at a destroyed object.
        EditorIC::setEditor(nullptr);
        m_editor.reset();
    }
    // The bitmaps one pass drew.
    std::vector<DrawOp> pass()
    {
        m_dc->forget();
        // DRAW_OR differs from the inverse mode the widget is expected to use, so a mode left
        // behind would show. setDrawMode answers the mode it replaces, which lets one call both
        // check and restore.
        const std::int32_t oldMode = m_dc->setDrawMode(DisplayContextC::DRAW_OR);
        drawOnce(m_wdg);
        EXPECT_EQ(DisplayContextC::DRAW_OR, m_dc->setDrawMode(oldMode)) << "draw mode restored";
        return m_dc->opsOf(DrawOp::BITMAP);
    }

    SilentImeC m_ime;
    std::optional<ModeEdC> m_editor;
    CharInputStateWdgC m_wdg;
};

TEST_F(CharInputTest, EditorsInputModeIsShownInvertedAtEveryPass)
{
    startEditing(EditorC::INPMODE_NUM);
    ASSERT_TRUE(m_ime.isActive());
    // The second pass expects the symbol again although nothing changed in between.
    for (int i = 0; i < 2; ++i) {
        const std::vector<DrawOp> ops = pass();
        ASSERT_EQ(1u, ops.size());
        EXPECT_EQ(CharInputStateWdgC::getSymbol(EditorC::INPMODE_NUM)->getData(), ops[0].data);
        EXPECT_EQ(POS, ops[0].at);
        EXPECT_EQ(DisplayContextC::DRAW_INVERSE, ops[0].mode);
    }
}

TEST_F(CharInputTest, EachInputModeHasItsOwnSymbol)
{
    struct Case {
        int mode;
        SizeC size;
    };
    const Case cases[] = {{EditorC::INPMODE_NUM, {31, 16}}, {EditorC::INPMODE_ALPHA, {31, 16}}, {3, {7, 8}}};
    for (const Case& c : cases) {
        startEditing(c.mode);
        const std::vector<DrawOp> ops = pass();
        ASSERT_EQ(1u, ops.size()) << c.mode;
        EXPECT_EQ(c.size, ops[0].size);
        EXPECT_EQ(CharInputStateWdgC::getSymbol(c.mode)->getData(), ops[0].data);
        stopEditing();
    }
    // The first two cases share the size 31 by 16, so only the bitmap data can tell such symbols
    // apart.
    EXPECT_NE(CharInputStateWdgC::getSymbol(1)->getData(), CharInputStateWdgC::getSymbol(2)->getData());
    startEditing(5);
    EXPECT_TRUE(pass().empty()) << "a mode without symbol";
}

TEST_F(CharInputTest, NothingIsShownWithoutEditorInputMethodOrWhileTheMethodIsOff)
{
    EXPECT_TRUE(pass().empty()) << "neither";
    ASSERT_EQ(&m_ime, m_ime.makeCurrent());
    m_ime.setActive(true);
    EXPECT_TRUE(pass().empty()) << "no editor";
    EditorIC::setEditor(&m_editor.emplace(EditorC::INPMODE_ALPHA));
    m_ime.setActive(false);
    EXPECT_TRUE(pass().empty()) << "input method off";
    // Switched on again first, so that the released input method is the only reason left for
    // drawing nothing.
    m_ime.setActive(true);
    ImeC::releaseCurrent();
    EXPECT_TRUE(pass().empty()) << "no input method";
}

} // namespace
} // namespace mmitest
