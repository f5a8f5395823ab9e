// Occupying stations on the running traverse with the simulator's UI
// package: the first station proposed from the traverse and stored, the
// next one proposed from the last, a stored station taken again unchanged
// or replaced under its id, and deleting the last station.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "appl/trv/trv_addtg.h"
#include "appl/trv/trv_appl.h"
#include "appl/trv/trv_glob.h"
#include "appl/trv/trv_menu.h"
#include "appl/trv/trv_occupy.h"
#include "appl/trv/trv_setting.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/widget.h"
#include "mmii/yantel.h"
#include "appl/com/com_msg.h"
#include "room_fixture.h"
#include "trv_fixture.h"

namespace {

using Occ = TrvOccupyStnDlgC;

constexpr std::uint16_t OS_KEY_F1 = 14;
constexpr std::uint16_t OS_KEY_F3 = 16;
constexpr std::uint16_t OS_KEY_F4 = 17;

const std::string EMPTY = "------";

class TrvOccupyTest : public trvtest::TrvMenuTest {
protected:
    void SetUp() override
    {
        TrvMenuTest::SetUp();
        // The traverse from A (1) with back sight B (2), by the settings.
        press(osDigit(1));
        ASSERT_EQ(TrvSettingDlgC::DIALOG_ID, shownId());
        press(OS_KEY_F4);
        type(TrvSettingDlgC::DIALOG_ID, TrvSettingDlgC::ADG_FST_STN, "1");
        type(TrvSettingDlgC::DIALOG_ID, TrvSettingDlgC::ADG_BKSGT, "2");
        press(OS_KEY_F4);
        ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
        ASSERT_TRUE(m_pGlob->m_bIsTrvDefined);
        // No station end puts the stations after the first in force here:
        // they stand on job points of their ids.
        storeFixedPoint("3", 1100.0, 1850.0, 53.0);
        storeFixedPoint("4", 1200.0, 1900.0, 54.0);
        storeFixedPoint("5", 1300.0, 1950.0, 55.0);
        storeFixedPoint("6", 1350.0, 1975.0, 55.5);
        storeFixedPoint("7", 1400.0, 2000.0, 56.0);
    }

    // As after the measuring sequence: the menu offers the next station only
    // once the last one is finished.
    void openOccupy()
    {
        m_pGlob->m_bIsStnFinished = true;
        press(osDigit(2));
        ASSERT_EQ(Occ::DIALOG_ID, shownId());
        m_observer.clear();
    }

    using TrvMenuTest::type;
    void type(AdgetC::IdT i_field, const char* i_pKeys) { type(Occ::DIALOG_ID, i_field, i_pKeys); }


    static std::string listText(AdgetC::IdT i_id)
    {
        auto* pList = dynamic_cast<SelectionListAdgC*>(MmiC::s_registry.lookUpAdg(i_id));
        const WStringC* pText = pList != nullptr ? pList->getEntryString(0) : nullptr;
        char acText[FSItemC::TEXT_SIZE] = {};
        return pText != nullptr && pText->getString(acText, sizeof acText) ? acText : "?";
    }

    // The live station records of the job, oldest first.
    std::vector<FSTrvStationInfoC> stations() const
    {
        std::vector<FSTrvStationInfoC> found;
        FSTrvStationInfoIteratorC it;
        it.start(m_job.c_str());
        for (int i = 0; i < it.total(); ++i, it.next()) {
            FSTrvStationInfoC stn;
            if (stn.restore(it.current()) && !stn.isLogDeleted()) {
                found.push_back(stn);
            }
        }
        return found;
    }

