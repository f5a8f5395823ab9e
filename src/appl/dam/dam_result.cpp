/*
 * Defines the field tables of the result views and the constructors that bind each table to its
 * layout and title. DamTableViewT makes one field per row when the view is built, and later calls
 * the row's function on the restored record to fill it. Plain values use the ready-made getters of
 * DamFieldsT; the helpers here serve rows that need a second record, a unit text or a calculation.
 * Row order is field order, so a table and its layout must change together.
 */
#include "appl/dam/dam_result.h"

#include <cmath>

#include "appl/com/com_func.h"
#include "appl/com/unittext.h"
#include "appl/dam/dam_text.h"
#include "ioa/fstlink.h"

namespace {

// The point id of the record the result belongs to (its station or its
// stake-out point); empty when there is none or it cannot be read.
template <class RecordT, auto RELATED_ID, class RelatedT>
WStringC relatedPtId(RecordT& io_record)
{
    // Starts empty and is filled only when the address is valid and the record can be restored, so
    // a deleted or absent related record shows as an empty field and not as an error.
    WStringC text;
    const FSAddressC address = (io_record.*RELATED_ID)();
    RelatedT related;
    if (address.isValid() && related.restore(address)) {
        text.format("%s", related.getPtId());
    }
    return text;
}

// The station a height transfer's result belongs to: the one it was computed
// for, before it; from set station, the station set up after it (set station
// stores it when it commits), none where set station was left without one.
WStringC hgtStationId(FSHgtResultC& io_record)
{
    // A record of a set station transfer has its station stored later, so the search goes forward
    // from the record; otherwise the record itself carries the station's address.
    const FSAddressC address =
        isOfSetStationTransfer(io_record) ? setStationAfter(io_record) : io_record.getStationRecId();
    WStringC text;
    FSStationC station;
    if (address.isValid() && station.restore(address)) {
        text.format("%s", station.getPtId());
    }
    return text;
}

// Turns a formatter that writes into an output argument into one that returns its text, so that it
// can be used within a table row.
template <auto FORMAT>
WStringC formatted(double i_value)
{
    WStringC text;
    FORMAT(i_value, text);
    return text;
}

using FstResult = DamFieldsT<FSFstResultC>;
// Five rows, so with layout 7350 the fields get the ids 7359 (station id) to 7363 (the fourth
// value).
constexpr DamFieldT<FSFstResultC> FST_RESULT[] = {
    FstResult::text(&relatedPtId<FSFstResultC, &FSFstResultC::getStationRecId, FSStationC>),
    FstResult::distance<&FSFstResultC::getValue1>(),
    FstResult::distance<&FSFstResultC::getValue2>(),
    FstResult::distance<&FSFstResultC::getValue3>(),
    FstResult::distance<&FSFstResultC::getValue4>(),
};

using FstResidual = DamFieldsT<FSFstResidualC>;
// The kind of each row picks the display: the first value is an angle difference, the next two are
// distances and the last three coordinates.
constexpr DamFieldT<FSFstResidualC> FST_RESIDUAL[] = {
    FstResidual::string<&FSFstResidualC::getPtId>(),
    FstResidual::angleDifference<&FSFstResidualC::getValue1>(),
    FstResidual::distance<&FSFstResidualC::getValue2>(),
    FstResidual::distance<&FSFstResidualC::getValue3>(),
    FstResidual::coordinate<&FSFstResidualC::getValue4>(),
    FstResidual::coordinate<&FSFstResidualC::getValue5>(),
    FstResidual::coordinate<&FSFstResidualC::getValue6>(),
};

using Orientation = DamFieldsT<FSOrientationResultC>;
// The record's first value comes last here, and it alone is given the KIND_HZ conversion; the
// third and fourth values are shown as angles without one.
constexpr DamFieldT<FSOrientationResultC> ORIENTATION[] = {
    Orientation::text(&relatedPtId<FSOrientationResultC, &FSOrientationResultC::getStationRecId, FSStationC>),
    Orientation::text([](FSOrientationResultC& i_record) {
        WStringC text;
        // The value is read as a floating-point number, but %d needs an integer, hence the cast,
        // which drops any decimals.
        text.format("%1.0d", static_cast<std::int32_t>(i_record.getValue2()));
        return text;
    }),
    Orientation::angle<&FSOrientationResultC::getValue3>(),
    Orientation::angle<&FSOrientationResultC::getValue4>(),
    Orientation::text([](FSOrientationResultC& i_record) {
        WStringC text;
        // A true face flag shows as I, a false one as II.
        text.format("%s", i_record.getFace() ? "I" : "II");
        return text;
    }),
    Orientation::string<&FSOrientationResultC::getPtId>(),
    Orientation::angle<&FSOrientationResultC::getValue1>(AngleAdgC::KIND_HZ),
};

using OriResidual = DamFieldsT<FSOriResidualC>;
constexpr DamFieldT<FSOriResidualC> ORI_RESIDUAL[] = {
    OriResidual::string<&FSOriResidualC::getPtId>(),
    OriResidual::angleDifference<&FSOriResidualC::getValue1>(),
    OriResidual::distance<&FSOriResidualC::getValue2>(),
    OriResidual::distance<&FSOriResidualC::getValue3>(),
};

// The positions of the corrections record by the system value each holds.
enum CorrectionE : int {
    // These are arguments of FSCorrectionsC::getValue, not field positions: the rows of
    // CORRECTIONS come in another order. A changed number would silently read another correction.
    CORR_522 = 1,
    CORR_58 = 2,
    CORR_531B = 3,
    CORR_532 = 4,
    CORR_531 = 5,
    CORR_534 = 6,
    CORR_535 = 7,
    CORR_536 = 8,
    CORR_524 = 9,
    CORR_525 = 10,
    CORR_523 = 11,
    CORR_DERIVED = 13,
};

// Position and formatter are template arguments, so each instance is a plain function whose
// address fits a row's text pointer.
template <CorrectionE POSITION, auto FORMAT>
WStringC correction(FSCorrectionsC& i_record)
{
    return formatted<FORMAT>(i_record.getValue(POSITION));
}

template <CorrectionE POSITION>
WStringC correctionPrintf(FSCorrectionsC& i_record, const char* i_pFormat)
{
    WStringC text;
    // The value is passed on as getValue returns it, so the format must suit a floating-point
    // argument: "%2.0f %%" shows 42.6 as "43 %".
    text.format(i_pFormat, i_record.getValue(POSITION));
    return text;
}

// Gives makeTemperatureText the two-argument form that formatted() calls, with its third argument
// fixed to true.
void temperatureText(double i_value, WStringC& o_rText)
{
    makeTemperatureText(i_value, o_rText, true);
}

using Corrections = DamFieldsT<FSCorrectionsC>;
// All 17 rows are texts, since the units and formats are applied here and not by a numeric field.
// MAX_FIELDS allows 20, so at most three more rows fit.
constexpr DamFieldT<FSCorrectionsC> CORRECTIONS[] = {
    Corrections::text([](FSCorrectionsC& i_record) { return getEdmKindText(i_record.getEdmMode()); }),
    Corrections::text([](FSCorrectionsC& i_record) { return getEdmModeText(i_record.getEdmMode()); }),
    Corrections::text([](FSCorrectionsC& i_record) { return getPrismTypeText(i_record.getPrismType()); }),
    Corrections::text([](FSCorrectionsC& i_record) { return damPrismConstantText(i_record.getValue(CORR_58)); }),
    Corrections::text(&correction<CORR_522, formatWholeNumber>),
    Corrections::text([](FSCorrectionsC& i_record) {
        // The sum of two corrections, shown ahead of its parts: 5 and -2 give 3. It is computed
        // from the stored values, not from the rounded texts below.
        return formatted<formatWholeNumber>(i_record.getValue(CORR_524) + i_record.getValue(CORR_523));
    }),
    Corrections::text(&correction<CORR_523, formatWholeNumber>),
    Corrections::text(&correction<CORR_524, formatWholeNumber>),
    Corrections::text(&correction<CORR_525, formatWholeNumber>),
    Corrections::text(&correction<CORR_531, makePressureText>),
    Corrections::text(&correction<CORR_531B, makeLengthText>),
    Corrections::text(&correction<CORR_532, temperatureText>),
    Corrections::text([](FSCorrectionsC& i_record) { return correctionPrintf<CORR_DERIVED>(i_record, "%2.0f %%"); }),
    Corrections::text([](FSCorrectionsC& i_record) {
        WStringC text;
        // Read through its own getter and not by position; 0.13 shows as "0.13", padded on the
        // left only if shorter than three characters.
        text.format("%3.2f", i_record.getRefractionCoeff());
        return text;
    }),
    Corrections::text(&correction<CORR_534, makeLengthText>),
    Corrections::text(&correction<CORR_535, makeLengthText>),
    Corrections::text([](FSCorrectionsC& i_record) { return correctionPrintf<CORR_536>(i_record, "%8.4f"); }),
};

using Stakeout = DamFieldsT<FSStakeoutResultC>;
// The id in the first row comes from the stake-out point's record, not from a station as in the
// free-station and orientation tables.
constexpr DamFieldT<FSStakeoutResultC> STAKEOUT[] = {
    Stakeout::text(
        &relatedPtId<FSStakeoutResultC, &FSStakeoutResultC::getStakeoutPointRecId, FSStakeoutPointC>),
    Stakeout::coordinate<&FSStakeoutResultC::getValue1>(),
    Stakeout::coordinate<&FSStakeoutResultC::getValue2>(),
    Stakeout::coordinate<&FSStakeoutResultC::getValue3>(),
};

// Text i_index (0 to 2) of the area: in its own unit, in hectares or
// acres, in the third unit.
template <double (FSAreaResultC::*AREA)() const, int INDEX>
WStringC areaText(FSAreaResultC& i_record)
{
    // One call makes all three texts, so every row converts the area again and keeps just its own.
    // INDEX must stay within 0 to 2, the bounds of the array.
    WStringC texts[3];
    makeAreaText((i_record.*AREA)(), texts[0], texts[1], texts[2]);
    return texts[INDEX];
}

// A volume is an area times the height difference, unset when either
// factor is, whatever the sign of the other: the product is then infinite
// (of either sign) or no number.
template <double (FSAreaResultC::*VOLUME)() const>
WStringC volumeText(FSAreaResultC& i_record)
{
    // An unset factor is HUGE_VAL: times -2 it gives minus infinity, times 0 no number. Both
    // become HUGE_VAL again, so that makeVolumeText has a single unset value to deal with.
    const double volume = (i_record.*VOLUME)();
    return formatted<makeVolumeText>(std::isfinite(volume) ? volume : HUGE_VAL);
}

using Area = DamFieldsT<FSAreaResultC>;
// The first area takes three rows, one for each unit text, while the second area has only the text
// in its own unit.
constexpr DamFieldT<FSAreaResultC> AREA[] = {
    Area::text([](FSAreaResultC& i_record) {
        WStringC text;
        // The cast through uint16_t keeps the count within 0 to 65535, so a negative 16-bit value
        // such as -1 would print as 65535.
        text.format("%d", static_cast<int>(static_cast<std::uint16_t>(i_record.getCount())));
        return text;
    }),
    Area::text(&areaText<&FSAreaResultC::getValue1, 0>),
    Area::text(&areaText<&FSAreaResultC::getValue1, 1>),
    Area::text(&areaText<&FSAreaResultC::getValue1, 2>),
    Area::distance<&FSAreaResultC::getValue2>(),
    Area::text(&volumeText<&FSAreaResultC::getValue1x3>),
    Area::text(&areaText<&FSAreaResultC::getValue4, 0>),
    Area::distance<&FSAreaResultC::getValue5>(),
    Area::text(&volumeText<&FSAreaResultC::getValue4x3>),
};

using RemoteHeight = DamFieldsT<FSRemoteHeightResultC>;
// Both texts go into point-number fields, although the record offers them through general text
// getters.
constexpr DamFieldT<FSRemoteHeightResultC> REMOTE_HEIGHT[] = {
    RemoteHeight::pointId<&FSRemoteHeightResultC::getText1>(),
    RemoteHeight::pointId<&FSRemoteHeightResultC::getText2>(),
    RemoteHeight::distance<&FSRemoteHeightResultC::getValue1>(),
};

// E, N and H in distance fields, as the measuring programs show them.
using ApplResult = DamFieldsT<FSApplResultC>;
constexpr DamFieldT<FSApplResultC> APPL_RESULT[] = {
    ApplResult::string<&FSApplResultC::getPtId>(),
    ApplResult::distance<&FSApplResultC::getValue1>(),
    ApplResult::distance<&FSApplResultC::getValue2>(),
    ApplResult::distance<&FSApplResultC::getValue3>(),
};

using HgtResult = DamFieldsT<FSHgtResultC>;
// The station comes from hgtStationId and not from relatedPtId, because where to look for it
// depends on how the transfer was made.
constexpr DamFieldT<FSHgtResultC> HGT_RESULT[] = {
    HgtResult::text(&hgtStationId),
    HgtResult::distance<&FSHgtResultC::getValue1>(),
    HgtResult::distance<&FSHgtResultC::getValue2>(),
};

using HgtResidual = DamFieldsT<FSHgtResidualC>;
constexpr DamFieldT<FSHgtResidualC> HGT_RESIDUAL[] = {
    HgtResidual::string<&FSHgtResidualC::getPtId>(),
    HgtResidual::distance<&FSHgtResidualC::getValue1>(),
    HgtResidual::coordinate<&FSHgtResidualC::getValue2>(),
};

} // namespace

