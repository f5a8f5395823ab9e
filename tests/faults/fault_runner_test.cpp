// Whatever the instrument said it stored stays stored, whichever flash write
// fails. The runner lists the program and erase calls of a day in the field
// (workload.h), then replays the day once for each call of an even sample,
// with that call torn: a program that keeps none, one or half of its bytes,
// an erase that stops half way. Each fault is tried twice: once with the
// storage going on and reacting as it does (a refusal, a box, the next
// point), once with the power lost at the fault. Then the storage restarts
// over the same flash as the instrument does when switched on, and the flash
// is held against what the storage reported:
// - every record reported stored reads back byte for byte, in its place in
//   its file, and a record whose delete was reported stays deleted;
// - a record whose store failed is absent or whole, and so is a record of a
//   job whose erase failed;
// - the iterators and searches over each job give the answers the records
//   read back give (the undisturbed run's, up to the torn record);
// - no block is lost to a file nobody can reach, none is left out of the
//   free count while the storage goes on, and a later store succeeds where
//   the undisturbed run had room;
// - no assertion fired.
// A finding names the call; QUARLO_FAULT_CALL=n replays that call alone.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "faults/ledger.h"
#include "faults/workload.h"
#include "fld/flash_fixture.h"
#include "lib_fld/flashsim.h"
#include "lib_fld/fs_code.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_index.h"
#include "lib_fld/fs_job.h"
#include "plat/debug.h"
#include "support/debug_fixture.h"

namespace faults {
namespace {

struct CallT {
    bool m_bErase;
    std::uint32_t m_nLength;
    int m_nOrdinal;  // among the calls of its kind, from 1
};

class CallListC : public FlashCallObserverC {
public:
    void onProgram(std::uint32_t i_nLength) override { add(false, i_nLength); }
    void onErase() override { add(true, FlashROMSimC::SECTOR_SIZE); }

    std::vector<CallT> m_calls;

private:
    void add(bool i_bErase, std::uint32_t i_nLength)
    {
        m_nOfKind[i_bErase ? 1 : 0] += 1;
        m_calls.push_back({i_bErase, i_nLength, m_nOfKind[i_bErase ? 1 : 0]});
    }
    int m_nOfKind[2] = {};
};

enum class KindT { KEEP_NONE, KEEP_ONE, KEEP_HALF, ERASE_FIRST_HALF, ERASE_SECOND_HALF };

struct FaultT {
    int m_nCall;  // from 1, over program and erase calls together
    CallT m_call;
    KindT m_kind;
    bool m_bPowerLost;

