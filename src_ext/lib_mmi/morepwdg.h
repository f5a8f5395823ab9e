// The more-pages symbol: an up arrow when the active dialog has pages
// before the one shown, a down arrow (below it) when it has pages after.
// It looks at the dialog anew at every draw pass.
#pragma once

#include "lib_mmi/widget.h"

class ZorvanC;

class MorePgStateWdgC : public LeafWdgC {
public:
    // Gap between the two arrows.
    static constexpr int ARROW_GAP = 4;

    MorePgStateWdgC();
    ~MorePgStateWdgC() override;

    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    bool read(UIIStreamC& io_stream) override;

    // The root whose active dialog the arrows describe. The application
    // framework names its one root when it builds it and takes it back when
    // it tears it down; without a root (the layout compiler never runs one)
    // the widget shows both arrows.
    static void setRoot(const ZorvanC* i_pRoot) { s_pRoot = i_pRoot; }
    static const ZorvanC* getRoot() { return s_pRoot; }

    static const BitmapC& getUpArrow();
    static const BitmapC& getDownArrow();

private:
    static const ZorvanC* s_pRoot;
};