    // Fore sight and height typed, stored: the menu comes back. The station
    // then ends as its measuring would end it, with its fore sight reduced:
    // only then is the fore sight proposed as the next station.
    void occupy(const char* i_pForeSgt, const char* i_pHeight)
    {
        openOccupy();
        type(Occ::ADG_FORESGT_ID, i_pForeSgt);
        type(Occ::ADG_INSTR_HEIGHT, i_pHeight);
        press(OS_KEY_F4);
        ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
        FSTrvMeasC reduced;
        reduced.setJobName(m_job.c_str());
        reduced.setIsDifference(true);
        reduced.setMeasType(TrvMeasC::MEAS_STN_ADJ_RES);
        reduced.setTrvNo(m_pGlob->m_sCurrTrvNr);
        reduced.setStnNo(m_pGlob->m_sCurrStnNr);
        reduced.setTgNo(1);
        reduced.setPtId(i_pForeSgt);
        ASSERT_TRUE(reduced.store());
    }

};

TEST_F(TrvOccupyTest, TheFirstStationIsProposedFromTheTraverseAndNeedsAHeight)
{
    openOccupy();
    EXPECT_EQ("1", shownText(Occ::ADG_NEW_STN));
    EXPECT_EQ("1", shownText(Occ::ADG_STN_ID));
    EXPECT_EQ("2", shownText(Occ::ADG_BKSGT_ID));
    EXPECT_EQ(EMPTY, shownText(Occ::ADG_FORESGT_ID));
    EXPECT_EQ(0.0, m_pGlob->m_dstInstrHeight);

    type(Occ::ADG_FORESGT_ID, "3");
    m_observer.clear();
    press(OS_KEY_F4);
    EXPECT_EQ(13015, shownId());
    EXPECT_EQ(ALARM, beeps());
    advance(2000);
    settle();
    EXPECT_EQ(Occ::DIALOG_ID, shownId());
    EXPECT_EQ(Occ::ADG_INSTR_HEIGHT, focusedId());
    EXPECT_TRUE(stations().empty());

    type(Occ::ADG_INSTR_HEIGHT, "1.55");
    press(OS_KEY_F4);
    ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(12428, focusedId());
    const std::vector<FSTrvStationInfoC> stored = stations();
    ASSERT_EQ(1u, stored.size());
    const FSTrvStationInfoC& stn = stored[0];
    EXPECT_EQ(0, stn.getTrvNo());
    EXPECT_EQ(0, stn.getStnNo());
    EXPECT_STREQ("1", stn.getStnId());
    EXPECT_STREQ("2", stn.getBkSgtId());
    EXPECT_STREQ("3", stn.getForeSgtId());
    ASSERT_EQ(2, stn.getTgNum());
    EXPECT_STREQ("2", stn.getTgId()[0]);
    EXPECT_STREQ("3", stn.getTgId()[1]);
    EXPECT_DOUBLE_EQ(1.55, stn.getInstrHeight());
    EXPECT_DOUBLE_EQ(1000.0, stn.getStnEast());
    EXPECT_DOUBLE_EQ(1800.0, stn.getStnNorth());
    EXPECT_DOUBLE_EQ(52.0, stn.getStnHeight());
    EXPECT_EQ('|', stn.getApplicationId());
    EXPECT_DOUBLE_EQ(1.55, boxtest::sysValue(88));
    EXPECT_TRUE(m_pGlob->m_bIsStnOccupied);
    EXPECT_FALSE(m_pGlob->m_bIsStnFinished);
    EXPECT_TRUE(m_pGlob->m_recIdCurrStn == stn.getRecId());
    EXPECT_EQ(0, plat::assertFailures());
}

TEST_F(TrvOccupyTest, AStationTheJobCannotTakeIsRefusedAndNothingIsOccupied)
{
    openOccupy();
    type(Occ::ADG_FORESGT_ID, "3");
    type(Occ::ADG_INSTR_HEIGHT, "1.55");
    roomtest::leaveRoom(m_job.c_str(), 0);
    const int before = roomtest::storedRecords(m_job.c_str());
    press(OS_KEY_F4);
    EXPECT_EQ(ErrMsg6040C::DIALOG_ID, shownId());
    EXPECT_EQ(ALARM, beeps()) << "the box's own alarm and nothing else";
    press(OS_KEY_F1);
    EXPECT_EQ(before, roomtest::storedRecords(m_job.c_str()));
    EXPECT_TRUE(stations().empty());
    EXPECT_FALSE(m_pGlob->m_bIsStnOccupied);
    EXPECT_FALSE(m_pGlob->m_recIdCurrStn.isValid());

    // Back on the menu as after any store that failed.
    ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());