    std::string describe() const
    {
        std::ostringstream text;
        text << "call " << m_nCall << " (";
        if (m_call.m_bErase) {
            text << "erase " << m_call.m_nOrdinal << ", "
                 << (m_kind == KindT::ERASE_FIRST_HALF ? "first" : "second") << " half erased";
        } else {
            text << "program " << m_call.m_nOrdinal << " of " << m_call.m_nLength << " bytes, kept "
                 << (m_kind == KindT::KEEP_NONE ? 0u : m_kind == KindT::KEEP_ONE ? 1u : m_call.m_nLength / 2);
        }
        text << (m_bPowerLost ? ", power lost)" : ", storage goes on)");
        return text.str();
    }
};

// The undisturbed day: its calls and, after each step, the free blocks.
struct DayT {
    std::vector<CallT> m_calls;
    std::vector<int> m_freeBlocksAfterStep;
    int m_nSteps = 0;
    int m_nStored = 0;
};

// The ways a call can be torn; one of them only where the byte counts
// would repeat another.
std::vector<KindT> kindsOf(const CallT& i_call)
{
    if (i_call.m_bErase) {
        return {KindT::ERASE_FIRST_HALF, KindT::ERASE_SECOND_HALF};
    }
    std::vector<KindT> kinds{KindT::KEEP_NONE};
    if (i_call.m_nLength > 1) {
        kinds.push_back(KindT::KEEP_ONE);
    }
    if (i_call.m_nLength / 2 > 1) {
        kinds.push_back(KindT::KEEP_HALF);
    }
    return kinds;
}

std::uint32_t callCount()
{
    const FlashROMSimC* pFlash = FlashROMSimC::get();
    return pFlash->getProgramCount() + pFlash->getEraseCount();
}

// A fresh flash, started as the instrument starts; the fault (if any) is
// armed before the start-up scan so that its calls count too.
void startFresh(const FaultT* i_pFault)
{
    // The flash is wiped in place rather than made anew: thousands of runs.
    FSStorageC::startUp();
    FlashBlockManagerC::release();
    FlashROMSimC* pFlash = FlashROMSimC::get();
    pFlash->wipe();
    if (i_pFault != nullptr) {
        const CallT& call = i_pFault->m_call;
        constexpr std::uint32_t HALF = FlashROMSimC::SECTOR_SIZE / 2;
        switch (i_pFault->m_kind) {
        case KindT::KEEP_NONE:
            pFlash->failProgram(call.m_nOrdinal, 0);
            break;
        case KindT::KEEP_ONE:
            pFlash->failProgram(call.m_nOrdinal, 1);
            break;
        case KindT::KEEP_HALF:
            pFlash->failProgram(call.m_nOrdinal, call.m_nLength / 2);
            break;
        case KindT::ERASE_FIRST_HALF:
            pFlash->failErase(call.m_nOrdinal, 0, HALF);
            break;
        case KindT::ERASE_SECOND_HALF:
            pFlash->failErase(call.m_nOrdinal, HALF, HALF);
            break;
        }
        pFlash->setPowerLostAtFault(i_pFault->m_bPowerLost);
    }
    FlashBlockManagerC::get();
}

DayT runUndisturbedDay()
{
    CallListC calls;
    FSStorageC::startUp();
    FlashBlockManagerC::release();
    FlashROMSimC::get()->wipe();
    FlashROMSimC::get()->setObserver(&calls);
    FlashBlockManagerC::get();
    DayT day;
    LedgerC ledger;
    WorkloadC workload(ledger);
    while (workload.step()) {
        day.m_freeBlocksAfterStep.push_back(FSItemC::getFreeBlockCount());
    }
    FlashROMSimC::get()->setObserver(nullptr);
    day.m_calls = std::move(calls.m_calls);
    day.m_nSteps = workload.stepsDone();
    day.m_nStored = ledger.storesReported();
    return day;
}

// ---------------------------------------------------------------------------
// Reading the flash back

struct SeenT {
    FSAddressC m_address;
    std::vector<std::uint8_t> m_bytes;
    std::uint16_t m_nFlags = 0;
    bool isDeleted() const { return (m_nFlags & FlashBlockC::REC_DELETED) != 0; }
    std::uint8_t type() const { return m_bytes.empty() ? 0 : m_bytes[0]; }
};

std::vector<SeenT> readFile(const std::string& i_name, std::uint32_t i_nTag)
{
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    std::vector<SeenT> seen;
    FlashFileRecordIteratorC records(i_name.c_str(), i_nTag);
    FSAddressC address;
    for (bool bFound = records.first(address); bFound; bFound = records.next(address)) {
        SeenT record;
        record.m_address = address;
        const std::uint8_t* pData = nullptr;
        int length = 0;
        if (pFBM->getRecord(address, pData, length)) {
            record.m_bytes.assign(pData, pData + length);
        }
        pFBM->getRecordFlags(address, record.m_nFlags);
        seen.push_back(std::move(record));
    }
    return seen;
}

std::string textAt(const std::vector<std::uint8_t>& i_bytes, std::size_t i_nOffset)
{
    std::string text;
    for (std::size_t i = i_nOffset; i < i_bytes.size() && i_bytes[i] != 0; ++i) {
        text += static_cast<char>(i_bytes[i]);
    }
    return text;
}

std::string where(const FSAddressC& i_address)
{
    return "(" + std::to_string(i_address.getBlock()) + ", " + std::to_string(i_address.getIndex()) + ")";
}

class CheckC {
public:
    explicit CheckC(const LedgerC& i_ledger) : m_ledger(i_ledger) {}

    void fail(const std::string& i_what)
    {
        if (m_findings.size() < 6) {
            m_findings.push_back(m_prefix + i_what);
        }
    }
    // Findings from now on say when they were made.
    void setPrefix(const std::string& i_prefix) { m_prefix = i_prefix; }
    const std::vector<std::string>& findings() const { return m_findings; }

