// The data manager: its menu (7880), six entries on numbered lines and the
// same six on softkeys with a seventh that leaves; the pages the menu opens
// and the download (7750); and its boxes, laid out from their rows of the
// data-manager box table, each message the text of its dialog id.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

#include "appl/dam/dam_code.h"
#include "appl/dam/dam_dwl.h"
#include "appl/dam/dam_fbook.h"
#include "appl/dam/dam_fix.h"
#include "appl/dam/dam_job.h"
#include "appl/dam/dam_meas.h"
#include "appl/dam/dam_mem.h"
#include "appl/dam/dam_menu.h"
#include "appl/dam/dam_msgtab.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

// The com set's softkey labels.
constexpr std::int32_t TXT_OK = 6900;
constexpr std::int32_t TXT_YES = 6901;
constexpr std::int32_t TXT_NO = 6902;

struct ItemS {
    std::int32_t m_id;
    const char16_t* m_pText;
};

constexpr std::int32_t DLG_MENU = 7880;
constexpr std::int32_t ADG_MENU_SOFTKEYS = 7887;
constexpr ItemS MENU_ENTRIES[] = {{7881, u"Jobs"},           {7882, u"Fixed points"},
                                  {7883, u"Measurements"},   {7884, u"Codes"},
                                  {7885, u"Initialise mem."}, {7886, u"Memory statistics"}};
constexpr lay::SoftkeyS MENU_SOFTKEYS[] = {
    {DamDMDlgC::FIRST_SOFTKEY, u"JOB"},      {DamDMDlgC::FIRST_SOFTKEY + 1, u"FIX"},  {DamDMDlgC::FIRST_SOFTKEY + 2, u"MEAS"},
    {DamDMDlgC::FIRST_SOFTKEY + 3, u"CODE"}, {DamDMDlgC::FIRST_SOFTKEY + 4, u"INIT"}, {DamDMDlgC::FIRST_SOFTKEY + 5, u"STAT"},
    {DamDMDlgC::SK_LEAVE, u"EXIT"},
};


// clang-format off
constexpr ItemS BOX_TEXTS[] = {
    {7000, u"Memory full: no new job"}, {7005, u"Job exists already"},
    {7010, u"Invalid job name"},            {7020, u"No data found"},
    {7025, u"Record cannot be deleted"},    {7030, u"No code entered"},
    {7035, u"No job in memory"},            {7065, u"Delete the job?"},
    {7075, u"Delete the record?"},          {7080, u"Replace the point?"},
    {7045, u"Not modified"},                {7050, u"Stored"},
    {7055, u"Record deleted"},              {7060, u"Job data deleted"},
    {7070, u"No record"},                   {7710, u"Initialise memory?"},
};
// clang-format on

// Lines a page holds under its title line: above the softkey row where the
// page has a bar, above the display's bottom where it has none.
constexpr int LINES_WITH_BAR = lay::linesFrom(lay::FIRST_LINE_Y, true);
constexpr int LINES_WITHOUT_BAR = lay::linesFrom(lay::FIRST_LINE_Y, false);

// Text fields twelve wide, and the record number four wide at the end of
// the title line.
constexpr std::int32_t WDG_STRING_12 = 2017;
// The writing program's name sixteen wide.
constexpr std::int32_t WDG_STRING_16 = 2021;
constexpr std::int32_t WDG_SELECTION_4 = 1015;
// The measurement search's order, "From first" and "From last".
constexpr std::int32_t WDG_SELECTION_10 = 1021;
// What memory initialisation erases: "Measurements", "Fixed points", "Job".
constexpr std::int32_t WDG_SELECTION_12 = 1023;
// Job names, point ids and codes to choose from, of their full sixteen
// characters.
constexpr std::int32_t WDG_NAME_LIST = 1027;

// The x at which a field of i_chars characters ends at the display's
// right edge.
constexpr std::int16_t endX(int i_chars)
{
    return static_cast<std::int16_t>(lay::DISPLAY_WIDTH - i_chars * lay::CELL_WIDTH);
}

// A list position "n/m" at the end of the title line: its field and width.
struct PositionS {
    std::int32_t m_id = 0;
    int m_chars = 0;
};

// Labelled rows under a title, each value placed by the shared helpers, as
// many a page as end above the softkey row; a further page repeats the
// title and the bar. The data manager reads no page of these dialogs: PAGE
// turns them, ENTER follows the focus to its page.
bool addForm(CLayout& io_layout, std::int32_t i_id, const char16_t* i_pTitle, std::span<const lay::FieldRowS> i_rows,
             std::int32_t i_softkeysId, std::span<const lay::SoftkeyS> i_softkeys, PositionS i_position = {})
{
    return io_layout.AddText(i_id, i_pTitle) && io_layout.AddDialog(i_id, i_id) &&
           lay::rowsOverPages(
               io_layout, i_rows, {.m_bTexts = true},
               [&](bool i_bFirst) {
                   return io_layout.AddPage() && lay::text(io_layout, i_id, 0, 0) &&
                          (i_position.m_id == 0 || !i_bFirst ||
                           io_layout.AddWidget(2005 + i_position.m_chars, i_position.m_id, 0, 0,
                                               endX(i_position.m_chars), 0, 0, 0));
               },
               [&] { return lay::softkeyBar(io_layout, i_softkeysId, i_softkeys); });
}

// The measurement search and the find dialog.
bool addSearch(CLayout& io_layout)
{
    using W = WidgetC;
    // The list opens on the point id, which LEFT and RIGHT step within the
    // job; the job is one UP away (the cursor wraps to the last field).
    constexpr lay::FieldRowS SEARCH[] = {{WDG_NAME_LIST, 7201, u"Job", 4},
                                         {W::WDG_POINTNO, 7202, u"Station", 3},
                                         {W::WDG_POINTNO, 7203, u"Point id", 1},
                                         {WDG_SELECTION_10, 7204, u"Order", 2}};
    constexpr lay::SoftkeyS SEARCH_SOFTKEYS[] = {{DamEvd31DlgC::SK_SHOW, u"SHOW"}, {DamEvd31DlgC::SK_LEAVE, u"EXIT"},
                                                 {DamEvd31DlgC::SK_FIND, u"FIND"}};
    constexpr lay::FieldRowS FIND[] = {{W::WDG_POINTNO, 7211, u"Point id", 1}};
    constexpr lay::SoftkeyS FIND_SOFTKEYS[] = {{DamFindMeasPtIDDlgC::SK_BACK, u"BACK"}};
    return io_layout.AddText(7916, u"From first") && io_layout.AddText(7917, u"From last") &&
           addForm(io_layout, 7200, u"MEASUREMENTS", SEARCH, 7205, SEARCH_SOFTKEYS) &&
           addForm(io_layout, 7210, u"FIND MEASUREMENT", FIND, 7212, FIND_SOFTKEYS);
}

