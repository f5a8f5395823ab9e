// What a surveyor reads where a program shows ids and stored values: the
// lists and fields that show a point, station or code id hold its full
// sixteen characters, and the rows of stored values are named after the
// value they show rather than by a number or by a neighbour's name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lib_mmi/rstring.h"
#include "lib_mmi/uidesc.h"
#include "lib_mmi/widget.h"
#include "ostrel/layout.h"
#include "ostrel/ui/uisets.h"
#include "support/debug_fixture.h"
#include "uigeom/uigeom.h"

namespace {

using ostrel::CLayout;

class PackageIdsAndLabels : public support::QuietTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ostrel::ui::addAllSets(m_layout));
        ASSERT_EQ(0, m_layout.Compile(std::nullopt));
        const std::uint8_t* pData = nullptr;
        std::uint32_t size = 0;
        m_layout.getPackage(pData, size);
        m_pPackage = std::make_unique<uigeom::PackageGeometryC>(pData, size);
        ASSERT_TRUE(m_pPackage->isValid());
    }

    // The field i_fieldId of a dialog (not a text of the same id).
    std::optional<uigeom::WidgetBoxS> field(std::uint16_t i_dialogId, int i_fieldId) const
    {
        for (const uigeom::WidgetBoxS& box : m_pPackage->widgets(i_dialogId)) {
            if (box.id == i_fieldId && !isText(box)) {
                return box;
            }
        }
        return std::nullopt;
    }

    // The label a surveyor reads for a field: the text at the left edge of
    // the field's line or, where the value took the line under its label,
    // of the line above.
    std::string labelOf(std::uint16_t i_dialogId, int i_fieldId) const
    {
        const std::optional<uigeom::WidgetBoxS> value = field(i_dialogId, i_fieldId);
        if (!value) {
            return "(no field)";
        }
        std::string above = "(no label)";
        for (const uigeom::WidgetBoxS& box : m_pPackage->widgets(i_dialogId)) {
            if (!isText(box) || box.page != value->page || box.cells.x != 0) {
                continue;
            }
            if (box.cells.y == value->cells.y) {
                return uigeom::toUtf8(box.text);
            }
            if (box.cells.y == value->cells.y - ostrel::ui::lay::LINE_HEIGHT) {
                above = uigeom::toUtf8(box.text);
            }
        }
        return above;
    }

    static bool isText(const uigeom::WidgetBoxS& i_box)
    {
        return i_box.type == WidgetC::WDG_TEXT || i_box.type == WidgetC::WDG_TITLE;
    }

    CLayout m_layout;
    std::unique_ptr<uigeom::PackageGeometryC> m_pPackage;
};

std::string text(int i_id)
{
    RStringC text(UIDescriptionC::NO_TXT);
    return text.setTxtId(static_cast<UIDescriptionC::TxtIdT>(i_id)) ? uigeom::toUtf8(text) : "<none>";
}

TEST_F(PackageIdsAndLabels, ListsAndFieldsOfIdsHoldSixteenCharacters)
{
    struct CaseS {
        const char* what;
        std::uint16_t dialog;
        std::vector<int> fields;
    };
    const CaseS cases[] = {
        {"traverse occupation: stations, targets", 12470, {12471, 12477}},
        {"traverse adjustment: stations, targets", 12730, {12731, 12732}},
        {"code and code found, coding dialog", 9000, {9007, 9005}},
        {"code, a program's coding dialog", 9080, {9087}},
        {"code and description, height transfer", 5020, {5027, 5028}},
        {"code, road centre-line and cross-section", 15090, {47}},
        {"code, road cross-section survey", 15070, {47}},
        {"code found, a program's coding dialog", 9080, {9085}},
        {"code found, height transfer", 5020, {5025}},
        {"code found, road centre-line and cross-section", 15090, {45}},
        {"code found, road cross-section survey", 15070, {45}},
        {"COGO inverse record", 10500, {10509, 10510}},
        {"COGO point record: task note, point", 10516, {10525, 10526}},
        {"COGO two points record", 10530, {10539, 10540, 10543}},
        {"COGO distance-offset record", 10546, {10555}},
        {"COGO stake-out record", 10560, {10569}},
        {"COGO traverse input", 10575, {10584}},
        {"COGO bearing-bearing input", 10590, {10599, 10601}},
        {"COGO bearing-distance input", 10605, {10614, 10616}},
        {"COGO distance-distance input", 10620, {10629, 10631}},
        {"COGO four-point input", 10635, {10644, 10645, 10646, 10647}},
        {"COGO distance-offset input", 10650, {10659, 10660, 10661}},
        {"COGO point by distance-offset input", 10665, {10674, 10675}},
        {"COGO extension input", 10680, {10689, 10690, 10691}},
        {"traverse station record: station, back and fore sight, targets", 10813,
         {10822, 10824, 10825, 10826, 10832}},
        {"traverse measurement record", 10835, {10844, 10845}},
        {"traverse result record", 10860, {10869, 10870}},
        {"traverse side shot record", 10885, {10894, 10895}},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.what);
        for (const int id : c.fields) {
            const std::optional<uigeom::WidgetBoxS> box = field(c.dialog, id);
            ASSERT_TRUE(box.has_value()) << "dialog " << c.dialog << " field " << id;
            EXPECT_LE(16, box->text.length()) << "dialog " << c.dialog << " field " << id << " shows "
                                              << box->text.length() << " characters";
        }
        EXPECT_TRUE(m_pPackage->check(c.dialog).empty()) << "dialog " << c.dialog << " keeps every rule";
    }
}

