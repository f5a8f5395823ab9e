// The coding dialogs on the whole road, in the coding test layout of the
// simulator's UI package (the code selection's, under its own id): a program's coding dialog whose code fields take
// typed texts, steps and quick codes, and whose attribute fields check what
// is entered against the code list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "appl/com/cse_cdlg.h"
#include "appl/com/cse_data.h"
#include "appl/com/cse_msg.h"
#include "appl/com/cse_quick.h"
#include "appl/cse/cse_appl.h"
#include "appl/cse/cse_seldlg.h"
#include "box_fixture.h"
#include "lib_fld/fs_code.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/registry.h"
#include "mmii/yantel.h"
#include "plat/debug.h"
#include "plat/utf16.h"
#include "quarlo/splsimul.h"

namespace {

// Drives a program's coding dialog by key presses and by lambdas run inside the program, then
// checks the coding data, the field texts, the boxes shown and the number of measure-and-record
// keys. The fixture starts CodingProgramC, whose activate() creates the dialog and publishes it in
// s_pDlg. act() stores a lambda in s_action and presses MENU, and the program's key handler runs
// it. The fixture and the program meet in s_pDlg, s_action and s_measureKeys, so the program has
// to be up before a test uses the dialog.
constexpr AdgetC::IdT L = 9080;
constexpr std::uint16_t OS_KEY_MENU = 62;

// A program's coding dialog in the code selection layout. The test types
// into a field by giving its text and sending the field's command, as the
// field does when its entry is accepted.
class ProbeCodingDlgC : public CodingDlgC {
public:
    ProbeCodingDlgC() : CodingDlgC(L, 'd', L, false) {}