// A record view's field: its offset from the layout id, its kind, its label
// (the text of its adget id, or of m_labelId where another set holds that
// id's text; the label is then added by the field that owns it).
struct ViewFieldS {
    std::int16_t m_offset;
    std::int32_t m_type;
    const char16_t* m_pLabel;
    std::int32_t m_labelId = 0;
};

// What every record view shows under the same words: the writing program,
// date and time, and the search and leave softkeys.
constexpr std::int32_t TXT_VIEW_PROGRAM = 7952;
constexpr std::int32_t TXT_VIEW_DATE = 7953;
constexpr std::int32_t TXT_VIEW_TIME = 7954;
constexpr std::int32_t TXT_VIEW_SEARCH = 7955;
constexpr std::int32_t TXT_VIEW_EXIT = 7956;

// A record view's fields as rows of a form: text fields of the view tables
// twelve wide, each label the text of the field's adget id or the one it
// borrows (m_labelId).
std::vector<lay::FormRowS> viewRows(std::int32_t i_layoutId, std::span<const ViewFieldS> i_fields)
{
    std::vector<lay::FormRowS> rows;
    rows.reserve(i_fields.size());
    for (const ViewFieldS& field : i_fields) {
        const std::int32_t id = i_layoutId + field.m_offset;
        const std::int32_t type = field.m_type == WidgetC::WDG_STRING ? WDG_STRING_12 : field.m_type;
        rows.push_back({type, id, field.m_labelId != 0 ? field.m_labelId : id, field.m_pLabel, 0});
    }
    return rows;
}

// The labels the fields own; a borrowed label is added by the field that
// owns it.
bool viewTexts(CLayout& io_layout, std::int32_t i_layoutId, std::span<const ViewFieldS> i_fields)
{
    bool bOk = true;
    for (const ViewFieldS& field : i_fields) {
        bOk = bOk && (field.m_labelId != 0 || io_layout.AddText(i_layoutId + field.m_offset, field.m_pLabel));
    }
    return bOk;
}

// A record view: the title (layout id + 8) with the record number at the
// end of its line and the bar on the first page, the view's own fields
// from there on as many pages as they take, its second group on a page of
// its own, then the writing program, date and time. Every page shows the
// bar (its keys work on every page) and keeps its rows above it; the pages
// after the first have no title, so their rows start on the top line.
bool addView(CLayout& io_layout, std::int32_t i_layoutId, std::span<const ViewFieldS> i_page1,
             std::span<const ViewFieldS> i_page2, std::span<const lay::SoftkeyS> i_extraSoftkeys,
             std::int16_t i_valueX = 0)
{
    using W = WidgetC;
    auto id = [i_layoutId](int i_offset) { return i_layoutId + i_offset; };
    auto bar = [&] {
        bool bOk = io_layout.AddWidget(W::WDG_SOFTKEY, id(5), 0, 0, 0, 0, 0, 0) &&
                   io_layout.addSoftkey(0, id(6), TXT_VIEW_SEARCH) && io_layout.addSoftkey(1, id(7), TXT_VIEW_EXIT);
        std::int16_t position = 2;
        for (const lay::SoftkeyS& extra : i_extraSoftkeys) {
            bOk = bOk && io_layout.addSoftkey(position++, extra.m_id, extra.m_id);
        }
        return bOk;
    };
    auto firstPage = [&](bool) {
        return io_layout.AddPage() && io_layout.AddWidget(W::WDG_STRING, id(8), 0, 0, 0, 0, 0, 0) &&
               io_layout.AddWidget(WDG_SELECTION_4, id(1), 0, 0,
                                   static_cast<std::int16_t>(lay::DISPLAY_WIDTH - lay::valueWidth(WDG_SELECTION_4)), 0,
                                   1, 1) &&
               bar();
    };
    auto laterPage = [&](bool) { return io_layout.AddPage() && bar(); };
    auto noTail = [] { return true; };
    constexpr ViewFieldS RECORD[] = {{2, WDG_STRING_16, u"Program", TXT_VIEW_PROGRAM},
                                     {3, W::WDG_DATE, u"Date", TXT_VIEW_DATE},
                                     {4, W::WDG_TIME, u"Time", TXT_VIEW_TIME}};
    std::vector<ViewFieldS> later(i_page2.begin(), i_page2.end());
    later.insert(later.end(), std::begin(RECORD), std::end(RECORD));
    const std::vector<lay::FormRowS> own = viewRows(i_layoutId, i_page1);
    const std::size_t onFirst = lay::pageEnd(own, 0, lay::FIRST_LINE_Y, true, lay::BUILT_IN_FONT, i_valueX);
    const std::span<const lay::FormRowS> ownRows(own);
    // A record view shows no offset mark: a value on a page's top line
    // stands in the column of those below it.
    const lay::PagingS fromTop{.m_firstY = 0, .m_valueX = i_valueX, .m_bOffsetMark = false};
    const lay::PagingS first{.m_valueX = i_valueX};
    // The package keeps its texts in the order first added: the extra
    // softkeys' labels come before the fields'.
    bool bOk = io_layout.AddDialog(i_layoutId, i_layoutId);
    for (const lay::SoftkeyS& extra : i_extraSoftkeys) {
        bOk = bOk && io_layout.AddText(extra.m_id, extra.m_pLabel);
    }
    return bOk && viewTexts(io_layout, i_layoutId, i_page1) &&
           lay::rowsOverPages(io_layout, ownRows.first(onFirst), first, firstPage, noTail) &&
           lay::rowsOverPages(io_layout, ownRows.subspan(onFirst), fromTop, laterPage, noTail) &&
           viewTexts(io_layout, i_layoutId, later) &&
           lay::rowsOverPages(io_layout, viewRows(i_layoutId, later), fromTop, laterPage, noTail);
}

