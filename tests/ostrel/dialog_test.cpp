// Dialogs built by the layout object: pages and widgets made by the MMI's
// own classes, their limits and refusals, and the widget-tree stream they
// are closed into, which the MMI's reader takes back unchanged.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "layout_fixture.h"
#include "lib_mmi/adget.h"
#include "lib_mmi/memmng.h"
#include "lib_mmi/skwdg.h"
#include "lib_mmi/uistream.h"
#include "lib_mmi/wdgfact.h"
#include "lib_mmi/widget.h"
#include "ostrel/atrwdg.h"
#include "ostrel/layout.h"

namespace {

using ostrel_test::Bytes;

// AddWidget's arguments after the type.
constexpr std::int32_t ADGET = 500;
constexpr std::int32_t TEXT = 0x12345;  // stored as 0x2345
constexpr std::int16_t EXTRA = 0x1A7;   // types 37 and 49 keep 0xA7
constexpr std::int16_t X = 8;
constexpr std::int16_t Y = 16;
// Cursor and enter order differ so that swapping them shows: the arguments give the cursor first,
// the stored record the enter order first.
constexpr std::int16_t CURSOR = 3;
constexpr std::int16_t ENTER = 4;

// A dialog record and a page record as the compiler writes them come before
// the first leaf.
constexpr std::size_t FIRST_LEAF = 16;

// Gives each test a layout object plus the means to look at its dialogs: as stored bytes, as a
// widget tree read back from them, and by the number of widgets in use in the shared pool.
class DialogBuildTest : public ostrel_test::LayoutTest {
protected:
    void TearDown() override
    {
        // The open dialog still holds widgets in the pool. It has to be dropped before counting,
        // otherwise a test that ends with an open dialog would look like a leak.
        m_layout.ClearAll();
        EXPECT_EQ(usedWidgets(), 0) << "widgets left behind";
        LayoutTest::TearDown();
    }

    static int usedWidgets()
    {
        // The pool may have no manager, and then no widget counts as used.
        const MemoryManagerC* const pManager = WidgetC::s_pool.getManager();
        return pManager != nullptr ? pManager->getUsed() : 0;
    }

    bool addWidget(std::int32_t i_type, std::int32_t i_adget = ADGET)
    {
        return m_layout.AddWidget(i_type, i_adget, TEXT, EXTRA, X, Y, CURSOR, ENTER);
    }

    // The stored tree of a dialog, the open one closed first.
    Bytes tree(std::uint16_t i_dialogId)
    {
        // Only closed dialogs are stored, and Compile closes the open one. After this call a test
        // has no open dialog and must call AddDialog before it adds more.
        EXPECT_EQ(m_layout.Compile(std::nullopt), 0);
        const ostrel::ByteBufferC* const pTree = m_layout.findDialog(i_dialogId);
        // An unknown id gives empty bytes. The tree is copied, so a test can keep it while it
        // builds the same dialog again.
        return pTree != nullptr ? Bytes(pTree->getData(), pTree->getData() + pTree->getLength()) : Bytes();
    }

    // The tree as the instrument's widget factory reads it. Nothing is
    // registered in the compiler, so the reader reports every adget id it
    // cannot bind; the ids themselves are kept.
    static std::unique_ptr<DialogWdgC> readBack(const Bytes& i_tree)
    {
        UIIStreamC in(i_tree.data(), static_cast<std::int32_t>(i_tree.size()));
        std::unique_ptr<DialogWdgC> pDialog(WidgetFactoryC::createDialogWdg(in));
        // This forgets every assert counted so far, not just those of the reader, so a test that
        // wants to check asserts must do so before reading back.
        plat::resetAssertFailures();
        return pDialog;
    }

