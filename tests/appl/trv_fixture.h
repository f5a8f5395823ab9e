// Fixture of the traverse suites: the box test program on the worker thread
// with the simulator's UI package, a fresh simulated flash whose current
// job is JOB, and observation records stored the way the traverse stores
// them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "appl/trv/trv_appl.h"
#include "appl/trv/trv_glob.h"
#include "appl/trv/trv_menu.h"
#include "box_fixture.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/widget.h"
#include "mmii/yantel.h"
#include "lib_appl/Trv/trv_model.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_trv.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace trvtest {

constexpr const char* JOB = "TRV";

// An observation of traverse 0 in JOB; reduced (difference) from meas type
// 4 on. Its address, invalid when it could not be stored.
inline FSAddressC storeMeas(std::int16_t i_sStnNo, std::int16_t i_sCycle, std::int16_t i_sFace, std::int16_t i_sTg,
                            const char* i_pId, signed char i_type, double i_hz)
{
    FSTrvMeasC meas;
    meas.setJobName(JOB);
    meas.setIsDifference(i_type >= TrvMeasC::MEAS_STN_ADJ_RES);
    meas.setMeasType(i_type);
    meas.setTrvNo(0);
    meas.setStnNo(i_sStnNo);
    meas.setCycleNo(i_sCycle);
    meas.setFace(i_sFace);
    meas.setTgNo(i_sTg);
    meas.setPtId(i_pId);
    meas.setHz(i_hz);
    return meas.store() ? meas.getRecId() : FSAddressC();
}

class TrvJobTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        ASSERT_EQ(RC_OK, olmetSetSysString(913, JOB));
        plat::resetAssertFailures();
    }
    void TearDown() override
    {
        BoxesTest::TearDown();
        FSStorageC::shutDown();
    }

    // A measurement as the instrument posts it, taken by the worker.
    void measure(double i_hz, double i_v, double i_slope, std::uint16_t i_rc)
    {
        postMeasurement(i_hz, i_v, true, i_slope, i_rc);
        settle();
    }
};

// The traverse started from its start dialog onto its menu, in a job with
// the fixed points 1 = A (1000, 1800, 52) and 2 = B (950, 2000, 50).
class TrvMenuTest : public TrvJobTest {
protected:
    void SetUp() override
    {
        TrvJobTest::SetUp();
        boxtest::setStatus(30, 1);
        show([](CommandC*& io_rpCmd) {
            auto* const pAppl = new TraverseApplC();
            auto* const pCmd = new ApplCmdC(0);
            pCmd->setAppl(pAppl, ApplCmdC::MD_START);
            pCmd->setReceiver(YantelC::getInstance());
            delete io_rpCmd;
            io_rpCmd = pCmd;
            return 1;
        });
        ASSERT_EQ(1, boxtest::s_result);
        m_pAppl = dynamic_cast<TraverseApplC*>(YantelC::getInstance()->getActiveAppl());
        ASSERT_NE(nullptr, m_pAppl);
        m_pGlob = m_pAppl->getTrvGlobal();
        press(OS_KEY_F1_);
        ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
        m_job = m_pGlob->m_strJobName;
        storeFixedPoint("1", 1000.0, 1800.0, 52.0);
        storeFixedPoint("2", 950.0, 2000.0, 50.0);
    }

    void storeFixedPoint(const char* i_pId, double i_e, double i_n, double i_h)
    {
        FSFixedPointC point;
        point.setJobName(m_job.c_str());
        point.setPtId(i_pId);
        point.setEast(i_e);
        point.setNorth(i_n);
        point.setHeight(i_h);
        ASSERT_TRUE(point.store());
    }

    // Keys typed into the field ('.' the point), accepted with ENTER; a
    // point search the field starts is left with ESC.
    void type(AdgetC::IdT i_dialog, AdgetC::IdT i_field, const char* i_pKeys)
    {
        constexpr std::uint16_t OS_KEY_UP_ = 51;
        for (int i = 0; i < 6 && focusedId() != i_field; ++i) {
            press(OS_KEY_UP_);
        }
        ASSERT_EQ(i_field, focusedId());
        for (const char* p = i_pKeys; *p != '\0'; ++p) {
            press(*p == '.' ? OS_KEY_POINT : osDigit(*p - '0'));
        }
        press(OS_KEY_ENTER);
        for (int i = 0; i < 3 && shownId() != i_dialog; ++i) {
            press(OS_KEY_ESC);
        }
        ASSERT_EQ(i_dialog, shownId());
    }

    static AdgetC::IdT focusedId()
    {
        const DialogAdgC* pDlg = YantelC::getInstance()->getActiveAppl()->getActiveDlg();
        const PageWdgC* pPage = pDlg->getDialogWdg() != nullptr ? pDlg->getDialogWdg()->getCurrentPage() : nullptr;
        const LeafWdgC* pLeaf = pPage != nullptr ? pPage->getFocusLeaf() : nullptr;
        return pLeaf != nullptr ? pLeaf->getAdgId() : AdgetC::ADG_INVALID;
    }

    static constexpr std::uint16_t OS_KEY_F1_ = 14;

    TraverseApplC* m_pAppl = nullptr;
    TrvGlobalC* m_pGlob = nullptr;
    std::string m_job;
};

} // namespace trvtest