bool addViews(CLayout& io_layout)
{
    using W = WidgetC;
    constexpr ViewFieldS STATION_1[] = {{9, W::WDG_POINTNO, u"Station"}, {10, W::WDG_COORDINATE, u"E"},
                                        {11, W::WDG_COORDINATE, u"N"},   {12, W::WDG_COORDINATE, u"H"},
                                        {13, W::WDG_DISTANCE, u"Instr. height"}, {14, WDG_STRING_16, u"Code"}};
    constexpr ViewFieldS MEAS_1[] = {{9, W::WDG_POINTNO, u"Point id"},  {10, W::WDG_ANGLE, u"Hz"},
                                     {11, W::WDG_ANGLE, u"V"},          {12, W::WDG_DISTANCE, u"Refl. height"},
                                     {13, W::WDG_DISTANCE, u"Slope dist."}, {14, W::WDG_DISTANCE, u"Horiz. dist."},
                                     {15, W::WDG_DISTANCE, u"Height diff."}};
    constexpr ViewFieldS MEAS_2[] = {{16, W::WDG_COORDINATE, u"E"}, {17, W::WDG_COORDINATE, u"N"},
                                     {18, W::WDG_COORDINATE, u"H"}};
    constexpr ViewFieldS POINT_1[] = {{9, W::WDG_POINTNO, u"Point id"}, {10, W::WDG_COORDINATE, u"E"},
                                      {11, W::WDG_COORDINATE, u"N"},   {12, W::WDG_COORDINATE, u"H"},
                                      {13, WDG_STRING_16, u"Code"}};
    // Labels 7332 to 7339 are the fields of the attribute names (the code
    // set's text 67 follows each), the values beside them.
    constexpr ViewFieldS CODE_1[] = {{9, WDG_STRING_16, u"Code"}, {10, WDG_STRING_16, u"Description"},
                                     {11, W::WDG_POINTNO, u"Point id"}};
    constexpr ViewFieldS MISSING_LINE_1[] = {{9, WDG_STRING_16, u"Point 1"},       {10, WDG_STRING_16, u"Point 2"},
                                             {11, W::WDG_DISTANCE, u"Slope dist."}, {12, W::WDG_DISTANCE, u"Horiz. dist."},
                                             {13, W::WDG_DISTANCE, u"Height diff."}, {14, W::WDG_ANGLE, u"Azimuth"},
                                             {15, W::WDG_STRING, u"Grade"}};
    constexpr lay::SoftkeyS DELETE_MEAS[] = {{DamEvd34DlgC::SK_DELETE, u"DEL"}};
    constexpr lay::SoftkeyS DELETE_CODE[] = {{DamEvd35DlgC::SK_DELETE, u"DEL"}};
    constexpr ItemS TITLES[] = {{7900, u"STATION"},         {7901, u"KNOWN POINT"},    {7902, u"BACKSIGHT"},
                                {7903, u"MEASUREMENT"},     {7904, u"ORIENT. MEAS."},
                                {7906, u"STAKE-OUT POINT"}, {7914, u"MISSING LINE"},    {7915, u"POINT CODE"},     {7922, u"HEIGHT TARGET"},
                                {7925, u"REF. LINE POINT"}, {7929, u"HIDDEN POINT"}};
    // The names of the programs that write records, by the texts the
    // application ids name.
    constexpr ItemS SHARED[] = {{TXT_VIEW_PROGRAM, u"Program"}, {TXT_VIEW_DATE, u"Date"},
                                 {TXT_VIEW_TIME, u"Time"},       {TXT_VIEW_SEARCH, u"SRCH"},
                                 {TXT_VIEW_EXIT, u"EXIT"},       {94, u"Measure & Record"},
                                 {97, u"Set orientation"},       {98, u"Measuring"},
                                 {102, u"Height transfer"},      {103, u"Free station"},
                                 {107, u"COGO"},                 {96, u"Set station"},
                                 {99, u"Stake out"},             {101, u"Area"},
                                 {104, u"Remote height"},        {100, u"Missing line"},
                                 {198, u"Hidden point"},
                                 {105, u"Ref. line"},            {146, u"Construction"},
                                 {159, u"Traverse"},             {162, u"Road"}};
    bool bOk = true;
    for (const ItemS& text : SHARED) {
        bOk = bOk && io_layout.AddText(text.m_id, text.m_pText);
    }
    for (const ItemS& title : TITLES) {
        bOk = bOk && io_layout.AddText(title.m_id, title.m_pText);
    }
    bOk = bOk && addView(io_layout, 7520, STATION_1, {}, {}) && addView(io_layout, 7280, MEAS_1, MEAS_2, DELETE_MEAS) &&
          addView(io_layout, 7220, POINT_1, {}, {}) && addView(io_layout, 7450, MISSING_LINE_1, {}, {}) &&
          addView(io_layout, 7320, CODE_1, {}, DELETE_CODE);
    // The attributes on pages of their own after the code view's: each name
    // (a field twelve wide) with its value at the display's right edge.
    for (int i = 0; i < 8 && bOk; ++i) {
        if (i % LINES_WITHOUT_BAR == 0) {
            bOk = io_layout.AddPage();
        }
        const std::int16_t y = lay::lineY(i % LINES_WITHOUT_BAR);
        bOk = bOk && io_layout.AddWidget(WDG_STRING_12, 7332 + i, 0, 0, 0, y, 0, 0) &&
              io_layout.AddWidget(WDG_STRING_12, 7340 + i, 0, 0, endX(12), y, 0, 0);
    }
    return bOk;
}

// A record view of one group of fields.
bool addPagedView(CLayout& io_layout, std::int32_t i_layoutId, std::span<const ViewFieldS> i_fields,
                  std::int16_t i_valueX = 0)
{
    return addView(io_layout, i_layoutId, i_fields, {}, {}, i_valueX);
}

// The kinds of the record views' fields, short for their tables.
namespace fld {
constexpr std::int32_t S = WidgetC::WDG_STRING;
constexpr std::int32_t S16 = WDG_STRING_16;
// Short values, so that a longer label stands beside them: the prism
// constant in mm ("+34") and a length with its unit ("31800 ft").
constexpr std::int32_t S6 = 2011;
constexpr std::int32_t S9 = 2014;
// Point ids shown as text: sixteen wide, their full length.
constexpr std::int32_t ID = WDG_STRING_16;
constexpr std::int32_t P = WidgetC::WDG_POINTNO;
constexpr std::int32_t D = WidgetC::WDG_DISTANCE;
constexpr std::int32_t C = WidgetC::WDG_COORDINATE;
constexpr std::int32_t A = WidgetC::WDG_ANGLE;
constexpr std::int32_t AD = WidgetC::WDG_ANGLE_DIFFERENCE;
// Numbers nine wide: a ratio up to 100000000.
constexpr std::int32_t N = 3040;
} // namespace fld

