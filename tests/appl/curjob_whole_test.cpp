// A writer's own box against the recording it belongs to.
#include <gtest/gtest.h>

#include "appl/com/com_curjob.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_rec.h"
#include "measprog_fixture.h"
#include "room_fixture.h"

namespace {

class StoredOrShownTest : public boxtest::MeasuringProgramTest {
protected:
    StoredOrShownTest() : MeasuringProgramTest("A1") {}
};

// A fixed point the flash cannot take: alone its writer shows box 6040;
// inside a recording that goes in whole the recording shows it, once, and
// nothing of the recording stays.
TEST_F(StoredOrShownTest, AFailedFixedPointShowsItsBoxOnceAlsoInsideARecording)
{
    roomtest::leaveRoom("JOB1", 300);
    for (const bool bInRecording : {false, true}) {
        SCOPED_TRACE(bInRecording ? "in a recording" : "alone");
        const int before = boxtest::jobRecordCount("JOB1");
        show([bInRecording](CommandC*&) {
            const auto store = [] {
                return storeFixedPoint(WStringC("FP"), WStringC("JOB1"), 1.0, 2.0, 3.0, WStringC("")).isValid();
            };
            if (!bInRecording) {
                return store() ? 1 : 0;
            }
            WholeRecordingC recording;
            FSMeasurementC measurement;
            measurement.setJobName("JOB1");
            measurement.setPtId("M1");
            EXPECT_TRUE(measurement.store());
            return store() ? 1 : (recording.failed() ? 1 : 0);
        });
        ASSERT_EQ(ErrMsg6040C::DIALOG_ID, shownId());
        press(OS_KEY_F1);
        EXPECT_NE(ErrMsg6040C::DIALOG_ID, shownId()) << "a second box";
        EXPECT_EQ(before, boxtest::jobRecordCount("JOB1")) << "the recording's measurement deleted";
    }
}

} // namespace
