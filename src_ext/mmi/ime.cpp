/*
 * Keeps the single slot for the current input method and defines the character sets for editing.
 * makeCurrent releases the former holder before it fills the slot, and the destructor empties the
 * slot if it still points at the dying object.
 */
#include "lib_mmi/ime.h"

#include "lib_mmi/ime_num.h"
#include "plat/debug.h"

// Read only while editing, long after every static constructor has run.
const WStringC ImeC::IME_DIGITS("0123456789");
const WStringC ImeC::IME_SIGNS("+-");
const WStringC ImeC::IME_POINT(".");
const WStringC ImeC::IME_LETTERS("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const WStringC ImeC::IME_BLANK(" ");
const WStringC ImeC::IME_STAR("*");
const WStringC ImeC::IME_SLASH("/");
const WStringC ImeC::IME_COMMA(",");
const WStringC ImeC::IME_SIGNS_OPT("+-");
const WStringC ImeC::IME_QUERY("?");
const WStringC ImeC::IME_SPECIAL("$%&#@_!");

ImeC* ImeC::s_pCurrentIme = nullptr;

namespace {

// Start values of the input-method state.
constexpr std::uint16_t INSSTATE_START = 1;
constexpr std::uint16_t MODE_FLAGS_START = 0xFFFF;

} // namespace

ImeC::ImeC(std::uint16_t i_kind)
    : m_usKind(i_kind), m_bActive(false), m_usInsertState(INSSTATE_START), m_bAlphaMode(true),
      m_usModeFlags(MODE_FLAGS_START)
{
}

ImeC::~ImeC()
{
    if (s_pCurrentIme == this) {
        s_pCurrentIme = nullptr;
    }
}

ImeC* ImeC::makeCurrent()
{
    if (s_pCurrentIme != nullptr) {
        if (s_pCurrentIme == this) {
            return this;
        }
        releaseCurrent();
    }
    // The release leaves the slot filled when getInstance returns another object; the change is
    // then refused and the old method stays current.
    if (!QUARLO_ASSERT(NULL == s_pCurrentIme)) {
        return nullptr;
    }
    s_pCurrentIme = this;
    return this;
}

void ImeC::releaseCurrent()
{
    if (s_pCurrentIme == nullptr) {
        return;
    }
    ImeC* const pIme = s_pCurrentIme->getInstance();
    if (QUARLO_ASSERT(s_pCurrentIme == pIme)) {
        s_pCurrentIme = nullptr;
    }
}

ImeC* activateDefaultIme()
{
    // If activation fails, the caller gets whatever is current at that point, which may be null.
    NumKeyImeC::activateInstance();
    return ImeC::getCurrentIme();
}
