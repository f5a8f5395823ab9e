/*
 * Drives the MMI's editing code with hand-made key events and editor commands, then checks that
 * nothing is left over. The field helpers start, finish and type wrap a local key in a command
 * from new, pass it to the field's handleCmd and delete whatever command comes back. By default
 * EdFieldC starts an edit by handing a TextEdC to EditorIC, whose static state the helpers and
 * TearDown read too. An edit therefore has to be accepted or cancelled before the test ends.
 */
#include "editor_fixture.h"

#include <cstring>

#include "lib_mmi/command.h"
#include "lib_mmi/editori.h"
#include "lib_mmi/event.h"
#include "lib_mmi/evtque.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"

namespace edtest {

void FakeImeC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt->getType() != EventC::EVT_KEY) {
        return;
    }
    ++m_nofKeys;
    // A command already in io_rpCmd is left alone, so the answer cannot overwrite a pointer
    // someone else still has to delete. The key is counted either way.
    if (m_answer != EdCmdC::ED_INVALID && io_rpCmd == nullptr) {
        EdCmdC* const pEdCmd = new EdCmdC(CommandC::ID_UNKNOWN);
        if (pEdCmd != nullptr) {
            pEdCmd->setSubType(m_answer);
            pEdCmd->setKeyEvt(static_cast<KeyEvtC*>(i_pEvt));
            pEdCmd->setSender(this);
        }
        io_rpCmd = pEdCmd;
    }
}

EdFieldC::EdFieldC(IdT i_id, const char* i_pcText, CommandC* i_pCmd)
    : LeafEdAdgC(WidgetC::WDG_STRING, i_id, WStringC::MAXLEN, i_pCmd)
{
    setDisplayString(WStringC(i_pcText));
}

const WStringC* EdFieldC::getString()
{
    // The running editor's text is shown only for the field being edited. It is kept in m_shown
    // because the caller gets a pointer, which must outlive this call; the next call during the
    // edit overwrites it.
    if (EditorIC::getParent() == this && EditorIC::getEditor() != nullptr) {
        m_shown = EditorIC::getEditor()->getFullString();
        return &m_shown;
    }
    return &m_displayString;
}

void EdFieldC::handleCmd(CommandC*& io_rpCmd)
{
    // Recorded before the base class runs, because that gets the pointer by reference and can
    // replace the command.
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_ED) {
        m_subTypes.push_back(static_cast<EdCmdC*>(io_rpCmd)->getSubType());
    }
    LeafEdAdgC::handleCmd(io_rpCmd);
}

bool EdFieldC::startEditing(CommandC*& io_rpEdCmd)
{
    if (io_rpEdCmd != nullptr && io_rpEdCmd->getType() == CommandC::CMD_ED) {
        const KeyEvtC* const pKey = static_cast<EdCmdC*>(io_rpEdCmd)->getKeyEvt();
        // A command without a key still adds an entry, KC_INVALID, so the entries stay in step
        // with the editor commands that reached this method.
        m_startKeys.push_back(pKey != nullptr ? pKey->getCode() : KeyEvtC::KC_INVALID);
    }
    LeafEdAdgC::startEditing(io_rpEdCmd);
    if (m_bFactoryEditor) {
        // A plain number needs a numeric field: the factory refuses it here.
        return EditorIC::beginEditing(EditorIC::UK_NUMERIC, EditorIC::VK_PLAIN, EditorIC::SK_AUTO, nullptr,
                                      io_rpEdCmd, m_displayString, this, getMaxLen(), nullptr) != nullptr;
    }
    std::string text = str(m_displayString);
    EditorC* const pEd = new TextEdC(text.c_str());
    if (pEd == nullptr) {
        return false;
    }
    // On a null result the new editor still belongs to this method, which deletes it and thereby
    // brings s_nofLiving back down.
    if (EditorIC::beginEditingWith(pEd, io_rpEdCmd, m_displayString, this, getMaxLen(), nullptr) == nullptr) {
        delete pEd;
        return false;
    }
    return true;
}

bool EdFieldC::acceptEditing(CommandC*& io_rpEdCmd)
{
    ++m_nofAccepts;
    // The text has to be read before stopEditing, after which the editor can no longer be fetched
    // from EditorIC.
    if (EditorIC::getEditor() != nullptr) {
        setDisplayString(EditorIC::getEditor()->getString());
    }
    EditorIC::stopEditing(this);
    return LeafEdAdgC::acceptEditing(io_rpEdCmd);
}

bool EdFieldC::cancelEditing(CommandC*& io_rpEdCmd)
{
    ++m_nofCancels;
    // The display string is not touched, so getString goes back to the text from before the edit.
    EditorIC::stopEditing(this);
    return LeafEdAdgC::cancelEditing(io_rpEdCmd);
}

std::string str(const WStringC& i_text)
{
    std::string result;
    for (int i = 0; i < i_text.length(); ++i) {
        const std::uint16_t unit = i_text.getBuffer()[i];
        // Units up to 0xFF keep their value as one byte, so 0xE9 stays 0xE9, while 0x20AC becomes
        // '?'. The result has one char per unit.
        result += unit <= 0xFF ? static_cast<char>(unit) : '?';
    }
    return result;
}