    void all()
    {
        std::set<std::pair<std::string, std::uint32_t>> files;
        for (const EntryT& entry : m_ledger.entries()) {
            files.insert({entry.m_file, entry.m_nTag});
        }
        for (const auto& [name, tag] : files) {
            const std::vector<SeenT> seen = readFile(name, tag);
            recordsOfFile(name, tag, seen);
            searchesOfFile(name, tag, seen);
        }
        blocks(files);
    }

private:
    bool matches(const EntryT& i_entry, const SeenT& i_seen) const
    {
        if (i_entry.m_bytes != i_seen.m_bytes) {
            return false;
        }
        if (i_entry.m_address.isValid() && i_entry.m_address != i_seen.m_address) {
            return false;
        }
        switch (i_entry.m_state) {
        case StateT::LIVE:
            return !i_seen.isDeleted();
        case StateT::DELETED:
            return i_seen.isDeleted();
        default:
            return true;
        }
    }

    // The file's records in walking order against the ledger's in storing
    // order: each one met must be the next the ledger expects, passing over
    // those that may be missing.
    void recordsOfFile(const std::string& i_name, std::uint32_t i_nTag, const std::vector<SeenT>& i_seen)
    {
        std::vector<const EntryT*> expected;
        for (const EntryT& entry : m_ledger.entries()) {
            if (entry.m_file == i_name && entry.m_nTag == i_nTag) {
                expected.push_back(&entry);
            }
        }
        std::size_t next = 0;
        for (const SeenT& seen : i_seen) {
            while (next < expected.size() && !matches(*expected[next], seen) && !expected[next]->isRequired()) {
                ++next;
            }
            if (next == expected.size()) {
                fail(i_name + ": a record of type " + std::to_string(seen.type()) + " at " + where(seen.m_address) +
                     " that nobody stored there");
                return;
            }
            if (!matches(*expected[next], seen)) {
                const EntryT& entry = *expected[next];
                fail(i_name + ": the record of type " + std::to_string(entry.type()) + " stored at " +
                     where(entry.m_address) + " reads back " +
                     (entry.m_bytes == seen.m_bytes ? (seen.isDeleted() ? "deleted" : "not deleted")
                                                    : "as another one of type " + std::to_string(seen.type()) +
                                                          " at " + where(seen.m_address)));
                return;
            }
            ++next;
        }
        for (; next < expected.size(); ++next) {
            if (expected[next]->isRequired()) {
                fail(i_name + ": the record of type " + std::to_string(expected[next]->type()) + " stored at " +
                     where(expected[next]->m_address) + " is missing");
                return;
            }
        }
    }

