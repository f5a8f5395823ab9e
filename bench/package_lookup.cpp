// bench-libs: mmi
// Text lookup by id in a text table of the size a full UI package carries:
// every field and message box resolves its texts this way on each redraw.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "lib_mmi/package.h"
#include "lib_mmi/uistream.h"

namespace {

constexpr std::uint16_t NUM_TEXTS = 2000;

// A "TEXT" package of NUM_TEXTS entries with ids 3, 6, 9, ..., written in
// a scrambled order so that the unsorted index is not accidentally sorted.
std::vector<std::uint8_t> buildTexts(bool i_sorted)
{
    std::vector<std::vector<std::uint8_t>> texts(NUM_TEXTS);
    std::vector<PackageItem> items(NUM_TEXTS);
    for (std::uint16_t i = 0; i < NUM_TEXTS; ++i) {
        const auto id = static_cast<std::uint16_t>(3 * ((i * 7919u) % NUM_TEXTS + 1));
        texts[i] = {0, 'T', 0, 'x', 0, 't', 0, static_cast<std::uint8_t>('0' + id % 10), 0, 0};
        items[i] = {id, texts[i].data(), static_cast<std::uint32_t>(texts[i].size())};
    }
    PackageC writer;
    writer.build(items.data(), NUM_TEXTS, &DefaultMapEntryAccessorC::getInstance(), 2);
    if (i_sorted) {
        writer.sortIndex();
        writer.setFlags(writer.getFlags() | PackageC::FLAG_SORTED);
    }
    std::vector<std::uint8_t> bytes(writer.getSize());
    writer.write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    writer.release();
    return bytes;
}

void lookupAll(benchmark::State& state, bool i_sorted)
{
    const std::vector<std::uint8_t> bytes = buildTexts(i_sorted);
    PackageC package;
    package.attach(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    std::uint16_t id = 3;
    for (auto _ : state) {
        const std::uint8_t* data = nullptr;
        std::uint16_t length = 0;
        benchmark::DoNotOptimize(package.findEntry(id, data, length));
        benchmark::DoNotOptimize(data);
        // Walk all ids, present and absent, so that hits and misses mix.
        id = static_cast<std::uint16_t>(id % (3 * NUM_TEXTS + 3) + 1);
    }
    package.detach();
}

void BM_FindTextSorted(benchmark::State& state)
{
    lookupAll(state, true);
}
BENCHMARK(BM_FindTextSorted);

void BM_FindTextUnsorted(benchmark::State& state)
{
    lookupAll(state, false);
}
BENCHMARK(BM_FindTextUnsorted);

// Taking a package checks every index entry once; this is what a document
// hand-over costs for the text table.
void BM_AttachTexts(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = buildTexts(true);
    for (auto _ : state) {
        PackageC package;
        benchmark::DoNotOptimize(package.attach(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
        package.detach();
    }
}
BENCHMARK(BM_AttachTexts);

} // namespace
