// The COGO program: its name, its menus (11000 and the sub-menus 11010,
// 11017, 11027: numbered entries and a softkey for each action), its input
// dialogs and its boxes, laid out from their rows of the COGO box table;
// each box's message is the text of its dialog id, as each dialog's title
// is.
#include <cstdint>
#include <span>

#include "appl/cog/cog_ask.h"
#include "appl/cog/cog_mea.h"
#include "appl/cog/cog_msgtab.h"
#include "appl/cog/cog_sto.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

// The com set's softkey label.
constexpr std::int32_t TXT_OK = 6900;

struct TextS {
    std::int32_t m_id;
    const char16_t* m_pText;
};

// The task names, by which a stored point tells its task, and the notes
// stored with the computed points as their code.
// clang-format off
constexpr TextS TEXTS[] = {
    {148, u"Traverse"},          {149, u"Brg-Brg Intersection"}, {150, u"Brg-Dist Intersection"},
    {151, u"Dist-Dist Intersection"}, {152, u"4-Point Intersection"}, {153, u"Point by Dist-Offset"},
    {154, u"Extension"},
    {10607, u"COGO Traverse"},   {10608, u"COGO Brg-Brg"},       {10609, u"COGO Brg-Dist"},
    {10610, u"COGO Dist-Dist"},  {10611, u"COGO 4-Point"},       {10613, u"COGO Dist-Offset"},
    {10614, u"COGO Extension"},
};
// clang-format on

constexpr std::int32_t TXT_APPL_NAME = 89;

// An entry or softkey: its id, also its text id, and its text.
struct ItemS {
    std::int16_t m_id;
    const char16_t* m_pText;
};

struct MenuS {
    std::int16_t m_dialogId;
    const char16_t* m_pTitle;
    std::int16_t m_softkeysId;
    std::span<const ItemS> m_entries;
    std::span<const ItemS> m_softkeys;
};

// clang-format off
constexpr ItemS MAIN_ENTRIES[] = {{11001, u"Inverse / Traverse"}, {11002, u"Intersections"},
                                  {11003, u"Offsets"},            {11004, u"Extension"}};
constexpr ItemS MAIN_SOFTKEYS[] = {{11006, u"INV"}, {11007, u"INT"}, {11008, u"OFS"}, {11009, u"EXT"}};
constexpr ItemS INV_TRA_ENTRIES[] = {{11011, u"Inverse"}, {11012, u"Traverse"}};
constexpr ItemS INV_TRA_SOFTKEYS[] = {{11014, u"INV"}, {11015, u"TRAV"}, {11016, u"MENU"}};
constexpr ItemS INTER_ENTRIES[] = {{11018, u"Brg-Brg"}, {11019, u"Brg-Dist"},
                                   {11020, u"Dist-Dist"}, {11021, u"4-Point"}};
constexpr ItemS INTER_SOFTKEYS[] = {{11023, u"B-B"}, {11024, u"B-D"}, {11025, u"D-D"}, {11026, u"4-PT"}};
constexpr ItemS OFFSET_ENTRIES[] = {{11028, u"Dist-Offset"}, {11029, u"Point by Dist-Offset"},
                                    {11030, u"Main menu"}};
constexpr ItemS OFFSET_SOFTKEYS[] = {{11032, u"D-O"}, {11033, u"PT"}, {11034, u"MENU"}};

constexpr MenuS MENUS[] = {
    {11000, u"COGO",               11005, MAIN_ENTRIES,    MAIN_SOFTKEYS},
    {11010, u"INVERSE / TRAVERSE", 11013, INV_TRA_ENTRIES, INV_TRA_SOFTKEYS},
    {11017, u"INTERSECTIONS",      11022, INTER_ENTRIES,   INTER_SOFTKEYS},
    {11027, u"OFFSETS",            11031, OFFSET_ENTRIES,  OFFSET_SOFTKEYS},
};

