// What the surveyor reads in the simulator's UI package: list entries drawn
// whole beside their arrows, the direction words whole in their fields, the
// Hz direction named the same way round on every page, and no switch or key
// named by its number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib_mmi/rstring.h"
#include "lib_mmi/uidesc.h"
#include "lib_mmi/widget.h"
#include "ostrel/layout.h"
#include "ostrel/ui/uisets.h"
#include "support/debug_fixture.h"
#include "uigeom/listfit.h"
#include "uigeom/uigeom.h"

namespace {

using ostrel::CLayout;

std::unique_ptr<uigeom::PackageGeometryC> geometryOf(CLayout& io_layout)
{
    if (io_layout.Compile(std::nullopt) != 0) {
        return nullptr;
    }
    const std::uint8_t* pData = nullptr;
    std::uint32_t size = 0;
    io_layout.getPackage(pData, size);
    return std::make_unique<uigeom::PackageGeometryC>(pData, size);
}

std::string text(int i_id)
{
    RStringC text(UIDescriptionC::NO_TXT);
    return text.setTxtId(static_cast<UIDescriptionC::TxtIdT>(i_id)) ? uigeom::toUtf8(text) : "<none>";
}

std::string violations(const std::vector<uigeom::ViolationS>& i_found)
{
    std::string lines;
    for (const uigeom::ViolationS& v : i_found) {
        lines += "dialog " + std::to_string(v.dialogId) + ": " + v.what + "\n";
    }
    return lines;
}

class SurveyorWords : public support::QuietTest {};

TEST_F(SurveyorWords, AListEntryCutByTheArrowsIsCaught)
{
    // A list of eight characters (the plain list type) and one of nine.
    constexpr std::int32_t LIST_8 = WidgetC::WDG_SELECTION;
    constexpr std::int32_t LIST_9 = 1020;
    CLayout layout;
    ASSERT_TRUE(layout.AddText(11, u"Straight") && layout.AddText(12, u"End point") && layout.AddText(13, u"Curve"));
    ASSERT_TRUE(layout.AddDialog(900, 900) && layout.AddPage() &&
                layout.AddWidget(LIST_8, 901, 0, 0, 0, 0, 1, 1) && layout.AddWidget(LIST_9, 902, 0, 0, 0, 30, 2, 2));
    const std::unique_ptr<uigeom::PackageGeometryC> pPackage = geometryOf(layout);
    ASSERT_NE(nullptr, pPackage);
    const uigeom::PackageGeometryC& package = *pPackage;

    EXPECT_EQ("dialog 900: list 901 of 8 characters: entry \"End point\" is cut to \"End poin\" by its arrows\n",
              violations(uigeom::checkListEntries(package, {900, 901, {11, 12, 13}})));
    EXPECT_EQ("", violations(uigeom::checkListEntries(package, {900, 902, {11, 12, 13}})));
    EXPECT_EQ("dialog 900: list 902: the package lacks its entry text 14\n"
              "dialog 900: list 903 is not in the dialog\n",
              violations(uigeom::checkListEntries(package, {900, 902, {14}})) +
                  violations(uigeom::checkListEntries(package, {900, 903, {11}})));
}

class PackageWords : public support::QuietTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ostrel::ui::addAllSets(m_layout));
        m_pPackage = geometryOf(m_layout);
        ASSERT_NE(nullptr, m_pPackage);
        ASSERT_TRUE(m_pPackage->isValid());
    }
    CLayout m_layout;
    std::unique_ptr<uigeom::PackageGeometryC> m_pPackage;
};

// The lists whose entries the programs fill with texts of the package.
std::vector<uigeom::ListEntriesS> packageLists()
{
    std::vector<uigeom::ListEntriesS> lists = {
        // The settings page, with the texts of its entries.
        {1200, 1204, {1400, 1401}},
        {1200, 1205, {71, 1404, 1403}},
        {1200, 1206, {70, 71}},
        {1200, 1207, {71, 1405, 1406}},
        {1200, 1208, {1407, 1408}},
        {1200, 1209, {1409, 1410, 1411}},
        {1200, 1211, {1413, 1412}},
        {1200, 1212, {1414, 1415}},
        {1200, 1213, {1416, 1417}},
        {1200, 1214, {71, 70}},
        {1200, 1215, {1418, 1419, 1420}},
        {1200, 1218, {1421, 1423}},
        {1200, 1221, {1432, 1433, 1434}},
        {1200, 1223, {1438, 1439}},
        // The road's element types.
        {15190, 15193, {14260, 14261, 14262, 14263}},
        // The offset mode: for the next point only or until changed.
        {5400, 5406, {5411, 5412}},
    };
    // Where the rest of an arc goes, in the three stepped arc stake-outs.
    for (const std::uint16_t dialog : {11925, 11940, 11955}) {
        lists.push_back({dialog, dialog + 2, {155, 156, 157}});
    }
    return lists;
}

