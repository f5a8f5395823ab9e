// The softkey bar widget: levels read from the layout, the frames and labels
// it paints into the softkey row, the labels cut to their keys, the level
// commands it consumes, and the plain bar of four labels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lib_mmi/mmi.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/skwdg.h"
#include "lib_mmi/sklvlcmd.h"
#include "lib_mmi/uistream.h"
#include "lib_mmi/zorvandc.h"
#include "mmi/widget_fixture.h"

namespace mmitest {
namespace {

using support::DialogLayout;
using Level = std::vector<std::pair<std::int16_t, std::int16_t>>;

// The key frame as the display shows it, row by row.
const char* const FRAME_PICTURE[] = {
    ".......#####################################################.......",
    ".....##.....................................................##.....",
    "....#.........................................................#....",
    "...#...........................................................#...",
    "..#.............................................................#..",
    "..#.............................................................#..",
    ".#...............................................................#.",
    ".#...............................................................#.",
    ".#...............................................................#.",
    "#.................................................................#",
    "#.................................................................#",
    "#.................................................................#",
    "#.................................................................#",
    "#.................................................................#",
    "#.................................................................#",
    "#................................................................#.",
    ".#...............................................................#.",
    ".#...............................................................#.",
    "..#.............................................................#..",
    "..#.............................................................#..",
    "...#...........................................................#...",
    "....#.........................................................#....",
    ".....##.....................................................##.....",
    ".......#####################################################.......",
};

// A softkey leaf record: not in the focus orders, then the level tables.
DialogLayout& softkeys(DialogLayout& io_lay, std::int16_t i_adgId, const std::vector<Level>& i_levels,
                       std::int16_t i_maxLevel = -1)
{
    io_lay.leaf(WidgetC::WDG_SOFTKEY, i_adgId, 0, 136, 0, 0);
    // The record holds the highest level, not the number of levels: two levels write 1. Each level
    // is a count followed by that many pairs, so an empty level is a single 0.
    io_lay.value16(i_maxLevel >= 0 ? i_maxLevel : static_cast<std::int16_t>(i_levels.size() - 1));
    for (const Level& level : i_levels) {
        io_lay.value16(static_cast<std::int16_t>(level.size()));
        for (const auto& [txtId, softkeyId] : level) {
            io_lay.value16(txtId).value16(softkeyId);
        }
    }
    return io_lay;
}

// Reads a bar from a hand-made layout record and looks at it without a dialog or an adget. The
// texts are chosen around the six characters a key can show, and text 501 has the number of a
// softkey, which the relabelling test needs.
class SoftkeyWdgTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        m_texts.addText(11, "ABCD").addText(12, "ABCDEFG").addText(13, "A").addText(14, "ABCDEF");
        m_texts.addText(15, "Next").addText(501, "ZZ");
        loadPackage(m_texts);
        // Starts from an empty frame, so that dark pixels found later were drawn by the test.
        dc().clear();
    }
    void TearDown() override
    {
        m_pBar.reset();
        WidgetTest::TearDown();
    }

    ZorvanDC& dc() { return static_cast<ZorvanDC&>(*MmiC::getDisplayContext()); }
    // One byte holds eight pixels one above the other, lowest bit on top, and 280 bytes make a
    // strip across the display. Pixel (13, 136) is bit 0 of byte 13 + 280 * 17 = 4773.
    bool dark(int i_x, int i_y) { return (dc().getFrame()[i_x + 280 * (i_y / 8)] >> (i_y % 8)) & 1; }

