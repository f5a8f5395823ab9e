// The data manager's start and end, its keys, its menu and its record
// browser, with the simulator's UI package.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "appl/dam/dam_d80.h"
#include "dam_fixture.h"

namespace {

using boxtest::s_result;
using namespace damtest;

// Runs the data manager by keys and checks the dialog on show, the number of running programs, the
// beeps and the status values 173 and 178. Both values are zero during a run, and registered()
// gives what is kept of them for the end, or -1 when nothing is kept. The browse tests work
// without keys: they build a DamApplC inside show(), fill in its search fields and let
// initRecordIterator() select among the records stored by SetUp().
class DamApplTest : public DamTest {};

TEST_F(DamApplTest, CompensatorIsOffWhileItRunsAndBackAfterEveryEnd)
{
    struct CaseS {
        const char* how;
        std::int16_t start;
        std::vector<std::uint16_t> keys; // that end it
        AdgetC::IdT shown;
    };
    const CaseS cases[] = {
        {"ESC in the menu", DamApplC::LAYOUT_DATA_MANAGER, {OS_KEY_ESC}, MENU},
        {"the leave softkey", DamApplC::LAYOUT_DATA_MANAGER, {OS_KEY_F4, OS_KEY_F4, OS_KEY_F1}, MENU},
        {"ESC in the download", DamApplC::LAYOUT_DATA_DOWNLOAD, {OS_KEY_ESC}, DamApplC::LAYOUT_DATA_DOWNLOAD},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.how);
        // The two settings get different values, 1 and 2, so that restoring them the wrong way
        // round would show. They are set anew for each case, before the start that puts them to
        // zero.
        boxtest::setStatus(173, 1);
        boxtest::setStatus(178, 2);
        startDam(c.start);
        ASSERT_EQ(c.shown, shownId());
        EXPECT_EQ(0, boxtest::status(173));
        EXPECT_EQ(0, boxtest::status(178));
        EXPECT_EQ(1, registered(173));
        EXPECT_EQ(2, registered(178));
        for (const std::uint16_t key : c.keys) {
            press(key);
        }
        // One program is left when the data manager has ended; while it runs the count is 2.
        EXPECT_EQ(1, nofAppls()) << "the data manager ended";
        EXPECT_EQ(1, boxtest::status(173));
        EXPECT_EQ(2, boxtest::status(178));
        EXPECT_EQ(-1, registered(173));
        EXPECT_EQ(-1, registered(178));
    }
}

// The root deletes a program whose start failed without ending it: the
// start itself puts the settings back.
TEST_F(DamApplTest, FailedStartRestoresTheCompensator)
{
    boxtest::setStatus(173, 1);
    boxtest::setStatus(178, 2);
    show([](CommandC*&) {
        // No room for the menu: the dialog pool's chunks held raw.
        std::vector<void*> held;
        // Takes chunks until operator new returns null, which is the sign that the pool is empty.
        // The menu dialog then finds no room and activate() has to fail.
        while (void* const pChunk = UserDialogAdgC::operator new(sizeof(UserDialogAdgC))) {
            held.push_back(pChunk);
        }
        const std::unique_ptr<DamApplC> pAppl(new DamApplC(DamApplC::LAYOUT_DATA_MANAGER));
        const int started = pAppl->activate() ? 1 : 0;
        // The raw chunks go back before the lambda returns, or later dialogs would find no room
        // either. No dialog was ever constructed in them, so operator delete is called directly
        // and no destructor runs.
        for (void* const pChunk : held) {
            UserDialogAdgC::operator delete(pChunk);
        }
        return started;
    });
    EXPECT_EQ(0, s_result);
    EXPECT_EQ(1, boxtest::status(173));
    EXPECT_EQ(2, boxtest::status(178));
    EXPECT_EQ(-1, registered(173));
    EXPECT_EQ(-1, registered(178));
}

TEST_F(DamApplTest, EscLeadsBackToTheMenuAndTheProgramKeysAreRefused)
{
    startDam();
    press(SimTest::osDigit(1));
    ASSERT_EQ(7100, shownId());
    press(OS_KEY_ESC);
    EXPECT_EQ(MENU, shownId()) << "a new menu in place of the job list";
    EXPECT_EQ(2, nofAppls());
    for (const std::uint16_t key : {OS_KEY_USER, SimTest::OS_KEY_FNC, OS_KEY_MENU}) {
        SCOPED_TRACE(key);
        // Earlier beeps stay in the list, so its length is noted here and only the part added by
        // this key is compared with the alarm.
        const std::size_t before = beeps().size();
        press(key);
        const auto heard = beeps();
        EXPECT_EQ(ALARM, decltype(heard)(heard.begin() + static_cast<std::ptrdiff_t>(before), heard.end()));
        EXPECT_EQ(MENU, shownId());
        EXPECT_EQ(2, nofAppls());
    }
}