    // What the programs ask of a file answers as its records read back.
    void searchesOfFile(const std::string& i_name, std::uint32_t i_nTag, const std::vector<SeenT>& i_seen)
    {
        std::vector<const SeenT*> live;
        for (const SeenT& seen : i_seen) {
            if (!seen.isDeleted()) {
                live.push_back(&seen);
            }
        }
        const auto lastLive = [&](std::uint8_t i_nType, int i_nPtIdOffset, const std::string& i_id) {
            for (auto it = live.rbegin(); it != live.rend(); ++it) {
                if ((*it)->type() == i_nType && (i_nPtIdOffset < 0 || textAt((*it)->m_bytes, i_nPtIdOffset) == i_id)) {
                    return (*it)->m_address;
                }
            }
            return FSAddressC();
        };
        const auto expectSame = [&](const std::string& i_what, const FSAddressC& i_got, const FSAddressC& i_want) {
            if (i_got != i_want) {
                fail(i_name + ": " + i_what + " answers " + where(i_got) + ", the records read back say " + where(i_want));
            }
        };
        // The search for the last record of a point id, asked for the ids of
        // the first and the last few records of the type: a search walks the
        // whole job, so not every id of a full flash is asked for.
        const auto searchIds = [&](const char* i_pWhat, std::uint8_t i_nType, int i_nOffset,
                                   bool (*i_find)(const char*, const char*, FSAddressC&)) {
            std::vector<std::string> ids;
            for (const SeenT* pSeen : live) {
                if (pSeen->type() == i_nType) {
                    ids.push_back(textAt(pSeen->m_bytes, static_cast<std::size_t>(i_nOffset)));
                }
            }
            std::set<std::string> asked;
            for (std::size_t i = 0; i < ids.size(); ++i) {
                if ((i < 3 || i + 4 >= ids.size()) && asked.insert(ids[i]).second) {
                    FSAddressC found;
                    i_find(i_name.c_str(), ids[i].c_str(), found);
                    expectSame(std::string("the search for ") + i_pWhat + " " + ids[i], found,
                               lastLive(i_nType, i_nOffset, ids[i]));
                }
            }
        };
        if (i_nTag == FSItemC::MEASUREMENT) {
            FSJobItemIteratorC records;
            records.setWrap(false);
            records.init(i_name.c_str());
            std::vector<FSAddressC> walked;
            for (bool bAt = records.current().isValid(); bAt; bAt = records.next()) {
                walked.push_back(records.current());
            }
            std::vector<FSAddressC> want;
            for (const SeenT* pSeen : live) {
                want.push_back(pSeen->m_address);
            }
            if (walked != want) {
                fail(i_name + ": the job's record iterator meets " + std::to_string(walked.size()) + " records, " +
                     std::to_string(want.size()) + " read back live");
            }
            FSFileIndexC& index = FSFileIndexC::shared(i_name.c_str(), i_nTag);
            for (std::uint8_t type : {FSItemC::FS_STATION, FSItemC::FS_ORIENTATION_RESULT, FSItemC::FS_CORRECTIONS,
                                      FSItemC::FS_MEASUREMENT, FSItemC::FS_POINT_CODE}) {
                expectSame("the last record of type " + std::to_string(type), index.lastLive(type),
                           lastLive(type, -1, ""));
            }
            searchIds("measurement", FSItemC::FS_MEASUREMENT, FSMeasurementC::PTID_OFFSET, findLastMeasurement);
        } else if (i_nTag == FSItemC::FIXEDPOINT) {
            FSFixPtIteratorC points;
            points.setWrap(false);
            points.initJob(i_name.c_str());
            int count = 0;
            for (bool bAt = points.current().isValid(); bAt; bAt = points.next()) {
                ++count;
            }
            const auto want = std::count_if(live.begin(), live.end(),
                                            [](const SeenT* p) { return p->type() == FSItemC::FS_FIXED_POINT; });
            if (count != want) {
                fail(i_name + ": the fixed-point iterator meets " + std::to_string(count) + " points, " +
                     std::to_string(want) + " read back live");
            }
            searchIds("fixed point", FSItemC::FS_FIXED_POINT, FSFixPtIteratorC::PTID_OFFSET, findLastFixedPoint);
        } else if (i_nTag == FSItemC::CODELIST) {
            for (const SeenT* pSeen : live) {
                if (pSeen->type() != FSItemC::FS_CODELIST_ENTRY) {
                    continue;
                }
                const std::int16_t number = FSCodeListC::getStoredCodeNo(pSeen->m_address);
                FSAddressC found;
                FSCodeListC::findCodeNo(number, found);
                expectSame("the code number " + std::to_string(number), found, pSeen->m_address);
            }
        }
    }

    // Every block that holds a file is reached by walking that file.
    void blocks(const std::set<std::pair<std::string, std::uint32_t>>& i_files)
    {
        FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
        std::set<int> reached;
        for (const auto& [name, tag] : i_files) {
            FlashFileBlockIteratorC walk;
            walk.setNameFilter(name.c_str());
            walk.setTagFilter(tag);
            for (FlashBlockC* pBlock = walk.first(); pBlock != nullptr; pBlock = walk.next()) {
                reached.insert(pFBM->indexOfBlock(pBlock));
            }
        }
        FlashBlockFilterC files;
        for (FlashBlockC* pBlock = files.first(); pBlock != nullptr; pBlock = files.next()) {
            const int number = pFBM->indexOfBlock(pBlock);
            const char* pName = pBlock->getFileName();
            if (reached.count(number) == 0) {
                fail("block " + std::to_string(number) + " of file " + (pName != nullptr ? pName : "?") +
                     " sequence " + std::to_string(pBlock->getSequence()) + " is reached by no walk of its file");
            }
        }
    }

    const LedgerC& m_ledger;
    std::vector<std::string> m_findings;
    std::string m_prefix;
};

// Blocks that are neither free nor part of a file, by whether they are
// marked failed: the start-up scan leaves those out as cells that failed,
// and formats every other one anew.
struct GivenUpT {
    int m_nFailed = 0;
    int m_nOther = 0;
};

GivenUpT blocksGivenUp()
{
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    GivenUpT given;
    for (int i = 0; i < pFBM->getBlockCount(); ++i) {
        const FlashBlockC* pBlock = pFBM->getBlock(i);
        const std::uint32_t status = pBlock->isAttached() ? pBlock->getStatus() : 0;
        const bool bFailed = (status & FlashBlockC::BLK_FAILED) != 0;
        const bool bInFile = (status & FlashBlockFilterC::FILE_MUST_HAVE) == FlashBlockFilterC::FILE_MUST_HAVE;
        if (bFailed) {
            ++given.m_nFailed;
        } else if (!pBlock->isFree() && !bInFile) {
            ++given.m_nOther;
        }
    }
    return given;
}

int reclaimableBlocks()
{
    const FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    int count = 0;
    for (int i = 0; i < pFBM->getBlockCount(); ++i) {
        count += pFBM->isReclaimable(i) ? 1 : 0;
    }
    return count;
}

// ---------------------------------------------------------------------------
// The runner

class FaultRunnerTest : public support::QuietTest {
protected:
    void TearDown() override { FSStorageC::shutDown(); }

