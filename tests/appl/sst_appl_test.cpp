// Set station on the whole road, from the simulator's UI package: started
// as a program's set-up starts it, the station point taken through the point
// search, the instrument height typed or left to a height transfer, and what
// the confirmation commits: the system values, the current code and the
// station record, in this order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "appl/com/com_sysval.h"
#include "appl/com/cse_data.h"
#include "appl/hgt/hgt_appl.h"
#include "appl/hgt/hgt_dres.h"
#include "appl/pse/pse_list.h"
#include "appl/pse/ptsrch.h"
#include "appl/sst/sst_appl.h"
#include "appl/com/com_msg.h"
#include "box_fixture.h"
#include "fld/record_helpers.h"
#include "lib_fld/blockman.h"
#include "lib_fld/fs_code.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/yantel.h"
#include "quarlo/splsimul.h"

namespace {

using boxtest::BoxesTest;

constexpr double U = HUGE_VAL;
constexpr const char* JOB = "J1";
// The fourth softkey: while a text is edited it switches letters and digits.
constexpr std::uint16_t OS_KEY_F4_ = 17;

class SetStationTest : public BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        FSJobInfoC job;
        job.setJobName(JOB);
        ASSERT_TRUE(job.store());
        setText(913, JOB);
        setText(912, "P1");
        setText(71, "OLD");
        setText(41, "");
        boxtest::setStatus(76, 0);
        setDouble(84, 1.0);
        setDouble(85, 2.0);
        setDouble(86, 3.0);
        setDouble(87, 1.8);
        setDouble(88, 1.3);
        storeFixedPoint("P1", 100, 200, 50, "KP");
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        BoxesTest::TearDown();
        FSStorageC::shutDown();
    }

    static void setText(std::uint16_t i_id, const char* i_pText) { ASSERT_EQ(RC_OK, SPL_SetSysString(i_id, i_pText)); }
    static std::string text(std::uint16_t i_id)
    {
        char buffer[32] = {};
        EXPECT_EQ(RC_OK, SPL_GetSysString(i_id, buffer));
        return buffer;
    }
    static void setDouble(std::uint16_t i_id, double i_value) { ASSERT_EQ(RC_OK, olmetSetSysDouble(i_id, i_value, 0)); }
    static double value(std::uint16_t i_id)
    {
        double display = 0;
        double value = 0;
        olmetGetSysDouble(i_id, 22, &display, &value);
        return value;
    }
    static void storeFixedPoint(const char* i_pId, double i_e, double i_n, double i_h, const char* i_pCode = "")
    {
        FSFixedPointC point;
        point.setJobName(JOB);
        point.setPtId(i_pId);
        point.setCode(i_pCode);
        point.setEast(i_e);
        point.setNorth(i_n);
        point.setHeight(i_h);
        ASSERT_TRUE(point.store());
    }
    // The types of the job's records after its header, in storing order.
    static std::vector<int> jobRecordTypes()
    {
        std::vector<int> types;
        FSJobItemIteratorC iter;
        iter.setWrap(false);
        iter.init(JOB);
        for (bool bMore = iter.total() > 0; bMore; bMore = iter.next()) {
            types.push_back(FSItemC::getItemType(iter.current()));
        }
        return types;
    }
    static int nofAppls() { return YantelC::getInstance()->getNofAppls(); }

    // As a program's set-up starts it.
    void startSetStation(char i_callerId = 'd')
    {
        show([i_callerId](CommandC*& io_rpCmd) {
            auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            pCmd->setAppl(new SetStationApplC(i_callerId), ApplCmdC::MD_START);
            io_rpCmd = pCmd;
            return 0;
        });
        ASSERT_EQ(SstPtIdEntryDlgC::DIALOG_ID, shownId());
    }
    // Searches the id of field 3001 and chooses the given row of the list
    // by its keys.
    void choosePoint(const char* i_pExpected = "P1", int i_row = 1)
    {
        press(OS_KEY_F1);
        ASSERT_EQ(PtSrchC::DLG_LIST, shownId()) << i_pExpected;
        const auto* const pSearch = dynamic_cast<PtSrchC*>(YantelC::getInstance()->getActiveAppl());
        ASSERT_NE(nullptr, pSearch);
        const auto* const pList = dynamic_cast<const PtSrch1DlgC*>(pSearch->getActiveDlg());
        ASSERT_NE(nullptr, pList);
        for (int n = 1; n < i_row; ++n) {
            press(OS_KEY_DOWN);
        }
        ASSERT_EQ(i_row, pList->getCurrentRow());
        EXPECT_EQ(0U, shownText(PtSrch1DlgC::DIALOG_ID + i_row).rfind(i_pExpected, 0))
            << shownText(PtSrch1DlgC::DIALOG_ID + i_row);
        press(OS_KEY_ENTER);
    }
    // "P1" typed into field 3001 over what it offers: the digit first, then
    // back before it, a blank inserted and turned into the letter on the
    // keypad's letter mode (one tap of 6 is P; the tap is final once its
    // window has run out).
    void typeP1()
    {
        ASSERT_EQ(SstPtIdEntryDlgC::DIALOG_ID, shownId());
        for (const std::uint16_t key : {osDigit(1), OS_KEY_LEFT, OS_KEY_LEFT, OS_KEY_F1, OS_KEY_F4_, osDigit(6)}) {
            press(key);
        }
        advance(900);
        // Back to digits: the keypad keeps its mode for the next edit.
        press(OS_KEY_F4_);
        press(OS_KEY_ENTER);
        ASSERT_EQ(SstPtIdEntryDlgC::DIALOG_ID, shownId());
        EXPECT_EQ("P1", shownText(SstPtIdEntryDlgC::ADG_POINT_ID));
    }
    // Typed over the height the dialog offers.
    void typeHeight155()
    {
        ASSERT_EQ(SstHiEntryDlgC::DIALOG_ID, shownId());
        for (const std::uint16_t key : {osDigit(1), OS_KEY_POINT, osDigit(5), osDigit(5)}) {
            press(key);
        }
        press(OS_KEY_ENTER);
        ASSERT_EQ(SstHiEntryDlgC::DIALOG_ID, shownId());
        EXPECT_NE(std::string::npos, shownText(SstHiEntryDlgC::ADG_INSTRUMENT_HEIGHT).find("1.55"));
    }
    // The whole road from the start to the confirmation's close.
    void setStationP1() { setStationP1Road("P1"); }
    void setStationP1Road(const char* i_pId)
    {
        startSetStation();
        choosePoint(i_pId);
        typeHeight155();
        press(OS_KEY_F2);
        ASSERT_EQ(SstConfirmMsgBoxC::DIALOG_ID, shownId());
        advance(SstConfirmMsgBoxC::TIMEOUT_MS);
        ASSERT_EQ(1, nofAppls());
    }
};

