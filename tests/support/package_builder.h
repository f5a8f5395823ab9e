// Builds UI packages for tests with the MMI's own package writer.
//
//   support::PackageBuilder b;
//   b.addText(5, "Measure").addText(6, u"Stn\u00B7Hz");
//   b.addDialog(100, {0x00, 0x03, ...});        // raw widget-tree stream
//   b.addFont(10001, fontEntryBytes);            // raw "FNT0" entry
//   std::vector<std::uint8_t> lay = b.build();  // the master package
//   MmiC::loadUIDescription(lay.data(), lay.size());
//
// The master package holds entry 1 = dialogs ("DLGS", sorted), 2 = texts
// ("TEXT", sorted) and 3 = fonts ("FONT", unsorted), as the compiler writes
// them. buildPackage makes any single package, for tests of the reader.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace support {

using Bytes = std::vector<std::uint8_t>;

struct PackageEntry {
    std::uint16_t id = 0;
    Bytes data;
};

enum class PackageKind { Dialogs, Texts, Fonts, Layout };

// One package of the given kind (type and name as the compiler writes them)
// with its entries in the given order; the index is sorted, and flagged so,
// when `sorted` is set. Throws std::runtime_error when the writer refuses.
Bytes buildPackage(const std::vector<PackageEntry>& i_entries, PackageKind i_kind, bool i_sorted);

// A text as stored in the text table: UTF-16 big-endian and a zero unit.
Bytes encodeText(std::u16string_view i_text);

class PackageBuilder {
public:
    // A second entry with the same id replaces the first.
    PackageBuilder& addText(std::uint16_t i_id, std::u16string_view i_text);
    // 8-bit text, Latin-1.
    PackageBuilder& addText(std::uint16_t i_id, std::string_view i_latin1);
    PackageBuilder& addDialog(std::uint16_t i_id, Bytes i_widgetStream);
    PackageBuilder& addFont(std::uint16_t i_id, Bytes i_fontEntry);

    Bytes buildDialogs() const;
    Bytes buildTexts() const;
    Bytes buildFonts() const;
    Bytes build() const;

private:
    static void put(std::vector<PackageEntry>& io_entries, std::uint16_t i_id, Bytes i_data);

    std::vector<PackageEntry> m_dialogs;
    std::vector<PackageEntry> m_texts;
    std::vector<PackageEntry> m_fonts;
};

} // namespace support
