// The record views of the traverse program: the traverse information, the
// closure with its two precision ratios, the station information, and the
// measurements, reduction results and side shots, each shown with the id of
// the traverse station it was made at.
#pragma once

#include <algorithm>

#include "appl/dam/dam_rview.h"
#include "lib_fld/fs_trv.h"

QUARLO_DAM_TABLE_VIEW(DamTrvInfoDlgC, FSTrvInformationC, 10770);
QUARLO_DAM_TABLE_VIEW(DamTrvCloseResDlgC, FSTrvClosureResultC, 10790);
QUARLO_DAM_TABLE_VIEW(DamTrvStnInfoDlgC, FSTrvStationInfoC, 10813);

// The precision ratio of a traverse: |total length / misclosure|, at most
// 100000000; 0 when either is unset.
double damTrvRatio(double i_dTotalLength, double i_dMisclosure);

// The latest station-information record with the traverse and station
// numbers in the job the data manager browses; false when there is none.
bool damFindTrvStation(const DamApplC* i_pAppl, std::int16_t i_sTrvNo, std::int16_t i_sStnNo,
                       FSTrvStationInfoC& o_station);

// An observation of a traverse with its station, as the views read it.
template <class ObservationT>
struct DamTrvShotS {
    ObservationT m_shot;
    FSTrvStationInfoC m_station;

    bool restore(const FSAddressC& i_address) { return m_shot.restore(i_address); }
};

// A view of traverse observations: blank, title included, while the
// observation's station cannot be found in the job. The browser sends it
// only observations of its measurement types (none: every type).
template <class ObservationT>
class DamTrvShotViewT : public DamTableViewT<DamTrvShotS<ObservationT>> {
    using BaseT = DamTableViewT<DamTrvShotS<ObservationT>>;

protected:
    DamTrvShotViewT(AdgetC::IdT i_layoutId, DamApplC* i_pAppl, UIDescriptionC::TxtIdT i_title,
                    std::span<const DamFieldT<DamTrvShotS<ObservationT>>> i_rows,
                    std::span<const signed char> i_measTypes = {})
        : BaseT(i_layoutId, i_pAppl, i_title, i_rows), m_measTypes(i_measTypes)
    {
    }

    void fillFields(const FSAddressC& i_address) override
    {
        DamTrvShotS<ObservationT> shot;
        if (!QUARLO_ASSERT(shot.restore(i_address)) ||
            !damFindTrvStation(this->m_pAppl, shot.m_shot.getTrvNo(), shot.m_shot.getStnNo(),
                               shot.m_station)) {
            this->blank();
            return;
        }
        QUARLO_ASSERT(m_measTypes.empty() || std::find(m_measTypes.begin(), m_measTypes.end(),
                                                       shot.m_shot.getMeasType()) != m_measTypes.end());
        this->showTitle();
        this->fillFrom(shot);
    }

private:
    std::span<const signed char> m_measTypes;
};

#define QUARLO_DAM_TRV_SHOT_VIEW(NAME, OBSERVATION, LAYOUT) QUARLO_DAM_VIEW(NAME, DamTrvShotViewT<OBSERVATION>, LAYOUT)

// Face readings (measurement types 1 and 2).
QUARLO_DAM_TRV_SHOT_VIEW(DamTrvMeasDlgC, FSTrvMeasC, 10835);
// Station and traverse reduction results (types 3 to 5).
QUARLO_DAM_TRV_SHOT_VIEW(DamTrvMeasResDlgC, FSTrvMeasC, 10860);
QUARLO_DAM_TRV_SHOT_VIEW(DamTrvSideShotMeasDlgC, FSTrvSideShotMeasC, 10885);