TEST_F(SetStationTest, TheConfirmationCommitsTheChosenPointAndTheTypedHeight)
{
    setText(912, "OLD");
    startSetStation();
    typeP1();
    choosePoint();
    ASSERT_EQ(SstHiEntryDlgC::DIALOG_ID, shownId());
    EXPECT_NE(std::string::npos, shownText(SstHiEntryDlgC::ADG_INSTRUMENT_HEIGHT).find("1.300")) << "88 offered";
    typeHeight155();
    press(OS_KEY_F2);
    ASSERT_EQ(SstConfirmMsgBoxC::DIALOG_ID, shownId());
    advance(SstConfirmMsgBoxC::TIMEOUT_MS - 1);
    EXPECT_EQ(SstConfirmMsgBoxC::DIALOG_ID, shownId());
    EXPECT_EQ(1.0, value(84)) << "nothing written before the box closes";
    EXPECT_EQ((std::vector<int>{FSItemC::FS_JOB_INFO}), jobRecordTypes());
    advance(1);
    EXPECT_EQ(1, nofAppls()) << "set station has ended";
    EXPECT_EQ("P1", text(912)) << "the typed id";
    EXPECT_EQ("KP", text(71));
    EXPECT_EQ(100.0, value(84));
    EXPECT_EQ(200.0, value(85));
    EXPECT_EQ(50.0, value(86));
    EXPECT_NEAR(1.55, value(88), 1e-9);
    EXPECT_EQ(1.8, value(87));

    // The fixed point lives in its own file: the measurement file holds the
    // station record alone.
    FSJobItemIteratorC stations;
    stations.addTypeFilter(FSItemC::FS_STATION);
    stations.init(JOB);
    ASSERT_EQ(1, stations.total());
    FSStationC station;
    ASSERT_TRUE(station.restore(stations.current()));
    EXPECT_STREQ("P1", station.getPtId());
    EXPECT_STREQ("KP", station.getCode());
    EXPECT_EQ(100.0, station.getEast());
    EXPECT_EQ(50.0, station.getHeight());
    EXPECT_NEAR(1.55, station.getInstrHeight(), 1e-9);
    EXPECT_EQ('d', station.getApplicationId());
    EXPECT_EQ('f', station.getSubApplicationId());
}