    static Bytes written(const WidgetC& i_widget)
    {
        UIOStreamC out;
        // The target is set before write, since the widget writes to the stream as it finds it.
        out.setTarget(UIOStreamC::TGT_INSTRUMENT);
        EXPECT_TRUE(i_widget.write(out));
        return Bytes(out.getData(), out.getData() + out.getCount());
    }
};

Bytes be16(int i_value)
{
    // High byte first, and anything above 16 bits is cut off: 300 becomes 01 2C.
    return {static_cast<std::uint8_t>(i_value >> 8), static_cast<std::uint8_t>(i_value)};
}

Bytes operator+(Bytes i_a, const Bytes& i_b)
{
    // The left side is taken by value, so a chain of additions builds one new sequence and leaves
    // the named operands unchanged.
    i_a.insert(i_a.end(), i_b.begin(), i_b.end());
    return i_a;
}

// The leaf record of the arguments above, with the type and adget id stored.
Bytes leafRecord(int i_type, int i_adget)
{
    // Eleven bytes: four 16-bit fields, enter order, cursor order and hold flag. Type 14 with
    // adget 500 gives 00 0E 01 F4 00 08 00 10 04 03 00.
    return be16(i_type) + be16(i_adget) + be16(X) + be16(Y) + Bytes{ENTER, CURSOR, 0};
}

// Builds the same dialog without and with an explicit AddPage and expects identical bytes.
TEST_F(DialogBuildTest, FirstWidgetAfterAddDialogOpensThePageItself)
{
    ASSERT_TRUE(m_layout.AddDialog(300, 300));
    ASSERT_TRUE(addWidget(WidgetC::WDG_DISTANCE));
    const Bytes implicitPage = tree(300);

    // Adding id 300 again replaces the stored tree, which is why the first one was copied before.
    ASSERT_TRUE(m_layout.AddDialog(300, 300));
    ASSERT_TRUE(m_layout.AddPage());
    ASSERT_TRUE(addWidget(WidgetC::WDG_DISTANCE));
    EXPECT_EQ(tree(300), implicitPage);
    // Two records of 8 bytes come first, the dialog (type 3) with its adget id and the page (type
    // 4) with the id for no adget. Together they are the 16 bytes of FIRST_LEAF.
    EXPECT_EQ(implicitPage, be16(3) + be16(300) + be16(0) + be16(0) + be16(4) + be16(AdgetC::ADG_UNUSED) + be16(0) +
                                be16(0) + leafRecord(WidgetC::WDG_DISTANCE, ADGET));
}

TEST_F(DialogBuildTest, DialogTakesFourPagesAndAPageThirtyLeaves)
{
    ASSERT_TRUE(m_layout.AddDialog(300, 300));
    for (int page = 0; page < 4; ++page) {
        ASSERT_TRUE(m_layout.AddPage()) << page;
    }
    // Counting before and after a refused call shows that a page created for it went back to the
    // pool.
    const int widgetsBefore = usedWidgets();
    EXPECT_FALSE(m_layout.AddPage());
    EXPECT_EQ(usedWidgets(), widgetsBefore) << "the refused page is not kept";

    for (int leaf = 0; leaf < 30; ++leaf) {
        ASSERT_TRUE(addWidget(WidgetC::WDG_DISTANCE)) << leaf;
    }
    const int widgetsFull = usedWidgets();
    // A full page refuses the leaf instead of opening another page; going on to a next page is up
    // to the caller.
    EXPECT_FALSE(addWidget(WidgetC::WDG_DISTANCE));
    EXPECT_FALSE(addWidget(WidgetC::WDG_ATR_STATE));
    EXPECT_EQ(usedWidgets(), widgetsFull) << "the refused leaves are not kept";

    const std::unique_ptr<DialogWdgC> pDialog = readBack(tree(300));
    ASSERT_NE(pDialog, nullptr);
    ASSERT_EQ(pDialog->getNrPages(), 4);
    // Pages without leaves are stored too and keep their place in the order.
    EXPECT_EQ(pDialog->getPage(0)->getNrLeafs(), 0);
    EXPECT_EQ(pDialog->getPage(3)->getNrLeafs(), 30) << "widgets go to the page added last";
}

// The two orders given to AddWidget, whether it takes them, and the bytes expected in the record.
// For a refused pair the last two values are not looked at.
struct FocusCase {
    std::int16_t cursor;
    std::int16_t enter;
    bool accepted;
    std::uint8_t enterNo;
    std::uint8_t hold;
};

TEST_F(DialogBuildTest, EnterOrderFromThousandOnSetsTheHoldFlag)
{
    // Both orders must fit a byte. From 1000 on, 1000 is taken off the enter order and the hold
    // flag set, so 1005 is stored as 5 with hold 1 and 1255 as 255. The gap from 256 to 999 is
    // refused, as is 1256, which would leave 256.
    const FocusCase cases[] = {
        {3, 5, true, 5, 0},        {3, 1005, true, 5, 1},     {255, 255, true, 255, 0}, {0, 0, true, 0, 0},
        {0, 1000, true, 0, 1},     {0, 1255, true, 255, 1},   {256, 5, false, 0, 0},    {-1, 5, false, 0, 0},
        {3, 256, false, 0, 0},     {3, 999, false, 0, 0},     {3, 1256, false, 0, 0},   {3, -1, false, 0, 0},
    };
    for (const FocusCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "cursor " << c.cursor << ", enter " << c.enter);
        ASSERT_TRUE(m_layout.AddDialog(300, 300));
        // The page is added explicitly because a refused widget opens none. Without it the tree of
        // a refused case would end after the 8 bytes of the dialog record instead of at
        // FIRST_LEAF.
        ASSERT_TRUE(m_layout.AddPage());
        EXPECT_EQ(m_layout.AddWidget(WidgetC::WDG_DISTANCE, ADGET, 0, 0, X, Y, c.cursor, c.enter), c.accepted);
        const Bytes bytes = tree(300);
        if (!c.accepted) {
            EXPECT_EQ(bytes.size(), FIRST_LEAF) << "nothing added";
            continue;
        }
        ASSERT_EQ(bytes.size(), FIRST_LEAF + 11);
        // Offsets 8, 9 and 10 of the leaf record, after the four 16-bit fields.
        EXPECT_EQ(bytes[FIRST_LEAF + 8], c.enterNo);
        EXPECT_EQ(bytes[FIRST_LEAF + 9], static_cast<std::uint8_t>(c.cursor));
        EXPECT_EQ(bytes[FIRST_LEAF + 10], c.hold);
    }
}

