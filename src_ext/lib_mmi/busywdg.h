// The busy symbol: an hourglass, small or large, by the state of its adget
// (BusyStateAdgC). It draws at every pass; when it goes, the whole display
// is repainted so that the hourglass disappears.
#pragma once

#include "lib_mmi/widget.h"

class BusyStateWdgC : public LeafWdgC {
public:
    BusyStateWdgC();
    ~BusyStateWdgC() override;

    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    // Reads the record and hands itself to its adget, which can then draw it
    // at once.
    bool read(UIIStreamC& io_stream) override;

    // The hourglass of a busy state: none for 1, the small one for 2, the
    // large one for 3; another state is reported and shows the small one.
    static const BitmapC* getSymbol(int i_state);
};