// Each constructor passes its layout id, its title text id and its table. The base keeps only a
// span of the table, which is valid because the tables have static storage. The title ids do not
// follow the order of the layouts, so take care when adding a view.
DamEvd361DlgC::DamEvd361DlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, 7908, FST_RESULT) {}
DamEvd371DlgC::DamEvd371DlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, 7909, FST_RESIDUAL) {}
DamEvd362DlgC::DamEvd362DlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, 7910, ORIENTATION) {}
DamEvd372DlgC::DamEvd372DlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, 7911, ORI_RESIDUAL) {}
DamEvd33DlgC::DamEvd33DlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, 7907, CORRECTIONS) {}
DamEvd363DlgC::DamEvd363DlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, 7905, STAKEOUT) {}
DamEvd364DlgC::DamEvd364DlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, 7912, AREA) {}
DamEvd365DlgC::DamEvd365DlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, 7913, REMOTE_HEIGHT) {}
DamEvd39DlgC::DamEvd39DlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, 7921, APPL_RESULT) {}
DamEvd361HgtDlgC::DamEvd361HgtDlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, 7923, HGT_RESULT) {}
DamEvd371HgtDlgC::DamEvd371HgtDlgC(DamApplC* i_pAppl) : DamTableViewT(DLG_ID, i_pAppl, 7924, HGT_RESIDUAL) {}
