// TAC: its three pages (2600, 2700, 2800), each two pages of six fields
// over four softkey levels; the point id's label is a field, since it
// names the running or the alternative point id. The field labels and
// common softkey labels are measure and record's texts.
#include <cstdint>
#include <span>

#include "lib_mmi/skadg.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

constexpr std::int16_t NOT_FOCUSED = 0;
constexpr std::int16_t ROW = 20;
constexpr std::int16_t VALUE_X = 96;
constexpr std::int32_t STRING_12 = 2017;
constexpr std::int32_t STRING_6 = 2011;
constexpr std::int16_t NEW_PAGE = -1;
constexpr std::int16_t LABEL_FIELD = -2;

// Measure and record's texts.
enum MerTextE : std::int32_t {
    TXT_REFLECTOR_HEIGHT = 311,
    TXT_CODE,
    TXT_HZ,
    TXT_V,
    TXT_SLOPE,
    TXT_HORIZONTAL,
    TXT_HEIGHT_DIFFERENCE,
    TXT_EAST,
    TXT_NORTH,
    TXT_HEIGHT,
    TXT_SK_ALL = 330,
    TXT_SK_DIST,
    TXT_SK_REC,
    TXT_SK_MORE,
    TXT_SK_HZ_ZERO = 335,
    TXT_SK_QUICK_CODE = 342,
};

enum TacTextE : std::int32_t {
    TXT_SK_PAGE_1 = 350,
    TXT_SK_PAGE_2,
    TXT_SK_PAGE_3,
    TXT_SK_OFFSET,
    TXT_SK_POINT_ID_MODE,
    TXT_SK_EDM_MODE,
    TXT_SK_COMPENSATOR,
};

struct TextS {
    std::int32_t m_id;
    const char16_t* m_pText;
};

// clang-format off
constexpr TextS TEXTS[] = {
    {82, u"TAC"}, {135, u"Pt ID"}, {136, u"Alt ID"},
    {TXT_SK_PAGE_1, u"P1"}, {TXT_SK_PAGE_2, u"P2"}, {TXT_SK_PAGE_3, u"P3"}, {TXT_SK_OFFSET, u"OFFS"},
    {TXT_SK_POINT_ID_MODE, u"ALT"}, {TXT_SK_EDM_MODE, u"EDM"}, {TXT_SK_COMPENSATOR, u"COMP"},
};
// clang-format on

struct FieldS {
    std::int32_t m_type;
    std::int16_t m_offset;
    std::int32_t m_label;
};

constexpr std::int32_t PT = WidgetC::WDG_POINTNO;
constexpr std::int32_t ANG = WidgetC::WDG_ANGLE;
constexpr std::int32_t DIST = WidgetC::WDG_DISTANCE;
constexpr std::int32_t COORD = WidgetC::WDG_COORDINATE;

// The point id takes its label from field L+65.
// clang-format off
constexpr FieldS PAGE_2600[] = {
    {PT, 28, LABEL_FIELD}, {DIST, 48, TXT_REFLECTOR_HEIGHT}, {STRING_12, 7, TXT_CODE}, {ANG, 29, TXT_HZ},
    {ANG, 30, TXT_V}, {0, NEW_PAGE, 0},
    {DIST, 31, TXT_SLOPE}, {DIST, 34, TXT_HORIZONTAL}, {DIST, 36, TXT_HEIGHT_DIFFERENCE},
    {COORD, 42, TXT_EAST}, {COORD, 43, TXT_NORTH}, {DIST, 44, TXT_HEIGHT},
};
constexpr FieldS PAGE_2700[] = {
    {PT, 28, LABEL_FIELD}, {STRING_12, 7, TXT_CODE}, {DIST, 32, TXT_SLOPE}, {DIST, 37, TXT_HEIGHT_DIFFERENCE},
    {COORD, 39, TXT_EAST}, {COORD, 40, TXT_NORTH}, {0, NEW_PAGE, 0},
    {DIST, 41, TXT_HEIGHT}, {DIST, 48, TXT_REFLECTOR_HEIGHT}, {ANG, 29, TXT_HZ}, {ANG, 30, TXT_V},
};
constexpr FieldS PAGE_2800[] = {
    {PT, 28, LABEL_FIELD}, {STRING_12, 7, TXT_CODE}, {COORD, 45, TXT_EAST}, {COORD, 46, TXT_NORTH},
    {DIST, 47, TXT_HEIGHT}, {ANG, 29, TXT_HZ}, {0, NEW_PAGE, 0},
    {DIST, 33, TXT_SLOPE}, {DIST, 35, TXT_HORIZONTAL}, {DIST, 38, TXT_HEIGHT_DIFFERENCE},
    {DIST, 48, TXT_REFLECTOR_HEIGHT}, {STRING_12, 49, 0}, {STRING_6, 50, 0},
};
// clang-format on

