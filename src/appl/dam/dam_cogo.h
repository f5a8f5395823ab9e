// The record views of the road entry and result records and of the COGO
// results and inputs. Each is a table of fields (dam_cogo.cpp) over its
// record class, every text in a plain string field; the fields follow the
// display order, which is not always the order of the values in the record.
#pragma once

#include "appl/dam/dam_rview.h"
#include "lib_fld/fs_cogo.h"
#include "lib_fld/fs_rdin.h"

QUARLO_DAM_TABLE_VIEW(DamRoadChainEnterDlgC, FSRoadStartChainageC, 10419);
QUARLO_DAM_TABLE_VIEW(DamRoadMerEnterDlgC, FSRoadMeasChainageC, 10431);
QUARLO_DAM_TABLE_VIEW(DamRoadStakeEnterDlgC, FSRoadStakeParamC, 10446);
QUARLO_DAM_TABLE_VIEW(DamRoadStakeResultDlgC, FSRoadStakeResultC, 10460);
QUARLO_DAM_TABLE_VIEW(DamRoadCurveEnterDlgC, FSRoadCurveC, 10476);
QUARLO_DAM_TABLE_VIEW(DamRoadSpiralEnterDlgC, FSRoadSpiralC, 10487);
QUARLO_DAM_TABLE_VIEW(DamCOGOInvDlgC, FSCogoInverseC, 10500);
QUARLO_DAM_TABLE_VIEW(DamCOGOXYDlgC, FSCogoPointXYC, 10516);
QUARLO_DAM_TABLE_VIEW(DamCOGOXXYYDlgC, FSCogo2PointXYC, 10530);
QUARLO_DAM_TABLE_VIEW(DamCOGODODlgC, FSCogoDistOffsetC, 10546);
QUARLO_DAM_TABLE_VIEW(DamCOGOStoDlgC, FSCogoStakeoutC, 10560);
QUARLO_DAM_TABLE_VIEW(DamTraEntDlgC, FSCogoTraverseInC, 10575);
QUARLO_DAM_TABLE_VIEW(DamBBEntDlgC, FSCogoBrgBrgInC, 10590);
QUARLO_DAM_TABLE_VIEW(DamBDEntDlgC, FSCogoBrgDistInC, 10605);
QUARLO_DAM_TABLE_VIEW(DamDDEntDlgC, FSCogoDistDistInC, 10620);
QUARLO_DAM_TABLE_VIEW(DamFPEntDlgC, FSCogoLineLineInC, 10635);
QUARLO_DAM_TABLE_VIEW(DamDOEntDlgC, FSCogoDistOffsetInC, 10650);
QUARLO_DAM_TABLE_VIEW(DamSPDOEntDlgC, FSCogoSetPtDistOffsetInC, 10665);
QUARLO_DAM_TABLE_VIEW(DamExtenEntDlgC, FSCogoExtensionInC, 10680);
