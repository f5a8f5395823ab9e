// Button widgets: layout texts, placeholder labels from the adget, pictures
// and the shortcut labels of numbered buttons.
#include <gtest/gtest.h>

#include <string>

#include "lib_mmi/btnadg.h"
#include "lib_mmi/btnwdg.h"
#include "lib_mmi/nopcmd.h"
#include "mmi/cell_dc.h"
#include "mmi/widget_fixture.h"

namespace mmitest {
namespace {

// Checks what button widgets draw, by recording the texts and bitmaps sent to a display context
// with fixed character cells. A layout text made of dollar signs is a placeholder: it is wiped
// with blanks and the adget's label is centred on it at every pass. Other layout texts are drawn
// once and then skipped until resetString. A picture replaces the text and is drawn at every pass.
// Numbered buttons add their shortcut label, under the picture or at the right edge of the
// display.
constexpr std::uint16_t TXT_PLACEHOLDER = 40;
constexpr std::uint16_t TXT_SHORT_PLACEHOLDER = 41;
constexpr std::uint16_t TXT_CONTINUE = 42;
constexpr std::uint16_t TXT_LONG_DOLLARS = 43;

// A 40 x 16 picture.
const std::uint8_t PICTURE_PIXELS[80] = {};
// Sixteen rows are two pages of 40 bytes, hence the 80 bytes above. The width of 40 enters the
// centring sums of the numbered buttons.
const BitmapC PICTURE(SizeC(40, 16), PICTURE_PIXELS, 0);

class ButtonWidgetTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        support::PackageBuilder builder;
        builder.addText(TXT_PLACEHOLDER, "$$$$$$").addText(TXT_SHORT_PLACEHOLDER, "$$").addText(TXT_CONTINUE, "Cont");
        // One dollar sign more than a placeholder may have, so this counts as ordinary text.
        builder.addText(TXT_LONG_DOLLARS, std::string(ButtonWdgC::MAX_PLACEHOLDER_LEN + 1, '$'));
        loadPackage(builder);
        m_wdg.setPosition(20, 100);
    }
    void TearDown() override
    {
        // The widgets let go of the adget before the base class tears down, while both sides still
        // exist.
        m_wdg.setAdget(nullptr);
        m_numbered.setAdget(nullptr);
        WidgetTest::TearDown();
    }

    // Draws one pass and checks that drawing does not produce a command.
    void draw(LeafWdgC& io_wdg)
    {
        CommandC* pCmd = nullptr;
        io_wdg.draw(&m_dc, pCmd);
        EXPECT_EQ(nullptr, pCmd);
    }
    std::vector<std::string> textsDrawn() const
    {
        std::vector<std::string> texts;
        for (const CellDrawOp& op : m_dc.texts()) {
            texts.push_back(op.text);
        }
        return texts;
    }

    // Cells 8 pixels wide and 16 high; the expected positions below are character counts times 8.
    CellRecordingDC m_dc{SizeC(8, 16)};
    NopCmdC m_proto{47};
    ButtonAdgC m_adg{420, &m_proto};
    TestPkgDlgC m_dlg{300};
    ButtonWdgC m_wdg;
    AutoNumButtonWdgC m_numbered;
};

TEST_F(ButtonWidgetTest, PlaceholderIsWipedAndTheAdgetsLabelCentredOnItAtEveryPass)
{
    m_wdg.setTxtId(TXT_PLACEHOLDER);
    ASSERT_TRUE(m_wdg.setAdget(&m_adg));
    const WStringC label("ABC");
    m_adg.setText(&label);
    for (int pass = 0; pass < 2; ++pass) {
        m_dc.clear();
        draw(m_wdg);
        const std::vector<CellDrawOp> texts = m_dc.texts();
        ASSERT_EQ(2u, texts.size()) << "pass " << pass;
        // Six blanks for the six dollar signs, drawn before the label so that remains of a longer,
        // older label are wiped.
        EXPECT_EQ("      ", texts[0].text);
        EXPECT_EQ(PointC(20, 100), texts[0].at);
        EXPECT_EQ("ABC", texts[1].text);
        // Half of the three spare cells is 12 pixels, so the label starts at x = 32.
        EXPECT_EQ(PointC(20 + 3 * 8 / 2, 100), texts[1].at);
    }
}

TEST_F(ButtonWidgetTest, LabelLongerThanThePlaceholderStartsLeftOfTheButton)
{
    m_wdg.setTxtId(TXT_SHORT_PLACEHOLDER);
    ASSERT_TRUE(m_wdg.setAdget(&m_adg));
    const WStringC label("ABCDEF");
    m_adg.setText(&label);
    draw(m_wdg);
    ASSERT_EQ(2u, m_dc.texts().size());
    // The label is four cells longer than the placeholder, so the same centring gives a negative
    // shift: 20 - 16 = 4.
    EXPECT_EQ(PointC(20 - 4 * 8 / 2, 100), m_dc.texts()[1].at);
}

TEST_F(ButtonWidgetTest, InactiveButtonWipesItsPlaceholderButShowsNoLabel)
{
    m_wdg.setTxtId(TXT_PLACEHOLDER);
    ASSERT_TRUE(m_wdg.setAdget(&m_adg));
    m_adg.setInactive(&m_dlg, true);
    draw(m_wdg);
    EXPECT_EQ(std::vector<std::string>{"      "}, textsDrawn());
}