// The views of the set-up and measuring programs' results.
bool addResultViews(CLayout& io_layout)
{
    using namespace fld;
    constexpr ViewFieldS FST_RESULT[] = {{9, ID, u"Station"},    {10, D, u"Std. dev. E"}, {11, D, u"Std. dev. N"},
                                         {12, D, u"Std. dev. H"}, {13, D, u"Std. dev. pos."}};
    constexpr ViewFieldS FST_RESIDUAL[] = {{9, ID, u"Point id"}, {10, AD, u"dHz"}, {11, D, u"dHD"},
                                           {12, D, u"dH"},       {13, C, u"dE"},   {14, C, u"dN"},
                                           {15, C, u"dHeight"}};
    constexpr ViewFieldS ORIENTATION[] = {{9, ID, u"Station"}, {10, S, u"Targets"},      {11, A, u"Orientation"},
                                          {12, A, u"Std. dev."},  {13, S, u"Face"},         {14, ID, u"Backsight"},
                                          {15, A, u"BS azimuth"}};
    constexpr ViewFieldS ORI_RESIDUAL[] = {
        {9, ID, u"Point id"}, {10, AD, u"dHz"}, {11, D, u"dHD"}, {12, D, u"dH"}};
    // The EDM mode and prism texts run to fourteen characters ("Reflector tape").
    constexpr ViewFieldS CORRECTIONS[] = {
        {9, S, u"EDM kind"},    {10, S16, u"EDM mode"},  {11, S16, u"Prism"},      {12, S6, u"Prism const. (mm)"},
        {13, S, u"Total ppm"},  {14, S, u"EDM+scale ppm"}, {15, S, u"EDM ppm"}, {16, S, u"Scale ppm"},
        {17, S, u"Indiv. ppm"}, {18, S, u"Pressure"},    {19, S, u"Height a.s.l."}, {20, S, u"Temperature"},
        {21, S, u"Humidity"},   {22, S, u"Refr. coeff."}, {23, S9, u"Ht. scale input"}, {24, S9, u"Proj.scale input"},
        {25, S, u"Scale factor"}};
    // Its values, numbers with their units, end on one edge a cell in from the
    // display's where their labels leave room.
    const auto CORRECTIONS_X =
        static_cast<std::int16_t>(lay::DISPLAY_WIDTH - lay::CELL_WIDTH - lay::valueWidth(WDG_STRING_12));
    constexpr ViewFieldS STAKEOUT[] = {{9, ID, u"Stake-out pt."}, {10, C, u"dE"}, {11, C, u"dN"}, {12, C, u"dH"}};
    // A volume's text reaches thirteen characters with its unit from 100000
    // on: in cubic feet that is under 3000 m3 of earthwork.
    constexpr ViewFieldS AREA[] = {{9, S, u"Points"},  {10, S, u"Area"},   {11, S, u"Area ha/ac"},
                                   {12, S, u"Area 3"}, {13, D, u"Perimeter"}, {14, S16, u"Volume"},
                                   {15, S, u"Area 2"}, {16, D, u"Perimeter 2"}, {17, S16, u"Volume 2"}};
    // The first point is the reference point's id in both modes.
    constexpr ViewFieldS REMOTE_HEIGHT[] = {{9, P, u"Ref. point"}, {10, P, u"Point id"}, {11, D, u"Height diff."}};
    // The offsets in force for the point: across (570), along (571) and in
    // height (572) of the line of sight.
    constexpr ViewFieldS APPL_RESULT[] = {
        {9, ID, u"Point id"}, {10, D, u"Across"}, {11, D, u"Along"}, {12, D, u"Height"}};
    constexpr ViewFieldS HGT_RESULT[] = {{9, ID, u"Station"}, {10, D, u"Std. dev. H"}, {11, D, u"dH new-old"}};
    constexpr ViewFieldS HGT_RESIDUAL[] = {{9, ID, u"Point id"}, {10, D, u"dH"}, {11, C, u"Height"}};
    constexpr ItemS TITLES[] = {{7905, u"STAKE-OUT RESULT"}, {7907, u"CORRECTIONS"},     {7908, u"FREE STATION"},
                                {7909, u"FST RESIDUALS"},    {7910, u"ORIENTATION"},     {7911, u"ORI. RESIDUALS"},
                                {7912, u"AREA"},             {7913, u"REMOTE HEIGHT"},   {7921, u"OFFSETS"},
                                {7923, u"HEIGHT TRANSFER"},  {7924, u"HGT. RESIDUALS"}};
    bool bOk = true;
    for (const ItemS& title : TITLES) {
        bOk = bOk && io_layout.AddText(title.m_id, title.m_pText);
    }
    return bOk && addPagedView(io_layout, 7350, FST_RESULT) && addPagedView(io_layout, 7470, FST_RESIDUAL) &&
           addPagedView(io_layout, 7370, ORIENTATION) && addPagedView(io_layout, 7490, ORI_RESIDUAL) &&
           addPagedView(io_layout, 7250, CORRECTIONS, CORRECTIONS_X) && addPagedView(io_layout, 7390, STAKEOUT) &&
           addPagedView(io_layout, 7410, AREA) && addPagedView(io_layout, 7430, REMOTE_HEIGHT) &&
           addPagedView(io_layout, 7540, APPL_RESULT) && addPagedView(io_layout, 7840, HGT_RESULT) &&
           addPagedView(io_layout, 7860, HGT_RESIDUAL);
}

