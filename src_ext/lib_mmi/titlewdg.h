// The dialog's title line: its text on an inverted bar that runs from the
// left edge of the display, drawn at every pass.
#pragma once

#include <cstdint>

#include "lib_mmi/widget.h"
#include "lib_mmi/wstring.h"

class TitleWdgC : public LeafWdgC {
public:
    // The bar is at least this many cells long.
    static constexpr int MIN_BAR_CELLS = 25;

    TitleWdgC();
    ~TitleWdgC() override;

    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    bool write(UIOStreamC& io_stream) const override;
    bool read(UIIStreamC& io_stream) override;
    // m_text becomes the text of the text id.
    virtual void loadText();

    // Takes effect only while the text has not been loaded: a title keeps
    // its text for its lifetime.
    void setTxtId(std::int16_t i_txtId) { m_txtId = i_txtId; }
    std::int16_t getTxtId() const { return m_txtId; }
    const WStringC& getText() const { return m_text; }

private:
    bool m_bLoaded;
    WStringC m_text;
    std::int16_t m_txtId;
};
