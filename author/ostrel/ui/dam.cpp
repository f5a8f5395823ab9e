// The data manager: its menu (7880), six entries on numbered lines and the
// same six on softkeys with a seventh that leaves; the pages the menu opens
// and the download (7750); and its boxes, laid out from their rows of the
// data-manager box table, each message the text of its dialog id.
#include <cstdint>
#include <span>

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
constexpr lay::SoftkeyS MENU_SOFTKEYS[] = {{7888, u"JOB"},  {7889, u"FIX"},  {7890, u"MEAS"}, {7891, u"CODE"},
                                           {7892, u"INIT"}, {7893, u"STAT"}, {7894, u"EXIT"}};

// Dialogs that so far show their title.
constexpr ItemS PAGES[] = {{7750, u"DATA DOWNLOAD"}};

// clang-format off
constexpr ItemS BOX_TEXTS[] = {
    {7000, u"Memory full: no further job"}, {7005, u"Job exists already"},
    {7010, u"Invalid job name"},            {7020, u"No data found"},
    {7025, u"Record cannot be deleted"},    {7030, u"No code entered"},
    {7035, u"No job in memory"},            {7065, u"Delete the job?"},
    {7075, u"Delete the record?"},          {7080, u"Replace the point?"},
    {7045, u"Not modified"},                {7050, u"Stored"},
    {7055, u"Record deleted"},              {7060, u"Job data deleted"},
    {7070, u"No record"},                   {7710, u"Initialise memory?"},
};
// clang-format on

// A field with its label (the text of its adget id) on line i_line of the
// page; i_focus 0: shown only.
bool field(CLayout& io_layout, std::int32_t i_type, std::int32_t i_id, const char16_t* i_pLabel, int i_line,
           std::int16_t i_focus)
{
    const std::int16_t y = lay::lineY(i_line);
    return io_layout.AddText(i_id, i_pLabel) && lay::text(io_layout, i_id, 0, y) &&
           io_layout.AddWidget(i_type, i_id, 0, 0, lay::FIELD_X, y, i_focus, i_focus);
}

// The measurement search and the find dialog.
bool addSearch(CLayout& io_layout)
{
    using W = WidgetC;
    constexpr lay::SoftkeyS SEARCH_SOFTKEYS[] = {{7206, u"SHOW"}, {7208, u"EXIT"}, {7207, u"FIND"}};
    constexpr lay::SoftkeyS FIND_SOFTKEYS[] = {{7213, u"BACK"}};
    return io_layout.AddText(7200, u"MEASUREMENTS") && io_layout.AddText(7916, u"From first") &&
           io_layout.AddText(7917, u"From last") && io_layout.AddDialog(7200, 7200) && io_layout.AddPage() &&
           lay::text(io_layout, 7200, 0, 0) && field(io_layout, W::WDG_SELECTION, 7201, u"Job", 0, 1) &&
           field(io_layout, W::WDG_POINTNO, 7202, u"Station", 1, 2) &&
           field(io_layout, W::WDG_POINTNO, 7203, u"Point id", 2, 3) &&
           field(io_layout, W::WDG_SELECTION, 7204, u"Order", 3, 4) &&
           lay::softkeyBar(io_layout, 7205, SEARCH_SOFTKEYS) && io_layout.AddText(7210, u"FIND MEASUREMENT") &&
           io_layout.AddDialog(7210, 7210) && io_layout.AddPage() && lay::text(io_layout, 7210, 0, 0) &&
           field(io_layout, W::WDG_POINTNO, 7211, u"Point id", 0, 1) &&
           lay::softkeyBar(io_layout, 7212, FIND_SOFTKEYS);
}

// A record view's field: its offset from the layout id, its kind, its label.
struct ViewFieldS {
    std::int16_t m_offset;
    std::int32_t m_type;
    const char16_t* m_pLabel;
};

