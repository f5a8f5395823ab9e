/*
 * Feeds key and timer events to the input method and turns the command that comes back into text a
 * test can compare. key and expiry hand that command to the caller; type and expire carry it on to
 * an editor. The multi-tap and direct setups send no event, they only set the state that later
 * keys meet.
 */
#include "ime_fixture.h"

#include <cstdio>

#include "lib_mmi/edcmd.h"
#include "lib_mmi/event.h"
#include "lib_mmi/evtque.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/timerevt.h"
#include "plat/debug.h"
#include "support/package_builder.h"

namespace edtest {

void ImeTest::SetUp()
{
    KeypadEditorTest::SetUp();
    m_pIme = NumKeyImeC::activateInstance();
    ASSERT_NE(nullptr, m_pIme);
    m_pIme->setActive(true);
}

void ImeTest::TearDown()
{
    // Null when SetUp stopped at its assertion. Otherwise the input method is switched off first,
    // since both checks are about what remains after that.
    if (m_pIme != nullptr) {
        m_pIme->setActive(false);
        EXPECT_FALSE(m_pIme->isChoiceOpen()) << "a time window left open";
        EXPECT_FALSE(m_pIme->getView().isBlinking()) << "the blink timer left running";
    }
    if (EventQueueC* const pQueue = MmiC::getEventQueue()) {
        EXPECT_TRUE(pQueue->isEmpty()) << "an event left queued";
        dropQueuedEvents();
    }
    KeypadEditorTest::TearDown();
}

support::PackageBuilder ImeTest::package() const
{
    support::PackageBuilder builder;
    builder.addText(ImeViewC::TXT_INSERT, LABELS[0])
        .addText(ImeViewC::TXT_DELETE, LABELS[1])
        .addText(ImeViewC::TXT_DELETE_ALL, LABELS[2]);
    return builder;
}

std::unique_ptr<CommandC> ImeTest::key(KeyEvtC::CodeT i_code, char16_t i_char, std::uint16_t i_info)
{
    KeyEvtC evt(i_code, i_char, i_info);
    CommandC* pCmd = nullptr;
    m_pIme->handleEvent(&evt, pCmd);
    return std::unique_ptr<CommandC>(pCmd);
}

namespace {

// What the editing field does with the input method's answer.
void toEditor(EditorC& io_ed, CommandC*& io_rpCmd, KeyEvtC* i_pEvt)
{
    // No command leaves the key to the editor, which then gets the event itself. An editor command
    // brings its own key event, which can differ from the key pressed: a 5 that ends a choice of 1
    // comes back carrying '1'. Any other command, such as a nop, is deleted without reaching the
    // editor.
    if (io_rpCmd == nullptr) {
        if (i_pEvt != nullptr) {
            io_ed.handleKeyEvt(io_rpCmd, i_pEvt);
        }
    } else if (io_rpCmd->getType() == CommandC::CMD_ED) {
        io_ed.handleKeyEvt(io_rpCmd, static_cast<EdCmdC*>(io_rpCmd)->getKeyEvt());
    }
    delete io_rpCmd;
    io_rpCmd = nullptr;
}

} // namespace

std::string ImeTest::type(EditorC& io_ed, KeyEvtC::CodeT i_code, char16_t i_char)
{
    KeyEvtC evt(i_code, i_char);
    CommandC* pCmd = nullptr;
    m_pIme->handleEvent(&evt, pCmd);
    // Described before toEditor, which deletes the command.
    const std::string answer = describe(pCmd);
    toEditor(io_ed, pCmd, &evt);
    return answer;
}

std::string ImeTest::expire(EditorC& io_ed)
{
    // Null when no timer was due: the answer is then "none" and, without an event to fall back on,
    // the editor is left alone.
    CommandC* pCmd = expiry().release();
    const std::string answer = describe(pCmd);
    toEditor(io_ed, pCmd, nullptr);
    return answer;
}

std::vector<std::uint8_t> ImeTest::dueTimers()
{
    std::vector<std::uint8_t> ids;
    std::uint8_t id = 0;
    while (olmetReadTimer(&id) == RC_OK) {
        ids.push_back(id);
    }
    return ids;
}

std::unique_ptr<CommandC> ImeTest::expiry()
{
    // This reads out every due id but delivers only the first: with 3 and 4 due, 3 goes through
    // the chain and 4 is dropped.
    const std::vector<std::uint8_t> ids = dueTimers();
    if (ids.empty()) {
        ADD_FAILURE() << "no timer ran out";
        return nullptr;
    }
    TimerEvtC evt(ids.front());
    CommandC* pCmd = nullptr;
    m_pIme->handleEvent(&evt, pCmd);
    return std::unique_ptr<CommandC>(pCmd);
}

std::string ImeTest::describe(const CommandC* i_pCmd)
{
    if (i_pCmd == nullptr) {
        return "none";
    }
    if (i_pCmd->getType() == CommandC::CMD_NOP) {
        return "nop";
    }
    if (i_pCmd->getType() != CommandC::CMD_ED) {
        return "type " + std::to_string(i_pCmd->getType());
    }
    const EdCmdC* const pEdCmd = static_cast<const EdCmdC*>(i_pCmd);
    const KeyEvtC* const pKey = pEdCmd->getKeyEvt();
    if (pKey == nullptr) {
        return std::to_string(pEdCmd->getSubType()) + " without key";
    }
    char text[64];
    // Sub-type 2, code 5 and character '1' give "2 5 '1'".
    std::snprintf(text, sizeof text, "%d %u '%c'", pEdCmd->getSubType(), static_cast<unsigned>(pKey->getCode()),
                  static_cast<char>(pKey->getChar()));
    return text;
}

void ImeTest::multiTap(const char* i_pAllowed)
{
    m_pIme->setAllowedChars(WStringC(i_pAllowed));
    m_pIme->setAlphaMode(true);
    m_pIme->addModeFlags(ImeC::MODE_ALPHA);
    m_pIme->removeModeFlags(ImeC::MODE_NUMERIC);
}

void ImeTest::multiTapDigits(const char* i_pAllowed)
{
    m_pIme->setAllowedChars(WStringC(i_pAllowed));
    m_pIme->setAlphaMode(true);
    // Alpha mode is on here as in multiTap; only these two flags are the other way round.
    m_pIme->addModeFlags(ImeC::MODE_NUMERIC);
    m_pIme->removeModeFlags(ImeC::MODE_ALPHA);
}

void ImeTest::direct(const char* i_pAllowed)
{
    m_pIme->setAllowedChars(WStringC(i_pAllowed));
    // The mode flags stay as an earlier setup left them.
    m_pIme->setAlphaMode(false);
}

} // namespace edtest
