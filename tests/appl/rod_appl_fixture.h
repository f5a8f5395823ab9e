// Fixture of the road program suites: the program started as the program
// menu starts it, on the whole road with the simulator's UI package and the
// job "JOB1" set up, and a way into the program's own event handling.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "appl/rod/rod_appl.h"
#include "box_fixture.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "mmii/yantel.h"
#include "quarlo/splsimul.h"

namespace rodtest {


using boxtest::PROGRAM_DLG;

// Instrument key codes.
constexpr std::uint16_t KEY_F1 = 14;
constexpr std::uint16_t KEY_F2 = 15;
constexpr std::uint16_t KEY_F3 = 16;
constexpr std::uint16_t KEY_F4 = 17;
constexpr std::uint16_t KEY_ESC = 20;
constexpr std::uint16_t KEY_USER = 56;
constexpr std::uint16_t KEY_FNC = 59;
constexpr std::uint16_t KEY_MENU = 62;

constexpr std::uint16_t keyDigit(int i_digit)
{
    return static_cast<std::uint16_t>(1 + i_digit);
}

// What the road program runs, on the worker thread, when MENU reaches it.
inline std::function<void(RodApplC&, CommandC*&)> s_probe;

// The road program with a way in for the test: MENU, which no road dialog
// takes, runs s_probe inside the program's own event handling.
class ProbeRodApplC : public RodApplC {
public:
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override
    {
        if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY &&
            static_cast<KeyEvtC*>(i_pEvt)->getCode() == KeyEvtC::KC_MENU && s_probe) {
            const auto probe = std::exchange(s_probe, nullptr);
            probe(*this, io_rpCmd);
            if (io_rpCmd == nullptr) {
                io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
            }
            return;
        }
        RodApplC::handleEvent(i_pEvt, io_rpCmd);
    }
};

static_assert(fitsApplPool<ProbeRodApplC>());

// The dialog of each state from 2 to 18.
constexpr AdgetC::IdT STATE_DIALOGS[] = {2400,  15010, 15020, 15040, 15060, 15070, 15090, 15120, 15140,
                                         15160, 15170, 15190, 15210, 15230, 15450, 15470, 15490};

inline AdgetC::IdT dialogOfState(int i_state)
{
    return STATE_DIALOGS[i_state - RodApplC::ROD_INIT];
}

class RodApplTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        s_probe = nullptr;
        FSStorageC::shutDown();
        FSStorageC::startUp();
        FSJobInfoC header;
        header.setJobName("JOB1");
        ASSERT_TRUE(header.store());
        boxtest::setStatus(220, 1);
        boxtest::setStatus(209, 1);
        boxtest::setStatus(76, 0);
        ASSERT_EQ(RC_OK, SPL_SetSysString(913, "JOB1"));
        ASSERT_EQ(RC_OK, SPL_SetSysString(912, "S1"));
        ASSERT_EQ(RC_OK, SPL_SetSysString(72, "B1"));
    }
    void TearDown() override
    {
        s_probe = nullptr;
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        FSStorageC::shutDown();
        BoxesTest::TearDown();
    }

    void start()
    {
        show([](CommandC*& io_rpCmd) {
            auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            pCmd->setAppl(new ProbeRodApplC(), ApplCmdC::MD_START);
            io_rpCmd = pCmd;
            return 0;
        });
        ASSERT_EQ(RodApplC::DLG_FRAME, shownId());
    }
    // Through the frame to the main menu.
    void startToMainMenu()
    {
        start();
        press(KEY_F1);
        ASSERT_EQ(15010, shownId());
    }
    static RodApplC* road() { return dynamic_cast<RodApplC*>(YantelC::getInstance()->getActiveAppl()); }
    void probe(std::function<void(RodApplC&, CommandC*&)> i_probe)
    {
        s_probe = std::move(i_probe);
        press(KEY_MENU);
    }
    // The road program in state i_state with a fresh dialog.
    void goTo(int i_state)
    {
        probe([i_state](RodApplC& io_appl, CommandC*&) { io_appl.changeState(i_state); });
        ASSERT_EQ(i_state, road()->getApplState());
    }
    // Result i_value sent by the current road dialog, as the dialogs send
    // theirs.
    void sendResult(std::int32_t i_value)
    {
        probe([i_value](RodApplC& io_appl, CommandC*& io_rpCmd) {
            auto* const pCmd = new UserDlgCmdC(io_appl.getCurrentDlg()->getId(), i_value);
            pCmd->setSender(io_appl.getCurrentDlg());
            io_rpCmd = pCmd;
            io_appl.handleCmd(io_rpCmd);
        });
    }
    // Exactly one road dialog, the one of state i_state, and the invariant.
    void expectOnlyDialogOf(int i_state)
    {
        RodApplC* const pRoad = road();
        ASSERT_NE(nullptr, pRoad);
        EXPECT_EQ(i_state, pRoad->getApplState());
        EXPECT_EQ(std::vector<AdgetC::IdT>{dialogOfState(i_state)}, dialogIds());
        EXPECT_EQ(pRoad->getCurrentDlg(), pRoad->getActiveDlg());
        EXPECT_TRUE(pRoad->isValid());
        EXPECT_EQ(1u, UserDialogAdgC::s_pool.getManager()->getUsed() - m_programDialogs) << "one road dialog";
    }

    std::size_t m_programDialogs = 0;
};

} // namespace rodtest
