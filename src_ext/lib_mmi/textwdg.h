// Fixed texts of a page: a caption from the UI package's text table, and the
// numbered menu text whose shortcut label stands in a column of its own.
//
// A text is drawn once and stays until the page is repainted whole
// (resetString); it never shows the focus, except the numbered text, which
// is a menu entry and can be focused.
#pragma once

#include <cstdint>

#include "lib_mmi/widget.h"
#include "lib_mmi/wstring.h"

class TextWdgC : public LeafWdgC {
public:
    // i_type: WDG_TEXT, or WDG_AUTONUM_TEXT for the numbered text.
    explicit TextWdgC(TypeT i_type = WDG_TEXT);
    ~TextWdgC() override;

    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    bool write(UIOStreamC& io_stream) const override;
    bool read(UIIStreamC& io_stream) override;
    void resetString() override;
    // m_text becomes the text of the text id.
    virtual void loadText();

    // Loaded at the next draw after resetString.
    void setTxtId(std::int16_t i_txtId) { m_txtId = i_txtId; }
    std::int16_t getTxtId() const { return m_txtId; }
    const WStringC& getText() const { return m_text; }

    // The text of a text id; "TXTID<id>" when the table lacks it or it is
    // longer than a string holds, so a missing text shows which one it is.
    static WStringC loadTextById(std::int16_t i_txtId);

protected:
    bool m_bDrawn;
    WStringC m_text;
    std::int16_t m_txtId;
};

class AutoNumTextWdgC : public TextWdgC {
public:
    // The shortcut labels of menu entries stand in a column of their own,
    // whatever the entry's own position: they end at the display's right
    // edge, so that every digit and the closing bracket are seen in any
    // font.
    static constexpr int DISPLAY_WIDTH = 280;
    static int labelX(const WStringC& i_label, int i_cellWidth)
    {
        return DISPLAY_WIDTH - i_label.length() * i_cellWidth;
    }

    AutoNumTextWdgC();
    ~AutoNumTextWdgC() override;

    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    bool write(UIOStreamC& io_stream) const override;
    bool read(UIIStreamC& io_stream) override;
    std::int16_t getAutoNum() const override { return m_autoNum; }

    void setAutoNum(std::int8_t i_autoNum) { m_autoNum = i_autoNum; }
    // "  (3)" for 3; shortcuts 10..18, typed as 0 and a digit, as " (03)".
    WStringC formatAutoNum() const;

    // The label of a shortcut number; with a picture there is no room for
    // the leading blanks.
    static WStringC formatAutoNum(int i_number, bool i_bPicture);

private:
    std::int8_t m_autoNum;
};
