// The manager's menus: the main menu (11300), six entries in two rows of
// three, and the program menu in both variants (2500, eleven programs on
// three pages; 2520, the four of a class-2 instrument), each program on a
// numbered line and on a softkey of the bar 2501. UI text 1 names the default job and the
// first station; the dialog 100 is a plain page that the show-dialog
// request can show.
#include <cstdint>
#include <iterator>

#include "lib_mmi/skadg.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

constexpr std::int32_t TXT_DEFAULT_NAME = 1;

constexpr std::int32_t DLG_MAIN_MENU = 11300;
constexpr std::int32_t TXT_MAIN_MENU = 11300;
// The entries' texts follow the title's.
constexpr std::int32_t TXT_FIRST_ENTRY = 11301;
constexpr int NOF_ENTRIES = 6;
constexpr int ENTRIES_PER_ROW = 3;
constexpr std::int16_t ENTRY_WIDTH = 280 / ENTRIES_PER_ROW;

constexpr std::int32_t DLG_PROGRAMS = 2500;
constexpr std::int32_t DLG_PROGRAMS_CLASS_2 = 2520;
constexpr std::int32_t ADG_SOFTKEYS = 2501;
constexpr std::int32_t TXT_PROGRAMS = 2500;
constexpr std::int32_t TXT_MORE = 2526;

constexpr std::int32_t DLG_SHOWN_PAGE = 100;
// Text 100 names the missing-line program in the record views.
constexpr std::int32_t TXT_SHOWN_PAGE = 199;

// A program: its softkey (the program id, also the label's text id), its
// numbered line (also the line's text id), its label and its line.
struct ProgramS {
    std::int16_t m_id;
    std::int32_t m_line;
    const char16_t* m_pLabel;
    const char16_t* m_pLine;
};

// In the order of the numbered lines.
constexpr ProgramS PROGRAMS[] = {
    {2502, 2512, u"TAC", u"TAC"},          {2503, 2513, u"S-O", u"Stake out"},
    {2504, 2514, u"MLN", u"Missing line"}, {2505, 2515, u"AREA", u"Area"},
    {2506, 2516, u"FST", u"Free station"}, {2507, 2517, u"REH", u"Remote height"},
    {2508, 2518, u"RLI", u"Ref. line"},    {2509, 2519, u"CNS", u"Construction"},
    {2511, 2521, u"COGO", u"COGO"},        {2522, 2523, u"ROAD", u"Road"},
    {2524, 2525, u"TRAV", u"Traverse"},
};

const ProgramS& program(std::int16_t i_id)
{
    for (const ProgramS& p : PROGRAMS) {
        if (p.m_id == i_id) {
            return p;
        }
    }
    return PROGRAMS[0];
}

// Softkeys of each variant in the order the dialog defines them; three to a
// level, the fourth key leads on.
constexpr std::int16_t SOFTKEYS_ALL[] = {2502, 2503, 2507, 2508, 2504, 2505, 2506, 2509, 2511, 2522, 2524};
constexpr std::int16_t SOFTKEYS_CLASS_2[] = {2509, 2504, 2505, 2503};

constexpr std::int16_t TITLE_Y = 0;
// The entry numbers stand at the display's right edge: one column of
// numbered lines, as many a page as end above the bar; PAGE turns the
// pages, a number key finds its line on any page.
constexpr int LINES_PER_PAGE = lay::linesFrom(lay::FIRST_LINE_Y, true);

bool addMainMenu(CLayout& io_layout)
{
    static constexpr const char16_t* ENTRIES[NOF_ENTRIES] = {u"1 MEAS", u"2 PROG", u"3 DATA",
                                                             u"4 DNLD", u"5 SETUP", u"6 CAL"};
    bool bOk = io_layout.AddText(TXT_MAIN_MENU, u"MAIN MENU") && io_layout.AddDialog(DLG_MAIN_MENU, DLG_MAIN_MENU) &&
               io_layout.AddPage() && lay::text(io_layout, TXT_MAIN_MENU, 0, TITLE_Y);
    for (int i = 0; i < NOF_ENTRIES && bOk; ++i) {
        const auto x = static_cast<std::int16_t>((i % ENTRIES_PER_ROW) * ENTRY_WIDTH);
        const std::int16_t y = lay::lineY(1 + 2 * (i / ENTRIES_PER_ROW));
        bOk = io_layout.AddText(TXT_FIRST_ENTRY + i, ENTRIES[i]) &&
              lay::text(io_layout, TXT_FIRST_ENTRY + i, x, y);
    }
    return bOk;
}