TEST_F(PackageWords, EveryListEntryIsDrawnWhole)
{
    for (const uigeom::ListEntriesS& list : packageLists()) {
        EXPECT_EQ("", violations(uigeom::checkListEntries(*m_pPackage, list)));
    }
}

TEST_F(PackageWords, DirectionWordsFitTheirFields)
{
    // Away, near, left, right, fill, cut.
    int longest = 0;
    for (int id = 14; id <= 19; ++id) {
        ASSERT_NE("<none>", text(id)) << id;
        longest = std::max<int>(longest, static_cast<int>(text(id).size()));
    }
    struct FieldS {
        std::uint16_t dialog;
        std::vector<int> ids;
    };
    const FieldS fields[] = {
        {4100, {4104, 4112, 4113, 4114, 4115}},                  // stake-out
        {11231, {11238, 11239, 11240}},                          // COGO stake-out
        {5690, {5693, 5699, 5700, 5701, 5702}},                  // reference line stake-out
        {11975, {11978, 11984, 11985, 11986, 11987}},            // arc stake-out
    };
    for (const FieldS& field : fields) {
        const std::vector<uigeom::WidgetBoxS> boxes = m_pPackage->widgets(field.dialog);
        for (const int id : field.ids) {
            bool bFound = false;
            for (const uigeom::WidgetBoxS& box : boxes) {
                if (box.id == id && box.type == WidgetC::WDG_STRING) {
                    bFound = true;
                    EXPECT_LE(longest, box.text.length()) << "dialog " << field.dialog << " field " << id;
                }
            }
            EXPECT_TRUE(bFound) << "dialog " << field.dialog << " field " << id;
        }
    }
    EXPECT_EQ("Fill", text(18));
    EXPECT_EQ("Cut", text(19));
}

TEST_F(PackageWords, TheHzDirectionReadsTheSameWayRoundEverywhere)
{
    // Status 171 = 0 counts clockwise: the settings page's entry for 0
    // (1408), the status page's text for 0 (953), the measuring program's
    // choice for 0 (2041) and the sent measurement recorded with 0 (1823).
    EXPECT_EQ("Clockwise", text(1408));
    EXPECT_EQ("Clockwise", text(953));
    EXPECT_EQ("Clockwise", text(2041));
    EXPECT_EQ("Hz right", text(1823));
    // And 171 = 1 the other way.
    EXPECT_EQ("Anticlockw.", text(1407));
    EXPECT_EQ("Anticlockw.", text(952));
    EXPECT_EQ("Counter-clockwise", text(2042));
    EXPECT_EQ("Hz left", text(1822));
}

// A label that names a setting or key by its number or by nothing:
// "Switch 179", "Parameter 36", "Value 591", "P36", "L300", "----" and the
// old key names that said nothing to a surveyor.
bool namesByNumber(const std::string& i_words)
{
    const auto digitsFrom = [&](std::size_t i_at) {
        return i_at < i_words.size() &&
               std::all_of(i_words.begin() + static_cast<std::ptrdiff_t>(i_at), i_words.end(),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    for (const char* prefix : {"Switch ", "Parameter ", "Value "}) {
        const std::size_t at = i_words.find(prefix);
        if (at != std::string::npos) {
            const std::size_t digits = at + std::strlen(prefix);
            if (digits < i_words.size() && i_words[digits] >= '0' && i_words[digits] <= '9') {
                return true;
            }
        }
    }
    if ((i_words.size() >= 2 && i_words[0] == 'P' && digitsFrom(1)) ||
        (i_words.size() == 4 && i_words[0] == 'L' && digitsFrom(1))) {
        return true;
    }
    if (i_words.size() >= 3 && i_words.find_first_not_of('-') == std::string::npos) {
        return true;
    }
    return i_words == "HSET" || i_words == "HENT" || i_words == "EDM2" || i_words == "Nothing";
}

TEST_F(PackageWords, NoSwitchOrKeyIsNamedByItsNumber)
{
    // The settings and status pages, the FNC menu in both variants, the
    // measuring pages and the start dialog.
    for (const std::uint16_t dialog : {1200, 900, 1000, 4000, 4050, 300, 400, 500, 600, 2400}) {
        for (const uigeom::WidgetBoxS& box : m_pPackage->widgets(dialog)) {
            std::vector<WStringC> shown = box.labels;
            if (box.type == WidgetC::WDG_TEXT || box.type == WidgetC::WDG_AUTONUM_TEXT) {
                shown.push_back(box.text);
            }
            for (const WStringC& words : shown) {
                EXPECT_FALSE(namesByNumber(uigeom::toUtf8(words)))
                    << "dialog " << dialog << " widget " << box.id << ": \"" << uigeom::toUtf8(words) << "\"";
            }
        }
    }
}

} // namespace
