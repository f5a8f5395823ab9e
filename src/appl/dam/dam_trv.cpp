/*
 * Describes the traverse record views as constant tables of rows, built from record getters and
 * small functions that derive a value or text. The constructors at the end pass each table and a
 * title id to the base view, and two of them add the measurement types they expect. Rows of an
 * observation read a pair of observation and station. For that reason fillFields first restores
 * the observation, then calls damFindTrvStation with its numbers, and fills the rows when both
 * have succeeded.
 */
#include "appl/dam/dam_trv.h"

#include <cmath>

#include "appl/dam/dam_appl.h"
#include "lib_mmi/rstring.h"

namespace {

// Caps the result of damTrvRatio and is also given to the number format of both ratio rows, so the
// two uses have to change together.
constexpr double MAX_RATIO = 100000000.0;

// Serves twice: as the text of the kind row and as the title of the side-shot view.
constexpr UIDescriptionC::TxtIdT TXT_SIDE_SHOT = 7947;
constexpr UIDescriptionC::TxtIdT TXT_TRAVERSE_RESULT = 7948;
constexpr UIDescriptionC::TxtIdT TXT_STATION_RESULT = 7949;
constexpr UIDescriptionC::TxtIdT TXT_FACE_1 = 7950;
constexpr UIDescriptionC::TxtIdT TXT_FACE_2 = 7951;

// The lowest type that isReduction in the browser table accepts. It has no text of its own in the
// kind row.
constexpr signed char MEAS_REDUCED = 3;

// Only the unset value itself counts as unset here (a NaN does not).
bool differsFromUnset(double i_value)
{
    return i_value != HUGE_VAL;
}

// The getter is a template argument, so each instance is a plain function whose address can stand
// in the constexpr table.
template <auto POINT>
WStringC pointIdOf(FSTrvInformationC& i_record)
{
    WStringC text;
    text.format("%s", (i_record.*POINT)().getPtId());
    return text;
}

using Info = DamFieldsT<FSTrvInformationC>;
constexpr DamFieldT<FSTrvInformationC> INFO[] = {
    Info::string<&FSTrvInformationC::getTrvId>(),
    Info::string<&FSTrvInformationC::getOperator>(),
    Info::value(Info::number(true, 0, 6), &Info::numberOf<&FSTrvInformationC::getNumCycles>),
    Info::angle<&FSTrvInformationC::getTol2X>(),
    Info::angle<&FSTrvInformationC::getTolVCycles>(),
    Info::text(&pointIdOf<&FSTrvInformationC::getFstStnPt>),
    Info::text(&pointIdOf<&FSTrvInformationC::getBkSgtPt>),
    Info::angle<&FSTrvInformationC::getTolRound>(),
    Info::angle<&FSTrvInformationC::getTol2C>(),
    Info::angle<&FSTrvInformationC::getTolCycles>(),
};

using Closure = DamFieldsT<FSTrvClosureResultC>;
constexpr DamFieldT<FSTrvClosureResultC> CLOSURE[] = {
    Closure::string<&FSTrvClosureResultC::getTrvId>(),
    Closure::string<&FSTrvClosureResultC::getOperator>(),
    Closure::value(Closure::number(false, 0, 30), &Closure::numberOf<&FSTrvClosureResultC::getNumStations>),
    Closure::distance<&FSTrvClosureResultC::getTotalLength>(),
    Closure::coordinate<&FSTrvClosureResultC::getLinearMisCl>(),
    Closure::coordinate<&FSTrvClosureResultC::getThirdMisCl>(),
    Closure::angleDifference<&FSTrvClosureResultC::getAziMisCl>(),
    Closure::coordinate<&FSTrvClosureResultC::getMisClE>(),
    Closure::coordinate<&FSTrvClosureResultC::getMisClN>(),
    Closure::coordinate<&FSTrvClosureResultC::getThirdMisCl>(),
    // The linear ratio needs both misclosures it is made of.
    Closure::value(Closure::number(false, 0, MAX_RATIO),
                   [](FSTrvClosureResultC& i_record) {
                       // The ratio is computed from the length and the linear misclosure. An unset
                       // north or east part still forces it to 0, even when the linear value is
                       // set.
                       return differsFromUnset(i_record.getMisClN()) && differsFromUnset(i_record.getMisClE())
                                  ? damTrvRatio(i_record.getTotalLength(), i_record.getLinearMisCl())
                                  : 0.0;
                   }),
    Closure::value(Closure::number(false, 0, MAX_RATIO),
                   [](FSTrvClosureResultC& i_record) {
                       // No extra test is needed here, because damTrvRatio itself returns 0 when
                       // one of its two inputs is unset.
                       return damTrvRatio(i_record.getTotalLength(), i_record.getThirdMisCl());
                   }),
};

// INDEX is used on the target ids without a range check; the table below reads entries 0 to 2.
template <int INDEX>
WStringC targetId(FSTrvStationInfoC& i_record)
{
    WStringC text;
    text.format("%s", i_record.getTgId()[INDEX]);
    return text;
}

// Gives a row an empty text. Its four uses hold the places between the last target id and the
// instrument height.
WStringC noText(FSTrvStationInfoC&)
{
    return WStringC();
}

using StationInfo = DamFieldsT<FSTrvStationInfoC>;
constexpr DamFieldT<FSTrvStationInfoC> STATION_INFO[] = {
    StationInfo::string<&FSTrvStationInfoC::getStnId>(),
    StationInfo::string<&FSTrvStationInfoC::getStnText>(),
    StationInfo::string<&FSTrvStationInfoC::getBkSgtId>(),
    StationInfo::string<&FSTrvStationInfoC::getForeSgtId>(),
    StationInfo::text(&targetId<0>),
    StationInfo::text(&targetId<1>),
    StationInfo::text(&targetId<2>),
    StationInfo::text(&noText),
    StationInfo::text(&noText),
    StationInfo::text(&noText),
    StationInfo::text(&noText),
    StationInfo::distance<&FSTrvStationInfoC::getInstrHeight>(),
};

// Loads the text by its resource id and hands it back by value, as the text rows require.
WStringC packageText(UIDescriptionC::TxtIdT i_id)
{
    return RStringC(i_id);
}

// The rows of an observation: what its station, its target and the three
// views have in common are built here, the kind row is the view's.
template <class ObservationT>
struct ShotRowsT {
    using ShotT = DamTrvShotS<ObservationT>;
    using F = DamFieldsT<ShotT>;

