// Height transfer: its boxes, laid out from their rows of the
// height-transfer box table.
#include <cstdint>

#include "appl/hgt/hgt_dexist.h"
#include "appl/hgt/hgt_dres.h"
#include "appl/hgt/hgt_dstat.h"
#include "appl/hgt/hgt_dtarget.h"
#include "appl/hgt/hgt_dview.h"
#include "appl/hgt/hgt_msgtab.h"
#include "ostrel/ui/stnform.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

// These ids belong to the common set's labels. The code here only refers to them and adds no text
// under them, unlike addEsu, which adds a YES and a NO of its own.
constexpr std::int32_t TXT_YES = 6901;
constexpr std::int32_t TXT_NO = 6902;

// clang-format off
constexpr lay::BoxTextS BOX_TEXTS[] = {
    {5130, u"Station incomplete"},
    {5135, u"Target not usable"},
    {5145, u"Station height set"},
    {5150, u"Five targets already"},
    {5155, u"Target is the station"},
    {5160, u"Target measured already"},
    {5165, u"Measure again?"},
};
// clang-format on

using form::FieldS;
using form::SoftkeyS;
constexpr std::int32_t DIST = WidgetC::WDG_DISTANCE;
constexpr std::int32_t COORD = WidgetC::WDG_COORDINATE;
constexpr std::int32_t ANGLE = WidgetC::WDG_ANGLE;

// clang-format off
constexpr FieldS TARGET_FIELDS[] = {
    {3033,                 5061, u"Target no."},
    {WidgetC::WDG_POINTNO, 5048, u"Target", true},
    {DIST,                 5049, u"Refl. height", true},
    {COORD,                5058, u"East"},
    {COORD,                5059, u"North"},
    {DIST,                 5060, u"Height"},
    {ANGLE,                5057, u"Hz"},
    {ANGLE,                5056, u"V"},
    {DIST,                 5051, u"Slope dist."},
    {DIST,                 5050, u"Hor. dist."},
    {DIST,                 5052, u"Height diff."},
    {DIST,                 5054, u"Slope dist. 1"},
    {DIST,                 5053, u"Hor. dist. 1"},
    {DIST,                 5055, u"Height diff. 1"},
};
// The same table serves the code and attribute pages, because addCodePages draws its bars from the
// same form. A key added here therefore shows up on those pages too.
constexpr SoftkeyS TARGET_SOFTKEYS[] = {
    {HgtTargetDlgC::SK_ALL, u"ALL"},  {HgtTargetDlgC::SK_REC, u"REC"},  {HgtTargetDlgC::SK_DIST, u"DIST"},
    {HgtTargetDlgC::SK_SEARCH_ALL, u"LIST"}, {HgtTargetDlgC::SK_SEARCH, u"FIND"}, {HgtTargetDlgC::SK_NEW_POINT, u"NEW"},
    {HgtTargetDlgC::SK_STATION, u"STN"},  {HgtTargetDlgC::SK_VIEW, u"VIEW"}, {HgtTargetDlgC::SK_EDM, u"EDM"},
    {5021, u"CODE"}};

// The coding dialog's fields behind the target's pages: the code on one
// page, its eight attributes (name and value) on the next.
constexpr std::int32_t CODE_BASE = 5020;
// A type number is this base plus the width in characters: 2005 + 16 = 2021 is a string of 16. The
// list base below works alike, so 1011 + 16 = 1027 is a list 16 characters wide.
constexpr std::int32_t STRING_OF_WIDTH = 2005;
constexpr std::int32_t LIST_OF_WIDTH = 1011;
// The attribute names start at x 0 and are ten characters wide, so this column has to lie at least
// ten small-font cells to the right.
constexpr std::int16_t ATTRIBUTE_VALUE_X = lay::FIELD_X;
// The ids are offsets from CODE_BASE, which makes Code 5027 and Search 5024. The one-character
// field 5023 is not a row here because it shares the line of the code; addCodePages places it by
// itself.
constexpr lay::FieldRowS CODE_ROWS[] = {
    {STRING_OF_WIDTH + 16, CODE_BASE + 7, u"Code", 1},
    {STRING_OF_WIDTH + 16, CODE_BASE + 8, u"Descr.", 2},
    {LIST_OF_WIDTH + 16, CODE_BASE + 5, u"Found", 3},
    {STRING_OF_WIDTH + 10, CODE_BASE + 4, u"Search", 4},
    {STRING_OF_WIDTH + 2, CODE_BASE + 9, u"Code no.", 5},
};

