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

// The result of a height transfer (type 62). Value 2 is the computed station
// height minus the one in use when it was written.
class FSHgtResultC : public FSValuesRecordC<2> {
public:
    FSHgtResultC();

    FSAddressC getStationRecId() { return getRelatedRecId(FS_STATION); }
};

// The residual of one height-transfer target (type 63).
class FSHgtResidualC : public FSPointValuesRecordC<2> {
public:
    FSHgtResidualC();
};

// A hidden point computed by the hidden-point program (type 64).
class FSHiddenPointTargetC : public FSCoordPointRecordC {
public:
    FSHiddenPointTargetC();

    const char* getText2() const { return text<2>(); }
    void setText2(const char* i_pText) { setText<2>(i_pText); }
};

// What the three reserved layouts share: two shorts and two values, set only.
class FSReservedC : public FSValueRecordC {
public:
    void setShort1(std::int16_t i_sValue) { setShortValue<1>(i_sValue); }
    void setShort2(std::int16_t i_sValue) { setShortValue<2>(i_sValue); }
    void setValue1(double i_dValue) { setValue<1>(i_dValue); }
    void setValue2(double i_dValue) { setValue<2>(i_dValue); }

protected:
    using FSValueRecordC::FSValueRecordC;
};

// Reserved layout A (types 52, 55, 58): two shorts, two values.
class FSReservedAC : public FSReservedC {
protected:
    explicit FSReservedAC(std::uint8_t i_nType);
};

// Reserved layout B (types 53, 56, 59): two shorts, three texts, three values.
class FSReservedBC : public FSReservedC {
public:
    void setText1(const char* i_pText) { setText<1>(i_pText); }
    void setText2(const char* i_pText) { setText<2>(i_pText); }
    void setText3(const char* i_pText) { setText<3>(i_pText); }
    void setValue3(double i_dValue) { setValue<3>(i_dValue); }

protected:
    explicit FSReservedBC(std::uint8_t i_nType);
};

// Reserved layout C (types 54, 57, 60): two shorts, a text, two values.
class FSReservedCC : public FSReservedC {
public:
    void setText1(const char* i_pText) { setText<1>(i_pText); }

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