    // Reads the station half of the pair, which restore() leaves alone: it holds the right station
    // only after damFindTrvStation has succeeded.
    static WStringC stationId(ShotT& i_shot)
    {
        WStringC text;
        text.format("%s", i_shot.m_station.getStnId());
        return text;
    }
    static WStringC ptId(ShotT& i_shot)
    {
        WStringC text;
        text.format("%s", i_shot.m_shot.getPtId());
        return text;
    }
    // GETTER belongs to the common base class of the observations, so the same getters serve face
    // readings, reductions and side shots.
    template <double (FSTrvObservationC::*GETTER)() const>
    static double value(ShotT& i_shot)
    {
        return (i_shot.m_shot.*GETTER)();
    }
    // Binds a getter to a display kind. i_valueKind refines the kind, as KIND_HZ does for the
    // horizontal angle, and stays 0 elsewhere.
    template <double (FSTrvObservationC::*GETTER)() const>
    static constexpr DamFieldT<ShotT> field(DamFieldS::KindE i_kind, std::int16_t i_valueKind = 0)
    {
        return F::value({i_kind, i_valueKind}, &value<GETTER>);
    }
    static constexpr DamFieldT<ShotT> station() { return F::text(&stationId); }
    static constexpr DamFieldT<ShotT> target() { return F::text(&ptId); }
    static constexpr DamFieldT<ShotT> reflectorHeight()
    {
        return field<&FSTrvObservationC::getReflectorHeight>(DamFieldS::DISTANCE);
    }
};

using Meas = ShotRowsT<FSTrvMeasC>;
using SideShot = ShotRowsT<FSTrvSideShotMeasC>;

// The angles, distances and coordinates of an observation, in display order;
// Hz as the instrument counts it, as the measure page and the download show it.
#define QUARLO_DAM_TRV_OBSERVED(ROWS)                                                                          \
    ROWS::field<&FSTrvObservationC::getHz>(DamFieldS::ANGLE, AngleAdgC::KIND_HZ),                             \
        ROWS::field<&FSTrvObservationC::getV>(DamFieldS::ANGLE),                                              \
        ROWS::field<&FSTrvObservationC::getSlopeDist>(DamFieldS::DISTANCE),                                   \
        ROWS::field<&FSTrvObservationC::getHorizDist>(DamFieldS::DISTANCE),                                   \
        ROWS::field<&FSTrvObservationC::getEast>(DamFieldS::COORDINATE),                                      \
        ROWS::field<&FSTrvObservationC::getNorth>(DamFieldS::COORDINATE),                                     \
        ROWS::field<&FSTrvObservationC::getHeight>(DamFieldS::DISTANCE)

// The cycle row adds 1 to the stored number, so a stored 0 shows as 1 and a stored 9 as 10, which
// fits the 1 to 10 given to its number format.
constexpr DamFieldT<Meas::ShotT> MEASURED[] = {
    Meas::station(),
    Meas::target(),
    Meas::reflectorHeight(),
    Meas::F::value(Meas::F::number(false, 1, 10),
                   [](Meas::ShotT& i_shot) { return static_cast<double>(i_shot.m_shot.getCycleNo()) + 1.0; }),
    QUARLO_DAM_TRV_OBSERVED(Meas),
    Meas::F::text([](Meas::ShotT& i_shot) {
        // Face 0 shows the text of face 1; every other value shows that of face 2.
        return packageText(i_shot.m_shot.getFace() == 0 ? TXT_FACE_1 : TXT_FACE_2);
    }),
};

constexpr DamFieldT<Meas::ShotT> REDUCED[] = {
    Meas::station(),
    Meas::target(),
    Meas::reflectorHeight(),
    Meas::F::text([](Meas::ShotT& i_shot) {
        // The two adjustment results have their own texts; other types, MEAS_REDUCED among them,
        // take the default.
        switch (i_shot.m_shot.getMeasType()) {
        case FSTrvObservationC::MEAS_STN_ADJ_RES:
            return packageText(TXT_STATION_RESULT);
        case FSTrvObservationC::MEAS_TRV_ADJ_RES:
            return packageText(TXT_TRAVERSE_RESULT);
        default: {
            WStringC text;
            text.format("%s", "Unknown");
            return text;
        }
        }
    }),
    QUARLO_DAM_TRV_OBSERVED(Meas),
};

// The kind row ignores the record, since its text is the same for every side shot.
constexpr DamFieldT<SideShot::ShotT> SIDE_SHOT[] = {
    SideShot::station(),
    SideShot::target(),
    SideShot::reflectorHeight(),
    SideShot::F::text([](SideShot::ShotT&) { return packageText(TXT_SIDE_SHOT); }),
    QUARLO_DAM_TRV_OBSERVED(SideShot),
};

#undef QUARLO_DAM_TRV_OBSERVED

// The views keep a span on these arrays, not a copy. They must therefore have static storage, as
// they do at namespace scope.
constexpr signed char MEASURED_TYPES[] = {FSTrvObservationC::MEAS_MEASURED_1, FSTrvObservationC::MEAS_MEASURED_2};
// Has to agree with isReduction in the browser table: a type accepted there but absent here would
// fail the assertion in fillFields.
constexpr signed char REDUCED_TYPES[] = {MEAS_REDUCED, FSTrvObservationC::MEAS_STN_ADJ_RES,
                                         FSTrvObservationC::MEAS_TRV_ADJ_RES};

} // namespace

