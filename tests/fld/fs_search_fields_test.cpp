// A point search reads the fields it tests from a measurement's bytes
// instead of restoring it: for whole records, records cut short at every
// length, over-long point ids and every flag, it must find what restore
// finds, and fail where restore fails.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flash_fixture.h"
#include "lib_fld/fs_fbook.h"
#include "record_helpers.h"

namespace {

// Sets two readings of one flash record side by side: a full restore as the reference, and
// readSearchFields. Records come either from a normal store or as raw bytes through writeRaw,
// which can hold contents a store would not produce.
class SearchFieldsTest : public fldtest::FlashTest {
protected:
    // Allocates and writes in two steps, as a measurement in a job of its own, without checking
    // the bytes. Failure of either step gives an invalid address, which callers assert on before
    // comparing.
    static FSAddressC writeRaw(const std::vector<std::uint8_t>& i_bytes)
    {
        FlashBlockManagerC* const pFBM = FlashBlockManagerC::get();
        FSAddressC address;
        const int length = static_cast<int>(i_bytes.size());
        if (!pFBM->allocateRecord("RAW", FSItemC::MEASUREMENT, length, address) ||
            !pFBM->writeRecord(address, i_bytes.data(), length)) {
            return FSAddressC();
        }
        return address;
    }
    // No outcome is spelled out: both readers must agree on success, and the four fields are
    // compared just when restore succeeded. A failed ASSERT leaves only this helper, so the
    // caller's loop goes on with its next record.
    static void expectAsRestored(const FSAddressC& i_address, const std::string& i_what)
    {
        SCOPED_TRACE(i_what);
        FSMeasurementC meas;
        const bool bRestored = meas.restore(i_address);
        FSMeasurementC::SearchFieldsT fields;
        ASSERT_EQ(bRestored, FSMeasurementC::readSearchFields(i_address, fields));
        if (bRestored) {
            EXPECT_EQ(meas.getApplicationId(), fields.nApplicationId);
            EXPECT_EQ(meas.getSubApplicationId(), fields.nSubApplicationId);
            EXPECT_EQ(meas.getIsDistanceAvailable(), fields.bDistanceAvailable);
            EXPECT_EQ(meas.isLogDeleted(), fields.bDeleted);
        }
    }
};

} // namespace

TEST_F(SearchFieldsTest, FieldsAsRestoreFindsThemForWholeRecordsAndEveryFlag)
{
    struct CaseT {
        const char* id;
        std::uint8_t appl;
        std::uint8_t subAppl;
        bool bDistance;
        bool bDelete;
        bool bMark;
    };
    // Delete and mark appear alone and together, and the id runs from empty to the full sixteen
    // characters, which shifts whatever follows it in the record.
    const CaseT cases[] = {
        {"P1", 'd', 0, true, false, false},
        {"", 'h', 'o', false, false, false},
        {"SIXTEEN-CHARS-ID", 'f', 's', true, true, false},
        {"MARKED", 0, 0, true, false, true},
        {"BOTH", 'd', 'x', false, true, true},
    };
    for (const CaseT& c : cases) {
        FSMeasurementC meas;
        meas.setJobName("A");
        meas.setPtId(c.id);
        meas.setApplicationId(c.appl);
        meas.setSubApplicationId(c.subAppl);
        meas.setIsDistanceAvailable(c.bDistance);
        meas.setCorrFlag171(true);
        meas.setSlopeDist(12.5);
        ASSERT_TRUE(meas.store());
        // Mark and delete come after the store because they act on the record already in flash;
        // nothing stores it again before the comparison.
        if (c.bMark) {
            meas.setFlag100(true);
        }
        if (c.bDelete) {
            ASSERT_TRUE(meas.logDelete());
        }
        expectAsRestored(meas.getRecId(), std::string("id ") + c.id);
    }
}

TEST_F(SearchFieldsTest, RecordsCutShortOrWithTooLongAnIdFailAsRestoreFails)
{
    FSMeasurementC meas;
    meas.setJobName("A");
    meas.setPtId("CUT-SHORT");
    meas.setApplicationId('d');
    meas.setIsDistanceAvailable(true);
    ASSERT_TRUE(meas.store());
    const std::vector<std::uint8_t> whole = fldtest::storedBytes(meas.getRecId());
    ASSERT_FALSE(whole.empty());
    // The last length is the whole record, so the loop also covers the uncut case. An empty record
    // is left out.
    for (std::size_t length = 1; length <= whole.size(); ++length) {
        const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        const FSAddressC address = writeRaw(cut);
        ASSERT_TRUE(address.isValid());
        expectAsRestored(address, "cut to " + std::to_string(length) + " of " + std::to_string(whole.size()));
    }
    // A point id of 17 characters and one without a terminator, however long
    // the rest of the record.
    for (const std::string& id : {std::string("SEVENTEEN-CHARS-X"), std::string(40, 'Z')}) {
        // The header, the id in place of "CUT-SHORT", its terminator and the rest.
        std::vector<std::uint8_t> bytes;
        // CUT-SHORT has nine characters. The new id goes in once, when i reaches HEADER_SIZE; the
        // nine old bytes are skipped, and copying resumes at HEADER_SIZE + 9 with the closing
        // zero. The 17-character id makes the record 17 - 9 = 8 bytes longer, the 40-character one
        // 31.
        for (std::size_t i = 0; i < whole.size(); ++i) {
            if (i == FSRecordC::HEADER_SIZE) {
                bytes.insert(bytes.end(), id.begin(), id.end());
            }
            if (i < FSRecordC::HEADER_SIZE || i >= FSRecordC::HEADER_SIZE + 9) {
                bytes.push_back(whole[i]);
            }
        }
        const FSAddressC address = writeRaw(bytes);
        ASSERT_TRUE(address.isValid());
        expectAsRestored(address, "id " + id);
    }
    // Room taken but never written: nothing to read.
    FSAddressC unwritten;
    ASSERT_TRUE(FlashBlockManagerC::get()->allocateRecord("RAW", FSItemC::MEASUREMENT,
                                                          static_cast<int>(whole.size()), unwritten));
    FSMeasurementC::SearchFieldsT fields;
    EXPECT_FALSE(FSMeasurementC::readSearchFields(unwritten, fields));
}