// One line of the table: the type passed to AddWidget, the type that ends up in the record,
// whether the given adget id is kept, and the bytes that follow the common leaf record.
struct TypeCase {
    std::int32_t given;
    int created;
    bool adgetGiven;
    Bytes ownFields;
};

// Every type AddWidget accepts, with what it stores: the widget type, the
// given adget id or none (2), and the class's own fields of the stream.
const std::vector<TypeCase>& acceptedTypes()
{
    static const Bytes textId = be16(0x2345);
    // The text id is followed by one byte, the low half of EXTRA: 0x1A7 becomes A7.
    static const Bytes autoNum = textId + Bytes{0xA7};
    // A softkey bar without softkeys: highest level 0, then a count of 0 for that level.
    static const Bytes noSoftkeys = be16(0) + be16(0);
    // Types from 1000 on carry a number besides the widget type. 2006 to 2046 make type 6 with the
    // given value less 2005, 3032 to 3072 make type 32 with the value less 3031, and 1012 to 1033
    // make type 11 with the value less 1011. So 2016 stores 11 and 1033 stores 22. The types 6, 11
    // and 1011 have fixed numbers of their own.
    static const std::vector<TypeCase> s_cases = {
        {6, 6, true, be16(16)},       {2006, 6, true, be16(1)},     {2016, 6, true, be16(11)},
        {2046, 6, true, be16(41)},    {3032, 32, true, be16(1)},    {3072, 32, true, be16(41)},
        {7, 7, true, {}},             {8, 8, true, {}},             {9, 9, false, textId},
        {10, 10, true, textId},       {11, 11, true, be16(8)},      {1011, 11, true, be16(16)},
        {1012, 11, true, be16(1)},    {1033, 11, true, be16(22)},   {12, 12, true, {}},
        {13, 13, true, {}},           {14, 14, true, {}},           {15, 15, true, {}},
        {16, 16, true, {}},           {17, 17, false, {}},          {24, 24, false, {}},
        {25, 25, false, {}},          {26, 26, false, {}},          {27, 27, false, {}},
        {28, 28, false, {}},          {29, 29, false, {}},          {30, 30, true, {}},
        {31, 31, false, {}},          {33, 33, true, {}},           {34, 34, false, textId},
        {35, 35, true, {}},           {36, 36, true, {}},           {37, 37, true, autoNum},
        {38, 38, false, {}},          {39, 39, false, {}},          {40, 40, false, {}},
        {41, 41, false, {}},          {42, 42, true, noSoftkeys},   {43, 43, false, {}},
        {44, 44, false, {}},          {45, 45, false, {}},          {46, 46, true, {}},
        {47, 47, true, {}},           {48, 48, false, {}},          {49, 49, true, autoNum},
        // The font leaf: the font id where a text has its text id.
        {50, 50, false, textId},      {52, 52, true, {}},
    };
    return s_cases;
}

