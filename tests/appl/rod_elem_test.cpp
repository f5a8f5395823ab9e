// The alignment entered element by element, on the whole road: the input
// check with its radius presets, the end-point rules, the replace question,
// the element viewer with paging and delete, and the input-method choice.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "appl/dam/dam_d80.h"
#include "appl/rod/rod_dchm.h"
#include "appl/rod/rod_dehp.h"
#include "appl/rod/rod_dvhp.h"
#include "appl/rod/rod_elem.h"
#include "appl/rod/rod_msg.h"
#include "rod_appl_fixture.h"

namespace {

using namespace rodtest;

// The radius the entry dialog presets for a straight, and the one value the input check accepts
// for that type in the cases below.
constexpr double PRESET = 99999999.999;
constexpr int ST = FSRoadElementC::ELEM_STRAIGHT;
constexpr int CU = FSRoadElementC::ELEM_CURVE;
constexpr int SP = FSRoadElementC::ELEM_SPIRAL;
constexpr int EP = FSRoadElementC::ELEM_END_POINT;
constexpr std::uint16_t KEY_LEFT = 53;
constexpr std::uint16_t KEY_RIGHT = 54;

std::string text(const WStringC& i_text)
{
    // The buffer holds the longest string plus its terminator and starts zeroed, so the returned
    // text is terminated.
    char buffer[WStringC::MAXLEN + 1] = {};
    i_text.getString(buffer, sizeof buffer);
    return buffer;
}

struct ElementInputS {
    double m_chainage;
    int m_type;
    double m_radius;
};

// Runs the road program from its main menu. The tests move between its dialogs by state, type
// elements through the entry dialog, and read back either the dialogs or the records stored in the
// job.
class RodElemTest : public RodApplTest {
protected:
    void SetUp() override
    {
        RodApplTest::SetUp();
        startToMainMenu();
    }
    // The cast result is dereferenced unchecked, so the entry dialog must be the current one when
    // this is called. The same holds for viewer() and its dialog.
    RodEHPDlgC& entry() { return *dynamic_cast<RodEHPDlgC*>(road()->getCurrentDlg()); }
    RodVHPDlgC& viewer() { return *dynamic_cast<RodVHPDlgC*>(road()->getCurrentDlg()); }

