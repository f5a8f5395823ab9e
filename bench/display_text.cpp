// bench-libs: mmi mmi_os
// What a full screen of text costs: 6 lines of 25 characters of the
// built-in font (the whole 280 x 160 display), drawn into a cleared image and
// sent to the display, as a page redraw does. Glyph rows land on page
// boundaries (y a multiple of 8) in the first case and across them in the
// second, which doubles the byte work per glyph column.
#include <benchmark/benchmark.h>

#include "lib_mmi/fontfact.h"
#include "lib_mmi/ifont.h"
#include "lib_mmi/uidesc.h"
#include "lib_mmi/wstring.h"
#include "lib_mmi/zorvandc.h"

namespace {

constexpr int LINES = ZorvanDC::HEIGHT_PXL / IFontC::CELL_HEIGHT;
constexpr int COLUMNS = ZorvanDC::WIDTH_PXL / IFontC::CELL_WIDTH;

const char* const SCREEN[LINES] = {
    "Stn: ST-1001  ih: 1.563 m",
    "Hz :  123\xB0" "45'12\"  Face I ",
    "V  :   87\xB0" "12'03\"  tilt ok",
    "SD :  1253.437 m  ppm: 12",
    "E=10231.004 N=20345.771 ",
    "Code: FENCE\xB7" "POST  \xB1" "0.005",
};

void drawScreen(ZorvanDC& io_rDc, const WStringC (&i_lines)[LINES], int i_yOffset)
{
    io_rDc.clear();
    for (int line = 0; line < LINES; ++line) {
        io_rDc.drawText(PointC(0, i_yOffset + line * IFontC::CELL_HEIGHT), i_lines[line],
                        SizeC(IFontC::CELL_WIDTH, IFontC::CELL_HEIGHT));
    }
    io_rDc.update();
}

void runFullScreen(benchmark::State& io_rState, int i_yOffset)
{
    static UIDescriptionC s_uiDesc;
    static FontFactoryC s_factory(&s_uiDesc);
    static ZorvanDC s_dc(s_factory);
    if (s_dc.getNumAvailableFonts() == 0) {
        s_dc.addFont(&IFontC::getInstance());
    }
    WStringC lines[LINES];
    for (int line = 0; line < LINES; ++line) {
        lines[line] = WStringC(SCREEN[line]);
    }
    for (auto _ : io_rState) {
        drawScreen(s_dc, lines, i_yOffset);
        benchmark::DoNotOptimize(s_dc.getFrame());
        benchmark::ClobberMemory();
    }
    io_rState.counters["chars"] = LINES * COLUMNS;
    io_rState.SetItemsProcessed(io_rState.iterations());
}

void BM_FullScreenTextPageAligned(benchmark::State& io_rState)
{
    runFullScreen(io_rState, 0);
}

void BM_FullScreenTextAcrossPages(benchmark::State& io_rState)
{
    runFullScreen(io_rState, 3);
}

} // namespace

BENCHMARK(BM_FullScreenTextPageAligned);
BENCHMARK(BM_FullScreenTextAcrossPages);
