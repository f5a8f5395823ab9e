// Whether the entries of a selection list are drawn whole. The program
// fills a list with texts of the package; the list paints the entry
// right-aligned in the cells of its declared width and its arrows behind,
// and an entry longer than that loses its end to the arrows ("End poin").
// The package does not say which texts a list offers, so the caller names
// them.
#pragma once

#include <cstdint>
#include <vector>

#include "uigeom/uigeom.h"

namespace uigeom {

// A list of a dialog and the texts it offers, by their ids.
struct ListEntriesS {
    std::uint16_t dialogId = 0;
    // The list's adget id.
    int listId = 0;
    std::vector<int> textIds;
};

// The part of i_entry that a list of i_width cells of i_cell draws, as the
// run-time fits it: character by character in the cell of the font that
// holds it.
WStringC drawnListEntry(DisplayContextC& i_rDc, const WStringC& i_entry, int i_width, const SizeC& i_cell);

// Every entry drawn whole in the list, on every page the list stands on. A
// list that the dialog lacks and an entry text that the package lacks are
// violations too.
std::vector<ViolationS> checkListEntries(const PackageGeometryC& i_package, const ListEntriesS& i_list);

} // namespace uigeom
