// The record views of the reference-line and reference-arc program: the
// line, its offsets and result, the arc radius and result and the three
// ways of staking out along an arc. Each is a table of fields
// (dam_rli.cpp) over its record class; the fields follow the display
// order, which is not always the order of the values in the record.
#pragma once

#include "appl/dam/dam_rview.h"
#include "lib_fld/fs_rli.h"

QUARLO_DAM_TABLE_VIEW(DamEvd3RLSDlgC, FSRliLineC, 7555);
QUARLO_DAM_TABLE_VIEW(DamEvd3RLODlgC, FSRliOffsetC, 7570);
QUARLO_DAM_TABLE_VIEW(DamEvd3RLRDlgC, FSRliResultC, 7585);
QUARLO_DAM_TABLE_VIEW(DamRarcRadiusDlgC, FSRarRadiusC, 7730);
QUARLO_DAM_TABLE_VIEW(DamRArcRSLTDlgC, FSRarResultC, 10695);
QUARLO_DAM_TABLE_VIEW(DamRarSTKPTDlgC, FSRarStakePtC, 10710);
QUARLO_DAM_TABLE_VIEW(DamRarSTKARCDlgC, FSRarStakeArcC, 10725);
QUARLO_DAM_TABLE_VIEW(DamRarSTKCHORDDlgC, FSRarStakeChordC, 10740);
QUARLO_DAM_TABLE_VIEW(DamRarSTKANGLEDlgC, FSRarStakeAngleC, 10755);