    // A bar read from its layout record, bound to no adget.
    SoftkeysWdgC& readBar(const std::vector<Level>& i_levels)
    {
        DialogLayout lay;
        const std::vector<std::uint8_t> bytes = softkeys(lay, AdgetC::ADG_UNUSED, i_levels).bytes();
        UIIStreamC stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        // Record and stream end with this call, so the bar has to take in its levels while it is
        // constructed. A second readBar() destroys the first bar and leaves the reference to it
        // dangling.
        m_pBar = std::make_unique<SoftkeysWdgC>(stream, WidgetC::WDG_SOFTKEY);
        return *m_pBar;
    }
    std::string label(int i_pos) const
    {
        char buf[WStringC::MAXLEN + 1] = {};
        m_pBar->getLabel(i_pos).getString(buf, sizeof buf);
        return buf;
    }
    void draw(SoftkeysWdgC& io_bar)
    {
        CommandC* pCmd = nullptr;
        io_bar.draw(&dc(), pCmd);
        EXPECT_EQ(nullptr, pCmd);
    }
    // The frame of key k as drawn, compared with the picture.
    void expectFrameAt(int i_left)
    {
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 67; ++x) {
                // Blank pixels are compared as well as dark ones, so this fits only bars without
                // labels. The first wrong pixel ends the comparison, which could otherwise give up
                // to 24 * 67 = 1608 failures.
                ASSERT_EQ(FRAME_PICTURE[y][x] == '#', dark(i_left + x, 136 + y))
                    << "frame at " << i_left << ": pixel (" << x << ", " << y << ")";
            }
        }
    }

    support::PackageBuilder m_texts;
    std::unique_ptr<SoftkeysWdgC> m_pBar;
};

TEST_F(SoftkeyWdgTest, FramesOfTheFourKeysAreDrawnIntoTheSoftkeyRow)
{
    SoftkeysWdgC& bar = readBar({{}});
    draw(bar);
    for (int k = 0; k < 4; ++k) {
        // Keys are 70 pixels apart and frames 67 wide, so frames start at 2, 72, 142 and 212 and
        // the last ends at column 278.
        expectFrameAt(2 + 70 * k);
    }
    for (int y = 136; y < 160; ++y) {
        // Columns 0 and 1 lie before the first frame, 69 just behind it and 279 just behind the
        // fourth.
        EXPECT_FALSE(dark(0, y) || dark(1, y) || dark(69, y) || dark(279, y)) << "row " << y;
    }
    for (int x = 0; x < 280; ++x) {
        EXPECT_FALSE(dark(x, 135)) << "nothing above the row, column " << x;
    }
}

TEST_F(SoftkeyWdgTest, LabelsAreCentredOnTheirInkAndCutToWhatFitsTheKey)
{
    // Only the built-in font: 11-pixel cells whose glyphs ink columns 1 to 9,
    // so six characters ink 64 pixels of a key's 65, seven 75.
    SoftkeysWdgC& bar = readBar({{{11, 500}, {12, 501}, {13, 502}, {14, 503}}});
    struct Expected {
        const char* text;
        int x;
    };
    const Expected expected[] = {
        {"ABCD", 13},         // ink 42: (65 - 42) / 2 + 3, less the blank column
        {"ABCDEF", 70 + 2},   // seven characters cut to six: (65 - 64) / 2 + 3 - 1
        {"A", 140 + 30},      // (65 - 9) / 2 + 3 - 1
        {"ABCDEF", 210 + 2},  // six fit whole
    };
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(expected[k].text, label(k)) << "label " << k;
        EXPECT_EQ(PointC(expected[k].x, 136), bar.getLabelPos(k)) << "label " << k;
    }

    draw(bar);
    int inked = 0;
    // Inside the frame of the first key, clear of its outline.
    for (int y = 137; y < 159; ++y) {
        // In rows 137 to 158 the outline stays within columns 2 to 8 and 62 to 68, so what is dark
        // between them is label ink.
        for (int x = 9; x < 62; ++x) {
            if (dark(x, y)) {
                ++inked;
                EXPECT_TRUE(x >= 13 && x < 13 + 44) << "ink of the first label outside its cells at " << x;
            }
        }
    }
    // Without this check the loop above would also pass on a label that was never drawn.
    EXPECT_GT(inked, 0) << "the label was drawn";
    // The six-letter labels' blank cell columns lie on the frames: drawn
    // over them, they leave the outline whole.
    for (const int left : {2 + 70, 2 + 210}) {
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 67; ++x) {
                // Only the outline is compared here, because the label's ink makes the inside
                // differ from the picture.
                if (FRAME_PICTURE[y][x] == '#') {
                    ASSERT_TRUE(dark(left + x, 136 + y)) << "outline at " << left << ": pixel (" << x << ", " << y << ")";
                }
            }
        }
    }
}

