// The COGO program on the whole road with the simulator's UI package: the
// program started as the program menu starts it, its dialogs walked by
// keys, its task data read and set between the keys.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "appl/cog/cog_appl.h"
#include "appl/cog/cog_msg.h"
#include "appl/cog/cog_res.h"
#include "appl/com/com_fncdlg.h"
#include "box_fixture.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fsstream.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/yantel.h"

namespace cogtest {

inline constexpr AdgetC::IdT START = 2400;
inline constexpr AdgetC::IdT MAIN = 11000;
inline constexpr std::uint16_t OS_KEY_F4 = 17;
inline constexpr std::uint16_t OS_KEY_MENU = 62;
inline constexpr std::uint16_t OS_KEY_DOWN = 52;
inline constexpr std::uint16_t OS_KEY_RIGHT = 54;
inline constexpr std::uint16_t OS_KEY_USER = 56;
// The recorded box closes by itself.
inline constexpr std::uint32_t BOX_CLOSES_MS = 800;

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
        // An angle unit and display that the settings page offers, so that
        // it leaves on ESC without asking.
        boxtest::setStatus(40, 2);
        boxtest::setStatus(50, 4);
        boxtest::setStatus(55, 1);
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

// The COGO program with a job that takes its records: its dialogs walked by
// keys, the records it wrote read back.
class COGOJobTest : public COGOApplTest {
protected:
    void SetUp() override
    {
        COGOApplTest::SetUp();
        FSJobInfoC header;
        header.setJobName("JOB1");
        ASSERT_TRUE(header.store());
        ASSERT_EQ(RC_OK, olmetSetSysString(913, "JOB1"));
        // Records go to the job.
        boxtest::setStatus(76, 0);
    }
    void open(std::initializer_list<int> i_digits)
    {
        startAtMainMenu();
        m_setUpRecords = allRecordTypes().size();
        for (const int digit : i_digits) {
            press(SimTest::osDigit(digit));
        }
    }
    void pressCompute()
    {
        press(OS_KEY_F4);
        press(SimTest::OS_KEY_F2);
    }
    void type(const char* i_pcDigits)
    {
        for (const char* p = i_pcDigits; *p != '\0'; ++p) {
            press(SimTest::osDigit(*p - '0'));
        }
        press(SimTest::OS_KEY_ENTER);
    }
    // Traverse from (1000, 2000) on bearing 0 by 10: point 2 at (1000, 2010).
    void traverseResult()
    {
        open({1, 2});
        COGOApplC* const pCogo = cogo();
        pCogo->setTaskPointEN(1, 1000, 2000);
        pCogo->m_dBearing1 = 0.0;
        pCogo->m_dDist = 10.0;
        pressCompute();
        ASSERT_EQ(TraResDlgC::DLG_ID, shownId());
    }
    // Bearing-distance from (0, 0) on bearing 0 with point 2 at i_e2, i_n2.
    void bearingDistanceResult(double i_e2, double i_n2, double i_dist2)
    {
        open({2, 2});
        COGOApplC* const pCogo = cogo();
        pCogo->setTaskPointEN(1, 0, 0);
        pCogo->setTaskPointEN(2, i_e2, i_n2);
        pCogo->m_dBearing1 = 0.0;
        pCogo->m_dDist2 = i_dist2;
        pressCompute();
        ASSERT_EQ(BDResDlgC::DLG_ID, shownId());
    }
    // The 800 ms box of a recording, and what follows it.
    void recordedBoxCloses()
    {
        ASSERT_EQ(CogMsg11090C::DIALOG_ID, shownId());
        advance(BOX_CLOSES_MS);
    }
    // The types of the records the task wrote, in storing order.
    std::vector<int> jobRecordTypes() const
    {
        std::vector<int> types = allRecordTypes();
        types.erase(types.begin(), types.begin() + static_cast<std::ptrdiff_t>(std::min(m_setUpRecords, types.size())));
        return types;
    }
    static std::vector<int> allRecordTypes()
    {
        std::vector<int> types;
        FSJobItemIteratorC iter;
        iter.setWrap(false);
        iter.init("JOB1");
        for (bool bMore = iter.total() > 0; bMore; bMore = iter.next()) {
            types.push_back(FSItemC::getItemType(iter.current()));
        }
        return types;
    }
    static FSFixedPointC fixedPoint(const char* i_pcId)
    {
        FSFixedPointC point;
        FSAddressC address;
        EXPECT_TRUE(cogo()->pointExistsInJob(address, WStringC(i_pcId))) << i_pcId;
        EXPECT_TRUE(point.restore(address));
        return point;
    }
    static std::string uiText(std::uint16_t i_id) { return text(WStringC(RStringC(i_id))); }

    // The job's header and the set-up that the start dialog recorded.
    std::size_t m_setUpRecords = 0;
};

} // namespace cogtest
