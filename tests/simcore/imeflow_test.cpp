// A text field of a real dialog edited through the numeric-keypad input
// method, run by the root's main loop on the worker thread: the keys come
// from the key queue, the time window runs on the simulated OS's clock, and
// a key that ends a choice comes back through the MMI's queue.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "editor_fixture.h"
#include "lib_mmi/adget.h"
#include "lib_mmi/appl.h"
#include "lib_mmi/evtque.h"
#include "lib_mmi/ime_num.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/widget.h"
#include "lib_mmi/zorvan.h"
#include "support/dialog_layout.h"
#include "support/package_builder.h"

namespace edtest {
namespace {

constexpr std::uint16_t OS_KEY_7 = 8;
constexpr std::uint16_t OS_KEY_8 = 9;
constexpr std::uint16_t OS_KEY_9 = 10;
constexpr std::uint16_t OS_KEY_ENTER = 60;
// ENTER is delivered once its long-press time is over.
constexpr std::uint64_t ENTER_DELAY_MS = 300;

constexpr AdgetC::IdT DLG_ID = 300;
constexpr AdgetC::IdT FIELD_ID = 301;

constexpr int TEXT_LEN = 4;
char s_acBuf[TEXT_LEN + 1];
char s_acOrig[TEXT_LEN + 1];

// A text editor that takes letters and digits everywhere; its buffers lie
// outside the object, so that it fits the editor chunk.
class AlnumEdC : public EditorC {
public:
    explicit AlnumEdC(const char* i_pText) : EditorC(fill(i_pText), s_acOrig, TEXT_LEN)
    {
        setRange(0, TEXT_LEN - 1);
    }
    void onChange() override
    {
        if (ImeC* const pIme = ImeC::getCurrentIme()) {
            pIme->setAllowedChars(WStringC("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
        }
    }

private:
    static char* fill(const char* i_pText)
    {
        std::memset(s_acBuf, 0, sizeof s_acBuf);
        std::memset(s_acOrig, 0, sizeof s_acOrig);
        std::memcpy(s_acBuf, i_pText, TEXT_LEN);
        std::memcpy(s_acOrig, i_pText, TEXT_LEN);
        return s_acBuf;
    }
};
static_assert(sizeof(AlnumEdC) == sizeof(EditorC), "the test editor fits the chunk of the editor pool");

class TextFieldC : public LeafEdAdgC {
public:
    TextFieldC() : LeafEdAdgC(WidgetC::WDG_STRING, FIELD_ID, WStringC::MAXLEN, nullptr)
    {
        setDisplayString(WStringC("1234"));
    }
    const WStringC* getString() override
    {
        if (EditorIC::getParent() == this && EditorIC::getEditor() != nullptr) {
            m_shown = EditorIC::getEditor()->getFullString();
            return &m_shown;
        }
        return &m_displayString;
    }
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
    bool acceptEditing(CommandC*& io_rpEdCmd) override
    {
        if (EditorIC::getEditor() != nullptr) {
            setDisplayString(EditorIC::getEditor()->getString());
        }
        EditorIC::stopEditing(this);
        return LeafEdAdgC::acceptEditing(io_rpEdCmd);
    }
    bool cancelEditing(CommandC*& io_rpEdCmd) override
    {
        EditorIC::stopEditing(this);
        return LeafEdAdgC::cancelEditing(io_rpEdCmd);
    }

private:
    WStringC m_shown;
};

class EditDlgC : public DialogAdgC {
public:
    EditDlgC() : DialogAdgC(DLG_ID) {}
    bool isPoolObject() const override { return false; }
};

class ImeFlow : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        support::DialogLayout layout(DLG_ID);
        layout.page().leaf(WidgetC::WDG_STRING, FIELD_ID, 0, 16, 1, 1).width(10);
        support::PackageBuilder builder;
        builder.addDialog(DLG_ID, layout.bytes())
            .addText(ImeViewC::TXT_INSERT, "INS")
            .addText(ImeViewC::TXT_DELETE, "DEL")
            .addText(ImeViewC::TXT_DELETE_ALL, "CLR");
        m_package = builder.build();
        MmiC::loadUIDescription(m_package.data(), static_cast<std::uint32_t>(m_package.size()));
        ASSERT_TRUE(MmiC::s_uiDesc.isValid());

        m_pDlg = std::make_unique<EditDlgC>();
        m_pField = std::make_unique<TextFieldC>();
        m_pRoot = std::make_unique<ZorvanC>();
        ApplicationC* const pAppl = new ApplicationC();
        ASSERT_EQ(0, m_pRoot->startAppl(pAppl));
        ASSERT_TRUE(pAppl->openDlg(m_pDlg.get()));
        ASSERT_TRUE(m_pField->hasFocus());
        runOnWorker([this] { return m_pRoot->run(); });
    }

    void TearDown() override
    {
        if (m_pCore->isRunning()) {
            int exitCode = -1;
            EXPECT_EQ(0, m_pCore->stop(3000, &exitCode));
        }
        m_pRoot.reset();
        m_pField.reset();
        m_pDlg.reset();
        ImeC::releaseCurrent();
        MmiC::loadUIDescription(nullptr, 0);
        takeAssertFailures();
        EditorTest::TearDown();
    }

    void key(std::uint16_t i_osKey)
    {
        ASSERT_TRUE(postKey(i_osKey));
        ASSERT_TRUE(m_pCore->waitUntilIdle());
    }
    static std::string text() { return std::string(s_acBuf); }
    static int cursor() { return EditorIC::getEditor()->getCursor(); }

    std::vector<std::uint8_t> m_package;
    std::unique_ptr<EditDlgC> m_pDlg;
    std::unique_ptr<TextFieldC> m_pField;
    std::unique_ptr<ZorvanC> m_pRoot;
};

TEST_F(ImeFlow, KeypadLettersAreChosenByRepeatedPressesAndFinalAfterTheWindow)
{
    key(OS_KEY_7);
    ASSERT_NE(nullptr, EditorIC::getEditor()) << "the first key starts the edit";
    ASSERT_EQ(NumKeyImeC::getSingleInstance(), ImeC::getCurrentIme()) << "editing made the keypad current";
    EXPECT_EQ(ImeC::getCurrentIme(), m_pField->getSuccessor());
    EXPECT_EQ(0, cursor());

    key(OS_KEY_7);
    key(OS_KEY_7);
    EXPECT_EQ("B234", text());
    EXPECT_EQ(0, cursor());
    advance(TimeWindowC::TIME_WND_WIDTH);
    EXPECT_EQ(1, cursor()) << "the expiry made the B final";

    key(OS_KEY_8);
    key(OS_KEY_9);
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
