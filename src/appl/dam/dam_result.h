// The record views of the station set-up and measuring programs' results:
// free-station, orientation and height-transfer results and residuals, the
// corrections in force, stake-out, area and remote-height results and the
// result points of the measuring programs. Each is a table of fields
// (dam_result.cpp) over its record class.
#pragma once

#include "appl/dam/dam_rview.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_hgt.h"
#include "lib_fld/fs_stn.h"

// Free-station result with the id of its station.
QUARLO_DAM_TABLE_VIEW(DamEvd361DlgC, FSFstResultC, 7350);
// Residuals of a free-station target.
QUARLO_DAM_TABLE_VIEW(DamEvd371DlgC, FSFstResidualC, 7470);
// Orientation with the id of its station.
QUARLO_DAM_TABLE_VIEW(DamEvd362DlgC, FSOrientationResultC, 7370);
// Residuals of an orientation target.
QUARLO_DAM_TABLE_VIEW(DamEvd372DlgC, FSOriResidualC, 7490);
// The corrections in force: EDM, prism, atmosphere and refraction.
QUARLO_DAM_TABLE_VIEW(DamEvd33DlgC, FSCorrectionsC, 7250);
// What was left to stake out, with the id of the stake-out point.
QUARLO_DAM_TABLE_VIEW(DamEvd363DlgC, FSStakeoutResultC, 7390);
// Area and volume.
QUARLO_DAM_TABLE_VIEW(DamEvd364DlgC, FSAreaResultC, 7410);
// Remote height.
QUARLO_DAM_TABLE_VIEW(DamEvd365DlgC, FSRemoteHeightResultC, 7430);
// A result point of a measuring program.
QUARLO_DAM_TABLE_VIEW(DamEvd39DlgC, FSApplResultC, 7540);
// Height-transfer result with the id of its station.
QUARLO_DAM_TABLE_VIEW(DamEvd361HgtDlgC, FSHgtResultC, 7840);
// Residual of a height-transfer target.
QUARLO_DAM_TABLE_VIEW(DamEvd371HgtDlgC, FSHgtResidualC, 7860);
