/*
 * Turns a font id into a font object. Font data from the UI description goes first, and the
 * built-in font steps in only where the description has no data for the id. Data that is there but
 * cannot be read gives no font at all.
 */
#include "lib_mmi/fontfact.h"

#include <cstdio>

#include "lib_mmi/ifont.h"
#include "lib_mmi/lfont.h"
#include "lib_mmi/uidesc.h"
#include "lib_mmi/uistream.h"
#include "plat/debug.h"

FontFactoryC::FontFactoryC(const UIDescriptionC* i_pUiDesc) : m_pUiDesc(i_pUiDesc)
{
    QUARLO_ASSERT(NULL != m_pUiDesc);
}

bool FontFactoryC::isValid() const
{
    return nullptr != m_pUiDesc && m_pUiDesc->isValid();
}

// The font may be a new pool object or the built-in instance, which must not be deleted;
// FontC::isPoolObject tells them apart.
bool FontFactoryC::createFont(std::uint16_t i_fontId, FontC*& o_pFont) const
{
    QUARLO_ASSERT(true == isValid ());
    o_pFont = nullptr;
    const std::uint8_t* pData = nullptr;
    std::uint16_t length = 0;
    if (nullptr != m_pUiDesc && m_pUiDesc->getFont(i_fontId, pData, length) && nullptr != pData && 0 != length) {
        UIIStreamC uiin(pData, length);
        o_pFont = createFromStream(uiin);
    } else {
        getBuiltIn(i_fontId, o_pFont);
    }
    return nullptr != o_pFont;
}

FontC* FontFactoryC::createFromStream(UIIStreamC& io_rUiin) const
{
    QUARLO_ASSERT(true == isValid ());
    LFontC* pFnt = new LFontC();
    if (!QUARLO_ASSERT(NULL != pFnt)) {
        return nullptr;
    }
    const bool bRead = pFnt->read(io_rUiin);
    if (!bRead || !QUARLO_ASSERT(true == pFnt->isValid ())) {
        // A font that was only partly read goes back to the pool.
        delete pFnt;
        return nullptr;
    }
    // Bytes behind the entry's last record are reported, the font is kept.
    QUARLO_ASSERT(EOF == io_rUiin.peekShortBe ());
    return pFnt;
}

bool FontFactoryC::getBuiltIn(std::uint16_t i_fontId, FontC*& o_pFont) const
{
    o_pFont = nullptr;
    // Just one id is built in; any other leaves o_pFont null.
    if (i_fontId != IFontC::ID) {
        return false;
    }
    if (nullptr != m_pUiDesc && m_pUiDesc->getBuiltInFont(i_fontId, o_pFont) && nullptr != o_pFont) {
        return true;
    }
    // The description offers the built-in font only once it was told of it
    // at start-up; the font itself is always there.
    o_pFont = &IFontC::getInstance();
    return true;
}
