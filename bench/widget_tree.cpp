// bench-libs: mmi mmi_os simcore
// What it costs to build the widget tree of the largest dialog a layout can
// hold (four pages of 30 fields) from its stream and to drop it again, as
// each dialog does when it comes on top; and what one ENTER costs on a full
// page, where the next focus is searched over every field.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "lib_mmi/adget.h"
#include "lib_mmi/command.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/uistream.h"
#include "lib_mmi/wdgfact.h"
#include "lib_mmi/widget.h"

namespace {

constexpr std::int16_t DLG_ID = 300;

class BenchDlgC : public DialogAdgC {
public:
    BenchDlgC() : DialogAdgC(DLG_ID) {}
    bool isPoolObject() const override { return false; }
};

// Four pages of 30 distance fields without adgets, numbered in reverse so
// that every ENTER searches the whole page.
std::vector<std::uint8_t> fullDialog()
{
    UIOStreamC out;
    out.setTarget(UIOStreamC::TGT_INSTRUMENT);
    const auto record = [&](std::int16_t i_type, std::int16_t i_adgId, std::int16_t i_y) {
        out.writeShort(i_type);
        out.writeShort(i_adgId);
        out.writeShort(0);
        out.writeShort(i_y);
    };
    record(WidgetC::WDG_DIALOG, DLG_ID, 0);
    for (int page = 0; page < MmiConstC::MAXNR_PAGE_PER_DLG; ++page) {
        record(WidgetC::WDG_PAGE, AdgetC::ADG_UNUSED, 0);
        for (int leaf = 0; leaf < MmiConstC::MAXNR_LEAF_PER_PAGE; ++leaf) {
            record(WidgetC::WDG_DISTANCE, AdgetC::ADG_UNUSED, static_cast<std::int16_t>(leaf * 5));
            const auto number = static_cast<std::uint8_t>(MmiConstC::MAXNR_LEAF_PER_PAGE - leaf);
            out.put(number);
            out.put(number);
            out.put(0);
        }
    }
    return {out.getData(), out.getData() + out.getCount()};
}

void BM_BuildAndDropFullDialog(benchmark::State& state)
{
    unsetenv("QUARLO_DEBUG");
    MmiC::startUp();
    {
        const std::vector<std::uint8_t> bytes = fullDialog();
        BenchDlgC dlg;
        for (auto _ : state) {
            UIIStreamC stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
            DialogWdgC* const pDlg = WidgetFactoryC::createDialogWdg(stream);
            benchmark::DoNotOptimize(pDlg);
            dlg.destroyView();
        }
        state.SetItemsProcessed(state.iterations() * (1 + 4 * (1 + MmiConstC::MAXNR_LEAF_PER_PAGE)));
    }
    MmiC::shutDown();
}
BENCHMARK(BM_BuildAndDropFullDialog);

void BM_EnterOnAFullPage(benchmark::State& state)
{
    unsetenv("QUARLO_DEBUG");
    MmiC::startUp();
    {
        const std::vector<std::uint8_t> bytes = fullDialog();
        BenchDlgC dlg;
        UIIStreamC stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        DialogWdgC* const pDlg = WidgetFactoryC::createDialogWdg(stream);
        for (auto _ : state) {
            KeyEvtC* const pEvt = new KeyEvtC(KeyEvtC::KC_ENTER);
            CommandC* pCmd = nullptr;
            pDlg->handleEvent(pEvt, pCmd);
            delete pEvt;
            delete pCmd;
        }
        dlg.destroyView();
    }
    MmiC::shutDown();
}
BENCHMARK(BM_EnterOnAFullPage);

} // namespace
