// Height transfer driven through the simulator's UI package: the program
// started as the FNC menu starts it, the bars of its dialogs pressed by
// softkey id, targets stored as fixed points and chosen by the search.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appl/hgt/hgt_appl.h"
#include "appl/hgt/hgt_dtarget.h"
#include "appl/pse/ptsrch.h"
#include "fst_fixture.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/registry.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/skwdg.h"
#include "lib_mmi/widget.h"

namespace hgttest {

using namespace fsttest;

class HgtApplTest : public FstDlgTest {
protected:
    void SetUp() override
    {
        FstDlgTest::SetUp();
        setText(912, "S1");
        setDouble(84, 1000.0);
        setDouble(85, 2000.0);
        setDouble(86, 299.950);
        setDouble(88, 1.55);
        setDouble(87, 1.8);
        setDouble(538, 0.13);
        setDouble(523, 0.0);
        setDouble(524, 0.0);
        setDouble(58, 0.0);
    }
    void startProgram(int i_mode = 0, int i_startKind = HgtApplC::START_FROM_FUNCTION,
                      HgtStationSetupS* i_pSetup = nullptr)
    {
        show([i_mode, i_startKind, i_pSetup](CommandC*& io_rpCmd) {
            auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            pCmd->setAppl(new HgtApplC(i_mode, i_startKind, i_pSetup), ApplCmdC::MD_START);
            io_rpCmd = pCmd;
            return 0;
        });
        ASSERT_EQ(HgtTargetDlgC::DIALOG_ID, shownId());
    }
    HgtApplC* appl() { return dynamic_cast<HgtApplC*>(topAppl()); }
    HgtDataC& hgt() { return *appl()->getHgtData(); }
    static std::string text(std::uint16_t i_id)
    {
        char buffer[32] = {};
        EXPECT_EQ(RC_OK, SPL_GetSysString(i_id, buffer));
        return buffer;
    }
    static std::vector<int> types()
    {
        std::vector<int> all;
        FSJobItemIteratorC iter;
        iter.setWrap(false);
        iter.init(text(913).c_str());
        for (bool bMore = iter.total() > 0; bMore; bMore = iter.next()) {
            all.push_back(FSItemC::getItemType(iter.current()));
        }
        return all;
    }
    static void storeFixedPoint(const char* i_pId, double i_e, double i_n, double i_h)
    {
        FSFixedPointC point;
        point.setJobName(text(913).c_str());
        point.setPtId(i_pId);
        point.setEast(i_e);
        point.setNorth(i_n);
        point.setHeight(i_h);
        ASSERT_TRUE(point.store());
    }
    // Steps the bar of the page on show to the level that carries the
    // softkey and presses it. Each page has its own bar, and the adget
    // answers through the one last attached, so the page is asked.
    void softkey(SoftkeysAdgC::SoftkeyIdT i_id, AdgetC::IdT i_dialogId = HgtTargetDlgC::DIALOG_ID)
    {
        auto* const pDlg = dynamic_cast<DialogAdgC*>(MmiC::s_registry.lookUpAdg(i_dialogId));
        ASSERT_NE(nullptr, pDlg);
        for (int n = 0; n <= SoftkeysWdgC::NUM_OF_SOFTKEY_LEVELS; ++n) {
            const auto* const pWdg = dynamic_cast<const SoftkeysWdgC*>(pDlg->getDialogWdg()->getCurrentPage()->getSoftkeyWdg());
            ASSERT_NE(nullptr, pWdg);
            for (std::int16_t pos = 0; pos < SoftkeysWdgC::NUM_OF_SOFTKEYS_PER_LEVEL; ++pos) {
                if (pWdg->getSoftkeyDef(pWdg->getLevel(), pos).softkeyId == i_id) {
                    press(static_cast<std::uint16_t>(OS_KEY_F1 + pos));
                    return;
                }
            }
            press(OS_KEY_F4);
        }
        FAIL() << "softkey " << i_id << " is on no level";
    }
    // The search over every point; the first candidate chosen.
    void chooseFirstPoint()
    {
        softkey(HgtTargetDlgC::SK_SEARCH_ALL);
        auto* const pSearch = dynamic_cast<PtSrchC*>(topAppl());
        ASSERT_NE(nullptr, pSearch);
        *pSearch->getResultPtr() = PtSrchC::SR_FIXPOINT;
        press(OS_KEY_ESC);
    }
    // A measurement event with a distance, then REC.
    void recordFace(double i_hz, double i_v, double i_slopeDist)
    {
        // In EDM mode 5 the event reads the second values, which REC records.
        boxtest::setStatus(161, 5);
        measure(i_hz, i_v, i_slopeDist);
        softkey(HgtTargetDlgC::SK_REC);
    }
};

} // namespace hgttest