    // The text goes into the field first, because handleCmd() gets a command that names only the
    // sender, not the text. The pointer pCmd holds after the handling goes out through io_rpCmd,
    // so the program returns it as the result of the MENU key.
    void enter(IdT i_offset, const char* i_pcText, CommandC*& io_rpCmd)
    {
        *fieldText(i_offset) = WStringC(i_pcText);
        // The sender is set on a clone, so the command that getFieldCmd() returns is not changed
        // by a test's entry.
        CommandC* pCmd = getFieldCmd()->clone();
        pCmd->setSender(MmiC::s_registry.lookUpAdg(static_cast<std::int16_t>(L + i_offset)));
        handleCmd(pCmd);
        io_rpCmd = pCmd;
    }
    std::string text(IdT i_offset)
    {
        const WStringC* pText = fieldText(i_offset);
        return plat::utf16ToUtf8(std::u16string(pText->getBuffer(), pText->getBuffer() + pText->length()));
    }
    // A field that is not registered gives false, so a true result also proves that the entry
    // field exists.
    bool isEntryReadOnly() const
    {
        const AdgetC* pAdg = MmiC::s_registry.lookUpAdg(static_cast<std::int16_t>(L + FIELD_CODE_ENTRY));
        return pAdg != nullptr && pAdg->isReadOnly();
    }
    using CodingDlgC::refreshFields;
};
// The probe adds methods but no data. A member added to it would have to pass this check at
// compile time.
static_assert(fitsDlgPool<ProbeCodingDlgC>());

// Set at the program's first activation, kept while the page is off the screen, and null again
// once the program is destroyed.
ProbeCodingDlgC* s_pDlg = nullptr;
// Stays set after it has run, so a further MENU key would run it again until act() replaces it or
// TearDown() clears it.
std::function<void(CommandC*&)> s_action;
int s_measureKeys = 0;

// Shows the probe dialog; USER switches quick coding, MENU runs the test's
// action on the worker, and the measure-and-record keys that come through
// are counted. As a measuring program does, it takes its page off while a
// program runs on top and shows it again when it comes back.
class CodingProgramC : public UserApplicationC {
public:
    ~CodingProgramC() override
    {
        // A dialog that deactivate() has closed is no longer held by the program and has to be
        // deleted here. One still held is left to the base class, since deleting it here as well
        // would free it twice.
        if (s_pDlg != nullptr && !holdsDlg(s_pDlg)) {
            delete s_pDlg;
        }
        s_pDlg = nullptr;
    }
    bool activate() override
    {
        // Runs at the start and again at each return. The dialog is created only once, and a later
        // activation opens the same object, so its state outlives a program run on top of it.
        if (getActiveDlg() == nullptr) {
            if (s_pDlg == nullptr) {
                s_pDlg = new ProbeCodingDlgC();
            }
            // The allocation may yield null, which delete accepts. After a failed opening the
            // pointer is cleared, so the destructor does not delete the dialog a second time.
            if (s_pDlg == nullptr || !openDlg(s_pDlg)) {
                delete s_pDlg;
                s_pDlg = nullptr;
                return false;
            }
        }
        return UserApplicationC::activate();
    }
    bool deactivate() override
    {
        const bool bDone = UserApplicationC::deactivate();
        // closeDlg() names no dialog, so this check makes sure that it is the probe that gets
        // closed and not some other dialog. The probe is not deleted, as activate() shows it
        // again.
        if (s_pDlg != nullptr && getActiveDlg() == s_pDlg) {
            closeDlg();
        }
        return bDone;
    }
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override
    {
        // Key events end here and do not reach the base class's handleEvent(); events of other
        // types go straight to it.
        if (i_pEvt->getType() == EventC::EVT_KEY) {
            dispatchEvt("CodingProgramC", "handleKeyEvt", &CodingProgramC::handleKeyEvt, i_pEvt, io_rpCmd);
            return;
        }
        UserApplicationC::handleEvent(i_pEvt, io_rpCmd);
    }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
    {
        const KeyEvtC::CodeT code = i_pEvt->getCode();
        // Counted ahead of the guard below, so the key is noted even when a command is already set
        // or no dialog exists.
        if (code == KeyEvtC::KC_MEAS_REC) {
            ++s_measureKeys;
        }
        if (io_rpCmd != nullptr || s_pDlg == nullptr) {
            return;
        }
        if (code == KeyEvtC::KC_USER) {
            s_pDlg->toggleQuickCoding(io_rpCmd);
        } else if (code == KeyEvtC::KC_MENU && s_action) {
            s_action(io_rpCmd);
            // An action that makes no command gets a no-op one, so io_rpCmd is never null after a
            // MENU key that ran an action.
            if (io_rpCmd == nullptr) {
                io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
            }
        }
    }
};
static_assert(fitsApplPool<CodingProgramC>());

class CodingDialogTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        // The storage is restarted before the program starts, so the dialog opens on a code list
        // without the entries of the test before.
        FSStorageC::shutDown();
        FSStorageC::startUp();
        s_measureKeys = 0;
        show([](CommandC*& io_rpCmd) {
            auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            pCmd->setAppl(new CodingProgramC(), ApplCmdC::MD_START);
            io_rpCmd = pCmd;
            return 0;
        });
        ASSERT_EQ(L, shownId());
        ASSERT_NE(nullptr, s_pDlg);
        m_pData = getCodingData();
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        s_action = nullptr;
        BoxesTest::TearDown();
        FSStorageC::shutDown();
    }

    // Runs i_action in the program, on the worker thread.
    void act(std::function<void(CommandC*&)> i_action)
    {
        // The action must be in place before the key, because handleKeyEvt() reads s_action when
        // MENU arrives.
        s_action = std::move(i_action);
        press(OS_KEY_MENU);
    }
    void enter(AdgetC::IdT i_offset, const char* i_pcText)
    {
        // The lambda captures the pointer and not the text, so the string has to last until the
        // key has been handled.
        act([i_offset, i_pcText](CommandC*& io_rpCmd) { s_pDlg->enter(i_offset, i_pcText, io_rpCmd); });
    }
    // Makes the code of the list the current one and shows it.
    void choose(const char* i_pcCode)
    {
        // The pending mark is cleared after the search, so a test that later finds it set knows
        // that its own step did it. The data changes without the dialog's doing, hence the
        // refresh.
        act([i_pcCode](CommandC*&) {
            getCodingData()->searchCode(i_pcCode);
            getCodingData()->setCodePending(false);
            s_pDlg->refreshFields();
        });
    }
    // Closes the box on show by its time-out; its id, or 0 without one.
    AdgetC::IdT boxShown()
    {
        // The id is read before the clock moves, since the box is gone afterwards. With the page
        // itself on show the time is left alone and 0 comes back. A box still open after 800 fails
        // the test here.
        const AdgetC::IdT id = shownId();
        if (id == L) {
            return 0;
        }
        advance(800);
        EXPECT_EQ(L, shownId());
        return id;
    }
    static void storeEntry(const char* i_pcCode, std::int16_t i_codeNo = FSCodeListEntryC::NO_CODE_NO)
    {
        FSCodeListEntryC entry;
        entry.setCode(i_pcCode);
        entry.setShortcut(i_codeNo);
        // ASSERT_TRUE leaves only this helper, so after a failed store the calling test is marked
        // as failed but runs on.
        ASSERT_TRUE(entry.store()) << i_pcCode;
    }
    // Entries "C1" .. "C8"; the third has the number 7, the seventh i_seventhNo.
    static void storeEight(std::int16_t i_thirdNo, std::int16_t i_seventhNo)
    {
        // With one digit in each name, the order of storing and the alphabetical order agree, so
        // place n holds "Cn".
        for (int i = 1; i <= 8; ++i) {
            const std::string code = "C" + std::to_string(i);
            storeEntry(code.c_str(), i == 3 ? i_thirdNo : (i == 7 ? i_seventhNo : FSCodeListEntryC::NO_CODE_NO));
        }
    }
    void quickCode(std::initializer_list<int> i_digits)
    {
        for (const int digit : i_digits) {
            press(osDigit(digit));
        }
    }
    void switchQuickCodingOn()
    {
        press(OS_KEY_USER);
        // boxShown() also lets the message time out, so the digits that follow reach the page and
        // not the box.
        ASSERT_EQ(CseMsg9200C::DIALOG_ID, boxShown());
        ASSERT_TRUE(s_pDlg->isQuickCoding());
    }

    CseDataC* m_pData = nullptr;
};

