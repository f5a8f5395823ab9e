// The simulated instrument gives one set of numbers: the target it reports is
// the point that the record of the measurement reduces to, the ppm that the
// EDM set-up applies is the ppm the reductions read, offsets move the
// reported point, a failed distance leaves none behind, and a calibration in
// two faces gives the instrument's errors.
#include <gtest/gtest.h>

#include <cmath>

#include "lib_mmi/olmetiwrp.h"
#include "quarlo/bmmsimul.h"
#include "quarlo/splsimul.h"
#include "sim_fixture.h"

namespace {

using simtest::GON;
using simtest::PI;
using simtest::isUnset;

constexpr double ARC_SECOND = PI / 648000.0;

class Instrument : public simtest::SimTest {
protected:
    void measure(double i_hz, double i_v, bool i_bValid, double i_slope, RcT i_rc)
    {
        postMeasurement(i_hz, i_v, i_bValid, i_slope, i_rc);
        std::uint16_t key = BMM_SOURCE_NOT_WANTED, serial = key, cmd = key, reserved = key, control = key,
                      measurement = BMM_SOURCE_WANTED, timer = key;
        ASSERT_EQ(BMM_WaitForEvents(0, false, key, serial, cmd, reserved, control, measurement, timer), RC_OK);
    }

    // A distance measurement as a program starts it after the posted one.
    RcT dist()
    {
        olmetDoMeasure(14, 0);
        return olmetMeasureAndWait(90000);
    }

    static double read(std::uint16_t i_id, std::int16_t i_mode = 22)
    {
        double display = 0.0, value = 0.0;
        SPL_GetSysValue(i_id, i_mode, display, value);
        return value;
    }

    static void set(std::uint16_t i_id, double i_value) { ASSERT_EQ(SPL_SetSysValue(i_id, i_value, false), RC_OK); }

    static std::int16_t status(std::uint16_t i_id)
    {
        std::int16_t value = -1;
        SPL_GetStaValue(i_id, value);
        return value;
    }