// No row is marked editable, so the dialog only displays. The station's height, its deviation and
// the number of targets come first, ahead of the values of a single target.
constexpr FieldS RESULT_FIELDS[] = {
    {DIST,                 5113, u"Stn height"},
    {DIST,                 5110, u"Std. dev."},
    {3033,                 5114, u"Targets"},
    {WidgetC::WDG_POINTNO, 5101, u"Station"},
    {COORD,                5111, u"Stn East"},
    {COORD,                5112, u"Stn North"},
    {DIST,                 5104, u"Instr. height"},
    {WidgetC::WDG_POINTNO, 5102, u"Target"},
    {DIST,                 5103, u"Refl. height"},
    {ANGLE,                5105, u"Hz"},
    {ANGLE,                5106, u"V"},
    {DIST,                 5107, u"Slope dist."},
    {DIST,                 5108, u"Stn - target H"},
    {DIST,                 5109, u"Residual"},
};
constexpr SoftkeyS RESULT_SOFTKEYS[] = {{HgtResultDlgC::SK_NEXT, u"NEXT"}, {HgtResultDlgC::SK_OTHER_FACE, u"FACE"},
                                        {HgtResultDlgC::SK_NEW, u"NEW"}, {HgtResultDlgC::SK_STORE, u"STORE"}};

constexpr FieldS EXIST_FIELDS[] = {
    {WidgetC::WDG_POINTNO, 5181, u"Station"},
    {DIST,                 5182, u"Old height"},
    {DIST,                 5183, u"New height"},
    {DIST,                 5184, u"Difference"},
};
// The first three keys settle which height the station gets, the new one, the old one or their
// mean; the other two leave that choice open.
constexpr SoftkeyS EXIST_SOFTKEYS[] = {
    {HgtExistDlgC::SK_NEW, u"NEW"}, {HgtExistDlgC::SK_KEEP, u"OLD"}, {HgtExistDlgC::SK_MEAN, u"MEAN"},
    {HgtExistDlgC::SK_QUIT, u"QUIT"}, {HgtExistDlgC::SK_BACK, u"BACK"}};

// Only the instrument height can be typed here; the coordinates are shown for reading.
constexpr FieldS STATION_FIELDS[] = {
    {WidgetC::WDG_POINTNO, 5001, u"Station"},
    {DIST,                 5002, u"Instr. height", true},
    {COORD,                5003, u"East"},
    {COORD,                5004, u"North"},
    {DIST,                 5005, u"Height"},
};
constexpr SoftkeyS STATION_SOFTKEYS[] = {{HgtStationDlgC::SK_STORE, u"SET"}, {HgtStationDlgC::SK_CLOSE, u"CLOSE"}};

constexpr FieldS VIEW_FIELDS[] = {
    {WidgetC::WDG_POINTNO, 5076, u"Point"},
    {form::STRING,         5077, u"From"},
    {COORD,                5078, u"East"},
    {COORD,                5079, u"North"},
    {DIST,                 5080, u"Height"},
    {WidgetC::WDG_DATE,    5081, u"Date"},
    {WidgetC::WDG_TIME,    5082, u"Time"},
};
constexpr SoftkeyS VIEW_SOFTKEYS[] = {{HgtCoordViewDlgC::SK_CLOSE, u"CLOSE"}};

