// The alignment entered by intersection points, on the whole road: the
// element records each IP becomes, the entries refused, the viewer that
// rebuilds the IPs from the records, paging, deleting and the check.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "appl/dam/dam_d80.h"
#include "appl/rod/rod_dehi.h"
#include "appl/rod/rod_dvhi.h"
#include "appl/rod/rod_elem.h"
#include "appl/rod/rod_msg.h"
#include "rod_appl_fixture.h"

namespace {

using namespace rodtest;

// Stands in the radius field of a straight. The sign can be negative: a left turn stores -STRAIGHT
// on its first spiral.
constexpr double STRAIGHT = 99999999.999;
// Radians, equal to 40 degrees. The expected arc lengths and the rotated end coordinates below all
// follow from it.
constexpr double DEFLECTION = 0.6981317;
constexpr std::uint16_t KEY_LEFT = 53;
constexpr std::uint16_t KEY_RIGHT = 54;

// Initialised by position, so the field order matters. A negative radius means a left turn, the
// deflection itself carries no sign, and HUGE_VAL marks a field left unset.
struct IpS {
    double m_chainage;
    double m_north;
    double m_east;
    double m_deflection;
    double m_radius;
    double m_spiral;
};

// One stored element, described at the point where it begins. The key is the chainage as text with
// three decimals, and the radius is the one at that point: the spiral entering a curve has
// STRAIGHT, the one leaving it has the curve's radius. Records made from the same IP share m_ip.
struct RecordS {
    std::string m_key;
    int m_type;
    double m_radius;
    double m_north;
    double m_east;
    int m_ip;
};

std::string text(const WStringC& i_text)
{
    char buffer[WStringC::MAXLEN + 1] = {};
    i_text.getString(buffer, sizeof buffer);
    return buffer;
}

class RodIpTest : public RodApplTest {
protected:
    void SetUp() override
    {
        RodApplTest::SetUp();
        startToMainMenu();
    }
    // The cast is to a reference, so it throws std::bad_cast when another dialog is current. A
    // test must have navigated to the right state first.
    RodEHIDlgC& entry() { return *dynamic_cast<RodEHIDlgC*>(road()->getCurrentDlg()); }
    RodVHIDlgC& viewer() { return *dynamic_cast<RodVHIDlgC*>(road()->getCurrentDlg()); }

