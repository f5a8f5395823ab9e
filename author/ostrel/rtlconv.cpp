/*
 * Turns texts from logical order into the order in which a strictly left-to-right display draws
 * them, working on the string in place. Shaping comes first: it reads a letter's neighbours in
 * logical order, and its output is what the right-to-left test recognises. Reordering then gives
 * each character a level and reverses runs from the highest level down, and the placeholder repair
 * works on that result. The steps share nothing but the string and the constant form table, so a
 * caller that combines them itself has to keep this order.
 */
#include "ostrel/rtlconv.h"

#include <algorithm>
#include <array>
#include <string>

#include "plat/debug.h"
#include "plat/utf16.h"

namespace ostrel {
namespace {

// The values index the columns of FORM_ROWS and FORM_TABLE, so their order must match the order of
// the forms in each row.
enum Form { ISOLATED = 0, INITIAL = 1, MEDIAL = 2, FINAL = 3 };

// Marks a code of the Arabic range that has no row in FORM_ROWS. shapeArabic tests for it and
// never writes it into a text.
constexpr char16_t NO_FORM = 0xFEFD;
constexpr char16_t FIRST_ARABIC = 0x0620;
constexpr char16_t LAST_ARABIC = 0x06FF;

struct FormRow {
    char16_t letter;
    std::array<char16_t, 4> forms;
};

// Isolated, initial, medial, final. LAM's final form is U+FEDE; U+FEE0 is its
// medial form and would join it to a letter that is not there.
constexpr FormRow FORM_ROWS[] = {
    {0x0621, {0xFE80, 0xFE80, 0xFE80, 0xFE80}}, {0x0622, {0xFE81, 0xFE81, 0xFE81, 0xFE81}},
    {0x0623, {0xFE83, 0xFE83, 0xFE83, 0xFE83}}, {0x0624, {0xFE85, 0xFE85, 0xFE85, 0xFE85}},
    {0x0625, {0xFE87, 0xFE87, 0xFE88, 0xFE88}}, {0x0626, {0xFE89, 0xFE8C, 0xFE8C, 0xFE8A}},
    {0x0627, {0xFE8D, 0xFE8D, 0xFE8E, 0xFE8E}}, {0x0628, {0xFE8F, 0xFE91, 0xFE92, 0xFE90}},
    {0x0629, {0xFE93, 0xFE93, 0xFE94, 0xFE94}}, {0x062A, {0xFE95, 0xFE97, 0xFE98, 0xFE96}},
    {0x062B, {0xFE99, 0xFE9B, 0xFE9C, 0xFE9A}}, {0x062C, {0xFE9D, 0xFE9F, 0xFEA0, 0xFE9E}},
    {0x062D, {0xFEA1, 0xFEA3, 0xFEA4, 0xFEA2}}, {0x062E, {0xFEA5, 0xFEA7, 0xFEA8, 0xFEA6}},
    {0x062F, {0xFEA9, 0xFEA9, 0xFEA9, 0xFEA9}}, {0x0630, {0xFEAB, 0xFEAB, 0xFEAB, 0xFEAB}},
    {0x0631, {0xFEAD, 0xFEAD, 0xFEAD, 0xFEAD}}, {0x0632, {0xFEAF, 0xFEAF, 0xFEAF, 0xFEAF}},
    {0x0633, {0xFEB1, 0xFEB3, 0xFEB4, 0xFEB2}}, {0x0634, {0xFEB5, 0xFEB7, 0xFEB8, 0xFEB6}},
    {0x0635, {0xFEB9, 0xFEBB, 0xFEBC, 0xFEBA}}, {0x0636, {0xFEBD, 0xFEBF, 0xFEC0, 0xFEBE}},
    {0x0637, {0xFEC1, 0xFEC3, 0xFEC4, 0xFEC2}}, {0x0638, {0xFEC5, 0xFEC7, 0xFEC8, 0xFEC6}},
    {0x0639, {0xFEC9, 0xFECB, 0xFECC, 0xFECA}}, {0x063A, {0xFECD, 0xFECF, 0xFED0, 0xFECE}},
    {0x0640, {0x0640, 0x0640, 0x0640, 0x0640}}, {0x0641, {0xFED1, 0xFED3, 0xFED4, 0xFED2}},
    {0x0642, {0xFED5, 0xFED7, 0xFED8, 0xFED6}}, {0x0643, {0xFED9, 0xFEDB, 0xFEDC, 0xFEDA}},
    {0x0644, {0xFEDD, 0xFEDF, 0xFEE0, 0xFEDE}}, {0x0645, {0xFEE1, 0xFEE3, 0xFEE4, 0xFEE2}},
    {0x0646, {0xFEE5, 0xFEE7, 0xFEE8, 0xFEE6}}, {0x0647, {0xFEE9, 0xFEEB, 0xFEEC, 0xFEEA}},
    {0x0648, {0xFEED, 0xFEED, 0xFEED, 0xFEED}}, {0x0649, {0xFEEF, 0xFEEF, 0xFEF0, 0xFEF0}},
    {0x064A, {0xFEF1, 0xFEF3, 0xFEF4, 0xFEF2}}, {0x067E, {0xFB56, 0xFB58, 0xFB59, 0xFB57}},
    {0x0686, {0xFB7A, 0xFB7C, 0xFB7D, 0xFB7B}}, {0x0698, {0xFB8A, 0xFB8A, 0xFB8A, 0xFB8A}},
    {0x06A9, {0xFB8E, 0xFB90, 0xFB91, 0xFB8F}}, {0x06AF, {0xFB92, 0xFB94, 0xFB95, 0xFB93}},
    {0x06CC, {0xFBFC, 0xFBFE, 0xFBFF, 0xFBFD}},
};

using FormTable = std::array<std::array<char16_t, 4>, LAST_ARABIC - FIRST_ARABIC + 1>;

// Indexed by letter so that shaping is one lookup per character; letters
// without a row have no form at all.
constexpr FormTable buildFormTable()
{
    // Value initialisation leaves U+0000 in the cells, which would pass for a real form, so they
    // are set to NO_FORM before the rows go in.
    FormTable table{};
    for (auto& forms : table) {
        forms = {NO_FORM, NO_FORM, NO_FORM, NO_FORM};
    }
    for (const FormRow& row : FORM_ROWS) {
        // FORM_TABLE evaluates this at compile time, so a row whose letter lies outside
        // FIRST_ARABIC to LAST_ARABIC stops the build instead of writing past the table.
        table[row.letter - FIRST_ARABIC] = row.forms;
    }
    return table;
}

constexpr FormTable FORM_TABLE = buildFormTable();

// Tests the range alone, so digits and marks inside it pass too and are sorted out by NO_FORM. The
// range also keeps the table index in shapeArabic within bounds.
bool isArabicLetter(char16_t i_char)
{
    return i_char >= FIRST_ARABIC && i_char <= LAST_ARABIC;
}

// Takes presentation forms, not base letters: shapingForm asks it about the preceding character,
// which shapeArabic has already replaced.
bool isRightJoiningForm(char16_t i_char)
{
    return (i_char >= 0xFE81 && i_char <= 0xFE88) || i_char == 0xFE8D || i_char == 0xFE8E
        || (i_char >= 0xFEA9 && i_char <= 0xFEB0) || i_char == 0xFEED || i_char == 0xFEEE;
}

// Signs and separators count as part of a number so that "-12.5" or "10:30" forms one run and
// still reads left to right inside a right-to-left text.
bool isNumberChar(char16_t i_char)
{
    switch (i_char) {
    case u'#': case u'%': case u'*': case u'+': case u',': case u'-': case u'.': case u'/':
    case u':': case u';': case u'=':
        return true;
    default:
        return i_char >= u'0' && i_char <= u'9';
    }
}

bool isBlank(char16_t i_char)
{
    return (i_char >= 0x0009 && i_char <= 0x000D) || i_char == 0x0020;
}

bool hasRightToLeft(std::u16string_view i_text)
{
    return std::any_of(i_text.begin(), i_text.end(), isRightToLeft);
}

// Chooses the form from the position in the word, where a word ends at U+0020 or at the edge of
// the text, then corrects it for the preceding letter. In U+0628 U+0627 U+0628 the first is
// INITIAL (U+FE91) and the second MEDIAL (U+FE8E); the third would be FINAL, but U+FE8E does not
// connect onwards, so it becomes ISOLATED (U+FE8F).
Form shapingForm(const std::u16string& i_text, size_t i_pos)
{
    const size_t n = i_text.size();
    const bool hasPrev = i_pos > 0;
    const bool hasNext = i_pos + 1 < n;
    const bool prevSpace = hasPrev && i_text[i_pos - 1] == u' ';
    const bool nextSpace = hasNext && i_text[i_pos + 1] == u' ';

    Form form;
    if (n == 1 || (i_pos == 0 && nextSpace) || (i_pos == n - 1 && prevSpace) || (prevSpace && nextSpace)) {
        form = ISOLATED;
    } else if (i_pos == 0 || (prevSpace && hasNext)) {
        form = INITIAL;
    } else if (hasNext && !nextSpace) {
        form = MEDIAL;
    } else {
        form = FINAL;
    }
    // A right-joining letter does not connect to what follows it.
    if (hasPrev && isRightJoiningForm(i_text[i_pos - 1])) {
        // Only FINAL and MEDIAL join to the preceding letter, so only these two change; each
        // becomes the form with the same join on the following side.
        if (form == FINAL) {
            form = ISOLATED;
        } else if (form == MEDIAL) {
            form = INITIAL;
        }
    }
    return form;
}

// Not through printf: a text may hold U+0000, which would cut the line.
void writeDebugText(const char* i_prefix, std::u16string_view i_text)
{
    plat::debugOut(std::string(i_prefix) + "'" + plat::utf16ToUtf8(i_text) + "'\n");
}

struct Placeholder {
    size_t start;
    size_t length;
};

// Length of a numeric placeholder starting at the '%' at i_pos, or 0.
size_t numericPlaceholderLength(std::u16string_view i_text, size_t i_pos)
{
    size_t k = i_pos + 1;
    // Reading past the end gives U+0000, which matches none of the tests, so a placeholder cut off
    // by the end of the text yields 0.
    auto at = [&](size_t i) { return i < i_text.size() ? i_text[i] : u'\0'; };
    while (at(k) == u' ') {
        ++k;
    }
    if (at(k) == u'+' || at(k) == u'-') {
        ++k;
    }
    while ((at(k) >= u'0' && at(k) <= u'9') || at(k) == u'.') {
        ++k;
    }
    if (at(k) == u'l' || at(k) == u'h' || at(k) == u'I') {
        ++k;
    }
    if (at(k) == u'd' || at(k) == u'f') {
        return k - i_pos + 1;
    }
    return 0;
}

bool startsNumericPlaceholder(char16_t i_char)
{
    return (i_char >= u'0' && i_char <= u'9') || i_char == u'.' || i_char == u'+' || i_char == u'-'
        || i_char == u'I' || i_char == u'd' || i_char == u'f' || i_char == u'h' || i_char == u'l';
}

} // namespace

bool isRightToLeft(char16_t i_char)
{
    return (i_char >= 0x0590 && i_char <= 0x05FF) || (i_char >= 0xFE70 && i_char <= 0xFEFF);
}

void shapeArabic(std::u16string& io_text)
{
    // Has to run from front to back: the form of a letter depends on the shaped form already
    // stored before it.
    for (size_t i = 0; i < io_text.size(); ++i) {
        const char16_t letter = io_text[i];
        if (!isArabicLetter(letter)) {
            continue;
        }
        const auto& forms = FORM_TABLE[letter - FIRST_ARABIC];
        char16_t shaped = forms[shapingForm(io_text, i)];
        if (shaped == NO_FORM) {
            shaped = forms[ISOLATED];
        }
        // Marks, Arabic-Indic digits and letters without forms stay as they
        // are rather than becoming an unassigned code the fonts cannot draw.
        if (shaped != NO_FORM) {
            io_text[i] = shaped;
        }
    }
}

// The base is 1 as soon as one right-to-left character occurs, otherwise 0. Two Hebrew letters, a
// blank and "12" give 1 1 1 2 2: reverseRuns first turns "12" into "21", then reverses the whole
// line, which puts "12" in front, readable again, and the letters after it in reverse.
int computeBidiLevels(std::u16string_view i_text, std::vector<int8_t>& o_levels)
{
    const int8_t base = hasRightToLeft(i_text) ? 1 : 0;
    const int8_t rtlLevel = 1;               // least odd level not below the base
    const int8_t numberLevel = rtlLevel + 1;
    const int8_t otherLevel = base == 0 ? 0 : 2;  // least even level not below the base

    o_levels.assign(i_text.size(), 0);
    int highest = -1;
    for (size_t i = 0; i < i_text.size(); ++i) {
        const char16_t c = i_text[i];
        int8_t level;
        if (isRightToLeft(c)) {
            // This test must come before isNumberChar, which accepts the colon too and would give
            // it the number level.
            level = rtlLevel;
        } else if (c == u':' && (i == 0 || i + 1 == i_text.size())) {
            // A leading or trailing colon belongs to the line, not to the
            // number beside it: it keeps its place.
            level = 0;
        } else if (isNumberChar(c)) {
            // Numbers get level 2 even in a pure left-to-right text. That does no harm: no
            // character has level 1 there, so reverseRuns reverses the same run twice and "AB12"
            // comes out as "AB12".
            level = numberLevel;
        } else if (isBlank(c)) {
            // In a right-to-left text a blank joins the surrounding run, so the words on either
            // side of it change places.
            level = base;
        } else {
            level = otherLevel;
        }
        o_levels[i] = level;
        highest = std::max<int>(highest, level);
    }
    return highest;
}

// Needs one level per character, as computeBidiLevels delivers; on a mismatch the text stays as it
// is. Level 0 is never reversed, so those characters keep their position and separate the runs
// beside them.
void reverseRuns(std::u16string& io_text, std::span<const int8_t> i_levels, int i_highestLevel)
{
    if (!QUARLO_ASSERT(i_levels.size() == io_text.size())) {
        return;
    }
    // Reversing a run keeps every position of it at or above the levels
    // below, so the levels need not travel with the characters.
    for (int level = i_highestLevel; level >= 1; --level) {
        size_t i = 0;
        while (i < io_text.size()) {
            if (i_levels[i] < level) {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < io_text.size() && i_levels[end] >= level) {
                ++end;
            }
            std::reverse(io_text.begin() + static_cast<std::ptrdiff_t>(i),
                         io_text.begin() + static_cast<std::ptrdiff_t>(end));
            i = end;
        }
    }
}

void reorderBidi(std::u16string& io_text)
{
    std::vector<int8_t> levels;
    const int highest = computeBidiLevels(io_text, levels);
    // Covers the empty text (-1) and a text with nothing above level 0; neither has a run to
    // reverse.
    if (highest <= 0) {
        return;
    }
    writeDebugText("Text =  ", io_text);
    std::string levelLine = "Level = '";
    for (int8_t level : levels) {
        levelLine += std::to_string(level);
    }
    levelLine += "'\n";
    plat::debugOut(levelLine);
    reverseRuns(io_text, levels, highest);
    writeDebugText("RText = ", io_text);
}

// Expects a text that reorderBidi has already processed, since it reverses the order of the
// placeholders without checking whether they were moved. Reordering turns "%d", a Hebrew word and
// "%s" into "%s", the reversed word and "%d"; exchanging the two puts "%d" in front again.
void fixPlaceholderOrder(std::u16string& io_text)
{
    if (!hasRightToLeft(io_text)) {
        return;
    }
    writeDebugText("Text =  ", io_text);

    std::array<Placeholder, MAX_PLACEHOLDERS> found{};
    int count = 0;
    size_t i = 0;
    while (i < io_text.size()) {
        if (io_text[i] != u'%' || i + 1 >= io_text.size()) {
            ++i;
            continue;
        }
        const char16_t next = io_text[i + 1];
        size_t length = 0;
        if (next == u's') {
            length = 2;
        } else if (next == u'%') {
            // Skips both signs of "%%", so that the second is not taken for the start of a
            // placeholder, as it would be in "%%d".
            i += 2;
            continue;
        } else if (startsNumericPlaceholder(next)) {
            length = numericPlaceholderLength(io_text, i);
        }
        if (length == 0) {
            ++i;
            continue;
        }
        // Reached at the 21st placeholder, before it could be written past the array. The text has
        // not been touched up to here.
        if (count == MAX_PLACEHOLDERS) {
            return;  // too many to be a display line we understand
        }
        found[static_cast<size_t>(count++)] = {i, length};
        i += length;
    }
    if (count < 2) {
        return;
    }

    std::u16string rebuilt;
    rebuilt.reserve(io_text.size());
    size_t copied = 0;
    // Slot k receives placeholder count - 1 - k, while the text between the slots is copied
    // unchanged. Placeholders may differ in length, as "%s" and "%5.1f" do, but each is used
    // exactly once, so the total length stays the same.
    for (int k = 0; k < count; ++k) {
        const Placeholder& place = found[static_cast<size_t>(k)];
        const Placeholder& source = found[static_cast<size_t>(count - 1 - k)];
        rebuilt.append(io_text, copied, place.start - copied);
        rebuilt.append(io_text, source.start, source.length);
        copied = place.start + place.length;
    }
    rebuilt.append(io_text, copied);
    io_text = std::move(rebuilt);
    writeDebugText("Text =  ", io_text);
}

// Shaping must come first: isRightToLeft does not recognise unshaped Arabic letters, and the forms
// depend on neighbours in logical order.
void convertForDisplay(std::u16string& io_text)
{
    shapeArabic(io_text);
    reorderBidi(io_text);
}

void convertText(std::u16string& io_text)
{
    shapeArabic(io_text);
    reorderBidi(io_text);
    fixPlaceholderOrder(io_text);
}

// Works on a copy. Arabic letters that the caller has not shaped do not count as right-to-left
// here, so a text of these alone keeps its order.
std::u16string displayFormat(std::u16string_view i_text)
{
    std::u16string text(i_text);
    reorderBidi(text);
    return text;
}

} // namespace ostrel