    // Types the element into the entry and stores it: the box that came.
    AdgetC::IdT storeElement(const ElementInputS& i_element)
    {
        probe([i_element](RodApplC& io_appl, CommandC*&) {
            auto* const pEntry = dynamic_cast<RodEHPDlgC*>(io_appl.getCurrentDlg());
            pEntry->setInput(i_element.m_chainage, i_element.m_type, i_element.m_radius, 10.0, 20.0);
            pEntry->storeElement();
        });
        const AdgetC::IdT shown = shownId();
        // The box for a stored element closes by itself within 500 ms, and the entry is back. The
        // other boxes stay open, and the caller has to close them with answer() or a key.
        if (shown == RodMsg15280C::DIALOG_ID) {
            advance(500);
            EXPECT_EQ(RodEHPDlgC::DIALOG_ID, shownId());
        }
        return shown;
    }
    // A box that waits for a key, answered by i_key.
    void answer(AdgetC::IdT i_box, std::uint16_t i_key)
    {
        EXPECT_EQ(i_box, shownId());
        press(i_key);
        EXPECT_EQ(RodEHPDlgC::DIALOG_ID, shownId());
    }
    // Reads the records back from the job, past the dialogs. Deleted and replaced records are not
    // among them, and the one stored last comes at the end, which the input check test relies on.
    static std::vector<FSRoadElementC> live()
    {
        std::vector<FSRoadElementC> found;
        rodForEachElement("JOB1", [&found](const FSRoadElementC& i_element) { found.push_back(i_element); });
        return found;
    }
};

TEST_F(RodElemTest, InputCheckUsesTheRadiusRulesOfEachType)
{
    goTo(RodApplC::ROD_EHP);
    EXPECT_EQ("1", text(entry().getNumberText()));
    EXPECT_EQ(ST, entry().getElementType());
    EXPECT_EQ(PRESET, entry().getRadius()) << "the straight's preset";
    // A straight takes its preset and nothing else here. A curve is refused at 0, 0.5 and 999999
    // but accepted at 1 and at -250, a left turn. The chainage must not be negative and must stay
    // below 4294967.295. The accepted rows have different chainages, so the replace question does
    // not come up.
    const struct {
        ElementInputS m_element;
        bool m_bStored;
    } cases[] = {
        {{100.0, ST, 999999.0}, false},       {{100.0, ST, PRESET}, true},
        {{200.0, CU, 999999.0}, false},       {{200.0, CU, 0.5}, false},
        {{200.0, CU, 0.0}, false},            {{200.0, CU, 1.0}, true},
        {{300.0, CU, -250.0}, true},          {{4294967.295, SP, 100.0}, false},
        {{4294967.294, SP, 100.0}, true},     {{-1.0, SP, 100.0}, false},
    };
    std::size_t stored = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.m_element.m_chainage << " type " << c.m_element.m_type << " radius "
                                        << c.m_element.m_radius);
        const AdgetC::IdT box = storeElement(c.m_element);
        if (c.m_bStored) {
            EXPECT_EQ(RodMsg15280C::DIALOG_ID, box);
            ++stored;
            const FSRoadElementC last = live().back();
            EXPECT_EQ(RodKeyS(c.m_element.m_chainage).m_sz, std::string(last.getPtId()));
            EXPECT_EQ(c.m_element.m_radius, last.getValue3());
            EXPECT_EQ(c.m_element.m_type, last.getValue5());
            EXPECT_EQ(0, last.getValue4());
            // The number shown is that of the next element: after the first one is stored it reads
            // "2".
            EXPECT_EQ(std::to_string(stored + 1), text(entry().getNumberText()));
            // A stored element leaves the chainage field empty, which reads as HUGE_VAL. The
            // negated comparison would hold for a NaN as well.
            EXPECT_FALSE(entry().getChainage() < HUGE_VAL);
        } else {
            answer(RodMsg15275C::DIALOG_ID, KEY_F1);
        }
        // A refused element must leave the record count as it was.
        EXPECT_EQ(stored, live().size());
    }
    // The list sets the type's preset; the curve's is 0.
    probe([](RodApplC& io_appl, CommandC*&) {
        dynamic_cast<RodEHPDlgC*>(io_appl.getCurrentDlg())->setInput(5.0, CU, 0.0, 0.0, 0.0);
    });
    EXPECT_EQ(0.0, entry().getRadius());
}

// An end point must lie strictly beyond the greatest start chainage, so 0.0 fails in an empty job
// and 0.001 passes. The position is tested before the count: at 100.0 the position box comes
// although an end point is already stored, and the box about a second one appears only at 200.0.
TEST_F(RodElemTest, EndPointMustLieBeyondTheAlignmentAndComeOnce)
{
    goTo(RodApplC::ROD_EHP);
    EXPECT_EQ(RodMsg15345C::DIALOG_ID, storeElement({0.0, EP, PRESET})) << "an empty job ends at 0";
    answer(RodMsg15345C::DIALOG_ID, KEY_F1);
    EXPECT_EQ(RodMsg15280C::DIALOG_ID, storeElement({0.001, EP, PRESET}));
    EXPECT_EQ(RodMsg15280C::DIALOG_ID, storeElement({100.0, ST, PRESET}));
    EXPECT_EQ(RodMsg15345C::DIALOG_ID, storeElement({100.0, EP, PRESET})) << "at the greatest start chainage";
    answer(RodMsg15345C::DIALOG_ID, KEY_F1);
    EXPECT_EQ(RodMsg15340C::DIALOG_ID, storeElement({200.0, EP, PRESET})) << "a second end point";
    answer(RodMsg15340C::DIALOG_ID, KEY_F1);
    EXPECT_EQ(2u, live().size());
}

