// The ATR-state symbol drawn over the simulated system values: it draws when
// the state changed since its last drawing, the symbol for any state but 0,
// a blank for 0.
#include <gtest/gtest.h>

#include <array>

#include "client_fixture.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/zorvandc.h"
#include "ostrel/atrwdg.h"
#include "quarlo/poolsim.h"

namespace client_test {
namespace {

// At the top of a band of 8 rows, so that each column of the symbol is one
// byte of the frame.
constexpr PointC AT(40, 16);

class AtrStateDrawTest : public PlaxenClientTest {
protected:
    void TearDown() override
    {
        StaPoolSimC::getInstance()->setDefaults();
        PlaxenClientTest::TearDown();
    }

    static void setState(std::int16_t i_state)
    {
        StaPoolSimC::getInstance()->getEntry(AtrStateWdgC::STA_ATR)->value = i_state;
    }

    static DisplayContextC& dc() { return *MmiC::getDisplayContext(); }

    // The symbol's place, one byte per column.
    static std::array<std::uint8_t, AtrStateWdgC::SYMBOL_WIDTH> shown()
    {
        const std::uint8_t* const pFrame = static_cast<ZorvanDC&>(dc()).getFrame();
        std::array<std::uint8_t, AtrStateWdgC::SYMBOL_WIDTH> columns{};
        for (int x = 0; x < AtrStateWdgC::SYMBOL_WIDTH; ++x) {
            columns[x] = pFrame[AT.getX() + x + ZorvanDC::WIDTH_PXL * (AT.getY() / 8)];
        }
        return columns;
    }

    // Darkens the symbol's place, so that a drawn blank shows.
    static void darken()
    {
        static const std::array<std::uint8_t, AtrStateWdgC::SYMBOL_WIDTH> s_dark = [] {
            std::array<std::uint8_t, AtrStateWdgC::SYMBOL_WIDTH> bytes{};
            bytes.fill(0xFF);
            return bytes;
        }();
        static const BitmapC s_bmpDark(SizeC(AtrStateWdgC::SYMBOL_WIDTH, AtrStateWdgC::SYMBOL_HEIGHT), s_dark.data(),
                                       0);
        dc().drawBitmap(AT, s_bmpDark);
    }

    void draw()
    {
        CommandC* pCmd = nullptr;
        m_atr.draw(&dc(), pCmd);
        EXPECT_EQ(pCmd, nullptr);
    }

    AtrStateWdgC m_atr;

    static constexpr std::array<std::uint8_t, AtrStateWdgC::SYMBOL_WIDTH> SYMBOL = {0x00, 0x18, 0x24, 0x42, 0x5E,
                                                                                   0x5A, 0x56, 0x26, 0x19, 0x00};
    static constexpr std::array<std::uint8_t, AtrStateWdgC::SYMBOL_WIDTH> BLANK = {};
    static constexpr std::array<std::uint8_t, AtrStateWdgC::SYMBOL_WIDTH> DARK = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                                                 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
};

TEST_F(AtrStateDrawTest, DrawsWhenTheStateChangedSinceItsLastDrawing)
{
    m_atr.setPosition(AT);
    setState(0);
    darken();
    draw();
    EXPECT_EQ(shown(), BLANK) << "the first drawing always draws";

    darken();
    draw();
    EXPECT_EQ(shown(), DARK) << "state unchanged: nothing drawn";

    setState(1);
    draw();
    EXPECT_EQ(shown(), SYMBOL);
    setState(7);
    darken();
    draw();
    EXPECT_EQ(shown(), SYMBOL) << "any state but 0 shows the symbol";

    setState(0);
    draw();
    EXPECT_EQ(shown(), BLANK);
    EXPECT_EQ(plat::assertFailures(), 0) << m_debug.text();
}

TEST_F(AtrStateDrawTest, PageRepaintedWholeGetsTheSymbolBack)
{
    m_atr.setPosition(AT);
    setState(1);
    draw();
    dc().clear();
    m_atr.resetString();
    draw();
    EXPECT_EQ(shown(), SYMBOL);
}

} // namespace
} // namespace client_test
