// The point search's counts come from what the job's index keeps of each
// record and the record's flags: they must equal what reading every record
// gives, for every kind of record a job holds and every state filter.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "appl/pse/pse_filt.h"
#include "appl/pse/ptsrch.h"
#include "fld/flash_fixture.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_hgt.h"
#include "mmii/usercmd.h"

namespace {

class PtSrchCountTest : public fldtest::FlashTest {
protected:
    static FSAddressC storeMeasurement(const char* i_pId, std::uint8_t i_nAppl, std::uint8_t i_nSubAppl,
                                       bool i_bDistance)
    {
        FSMeasurementC meas;
        meas.setJobName("A");
        meas.setPtId(i_pId);
        meas.setApplicationId(i_nAppl);
        meas.setSubApplicationId(i_nSubAppl);
        meas.setIsDistanceAvailable(i_bDistance);
        EXPECT_TRUE(meas.store());
        return meas.getRecId();
    }
};

} // namespace

TEST_F(PtSrchCountTest, CountsFromTheIndexEqualCountsFromTheRecords)
{
    // Measurements of the programs whose points the search leaves out and of
    // those it offers, with and without a distance, ids of one to sixteen
    // characters; stations and hidden-point targets among them; some
    // deleted, some marked.
    const std::uint8_t appls[] = {'d', ApplIdHeightTransfer, ApplIdFreeStation, 'e'};
    const std::uint8_t subAppls[] = {0, ApplIdSetStation, ApplIdOrientation};
    char id[32];
    for (int n = 0; n < 240; ++n) {
        std::snprintf(id, sizeof id, n % 5 == 0 ? "P%d" : "STAKE-%010d", n);
        const FSAddressC address = storeMeasurement(id, appls[n % 4], subAppls[n % 3], n % 7 != 0);
        if (n % 31 == 0) {
            FSStationC station;
            station.setJobName("A");
            station.setPtId(id);
            EXPECT_TRUE(station.store());
        }
        if (n % 43 == 0) {
            FSHiddenPointTargetC target;
            target.setJobName("A");
            target.setPtId(id);
            EXPECT_TRUE(target.store());
        }
        FSMeasurementC meas;
        if (n % 11 == 0) {
            ASSERT_TRUE(meas.restore(address));
            ASSERT_TRUE(meas.logDelete());
        } else if (n % 13 == 0) {
            ASSERT_TRUE(FlashBlockManagerC::get()->addRecordFlags(address, FlashBlockC::REC_MARKED));
        }
    }

    for (const char* pattern : {static_cast<const char*>(nullptr), "*", "****", "P1*", "P10", "STAKE-*"}) {
        for (const int mode : {FSItemIteratorC::SHOW_ALL, FSItemIteratorC::HIDE_DELETED, FSItemIteratorC::HIDE_MARKED,
                               FSItemIteratorC::HIDE_DELETED_AND_MARKED}) {
            SCOPED_TRACE(std::string("pattern ") + (pattern != nullptr ? pattern : "none") + ", state filter " +
                         std::to_string(mode));
            PointIdFilter search;
            search.setMeasStationHiddenFilter();
            search.invalidate();
            search.setDeletedFilter(mode);
            search.findPtId("A", pattern);
            // Every record of the file, read for itself.
            int accepted = 0;
            int candidates = 0;
            FlashFileRecordIteratorC records("A", FSItemC::MEASUREMENT);
            FSAddressC address;
            for (bool bFound = records.first(address); bFound; bFound = records.next(address)) {
                const bool bAccepted = search.accept(address);
                accepted += bAccepted ? 1 : 0;
                candidates += bAccepted && isPtSrchCandidate(address) ? 1 : 0;
            }
            EXPECT_GT(accepted, 0);
            EXPECT_EQ(accepted, search.countKept("total", nullptr));
            EXPECT_EQ(candidates, search.countKept("point search", isPtSrchCandidate, isPtSrchCandidateFromIndex));
        }
    }
}
