// Writes the widget-tree stream of one dialog, record by record, for test
// packages (until the layout compiler writes them from real widgets).
//
//   support::DialogLayout lay(300);                 // dialog record
//   lay.page()                                       // page record
//      .leaf(WidgetC::WDG_STRING, 301, 0, 16, 1, 1).width(20)
//      .leaf(WidgetC::WDG_DISTANCE, 500, 0, 32, 2, 2);
//   builder.addDialog(300, lay.bytes());
//
// Values are written big-endian through the MMI's UIOStreamC, as the
// compiler writes them. Nothing is checked: tests write broken trees too.
#pragma once

#include <cstdint>
#include <vector>

#include "lib_mmi/adget.h"
#include "lib_mmi/uistream.h"

namespace support {

class DialogLayout {
public:
    // Starts with the dialog record: type 3, the dialog id as adget id.
    explicit DialogLayout(std::uint16_t i_dlgId);
    // An empty layout, for records written one by one.
    DialogLayout();

    // A common record: type, adget id, x, y.
    DialogLayout& record(std::int16_t i_type, std::int16_t i_adgId, std::int16_t i_x = 0, std::int16_t i_y = 0);
    // A page record as the compiler writes it: no adget, at (0, 0).
    DialogLayout& page(std::int16_t i_adgId = AdgetC::ADG_UNUSED);
    // A leaf record: the common record, the ENTER and arrow focus numbers
    // and the hold byte. The class's own fields follow with the calls below.
    DialogLayout& leaf(std::int16_t i_type, std::int16_t i_adgId, std::int16_t i_x, std::int16_t i_y,
                       std::uint8_t i_enterNo, std::uint8_t i_cursorNo, std::uint8_t i_hold = 0);
    // A 16-bit class field (field width, text id).
    DialogLayout& width(std::int16_t i_value) { return value16(i_value); }
    DialogLayout& value16(std::int16_t i_value);
    // An 8-bit class field (shortcut number).
    DialogLayout& value8(std::uint8_t i_value);

    std::vector<std::uint8_t> bytes() const;

private:
    UIOStreamC m_stream;
};

// The program dialog that the dialog suites share, on from its dialog
// record: a first page with a caption-like leaf outside the focus orders and
// the fields 301 (text, ten characters), 302 (number, six) and 303
// (distance), numbered 1, 2 and 4; then a second page with the angle field
// 304 numbered 1, on which the caller may go on.
DialogLayout& programPages(DialogLayout& io_lay);

} // namespace support
