// The job's coordinate points from the road program, on the whole road:
// the viewer with paging and delete, and the entry with its complete-input
// rule, the exact-id replace question and the next id.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "appl/com/com_curjob.h"
#include "appl/dam/dam_d80.h"
#include "appl/rod/rod_decp.h"
#include "appl/rod/rod_dvcp.h"
#include "appl/rod/rod_msg.h"
#include "lib_fld/fs_job.h"
#include "rod_appl_fixture.h"

namespace {

using namespace rodtest;

constexpr std::uint16_t KEY_LEFT = 53;
constexpr std::uint16_t KEY_RIGHT = 54;

// The zeroed buffer has room for MAXLEN characters and the terminator, so the result compares
// directly with plain literals in the expectations.
std::string text(const WStringC& i_text)
{
    char buffer[WStringC::MAXLEN + 1] = {};
    i_text.getString(buffer, sizeof buffer);
    return buffer;
}

// Serves both as input to storePoint() and as what points() reads back. HUGE_VAL in a coordinate
// means it is not given.
struct PointS {
    std::string m_id;
    double m_north;
    double m_east;
    double m_height;
};

class RodPointTest : public RodApplTest {
protected:
    void SetUp() override
    {
        RodApplTest::SetUp();
        startToMainMenu();
    }
    // Valid only while the viewer is the current dialog, as the cast is dereferenced at once. Each
    // call fetches the dialog anew, so tests call it again after a key press instead of keeping
    // the reference.
    RodVCPDlgC& viewer() { return *dynamic_cast<RodVCPDlgC*>(road()->getCurrentDlg()); }
    RodECPDlgC& entry() { return *dynamic_cast<RodECPDlgC*>(road()->getCurrentDlg()); }