// A length of 1200 with a misclosure of -0.03 gives |1200 / -0.03| = 40000, a precision of
// 1:40000. The sign of the misclosure has no influence.
double damTrvRatio(double i_dTotalLength, double i_dMisclosure)
{
    // Unset inputs must leave before the division: an unset length is infinite, and its ratio
    // would be cut to MAX_RATIO and look like a perfect closure.
    if (!differsFromUnset(i_dTotalLength) || !differsFromUnset(i_dMisclosure)) {
        return 0.0;
    }
    // A misclosure of 0 closes perfectly: the largest ratio.
    const double ratio = i_dMisclosure == 0.0 ? MAX_RATIO : std::fabs(i_dTotalLength / i_dMisclosure);
    // A length of 1000 with a misclosure of 0.000001 would give 1000000000 and is cut to
    // 100000000.
    return std::fmin(ratio, MAX_RATIO);
}

// Walks backwards through the station records and stops at the first match, so of several records
// with the same numbers the latest wins. o_station doubles as the work buffer: after false it may
// hold some other station, and the caller must not use it.
bool damFindTrvStation(const DamApplC* i_pAppl, std::int16_t i_sTrvNo, std::int16_t i_sStnNo,
                       FSTrvStationInfoC& o_station)
{
    FSTrvStationInfoIteratorC stations;
    stations.start(i_pAppl->getJobName(), true);
    // Limits the walk in addition to the result of prev(). With a total of 0 the loop is skipped
    // and the search fails.
    const int total = stations.total();
    for (int i = 0; i < total; ++i) {
        // restore() has to come first, because the two numbers are read from the record it has
        // just loaded. A record that fails to restore is passed over without ending the search.
        if (o_station.restore(stations.current()) && o_station.getTrvNo() == i_sTrvNo &&
            o_station.getStnNo() == i_sStnNo) {
            return true;
        }
        if (!stations.prev()) {
            break;
        }
    }
    return false;
}

// The three plain views differ in title id and row table alone; the record type comes from their
// declarations.
DamTrvInfoDlgC::DamTrvInfoDlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, 7942, INFO) {}
DamTrvCloseResDlgC::DamTrvCloseResDlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, 7946, CLOSURE) {}
DamTrvStnInfoDlgC::DamTrvStnInfoDlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, 7943, STATION_INFO) {}
DamTrvMeasDlgC::DamTrvMeasDlgC(DamApplC* i_pAppl)
    : DamTrvShotViewT(DLG_ID, i_pAppl, 7944, MEASURED, MEASURED_TYPES)
{
}
DamTrvMeasResDlgC::DamTrvMeasResDlgC(DamApplC* i_pAppl)
    : DamTrvShotViewT(DLG_ID, i_pAppl, 7945, REDUCED, REDUCED_TYPES)
{
}
// Without a type list m_measTypes stays empty, and fillFields then accepts every measurement type.
DamTrvSideShotMeasDlgC::DamTrvSideShotMeasDlgC(DamApplC* i_pAppl)
    : DamTrvShotViewT(DLG_ID, i_pAppl, TXT_SIDE_SHOT, SIDE_SHOT)
{
}
