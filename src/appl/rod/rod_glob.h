// The road data object: the horizontal alignment engine of the road program
// and the instrument values its stake-out and cross-section dialogs work
// with.
//
// The alignment is the chain of element records (type 65) in the current
// job's fixed-point file. Each record is the start of one element, keyed by
// its start chainage; an element runs up to the start chainage of the next
// record, and the end-point record closes the chain. Nothing of it is cached
// but the chainage range: every lookup walks the records in the flash store,
// so that an alignment edited by any dialog is seen at once.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "appl/com/com_angle.h"
#include "lib_fld/fs_road.h"
#include "lib_mmi/wstring.h"

// A point (northing, easting) with a third value: the tangent bearing of a
// computed alignment point, 0 in the local coordinates of a clothoid.
class RoadPosC {
public:
    RoadPosC() = default;
    RoadPosC(double i_north, double i_east, double i_third) : m_north(i_north), m_east(i_east), m_third(i_third) {}

    // The point that an alignment computation gives when it has no answer.
    static RoadPosC invalid() { return RoadPosC(HUGE_VAL, HUGE_VAL, HUGE_VAL); }
    bool isSet() const { return m_north < HUGE_VAL && m_east < HUGE_VAL && m_third < HUGE_VAL; }

    double m_north = HUGE_VAL;
    double m_east = HUGE_VAL;
    double m_third = HUGE_VAL;
};

// One element with the start of the record that follows it.
class RoadSegmentC {
public:
    int m_type = FSRoadElementC::ELEM_STRAIGHT;
    // +1: a curve turning clockwise (its centre right of the direction of
    // increasing chainage); -1 otherwise, a radius of 0 included.
    int m_direction = -1;
    double m_startChainage = 0.0;
    RoadPosC m_startPoint;
    // Absolute radii of this element's and of the next record.
    double m_startRadius = 0.0;
    double m_endChainage = 0.0;
    RoadPosC m_endPoint;
    double m_endRadius = 0.0;
};

class RoadDataC {
public:
    // The engine's constants, to fifteen digits as the instrument has them.
    static constexpr double PI = ::PI;
    static constexpr double TWO_PI = ::TWO_PI;
    static constexpr double PI_2 = ::HALF_PI;
    static constexpr double PI3_2 = ::THREE_HALF_PI;
    // From this radius on a radius counts as infinite.
    static constexpr double INFINITE_RADIUS = 999999.0;
    // The radius a straight's records carry.
    static constexpr double STRAIGHT_RADIUS = 99999999.999;
    // The length check's mark of an element whose length it cannot tell.
    static constexpr double LENGTH_UNKNOWN = 9999.999;
    // Passes of the spiral length iteration before it gives up.
    static constexpr int MAX_SPIRAL_PASSES = 1000;

    // Results of findElements and calcChainageOffset.
    static constexpr int RC_FOUND = 0;
    static constexpr int RC_TOO_FEW_ELEMENTS = 1;
    static constexpr int RC_OUTSIDE_RANGE = 2;
    // calcChainageOffset only: the alignment gave no point on the way, or
    // the iteration did not settle.
    static constexpr int RC_NO_SOLUTION = 3;

    // Adget id and state of the busy indicator shown while the element
    // records are walked.
    static constexpr std::int16_t ADG_BUSY = 21;

    RoadDataC();
    virtual ~RoadDataC();
    RoadDataC(const RoadDataC&) = delete;
    RoadDataC& operator=(const RoadDataC&) = delete;

    bool isValid() const;

    // Station id, coordinates, height (-9999.0, written back to the OS, when
    // it has none) and instrument height from the system values. True.
    bool readStationValues();
    // Reflector height, target coordinates and height, Hz and V; a target
    // without coordinates takes the station's.
    void readTargetValues();

    // Lowest and highest start chainage of the job's element records.
    void loadChainageRange();
    // The records before and after chainage i_chainage within the range
    // of the last loadChainageRange: RC_FOUND, RC_TOO_FEW_ELEMENTS or
    // RC_OUTSIDE_RANGE.
    int findElements(double i_chainage, FSRoadElementC& o_before, FSRoadElementC& o_after);

    // Bearing from the first point to the second, in [0, 2 pi).
    static double calcBearing(double i_n1, double i_e1, double i_n2, double i_e2);
    static double calcBearing(const RoadPosC& i_from, const RoadPosC& i_to);
    static double calcDistance(double i_n1, double i_e1, double i_n2, double i_e2);
    static double calcDistance(const RoadPosC& i_from, const RoadPosC& i_to);
    // |a - b| folded into [0, pi].
    static double calcAngleBetween(double i_a, double i_b);
    // Local coordinates (x along the tangent at the origin, y across it, 0)
    // of the point at length i_l of the clothoid with A^2 = i_radius *
    // i_length; the invalid point when the series does not come to an end.
    static RoadPosC calcClothoidXY(double i_l, double i_radius, double i_length);