// The views of the reference-line, traverse, road and COGO records.
bool addProgramViews(CLayout& io_layout)
{
    using namespace fld;
    struct ViewS {
        std::int32_t m_layoutId;
        std::span<const ViewFieldS> m_fields;
    };
    // Reference line and arc.
    constexpr ViewFieldS RLI_LINE[] = {{9, A, u"Rotation"}, {10, D, u"Shift along"}, {11, D, u"Shift across"},
                                       {12, D, u"Height offset"}};
    constexpr ViewFieldS RLI_OFFSET[] = {{9, P, u"Point id"}, {10, D, u"Along"}, {11, D, u"Offset"},
                                         {12, D, u"Height diff."}};
    constexpr ViewFieldS RLI_RESULT[] = {{9, D, u"Along"},     {10, D, u"Offset"},       {11, D, u"Height diff."},
                                         {12, P, u"Point id"}, {13, D, u"Refl. height"}};
    constexpr ViewFieldS RAR_RADIUS[] = {{9, D, u"Radius"}};
    constexpr ViewFieldS RAR_RESULT[] = {{9, P, u"Centre"}, {10, P, u"Start"}, {11, P, u"End"},
                                         {12, D, u"Radius"}};
    constexpr ViewFieldS RAR_STAKE_PT[] = {{9, P, u"Point id"}, {10, D, u"Refl. height"}, {11, D, u"Along"},
                                           {12, D, u"Offset"}};
    constexpr ViewFieldS RAR_STAKE_ARC[] = {{9, P, u"Point id"}, {10, S, u"Distribution"}, {11, D, u"Arc length"},
                                            {12, D, u"Along"},    {13, D, u"Offset"}};
    constexpr ViewFieldS RAR_STAKE_CHORD[] = {{9, P, u"Point id"}, {10, S, u"Distribution"}, {11, D, u"Chord"},
                                              {12, D, u"Along"},    {13, D, u"Offset"}};
    constexpr ViewFieldS RAR_STAKE_ANGLE[] = {{9, P, u"Point id"}, {10, S, u"Distribution"}, {11, A, u"Angle"},
                                              {12, D, u"Along"},    {13, D, u"Offset"}};
    // Traverse.
    constexpr ViewFieldS TRV_INFO[] = {{9, S, u"Traverse"},     {10, S, u"Operator"},   {11, N, u"Cycles"},
                                       {12, A, u"Tol. 2X"},      {13, A, u"Tol. V cyc."}, {14, S, u"First station"},
                                       {15, S, u"Backsight"},    {16, A, u"Tol. round"}, {17, A, u"Tol. 2C"},
                                       {18, A, u"Tol. cycles"}};
    constexpr ViewFieldS TRV_CLOSURE[] = {{9, S, u"Traverse"},   {10, S, u"Operator"},   {11, N, u"Stations"},
                                          {12, D, u"Length"},    {13, C, u"Lin. mis"}, {14, C, u"3rd mis."},
                                          {15, AD, u"Azi. mis."}, {16, C, u"Mis. E"},     {17, C, u"Mis. N"},
                                          {18, C, u"3rd mis."}, {19, N, u"Ratio 1:"}, {20, N, u"Ratio 2 1:"}};
    constexpr ViewFieldS TRV_STATION[] = {{9, ID, u"Station"},   {10, S, u"Text"},     {11, ID, u"Backsight"},
                                          {12, ID, u"Foresight"}, {13, ID, u"Target 1"}, {14, ID, u"Target 2"},
                                          {15, ID, u"Target 3"},  {16, ID, u"Target 4"}, {17, ID, u"Target 5"},
                                          {18, ID, u"Target 6"},  {19, ID, u"Target 7"}, {20, D, u"Instr. height"}};
    constexpr ViewFieldS TRV_MEAS[] = {{9, ID, u"Station"}, {10, ID, u"Point id"},   {11, D, u"Refl. height"},
                                       {12, N, u"Cycle"},  {13, A, u"Hz"},          {14, A, u"V"},
                                       {15, D, u"Slope dist."}, {16, D, u"Horiz. dist."}, {17, C, u"E"},
                                       {18, C, u"N"},      {19, D, u"H"},           {20, S, u"Face"}};
    constexpr ViewFieldS TRV_RESULT[] = {{9, ID, u"Station"}, {10, ID, u"Point id"},   {11, D, u"Refl. height"},
                                         {12, S, u"Result"},  {13, A, u"Hz"},          {14, A, u"V"},
                                         {15, D, u"Slope dist."}, {16, D, u"Horiz. dist."}, {17, C, u"E"},
                                         {18, C, u"N"},       {19, D, u"H"}};
    constexpr ViewFieldS TRV_SIDE_SHOT[] = {{9, ID, u"Station"}, {10, ID, u"Point id"},   {11, D, u"Refl. height"},
                                            {12, S, u"Kind"},    {13, A, u"Hz"},          {14, A, u"V"},
                                            {15, D, u"Slope dist."}, {16, D, u"Horiz. dist."}, {17, C, u"E"},
                                            {18, C, u"N"},       {19, D, u"H"}};
    // Road entries and results.
    constexpr ViewFieldS ROAD_START[] = {{9, S, u"Road"}, {10, S, u"Text"}, {11, C, u"Chainage"}};
    constexpr ViewFieldS ROAD_MEAS[] = {{9, S, u"Point id"}, {10, D, u"Value 2"}, {11, C, u"Chainage"},
                                        {12, D, u"Value 3"},  {13, D, u"Value 4"}, {14, D, u"Value 5"}};
    constexpr ViewFieldS ROAD_STAKE[] = {{9, C, u"Chainage"}, {10, D, u"Value 2"}, {11, D, u"Value 3"},
                                         {12, D, u"Value 4"},  {13, D, u"Value 5"}};
    constexpr ViewFieldS ROAD_RESULT[] = {{9, S, u"Point id"}, {10, D, u"Value 1"}, {11, D, u"Value 3"},
                                          {12, AD, u"Value 5"}, {13, D, u"Value 6"}, {14, D, u"Value 2"},
                                          {15, D, u"Value 4"}};
    constexpr ViewFieldS ROAD_CURVE[] = {{9, C, u"Radius"}, {10, S, u"Text"}};
    constexpr ViewFieldS ROAD_SPIRAL[] = {{9, C, u"Value 1"}, {10, C, u"Value 2"}, {11, C, u"Value 3"},
                                          {12, S, u"Text"}};
    // COGO results and inputs: point ids and the task notes stored in their
    // place are sixteen wide.
    constexpr ViewFieldS COGO_INVERSE[] = {{9, ID, u"From"},       {10, ID, u"To"},      {11, A, u"Bearing"},
                                           {12, D, u"Horiz. dist."}, {13, D, u"Slope dist."}, {14, D, u"Height diff."},
                                           {15, S, u"Grade"}};
    constexpr ViewFieldS COGO_XY[] = {{9, ID, u"Task"}, {10, ID, u"Point id"}, {11, C, u"E"}, {12, C, u"N"}};
    constexpr ViewFieldS COGO_XXYY[] = {{9, ID, u"Task"}, {10, ID, u"Point 1"}, {11, C, u"E 1"}, {12, C, u"N 1"},
                                        {13, ID, u"Point 2"}, {14, C, u"E 2"},    {15, C, u"N 2"}};
    constexpr ViewFieldS COGO_DO[] = {{9, ID, u"Point id"}, {10, C, u"E"}, {11, C, u"N"}, {12, D, u"Distance"},
                                      {13, D, u"Offset"}};
    constexpr ViewFieldS COGO_STAKE[] = {{9, ID, u"Point id"}, {10, D, u"Refl. height"}, {11, C, u"Target H"},
                                         {12, AD, u"dHz"},     {13, D, u"dHD"},          {14, D, u"dH"}};
    constexpr ViewFieldS COGO_TRAVERSE[] = {{9, ID, u"Point id"}, {10, A, u"Bearing"}, {11, D, u"Distance"},
                                            {12, D, u"Offset"}};
    constexpr ViewFieldS COGO_BRG_BRG[] = {{9, ID, u"Point 1"}, {10, A, u"Bearing 1"}, {11, ID, u"Point 2"},
                                           {12, A, u"Bearing 2"}};
    // Its first label is the bearing-bearing view's: 10614 is a COGO text.
    constexpr ViewFieldS COGO_BRG_DIST[] = {{9, ID, nullptr, 10599}, {10, A, u"Bearing"}, {11, ID, u"Point 2"},
                                            {12, D, u"Distance"}};
    constexpr ViewFieldS COGO_DIST_DIST[] = {{9, ID, u"Point 1"}, {10, D, u"Distance 1"}, {11, ID, u"Point 2"},
                                             {12, D, u"Distance 2"}};
    constexpr ViewFieldS COGO_LINE_LINE[] = {{9, ID, u"Point 1"}, {10, ID, u"Point 2"}, {11, ID, u"Point 3"},
                                             {12, ID, u"Point 4"}};
    constexpr ViewFieldS COGO_DO_IN[] = {{9, ID, u"Point 1"}, {10, ID, u"Point 2"}, {11, ID, u"Point 3"}};
    constexpr ViewFieldS COGO_SPDO_IN[] = {{9, ID, u"Point 1"}, {10, ID, u"Point 2"}, {11, D, u"Distance"},
                                           {12, D, u"Offset"}};
    constexpr ViewFieldS COGO_EXTENSION[] = {{9, ID, u"Point 1"}, {10, ID, u"Point 2"}, {11, ID, u"Point 3"},
                                             {12, D, u"Extension"}};
    const ViewS views[] = {
        {7555, RLI_LINE},        {7570, RLI_OFFSET},      {7585, RLI_RESULT},      {7730, RAR_RADIUS},
        {10695, RAR_RESULT},     {10710, RAR_STAKE_PT},   {10725, RAR_STAKE_ARC},  {10740, RAR_STAKE_CHORD},
        {10755, RAR_STAKE_ANGLE}, {10770, TRV_INFO},      {10790, TRV_CLOSURE},    {10813, TRV_STATION},
        {10835, TRV_MEAS},       {10860, TRV_RESULT},     {10885, TRV_SIDE_SHOT},  {10419, ROAD_START},
        {10431, ROAD_MEAS},      {10446, ROAD_STAKE},     {10460, ROAD_RESULT},    {10476, ROAD_CURVE},
        {10487, ROAD_SPIRAL},    {10500, COGO_INVERSE},   {10516, COGO_XY},        {10530, COGO_XXYY},
        {10546, COGO_DO},        {10560, COGO_STAKE},     {10575, COGO_TRAVERSE},  {10590, COGO_BRG_BRG},
        {10605, COGO_BRG_DIST},  {10620, COGO_DIST_DIST}, {10635, COGO_LINE_LINE}, {10650, COGO_DO_IN},
        {10665, COGO_SPDO_IN},   {10680, COGO_EXTENSION},
    };
    constexpr ItemS TEXTS[] = {
        {7926, u"REF. LINE"},        {7927, u"REF. LINE OFFSET"}, {7928, u"REF. LINE RESULT"},
        {7930, u"ROAD INPUT"},       {7931, u"ROAD MEASUREMENT"}, {7932, u"COGO RESULT"},
        {7933, u"COGO STAKE-OUT"},   {7934, u"COGO INPUT"},       {7935, u"ARC RADIUS"},
        {7936, u"ARC RESULT"},       {7937, u"ARC STAKE POINT"},  {7938, u"ARC STAKE ARC"},
        {7939, u"ARC STAKE CHORD"},  {7940, u"ARC STAKE ANGLE"},  {7942, u"TRAVERSE"},
        {7943, u"TRV. STATION"},     {7944, u"TRV. MEASUREMENT"}, {7945, u"TRV. RESULT"},
        {7946, u"TRV. CLOSURE"},     {7947, u"SIDE SHOT"},        {7948, u"Trav. adj."},
        {7949, u"Station adj."},     {7950, u"I"},                {7951, u"II"},
    };
    bool bOk = true;
    for (const ItemS& text : TEXTS) {
        bOk = bOk && io_layout.AddText(text.m_id, text.m_pText);
    }
    for (const ViewS& view : views) {
        bOk = bOk && addPagedView(io_layout, view.m_layoutId, view.m_fields);
    }
    return bOk;
}

