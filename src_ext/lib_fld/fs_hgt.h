// The remaining record types of the job format: height transfer (61 to 63),
// the hidden-point target (64), and the reserved types 52 to 60, which no
// program writes but which are read like every other type.
#pragma once

#include "lib_fld/fs_stn.h"
#include "lib_fld/fs_valrec.h"

// A known point used by the height transfer (type 61); laid out as the
// free-station point.
class FSHgtPointC : public FSKnownPointC {
public:
    FSHgtPointC();
};

// The result of a height transfer (type 62).
class FSHgtResultC : public FSValueRecordC {
public:
    FSHgtResultC();

    double getValue1() const { return value<1>(); }
    // The computed station height minus the one in use when it was written.
    double getValue2() const { return value<2>(); }
    void setValue1(double i_dValue) { setValue<1>(i_dValue); }
    void setValue2(double i_dValue) { setValue<2>(i_dValue); }

    FSAddressC getStationRecId() { return getRelatedRecId(FS_STATION); }
};

// The residual of one height-transfer target (type 63).
class FSHgtResidualC : public FSValueRecordC {
public:
    FSHgtResidualC();

    double getValue1() const { return value<1>(); }
    double getValue2() const { return value<2>(); }
    const char* getPtId() const { return text<1>(); }
    void setValue1(double i_dValue) { setValue<1>(i_dValue); }
    void setValue2(double i_dResidual) { setValue<2>(i_dResidual); }
    void setPtId(const char* i_pPtId) { setText<1>(i_pPtId); }
};

// A hidden point computed by the hidden-point program (type 64).
class FSHiddenPointTargetC : public FSValueRecordC {
public:
    FSHiddenPointTargetC();

    const char* getPtId() const { return text<1>(); }
    const char* getText2() const { return text<2>(); }
    double getEast() const { return value<1>(); }
    double getNorth() const { return value<2>(); }
    double getHeight() const { return value<3>(); }
    void setPtId(const char* i_pPtId) { setText<1>(i_pPtId); }
    void setText2(const char* i_pText) { setText<2>(i_pText); }
    void setEast(double i_dEast) { setValue<1>(i_dEast); }
    void setNorth(double i_dNorth) { setValue<2>(i_dNorth); }
    void setHeight(double i_dHeight) { setValue<3>(i_dHeight); }
};

// Reserved layout A (types 52, 55, 58): two shorts, two values.
class FSReservedAC : public FSValueRecordC {
public:
    void setShort1(std::int16_t i_sValue) { setShortValue<1>(i_sValue); }
    void setShort2(std::int16_t i_sValue) { setShortValue<2>(i_sValue); }
    void setValue1(double i_dValue) { setValue<1>(i_dValue); }
    void setValue2(double i_dValue) { setValue<2>(i_dValue); }

protected:
    explicit FSReservedAC(std::uint8_t i_nType);
};

// Reserved layout B (types 53, 56, 59): two shorts, three texts, three values.
class FSReservedBC : public FSValueRecordC {
public:
    void setShort1(std::int16_t i_sValue) { setShortValue<1>(i_sValue); }
    void setShort2(std::int16_t i_sValue) { setShortValue<2>(i_sValue); }
    void setText1(const char* i_pText) { setText<1>(i_pText); }
    void setText2(const char* i_pText) { setText<2>(i_pText); }
    void setText3(const char* i_pText) { setText<3>(i_pText); }
    void setValue1(double i_dValue) { setValue<1>(i_dValue); }
    void setValue2(double i_dValue) { setValue<2>(i_dValue); }
    void setValue3(double i_dValue) { setValue<3>(i_dValue); }

protected:
    explicit FSReservedBC(std::uint8_t i_nType);
};

// Reserved layout C (types 54, 57, 60): two shorts, a text, two values.
class FSReservedCC : public FSValueRecordC {
public:
    void setShort1(std::int16_t i_sValue) { setShortValue<1>(i_sValue); }
    void setShort2(std::int16_t i_sValue) { setShortValue<2>(i_sValue); }
    void setText1(const char* i_pText) { setText<1>(i_pText); }
    void setValue1(double i_dValue) { setValue<1>(i_dValue); }
    void setValue2(double i_dValue) { setValue<2>(i_dValue); }

protected:
    explicit FSReservedCC(std::uint8_t i_nType);
};

class FSReserved52C : public FSReservedAC {
public:
    FSReserved52C();
};

class FSReserved53C : public FSReservedBC {
public:
    FSReserved53C();
};

class FSReserved54C : public FSReservedCC {
public:
    FSReserved54C();
};

class FSReserved55C : public FSReservedAC {
public:
    FSReserved55C();
};

class FSReserved56C : public FSReservedBC {
public:
    FSReserved56C();
};

class FSReserved57C : public FSReservedCC {
public:
    FSReserved57C();
};

class FSReserved58C : public FSReservedAC {
public:
    FSReserved58C();
};

class FSReserved59C : public FSReservedBC {
public:
    FSReserved59C();
};

class FSReserved60C : public FSReservedCC {
public:
    FSReserved60C();
};
