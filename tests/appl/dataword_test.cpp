// Publishing numbers as data words.
#include <gtest/gtest.h>

#include <cmath>

#include "ioa/dataword.h"
#include "lib_mmi/olmetiwrp.h"
#include "simcore/sim_fixture.h"

namespace {

// Writes numbers with setNumberWord and reads them back through olmetGetTempValue, to pin down
// what each mode stores. The fourth-from-last and third-from-last views of a call are its two unit
// types: FRT mode stores the first, ZEMF mode the second. HUGE_VAL stands for an unset number in
// both.
class DataWords : public simtest::SimTest {
protected:
    struct WordS {
        double value = 0.0;
        std::int32_t unitType = -1;
        std::uint8_t flag = 0;
    };

    static WordS word(std::uint16_t i_id)
    {
        WordS word;
        const char* pText = nullptr;
        double display = 0.0;
        // The text and display value are fetched only because the call takes them. ASSERT macros
        // need a void function, so a failed read is recorded here and the word still returned.
        EXPECT_EQ(RC_OK, olmetGetTempValue(i_id, &pText, &display, &word.value, &word.unitType, &word.flag));
        return word;
    }
};

TEST_F(DataWords, FrtModeWritesTheValueAsItIsWithTheFrtUnitType)
{
    EXPECT_EQ(0, setNumberWord(81, 1234.5, 4, 5, DATAWORD_MODE_FRT));
    WordS easting = word(81);
    EXPECT_DOUBLE_EQ(1234.5, easting.value);
    EXPECT_EQ(4, easting.unitType);
    EXPECT_EQ(255, easting.flag);

    // Unset stays unset for the FRT engine.
    EXPECT_EQ(0, setNumberWord(82, HUGE_VAL, 3, 5, DATAWORD_MODE_FRT));
    EXPECT_TRUE(simtest::isUnset(word(82).value));
    EXPECT_EQ(3, word(82).unitType);

    EXPECT_EQ(RC_NOT_IMPL, setNumberWord(2070, 1.0, 3, 3, DATAWORD_MODE_FRT)) << "no such word";
    EXPECT_EQ(0, plat::assertFailures());
}

TEST_F(DataWords, ZemfModeWritesUnsetAsUnsetWithTheZemfUnitType)
{
    // Puts a real number in the word first, so the unset value found below must come from the ZEMF
    // write.
    ASSERT_EQ(0, setNumberWord(83, 7.0, 4, 4, DATAWORD_MODE_FRT));
    EXPECT_EQ(0, setNumberWord(83, HUGE_VAL, 4, 5, DATAWORD_MODE_ZEMF));
    EXPECT_TRUE(simtest::isUnset(word(83).value));
    EXPECT_EQ(5, word(83).unitType);
    EXPECT_EQ(0, plat::assertFailures());
}

} // namespace
