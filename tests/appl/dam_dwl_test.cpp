// The data download of the data manager: its lists, its send dialogs opened
// on top and what it puts back when it closes; with the simulator's UI
// package.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appl/dam/dam_dwl.h"
#include "dam_access.h"
#include "ioa/form.h"
#include "ioa/job/jobscdlg.h"
#include "ioa/job/jobsodlg.h"
#include "ioa/jobtable.h"
#include "ioa/sioline.h"
#include "lib_mmi/mmi.h"

namespace {

using namespace damtest;
using A = DamTestAccess;

constexpr AdgetC::IdT DOWNLOAD = DamApplC::LAYOUT_DATA_DOWNLOAD;

// A stored output format of that name in slot i_n.
void storeFormat(std::int16_t i_n, const std::string& i_name)
{
    // The twelve lines are read in this order with the numbers 0 to 11, and only the name line
    // differs between formats. The text must be ended before the form is stored.
    const std::vector<std::string> lines{"@t:FRT",  "@i:Melko", "@v:1.00",      "@a:test", "@c:test",
                                         "@d:today", "@o:test", "@l:test",      "%N" + i_name, "// 9",
                                         "$1400000\"BEGIN\"", "$1500000\"END\""};
    FormC form(false);
    std::int16_t number = 0;
    for (const std::string& line : lines) {
        ASSERT_EQ(FormC::LINE_OK, form.readFormatLine(line.c_str(), number++)) << line;
    }
    form.endFormatText();
    ASSERT_TRUE(form.storeFormat(i_n));
}

class DamDwlTest : public DamTest {
protected:
    // The tests compare the format list entry by entry, so formats left in the slots by an earlier
    // test would change the lists and the preselected index.
    void SetUp() override
    {
        DamTest::SetUp();
        clearFormats();
    }
    // Both end slots are included. Each format is made deletable before it is deleted, so that a
    // protected one does not stay behind. Setting 136, which holds the active format's slot,
    // follows the loop and ends at 0.
    static void clearFormats()
    {
        FormC form(false);
        for (std::int16_t n = FormC::FIRST_SLOT; n <= FormC::LAST_SLOT; ++n) {
            olmetSetSysShort(136, n);
            form.setProtection(FormatDescriptorC::DELETABLE, n);
            form.deleteFormat(n);
        }
        olmetSetSysShort(136, 0);
    }
    // An entry is either a string or a text number. A job gives its name, as "ZED", while an entry
    // without a string gives its number, as "text 7918". A list that is not found gives an empty
    // result, which fails the comparison in the test.
    static std::vector<std::string> entries(AdgetC::IdT i_id)
    {
        std::vector<std::string> shown;
        auto* pList = dynamic_cast<SelectionListAdgC*>(MmiC::s_registry.lookUpAdg(i_id));
        for (SelectionListAdgC::IdxT i = 0; pList != nullptr && pList->isDefined(i); ++i) {
            const WStringC* const pText = pList->getEntryString(i);
            shown.push_back(pText != nullptr ? A::text(*pText) : "text " + std::to_string(pList->getText(i)));
        }
        return shown;
    }
    // The -1 stands for a list that is not found, since 0 is a real choice, the first entry.
    static int index(AdgetC::IdT i_id)
    {
        auto* pList = dynamic_cast<SelectionListAdgC*>(MmiC::s_registry.lookUpAdg(i_id));
        return pList != nullptr ? pList->getIdx() : -1;
    }
    static std::string currentJob()
    {
        char name[32] = {};
        EXPECT_EQ(RC_OK, olmetGetSysString(913, name));
        return name;
    }
};

TEST_F(DamDwlTest, JobsAreListedByTheirNumbersAfterAllJobs)
{
    makeJob("ZED");
    makeJob("ABC");
    // A value other than 0 is set beforehand, so that the 0 read later must have been written by
    // the activation.
    boxtest::setStatus(203, 5);
    startDam(DOWNLOAD);
    ASSERT_EQ(DOWNLOAD, shownId());
    EXPECT_EQ(0, boxtest::status(203)) << "set on activation";
    EXPECT_EQ((std::vector<std::string>{"text 2", "ZED", "ABC"}), entries(7751));
    EXPECT_EQ((std::vector<std::string>{"text 7918", "text 7919"}), entries(7752));
    EXPECT_EQ((std::vector<std::string>{"Zemf"}), entries(7753));
}

TEST_F(DamDwlTest, FormatBeginningWithTheSmallWordIsPreselected)
{
    struct CaseS {
        std::vector<std::pair<std::int16_t, const char*>> stored;
        std::vector<std::string> listed;
        int preselected;
    };
    // The match heeds upper and lower case. In the first row "quibo8" is chosen at index 2, past
    // "Quibo7". In the second only "Quibo7" is stored, which does not match, so the choice stays
    // on "Zemf" at index 0.
    const CaseS cases[] = {
        {{{2, "Quibo7"}, {3, "quibo8"}}, {"Zemf", "Quibo7", "quibo8"}, 2},
        {{{2, "Quibo7"}}, {"Zemf", "Quibo7"}, 0},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.listed.size());
        clearFormats();
        for (const auto& [slot, name] : c.stored) {
            storeFormat(slot, name);
        }
        startDam(DOWNLOAD);
        EXPECT_EQ(c.listed, entries(7753));
        EXPECT_EQ(c.preselected, index(7753));
        // The data manager is closed after each row, so that the next start builds its lists from
        // the newly stored formats.
        press(OS_KEY_ESC);
        ASSERT_EQ(1, nofAppls());
    }
}