    // Types the IP into the entry dialog and stores it; true when the
    // stored box came and went.
    bool storeIp(const IpS& i_ip)
    {
        // The entry dialog must be current here, because the pointer from the cast is used without
        // a test.
        probe([i_ip](RodApplC& io_appl, CommandC*&) {
            auto* const pEntry = dynamic_cast<RodEHIDlgC*>(io_appl.getCurrentDlg());
            pEntry->setInput(i_ip.m_chainage, i_ip.m_north, i_ip.m_east, i_ip.m_deflection, i_ip.m_radius,
                             i_ip.m_spiral);
            pEntry->computeAndStore();
        });
        // On false the other box is still on the screen, and the caller has to close it before
        // storing again.
        if (shownId() != RodMsg15280C::DIALOG_ID) {
            return false;
        }
        // Pins the display time from both sides: still shown after 499, gone after 500. A failure
        // here is recorded but the function still returns true.
        advance(499);
        EXPECT_EQ(RodMsg15280C::DIALOG_ID, shownId());
        advance(1);
        EXPECT_EQ(RodEHIDlgC::DIALOG_ID, shownId());
        return true;
    }
    static std::vector<RecordS> records()
    {
        std::vector<RecordS> found;
        // The values are held in numbered slots: 5 is the element type, 3 the radius and 4 the IP
        // number.
        rodForEachElement("JOB1", [&found](const FSRoadElementC& i_element) {
            found.push_back({i_element.getPtId(), i_element.getValue5(), i_element.getValue3(), i_element.getNorth(),
                             i_element.getEast(), i_element.getValue4()});
        });
        return found;
    }
    static void expectRecords(const std::vector<RecordS>& i_expected)
    {
        const std::vector<RecordS> found = records();
        // Must stop the helper on a mismatch, since the loop indexes both vectors by the size of
        // found.
        ASSERT_EQ(i_expected.size(), found.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            SCOPED_TRACE(i_expected[i].m_key);
            EXPECT_EQ(i_expected[i].m_key, found[i].m_key);
            EXPECT_EQ(i_expected[i].m_type, found[i].m_type);
            EXPECT_NEAR(i_expected[i].m_radius, found[i].m_radius, 1e-6);
            // Half a unit of the third decimal, the precision to which the expected coordinates
            // are written.
            EXPECT_NEAR(i_expected[i].m_north, found[i].m_north, 0.0005);
            EXPECT_NEAR(i_expected[i].m_east, found[i].m_east, 0.0005);
            EXPECT_EQ(i_expected[i].m_ip, found[i].m_ip);
        }
    }
    // The start point and the curve IP of the examples.
    void storeTwoIps(double i_radius = 300.0, double i_spiral = 60.0)
    {
        goTo(RodApplC::ROD_EHI);
        // The assertion leaves only this helper, not the calling test. The first IP's deflection,
        // radius and spiral do not show up in its record, which is a plain straight.
        ASSERT_TRUE(storeIp({0.0, 0.0, 0.0, 0.5, 100.0, 10.0}));
        ASSERT_TRUE(storeIp({1000.0, 1000.0, 0.0, DEFLECTION, i_radius, i_spiral}));
    }
};

const RecordS START = {"0.000", FSRoadElementC::ELEM_STRAIGHT, STRAIGHT, 0.0, 0.0, 1};

TEST_F(RodIpTest, FirstIpIsTheStartAndACurveIpGivesItsFourKeyPoints)
{
    goTo(RodApplC::ROD_EHI);
    EXPECT_EQ("1", text(entry().getIpNumberText()));
    ASSERT_TRUE(storeIp({0.0, 0.0, 0.0, 0.5, 100.0, 10.0}));
    expectRecords({START});
    EXPECT_EQ("2", text(entry().getIpNumberText()));
    EXPECT_FALSE(entry().getChainage() < HUGE_VAL) << "the fields are reset";

    // With radius 300 and spiral 60 the shift is 60²/(24·300) = 0.5 and the tangent is 300.5·tan
    // 20° + 29.99 = 139.363, so the first spiral begins at 1000 - 139.363 = 860.637. The curve
    // follows 60 later and lasts 300·(0.6981317 - 0.2) = 149.440, because each spiral takes 0.1
    // rad of the turn. That gives 1070.077, and the second spiral ends at 1130.077.
    ASSERT_TRUE(storeIp({1000.0, 1000.0, 0.0, DEFLECTION, 300.0, 60.0}));
    expectRecords({START,
                   {"860.637", FSRoadElementC::ELEM_SPIRAL, STRAIGHT, 860.637, 0.0, 2},
                   {"920.637", FSRoadElementC::ELEM_CURVE, 300.0, 920.577, 1.999, 2},
                   {"1070.077", FSRoadElementC::ELEM_SPIRAL, 300.0, 1059.557, 52.583, 2},
                   {"1130.077", FSRoadElementC::ELEM_STRAIGHT, STRAIGHT, 1106.758, 89.581, 2}});
    EXPECT_EQ("3", text(entry().getIpNumberText()));
}

TEST_F(RodIpTest, LeftTurnMirrorsTheKeyPointsAndNoSpiralLeavesCurveAndStraight)
{
    // Only the sign of the radius differs from the right turn, so chainages and norths stay the
    // same and the easts change sign. The closing straight keeps the positive STRAIGHT.
    storeTwoIps(-300.0, 60.0);
    expectRecords({START,
                   {"860.637", FSRoadElementC::ELEM_SPIRAL, -STRAIGHT, 860.637, 0.0, 2},
                   {"920.637", FSRoadElementC::ELEM_CURVE, -300.0, 920.577, -1.999, 2},
                   {"1070.077", FSRoadElementC::ELEM_SPIRAL, -300.0, 1059.557, -52.583, 2},
                   {"1130.077", FSRoadElementC::ELEM_STRAIGHT, STRAIGHT, 1106.758, -89.581, 2}});

}

TEST_F(RodIpTest, WithoutSpiralsTheCurveAndStraightReplaceTheirSpirals)
{
    // Storing SC deletes TS of the same chainage, storing ST deletes CS.
    storeTwoIps(300.0, 0.0);
    // The tangent is 300·tan 20° = 109.191, so the curve begins at 890.809. Its length is
    // 300·0.6981317 = 209.440, which puts the straight at 1100.248.
    expectRecords({START,
                   {"890.809", FSRoadElementC::ELEM_CURVE, 300.0, 890.809, 0.0, 2},
                   {"1100.248", FSRoadElementC::ELEM_STRAIGHT, STRAIGHT, 1083.645, 70.187, 2}});
}

TEST_F(RodIpTest, RefusedEntriesShowTheInvalidInputBoxAndStoreNothing)
{
    goTo(RodApplC::ROD_EHI);
    ASSERT_TRUE(storeIp({100.0, 0.0, 0.0, 0.5, 100.0, 10.0}));
    // The first IP is at 100.0, so a new chainage must be greater than that. The entries at 500.0
    // meet this rule and are refused for another field.
    const IpS refused[] = {
        {100.0, 50.0, 0.0, 0.5, 300.0, 60.0},      // the last element's chainage
        {500.0, 50.0, 0.0, 0.5, 0.0, 60.0},        // radius 0
        {-1.0, 50.0, 0.0, 0.5, 300.0, 60.0},       // negative chainage
        {500.0, 50.0, 0.0, -0.5, 300.0, 60.0},     // negative deflection
        {500.0, 50.0, 0.0, 0.5, 300.0, -1.0},      // negative spiral length
        {500.0, HUGE_VAL, 0.0, 0.5, 300.0, 60.0},  // a field unset
    };
    for (const IpS& ip : refused) {
        SCOPED_TRACE(ip.m_chainage);
        EXPECT_FALSE(storeIp(ip));
        EXPECT_EQ(RodMsg15275C::DIALOG_ID, shownId());
        // The box has to be closed before the next round, as storeIp works on the entry dialog.
        press(KEY_F1);
        EXPECT_EQ(RodEHIDlgC::DIALOG_ID, shownId());
        EXPECT_EQ(1u, records().size());
        EXPECT_EQ(ip.m_chainage, entry().getChainage()) << "the fields keep the entry";
    }
    // Deflection 0: the end point, with the radius as typed.
    ASSERT_TRUE(storeIp({500.0, 400.0, 0.0, 0.0, -250.0, 60.0}));
    // The refused entries used up no IP number, so the end point is IP 2. It yields a single
    // record, and the typed spiral length adds no spiral.
    expectRecords({{"100.000", FSRoadElementC::ELEM_STRAIGHT, STRAIGHT, 0.0, 0.0, 1},
                   {"500.000", FSRoadElementC::ELEM_END_POINT, -250.0, 400.0, 0.0, 2}});
}

TEST_F(RodIpTest, ViewerRebuildsTheIpsAndPagesWithWrap)
{
    storeTwoIps();
    goTo(RodApplC::ROD_VHI);
    // Counts IPs, not elements: the five stored records come from two IPs.
    EXPECT_EQ(2, viewer().getCount());
    struct PageS {
        std::string m_page;
        std::string m_chainage;
        double m_north;
        double m_radius;
        double m_deflection;
        double m_spiral;
    };
    // The start has no curve, so its deflection and spiral length are expected to be unset.
    const PageS first{"1/2", "0.000 m", 0.0, STRAIGHT, HUGE_VAL, HUGE_VAL};
    // No record holds chainage 1000 or north 1000. Both belong to the intersection point, 139.363
    // beyond the first spiral's start at 860.637, and have to be worked out from the records.
    const PageS second{"2/2", "1000.000 m", 1000.0, 300.0, DEFLECTION, 60.0};
    const auto expectPage = [this](const PageS& i_page) {
        SCOPED_TRACE(i_page.m_page);
        EXPECT_EQ(i_page.m_page, text(viewer().getPageText()));
        EXPECT_EQ(i_page.m_chainage, text(viewer().getChainageText()));
        EXPECT_NEAR(i_page.m_north, viewer().getNorth(), 0.001);
        EXPECT_NEAR(0.0, viewer().getEast(), 0.001);
        EXPECT_NEAR(i_page.m_radius, viewer().getRadius(), 1e-6);
        // Unset values need their own branch: infinity minus infinity is NaN, which passes no
        // tolerance.
        if (i_page.m_deflection < HUGE_VAL) {
            EXPECT_NEAR(i_page.m_deflection, viewer().getDeflection(), 1e-4);
            EXPECT_NEAR(i_page.m_spiral, viewer().getSpiralLength(), 0.001);
        } else {
            EXPECT_FALSE(viewer().getDeflection() < HUGE_VAL);
            EXPECT_FALSE(viewer().getSpiralLength() < HUGE_VAL);
        }
    };
    expectPage(first);
    press(KEY_RIGHT);
    expectPage(second);
    press(KEY_RIGHT);
    expectPage(first);
    // The viewer is on the first page again, so going left has to wrap to the last one.
    press(KEY_LEFT);
    expectPage(second);
}

TEST_F(RodIpTest, DeleteFromTheFirstIpEmptiesTheViewerAndAnEmptyViewerStillAsks)
{
    storeTwoIps();
    goTo(RodApplC::ROD_VHI);
    // The first round deletes both IPs, starting from the first page. The second repeats the same
    // keys with no records left and expects the same boxes and the same blank viewer.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        press(KEY_F3);
        EXPECT_EQ(DamConfirmDeleteDlgC::DIALOG_ID, shownId());
        press(KEY_F1);
        EXPECT_EQ(DamRecDeletedDlgC::DIALOG_ID, shownId());
        advance(800);
        EXPECT_EQ(RodVHIDlgC::DIALOG_ID, shownId());
        EXPECT_TRUE(records().empty());
        EXPECT_EQ("-/-", text(viewer().getPageText()));
        EXPECT_EQ("", text(viewer().getChainageText()));
        EXPECT_FALSE(viewer().getNorth() < HUGE_VAL);
        EXPECT_FALSE(viewer().getRadius() < HUGE_VAL);
    }
}