    // The station of the walks: coordinates in the millions.
    static void station()
    {
        set(84, 2600000.0);
        set(85, 1200000.0);
        set(86, 450.0);
        set(88, 1.55);
        set(87, 1.8);
        set(58, 0.0);
    }
};

// The reduction of a recorded measurement, written out: curvature and
// refraction on V, the distance's factor on the horizontal distance, the
// heights of instrument and reflector; the two ppm terms on the coordinates
// only.
struct Reduced {
    double east, north, height;
    double horizDist, heightDiff;
};

Reduced reduce(double i_hz, double i_v, double i_sd, double i_ppm, double i_k)
{
    const double r = 6378000.0;
    const double v = i_v - std::cos(PI / 2 - i_v) * (1 - i_k) * i_sd / 2 / r;
    const double dv = std::cos(v) * i_sd;
    const double hd = std::fabs(std::sin(v)) * i_sd * (1 - dv / (std::fabs(dv) + 2 * r));
    const double h = (i_ppm * 1e-6 + 1) * hd;
    const double dh = 1.55 - 1.8 + dv;
    return {2600000.0 + std::sin(i_hz) * h, 1200000.0 + std::cos(i_hz) * h, 450.0 + dh, hd, dh};
}

TEST_F(Instrument, FreshInstrumentBeepsRecordsWithTheRecordKeysAndCorrectsNothing)
{
    EXPECT_EQ(status(30), 1);
    EXPECT_EQ(status(205), 1);
    std::uint32_t beeps = 0;
    BMM_GetBeepEnable(beeps);
    EXPECT_EQ(beeps, 1u) << "the OS's beep flag follows status value 30";
    for (std::uint16_t id : {522, 523, 524}) {
        EXPECT_EQ(read(id), 0.0) << id;
    }
    // What the EDM set-up would apply from the kept settings is 0 as well.
    double atmospheric = HUGE_VAL, height = HUGE_VAL, grid = HUGE_VAL;
    ASSERT_EQ(olmetComputeAtm7(0, read(531), read(532), read(533), &atmospheric), RC_OK);
    ASSERT_EQ(olmetComputeAtm5(0, read(534), read(537), &height), RC_OK);
    ASSERT_EQ(olmetComputeAtm7b(0, read(535), read(536), read(537), &grid), RC_OK);
    EXPECT_NEAR(atmospheric + height + grid, 0.0, 0.5);
}

// The shown target is the recorded one: to the tenth of a millimetre at
// 250 m with the ppm terms in force. HD and dH are those the data manager
// shows for the record (SD and HD before the ppm, dH = H - H0), and HD with
// the ppm is exactly the distance E and N lie at, so that a program that
// scales HD itself compares like with like.
TEST_F(Instrument, TargetIsThePointTheRecordReducesTo)
{
    station();
    struct Case {
        double hz, v, sd, ppm523, ppm524, k;
    } cases[] = {
        {37.25 * GON, 97.5 * GON, 250.0, 0.0, 0.0, 0.13},
        {237.25 * GON, 103.0 * GON, 250.0, 12.0, -400.0, 0.13},
        {399.9 * GON, 60.0 * GON, 1800.0, 0.0, -400.0, 0.2},
        {120.0 * GON, 99.2 * GON, 1235.0, 35.0, -400.0, 0.13},
        {300.0 * GON, 30.0 * GON, 5.0, 35.0, -400.0, 0.13},
        {10.0 * GON, 165.0 * GON, 40.0, 35.0, -400.0, 0.13},
    };
    for (const Case& c : cases) {
        set(523, c.ppm523);
        set(524, c.ppm524);
        set(538, c.k);
        measure(c.hz, c.v, true, c.sd, RC_OK);
        ASSERT_EQ(dist(), RC_OK);
        const Reduced want = reduce(c.hz, c.v, c.sd, c.ppm523 + c.ppm524, c.k);
        EXPECT_NEAR(read(81), want.east, 1e-4) << c.hz;
        EXPECT_NEAR(read(82), want.north, 1e-4) << c.hz;
        EXPECT_NEAR(read(83), want.height, 1e-4) << c.hz;
        EXPECT_NEAR(read(31), c.sd, 1e-9) << "slope distance as measured";
        EXPECT_NEAR(read(32), want.horizDist, 1e-9) << "the record's horizontal distance";
        EXPECT_NEAR(read(33), want.heightDiff, 1e-9) << "the record's height difference";
        EXPECT_NEAR(read(83) - 450.0, read(33), 1e-9) << "dH = H - H0";
        EXPECT_NEAR(std::hypot(read(81) - 2600000.0, read(82) - 1200000.0),
                    read(32) * (1 + (c.ppm523 + c.ppm524) * 1e-6), 1e-8)
            << "E and N lie at HD with the ppm";
    }
}

// Applying the EDM set-up writes the ppm terms that the dialogs show.
TEST_F(Instrument, ApplyingTheEdmSettingsWritesThePpmTheDialogsShow)
{
    const double radius = read(537);
    double scalePpm = HUGE_VAL;
    ASSERT_EQ(olmetComputeAtm5(1, 0.0, radius, &scalePpm), RC_OK);
    ASSERT_EQ(olmetComputeAtm7b(1, 0.0, 0.9996, radius, &scalePpm), RC_OK);
    EXPECT_NEAR(scalePpm, -400.0, 1e-6) << "the scale dialog's figure";
    set(525, 12.0);
    double atmospheric = HUGE_VAL;
    ASSERT_EQ(olmetComputeAtm7(1, 950.0, 25.0, 12.0, &atmospheric), RC_OK);
    ASSERT_EQ(olmetComputeAtm6b(1, radius, 0.13, 0, &atmospheric), RC_OK);
    double shownAtmospheric = HUGE_VAL;
    ASSERT_EQ(olmetComputeAtm7(0, 950.0, 25.0, 12.0, &shownAtmospheric), RC_OK);
    EXPECT_GT(shownAtmospheric, 20.0) << "a warm, low pressure lengthens the distance";

    EXPECT_NEAR(read(524), -400.0, 1e-6) << "scale";
    EXPECT_NEAR(read(523), shownAtmospheric + 12.0, 1e-9) << "atmospheric and individual";
    EXPECT_NEAR(read(522), read(523) + read(524), 1e-9) << "the total of the corrections record";

    // The next target is scaled by exactly that.
    station();
    measure(0.0, 100 * GON, true, 250.0, RC_OK);
    ASSERT_EQ(dist(), RC_OK);
    EXPECT_NEAR(read(82) - 1200000.0, 250.0 * (1 + (shownAtmospheric + 12.0 - 400.0) * 1e-6), 1e-6);

    // Back to scale 1 and the standard atmosphere: 0 again.
    ASSERT_EQ(olmetComputeAtm7b(1, 0.0, 1.0, radius, &scalePpm), RC_OK);
    set(525, 0.0);
    ASSERT_EQ(olmetComputeAtm7(1, 1013.25, 12.0, 8.411279814524, &atmospheric), RC_OK);
    for (std::uint16_t id : {522, 523, 524}) {
        EXPECT_NEAR(read(id), 0.0, 0.2) << id;
    }
}

// Offsets along (571), across to the right (570) and in height (572) move
// the reported point to the offset point; Hz, V and the slope distance are
// those to it.
TEST_F(Instrument, OffsetsMoveTheReportedPointToTheOffsetPoint)
{
    station();
    set(538, 1.0); // no curvature: the flat geometry below holds but for
    // the distance's own factor, under 0.1 mm here
    const double tolerance = 1e-4;
    ASSERT_EQ(olmetOffsetStub(0, 0.25, 0.5, -0.1), RC_OK);
    EXPECT_EQ(read(570), 0.25);
    EXPECT_EQ(read(571), 0.5);
    EXPECT_EQ(read(572), -0.1);
    for (const double hz : {30.0 * GON, 330.0 * GON}) {
        for (const double v : {95.0 * GON, 305.0 * GON}) {
            ASSERT_EQ(SPL_SetStaValue(168, 1), RC_OK);
            measure(hz, v, true, 120.0, RC_OK);
            ASSERT_EQ(dist(), RC_OK);
            const double face = v > PI ? PI : 0.0;
            const double az = hz + face;
            const double hd = std::sin(95.0 * GON) * 120.0;
            const double dh = std::cos(95.0 * GON) * 120.0;
            const double wantE = 2600000.0 + std::sin(az) * (hd + 0.5) + std::cos(az) * 0.25;
            const double wantN = 1200000.0 + std::cos(az) * (hd + 0.5) - std::sin(az) * 0.25;
            const double wantH = 450.0 + 1.55 - 1.8 + dh - 0.1;
            EXPECT_NEAR(read(81), wantE, tolerance) << hz << " " << v;
            EXPECT_NEAR(read(82), wantN, tolerance) << hz << " " << v;
            EXPECT_NEAR(read(83), wantH, tolerance) << hz << " " << v;
            EXPECT_NEAR(read(32), std::hypot(hd + 0.5, 0.25), tolerance);
            EXPECT_EQ(status(170), v > PI ? 1 : 0) << "the face stays";

            // Switched off: the measured point again.
            ASSERT_EQ(SPL_SetStaValue(168, 0), RC_OK);
            measure(hz, v, true, 120.0, RC_OK);
            ASSERT_EQ(dist(), RC_OK);
            EXPECT_NEAR(read(32), hd, tolerance);
        }
    }
}

// A failed distance leaves none: not the one before either.
TEST_F(Instrument, FailedDistanceLeavesNoDistance)
{
    station();
    measure(10 * GON, 98 * GON, true, 250.0, RC_OK);
    ASSERT_EQ(dist(), RC_OK);
    ASSERT_EQ(status(160), 1);
    ASSERT_FALSE(isUnset(read(31, 23)));

    for (const bool bValid : {false, true}) {
        measure(10 * GON, 98 * GON, bValid, 250.0, TMC_DIST_ERROR);
        EXPECT_NE(status(160), 1);
        for (std::uint16_t id : {31, 32, 33, 81, 82, 83}) {
            EXPECT_TRUE(isUnset(read(id, 22))) << id;
            EXPECT_TRUE(isUnset(read(id, 23))) << id << " no last distance either";
        }
        EXPECT_EQ(dist(), TMC_DIST_ERROR) << "the measurement's code is the answer";
        EXPECT_NE(status(160), 1);
        // Turning afterwards brings no distance back.
        measure(20 * GON, 90 * GON, false, 0.0, RC_OK);
        EXPECT_TRUE(isUnset(read(31)));
        EXPECT_TRUE(isUnset(read(32)));
    }
}

// 1283 (angles without the full correction) measured its distance all the
// same: it stays for the plain reads after turning, and the reads answer
// 1283 so that nothing records it as a clean measurement.
TEST_F(Instrument, DistanceWithoutTheFullCorrectionIsKept)
{
    station();
    measure(10 * GON, 98 * GON, true, 250.0, TMC_NO_FULL_CORRECTION);
    EXPECT_EQ(dist(), TMC_NO_FULL_CORRECTION);
    EXPECT_EQ(status(160), 1);
    double display = 0.0, value = 0.0;
    EXPECT_EQ(SPL_GetSysValue(31, 23, display, value), TMC_NO_FULL_CORRECTION);
    EXPECT_EQ(value, 250.0);
    measure(40 * GON, 92 * GON, false, 0.0, RC_OK);
    EXPECT_EQ(read(31, 23), 250.0) << "kept after turning";
    EXPECT_EQ(read(22, 23), 98 * GON);
}

// After a distance the telescope turns: the distances and the target are
// what the distance measured in every read mode, so that a page shows the
// point its REC records; Hz and V follow the telescope in the stored reads.
TEST_F(Instrument, MeasuredValuesGiveTheLastDistanceAfterTurning)
{
    station();
    measure(10 * GON, 98 * GON, true, 250.0, RC_OK);
    ASSERT_EQ(dist(), RC_OK);
    const double east = read(81);
    const double north = read(82);
    const double horiz = read(32);
    const double heightDiff = read(33);
    measure(40 * GON, 92 * GON, false, 0.0, RC_OK);
    EXPECT_EQ(read(22, 23), 98 * GON);
    EXPECT_EQ(read(21, 23), 10 * GON) << "Hz comes with the distance too";
    EXPECT_EQ(read(21, 22), 40 * GON);
    EXPECT_EQ(read(22, 22), 92 * GON);
    for (const std::int16_t mode : {std::int16_t{22}, std::int16_t{23}}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(read(31, mode), 250.0);
        EXPECT_EQ(read(32, mode), horiz);
        EXPECT_EQ(read(33, mode), heightDiff);
        EXPECT_EQ(read(81, mode), east);
        EXPECT_EQ(read(82, mode), north);
    }

    // Cleared: nothing is kept.
    ASSERT_EQ(SPL_SetStaValue(160, 0), RC_OK);
    EXPECT_TRUE(isUnset(read(31, 23)));
    EXPECT_TRUE(isUnset(read(81, 22)));
    EXPECT_EQ(read(22, 23), 92 * GON);
    EXPECT_EQ(read(21, 23), 40 * GON);
}

// A new reflector height (a write of 87, or the measurement stub after it)
// moves the target's height and height difference of the sight in force by
// as much, in every read: a program that aims without the reflector records
// the point it aims at. Distances and plan position stay.
TEST_F(Instrument, AReflectorHeightWrittenMovesTheHeightsOfTheSightInForce)
{
    station();
    set(87, 1.5);
    measure(10 * GON, 98 * GON, true, 250.0, RC_OK);
    ASSERT_EQ(dist(), RC_OK);
    const double heightDiff = read(33);
    const double height = read(83);
    const double east = read(81);
    set(87, 0.0);
    EXPECT_NEAR(heightDiff + 1.5, read(33), 1e-9);
    EXPECT_NEAR(height + 1.5, read(83, 23), 1e-9);
    EXPECT_EQ(east, read(81));
    EXPECT_EQ(250.0, read(31));
    EXPECT_EQ(olmetMeasStub(), RC_OK);
    EXPECT_NEAR(heightDiff + 1.5, read(33, 23), 1e-9) << "applied once";
    set(87, 2.0);
    EXPECT_NEAR(heightDiff - 0.5, read(33), 1e-9);
}

// Face I and face II to one target with 20" collimation and 10" index
// error: the calibration gives both back, and keeps them when stored.
TEST_F(Instrument, CalibrationInTwoFacesGivesCollimationAndIndexError)
{
    const double c = 20 * ARC_SECOND;
    const double i = 10 * ARC_SECOND;
    struct Case {
        double hz, v;
    } cases[] = {{0.3, 99.0 * GON}, {6.2, 101.0 * GON}, {PI - 0.01, 100.5 * GON}};
    for (const Case& k : cases) {
        std::uint16_t word = 9;
        measure(k.hz + c, k.v + i, false, 0.0, RC_OK);
        ASSERT_EQ(olmetCalibrationStart(1, &word), RC_OK);
        measure(std::fmod(k.hz + PI - c, 2 * PI), 2 * PI - k.v + i, false, 0.0, RC_OK);
        ASSERT_EQ(olmetCalibrationStart(0, &word), RC_OK);

        double collimation = HUGE_VAL, index = HUGE_VAL, further1 = HUGE_VAL, further2 = HUGE_VAL;
        ASSERT_EQ(olmetCalibrationMode0(false, &collimation), RC_OK);
        ASSERT_EQ(olmetCalibrationValues(false, &further1, &further2), RC_OK);
        ASSERT_EQ(olmetCalibrationMode1(false, &index), RC_OK);
        EXPECT_NEAR(collimation, c, 0.01 * ARC_SECOND) << k.hz;
        EXPECT_NEAR(index, i, 0.01 * ARC_SECOND) << k.hz;

        ASSERT_EQ(olmetCalibrationMode0(true, &collimation), RC_OK);
        ASSERT_EQ(olmetCalibrationMode1(true, &index), RC_OK);
        ASSERT_EQ(olmetCalibrationValues(true, &further1, &further2), RC_OK);
        EXPECT_EQ(read(934), collimation);
        EXPECT_EQ(read(946), index);
    }
}

// With 20" collimation, 15" tilting axis and 10" index error stored and the
// switches on, the instrument reports the readings of an instrument without
// them, on either face; a calibration on those readings finds the stored
// values again. The V index error is taken off whatever the switches say.
TEST_F(Instrument, StoredCalibrationCorrectsBothFacesAndCalibratesTheSameAgain)
{
    const double c = 20 * ARC_SECOND;
    const double a = 15 * ARC_SECOND;
    const double i = 10 * ARC_SECOND;
    const double deg = PI / 180.0;
    set(934, c);
    set(935, a);
    set(946, i);
    // Errorless Hz and zenith angle of face I; face II reads Hz + 180 deg and
    // 360 deg - zenith. The circles add the errors with the face's sign.
    struct Case {
        double hz, zenith;
        bool collimationOn, tiltingAxisOn;
    } cases[] = {
        {100 * deg, 90 * deg, true, false},
        {1.2, 98 * GON, true, true},
        {359.99 * deg, 50 * GON, true, true},
        {0.001 * deg, 60 * GON, false, true},
        {200 * deg, 70 * GON, false, false},
    };
    for (const Case& k : cases) {
        ASSERT_EQ(SPL_SetStaValue(179, k.collimationOn ? 1 : 0), RC_OK);
        ASSERT_EQ(SPL_SetStaValue(176, k.tiltingAxisOn ? 1 : 0), RC_OK);
        const double hzError = c / std::sin(k.zenith) + a / std::tan(k.zenith);
        const double rawI = std::fmod(k.hz + hzError + 2 * PI, 2 * PI);
        const double rawII = std::fmod(k.hz + PI - hzError, 2 * PI);
        const double hzWantI = k.hz + (k.collimationOn ? 0.0 : c / std::sin(k.zenith)) +
                               (k.tiltingAxisOn ? 0.0 : a / std::tan(k.zenith));
        const double hzWantII = k.hz + PI - (hzWantI - k.hz);
        std::uint16_t word = 0;

        measure(rawI, k.zenith + i, false, 0.0, RC_OK);
        EXPECT_NEAR(std::remainder(read(21) - hzWantI, 2 * PI), 0.0, ARC_SECOND) << k.hz << " face I Hz";
        EXPECT_NEAR(read(22), k.zenith, ARC_SECOND) << k.hz << " face I V";
        EXPECT_GE(read(21), 0.0);
        EXPECT_LT(read(21), 2 * PI) << "Hz stays in the circle";
        ASSERT_EQ(olmetCalibrationStart(1, &word), RC_OK);

        measure(rawII, 2 * PI - k.zenith + i, false, 0.0, RC_OK);
        EXPECT_NEAR(std::remainder(read(21) - hzWantII, 2 * PI), 0.0, ARC_SECOND) << k.hz << " face II Hz";
        EXPECT_NEAR(read(22), 2 * PI - k.zenith, ARC_SECOND) << k.hz << " face II V";
        ASSERT_EQ(olmetCalibrationStart(0, &word), RC_OK);

        double collimation = HUGE_VAL, index = HUGE_VAL, tilting = HUGE_VAL;
        ASSERT_EQ(olmetCalibrationMode1(false, &index), RC_OK);
        EXPECT_NEAR(index, i, 0.01 * ARC_SECOND) << k.hz;
        if (k.zenith > 95 * GON) {
            // The Hz error of that sight, as an instrument without
            // corrections shows it.
            ASSERT_EQ(olmetCalibrationMode0(false, &collimation), RC_OK);
            EXPECT_NEAR(collimation, hzError, 0.01 * ARC_SECOND) << k.hz;
        } else {
            ASSERT_EQ(olmetCalibrationMode2(false, &tilting), RC_OK);
            EXPECT_NEAR(tilting, a, 0.01 * ARC_SECOND) << k.hz;
        }
    }
}

// The example of the collimation alone: 20" stored, face I 100 deg 00' 20"
// reads 100 deg 00' 00", face II 279 deg 59' 40" reads 280 deg 00' 00".
TEST_F(Instrument, CollimationOfTwentySecondsTakesTheTwentySecondsOff)
{
    const double deg = PI / 180.0;
    set(934, 20 * ARC_SECOND);
    ASSERT_EQ(SPL_SetStaValue(179, 1), RC_OK);
    measure(100 * deg + 20 * ARC_SECOND, 90 * deg, false, 0.0, RC_OK);
    EXPECT_NEAR(read(21), 100 * deg, 1e-3 * ARC_SECOND);
    measure(280 * deg - 20 * ARC_SECOND, 270 * deg, false, 0.0, RC_OK);
    EXPECT_NEAR(read(21), 280 * deg, 1e-3 * ARC_SECOND);
    ASSERT_EQ(SPL_SetStaValue(179, 0), RC_OK);
    measure(100 * deg + 20 * ARC_SECOND, 90 * deg, false, 0.0, RC_OK);
    EXPECT_EQ(read(21), 100 * deg + 20 * ARC_SECOND) << "switched off: as read";
}

// A steep sight shows the tilting axis beside the collimation kept before.
TEST_F(Instrument, SteepCalibrationGivesTheTiltingAxis)
{
    const double c = 20 * ARC_SECOND;
    const double a = 15 * ARC_SECOND;
    set(934, c);
    const double v = 50 * GON;
    const double hzError = c / std::sin(v) + a / std::tan(v);
    std::uint16_t word = 0;
    measure(1.0 + hzError, v, false, 0.0, RC_OK);
    ASSERT_EQ(olmetCalibrationStart(1, &word), RC_OK);
    measure(1.0 + PI - hzError, 2 * PI - v, false, 0.0, RC_OK);
    ASSERT_EQ(olmetCalibrationStart(0, &word), RC_OK);
    double tilting = HUGE_VAL;
    ASSERT_EQ(olmetCalibrationMode2(false, &tilting), RC_OK);
    EXPECT_NEAR(tilting, a, 0.01 * ARC_SECOND);
}

} // namespace
