// Taking back the last stored record, on the whole road: the test program
// calls it on the worker thread over the simulated flash, with the
// simulator's UI package for its boxes.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "appl/com/com_job.h"
#include "appl/com/dlr_del.h"
#include "appl/com/dlr_msg.h"
#include "box_fixture.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_stn.h"
#include "quarlo/splsimul.h"

namespace {

using boxtest::PROGRAM_DLG;
using boxtest::setStatus;

class DeleteLastRecordTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        setStatus(76, 0);
        setText(913, "JOB1");
        setText(11, "NEXT");
    }
    void TearDown() override
    {
        BoxesTest::TearDown();
        FSStorageC::shutDown();
    }

    static void setText(std::uint16_t i_id, const char* i_pcText) { ASSERT_EQ(RC_OK, SPL_SetSysString(i_id, i_pcText)); }
    static std::string text(std::uint16_t i_id)
    {
        char buffer[32] = {};
        EXPECT_EQ(RC_OK, SPL_GetSysString(i_id, buffer));
        return buffer;
    }
    static FSAddressC storeMeasurement(const char* i_pcId, char i_applId = 'd', const char* i_pcJob = "JOB1")
    {
        FSMeasurementC record;
        record.setJobName(i_pcJob);
        record.setPtId(i_pcId);
        record.setApplicationId(static_cast<std::uint8_t>(i_applId));
        EXPECT_TRUE(record.store());
        return record.getRecId();
    }
    static bool isDeleted(const FSAddressC& i_address)
    {
        FSMeasurementC record;
        EXPECT_TRUE(record.restore(i_address));
        return record.isLogDeleted();
    }

    // Calls it for i_applId and answers the box that comes up; the id of
    // that box.
    AdgetC::IdT call(char i_applId)
    {
        s_applId = i_applId;
        show([](CommandC*&) {
            deleteLastRecord(s_applId);
            return 0;
        });
        const AdgetC::IdT shown = shownId();
        if (shown == DlrMsg3100C::DIALOG_ID) {
            press(OS_KEY_ESC);
        } else if (shown != PROGRAM_DLG) {
            advance(1600);
        }
        EXPECT_EQ(PROGRAM_DLG, shownId());
        return shown;
    }

    static inline char s_applId = 'd';
};

TEST_F(DeleteLastRecordTest, RefusalsComeBeforeAnyRecordIsLookedAt)
{
    EXPECT_EQ(DlrMsg3150C::DIALOG_ID, call('d')) << "nothing stored yet";
    const FSAddressC stored = storeMeasurement("P1");
    EXPECT_EQ(DlrMsg3120C::DIALOG_ID, call('j'));
    setStatus(76, 1);
    EXPECT_EQ(DlrMsg3140C::DIALOG_ID, call('d'));
    setStatus(76, 0);
    EXPECT_FALSE(isDeleted(stored));

    // A store that found no room leaves no last record.
    FSMeasurementC unnamed;
    EXPECT_FALSE(unnamed.store());
    EXPECT_EQ(DlrMsg3150C::DIALOG_ID, call('d'));
}

TEST_F(DeleteLastRecordTest, OnlyMeasurementsAndPointCodesOfTheCurrentJobByTheMeasuringProgramsGo)
{
    // What a first start stores: the code list's deleted entry.
    show([](CommandC*&) {
        checkCodeListBlock();
        return 0;
    });
    EXPECT_EQ(DlrMsg3130C::DIALOG_ID, call('d')) << "code-list entry";

    FSStationC station;
    station.setJobName("JOB1");
    ASSERT_TRUE(station.store());
    EXPECT_EQ(DlrMsg3130C::DIALOG_ID, call('d')) << "station";
    FSCorrectionsC corrections;
    corrections.setJobName("JOB1");
    ASSERT_TRUE(corrections.store());
    EXPECT_EQ(DlrMsg3130C::DIALOG_ID, call('d')) << "corrections";

    const FSAddressC bySetStation = storeMeasurement("S1", 'f');
    EXPECT_EQ(DlrMsg3130C::DIALOG_ID, call('d')) << "stored by set station";
    EXPECT_FALSE(isDeleted(bySetStation));

    const FSAddressC ofOtherJob = storeMeasurement("P1", 'd', "JOB1");
    setText(913, "JOB2");
    EXPECT_EQ(DlrMsg3130C::DIALOG_ID, call('k')) << "the previous job's";
    EXPECT_FALSE(isDeleted(ofOtherJob));
}