TEST_F(DamDwlTest, SendOpensTheDialogOfTheKindOnTopWithTheJobsNumber)
{
    makeJob("ZED");
    makeJob("ABC");
    storeMeasurement("ZED", "M1");
    storeFixedPoint("ABC", "F1");
    storeFormat(3, "quibo8");
    // The current job is ABC, yet the send with all jobs chosen must begin with job 1, ZED. ABC is
    // also the name expected back when the download closes.
    ASSERT_EQ(RC_OK, olmetSetSysString(913, "ABC"));

    // All jobs, measurements: from the first listed job on.
    startDam(DOWNLOAD);
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ((std::vector<AdgetC::IdT>{DOWNLOAD, JobSndMeaDlgC::DLG_ID}), dialogIds());
    EXPECT_EQ(3, boxtest::status(136)) << "the chosen format is the active one";
    auto* pMea = dynamic_cast<JobSndMeaDlgC*>(dam()->getActiveDlg());
    ASSERT_NE(nullptr, pMea);
    EXPECT_EQ(1, pMea->getJobNo());
    // The wait goes in steps of 50 ms and stops as soon as the download dialog is shown again. The
    // limit of 40 steps, 2000 ms, keeps a dialog that never closes from hanging the test.
    for (int i = 0; i < 40 && shownId() != DOWNLOAD; ++i) {
        advance(50);
    }
    EXPECT_EQ(DOWNLOAD, shownId()) << "the send dialog closed itself";

    // One job, coordinates.
    press(OS_KEY_RIGHT);
    // The two RIGHT keys take the job list from all jobs at 0 over ZED to ABC at 2. DOWN goes on
    // to the kind of data, where one RIGHT chooses the second entry, the coordinates.
    press(OS_KEY_RIGHT);
    press(OS_KEY_DOWN);
    press(OS_KEY_RIGHT);
    ASSERT_EQ(2, index(7751));
    ASSERT_EQ(1, index(7752));
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ((std::vector<AdgetC::IdT>{DOWNLOAD, JobSndCrdDlgC::DLG_ID}), dialogIds());
    auto* pCrd = dynamic_cast<JobSndCrdDlgC*>(dam()->getActiveDlg());
    ASSERT_NE(nullptr, pCrd);
    EXPECT_EQ(2, pCrd->getJobNo());
    EXPECT_STREQ("ABC", pCrd->getJobName());
    for (int i = 0; i < 40 && shownId() != DOWNLOAD; ++i) {
        advance(50);
    }
    ASSERT_EQ(DOWNLOAD, shownId());

    // The job current at the opening is current again, the protocol off.
    ASSERT_EQ(RC_OK, olmetSetSysString(913, "ZED"));
    // Job and protocol are both changed while the dialog is open. Otherwise the values checked
    // after ESC could simply be those never touched, and would not show that closing puts them
    // back.
    sioSetTransferProtocol();
    press(OS_KEY_ESC);
    EXPECT_EQ(1, nofAppls());
    EXPECT_EQ("ABC", currentJob());
    EXPECT_EQ(0, sioProtocolMode);
}

// The Zemf download sets the Hz direction record by record, so that Hz goes
// out as it was counted; the surveyor's setting is back when it ends.
TEST_F(DamDwlTest, AZemfDownloadLeavesTheHzDirectionAsItWas)
{
    makeJob("ZED");
    // Recorded with Hz counted counter-clockwise, the setting now clockwise.
    FSMeasurementC measurement;
    measurement.setJobName("ZED");
    measurement.setPtId("M1");
    measurement.setHz(1.0);
    measurement.setCorrFlag171(false);
    measurement.setApplicationId('d');
    ASSERT_TRUE(measurement.store());
    ASSERT_EQ(RC_OK, olmetSetSysString(913, "ZED"));
    ASSERT_EQ(RC_OK, olmetSetSysShort(171, 0));

    startDam(DOWNLOAD);
    // With "Zemf" as the only format, F1 sends in it without any choice being made first.
    ASSERT_EQ((std::vector<std::string>{"Zemf"}), entries(7753));
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ((std::vector<AdgetC::IdT>{DOWNLOAD, JobSndMeaDlgC::DLG_ID}), dialogIds());
    for (int i = 0; i < 40 && shownId() != DOWNLOAD; ++i) {
        advance(50);
    }
    ASSERT_EQ(DOWNLOAD, shownId());
    // The record was stored with the flag false and the setting was 0 before the start, so a
    // direction left over from the record would show here.
    EXPECT_EQ(0, boxtest::status(171));
}

} // namespace