// A record view: the title (layout id + 8) with the record number on its
// right, the view's own fields on the first page and the writing program,
// date and time after them on the second.
bool addView(CLayout& io_layout, std::int32_t i_layoutId, std::span<const ViewFieldS> i_page1,
             std::span<const ViewFieldS> i_page2, std::span<const lay::SoftkeyS> i_extraSoftkeys)
{
    using W = WidgetC;
    auto id = [i_layoutId](int i_offset) { return i_layoutId + i_offset; };
    bool bOk = io_layout.AddDialog(i_layoutId, i_layoutId) && io_layout.AddPage() &&
               io_layout.AddWidget(W::WDG_STRING, id(8), 0, 0, 0, 0, 0, 0) &&
               io_layout.AddWidget(W::WDG_SELECTION, id(1), 0, 0, 220, 0, 1, 1);
    lay::SoftkeyS softkeys[3] = {{static_cast<std::int16_t>(id(6)), u"SRCH"},
                                 {static_cast<std::int16_t>(id(7)), u"EXIT"}};
    std::size_t count = 2;
    for (const lay::SoftkeyS& extra : i_extraSoftkeys) {
        softkeys[count++] = extra;
    }
    bOk = bOk && lay::softkeyBar(io_layout, id(5), std::span<const lay::SoftkeyS>(softkeys, count));
    int line = 0;
    for (const ViewFieldS& f : i_page1) {
        bOk = bOk && field(io_layout, f.m_type, id(f.m_offset), f.m_pLabel, line++, 0);
    }
    bOk = bOk && io_layout.AddPage();
    line = 0;
    for (const ViewFieldS& f : i_page2) {
        bOk = bOk && field(io_layout, f.m_type, id(f.m_offset), f.m_pLabel, line++, 0);
    }
    return bOk && field(io_layout, W::WDG_STRING, id(2), u"Program", line, 0) &&
           field(io_layout, W::WDG_DATE, id(3), u"Date", line + 1, 0) &&
           field(io_layout, W::WDG_TIME, id(4), u"Time", line + 2, 0);
}

