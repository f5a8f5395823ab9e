// The fixed points of the data manager: the list with its job stops and
// pattern, the new point and the edit, walked by keys with the simulator's
// UI package.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "dam_access.h"
#include "fill_fixture.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/widget.h"

namespace {

using namespace damtest;
using A = DamTestAccess;

constexpr AdgetC::IdT LIST = 7140;
constexpr AdgetC::IdT FIND = 7180;
constexpr AdgetC::IdT NEW_POINT = 7160;
constexpr AdgetC::IdT EDIT = 7820;

class DamFixTest : public DamTest {
protected:
    // The list from the menu; with a pattern, through the find dialog's
    // show softkey, which takes the data manager's pattern.
    void openList(const char* i_pcPattern = nullptr)
    {
        startDam();
        press(SimTest::osDigit(2));
        ASSERT_EQ(LIST, shownId());
        if (i_pcPattern != nullptr) {
            press(SimTest::OS_KEY_F3);
            ASSERT_EQ(FIND, shownId());
            std::snprintf(dam()->m_szFixPattern, sizeof dam()->m_szFixPattern, "%s", i_pcPattern);
            press(SimTest::OS_KEY_F1);
            ASSERT_EQ(LIST, shownId());
        }
    }
    void openNewPoint()
    {
        openList();
        press(SimTest::OS_KEY_F1);
        ASSERT_EQ(NEW_POINT, shownId());
    }
    // The list opens on the point field; the job field is one UP away.
    void focusJob() { press(OS_KEY_UP); }
    // The ids the point field shows, from the first shown stepping
    // backwards through as many points as the position text counts.
    std::vector<std::string> idsShown()
    {
        const std::string position = shownText(7149);
        const int total = std::stoi(position.substr(position.find('/') + 1));
        std::vector<std::string> ids{pointId()};
        for (int i = 1; i < total; ++i) {
            press(OS_KEY_LEFT);
            ids.push_back(pointId());
        }
        press(OS_KEY_LEFT);
        EXPECT_EQ(ids.front(), pointId()) << "the steps wrap";
        return ids;
    }
    static std::string pointId()
    {
        auto* pList = dynamic_cast<SelectionListAdgC*>(MmiC::s_registry.lookUpAdg(7144));
        return pList != nullptr && pList->getEntryString(0) != nullptr ? A::text(*pList->getEntryString(0)) : "?";
    }
    // E of the one point of the id in the job; NAN when there is none or
    // more than one.
    static double eastOfTheOnly(const char* i_pcJob, const char* i_pcId)
    {
        FSAddressC last;
        FSFixedPointC point;
        return fixedPoints(i_pcJob, i_pcId) == 1 && findLastFixedPoint(i_pcJob, i_pcId, last) && point.restore(last)
                   ? point.getEast()
                   : NAN;
    }
    static std::string jobShown()
    {
        auto* pList = dynamic_cast<SelectionListAdgC*>(MmiC::s_registry.lookUpAdg(7141));
        return pList != nullptr && pList->getEntryString(0) != nullptr ? A::text(*pList->getEntryString(0)) : "?";
    }
};

TEST_F(DamFixTest, PatternPassesIdsWithoutCaseAndShowsTheNewestExactIdFirst)
{
    makeJob("J1");
    ASSERT_EQ(RC_OK, olmetSetSysString(913, "J1"));
    for (const char* id : {"A1", "A10", "a1", "A", "A7", "ab12", "B1"}) {
        storeFixedPoint("J1", id);
    }
    storeFixedPoint("J1", "A1", 9.0); // the newer of two A1
    struct CaseS {
        const char* pattern;
        std::vector<std::string> shown; // newest first
    };
    const CaseS cases[] = {
        {"A1", {"A1", "a1", "A1"}},
        {"A*", {"A1", "ab12", "A7", "A", "a1", "A10", "A1"}},
        {"*1", {"A1", "B1", "a1", "A10", "A1"}},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.pattern);
        openList(c.pattern);
        EXPECT_EQ(c.shown.front(), pointId());
        EXPECT_EQ(std::to_string(c.shown.size()) + "/" + std::to_string(c.shown.size()), shownText(7149));
        EXPECT_EQ(c.shown, idsShown());
        press(OS_KEY_ESC);
        press(OS_KEY_ESC);
        ASSERT_EQ(1, nofAppls());
    }
    openList("A1");
    EXPECT_NEAR(9.0, std::stod(shownText(7145)), 1e-9) << "the newer A1 first";
    press(OS_KEY_ESC);
    press(OS_KEY_ESC);

