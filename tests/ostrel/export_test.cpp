// Export tables: cells, their UTF-16 file and reading it back.
#include <gtest/gtest.h>

#include <string>

#include "layout_fixture.h"
#include "ostrel/layout.h"

namespace {

using ostrel::CLayout;
using ostrel_test::Bytes;
using ostrel_test::LayoutTest;

// Each separator opens with its own private-use character, so a plain comma, tab or line break
// does not equal one. COL stands between two cells, ROW closes each row including the last, and
// TABLE closes a table.
constexpr std::u16string_view COL = u"\uF8FF,\t";
constexpr std::u16string_view ROW = u"\uF8FE\r\n";
constexpr std::u16string_view TABLE = u"\uF8FD---";

// The bytes of an export file: the byte-order mark and the text, UTF-16LE.
Bytes exportFile(std::u16string_view i_text)
{
    // U+FEFF in little-endian order. The mark is there even for an empty text, so exportFile(u"")
    // is two bytes long, which is what a file without any table is compared with.
    Bytes bytes{0xFF, 0xFE};
    for (const char16_t c : i_text) {
        ostrel_test::putLe16(bytes, c);
    }
    return bytes;
}

// The helpers turn Import and WriteExport into plain values, so a test can compare a cell or a
// whole file in one expectation. Tests that read a file back mostly use a second CLayout, so that
// what they see can only come from the file.
class ExportTest : public LayoutTest {
protected:
    // A refused Import becomes nullopt, which keeps a missing cell apart from a cell holding an
    // empty text. The starting value shows up in the comparison if Import reports success without
    // writing. Indexes are taken as int so that loop counters can be passed, and are narrowed here
    // to the 16 bits Import takes.
    std::optional<std::u16string> cell(CLayout& io_layout, int i_table, int i_row, int i_column)
    {
        std::u16string value = u"(untouched)";
        if (!io_layout.Import(static_cast<std::int16_t>(i_table), static_cast<std::int16_t>(i_row),
                              static_cast<std::int16_t>(i_column), &value)) {
            return std::nullopt;
        }
        return value;
    }

    std::optional<std::u16string> cell(int i_table, int i_row, int i_column)
    {
        return cell(m_layout, i_table, i_row, i_column);
    }

