// Height transfer: its boxes, laid out from their rows of the
// height-transfer box table.
#include <cstdint>

#include "appl/hgt/hgt_msgtab.h"
#include "ostrel/ui/stnform.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

constexpr std::int32_t TXT_YES = 6901;
constexpr std::int32_t TXT_NO = 6902;

struct BoxTextS {
    std::uint16_t m_dialogId;
    const char16_t* m_pMessage;
};

// clang-format off
constexpr BoxTextS BOX_TEXTS[] = {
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
    {DIST,                 5051, u"Slope dist."},
    {form::STRING,         5027, u"Code", true},
};
constexpr SoftkeyS TARGET_SOFTKEYS[] = {
    {5064, u"ALL"},  {5069, u"REC"},  {5066, u"DIST"}, {5062, u"LIST"}, {5067, u"FIND"}, {5065, u"NEW"},
    {5068, u"STN"},  {5070, u"VIEW"}, {5063, u"EDM"}, {5021, u"CODE"}};

// The package's dialogs are near their size limit: the result shows what
// decides between storing and measuring on.
constexpr FieldS RESULT_FIELDS[] = {
    {DIST,                 5113, u"Stn height"},
    {3033,                 5114, u"Targets"},
    {WidgetC::WDG_POINTNO, 5101, u"Station"},
    {WidgetC::WDG_POINTNO, 5102, u"Target"},
    {DIST,                 5108, u"Stn - target H"},
};
constexpr SoftkeyS RESULT_SOFTKEYS[] = {{5116, u"NEXT"}, {5117, u"FACE"}, {5118, u"NEW"}, {5119, u"STORE"}};

constexpr FieldS EXIST_FIELDS[] = {
    {DIST,                 5182, u"Old height"},
    {DIST,                 5183, u"New height"},
    {DIST,                 5184, u"Difference"},
};
constexpr SoftkeyS EXIST_SOFTKEYS[] = {
    {5186, u"NEW"}, {5187, u"OLD"}, {5188, u"MEAN"}, {5189, u"QUIT"}, {5190, u"BACK"}};

constexpr FieldS STATION_FIELDS[] = {
    {WidgetC::WDG_POINTNO, 5001, u"Station"},
    {DIST,                 5002, u"Instr. height", true},
    {DIST,                 5005, u"Height"},
};
constexpr SoftkeyS STATION_SOFTKEYS[] = {{5007, u"SET"}, {5008, u"CLOSE"}};

constexpr FieldS VIEW_FIELDS[] = {
    {WidgetC::WDG_POINTNO, 5076, u"Point"},
    {COORD,                5078, u"East"},
    {COORD,                5079, u"North"},
    {DIST,                 5080, u"Height"},
};
constexpr SoftkeyS VIEW_SOFTKEYS[] = {{5084, u"CLOSE"}};

constexpr form::FormS FORMS[] = {
    {5020, u"HEIGHT TRANSFER", TARGET_FIELDS, 5030, TARGET_SOFTKEYS},
    {5100, u"HEIGHT TRANSFER RESULT", RESULT_FIELDS, 5115, RESULT_SOFTKEYS},
    {5180, u"STATION HAS A HEIGHT", EXIST_FIELDS, 5185, EXIST_SOFTKEYS},
    {5000, u"STATION", STATION_FIELDS, 5006, STATION_SOFTKEYS},
    {5075, u"TARGET POINT", VIEW_FIELDS, 5083, VIEW_SOFTKEYS},
    {5095, u"TURN TO THE OTHER FACE", {}, 0, {}},
};
// clang-format on

} // namespace

bool addHgt(CLayout& io_layout)
{
    bool bOk = true;
    for (const form::FormS& dialog : FORMS) {
        bOk = bOk && form::addForm(io_layout, dialog);
    }
    for (const combox::BoxS& row : hgtbox::boxes()) {
        for (const BoxTextS& box : BOX_TEXTS) {
            if (box.m_dialogId == row.m_dialogId) {
                bOk = bOk && lay::messageBox(io_layout, row, box.m_pMessage, TXT_YES, TXT_NO);
            }
        }
    }
    return bOk;
}

} // namespace ostrel::ui