TEST_F(SoftkeyWdgTest, FunctionKeysMapToTheSoftkeysOfTheCurrentLevel)
{
    SoftkeysWdgC& bar = readBar({{{15, 30001}, {11, 500}, {13, 501}}, {{0, 30003}}});
    EXPECT_EQ(1, bar.getMaxLevel());
    EXPECT_EQ(0, bar.getLevel());
    EXPECT_EQ(30001, bar.mapChar(KeyEvtC::KC_F1));
    EXPECT_EQ(500, bar.mapChar(KeyEvtC::KC_F2));
    EXPECT_EQ(501, bar.mapChar(KeyEvtC::KC_F3));
    EXPECT_EQ(2, bar.mapChar(KeyEvtC::KC_F4)) << "a position behind the count";
    // The answer -1 means that the key is no softkey key at all, while 2 means a function key
    // without a softkey. The adget gives no command for the first and a no-op for the second.
    for (const KeyEvtC::CodeT code : {KeyEvtC::KC_ENTER, KeyEvtC::KC_0, KeyEvtC::KC_AUX_41, KeyEvtC::KC_REC_OFF}) {
        EXPECT_EQ(-1, bar.mapChar(code)) << "key " << code;
    }

    bar.nextLevel();
    EXPECT_EQ(1, bar.getLevel());
    EXPECT_EQ(30003, bar.mapChar(KeyEvtC::KC_F1));
    EXPECT_EQ("", label(0)) << "text id 0: no label";
    // With 1 as the highest level, a step from 1 wraps to 0 and a step back from 0 wraps to 1.
    // setLevel() does not wrap: it refuses and leaves the level as it was.
    bar.nextLevel();
    EXPECT_EQ(0, bar.getLevel()) << "past the highest level back to the first";
    bar.prevLevel();
    EXPECT_EQ(1, bar.getLevel()) << "before the first level the highest";
    EXPECT_FALSE(bar.setLevel(2));
    EXPECT_FALSE(bar.setLevel(-1));
    EXPECT_EQ(1, bar.getLevel());
    EXPECT_TRUE(bar.setLevel(0));
    EXPECT_EQ("Next", label(0));
}

// handleCmd() takes the pointer by reference: a level command it acts on is replaced by a no-op,
// another command stays. Either way the caller deletes what the pointer holds afterwards.
TEST_F(SoftkeyWdgTest, LevelCommandIsConsumedAndBecomesANop)
{
    SoftkeysWdgC& bar = readBar({{{15, 30001}}, {{11, 30003}}});
    // Drawing clears the redraw mark, so the mark seen after the command comes from the level
    // change.
    draw(bar);
    ASSERT_FALSE(bar.needsRedraw());
    m_debug.clear();

    CommandC* pCmd = new SKLvlCmdC(1);
    bar.handleCmd(pCmd);
    ASSERT_NE(nullptr, pCmd);
    EXPECT_EQ(CommandC::CMD_NOP, pCmd->getType());
    EXPECT_EQ(CommandC::ID_UNKNOWN, pCmd->getId());
    EXPECT_EQ(1, bar.getLevel());
    EXPECT_TRUE(bar.needsRedraw());
    EXPECT_NE(std::string::npos, m_debug.text().find("\tSoftkeysWdgC ("));
    EXPECT_NE(std::string::npos, m_debug.text().find("using SoftkeysWdgC::handleSKLevelCmd()\n"));
    delete pCmd;

    // Each step starts on the level the one before left, at first 1: previous gives 0, next gives
    // 1, first gives 0. Mode 3 is tried from level 1 because from 0 it would change nothing.
    for (const auto& [mode, level] : {std::pair{2u, 0}, std::pair{1u, 1}, std::pair{3u, 0}}) {
        pCmd = new SKLvlCmdC(mode);
        bar.handleCmd(pCmd);
        EXPECT_EQ(level, bar.getLevel()) << "mode " << mode;
        delete pCmd;
    }

    pCmd = new SKLvlCmdC(4);
    const CommandC* const pOther = pCmd;
    bar.handleCmd(pCmd);
    EXPECT_EQ(pOther, pCmd) << "another mode is left alone";
    EXPECT_EQ(CommandC::CMD_SKLEVEL, pCmd->getType());
    delete pCmd;

    pCmd = new NopCmdC(7);
    const CommandC* const pNop = pCmd;
    bar.handleCmd(pCmd);
    EXPECT_EQ(pNop, pCmd);
    delete pCmd;
}