TEST_F(RodElemTest, SameKeyAsksBeforeReplacingWhileRecordingToTheJob)
{
    goTo(RodApplC::ROD_EHP);
    ASSERT_EQ(RodMsg15280C::DIALOG_ID, storeElement({100.0, ST, PRESET}));
    // The second softkey keeps the old record and stores nothing.
    EXPECT_EQ(RodMsg15270C::DIALOG_ID, storeElement({100.0, CU, 300.0}));
    answer(RodMsg15270C::DIALOG_ID, KEY_F2);
    ASSERT_EQ(1u, live().size());
    EXPECT_EQ(ST, live()[0].getValue5());
    // The first replaces it.
    EXPECT_EQ(RodMsg15270C::DIALOG_ID, storeElement({100.0, CU, 300.0}));
    // The first softkey stores the new element, so the box that closes by itself follows and has
    // to run out before the records are counted.
    press(KEY_F1);
    advance(500);
    ASSERT_EQ(1u, live().size());
    EXPECT_EQ(CU, live()[0].getValue5());
    // Records to the interface: no question, both kept.
    boxtest::setStatus(76, 1);
    EXPECT_EQ(RodMsg15280C::DIALOG_ID, storeElement({100.0, SP, 300.0}));
    EXPECT_EQ(2u, live().size());
}

// The viewer opens on the newest record, shown as the last page. LEFT goes to older records and
// RIGHT to newer ones, and both wrap round at the ends.
TEST_F(RodElemTest, ViewerPagesFromTheNewestAndDeletesTheRecordShown)
{
    goTo(RodApplC::ROD_EHP);
    ASSERT_EQ(RodMsg15280C::DIALOG_ID, storeElement({0.0, ST, PRESET}));
    goTo(RodApplC::ROD_VHP);
    EXPECT_EQ("1/1", text(viewer().getPageText()));
    press(KEY_RIGHT);
    EXPECT_EQ("1/1", text(viewer().getPageText())) << "one record: RIGHT does nothing";

    goTo(RodApplC::ROD_EHP);
    ASSERT_EQ(RodMsg15280C::DIALOG_ID, storeElement({100.0, CU, -250.0}));
    ASSERT_EQ(RodMsg15280C::DIALOG_ID, storeElement({200.0, EP, PRESET}));
    goTo(RodApplC::ROD_VHP);
    EXPECT_EQ("3/3", text(viewer().getPageText()));
    EXPECT_EQ("200.000 m", text(viewer().getChainageText()));
    EXPECT_EQ("End point", text(viewer().getTypeText()));
    press(KEY_LEFT);
    EXPECT_EQ("2/3", text(viewer().getPageText()));
    EXPECT_EQ("-250.000 m", text(viewer().getRadiusText()));
    EXPECT_EQ("Curve", text(viewer().getTypeText()));
    // The north that storeElement() types in for its elements.
    EXPECT_NEAR(10.0, viewer().getNorth(), 1e-9);
    press(KEY_LEFT);
    press(KEY_LEFT);
    EXPECT_EQ("3/3", text(viewer().getPageText())) << "LEFT from 1/3 wraps";
    press(KEY_RIGHT);
    EXPECT_EQ("1/3", text(viewer().getPageText()));

    // Delete the shown record only; the page goes back to the newest.
    press(KEY_F3);
    EXPECT_EQ(DamConfirmDeleteDlgC::DIALOG_ID, shownId());
    press(KEY_F1);
    advance(800);
    // Page 1/3 with chainage 0 was deleted. The records at 100 and 200 are left, and the viewer
    // stands on the newest of them.
    EXPECT_EQ("2/2", text(viewer().getPageText()));
    EXPECT_EQ("200.000 m", text(viewer().getChainageText()));
    EXPECT_EQ(2u, live().size());
}