TEST_F(DamApplTest, MenuEntriesAndSoftkeysOpenTheirDialogsAndTheJobOnesNeedAJob)
{
    struct CaseS {
        std::vector<std::uint16_t> keys;
        AdgetC::IdT shown;
    };
    const std::uint16_t F1 = SimTest::OS_KEY_F1, F2 = SimTest::OS_KEY_F2, F3 = SimTest::OS_KEY_F3;
    auto d = [](int i_digit) { return SimTest::osDigit(i_digit); };
    // Each dialog is reached twice, by digit and by softkey. F4 has to come first for entries 4 to
    // 6: digit 4 and the pair F4, F1 both open 7600.
    const CaseS noJob[] = {
        {{d(1)}, 7100}, {{F1}, 7100}, {{d(4)}, 7600}, {{OS_KEY_F4, F1}, 7600},
        {{d(5)}, 7700}, {{OS_KEY_F4, F2}, 7700}, {{d(6)}, 7800}, {{OS_KEY_F4, F3}, 7800},
    };
    startDam();
    for (const CaseS& c : noJob) {
        SCOPED_TRACE(c.shown);
        for (const std::uint16_t key : c.keys) {
            press(key);
        }
        EXPECT_EQ(c.shown, shownId());
        // ESC brings up a new menu, so the next case starts from the first softkeys again, whether
        // or not F4 was pressed before.
        press(OS_KEY_ESC);
        ASSERT_EQ(MENU, shownId());
    }
    for (const std::uint16_t key : {d(2), d(3), F2, F3}) {
        SCOPED_TRACE(key);
        const std::size_t before = beeps().size();
        press(key);
        EXPECT_EQ(DamNoJobDlgC::DIALOG_ID, shownId());
        EXPECT_EQ(before + ALARM.size(), beeps().size());
        press(SimTest::OS_KEY_F1);
        EXPECT_EQ(MENU, shownId()) << "the menu stays";
    }
    // The job is stored while the data manager is running, and the very next key already finds it
    // without a restart.
    storeJob("J1");
    press(d(2));
    EXPECT_EQ(7140, shownId());
    EXPECT_STREQ("*", dam()->m_szFixPattern);
    EXPECT_STREQ("J1", dam()->m_szFixJobName) << "from an empty name the list chose the only job";
    press(OS_KEY_ESC);
    press(F3);
    EXPECT_EQ(7200, shownId());
}

// The job record, S1, M1, M2, a corrections record and a point code.
class DamBrowseTest : public DamTest {
protected:
    void SetUp() override
    {
        DamTest::SetUp();
        storeJob("J1");
        m_s1 = storeStation("J1", "S1");
        m_m1 = storeMeasurement("J1", "M1");
        m_m2 = storeMeasurement("J1", "M2");
        ASSERT_TRUE(storeCorrections("J1").isValid());
        ASSERT_TRUE(storePointCode("J1", "M2", "TREE").isValid());
    }

    // The browse total for the patterns, set up in a program as the search
    // does; -1 when the set is empty.
    int browseTotal(const char* i_pPointIds, bool i_bForward = true, FSAddressC* o_pCurrent = nullptr)
    {
        // Starts at -2, a value the lambda never sets: -1 stands for an empty set, so a -2 coming
        // back means that the lambda did not run.
        int total = -2;
        show([&](CommandC*&) {
            DamApplC appl(DamApplC::LAYOUT_DATA_MANAGER);
            std::snprintf(appl.m_szMeasJobName, sizeof appl.m_szMeasJobName, "%s", "J1");
            std::snprintf(appl.m_szStationPattern, sizeof appl.m_szStationPattern, "%s", "*");
            std::snprintf(appl.m_szPointIdPattern, sizeof appl.m_szPointIdPattern, "%s", i_pPointIds);
            appl.m_bForward = i_bForward;
            total = appl.initRecordIterator(false) ? appl.getTotal() : -1;
            // Copied out inside the lambda, because appl is gone when it returns.
            if (o_pCurrent != nullptr) {
                *o_pCurrent = appl.getCurrentRecord();
            }
            return 0;
        });
        return total;
    }

    FSAddressC m_s1, m_m1, m_m2;
};

TEST_F(DamBrowseTest, PointIdPatternChoosesTheKindsAndFiltersWithoutCase)
{
    struct CaseS {
        const char* pattern;
        int total;
    };
    // The patterns "*" and "*12" select all kinds of record, five in total, and the empty one
    // gives three. "m*" finds M1 and M2 despite the small letter. "X*" matches nothing, so the
    // iterator's setup fails and -1 comes back.
    for (const CaseS& c : {CaseS{"*", 5}, CaseS{"*12", 5}, CaseS{"", 3}, CaseS{"m*", 2}, CaseS{"M1", 1},
                           CaseS{"X*", -1}}) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(c.total, browseTotal(c.pattern));
    }
    FSMeasurementC m2;
    ASSERT_TRUE(m2.restore(m_m2));
    // Deletes M2 logically through the record restored from its address; the totals then fall from
    // 2 to 1 and from 5 to 4.
    ASSERT_TRUE(m2.logDelete());
    EXPECT_EQ(1, browseTotal("m*")) << "a deleted record drops out";
    EXPECT_EQ(4, browseTotal("*"));
}

TEST_F(DamBrowseTest, DirectionDecidesWhereTheBrowseStands)
{
    FSAddressC current;
    ASSERT_EQ(3, browseTotal("", true, &current));
    EXPECT_EQ(m_m2, current) << "forwards: on the last record, so a step reaches the first";
    // The same three records browsed backwards: the total stays, but the browse now stands on S1
    // at the other end.
    ASSERT_EQ(3, browseTotal("", false, &current));
    EXPECT_EQ(m_s1, current);
}

} // namespace