// The target dialog keeps seven fields a page: a dialog has four pages,
// and its code and attribute pages follow its two. Its 28 lines do not fit
// four pages in the built-in font: it is drawn in the small one.
constexpr form::FormS FORMS[] = {
    {5020, u"HEIGHT TRANSFER", TARGET_FIELDS, 5030, TARGET_SOFTKEYS, false, true},
    {5100, u"HEIGHT TRANSFER RESULT", RESULT_FIELDS, 5115, RESULT_SOFTKEYS, true},
    {5180, u"STATION HAS A HEIGHT", EXIST_FIELDS, 5185, EXIST_SOFTKEYS, true},
    {5000, u"STATION", STATION_FIELDS, 5006, STATION_SOFTKEYS, true},
    {5075, u"TARGET POINT", VIEW_FIELDS, 5083, VIEW_SOFTKEYS, true},
    {5095, u"TURN TO THE OTHER FACE", {}, 0, {}},
};
// clang-format on

// Appended to the dialog the form has just built.
bool addCodePages(CLayout& io_layout, const form::FormS& i_form)
{
    // Every position below is computed from this font, and each new page is switched to it. The
    // two must change together, or lines spaced for small characters would be drawn in larger
    // ones.
    constexpr const lay::FontMetricsS& FONT = lay::SMALL_FONT;
    // The one-character field after the code, at the right edge.
    constexpr auto MARK_X = static_cast<std::int16_t>(lay::DISPLAY_WIDTH - FONT.m_cellWidth);
    // Widgets go to the page opened last, so the first page gets its title, rows and bar before
    // the second AddPage. The chain stops at the first call that fails.
    bool bOk = io_layout.AddPage() && lay::useSmallFont(io_layout) && lay::text(io_layout, i_form.m_dialogId, 0, 0) &&
               lay::fieldRows(io_layout, CODE_ROWS, lay::lineY(0, FONT), true, FONT) &&
               io_layout.AddWidget(STRING_OF_WIDTH + 1, CODE_BASE + 3, 0, 0, MARK_X, lay::lineY(0, FONT), 0, 0) &&
               form::addSoftkeyBar(io_layout, i_form) && io_layout.AddPage() && lay::useSmallFont(io_layout);
    // The ids leave room for exactly eight: names take 5032 to 5039, values 5040 to 5047, and the
    // target's own fields start at 5048. A ninth name would collide with the first value.
    constexpr int NOF_ATTRIBUTES = 8;
    for (int i = 0; i < NOF_ATTRIBUTES; ++i) {
        const std::int16_t y = lay::lineY(i - 1, FONT);
        // Only the values get a place in the cursor order, 1 to 8; the names pass 0 and are
        // skipped.
        const auto focus = static_cast<std::int16_t>(i + 1);
        bOk = bOk && io_layout.AddWidget(STRING_OF_WIDTH + 10, CODE_BASE + 12 + i, 0, 0, 0, y, 0, 0) &&
              io_layout.AddWidget(STRING_OF_WIDTH + 14, CODE_BASE + 20 + i, 0, 0, ATTRIBUTE_VALUE_X, y, focus, focus);
    }
    return bOk && form::addSoftkeyBar(io_layout, i_form);
}

} // namespace

// Returns false as soon as one step fails. What was added to the layout before that stays there.
bool addHgt(CLayout& io_layout)
{
    bool bOk = true;
    for (const form::FormS& dialog : FORMS) {
        // AddPage names no dialog, so the extra pages must follow their form at once, before the
        // next form opens another dialog. For 5020 the comparison is false and addCodePages runs;
        // for 5100 it is true and the call is skipped.
        bOk = bOk && form::addForm(io_layout, dialog) &&
              (dialog.m_dialogId != CODE_BASE || addCodePages(io_layout, dialog));
    }
    // These boxes need no fields beyond the standard ones, so no callback follows the labels as it
    // does in addFst.
    bOk = bOk && lay::messageBoxes(io_layout, hgtbox::boxes(), BOX_TEXTS, {TXT_YES, TXT_NO, TXT_YES});
    return bOk;
}

} // namespace ostrel::ui