    // Every call writes the same table.txt, replacing the file before it. Tests that read back
    // rely on this name, and some call the helper for the file alone and drop the returned bytes.
    Bytes written(std::int16_t i_table)
    {
        EXPECT_TRUE(m_layout.WriteExport(i_table, m_dir.name("table.txt")));
        return ostrel_test::readBytes(m_dir.path() / "table.txt");
    }
};

// Tables run from 0 to 9, rows from 0 to 9999, columns from 0 to 19, and a cell takes up to 100
// characters. The accepted cases sit on these edges and the refused ones lie one step outside.
TEST_F(ExportTest, CellsOutsideTheLimitsAreRefused)
{
    struct Case {
        std::int16_t table, row, column;
        std::size_t length;
        bool stored;
    };
    // The cases share one layout, so the 101-character value goes to column 1: cell 0, 0, 0 is
    // filled by the first case and would refuse a second value whatever its length.
    const Case cases[] = {
        {0, 0, 0, 100, true},    {9, 9999, 19, 1, true}, {0, 0, 1, 101, false}, {10, 0, 0, 1, false},
        {0, 10000, 0, 1, false}, {0, 0, 20, 1, false},   {-1, 0, 0, 1, false},  {0, -1, 0, 1, false},
        {0, 0, -1, 1, false},
    };
    for (const Case& c : cases) {
        const std::u16string value(c.length, u'v');
        EXPECT_EQ(m_layout.Export(c.table, c.row, c.column, value), c.stored)
            << c.table << " " << c.row << " " << c.column << " " << c.length;
        EXPECT_EQ(cell(c.table, c.row, c.column).has_value(), c.stored);
    }
}

TEST_F(ExportTest, FilledCellKeepsItsFirstValue)
{
    ASSERT_TRUE(m_layout.Export(0, 1, 2, u"first"));
    EXPECT_FALSE(m_layout.Export(0, 1, 2, u"second"));
    EXPECT_EQ(cell(0, 1, 2), u"first");
    // The debug output shows the stored text only. The refused value must not appear there, or the
    // log would suggest that it had replaced the first one.
    EXPECT_NE(m_debug.text().find("Export:'first'\n"), std::string::npos);
    EXPECT_EQ(m_debug.text().find("second"), std::string::npos);
}

TEST_F(ExportTest, MissingValueLeavesTheCellEmptyAndFree)
{
    // A missing value is accepted but stores nothing, so Export returning true does not prove that
    // the cell can be imported. The cell stays free and takes the next value.
    EXPECT_TRUE(m_layout.Export(0, 0, 0, std::nullopt));
    EXPECT_FALSE(cell(0, 0, 0).has_value());
    EXPECT_TRUE(m_layout.Export(0, 0, 0, u"now"));
    EXPECT_EQ(cell(0, 0, 0), u"now");
    // An empty text is a value.
    EXPECT_TRUE(m_layout.Export(0, 0, 1, u""));
    EXPECT_EQ(cell(0, 0, 1), u"");
    // The empty text written above fills the cell, so the rule that the first value stays applies
    // to it as to any other.
    EXPECT_FALSE(m_layout.Export(0, 0, 1, u"later"));
}

TEST_F(ExportTest, ImportOfWhatIsMissingIsRefusedAndLeavesTheOutValue)
{
    // One cell at 1, 1, 1 leaves table 0, row 0 and column 0 as gaps below it. An index smaller
    // than one in use therefore need not exist, and Import has to cope with each kind of gap.
    m_layout.Export(1, 1, 1, u"x");
    std::u16string value = u"before";
    EXPECT_FALSE(m_layout.Import(0, 0, 0, &value));   // no such table
    EXPECT_FALSE(m_layout.Import(1, 0, 0, &value));   // no such row
    EXPECT_FALSE(m_layout.Import(1, 1, 0, &value));   // no such cell
    EXPECT_FALSE(m_layout.Import(1, 1, 5, &value));   // beyond the row
    EXPECT_FALSE(m_layout.Import(1, 1, 20, &value));  // beyond the limits
    // One check after the five calls is enough, since a write by any of them would have replaced
    // the text.
    EXPECT_EQ(value, u"before");
}

TEST_F(ExportTest, TableWithAGapIsWrittenWithEmptyCellsAndReadBack)
{
    m_layout.Export(1, 0, 0, u"a");
    m_layout.Export(1, 0, 2, u"c");
    // Column 1 was never filled, so the two column separators stand side by side: a, COL, COL, c,
    // ROW, TABLE. Without the second one, c would be read back into column 1.
    const std::u16string text = std::u16string(u"a") + std::u16string(COL) + std::u16string(COL) + u"c" +
                                std::u16string(ROW) + std::u16string(TABLE);
    EXPECT_EQ(written(1), exportFile(text));

    CLayout reader;
    ASSERT_TRUE(reader.ReadExport(1, m_dir.name("table.txt")));
    EXPECT_EQ(cell(reader, 1, 0, 0), u"a");
    // The file has no sign for a cell that was never filled, so the gap returns as an empty text
    // and not as a missing cell. Only what lies past the last cell or row is still missing.
    EXPECT_EQ(cell(reader, 1, 0, 1), u"");
    EXPECT_EQ(cell(reader, 1, 0, 2), u"c");
    EXPECT_FALSE(cell(reader, 1, 0, 3).has_value());
    EXPECT_FALSE(cell(reader, 1, 1, 0).has_value());
}

TEST_F(ExportTest, MissingRowIsABareSeparatorAndReadsBackAsOneEmptyCell)
{
    m_layout.Export(0, 0, 0, u"top");
    m_layout.Export(0, 2, 1, u"low");
    // Row 1 contributes nothing but its ROW, which keeps "low" in row 2. That row starts with COL
    // because its column 0 is empty.
    const std::u16string text = u"top" + std::u16string(ROW) + std::u16string(ROW) + std::u16string(COL) + u"low" +
                                std::u16string(ROW) + std::u16string(TABLE);
    EXPECT_EQ(written(0), exportFile(text));

    CLayout reader;
    ASSERT_TRUE(reader.ReadExport(0, m_dir.name("table.txt")));
    EXPECT_EQ(cell(reader, 0, 1, 0), u"");
    EXPECT_FALSE(cell(reader, 0, 1, 1).has_value());
    EXPECT_EQ(cell(reader, 0, 2, 0), u"");
    EXPECT_EQ(cell(reader, 0, 2, 1), u"low");
}

// Row 0 is written as x, COL, ROW. The reader must count the empty stretch between COL and ROW as
// a cell, or the row would shrink from two cells to one.
TEST_F(ExportTest, RowEndingInAnEmptyCellKeepsItsCellCount)
{
    m_layout.Export(2, 0, 0, u"x");
    m_layout.Export(2, 0, 1, u"");
    m_layout.Export(2, 1, 0, u"y");
    written(2);
    CLayout reader;
    ASSERT_TRUE(reader.ReadExport(2, m_dir.name("table.txt")));
    EXPECT_EQ(cell(reader, 2, 0, 0), u"x");
    EXPECT_EQ(cell(reader, 2, 0, 1), u"");
    EXPECT_FALSE(cell(reader, 2, 0, 2).has_value());
    EXPECT_EQ(cell(reader, 2, 1, 0), u"y");
    EXPECT_FALSE(cell(reader, 2, 1, 1).has_value());
}

// The id -1 writes all tables up to the highest one filled, here 0 to 2. An id inside the limits
// but past that end still succeeds and yields the mark alone, whereas id 10 is refused outright.
TEST_F(ExportTest, WhichTablesAFileHolds)
{
    m_layout.Export(0, 0, 0, u"zero");
    m_layout.Export(2, 0, 0, u"two");
    const std::u16string table0 = u"zero" + std::u16string(ROW) + std::u16string(TABLE);
    const std::u16string table2 = u"two" + std::u16string(ROW) + std::u16string(TABLE);
    struct Case {
        std::int16_t table;
        std::u16string text;
    };
    const Case cases[] = {
        {-1, table0 + std::u16string(TABLE) + table2},  // every table, the missing one bare
        {1, std::u16string(TABLE)},                     // a table inside the array, never filled
        {2, table2},
        {5, u""},   // beyond the array: the mark alone
        {-2, u""},  // another negative id: the mark alone
    };
    for (const Case& c : cases) {
        EXPECT_EQ(written(c.table), exportFile(c.text)) << c.table;
    }
    EXPECT_FALSE(m_layout.WriteExport(10, m_dir.name("table.txt")));
    EXPECT_FALSE(m_layout.WriteExport(0, u""));
    EXPECT_FALSE(m_layout.WriteExport(0, std::nullopt));
    // The folder is not created on demand, so the write fails.
    EXPECT_FALSE(m_layout.WriteExport(0, m_dir.name("no such folder/table.txt")));
}

// ClearExport takes -1 for all tables, as WriteExport does. Ids that match no table are ignored,
// and a cleared cell accepts a new value again.
TEST_F(ExportTest, ClearingOneTableLeavesTheOthers)
{
    m_layout.Export(0, 0, 0, u"zero");
    m_layout.Export(2, 0, 0, u"two");
    m_layout.ClearExport(2);
    EXPECT_EQ(cell(0, 0, 0), u"zero");
    EXPECT_FALSE(cell(2, 0, 0).has_value());
    m_layout.ClearExport(7);   // no such table
    m_layout.ClearExport(-2);  // no such id
    EXPECT_EQ(cell(0, 0, 0), u"zero");
    m_layout.ClearExport(-1);
    EXPECT_FALSE(cell(0, 0, 0).has_value());
    EXPECT_TRUE(m_layout.Export(0, 0, 0, u"again"));
}

TEST_F(ExportTest, FileWithoutByteOrderMarkIsRefusedAndEmptiesTheTable)
{
    m_layout.Export(3, 0, 0, u"old");
    Bytes bytes = exportFile(u"new" + std::u16string(ROW) + std::u16string(TABLE));
    // Dropping exactly the two mark bytes keeps the length even, so the refusal is due to the mark
    // and not to half a character at the end.
    bytes.erase(bytes.begin(), bytes.begin() + 2);
    ostrel_test::writeBytes(m_dir.path() / "nomark.txt", bytes);
    EXPECT_FALSE(m_layout.ReadExport(3, m_dir.name("nomark.txt")));
    // This refusal costs the old content, unlike those in the next test, where the table keeps its
    // value. A caller cannot take a false result as a sign that nothing changed.
    EXPECT_FALSE(cell(3, 0, 0).has_value());
}

TEST_F(ExportTest, RefusedFilesLeaveTheTableAsItWas)
{
    m_layout.Export(3, 0, 0, u"old");
    Bytes odd = exportFile(u"new" + std::u16string(ROW) + std::u16string(TABLE));
    // One more byte makes the length odd, which cannot be whole UTF-16 units.
    odd.push_back(0);
    ostrel_test::writeBytes(m_dir.path() / "odd.txt", odd);
    EXPECT_FALSE(m_layout.ReadExport(3, m_dir.name("odd.txt")));
    EXPECT_FALSE(m_layout.ReadExport(3, m_dir.name("missing.txt")));
    EXPECT_FALSE(m_layout.ReadExport(3, u""));
    EXPECT_FALSE(m_layout.ReadExport(-1, m_dir.name("odd.txt")));
    EXPECT_FALSE(m_layout.ReadExport(10, m_dir.name("odd.txt")));
    EXPECT_EQ(cell(3, 0, 0), u"old");
}

TEST_F(ExportTest, ReadingReplacesTheTableAndLeavesOutCellsBeyondTheLimits)
{
    // The old cell lies outside the rows and columns of the file, so it could survive only if the
    // file were laid over the table and did not replace it.
    m_layout.Export(4, 5, 5, u"old");
    std::u16string row = std::u16string(101, u'L') + std::u16string(COL) + u"kept";
    // With the two cells above, the row has 21 cells, one more than fits. The letter follows the
    // column: 19 gives A + 19 = T, and 20 gives the cell "cU" that is left out.
    for (int column = 2; column <= 20; ++column) {
        row += std::u16string(COL) + u"c" + std::u16string(1, static_cast<char16_t>(u'A' + column % 26));
    }
    ostrel_test::writeBytes(m_dir.path() / "wide.txt",
                            exportFile(row + std::u16string(ROW) + u"next" + std::u16string(ROW) + std::u16string(TABLE)));
    ASSERT_TRUE(m_layout.ReadExport(4, m_dir.name("wide.txt")));
    EXPECT_FALSE(cell(4, 5, 5).has_value());
    EXPECT_FALSE(cell(4, 0, 0).has_value()) << "101 characters do not fit a cell";
    // A cell that is left out still uses up its column, so "kept" stays in column 1 and does not
    // move into column 0.
    EXPECT_EQ(cell(4, 0, 1), u"kept");
    EXPECT_EQ(cell(4, 0, 19), u"cT");
    EXPECT_EQ(cell(4, 1, 0), u"next");
    EXPECT_NE(m_debug.text().find("cell 0, 0 of 101 characters left out"), std::string::npos);
    EXPECT_NE(m_debug.text().find("cell 0, 20 of 2 characters left out"), std::string::npos);
}

// The longest row the writer produces (20 cells of 100 characters) is read
// back whole, and so is every row after it.
TEST_F(ExportTest, FullRowsOfLongestCellsSurviveTheRoundTrip)
{
    // A full row is 20 * 100 characters, 19 column separators of 3 and a row separator of 3, so
    // 2060 units. Each column has its own letter, a to t, and three rows follow each other, so a
    // row cut or shifted on reading shows up.
    for (std::int16_t row = 0; row < 3; ++row) {
        for (std::int16_t column = 0; column < 20; ++column) {
            ASSERT_TRUE(m_layout.Export(6, row, column, std::u16string(100, static_cast<char16_t>(u'a' + column))));
        }
    }
    written(6);
    CLayout reader;
    ASSERT_TRUE(reader.ReadExport(6, m_dir.name("table.txt")));
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 20; ++column) {
            EXPECT_EQ(cell(reader, 6, row, column), std::u16string(100, static_cast<char16_t>(u'a' + column)))
                << row << " " << column;
        }
    }
}