    roomtest::makeRoom();
    openOccupy();
    type(Occ::ADG_FORESGT_ID, "3");
    type(Occ::ADG_INSTR_HEIGHT, "1.55");
    press(OS_KEY_F4);
    ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    const std::vector<FSTrvStationInfoC> stored = stations();
    ASSERT_EQ(1u, stored.size());
    EXPECT_EQ(0, stored[0].getStnNo());
    EXPECT_STREQ("3", stored[0].getForeSgtId());
    EXPECT_TRUE(m_pGlob->m_bIsStnOccupied);
    EXPECT_TRUE(m_pGlob->m_recIdCurrStn == stored[0].getRecId());
    EXPECT_EQ(0, plat::assertFailures());
}

TEST_F(TrvOccupyTest, TheNextStationFollowsTheLastAndStoredIdsKeepTheirNumber)
{
    occupy("3", "1.55");

    // Proposed: the last fore sight as station, the last station as back sight.
    openOccupy();
    EXPECT_EQ("3", shownText(Occ::ADG_NEW_STN));
    EXPECT_EQ("3", shownText(Occ::ADG_STN_ID));
    EXPECT_EQ("1", shownText(Occ::ADG_BKSGT_ID));
    EXPECT_EQ(EMPTY, shownText(Occ::ADG_FORESGT_ID));
    EXPECT_EQ(0.0, m_pGlob->m_dstInstrHeight);
    type(Occ::ADG_FORESGT_ID, "4");
    type(Occ::ADG_INSTR_HEIGHT, "1.6");
    press(OS_KEY_F4);
    ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    std::vector<FSTrvStationInfoC> stored = stations();
    ASSERT_EQ(2u, stored.size());
    EXPECT_EQ(1, stored[1].getStnNo());
    EXPECT_STREQ("3", stored[1].getStnId());
    EXPECT_STREQ("1", stored[1].getTgId()[0]);
    EXPECT_STREQ("4", stored[1].getTgId()[1]);
    EXPECT_EQ(1, m_pGlob->m_sCurrStnNr);

    // Station 0 selected on the second page and stored unchanged: nothing
    // stored, it becomes current.
    openOccupy();
    press(OS_KEY_PAGE);
    for (int i = 0; i < 4 && focusedId() != Occ::ADG_SEL_STN; ++i) {
        press(OS_KEY_UP);
    }
    ASSERT_EQ(Occ::ADG_SEL_STN, focusedId());
    press(OS_KEY_LEFT);
    EXPECT_EQ("1", listText(Occ::ADG_SEL_STN));
    EXPECT_EQ(0, m_pGlob->m_sCurrStnNr);
    press(OS_KEY_F4);
    ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(2u, stations().size());
    EXPECT_TRUE(m_pGlob->m_recIdCurrStn == stored[0].getRecId());
    EXPECT_EQ(0, m_pGlob->m_sCurrStnNr);

    // The new id 3 with another fore sight replaces station 1 under its
    // number, after the box that closes by itself.
    openOccupy();
    type(Occ::ADG_NEW_STN, "3");
    type(Occ::ADG_BKSGT_ID, "1");
    type(Occ::ADG_FORESGT_ID, "5");
    type(Occ::ADG_INSTR_HEIGHT, "2");
    press(OS_KEY_F4);
    EXPECT_EQ(12859, shownId());
    advance(799);
    settle();
    EXPECT_EQ(12859, shownId());
    advance(1);
    settle();
    ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    stored = stations();
    ASSERT_EQ(2u, stored.size());
    EXPECT_EQ(0, stored[0].getStnNo());
    EXPECT_EQ(1, stored[1].getStnNo());
    EXPECT_STREQ("3", stored[1].getStnId());
    EXPECT_STREQ("5", stored[1].getForeSgtId());
    EXPECT_TRUE(m_pGlob->m_recIdCurrStn == stored[1].getRecId());
    EXPECT_EQ(0, plat::assertFailures());
}

