// Road entries and results of types 33 to 38. This system's road program
// keeps its data in types 65 to 67 instead; these stay part of the job format
// so that jobs holding them are read, shown and sent like any other.
// Chainages and offsets are metres.
#pragma once

#include "lib_fld/fs_valrec.h"

// The chainage of the start point as entered (type 33), and two texts.
class FSRoadStartChainageC : public FSTextValuesRecordC<2, 0> {
public:
    FSRoadStartChainageC();

    double getChainage() const { return value<1>(); }
    void setChainage(double i_dChainage) { setValue<1>(i_dChainage); }
};

// A chainage (value 1) and values 2 to 5: what a measured chainage and the
// entered stake-out parameters share.
class FSRoadChainageValuesC : public FSValueRecordC {
public:
    double getChainage() const { return value<1>(); }
    double getValue2() const { return value<2>(); }
    double getValue3() const { return value<3>(); }
    double getValue4() const { return value<4>(); }
    double getValue5() const { return value<5>(); }
    void setChainage(double i_dChainage) { setValue<1>(i_dChainage); }
    void setValue2(double i_dValue) { setValue<2>(i_dValue); }
    void setValue3(double i_dValue) { setValue<3>(i_dValue); }
    void setValue4(double i_dValue) { setValue<4>(i_dValue); }
    void setValue5(double i_dValue) { setValue<5>(i_dValue); }

protected:
    using FSValueRecordC::FSValueRecordC;
};

// A measured point with its chainage and offset (type 34).
class FSRoadMeasChainageC : public FSRoadChainageValuesC {
public:
    FSRoadMeasChainageC();

    const char* getPtId() const { return text<1>(); }
    void setPtId(const char* i_pPtId) { setText<1>(i_pPtId); }
};

// Entered stake-out parameters (type 35).
class FSRoadStakeParamC : public FSRoadChainageValuesC {
public:
    FSRoadStakeParamC();
};

// A road stake-out result (type 36); values 2 and 3 are written but not read.
class FSRoadStakeResultC : public FSValueRecordC {
public:
    FSRoadStakeResultC();

    const char* getPtId() const { return text<1>(); }
    double getValue1() const { return value<1>(); }
    double getValue2() const { return value<2>(); }
    double getValue3() const { return value<3>(); }
    double getValue4() const { return value<4>(); }
    double getValue5() const { return value<5>(); }
    double getValue6() const { return value<6>(); }
    void setPtId(const char* i_pPtId) { setText<1>(i_pPtId); }
    void setValue1(double i_dValue) { setValue<1>(i_dValue); }
    void setValue2(double i_dValue) { setValue<2>(i_dValue); }
    void setValue3(double i_dValue) { setValue<3>(i_dValue); }
    void setValue4(double i_dValue) { setValue<4>(i_dValue); }
    void setValue5(double i_dValue) { setValue<5>(i_dValue); }
    void setValue6(double i_dValue) { setValue<6>(i_dValue); }
};

// Entered curve parameters (type 37).
class FSRoadCurveC : public FSTextValuesRecordC<1, 1> {
public:
    FSRoadCurveC();
};

// Entered spiral parameters (type 38).
class FSRoadSpiralC : public FSTextValuesRecordC<1, 3> {
public:
    FSRoadSpiralC();
};
