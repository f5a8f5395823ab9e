/*
 * Pins down the byte layout of the program records and the links between them. Most tests fill a
 * record, let body() store it under job J and compare the raw bytes after the common header with a
 * hand-built list, or restore the record into a second object and compare the getters. The last
 * two tests store records in a chosen order, because a record finds its station, target or
 * attributes among those stored before it. The flash, the debug text and the assertion count come
 * from the shared fixture.
 */
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flash_fixture.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_cogo.h"
#include "lib_fld/fs_hgt.h"
#include "lib_fld/fs_rdin.h"
#include "lib_fld/fs_rli.h"
#include "lib_fld/fs_stn.h"
#include "record_helpers.h"

namespace {

using fldtest::append;
using fldtest::appendText;
using fldtest::bytesOf;
using fldtest::storedBytes;
using ProgramRecordTest = fldtest::FlashTest;

// What a record stores after its 7-byte common header.
std::vector<std::uint8_t> body(FSRecordC& io_record)
{
    // The record is really stored, under job J, so callers can use its getRecId() afterwards to
    // restore it into another object.
    io_record.setJobName("J");
    // A failed store gives an empty list. Callers that do not compare the bytes must therefore
    // check for empty before they restore.
    if (!io_record.store()) {
        return {};
    }
    const std::vector<std::uint8_t> bytes = storedBytes(io_record.getRecId());
    return std::vector<std::uint8_t>(bytes.begin() + FSRecordC::HEADER_SIZE, bytes.end());
}

// Joins the values' bytes without any padding, so n values always give n * sizeof(double) bytes.
std::vector<std::uint8_t> doubles(std::initializer_list<double> i_values)
{
    std::vector<std::uint8_t> bytes;
    for (double d : i_values) {
        append(bytes, bytesOf(d));
    }
    return bytes;
}

TEST_F(ProgramRecordTest, StreamOrdersThatDifferFromTheNumberingAreKept)
{
    // Each field gets a different number, so two fields swapped in the stream change the bytes. A
    // copy that swapped them both when writing and when reading would still restore correctly,
    // which is why the raw bytes are compared.
    FSRarStakePtC stakePt;
    stakePt.setPtId("P");
    stakePt.setValue1(1);
    stakePt.setValue2(2);
    stakePt.setValue3(3);
    std::vector<std::uint8_t> expected;
    appendText(expected, "P");
    append(expected, doubles({2, 1, 3}));
    EXPECT_EQ(expected, body(stakePt));
    FSRarStakePtC stakePtCopy;
    ASSERT_TRUE(stakePtCopy.restore(stakePt.getRecId()));
    EXPECT_EQ(1.0, stakePtCopy.getValue1());

    FSRoadStakeResultC roadStake;
    roadStake.setPtId("R");
    roadStake.setValue1(1);
    roadStake.setValue2(2);
    roadStake.setValue3(3);
    roadStake.setValue4(4);
    roadStake.setValue5(5);
    roadStake.setValue6(6);
    expected.clear();
    appendText(expected, "R");
    // Values 1, 3 and 5 come first, then 6, and only then 2 and 4.
    append(expected, doubles({1, 3, 5, 6, 2, 4}));
    EXPECT_EQ(expected, body(roadStake));

    FSCogoInverseC inverse;
    inverse.setPtId1("A");
    inverse.setText2("B");
    inverse.setText3("--.-%");
    inverse.setValue1(10);
    inverse.setValue2(11);
    inverse.setValue3(2);
    inverse.setValue4(1.5);
    expected.clear();
    appendText(expected, "A");
    appendText(expected, "B");
    appendText(expected, "--.-%");
    // Value 4 (1.5) is streamed second, ahead of values 2 and 3.
    append(expected, doubles({10, 1.5, 11, 2}));
    EXPECT_EQ(expected, body(inverse));

    FSCogoPointXYC pointXY;
    pointXY.setPtId1("P1");
    pointXY.setText2("X");
    pointXY.setValue1(7);
    pointXY.setValue2(8);
    expected.clear();
    // Here the second text goes ahead of the point id, the reverse of the inverse record above.
    appendText(expected, "X");
    appendText(expected, "P1");
    append(expected, doubles({7, 8}));
    EXPECT_EQ(expected, body(pointXY));

    FSRoadMeasChainageC measChainage;
    measChainage.setPtId("M");
    measChainage.setChainage(100);
    measChainage.setValue2(2);
    expected.clear();
    appendText(expected, "M");
    // The chainage is streamed second, after value 2; the three values left unset follow as zeros.
    append(expected, doubles({2, 100, 0, 0, 0}));
    EXPECT_EQ(expected, body(measChainage));

    FSCogoStakeoutC cogoStake;
    cogoStake.setValue4(4);
    cogoStake.setValue5(5);
    // The unset text still takes one zero byte, and after it value 5 is streamed before value 4.
    expected = {0};
    append(expected, doubles({0, 0, 0, 5, 4}));
    EXPECT_EQ(expected, body(cogoStake));

    FSFstResidualC fstResidual;
    fstResidual.setPtId("T");
    fstResidual.setValue1(1);
    // In this record the six doubles come first and the point id last.
    expected = doubles({1, 0, 0, 0, 0, 0});
    appendText(expected, "T");
    EXPECT_EQ(expected, body(fstResidual));
}

TEST_F(ProgramRecordTest, FreshRecordsStreamTheirDefaults)
{
    struct Case {
        const char* name;
        // Held as a function so that each record is made and stored inside the loop, when its case
        // is reached.
        std::function<std::vector<std::uint8_t>()> stored;
        std::vector<std::uint8_t> expected;
    };
    const std::vector<std::uint8_t> zero = bytesOf(0.0);
    // Adds up to 31 bytes: three single bytes, two doubles, one byte, one double and three more
    // bytes.
    std::vector<std::uint8_t> reserved53 = {0, 0, 0};
    append(reserved53, doubles({0, 0}));
    reserved53.push_back(0);
    append(reserved53, zero);
    reserved53.insert(reserved53.end(), {0, 0, 0});
    // Adds up to 19 bytes: two empty texts, eight pairs of empty attribute text and type byte, and
    // the empty point id. No side byte follows, as none was set.
    std::vector<std::uint8_t> pointCode = {0, 0};
    for (int i = 0; i < 8; ++i) {
        pointCode.insert(pointCode.end(), {0, 0});
    }
    pointCode.push_back(0);

    const Case cases[] = {
        {"radius", [] { FSRarRadiusC r; return body(r); }, zero},
        {"line-line", [] { FSCogoLineLineInC r; return body(r); }, {0, 0, 0, 0}},
        {"reserved 53", [] { FSReserved53C r; return body(r); }, reserved53},
        {"point code", [] { FSCodeExtC r; return body(r); }, pointCode},
        {"attributes", [] { FSCodeAttributesC r; return body(r); }, std::vector<std::uint8_t>(8, 0)},
        {"area", [] { FSAreaResultC r; return body(r); },
         [&] {
             // Two single bytes ahead of five doubles, 42 bytes in all.
             std::vector<std::uint8_t> b = {0, 0};
             append(b, doubles({0, 0, 0, 0, 0}));
             return b;
         }()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, c.stored()) << c.name;
    }
}

TEST_F(ProgramRecordTest, ShortsAndBytesKeepTheirStoredWidths)
{
    FSOrientationResultC orientation;
    // 70000 is 0x11170, too wide for the two stored bytes. The low 16 bits, 0x1170, remain and are
    // written low byte first, as 0x70 and 0x11.
    orientation.setValue2(70000);
    orientation.setFlag(-1);
    const std::vector<std::uint8_t> oriBody = body(orientation);
    // Point id, Hz orientation, face, then value 2 as its low 16 bits.
    ASSERT_GE(oriBody.size(), 1u + 8 + 1 + 2);
    // The empty point id is byte 0 and the Hz orientation bytes 1 to 8, so the face is byte 9. It
    // is 1 although the test never sets it.
    EXPECT_EQ(1, oriBody[9]);
    EXPECT_EQ(0x70, oriBody[10]);
    EXPECT_EQ(0x11, oriBody[11]);
    // The flag is the last byte, and -1 in one byte is 0xFF.
    EXPECT_EQ(0xFF, oriBody.back());

    FSCodeC code;
    // A type is kept in one byte: 300 - 256 leaves 44. 200 fits the byte but is read back signed,
    // as 200 - 256 = -56.
    code.setAttributeType(0, 300);
    code.setAttributeType(7, 200);
    const std::vector<std::uint8_t> codeBody = body(code);
    ASSERT_EQ(2u + 8 * 2, codeBody.size());
    // With empty texts, attribute i has its type at byte 2 + 2 * i + 1, which is 3 for the first
    // and 17 for the last.
    EXPECT_EQ(44, codeBody[3]);
    EXPECT_EQ(200, codeBody[17]);
    FSCodeC codeCopy;
    ASSERT_TRUE(codeCopy.restore(code.getRecId()));
    EXPECT_EQ(44, codeCopy.getAttribType(0));
    EXPECT_EQ(-56, codeCopy.getAttribType(7));

    FSReserved52C reserved;
    reserved.setShort1(-2);
    reserved.setShort2(0x1234);
    reserved.setValue1(1);
    reserved.setValue2(2);
    std::vector<std::uint8_t> expected = {0xFE, 0xFF, 0x34, 0x12};
    // The shorts keep their order, but value 2 is streamed ahead of value 1.
    append(expected, doubles({2, 1}));
    EXPECT_EQ(expected, body(reserved));
}

TEST_F(ProgramRecordTest, RecordsOfOneLayoutAreToldApartByTheirType)
{
    struct Case {
        // Names the type number stored first, then the one it is read as.
        const char* name;
        std::function<bool(const FSAddressC&)> restoreAs;
        std::function<FSAddressC()> store;
    };
    // Takes the record by value, so each case stores its own copy. A failed store gives a default
    // address, which the isValid() check in the loop catches.
    auto storeAs = [](auto record) {
        record.setJobName("J");
        return record.store() ? record.getRecId() : FSAddressC();
    };
    auto restoreAs = [](auto record) {
        // mutable is needed because restore() changes the captured record, and a lambda's captures
        // are otherwise const.
        return [record](const FSAddressC& i_address) mutable { return record.restore(i_address); };
    };
    const Case cases[] = {
        {"29 as 30", restoreAs(FSRarStakeChordC()), [&] { return storeAs(FSRarStakeArcC()); }},
        {"31 as 29", restoreAs(FSRarStakeArcC()), [&] { return storeAs(FSRarStakeAngleC()); }},
        {"55 as 52", restoreAs(FSReserved52C()), [&] { return storeAs(FSReserved55C()); }},
        {"45 as 46", restoreAs(FSCogoBrgDistInC()), [&] { return storeAs(FSCogoBrgBrgInC()); }},
        {"47 as 50", restoreAs(FSCogoSetPtDistOffsetInC()), [&] { return storeAs(FSCogoDistDistInC()); }},
        {"50 as 45", restoreAs(FSCogoBrgBrgInC()), [&] { return storeAs(FSCogoSetPtDistOffsetInC()); }},
        {"12 as 13", restoreAs(FSCodeExtC()), [&] { return storeAs(FSCodeC()); }},
        {"61 as 3", restoreAs(FSFstPointC()), [&] { return storeAs(FSHgtPointC()); }},
    };
    for (const Case& c : cases) {
        const FSAddressC address = c.store();
        ASSERT_TRUE(address.isValid()) << c.name;
        plat::resetAssertFailures();
        // Every case looks for the same text, so what an earlier case wrote must be cleared or it
        // would satisfy this one.
        m_debug.clear();
        EXPECT_FALSE(c.restoreAs(address)) << c.name;
        EXPECT_NE(std::string::npos, m_debug.text().find("type==m_type")) << c.name;
    }
}

TEST_F(ProgramRecordTest, AreaValueThreeIsReadOnlyAsAFactor)
{
    FSAreaResultC area;
    area.setCount(5);
    area.setValue1(12.5);
    area.setValue3(2);
    area.setValue4(-3);
    ASSERT_FALSE(body(area).empty());
    FSAreaResultC copy;
    ASSERT_TRUE(copy.restore(area.getRecId()));
    EXPECT_EQ(5, copy.getCount());
    // The getters return products: 12.5 * 2 = 25 and -3 * 2 = -6.
    EXPECT_EQ(25.0, copy.getValue1x3());
    EXPECT_EQ(-6.0, copy.getValue4x3());
}

TEST_F(ProgramRecordTest, UnsetValueIsStoredAsItIs)
{
    FSHgtResidualC residual;
    residual.setValue1(HUGE_VAL);
    residual.setValue2(-0.004);
    residual.setPtId("H1");
    ASSERT_FALSE(body(residual).empty());
    FSHgtResidualC copy;
    ASSERT_TRUE(copy.restore(residual.getRecId()));
    // Written as "not less than" so that an infinite value passes; a value changed into any
    // ordinary number on the way would fail.
    EXPECT_FALSE(copy.getValue1() < HUGE_VAL);
    EXPECT_EQ(-0.004, copy.getValue2());
}

// The side of its measurement a point code was written on is one byte after
// the point id, there only when it was set; a record stored without it (an
// older job, another writer) and a byte that names no side read as none.
TEST_F(ProgramRecordTest, PointCodeKeepsItsSideInOneByteAfterThePointId)
{
    FSCodeExtC plain;
    plain.setPtId("4170400901");
    const std::vector<std::uint8_t> without = body(plain);
    // SIDE_BEFORE is stored as byte 0, so a zero byte cannot stand for "no side". Only the missing
    // byte, and so the record's length, tells the two apart.
    for (const FSCodeExtC::SideT side : {FSCodeExtC::SIDE_BEFORE, FSCodeExtC::SIDE_AFTER}) {
        FSCodeExtC code;
        code.setPtId("4170400901");
        code.setCode("KERB");
        code.setMeasurementSide(side);
        const std::vector<std::uint8_t> with = body(code);
        // Four letters for KERB and one side byte; the byte that an empty code takes is already
        // counted in the plain record.
        ASSERT_EQ(without.size() + 5, with.size()) << "KERB and the side";
        EXPECT_EQ(static_cast<std::uint8_t>(side), with.back());
        FSCodeExtC copy;
        ASSERT_TRUE(copy.restore(code.getRecId()));
        EXPECT_EQ(side, copy.getMeasurementSide());
        EXPECT_STREQ("4170400901", copy.getPtId());
        EXPECT_STREQ("KERB", copy.getCode());
        // Restoring a record without the byte into the same object forgets it.
        ASSERT_TRUE(copy.restore(plain.getRecId()));
        EXPECT_EQ(FSCodeExtC::SIDE_NONE, copy.getMeasurementSide());
    }
    EXPECT_EQ(FSCodeExtC::SIDE_NONE, plain.getMeasurementSide());

    // A record as jobs stored before the side was kept: read whole, no side.
    const FSAddressC old = fldtest::storePointCode("J", "P1");
    FSCodeExtC read;
    ASSERT_TRUE(read.restore(old));
    EXPECT_STREQ("P1", read.getPtId());
    EXPECT_STREQ("attr", read.getAttrib(7));
    EXPECT_EQ(7, read.getAttribType(7));
    EXPECT_EQ(FSCodeExtC::SIDE_NONE, read.getMeasurementSide());

    EXPECT_EQ(FSCodeExtC::SIDE_BEFORE, FSCodeExtC::sideOfByte(0));
    EXPECT_EQ(FSCodeExtC::SIDE_AFTER, FSCodeExtC::sideOfByte(1));
    // 0xFF may be -1 or 255 depending on whether char is signed; it must name no side either way.
    for (const char byte : {'\x02', '\x7F', '\xFF'}) {
        EXPECT_EQ(FSCodeExtC::SIDE_NONE, FSCodeExtC::sideOfByte(byte)) << int(byte);
    }
    FSCodeExtC cleared;
    cleared.setPtId("4170400901");
    // A value outside the enumeration is taken as none, so the stored bytes equal those of a
    // record whose side was never set.
    cleared.setMeasurementSide(static_cast<FSCodeExtC::SideT>(5));
    EXPECT_EQ(FSCodeExtC::SIDE_NONE, cleared.getMeasurementSide());
    EXPECT_EQ(without, body(cleared));
}

TEST_F(ProgramRecordTest, TextSettersCutAtSixteenAndClearTheStoredFlag)
{
    // Twenty letters, A to T; the first sixteen, up to P, are kept.
    const char* pLong = "ABCDEFGHIJKLMNOPQRST";
    FSCogoInverseC inverse;
    FSCodeExtC pointCode;
    FSCodeAttributesC attributes;
    FSHiddenPointTargetC hidden;
    // Stored first so that the flag is set before the setters run; otherwise finding it cleared
    // would prove nothing. The list's type is spelled out because pointers to different classes
    // give no common type to deduce.
    for (FSRecordC* pRecord : std::initializer_list<FSRecordC*>{&inverse, &pointCode, &attributes, &hidden}) {
        pRecord->setJobName("J");
        ASSERT_TRUE(pRecord->store());
    }
    inverse.setText3(pLong);
    pointCode.setAttribute(7, pLong);
    attributes.setAttribute(0, pLong);
    hidden.setText2(pLong);
    EXPECT_STREQ("ABCDEFGHIJKLMNOP", inverse.getText3());
    EXPECT_STREQ("ABCDEFGHIJKLMNOP", pointCode.getAttrib(7));
    EXPECT_STREQ("ABCDEFGHIJKLMNOP", attributes.getAttrib(0));
    EXPECT_STREQ("ABCDEFGHIJKLMNOP", hidden.getText2());
    for (FSRecordC* pRecord : std::initializer_list<FSRecordC*>{&inverse, &pointCode, &attributes, &hidden}) {
        EXPECT_FALSE(pRecord->isStored()) << int(pRecord->getItemType());
    }

    // An attribute index beyond the eight only clears the flag.
    ASSERT_TRUE(attributes.store());
    attributes.setAttribute(8, "x");
    EXPECT_FALSE(attributes.isStored());
    // Reading beyond the eight gives null for the text and 0 for the type, so callers must test
    // the text before using it.
    EXPECT_EQ(nullptr, attributes.getAttrib(8));
    EXPECT_EQ(nullptr, pointCode.getAttrib(8));
    EXPECT_EQ(0, pointCode.getAttribType(8));
}

TEST_F(ProgramRecordTest, ResultsFindTheirNearestEarlierStation)
{
    // The order of stores is what is tested: S1, two results, S2, one more result. The first two
    // must find S1 even though S2 exists by the time they are asked.
    const FSAddressC s1 = fldtest::storeStation("J", "S1");
    FSFstResultC fstResult;
    fstResult.setJobName("J");
    ASSERT_TRUE(fstResult.store());
    FSHgtResultC hgtResult;
    hgtResult.setJobName("J");
    ASSERT_TRUE(hgtResult.store());
    const FSAddressC s2 = fldtest::storeStation("J", "S2");
    FSHgtResultC later;
    later.setJobName("J");
    ASSERT_TRUE(later.store());

    EXPECT_EQ(s1, fstResult.getStationRecId());
    EXPECT_EQ(s1, hgtResult.getStationRecId());
    EXPECT_EQ(s2, later.getStationRecId());

    // Reading another record into the object drops what it had found.
    ASSERT_TRUE(hgtResult.restore(later.getRecId()));
    EXPECT_EQ(s2, hgtResult.getStationRecId());

    // Job K has no station yet, and the stations of job J must not be taken in its place.
    FSFstResultC before;
    before.setJobName("K");
    ASSERT_TRUE(before.store());
    EXPECT_FALSE(before.getStationRecId().isValid());
    fldtest::storeStation("K", "S3");
    EXPECT_FALSE(before.getStationRecId().isValid()) << "only earlier records count";
}

TEST_F(ProgramRecordTest, StakeoutResultAndPointCodeFindTheirRelatedRecords)
{
    FSStakeoutPointC target;
    target.setJobName("J");
    target.setPtId("T1");
    ASSERT_TRUE(target.store());
    FSCodeAttributesC attributes;
    attributes.setJobName("J");
    ASSERT_TRUE(attributes.store());
    FSStakeoutResultC result;
    result.setJobName("J");
    ASSERT_TRUE(result.store());
    FSCodeExtC code;
    code.setJobName("J");
    code.setPtId("T1");
    ASSERT_TRUE(code.store());

    // Another record was stored between the two of each pair, so the related record need not be
    // the one stored just before.
    EXPECT_EQ(target.getRecId(), result.getStakeoutPointRecId());
    EXPECT_EQ(attributes.getRecId(), code.getAttributesRecId());

    // The coding program presets the link; a preset address is kept.
    FSCodeExtC preset;
    // The preset address is that of a stakeout point, which no search for attributes would return,
    // so getting it back shows that no search replaced it.
    EXPECT_TRUE(preset.setAttributesRecId(target.getRecId()));
    EXPECT_EQ(target.getRecId(), preset.getAttributesRecId());

    // The field book relates a measurement to the point code stored with our class.
    const FSAddressC measurement = fldtest::storeMeasurement("J", "T1");
    // The measurement was stored after the point code and has the same point id, T1.
    FSMeasurementC m;
    ASSERT_TRUE(m.restore(measurement));
    EXPECT_EQ(code.getRecId(), m.getCodeRecId(false));
}

} // namespace