    // The element of a segment from its record and the next.
    static RoadSegmentC makeSegment(const FSRoadElementC& i_element, const FSRoadElementC& i_next);
    // The point at chainage i_chainage of the segment's element, moved by
    // i_offset in the direction tangent bearing + i_offsetAngle, with the
    // tangent bearing as its third value; the invalid point for an end
    // point and for geometry that gives no point (a curve of infinite
    // radius and a spiral of one radius show the invalid-input box).
    RoadPosC calcPointInElement(RoadSegmentC i_segment, double i_chainage, double i_offset, double i_offsetAngle);
    // As calcPointInElement on the element that holds the chainage, after
    // a fresh loadChainageRange; the invalid point off the alignment.
    RoadPosC pointAtChainage(double i_chainage, double i_offset, double i_offsetAngle);
    // The start chainage of the element record whose point lies nearest;
    // io_chainage unchanged without element records.
    void nearestElementChainage(double& io_chainage, double i_north, double i_east);
    // Chainage, offset (positive to the right), tangent bearing and radius
    // (signed by the turn; HUGE_VAL on a straight) of a point into the
    // m_res members: RC_FOUND, or the failure with all four unset.
    int calcChainageOffset(double i_north, double i_east);

    // How well the stored elements fit together: the largest change of
    // tangent bearing at a joint (o_angle) and the largest difference
    // between an element's length from its points and from its chainages
    // (o_length; LENGTH_UNKNOWN for an element it cannot evaluate).
    void checkAlignment(double& o_angle, double& o_length);
    // The spiral part of the length check: raises io_length to the spiral's
    // misclosure, or sets LENGTH_UNKNOWN.
    void checkSpiralLength(double& io_length, const RoadSegmentC& i_segment);
    // Distance from the origin of the clothoid with A^2 = i_radius *
    // i_length to its point at length i_l; HUGE_VAL where the series gives
    // no point.
    static double clothoidChordLength(double i_l, double i_radius, double i_length);
    // Distance between the point at length i_l1 of the clothoid with A^2 =
    // i_r1 * i_l1 and the point at length i_l2 of the one with A^2 = i_r2 *
    // i_l2; HUGE_VAL where a series gives no point.
    static double clothoidChord(double i_l1, double i_r1, double i_l2, double i_r2);

    // Steps m_chainage by m_interval, stopping at curve midpoints and at the
    // joints between elements, and names the chainage reached; both stay
    // when no step is possible.
    void nextChainage(WStringC& o_name);
    // The type name of the element that holds i_chainage, as stepping names
    // a chainage inside an element; empty off the alignment.
    void nameChainage(double i_chainage, WStringC& o_name);
    // Chainage and offset in millimetres as base-62 digits around the sign
    // of the offset: at most eleven characters.
    static void makePointIdFromChainage(double i_chainage, double i_offset, WStringC& o_id);

    double m_startChainage = HUGE_VAL;
    double m_endChainage = 0.0;
    double m_chainage = HUGE_VAL;
    // The element or key-point name of m_chainage as the stake-out and
    // cross-section pages show and record it: a page rebuilt after a
    // program on top shows and records the chainage as it was left.
    WStringC m_chainageName;
    int m_interval = 20;
    double m_offset = 0.0;
    double m_offsetAngle = PI_2;
    double m_targetN = HUGE_VAL;
    double m_targetE = HUGE_VAL;
    double m_targetH = HUGE_VAL;
    double m_reflectorHeight = 1.5;
    double m_hz = HUGE_VAL;
    double m_v = HUGE_VAL;
    double m_resChainage = HUGE_VAL;
    double m_resOffset = HUGE_VAL;
    double m_resBearing = HUGE_VAL;
    double m_resRadius = HUGE_VAL;
    WStringC m_stationId;
    double m_stationE = HUGE_VAL;
    double m_stationN = HUGE_VAL;
    double m_stationH = HUGE_VAL;
    double m_instrHeight = HUGE_VAL;
    std::int16_t m_hzDirection = 0;
    FSRoadElementIteratorC m_elementIter;

protected:
    // Runs the invalid-input box, modally.
    virtual void showInvalidInput();

private:
    // Calls i_visit(record, chainage) for every live element record of the
    // current job, from the last stored to the first, with the busy
    // indicator shown; the number of records visited.
    template <class VisitT>
    int walkElements(VisitT i_visit);
    // A live element record with a finite chainage, and when the walk met it
    // (0 the newest).
    struct ElementKeyS {
        double m_chainage;
        int m_nMet;
        FSAddressC m_address;
    };
    // The element records of the current job by chainage, of one chainage
    // the newest first: one walk, kept while the job's name and the stored
    // records stay as they were, so that a step along the alignment finds its
    // elements without walking them all again.
    const std::vector<ElementKeyS>& elementsByChainage();
    void readHzDirection();
    RoadPosC pointOnCurve(const RoadSegmentC& i_segment, double i_s);
    RoadPosC pointOnSpiral(const RoadSegmentC& i_segment, double i_chainage);

    std::vector<ElementKeyS> m_elements;
    bool m_bElementsKnown = false;
    std::uint32_t m_nElementsChange = 0;
    // As the system value holds it.
    char m_szElementsJob[18] = {};
};