// Three code lists answer the same digits 0 and 7. A code with the number 7 wins; without one the
// seventh place counts; and a seventh place whose entry has another number is refused with a box.
TEST_F(CodingDialogTest, QuickCodingTakesTheCodeByNumberOrPlaceAndAsksForTheMeasurement)
{
    ASSERT_EQ(RC_OK, SPL_SetSysString(11, "P5"));
    storeEight(7, FSCodeListEntryC::NO_CODE_NO);
    switchQuickCodingOn();
    EXPECT_TRUE(s_pDlg->isEntryReadOnly());

    // Number 7 belongs to C3 while the seventh place is C7, so getting C3 shows that the number
    // goes before the place.
    quickCode({0, 7});
    EXPECT_EQ(0, boxShown());
    EXPECT_STREQ("C3", m_pData->getCodeText());
    EXPECT_TRUE(m_pData->isCodePending());
    EXPECT_STREQ("P5", m_pData->getPointId());
    EXPECT_EQ('d', m_pData->getApplId());
    EXPECT_EQ(1, s_measureKeys) << "the measure-and-record key went into the queue";

    // Only the storage restarts. The program and its dialog run on, so quick coding is still on
    // and s_measureKeys counts further, from 1 to 2.
    FSStorageC::shutDown();
    FSStorageC::startUp();
    storeEight(FSCodeListEntryC::NO_CODE_NO, FSCodeListEntryC::NO_CODE_NO);
    quickCode({0, 7});
    EXPECT_STREQ("C7", m_pData->getCodeText()) << "without the number, 7 is a place";
    EXPECT_EQ(2, s_measureKeys);

    FSStorageC::shutDown();
    FSStorageC::startUp();
    storeEight(FSCodeListEntryC::NO_CODE_NO, 3);
    // Gives the refused quick code something to leave untouched: C1 must still be the current code
    // afterwards, not pending, and the key count must stay at 2.
    choose("C1");
    quickCode({0, 7});
    EXPECT_EQ(CseMsg9165C::DIALOG_ID, boxShown()) << "the seventh entry has a number of its own";
    EXPECT_STREQ("C1", m_pData->getCodeText());
    EXPECT_FALSE(m_pData->isCodePending());
    EXPECT_EQ(2, s_measureKeys);
}

