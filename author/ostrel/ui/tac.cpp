// TAC: its three pages (2600, 2700, 2800), each two pages of six fields
// over four softkey levels; the point id's label is a field, since it
// names the running or the alternative point id. The field labels and
// common softkey labels are measure and record's texts.
#include <cstdint>

#include "appl/com/com_measpage.h"
#include "appl/tac/tac_pages.h"
#include "ostrel/ui/measpage.h"

namespace ostrel::ui {

namespace {

using namespace measpage;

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

// The point id takes its label from field L+65. The distances and the
// target show the last measurement, so that the point just recorded stays
// on the page until the next one.
// clang-format off
constexpr FieldS PAGE_2600[] = {
    {PT, 28, LABEL_FIELD, EDIT}, {DIST, 48, TXT_REFLECTOR_HEIGHT, EDIT}, {STRING_16, 7, TXT_CODE, EDIT}, {ANG, 29, TXT_HZ},
    {ANG, 30, TXT_V}, {0, NEW_PAGE, 0},
    {DIST, 33, TXT_SLOPE}, {DIST, 35, TXT_HORIZONTAL}, {DIST, 38, TXT_HEIGHT_DIFFERENCE},
    {COORD, 45, TXT_EAST}, {COORD, 46, TXT_NORTH}, {DIST, 47, TXT_HEIGHT},
};
constexpr FieldS PAGE_2700[] = {
    {PT, 28, LABEL_FIELD, EDIT}, {STRING_16, 7, TXT_CODE, EDIT}, {DIST, 33, TXT_SLOPE}, {DIST, 38, TXT_HEIGHT_DIFFERENCE},
    {COORD, 45, TXT_EAST}, {COORD, 46, TXT_NORTH}, {0, NEW_PAGE, 0},
    {DIST, 47, TXT_HEIGHT}, {DIST, 48, TXT_REFLECTOR_HEIGHT, EDIT}, {ANG, 29, TXT_HZ}, {ANG, 30, TXT_V},
};
constexpr FieldS PAGE_2800[] = {
    {PT, 28, LABEL_FIELD, EDIT}, {STRING_16, 7, TXT_CODE, EDIT}, {COORD, 45, TXT_EAST}, {COORD, 46, TXT_NORTH},
    {DIST, 47, TXT_HEIGHT}, {ANG, 29, TXT_HZ}, {0, NEW_PAGE, 0},
    {DIST, 33, TXT_SLOPE}, {DIST, 35, TXT_HORIZONTAL}, {DIST, 38, TXT_HEIGHT_DIFFERENCE},
    {DIST, 48, TXT_REFLECTOR_HEIGHT, EDIT}, {STRING_12, 49, 0}, {STRING_6, 50, 0},
};
// clang-format on

// clang-format off
constexpr SoftkeyS SOFTKEYS[] = {
    {TacBaseDlgC::SK_MEASURE_RECORD, TXT_SK_ALL}, {TacBaseDlgC::SK_MEASURE, TXT_SK_DIST},
    {TacBaseDlgC::SK_RECORD, TXT_SK_REC}, {LEVEL_NEXT, TXT_SK_MORE},
    {TacBaseDlgC::SK_PAGE_2600, TXT_SK_PAGE_1}, {TacBaseDlgC::SK_PAGE_2700, TXT_SK_PAGE_2},
    {TacBaseDlgC::SK_PAGE_2800, TXT_SK_PAGE_3}, {LEVEL_NEXT, TXT_SK_MORE},
    {TacBaseDlgC::SK_HZ_ZERO, TXT_SK_HZ_ZERO}, {TacBaseDlgC::SK_OFFSET, TXT_SK_OFFSET},
    {TacBaseDlgC::SK_POINT_ID_MODE, TXT_SK_POINT_ID_MODE}, {LEVEL_NEXT, TXT_SK_MORE},
    {TacBaseDlgC::SK_EDM_MODE, TXT_SK_EDM_MODE}, {TacBaseDlgC::SK_COMPENSATOR, TXT_SK_COMPENSATOR},
    {MeasPageDlgC::SK_QUICK_CODE, TXT_SK_QUICK_CODE}, {LEVEL_FIRST, TXT_SK_MORE},
};
// clang-format on

} // namespace

bool addTac(CLayout& io_layout)
{
    bool bOk = true;
    for (const TextS& text : TEXTS) {
        bOk = bOk && io_layout.AddText(text.m_id, text.m_pText);
    }
    return bOk && addPage(io_layout, 2600, PAGE_2600, SOFTKEYS) && addPage(io_layout, 2700, PAGE_2700, SOFTKEYS) &&
           addPage(io_layout, 2800, PAGE_2800, SOFTKEYS);
}

} // namespace ostrel::ui
