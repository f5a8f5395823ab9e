// COGO records: results (types 39 to 43) and the entered data of the tasks
// (44 to 51). Computed points themselves go to the fixed points. Angles are
// radians, distances metres; the texts of the input records are the point
// ids of the task's points in the task's order.
#pragma once

#include "lib_fld/fs_valrec.h"

// Inverse between two points (type 39): the two point ids and the grade as
// formatted text; values 1 to 4 are horizontal distance, slope distance,
// height difference and azimuth.
class FSCogoInverseC : public FSPointListRecordC<3, 4> {
public:
    FSCogoInverseC();
};

// One computed point (type 40): point id, a second text, two coordinates.
class FSCogoPointXYC : public FSPointListRecordC<2, 2> {
public:
    FSCogoPointXYC();
};

// The two solutions of an intersection (type 41): point id, second text and
// E, N (values 1, 2) of the first; point id (text 3) and E, N (values 3, 4)
// of the second.
class FSCogo2PointXYC : public FSPointListRecordC<3, 4> {
public:
    FSCogo2PointXYC();
};

// The result of a distance-offset task (type 42).
class FSCogoDistOffsetC : public FSPointValuesRecordC<4> {
public:
    FSCogoDistOffsetC();
};

// The result of a COGO stake-out (type 43).
class FSCogoStakeoutC : public FSPointValuesRecordC<5> {
public:
    FSCogoStakeoutC();
};

// The entered data of a COGO traverse (type 44): start point; values 1 to 3
// are bearing, horizontal distance and offset.
class FSCogoTraverseInC : public FSPointValuesRecordC<3> {
public:
    FSCogoTraverseInC();
};

// Two points and two entered quantities: the input of the bearing-bearing,
// bearing-distance, distance-distance and set-point-by-distance-offset
// tasks, told apart only by their type.
class FSCogoTwoPointInC : public FSPointListRecordC<2, 2> {
protected:
    explicit FSCogoTwoPointInC(std::uint8_t i_nType);
};

// Bearing-bearing intersection (type 45).
class FSCogoBrgBrgInC : public FSCogoTwoPointInC {
public:
    FSCogoBrgBrgInC();
};

// Bearing-distance intersection (type 46).
class FSCogoBrgDistInC : public FSCogoTwoPointInC {
public:
    FSCogoBrgDistInC();
};

// Distance-distance intersection (type 47).
class FSCogoDistDistInC : public FSCogoTwoPointInC {
public:
    FSCogoDistDistInC();
};

// Four-point (line-line) intersection (type 48): four point ids, no value.
class FSCogoLineLineInC : public FSPointListRecordC<4, 0> {
public:
    FSCogoLineLineInC();
};

// Distance-offset task (type 49): three point ids.
class FSCogoDistOffsetInC : public FSPointListRecordC<3, 0> {
public:
    FSCogoDistOffsetInC();
};

// Set point by distance and offset (type 50).
class FSCogoSetPtDistOffsetInC : public FSCogoTwoPointInC {
public:
    FSCogoSetPtDistOffsetInC();
};

// Extension (type 51): three point ids and one value.
class FSCogoExtensionInC : public FSPointListRecordC<3, 1> {
public:
    FSCogoExtensionInC();
};
