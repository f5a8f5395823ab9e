/*
 * Tells which entries of a selection list lose characters when the list draws them.
 * checkListEntries takes the list's boxes from PackageGeometryC::widgets, works back from each box
 * to the size of one cell, and passes every offered text to drawnListEntry; a result shorter than
 * the text becomes a violation. The package behind i_package must stay loaded meanwhile, since the
 * entry texts are looked up by id.
 */
#include "uigeom/listfit.h"

#include "lib_mmi/zorvandc.h"
#include "lib_mmi/font.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/uidesc.h"

namespace uigeom {

WStringC drawnListEntry(DisplayContextC& i_rDc, const WStringC& i_entry, int i_width, const SizeC& i_cell)
{
    // The room is a pixel budget: 8 cells of 8 px give 64, so five characters of a 12 px font fit
    // and the sixth, with 4 px left, ends the loop. A character without a font costs one declared
    // cell.
    int room = i_width * i_cell.getX();
    int fitting = 0;
    for (; fitting < i_entry.length(); ++fitting) {
        const FontC* const pFnt = i_rDc.getFont(i_entry.getBuffer()[fitting], i_cell);
        const int w = pFnt != nullptr ? pFnt->getSize().getX() : i_cell.getX();
        if (w > room) {
            break;
        }
        room -= w;
    }
    WStringC drawn = i_entry;
    drawn.subString(0, static_cast<std::uint16_t>(fitting));
    return drawn;
}

std::vector<ViolationS> checkListEntries(const PackageGeometryC& i_package, const ListEntriesS& i_list)
{
    std::vector<ViolationS> found;
    const auto report = [&](int i_page, std::string i_what) {
        found.push_back(ViolationS{i_list.dialogId, i_page, i_list.listId, std::move(i_what)});
    };
    const std::string name = "list " + std::to_string(i_list.listId);
    bool bListFound = false;
    for (const WidgetBoxS& box : i_package.widgets(i_list.dialogId)) {
        if (box.type != WidgetC::WDG_SELECTION || box.id != i_list.listId) {
            continue;
        }
        bListFound = true;
        // The box holds the declared width as its widest text, and its
        // cells end with the arrows.
        const int width = box.text.length();
        const int cellHeight = box.cells.h;
        // Undoes the sum made in widgets(): a width of 8 in 8 px cells with 6 px arrows is stored
        // as 64 + 13 = 77, and (77 - 13) / 8 gives 8 again. The test for 0 keeps an empty box from
        // dividing by zero.
        const int cellWidth = width > 0 ? (box.cells.w - listArrowsWidth(cellHeight)) / width : 0;
        const SizeC cell(static_cast<std::int16_t>(cellWidth), static_cast<std::int16_t>(cellHeight));
        for (const int textId : i_list.textIds) {
            RStringC entry(UIDescriptionC::NO_TXT);
            if (!entry.setTxtId(static_cast<UIDescriptionC::TxtIdT>(textId))) {
                report(box.page, name + ": the package lacks its entry text " + std::to_string(textId));
                continue;
            }
            const WStringC whole(entry);
            const WStringC drawn = drawnListEntry(i_package.displayContext(), whole, width, cell);
            if (drawn.length() < whole.length()) {
                report(box.page, name + " of " + std::to_string(width) + " characters: entry \"" + toUtf8(whole) +
                                     "\" is cut to \"" + toUtf8(drawn) + "\" by its arrows");
            }
        }
    }
    if (!bListFound) {
        report(0, name + " is not in the dialog");
    }
    return found;
}

} // namespace uigeom