// The digits are 4, then the dropping key, then 1 and 2. Had the 4 stayed, the pair would have
// been 41 with the 2 left over. The list has only nine entries, so 12 can be found by number
// alone.
TEST_F(CodingDialogTest, KeyThirteenDropsTheFirstDigit)
{
    storeEight(FSCodeListEntryC::NO_CODE_NO, FSCodeListEntryC::NO_CODE_NO);
    storeEntry("TWELVE", 12);
    switchQuickCodingOn();
    press(osDigit(4));
    act([](CommandC*&) { boxtest::queue(new KeyEvtC(KeyEvtC::KC_AUX_13)); });
    quickCode({1, 2});
    EXPECT_EQ(0, boxShown());
    EXPECT_STREQ("TWELVE", m_pData->getCodeText());
    EXPECT_EQ(1, s_measureKeys);
}

TEST_F(CodingDialogTest, QuickCodingSwitchedOffLeavesTheDigitsToTheEntryField)
{
    storeEight(7, FSCodeListEntryC::NO_CODE_NO);
    switchQuickCodingOn();
    // The second USER key turns the mode off, which shows in the other box, 9205 in place of 9200,
    // and in the entry field taking text again.
    press(OS_KEY_USER);
    EXPECT_EQ(CseMsg9205C::DIALOG_ID, boxShown());
    EXPECT_FALSE(s_pDlg->isQuickCoding());
    EXPECT_FALSE(s_pDlg->isEntryReadOnly());
    EXPECT_STREQ("", m_pData->getCodeText());
    EXPECT_EQ(0, s_measureKeys);
}

TEST_F(CodingDialogTest, TypedCodeBecomesTheCurrentCodeWithEmptyValuesAndAStarSearches)
{
    FSCodeListEntryC entry;
    entry.setCode("AX");
    entry.setAttributeDefault(0, "5");
    ASSERT_TRUE(entry.store());
    storeEntry("AY");
    choose("AX");
    // The default "5" has to be on show first; otherwise the empty value expected after typing
    // would prove nothing.
    ASSERT_EQ("5", s_pDlg->text(CodingDlgC::FIELD_FIRST_VALUE));
    EXPECT_EQ(" ", s_pDlg->text(LiteCodingDlgC::FIELD_PENDING));

    // "AB" is not in the list, so it becomes the current code as typed, and the "5" that came with
    // AX has to go from both the data and the field.
    enter(LiteCodingDlgC::FIELD_CODE_ENTRY, "AB");
    EXPECT_STREQ("AB", m_pData->getCodeText());
    EXPECT_TRUE(m_pData->isCodePending());
    EXPECT_EQ("*", s_pDlg->text(LiteCodingDlgC::FIELD_PENDING));
    for (int i = 0; i < CseDataC::NUM_OF_ATTRIBUTES; ++i) {
        EXPECT_STREQ("", m_pData->getAttributeValue(i)) << i;
    }
    EXPECT_EQ("", s_pDlg->text(CodingDlgC::FIELD_FIRST_VALUE));

    // A pattern searches; in a program's dialog the coding program then
    // shows what was found.
    enter(LiteCodingDlgC::FIELD_CODE_ENTRY, "A*");
    EXPECT_STREQ("A*", m_pData->getSearchPattern());
    EXPECT_STREQ("AX", m_pData->getCodeText());
    // AX and AY match the pattern and AX is the first of them, hence 1/2. The "AB" typed before
    // was never stored and does not count.
    EXPECT_EQ("1/2", s_pDlg->text(LiteCodingDlgC::FIELD_POSITION));
}

