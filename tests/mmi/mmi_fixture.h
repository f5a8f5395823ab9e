// Fixture and test doubles of the MMI kernel suites: a dialog that builds its
// own view and logs its life cycle, a root widget, an application and a root
// whose key handlers the test supplies.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "lib_mmi/adget.h"
#include "lib_mmi/appl.h"
#include "lib_mmi/command.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/memmng.h"
#include "lib_mmi/widget.h"
#include "lib_mmi/zorvan.h"
#include "support/debug_fixture.h"

namespace mmitest {

using Log = std::vector<std::string>;
using KeyHook = std::function<void(KeyEvtC*, CommandC*&)>;

// Root widget of a test dialog's view: a dialog widget without pages.
class TestDlgWdgC : public DialogWdgC {
public:
    explicit TestDlgWdgC(KeyHook* i_pOnKey) : m_pOnKey(i_pOnKey) {}

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);

    KeyHook* m_pOnKey;
};

// A dialog that builds its own view. Made with `new`, it comes from a pool of
// its own and the dialog stack owns it; as a local object it is no pool
// object.
class TestDlgC : public DialogAdgC {
public:
    static constexpr std::uint16_t NOF_POOL_CHUNKS = 16;

    TestDlgC(IdT i_id, Log* io_pLog = nullptr) : DialogAdgC(i_id), m_pLog(io_pLog) {}
    ~TestDlgC() override;

    bool createView() override;
    void destroyView() override;
    void onActivate() override;
    void onDeactivate() override;
    bool isPoolObject() const override { return s_pool.isInUse(this); }

    bool hasView() const { return getWidget() != nullptr; }

    static void* operator new(std::size_t i_size) noexcept { return s_pool.alloc(i_size); }
    static void operator delete(void* i_ptr) noexcept { s_pool.free(i_ptr); }

    static ClassPoolC s_pool;

    // The next createView fails while set.
    bool m_bFailView = false;
    // What the view's root widget does with a key.
    KeyHook m_onKey;

private:
    void log(const char* i_pcWhat);

    Log* m_pLog;
};

class TestApplC : public ApplicationC {
public:
    explicit TestApplC(Log* io_pLog = nullptr, const char* i_pcName = "appl") : m_pLog(io_pLog), m_name(i_pcName) {}
    ~TestApplC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    bool activate() override;

    bool m_bFailActivate = false;
    KeyHook m_onKey;

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);

    Log* m_pLog;
    std::string m_name;
};

// A concrete root as the application framework makes one.
class TestRootC : public ZorvanC {
public:
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;

    KeyHook m_onKey;

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
};

// Brings the MMI up for each test and checks at the end that no event,
// command or dialog was left behind and that no assertion was reported
// unless the test read and reset the count.
class MmiTest : public support::QuietTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Number of failed assertions so far; resets the count.
    static int takeAssertFailures();
};

std::uint16_t usedChunks(const ClassPoolC& i_pool);

} // namespace mmitest