TEST_F(SoftkeyWdgTest, LevelChangeOnABarWithOneLevelRepaintsNothing)
{
    // With 0 as the highest level both steps end on level 0 again, and a change to the same level
    // must not mark the bar for a repaint.
    SoftkeysWdgC& bar = readBar({{{15, 30001}}});
    draw(bar);
    bar.nextLevel();
    bar.prevLevel();
    EXPECT_EQ(0, bar.getLevel());
    EXPECT_FALSE(bar.needsRedraw());
    bar.resetString();
    EXPECT_TRUE(bar.needsRedraw()) << "a full repaint paints the bar again";
}

TEST_F(SoftkeyWdgTest, RelabelledSoftkeyKeepsItsLabelUntilItsLevelIsLoadedAgain)
{
    // Softkey 501 is on both levels with different texts, 12 and 13, to show what a level change
    // loads for a relabelled softkey.
    SoftkeysWdgC& bar = readBar({{{11, 500}, {12, 501}}, {{13, 501}, {14, 502}}});
    EXPECT_TRUE(bar.setSoftkeyText(500, WStringC("")));
    EXPECT_EQ("", label(0)) << "emptied at once";
    // Starts non-empty, so that an empty result can only have been written by the call.
    WStringC text("?");
    EXPECT_TRUE(bar.getSoftkeyText(500, &text));
    EXPECT_TRUE(text.isEmpty());

    EXPECT_TRUE(bar.setSoftkeyText(501, WStringC("LONGTEXT")));
    EXPECT_EQ("LONGTE", label(1)) << "cut to the key";
    EXPECT_TRUE(bar.getSoftkeyText(501, &text));
    EXPECT_TRUE(text == WStringC("LONGTE"));

    bar.nextLevel();
    // The layout gives text 13, which is A. After the relabelling the package text numbered like
    // the softkey, 501, is taken instead, on both levels, and LONGTE is lost once the level is
    // loaded again.
    EXPECT_EQ("ZZ", label(0)) << "the other level's label comes from the text of the softkey id";
    bar.nextLevel();
    EXPECT_EQ("", label(0)) << "an emptied label stays empty";
    EXPECT_EQ("ZZ", label(1));

    EXPECT_FALSE(bar.setSoftkeyText(777, WStringC("X")));
    EXPECT_FALSE(bar.getSoftkeyText(502, &text)) << "only the current level is looked at";
}

