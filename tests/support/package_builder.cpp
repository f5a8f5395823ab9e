/*
 * Collects texts, dialogs and fonts as id and byte pairs and turns them into packages with the
 * MMI's PackageC. The builder only stores entries; each build call makes its packages afresh, so
 * entries can be added between builds. The master package is built last, from the finished bytes
 * of the three inner ones. Both levels go through buildPackage, where the kind decides type, name
 * and how the entries are marked.
 */
#include "support/package_builder.h"

#include <stdexcept>

#include "lib_mmi/package.h"

namespace support {

namespace {

struct KindInfo {
    const char* type;
    const char* name;
};

// Types have four characters and names eight, which is why "DIALOGS " ends in a space. Layout
// leaves the switch for the return at the end, so every path returns a value.
KindInfo kindInfo(PackageKind i_kind)
{
    switch (i_kind) {
    case PackageKind::Dialogs:
        return {"DLGS", "DIALOGS "};
    case PackageKind::Texts:
        return {"TEXT", "TEXTTAB1"};
    case PackageKind::Fonts:
        return {"FONT", "FONT_STD"};
    case PackageKind::Layout:
        break;
    }
    return {"LAYT", "UILAYOUT"};
}

// The first character goes into the highest byte: "DLGS" gives 0x444C4753. The cast to eight
// unsigned bits keeps a negative char from spilling into the bytes above. Needs at least four
// characters.
std::uint32_t fourCc(const char* i_p)
{
    return (std::uint32_t(std::uint8_t(i_p[0])) << 24) | (std::uint32_t(std::uint8_t(i_p[1])) << 16) |
           (std::uint32_t(std::uint8_t(i_p[2])) << 8) | std::uint32_t(std::uint8_t(i_p[3]));
}

} // namespace

Bytes buildPackage(const std::vector<PackageEntry>& i_entries, PackageKind i_kind, bool i_sorted)
{
    std::vector<PackageItem> items;
    items.reserve(i_entries.size());
    for (const PackageEntry& entry : i_entries) {
        // The items point into the entries' own bytes, so i_entries must stay unchanged until the
        // package is built. Only the entries of a Layout package, themselves packages, get the
        // last field set.
        items.push_back({entry.id, entry.data.data(), static_cast<std::uint32_t>(entry.data.size()),
                         i_kind == PackageKind::Layout});
    }
    PackageC package;
    if (package.build(items.data(), static_cast<std::uint32_t>(items.size()), &DefaultMapEntryAccessorC::getInstance(),
                      2) != 0) {
        throw std::runtime_error("package writer refused the entries");
    }
    const KindInfo info = kindInfo(i_kind);
    package.setType(fourCc(info.type));
    package.setName(info.name);
    // The flag states that the index is in order, so it is set only together with the sort, and
    // added to the flags already there.
    if (i_sorted) {
        package.sortIndex();
        package.setFlags(package.getFlags() | PackageC::FLAG_SORTED);
    }
    Bytes bytes(package.getSize());
    // The result is kept, so that the package is released before a failure throws.
    const int rc = package.write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    package.release();
    if (rc != 0) {
        throw std::runtime_error("package writer could not copy the package");
    }
    return bytes;
}

// High byte first: U+00B7 becomes 00 B7. A surrogate pair stays two units, and an empty text still
// gives the two zero bytes.
Bytes encodeText(std::u16string_view i_text)
{
    Bytes bytes;
    bytes.reserve(2 * i_text.size() + 2);
    for (char16_t unit : i_text) {
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
        bytes.push_back(static_cast<std::uint8_t>(unit));
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

// A replaced entry keeps its place in the list, which matters where the index is not sorted, as
// with fonts. A new id goes to the end.
void PackageBuilder::put(std::vector<PackageEntry>& io_entries, std::uint16_t i_id, Bytes i_data)
{
    for (PackageEntry& entry : io_entries) {
        if (entry.id == i_id) {
            entry.data = std::move(i_data);
            return;
        }
    }
    io_entries.push_back({i_id, std::move(i_data)});
}

PackageBuilder& PackageBuilder::addText(std::uint16_t i_id, std::u16string_view i_text)
{
    put(m_texts, i_id, encodeText(i_text));
    return *this;
}

PackageBuilder& PackageBuilder::addText(std::uint16_t i_id, std::string_view i_latin1)
{
    std::u16string wide;
    for (char c : i_latin1) {
        // Goes through unsigned char, as a signed char 0xB7 would widen to 0xFFB7 instead of
        // 0x00B7.
        wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    }
    return addText(i_id, std::u16string_view(wide));
}

PackageBuilder& PackageBuilder::addDialog(std::uint16_t i_id, Bytes i_widgetStream)
{
    put(m_dialogs, i_id, std::move(i_widgetStream));
    return *this;
}

PackageBuilder& PackageBuilder::addFont(std::uint16_t i_id, Bytes i_fontEntry)
{
    put(m_fonts, i_id, std::move(i_fontEntry));
    return *this;
}

Bytes PackageBuilder::buildDialogs() const
{
    return buildPackage(m_dialogs, PackageKind::Dialogs, true);
}

Bytes PackageBuilder::buildTexts() const
{
    return buildPackage(m_texts, PackageKind::Texts, true);
}

Bytes PackageBuilder::buildFonts() const
{
    return buildPackage(m_fonts, PackageKind::Fonts, false);
}

Bytes PackageBuilder::build() const
{
    // Left unsorted, the entries stand in the order given here, which already ascends by id.
    return buildPackage({{1, buildDialogs()}, {2, buildTexts()}, {3, buildFonts()}}, PackageKind::Layout, false);
}

} // namespace support