struct SoftkeyS {
    std::int16_t m_offset;
    std::int32_t m_label;
};

constexpr std::int16_t LEVEL_NEXT = SoftkeysAdgC::SK_ID_LEVEL_NEXT;
constexpr std::int16_t LEVEL_FIRST = SoftkeysAdgC::SK_ID_LEVEL_FIRST;

// clang-format off
constexpr SoftkeyS SOFTKEYS[] = {
    {52, TXT_SK_ALL}, {53, TXT_SK_REC}, {54, TXT_SK_DIST}, {LEVEL_NEXT, TXT_SK_MORE},
    {58, TXT_SK_PAGE_1}, {59, TXT_SK_PAGE_2}, {60, TXT_SK_PAGE_3}, {LEVEL_NEXT, TXT_SK_MORE},
    {62, TXT_SK_HZ_ZERO}, {63, TXT_SK_OFFSET}, {64, TXT_SK_POINT_ID_MODE}, {LEVEL_NEXT, TXT_SK_MORE},
    {56, TXT_SK_EDM_MODE}, {57, TXT_SK_COMPENSATOR}, {11, TXT_SK_QUICK_CODE}, {LEVEL_FIRST, TXT_SK_MORE},
};
// clang-format on

bool addSoftkeys(CLayout& io_layout, std::int32_t i_base)
{
    bool bOk = io_layout.AddWidget(WidgetC::WDG_SOFTKEY, i_base + 10, 0, 0, 0, 0, NOT_FOCUSED, NOT_FOCUSED);
    std::int16_t position = 0;
    for (const SoftkeyS& softkey : SOFTKEYS) {
        const bool bLevel = softkey.m_offset == LEVEL_NEXT || softkey.m_offset == LEVEL_FIRST;
        bOk = bOk &&
              io_layout.addSoftkey(position++, bLevel ? softkey.m_offset : i_base + softkey.m_offset, softkey.m_label);
    }
    return bOk;
}

bool addPage(CLayout& io_layout, std::int32_t i_base, std::span<const FieldS> i_fields)
{
    bool bOk = io_layout.AddDialog(i_base, i_base) && io_layout.AddPage();
    std::int16_t row = 0;
    for (const FieldS& field : i_fields) {
        if (field.m_offset == NEW_PAGE) {
            bOk = bOk && addSoftkeys(io_layout, i_base) && io_layout.AddPage();
            row = 0;
            continue;
        }
        const auto y = static_cast<std::int16_t>(row * ROW);
        const auto focus = static_cast<std::int16_t>(row + 1);
        if (field.m_label == LABEL_FIELD) {
            bOk = bOk && io_layout.AddWidget(STRING_6, i_base + 65, 0, 0, 0, y, NOT_FOCUSED, NOT_FOCUSED);
        } else if (field.m_label != 0) {
            bOk = bOk && lay::text(io_layout, field.m_label, 0, y);
        }
        bOk = bOk && io_layout.AddWidget(field.m_type, i_base + field.m_offset, 0, 0, VALUE_X, y, focus, focus);
        ++row;
    }
    return bOk && addSoftkeys(io_layout, i_base);
}

} // namespace

bool addTac(CLayout& io_layout)
{
    bool bOk = true;
    for (const TextS& text : TEXTS) {
        bOk = bOk && io_layout.AddText(text.m_id, text.m_pText);
    }
    return bOk && addPage(io_layout, 2600, PAGE_2600) && addPage(io_layout, 2700, PAGE_2700) &&
           addPage(io_layout, 2800, PAGE_2800);
}

} // namespace ostrel::ui