TEST_F(SetStationTest, TheCurrentCodeIsRecordedAndItsAttributesShared)
{
    FSCodeListEntryC entry;
    entry.setCode("WALL");
    entry.setAttributeName(0, "HEIGHT");
    entry.setAttributeName(1, "COLOUR");
    entry.setAttributeType(0, 2);
    ASSERT_TRUE(entry.store());
    setText(41, "wall");
    setText(42, "2.5");
    setText(43, "RED");
    getCodingData()->setCodePending(true);

    setStationP1();
    EXPECT_TRUE(getCodingData()->isCodePending()) << "the next REC still records it with its point";
    setStationP1();
    const std::vector<int> types = jobRecordTypes();
    const std::vector<int> expected = {FSItemC::FS_ATTRIBUTES, FSItemC::FS_FREE_CODE, FSItemC::FS_STATION,
                                       FSItemC::FS_FREE_CODE, FSItemC::FS_STATION};
    EXPECT_EQ(expected, std::vector<int>(types.end() - 5, types.end()));

    FSJobItemIteratorC iter;
    iter.addTypeFilter(FSItemC::FS_ATTRIBUTES);
    iter.addTypeFilter(FSItemC::FS_FREE_CODE);
    iter.setWrap(false);
    iter.init(JOB);
    ASSERT_EQ(3, iter.total());
    FSCodeAttributesC attributes;
    ASSERT_TRUE(attributes.restore(iter.current()));
    EXPECT_STREQ("HEIGHT", attributes.getAttrib(0));
    EXPECT_STREQ("COLOUR", attributes.getAttrib(1));
    const FSAddressC attributesAddress = iter.current();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(iter.next());
        FSCodeC code;
        ASSERT_TRUE(code.restore(iter.current()));
        EXPECT_STREQ("wall", code.getCode());
        EXPECT_STREQ("RED", code.getAttrib(1));
        EXPECT_EQ(2, code.getAttribType(0));
        EXPECT_TRUE(code.getAttributesRecId() == attributesAddress) << "run " << i;
    }
}

// String 41 keeps the last code after the REC that recorded it, and after
// its record was deleted: a code that is not pending is no code of the
// station's.
TEST_F(SetStationTest, ACodeThatIsNotPendingIsNotRecordedAgain)
{
    FSCodeListEntryC entry;
    entry.setCode("WALL");
    ASSERT_TRUE(entry.store());
    setText(41, "WALL");
    getCodingData()->setCodePending(false);
    setStationP1();
    const std::vector<int> types = jobRecordTypes();
    EXPECT_EQ(0, std::count(types.begin(), types.end(), FSItemC::FS_FREE_CODE));
    EXPECT_EQ(0, std::count(types.begin(), types.end(), FSItemC::FS_ATTRIBUTES));
    EXPECT_EQ(FSItemC::FS_STATION, types.back());
    EXPECT_FALSE(getCodingData()->isCodePending());
}

// A newer code record that cannot be read is passed by on the walk: the
// older record of the code still lends its attributes, and the code is
// recorded.
TEST_F(SetStationTest, AnUnreadableCodeRecordOnTheWayDoesNotStopTheCode)
{
    FSCodeListEntryC entry;
    entry.setCode("WALL");
    entry.setAttributeName(0, "HEIGHT");
    ASSERT_TRUE(entry.store());
    setText(41, "WALL");
    getCodingData()->setCodePending(true);
    setStationP1();

    FSCodeC other;
    other.setJobName(JOB);
    other.setCode("TREE");
    ASSERT_TRUE(other.store());
    // Its texts lose their ends, so it no longer restores.
    const std::uint8_t* pData = nullptr;
    int length = 0;
    ASSERT_TRUE(FlashBlockManagerC::get()->getRecord(other.getRecId(), pData, length));
    std::fill(const_cast<std::uint8_t*>(pData) + 1, const_cast<std::uint8_t*>(pData) + length, 'X');
    FSCodeC unreadable;
    ASSERT_FALSE(unreadable.restore(other.getRecId()));
    plat::resetAssertFailures();

    setStationP1();
    EXPECT_EQ(1, plat::assertFailures()) << "the reader reports the record once: " << m_debug.text();
    plat::resetAssertFailures();
    const std::vector<int> types = jobRecordTypes();
    const std::vector<int> expected = {FSItemC::FS_ATTRIBUTES, FSItemC::FS_FREE_CODE, FSItemC::FS_STATION,
                                       FSItemC::FS_FREE_CODE, FSItemC::FS_FREE_CODE, FSItemC::FS_STATION};
    ASSERT_EQ(expected, std::vector<int>(types.end() - 6, types.end()));
    FSJobItemIteratorC iter;
    iter.addTypeFilter(FSItemC::FS_ATTRIBUTES);
    iter.setWrap(false);
    iter.init(JOB);
    ASSERT_EQ(1, iter.total()) << "no second attributes record";
    const FSAddressC attributesAddress = iter.current();
    FSJobItemIteratorC codes;
    codes.addTypeFilter(FSItemC::FS_FREE_CODE);
    codes.setWrap(false);
    codes.init(JOB);
    codes.start(true);
    FSCodeC newest;
    ASSERT_TRUE(newest.restore(codes.current()));
    EXPECT_STREQ("WALL", newest.getCode());
    EXPECT_TRUE(newest.getAttributesRecId() == attributesAddress);
}