    // An a1 newer than the A1 typed in full comes after it.
    makeJob("J2");
    storeFixedPoint("J2", "A1");
    storeFixedPoint("J2", "a1");
    ASSERT_EQ(RC_OK, olmetSetSysString(913, "J2"));
    openList("A1");
    EXPECT_EQ("A1", pointId());
    EXPECT_EQ("1/2", shownText(7149));
}

TEST_F(DamFixTest, JobFieldStopsAtAllJobsBetweenTheLastAndTheFirstJob)
{
    for (const char* job : {"A", "B", "C"}) {
        makeJob(job);
    }
    storeFixedPoint("A", "1");
    storeFixedPoint("C", "3");
    ASSERT_EQ(RC_OK, olmetSetSysString(913, "C"));
    openList();
    ASSERT_EQ("C", jobShown());
    EXPECT_EQ("3", pointId());
    focusJob();
    press(OS_KEY_RIGHT);
    EXPECT_EQ("*", jobShown()) << "all jobs after the last";
    EXPECT_EQ("3", pointId()) << "the newest point of every job";
    EXPECT_EQ("2/2", shownText(7149));
    EXPECT_EQ("C", shownText(7142)) << "the point's job";
    press(OS_KEY_LEFT);
    // From the all-jobs stop the key goes on to the job under the iterator.
    EXPECT_EQ("C", jobShown());
    press(OS_KEY_RIGHT);
    press(OS_KEY_RIGHT);
    EXPECT_EQ("A", jobShown()) << "after all jobs, the first";
    EXPECT_EQ("1", pointId());
    press(OS_KEY_LEFT);
    EXPECT_EQ("*", jobShown()) << "all jobs before the first";
    press(OS_KEY_LEFT);
    EXPECT_EQ("C", jobShown()) << "then the last";
    press(OS_KEY_LEFT);
    EXPECT_EQ("B", jobShown());
    EXPECT_EQ("", pointId()) << "a job without points";
}

TEST_F(DamFixTest, NewPointIsStoredAskedAboutOrRefused)
{
    makeJob("J1");
    ASSERT_EQ(RC_OK, olmetSetSysString(913, "J1"));
    openNewPoint();
    EXPECT_EQ("J1", A::newPointJob());
    A::setPoint("9", 10, 20, NAN, "C1");
    press(SimTest::OS_KEY_F2);
    EXPECT_EQ(7050, shownId());
    advance(800);
    ASSERT_EQ(NEW_POINT, shownId());
    EXPECT_EQ("10", A::text(A::newPointForm().m_pointId)) << "the next id";
    EXPECT_EQ(10.0, A::newPointForm().m_east);
    EXPECT_EQ("C1", A::text(A::newPointForm().m_code));
    EXPECT_EQ(1, fixedPoints("J1", "9"));

    // The same id: answer 0 stores nothing, answer 1 replaces.
    A::setPoint("9", 11, 21, NAN);
    press(SimTest::OS_KEY_F2);
    ASSERT_EQ(7080, shownId());
    press(SimTest::OS_KEY_F2);
    EXPECT_EQ(NEW_POINT, shownId());
    EXPECT_EQ(1, fixedPoints("J1", "9"));
    EXPECT_EQ("9", A::text(A::newPointForm().m_pointId)) << "the form stays";
    press(SimTest::OS_KEY_F2);
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(7050, shownId());
    advance(800);
    EXPECT_EQ(11.0, eastOfTheOnly("J1", "9"));

    // E and H without N: refused, the form starts afresh.
    A::setPoint("5", 1, NAN, 3);
    press(SimTest::OS_KEY_F2);
    EXPECT_EQ(6110, shownId());
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ("", A::text(A::newPointForm().m_pointId));
    EXPECT_FALSE(A::newPointForm().m_east < HUGE_VAL);
    EXPECT_EQ(0, fixedPoints("J1", "5"));

    // H alone is a point.
    A::setPoint("6", NAN, NAN, 3);
    press(SimTest::OS_KEY_F2);
    EXPECT_EQ(7050, shownId());
    advance(800);
    EXPECT_EQ(1, fixedPoints("J1", "6"));

    // Records to the interface: no question, a second 9.
    boxtest::setStatus(76, 1);
    A::setPoint("9", 12, 22, NAN);
    press(SimTest::OS_KEY_F2);
    EXPECT_EQ(7050, shownId());
    advance(800);
    EXPECT_EQ(2, fixedPoints("J1", "9"));
}

