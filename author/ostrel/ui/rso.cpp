// The remote stake-out: the dialog that waits for data, the stake-out of a
// point given by coordinates and of one given by direction and distance
// (their many values eight to a page in the package's small font, the way
// out on every page) and the box of a rejected data line. A field's label is the text with the field's id,
// a dialog's title the text with the dialog's id.
#include <cstdint>
#include <initializer_list>
#include <span>

#include "lib_mmi/skwdg.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

constexpr std::int32_t PT = WidgetC::WDG_POINTNO;
constexpr std::int32_t ANG = WidgetC::WDG_ANGLE;
constexpr std::int32_t DANG = WidgetC::WDG_ANGLE_DIFFERENCE;
constexpr std::int32_t DIST = WidgetC::WDG_DISTANCE;
constexpr std::int32_t COORD = WidgetC::WDG_COORDINATE;
// Numeric, nine wide: the ppm in force with its sign, up to seven digits.
constexpr std::int32_t NUM = 3040;
constexpr std::int32_t STRING_OF_WIDTH_10 = 2015;
// A dialog has at most four pages: 30 values take eight lines a page, more
// than the built-in font fits.
constexpr int LINES_A_PAGE = 8;
constexpr const lay::FontMetricsS& FONT = lay::SMALL_FONT;
static_assert(lay::linesFrom(FONT.m_lineHeight, true, FONT) >= LINES_A_PAGE);

struct TextS {
    std::int32_t m_id;
    const char16_t* m_pText;
};

struct FieldS {
    std::int32_t m_type;
    std::int16_t m_id;
};

// clang-format off
constexpr TextS TEXTS[] = {
    {10000, u"REMOTE STAKE OUT"}, {10003, u"OK"}, {10004, u"Waiting for data"}, {10002, u"END"},
    {10050, u"REMOTE STAKE OUT"}, {10051, u"Point"}, {10052, u"Refl. ht."}, {10053, u"dHz"}, {10054, u"dHD"},
    {10055, u"Long."}, {10056, u"Trans."}, {10057, u"dE"}, {10058, u"dN"}, {10059, u"dH"}, {10060, u"Hz"},
    {10061, u"V"}, {10062, u"SD"}, {10063, u"SD kept"}, {10064, u"SD now"}, {10065, u"dH meas."},
    {10066, u"Azimuth"}, {10067, u"HD to pt."}, {10068, u"E meas."}, {10069, u"N meas."}, {10070, u"H meas."},
    {10071, u"E stn."}, {10072, u"N stn."}, {10073, u"H stn."}, {10074, u"Inst. ht."}, {10075, u"ppm"},
    {10076, u"Prism c."}, {10077, u"Text"}, {10078, u"E target"}, {10079, u"N target"}, {10080, u"H target"},
    {10082, u"END"},
    {10100, u"REMOTE STAKE OUT"}, {10101, u"Point"}, {10102, u"Refl. ht."}, {10103, u"dHz"}, {10104, u"dHD"},
    {10105, u"Long."}, {10106, u"Trans."}, {10107, u"dH"}, {10108, u"Hz target"}, {10109, u"HD target"},
    {10110, u"Hz"}, {10111, u"V"}, {10112, u"SD"}, {10113, u"SD kept"}, {10114, u"SD now"}, {10115, u"HD"},
    {10116, u"E meas."}, {10117, u"N meas."}, {10118, u"H meas."}, {10119, u"E stn."}, {10120, u"N stn."},
    {10121, u"H stn."}, {10122, u"Inst. ht."}, {10123, u"ppm"}, {10124, u"Prism c."}, {10125, u"Text"},
    {10127, u"END"},
    {10150, u"Invalid data"},
};

constexpr FieldS COORDINATE_FIELDS[] = {
    {PT, 10051}, {DIST, 10052}, {DANG, 10053}, {DIST, 10054}, {DIST, 10059},
    {DIST, 10055}, {DIST, 10056}, {DIST, 10057}, {DIST, 10058}, {COORD, 10078},
    {COORD, 10079}, {COORD, 10080}, {ANG, 10066}, {DIST, 10067}, {ANG, 10060},
    {ANG, 10061}, {DIST, 10062}, {DIST, 10063}, {DIST, 10064}, {DIST, 10065},
    {COORD, 10068}, {COORD, 10069}, {COORD, 10070}, {COORD, 10071}, {COORD, 10072},
    {COORD, 10073}, {DIST, 10074}, {NUM, 10075}, {DIST, 10076}, {STRING_OF_WIDTH_10, 10077},
};