// The input dialogs: a title, the fields in focus order (their labels'
// text ids are the adget ids), the softkeys (three to a level, the fourth
// key leads on; a label's text id is the softkey id).
struct FieldS {
    std::int32_t m_type;
    std::int16_t m_id;
    const char16_t* m_pLabel;
    // Shows a result: no focus.
    bool m_bShowOnly = false;
    // A text shown between the label and the field.
    std::int16_t m_besideId = 0;
    // ENTER keeps the focus here: the point id typed anew for every point.
    bool m_bHoldFocus = false;
};
struct InputS {
    std::int16_t m_dialogId;
    const char16_t* m_pTitle;
    std::span<const FieldS> m_fields;
    std::int16_t m_softkeysId;
    std::span<const ItemS> m_softkeys;
    // A field that shows the task name in place of the title.
    std::int16_t m_nameFieldId = 0;
};

constexpr std::int32_t PT = WidgetC::WDG_POINTNO;
constexpr std::int32_t ANG = WidgetC::WDG_ANGLE;
constexpr std::int32_t DIST = WidgetC::WDG_DISTANCE;
// A list of point ids (the results to stake out, the point an extension
// starts from), whole.
constexpr std::int32_t POINT_LIST = 1027;

// clang-format off
constexpr FieldS INV_FIELDS[] = {{PT, 11036, u"Point 1"}, {PT, 11037, u"Point 2"}, {ANG, 11038, u"Angle"},
                                 {DIST, 11039, u"Hor. dist."}};
// CALC stands on the same key in every input dialog: the second of the
// second level.
constexpr ItemS INV_SOFTKEYS[] = {{11041, u"MEAS"}, {11042, u"FIND"}, {11043, u"LIST"}, {11044, u"ENTER"},
                                  {11047, u"CALC"}, {11045, u"TRAV"}};
constexpr FieldS TRA_FIELDS[] = {{PT, 11106, u"Point 1"}, {ANG, 11107, u"Bearing"}, {DIST, 11108, u"Distance"},
                                 {DIST, 11109, u"Offset"}};
constexpr ItemS TRA_SOFTKEYS[] = {{11111, u"MEAS"}, {11112, u"FIND"}, {11113, u"LIST"}, {11114, u"ENTER"},
                                  {11117, u"CALC"}};
constexpr FieldS BB_FIELDS[] = {{PT, 11119, u"Point 1"}, {ANG, 11120, u"Bearing 1"}, {PT, 11121, u"Point 2"},
                                {ANG, 11122, u"Bearing 2"}};
constexpr ItemS BB_SOFTKEYS[] = {{11124, u"MEAS"}, {11125, u"FIND"}, {11126, u"LIST"}, {11127, u"ENTER"},
                                 {11129, u"CALC"}};
constexpr FieldS BD_FIELDS[] = {{PT, 11131, u"Point 1"}, {ANG, 11133, u"Bearing 1"}, {PT, 11132, u"Point 2"},
                                {DIST, 11134, u"Distance 2"}};
constexpr ItemS BD_SOFTKEYS[] = {{11136, u"MEAS"}, {11137, u"FIND"}, {11138, u"LIST"}, {11139, u"ENTER"},
                                 {11141, u"CALC"}};
constexpr FieldS DD_FIELDS[] = {{PT, 11155, u"Point 1"}, {DIST, 11157, u"Distance 1"}, {PT, 11156, u"Point 2"},
                                {DIST, 11158, u"Distance 2"}};
constexpr ItemS DD_SOFTKEYS[] = {{11161, u"MEAS"}, {11162, u"FIND"}, {11163, u"LIST"}, {11164, u"ENTER"},
                                 {11166, u"CALC"}};
constexpr FieldS FP_FIELDS[] = {{PT, 11168, u"Point 1"}, {PT, 11169, u"Point 2"}, {PT, 11170, u"Point 3"},
                                {PT, 11171, u"Point 4"}};
constexpr ItemS FP_SOFTKEYS[] = {{11173, u"MEAS"}, {11174, u"FIND"}, {11175, u"LIST"}, {11176, u"ENTER"},
                                 {11178, u"CALC"}};
