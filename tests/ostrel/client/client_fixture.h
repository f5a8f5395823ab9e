// A program that loads libplaxen.so as the simulator does: its own MMI, over
// the simulated instrument OS, reads what the library compiled. The library
// keeps its MMI to itself, so the two never share a pool or a registry.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib_mmi/adget.h"
#include "lib_mmi/widget.h"
#include "plat/automation.h"
#include "support/debug_fixture.h"

namespace client_test {

using Bytes = std::vector<std::uint8_t>;

// A program dialog as a member object of its program.
class ClientDlgC : public DialogAdgC {
public:
    explicit ClientDlgC(IdT i_id) : DialogAdgC(i_id) {}
    bool isPoolObject() const override { return false; }
};

// A field adget that shows a fixed text.
class ClientFieldAdgC : public LeafAdgC {
public:
    ClientFieldAdgC(int i_wdgType, IdT i_id, const char* i_pcText)
        : LeafAdgC(i_wdgType, i_id, WStringC::MAXLEN, nullptr)
    {
        setDisplayString(WStringC(i_pcText));
    }
    const WStringC* getString() override { return &m_displayString; }
};

class PlaxenClientTest : public support::QuietTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The default package as the simulator's document takes it: the
    // library's block copied, then freed.
    Bytes compileDefaultPackage();
    // A layout object made through the library's registration, as an
    // authoring tool makes one.
    std::shared_ptr<plat::Dispatch> createLayout();
    // Makes the package this program's UI description until the test ends.
    void load(const Bytes& i_package);

    // Dark pixels of the display context's frame in a rectangle.
    static int darkPixels(int i_left, int i_top, int i_width, int i_height);
    // Draws the dialog's view into a cleared frame.
    static void drawFresh(DialogAdgC& io_dlg);
    // Sends a key down the chain from the handler and executes what comes
    // back, as the main loop does.
    static void pressKey(EventHandlerC& io_handler, KeyEvtC::CodeT i_code);

    void* m_library = nullptr;
    std::string m_registryFile;
    std::optional<std::string> m_oldRegistry;
    Bytes m_package;
};

} // namespace client_test
