// The COGO program on the whole road with the simulator's UI package: the
// program started as the program menu starts it, its dialogs walked by
// keys, its task data read and set between the keys.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "appl/cog/cog_appl.h"
#include "appl/com/com_fncdlg.h"
#include "box_fixture.h"
#include "lib_fld/fsstream.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/yantel.h"

namespace cogtest {

inline constexpr AdgetC::IdT START = 2400;
inline constexpr AdgetC::IdT MAIN = 11000;
inline constexpr std::uint16_t OS_KEY_F4 = 17;
inline constexpr std::uint16_t OS_KEY_MENU = 62;
inline constexpr std::uint16_t OS_KEY_DOWN = 52;

inline std::string text(const WStringC& i_text)
{
    char buffer[WStringC::MAXLEN + 1] = {};
    i_text.getString(buffer, sizeof buffer);
    return buffer;
}

inline bool isUnset(double i_d)
{
    return !(i_d < HUGE_VAL);
}

class COGOApplTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        ASSERT_EQ(RC_OK, olmetSetSysString(11, "A1"));
        // Beeps on.
        boxtest::setStatus(30, 1);
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        FSStorageC::shutDown();
        BoxesTest::TearDown();
    }

    // As the program menu's entry 2511 starts it.
    void startCogo()
    {
        show([](CommandC*& io_rpCmd) {
            ApplCmdC* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            pCmd->setAppl(new COGOApplC(), ApplCmdC::MD_START);
            io_rpCmd = pCmd;
            return 0;
        });
    }
    // Started and past the start dialog.
    void startAtMainMenu()
    {
        startCogo();
        ASSERT_EQ(START, shownId());
        press(OS_KEY_F1);
        ASSERT_EQ(MAIN, shownId());
    }
    static COGOApplC* cogo() { return dynamic_cast<COGOApplC*>(YantelC::getInstance()->getActiveAppl()); }
    static int nofAppls() { return YantelC::getInstance()->getNofAppls(); }
    static DialogAdgC* activeDlg()
    {
        COGOApplC* const pCogo = cogo();
        return pCogo != nullptr ? pCogo->getActiveDlg() : nullptr;
    }
    // The beeps heard from now on.
    std::size_t mark() const { return beeps().size(); }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> beepsSince(std::size_t i_mark) const
    {
        const auto all = beeps();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(i_mark, all.size())), all.end()};
    }
    // Through FNC, the settings program of the FNC menu and its end.
    void runSettingsOnTop()
    {
        press(SimTest::OS_KEY_FNC);
        ASSERT_EQ(FncDlgC::DLG_FNC, shownId());
        for (int i = 0; i < 4; ++i) {
            press(OS_KEY_F4);
        }
        press(OS_KEY_F1);
        ASSERT_EQ(3, nofAppls()) << "the settings run over COGO";
        press(OS_KEY_ESC);
        ASSERT_EQ(2, nofAppls());
    }
};

} // namespace cogtest