constexpr FieldS DO_FIELDS[] = {{PT, 11180, u"Line pt 1"}, {PT, 11181, u"Line pt 2"}, {PT, 11182, u"Point"}};
constexpr ItemS DO_SOFTKEYS[] = {{11184, u"MEAS"}, {11185, u"FIND"}, {11186, u"LIST"}, {11187, u"ENTER"},
                                 {11189, u"CALC"}};
constexpr FieldS SPDO_FIELDS[] = {{PT, 11206, u"Line pt 1"}, {PT, 11207, u"Line pt 2"}, {DIST, 11208, u"Distance"},
                                  {DIST, 11209, u"Offset"}};
constexpr ItemS SPDO_SOFTKEYS[] = {{11211, u"MEAS"}, {11212, u"FIND"}, {11213, u"LIST"}, {11214, u"ENTER"},
                                   {11216, u"CALC"}};
constexpr FieldS EXTEN_FIELDS[] = {{PT, 11218, u"Point 1"}, {PT, 11219, u"Point 2"}, {DIST, 11221, u"Distance"},
                                   {POINT_LIST, 11220, u"From"}};
constexpr ItemS EXTEN_SOFTKEYS[] = {{11223, u"MEAS"}, {11224, u"FIND"}, {11225, u"LIST"}, {11226, u"ENTER"},
                                    {11228, u"CALC"}};

constexpr InputS INPUT_DIALOGS[] = {
    {11035, u"INVERSE",           INV_FIELDS,   11040, INV_SOFTKEYS},
    {11105, u"TRAVERSE",          TRA_FIELDS,   11110, TRA_SOFTKEYS},
    {11118, u"BRG-BRG",           BB_FIELDS,    11123, BB_SOFTKEYS},
    {11130, u"BRG-DIST",          BD_FIELDS,    11135, BD_SOFTKEYS},
    {11154, u"DIST-DIST",         DD_FIELDS,    11160, DD_SOFTKEYS},
    {11167, u"4-POINT",           FP_FIELDS,    11172, FP_SOFTKEYS},
    {11179, u"DIST-OFFSET",       DO_FIELDS,    11183, DO_SOFTKEYS},
    {11205, u"PT BY DIST-OFFSET", SPDO_FIELDS,  11210, SPDO_SOFTKEYS},
    {11217, u"EXTENSION",         EXTEN_FIELDS, 11222, EXTEN_SOFTKEYS},
};

// The result dialogs; their computed values only show.
constexpr std::int32_t COORD = WidgetC::WDG_COORDINATE;
// String fields: the type number carries the width.
constexpr std::int32_t TEXT8 = 2013;
constexpr FieldS INV_RESULT_FIELDS[] = {
    {PT, 11070, u"Point 1", true},      {PT, 11071, u"Point 2", true},       {ANG, 11072, u"Bearing", true},
    {DIST, 11073, u"Hor. dist.", true}, {DIST, 11074, u"Slope dist.", true}, {DIST, 11075, u"Height diff.", true},
    {TEXT8, 11076, u"Grade", true}};
constexpr ItemS INV_RESULT_SOFTKEYS[] = {{11078, u"NEW"}, {11079, u"REC"}, {11080, u"END"}};
constexpr FieldS ONE_RESULT_FIELDS[] = {{PT, 11083, u"Point"}, {COORD, 11084, u"East", true},
                                        {COORD, 11085, u"North", true}};
constexpr ItemS ONE_RESULT_SOFTKEYS[] = {{11087, u"STORE"}, {11088, u"S-O"}, {11089, u"END"}};
constexpr FieldS TWO_RESULT_FIELDS[] = {{PT, 11144, u"Point 1"}, {COORD, 11145, u"East", true},
                                        {COORD, 11146, u"North", true}, {PT, 11147, u"Point 2"},
                                        {COORD, 11148, u"East", true}, {COORD, 11149, u"North", true}};
