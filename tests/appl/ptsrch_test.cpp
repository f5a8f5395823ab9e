// The point-search application on the running root: a test program starts
// it on its digit 0 and finds the result in its own result object when it
// is active again.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "appl/pse/ptsrch.h"
#include "appl/pse/ptsrchres.h"
#include "appl/test/dlgtestdlg.h"
#include "box_fixture.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/yantel.h"

namespace {

class SearcherC : public UserApplicationC {
public:
    bool activate() override
    {
        if (getActiveDlg() == nullptr) {
            DlgTestDlgC* const pDlg = new DlgTestDlgC(boxtest::PROGRAM_DLG);
            if (pDlg == nullptr || !openDlg(pDlg)) {
                delete pDlg;
                return false;
            }
        }
        return UserApplicationC::activate();
    }
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override
    {
        if (i_pEvt->getType() == EventC::EVT_KEY) {
            dispatchEvt("SearcherC", "handleKeyEvt", &SearcherC::handleKeyEvt, i_pEvt, io_rpCmd);
            return;
        }
        UserApplicationC::handleEvent(i_pEvt, io_rpCmd);
    }

    PtSrchResultC m_result;
    WStringC m_pointId{"P1"};
    int m_kind = PtSrchResultC::KIND_MEAS;
    bool m_bEntryMode = false;

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
    {
        if (i_pEvt->getCode() == KeyEvtC::KC_0 && io_rpCmd == nullptr) {
            io_rpCmd = new ApplCmdC(0);
            m_result.startPointSearch(io_rpCmd, m_pointId, 'd', false, m_kind, m_bEntryMode);
        }
    }
};

class PointSearchRun : public simtest::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        boxtest::loadUiPackage(m_package);
        boxtest::setStatus(220, 1);
        m_pSearcher = new SearcherC();
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        ProgramTest::TearDown();
        FSStorageC::shutDown();
    }

    static void makeJob(const char* i_pcName)
    {
        FSJobInfoC header;
        header.setJobName(i_pcName);
        ASSERT_TRUE(header.store());
    }
    static void fixedPoint(const char* i_pcJob, const char* i_pcId)
    {
        FSFixedPointC record;
        record.setJobName(i_pcJob);
        record.setPtId(i_pcId);
        ASSERT_TRUE(record.store());
    }
    static void setCurrentJob(const char* i_pcName) { ASSERT_EQ(RC_OK, olmetSetSysString(913, i_pcName)); }

    // Starts the program and, on its digit 0, the search.
    void search()
    {
        start(m_pSearcher);
        press(osDigit(0));
    }
    static PtSrchC* pointSearch() { return dynamic_cast<PtSrchC*>(YantelC::getInstance()->getActiveAppl()); }
    static AdgetC::IdT shownId()
    {
        const ApplicationC* pAppl = YantelC::getInstance()->getActiveAppl();
        const DialogAdgC* pDlg = pAppl != nullptr ? pAppl->getActiveDlg() : nullptr;
        return pDlg != nullptr ? pDlg->getId() : AdgetC::ADG_INVALID;
    }
    void expectEndedWithoutResult()
    {
        EXPECT_EQ(m_pSearcher, YantelC::getInstance()->getActiveAppl()) << "the caller is active again";
        EXPECT_EQ(PtSrchC::SR_INVALID, m_pSearcher->m_result.getResult());
    }

    std::vector<std::uint8_t> m_package;
    SearcherC* m_pSearcher = nullptr;
};

TEST_F(PointSearchRun, IdOnlyAsAStationIsNotFoundWithMeasurementsOnly)
{
    makeJob("J");
    setCurrentJob("J");
    FSStationC station;
    station.setJobName("J");
    station.setPtId("S1");
    ASSERT_TRUE(station.store());
    m_pSearcher->m_pointId = WStringC("S1");
    search();
    EXPECT_EQ(PtSrchC::DLG_NOTHING_FOUND, shownId());
}

TEST_F(PointSearchRun, EmptyMemoryIsToldAndEnterEndsTheSearch)
{
    setCurrentJob("");
    search();
    EXPECT_EQ(PtSrchC::DLG_NO_JOB, shownId());
    press(OS_KEY_ENTER);
    expectEndedWithoutResult();
}

TEST_F(PointSearchRun, FixedPointIsListedAndEscapeEndsWithoutResult)
{
    makeJob("J");
    setCurrentJob("J");
    fixedPoint("J", "P1");
    search();
    EXPECT_EQ(PtSrchC::DLG_LIST, shownId());
    ASSERT_NE(nullptr, pointSearch());
    EXPECT_EQ(1, pointSearch()->getFixCount());
    press(OS_KEY_ESC);
    expectEndedWithoutResult();
    EXPECT_TRUE(m_pSearcher->m_result.m_pointId == WStringC("P1")) << "the id as it was";
}

TEST_F(PointSearchRun, EntryModeOpensTheCoordinateEntryWithoutSearching)
{
    makeJob("J");
    setCurrentJob("J");
    fixedPoint("J", "P1");
    m_pSearcher->m_bEntryMode = true;
    search();
    EXPECT_EQ(PtSrchC::DLG_COORD_ENTRY, shownId());
    ASSERT_NE(nullptr, pointSearch());
    EXPECT_EQ(0, pointSearch()->getFixCount()) << "nothing was counted";
    press(OS_KEY_ESC);
    expectEndedWithoutResult();
}

TEST_F(PointSearchRun, CurrentJobWithoutHeaderSearchesTheFirstJob)
{
    makeJob("A");
    fixedPoint("A", "P1");
    setCurrentJob("GONE");
    search();
    ASSERT_NE(nullptr, pointSearch());
    EXPECT_TRUE(pointSearch()->getJobName() == WStringC("A"));
    EXPECT_EQ(PtSrchC::DLG_LIST, shownId());
}

} // namespace