constexpr FieldS GEOMETRY_FIELDS[] = {
    {PT, 10101}, {DIST, 10102}, {DANG, 10103}, {DIST, 10104}, {DIST, 10107},
    {DIST, 10105}, {DIST, 10106}, {ANG, 10108}, {DIST, 10109}, {ANG, 10110},
    {ANG, 10111}, {DIST, 10112}, {DIST, 10113}, {DIST, 10114}, {DIST, 10115},
    {COORD, 10116}, {COORD, 10117}, {COORD, 10118}, {COORD, 10119}, {COORD, 10120},
    {COORD, 10121}, {DIST, 10122}, {NUM, 10123}, {DIST, 10124}, {STRING_OF_WIDTH_10, 10125},
};
// clang-format on

// The bar with the way out on F4, where END stands in the other programs;
// the keys before it are empty and do nothing.
bool endSoftkey(CLayout& io_layout, std::int32_t i_softkeysId, std::int16_t i_endSoftkey)
{
    constexpr std::int16_t END_POSITION = 3;
    bool bOk = io_layout.AddWidget(WidgetC::WDG_SOFTKEY, i_softkeysId, 0, 0, 0, 0, 0, 0);
    for (std::int16_t position = 0; position < END_POSITION; ++position) {
        bOk = bOk && io_layout.addSoftkey(position, SoftkeysWdgC::SK_ID_NONE, 0);
    }
    return bOk && io_layout.addSoftkey(END_POSITION, i_endSoftkey, i_endSoftkey);
}

// Only the reflector height (the second field) takes the focus.
bool addStakeoutDialog(CLayout& io_layout, std::int16_t i_dialogId, std::span<const FieldS> i_fields,
                       std::int16_t i_softkeysId, std::int16_t i_endSoftkey)
{
    bool bOk = io_layout.AddDialog(i_dialogId, i_dialogId);
    for (std::size_t i = 0; i < i_fields.size(); ++i) {
        const int line = static_cast<int>(i % LINES_A_PAGE);
        if (line == 0) {
            bOk = bOk && io_layout.AddPage() && lay::useSmallFont(io_layout) && lay::text(io_layout, i_dialogId, 0, 0);
        }
        const std::int16_t y = lay::lineY(line, FONT);
        const std::int16_t focus = i == 1 ? 1 : 0;
        bOk = bOk && lay::text(io_layout, i_fields[i].m_id, 0, y) &&
              io_layout.AddWidget(i_fields[i].m_type, i_fields[i].m_id, 0, 0, lay::FIELD_X, y, focus, focus);
        if (line == LINES_A_PAGE - 1 || i + 1 == i_fields.size()) {
            bOk = bOk && endSoftkey(io_layout, i_softkeysId, i_endSoftkey);
        }
    }
    return bOk;
}

} // namespace

bool addRso(CLayout& io_layout)
{
    bool bOk = true;
    for (const TextS& text : TEXTS) {
        bOk = bOk && io_layout.AddText(text.m_id, text.m_pText);
    }
    return bOk && io_layout.AddDialog(10000, 10000) && io_layout.AddPage() && lay::text(io_layout, 10000, 0, 0) &&
           lay::text(io_layout, 10004, 0, lay::lineY(1)) &&
           endSoftkey(io_layout, 10001, 10002) &&
           addStakeoutDialog(io_layout, 10050, COORDINATE_FIELDS, 10081, 10082) &&
           addStakeoutDialog(io_layout, 10100, GEOMETRY_FIELDS, 10126, 10127) &&
           io_layout.AddDialog(10150, 10150) && io_layout.AddPage() && lay::text(io_layout, 10150, 0, lay::lineY(0)) &&
           io_layout.AddWidget(STRING_OF_WIDTH_10, 10151, 0, 0, 0, lay::lineY(1), 0, 0) &&
           lay::softkeys(io_layout, 10002, 10003, 10003, 2, 0);
}

} // namespace ostrel::ui