constexpr ItemS TWO_RESULT_SOFTKEYS[] = {{11151, u"STORE"}, {11152, u"S-O"}, {11153, u"END"}};
constexpr FieldS DO_RESULT_FIELDS[] = {{PT, 11191, u"Foot point"}, {COORD, 11192, u"East", true},
                                       {COORD, 11193, u"North", true}, {DIST, 11194, u"Distance", true},
                                       {DIST, 11195, u"Offset", true}};
constexpr ItemS DO_RESULT_SOFTKEYS[] = {{11197, u"STORE"}, {11198, u"S-O"}, {11199, u"END"}};
constexpr ItemS ASK_RECORD_SOFTKEYS[] = {{AskRecordDlgC::SK_RECORD, u"REC"}, {AskRecordDlgC::SK_STAKE_OUT, u"S-O"}};
constexpr ItemS ASK_TERMINAL_SOFTKEYS[] = {{AskTerminalDlgC::SK_NEW, u"NEW"}, {AskTerminalDlgC::SK_BACK, u"BACK"}};

constexpr InputS RESULT_DIALOGS[] = {
    {11069, u"INVERSE",                   INV_RESULT_FIELDS, 11077, INV_RESULT_SOFTKEYS},
    {11081, u"RESULT",                    ONE_RESULT_FIELDS, 11086, ONE_RESULT_SOFTKEYS, 11082},
    {11142, u"RESULTS",                   TWO_RESULT_FIELDS, 11150, TWO_RESULT_SOFTKEYS, 11143},
    {11190, u"DIST-OFFSET",               DO_RESULT_FIELDS,  11196, DO_RESULT_SOFTKEYS},
    {11247, u"Record before stake out?",  {},                11248, ASK_RECORD_SOFTKEYS},
    {11263, u"Task done. New or back?",   {},                11264, ASK_TERMINAL_SOFTKEYS},
};

// Measuring a task point: the live values over two pages.
constexpr std::int32_t TEXT11 = 2016;
constexpr std::int32_t ANGLE_DIFF = WidgetC::WDG_ANGLE_DIFFERENCE;
constexpr FieldS MEA_FIELDS[] = {
    {PT, 11049, u"Point", false, 0, true}, {DIST, 11050, u"Refl. ht"},         {ANG, 11052, u"Hz", true},
    {ANG, 11051, u"V", true},             {DIST, 11053, u"Hor. dist", true},   {COORD, 11055, u"East", true},
    {COORD, 11056, u"North", true},       {DIST, 11054, u"Hor. dist", true},   {COORD, 11057, u"East (dist)", true},
    {COORD, 11058, u"North (dist)", true}, {TEXT8, 11059, u"ppm", true},       {TEXT11, 11060, u"Prism", true},
    {TEXT8, 11061, u"Constant", true},    {TEXT8, 11062, u"ppm term", true}};
constexpr ItemS MEA_SOFTKEYS[] = {{COGOMeaDlgC::SK_MEASURE_TAKE, u"MEAS"}, {COGOMeaDlgC::SK_EDM, u"EDM"},
                                  {COGOMeaDlgC::SK_TAKE, u"TAKE"}, {COGOMeaDlgC::SK_DIST_ONLY, u"DIST"},
                                  {COGOMeaDlgC::SK_RECORD_TAKE, u"REC"}};
// Staking out a computed point: the differences with their direction
// texts.
constexpr FieldS STO_FIELDS[] = {
    {POINT_LIST, 11232, u"Point"},      {DIST, 11233, u"Refl. ht"},         {COORD, 11234, u"Target ht"},
    {ANGLE_DIFF, 11235, u"dHz", true, 11238}, {DIST, 11236, u"dHD", true, 11239},
    {DIST, 11237, u"dH", true, 11240}};