TEST_F(DialogBuildTest, EveryTypeOfTheTableMakesItsWidgetWithItsAdgetAndFields)
{
    for (const TypeCase& c : acceptedTypes()) {
        SCOPED_TRACE(testing::Message() << "type " << c.given);
        ASSERT_TRUE(m_layout.AddDialog(300, 300));
        EXPECT_TRUE(addWidget(c.given));
        const Bytes bytes = tree(300);
        // Stops before the iterator below would step past the end of a tree that is too short.
        ASSERT_GE(bytes.size(), FIRST_LEAF);
        // Comparing everything after the page record also catches surplus bytes behind the leaf.
        EXPECT_EQ(Bytes(bytes.begin() + FIRST_LEAF, bytes.end()),
                  leafRecord(c.created, c.adgetGiven ? ADGET : AdgetC::ADG_UNUSED) + c.ownFields);
    }
}

TEST_F(DialogBuildTest, TypesOutsideTheTableAreRefusedAndMakeNoPage)
{
    ASSERT_TRUE(m_layout.AddDialog(300, 300));
    // The values just outside each range are tried, such as 1010 and 1034 or 2005 and 2047. Type
    // 32 is reached only through 3032 to 3072, not directly. 0x10009 would pass as type 9 if it
    // were cut to 16 bits before the check.
    for (const std::int32_t type : {-1, 0, 1, 2, 3, 4, 5, 18, 19, 23, 32, 51, 53, 1010, 1034, 2005, 2047, 3031,
                                    3073, 0x10009}) {
        EXPECT_FALSE(addWidget(type)) << type;
    }
    EXPECT_NE(m_debug.text().find("AddWidget: widget type 32 is refused"), std::string::npos);
    // Had one of the refused types opened a page, its record would make this 16 bytes.
    EXPECT_EQ(tree(300).size(), 8u) << "the dialog record alone";
}

