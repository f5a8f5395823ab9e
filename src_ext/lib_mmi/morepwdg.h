// The more-pages symbol: an up arrow when the active dialog of the running
// root has pages before the one shown, a down arrow (below it) when it has
// pages after. It looks at the dialog anew at every draw pass; without a
// root (the layout compiler never runs one) it shows both arrows.
#pragma once

#include "lib_mmi/widget.h"

class MorePgStateWdgC : public LeafWdgC {
public:
    // Gap between the two arrows.
    static constexpr int ARROW_GAP = 4;

    MorePgStateWdgC();
    ~MorePgStateWdgC() override;

    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    bool read(UIIStreamC& io_stream) override;

    static const BitmapC& getUpArrow();
    static const BitmapC& getDownArrow();
};
