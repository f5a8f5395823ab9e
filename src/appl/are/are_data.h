// The area program's data: the corners of the figure (in the order
// measured), the sloping plane through three points, and the results
// derived from them: the plan area (signed, positive for corners running
// clockwise on the map) and perimeter, the area and perimeter of the figure
// laid in the plane, and the volumes from a height difference. Results are
// computed when asked for and kept until the corners change. Coordinates,
// distances and heights in metres; HUGE_VAL is unset.
#pragma once

#include <cmath>
#include <cstdint>

#include "lib_mmi/polyadg.h"

class AreaPointC {
public:
    double getNorth() const { return m_values[NORTH]; }
    double getEast() const { return m_values[EAST]; }
    double getHeight() const { return m_values[HEIGHT]; }
    void set(double i_dNorth, double i_dEast, double i_dHeight);
    // North and east set.
    bool isPlaced() const;
    bool hasHeight() const;

    // The polygon box reads the corners as its points: north, east, height.
    double m_values[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};

private:
    static constexpr int NORTH = 0;
    static constexpr int EAST = 1;
    static constexpr int HEIGHT = 2;
};

class AreaPlaneC {
public:
    static constexpr std::uint16_t MAX_POINTS = 3;

    // A point placed and with a height is taken, up to three; the third
    // computes the plane.
    bool addPoint(double i_dEast, double i_dNorth, double i_dHeight);
    // The points are forgotten; the slopes stay, unread while no plane is
    // defined.
    bool reset();
    std::uint16_t getNumberOfPoints() const { return m_count; }
    bool isDefined() const { return m_bDefined; }
    double getEastSlope() const { return m_dEastSlope; }
    double getNorthSlope() const { return m_dNorthSlope; }

    // The plane's height above the point's plan position; 0 without a
    // plane.
    double heightAt(const AreaPointC& i_point) const;
    // In the plane when there is one, else in plan.
    double distance(const AreaPointC& i_a, const AreaPointC& i_b) const;

    const AreaPointC& point(std::uint16_t i_index) const { return m_points[i_index]; }

private:
    void computePlane();

    AreaPointC m_points[MAX_POINTS];
    std::uint16_t m_count = 0;
    std::int16_t m_highestEastIndex = -1;
    std::int16_t m_baseIndex = -1;
    bool m_bDefined = false;
    double m_dEastSlope = HUGE_VAL;
    double m_dNorthSlope = HUGE_VAL;
};

class AreaDataC {
public:
    static constexpr std::uint16_t MAX_POINTS = 50;

    AreaDataC();

    // A placed corner is added (the height may be unset); an unplaced one
    // is written into the next entry but not counted. Nothing when full.
    bool addPoint(double i_dEast, double i_dNorth, double i_dHeight);
    bool removeLastPoint();
    // Corners, plane and heights forgotten; nothing at all without corners.
    bool clear();
    bool isFull() const { return m_count >= MAX_POINTS; }
    std::uint16_t getNumberOfPoints() const { return m_count; }

    double getArea();
    double getPerimeter();
    double getAreaInPlane();
    double getPerimeterInPlane();
    // The signed area times the height difference; unset below 3 corners.
    double getVolume();
    double getVolumeInPlane();

    void setHeightDifference(double i_dHeight) { m_dHeightDiff = i_dHeight; }
    double getHeightDifference() const { return m_dHeightDiff; }
    void setFirstHeight(double i_dHeight) { m_dFirstHeight = i_dHeight; }
    // With both heights set, the height difference becomes first - second.
    void setSecondHeight(double i_dHeight);
    double getFirstHeight() const { return m_dFirstHeight; }
    double getSecondHeight() const { return m_dSecondHeight; }
    // The next result asked for is computed afresh.
    void invalidate() { m_bUpToDate = false; }

    AreaPlaneC& getPlane() { return m_plane; }
    const AreaPointC* getPoints() const { return m_points; }
    // For the polygon box, which draws straight from the table and count.
    const PolyBoxAdgC::PointT* getPointTable() const;
    const std::uint16_t& getCountRef() const { return m_count; }

private:
    void update();
    void updateInPlane();
    void updatePlan();

    AreaPointC m_points[MAX_POINTS];
    bool m_bUpToDate = true;
    std::uint16_t m_count = 0;
    double m_dArea = HUGE_VAL;
    double m_dPerimeter = HUGE_VAL;
    double m_dHeightDiff = HUGE_VAL;
    double m_dFirstHeight = HUGE_VAL;
    double m_dSecondHeight = HUGE_VAL;
    double m_dAreaInPlane = HUGE_VAL;
    double m_dPerimeterInPlane = HUGE_VAL;
    AreaPlaneC m_plane;
};
