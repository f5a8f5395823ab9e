// Reference line and arc records (types 23 to 32): base points, line and arc
// definitions, points measured or staked out against them, and results.
#pragma once

#include "lib_fld/fs_valrec.h"

// A base point of a reference line or arc with its coordinates (type 23).
class FSRefLinePointC : public FSValueRecordC {
public:
    FSRefLinePointC();

    const char* getPtId() const { return text<1>(); }
    double getValue1() const { return value<1>(); }
    double getValue2() const { return value<2>(); }
    double getValue3() const { return value<3>(); }
    void setPtId(const char* i_pPtId) { setText<1>(i_pPtId); }
    void setValue1(double i_dEast) { setValue<1>(i_dEast); }
    void setValue2(double i_dNorth) { setValue<2>(i_dNorth); }
    void setValue3(double i_dHeight) { setValue<3>(i_dHeight); }
};

// The definition of a reference line (type 24).
class FSRliLineC : public FSValueRecordC {
public:
    FSRliLineC();

    double getValue1() const { return value<1>(); }
    double getValue2() const { return value<2>(); }
    double getValue3() const { return value<3>(); }
    double getValue4() const { return value<4>(); }
    void setValue1(double i_dValue) { setValue<1>(i_dValue); }
    void setValue2(double i_dValue) { setValue<2>(i_dValue); }
    void setValue3(double i_dValue) { setValue<3>(i_dValue); }
    void setValue4(double i_dValue) { setValue<4>(i_dValue); }
};

// A point measured against a reference line (type 25).
class FSRliOffsetC : public FSValueRecordC {
public:
    FSRliOffsetC();

    const char* getPtId() const { return text<1>(); }
    double getValue1() const { return value<1>(); }
    double getValue2() const { return value<2>(); }
    double getValue3() const { return value<3>(); }
    void setPtId(const char* i_pPtId) { setText<1>(i_pPtId); }
    void setValue1(double i_dValue) { setValue<1>(i_dValue); }
    void setValue2(double i_dValue) { setValue<2>(i_dValue); }
    void setValue3(double i_dValue) { setValue<3>(i_dValue); }
};

// The radius of a reference arc (type 26).
class FSRarRadiusC : public FSValueRecordC {
public:
    FSRarRadiusC();

    double getValue1() const { return value<1>(); }
    void setValue1(double i_dRadius) { setValue<1>(i_dRadius); }
};

// The points of a reference arc and one value (type 27).
class FSRarResultC : public FSValueRecordC {
public:
    FSRarResultC();

    const char* getPtId1() const { return text<1>(); }
    const char* getText2() const { return text<2>(); }
    const char* getText3() const { return text<3>(); }
    double getValue1() const { return value<1>(); }
    void setPtId1(const char* i_pPtId) { setText<1>(i_pPtId); }
    void setText2(const char* i_pText) { setText<2>(i_pText); }
    void setText3(const char* i_pText) { setText<3>(i_pText); }
    void setValue1(double i_dValue) { setValue<1>(i_dValue); }
};

// A stake-out relative to an arc by a point (type 28).
class FSRarStakePtC : public FSValueRecordC {
public:
    FSRarStakePtC();

    const char* getPtId() const { return text<1>(); }
    double getValue1() const { return value<1>(); }
    double getValue2() const { return value<2>(); }
    double getValue3() const { return value<3>(); }
    void setPtId(const char* i_pPtId) { setText<1>(i_pPtId); }
    void setValue1(double i_dValue) { setValue<1>(i_dValue); }
    void setValue2(double i_dValue) { setValue<2>(i_dValue); }
    void setValue3(double i_dValue) { setValue<3>(i_dValue); }
};

// What the stake-outs relative to an arc by arc length, chord and angle
// record; the three differ only in their type.
class FSRarStakeC : public FSValueRecordC {
public:
    const char* getPtId1() const { return text<1>(); }
    const char* getText2() const { return text<2>(); }
    double getValue1() const { return value<1>(); }
    double getValue2() const { return value<2>(); }
    double getValue3() const { return value<3>(); }
    void setPtId1(const char* i_pPtId) { setText<1>(i_pPtId); }
    void setText2(const char* i_pText) { setText<2>(i_pText); }
    void setValue1(double i_dValue) { setValue<1>(i_dValue); }
    void setValue2(double i_dValue) { setValue<2>(i_dValue); }
    void setValue3(double i_dValue) { setValue<3>(i_dValue); }

protected:
    explicit FSRarStakeC(std::uint8_t i_nType);
};

// By arc length (type 29).
class FSRarStakeArcC : public FSRarStakeC {
public:
    FSRarStakeArcC();
};

// By chord (type 30).
class FSRarStakeChordC : public FSRarStakeC {
public:
    FSRarStakeChordC();
};

// By angle (type 31).
class FSRarStakeAngleC : public FSRarStakeC {
public:
    FSRarStakeAngleC();
};

// The result of a measurement or stake-out against a line or arc (type 32).
class FSRliResultC : public FSValueRecordC {
public:
    FSRliResultC();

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
