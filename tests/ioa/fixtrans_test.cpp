// The fixed-point transfer receiving coordinates: lines of the built-in CAD
// format and of the Zemf words become fixed points of the current job.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "ioa/fixtrans.h"
#include "ioa/form.h"
#include "ioa/jobtable.h"
#include "ioa/sioappl.h"
#include "ioa/sioline.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/olmetiwrp.h"
#include "frt_fixture.h"
#include "simcore/sim_fixture.h"

namespace {

class FixedPointReceive : public simtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        for (ClassPoolC* pPool : {&FormC::s_pool, &FixC::s_pool}) {
            if (!pPool->isUp()) {
                pPool->start();
            }
        }
        frttest::resetFormTable();
        ASSERT_EQ(RC_OK, olmetSetSysShort(209, 1));
        sioResetProtocol();
        FSJobInfoC job;
        job.setJobName("J");
        ASSERT_TRUE(job.setFileTag(FSItemC::FIXEDPOINT));
        ASSERT_TRUE(job.store());
        ASSERT_EQ(RC_OK, olmetSetSysString(913, "J"));
        jobTableRefresh();
    }
    void TearDown() override
    {
        EXPECT_EQ(nullptr, SerialIOApplicationC::s_pTheForm);
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        sioResetProtocol();
        FixC::s_pool.stop();
        FormC::s_pool.stop();
        FSStorageC::shutDown();
        SimTest::TearDown();
    }

    static void setActive(std::int16_t i_n) { ASSERT_EQ(RC_OK, olmetSetSysShort(136, i_n)); }

    // The last fixed point of the id in job J, or none.
    static std::unique_ptr<FSFixedPointC> point(const char* i_pPtId)
    {
        return std::unique_ptr<FSFixedPointC>(loadLastFixedPoint(i_pPtId, "J"));
    }
};

TEST_F(FixedPointReceive, CadLineStoresNorthingEastingAndNoHeight)
{
    setActive(7);
    {
        FixC fix(nullptr, false, true);
        EXPECT_STREQ("J", fix.getJobName()) << "the current job";
        EXPECT_TRUE(fix.isCadFormat());
        EXPECT_EQ(SIO_MODE_TRANSFER, sioProtocolMode) << "the CAD format talks the transfer protocol";
        ASSERT_TRUE(fix.beginInput());
        const std::int16_t before = jobTableGetFixCount(1);
        ASSERT_TRUE(fix.parseReceivedLine("G,P1,100.0,200.0,x,"));
        ASSERT_TRUE(fix.storeReceivedPoint());
        EXPECT_EQ(before + 1, jobTableGetFixCount(1));

        for (const char* bad : {"H,P2,1,2,3,", "G,P2,north,2,3,", "G,P2,1,2,3", "G,P2,1,", "G,P2,1,east,,"}) {
            EXPECT_FALSE(fix.parseReceivedLine(bad)) << bad;
        }
        ASSERT_TRUE(fix.parseReceivedLine("G,P3,1.5,2.5,3.5,"));
        ASSERT_TRUE(fix.storeReceivedPoint());
    }
    EXPECT_EQ(SIO_MODE_PLAIN, sioProtocolMode) << "the transfer's end resets the line";

    const auto p1 = point("P1");
    ASSERT_NE(nullptr, p1);
    EXPECT_DOUBLE_EQ(100.0, p1->getNorth());
    EXPECT_DOUBLE_EQ(200.0, p1->getEast());
    EXPECT_FALSE(p1->getHeight() < HUGE_VAL) << "no height";
    const auto p3 = point("P3");
    ASSERT_NE(nullptr, p3);
    EXPECT_DOUBLE_EQ(3.5, p3->getHeight());
    EXPECT_EQ(nullptr, point("P2"));
}

TEST_F(FixedPointReceive, ZemfWordsCarryThePoint)
{
    setActive(0);
    FixC fix(nullptr, false, true);
    ASSERT_TRUE(fix.beginInput());
    ASSERT_TRUE(fix.parseReceivedLine("110001+000000P1 830001+00010.00 "));
    ASSERT_TRUE(fix.storeReceivedPoint());
    const auto p1 = point("P1");
    ASSERT_NE(nullptr, p1);
    EXPECT_DOUBLE_EQ(10.0, p1->getHeight());
    EXPECT_DOUBLE_EQ(0.0, p1->getEast());
    EXPECT_DOUBLE_EQ(0.0, p1->getNorth());

    const struct {
        const char* line;
        bool accepted;
    } cases[] = {
        {"110001+000000P2 810001+00001.00 820001+00002.00 ", true},
        {"110001+000000P2 810001+00001.00 830001+00002.00 ", false}, // 81 without 82, and 83
        {"110001+000000P2 810001+00001.00 820001+00002.00 830001+00003.00 ", true},
        {"810001+00001.00 820001+00002.00 ", false}, // no point id
        {"110001+000000P2 830001+00000000000000010.00 ", false}, // a word of 26 characters
        {"*110001+00000000000000P2 830001+000000000010.00 ", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.accepted, fix.parseReceivedLine(c.line)) << c.line;
    }
}

TEST_F(FixedPointReceive, PomuFormatTakesNoCoordinateLines)
{
    setActive(1);
    FixC fix("J", false, true);
    fix.beginInput();
    EXPECT_FALSE(fix.parseReceivedLine("G,P1,100.0,200.0,x,"));
    EXPECT_FALSE(fix.parseReceivedLine("110001+000000P1 830001+00010.00 "));
}

TEST_F(FixedPointReceive, JobNameKeepsSixteenCharacters)
{
    setActive(0);
    FixC fix("ABCDEFGHIJKLMNOPQRSTU", false, true);
    EXPECT_STREQ("ABCDEFGHIJKLMNOP", fix.getJobName());
}

TEST_F(FixedPointReceive, StoredFormatReadsItsReceiveLines)
{
    {
        FormC form(false);
        std::int16_t number = 0;
        for (const std::string& line : frttest::frtText({"$2114000\"P,%s,%lf,%lf\"011001011208200081208200082"})) {
            ASSERT_EQ(FormC::LINE_OK, form.readFormatLine(line.c_str(), number++)) << line;
        }
        form.endFormatText();
        ASSERT_TRUE(form.storeFormat(5));
    }
    {
        // Loaded from its slot as a later start finds it.
        FormC later(false);
        later.getLoadedFormat()->reset();
        ASSERT_TRUE(later.activateStored(5));
        ASSERT_TRUE(later.isActiveLoaded());
    }
    {
        FixC fix(nullptr, false, true);
        ASSERT_TRUE(fix.beginInput());
        const bool bParsed = fix.parseReceivedLine("P,Q1,12.5,7.25");
        EXPECT_TRUE(bParsed);
        EXPECT_TRUE(fix.storeReceivedPoint());
        EXPECT_FALSE(fix.parseReceivedLine("nothing like it"));
        EXPECT_TRUE(fix.storeReceivedPoint()) << "no point id: nothing stored";
    }
    {
        FormC form(false);
        EXPECT_TRUE(form.deleteFormat(5));
        EXPECT_TRUE(form.isEmpty(FormC::ENTRY_LOADED)) << "the active format erased is unloaded";
    }

    const auto q1 = point("Q1");
    ASSERT_NE(nullptr, q1);
    EXPECT_DOUBLE_EQ(12.5, q1->getEast());
    EXPECT_DOUBLE_EQ(7.25, q1->getNorth());
    EXPECT_DOUBLE_EQ(0.0, q1->getHeight()) << "missing height outside the CAD format";
}

} // namespace