TEST_F(DamFixTest, NewPointFromAllJobsNeedsAJobAndKeepsItsInput)
{
    makeJob("A");
    makeJob("B");
    ASSERT_EQ(RC_OK, olmetSetSysString(913, "B"));
    openList();
    focusJob();
    press(OS_KEY_RIGHT);
    ASSERT_EQ("*", jobShown());
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(NEW_POINT, shownId());
    EXPECT_EQ("", A::newPointJob());
    A::setPoint("1", 1, 2, NAN);
    press(SimTest::OS_KEY_F2);
    EXPECT_EQ(6110, shownId());
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ("1", A::text(A::newPointForm().m_pointId)) << "the input stays";
    EXPECT_EQ(0, fixedPoints("A", "1") + fixedPoints("B", "1"));
    press(OS_KEY_RIGHT);
    EXPECT_EQ("B", A::newPointJob()) << "a job chosen by the arrows";
}

// The field with the focus on the shown page, and that page.
struct FocusS {
    AdgetC::IdT m_id;
    int m_page;
    bool operator==(const FocusS&) const = default;
};
std::ostream& operator<<(std::ostream& io_out, const FocusS& i_focus)
{
    return io_out << i_focus.m_id << " on page " << i_focus.m_page;
}
FocusS focus()
{
    const DialogWdgC* pWdg = A::active() != nullptr ? A::active()->getDialogWdg() : nullptr;
    const PageWdgC* pPage = pWdg != nullptr ? pWdg->getCurrentPage() : nullptr;
    const LeafWdgC* pLeaf = pPage != nullptr ? pPage->getFocusLeaf() : nullptr;
    return {pLeaf != nullptr ? pLeaf->getAdgId() : AdgetC::ADG_INVALID, pWdg != nullptr ? pWdg->getCurrentPageNo() : -1};
}

TEST_F(DamFixTest, EnterLeadsThroughEveryFieldOfTheNewPointAcrossItsPages)
{
    makeJob("J1");
    ASSERT_EQ(RC_OK, olmetSetSysString(913, "J1"));
    openNewPoint();
    ASSERT_EQ((FocusS{7161, 0}), focus());
    press(SimTest::OS_KEY_ENTER);
    ASSERT_EQ((FocusS{7162, 0}), focus());
    // Each value typed and taken with ENTER; the focus goes on to the next
    // field, from N on the first page to H on the second.
    struct StepS {
        const char* m_pcDigits;
        FocusS m_then;
    };
    const StepS steps[] = {{"9", {7163, 0}}, {"10", {7164, 0}}, {"20", {7165, 1}}, {"30", {7166, 1}}};
    for (const StepS& step : steps) {
        SCOPED_TRACE(step.m_pcDigits);
        for (const char* p = step.m_pcDigits; *p != '\0'; ++p) {
            press(SimTest::osDigit(*p - '0'));
        }
        press(SimTest::OS_KEY_ENTER);
        EXPECT_EQ(step.m_then, focus());
    }
    // ENTER on the idle code opens its editor and keeps the page; the next
    // ENTER takes the code and goes round to the job on the first page.
    press(SimTest::OS_KEY_ENTER);
    EXPECT_EQ((FocusS{7166, 1}), focus());
    press(SimTest::OS_KEY_ENTER);
    EXPECT_EQ((FocusS{7161, 0}), focus());

    press(SimTest::OS_KEY_F2);
    ASSERT_EQ(7050, shownId());
    advance(800);
    FSAddressC address;
    FSFixedPointC point;
    ASSERT_TRUE(findLastFixedPoint("J1", "9", address) && point.restore(address));
    EXPECT_EQ(10.0, point.getEast());
    EXPECT_EQ(20.0, point.getNorth());
    EXPECT_EQ(30.0, point.getHeight());
}

