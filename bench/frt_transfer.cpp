// bench-libs: appl mmi_os simcore mmi mmi_os
// One exported or received line of a job transfer goes through the format
// engine: the data words of a record are read, converted and laid out by
// the line's template, and a received line is scanned back into data
// words. The C library's own printf and scanf over the same fields are the
// baseline; reading the built-in format text is the cost of every transfer
// start.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ioa/dataword.h"
#include "ioa/form.h"
#include "ioa/frtengine.h"
#include "ioa/frtformat.h"
#include "ioa/frtreader.h"
#include "ioa/sioline.h"
#include "lib_mmi/olmetiwrp.h"

namespace {

std::vector<std::string> builtinLines()
{
    std::vector<std::string> lines;
    for (const char* p = FORM_BUILTIN_TEXT; *p != '\x1A'; p += lines.back().size() + 1) {
        lines.emplace_back(p);
    }
    return lines;
}

// The built-in format as the format table reads it.
void readBuiltin(FrtFormatC& io_format)
{
    const std::vector<std::string> lines = builtinLines();
    io_format.reset();
    FrtReaderC reader;
    reader.attach(&io_format);
    reader.checkHeader(lines[0].c_str());
    reader.checkInstrumentLine(lines[1].c_str(), false);
    reader.readLine(lines[8].c_str());
    for (std::size_t i = 10; i < lines.size(); ++i) {
        reader.readLine(lines[i].c_str());
    }
}

void publishCoordinates()
{
    olmetSetTempValue(11, "POINT-1042", 0.0, 0, 255, 0);
    olmetSetTempValue(424, "A", 0.0, 0, 255, 0);
    const double values[][2] = {{87, 1.234}, {311, 12.0}, {312, 3.0}, {21, 1.2345}, {22, 0.98765}, {31, 45.678},
                                {432, 1.5}};
    for (const auto& value : values) {
        olmetSetTempValue(static_cast<std::uint16_t>(value[0]), nullptr, value[1], 4, 255, 0);
    }
}

void BM_FormatCoordinateLine(benchmark::State& io_state)
{
    auto pFormat = std::make_unique<FrtFormatC>();
    readBuiltin(*pFormat);
    publishCoordinates();
    FrtEngineC& engine = FrtEngineC::getInstance();
    engine.attachFormat(pFormat.get());
    FrtDataLineC* pLine = nullptr;
    pFormat->findDataLine(&pLine, FrtLineKeyC(1, 1, 10, 0), 127);
    const std::int16_t rc = engine.formatRecord(pLine, sioLineBuffer, sizeof(sioLineBuffer), true);
    if (rc != FRT_OK ||
        // Hz and V in the instrument's angle unit, d.mmss at start-up.
        std::string(sioLineBuffer).rfind("F,POINT-1042,,1.234,A12003,70.4354,56.3517,45.678,1.500,,,000,", 0) != 0) {
        io_state.SkipWithError(sioLineBuffer);
        return;
    }
    for (auto _ : io_state) {
        benchmark::DoNotOptimize(engine.formatRecord(pLine, sioLineBuffer, sizeof(sioLineBuffer), true));
    }
}
BENCHMARK(BM_FormatCoordinateLine);

void BM_SnprintfCoordinateLine(benchmark::State& io_state)
{
    for (auto _ : io_state) {
        benchmark::DoNotOptimize(std::snprintf(sioLineBuffer, sizeof(sioLineBuffer),
                                               "F,%1.0s,,%#.3f,%1.1s%01.0f%03.0f,%#.4f,%#.4f,%#.3f,%#.3f,,,000,\xA7,",
                                               "POINT-1042", 1.234, "A", 12.0, 3.0, 1.2345, 0.98765, 45.678, 1.5));
    }
}
BENCHMARK(BM_SnprintfCoordinateLine);

void BM_ParseCoordinateLine(benchmark::State& io_state)
{
    auto pFormat = std::make_unique<FrtFormatC>();
    FrtReaderC reader;
    reader.attach(pFormat.get());
    reader.checkHeader("@t:FRT");
    reader.checkInstrumentLine("@i:Melko", false);
    reader.readLine("$2114000\"%s,%lf,%lf,%lf\"011001011208200037208200038208200039");
    FrtEngineC& engine = FrtEngineC::getInstance();
    engine.attachInputFormat(pFormat.get(), 14);
    if (engine.parseLine("P1042,5612345.678,2612345.432,412.25") != FRT_OK) {
        io_state.SkipWithError("the coordinate line does not match");
        return;
    }
    for (auto _ : io_state) {
        benchmark::DoNotOptimize(engine.parseLine("P1042,5612345.678,2612345.432,412.25"));
    }
}
BENCHMARK(BM_ParseCoordinateLine);

void BM_SscanfCoordinateLine(benchmark::State& io_state)
{
    char name[32];
    double east = 0.0;
    double north = 0.0;
    double height = 0.0;
    for (auto _ : io_state) {
        benchmark::DoNotOptimize(
            std::sscanf("P1042,5612345.678,2612345.432,412.25", "%31[^,],%lf,%lf,%lf", name, &east, &north, &height));
    }
}
BENCHMARK(BM_SscanfCoordinateLine);

void BM_ReadBuiltinFormat(benchmark::State& io_state)
{
    auto pFormat = std::make_unique<FrtFormatC>();
    for (auto _ : io_state) {
        readBuiltin(*pFormat);
        benchmark::DoNotOptimize(pFormat->getLineCount());
    }
}
BENCHMARK(BM_ReadBuiltinFormat);

} // namespace
