// Value widgets of the surveying fields: angles, distances, coordinates and
// point ids. Each shows one line, its adget's display string, at its place
// on the page; the adget formats the value and unit into it.
#pragma once

#include "lib_mmi/widget.h"

class AngleBaseWdgC : public LeafWdgC {
public:
    bool isValid() const override { return true; }
    bool write(UIOStreamC& io_stream) const override;
    bool read(UIIStreamC& io_stream) override;

protected:
    explicit AngleBaseWdgC(TypeT i_type) : LeafWdgC(i_type, -1) {}
};

class AngleWdgC : public AngleBaseWdgC {
public:
    AngleWdgC() : AngleBaseWdgC(WDG_ANGLE) {}

    bool isValid() const override { return getType() == WDG_ANGLE; }
};

class AngleDifferenceWdgC : public AngleBaseWdgC {
public:
    AngleDifferenceWdgC() : AngleBaseWdgC(WDG_ANGLE_DIFFERENCE) {}

    bool isValid() const override { return getType() == WDG_ANGLE_DIFFERENCE; }
};

class DistanceWdgC : public LeafWdgC {
public:
    DistanceWdgC() : LeafWdgC(WDG_DISTANCE, -1) {}

    bool read(UIIStreamC& io_stream) override;
};

class CoordinateWdgC : public LeafWdgC {
public:
    CoordinateWdgC() : LeafWdgC(WDG_COORDINATE, -1) {}

    bool read(UIIStreamC& io_stream) override;
};

class PointNoWdgC : public LeafWdgC {
public:
    // Point ids are always shown 16 characters wide, whatever the layout
    // says.
    static constexpr std::int16_t WIDTH = 16;

    PointNoWdgC() : LeafWdgC(WDG_POINTNO, -1) {}

    bool read(UIIStreamC& io_stream) override;
};
