// Base of the bitmap fonts that text on the display is drawn with.
//
// Fonts made with `new` (the package fonts) come from the pool "FontC"; when
// it is empty `new` yields no font and the display context goes on without
// it. The built-in font is a static object and never lies in the pool.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib_mmi/bitmap.h"
#include "lib_mmi/memmng.h"
#include "lib_mmi/wstring.h"

class FontC {
public:
    // At most this many package fonts exist at once.
    static constexpr std::uint16_t NOF_POOL_CHUNKS = 3;
    // Status bit of a package font that draws only the widgets whose layout
    // names it: the display context passes it by when it chooses a cell for
    // a text by itself, so that a smaller font added for a few crowded
    // dialogs leaves every other screen as it was.
    static constexpr std::uint16_t STATUS_NAMED_ONLY = 0x0100;

    FontC();
    virtual ~FontC() = default;
    FontC(const FontC&) = delete;
    FontC& operator=(const FontC&) = delete;

    virtual std::uint16_t getNumChars() const = 0;
    virtual std::uint16_t getMinCharCode() const = 0;
    virtual std::uint16_t getMaxCharCode() const = 0;
    virtual bool hasChar(std::uint16_t i_code) const = 0;
    // The glyph of a character, or none. The font hands out one bitmap that
    // it moves to the glyph asked for: a result is good until the next call.
    virtual const BitmapC* getGlyph(std::uint16_t i_code) = 0;
    // The first and the last row of the cell that any glyph inks, found
    // once; 0 and the cell height less one for a font without ink. Text is
    // drawn from the first inked row down, so that the blank rows above a
    // line's letters never erase the descenders of the line above; the
    // layout's geometry checks measure lines by the same rows.
    struct InkRowsS {
        int first = 0;
        int last = 0;
    };
    const InkRowsS& getInkRows();

    // True for a font that lies in the pool and is in use.
    virtual bool isPoolObject() const;
    virtual bool isValid() const;

    // The glyph cell: x = width, y = height.
    const SizeC& getSize() const { return m_size; }
    const WStringC& getName() const { return m_name; }
    std::uint16_t getId() const { return m_id; }
    std::uint16_t getType() const { return m_type; }
    std::uint16_t getStatus() const { return m_status; }
    bool isNamedOnly() const { return (m_status & STATUS_NAMED_ONLY) != 0; }
    void setSize(const SizeC& i_rSize) { m_size = i_rSize; }
    void setName(const WStringC& i_rName) { m_name = i_rName; }
    void setId(std::uint16_t i_id) { m_id = i_id; }
    void setType(std::uint16_t i_type) { m_type = i_type; }
    void setStatus(std::uint16_t i_status) { m_status = i_status; }

    static void* operator new(std::size_t i_size) noexcept;
    static void operator delete(void* i_ptr) noexcept;
    static void* operator new[](std::size_t) = delete;
    static void operator delete[](void*) = delete;

    static ClassPoolC s_pool;

protected:
    SizeC m_size;
    WStringC m_name;
    std::uint16_t m_id;
    // Form code of the glyph bitmaps.
    std::uint16_t m_type;
    // Stored and handed on; the MMI reads only STATUS_NAMED_ONLY of it.
    std::uint16_t m_status;
    // Unknown until first asked for.
    InkRowsS m_inkRows;
    bool m_bInkRowsFound = false;
};