// A code typed after one was taken from the list is a code of its own, as
// on a freshly started instrument: the page shows neither the list code's
// description nor its names, so they must not ride on. Typing the code
// taken keeps it (and empties its values, as before).
TEST_F(CodingDialogTest, TypedCodeTakesNothingOfTheListCodeBeforeIt)
{
    FSCodeListEntryC kerb;
    kerb.setCode("KERB");
    kerb.setDescription("Kerb stone");
    kerb.setShortcut(7);
    kerb.setAttributeCount(2);
    kerb.setAttributeName(0, "Height");
    kerb.setAttributeDefault(0, "0.15");
    kerb.setAttributeType(0, 2);
    kerb.setAttributeMode(0, 1);
    kerb.setAttributeName(1, "Material");
    kerb.setAttributeDefault(1, "GRANITE");
    kerb.setAttributeMode(1, 2);
    ASSERT_TRUE(kerb.store());
    FSCodeListEntryC blank;
    CseDataC::initCodeRecord(blank);
    // Guards the name check further down: if the blank record's own name were "Height", a name
    // left over from KERB would go unnoticed.
    ASSERT_STRNE("Height", blank.getAttribName(0));
    choose("KERB");
    ASSERT_STREQ("Kerb stone", m_pData->getDescriptionText());
    ASSERT_TRUE(m_pData->isAttributeFixed(0));
    // The quick code is shown with two digits, so the number 7 reads "07".
    ASSERT_EQ("07", s_pDlg->text(LiteCodingDlgC::FIELD_QUICK_CODE));

    enter(LiteCodingDlgC::FIELD_CODE_ENTRY, "KERB");
    EXPECT_STREQ("Kerb stone", m_pData->getDescriptionText()) << "the code taken, typed again, stays";
    EXPECT_STREQ("Height", m_pData->getAttributeName(0));

    enter(LiteCodingDlgC::FIELD_CODE_ENTRY, "55");
    EXPECT_STREQ("55", m_pData->getCodeText());
    EXPECT_TRUE(m_pData->isCodePending());
    EXPECT_STREQ("", m_pData->getDescriptionText());
    EXPECT_EQ("", s_pDlg->text(LiteCodingDlgC::FIELD_DESCRIPTION));
    EXPECT_EQ("", s_pDlg->text(LiteCodingDlgC::FIELD_QUICK_CODE));
    EXPECT_EQ(FSCodeListEntryC::NO_CODE_NO, m_pData->getCodeNumber());
    for (int i = 0; i < CseDataC::NUM_OF_ATTRIBUTES; ++i) {
        const auto index = static_cast<unsigned>(i);
        EXPECT_STREQ(blank.getAttribName(index), m_pData->getAttributeName(i)) << i;
        EXPECT_STREQ("", m_pData->getAttributeValue(i)) << i;
        EXPECT_EQ(3, m_pData->getAttributeType(i)) << i;
        EXPECT_FALSE(m_pData->isAttributeFixed(i)) << i;
        EXPECT_FALSE(m_pData->isAttributeOpen(i)) << i;
    }
    // A value the list code's fixed real attribute refused is taken now.
    enter(CodingDlgC::FIELD_FIRST_VALUE, "GRAVEL");
    EXPECT_STREQ("GRAVEL", m_pData->getAttributeValue(0));
    EXPECT_EQ(0, boxShown());

    // The code it records is the one a fresh instrument records.
    FSCodeExtC code;
    FSCodeAttributesC names;
    // Reads the code and the names as whole records too, besides the single getters checked above.
    // Attribute 1 is compared here, so "Material" must be gone as well.
    m_pData->getCode(&code);
    m_pData->getAttributeNames(&names);
    EXPECT_STREQ("", code.getDescription());
    EXPECT_STREQ(blank.getAttribName(1), names.getAttrib(1));
}

TEST_F(CodingDialogTest, SearchFieldShowsWhatWasFoundAndTheCodingProgramOpensOnIt)
{
    for (const char* pcCode : {"A", "AB", "ABC", "ab", "B", "XBC"}) {
        storeEntry(pcCode);
    }
    enter(LiteCodingDlgC::FIELD_SEARCH, "ab");
    // The search ignores case but takes the whole text: AB and ab match, ABC does not, which makes
    // two matches with AB first.
    EXPECT_EQ("1/2", s_pDlg->text(LiteCodingDlgC::FIELD_POSITION));
    EXPECT_EQ("AB", s_pDlg->text(LiteCodingDlgC::FIELD_LIST));
    EXPECT_TRUE(m_pData->isCodePending());
    // The coding program is now the active one. The probe dialog is off the screen but still
    // exists, so its texts could be read above.
    const auto* pCoding = dynamic_cast<const CodingApplC*>(YantelC::getInstance()->getActiveAppl());
    ASSERT_NE(nullptr, pCoding);
    EXPECT_EQ(CodingApplC::MODE_FNC, pCoding->getMode());
}