TEST_F(DamFixTest, EditAsksAboutThePointItselfAndLeavesOneRecord)
{
    makeJob("J1");
    ASSERT_EQ(RC_OK, olmetSetSysString(913, "J1"));
    storeFixedPoint("J1", "7", 1.0);
    storeFixedPoint("J1", "8", 1.0);
    openList("7");
    press(OS_KEY_F4);
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(EDIT, shownId());
    press(SimTest::OS_KEY_F2);
    EXPECT_EQ(7045, shownId()) << "nothing changed";
    advance(800);
    ASSERT_EQ(EDIT, shownId());
    // E typed: 5, ENTER on the E field.
    press(OS_KEY_DOWN);
    press(SimTest::osDigit(5));
    press(SimTest::OS_KEY_ENTER);
    EXPECT_EQ(5.0, A::editForm().m_east);
    press(SimTest::OS_KEY_F2);
    ASSERT_EQ(7080, shownId()) << "the point's own id is in use";
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(7050, shownId());
    advance(800);
    EXPECT_EQ(5.0, eastOfTheOnly("J1", "7"));
    EXPECT_EQ(1, fixedPoints("J1", "8"));
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(LIST, shownId()) << "back to the list";
}

// Two known points share an id (received twice, or stored with the record
// destination on the interface): editing the newer replaces that one and
// leaves the older as it was.
TEST_F(DamFixTest, EditOfOneOfTwoPointsWithOneIdKeepsTheOther)
{
    makeJob("J1");
    ASSERT_EQ(RC_OK, olmetSetSysString(913, "J1"));
    storeFixedPoint("J1", "CTRL-1000000001", 1.0);
    storeFixedPoint("J1", "CTRL-1000000001", 2.0);
    openList("CTRL-1000000001");
    ASSERT_NEAR(2.0, std::stod(shownText(7145)), 1e-9) << "the newer first";
    press(OS_KEY_F4);
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(EDIT, shownId());
    press(OS_KEY_DOWN);
    press(SimTest::osDigit(5));
    press(SimTest::OS_KEY_ENTER);
    press(SimTest::OS_KEY_F2);
    ASSERT_EQ(7080, shownId()) << "the point's own id is in use";
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(7050, shownId());
    advance(800);

    std::vector<double> easts;
    FSFixPtIteratorC points;
    points.findPtId("J1", "CTRL-1000000001");
    for (int i = 0; i < points.total(); ++i, points.next()) {
        FSFixedPointC point;
        ASSERT_TRUE(point.restore(points.current()));
        easts.push_back(point.getEast());
    }
    EXPECT_EQ((std::vector<double>{1.0, 5.0}), easts) << "the older stays, the edited one is replaced";
}

