// The method selection and the Hz-entry orientation of set orientation on
// the whole road, from the simulator's UI package, in a test program that
// keeps the exit code a dialog reports when its command comes up.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "appl/com/com_func.h"
#include "appl/sor/sor_data.h"
#include "appl/sor/sor_dlg.h"
#include "box_fixture.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_stn.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "quarlo/splsimul.h"

namespace {

using sor::PI;
using sor::TWO_PI;
constexpr double U = HUGE_VAL;
constexpr const char* JOB = "ORI";

std::vector<int> s_exitCodes;
UserDialogAdgC* s_pDlg = nullptr;

// Shows the dialog the factory makes and keeps its exit code whenever its
// dialog command arrives.
class SorDialogProgramC : public UserApplicationC {
public:
    using FactoryT = UserDialogAdgC* (*)(SorDataC*);

    SorDialogProgramC(FactoryT i_make, SorDataC* i_pData) : m_make(i_make), m_pData(i_pData) {}
    bool activate() override
    {
        if (getActiveDlg() == nullptr) {
            s_pDlg = m_make(m_pData);
            if (s_pDlg == nullptr || !openDlg(s_pDlg)) {
                delete s_pDlg;
                return false;
            }
        }
        return UserApplicationC::activate();
    }
    void handleCmd(CommandC*& io_rpCmd) override
    {
        if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_DLG) {
            if (const auto* pSelect = dynamic_cast<const SorSelectDlgC*>(s_pDlg)) {
                s_exitCodes.push_back(pSelect->getExitCode());
            } else if (const auto* pJp2 = dynamic_cast<const SorJp2DlgC*>(s_pDlg)) {
                s_exitCodes.push_back(pJp2->getExitCode());
            }
            delete io_rpCmd;
            io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
            return;
        }
        UserApplicationC::handleCmd(io_rpCmd);
    }

private:
    FactoryT m_make;
    SorDataC* m_pData;
};
static_assert(fitsApplPool<SorDialogProgramC>());

class SorDialogTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        FSJobInfoC job;
        job.setJobName(JOB);
        ASSERT_TRUE(job.store());
        ASSERT_EQ(RC_OK, SPL_SetSysString(913, JOB));
        boxtest::setStatus(76, 0);
        boxtest::setStatus(174, 0);
        s_exitCodes.clear();
        s_pDlg = nullptr;
        m_data.m_applId = 'd';
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        BoxesTest::TearDown();
        FSStorageC::shutDown();
    }

    void open(SorDialogProgramC::FactoryT i_make)
    {
        SorDataC* const pData = &m_data;
        show([i_make, pData](CommandC*& io_rpCmd) {
            auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            pCmd->setAppl(new SorDialogProgramC(i_make, pData), ApplCmdC::MD_START);
            io_rpCmd = pCmd;
            return 0;
        });
    }
    static double value(std::uint16_t i_id)
    {
        double display = 0;
        double value = 0;
        olmetGetSysDouble(i_id, 22, &display, &value);
        return value;
    }
    static void setValue(std::uint16_t i_id, double i_value) { ASSERT_EQ(RC_OK, olmetSetSysDouble(i_id, i_value, 0)); }
    static std::vector<int> recordTypes()
    {
        std::vector<int> types;
        FSJobItemIteratorC iter;
        iter.setWrap(false);
        iter.init(JOB);
        for (bool bMore = iter.total() > 0; bMore; bMore = iter.next()) {
            types.push_back(FSItemC::getItemType(iter.current()));
        }
        return types;
    }
    static SorJp2DlgC* jp2() { return dynamic_cast<SorJp2DlgC*>(s_pDlg); }

    SorDataC m_data;
};

UserDialogAdgC* makeSelect(SorDataC*)
{
    return new SorSelectDlgC();
}

UserDialogAdgC* makeJp2(SorDataC* i_pData)
{
    return new SorJp2DlgC(i_pData);
}