// One variant: the title, a numbered line for each program (shortcut = its
// place), and the bar, on every page.
template <std::size_t N>
bool addProgramMenu(CLayout& io_layout, std::int32_t i_dialogId, const std::int16_t (&i_softkeys)[N],
                    bool i_bLinesOfAll)
{
    const ProgramS* lines[std::size(PROGRAMS)] = {};
    int nLines = 0;
    if (i_bLinesOfAll) {
        for (const ProgramS& p : PROGRAMS) {
            lines[nLines++] = &p;
        }
    } else {
        for (const std::int16_t id : i_softkeys) {
            lines[nLines++] = &program(id);
        }
    }
    bool bOk = io_layout.AddDialog(i_dialogId, i_dialogId);
    for (int first = 0; first < nLines && bOk; first += LINES_PER_PAGE) {
        bOk = io_layout.AddPage() && lay::text(io_layout, TXT_PROGRAMS, 0, TITLE_Y);
        for (int place = first; place < nLines && place < first + LINES_PER_PAGE && bOk; ++place) {
            bOk = io_layout.AddWidget(WidgetC::WDG_AUTONUM_TEXT, lines[place]->m_line, lines[place]->m_line,
                                      static_cast<std::int16_t>(place + 1), 0, lay::lineY(place - first), 0, 0);
        }
        bOk = bOk && io_layout.AddWidget(WidgetC::WDG_SOFTKEY, ADG_SOFTKEYS, 0, 0, 0, 0, 0, 0);
        constexpr std::int16_t PER_LEVEL = 4;
        std::int16_t position = 0;
        for (std::size_t i = 0; i < N && bOk; ++i) {
            if (position % PER_LEVEL == PER_LEVEL - 1) {
                bOk = io_layout.addSoftkey(position++, SoftkeysAdgC::SK_ID_LEVEL_NEXT, TXT_MORE);
            }
            bOk = bOk && io_layout.addSoftkey(position++, i_softkeys[i], i_softkeys[i]);
        }
        // The last level leads back to the first as the others lead on.
        if (position > PER_LEVEL) {
            while (position % PER_LEVEL != PER_LEVEL - 1 && bOk) {
                bOk = io_layout.addSoftkey(position++, SoftkeysAdgC::SK_ID_NOP, 0);
            }
            bOk = bOk && io_layout.addSoftkey(position, SoftkeysAdgC::SK_ID_LEVEL_FIRST, TXT_MORE);
        }
    }
    return bOk;
}

} // namespace

bool addMgr(CLayout& io_layout)
{
    bool bOk = io_layout.AddText(TXT_DEFAULT_NAME, u"JOB1") && addMainMenu(io_layout) &&
               io_layout.AddText(TXT_PROGRAMS, u"PROGRAMS") && io_layout.AddText(TXT_MORE, u"-->");
    for (const ProgramS& p : PROGRAMS) {
        bOk = bOk && io_layout.AddText(p.m_id, p.m_pLabel) && io_layout.AddText(p.m_line, p.m_pLine);
    }
    return bOk && addProgramMenu(io_layout, DLG_PROGRAMS, SOFTKEYS_ALL, true) &&
           addProgramMenu(io_layout, DLG_PROGRAMS_CLASS_2, SOFTKEYS_CLASS_2, false) &&
           io_layout.AddText(TXT_SHOWN_PAGE, u"Shown page") && io_layout.AddDialog(DLG_SHOWN_PAGE, DLG_SHOWN_PAGE) &&
           io_layout.AddPage() && lay::text(io_layout, TXT_SHOWN_PAGE, 0, lay::lineY(0));
}

} // namespace ostrel::ui