bool addViews(CLayout& io_layout)
{
    using W = WidgetC;
    constexpr ViewFieldS STATION_1[] = {{9, W::WDG_POINTNO, u"Station"}, {10, W::WDG_COORDINATE, u"E"},
                                        {11, W::WDG_COORDINATE, u"N"},   {12, W::WDG_COORDINATE, u"H"},
                                        {13, W::WDG_DISTANCE, u"Instr. height"}, {14, W::WDG_STRING, u"Code"}};
    constexpr ViewFieldS MEAS_1[] = {{9, W::WDG_POINTNO, u"Point id"},  {10, W::WDG_ANGLE, u"Hz"},
                                     {11, W::WDG_ANGLE, u"V"},          {12, W::WDG_DISTANCE, u"Refl. height"},
                                     {13, W::WDG_DISTANCE, u"Slope dist."}, {14, W::WDG_DISTANCE, u"Horiz. dist."},
                                     {15, W::WDG_DISTANCE, u"Height diff."}};
    constexpr ViewFieldS MEAS_2[] = {{16, W::WDG_COORDINATE, u"E"}, {17, W::WDG_COORDINATE, u"N"},
                                     {18, W::WDG_COORDINATE, u"H"}};
    constexpr ViewFieldS POINT_1[] = {{9, W::WDG_POINTNO, u"Point id"}, {10, W::WDG_COORDINATE, u"E"},
                                      {11, W::WDG_COORDINATE, u"N"},   {12, W::WDG_COORDINATE, u"H"},
                                      {13, W::WDG_STRING, u"Code"}};
    // Labels 7332 to 7339 are the fields of the attribute names (the code
    // set's text 67 follows each), the values beside them.
    constexpr ViewFieldS CODE_1[] = {{9, W::WDG_STRING, u"Code"}, {10, W::WDG_STRING, u"Description"},
                                     {11, W::WDG_POINTNO, u"Point id"}};
    constexpr ViewFieldS MISSING_LINE_1[] = {{9, W::WDG_STRING, u"Point 1"},       {10, W::WDG_STRING, u"Point 2"},
                                             {11, W::WDG_DISTANCE, u"Slope dist."}, {12, W::WDG_DISTANCE, u"Horiz. dist."},
                                             {13, W::WDG_DISTANCE, u"Height diff."}, {14, W::WDG_ANGLE, u"Azimuth"},
                                             {15, W::WDG_STRING, u"Grade"}};
    constexpr lay::SoftkeyS DELETE_MEAS[] = {{7299, u"DEL"}};
    constexpr lay::SoftkeyS DELETE_CODE[] = {{7348, u"DEL"}};
    constexpr ItemS TITLES[] = {{7900, u"STATION"},         {7901, u"KNOWN POINT"},    {7902, u"BACKSIGHT"},
                                {7903, u"MEASUREMENT"},     {7904, u"ORIENT. MEAS."},
                                {7906, u"STAKE-OUT POINT"}, {7914, u"MISSING LINE"},    {7915, u"POINT CODE"},     {7922, u"HEIGHT TARGET"},
                                {7925, u"REF. LINE POINT"}, {7929, u"HIDDEN POINT"}};
    bool bOk = true;
    for (const ItemS& title : TITLES) {
        bOk = bOk && io_layout.AddText(title.m_id, title.m_pText);
    }
    bOk = bOk && addView(io_layout, 7520, STATION_1, {}, {}) && addView(io_layout, 7280, MEAS_1, MEAS_2, DELETE_MEAS) &&
          addView(io_layout, 7220, POINT_1, {}, {}) && addView(io_layout, 7450, MISSING_LINE_1, {}, {}) &&
          addView(io_layout, 7320, CODE_1, {}, DELETE_CODE);
    // The attributes on a page of their own, the code view's third.
    bOk = bOk && io_layout.AddPage();
    for (int i = 0; i < 8 && bOk; ++i) {
        const std::int16_t y = lay::lineY(i);
        bOk = io_layout.AddWidget(W::WDG_STRING, 7332 + i, 0, 0, 0, y, 0, 0) &&
              io_layout.AddWidget(W::WDG_STRING, 7340 + i, 0, 0, lay::FIELD_X, y, 0, 0);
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

bool addMenu(CLayout& io_layout)
{
    bool bOk = io_layout.AddText(DLG_MENU, u"DATA MANAGER") && io_layout.AddDialog(DLG_MENU, DLG_MENU) &&
               io_layout.AddPage() && lay::text(io_layout, DLG_MENU, 0, 0);
    std::int16_t number = 0;
    for (const ItemS& entry : MENU_ENTRIES) {
        ++number;
        bOk = bOk && io_layout.AddText(entry.m_id, entry.m_pText) &&
              io_layout.AddWidget(WidgetC::WDG_AUTONUM_TEXT, entry.m_id, entry.m_id, number, 0,
                                  lay::lineY(number - 1), 0, 0);
    }
    return bOk && lay::softkeyBar(io_layout, ADG_MENU_SOFTKEYS, MENU_SOFTKEYS);
}

bool addPage(CLayout& io_layout, const ItemS& i_page)
{
    return io_layout.AddText(i_page.m_id, i_page.m_pText) && io_layout.AddDialog(i_page.m_id, i_page.m_id) &&
           io_layout.AddPage() && lay::text(io_layout, i_page.m_id, 0, 0);
}

bool addBox(CLayout& io_layout, const combox::BoxS& i_box)
{
    const bool bQuestion = i_box.m_sk2 != combox::NONE;
    return lay::messageBox(io_layout, i_box, boxText(i_box.m_dialogId), bQuestion ? TXT_YES : TXT_OK,
                           bQuestion ? TXT_NO : 0);
}

// A dialog of one page: its title (the text of its id) on the top line.
bool titledDialog(CLayout& io_layout, std::int32_t i_id, const char16_t* i_pTitle)
{
    return io_layout.AddText(i_id, i_pTitle) && io_layout.AddDialog(i_id, i_id) && io_layout.AddPage() &&
           lay::text(io_layout, i_id, 0, 0);
}

// Labelled fields a line each from the first line down.
bool fieldLines(CLayout& io_layout, std::span<const lay::FieldRowS> i_rows)
{
    int line = 0;
    bool bOk = true;
    for (const lay::FieldRowS& row : i_rows) {
        bOk = bOk && field(io_layout, row.m_type, row.m_id, row.m_pLabel, line++, row.m_focus);
    }
    return bOk;
}

// The job list and the new job.
bool addJobs(CLayout& io_layout)
{
    using W = WidgetC;
    constexpr lay::FieldRowS LIST[] = {{W::WDG_SELECTION, 7101, u"Job", 1}, {W::WDG_STRING, 7103, u"Operator", 0},
                                       {W::WDG_STRING, 7104, u"Note 1", 0},  {W::WDG_STRING, 7105, u"Note 2", 0},
                                       {W::WDG_DATE, 7106, u"Date", 0},      {W::WDG_TIME, 7107, u"Time", 0}};
    constexpr lay::SoftkeyS LIST_SOFTKEYS[] = {{7109, u"NEW"}, {7110, u"DEL"}, {7111, u"SET"}};
    constexpr lay::FieldRowS NEW_JOB[] = {{W::WDG_STRING, 7121, u"Job", 1},    {W::WDG_STRING, 7122, u"Operator", 2},
                                          {W::WDG_STRING, 7123, u"Note 1", 3}, {W::WDG_STRING, 7124, u"Note 2", 4},
                                          {W::WDG_DATE, 7125, u"Date", 0},     {W::WDG_TIME, 7126, u"Time", 0}};
    constexpr lay::SoftkeyS NEW_JOB_SOFTKEYS[] = {{7128, u"BACK"}, {7129, u"STORE"}, {7130, u"EXIT"}};
    return titledDialog(io_layout, 7100, u"JOBS") &&
           io_layout.AddWidget(W::WDG_STRING, 7102, 0, 0, 220, 0, 0, 0) && fieldLines(io_layout, LIST) &&
           lay::softkeyBar(io_layout, 7108, LIST_SOFTKEYS) && titledDialog(io_layout, 7120, u"NEW JOB") &&
           fieldLines(io_layout, NEW_JOB) && lay::softkeyBar(io_layout, 7127, NEW_JOB_SOFTKEYS);
}

// The fixed-point list, its find dialog, the new point and the edit.
bool addFixedPoints(CLayout& io_layout)
{
    using W = WidgetC;
    constexpr lay::FieldRowS LIST[] = {
        {W::WDG_SELECTION, 7141, u"Job", 1},    {W::WDG_POINTNO, 7143, u"Search", 2},
        {W::WDG_SELECTION, 7144, u"Point id", 3}, {W::WDG_COORDINATE, 7145, u"E", 0},
        {W::WDG_COORDINATE, 7146, u"N", 0},     {W::WDG_DISTANCE, 7147, u"H", 0},
        {W::WDG_STRING, 7148, u"Code", 0},      {W::WDG_STRING, 7142, u"In job", 0}};
    constexpr lay::SoftkeyS LIST_SOFTKEYS[] = {
        {7151, u"NEW"}, {7152, u"DEL"}, {7153, u"FIND"}, {7154, u"EDIT"}, {7155, u"EXIT"}};
    constexpr lay::FieldRowS FIND[] = {{W::WDG_STRING, 7181, u"Job", 0}, {W::WDG_POINTNO, 7182, u"Point id", 1}};
    constexpr lay::SoftkeyS FIND_SOFTKEYS[] = {{7184, u"SHOW"}, {7185, u"EXIT"}};
    constexpr lay::FieldRowS NEW_POINT[] = {
        {W::WDG_SELECTION, 7161, u"Job", 1}, {W::WDG_POINTNO, 7162, u"Point id", 2},
        {W::WDG_COORDINATE, 7163, u"E", 3},  {W::WDG_COORDINATE, 7164, u"N", 4},
        {W::WDG_DISTANCE, 7165, u"H", 5},    {W::WDG_STRING, 7166, u"Code", 6}};
    constexpr lay::SoftkeyS NEW_POINT_SOFTKEYS[] = {{7169, u"BACK"}, {7168, u"STORE"}, {7170, u"EXIT"}};
    constexpr lay::FieldRowS EDIT[] = {{W::WDG_POINTNO, 7821, u"Point id", 1}, {W::WDG_COORDINATE, 7822, u"E", 2},
                                       {W::WDG_COORDINATE, 7823, u"N", 3},      {W::WDG_DISTANCE, 7824, u"H", 4},
                                       {W::WDG_STRING, 7825, u"Code", 5}};
    constexpr lay::SoftkeyS EDIT_SOFTKEYS[] = {{7827, u"BACK"}, {7828, u"STORE"}};
    return titledDialog(io_layout, 7140, u"FIXED POINTS") &&
           io_layout.AddWidget(W::WDG_STRING, 7149, 0, 0, 220, 0, 0, 0) && fieldLines(io_layout, LIST) &&
           lay::softkeyBar(io_layout, 7150, LIST_SOFTKEYS) && titledDialog(io_layout, 7180, u"FIND FIXED POINT") &&
           fieldLines(io_layout, FIND) && lay::softkeyBar(io_layout, 7183, FIND_SOFTKEYS) &&
           titledDialog(io_layout, 7160, u"NEW FIXED POINT") && fieldLines(io_layout, NEW_POINT) &&
           lay::softkeyBar(io_layout, 7167, NEW_POINT_SOFTKEYS) &&
           titledDialog(io_layout, 7820, u"EDIT FIXED POINT") && fieldLines(io_layout, EDIT) &&
           lay::softkeyBar(io_layout, 7826, EDIT_SOFTKEYS);
}

// The code list and the new code: code and description first, the
// attribute names with their defaults on a page of their own.
bool addCodes(CLayout& io_layout)
{
    using W = WidgetC;
    constexpr lay::FieldRowS LIST[] = {{W::WDG_STRING, 7601, u"Search", 1},
                                       {W::WDG_SELECTION, 7602, u"Code", 2},
                                       {W::WDG_STRING, 7603, u"Description", 0}};
    constexpr lay::SoftkeyS LIST_SOFTKEYS[] = {{7621, u"NEW"}, {7622, u"DEL"}, {7623, u"EXIT"}};
    constexpr lay::FieldRowS NEW_CODE[] = {{W::WDG_STRING, 7631, u"Code", 1},
                                           {W::WDG_STRING, 7632, u"Description", 2}};
    constexpr lay::SoftkeyS NEW_CODE_SOFTKEYS[] = {
        {7650, u"STORE"}, {7651, u"BACK"}, {7652, u"PAGE>"}, {7653, u"EXIT"}, {7654, u"<PAGE"}};
    // Names on the left (shown only), defaults on the right.
    auto attributes = [&io_layout](std::int32_t i_firstName, std::int32_t i_firstDefault, bool i_bFocus) {
        bool bOk = io_layout.AddPage();
        for (std::int16_t i = 0; i < 8 && bOk; ++i) {
            const std::int16_t y = lay::lineY(i);
            const std::int16_t focus = i_bFocus ? static_cast<std::int16_t>(i + 1) : 0;
            bOk = io_layout.AddWidget(W::WDG_STRING, i_firstName + i, 0, 0, 0, y, 0, 0) &&
                  io_layout.AddWidget(W::WDG_STRING, i_firstDefault + i, 0, 0, lay::FIELD_X, y, focus, focus);
        }
        return bOk;
    };
    return titledDialog(io_layout, 7600, u"CODES") && fieldLines(io_layout, LIST) &&
           lay::softkeyBar(io_layout, 7620, LIST_SOFTKEYS) && attributes(7604, 7612, false) &&
           titledDialog(io_layout, 7630, u"NEW CODE") && fieldLines(io_layout, NEW_CODE) &&
           lay::softkeyBar(io_layout, 7649, NEW_CODE_SOFTKEYS) && attributes(7633, 7641, true);
}

// Memory initialisation and statistics.
bool addMemory(CLayout& io_layout)
{
    using W = WidgetC;
    constexpr ItemS CHOICES[] = {{7918, u"Measurements"}, {7919, u"Fixed points"}, {7920, u"Job"}};
    constexpr lay::FieldRowS INIT[] = {{W::WDG_SELECTION, 7701, u"Job", 1}, {W::WDG_SELECTION, 7702, u"Erase", 2}};
    constexpr lay::SoftkeyS INIT_SOFTKEYS[] = {{7704, u"ALL"}, {7705, u"ERASE"}};
    constexpr lay::FieldRowS STATISTICS[] = {
        {W::WDG_STRING, 7801, u"Jobs", 0},         {W::WDG_STRING, 7802, u"Free jobs", 0},
        {W::WDG_SELECTION, 7803, u"Job", 1},       {W::WDG_STRING, 7804, u"Stations", 0},
        {W::WDG_STRING, 7805, u"Fixed points", 0}, {W::WDG_STRING, 7806, u"Measurements", 0}};
    constexpr lay::SoftkeyS STATISTICS_SOFTKEYS[] = {{7808, u"BACK"}};
    bool bOk = true;
    for (const ItemS& choice : CHOICES) {
        bOk = bOk && io_layout.AddText(choice.m_id, choice.m_pText);
    }
    return bOk && titledDialog(io_layout, 7700, u"INITIALISE MEMORY") && fieldLines(io_layout, INIT) &&
           lay::softkeyBar(io_layout, 7703, INIT_SOFTKEYS) && titledDialog(io_layout, 7800, u"MEMORY STATISTICS") &&
           fieldLines(io_layout, STATISTICS) && lay::softkeyBar(io_layout, 7807, STATISTICS_SOFTKEYS);
}

} // namespace

bool addDam(CLayout& io_layout)
{
    bool bOk = addMenu(io_layout) && addSearch(io_layout) && addViews(io_layout);
    bOk = bOk && addJobs(io_layout) && addFixedPoints(io_layout);
    bOk = bOk && addCodes(io_layout) && addMemory(io_layout);
    for (const ItemS& page : PAGES) {
        bOk = bOk && addPage(io_layout, page);
    }
    for (const combox::BoxS& box : dambox::boxes()) {
        bOk = bOk && addBox(io_layout, box);
    }
    return bOk;
}

} // namespace ostrel::ui
