// Station set-up records besides the station (2) and the orientation (7):
// the known points, result and residuals of a free station (3 to 5) and the
// back-sight target and residuals of an orientation (6, 8).
#pragma once

#include "lib_fld/fs_valrec.h"

// A known point with two texts of its own and its coordinates: the target of
// a free station (3) or of a height transfer (61).
class FSKnownPointC : public FSCoordPointRecordC {
public:
    const char* getText2() const { return text<2>(); }
    const char* getText3() const { return text<3>(); }
    // The setters of the second and third text are numbered from the first.
    void setText1(const char* i_pText) { setText<2>(i_pText); }
    void setText2(const char* i_pText) { setText<3>(i_pText); }

protected:
    explicit FSKnownPointC(std::uint8_t i_nType);
};

// A known point used by the free station (type 3).
class FSFstPointC : public FSKnownPointC {
public:
    FSFstPointC();
};

// The result values of a free station (type 4).
class FSFstResultC : public FSValuesRecordC<4> {
public:
    FSFstResultC();

    FSAddressC getStationRecId() { return getRelatedRecId(FS_STATION); }
};

// The residuals of one free-station target (type 5).
class FSFstResidualC : public FSPointValuesRecordC<6> {
public:
    FSFstResidualC();
};

// The back sight of an orientation (type 6), with the code of the point.
class FSOriTargetC : public FSCoordPointRecordC {
public:
    FSOriTargetC();

    const char* getText2() const { return text<2>(); }
    void setCode(const char* i_pCode) { setText<2>(i_pCode); }
};

// The residuals of one orientation target (type 8).
class FSOriResidualC : public FSPointValuesRecordC<3> {
public:
    FSOriResidualC();
};
