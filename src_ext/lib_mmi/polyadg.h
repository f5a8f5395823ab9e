// The adget behind the polygon box of the area programs: the program's
// point array and its point count, both read at every draw pass.
#pragma once

#include <cstdint>

#include "lib_mmi/adget.h"

class PolyBoxAdgC : public LeafAdgC {
public:
    // A polygon point: two plane coordinates and a height (which the box
    // does not show). A coordinate of HUGE_VAL leaves the point undefined.
    using PointT = double[3];

    PolyBoxAdgC(IdT i_id, const PointT* i_pPoints, const std::uint16_t* i_pNoOfPoints);
    // Releases a widget that is still attached.
    ~PolyBoxAdgC() override;

    bool isValid() const override;

    const PointT* getPoints() const { return m_pPoints; }
    // 0 when the program gave no count.
    std::uint16_t getNoOfPoints() const { return m_pNoOfPoints != nullptr ? *m_pNoOfPoints : 0; }

private:
    const PointT* m_pPoints;
    const std::uint16_t* m_pNoOfPoints;
};