StartCmd::StartCmd(KeyEvtC::CodeT i_code, char16_t i_char) : m_key(i_code, i_char), m_cmd(CommandC::ID_UNKNOWN)
{
    m_cmd.setSubType(EdCmdC::ED_START);
    // The command points at the key inside this object, so the StartCmd must outlive the edit's
    // use of the command.
    m_cmd.setKeyEvt(&m_key);
}

// These are static because a data member would make TextEdC larger than EditorC and break the
// assertion below. Being shared by all tests, the first three are reset in SetUp.
bool TextEdC::s_bEmpty = false;
bool TextEdC::s_bInsertPoint = false;
int TextEdC::s_nofChanges = 0;
int TextEdC::s_nofLiving = 0;

static_assert(sizeof(TextEdC) == sizeof(EditorC), "the test editor fits the chunk of the editor pool");

TextEdC::TextEdC(const char* i_pText) : FixedTextEdC(i_pText)
{
    ++s_nofLiving;
}

TextEdC::~TextEdC()
{
    --s_nofLiving;
}

void EditorTest::SetUp()
{
    SimTest::SetUp();
    ASSERT_TRUE(MmiC::startUp());
    ASSERT_EQ(olmetSetSysShort(30, 1), RC_OK);
    olmetSetEventMask(OLMET_MASK_ALL);
    TextEdC::s_bEmpty = false;
    TextEdC::s_bInsertPoint = false;
    TextEdC::s_nofChanges = 0;
    m_observer.clear();
}

void EditorTest::TearDown()
{
    // EXPECT, unlike ASSERT, goes on after a failure, so the remaining checks report and the
    // cleanup below still runs. The checks come first because stopEditing and the mask reset would
    // hide what was left.
    EXPECT_EQ(nullptr, EditorIC::getEditor()) << "an edit left running";
    EXPECT_EQ(nullptr, EditorIC::getParent()) << "an edited field left behind";
    EXPECT_EQ(nullptr, ImeC::getCurrentIme()) << "an input method left current";
    std::uint8_t mask = 0;
    olmetGetEventMask(&mask);
    EXPECT_EQ(OLMET_MASK_ALL, mask) << "event mask left changed";
    EXPECT_EQ(0, usedChunks(EventC::s_pool)) << "events left behind";
    EXPECT_EQ(0, usedChunks(CommandC::s_pool)) << "commands left behind";
    EXPECT_EQ(0, usedChunks(EditorIC::s_pool)) << "editors left behind";
    // A test that provokes assertions on purpose must call takeAssertFailures first, or it fails
    // here.
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
    EditorIC::stopEditing(nullptr);
    olmetSetEventMask(OLMET_MASK_ALL);
    MmiC::shutDown();
    SimTest::TearDown();
}

int EditorTest::takeAssertFailures()
{
    const int failures = plat::assertFailures();
    plat::resetAssertFailures();
    return failures;
}

std::size_t EditorTest::beeps() const
{
    return m_observer.ofType(CObserver::NOTIFY_BEEP).size();
}

std::string EditorTest::dateTime(const DateTimeC& i_value)
{
    if (!i_value.isValid()) {
        return "invalid";
    }
    WStringC text;
    text.format("%04hd-%02hd-%02hd %02hd:%02hd:%02hd", i_value.getYear(), i_value.getMonth(), i_value.getDay(),
                i_value.getHour(), i_value.getMinute(), i_value.getSecond());
    return str(text);
}

std::size_t EditorTest::alarms() const
{
    // Half of the alarm's tones are high; no other beep is.
    constexpr std::uint32_t ALARM_HIGH_HZ = 32000;
    std::size_t high = 0;
    for (const simtest::Notification& beep : m_observer.ofType(CObserver::NOTIFY_BEEP)) {
        high += beep.value == ALARM_HIGH_HZ ? 1 : 0;
    }
    // Counts high tones, three per alarm: two alarms give 6 / 3 = 2. The division rounds down, so
    // an alarm cut short after two high tones adds nothing.
    return high / (ALARM_TONES / 2);
}

std::uint16_t EditorTest::usedChunks(const ClassPoolC& i_pool)
{
    const MemoryManagerC* const pManager = i_pool.getManager();
    // A pool without a manager counts as having no chunks in use.
    return pManager != nullptr ? pManager->getUsed() : 0;
}

std::uint8_t EditorTest::mask()
{
    std::uint8_t mask = 0;
    olmetGetEventMask(&mask);
    return mask;
}

void EditorTest::dropQueuedEvents()
{
    while (EventC* const pEvt = MmiC::getEventQueue()->get()) {
        delete pEvt;
    }
}