TEST_F(DialogBuildTest, AdgetIdsAreCheckedAndKeptOnlyWhereTheTableSaysSo)
{
    ASSERT_TRUE(m_layout.AddDialog(300, 300));
    EXPECT_FALSE(addWidget(WidgetC::WDG_DISTANCE, -1));
    // One above the highest id, 0x7FFF.
    EXPECT_FALSE(addWidget(WidgetC::WDG_DISTANCE, 0x8000));
    EXPECT_FALSE(addWidget(WidgetC::WDG_ATR_STATE, 0x8000)) << "the range holds for every type";
    // The instrument's reader takes adget id 1 for a broken record.
    EXPECT_FALSE(addWidget(WidgetC::WDG_DISTANCE, AdgetC::ADG_INVALID));
    EXPECT_TRUE(addWidget(WidgetC::WDG_DISTANCE, 0));
    EXPECT_TRUE(addWidget(WidgetC::WDG_DISTANCE, 0x7FFF));
    EXPECT_TRUE(addWidget(WidgetC::WDG_ATR_STATE, AdgetC::ADG_INVALID)) << "not stored, so not refused";
    EXPECT_TRUE(addWidget(WidgetC::WDG_ATR_STATE, 0x1234));
    const Bytes bytes = tree(300);
    // Just the four accepted leaves, in call order. Where the id is not kept, the record holds the
    // id for no adget whatever was given.
    EXPECT_EQ(Bytes(bytes.begin() + FIRST_LEAF, bytes.end()),
              leafRecord(WidgetC::WDG_DISTANCE, 0) + leafRecord(WidgetC::WDG_DISTANCE, 0x7FFF) +
                  leafRecord(WidgetC::WDG_ATR_STATE, AdgetC::ADG_UNUSED) +
                  leafRecord(WidgetC::WDG_ATR_STATE, AdgetC::ADG_UNUSED));
}

TEST_F(DialogBuildTest, WidgetLeftOrAboveTheDisplayIsRefused)
{
    ASSERT_TRUE(m_layout.AddDialog(300, 300));
    ASSERT_TRUE(addWidget(WidgetC::WDG_DISTANCE));
    EXPECT_FALSE(m_layout.AddWidget(WidgetC::WDG_DISTANCE, ADGET, 0, 0, -1, 0, 0, 0));
    EXPECT_FALSE(m_layout.AddWidget(WidgetC::WDG_DISTANCE, ADGET, 0, 0, 0, -8, 0, 0));
    // There is no upper limit: a place far beyond the display is accepted, and only negative
    // coordinates are refused.
    EXPECT_TRUE(m_layout.AddWidget(WidgetC::WDG_DISTANCE, ADGET, 0, 0, 0x7FFF, 0x7FFF, 0, 0));
    // Two leaves of 11 bytes, so neither refused widget left a trace.
    EXPECT_EQ(tree(300).size(), FIRST_LEAF + 22) << "the dialog kept its good widgets";
}

TEST_F(DialogBuildTest, PagesAndWidgetsNeedAnOpenDialog)
{
    EXPECT_FALSE(m_layout.AddPage());
    EXPECT_FALSE(addWidget(WidgetC::WDG_DISTANCE));
    EXPECT_FALSE(m_layout.addSoftkey(0, 1, 1));
    EXPECT_EQ(usedWidgets(), 0);
    // Compiling without any dialog is no error and stores none.
    EXPECT_EQ(m_layout.Compile(std::nullopt), 0);
    EXPECT_EQ(m_layout.getNumDialogs(), 0u);
}

// A dialog id may use the full 16 bits, but its adget id ends at 0x7FFF and must not be the
// invalid id. A refused call leaves no dialog open.
TEST_F(DialogBuildTest, DialogAndAdgetIdsOutsideTheirRangesAreRefused)
{
    EXPECT_FALSE(m_layout.AddDialog(-1, 1));
    EXPECT_FALSE(m_layout.AddDialog(0x10000, 0));
    EXPECT_FALSE(m_layout.AddDialog(5, -1));
    EXPECT_FALSE(m_layout.AddDialog(5, 0x8000));
    EXPECT_FALSE(m_layout.AddDialog(5, AdgetC::ADG_INVALID));
    EXPECT_FALSE(m_layout.hasOpenDialog());
    ASSERT_TRUE(m_layout.AddDialog(0xFFFF, 0x7FFF));
    // The record carries the adget id; the dialog id is only the key under which the tree is
    // stored.
    EXPECT_EQ(tree(0xFFFF), be16(3) + be16(0x7FFF) + be16(0) + be16(0));
}