TEST_F(CodingDialogTest, ArrowsOnTheCodeListStepOnlyAmongSeveralMatches)
{
    for (const char* pcCode : {"A", "AB", "ABC", "ab", "B", "XBC"}) {
        storeEntry(pcCode);
    }
    choose("ab");
    // The arrows go to the field in focus, so the list field needs it before the first key.
    act([](CommandC*&) { s_pDlg->setFocus(MmiC::s_registry.lookUpAdg(L + LiteCodingDlgC::FIELD_LIST)); });
    // AB is match 1 and ab is match 2. The steps run from 1 to 2, on to 1 past the end, and with
    // LEFT back to 2 past the start.
    press(OS_KEY_RIGHT);
    EXPECT_STREQ("ab", m_pData->getCodeText());
    EXPECT_EQ("2/2", s_pDlg->text(LiteCodingDlgC::FIELD_POSITION));
    EXPECT_TRUE(m_pData->isCodePending());
    press(OS_KEY_RIGHT);
    EXPECT_STREQ("AB", m_pData->getCodeText()) << "past the last match comes the first";
    press(OS_KEY_LEFT);
    EXPECT_STREQ("ab", m_pData->getCodeText());

    // Only ABC itself matches. choose() has cleared the pending mark, so finding it still clear
    // shows that LEFT did nothing.
    choose("ABC");
    press(OS_KEY_LEFT);
    EXPECT_STREQ("ABC", m_pData->getCodeText());
    EXPECT_FALSE(m_pData->isCodePending()) << "a single match is no step";
    EXPECT_EQ("1/1", s_pDlg->text(LiteCodingDlgC::FIELD_POSITION));
}

TEST_F(CodingDialogTest, AttributeEntriesAreCheckedAgainstModeAndType)
{
    FSCodeListEntryC entry;
    entry.setCode("CHK");
    // As the cases below show, type 1 takes whole numbers, type 2 decimal ones and type 3 text.
    // Mode 1 fixes the value to its default, and mode 2 leaves it open until something is entered.
    entry.setAttributeType(0, 1);
    entry.setAttributeType(1, 2);
    entry.setAttributeType(2, 3);
    entry.setAttributeMode(2, 1);
    entry.setAttributeDefault(2, "FIX");
    entry.setAttributeType(3, 3);
    entry.setAttributeMode(3, 2);
    ASSERT_TRUE(entry.store());
    choose("CHK");
    boxtest::setStatus(30, 1); // beeps on

    struct Case {
        int attribute;
        const char* typed;
        const char* stored;
        AdgetC::IdT box;
        bool alarm;
    };
    // The order counts, since a refused entry must leave the value of an earlier case: "1-2" and
    // "1.5" both keep the "+3" entered before them. In "a?b!" the two signs are stored as blanks,
    // giving "a b ".
    const Case cases[] = {
        {0, "-12", "-12", 0, false}, {0, "+3", "+3", 0, false},   {0, "1-2", "+3", 0, true},
        {0, "1.5", "+3", 0, true},   {1, "-1.5", "-1.5", 0, false}, {1, "1.5.2", "-1.5", 0, true},
        {1, "+.5", "+.5", 0, false}, {2, "OTHER", "FIX", CseMsg9160C::DIALOG_ID, true},
        {2, "FIX", "FIX", 0, false}, {3, "a?b!", "a b ", 0, false},
    };
    for (const Case& c : cases) {
        // Forgets the sounds of the case before, so beeps() holds only those of this entry.
        m_observer.clear();
        const auto field = static_cast<AdgetC::IdT>(CodingDlgC::FIELD_FIRST_VALUE + c.attribute);
        enter(field, c.typed);
        EXPECT_EQ(c.box, boxShown()) << c.typed;
        EXPECT_STREQ(c.stored, m_pData->getAttributeValue(c.attribute)) << c.typed;
        EXPECT_EQ(c.stored, s_pDlg->text(field)) << c.typed << ": the field shows what is kept";
        // decltype(beeps()){} is an empty list of sounds: an accepted entry must stay silent.
        EXPECT_EQ(c.alarm ? ALARM : decltype(beeps()){}, beeps()) << c.typed;
    }
    EXPECT_FALSE(m_pData->isAttributeOpen(3)) << "the value was entered";
    EXPECT_TRUE(m_pData->isCodePending());
}