const char16_t* boxText(std::uint16_t i_dialogId)
{
    for (const ItemS& item : BOX_TEXTS) {
        if (item.m_id == i_dialogId) {
            return item.m_pText;
        }
    }
    return u"";
}

// The entries on numbered lines, as many a page as end above the bar (a
// number key finds its line on any page), the bar on every page.
bool addMenu(CLayout& io_layout)
{
    bool bOk = io_layout.AddText(DLG_MENU, u"DATA MANAGER") && io_layout.AddDialog(DLG_MENU, DLG_MENU);
    std::int16_t number = 0;
    for (const ItemS& entry : MENU_ENTRIES) {
        const int line = number % LINES_WITH_BAR;
        if (line == 0) {
            bOk = bOk && (number == 0 || lay::softkeyBar(io_layout, ADG_MENU_SOFTKEYS, MENU_SOFTKEYS)) &&
                  io_layout.AddPage() && lay::text(io_layout, DLG_MENU, 0, 0);
        }
        ++number;
        bOk = bOk && io_layout.AddText(entry.m_id, entry.m_pText) &&
              io_layout.AddWidget(WidgetC::WDG_AUTONUM_TEXT, entry.m_id, entry.m_id, number, 0, lay::lineY(line), 0, 0);
    }
    return bOk && lay::softkeyBar(io_layout, ADG_MENU_SOFTKEYS, MENU_SOFTKEYS);
}

