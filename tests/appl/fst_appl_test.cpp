// The free-station program on the whole road from the simulator's UI
// package: started from the program menu's entry as the menu starts it,
// walked through its states by keys and measurements, its targets taken
// from the job or a point search, the station computed, tested and stored.
#include <gtest/gtest.h>

#include "appl/com/com_func.h"
#include "appl/fst/fst_appl.h"
#include "appl/fst/fst_dmeasure.h"
#include "appl/fst/fst_dres.h"
#include "appl/fst/fst_dsetup.h"
#include "appl/fst/fst_dtol.h"
#include "appl/fst/fst_msg.h"
#include "appl/hgt/hgt_msg.h"
#include "appl/pse/ptsrch.h"
#include "fld/record_helpers.h"
#include "fst_fixture.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"

namespace {

using namespace fsttest;

class FstApplTest : public FstDlgTest {
protected:
    void SetUp() override
    {
        FstDlgTest::SetUp();
        setDouble(538, 0.13);
        setDouble(523, 0.0);
        setDouble(524, 0.0);
        setDouble(58, 0.0);
        boxtest::setStatus(225, 0);
    }
    // In the current job, which the start dialog may have made.
    void storeTargets()
    {
        for (const TargetS& t : TARGETS) {
            storeFixedPoint(t.id, t.e, t.n, t.h);
        }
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
    static std::vector<int> jobRecordTypes()
    {
        std::vector<int> types;
        FSJobItemIteratorC iter;
        iter.setWrap(false);
        iter.init(text(913).c_str());
        for (bool bMore = iter.total() > 0; bMore; bMore = iter.next()) {
            types.push_back(FSItemC::getItemType(iter.current()));
        }
        return types;
    }
    FreeStationApplC* appl() { return dynamic_cast<FreeStationApplC*>(topAppl()); }
    FstDataC& fst() { return *appl()->getFstData(); }
    // As the program menu starts it; then its start softkey.
    void startProgram()
    {
        show([](CommandC*& io_rpCmd) {
            auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            pCmd->setAppl(new FreeStationApplC(), ApplCmdC::MD_START);
            io_rpCmd = pCmd;
            return 0;
        });
        ASSERT_EQ(FreeStationApplC::DLG_START, shownId());
    }
    void toTargetDialog()
    {
        startProgram();
        press(OS_KEY_F1);
        ASSERT_EQ(FstSetupDlgC::DIALOG_ID, shownId());
        press(OS_KEY_F3);
        ASSERT_EQ(FstTargetDlgC::DIALOG_ID, shownId());
        storeTargets();
    }
    // The id in the target dialog's field (which takes the data's id on
    // activation: letters are not typed here), then its OK softkey.
    void takeTarget(const char* i_pId)
    {
        ASSERT_EQ(FstTargetDlgC::DIALOG_ID, shownId());
        fst().m_targetPtId = WStringC(i_pId);
        appl()->getActiveDlg()->onDeactivate();
        appl()->getActiveDlg()->onActivate();
        press(OS_KEY_F4);
        press(OS_KEY_F2);
    }
    static std::string text(std::uint16_t i_id)
    {
        char buffer[32] = {};
        EXPECT_EQ(RC_OK, SPL_GetSysString(i_id, buffer));
        return buffer;
    }
    void measureFaceI(const TargetS& i_t)
    {
        measure(i_t.hz, i_t.v, i_t.slopeDist);
        press(OS_KEY_F2); // REC
    }
};

TEST_F(FstApplTest, StartSoftkeyOpensTheSetUpOrTellsThatRecordsGoToTheInterface)
{
    startProgram();
    boxtest::setStatus(76, 1);
    press(OS_KEY_F1);
    EXPECT_EQ(6410, shownId());
    press(OS_KEY_F2);
    EXPECT_EQ(FreeStationApplC::DLG_START, shownId());
    boxtest::setStatus(76, 0);
    press(OS_KEY_F1);
    EXPECT_EQ(FstSetupDlgC::DIALOG_ID, shownId());
}

TEST_F(FstApplTest, AnEmptyStationIdIsRefusedAValidOneLeadsToTheTarget)
{
    startProgram();
    press(OS_KEY_F1);
    // The start dialog records a station; the set-up reads 912 when it is
    // activated.
    setText(912, "");
    appl()->getActiveDlg()->onDeactivate();
    appl()->getActiveDlg()->onActivate();
    press(OS_KEY_F3);
    EXPECT_EQ(FstMsg3885C::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(FstSetupDlgC::DIALOG_ID, shownId());
}

TEST_F(FstApplTest, TheWholeProgramComputesAndStoresTheStation)
{
    toTargetDialog();
    // After the start dialog's own records, which count as uses too.
    const double uses = value(983);
    const std::size_t before = jobRecordTypes().size();
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0) {
            press(OS_KEY_F4);
            press(OS_KEY_F1); // NEXT
        }
        takeTarget(TARGETS[i].id);
        ASSERT_EQ(FstMeasureDlgC::DIALOG_ID, shownId()) << TARGETS[i].id;
        measureFaceI(TARGETS[i]);
        ASSERT_EQ(FstMeasureDlgC::DIALOG_ID, shownId()) << TARGETS[i].id;
    }
    press(OS_KEY_F3); // compute
    ASSERT_EQ(FstResultsDlgC::DIALOG_ID, shownId());
    press(OS_KEY_F4); // store
    ASSERT_EQ(FstStoreDlgC::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(nullptr, appl()) << "the program ended";
    EXPECT_NEAR(1000.0, value(84), 0.001);
    EXPECT_NEAR(2000.0, value(85), 0.001);
    EXPECT_NEAR(300.0, value(86), 0.001);
    EXPECT_NEAR(1.829563570, value(426), 1e-6);
    EXPECT_EQ("T2", text(72));
    double east = 0.0;
    double north = 0.0;
    double height = 0.0;
    getSystemCoordinates(&east, &north, &height);
    EXPECT_NEAR(1150.660, east, 1e-6);
    EXPECT_NEAR(1960.120, north, 1e-6);
    EXPECT_NEAR(298.775, height, 1e-6);
    EXPECT_NEAR(3.527761, value(21), 1e-6);
    EXPECT_EQ(0, boxtest::status(121));
    EXPECT_DOUBLE_EQ(uses + 1, value(983));
    const std::vector<int> types = jobRecordTypes();
    EXPECT_EQ((std::vector<int>{3, 10, 3, 10, 3, 10, 2, 4, 5, 5, 5, 6, 10, 7}),
              std::vector<int>(types.begin() + static_cast<long>(before), types.end()));
}

} // namespace