// In feet the chainage and the radius are in feet, as the north and east
// beside them: a chainage typed as 100 ft is stored as 30.480 m.
TEST_F(RodElemTest, ViewerShowsChainageAndRadiusInTheDistanceUnit)
{
    goTo(RodApplC::ROD_EHP);
    ASSERT_EQ(RodMsg15280C::DIALOG_ID, storeElement({30.48, CU, -76.2}));
    ASSERT_EQ(RodMsg15280C::DIALOG_ID, storeElement({60.96, ST, PRESET}));
    // The straight's radius tells the kind of foot: 99999999.999 * 3937 / 1200 = 328083333.33,
    // while feet of 0.3048 m would give 328083989.50. At 30.48 m and -76.2 m both round to the
    // same two decimals.
    const struct {
        std::int16_t m_unit;
        const char* m_pChainage;
        const char* m_pRadius;
        const char* m_pStraight;
    } units[] = {
        {0, "30.480 m", "-76.200 m", "99999999.999 m"},
        {1, "100.00 ft", "-250.00 ft", "328083333.33 ft"},
    };
    for (const auto& u : units) {
        SCOPED_TRACE(u.m_unit);
        boxtest::setStatus(41, u.m_unit);
        // The viewer is entered again after the unit changes and opens on the newest record, the
        // straight. LEFT leads to the curve and RIGHT back.
        goTo(RodApplC::ROD_VHP);
        press(KEY_LEFT);
        EXPECT_EQ(u.m_pChainage, text(viewer().getChainageText()));
        EXPECT_EQ(u.m_pRadius, text(viewer().getRadiusText()));
        press(KEY_RIGHT);
        EXPECT_EQ(u.m_pStraight, text(viewer().getRadiusText()));
    }
    boxtest::setStatus(41, 0);
}

TEST_F(RodElemTest, DeletingTheOnlyElementEmptiesThePageAndReopensTheIpMethod)
{
    goTo(RodApplC::ROD_EHP);
    ASSERT_EQ(RodMsg15280C::DIALOG_ID, storeElement({0.0, ST, PRESET}));
    // An element entered singly refuses the intersection-point method.
    goTo(RodApplC::ROD_CHM);
    press(KEY_F2);
    EXPECT_EQ(RodMsg15335C::DIALOG_ID, shownId());
    press(KEY_F1);
    EXPECT_EQ(RodApplC::ROD_CHM, road()->getApplState());
    // Digit 1 opens the viewer, which is still allowed while the other method is refused.
    press(keyDigit(1));
    ASSERT_EQ(RodApplC::ROD_VHP, road()->getApplState());

    press(KEY_F3);
    press(KEY_F1);
    advance(800);
    // With no record left, the texts are empty or placeholders and the coordinates read as unset,
    // so nothing of the deleted element stays on the page.
    EXPECT_EQ("-/-", text(viewer().getPageText()));
    EXPECT_EQ("", text(viewer().getChainageText()));
    EXPECT_EQ("", text(viewer().getTypeText()));
    EXPECT_EQ("--------.---", text(viewer().getRadiusText()));
    EXPECT_FALSE(viewer().getNorth() < HUGE_VAL);
    EXPECT_FALSE(viewer().getEast() < HUGE_VAL);
    // Delete on an empty page brings a notice instead of the confirmation, and the notice closes
    // by itself.
    press(KEY_F3);
    EXPECT_EQ(DamNoRecordDlgC::DIALOG_ID, shownId());
    advance(800);

    press(KEY_ESC);
    ASSERT_EQ(RodApplC::ROD_CHM, road()->getApplState());
    // The deleted element was the one that blocked this method, so the choice now goes through.
    press(keyDigit(2));
    EXPECT_EQ(RodApplC::ROD_VHI, road()->getApplState());
}

} // namespace
