// COGO records: results (types 39 to 43) and the entered data of the tasks
// (44 to 51). Computed points themselves go to the fixed points. Angles are
// radians, distances metres; the texts of the input records are the point
// ids of the task's points in the task's order.
#pragma once

#include "lib_fld/fs_valrec.h"

// Inverse between two points (type 39): horizontal distance, slope distance,
// height difference and azimuth, and the grade as formatted text.
class FSCogoInverseC : public FSValueRecordC {
public:
    FSCogoInverseC();

    const char* getPtId1() const { return text<1>(); }
    const char* getText2() const { return text<2>(); }
    const char* getText3() const { return text<3>(); }
    double getValue1() const { return value<1>(); }
    double getValue2() const { return value<2>(); }
    double getValue3() const { return value<3>(); }
    double getValue4() const { return value<4>(); }
    void setPtId1(const char* i_pPtId) { setText<1>(i_pPtId); }
    void setText2(const char* i_pPtId) { setText<2>(i_pPtId); }
    void setText3(const char* i_pGrade) { setText<3>(i_pGrade); }
    void setValue1(double i_dHorizDist) { setValue<1>(i_dHorizDist); }
    void setValue2(double i_dSlopeDist) { setValue<2>(i_dSlopeDist); }
    void setValue3(double i_dHeightDiff) { setValue<3>(i_dHeightDiff); }
    void setValue4(double i_dAzimuth) { setValue<4>(i_dAzimuth); }
};

// One computed point (type 40).
class FSCogoPointXYC : public FSValueRecordC {
public:
    FSCogoPointXYC();

    const char* getText2() const { return text<2>(); }
    const char* getPtId1() const { return text<1>(); }
    double getValue1() const { return value<1>(); }
    double getValue2() const { return value<2>(); }
    void setText2(const char* i_pText) { setText<2>(i_pText); }
    void setPtId1(const char* i_pPtId) { setText<1>(i_pPtId); }
    void setValue1(double i_dValue) { setValue<1>(i_dValue); }
    void setValue2(double i_dValue) { setValue<2>(i_dValue); }
};

// The two solutions of an intersection (type 41).
class FSCogo2PointXYC : public FSValueRecordC {
public:
    FSCogo2PointXYC();

    const char* getPtId1() const { return text<1>(); }
    const char* getText2() const { return text<2>(); }
    const char* getText3() const { return text<3>(); }
    double getValue1() const { return value<1>(); }
    double getValue2() const { return value<2>(); }
    double getValue3() const { return value<3>(); }
    double getValue4() const { return value<4>(); }
    void setPtId1(const char* i_pPtId) { setText<1>(i_pPtId); }
    void setText2(const char* i_pText) { setText<2>(i_pText); }
    void setText3(const char* i_pPtId) { setText<3>(i_pPtId); }
    void setValue1(double i_dEast) { setValue<1>(i_dEast); }
    void setValue2(double i_dNorth) { setValue<2>(i_dNorth); }
    void setValue3(double i_dEast) { setValue<3>(i_dEast); }
    void setValue4(double i_dNorth) { setValue<4>(i_dNorth); }
};

// The result of a distance-offset task (type 42).
class FSCogoDistOffsetC : public FSValueRecordC {
public:
    FSCogoDistOffsetC();

    const char* getPtId() const { return text<1>(); }
    double getValue1() const { return value<1>(); }
    double getValue2() const { return value<2>(); }
    double getValue3() const { return value<3>(); }
    double getValue4() const { return value<4>(); }
    void setPtId(const char* i_pPtId) { setText<1>(i_pPtId); }
    void setValue1(double i_dValue) { setValue<1>(i_dValue); }
    void setValue2(double i_dValue) { setValue<2>(i_dValue); }
    void setValue3(double i_dValue) { setValue<3>(i_dValue); }
    void setValue4(double i_dValue) { setValue<4>(i_dValue); }
};

// The result of a COGO stake-out (type 43).
class FSCogoStakeoutC : public FSValueRecordC {
public:
    FSCogoStakeoutC();