TEST_F(RodIpTest, AlignmentOfTheIpsChecksCleanAndTheCheckBoxShowsIt)
{
    storeTwoIps();
    // Starting at HUGE_VAL makes the limits below fail if the check leaves either result
    // unwritten.
    double angle = HUGE_VAL;
    double length = HUGE_VAL;
    probe([&](RodApplC& io_appl, CommandC*&) { io_appl.getRoadData().checkAlignment(angle, length); });
    EXPECT_LT(angle, 1e-5);
    EXPECT_LT(length, 0.001);
    // The check can be started from both dialogs, and closing its box must lead back to the one it
    // came from.
    for (const int state : {RodApplC::ROD_EHI, RodApplC::ROD_VHI}) {
        goTo(state);
        press(KEY_F2);
        EXPECT_EQ(RodMsg15250C::DIALOG_ID, shownId());
        press(KEY_F1);
        EXPECT_EQ(dialogOfState(state), shownId());
    }
}

TEST_F(RodIpTest, EntryAndViewerSendTheirResults)
{
    goTo(RodApplC::ROD_VHI);
    press(KEY_F1);
    EXPECT_EQ(RodApplC::ROD_EHI, road()->getApplState());
    press(KEY_ESC);
    EXPECT_EQ(RodApplC::ROD_VHI, road()->getApplState());
    // ESC has just left the entry dialog for the viewer, so it must be entered again before its F3
    // can be tried.
    goTo(RodApplC::ROD_EHI);
    press(KEY_F3);
    EXPECT_EQ(RodApplC::ROD_EDIT_MENU, road()->getApplState());
}

} // namespace
