// Common ground of the state symbols of a page. A symbol draws only when what
// it shows changes; the page calls resetString on every leaf when it clears
// the display, and the symbol then draws again at the next pass.
#pragma once

#include <cstdint>

#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"

class BitmapC;

// System short value i_id; a failed read counts as 0.
inline std::int16_t sysShortOrZero(std::uint16_t i_id)
{
    std::int16_t value = 0;
    return olmetGetSysShort(i_id, &value) == RC_OK ? value : 0;
}

// A fixed symbol that labels a field: drawn once, and again only after the
// page was repainted as a whole.
class OnceSymbWdgC : public LeafWdgC {
public:
    ~OnceSymbWdgC() override;

    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    void resetString() override;

protected:
    OnceSymbWdgC(TypeT i_type, const BitmapC& i_symbol);

private:
    const BitmapC* m_pSymbol;
    std::uint8_t m_bDrawn;
};

// A symbol chosen by one 16-bit instrument value, drawn when the value is not
// the one drawn last.
class StateSymbWdgC : public LeafWdgC {
public:
    ~StateSymbWdgC() override;

    void resetString() override;

protected:
    explicit StateSymbWdgC(TypeT i_type);

    // Draws the symbol (nothing for none) at the widget's position when
    // i_value differs from the value drawn last, and keeps i_value as the
    // one drawn. Without a display context nothing changes.
    void drawOnChange(DisplayContextC* i_pDC, std::int16_t i_value, const BitmapC* i_pSymbol);

private:
    static constexpr std::int16_t SHOWN_NONE = 0x7FFF;

    std::int16_t m_shown;
};
