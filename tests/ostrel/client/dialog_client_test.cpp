// A dialog that an authoring tool builds through the library's layout object
// and compiles into a package file, opened by the program's own MMI through
// its dialog adget: the fields bind to the program's adgets by id and keep
// the focus orders, hold flag, pages and places the tool gave them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "client_fixture.h"
#include "lib_mmi/appl.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"

namespace client_test {
namespace {

using plat::Variant;

constexpr std::int32_t DLG_ID = 300;

Bytes readFile(const std::filesystem::path& i_file)
{
    std::ifstream in(i_file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class AuthoredDialogTest : public PlaxenClientTest {
protected:
    // AddWidget's arguments: type, adget id, text id, extra, x, y, focus
    // cursor, focus enter.
    bool addWidget(plat::Dispatch& io_layout, std::int32_t i_type, std::int32_t i_adget, std::int16_t i_x,
                   std::int16_t i_y, std::int16_t i_cursor, std::int16_t i_enter)
    {
        return io_layout
                   .invokeByName("AddWidget", {i_type, i_adget, std::int32_t{0}, std::int16_t{0}, i_x, i_y, i_cursor,
                                               i_enter})
                   .value == Variant(true);
    }

    ClientFieldAdgC m_name{WidgetC::WDG_STRING, 301, "name"};
    ClientFieldAdgC m_count{WidgetC::WDG_NUMERIC, 302, "3"};
    ClientFieldAdgC m_dist{WidgetC::WDG_DISTANCE, 303, "1.000 m"};
    ClientFieldAdgC m_hz{WidgetC::WDG_ANGLE, 304, "100.0000 g"};
};

TEST_F(AuthoredDialogTest, CompiledDialogOpensThroughItsDialogAdget)
{
    const std::shared_ptr<plat::Dispatch> pLayout = createLayout();
    ASSERT_NE(pLayout, nullptr);
    plat::Dispatch& layout = *pLayout;
    ASSERT_EQ(layout.invokeByName("AddDialog", {DLG_ID, DLG_ID}).value, Variant(true));
    // Page 1: a name 10 wide, a count 6 wide, a distance that holds the
    // focus on ENTER; the shortcut-less leaf at the top takes no focus.
    ASSERT_TRUE(addWidget(layout, 2015, 2, 0, 0, 0, 0));
    ASSERT_TRUE(addWidget(layout, 2015, 301, 0, 24, 1, 1));
    ASSERT_TRUE(addWidget(layout, 3037, 302, 0, 48, 2, 2));
    ASSERT_TRUE(addWidget(layout, 14, 303, 0, 72, 3, 1003));
    ASSERT_EQ(layout.invokeByName("AddPage", {}).value, Variant(true));
    ASSERT_TRUE(addWidget(layout, 12, 304, 8, 24, 1, 1));
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("quarlo-authored-" + std::to_string(getpid()) + ".lay");
    ASSERT_EQ(layout.invokeByName("Compile", {file.u16string()}).value, Variant(std::int32_t{0}));
    load(readFile(file));
    std::filesystem::remove(file);

    ClientDlgC dlg(DLG_ID);
    ApplicationC appl;
    ASSERT_TRUE(appl.openDlg(&dlg));
    DialogWdgC* const pView = dlg.getDialogWdg();
    ASSERT_NE(pView, nullptr);
    ASSERT_EQ(pView->getNrPages(), 2);
    const PageWdgC* const pFirst = pView->getPage(0);
    ASSERT_EQ(pFirst->getNrLeafs(), 4);
    EXPECT_EQ(pFirst->getLeaf(0)->getAdget(), nullptr);
    EXPECT_EQ(pFirst->getLeaf(1)->getAdget(), &m_name);
    EXPECT_EQ(pFirst->getLeaf(1)->getValue(), 10);
    EXPECT_EQ(pFirst->getLeaf(2)->getAdget(), &m_count);
    EXPECT_EQ(pFirst->getLeaf(2)->getValue(), 6);
    EXPECT_EQ(pFirst->getLeaf(3)->getPosition(), PointC(0, 72));
    EXPECT_TRUE(pFirst->getLeaf(3)->isHoldFocus());

    EXPECT_TRUE(m_name.hasFocus()) << "the first field in ENTER order";
    pressKey(appl, KeyEvtC::KC_ENTER);
    EXPECT_TRUE(m_count.hasFocus());
    pressKey(appl, KeyEvtC::KC_ENTER);
    EXPECT_TRUE(m_dist.hasFocus());
    pressKey(appl, KeyEvtC::KC_ENTER);
    EXPECT_TRUE(m_dist.hasFocus()) << "ENTER does not move the focus off a field that holds it";
    pressKey(appl, KeyEvtC::KC_UP);
    EXPECT_TRUE(m_count.hasFocus()) << "the arrows follow the cursor order";

    pressKey(appl, KeyEvtC::KC_PAGE);
    EXPECT_TRUE(m_hz.hasFocus());
    EXPECT_EQ(m_hz.getWidget()->getPosition(), PointC(8, 24));
    drawFresh(dlg);
    EXPECT_GT(darkPixels(8, 24, 272, 16), 0) << "the focused angle is drawn where the tool put it";
    EXPECT_EQ(darkPixels(0, 0, 280, 24), 0);
    appl.closeDlg();
    EXPECT_EQ(plat::assertFailures(), 0) << m_debug.text();
}

} // namespace
} // namespace client_test