    // Types the point into the entry and stores it: the box that came.
    AdgetC::IdT storePoint(const PointS& i_point)
    {
        // The lambda holds its own copy of the point and fills the entry directly, without typing
        // keys. The code is passed empty.
        probe([i_point](RodApplC& io_appl, CommandC*&) {
            auto* const pEntry = dynamic_cast<RodECPDlgC*>(io_appl.getCurrentDlg());
            pEntry->setInput(WStringC(i_point.m_id.c_str()), i_point.m_north, i_point.m_east, i_point.m_height,
                             WStringC());
            pEntry->storePoint();
        });
        // The id must be read before time advances: the box for a stored point is gone after 500
        // ms and the entry is back. Any other box stays open, and the caller has to answer it with
        // a key.
        const AdgetC::IdT shown = shownId();
        if (shown == RodMsg15280C::DIALOG_ID) {
            advance(500);
            EXPECT_EQ(RodECPDlgC::DIALOG_ID, shownId());
        }
        return shown;
    }
    static std::vector<PointS> points()
    {
        std::vector<PointS> found;
        FSFixPtIteratorC iter;
        iter.initJob("JOB1");
        const int total = iter.total();
        FSFixedPointC point;
        for (int i = 0; i < total; ++i, iter.next()) {
            // The iterator can also yield records marked as deleted, so they are skipped here and
            // a size check counts live points only.
            if (point.restore(iter.current()) && !point.isLogDeleted()) {
                found.push_back({point.getPtId(), point.getNorth(), point.getEast(), point.getHeight()});
            }
        }
        return found;
    }
};

TEST_F(RodPointTest, EmptyJobShowsNothingAndHasNothingToDelete)
{
    goTo(RodApplC::ROD_VCP);
    EXPECT_EQ("-/-", text(viewer().getPositionText()));
    EXPECT_EQ("", text(viewer().getPointId()));
    // An unset coordinate is HUGE_VAL, so "not below HUGE_VAL" is how these tests check that no
    // value is there.
    EXPECT_FALSE(viewer().getNorth() < HUGE_VAL);
    press(KEY_RIGHT);
    EXPECT_EQ("-/-", text(viewer().getPositionText()));
    press(KEY_F2);
    EXPECT_EQ(DamNoRecordDlgC::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(RodVCPDlgC::DIALOG_ID, shownId());
}

TEST_F(RodPointTest, EntryStoresCompletePointsAndOffersTheNextId)
{
    goTo(RodApplC::ROD_ECP);
    EXPECT_EQ("1", text(entry().getNumberText()));
    // North and east without a height are complete too. The id offered next counts up from the
    // stored one, here from 7 to 8.
    EXPECT_EQ(RodMsg15280C::DIALOG_ID, storePoint({"7", 1000.0, 2000.0, HUGE_VAL}));
    EXPECT_EQ("8", text(entry().getPointId()));
    EXPECT_EQ("2", text(entry().getNumberText()));
    // An id and a height alone make a height point.
    EXPECT_EQ(RodMsg15280C::DIALOG_ID, storePoint({"H1", HUGE_VAL, HUGE_VAL, 12.5}));
    // N without E is refused, and the id stays.
    EXPECT_EQ(RodMsg15275C::DIALOG_ID, storePoint({"N1", 5.0, HUGE_VAL, HUGE_VAL}));
    press(KEY_F1);
    EXPECT_EQ("N1", text(entry().getPointId()));
    // Counting up may lengthen the id: after 9 comes 10.
    EXPECT_EQ(RodMsg15280C::DIALOG_ID, storePoint({"9", 1.0, 2.0, 3.0}));
    EXPECT_EQ("10", text(entry().getPointId()));

    const std::vector<PointS> stored = points();
    // Three of the four attempts were stored, in the order 7, H1, 9; the refused N1 left no
    // record.
    ASSERT_EQ(3u, stored.size());
    EXPECT_EQ("7", stored[0].m_id);
    EXPECT_EQ(1000.0, stored[0].m_north);
    EXPECT_EQ(2000.0, stored[0].m_east);
    EXPECT_FALSE(stored[0].m_height < HUGE_VAL);
    EXPECT_EQ("H1", stored[1].m_id);
    EXPECT_FALSE(stored[1].m_north < HUGE_VAL);
    EXPECT_EQ(12.5, stored[1].m_height);
}

TEST_F(RodPointTest, OnlyAnExactIdAsksBeforeReplacing)
{
    goTo(RodApplC::ROD_ECP);
    ASSERT_EQ(RodMsg15280C::DIALOG_ID, storePoint({"A1", 1.0, 1.0, HUGE_VAL}));
    EXPECT_EQ(RodMsg15280C::DIALOG_ID, storePoint({"a1", 2.0, 2.0, HUGE_VAL})) << "case differs: no question";
    EXPECT_EQ(2u, points().size());
    // The same id: the second softkey keeps the old point.
    EXPECT_EQ(RodMsg15270C::DIALOG_ID, storePoint({"A1", 3.0, 3.0, HUGE_VAL}));
    press(KEY_F2);
    EXPECT_EQ(2u, points().size());
    EXPECT_EQ(RodMsg15270C::DIALOG_ID, storePoint({"A1", 3.0, 3.0, HUGE_VAL}));
    press(KEY_F1);
    // This stored box follows the key press, outside storePoint(), so its 500 ms have to be waited
    // out here.
    advance(500);
    std::vector<PointS> stored = points();
    ASSERT_EQ(2u, stored.size());
    // The replaced point now comes after "a1", although A1 was entered first: replacing moves the
    // id to the end of the stored order.
    EXPECT_EQ("A1", stored[1].m_id);
    EXPECT_EQ(3.0, stored[1].m_north);
    // Records to the interface: no question, a second point of the id.
    boxtest::setStatus(76, 1);
    EXPECT_EQ(RodMsg15280C::DIALOG_ID, storePoint({"A1", 4.0, 4.0, HUGE_VAL}));
    EXPECT_EQ(3u, points().size());
}

TEST_F(RodPointTest, ViewerOpensOnTheNewestPointWrapsAndDeletes)
{
    // The points go straight into the job before the viewer opens, because it takes its position
    // and total from what is stored: three points give 3/3.
    for (const char* id : {"P1", "P2", "P3"}) {
        ASSERT_TRUE(storeFixedPoint(WStringC(id), WStringC("JOB1"), 2.0, 1.0, HUGE_VAL, WStringC()).isValid());
    }
    goTo(RodApplC::ROD_VCP);
    EXPECT_EQ("3/3", text(viewer().getPositionText()));
    EXPECT_EQ("P3", text(viewer().getPointId()));
    press(KEY_RIGHT);
    EXPECT_EQ("1/3", text(viewer().getPositionText()));
    press(KEY_LEFT);
    EXPECT_EQ("3/3", text(viewer().getPositionText()));
    press(KEY_LEFT);
    EXPECT_EQ("P2", text(viewer().getPointId()));

    press(KEY_F2);
    EXPECT_EQ(DamConfirmDeleteDlgC::DIALOG_ID, shownId());
    press(KEY_F1);
    advance(800);
    // Deleting P2 at position 2 of 3 leaves P1 and P3. The position stays 2, which is now P3 and
    // also the last.
    EXPECT_EQ("2/2", text(viewer().getPositionText()));
    EXPECT_EQ("P3", text(viewer().getPointId()));
    ASSERT_EQ(2u, points().size());
    EXPECT_EQ("P1", points()[0].m_id);

    press(KEY_F1);
    EXPECT_EQ(RodApplC::ROD_ECP, road()->getApplState());
    // F2 in the entry leads to the edit menu, even though the entry was reached from the viewer.
    press(KEY_F2);
    EXPECT_EQ(RodApplC::ROD_EDIT_MENU, road()->getApplState());
}

} // namespace
