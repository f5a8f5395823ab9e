/*
 * Shows the current input mode as a small symbol: digits, letters or a cross. draw() asks the
 * current input method and the editor and maps the editor's mode through getSymbol(). The pictures
 * are built at compile time. Nothing records what was shown last, so the symbol is painted anew at
 * each call that finds one.
 */
#include "lib_mmi/charwdg.h"

#include "lib_mmi/editor.h"
#include "lib_mmi/editori.h"
#include "lib_mmi/ime.h"
#include "lib_mmi/pixart.h"
#include "lib_mmi/zorvandc.h"
#include "plat/debug.h"

namespace {

// The third input mode.
constexpr int INPMODE_3 = 3;

// Drawn inverted: the letters come out light on a dark label.
constexpr auto label(const char* i_pText)
{
    pixart::CanvasC<31, 16> c;
    c.centredText(4, i_pText);
    return c.bytes();
}

// These arrays must live as long as the bitmaps below, because BitmapC keeps the pointer from
// data() and copies nothing.
constexpr auto DIGITS = label("012");
constexpr auto LETTERS = label("ABC");
constexpr auto MODE_3 = pixart::fromRows<7, 8>({
    ".......",
    ".#...#.",
    "..#.#..",
    "...#...",
    "..#.#..",
    ".#...#.",
    ".......",
    ".......",
});

const BitmapC s_bmpDigits(SizeC(31, 16), DIGITS.data(), 0);
const BitmapC s_bmpLetters(SizeC(31, 16), LETTERS.data(), 0);
const BitmapC s_bmpMode3(SizeC(7, 8), MODE_3.data(), 0);

} // namespace

CharInputStateWdgC::CharInputStateWdgC() : LeafWdgC(WDG_CHARINPUT_STATE, -1)
{
}

CharInputStateWdgC::~CharInputStateWdgC() = default;

bool CharInputStateWdgC::read(UIIStreamC& io_stream)
{
    if (!LeafWdgC::read(io_stream)) {
        return false;
    }
    QUARLO_ASSERT(getType() == WidgetC::WDG_CHARINPUT_STATE);
    return true;
}

const BitmapC* CharInputStateWdgC::getSymbol(int i_inputMode)
{
    switch (i_inputMode) {
    case EditorC::INPMODE_NUM: return &s_bmpDigits;
    case EditorC::INPMODE_ALPHA: return &s_bmpLetters;
    case INPMODE_3: return &s_bmpMode3;
    default: return nullptr;
    }
}

void CharInputStateWdgC::draw(DisplayContextC* i_pDC, CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(isValid());
    if (i_pDC == nullptr) {
        return;
    }
    const std::int32_t oldMode = i_pDC->setDrawMode(DisplayContextC::DRAW_INVERSE);
    const ImeC* const pIme = ImeC::getCurrentIme();
    const EditorIC* const pEditor = EditorIC::getEditor();
    if (pIme != nullptr && pEditor != nullptr && pIme->isActive()) {
        if (const BitmapC* const pSymbol = getSymbol(pEditor->getInputMode())) {
            i_pDC->drawBitmap(getPosition(), *pSymbol);
        }
    }
    // Reached on the paths without a symbol too, so the inverse mode does not leak into what is
    // drawn next.
    i_pDC->setDrawMode(oldMode);
}