TEST_F(PackageIdsAndLabels, RowsAreNamedAfterTheValuesTheyShow)
{
    struct CaseS {
        std::uint16_t dialog;
        int field;
        const char* label;
    };
    const CaseS cases[] = {
        // Stake-out: the target's distance before MEAS, what is left of it
        // after; the distance still to go either way.
        {4100, 4106, "HD to go"},
        // The calibration view shows 934, 946 and 935.
        {8020, 8021, "Hz collim."},
        {8020, 8022, "V index"},
        {8020, 8023, "Tilt axis"},
        // The status page shows 934, 935 and 946.
        {900, 915, "Cal. Hz coll."},
        {900, 916, "Cal. tilt axis"},
        {900, 917, "Cal. V index"},
        // The corrections record: 522, 524 + 523, 523, 524, 525.
        {7250, 7263, "Total ppm"},
        {7250, 7264, "EDM+scale ppm"},
        {7250, 7265, "EDM ppm"},
        {7250, 7266, "Scale ppm"},
        {7250, 7267, "Indiv. ppm"},
        // The height transfer's record: the height it found minus the one
        // in force when it stored.
        {7840, 7851, "dH new-old"},
        // The offset record: 570, 571, 572.
        {7540, 7550, "Across"},
        {7540, 7551, "Along"},
        {7540, 7552, "Height"},
        // The road's interval is in whole metres whatever the distance unit.
        {15090, 15100, "Interval (m)"},
        {15070, 15081, "Interval (m)"},
        // The corrections record: the prism constant in mm, 534, 535, 536.
        {7250, 7262, "Prism const. (mm)"},
        {7250, 7273, "Ht. scale input"},
        {7250, 7274, "Proj.scale input"},
        {7250, 7275, "Scale factor"},
        // The orientation record: the orientation, its standard deviation
        // and the azimuth of the back sight.
        {7370, 7381, "Orientation"},
        {7370, 7382, "Std. dev."},
        {7370, 7385, "BS azimuth"},
        // The free-station result's deviation of the position is a length.
        {7350, 7363, "Std. dev. pos."},
        // The memory statistics count every record of the job.
        {7800, 7806, "Records"},
        // Set orientation: the azimuth of the first back sight.
        {2130, 2134, "1st BS azimuth"},
        // Free station's measure page: the count and faces beside their
        // label, the kept distances on the page after ALL.
        {3760, 3762, "Target/face"},
        {3760, 3710, "Slope dist."},
        {3760, 3712, "Hor. dist."},
        {3760, 3715, "Height diff."},
    };
    for (const CaseS& c : cases) {
        EXPECT_EQ(c.label, labelOf(c.dialog, c.field)) << "dialog " << c.dialog << " field " << c.field;
    }
    EXPECT_EQ("OFFSETS", text(7921)) << "the offset record's title";
}

// The softkey labels of a dialog's bar, every level, as the bar holds them.
std::vector<std::string> barLabels(const uigeom::PackageGeometryC& i_package, std::uint16_t i_dialogId)
{
    std::vector<std::string> labels;
    for (const uigeom::WidgetBoxS& box : i_package.widgets(i_dialogId)) {
        if (box.type == WidgetC::WDG_SOFTKEY && box.page == 0) {
            for (const WStringC& label : box.labels) {
                labels.push_back(uigeom::toUtf8(label));
            }
        }
    }
    return labels;
}