TEST_F(ButtonWidgetTest, PlaceholderWithoutAdgetIsReportedAndDrawsNothing)
{
    m_wdg.setTxtId(TXT_PLACEHOLDER);
    // The focus makes drawing switch to another mode, so the check below shows that the mode is
    // restored even when the placeholder cannot be filled.
    m_wdg.setFocus(true);
    draw(m_wdg);
    EXPECT_EQ(1, takeAssertFailures());
    EXPECT_TRUE(m_dc.ops().empty());
    EXPECT_EQ(DisplayContextC::DRAW_COPY, m_dc.getDrawMode()) << "the focus mode was set back";
}

TEST_F(ButtonWidgetTest, DollarTextLongerThanAPlaceholderIsShownAsItIs)
{
    m_wdg.setTxtId(TXT_LONG_DOLLARS);
    draw(m_wdg);
    EXPECT_EQ(std::vector<std::string>{std::string(ButtonWdgC::MAX_PLACEHOLDER_LEN + 1, '$')}, textsDrawn());
}

TEST_F(ButtonWidgetTest, LayoutTextIsDrawnOnceInTheFocusModeWithOrWithoutAdget)
{
    m_wdg.setTxtId(TXT_CONTINUE);
    m_wdg.setFocus(true);
    draw(m_wdg);
    draw(m_wdg);
    // Two passes, one text: after the first pass the widget counts as drawn.
    ASSERT_EQ(1u, m_dc.texts().size());
    EXPECT_EQ("Cont", m_dc.texts()[0].text);
    EXPECT_EQ(DisplayContextC::DRAW_INVERSE, m_dc.texts()[0].mode);
    EXPECT_EQ(DisplayContextC::DRAW_COPY, m_dc.getDrawMode());

    ASSERT_TRUE(m_wdg.setAdget(&m_adg));
    m_adg.setInactive(&m_dlg, true);
    m_wdg.resetString();
    m_dc.clear();
    // This pass draws nothing but still marks the widget as drawn. That is why making the button
    // active again is not enough and resetString has to come before the text appears.
    draw(m_wdg);
    EXPECT_TRUE(m_dc.ops().empty()) << "an inactive button hides its text";
    m_adg.setInactive(&m_dlg, false);
    draw(m_wdg);
    EXPECT_TRUE(m_dc.ops().empty()) << "and stays drawn until the page is repainted";
    m_wdg.resetString();
    draw(m_wdg);
    EXPECT_EQ(std::vector<std::string>{"Cont"}, textsDrawn());
}

TEST_F(ButtonWidgetTest, PictureReplacesTheTextAndIsDrawnAtEveryPass)
{
    m_wdg.setTxtId(TXT_CONTINUE);
    m_wdg.setBitmap(&PICTURE);
    draw(m_wdg);
    draw(m_wdg);
    EXPECT_TRUE(m_dc.texts().empty());
    ASSERT_EQ(2u, m_dc.bitmaps().size());
    // Index 1 is the bitmap of the second pass; unlike a layout text, a picture is not held back
    // once drawn.
    EXPECT_EQ(&PICTURE, m_dc.bitmaps()[1].pBitmap);
    EXPECT_EQ(PointC(20, 100), m_dc.bitmaps()[1].at);
}

TEST_F(ButtonWidgetTest, NumberedButtonLabelIsCentredUnderItsPicture)
{
    m_numbered.setAutoNum(2);
    m_numbered.setBitmap(&PICTURE);
    m_numbered.setPosition(60, 30);
    draw(m_numbered);
    ASSERT_EQ(1u, m_dc.texts().size());
    EXPECT_EQ("(2)", m_dc.texts()[0].text);
    // The label (2) is 24 pixels wide, so it starts (40 - 24) / 2 = 8 pixels into the picture, at
    // x = 68. It lies below the 16 rows of the picture plus the gap.
    EXPECT_EQ(PointC(60 + (40 - 24) / 2, 30 + 16 + AutoNumButtonWdgC::LABEL_GAP), m_dc.texts()[0].at);
    draw(m_numbered);
    EXPECT_EQ(2u, m_dc.bitmaps().size()) << "a picture is drawn at every pass";

    m_numbered.setAutoNum(15);
    // With cells of 16 pixels the four characters take 64, more than the 40 of the picture.
    // Centring would start the label left of the button, so its start is held at the button's x.
    CellRecordingDC wide(SizeC(16, 16));
    CommandC* pCmd = nullptr;
    m_numbered.draw(&wide, pCmd);
    ASSERT_EQ(1u, wide.texts().size());
    EXPECT_EQ("(06)", wide.texts()[0].text);
    EXPECT_EQ(60, wide.texts()[0].at.getX()) << "a label wider than the picture starts at the button";
}

TEST_F(ButtonWidgetTest, NumberedButtonWithoutPictureShowsTextAndLabelAtTheRightEdgeOnce)
{
    m_numbered.setTxtId(TXT_CONTINUE);
    m_numbered.setAutoNum(4);
    m_numbered.setPosition(8, 50);
    m_numbered.setFocus(true);
    draw(m_numbered);
    // Without a picture the second pass adds nothing, so the two texts counted next both come from
    // the first pass.
    draw(m_numbered);
    ASSERT_EQ(2u, m_dc.texts().size());
    EXPECT_EQ("Cont", m_dc.texts()[0].text);
    EXPECT_EQ(PointC(8, 50), m_dc.texts()[0].at);
    EXPECT_EQ("  (4)", m_dc.texts()[1].text);
    // The two leading blanks belong to the label: five cells of 8 pixels end at 280, so it starts
    // at x = 240.
    EXPECT_EQ(PointC(280 - 5 * 8, 50), m_dc.texts()[1].at) << "the label ends at the display's right edge";
    EXPECT_EQ(DisplayContextC::DRAW_INVERSE, m_dc.texts()[1].mode);
    EXPECT_EQ(4, m_numbered.getAutoNum());
}

} // namespace
} // namespace mmitest