// A loop 1 - 3 - 4 - 1: the start point occupied again is the loop's
// closing station, numbered after the last; station 0 and its observations
// stay. Later, with two stations named 1, a typed id re-does the newest and
// a picked one is the record picked.
TEST_F(TrvOccupyTest, TheStartPointOccupiedAgainClosesTheLoopAsAStationOfItsOwn)
{
    occupy("3", "1.55");
    const FSAddressC start = stations().at(0).getRecId();
    const FSAddressC startObs = trvtest::storeMeas(0, 0, 0, 0, "2", TrvMeasC::MEAS_MEASURED_1, 0.0);
    ASSERT_TRUE(startObs.isValid());
    occupy("4", "1.6");
    occupy("1", "1.5");

    openOccupy();
    EXPECT_EQ("1", shownText(Occ::ADG_NEW_STN)) << "the program proposes the start point";
    EXPECT_EQ("4", shownText(Occ::ADG_BKSGT_ID));
    type(Occ::ADG_FORESGT_ID, "2");
    type(Occ::ADG_INSTR_HEIGHT, "1.52");
    press(OS_KEY_F4);
    ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId()) << "no station-exists box";
    std::vector<FSTrvStationInfoC> stored = stations();
    ASSERT_EQ(4u, stored.size());
    EXPECT_TRUE(stored[0].getRecId() == start);
    EXPECT_EQ(0, stored[0].getStnNo());
    EXPECT_STREQ("3", stored[0].getForeSgtId());
    EXPECT_EQ(3, stored[3].getStnNo());
    EXPECT_STREQ("1", stored[3].getStnId());
    EXPECT_STREQ("4", stored[3].getBkSgtId());
    EXPECT_STREQ("2", stored[3].getForeSgtId());
    EXPECT_DOUBLE_EQ(1000.0, stored[3].getStnEast()) << "the start point's coordinates";
    EXPECT_EQ(3, m_pGlob->m_sCurrStnNr);
    EXPECT_TRUE(m_pGlob->m_recIdCurrStn == stored[3].getRecId());
    FSTrvMeasC obs;
    ASSERT_TRUE(obs.restore(startObs));
    EXPECT_FALSE(obs.isLogDeleted());

    // The closing station typed again with another fore sight replaces the
    // closing station.
    openOccupy();
    type(Occ::ADG_NEW_STN, "1");
    type(Occ::ADG_BKSGT_ID, "4");
    type(Occ::ADG_FORESGT_ID, "5");
    type(Occ::ADG_INSTR_HEIGHT, "1.52");
    press(OS_KEY_F4);
    EXPECT_EQ(12859, shownId());
    advance(800);
    settle();
    ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    stored = stations();
    ASSERT_EQ(4u, stored.size());
    EXPECT_TRUE(stored[0].getRecId() == start);
    EXPECT_EQ(3, stored[3].getStnNo());
    EXPECT_STREQ("5", stored[3].getForeSgtId());

    // Station 0 picked from the list and changed replaces station 0.
    openOccupy();
    press(OS_KEY_PAGE);
    for (int i = 0; i < 4 && focusedId() != Occ::ADG_SEL_STN; ++i) {
        press(OS_KEY_UP);
    }
    ASSERT_EQ(Occ::ADG_SEL_STN, focusedId());
    for (int i = 0; i < 4 && m_pGlob->m_sCurrStnNr != 0; ++i) {
        press(OS_KEY_LEFT);
    }
    ASSERT_EQ(0, m_pGlob->m_sCurrStnNr);
    EXPECT_EQ("1", listText(Occ::ADG_SEL_STN));
    press(OS_KEY_PAGE);
    type(Occ::ADG_FORESGT_ID, "6");
    press(OS_KEY_F4);
    EXPECT_EQ(12859, shownId());
    advance(800);
    settle();
    ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    stored = stations();
    ASSERT_EQ(4u, stored.size());
    for (const FSTrvStationInfoC& stn : stored) {
        SCOPED_TRACE(stn.getStnNo());
        if (stn.getStnNo() == 0) {
            EXPECT_STREQ("6", stn.getForeSgtId());
        } else if (stn.getStnNo() == 3) {
            EXPECT_STREQ("5", stn.getForeSgtId());
        }
    }
    EXPECT_EQ(0, m_pGlob->m_sCurrStnNr);

    // Station 0 is now the newest record; the next new station still
    // follows the largest number.
    occupy("7", "1.5");
    stored = stations();
    ASSERT_EQ(5u, stored.size());
    EXPECT_STREQ("6", stored[4].getStnId());
    EXPECT_EQ(4, stored[4].getStnNo());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// A station that sights itself is a slip of the fingers (the previous