std::unique_ptr<CommandC> EditorTest::key(EditorC& io_ed, KeyEvtC::CodeT i_code, char16_t i_char,
                                          std::uint16_t i_info)
{
    KeyEvtC evt(i_code, i_char, i_info);
    CommandC* pCmd = nullptr;
    EXPECT_TRUE(io_ed.handleKeyEvt(pCmd, &evt));
    return std::unique_ptr<CommandC>(pCmd);
}

namespace {

KeyEvtC digitKey(char i_digit)
{
    if (i_digit == '.') {
        return KeyEvtC(KeyEvtC::KC_POINT, u'.');
    }
    // Expects '0' to '9' here, with no check: '7' gives the code KC_0 + 7 and the character u'7'.
    return KeyEvtC(KeyEvtC::KC_0 + static_cast<KeyEvtC::CodeT>(i_digit - '0'), static_cast<char16_t>(i_digit));
}

// An editor command from the pool, as a field's key handling makes one.
EdCmdC* newEdCmd(int i_subType, KeyEvtC& i_key)
{
    EdCmdC* const pEdCmd = new EdCmdC(CommandC::ID_UNKNOWN);
    if (pEdCmd != nullptr) {
        pEdCmd->setSubType(i_subType);
        pEdCmd->setKeyEvt(&i_key);
    }
    return pEdCmd;
}

void handleAndDelete(LeafEdAdgC& io_field, EdCmdC* i_pEdCmd)
{
    CommandC* pCmd = i_pEdCmd;
    io_field.handleCmd(pCmd);
    // Deletes what the field left in pCmd, which may be another command or null, so callers must
    // not use their own pointer afterwards.
    delete pCmd;
}

} // namespace

void EditorTest::type(EditorC& io_ed, char i_digit)
{
    KeyEvtC evt = digitKey(i_digit);
    EdCmdC cmd(CommandC::ID_UNKNOWN);
    cmd.setSubType(EdCmdC::ED_CHAR_ADD);
    cmd.setKeyEvt(&evt);
    // This command lives on the stack, so it is not deleted here, unlike those sent to a field.
    CommandC* pCmd = &cmd;
    io_ed.handleKeyEvt(pCmd, &evt);
}

void EditorTest::start(LeafEdAdgC& io_field, KeyEvtC::CodeT i_code, char16_t i_char)
{
    KeyEvtC key(i_code, i_char);
    EdCmdC* const pEdCmd = newEdCmd(EdCmdC::ED_START, key);
    ASSERT_NE(nullptr, pEdCmd);
    pEdCmd->setSender(&io_field);
    pEdCmd->setReceiver(&io_field);
    handleAndDelete(io_field, pEdCmd);
}

void EditorTest::finish(LeafEdAdgC& io_field, KeyEvtC::CodeT i_code)
{
    KeyEvtC key(i_code, KeyEvtC::CHAR_NONE);
    // Any code other than KC_ENTER cancels.
    EdCmdC* const pEdCmd = newEdCmd(i_code == KeyEvtC::KC_ENTER ? EdCmdC::ED_ACCEPT : EdCmdC::ED_CANCEL, key);
    ASSERT_NE(nullptr, pEdCmd);
    pEdCmd->setEditor(EditorIC::getEditor());
    handleAndDelete(io_field, pEdCmd);
}

void EditorTest::type(LeafEdAdgC& io_field, char i_digit)
{
    KeyEvtC key = digitKey(i_digit);
    EdCmdC* const pEdCmd = newEdCmd(EdCmdC::ED_CHAR_ADD, key);
    ASSERT_NE(nullptr, pEdCmd);
    handleAndDelete(io_field, pEdCmd);
}

void EditorTest::acceptText(LeafEdAdgC& io_field, const char* i_pText)
{
    EdCmdC edCmd(CommandC::ID_UNKNOWN);
    edCmd.setSubType(EdCmdC::ED_ACCEPT);
    CommandC* pCmd = &edCmd;
    EditorC* const pEd = new TextEdC(i_pText);
    ASSERT_NE(nullptr, pEd);
    ASSERT_EQ(pEd, EditorIC::beginEditingWith(pEd, pCmd, WStringC(i_pText), &io_field, 16, nullptr));
    // Calls acceptEditing directly, without handleCmd, so the stack command never reaches
    // handleAndDelete. The field itself must stop the edit, as the next check requires.
    EXPECT_TRUE(io_field.acceptEditing(pCmd));
    EXPECT_EQ(nullptr, EditorIC::getEditor());
}

void FakeImeEditorTest::SetUp()
{
    EditorTest::SetUp();
    ASSERT_EQ(&m_ime, m_ime.makeCurrent());
}

void FakeImeEditorTest::TearDown()
{
    // Must come before the base TearDown, which expects no current input method.
    ImeC::releaseCurrent();
    EditorTest::TearDown();
}

std::string FakeImeEditorTest::allowedAt(EditorC& io_ed, int i_pos)
{
    // The cursor stays at i_pos afterwards. updateIme is what makes the editor offer its
    // characters again for the new position.
    io_ed.setCursor(i_pos);
    io_ed.updateIme();
    return allowed();
}

} // namespace edtest
