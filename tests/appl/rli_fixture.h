// The fixture of the reference-line program's suites: the program started
// as the program menu starts it, in a job, with the helpers that walk it
// by keys, softkeys and point searches.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "appl/com/com_fncdlg.h"
#include "appl/rli/rli_appl.h"
#include "appl/rli/rli_choice.h"
#include "appl/rli/rli_dlgs.h"
#include "appl/rli/rli_data.h"
#include "appl/rli/rli_msg.h"
#include "appl/are/are_msg.h"
#include "appl/com/com_init.h"
#include "appl/com/com_msg.h"
#include "box_fixture.h"
#include "room_fixture.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_rli.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/pdataevt.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/skwdg.h"
#include "mmii/yantel.h"
#include "plat/debug.h"
#include "simcore/sim_fixture.h"
#include "quarlo/splsimul.h"

namespace rlitest {

using boxtest::PROGRAM_DLG;

constexpr std::uint16_t OS_KEY_F4 = 17;
constexpr double LEVEL_SIGHT = 1.5707963267948966;
constexpr std::uint16_t SYS_USER_KEY = 204;

inline std::string text(const WStringC& i_text)
{
    char buffer[WStringC::MAXLEN + 1] = {};
    i_text.getString(buffer, sizeof buffer);
    return buffer;
}

// The next point id (value 11).
inline std::string nextPointId()
{
    char buffer[WStringC::MAXLEN + 1] = {};
    EXPECT_EQ(RC_OK, olmetGetSysString(11, buffer));
    return buffer;
}


class RefLineTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        boxtest::setStatus(30, 1); // beeps on
        FSJobInfoC header;
        header.setJobName("JOB1");
        ASSERT_TRUE(header.store());
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        FSStorageC::shutDown();
        BoxesTest::TearDown();
    }
    void start()
    {
        show([](CommandC*& io_rpCmd) {
            auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            pCmd->setAppl(new RefLineApplC(), ApplCmdC::MD_START);
            io_rpCmd = pCmd;
            return 0;
        });
    }
    // Job, station and orientation set up, so the start dialog goes on
    // without a box.
    void startSetUp()
    {
        boxtest::setStatus(220, 1);
        boxtest::setStatus(209, 1);
        ASSERT_EQ(RC_OK, SPL_SetSysString(913, "JOB1"));
        ASSERT_EQ(RC_OK, SPL_SetSysString(912, "S1"));
        ASSERT_EQ(RC_OK, SPL_SetSysString(72, "B1"));
        start();
        ASSERT_EQ(RefLineApplC::DLG_START, shownId());
        press(SimTest::OS_KEY_F1);
        // The job holds no station yet: the start records it and says so.
        ASSERT_EQ(InfoMsg6450C::DIALOG_ID, shownId());
        advance(800);
        ASSERT_EQ(RliChoiceDlg::DIALOG_ID, shownId());
    }
    static RLiDataC& data() { return *RLiDataC::getInstance(); }
    // A sight straight up from a station set on the point's plumb line, its
    // height the point's less the distance and the heights: the distance
    // measured on it puts the target exactly on (E, N, H).
    void sightOnto(double i_dEast, double i_dNorth, double i_dHeight)
    {
        constexpr double SLOPE = 10.0;
        const double stationH =
            i_dHeight - SLOPE - boxtest::sysValue(58) - boxtest::sysValue(88) + boxtest::sysValue(87);
        ASSERT_EQ(RC_OK, olmetSetSysDouble(84, i_dEast, 0));
        ASSERT_EQ(RC_OK, olmetSetSysDouble(85, i_dNorth, 0));
        ASSERT_EQ(RC_OK, olmetSetSysDouble(86, stationH, 0));
        postMeasurement(0.5, 0.0, true, SLOPE, RC_OK);
        settle();
    }
    static RefLineApplC* appl()
    {
        return dynamic_cast<RefLineApplC*>(YantelC::getInstance()->getActiveAppl());
    }
    template <class DlgT>
    static DlgT* current()
    {
        RefLineApplC* const pAppl = appl();
        return pAppl != nullptr ? dynamic_cast<DlgT*>(pAppl->getCurrentDialog()) : nullptr;
    }
    // The softkey at bar position i_position of the dialog on show, four to
    // a level (the level key included).
    void softkey(int i_position)
    {
        auto* const pDlg = dynamic_cast<DialogAdgC*>(YantelC::getInstance()->getActiveAppl()->getActiveDlg());
        ASSERT_NE(nullptr, pDlg);
        ASSERT_NE(nullptr, pDlg->getDialogWdg());
        auto* const pBar = dynamic_cast<SoftkeysWdgC*>(pDlg->getDialogWdg()->getCurrentPage()->getSoftkeyWdg());
        ASSERT_NE(nullptr, pBar);
        ASSERT_TRUE(pBar->setLevel(static_cast<std::int16_t>(i_position / 4)));
        press(static_cast<std::uint16_t>(OS_KEY_F1 + i_position % 4));
    }
    // The softkey ids of the shown bar, a level a row, as F4 walks them
    // from the first level until it comes back there (at most six levels).
    static SoftkeysWdgC* shownBar()
    {
        auto* const pDlg = dynamic_cast<DialogAdgC*>(YantelC::getInstance()->getActiveAppl()->getActiveDlg());
        if (pDlg == nullptr || pDlg->getDialogWdg() == nullptr) {
            return nullptr;
        }
        return dynamic_cast<SoftkeysWdgC*>(pDlg->getDialogWdg()->getCurrentPage()->getSoftkeyWdg());
    }
    std::vector<std::vector<std::int16_t>> levelsByF4()
    {
        std::vector<std::vector<std::int16_t>> levels;
        SoftkeysWdgC* pBar = shownBar();
        if (pBar == nullptr || !pBar->setLevel(0)) {
            return levels;
        }
        for (int i = 0; i < 6; ++i) {
            pBar = shownBar();
            if (pBar == nullptr || (i > 0 && pBar->getLevel() == 0)) {
                break;
            }
            levels.push_back({pBar->mapChar(KeyEvtC::KC_F1), pBar->mapChar(KeyEvtC::KC_F2),
                              pBar->mapChar(KeyEvtC::KC_F3), pBar->mapChar(KeyEvtC::KC_F4)});
            press(OS_KEY_F4);
        }
        return levels;
    }
    // Every level of the shown bar but the last ends with the key to the
    // next, the last with the key back to the first, and no program softkey
    // sits where the level key is expected.
    void expectLevelsLeadOnAndBack(const char* i_pcWhat)
    {
        SCOPED_TRACE(i_pcWhat);
        const AdgetC::IdT dialog = shownId();
        const std::vector<std::vector<std::int16_t>> levels = levelsByF4();
        ASSERT_GE(levels.size(), 2u) << "a bar of several levels";
        ASSERT_LT(levels.size(), 6u) << "F4 comes back to the first level";
        EXPECT_EQ(dialog, shownId()) << "F4 only changes the level";
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const std::int16_t expected =
                i + 1 < levels.size() ? SoftkeysAdgC::SK_ID_LEVEL_NEXT : SoftkeysAdgC::SK_ID_LEVEL_FIRST;
            EXPECT_EQ(expected, levels[i][3]) << "level " << i;
            for (int k = 0; k < 3; ++k) {
                EXPECT_LT(levels[i][static_cast<std::size_t>(k)], SoftkeysAdgC::SK_ID_LEVEL_NEXT)
                    << "level " << i << " key " << k;
            }
        }
    }
    static void storeFixed(const char* i_pcId, double i_e, double i_n, double i_h)
    {
        FSFixedPointC point;
        point.setJobName("JOB1");
        point.setPtId(i_pcId);
        point.setEast(i_e);
        point.setNorth(i_n);
        point.setHeight(i_h);
        ASSERT_TRUE(point.store());
    }
    static std::vector<FSAddressC> records(std::uint8_t i_type)
    {
        std::vector<FSAddressC> found;
        FSJobItemIteratorC items;
        items.init("JOB1");
        items.start(false);
        for (int i = 0; i < items.total(); ++i, items.next()) {
            if (FSItemC::getItemType(items.current()) == i_type) {
                found.push_back(items.current());
            }
        }
        return found;
    }
    // As the point search started in the point dialog on show ends with
    // i_pcId chosen (none found when the job has no such point): another
    // program covers the reference line, and ends.
    void searchEnds(const char* i_pcId)
    {
        auto* const pDlg = current<RLiBasPtDlgC>();
        ASSERT_NE(nullptr, pDlg);
        pDlg->m_ptSrchResult = PtSrchResultC();
        pDlg->m_ptSrchResult.searchCurrentJob(WStringC(i_pcId), PtSrchResultC::KIND_MEAS_HIDDEN);
        pDlg->m_bSearchStarted = true;
        softkey(8); // EDM
        ASSERT_EQ(3, YantelC::getInstance()->getNofAppls());
        press(SimTest::OS_KEY_ESC);
        // The notice that a point was taken closes by itself.
        if (shownId() == AreMsg4995C::DIALOG_ID) {
            advance(1000);
        }
    }
    // Base points 1 and 2 taken from the job; the line definition on show.
    void lineDefined()
    {
        storeFixed("P1", 100.0, 200.0, 10.0);
        storeFixed("P2", 100.0, 230.0, 12.0);
        startSetUp();
        press(SimTest::OS_KEY_F1);
        searchEnds("P1");
        searchEnds("P2");
        ASSERT_EQ(RLiRefDefDlgC::DIALOG_ID, shownId());
    }
    // The arc-method choice on show, its menu line i_nLine chosen.
    void arcMethod(int i_nLine)
    {
        if (shownId() != ArcChoiceDlg::DIALOG_ID) {
            startSetUp();
            press(SimTest::OS_KEY_F2);
        }
        ASSERT_EQ(ArcChoiceDlg::DIALOG_ID, shownId());
        press(SimTest::osDigit(i_nLine));
    }
    // Types a number into the focused field and confirms it.
    void type(const char* i_pcNumber)
    {
        for (const char* p = i_pcNumber; *p != '\0'; ++p) {
            press(*p == '.' ? OS_KEY_POINT : *p == '-' ? OS_KEY_SIGN : osDigit(*p - '0'));
        }
        press(OS_KEY_ENTER);
    }
    // ESC until the arc-method choice shows, each question answered with
    // its first softkey.
    void backToArcChoice()
    {
        for (int i = 0; i < 6 && shownId() != ArcChoiceDlg::DIALOG_ID; ++i) {
            press(SimTest::OS_KEY_ESC);
            if (shownId() == RLiQuitApplDlgC::DIALOG_ID) {
                press(SimTest::OS_KEY_F1);
            }
        }
        ASSERT_EQ(ArcChoiceDlg::DIALOG_ID, shownId());
    }
    // Hands the dialog on show the instrument's report that value i_id of
    // pool i_pool (0 status, 1 system values) changed; whether the dialog
    // answered it.
    static bool poolData(std::uint32_t i_pool, std::uint16_t i_id)
    {
        auto* const pDlg = dynamic_cast<DialogAdgC*>(YantelC::getInstance()->getActiveAppl()->getActiveDlg());
        PoolDataEvtC evt(i_pool, i_id);
        CommandC* pCmd = nullptr;
        pDlg->handleEvent(&evt, pCmd);
        const bool bAnswered = pCmd != nullptr && pCmd->getType() == CommandC::CMD_NOP;
        delete pCmd;
        return bAnswered;
    }
    // System values 11 and 87 changed underneath and then status values 11
    // and 87 reported: the dialog on show takes no new point id or
    // reflector height and leaves the reports unanswered.
    template <class DlgT>
    static void expectStatusValuesIgnored()
    {
        DlgT* const pDlg = current<DlgT>();
        ASSERT_NE(nullptr, pDlg);
        const std::string ptId = text(pDlg->m_sPtId);
        ASSERT_EQ(RC_OK, olmetSetSysString(11, (ptId + "9").c_str()));
        EXPECT_FALSE(poolData(0, 11));
        EXPECT_EQ(ptId, text(pDlg->m_sPtId));
        if constexpr (requires { pDlg->m_dReflHeight; }) {
            const double dReflHeight = pDlg->m_dReflHeight;
            ASSERT_EQ(RC_OK, olmetSetSysDouble(87, dReflHeight + 0.5, 0));
            EXPECT_FALSE(poolData(0, 87));
            EXPECT_EQ(dReflHeight, pDlg->m_dReflHeight);
        }
    }
    // Answers the question of ESC with its first softkey.
    void escLeaves()
    {
        press(SimTest::OS_KEY_ESC);
        ASSERT_EQ(RLiQuitApplDlgC::DIALOG_ID, shownId());
        press(SimTest::OS_KEY_F1);
    }
};

} // namespace rlitest