// station's id typed as the new one): storing or opening its targets must
// neither store it nor replace the stored station of that id. The surveyor
// then puts the entry right in the same dialog and the traverse goes on.
TEST_F(TrvOccupyTest, AStationThatSightsItselfIsRefusedAndNothingIsStoredOrReplaced)
{
    occupy("3", "1.55");
    occupy("4", "1.6");
    const std::vector<FSTrvStationInfoC> before = stations();
    ASSERT_EQ(2u, before.size());

    struct {
        const char* what;
        const char* newStn;
        const char* bkSgt;
        const char* foreSgt;
        std::uint16_t key;
    } const slips[] = {
        {"the previous station typed as the new one, stored", "3", "3", "4", OS_KEY_F4},
        {"the previous station typed as the new one, targets", "3", "3", "4", OS_KEY_F2},
        {"the first station typed again, stored", "1", "1", "4", OS_KEY_F4},
        {"the fore sight equal to the station, stored", "4", "3", "4", OS_KEY_F4},
        {"the fore sight equal to the station, targets", "4", "3", "4", OS_KEY_F2},
    };
    openOccupy();
    EXPECT_EQ("4", shownText(Occ::ADG_NEW_STN)) << "proposed";
    EXPECT_EQ("3", shownText(Occ::ADG_BKSGT_ID));
    for (const auto& slip : slips) {
        SCOPED_TRACE(slip.what);
        type(Occ::ADG_NEW_STN, slip.newStn);
        type(Occ::ADG_BKSGT_ID, slip.bkSgt);
        type(Occ::ADG_FORESGT_ID, slip.foreSgt);
        type(Occ::ADG_INSTR_HEIGHT, "1.5");
        m_observer.clear();
        press(slip.key);
        EXPECT_EQ(12760, shownId());
        EXPECT_EQ(ALARM, beeps());
        press(OS_KEY_F1);
        ASSERT_EQ(Occ::DIALOG_ID, shownId());
        EXPECT_NE(TraverseApplC::STATE_ADD_TG, m_pGlob->getApplState());
        const std::vector<FSTrvStationInfoC> after = stations();
        ASSERT_EQ(before.size(), after.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_TRUE(after[i].getRecId() == before[i].getRecId()) << "station " << i << " was replaced";
        }
    }

    // Put right in the same dialog, the next station follows as before.
    type(Occ::ADG_NEW_STN, "4");
    type(Occ::ADG_BKSGT_ID, "3");
    type(Occ::ADG_FORESGT_ID, "5");
    type(Occ::ADG_INSTR_HEIGHT, "1.5");
    press(OS_KEY_F4);
    ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    const std::vector<FSTrvStationInfoC> after = stations();
    ASSERT_EQ(3u, after.size());
    EXPECT_TRUE(after[0].getRecId() == before[0].getRecId());
    EXPECT_TRUE(after[1].getRecId() == before[1].getRecId());
    EXPECT_STREQ("4", after[2].getStnId());
    EXPECT_STREQ("3", after[2].getBkSgtId());
    EXPECT_STREQ("5", after[2].getForeSgtId());
    EXPECT_EQ(2, after[2].getStnNo());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(TrvOccupyTest, TheCurrentStationChangedIsReplacedAndTheNewRecordBecomesCurrent)
{
    occupy("3", "1.55");
    openOccupy();
    press(OS_KEY_PAGE);
    for (int i = 0; i < 4 && focusedId() != Occ::ADG_SEL_STN; ++i) {
        press(OS_KEY_UP);
    }
    ASSERT_EQ(Occ::ADG_SEL_STN, focusedId());
    press(OS_KEY_LEFT);
    const FSAddressC old = stations().at(0).getRecId();
    ASSERT_TRUE(m_pGlob->m_recIdCurrStn == old);
    press(OS_KEY_PAGE);
    type(Occ::ADG_FORESGT_ID, "5");
    press(OS_KEY_F4);
    EXPECT_EQ(12859, shownId());
    advance(800);
    settle();
    ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    const std::vector<FSTrvStationInfoC> stored = stations();
    ASSERT_EQ(1u, stored.size());
    EXPECT_EQ(0, stored[0].getStnNo());
    EXPECT_STREQ("5", stored[0].getForeSgtId());
    EXPECT_FALSE(stored[0].getRecId() == old);
    EXPECT_TRUE(m_pGlob->m_recIdCurrStn == stored[0].getRecId());
    EXPECT_STREQ("5", m_pGlob->m_fsCurrStn.getForeSgtId());
}

TEST_F(TrvOccupyTest, DeletingTheLastStationTakesTheObservationsAfterIt)
{
    occupy("3", "1.55");
    // Observations after the station, one of another traverse, and a side
    // shot that stays.
    FSTrvMeasC own;
    own.setJobName(m_job.c_str());
    own.setTrvNo(0);
    own.setPtId("2");
    ASSERT_TRUE(own.store());
    const FSAddressC meas0 = own.getRecId();
    FSTrvMeasC other;
    other.setJobName(m_job.c_str());
    other.setTrvNo(5);
    other.setPtId("9");
    ASSERT_TRUE(other.store());
    FSTrvSideShotMeasC side;
    side.setJobName(m_job.c_str());
    side.setTrvNo(0);
    side.setPtId("8");
    ASSERT_TRUE(side.store());
    ASSERT_TRUE(meas0.isValid());

    // Its second softkey deletes nothing, and the dialog stays.
    openOccupy();
    press(OS_KEY_F3);
    EXPECT_EQ(13010, shownId());
    press(OS_KEY_F2);
    EXPECT_EQ(Occ::DIALOG_ID, shownId());
    EXPECT_EQ(1u, stations().size());

    m_observer.clear();
    press(OS_KEY_F3);
    EXPECT_EQ(13010, shownId());
    const auto heard = m_observer.ofType(CObserver::NOTIFY_BEEP);
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(3500u, heard.back().value) << "the normal beep";
    press(OS_KEY_F1);
    EXPECT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    EXPECT_TRUE(stations().empty());
    for (const FSAddressC& address : {meas0, other.getRecId()}) {
        SCOPED_TRACE(address == meas0 ? "own traverse" : "other traverse");
        FSTrvMeasC meas;
        ASSERT_TRUE(meas.restore(address));
        EXPECT_TRUE(meas.isLogDeleted());
    }
    FSTrvSideShotMeasC kept;
    ASSERT_TRUE(kept.restore(side.getRecId()));
    EXPECT_FALSE(kept.isLogDeleted());
}

// The targets softkey opens the targets of the station being set up, and
// their confirmation hands back; both with the normal beep, which sounds
// as a second key click.
TEST_F(TrvOccupyTest, TheTargetsSoftkeyOpensTheStationsTargetsOnceItsSightsAreGiven)
{
    const auto normalBeepHeard = [this]() {
        const auto heard = m_observer.ofType(CObserver::NOTIFY_BEEP);
        return heard.size() == 2u && heard.back().value == 3500u && beeps().empty();
    };
    openOccupy();
    // No fore sight yet: refused.
    press(OS_KEY_F2);
    EXPECT_EQ(12760, shownId());
    EXPECT_EQ(ALARM, beeps());
    press(OS_KEY_F1);
    ASSERT_EQ(Occ::DIALOG_ID, shownId());

    type(Occ::ADG_FORESGT_ID, "3");
    type(Occ::ADG_INSTR_HEIGHT, "1.55");
    m_observer.clear();
    press(OS_KEY_F2);
    ASSERT_EQ(TrvAddTgDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(TraverseApplC::STATE_ADD_TG, m_pGlob->getApplState());
    EXPECT_TRUE(normalBeepHeard());
    EXPECT_EQ(TrvAddTgDlgC::ADG_NEW_TG, focusedId());
    EXPECT_EQ("2", listText(TrvAddTgDlgC::ADG_CURR_TG));
    const FSTrvStationInfoC::TgIdTableT& tgIds = m_pGlob->m_fsCurrStn.getTgId();
    ASSERT_EQ(2, m_pGlob->m_fsCurrStn.getTgNum());
    EXPECT_STREQ("2", tgIds[0]);
    EXPECT_STREQ("3", tgIds[1]);
    EXPECT_STREQ("1", m_pGlob->m_fsCurrStn.getStnId());

    // A third target does not fit a station whose sights differ.
    type(TrvAddTgDlgC::DIALOG_ID, TrvAddTgDlgC::ADG_NEW_TG, "7");
    m_observer.clear();
    press(OS_KEY_F2);
    EXPECT_EQ(12795, shownId());
    EXPECT_EQ(ALARM, beeps());
    press(OS_KEY_F1);
    ASSERT_EQ(TrvAddTgDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(2, m_pGlob->m_fsCurrStn.getTgNum());

    // Confirmed with the new-target field empty: the alarm for the empty
    // field, then back to the occupy dialog with the normal beep.
    m_observer.clear();
    press(OS_KEY_F4);
    EXPECT_EQ(Occ::DIALOG_ID, shownId());
    EXPECT_TRUE(m_pGlob->m_bIsTgSet);
    EXPECT_EQ(2, m_pGlob->m_fsCurrStn.getTgNum());
    const auto heard = m_observer.ofType(CObserver::NOTIFY_BEEP);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(3500u, heard.back().value);
    const auto alarms = beeps();
    ASSERT_GE(alarms.size(), ALARM.size());
    EXPECT_TRUE(std::equal(ALARM.begin(), ALARM.end(), alarms.begin()));
}

TEST(TrvOccupyStn, SameStationComparesWhatTheUserSeesUpToTheLastTarget)
{
    FSTrvStationInfoC stored;
    stored.clear();
    stored.setStnId("A");
    stored.setBkSgtId("B");
    stored.setForeSgtId("P1");
    stored.setInstrHeight(1.5);
    stored.insertTgId(0, "B");
    stored.insertTgId(1, "P1");
    struct {
        const char* what;
        void (*change)(FSTrvStationInfoC&);
        bool same;
    } const cases[] = {
        {"nothing", [](FSTrvStationInfoC&) {}, true},
        {"number and coordinates", [](FSTrvStationInfoC& s) { s.setStnNo(4); s.setStnEast(1.0); }, true},
        {"last target", [](FSTrvStationInfoC& s) { s.removeTgId(1); s.insertTgId(1, "P9"); }, false},
        {"target count", [](FSTrvStationInfoC& s) { s.insertTgId(2, "C"); }, false},
        {"height", [](FSTrvStationInfoC& s) { s.setInstrHeight(1.5000001); }, false},
        {"text", [](FSTrvStationInfoC& s) { s.setStnText("x"); }, false},
        {"back sight", [](FSTrvStationInfoC& s) { s.setBkSgtId("C"); }, false},
    };
    for (const auto& c : cases) {
        FSTrvStationInfoC curr = stored;
        c.change(curr);
        EXPECT_EQ(c.same, TrvOccupyStnDlgC::isSameStn(stored, curr)) << c.what;
    }
}

} // namespace

TEST_F(TrvOccupyTest, AStationWithNoPlaceIsRefusedAndTheDialogStays)
{
    occupy("3", "1.55");
    const std::vector<FSTrvStationInfoC> before = stations();
    ASSERT_EQ(1u, before.size());
    EXPECT_DOUBLE_EQ(1000.0, before[0].getStnEast()) << "the first station where the settings put it";

    // An id that is neither the station in force nor a point of the job.
    openOccupy();
    type(Occ::ADG_NEW_STN, "9");
    type(Occ::ADG_BKSGT_ID, "1");
    type(Occ::ADG_FORESGT_ID, "4");
    type(Occ::ADG_INSTR_HEIGHT, "1.5");
    m_observer.clear();
    press(OS_KEY_F4);
    EXPECT_EQ(12760, shownId());
    EXPECT_EQ(ALARM, beeps());
    press(OS_KEY_F1);
    ASSERT_EQ(Occ::DIALOG_ID, shownId());
    EXPECT_EQ(before.size(), stations().size()) << "nothing stored";

    // A job point is stored where the job has it.
    type(Occ::ADG_NEW_STN, "3");
    type(Occ::ADG_BKSGT_ID, "1");
    press(OS_KEY_F4);
    ASSERT_EQ(TrvMenuDlgC::DIALOG_ID, shownId());
    const std::vector<FSTrvStationInfoC> after = stations();
    ASSERT_EQ(2u, after.size());
    EXPECT_STREQ("3", after[1].getStnId());
    EXPECT_DOUBLE_EQ(1100.0, after[1].getStnEast());
    EXPECT_DOUBLE_EQ(1850.0, after[1].getStnNorth());
    EXPECT_DOUBLE_EQ(53.0, after[1].getStnHeight());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}