constexpr ItemS STO_SOFTKEYS[] = {{COGOStoDlgC::SK_MEASURE_RECORD, u"M+REC"}, {COGOStoDlgC::SK_EDM, u"EDM"},
                                  {COGOStoDlgC::SK_BACK, u"BACK"}, {COGOStoDlgC::SK_DIST_ONLY, u"DIST"},
                                  {COGOStoDlgC::SK_RECORD, u"REC"}};
constexpr InputS MEASURE_DIALOGS[] = {
    {11048, u"MEASURE POINT", MEA_FIELDS, 11063, MEA_SOFTKEYS},
    {11231, u"STAKE OUT",     STO_FIELDS, 11241, STO_SOFTKEYS},
};
// The directions of a stake-out (texts 14 to 17) come with the stake-out's set.
// clang-format on

// The task name in place of a result's title.
constexpr std::int32_t TEXT24 = 2029;

constexpr std::int32_t TXT_MORE = 2526;
// A direction text stands at the right edge, its value left of it.
constexpr std::int16_t BESIDE_X = lay::DISPLAY_WIDTH - 8 * lay::CELL_WIDTH;

// Where a field's value goes: beside its label as the shared helpers
// place it, left of its direction text where it has one.
lay::ValuePlaceS placeField(const FieldS& i_field, std::int16_t i_y)
{
    lay::ValuePlaceS place = lay::placeValue(i_field.m_pLabel, i_field.m_type, i_y);
    const std::int16_t width = lay::valueWidth(i_field.m_type);
    if (i_field.m_besideId != 0 && place.m_lines == 1 && place.m_x + width + lay::CELL_WIDTH / 2 > BESIDE_X) {
        place.m_x = static_cast<std::int16_t>(BESIDE_X - lay::CELL_WIDTH / 2 - width);
    }
    return place;
}

// A page's softkey bar: three softkeys to a level, the fourth key leads
// on, from the last level back to the first.
bool addSoftkeyBar(CLayout& io_layout, const InputS& i_input)
{
    bool bOk = io_layout.AddWidget(WidgetC::WDG_SOFTKEY, i_input.m_softkeysId, 0, 0, 0, 0, 0, 0);
    constexpr std::int16_t PER_LEVEL = 4;
    std::int16_t position = 0;
    std::size_t left = i_input.m_softkeys.size();
    for (const ItemS& softkey : i_input.m_softkeys) {
        if (position % PER_LEVEL == PER_LEVEL - 1 && left > 1) {
            bOk = bOk && io_layout.addSoftkey(position++, SoftkeysAdgC::SK_ID_LEVEL_NEXT, TXT_MORE);
        }
        bOk = bOk && io_layout.addSoftkey(position++, softkey.m_id, softkey.m_id);
        --left;
    }
    // The last of several levels leads back to the first from its fourth
    // key; a level's keys are taken in order, so the gap is filled first.
    if (position > PER_LEVEL) {
        while (position % PER_LEVEL != PER_LEVEL - 1) {
            bOk = bOk && io_layout.addSoftkey(position++, SoftkeysAdgC::SK_ID_NOP, 0);
        }
        bOk = bOk && io_layout.addSoftkey(position, SoftkeysAdgC::SK_ID_LEVEL_FIRST, TXT_MORE);
    }
    return bOk;
}

