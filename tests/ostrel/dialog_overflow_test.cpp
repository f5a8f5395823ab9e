// A layout whose dialogs outgrow the 64 KB of one package entry: the
// compiler puts the rest into a second entry and the instrument finds every
// dialog in either.
#include <gtest/gtest.h>

#include <cstdint>

#include "layout_fixture.h"
#include "lib_mmi/package.h"
#include "lib_mmi/uidesc.h"
#include "lib_mmi/widget.h"
#include "ostrel/layout.h"

namespace {

using ostrel_test::Bytes;
using ostrel_test::LayoutTest;
using ostrel_test::packageOf;

// Fills a layout with many small dialogs, compiles it in memory and counts the entries of the
// outer package, then asks the reader of the MMI for each dialog by its id. Both sizes run through
// the same steps on the same layout object, so it is cleared before each round.
class DialogOverflowTest : public LayoutTest {
protected:
    // i_count dialogs of one page with 30 text leaves each (about 400 bytes).
    void addDialogs(std::uint16_t i_first, int i_count)
    {
        for (int i = 0; i < i_count; ++i) {
            const auto id = static_cast<std::uint16_t>(i_first + i);
            ASSERT_TRUE(m_layout.AddDialog(id, id));
            ASSERT_TRUE(m_layout.AddPage());
            for (std::int16_t leaf = 0; leaf < 30; ++leaf) {
                ASSERT_TRUE(m_layout.AddWidget(WidgetC::WDG_TEXT, 0, 1, 0, 0, static_cast<std::int16_t>(leaf), 0, 0));
            }
        }
    }
    static int entries(const Bytes& i_layout)
    {
        PackageC package;
        EXPECT_EQ(package.attach(i_layout.data(), static_cast<std::uint32_t>(i_layout.size())), 0);
        return package.getNumOfEntries();
    }
};

TEST_F(DialogOverflowTest, DialogsBeyondOneEntryGoIntoASecondAndAreAllFound)
{
    struct CaseS {
        int dialogs;
        int entries;
    };
    // At about 400 bytes a dialog, 20 need some 8000 bytes and the three usual entries are
    // expected; 200 need some 80000, more than 65535, and a fourth is expected.
    for (const CaseS c : {CaseS{20, 3}, CaseS{200, 4}}) {
        SCOPED_TRACE(c.dialogs);
        m_layout.ClearAll();
        addDialogs(1000, c.dialogs);
        ASSERT_EQ(m_layout.Compile(std::nullopt), 0);
        // Declared before the description, so the bytes outlive the reader that works on them.
        const Bytes layout = packageOf(m_layout);
        EXPECT_EQ(entries(layout), c.entries);
        UIDescriptionC description;
        description.load(layout.data(), static_cast<std::uint32_t>(layout.size()));
        ASSERT_TRUE(description.isValid());
        for (int i = 0; i < c.dialogs; ++i) {
            const std::uint8_t* pData = nullptr;
            std::uint16_t length = 0;
            ASSERT_TRUE(description.getDialog(static_cast<std::uint16_t>(1000 + i), pData, length)) << 1000 + i;
            EXPECT_GT(length, 0);
        }
        const std::uint8_t* pData = nullptr;
        std::uint16_t length = 0;
        // The id just below the first dialog must be reported as missing.
        EXPECT_FALSE(description.getDialog(999, pData, length));
        description.load(nullptr, 0);
    }
}

} // namespace
