// bench-libs: fld
// Appending records to a job until the flash refuses one, and walking them
// all again: the two costs a full job puts on the recorder and the data
// manager. Raw records have the size of a measurement record (49 bytes); the
// record-level pair stores and restores real measurement records. The
// figure that counts is storing against its floors in the same loop:
// programming the same bytes raw into the simulated flash, record by record,
// and copying them into plain memory.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "figures.h"

#include "lib_fld/blockman.h"
#include "lib_fld/flashsim.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_item.h"

namespace {

constexpr int RECORD_SIZE = 49;

void freshFlash()
{
    FSStorageC::startUp();
    FlashBlockManagerC::release();
    FlashROMSimC::release();
    FlashBlockManagerC::get();
}

// Stores records into one job's measurement file until the flash is full.
std::int64_t fillFlash()
{
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    std::uint8_t record[RECORD_SIZE];
    std::memset(record, 0x5A, sizeof record);
    record[0] = 10;
    std::int64_t stored = 0;
    FSAddressC address;
    while (pFBM->allocateRecord("BENCH", FS_TAG_MEAS, RECORD_SIZE, address)) {
        std::memcpy(record + 1, &stored, sizeof stored);
        if (!pFBM->writeRecord(address, record, RECORD_SIZE)) {
            break;
        }
        ++stored;
    }
    return stored;
}

void BM_StoreUntilFull(benchmark::State& state)
{
    std::int64_t records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshFlash();
        state.ResumeTiming();
        records += fillFlash();
    }
    state.counters["records"] = benchmark::Counter(static_cast<double>(records) / static_cast<double>(state.iterations()));
    state.counters["records/s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StoreUntilFull)->Unit(benchmark::kMillisecond);

void BM_IterateFullFlash(benchmark::State& state)
{
    freshFlash();
    const std::int64_t stored = fillFlash();
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    std::int64_t records = 0;
    for (auto _ : state) {
        FlashFileRecordIteratorC walk("BENCH", FS_TAG_MEAS);
        walk.setTypeFilter(10);
        FSAddressC address;
        std::uint32_t sum = 0;
        for (bool found = walk.first(address); found; found = walk.next(address)) {
            const std::uint8_t* pData = nullptr;
            pFBM->getRecordData(address, pData);
            sum += pData[1];
            ++records;
        }
        benchmark::DoNotOptimize(sum);
    }
    if (records != stored * static_cast<std::int64_t>(state.iterations())) {
        state.SkipWithError("the walk did not meet every stored record");
    }
    state.counters["records/s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_IterateFullFlash)->Unit(benchmark::kMillisecond);

// Stores measurement records into one job until the flash is full.
std::int64_t fillWithMeasurements()
{
    std::int64_t stored = 0;
    FSMeasurementC measurement;
    measurement.setJobName("BENCH");
    measurement.setPtId("P1");
    measurement.setV(1.5);
    measurement.setSlopeDist(12.5);
    for (;;) {
        measurement.setHz(static_cast<double>(stored));
        if (!measurement.store()) {
            return stored;
        }
        ++stored;
    }
}

void BM_StoreMeasurementsUntilFull(benchmark::State& state)
{
    std::int64_t records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshFlash();
        state.ResumeTiming();
        records += fillWithMeasurements();
    }
    state.counters["records"] = benchmark::Counter(static_cast<double>(records) / static_cast<double>(state.iterations()));
    state.counters["records/s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StoreMeasurementsUntilFull)->Unit(benchmark::kMillisecond);

void BM_RestoreAllMeasurements(benchmark::State& state)
{
    freshFlash();
    const std::int64_t stored = fillWithMeasurements();
    std::int64_t records = 0;
    for (auto _ : state) {
        FSMeasIteratorC walk;
        walk.init("BENCH");
        walk.setWrap(false);
        FSMeasurementC measurement;
        double sum = 0;
        while (walk.position() != 0) {
            measurement.restore(walk.current());
            sum += measurement.getHz();
            ++records;
            walk.next();
        }
        benchmark::DoNotOptimize(sum);
    }
    if (records != stored * static_cast<std::int64_t>(state.iterations())) {
        state.SkipWithError("the walk did not meet every stored measurement");
    }
    state.counters["records/s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RestoreAllMeasurements)->Unit(benchmark::kMillisecond);

// Storing measurement records until the flash is full, against programming
// as many bytes in chunks of the record's size with the flash driver alone
// (into freshly erased sectors) and against memcpy of the same chunks.
void BM_StoringAgainstRawProgramming(benchmark::State& state)
{
    benchfig::Stopwatch watch;
    std::int64_t records = 0;
    int recordSize = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshFlash();
        state.ResumeTiming();
        watch.time("store", [&] { records = fillWithMeasurements(); });

        state.PauseTiming();
        FSMeasIteratorC walk;
        walk.init("BENCH");
        FlashBlockManagerC::get()->getRecordSize(walk.current(), recordSize);
        const std::vector<std::uint8_t> record(static_cast<std::size_t>(recordSize), 0x5A);
        const std::uint64_t total = static_cast<std::uint64_t>(records) * static_cast<std::uint64_t>(recordSize);
        FlashROMSimC* const pFlash = FlashROMSimC::get();
        for (int sector = 0; sector < FlashROMSimC::SECTOR_COUNT; ++sector) {
            pFlash->eraseSector(sector);
        }
        std::vector<std::uint8_t> memory(pFlash->getSize());
        state.ResumeTiming();
        if (total > pFlash->getSize()) {
            state.SkipWithError("the records hold more bytes than the flash");
            break;
        }
        watch.time("program", [&] {
            std::uint8_t* pDst = pFlash->getBase();
            for (std::int64_t n = 0; n < records; ++n, pDst += recordSize) {
                pFlash->program(pDst, record.data(), static_cast<std::uint32_t>(recordSize));
            }
        });
        watch.time("memcpy", [&] {
            std::uint8_t* pDst = memory.data();
            for (std::int64_t n = 0; n < records; ++n, pDst += recordSize) {
                std::memcpy(pDst, record.data(), static_cast<std::size_t>(recordSize));
            }
            benchmark::DoNotOptimize(memory.data());
        });
    }
    watch.reportRatio(state, "store", "program", 10.0);
    watch.reportRatio(state, "store", "memcpy");
    watch.reportTimes(state);
    state.counters["records"] = static_cast<double>(records);
    state.counters["record bytes"] = recordSize;
}
BENCHMARK(BM_StoringAgainstRawProgramming)->Unit(benchmark::kMillisecond);

} // namespace
