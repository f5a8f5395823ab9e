// The one-line choice field: the current entry of its list adget,
// right-aligned in a field of a fixed number of default-font cells, and the
// left and right arrows behind the field that say the arrow keys choose.
#pragma once

#include <cstdint>

#include "lib_mmi/widget.h"

class BitmapC;
class SelectionListAdgC;

class SelectionListWdgC : public LeafWdgC {
public:
    // The most blanks that wipe the field.
    static constexpr int MAX_WIPE_CELLS = 30;
    // Fonts of this cell height get the large arrows.
    static constexpr int LARGE_ARROW_HEIGHT = 24;

    // i_width: the field width in characters, for layouts built in code; a
    // field read from a layout takes the layout's.
    explicit SelectionListWdgC(std::uint16_t i_width = 0);
    ~SelectionListWdgC() override;

    // Drawn at every pass: the entry follows the list.
    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    bool write(UIOStreamC& io_stream) const override;
    bool read(UIIStreamC& io_stream) override;

    std::uint16_t getWidth() const { return m_width; }
    // The bound adget as the list adget it is; none without one.
    SelectionListAdgC* getListAdget() const;

    static const BitmapC& getLargeLeftArrow();
    static const BitmapC& getLargeRightArrow();
    static const BitmapC& getSmallLeftArrow();
    static const BitmapC& getSmallRightArrow();

private:
    std::uint16_t m_width;
};
