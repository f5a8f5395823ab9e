// Makes the fonts that the display context draws with: package fonts from
// the fonts package of the UI description, and the built-in font.
#pragma once

#include <cstdint>

class FontC;
class UIDescriptionC;
class UIIStreamC;

class FontFactoryC {
public:
    // i_pUiDesc: the UI description to read, not owned; it outlives the
    // factory.
    explicit FontFactoryC(const UIDescriptionC* i_pUiDesc);
    virtual ~FontFactoryC() = default;
    FontFactoryC(const FontFactoryC&) = delete;
    FontFactoryC& operator=(const FontFactoryC&) = delete;

    virtual bool isValid() const;

    // The font of that id: a package font (a new object of the "FontC"
    // pool, which the caller deletes) or the built-in font (static, never
    // deleted). A package font is found before the built-in font of the same
    // id. False and none when there is no such font or it cannot be made.
    bool createFont(std::uint16_t i_fontId, FontC*& o_pFont) const;
    // A package font from one font entry; none when the pool is full or the
    // entry fails its checks.
    FontC* createFromStream(UIIStreamC& io_rUiin) const;
    // The built-in font when the id is its id.
    bool getBuiltIn(std::uint16_t i_fontId, FontC*& o_pFont) const;

    const UIDescriptionC* getUiDesc() const { return m_pUiDesc; }

private:
    const UIDescriptionC* m_pUiDesc;
};