TEST_F(SetStationTest, APointWithoutPositionIsRefusedAndOneWithoutHeightTaken)
{
    storeFixedPoint("HONLY", U, U, 12.0);
    storeFixedPoint("NOH", 10, 20, U);
    setText(912, "HONLY");
    startSetStation();
    choosePoint("HONLY");
    EXPECT_EQ(SstPtIdEntryDlgC::DIALOG_ID, shownId()) << "the point-id dialog again";
    press(OS_KEY_ESC);
    EXPECT_EQ(1, nofAppls());
    EXPECT_EQ(1.0, value(84));
    EXPECT_EQ("HONLY", text(912)) << "as set before";

    setText(912, "NOH");
    startSetStation();
    choosePoint("NOH");
    typeHeight155();
    press(OS_KEY_F2);
    advance(SstConfirmMsgBoxC::TIMEOUT_MS);
    EXPECT_EQ(10.0, value(84));
    EXPECT_EQ(U, value(86));
    EXPECT_EQ("", text(71));
}

TEST_F(SetStationTest, AMeasuredPointGivesAStationWithoutCode)
{
    // A measurement 50 m due north of the station (100, 200, 10).
    fldtest::storeStation(JOB, "S1", 100, 200, 10, 0);
    fldtest::storeCorrections(JOB);
    fldtest::storeOrientation(JOB, true);
    FSMeasurementC measurement;
    measurement.setJobName(JOB);
    measurement.setPtId("M1");
    measurement.setApplicationId('d');
    measurement.setHz(0.0);
    measurement.setV(simtest::PI / 2);
    measurement.setSlopeDist(50.0);
    measurement.setReflectorHeight(0.0);
    measurement.setIsDistanceAvailable(true);
    ASSERT_TRUE(measurement.store());
    setText(912, "M1");
    setStationP1Road("M1");
    EXPECT_EQ("M1", text(912));
    EXPECT_EQ("", text(71));
    EXPECT_NEAR(100.0, value(84), 1e-6);
    EXPECT_NEAR(250.0, value(85), 1e-6);
}

