// The hidden-point pole and EDM texts (string values 76 and 77) and the
// point computed from the two prisms.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "appl/hip/hip_data.h"
#include "lib_mmi/olmetiwrp.h"
#include "sim_fixture.h"

namespace {

// Checks how the pole and the EDM settings are packed into system strings and unpacked again, and
// the geometry that rests on the pole. pole() builds one from lengths in metres, saving it writes
// string value 76, and text() fetches the raw string, so packing can be checked apart from
// reading. HipDataC is given just its two prisms here, so the geometry tests must store a pole
// first: string 76 is the state that links the two sides.
class HipDataTest : public simtest::SimTest {
protected:
    static std::string text(std::uint16_t i_id)
    {
        char buffer[64] = {};
        // EXPECT, because googletest allows ASSERT only in functions that return void.
        EXPECT_EQ(RC_OK, olmetGetSysString(i_id, buffer));
        return buffer;
    }
    static HiddenPoleDataC pole(double i_rod, double i_spacing, double i_tolerance)
    {
        HiddenPoleDataC data;
        data.setRodLength(i_rod);
        data.setPrismSpacing(i_spacing);
        data.setSpacingTolerance(i_tolerance);
        return data;
    }
};

// The text is three fields of five digits in millimetres: 2.5 m, 0.8 m and 0.005 m give 02500,
// 00800 and 00005. HUGE_VAL stands for an unset value and is packed as the default, 3 m, 1 m or 10
// mm.
TEST_F(HipDataTest, PoleTextPacksTheNearestMillimetre)
{
    constexpr double FOOT = 0.3048;
    struct CaseS {
        double rod, spacing, tolerance;
        const char* packed;
    };
    const CaseS cases[] = {
        {2.5, 0.8, 0.005, "025000080000005"},
        {1.2349, 1.001, 2.010, "012350100102010"},
        {HUGE_VAL, HUGE_VAL, HUGE_VAL, "030000100000010"},
        // Typed in feet: 3.0010608 and 1.0009632 m, cut they lost 0.06 and
        // 0.96 mm; 2.5999 and 0.7998 m lost almost a whole millimetre.
        {9.846 * FOOT, 3.284 * FOOT, 0.01, "030010100100010"},
        {8.530 * FOOT, 2.624 * FOOT, 0.01, "026000080000010"},
        // The smallest tolerance the set-up takes keeps a millimetre.
        {3.0, 1.0, 0.0009, "030000100000001"},
        // A rod a hair below 100 m stays in its five digits.
        {99.9996, 1.0, 0.01, "999990100000010"},
        {328.082 * FOOT, 1.0, 0.01, "999990100000010"},
    };
    // 99.9996 m is 99999.6 mm, whose nearest millimetre, 100000, would take a sixth digit and
    // shift the fields after it, so the row expects 99999. 328.082 ft is 99999.39 mm and gets
    // there by rounding alone.
    for (const CaseS& c : cases) {
        ASSERT_TRUE(pole(c.rod, c.spacing, c.tolerance).saveToParam76());
        EXPECT_EQ(c.packed, text(76)) << c.rod << " " << c.spacing << " " << c.tolerance;
    }
    // The loop leaves the text of its last row behind, so a known pole is stored before the
    // reading half.
    ASSERT_TRUE(pole(2.5, 0.8, 0.005).saveToParam76());
    HiddenPoleDataC read;
    ASSERT_TRUE(read.loadFromParam76());
    EXPECT_DOUBLE_EQ(2.5, read.getRodLength());
    EXPECT_DOUBLE_EQ(0.8, read.getPrismSpacing());
    EXPECT_DOUBLE_EQ(0.005, read.getSpacingTolerance());

    // The smallest tolerance reads back as its millimetre, not as the
    // defaults that a zero field brings.
    ASSERT_TRUE(pole(2.5, 0.8, 0.0009).saveToParam76());
    // The object still holds 5 mm from the first load, so 0.001 also shows that loading overwrites
    // it.
    ASSERT_TRUE(read.loadFromParam76());
    EXPECT_DOUBLE_EQ(2.5, read.getRodLength());
    EXPECT_DOUBLE_EQ(0.8, read.getPrismSpacing());
    EXPECT_DOUBLE_EQ(0.001, read.getSpacingTolerance());
}

TEST_F(HipDataTest, PoleTextThatMakesNoPoleReadsAsTheDefaults)
{
    struct CaseS {
        const char* text;
        double rod, spacing, tolerance;
    };
    const CaseS cases[] = {
        {"010000300000010", 3.0, 1.0, 0.01},  // spacing longer than the rod
        {"0250000800", 3.0, 1.0, 0.01},       // no tolerance
        {"", 3.0, 1.0, 0.01},
        {"025000080000000", 3.0, 1.0, 0.01},  // a zero tolerance, as stored once
        {"02500008000010", 2.5, 0.8, 0.01},   // a shortened tolerance still reads
    };
    for (const CaseS& c : cases) {
        // The raw text goes in past the packing. The first row reads as a 1 m rod with 3 m
        // spacing. One unusable field replaces all three values: the zero tolerance also costs the
        // good 2.5 m rod.
        ASSERT_EQ(RC_OK, olmetSetSysString(76, c.text));
        HiddenPoleDataC read;
        // Loading succeeds for these texts too, so its result does not tell a caller that the
        // defaults were taken.
        ASSERT_TRUE(read.loadFromParam76());
        EXPECT_DOUBLE_EQ(c.rod, read.getRodLength()) << c.text;
        EXPECT_DOUBLE_EQ(c.spacing, read.getPrismSpacing()) << c.text;
        EXPECT_DOUBLE_EQ(c.tolerance, read.getSpacingTolerance()) << c.text;
    }
}

// Two digits of mode, two of type and six characters of constant in tenths of a millimetre. A
// minus sign takes one of the six: -0.0344 m is 344 units, written -00344.
TEST_F(HipDataTest, EdmTextCarriesModeTypeAndConstant)
{
    struct CaseS {
        std::int16_t mode, type;
        double constant;
        const char* packed;
    };
    const CaseS cases[] = {
        {1, 0, -0.0344, "0100-00344"},
        {1, 0, 0.0, "0100000000"},
        {5, 3, 0.0175, "0503000175"},
    };
    for (const CaseS& c : cases) {
        HipEdmDataC edm;
        edm.setEdmMode(c.mode);
        edm.setPrismType(c.type);
        edm.setPrismConstant(c.constant);
        ASSERT_TRUE(edm.saveToParam77());
        EXPECT_EQ(c.packed, text(77));
        HipEdmDataC read;
        ASSERT_TRUE(read.loadFromParam77());
        EXPECT_EQ(c.mode, read.getEdmMode());
        EXPECT_EQ(c.type, read.getPrismType());
        EXPECT_NEAR(c.constant, read.getPrismConstant(), 1e-12);
    }
}

TEST_F(HipDataTest, PoleTypedInFeetPutsThePointOnItsFoot)
{
    // A plumb pole on (100, 200, 50): rod 9.846 ft, spacing 3.284 ft, the
    // prisms measured where they truly are.
    constexpr double FOOT = 0.3048;
    const double rod = 9.846 * FOOT;
    const double spacing = 3.284 * FOOT;
    ASSERT_TRUE(pole(rod, spacing, 0.01).saveToParam76());
    HipDataC data;
    data.setPoint(0, HipPointC(100.0, 200.0, 50.0 + rod));
    data.setPoint(1, HipPointC(100.0, 200.0, 50.0 + rod - spacing));
    ASSERT_TRUE(data.isCalculationValid());
    // The stored pole is 3.001 m and 1.001 m, so the measured 1.0009632 m is stretched by 3.001 /
    // 1.001 to 3.00089 m, 0.17 mm short of the true rod and inside the bound. A spacing cut to
    // 1.000 m would miss by about 2.8 mm.
    EXPECT_NEAR(50.0, data.getHiddenPoint().m_dHeight, 0.0002);
    EXPECT_TRUE(data.isInTolerance());
}

// The vector from the first prism to the second is scaled by rod over spacing: 200 + 3 * 1.02 =
// 203.06. The difference is the stored spacing minus the measured distance, 1.0 - 1.02 = -0.02.
TEST_F(HipDataTest, PointLiesBeyondTheSecondPrismByThePole)
{
    struct CaseS {
        double e2;
        double tolerance;
        bool result;
        double pE, delta;
        bool inTolerance;
    };
    const CaseS cases[] = {
        {201.0, 0.01, true, 203.0, 0.0, true},
        {201.02, 0.01, true, 203.06, -0.02, false},
        {200.0, 0.01, false, HUGE_VAL, HUGE_VAL, false},   // one place
        {200.029, 0.01, false, HUGE_VAL, HUGE_VAL, false}, // within the guard
        // |delta| exactly the tolerance and margin: outside.
        {201.0 + 0.01049, 0.01, true, 203.0 + 3 * 0.01049, -0.01049, false},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.e2);
        ASSERT_TRUE(pole(3.0, 1.0, c.tolerance).saveToParam76());
        HipDataC data;
        data.setPoint(0, HipPointC(200.0, 100.0, 50.0));
        data.setPoint(1, HipPointC(c.e2, 100.0, 50.0));
        EXPECT_EQ(c.result, data.isCalculationValid());
        EXPECT_EQ(c.result, data.isDistanceValid());
        // For a refused row the columns after result are fillers; the loop moves on before
        // comparing them.
        if (!c.result) {
            EXPECT_EQ(0.0, data.getDistance());
            EXPECT_FALSE(data.getHiddenPoint().isValid());
            continue;
        }
        EXPECT_NEAR(c.pE, data.getHiddenPoint().m_dEast, 1e-9);
        EXPECT_DOUBLE_EQ(100.0, data.getHiddenPoint().m_dNorth);
        EXPECT_DOUBLE_EQ(50.0, data.getHiddenPoint().m_dHeight);
        EXPECT_NEAR(c.delta, data.getSpacingDifference(), 1e-9);
        EXPECT_EQ(c.inTolerance, data.isInTolerance());
    }
    HipDataC data;
    data.setPoint(0, HipPointC(0, 0, 0));
    data.setPoint(1, HipPointC(1, 0, 0));
    ASSERT_TRUE(data.isCalculationValid());
    data.resetPoint(0);
    EXPECT_FALSE(data.isCalculationValid());
    EXPECT_EQ(0.0, data.getDistance());
    // The negated comparison holds for HUGE_VAL and for NaN alike, so the test does not fix which
    // of them marks a missing difference.
    EXPECT_TRUE(!(data.getSpacingDifference() < HUGE_VAL));
}

} // namespace
