// The polygon box of the area programs: the outline of the program's points,
// scaled to fill a 119 x 113 box, the first coordinate upwards and the second
// to the right. The box is drawn again only when the number of points
// changes, or after the page was repainted as a whole.
#pragma once

#include <cstdint>

#include "lib_mmi/polyadg.h"
#include "lib_mmi/widget.h"

class PolyWdgC : public LeafWdgC {
public:
    // m_nDrawnPoints before the first drawing.
    static constexpr std::uint16_t NEVER_DRAWN = 255;

    PolyWdgC();
    ~PolyWdgC() override;

    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    // Reads the record and makes itself its adget's widget.
    bool read(UIIStreamC& io_stream) override;
    void resetString() override;

    // Both plane coordinates are set; the outline ends at the first point
    // that is not.
    static bool isPointDefined(const PolyBoxAdgC::PointT& i_point);

    int getBoxWidth() const { return m_box.getWidth() + 1; }
    int getBoxHeight() const { return m_box.getHeight() + 1; }

private:
    std::uint16_t m_nDrawnPoints;
    RectC m_box;
};