TEST_F(CodingDialogTest, OpenAttributeHandsTheQuickCodeToTheCodingProgramWhichMeasuresOnReturn)
{
    FSCodeListEntryC entry;
    entry.setCode("PIPE");
    entry.setShortcut(12);
    // Mode 2 without a default leaves attribute 1 open, so quick code 12 finds PIPE but cannot
    // lead to a measurement yet.
    entry.setAttributeMode(1, 2);
    ASSERT_TRUE(entry.store());
    switchQuickCodingOn();
    quickCode({1, 2});
    ASSERT_EQ(CseSelectDlgC::DIALOG_ID, shownId());
    const auto* pCoding = dynamic_cast<const CodingApplC*>(YantelC::getInstance()->getActiveAppl());
    ASSERT_NE(nullptr, pCoding);
    EXPECT_EQ(CodingApplC::MODE_QUICK_CODE, pCoding->getMode());
    EXPECT_TRUE(CseQuickCodeC::s_bMeasureAfterCoding);
    EXPECT_EQ(0, s_measureKeys) << "no measurement while a value is open";

    // The value entered, the code is taken and the program comes back.
    m_pData->closeAttribute(1);
    press(OS_KEY_F2);
    EXPECT_EQ(CseMsg9150C::DIALOG_ID, shownId());
    advance(800);
    // The page is back through activate(), and only now does the put-off key arrive. The flag is
    // cleared with it, so the box opened and closed below must not bring a second one.
    ASSERT_EQ(L, shownId());
    EXPECT_EQ(1, s_measureKeys) << "the measurement put off is asked for now";
    EXPECT_FALSE(CseQuickCodeC::s_bMeasureAfterCoding);

    act([](CommandC*&) { CseMsg9165C().runModal(); });
    EXPECT_EQ(CseMsg9165C::DIALOG_ID, boxShown()) << "a box over the page";
    EXPECT_EQ(1, s_measureKeys) << "asked for once only";
}

TEST_F(CodingDialogTest, LeavingTheDialogDropsAFirstDigit)
{
    storeEight(FSCodeListEntryC::NO_CODE_NO, FSCodeListEntryC::NO_CODE_NO);
    switchQuickCodingOn();
    // This 0 is half a quick code. If it outlived the box, the next 0 would complete 00 and leave
    // the 2 waiting; dropped, the digits give 02, the second place.
    press(osDigit(0));
    act([](CommandC*&) { CseMsg9165C().runModal(); });
    ASSERT_EQ(CseMsg9165C::DIALOG_ID, boxShown());
    quickCode({0, 2});
    EXPECT_EQ(0, boxShown()) << "02, not 00";
    EXPECT_STREQ("C2", m_pData->getCodeText());
}

TEST_F(CodingDialogTest, FirstDialogStaysRegisteredOnlyWhileItExists)
{
    ASSERT_EQ(s_pDlg, LiteCodingDlgC::getFirstInstance());
    // Puts a text into the data and the fields first, so that the static refreshCodeField() has
    // something to clear when it works on the registered dialog.
    act([](CommandC*&) { getCodingData()->setCodeText("OLD"); s_pDlg->refreshFields(); });
    act([](CommandC*&) { LiteCodingDlgC::refreshCodeField(); });
    EXPECT_EQ("", s_pDlg->text(LiteCodingDlgC::FIELD_CODE));
    // ESC ends the program and its dialog goes with it, so s_pDlg is null from here on and must
    // not be used.
    press(OS_KEY_ESC);
    ASSERT_EQ(boxtest::PROGRAM_DLG, shownId());
    EXPECT_EQ(nullptr, LiteCodingDlgC::getFirstInstance());
    show([](CommandC*&) {
        LiteCodingDlgC::refreshCodeField();
        return 0;
    });
    EXPECT_EQ(0, boxtest::s_result) << "nothing to refresh, and nothing touched";
}

} // namespace