TEST_F(DialogBuildTest, DialogAddedTwiceKeepsTheLaterTree)
{
    ASSERT_TRUE(m_layout.AddDialog(300, 300));
    ASSERT_TRUE(addWidget(WidgetC::WDG_DISTANCE));
    // Opening dialog 400 closes and stores the first 300, so the second 300 meets a stored tree
    // and not an open one.
    ASSERT_TRUE(m_layout.AddDialog(400, 400));
    ASSERT_TRUE(m_layout.AddDialog(300, 300));
    ASSERT_TRUE(addWidget(WidgetC::WDG_ANGLE));
    ASSERT_TRUE(addWidget(WidgetC::WDG_ANGLE));
    const Bytes bytes = tree(300);
    EXPECT_EQ(Bytes(bytes.begin() + FIRST_LEAF, bytes.end()),
              leafRecord(WidgetC::WDG_ANGLE, ADGET) + leafRecord(WidgetC::WDG_ANGLE, ADGET));
    // 300 and 400: the repeated id replaced its tree instead of adding a third.
    EXPECT_EQ(m_layout.getNumDialogs(), 2u);
}

TEST_F(DialogBuildTest, ClearingDropsTheOpenDialogUnwritten)
{
    ASSERT_TRUE(m_layout.AddDialog(300, 300));
    ASSERT_TRUE(addWidget(WidgetC::WDG_DISTANCE));
    // This stores dialog 300 and leaves 400 open, so the clearing below has to deal with both
    // kinds.
    ASSERT_TRUE(m_layout.AddDialog(400, 400));
    ASSERT_TRUE(addWidget(WidgetC::WDG_DISTANCE));
    m_layout.ClearDialogMap();
    EXPECT_FALSE(m_layout.hasOpenDialog());
    EXPECT_EQ(usedWidgets(), 0) << "the open tree is gone";
    EXPECT_FALSE(addWidget(WidgetC::WDG_DISTANCE)) << "no page is left to add to";
    EXPECT_EQ(m_layout.Compile(std::nullopt), 0);
    // Compile would have stored a dialog that was still open, so 0 shows that clearing discarded
    // it rather than closing it.
    EXPECT_EQ(m_layout.getNumDialogs(), 0u);

    ASSERT_TRUE(m_layout.AddDialog(300, 300));
    ASSERT_TRUE(addWidget(WidgetC::WDG_DISTANCE));
    // ClearAll must do the same when the open dialog is the only one.
    m_layout.ClearAll();
    EXPECT_EQ(usedWidgets(), 0);
    EXPECT_EQ(m_layout.Compile(std::nullopt), 0);
    EXPECT_EQ(m_layout.getNumDialogs(), 0u);
}

// A softkey pair as the bar writes it: text id, then softkey id.
Bytes softkey(int i_textId, int i_softkeyId)
{
    return be16(i_textId) + be16(i_softkeyId);
}

// The level is the position divided by 4, and within a level softkeys line up in call order.
// Positions 3, 0, 2 and 1 all go to level 0, in that sequence. addSoftkey takes the softkey id
// before the text id, while the stored pair has them the other way round.
TEST_F(DialogBuildTest, SoftkeysTakeThePlacesOfTheirLevelInCallOrder)
{
    ASSERT_TRUE(m_layout.AddDialog(300, 300));
    ASSERT_TRUE(addWidget(WidgetC::WDG_SOFTKEY));
    // Both ids are cut to 16 bits: text id 0x10021 is stored as 0x21, and softkey id 0x20001 of
    // the next call as 1.
    EXPECT_TRUE(m_layout.addSoftkey(5, 11, 0x10021)) << "position 5 lies on level 1";
    EXPECT_TRUE(m_layout.addSoftkey(3, 0x20001, 101));
    EXPECT_TRUE(m_layout.addSoftkey(0, 2, 102)) << "the place within the level is not the position's";
    EXPECT_TRUE(m_layout.addSoftkey(2, 3, 103));
    EXPECT_TRUE(m_layout.addSoftkey(1, 4, 104));
    EXPECT_FALSE(m_layout.addSoftkey(0, 5, 105)) << "a level holds four";
    EXPECT_FALSE(m_layout.addSoftkey(16, 6, 106)) << "there are four levels";
    // Refused although -1 / 4 is 0 in C++, so the sign matters and not just the level.
    EXPECT_FALSE(m_layout.addSoftkey(-1, 7, 107));
    EXPECT_TRUE(m_layout.addSoftkey(15, 8, 108));

    const Bytes bytes = tree(300);
    // Highest level 3, then each level's count and softkeys.
    EXPECT_EQ(Bytes(bytes.begin() + FIRST_LEAF, bytes.end()),
              leafRecord(WidgetC::WDG_SOFTKEY, ADGET) + be16(3) + be16(4) + softkey(101, 1) + softkey(102, 2) +
                  softkey(103, 3) + softkey(104, 4) + be16(1) + softkey(0x21, 11) + be16(0) + be16(1) +
                  softkey(108, 8));
    const std::unique_ptr<DialogWdgC> pDialog = readBack(bytes);
    ASSERT_NE(pDialog, nullptr);
    // Reading and writing again gives the same bytes, so the reader understands the empty level as
    // well.
    EXPECT_EQ(written(*pDialog), bytes);
}