// The road menus offer no key for what the program does not have (no
// vertical alignment, cross sections or templates): their bars hold only the
// keys that work, on one level, so that no level of blank keys strands the
// surveyor.
TEST_F(PackageIdsAndLabels, RoadMenuBarsHoldOnlyTheirWorkingKeysOnOneLevel)
{
    EXPECT_EQ((std::vector<std::string>{"PTS", "H-ALN", "LAYT", "START"}), barLabels(*m_pPackage, 15020));
    EXPECT_EQ((std::vector<std::string>{"C/S", "XSECT"}), barLabels(*m_pPackage, 15040));
}

// Every softkey bar that has several levels carries the level key fourth on
// each of them, the last included (its key leads back to the first), and
// nowhere else: no level is a dead end.
TEST_F(PackageIdsAndLabels, EveryBarOfSeveralLevelsEndsEachWithTheLevelKey)
{
    // Still to follow: the point search's list. The full FNC menu's
    // thirteen functions fill the bar's four levels, SETUP on the last F4.
    const std::set<std::uint16_t> toFollow = {4000, 8300};
    int bars = 0;
    for (const std::uint16_t id : m_pPackage->dialogIds()) {
        const std::vector<std::string> labels = barLabels(*m_pPackage, id);
        if (labels.size() <= 4 || toFollow.contains(id)) {
            continue;
        }
        ++bars;
        EXPECT_EQ(0u, labels.size() % 4) << "dialog " << id;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(i % 4 == 3, labels[i] == "-->") << "dialog " << id << " place " << i << " " << labels[i];
        }
    }
    EXPECT_GE(bars, 20);
    EXPECT_EQ((std::vector<std::string>{"EDM", "ILLUM", "LEVEL", "-->", "LASER", "HGT", "OFFS", "-->", "CODE", "OK",
                                        "HIDDN", "-->", "DEL", "A.EDM", "TIE", "SETUP"}),
              barLabels(*m_pPackage, 4000));
}

// The count of targets and faces is short: it stands on its label's row.
TEST_F(PackageIdsAndLabels, FreeStationTargetAndFacesBesideTheirLabel)
{
    const std::optional<uigeom::WidgetBoxS> value = field(3760, 3762);
    ASSERT_TRUE(value.has_value());
    bool bBeside = false;
    for (const uigeom::WidgetBoxS& box : m_pPackage->widgets(3760)) {
        bBeside = bBeside || (isText(box) && uigeom::toUtf8(box.text) == "Target/face" &&
                              box.page == value->page && box.cells.y == value->cells.y);
    }
    EXPECT_TRUE(bBeside);
}

// The road's alignment viewers show a chainage with its unit, up to the
// greatest one an element takes in US feet ("14091177.79 ft"), beside its
// label, so that the page keeps its north and east.
TEST_F(PackageIdsAndLabels, RoadViewersChainageHoldsItsUnitBesideItsLabel)
{
    for (const auto& [dialog, field] : {std::pair{15170, 15172}, {15210, 15212}}) {
        const std::uint16_t dialogId = static_cast<std::uint16_t>(dialog);
        const std::optional<uigeom::WidgetBoxS> value = this->field(dialogId, field);
        ASSERT_TRUE(value.has_value()) << "dialog " << dialog;
        EXPECT_LE(14, value->text.length()) << "dialog " << dialog;
        bool bBeside = false;
        for (const uigeom::WidgetBoxS& box : m_pPackage->widgets(dialogId)) {
            bBeside = bBeside || (isText(box) && uigeom::toUtf8(box.text) == "Chainage" &&
                                  box.page == value->page && box.cells.y == value->cells.y);
        }
        EXPECT_TRUE(bBeside) << "dialog " << dialog;
        EXPECT_TRUE(m_pPackage->check(dialogId).empty()) << "dialog " << dialog << " keeps every rule";
    }
}

// Values that always show 0 carry no label that promises a count: free
// station leaves no target out, so its results show no "Rejected" row.
TEST_F(PackageIdsAndLabels, FreeStationShowsNoCountOfRejectedTargets)
{
    for (const auto& [dialog, field] : {std::pair{3800, 3807}, {3620, 3627}, {3840, 3848}, {3520, 3527}}) {
        const std::uint16_t dialogId = static_cast<std::uint16_t>(dialog);
        EXPECT_EQ("Not in use", labelOf(dialogId, field)) << "dialog " << dialog;
        for (const uigeom::WidgetBoxS& box : m_pPackage->widgets(dialogId)) {
            EXPECT_NE("Rejected", uigeom::toUtf8(box.text)) << "dialog " << dialog;
        }
    }
}

