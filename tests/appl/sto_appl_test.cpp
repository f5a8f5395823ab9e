// The stake-out program on the whole road: its start, the states its
// dialogs lead to, the keys it answers itself, and what it records.
#include <gtest/gtest.h>

#include "appl/com/com_msg.h"
#include "appl/sto/sto_cmd.h"
#include "appl/sto/sto_comp.h"
#include "appl/sto/sto_msg.h"
#include "sto_fixture.h"

namespace {

using namespace stotest;

TEST_F(StoTest, ContinuingWithTheStationMissingRecordsItAndShowsTheHeightBoxBeforeTheFirstPoint)
{
    startStakeOut();
    const int before = recordCount();
    press(OS_KEY_F1);
    EXPECT_EQ(InfoMsg6450C::DIALOG_ID, shownId());
    advance(BOX_TIME);
    ASSERT_EQ(StoComputeDlgC::DIALOG_ID, shownId());
    const std::vector<int> added = recordTypes(before);
    EXPECT_NE(added.end(), std::find(added.begin(), added.end(), int(FSItemC::FS_STATION)));
    EXPECT_EQ("T1", text(glob().m_targetPtId));
    EXPECT_EQ(1030.0, glob().m_targetE);
    EXPECT_EQ(StoGlobalC::DLG_COMPUTE, glob().getApplState());
}
}  // namespace
