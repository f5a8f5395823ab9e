// The serial transfers: the progress dialogs of the job, format and
// code-list sends and receives. Each shows its counts, the job, slot or list
// and an abort button under its title.
#include <algorithm>
#include <iterator>

#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

constexpr std::int16_t BUTTON_X = 100;
constexpr std::int16_t BUTTON_Y = 126;
constexpr std::int16_t NOT_FOCUSED = 0;
constexpr std::int16_t FIRST_FOCUS = 1;

struct TransferDialogS {
    std::int32_t m_dialogId;
    const char16_t* m_pTitle;
    // The labels of the string fields, which follow the dialog id; the
    // abort button comes after them.
    const char16_t* m_apLabels[4];
    int m_nofFields;
};

constexpr TransferDialogS DIALOGS[] = {
    {8400, u"Receive code list", {u"Entries", u"List no.", u"List"}, 3},
    {8420, u"Receive format", {u"Lines", u"Slot", u"Format", u"Replaces"}, 4},
    {8440, u"Send code list", {u"Entries left", u"List no.", u"List"}, 3},
    {8460, u"Receive coordinates", {u"Points", u"Job no.", u"Job"}, 3},
    {8480, u"Send coordinates", {u"Points", u"Job no.", u"Job"}, 3},
    {8500, u"Send measurements", {u"Records", u"Job no.", u"Job"}, 3},
};

// Texts: the title under the dialog id, the labels and the button's caption
// under the ids after the button's adget id.
bool addTransferDialog(CLayout& io_layout, const TransferDialogS& i_dialog)
{
    const std::int32_t id = i_dialog.m_dialogId;
    const std::int32_t buttonId = id + i_dialog.m_nofFields + 1;
    const std::int32_t firstLabelText = buttonId + 1;
    const std::int32_t buttonText = firstLabelText + i_dialog.m_nofFields;
    bool bOk = io_layout.AddText(id, i_dialog.m_pTitle) && io_layout.AddText(buttonText, u"Abort") &&
               io_layout.AddDialog(id, id) && io_layout.AddPage() && lay::text(io_layout, id, 0, 0);
    std::int16_t y = lay::FIRST_LINE_Y;
    for (int i = 0; i < i_dialog.m_nofFields && bOk; ++i) {
        // A count or name of its full length: beside a short label, under a
        // long one.
        const lay::ValuePlaceS place = lay::placeValue(i_dialog.m_apLabels[i], WidgetC::WDG_STRING, y);
        bOk = io_layout.AddText(firstLabelText + i, i_dialog.m_apLabels[i]) &&
              lay::text(io_layout, firstLabelText + i, 0, y) &&
              io_layout.AddWidget(WidgetC::WDG_STRING, id + 1 + i, 0, 0, place.m_x, place.m_y, NOT_FOCUSED,
                                  NOT_FOCUSED);
        y = static_cast<std::int16_t>(y + lay::LINE_HEIGHT * place.m_lines);
    }
    return bOk && io_layout.AddWidget(WidgetC::WDG_BUTTON, buttonId, buttonText, 0, BUTTON_X, std::max(BUTTON_Y, y),
                                      FIRST_FOCUS, FIRST_FOCUS);
}

} // namespace

bool addIoa(CLayout& io_layout)
{
    // The Hz direction that a sent measurement was recorded with (data
    // word 635): clockwise, or anticlockwise.
    if (!io_layout.AddText(1822, u"Hz left") || !io_layout.AddText(1823, u"Hz right")) {
        return false;
    }
    for (const TransferDialogS& dialog : DIALOGS) {
        if (!addTransferDialog(io_layout, dialog)) {
            return false;
        }
    }
    return true;
}

} // namespace ostrel::ui
