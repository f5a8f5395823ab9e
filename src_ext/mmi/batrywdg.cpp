/*
 * Shows the battery charge as one of five pictures, built at compile time from empty to full.
 * draw() reads the charge, turns it into an index and repaints only when the index differs from
 * m_shown; resetString() forgets the index, so the next draw paints again.
 */
#include "lib_mmi/batrywdg.h"

#include "lib_mmi/pixart.h"
#include "lib_mmi/symbwdg.h"
#include "lib_mmi/zorvandc.h"
#include "plat/debug.h"

namespace {

constexpr SizeC SYMBOL_SIZE(12, 24);
// The inner rows of the outline, filled from the bottom.
constexpr int INNER_TOP = 4;
constexpr int INNER_ROWS = 18;

constexpr auto battery(int i_quarters)
{
    pixart::CanvasC<12, 24> c;
    c.fill(4, 0, 4, 2);
    c.frame(0, 2, 12, 22);
    c.frame(1, 3, 10, 20);
    // Adding 2 before dividing by 4 rounds to the nearest row: the quarters 0 to 4 give 0, 5, 9,
    // 14 and 18 rows.
    const int rows = (INNER_ROWS * i_quarters + 2) / 4;
    c.fill(3, INNER_TOP + INNER_ROWS - rows, 6, rows);
    return c.bytes();
}

constexpr auto BATTERY_0 = battery(0);
constexpr auto BATTERY_1 = battery(1);
constexpr auto BATTERY_2 = battery(2);
constexpr auto BATTERY_3 = battery(3);
constexpr auto BATTERY_4 = battery(4);

const BitmapC s_bmpBattery[] = {
    BitmapC(SYMBOL_SIZE, BATTERY_0.data(), 0), BitmapC(SYMBOL_SIZE, BATTERY_1.data(), 0),
    BitmapC(SYMBOL_SIZE, BATTERY_2.data(), 0), BitmapC(SYMBOL_SIZE, BATTERY_3.data(), 0),
    BitmapC(SYMBOL_SIZE, BATTERY_4.data(), 0),
};

} // namespace

BatteryStateWdgC::BatteryStateWdgC() : LeafWdgC(WDG_BATTERY_STATE, -1), m_shown(SHOWN_NONE)
{
}

BatteryStateWdgC::~BatteryStateWdgC() = default;

bool BatteryStateWdgC::read(UIIStreamC& io_stream)
{
    if (!LeafWdgC::read(io_stream)) {
        return false;
    }
    QUARLO_ASSERT(getType() == WidgetC::WDG_BATTERY_STATE);
    return true;
}

void BatteryStateWdgC::resetString()
{
    m_shown = SHOWN_NONE;
}

std::int32_t BatteryStateWdgC::levelIndex(std::int16_t i_level)
{
    constexpr double STEP = 2.5;
    // Half a step is added to round to the nearest index: level 3 gives 4.25 / 2.5 = 1.7 and so 1,
    // level 4 gives 2.1 and so 2.
    return static_cast<std::int32_t>((STEP / 2 + i_level) / STEP);
}

const BitmapC& BatteryStateWdgC::getSymbol(std::int32_t i_index)
{
    return i_index >= 1 && i_index <= 4 ? s_bmpBattery[i_index] : s_bmpBattery[0];
}

void BatteryStateWdgC::draw(DisplayContextC* i_pDC, CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(isValid());
    const std::int32_t index = levelIndex(sysShortOrZero(STA_BATTERY));
    // Without a context m_shown stays as it is, so the change is still painted at a later call.
    if (index == m_shown || i_pDC == nullptr) {
        return;
    }
    m_shown = index;
    i_pDC->drawBitmap(getPosition(), getSymbol(index));
}