bool addBox(CLayout& io_layout, const combox::BoxS& i_box)
{
    const bool bQuestion = i_box.m_sk2 != combox::NONE;
    return lay::messageBox(io_layout, i_box, boxText(i_box.m_dialogId), bQuestion ? TXT_YES : TXT_OK,
                           bQuestion ? TXT_NO : 0);
}

// The job list and the new job.
bool addJobs(CLayout& io_layout)
{
    using W = WidgetC;
    constexpr lay::FieldRowS LIST[] = {{WDG_NAME_LIST, 7101, u"Job", 1}, {W::WDG_STRING, 7103, u"Operator", 0},
                                       {W::WDG_STRING, 7104, u"Note 1", 0},  {W::WDG_STRING, 7105, u"Note 2", 0},
                                       {W::WDG_DATE, 7106, u"Date", 0},      {W::WDG_TIME, 7107, u"Time", 0}};
    constexpr lay::SoftkeyS LIST_SOFTKEYS[] = {{DamEvd11DlgC::SK_NEW, u"NEW"}, {DamEvd11DlgC::SK_DELETE, u"DEL"},
                                               {DamEvd11DlgC::SK_SELECT, u"SET"}};
    // The position up to 99/99 after the title.
    constexpr lay::FieldRowS NEW_JOB[] = {{W::WDG_STRING, 7121, u"Job", 1},    {W::WDG_STRING, 7122, u"Operator", 2},
                                          {W::WDG_STRING, 7123, u"Note 1", 3}, {W::WDG_STRING, 7124, u"Note 2", 4},
                                          {W::WDG_DATE, 7125, u"Date", 0},     {W::WDG_TIME, 7126, u"Time", 0}};
    constexpr lay::SoftkeyS NEW_JOB_SOFTKEYS[] = {{DamEvd12DlgC::SK_BACK, u"BACK"}, {DamEvd12DlgC::SK_STORE, u"STORE"},
                                                  {DamEvd12DlgC::SK_LEAVE, u"EXIT"}};
    return addForm(io_layout, 7100, u"JOBS", LIST, 7108, LIST_SOFTKEYS, {7102, 5}) &&
           addForm(io_layout, 7120, u"NEW JOB", NEW_JOB, 7127, NEW_JOB_SOFTKEYS);
}

// The fixed-point list, its find dialog, the new point and the edit.
bool addFixedPoints(CLayout& io_layout)
{
    using W = WidgetC;
    // The list opens on the point, which LEFT and RIGHT step within the
    // job; the job is one UP away (the cursor wraps to the last field).
    constexpr lay::FieldRowS LIST[] = {
        {WDG_NAME_LIST, 7141, u"Job", 3},    {W::WDG_POINTNO, 7143, u"Search", 2},
        {WDG_NAME_LIST, 7144, u"Point id", 1}, {W::WDG_COORDINATE, 7145, u"E", 0},
        {W::WDG_COORDINATE, 7146, u"N", 0},     {W::WDG_DISTANCE, 7147, u"H", 0},
        {W::WDG_STRING, 7148, u"Code", 0},      {W::WDG_STRING, 7142, u"In job", 0}};
    constexpr lay::SoftkeyS LIST_SOFTKEYS[] = {
        {DamEvd21DlgC::SK_NEW, u"NEW"}, {DamEvd21DlgC::SK_DELETE, u"DEL"}, {DamEvd21DlgC::SK_FIND, u"FIND"},
        {DamEvd21DlgC::SK_EDIT, u"EDIT"}, {DamEvd21DlgC::SK_LEAVE, u"EXIT"}};
    constexpr lay::FieldRowS FIND[] = {{W::WDG_STRING, 7181, u"Job", 0}, {W::WDG_POINTNO, 7182, u"Point id", 1}};
    constexpr lay::SoftkeyS FIND_SOFTKEYS[] = {{DamFindFixPtIDDlgC::SK_SHOW, u"SHOW"},
                                               {DamFindFixPtIDDlgC::SK_LEAVE, u"EXIT"}};
    constexpr lay::FieldRowS NEW_POINT[] = {
        {WDG_NAME_LIST, 7161, u"Job", 1}, {W::WDG_POINTNO, 7162, u"Point id", 2},
        {W::WDG_COORDINATE, 7163, u"E", 3},  {W::WDG_COORDINATE, 7164, u"N", 4},
        {W::WDG_DISTANCE, 7165, u"H", 5},    {W::WDG_STRING, 7166, u"Code", 6}};
    constexpr lay::SoftkeyS NEW_POINT_SOFTKEYS[] = {{DamEvd22DlgC::SK_BACK, u"BACK"},
                                                    {DamEvd22DlgC::SK_STORE, u"STORE"},
                                                    {DamEvd22DlgC::SK_LEAVE, u"EXIT"}};
    constexpr lay::FieldRowS EDIT[] = {{W::WDG_POINTNO, 7821, u"Point id", 1}, {W::WDG_COORDINATE, 7822, u"E", 2},
                                       {W::WDG_COORDINATE, 7823, u"N", 3},      {W::WDG_DISTANCE, 7824, u"H", 4},
                                       {W::WDG_STRING, 7825, u"Code", 5}};
    constexpr lay::SoftkeyS EDIT_SOFTKEYS[] = {{DamEvd23DlgC::SK_BACK, u"BACK"}, {DamEvd23DlgC::SK_STORE, u"STORE"}};
    // Positions up to 99999/99999.
    return addForm(io_layout, 7140, u"FIXED POINTS", LIST, 7150, LIST_SOFTKEYS, {7149, 11}) &&
           addForm(io_layout, 7180, u"FIND FIXED POINT", FIND, 7183, FIND_SOFTKEYS) &&
           addForm(io_layout, 7160, u"NEW FIXED POINT", NEW_POINT, 7167, NEW_POINT_SOFTKEYS) &&
           addForm(io_layout, 7820, u"EDIT FIXED POINT", EDIT, 7826, EDIT_SOFTKEYS);
}

