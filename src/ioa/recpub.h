// Record publishers: one per record type that can leave the instrument. Each
// copies the fields of one stored record into data words, in the order of
// its word table, for the output format to lay out. Every publisher answers
// 0 when all its words were written, 10 for a null record, otherwise the
// first failed OS write (the later words are not written).
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib_fld/fs_code.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_cogo.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_hgt.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_rdin.h"
#include "lib_fld/fs_rli.h"
#include "lib_fld/fs_road.h"
#include "lib_fld/fs_stn.h"
#include "lib_fld/fs_trv.h"

// Large enough for any two numbers printed "%.0f", so that a text too long
// for a word fails the OS write instead of being cut.
constexpr std::size_t COMPUTED_TEXT_SIZE = 720;

// Word 51 of a measurement: the ppm and the prism constant (m) in mm as one
// text, "+0012-034"; a ppm that rounds to 0 has no sign of its own.
struct PpmTextS {
    char m_szText[COMPUTED_TEXT_SIZE];
};
PpmTextS ppmAndConstantOf(double i_dPpm, double i_dConstant);

// The job record with the export's record and line counters (words 311, 312).
std::int16_t publishJobWords(FSJobInfoC* i_pRecord, std::uint8_t i_mode, double i_dRecordCounter = 0.0,
                             double i_dLineCounter = 0.0);
std::int16_t publishStationWords(FSStationC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishFstPointWords(FSFstPointC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishFstResultWords(FSFstResultC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishFstResidualWords(FSFstResidualC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishOriTargetWords(FSOriTargetC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishOrientationResultWords(FSOrientationResultC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishOriResidualWords(FSOriResidualC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishCorrectionsWords(FSCorrectionsC* i_pRecord, std::uint8_t i_mode);
// With i_bCoordinates clear the coordinate words 81-83 are written unset.
std::int16_t publishMeasurementWords(FSMeasurementC* i_pRecord, std::uint8_t i_mode, bool i_bCoordinates);
std::int16_t publishCodeAttributesWords(FSCodeAttributesC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishCodeRecordWords(FSCodeC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishCodeExtWords(FSCodeExtC* i_pRecord, std::uint8_t i_mode);
// Words 661 and 41-49 of a code record and the attribute names 642-649
// left without a code: a point's code must not reach the measurements after
// it.
std::int16_t clearCodeWords(std::uint8_t i_mode);
std::int16_t publishStakeoutPointWords(FSStakeoutPointC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishStakeoutResultWords(FSStakeoutResultC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishAreaResultWords(FSAreaResultC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishRemoteHeightResultWords(FSRemoteHeightResultC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishMissingLineResultWords(FSMissingLineResultC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishApplResultWords(FSApplResultC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishRefLinePointWords(FSRefLinePointC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishRliLineWords(FSRliLineC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishRliOffsetWords(FSRliOffsetC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishRarRadiusWords(FSRarRadiusC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishRarResultWords(FSRarResultC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishRarStakePtWords(FSRarStakePtC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishRarStakeArcWords(FSRarStakeArcC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishRarStakeChordWords(FSRarStakeChordC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishRarStakeAngleWords(FSRarStakeAngleC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishRliResultWords(FSRliResultC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishRoadStartChainageWords(FSRoadStartChainageC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishRoadMeasChainageWords(FSRoadMeasChainageC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishRoadStakeParamWords(FSRoadStakeParamC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishRoadStakeResultWords(FSRoadStakeResultC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishRoadCurveWords(FSRoadCurveC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishRoadSpiralWords(FSRoadSpiralC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishCogoInverseWords(FSCogoInverseC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishCogoPointXYWords(FSCogoPointXYC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishCogo2PointXYWords(FSCogo2PointXYC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishCogoDistOffsetWords(FSCogoDistOffsetC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishCogoStakeoutWords(FSCogoStakeoutC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishCogoTraverseInWords(FSCogoTraverseInC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishCogoBrgBrgInWords(FSCogoBrgBrgInC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishCogoBrgDistInWords(FSCogoBrgDistInC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishCogoDistDistInWords(FSCogoDistDistInC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishCogoLineLineInWords(FSCogoLineLineInC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishCogoDistOffsetInWords(FSCogoDistOffsetInC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishCogoSetPtDistOffsetInWords(FSCogoSetPtDistOffsetInC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishCogoExtensionInWords(FSCogoExtensionInC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishHgtPointWords(FSHgtPointC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishHgtResultWords(FSHgtResultC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishHgtResidualWords(FSHgtResidualC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishHiddenPointTargetWords(FSHiddenPointTargetC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishRoadElementWords(FSRoadElementC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishRoadStakeoutResultWords(FSRoadStakeoutResultC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishRoadCrossResultWords(FSRoadCrossResultC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishTrvInformationWords(FSTrvInformationC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishTrvClosureResultWords(FSTrvClosureResultC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishTrvStationInfoWords(FSTrvStationInfoC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishTrvMeasWords(FSTrvMeasC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishTrvSideShotMeasWords(FSTrvSideShotMeasC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishFixedPointWords(FSFixedPointC* i_pRecord, std::uint8_t i_mode);
std::int16_t publishCodeWords(FSCodeListEntryC* i_pRecord, std::uint8_t i_mode);
