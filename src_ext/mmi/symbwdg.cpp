/*
 * Draws symbols only when needed: one class draws its bitmap once, the other when a value differs
 * from the last one shown. resetString makes both draw again. A call without a display context
 * changes nothing, so the drawing is not lost. The bitmap given to OnceSymbWdgC must outlive the
 * widget.
 */
#include "lib_mmi/symbwdg.h"

#include "lib_mmi/zorvandc.h"
#include "plat/debug.h"

// ---------------------------------------------------------------- OnceSymbWdgC

OnceSymbWdgC::OnceSymbWdgC(TypeT i_type, const BitmapC& i_symbol)
    : LeafWdgC(i_type, -1), m_pSymbol(&i_symbol), m_bDrawn(0)
{
}

OnceSymbWdgC::~OnceSymbWdgC() = default;

void OnceSymbWdgC::resetString()
{
    m_bDrawn = 0;
}

void OnceSymbWdgC::draw(DisplayContextC* i_pDC, CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(isValid());
    if (m_bDrawn != 0 || i_pDC == nullptr) {
        return;
    }
    m_bDrawn = 1;
    i_pDC->drawBitmap(getPosition(), *m_pSymbol);
}

// ---------------------------------------------------------------- StateSymbWdgC

StateSymbWdgC::StateSymbWdgC(TypeT i_type) : LeafWdgC(i_type, -1), m_shown(SHOWN_NONE)
{
}

StateSymbWdgC::~StateSymbWdgC() = default;

void StateSymbWdgC::resetString()
{
    m_shown = SHOWN_NONE;
}

void StateSymbWdgC::drawOnChange(DisplayContextC* i_pDC, std::int16_t i_value, const BitmapC* i_pSymbol)
{
    if (i_value == m_shown || i_pDC == nullptr) {
        return;
    }
    // A value without a symbol is recorded too, and the previous picture stays.
    m_shown = i_value;
    if (i_pSymbol != nullptr) {
        i_pDC->drawBitmap(getPosition(), *i_pSymbol);
    }
}