// The settings page's entries say what they give: the pressure units by
// the values they set (1432 0 hPa, 1433 2 mbar, 1434 1 mmHg, which the
// atmosphere dialog and the Pomu header read), the block names by what the
// records carry.
TEST_F(PackageIdsAndLabels, SettingsEntriesNameWhatTheyGive)
{
    EXPECT_EQ("hPa", text(1432));
    EXPECT_EQ("mbar", text(1433));
    EXPECT_EQ("mmHg", text(1434));
    EXPECT_EQ("Observation", text(1416));
    EXPECT_EQ("Coordinates", text(1417));
}

// Box 6040 names the likely cause and what to do about it.
TEST_F(PackageIdsAndLabels, DataNotStoredBoxNamesTheCauseAndTheRemedy)
{
    const std::string box = text(6040) + " " + text(6041) + " " + text(6042);
    EXPECT_NE(std::string::npos, box.find("memory full")) << box;
    EXPECT_NE(std::string::npos, box.find("Download")) << box;
    EXPECT_NE(std::string::npos, box.find("delete")) << box;
}

// The point search's list gives a row's kind of record five cells after the
// point id; each kind text is whole there and tells the kinds apart.
TEST_F(PackageIdsAndLabels, PointSearchKindsAreWholeInTheirColumn)
{
    constexpr std::size_t KIND_CELLS = 5;
    const std::string kinds[] = {text(8390), text(8391), text(8392)};
    for (const std::string& kind : kinds) {
        EXPECT_LE(kind.size(), KIND_CELLS) << kind;
    }
    EXPECT_NE(kinds[0], kinds[1]);
    EXPECT_NE(kinds[1], kinds[2]);
    EXPECT_NE(kinds[0], kinds[2]);
    EXPECT_EQ("STN", kinds[1]);
}

// The offset entry and the record of the offsets name the three values
// (571 along, 570 across the sight, 572 in height) with the same words.
TEST_F(PackageIdsAndLabels, OffsetsAreWordedAlikeOnEntryAndRecord)
{
    EXPECT_EQ(labelOf(7540, 7551), labelOf(5400, 5403));
    EXPECT_EQ(labelOf(7540, 7550), labelOf(5400, 5404));
    EXPECT_EQ(labelOf(7540, 7552), labelOf(5400, 5405));
    EXPECT_EQ("Along", labelOf(5400, 5403));
}

// Box 6110 comes up for a point without an id or without the coordinates
// the program needs: it says which is missing rather than blaming the count
// of points.
TEST_F(PackageIdsAndLabels, MissingPointBoxSaysWhatIsMissing)
{
    const std::string box = text(6110) + " " + text(6111);
    EXPECT_NE(std::string::npos, box.find("Point id")) << box;
    EXPECT_NE(std::string::npos, box.find("coordinates")) << box;
    EXPECT_NE(std::string::npos, box.find("missing")) << box;
}

// The settings page reads as a table: every choice in one column, after the
// longest label.
TEST_F(PackageIdsAndLabels, SettingsChoicesStandInOneColumn)
{
    std::set<int> columns;
    int longestLabelEnd = 0;
    for (const uigeom::WidgetBoxS& box : m_pPackage->widgets(1200)) {
        if (box.type == WidgetC::WDG_SELECTION) {
            columns.insert(box.cells.x);
        } else if (isText(box) && box.cells.y > 0) {
            longestLabelEnd = std::max(longestLabelEnd, box.cells.x + box.cells.w);
        }
    }
    ASSERT_EQ(1u, columns.size());
    EXPECT_GE(*columns.begin(), longestLabelEnd + ostrel::ui::lay::CELL_WIDTH);
}

// The missing line's measuring and result pages read as tables: every
// distance of a dialog ends at one right edge, on each of its pages, however
// long its label, as the values of the other measuring pages do.
TEST_F(PackageIdsAndLabels, MissingLineDistancesEndAtOneRightEdge)
{
    for (const int dialogId : {4610, 4640, 4670, 4700, 4730, 4750}) {
        std::set<int> rightEdges;
        int distances = 0;
        for (const uigeom::WidgetBoxS& box : m_pPackage->widgets(dialogId)) {
            if (box.type == WidgetC::WDG_DISTANCE) {
                rightEdges.insert(box.cells.x + box.cells.w);
                ++distances;
            }
        }
        EXPECT_EQ(4, distances) << dialogId;
        EXPECT_EQ(1u, rightEdges.size()) << dialogId;
    }
}

} // namespace