TEST_F(SorDialogTest, TheMethodIsChosenBySoftkey)
{
    open(makeSelect);
    ASSERT_EQ(SorSelectDlgC::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    press(OS_KEY_F2);
    EXPECT_EQ((std::vector<int>{1, 2}), s_exitCodes);
}

TEST_F(SorDialogTest, TheNextTargetIdIsProposed)
{
    struct Case {
        const char* last;
        const char* proposed;
    };
    for (const Case& c : {Case{"A9", "A10"}, Case{"BS", "BS1"}}) {
        ASSERT_EQ(RC_OK, SPL_SetSysString(72, c.last));
        open(makeJp2);
        ASSERT_EQ(SorJp2DlgC::DIALOG_ID, shownId());
        EXPECT_EQ(c.proposed, shownText(SorJp2DlgC::ADG_TARGET_ID));
        press(OS_KEY_ESC);
    }
}

TEST_F(SorDialogTest, ATypedHzIsRecordedInTheOperatorsCountingAndSetInTheInstruments)
{
    ASSERT_EQ(RC_OK, SPL_SetSysString(72, "A9"));
    boxtest::setStatus(171, 1);
    boxtest::setStatus(122, 0);
    boxtest::setStatus(121, 1);
    setValue(21, 1.0);
    setValue(87, 1.6);
    open(makeJp2);
    ASSERT_NE(nullptr, jp2());
    EXPECT_NEAR(5.283185307, jp2()->m_hz, 1e-9);
    press(OS_KEY_F2); // angles only
    ASSERT_EQ(std::vector<int>{1}, s_exitCodes);
    EXPECT_NEAR(1.0, value(21), 1e-12);
    EXPECT_NEAR(1.0, value(426), 1e-12);
    EXPECT_EQ(0, boxtest::status(121)) << "the face of the moment";
    double e = 0, n = 0, h = 0;
    getSystemCoordinates(&e, &n, &h);
    EXPECT_EQ(U, e);
    EXPECT_EQ(U, h);
    char text[24] = {};
    ASSERT_EQ(RC_OK, SPL_GetSysString(72, text));
    EXPECT_STREQ("A10", text);

    const std::vector<int> types = recordTypes();
    ASSERT_EQ((std::vector<int>{FSItemC::FS_JOB_INFO, FSItemC::FS_ORI_TARGET, FSItemC::FS_MEASUREMENT,
                                FSItemC::FS_ORIENTATION_RESULT}),
              types);
    FSJobItemIteratorC iter;
    iter.setWrap(false);
    iter.init(JOB);
    ASSERT_TRUE(iter.next() && iter.next());
    FSMeasurementC measurement;
    ASSERT_TRUE(measurement.restore(iter.current()));
    EXPECT_NEAR(1.0, measurement.getHz(), 1e-12);
    EXPECT_STREQ("A10", measurement.getPtId());
    EXPECT_EQ('d', measurement.getApplicationId());
    EXPECT_EQ('g', measurement.getSubApplicationId());
    EXPECT_EQ(1.6, measurement.getReflectorHeight());
    ASSERT_TRUE(iter.next());
    FSOrientationResultC result;
    ASSERT_TRUE(result.restore(iter.current()));
    EXPECT_NEAR(5.283185307, result.getValue1(), 1e-9);
    EXPECT_TRUE(result.getFace());
    EXPECT_EQ(1u, result.getValue2());
    EXPECT_EQ(U, result.getValue3());
}

TEST_F(SorDialogTest, HzZeroTouchesTheFieldOnlyAndAnEmptyIdStoresNothing)
{
    setValue(21, 2.0);
    open(makeJp2);
    ASSERT_NE(nullptr, jp2());
    press(OS_KEY_F3 + 1); // F4: Hz = 0
    EXPECT_EQ(0.0, jp2()->m_hz);
    EXPECT_EQ(2.0, value(21));
    EXPECT_TRUE(s_exitCodes.empty());

    jp2()->m_targetId = WStringC();
    jp2()->m_reflHeight = 1.23;
    press(OS_KEY_F2);
    EXPECT_TRUE(s_exitCodes.empty()) << "nothing recorded, the dialog stays";
    EXPECT_EQ(1.23, value(87)) << "the reflector height is written all the same";
    EXPECT_EQ(std::vector<int>{FSItemC::FS_JOB_INFO}, recordTypes());
    EXPECT_EQ(2.0, value(21));
}

} // namespace
