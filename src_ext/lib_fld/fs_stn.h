// Station set-up records besides the station (2) and the orientation (7):
// the known points, result and residuals of a free station (3 to 5) and the
// back-sight target and residuals of an orientation (6, 8).
#pragma once

#include "lib_fld/fs_valrec.h"

// A known point with two texts of its own and its coordinates: the target of
// a free station (3) or of a height transfer (61).
class FSKnownPointC : public FSValueRecordC {
public:
    const char* getPtId() const { return text<1>(); }
    const char* getText2() const { return text<2>(); }
    const char* getText3() const { return text<3>(); }
    double getEast() const { return value<1>(); }
    double getNorth() const { return value<2>(); }
    double getHeight() const { return value<3>(); }

    void setPtId(const char* i_pPtId) { setText<1>(i_pPtId); }
    // The setters of the second and third text are numbered from the first.
    void setText1(const char* i_pText) { setText<2>(i_pText); }
    void setText2(const char* i_pText) { setText<3>(i_pText); }
    void setEast(double i_dEast) { setValue<1>(i_dEast); }
    void setNorth(double i_dNorth) { setValue<2>(i_dNorth); }
    void setHeight(double i_dHeight) { setValue<3>(i_dHeight); }

protected:
    explicit FSKnownPointC(std::uint8_t i_nType);
};

// A known point used by the free station (type 3).
class FSFstPointC : public FSKnownPointC {
public:
    FSFstPointC();
};

// The result values of a free station (type 4).
class FSFstResultC : public FSValueRecordC {
public:
    FSFstResultC();

    double getValue1() const { return value<1>(); }
    double getValue2() const { return value<2>(); }
    double getValue3() const { return value<3>(); }
    double getValue4() const { return value<4>(); }
    void setValue1(double i_dValue) { setValue<1>(i_dValue); }
    void setValue2(double i_dValue) { setValue<2>(i_dValue); }
    void setValue3(double i_dValue) { setValue<3>(i_dValue); }
    void setValue4(double i_dValue) { setValue<4>(i_dValue); }

    FSAddressC getStationRecId() { return getRelatedRecId(FS_STATION); }
};

// The residuals of one free-station target (type 5).
class FSFstResidualC : public FSValueRecordC {
public:
    FSFstResidualC();

    double getValue1() const { return value<1>(); }
    double getValue2() const { return value<2>(); }
    double getValue3() const { return value<3>(); }
    double getValue4() const { return value<4>(); }
    double getValue5() const { return value<5>(); }
    double getValue6() const { return value<6>(); }
    const char* getPtId() const { return text<1>(); }
    void setValue1(double i_dValue) { setValue<1>(i_dValue); }
    void setValue2(double i_dValue) { setValue<2>(i_dValue); }
    void setValue3(double i_dValue) { setValue<3>(i_dValue); }
    void setValue4(double i_dValue) { setValue<4>(i_dValue); }
    void setValue5(double i_dValue) { setValue<5>(i_dValue); }
    void setValue6(double i_dValue) { setValue<6>(i_dValue); }
    void setPtId(const char* i_pPtId) { setText<1>(i_pPtId); }
};

// The back sight of an orientation (type 6).
class FSOriTargetC : public FSValueRecordC {
public:
    FSOriTargetC();

    const char* getPtId() const { return text<1>(); }
    const char* getText2() const { return text<2>(); }
    double getEast() const { return value<1>(); }
    double getNorth() const { return value<2>(); }
    double getHeight() const { return value<3>(); }
    void setPtId(const char* i_pPtId) { setText<1>(i_pPtId); }
    void setCode(const char* i_pCode) { setText<2>(i_pCode); }
    void setEast(double i_dEast) { setValue<1>(i_dEast); }
    void setNorth(double i_dNorth) { setValue<2>(i_dNorth); }
    void setHeight(double i_dHeight) { setValue<3>(i_dHeight); }
};

// The residuals of one orientation target (type 8).
class FSOriResidualC : public FSValueRecordC {
public:
    FSOriResidualC();

    const char* getPtId() const { return text<1>(); }
    double getValue1() const { return value<1>(); }
    double getValue2() const { return value<2>(); }
    double getValue3() const { return value<3>(); }
    void setPtId(const char* i_pPtId) { setText<1>(i_pPtId); }
    void setValue1(double i_dValue) { setValue<1>(i_dValue); }
    void setValue2(double i_dValue) { setValue<2>(i_dValue); }
    void setValue3(double i_dValue) { setValue<3>(i_dValue); }
};