TEST_F(DialogBuildTest, SoftkeysGoToTheBarOfTheCurrentPageOnly)
{
    ASSERT_TRUE(m_layout.AddDialog(300, 300));
    ASSERT_TRUE(addWidget(WidgetC::WDG_DISTANCE));
    EXPECT_FALSE(m_layout.addSoftkey(0, 1, 101)) << "no bar yet";
    ASSERT_TRUE(addWidget(WidgetC::WDG_SOFTKEY));
    EXPECT_TRUE(m_layout.addSoftkey(0, 1, 101));
    ASSERT_TRUE(addWidget(WidgetC::WDG_DISTANCE));
    EXPECT_TRUE(m_layout.addSoftkey(0, 2, 102)) << "the bar stays current while its page is";
    // A new page ends the access to the earlier bar, even though that bar still has free places.
    ASSERT_TRUE(m_layout.AddPage());
    EXPECT_FALSE(m_layout.addSoftkey(0, 3, 103)) << "the bar of the previous page is no longer current";
    ASSERT_TRUE(m_layout.AddDialog(400, 400));
    EXPECT_FALSE(m_layout.addSoftkey(0, 4, 104)) << "nor after the next dialog";

    // Dialog 300 was closed by AddDialog for 400, so the tree read here is the stored one.
    const std::unique_ptr<DialogWdgC> pDialog = readBack(tree(300));
    ASSERT_NE(pDialog, nullptr);
    ASSERT_EQ(pDialog->getNrPages(), 2);
    const auto* const pBar = static_cast<const SoftkeysWdgC*>(pDialog->getPage(0)->getSoftkeyWdg());
    ASSERT_NE(pBar, nullptr);
    // The two accepted softkeys and none of the three refused ones. Index 1 is the second in call
    // order, text 102.
    EXPECT_EQ(pBar->getNumSoftkeys(0), 2);
    EXPECT_EQ(pBar->getSoftkeyDef(0, 1).txtId, 102);
    EXPECT_EQ(pDialog->getPage(1)->getNrLeafs(), 0);
}

TEST_F(DialogBuildTest, EmptyWidgetPoolRefusesEveryWidgetAndKeepsTheDialog)
{
    ASSERT_TRUE(m_layout.AddDialog(300, 300));
    std::vector<std::unique_ptr<PageWdgC>> hogs;
    // Fills the widget pool: new gives null once no place is left, which ends the loop. The pages
    // are owned by hogs, so clearing it hands all the places back.
    while (PageWdgC* const pPage = new PageWdgC()) {
        hogs.emplace_back(pPage);
    }
    // The dialog has no page yet, so a widget would need a place for the page as well as its own.
    EXPECT_FALSE(addWidget(WidgetC::WDG_DISTANCE));
    EXPECT_FALSE(addWidget(WidgetC::WDG_ATR_STATE));
    EXPECT_FALSE(m_layout.AddPage());
    hogs.clear();
    // The 8 bytes of the dialog record alone. The open dialog outlived the shortage and can be
    // closed normally.
    EXPECT_EQ(tree(300), be16(3) + be16(300) + be16(0) + be16(0)) << "no page was made for the refused widgets";

    // Fills the pool again, now for the dialog itself: AddDialog must fail and leave nothing open.
    while (PageWdgC* const pPage = new PageWdgC()) {
        hogs.emplace_back(pPage);
    }
    EXPECT_FALSE(m_layout.AddDialog(400, 400));
    EXPECT_FALSE(m_layout.hasOpenDialog());
    hogs.clear();
    // Clears the count of asserts that the exhausted pool may have raised.
    plat::resetAssertFailures();
}

