// The input-mode symbol of the field being edited: digits, letters or the
// third mode's mark, inverted, while an input method is on. It draws at
// every pass.
#pragma once

#include "lib_mmi/widget.h"

class CharInputStateWdgC : public LeafWdgC {
public:
    CharInputStateWdgC();
    ~CharInputStateWdgC() override;

    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    bool read(UIIStreamC& io_stream) override;

    // The symbol of an editor's input mode: the 0 1 2 label for numbers,
    // the A B C label for letters, the mark for mode 3; none for others.
    static const BitmapC* getSymbol(int i_inputMode);
};