// The code list and the new code: code and description first, the
// attribute names with their defaults on pages of their own.
bool addCodes(CLayout& io_layout)
{
    using W = WidgetC;
    constexpr lay::FieldRowS LIST[] = {{W::WDG_STRING, 7601, u"Search", 1},
                                       {WDG_NAME_LIST, 7602, u"Code", 2},
                                       {W::WDG_STRING, 7603, u"Description", 0}};
    constexpr lay::SoftkeyS LIST_SOFTKEYS[] = {{DamEvd41DlgC::SK_NEW, u"NEW"}, {DamEvd41DlgC::SK_DELETE, u"DEL"},
                                               {DamEvd41DlgC::SK_LEAVE, u"EXIT"}};
    constexpr lay::FieldRowS NEW_CODE[] = {{W::WDG_STRING, 7631, u"Code", 1},
                                           {W::WDG_STRING, 7632, u"Description", 2}};
    constexpr lay::SoftkeyS NEW_CODE_SOFTKEYS[] = {
        {DamEvd42DlgC::SK_STORE, u"STORE"}, {DamEvd42DlgC::SK_BACK, u"BACK"}, {DamEvd42DlgC::SK_NEXT_PAGE, u"PAGE>"},
        {DamEvd42DlgC::SK_LEAVE, u"EXIT"}, {DamEvd42DlgC::SK_PREV_PAGE, u"<PAGE"}};
    // Each name of full length (shown only) with its default under it at
    // the display's right edge, from the top of pages of their own; the
    // bar stays (PAGE> and <PAGE turn the new code's pages).
    auto attributes = [&io_layout](std::int32_t i_firstName, std::int32_t i_firstDefault, bool i_bFocus,
                                   std::int32_t i_softkeysId, std::span<const lay::SoftkeyS> i_softkeys) {
        constexpr int PER_PAGE = lay::linesFrom(0, true) / 2;
        constexpr std::int32_t NAME = W::WDG_STRING;
        bool bOk = true;
        for (std::int16_t i = 0; i < 8 && bOk; ++i) {
            if (i % PER_PAGE == 0) {
                bOk = io_layout.AddPage() && lay::softkeyBar(io_layout, i_softkeysId, i_softkeys);
            }
            const auto y = static_cast<std::int16_t>(2 * lay::LINE_HEIGHT * (i % PER_PAGE));
            const std::int16_t focus = i_bFocus ? static_cast<std::int16_t>(i + 1) : 0;
            bOk = bOk && io_layout.AddWidget(NAME, i_firstName + i, 0, 0, 0, y, 0, 0) &&
                  io_layout.AddWidget(NAME, i_firstDefault + i, 0, 0,
                                      static_cast<std::int16_t>(lay::DISPLAY_WIDTH - lay::valueWidth(NAME)),
                                      static_cast<std::int16_t>(y + lay::LINE_HEIGHT), focus, focus);
        }
        return bOk;
    };
    return addForm(io_layout, 7600, u"CODES", LIST, 7620, LIST_SOFTKEYS) &&
           attributes(7604, 7612, false, 7620, LIST_SOFTKEYS) &&
           addForm(io_layout, 7630, u"NEW CODE", NEW_CODE, 7649, NEW_CODE_SOFTKEYS) &&
           attributes(7633, 7641, true, 7649, NEW_CODE_SOFTKEYS);
}

// The data download: the job, the kind of data and the format to send.
bool addDownload(CLayout& io_layout)
{
    using W = WidgetC;
    constexpr lay::FieldRowS ROWS[] = {{WDG_NAME_LIST, 7751, u"Job", 1},
                                       {WDG_SELECTION_12, 7752, u"Data", 2},
                                       {W::WDG_SELECTION, 7753, u"Format", 3}};
    constexpr lay::SoftkeyS SOFTKEYS[] = {{DamDwl1DlgC::SK_SEND, u"SEND"}};
    return addForm(io_layout, 7750, u"DATA DOWNLOAD", ROWS, 7754, SOFTKEYS);
}

// Memory initialisation and statistics.
bool addMemory(CLayout& io_layout)
{
    using W = WidgetC;
    constexpr ItemS CHOICES[] = {{7918, u"Measurements"}, {7919, u"Fixed points"}, {7920, u"Job"}};
    constexpr lay::FieldRowS INIT[] = {{WDG_NAME_LIST, 7701, u"Job", 1}, {WDG_SELECTION_12, 7702, u"Erase", 2}};
    constexpr lay::SoftkeyS INIT_SOFTKEYS[] = {{DamInit1DlgC::SK_INIT_MEMORY, u"ALL"},
                                               {DamInit1DlgC::SK_ERASE, u"ERASE"}};
    constexpr lay::FieldRowS STATISTICS[] = {
        {W::WDG_STRING, 7801, u"Jobs", 0},         {W::WDG_STRING, 7802, u"Free jobs", 0},
        {WDG_NAME_LIST, 7803, u"Job", 1},       {W::WDG_STRING, 7804, u"Stations", 0},
        {W::WDG_STRING, 7805, u"Fixed points", 0}, {W::WDG_STRING, 7806, u"Records", 0}};
    constexpr lay::SoftkeyS STATISTICS_SOFTKEYS[] = {{DamSt1DlgC::SK_BACK, u"BACK"}};
    bool bOk = true;
    for (const ItemS& choice : CHOICES) {
        bOk = bOk && io_layout.AddText(choice.m_id, choice.m_pText);
    }
    return bOk && addForm(io_layout, 7700, u"INITIALISE MEMORY", INIT, 7703, INIT_SOFTKEYS) &&
           addForm(io_layout, 7800, u"MEMORY STATISTICS", STATISTICS, 7807, STATISTICS_SOFTKEYS);
}

} // namespace

bool addDam(CLayout& io_layout)
{
    bool bOk = addMenu(io_layout) && addSearch(io_layout) && addViews(io_layout);
    bOk = bOk && addJobs(io_layout) && addFixedPoints(io_layout);
    bOk = bOk && addCodes(io_layout) && addMemory(io_layout) && addDownload(io_layout);
    for (const combox::BoxS& box : dambox::boxes()) {
        bOk = bOk && addBox(io_layout, box);
    }
    bOk = bOk && addResultViews(io_layout) && addProgramViews(io_layout);
    return bOk;
}

} // namespace ostrel::ui
