// Reference line and arc records (types 23 to 32): base points, line and arc
// definitions, points measured or staked out against them, and results.
#pragma once

#include "lib_fld/fs_valrec.h"

// A base point of a reference line or arc with its coordinates (type 23):
// values 1 to 3 are E, N and H.
class FSRefLinePointC : public FSPointValuesRecordC<3> {
public:
    FSRefLinePointC();
};

// The definition of a reference line (type 24).
class FSRliLineC : public FSValuesRecordC<4> {
public:
    FSRliLineC();
};

// A point measured against a reference line (type 25).
class FSRliOffsetC : public FSPointValuesRecordC<3> {
public:
    FSRliOffsetC();
};

// The radius of a reference arc (type 26), value 1.
class FSRarRadiusC : public FSValuesRecordC<1> {
public:
    FSRarRadiusC();
};

// The points of a reference arc and one value (type 27).
class FSRarResultC : public FSPointListRecordC<3, 1> {
public:
    FSRarResultC();
};

// A stake-out relative to an arc by a point (type 28).
class FSRarStakePtC : public FSPointValuesRecordC<3> {
public:
    FSRarStakePtC();
};

// What the stake-outs relative to an arc by arc length, chord and angle
// record; the three differ only in their type.
class FSRarStakeC : public FSPointListRecordC<2, 3> {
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
class FSRliResultC : public FSPointValuesRecordC<4> {
public:
    FSRliResultC();
};
