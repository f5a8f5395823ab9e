/*
 * Appends the records of a dialog to one stream in the order of the calls. Each writing call
 * returns the layout itself, so a tree is written as one chain, with a leaf's own fields straight
 * after the leaf. The bytes can be taken at any point of the chain.
 */
#include "support/dialog_layout.h"

#include "lib_mmi/widget.h"

namespace support {

DialogLayout::DialogLayout()
{
    // The target is set before anything is written; the other constructor delegates here for the
    // same reason.
    m_stream.setTarget(UIOStreamC::TGT_INSTRUMENT);
}

DialogLayout::DialogLayout(std::uint16_t i_dlgId) : DialogLayout()
{
    // An id above 32767 turns negative in the cast but keeps its 16 bits in the stream.
    record(WidgetC::WDG_DIALOG, static_cast<std::int16_t>(i_dlgId));
}

DialogLayout& DialogLayout::record(std::int16_t i_type, std::int16_t i_adgId, std::int16_t i_x, std::int16_t i_y)
{
    m_stream.writeShort(i_type);
    m_stream.writeShort(i_adgId);
    m_stream.writeShort(i_x);
    m_stream.writeShort(i_y);
    return *this;
}

DialogLayout& DialogLayout::page(std::int16_t i_adgId)
{
    return record(WidgetC::WDG_PAGE, i_adgId);
}

DialogLayout& DialogLayout::leaf(std::int16_t i_type, std::int16_t i_adgId, std::int16_t i_x, std::int16_t i_y,
                                 std::uint8_t i_enterNo, std::uint8_t i_cursorNo, std::uint8_t i_hold)
{
    // The four shorts take 8 bytes and the three single bytes below bring a leaf to 11, before its
    // class fields.
    record(i_type, i_adgId, i_x, i_y);
    m_stream.put(i_enterNo);
    m_stream.put(i_cursorNo);
    m_stream.put(i_hold);
    return *this;
}

DialogLayout& DialogLayout::value16(std::int16_t i_value)
{
    m_stream.writeShort(i_value);
    return *this;
}

DialogLayout& DialogLayout::value8(std::uint8_t i_value)
{
    m_stream.put(i_value);
    return *this;
}

std::vector<std::uint8_t> DialogLayout::bytes() const
{
    return {m_stream.getData(), m_stream.getData() + m_stream.getCount()};
}

DialogLayout& programPages(DialogLayout& io_lay)
{
    // Only the text and number leaves are followed by a width; a width after the distance or angle
    // leaf would shift all that follows.
    return io_lay.page()
        .leaf(WidgetC::WDG_STRING, AdgetC::ADG_UNUSED, 0, 0, 0, 0)
        .width(10)
        .leaf(WidgetC::WDG_STRING, 301, 0, 24, 1, 1)
        .width(10)
        .leaf(WidgetC::WDG_NUMERIC, 302, 0, 48, 2, 2)
        .width(6)
        .leaf(WidgetC::WDG_DISTANCE, 303, 0, 72, 4, 4)
        .page()
        .leaf(WidgetC::WDG_ANGLE, 304, 0, 24, 1, 1);
}

} // namespace support
