// Fixture of the input-method suites: the keypad editing fixture with labels
// of its own for the editing softkeys, and the numeric-keypad input method
// current and on; at the end it is off, no longer current, and the MMI's
// queue is empty.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "keypad_fixture.h"
#include "lib_mmi/command.h"
#include "lib_mmi/ime_num.h"
#include "lib_mmi/keyevt.h"

namespace edtest {

class ImeTest : public KeypadEditorTest {
protected:
    // Labels of the editing softkeys in the test package.
    static constexpr const char* LABELS[3] = {"Ins", "Del", "Clr"};

    void SetUp() override;
    void TearDown() override;
    support::PackageBuilder package() const override;

    // A key through the input method's chain; answers what came back.
    std::unique_ptr<CommandC> key(KeyEvtC::CodeT i_code, char16_t i_char, std::uint16_t i_info = 0);
    // A key as the editing field passes it: through the input method
    // first, then its editor command, or the key itself, to the editor.
    // Answers what the input method answered (describe).
    std::string type(EditorC& io_ed, KeyEvtC::CodeT i_code, char16_t i_char);
    // The same with the expiry of the oldest timer that ran out.
    std::string expire(EditorC& io_ed);

    // The expiry of the oldest timer that ran out, through the chain; none
    // when no timer ran out.
    std::unique_ptr<CommandC> expiry();
    // Ids of timer expiries that are due.
    static std::vector<std::uint8_t> dueTimers();

    // "sub-type code 'c'" of an editor command, "nop", "none", or the
    // command type.
    static std::string describe(const CommandC* i_pCmd);

    // As an alphanumeric editor sets it up: multi-tap over letters and
    // digits.
    void multiTap(const char* i_pAllowed);
    // As a numeric editor in multi-tap: the key's own digit only.
    void multiTapDigits(const char* i_pAllowed);
    // As the style-based editors: every key is its own character.
    void direct(const char* i_pAllowed);

    NumKeyImeC* m_pIme = nullptr;
};

} // namespace edtest
