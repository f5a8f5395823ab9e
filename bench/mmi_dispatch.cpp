// bench-libs: mmi mmi_os
// What one key press costs on its way through the handler chain (root,
// application, dialog view, each tracing its level with the debug output
// silent), and what a pooled object costs to make and drop.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "lib_mmi/adget.h"
#include "lib_mmi/appl.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/memmng.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/widget.h"
#include "lib_mmi/zorvan.h"

namespace {

// Three handler levels with empty key handlers are stacked as root, application and dialog view,
// so the key loop pays for dispatch and tracing, not for work done on the key. The pool cases run
// without that chain: one makes and deletes a command object, the other calls a memory manager
// directly.
class BenchWdgC : public DialogWdgC {
public:
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override
    {
        dispatchEvt("BenchWdgC", "handleKeyEvt", &BenchWdgC::handleKeyEvt, i_pEvt, io_rpCmd);
    }
    void handleKeyEvt(KeyEvtC*, CommandC*&) {}
};

class BenchDlgC : public DialogAdgC {
public:
    BenchDlgC() : DialogAdgC(100) {}
    bool createView() override
    {
        setWidget(new BenchWdgC());
        return true;
    }
    // The benchmark keeps this dialog on its stack, so it must not report itself as pool memory.
    bool isPoolObject() const override { return false; }
};

class BenchApplC : public ApplicationC {
public:
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override
    {
        dispatchEvt("BenchApplC", "handleKeyEvt", &BenchApplC::handleKeyEvt, i_pEvt, io_rpCmd);
    }
    void handleKeyEvt(KeyEvtC*, CommandC*&) {}
};

class BenchRootC : public ZorvanC {
public:
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override
    {
        dispatchEvt("BenchRootC", "handleKeyEvt", &BenchRootC::handleKeyEvt, i_pEvt, io_rpCmd);
    }
    void handleKeyEvt(KeyEvtC*, CommandC*&) {}
};

void BM_KeyThroughThreeLevels(benchmark::State& state)
{
    unsetenv("QUARLO_DEBUG");
    MmiC::startUp();
    {
        // The inner block ends before shutDown, so root and then dlg are destroyed while the
        // library is still up.
        BenchDlgC dlg;
        BenchRootC root;
        BenchApplC* const pAppl = new BenchApplC();
        root.startAppl(pAppl);
        pAppl->openDlg(&dlg);
        for (auto _ : state) {
            // Making and deleting the event is inside the timed loop, so the figure includes both.
            KeyEvtC* const pEvt = new KeyEvtC(KeyEvtC::KC_ENTER);
            CommandC* pCmd = nullptr;
            root.handleEvent(pEvt, pCmd);
            delete pEvt;
            benchmark::DoNotOptimize(pCmd);
        }
        // The application was given the address of a local dialog, so it closes it before dlg goes
        // out of scope.
        pAppl->closeDlg();
    }
    MmiC::shutDown();
}
BENCHMARK(BM_KeyThroughThreeLevels);

void BM_PooledCommandNewDelete(benchmark::State& state)
{
    MmiC::startUp();
    for (auto _ : state) {
        CommandC* const pCmd = new NopCmdC(0);
        benchmark::DoNotOptimize(pCmd);
        delete pCmd;
    }
    MmiC::shutDown();
}
BENCHMARK(BM_PooledCommandNewDelete);

void BM_PoolAllocFree(benchmark::State& state)
{
    // Static, so the buffer stays off the stack; its size must come from the same 800 and 250 the
    // constructor gets.
    alignas(std::max_align_t) static unsigned char s_storage[MemoryManagerC::storageSize(800, 250)];
    MemoryManagerC pool("BenchC", s_storage, 800, 250);
    for (auto _ : state) {
        // Each pass returns its block before the next request, so at most one is ever out.
        void* const p = pool.alloc(800);
        benchmark::DoNotOptimize(p);
        pool.free(p);
    }
}
BENCHMARK(BM_PoolAllocFree);

} // namespace
