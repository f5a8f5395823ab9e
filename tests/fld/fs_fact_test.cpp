/*
 * Puts a record of each catalogued class through a round trip: fill, store, read back through
 * FSRecordFactoryC, compare, store again and compare the bytes. The catalogue is a list of
 * closures, so that a single loop can run code written for different types. Its order is part of
 * the check, since a record's place in the list must match the type byte its class reports. The
 * remaining tests give the factory addresses and bytes it has to turn down, and watch the small
 * fixed pool that record objects come from.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "flash_fixture.h"
#include "lib_fld/fs_code.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_cogo.h"
#include "lib_fld/fs_fact.h"
#include "lib_fld/fs_hgt.h"
#include "lib_fld/fs_rdin.h"
#include "lib_fld/fs_rli.h"
#include "lib_fld/fs_road.h"
#include "lib_fld/fs_stn.h"
#include "lib_fld/fs_trv.h"
#include "record_catalogue.h"
#include "record_helpers.h"

namespace {

using fldtest::storedBytes;
using FactoryTest = fldtest::FlashTest;

// A fixed value keeps runs repeatable and gives the restored time stamp something to be compared
// with.
const DateTimeC TIME_STAMP(DateTimeC::TimeT{0x36218C65});

// Fills a record of one class, stores it, has the factory read it back and
// checks every field, the header and the stored bytes of a second store.
struct RecordCase {
    // Shown with a failure, because the checks are shared by the classes and their messages do not
    // name one.
    std::string m_name;
    std::uint8_t m_nType;
    // Hides the record class: the closure knows its type, while the list holds the same struct for
    // each.
    std::function<void()> m_run;
};

// Building a case runs no check; it makes one default record to ask for its type and packs the
// rest into a closure. The round trip happens when m_run is called. The closure owns the field
// list and the type, so it can outlive this function and be copied into the catalogue.
template <class R>
RecordCase caseOf(const char* i_pName, fldtest::FieldsT<R> i_fields)
{
    const std::uint8_t type = R().getItemType();
    return {i_pName, type, [fields = std::move(i_fields), type]() {
                // Picks the classes whose header fields are set and compared below. A class
                // derived from FSRoadRecordC is left out even if it also derives from FSRecordC.
                // As a compile-time constant it keeps the header calls from being compiled for the
                // other classes.
                constexpr bool bHeader = std::is_base_of_v<FSRecordC, R> && !std::is_base_of_v<FSRoadRecordC, R>;
                R record;
                // Asks the compiler whether the class takes a job name at all; a class without
                // setJobName skips the line and still compiles. This works because the type of
                // record depends on the template parameter.
                if constexpr (requires { record.setJobName("J"); }) {
                    // Set before the field loop, so a case that lists setJobName itself, as
                    // FSJobInfoC does, has the last word.
                    record.setJobName("JOB");
                }
                if constexpr (bHeader) {
                    record.setDateTime(TIME_STAMP);
                    record.setApplicationId(105);
                    record.setSubApplicationId(103);
                }
                // The seed is the position plus 1, so the six fields of FSStationC get seeds 1 to
                // 6. Different seeds are there to give neighbouring fields different values, so
                // that a getter reading the wrong field can be caught. A custom entry may ignore
                // its seed, as the one for setFace does.
                for (size_t i = 0; i < fields.size(); ++i) {
                    fields[i].m_set(record, static_cast<int>(i) + 1);
                }
                // A failed ASSERT leaves this closure only, so the loop over the catalogue goes on
                // with the next class.
                ASSERT_TRUE(record.store());
                const FSAddressC address = record.getRecId();
                EXPECT_EQ(type, FSItemC::getItemType(address));

                // The factory hands over ownership, and the smart pointer gives the object's pool
                // chunk back at the end of the closure. Without that the loop over 72 classes
                // would run out of its eight chunks.
                std::unique_ptr<FSItemC> pRestored(FSRecordFactoryC::create(address));
                // Has to be fatal, because the object is dereferenced from here on.
                ASSERT_NE(nullptr, pRestored);
                // Compares the exact class, where a dynamic_cast alone would also accept a class
                // derived from R. Once this has passed, the reference cast below cannot throw.
                ASSERT_EQ(typeid(R), typeid(*pRestored));
                const R& restored = dynamic_cast<const R&>(*pRestored);
                EXPECT_TRUE(restored.isStored());
                EXPECT_EQ(address, restored.getRecId());
                // Runs over the same positions as the fill loop, so that a check expects the value
                // made from the same seed.
                for (size_t i = 0; i < fields.size(); ++i) {
                    // An entry with a setter alone has no check to call; its value is left to the
                    // byte comparison after the second store.
                    if (fields[i].m_check) {
                        fields[i].m_check(restored, static_cast<int>(i) + 1);
                    }
                }
                if constexpr (bHeader) {
                    EXPECT_EQ(TIME_STAMP.getValue(), restored.getTimeStamp().getValue());
                    EXPECT_EQ(105, restored.getApplicationId());
                    EXPECT_EQ(103, restored.getSubApplicationId());
                    EXPECT_STREQ("JOB", restored.getJobName());
                }
                // Storing what was read gives the same bytes: no stored field,
                // getter or not, was lost on the way.
                ASSERT_TRUE(pRestored->store());
                // The bytes are fetched by address, once for the first store and once for the
                // second. A value that got lost in the restore would be written back differently
                // and show here.
                EXPECT_EQ(storedBytes(address), storedBytes(pRestored->getRecId()));
            }};
}

// Builds one catalogue entry, with the class name turned into text for the trace. The lambda is
// called at once and exists to open a scope in which R names the class, since custom entries spell
// out R. The macro is variadic because the fields are separated by commas, and joined merges them
// into the one list that caseOf takes.
#define RECORD(Class, ...)                                                        \
    caseOf<Class>(#Class, [] {                                                    \
        using R = Class;                                                          \
        return fldtest::joined<R>({__VA_ARGS__});                                 \
    }())

// Entries stand in the order of their type bytes, starting at 1: FSMeasurementC is tenth and has
// to report 10, FSCodeListEntryC is twentieth and has to report 20. A new class goes at the place
// of its own type, and the count expected by the test has to grow with it.
std::vector<RecordCase> everyRecordType()
{
    // FIELD pairs a setter with the getter that reads the same value, and the names need not
    // agree: in FSFstPointC setText1 is read by getText2 and setText2 by getText3. SET_ONLY lists
    // a setter without a getter; the FSReserved classes consist of those, so for their fields the
    // stored bytes carry the check. Values that do not come from a seed, such as the file tag, use
    // a custom pair with a fixed value.
    return {
        RECORD(FSJobInfoC, FIELD(setJobName, getJobName), FIELD(setOperator, getOperator),
               INDEXED(setNote, getNote, 0, 2), FIELD(setCreationDate, getDateTime),
               fldtest::custom<R>(
                   "setFileTag", [](R& r, int) { r.setFileTag(FS_TAG_FIXP); },
                   [](const R& r, int) { EXPECT_EQ(FS_TAG_FIXP, r.getFileTag()); })),
        RECORD(FSStationC, FIELD(setPtId, getPtId), FIELD(setCode, getCode), FIELD(setEast, getEast),
               FIELD(setNorth, getNorth), FIELD(setHeight, getHeight), FIELD(setInstrumentHeight, getInstrHeight)),
        RECORD(FSFstPointC, FIELD(setPtId, getPtId), FIELD(setText1, getText2), FIELD(setText2, getText3),
               FIELD(setEast, getEast), FIELD(setNorth, getNorth), FIELD(setHeight, getHeight)),
        RECORD(FSFstResultC, FIELD(setValue1, getValue1), FIELD(setValue2, getValue2), FIELD(setValue3, getValue3),
               FIELD(setValue4, getValue4)),
        RECORD(FSFstResidualC, FIELD(setValue1, getValue1), FIELD(setValue2, getValue2),
               FIELD(setValue3, getValue3), FIELD(setValue4, getValue4), FIELD(setValue5, getValue5),
               FIELD(setValue6, getValue6), FIELD(setPtId, getPtId)),
        RECORD(FSOriTargetC, FIELD(setPtId, getPtId), FIELD(setCode, getText2), FIELD(setEast, getEast),
               FIELD(setNorth, getNorth), FIELD(setHeight, getHeight)),
        RECORD(FSOrientationResultC, FIELD(setPtId, getPtId), FIELD(setHzOrientation, getValue1),
               fldtest::custom<R>(
                   "setFace", [](R& r, int) { r.setFace(false); }, [](const R& r, int) { EXPECT_FALSE(r.getFace()); }),
               FIELD(setValue2, getValue2), FIELD(setValue3, getValue3), FIELD(setValue4, getValue4),
               SET_ONLY(setFlag)),
        RECORD(FSOriResidualC, FIELD(setPtId, getPtId), FIELD(setValue1, getValue1), FIELD(setValue2, getValue2),
               FIELD(setValue3, getValue3)),
        RECORD(FSCorrectionsC, INDEXED(setValue, getValue, 1, 14), FIELD(setEdmMode, getEdmMode),
               FIELD(setPrismType, getPrismType)),
        RECORD(FSMeasurementC, FIELD(setPtId, getPtId), FIELD(setHz, getHz), FIELD(setV, getV),
               FIELD(setSlopeDist, getSlopeDist), FIELD(setReflectorHeight, getReflectorHeight),
               FIELD(setMeasKind, getMeasKind), FIELD(setIsDistanceAvailable, getIsDistanceAvailable),
               FIELD(setCorrFlag173, getCorrFlag173), FIELD(setCorrFlag178, getCorrFlag178),
               FIELD(setCorrFlag179, getCorrFlag179), FIELD(setCorrFlag176, getCorrFlag176),
               FIELD(setCorrFlag171, getCorrFlag171)),
        RECORD(FSCodeAttributesC, INDEXED(setAttribute, getAttrib, 0, 8)),
        RECORD(FSCodeC, FIELD(setCode, getCode), FIELD(setDescription, getDescription),
               INDEXED(setAttribute, getAttrib, 0, 8), INDEXED(setAttributeType, getAttribType, 0, 8)),
        RECORD(FSCodeExtC, FIELD(setCode, getCode), FIELD(setDescription, getDescription),
               INDEXED(setAttribute, getAttrib, 0, 8), INDEXED(setAttributeType, getAttribType, 0, 8),
               FIELD(setPtId, getPtId)),
        RECORD(FSStakeoutPointC, FIELD(setPtId, getPtId), FIELD(setEast, getEast), FIELD(setNorth, getNorth),
               FIELD(setHeight, getHeight)),
        RECORD(FSStakeoutResultC, FIELD(setValue1, getValue1), FIELD(setValue2, getValue2),
               FIELD(setValue3, getValue3)),
        RECORD(FSAreaResultC, FIELD(setCount, getCount), FIELD(setValue1, getValue1), FIELD(setValue2, getValue2),
               SET_ONLY(setValue3), FIELD(setValue4, getValue4), FIELD(setValue5, getValue5)),
        RECORD(FSRemoteHeightResultC, FIELD(setValue1, getValue1), FIELD(setText1, getText1),
               FIELD(setText2, getText2)),
        RECORD(FSFixedPointC, FIELD(setPtId, getPtId), FIELD(setCode, getCode), FIELD(setEast, getEast),
               FIELD(setNorth, getNorth), FIELD(setHeight, getHeight), FIELD(setClass, getClass)),
        RECORD(FSCodeListInfoC, FIELD(setName, getName)),
        RECORD(FSCodeListEntryC, FIELD(setCode, getCode), FIELD(setDescription, getDescription),
               FIELD(setShortcut, getCodeNo), FIELD(setAttributeCount, getAttribCount),
               INDEXED(setAttributeName, getAttribName, 0, 8), INDEXED(setAttributeDefault, getAttribDefault, 0, 8),
               INDEXED(setAttributeType, getAttribType, 0, 8), INDEXED(setAttributeMode, getAttribFlags, 0, 8)),
        RECORD(FSMissingLineResultC, FIELD(setPtId1, getPtId1), FIELD(setPtId2, getPtId2),
               FIELD(setValue1, getValue1), FIELD(setValue2, getValue2), FIELD(setValue3, getValue3),
               FIELD(setValue4, getValue4)),
        RECORD(FSApplResultC, FIELD(setPtId, getPtId), FIELD(setValue1, getValue1), FIELD(setValue2, getValue2),
               FIELD(setValue3, getValue3)),
        RECORD(FSRefLinePointC, FIELD(setPtId, getPtId), FIELD(setValue1, getValue1), FIELD(setValue2, getValue2),
               FIELD(setValue3, getValue3)),
        RECORD(FSRliLineC, FIELD(setValue1, getValue1), FIELD(setValue2, getValue2), FIELD(setValue3, getValue3),
               FIELD(setValue4, getValue4)),
        RECORD(FSRliOffsetC, FIELD(setPtId, getPtId), FIELD(setValue1, getValue1), FIELD(setValue2, getValue2),
               FIELD(setValue3, getValue3)),
        RECORD(FSRarRadiusC, FIELD(setValue1, getValue1)),
        RECORD(FSRarResultC, FIELD(setPtId1, getPtId1), FIELD(setText2, getText2), FIELD(setText3, getText3),
               FIELD(setValue1, getValue1)),
        RECORD(FSRarStakePtC, FIELD(setPtId, getPtId), FIELD(setValue1, getValue1), FIELD(setValue2, getValue2),
               FIELD(setValue3, getValue3)),
        RECORD(FSRarStakeArcC, FIELD(setPtId1, getPtId1), FIELD(setText2, getText2), FIELD(setValue1, getValue1),
               FIELD(setValue2, getValue2), FIELD(setValue3, getValue3)),
        RECORD(FSRarStakeChordC, FIELD(setPtId1, getPtId1), FIELD(setText2, getText2), FIELD(setValue1, getValue1),
               FIELD(setValue2, getValue2), FIELD(setValue3, getValue3)),
        RECORD(FSRarStakeAngleC, FIELD(setPtId1, getPtId1), FIELD(setText2, getText2), FIELD(setValue1, getValue1),
               FIELD(setValue2, getValue2), FIELD(setValue3, getValue3)),
        RECORD(FSRliResultC, FIELD(setPtId, getPtId), FIELD(setValue1, getValue1), FIELD(setValue2, getValue2),
               FIELD(setValue3, getValue3), FIELD(setValue4, getValue4)),
        RECORD(FSRoadStartChainageC, FIELD(setChainage, getChainage), FIELD(setText1, getText1),
               FIELD(setText2, getText2)),
        RECORD(FSRoadMeasChainageC, FIELD(setPtId, getPtId), FIELD(setChainage, getChainage),
               FIELD(setValue2, getValue2), FIELD(setValue3, getValue3), FIELD(setValue4, getValue4),
               FIELD(setValue5, getValue5)),
        RECORD(FSRoadStakeParamC, FIELD(setChainage, getChainage), FIELD(setValue2, getValue2),
               FIELD(setValue3, getValue3), FIELD(setValue4, getValue4), FIELD(setValue5, getValue5)),
        RECORD(FSRoadStakeResultC, FIELD(setPtId, getPtId), FIELD(setValue1, getValue1), SET_ONLY(setValue2),
               SET_ONLY(setValue3), FIELD(setValue4, getValue4), FIELD(setValue5, getValue5),
               FIELD(setValue6, getValue6)),
        RECORD(FSRoadCurveC, FIELD(setValue1, getValue1), FIELD(setText1, getText1)),
        RECORD(FSRoadSpiralC, FIELD(setValue1, getValue1), FIELD(setValue2, getValue2), FIELD(setValue3, getValue3),
               FIELD(setText1, getText1)),
        RECORD(FSCogoInverseC, FIELD(setPtId1, getPtId1), FIELD(setText2, getText2), FIELD(setText3, getText3),
               FIELD(setValue1, getValue1), FIELD(setValue2, getValue2), FIELD(setValue3, getValue3),
               FIELD(setValue4, getValue4)),
        RECORD(FSCogoPointXYC, FIELD(setPtId1, getPtId1), FIELD(setText2, getText2), FIELD(setValue1, getValue1),
               FIELD(setValue2, getValue2)),
        RECORD(FSCogo2PointXYC, FIELD(setPtId1, getPtId1), FIELD(setText2, getText2), FIELD(setText3, getText3),
               FIELD(setValue1, getValue1), FIELD(setValue2, getValue2), FIELD(setValue3, getValue3),
               FIELD(setValue4, getValue4)),
        RECORD(FSCogoDistOffsetC, FIELD(setPtId, getPtId), FIELD(setValue1, getValue1), FIELD(setValue2, getValue2),
               FIELD(setValue3, getValue3), FIELD(setValue4, getValue4)),
        RECORD(FSCogoStakeoutC, FIELD(setPtId, getPtId), FIELD(setValue1, getValue1), FIELD(setValue2, getValue2),
               FIELD(setValue3, getValue3), FIELD(setValue4, getValue4), FIELD(setValue5, getValue5)),
        RECORD(FSCogoTraverseInC, FIELD(setPtId, getPtId), FIELD(setValue1, getValue1), FIELD(setValue2, getValue2),
               FIELD(setValue3, getValue3)),
        RECORD(FSCogoBrgBrgInC, FIELD(setPtId1, getPtId1), FIELD(setText2, getText2), FIELD(setValue1, getValue1),
               FIELD(setValue2, getValue2)),
        RECORD(FSCogoBrgDistInC, FIELD(setPtId1, getPtId1), FIELD(setText2, getText2), FIELD(setValue1, getValue1),
               FIELD(setValue2, getValue2)),
        RECORD(FSCogoDistDistInC, FIELD(setPtId1, getPtId1), FIELD(setText2, getText2),
               FIELD(setValue1, getValue1), FIELD(setValue2, getValue2)),
        RECORD(FSCogoLineLineInC, FIELD(setPtId1, getPtId1), FIELD(setText2, getText2), FIELD(setText3, getText3),
               FIELD(setText4, getText4)),
        RECORD(FSCogoDistOffsetInC, FIELD(setPtId1, getPtId1), FIELD(setText2, getText2),
               FIELD(setText3, getText3)),
        RECORD(FSCogoSetPtDistOffsetInC, FIELD(setPtId1, getPtId1), FIELD(setText2, getText2),
               FIELD(setValue1, getValue1), FIELD(setValue2, getValue2)),
        RECORD(FSCogoExtensionInC, FIELD(setPtId1, getPtId1), FIELD(setText2, getText2), FIELD(setText3, getText3),
               FIELD(setValue1, getValue1)),
        RECORD(FSReserved52C, SET_ONLY(setShort1), SET_ONLY(setShort2), SET_ONLY(setValue1), SET_ONLY(setValue2)),
        RECORD(FSReserved53C, SET_ONLY(setShort1), SET_ONLY(setShort2), SET_ONLY(setText1), SET_ONLY(setText2),
               SET_ONLY(setText3), SET_ONLY(setValue1), SET_ONLY(setValue2), SET_ONLY(setValue3)),
        RECORD(FSReserved54C, SET_ONLY(setShort1), SET_ONLY(setShort2), SET_ONLY(setText1), SET_ONLY(setValue1),
               SET_ONLY(setValue2)),
        RECORD(FSReserved55C, SET_ONLY(setShort1), SET_ONLY(setShort2), SET_ONLY(setValue1), SET_ONLY(setValue2)),
        RECORD(FSReserved56C, SET_ONLY(setShort1), SET_ONLY(setShort2), SET_ONLY(setText1), SET_ONLY(setText2),
               SET_ONLY(setText3), SET_ONLY(setValue1), SET_ONLY(setValue2), SET_ONLY(setValue3)),
        RECORD(FSReserved57C, SET_ONLY(setShort1), SET_ONLY(setShort2), SET_ONLY(setText1), SET_ONLY(setValue1),
               SET_ONLY(setValue2)),
        RECORD(FSReserved58C, SET_ONLY(setShort1), SET_ONLY(setShort2), SET_ONLY(setValue1), SET_ONLY(setValue2)),
        RECORD(FSReserved59C, SET_ONLY(setShort1), SET_ONLY(setShort2), SET_ONLY(setText1), SET_ONLY(setText2),
               SET_ONLY(setText3), SET_ONLY(setValue1), SET_ONLY(setValue2), SET_ONLY(setValue3)),
        RECORD(FSReserved60C, SET_ONLY(setShort1), SET_ONLY(setShort2), SET_ONLY(setText1), SET_ONLY(setValue1),
               SET_ONLY(setValue2)),
        RECORD(FSHgtPointC, FIELD(setPtId, getPtId), FIELD(setText1, getText2), FIELD(setText2, getText3),
               FIELD(setEast, getEast), FIELD(setNorth, getNorth), FIELD(setHeight, getHeight)),
        RECORD(FSHgtResultC, FIELD(setValue1, getValue1), FIELD(setValue2, getValue2)),
        RECORD(FSHgtResidualC, FIELD(setValue1, getValue1), FIELD(setValue2, getValue2), FIELD(setPtId, getPtId)),
        RECORD(FSHiddenPointTargetC, FIELD(setPtId, getPtId), FIELD(setText2, getText2), FIELD(setEast, getEast),
               FIELD(setNorth, getNorth), FIELD(setHeight, getHeight)),
        RECORD(FSRoadElementC, FIELD(setPtId, getPtId), FIELD(setElementType, getValue5), FIELD(setEast, getEast),
               FIELD(setNorth, getNorth), FIELD(setRadius, getValue3), FIELD(setValue4, getValue4)),
        RECORD(FSRoadStakeoutResultC, FIELD(setPtId, getPtId), FIELD(setText, getText), FIELD(setValue1, getValue1),
               FIELD(setValue2, getValue2), FIELD(setValue3, getValue3)),
        RECORD(FSRoadCrossResultC, FIELD(setPtId, getPtId), FIELD(setValue, getValue)),
        RECORD(FSTrvInformationC, FIELD(setStartAzimuth, getStartAzimuth), FIELD(setTol2X, getTol2X),
               FIELD(setTolVCycles, getTolVCycles), FIELD(setTolRound, getTolRound), FIELD(setTol2C, getTol2C),
               FIELD(setTolCycles, getTolCycles), FIELD(setTrvNo, getTrvNo), FIELD(setTrvId, getTrvId),
               FIELD(setOperator, getOperator), FIELD(setFstStnPt, getFstStnPt), FIELD(setBkSgtPt, getBkSgtPt),
               FIELD(setFstStnCrdValid, isFstStnCrdValid), FIELD(setBkSgtCrdValid, isBkSgtCrdValid),
               FIELD(setNumCycles, getNumCycles)),
        RECORD(FSTrvClosureResultC, FIELD(setEndAzimuth, getEndAzimuth), FIELD(setTotalLength, getTotalLength),
               FIELD(setAziMisCl, getAziMisCl), FIELD(setLinearMisCl, getLinearMisCl),
               FIELD(setMisClE, getMisClE), FIELD(setMisClN, getMisClN), FIELD(setThirdMisCl, getThirdMisCl),
               FIELD(setTrvNo, getTrvNo), FIELD(setTrvId, getTrvId), FIELD(setOperator, getOperator),
               FIELD(setFnlStnPt, getFnlStnPt), FIELD(setForeSgtPt, getForeSgtPt),
               FIELD(setFnlStnCrdValid, isFnlStnCrdValid), FIELD(setForeSgtCrdValid, isForeSgtCrdValid),
               FIELD(setNumStations, getNumStations), FIELD(setLinearRatio, getLinearRatio),
               FIELD(setThirdRatio, getThirdRatio)),
        RECORD(FSTrvStationInfoC,
               fldtest::custom<R>(
                   "target table",
                   [](R& r, int i_nSeed) {
                       // Starts from an empty table, so that the loop adds exactly MAX_TARGETS
                       // ids. This entry comes first in its record's list, so the fields set after
                       // it are not touched by the clear.
                       r.clear();
                       for (int i = 0; i < R::MAX_TARGETS; ++i) {
                           // Steps of 10 keep the ids apart: seed 1 gives the sample texts for 1,
                           // 11, 21 and so on, and a target read back from the wrong slot shows.
                           r.addTgId(fldtest::sampleText(i_nSeed + 10 * i).c_str());
                       }
                   },
                   [](const R& r, int i_nSeed) {
                       EXPECT_EQ(R::MAX_TARGETS, r.getTgNum());
                       for (int i = 0; i < R::MAX_TARGETS; ++i) {
                           EXPECT_EQ(fldtest::sampleText(i_nSeed + 10 * i), r.getTgId()[i]);
                       }
                   }),
               FIELD(setTrvNo, getTrvNo), FIELD(setStnNo, getStnNo), FIELD(setStnId, getStnId),
               FIELD(setStnText, getStnText), FIELD(setBkSgtId, getBkSgtId), FIELD(setForeSgtId, getForeSgtId),
               FIELD(setStnEast, getStnEast), FIELD(setStnNorth, getStnNorth), FIELD(setStnHeight, getStnHeight),
               FIELD(setInstrHeight, getInstrHeight)),
        RECORD(FSTrvMeasC, FIELD(setHz, getHz), FIELD(setV, getV), FIELD(setHorizDist, getHorizDist),
               FIELD(setSlopeDist, getSlopeDist), FIELD(setIsDifference, getIsDifference),
               FIELD(setMeasType, getMeasType), FIELD(setTrvNo, getTrvNo), FIELD(setStnNo, getStnNo),
               FIELD(setTgNo, getTgNo), FIELD(setCycleNo, getCycleNo), FIELD(setFace, getFace),
               FIELD(setPtId, getPtId), FIELD(setReflectorHeight, getReflectorHeight), FIELD(setEast, getEast),
               FIELD(setNorth, getNorth), FIELD(setHeight, getHeight)),
        RECORD(FSTrvSideShotMeasC, FIELD(setHz, getHz), FIELD(setV, getV), FIELD(setHorizDist, getHorizDist),
               FIELD(setSlopeDist, getSlopeDist), FIELD(setIsDifference, getIsDifference),
               FIELD(setMeasType, getMeasType), FIELD(setTrvNo, getTrvNo), FIELD(setStnNo, getStnNo),
               FIELD(setShotNo, getShotNo), FIELD(setPtId, getPtId), FIELD(setReflectorHeight, getReflectorHeight),
               FIELD(setEast, getEast), FIELD(setNorth, getNorth), FIELD(setHeight, getHeight)),
    };
}

TEST_F(FactoryTest, EveryRecordTypeIsStoredAndReadBackWithAllItsFields)
{
    const std::vector<RecordCase> cases = everyRecordType();
    // A class missing from the end of the list would put no other entry out of place, so the order
    // check below could not notice it; the fixed count does.
    ASSERT_EQ(72u, cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].m_name);
        // Entry 0 must have type 1 and entry 71 type 72. The check is fatal because a class left
        // out or added puts the ones behind it out of step too.
        ASSERT_EQ(i + 1, cases[i].m_nType) << "the catalogue is in type order";
        cases[i].m_run();
    }
    // Covers the whole loop: no store or restore may have tripped an assertion, even one whose
    // result looked right.
    EXPECT_EQ(0, plat::assertFailures());
}

// Stores raw record bytes, as a foreign or damaged file would hold them.
FSAddressC storeRaw(const std::vector<std::uint8_t>& i_bytes)
{
    // Going straight to the block manager lets a test store bytes that no record class would
    // produce.
    FSAddressC address;
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    const int length = static_cast<int>(i_bytes.size());
    // The order matters: allocateRecord fills in the address that writeRecord needs, and the short
    // circuit skips the write when the allocation fails.
    if (!pFBM->allocateRecord("RAW", FS_TAG_MEAS, length, address) ||
        !pFBM->writeRecord(address, i_bytes.data(), length)) {
        return FSAddressC();
    }
    return address;
}

TEST_F(FactoryTest, MakesNothingForTypeBytesOutsideTheCatalogue)
{
    // The catalogue runs from 1 to 72, so 0 and 73 are the nearest types outside, and 255 is the
    // largest a byte can hold.
    for (std::uint8_t type : {std::uint8_t{0}, std::uint8_t{73}, std::uint8_t{255}}) {
        const FSAddressC address = storeRaw({type, 1, 2, 3});
        // Without this check a failed store would go unnoticed, since an invalid address gives no
        // object either.
        ASSERT_TRUE(address.isValid());
        // Type 0 stands for no known type: the byte in flash may be 73 or 255, yet 0 is returned.
        EXPECT_EQ(0, FSItemC::getItemType(address));
        EXPECT_EQ(nullptr, FSRecordFactoryC::create(address)) << int(type);
    }
    // First a default address, then one built from numbers under which this test has stored no
    // record.
    EXPECT_EQ(nullptr, FSRecordFactoryC::create(FSAddressC()));
    EXPECT_EQ(nullptr, FSRecordFactoryC::create(FSAddressC(25, 0)));
}

TEST_F(FactoryTest, RecordThatCannotBeReadGivesNothingAndReturnsItsChunk)
{
    // A measurement cut short after its header.
    const FSAddressC address = storeRaw({FSItemC::FS_MEASUREMENT, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 'P'});
    // The type byte is a known one, so the refusal comes from the fields that cannot be read and
    // not from the choice of class.
    EXPECT_EQ(nullptr, FSRecordFactoryC::create(address));
    // The object must have been destroyed after the failed read: a chunk left behind would make
    // this 1, and eight such records would use up the pool. The test itself holds no record object
    // here, which is what makes 0 the right count.
    EXPECT_EQ(0u, FSItemC::s_pool.getManager()->getUsed());
}

TEST_F(FactoryTest, NinthObjectIsRefusedWhileEightAreAlive)
{
    const FSAddressC address = fldtest::storeMeasurement("J", "P1");
    // Holding the objects keeps their chunks in use; dropping them at once would let the same
    // chunk serve again and again.
    std::vector<std::unique_ptr<FSItemC>> live;
    for (int i = 0; i < FSItemC::NOF_POOL_CHUNKS; ++i) {
        live.emplace_back(FSRecordFactoryC::create(address));
        ASSERT_NE(nullptr, live.back());
    }
    // A full pool gives null, and no exception reaches the caller.
    EXPECT_EQ(nullptr, FSRecordFactoryC::create(address));
    // Destroys the last object and so frees one chunk, which is enough for the next create.
    live.pop_back();
    std::unique_ptr<FSItemC> pAgain(FSRecordFactoryC::create(address));
    EXPECT_NE(nullptr, pAgain);
}

} // namespace