TEST_F(SetStationTest, AStationRecordRefusedAtTheCommitLeavesTheValuesAndTheHeightPage)
{
    const double eastBefore = value(84);
    startSetStation();
    choosePoint();
    press(OS_KEY_F2);
    ASSERT_EQ(SstConfirmMsgBoxC::DIALOG_ID, shownId());
    // The job's file takes records until the memory is full.
    FSCodeAttributesC filler;
    filler.setJobName(JOB);
    for (int i = 0; i < 100000 && filler.store(); ++i) {
        filler = FSCodeAttributesC();
        filler.setJobName(JOB);
    }
    ASSERT_FALSE(filler.store());
    plat::resetAssertFailures();
    advance(SstConfirmMsgBoxC::TIMEOUT_MS);
    EXPECT_EQ(ErrMsg6040C::DIALOG_ID, shownId());
    EXPECT_EQ(eastBefore, value(84)) << "nothing put in force";
    press(OS_KEY_F1);
    EXPECT_EQ(SstHiEntryDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(2, nofAppls()) << "set station still runs";
    EXPECT_EQ(eastBefore, value(84));
    plat::resetAssertFailures();
}

TEST_F(SetStationTest, EscapeBeforeTheConfirmationChangesNothingButOnTheBoxStillCommits)
{
    startSetStation();
    choosePoint();
    ASSERT_EQ(SstHiEntryDlgC::DIALOG_ID, shownId());
    press(OS_KEY_ESC);
    EXPECT_EQ(1, nofAppls());
    EXPECT_EQ(1.0, value(84));
    EXPECT_EQ("OLD", text(71));
    EXPECT_EQ(std::vector<int>{FSItemC::FS_JOB_INFO}, jobRecordTypes());

    startSetStation();
    choosePoint();
    press(OS_KEY_F2);
    ASSERT_EQ(SstConfirmMsgBoxC::DIALOG_ID, shownId());
    press(OS_KEY_ESC);
    EXPECT_EQ(1, nofAppls()) << "closed at once";
    EXPECT_EQ(100.0, value(84));
    EXPECT_NEAR(1.3, value(88), 1e-9) << "the height as it was offered";
}

TEST_F(SetStationTest, AHeightTransferEitherSetsTheStationOrBringsTheHeightBack)
{
    startSetStation();
    choosePoint();
    typeHeight155();
    press(OS_KEY_F3);
    ASSERT_EQ(3, nofAppls()) << "the height transfer on top";
    EXPECT_EQ(0.0, readTempNumber(HgtApplC::TMP_HEIGHT_STORED));
    press(OS_KEY_ESC);
    ASSERT_EQ(SstHiEntryDlgC::DIALOG_ID, shownId()) << "no new height: the height dialog again";
    EXPECT_NE(std::string::npos, shownText(SstHiEntryDlgC::ADG_INSTRUMENT_HEIGHT).find("1.55"));

    press(OS_KEY_F3);
    ASSERT_EQ(3, nofAppls());
    // The transfer works with the station being set, P1 with the typed
    // instrument height, not with the station in force.
    auto* const pHgt = dynamic_cast<HgtApplC*>(YantelC::getInstance()->getActiveAppl());
    ASSERT_NE(nullptr, pHgt);
    HgtDataC& data = *pHgt->getHgtData();
    EXPECT_EQ(WStringC("P1"), data.m_stationId);
    EXPECT_EQ(100.0, data.m_stationEast);
    EXPECT_EQ(200.0, data.m_stationNorth);
    EXPECT_EQ(50.0, data.m_stationHeight);
    EXPECT_NEAR(1.55, data.m_procResult.getInstrumentHeight(), 1e-9);
    EXPECT_EQ((std::vector<int>{FSItemC::FS_JOB_INFO}), jobRecordTypes()) << "no station record of the one in force";
    // What the result dialog does on storing, with an instrument height
    // corrected in the transfer's station dialog.
    data.m_procResult.setInstrumentHeight(1.62);
    // The reflector height typed on the transfer's target page, which puts
    // it in force at once.
    setDouble(87, 2.05);
    ASSERT_TRUE(HgtResultDlgC::storeStationHeight(data, 48.25, data.m_stationId));
    EXPECT_EQ(3.0, value(86)) << "the station in force is untouched";
    EXPECT_EQ("P1", text(912));
    EXPECT_EQ((std::vector<int>{FSItemC::FS_JOB_INFO}), jobRecordTypes());
    press(OS_KEY_ESC);
    ASSERT_EQ(SstConfirmMsgBoxC::DIALOG_ID, shownId()) << "straight to the confirmation";
    advance(SstConfirmMsgBoxC::TIMEOUT_MS);
    EXPECT_EQ(1, nofAppls());
    EXPECT_EQ(100.0, value(84));
    EXPECT_EQ(48.25, value(86)) << "the transferred height is committed";
    EXPECT_NEAR(1.62, value(88), 1e-9) << "with the instrument height it was computed with";
    EXPECT_EQ(2.05, value(87)) << "the reflector height of the transfer's sights stays in force";
    FSJobItemIteratorC stations;
    stations.addTypeFilter(FSItemC::FS_STATION);
    stations.init(JOB);
    ASSERT_EQ(1, stations.total()) << "the one station record is set station's";
    FSStationC station;
    ASSERT_TRUE(station.restore(stations.current()));
    EXPECT_STREQ("P1", station.getPtId());
    EXPECT_EQ(48.25, station.getHeight());
    EXPECT_NEAR(1.62, station.getInstrHeight(), 1e-9);
}

TEST_F(SetStationTest, BackFromTheHeightReturnsToThePointWithItsId)
{
    storeFixedPoint("P2", 5, 6, 7);
    startSetStation();
    choosePoint();
    press(OS_KEY_F1);
    ASSERT_EQ(SstPtIdEntryDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("P1", shownText(SstPtIdEntryDlgC::ADG_POINT_ID));
    // A search that finds nothing shows the point dialog again.
    setText(912, "NONE");
    press(OS_KEY_ESC);
    EXPECT_EQ(1, nofAppls());
    startSetStation();
    press(OS_KEY_F1);
    press(OS_KEY_ESC);
    EXPECT_EQ(SstPtIdEntryDlgC::DIALOG_ID, shownId());
    press(OS_KEY_ESC);
    EXPECT_EQ(1, nofAppls());
}

} // namespace
