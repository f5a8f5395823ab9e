// Buttons: a text of the layout, a label that the adget supplies in place of
// a "$" placeholder text, or a picture; the numbered button adds its
// shortcut label, beside the text or under the picture.
#pragma once

#include <cstdint>

#include "lib_mmi/widget.h"
#include "lib_mmi/wstring.h"

class BitmapC;
class ButtonAdgC;

class ButtonWdgC : public LeafWdgC {
public:
    // Longest placeholder text: only "$" characters, at most this many.
    static constexpr int MAX_PLACEHOLDER_LEN = 24;

    // i_type: WDG_BUTTON, or WDG_AUTONUM_BUTTON for the numbered button.
    explicit ButtonWdgC(TypeT i_type = WDG_BUTTON);
    ~ButtonWdgC() override;

    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    bool write(UIOStreamC& io_stream) const override;
    bool read(UIIStreamC& io_stream) override;
    void resetString() override;

    void loadText();
    // Loaded at the next draw after resetString.
    void setTxtId(std::int16_t i_txtId) { m_txtId = i_txtId; }
    std::int16_t getTxtId() const { return m_txtId; }
    const WStringC& getText() const { return m_text; }
    // The picture (not owned) replaces the text; none brings the text back.
    void setBitmap(const BitmapC* i_pBitmap) { m_pBitmap = i_pBitmap; }
    const BitmapC* getBitmap() const { return m_pBitmap; }

    // The bound adget as the button adget it is; none without one.
    ButtonAdgC* getButtonAdget() const;
    static bool isPlaceholder(const WStringC& i_rText);

protected:
    bool m_bDrawn;
    const BitmapC* m_pBitmap;
    WStringC m_text;
    std::int16_t m_txtId;
};

class AutoNumButtonWdgC : public ButtonWdgC {
public:
    // Room between a picture and the shortcut label under it.
    static constexpr int LABEL_GAP = 2;

    AutoNumButtonWdgC();
    ~AutoNumButtonWdgC() override;

    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    bool write(UIOStreamC& io_stream) const override;
    bool read(UIIStreamC& io_stream) override;
    std::int16_t getAutoNum() const override { return m_autoNum; }

    void setAutoNum(std::int8_t i_autoNum) { m_autoNum = i_autoNum; }
    WStringC formatAutoNum() const;

private:
    std::int8_t m_autoNum;
};