// Replacing a point when the memory is full: the new record cannot be
// stored, and point 7, which it was to replace, stays as it was.
class DamFixFullTest : public DamFixTest {
protected:
    void SetUp() override
    {
        DamFixTest::SetUp();
        makeJob("J1");
        ASSERT_EQ(RC_OK, olmetSetSysString(913, "J1"));
        storeFixedPoint("J1", "7", 1.0);
        ASSERT_GT(filltest::fillWithFixedPoints("J1"), 0);
    }
    // STORE, yes to replacing point 7: the storing-failed box, closed, shows
    // the form i_formId again; point 7 is the old one.
    void storeOverSevenFails(AdgetC::IdT i_formId)
    {
        press(SimTest::OS_KEY_F2);
        ASSERT_EQ(7080, shownId());
        press(SimTest::OS_KEY_F1);
        EXPECT_EQ(6040, shownId());
        press(SimTest::OS_KEY_F1);
        EXPECT_EQ(i_formId, shownId());
        EXPECT_EQ(1.0, eastOfTheOnly("J1", "7")) << "the old point";
    }
};

TEST_F(DamFixFullTest, NewPointOverAnOldOneKeepsItAndTheTypedId)
{
    openNewPoint();
    A::setPoint("7", 5, 6, NAN);
    storeOverSevenFails(NEW_POINT);
    EXPECT_EQ("7", A::text(A::newPointForm().m_pointId)) << "no next id: nothing was stored";
}

TEST_F(DamFixFullTest, EditKeepsTheOldPoint)
{
    openList("7");
    press(OS_KEY_F4);
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(EDIT, shownId());
    press(OS_KEY_DOWN);
    press(SimTest::osDigit(5));
    press(SimTest::OS_KEY_ENTER);
    storeOverSevenFails(EDIT);
}

TEST_F(DamFixTest, DeleteAsksAndFindsTheNextPointOrSaysThereIsNone)
{
    makeJob("J1");
    ASSERT_EQ(RC_OK, olmetSetSysString(913, "J1"));
    storeFixedPoint("J1", "1");
    storeFixedPoint("J1", "2");
    openList();
    ASSERT_EQ("2", pointId());
    press(SimTest::OS_KEY_F2);
    ASSERT_EQ(7075, shownId());
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(7055, shownId());
    advance(800);
    EXPECT_EQ("1", pointId());
    EXPECT_EQ("1/1", shownText(7149));
    EXPECT_EQ(0, fixedPoints("J1", "2"));
    press(SimTest::OS_KEY_F2);
    press(SimTest::OS_KEY_F1);
    advance(800);
    EXPECT_EQ("", pointId());
    EXPECT_EQ("-/-", shownText(7149)) << "no point, no place in the list";
    press(SimTest::OS_KEY_F2);
    EXPECT_EQ(7070, shownId()) << "no point shown";
    advance(800);
    press(OS_KEY_F4);
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(LIST, shownId()) << "edit without a point";
}

TEST_F(DamFixTest, FindTakesThePatternAndItsEscReturnsToTheMenu)
{
    makeJob("J1");
    ASSERT_EQ(RC_OK, olmetSetSysString(913, "J1"));
    storeFixedPoint("J1", "12");
    storeFixedPoint("J1", "13");
    openList();
    press(SimTest::OS_KEY_F3);
    ASSERT_EQ(FIND, shownId());
    EXPECT_EQ("J1", shownText(7181));
    press(SimTest::osDigit(1));
    press(SimTest::osDigit(2));
    press(SimTest::OS_KEY_ENTER);
    ASSERT_EQ(LIST, shownId());
    EXPECT_STREQ("12", dam()->m_szFixPattern);
    EXPECT_EQ("12", pointId());
    EXPECT_EQ("1/1", shownText(7149));
    // A search that finds nothing clears the point and its place.
    press(SimTest::OS_KEY_F3);
    press(SimTest::osDigit(9));
    press(SimTest::OS_KEY_ENTER);
    ASSERT_EQ(LIST, shownId());
    EXPECT_EQ("", pointId());
    EXPECT_EQ("-/-", shownText(7149));
    press(SimTest::OS_KEY_F3);
    press(SimTest::osDigit(9));
    press(OS_KEY_ESC);
    if (shownId() == FIND) {
        press(OS_KEY_ESC); // the first ESC ended the typing
    }
    EXPECT_EQ(7880, shownId());
}

} // namespace