TEST_F(SoftkeyWdgTest, LayoutRecordIsWrittenBackAsItWasRead)
{
    DialogLayout lay;
    // The empty level in the middle has to be written as a count of 0, or the level behind it
    // would move up.
    const std::vector<std::uint8_t> bytes =
        softkeys(lay, AdgetC::ADG_UNUSED, {{{11, 500}, {12, 501}}, {}, {{13, 30002}}}).bytes();
    UIIStreamC in(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    SoftkeysWdgC bar(in, WidgetC::WDG_SOFTKEY);
    UIOStreamC out;
    out.setTarget(UIOStreamC::TGT_INSTRUMENT);
    ASSERT_TRUE(bar.write(out));
    EXPECT_EQ(bytes, std::vector<std::uint8_t>(out.getData(), out.getData() + out.getCount()));
}

TEST_F(SoftkeyWdgTest, TooManyLevelsOrSoftkeysAreCutAndTheLeavesBehindStillRead)
{
    DialogLayout lay;
    lay.page();
    // Five levels, the first with six softkeys, where the bar holds four of each. The surplus
    // still has to be read from the stream, or the records behind it would start in the middle of
    // the table.
    softkeys(lay, AdgetC::ADG_UNUSED,
             {{{11, 1}, {11, 2}, {11, 3}, {11, 4}, {11, 5}, {11, 6}}, {{12, 7}}, {}, {}, {{13, 8}}});
    lay.leaf(WidgetC::WDG_DISTANCE, AdgetC::ADG_UNUSED, 0, 24, 1, 1);
    const std::vector<std::uint8_t> bytes = lay.bytes();
    UIIStreamC in(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    std::unique_ptr<PageWdgC> pPage = std::make_unique<PageWdgC>();
    ASSERT_TRUE(pPage->read(in));
    EXPECT_EQ(2, takeAssertFailures()) << "the level count and the softkey count are reported";

    ASSERT_EQ(2, pPage->getNrLeafs()) << "the distance field behind the bar";
    EXPECT_EQ(WidgetC::WDG_DISTANCE, pPage->getLeaf(1)->getType());
    const SoftkeysWdgC& bar = *static_cast<const SoftkeysWdgC*>(pPage->getSoftkeyWdg());
    EXPECT_EQ(3, bar.getMaxLevel());
    EXPECT_EQ(4, bar.getNumSoftkeys(0));
    EXPECT_EQ(4, bar.getSoftkeyDef(0, 3).softkeyId);
    // Softkey 7 follows the two dropped pairs in the record, so it is found only if those were
    // read over.
    EXPECT_EQ(7, bar.getSoftkeyDef(1, 0).softkeyId);
    // Level 3 is empty in the record; a count of 1 would mean that the fifth level had been stored
    // over it.
    EXPECT_EQ(0, bar.getNumSoftkeys(3)) << "the fifth level is dropped";
}

TEST_F(SoftkeyWdgTest, SoftkeysAppendedInCodeRaiseTheHighestLevel)
{
    SoftkeysWdgC bar;
    EXPECT_TRUE(bar.isValid());
    EXPECT_EQ(-1, bar.mapChar(KeyEvtC::KC_ESC));
    EXPECT_EQ(2, bar.mapChar(KeyEvtC::KC_F1));
    // Appending to level 2 makes it the highest level although 0 and 1 are still empty.
    EXPECT_TRUE(bar.appendSoftkey(2, 11, 600));
    EXPECT_EQ(2, bar.getMaxLevel());
    // Adds 601 to 603 behind 600, which fills the four positions; 603 is found under F4 below.
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(bar.appendSoftkey(2, 11, static_cast<std::int16_t>(600 + i)));
    }
    EXPECT_FALSE(bar.appendSoftkey(2, 11, 700)) << "a fifth softkey on a level";
    EXPECT_FALSE(bar.appendSoftkey(4, 11, 700));
    EXPECT_FALSE(bar.appendSoftkey(-1, 11, 700));
    EXPECT_TRUE(bar.setLevel(2));
    EXPECT_EQ(603, bar.mapChar(KeyEvtC::KC_F4));
}

TEST_F(SoftkeyWdgTest, PlainBarCutsItsLabelsToWhatTheirInkFits)
{
    SoftkeyBarC bar;
    const WStringC labels[4] = {WStringC("ABCD"), WStringC("ABCDEFG"), WStringC(""), WStringC("X")};
    bar.setLabels(labels);
    EXPECT_EQ(SizeC(11, 24), bar.getCell());
    EXPECT_TRUE(bar.getLabel(1) == WStringC("ABCDEF"));
    EXPECT_EQ(PointC(13, 136), bar.getLabelPos(0));
    EXPECT_EQ(PointC(70 + 2, 136), bar.getLabelPos(1));
    // Positions follow the same sum as on the softkey bar: X inks 9 pixels, so it starts (65 - 9)
    // / 2 + 3 - 1 = 30 from the key's start at 210.
    EXPECT_EQ(PointC(210 + 30, 136), bar.getLabelPos(3));
}

TEST_F(SoftkeyWdgTest, PlainBarWithoutLabelsDrawsItsFramesOnePixelLeftOfTheSoftkeyBar)
{
    SoftkeyBarC bar;
    const WStringC labels[4];
    bar.setLabels(labels);
    EXPECT_EQ(11, bar.getCell().getX());
    // An empty label has no ink to centre and gets the middle of the key: 70 + 35 = 105 across and
    // 136 + 24 / 2 = 148 down.
    EXPECT_EQ(PointC(70 + 35, 148), bar.getLabelPos(1));

    bar.draw(&dc());
    for (int k = 0; k < 4; ++k) {
        expectFrameAt(1 + 70 * k);
    }
}

// Dialog 300: fields numbered 1, 2 and 4 on the first page, a field and a
// softkey bar of two levels on the second.
class SoftkeyMementoTest : public ProgramDialogTest {
protected:
    void SetUp() override
    {
        ProgramDialogTest::SetUp();
        DialogLayout lay(DLG_ID);
        support::programPages(lay);
        // programPages() leaves the second page open, so the bar becomes a leaf of that page.
        softkeys(lay, AdgetC::ADG_UNUSED, {{{0, 30001}}, {{0, 30003}}});
        loadDialog(DLG_ID, lay);
        startProgram();
    }
    // Looks the bar up at each call, since closing the dialog takes its view away and a reference
    // kept across closeDlg() would dangle.
    SoftkeysWdgC& bar()
    {
        return *static_cast<SoftkeysWdgC*>(m_optDlg->getDialogWdg()->getPage(1)->getSoftkeyWdg());
    }
};

TEST_F(SoftkeyMementoTest, SoftkeyLevelOfEachPageIsKeptInTheMemento)
{
    ASSERT_TRUE(m_pAppl->openDlg(&*m_optDlg));
    DialogWdgC& view = *m_optDlg->getDialogWdg();
    // Changes page 0 before leaving it for page 1, so that the memento has to carry the state of
    // both pages.
    view.getPage(0)->setFocus(3);
    ASSERT_TRUE(view.setCurrentPage(1));
    ASSERT_TRUE(bar().setLevel(1));

    EXPECT_EQ(&*m_optDlg, m_pAppl->closeDlg());
    char buf[DialogAdgC::MEMENTO_STRING_SIZE] = {};
    ASSERT_TRUE(m_optDlg->getMementoString(buf, sizeof buf));
    EXPECT_STREQ("012C*1213001", buf);

    ASSERT_TRUE(m_pAppl->openDlg(&*m_optDlg));
    EXPECT_EQ(1, m_optDlg->getDialogWdg()->getCurrentPageNo());
    EXPECT_EQ(1, bar().getLevel()) << "restored on level 1";
    EXPECT_EQ(30003, bar().mapChar(KeyEvtC::KC_F1));
    EXPECT_TRUE(m_dist.hasFocus() || m_hz.hasFocus());
    EXPECT_EQ(3, m_optDlg->getDialogWdg()->getPage(0)->getFocusIndex());
}

} // namespace
} // namespace mmitest