// A file of several tables holds the first one for the table read; the rows
// of the next table do not run into it.
TEST_F(ExportTest, ReadingAFileOfSeveralTablesStopsAtTheFirstTableEnd)
{
    m_layout.Export(0, 0, 0, u"zero");
    m_layout.Export(1, 0, 0, u"one");
    written(-1);
    CLayout reader;
    // The file was written from tables 0 to 1 but is read into table 5, because it carries no
    // table number. If reading ran on, "one" would turn up in row 1.
    ASSERT_TRUE(reader.ReadExport(5, m_dir.name("table.txt")));
    EXPECT_EQ(cell(reader, 5, 0, 0), u"zero");
    EXPECT_FALSE(cell(reader, 5, 1, 0).has_value());
    EXPECT_EQ(plat::assertFailures(), 0);
}

// A file cut off before its table separator is outside input, not a fault of
// the compiler: it is read to its end, its last row included, and no
// assertion is reported.
TEST_F(ExportTest, FileWithoutTableSeparatorIsReadToItsEnd)
{
    const std::u16string row(ROW);
    const std::u16string col(COL);
    struct Case {
        const char* what;
        std::u16string text;
        std::vector<std::vector<std::u16string>> rows;
    };
    const Case cases[] = {
        {"last row without its separator", u"a" + row + u"b" + col + u"c", {{u"a"}, {u"b", u"c"}}},
        {"ends after a row separator", u"a" + row + u"b" + row, {{u"a"}, {u"b"}}},
        {"one row, no separator at all", u"only", {{u"only"}}},
        {"nothing after the mark", u"", {}},
    };
    for (const Case& c : cases) {
        // The failure count outlives a case, so it is reset here for the check at the end of the
        // loop to speak for this case alone.
        plat::resetAssertFailures();
        ostrel_test::writeBytes(m_dir.path() / "open.txt", exportFile(c.text));
        ASSERT_TRUE(m_layout.ReadExport(0, m_dir.name("open.txt"))) << c.what;
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            for (std::size_t k = 0; k < c.rows[r].size(); ++k) {
                EXPECT_EQ(cell(0, static_cast<int>(r), static_cast<int>(k)), c.rows[r][k]) << c.what;
            }
            // Looking one cell past the end of each row, and below one row past the last, catches
            // extra cells. In the second case the closing row separator must not open an empty
            // third row.
            EXPECT_FALSE(cell(0, static_cast<int>(r), static_cast<int>(c.rows[r].size())).has_value()) << c.what;
        }
        EXPECT_FALSE(cell(0, static_cast<int>(c.rows.size()), 0).has_value()) << c.what;
        EXPECT_EQ(plat::assertFailures(), 0) << c.what;
    }
}

TEST(FindSequence, FirstOccurrenceOrMinusOne)
{
    struct Case {
        std::u16string_view buffer;
        std::u16string_view sequence;
        int index;
    };
    // In "aab" the match begun at index 0 breaks off at the second a, and the search must resume
    // from index 1 to find "ab". An empty sequence counts as not found, unlike in the standard
    // string search, which would give 0.
    const Case cases[] = {
        {u"abc", u"b", 1},  {u"abab", u"ab", 0}, {u"aab", u"ab", 1}, {u"abc", u"x", -1},
        {u"abc", u"", -1},  {u"", u"a", -1},     {u"ab", u"abc", -1}, {u"abc", u"abc", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CLayout::findSequence(c.buffer, c.sequence), c.index)
            << ostrel_test::utf8(c.buffer) << " / " << ostrel_test::utf8(c.sequence);
    }
}

} // namespace