    const char* getPtId() const { return text<1>(); }
    double getValue1() const { return value<1>(); }
    double getValue2() const { return value<2>(); }
    double getValue3() const { return value<3>(); }
    double getValue4() const { return value<4>(); }
    double getValue5() const { return value<5>(); }
    void setPtId(const char* i_pPtId) { setText<1>(i_pPtId); }
    void setValue1(double i_dValue) { setValue<1>(i_dValue); }
    void setValue2(double i_dValue) { setValue<2>(i_dValue); }
    void setValue3(double i_dValue) { setValue<3>(i_dValue); }
    void setValue4(double i_dValue) { setValue<4>(i_dValue); }
    void setValue5(double i_dValue) { setValue<5>(i_dValue); }
};

// The entered data of a COGO traverse (type 44): start point, bearing,
// horizontal distance and offset.
class FSCogoTraverseInC : public FSValueRecordC {
public:
    FSCogoTraverseInC();

    const char* getPtId() const { return text<1>(); }
    double getValue1() const { return value<1>(); }
    double getValue2() const { return value<2>(); }
    double getValue3() const { return value<3>(); }
    void setPtId(const char* i_pPtId) { setText<1>(i_pPtId); }
    void setValue1(double i_dBearing) { setValue<1>(i_dBearing); }
    void setValue2(double i_dHorizDist) { setValue<2>(i_dHorizDist); }
    void setValue3(double i_dOffset) { setValue<3>(i_dOffset); }
};

// Two points and two entered quantities: the input of the bearing-bearing,
// bearing-distance, distance-distance and set-point-by-distance-offset
// tasks, told apart only by their type.
class FSCogoTwoPointInC : public FSValueRecordC {
public:
    const char* getPtId1() const { return text<1>(); }
    const char* getText2() const { return text<2>(); }
    double getValue1() const { return value<1>(); }
    double getValue2() const { return value<2>(); }
    void setPtId1(const char* i_pPtId) { setText<1>(i_pPtId); }
    void setText2(const char* i_pPtId) { setText<2>(i_pPtId); }
    void setValue1(double i_dValue) { setValue<1>(i_dValue); }
    void setValue2(double i_dValue) { setValue<2>(i_dValue); }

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
class FSCogoLineLineInC : public FSValueRecordC {
public:
    FSCogoLineLineInC();

    const char* getPtId1() const { return text<1>(); }
    const char* getText2() const { return text<2>(); }
    const char* getText3() const { return text<3>(); }
    const char* getText4() const { return text<4>(); }
    void setPtId1(const char* i_pPtId) { setText<1>(i_pPtId); }
    void setText2(const char* i_pPtId) { setText<2>(i_pPtId); }
    void setText3(const char* i_pPtId) { setText<3>(i_pPtId); }
    void setText4(const char* i_pPtId) { setText<4>(i_pPtId); }
};

// Distance-offset task (type 49): three point ids.
class FSCogoDistOffsetInC : public FSValueRecordC {
public:
    FSCogoDistOffsetInC();

    const char* getPtId1() const { return text<1>(); }
    const char* getText2() const { return text<2>(); }
    const char* getText3() const { return text<3>(); }
    void setPtId1(const char* i_pPtId) { setText<1>(i_pPtId); }
    void setText2(const char* i_pPtId) { setText<2>(i_pPtId); }
    void setText3(const char* i_pPtId) { setText<3>(i_pPtId); }
};

// Set point by distance and offset (type 50).
class FSCogoSetPtDistOffsetInC : public FSCogoTwoPointInC {
public:
    FSCogoSetPtDistOffsetInC();
};

// Extension (type 51): three point ids and one value.
class FSCogoExtensionInC : public FSValueRecordC {
public:
    FSCogoExtensionInC();

    const char* getPtId1() const { return text<1>(); }
    const char* getText2() const { return text<2>(); }
    const char* getText3() const { return text<3>(); }
    double getValue1() const { return value<1>(); }
    void setPtId1(const char* i_pPtId) { setText<1>(i_pPtId); }
    void setText2(const char* i_pPtId) { setText<2>(i_pPtId); }
    void setText3(const char* i_pPtId) { setText<3>(i_pPtId); }
    void setValue1(double i_dValue) { setValue<1>(i_dValue); }
};