bool addInput(CLayout& io_layout, const InputS& i_input)
{
    bool bOk = true;
    for (const ItemS& softkey : i_input.m_softkeys) {
        bOk = bOk && io_layout.AddText(softkey.m_id, softkey.m_pText);
    }
    bOk = bOk && io_layout.AddText(i_input.m_dialogId, i_input.m_pTitle) &&
          io_layout.AddDialog(i_input.m_dialogId, i_input.m_dialogId) && io_layout.AddPage() &&
          (i_input.m_nameFieldId != 0 ? io_layout.AddWidget(TEXT24, i_input.m_nameFieldId, 0, 0, 0, 0, 0, 0)
                                      : lay::text(io_layout, i_input.m_dialogId, 0, 0));
    const int linesPerPage = lay::linesFrom(lay::FIRST_LINE_Y, true);
    int line = 0;
    std::int16_t order = 0;
    for (const FieldS& field : i_input.m_fields) {
        lay::ValuePlaceS place = placeField(field, lay::lineY(line));
        if (line > 0 && line + place.m_lines > linesPerPage) {
            bOk = bOk && addSoftkeyBar(io_layout, i_input) && io_layout.AddPage() &&
                  lay::text(io_layout, i_input.m_dialogId, 0, 0);
            line = 0;
            place = placeField(field, lay::lineY(line));
        }
        if (field.m_besideId != 0) {
            bOk = bOk && io_layout.AddWidget(TEXT8, field.m_besideId, 0, 0, BESIDE_X, place.m_y, 0, 0);
        }
        const std::int16_t focus = field.m_bShowOnly ? std::int16_t{0} : ++order;
        bOk = bOk && io_layout.AddText(field.m_id, field.m_pLabel) &&
              lay::text(io_layout, field.m_id, 0, lay::lineY(line)) &&
              io_layout.AddWidget(field.m_type, field.m_id, 0, 0, place.m_x, place.m_y, focus,
                                  field.m_bHoldFocus ? lay::holdFocus(focus) : focus);
        line += place.m_lines;
    }
    return bOk && addSoftkeyBar(io_layout, i_input);
}

// The boxes' messages.
constexpr ItemS BOX_TEXTS[] = {
    {11090, u"Recorded"},                {11093, u"Point has no coordinates"},
    {11096, u"No solution"},             {11099, u"No point id"},
    {11102, u"Measure distance first"},  {11251, u"Select a point field"},
    {11254, u"Identical points"},        {11257, u"Distance below zero"},
    {11260, u"Input missing"},           {11267, u"Identical point ids"},
};
// clang-format on

bool addMenu(CLayout& io_layout, const MenuS& i_menu)
{
    bool bOk = io_layout.AddText(i_menu.m_dialogId, i_menu.m_pTitle) &&
               io_layout.AddDialog(i_menu.m_dialogId, i_menu.m_dialogId) && io_layout.AddPage() &&
               lay::text(io_layout, i_menu.m_dialogId, 0, 0);
    std::int16_t number = 0;
    for (const ItemS& entry : i_menu.m_entries) {
        ++number;
        bOk = bOk && io_layout.AddText(entry.m_id, entry.m_pText) &&
              io_layout.AddWidget(WidgetC::WDG_AUTONUM_TEXT, entry.m_id, entry.m_id, number, 0,
                                  lay::lineY(number - 1), 0, 0);
    }
    bOk = bOk && io_layout.AddWidget(WidgetC::WDG_SOFTKEY, i_menu.m_softkeysId, 0, 0, 0, 0, 0, 0);
    std::int16_t position = 0;
    for (const ItemS& softkey : i_menu.m_softkeys) {
        bOk = bOk && io_layout.AddText(softkey.m_id, softkey.m_pText) &&
              io_layout.addSoftkey(position++, softkey.m_id, softkey.m_id);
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

} // namespace

bool addCog(CLayout& io_layout)
{
    bool bOk = io_layout.AddText(TXT_APPL_NAME, u"COGO");
    for (const TextS& text : TEXTS) {
        bOk = bOk && io_layout.AddText(text.m_id, text.m_pText);
    }
    for (const MenuS& menu : MENUS) {
        bOk = bOk && addMenu(io_layout, menu);
    }
    for (const InputS& input : INPUT_DIALOGS) {
        bOk = bOk && addInput(io_layout, input);
    }
    for (const InputS& result : RESULT_DIALOGS) {
        bOk = bOk && addInput(io_layout, result);
    }
    for (const InputS& measure : MEASURE_DIALOGS) {
        bOk = bOk && addInput(io_layout, measure);
    }
    for (const combox::BoxS& box : cogbox::boxes()) {
        bOk = bOk && lay::messageBox(io_layout, box, boxText(box.m_dialogId), TXT_OK);
    }
    return bOk;
}

} // namespace ostrel::ui