TEST_F(DialogBuildTest, ClosedDialogIsReadBackUnchangedByTheInstrumentsReader)
{
    ASSERT_TRUE(m_layout.AddDialog(300, 300));
    for (const TypeCase& c : acceptedTypes()) {
        // The instrument's reader ends a page at the type it has no class for.
        if (c.created == WidgetC::WDG_ATR_STATE) {
            continue;
        }
        // Adget, text, height and orders depend on the type, so leaves mixed up or shifted in the
        // stream would show. The enter orders run from 1000 to 1004, which sets the hold flag on
        // every leaf.
        if (m_layout.AddWidget(c.given, ADGET + c.given, TEXT + c.given, EXTRA, X, Y + c.given, c.given % 7,
                               1000 + c.given % 5)) {
            continue;
        }
        // A full page: the rest go to the next.
        ASSERT_TRUE(m_layout.AddPage());
        // The refused widget was not kept, so it is added again with the same arguments on the new
        // page.
        ASSERT_TRUE(m_layout.AddWidget(c.given, ADGET + c.given, TEXT + c.given, EXTRA, X, Y + c.given, c.given % 7,
                                       1000 + c.given % 5))
            << c.given;
    }
    const Bytes bytes = tree(300);
    const std::unique_ptr<DialogWdgC> pDialog = readBack(bytes);
    ASSERT_NE(pDialog, nullptr);
    EXPECT_EQ(pDialog->getNrPages(), 2);
    // The table has 47 types and one is skipped, which leaves 46 leaves: 30 on the first page and
    // 16 on the second.
    EXPECT_EQ(pDialog->getPage(0)->getNrLeafs() + pDialog->getPage(1)->getNrLeafs(),
              static_cast<int>(acceptedTypes().size()) - 1);
    // The byte comparison covers every field of every leaf, including those this test does not
    // look at one by one.
    EXPECT_EQ(written(*pDialog), bytes);
}

TEST_F(DialogBuildTest, AtrStateIsTheCompilersOwnLeafWithoutAdget)
{
    ASSERT_TRUE(m_layout.AddDialog(300, 300));
    ASSERT_TRUE(addWidget(WidgetC::WDG_ATR_STATE));
    const Bytes bytes = tree(300);
    // The leaf record alone, since the leaf is read here by its own constructor and not through
    // the widget factory.
    const Bytes record(bytes.begin() + FIRST_LEAF, bytes.end());
    EXPECT_EQ(record, leafRecord(WidgetC::WDG_ATR_STATE, AdgetC::ADG_UNUSED));

    UIIStreamC in(record.data(), static_cast<std::int32_t>(record.size()));
    const std::unique_ptr<AtrStateWdgC> pAtr(new AtrStateWdgC(in));
    // The widget comes from the pool, so new can give null.
    ASSERT_NE(pAtr, nullptr);
    EXPECT_TRUE(pAtr->isValid());
    EXPECT_EQ(pAtr->getPosition(), PointC(X, Y));
    // The leaf has no value to offer and answers -1.
    EXPECT_EQ(pAtr->getValue(), -1);
    EXPECT_EQ(written(*pAtr), record);
    // Nothing in building, reading or writing this leaf may raise an assert; readBack, which would
    // reset the count, is not used here.
    EXPECT_EQ(plat::assertFailures(), 0) << m_debug.text();
}

} // namespace
