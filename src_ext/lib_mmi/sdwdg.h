// The slope-distance symbol that labels a distance field. It draws once and
// again only after the page was repainted as a whole.
#pragma once

#include "lib_mmi/symbwdg.h"

class SdSymbWdgC : public OnceSymbWdgC {
public:
    SdSymbWdgC();
    ~SdSymbWdgC() override;

    bool read(UIIStreamC& io_stream) override;

    static const BitmapC& getSymbol();
};