TEST_F(DeleteLastRecordTest, ConfirmedMeasurementIsDeletedAndItsPointIdComesBack)
{
    const FSAddressC stored = storeMeasurement("P17");
    EXPECT_EQ(DlrMsg3100C::DIALOG_ID, call('d'));
    EXPECT_FALSE(isDeleted(stored)) << "declined";

    setStatus(30, 1);
    s_applId = 'k';
    show([](CommandC*&) {
        deleteLastRecord(s_applId);
        return 0;
    });
    ASSERT_EQ(DlrMsg3100C::DIALOG_ID, shownId());
    m_observer.clear();
    press(OS_KEY_F1);
    ASSERT_EQ(DlrMsg3110C::DIALOG_ID, shownId());
    EXPECT_EQ((std::vector<std::pair<std::uint32_t, std::uint32_t>>{{3500, 300}}), beeps()) << "a long beep";
    advance(1600);
    EXPECT_EQ(PROGRAM_DLG, shownId());
    EXPECT_TRUE(isDeleted(stored));
    EXPECT_EQ("P17", text(11));

    EXPECT_EQ(DlrMsg3150C::DIALOG_ID, call('d')) << "already deleted";
}

TEST_F(DeleteLastRecordTest, DeletedPointCodeLeavesThePointIdAlone)
{
    FSCodeExtC code;
    code.setJobName("JOB1");
    code.setPtId("C5");
    code.setApplicationId('d');
    ASSERT_TRUE(code.store());
    show([](CommandC*&) {
        deleteLastRecord('d');
        return 0;
    });
    ASSERT_EQ(DlrMsg3100C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(DlrMsg3110C::DIALOG_ID, shownId());
    advance(1600);
    FSCodeExtC stored;
    ASSERT_TRUE(stored.restore(code.getRecId()));
    EXPECT_TRUE(stored.isLogDeleted());
    EXPECT_EQ("NEXT", text(11));
}

// The last REC with the code before its point (status 138 = 0) stored the
// code's names, the code, the offsets' result and the measurement: the
// measurement deleted takes its code and result along, so that no download
// sends them with the point recorded next under the id given back. The
// same id's earlier code stays with its own point.
TEST_F(DeleteLastRecordTest, DeletedMeasurementTakesTheCodeAndOffsetsItsRecStored)
{
    setStatus(138, 0);
    const auto store = [](FSRecordC& io_record) {
        io_record.setJobName("JOB1");
        io_record.setApplicationId('d');
        EXPECT_TRUE(io_record.store());
        return io_record.getRecId();
    };
    FSCodeExtC earlier;
    earlier.setPtId("P17");
    store(earlier);
    storeMeasurement("P17");
    FSCodeAttributesC names;
    store(names);
    FSCodeExtC code;
    code.setPtId("P17");
    store(code);
    FSApplResultC result;
    result.setPtId("P17");
    store(result);
    const FSAddressC last = storeMeasurement("P17");
    show([](CommandC*&) {
        deleteLastRecord('d');
        return 0;
    });
    ASSERT_EQ(DlrMsg3100C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    advance(1600);
    EXPECT_TRUE(isDeleted(last));
    for (FSRecordC* pRecord : std::initializer_list<FSRecordC*>{&code, &result, &earlier}) {
        const FSAddressC address = pRecord->getRecId();
        ASSERT_TRUE(pRecord->restore(address));
    }
    EXPECT_TRUE(code.isLogDeleted());
    EXPECT_TRUE(result.isLogDeleted());
    EXPECT_FALSE(earlier.isLogDeleted()) << "the first P17's code";
    EXPECT_EQ("P17", text(11));
}

} // namespace