    // Faults after which the restarted storage had a block marked failed.
    static inline int s_nFailedBlocks = 0;
    // Faults after which the running storage took a block back.
    static inline int s_nTakenBack = 0;

    static const DayT& day()
    {
        static const DayT s_day = runUndisturbedDay();
        return s_day;
    }

    // Replays the day with the fault, restarts and checks; the findings.
    static std::vector<std::string> tryFault(const FaultT& i_fault)
    {
        plat::resetAssertFailures();
        startFresh(&i_fault);
        LedgerC ledger;
        WorkloadC workload(ledger);
        const std::uint32_t call = static_cast<std::uint32_t>(i_fault.m_nCall);
        while (callCount() < call && workload.step()) {
        }
        const int faultStep = workload.stepsDone();
        // The surveyor goes on with the next points before switching off.
        for (int more = 0; more < 3 && !i_fault.m_bPowerLost && workload.step(); ++more) {
        }
        const int steps = workload.stepsDone();
        CheckC check(ledger);
        bool bRoomTaken = false;
        if (!i_fault.m_bPowerLost) {
            // What the storage keeps in memory (the file's last block, the
            // job's index) answers as the flash does, before any restart.
            check.setPrefix("before the restart: ");
            check.all();
            if (const int out = fldtest::blocksLeftOut(); out > 0) {
                check.fail(std::to_string(out) + " block(s) neither counted free nor in a file nor marked failed");
            }
            // A block the fault left out but counted free is taken back when
            // a file needs it: every counted block takes a new file.
            if (reclaimableBlocks() > 0) {
                bRoomTaken = true;
                ++s_nTakenBack;
                const int free = FSItemC::getFreeBlockCount();
                for (int n = 0; n < free; ++n) {
                    FSMeasurementC point;
                    const std::string job = "ROOM" + std::to_string(n);
                    point.setJobName(job.c_str());
                    point.setPtId("ROOM");
                    if (!ledger.store(point, job.c_str(), FSItemC::MEASUREMENT)) {
                        check.fail("block " + std::to_string(n + 1) + " of the " + std::to_string(free) +
                                   " counted free takes no new file");
                        break;
                    }
                }
            }
            check.setPrefix("");
        }
        FlashROMSimC::get()->setPowerLostAtFault(false);
        FlashROMSimC::get()->failProgram(0, 0);
        FlashROMSimC::get()->failErase(0, 0, 0);
        FlashBlockManagerC::release();
        FlashBlockManagerC::get();
        check.all();
        const GivenUpT given = blocksGivenUp();
        s_nFailedBlocks += given.m_nFailed > 0 ? 1 : 0;
        if (given.m_nOther > 0) {
            check.fail(std::to_string(given.m_nOther) + " block(s) neither free nor in a file after the restart");
        }
        // Room the undisturbed day had all along from before the torn step
        // to the last one done takes a record.
        const std::vector<int>& free = day().m_freeBlocksAfterStep;
        int room = 0;
        if (steps > 0) {
            const auto first = free.begin() + std::max(0, faultStep - 2);
            room = *std::min_element(first, free.begin() + std::min<int>(steps, static_cast<int>(free.size())));
        }
        if (room > 1 && !bRoomTaken) {
            FSMeasurementC later;
            later.setJobName(workload.currentJob()[0] != '\0' ? workload.currentJob() : "LATER");
            later.setPtId("LATER");
            if (!ledger.store(later, later.getJobName(), FSItemC::MEASUREMENT)) {
                check.fail("a later store finds no room where the undisturbed day had some");
            }
        }
        if (plat::assertFailures() != 0) {
            check.fail(std::to_string(plat::assertFailures()) + " assertion(s) fired");
        }
        return check.findings();
    }
};

TEST_F(FaultRunnerTest, UndisturbedDayFillsTheFlashWithoutAssertions)
{
    plat::resetAssertFailures();
    const DayT& undisturbed = day();
    EXPECT_EQ(0, plat::assertFailures());
    EXPECT_GT(undisturbed.m_nStored, 1000);
    EXPECT_EQ(0, undisturbed.m_freeBlocksAfterStep[undisturbed.m_freeBlocksAfterStep.size() - 2])
        << "the day drives the flash full";
    const auto erases = std::count_if(undisturbed.m_calls.begin(), undisturbed.m_calls.end(),
                                      [](const CallT& c) { return c.m_bErase; });
    EXPECT_GT(erases, 3) << "jobs are deleted";
    // The same calls on every run: the faults replay the day exactly.
    LedgerC ledger;
    startFresh(nullptr);
    WorkloadC again(ledger);
    while (again.step()) {
    }
    EXPECT_EQ(undisturbed.m_calls.size(), callCount());
    std::cout << "[ day      ] " << undisturbed.m_nSteps << " steps, " << undisturbed.m_nStored
              << " records stored, " << undisturbed.m_calls.size() << " flash calls (" << erases << " erases)\n";
}

// The faults run in shards, so that CTest spreads them over the cores.
constexpr int SHARDS = 4;

class TornFlashCallTest : public FaultRunnerTest, public testing::WithParamInterface<int> {};

// An even sample of at least 520 calls (all of them in a shorter day), and
// every call on a block as a whole besides: they are few, and each one
// decides over a block. Those are the erases and the writes of a header or
// an extension (28 bytes) with the status words around them.
std::vector<int> chosenCalls(const DayT& i_day)
{
    const int calls = static_cast<int>(i_day.m_calls.size());
    std::vector<int> chosen;
    if (const char* pOne = std::getenv("QUARLO_FAULT_CALL"); pOne != nullptr && std::atoi(pOne) > 0) {
        chosen.push_back(std::atoi(pOne));
        return chosen;
    }
    const int sample = std::min(520, calls);
    for (int i = 0; i < sample; ++i) {
        chosen.push_back(1 + static_cast<int>(static_cast<long long>(i) * calls / sample));
    }
    for (int n = 1; n <= calls; ++n) {
        const CallT& call = i_day.m_calls[static_cast<std::size_t>(n - 1)];
        if (call.m_bErase) {
            chosen.push_back(n);
        } else if (call.m_nLength == FlashBlockC::HEADER_SIZE) {
            for (const int around : {n - 1, n, n + 1}) {
                chosen.push_back(std::clamp(around, 1, calls));
            }
        }
    }
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    return chosen;
}

TEST_P(TornFlashCallTest, EveryRecordReportedStoredSurvivesIt)
{
    const DayT& undisturbed = day();
    const int calls = static_cast<int>(undisturbed.m_calls.size());
    const std::vector<int> chosen = chosenCalls(undisturbed);
    const auto start = std::chrono::steady_clock::now();
    int tried = 0;
    int found = 0;
    s_nFailedBlocks = 0;
    s_nTakenBack = 0;
    for (std::size_t k = static_cast<std::size_t>(GetParam()); k < chosen.size(); k += SHARDS) {
        const int n = chosen[k];
        ASSERT_TRUE(n >= 1 && n <= calls) << "the day has " << calls << " flash calls";
        const CallT& call = undisturbed.m_calls[static_cast<std::size_t>(n - 1)];
        for (const KindT kind : kindsOf(call)) {
            for (const bool bPowerLost : {false, true}) {
                const FaultT fault{n, call, kind, bPowerLost};
                const std::vector<std::string> findings = tryFault(fault);
                ++tried;
                for (const std::string& finding : findings) {
                    ADD_FAILURE() << fault.describe() << ": " << finding << "\n  replay alone: QUARLO_FAULT_CALL=" << n;
                }
                found += findings.empty() ? 0 : 1;
            }
        }
    }
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "[ faults   ] shard " << GetParam() << ": " << tried << " faults tried at "
              << (chosen.size() + SHARDS - 1 - static_cast<std::size_t>(GetParam())) / SHARDS << " of " << calls
              << " calls, " << found << " with findings, " << s_nFailedBlocks
              << " leaving a block marked failed, " << s_nTakenBack
              << " leaving one the storage took back, " << seconds << " s\n";
}

INSTANTIATE_TEST_SUITE_P(Shard, TornFlashCallTest, testing::Range(0, SHARDS));

} // namespace
} // namespace faults
