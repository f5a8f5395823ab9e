/*
 * Collects dialogs, texts and fonts and packs them into one layout package; it also keeps export
 * tables and a list of used characters. One dialog and one font can be open at a time: adding the
 * next, or compiling, serialises the open one into its map. Pages, widgets and softkeys go to what
 * was opened last, so the calls must follow that order. Compile builds a package from each of the
 * three maps and nests them in a fourth. Clients reach the methods by name through dispatchTable.
 */
#include "ostrel/layout.h"

#include <algorithm>
#include <cstring>

#include "lib_mmi/adget.h"
#include "lib_mmi/lfont.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/package.h"
#include "lib_mmi/skwdg.h"
#include "lib_mmi/uistream.h"
#include "lib_mmi/wdgfact.h"
#include "lib_mmi/widget.h"
#include "ostrel/atrwdg.h"
#include "ostrel/fefont.h"
#include "ostrel/filebytes.h"
#include "ostrel/rtlconv.h"
#include "plat/debug.h"
#include "plat/utf16.h"

namespace ostrel {

// Shared by the layouts of the process and kept in ascending order without duplicates. Clearing it
// through one layout, or destroying one, empties it for the others too.
std::vector<char16_t> CLayout::s_fifCharacters;

namespace {

using plat::Arguments;
using plat::Variant;

// Export files are UTF-16 little-endian. The separators begin with
// characters of the private use area, which ordinary text never holds.
constexpr char16_t BYTE_ORDER_MARK = 0xFEFF;
// Cells may hold plain commas, tabs and line ends, since only the full sequence separates. The row
// "a", "b" becomes 1 + 3 + 1 characters and 3 more for the row separator.
constexpr std::u16string_view COLUMN_SEPARATOR = u"\uF8FF,\t";
constexpr std::u16string_view ROW_SEPARATOR = u"\uF8FE\r\n";
constexpr std::u16string_view TABLE_SEPARATOR = u"\uF8FD---";

// Entries start on even offsets, so that 16-bit texts stay aligned.
constexpr std::uint32_t PACKAGE_ALIGNMENT = 2;

// Keeps a null string apart from an empty one: AddFIFCharacters refuses the first and accepts the
// second, and Export stores no value for null. The view owns nothing, so the string must outlive
// its use.
CLayout::TextArg textArg(const Variant& i_value)
{
    if (i_value.isNullBstr()) {
        return std::nullopt;
    }
    return std::u16string_view(i_value.bstr());
}

bool hasName(const CLayout::TextArg& i_name)
{
    return i_name.has_value() && !i_name->empty();
}

// Null would become an empty name, so callers test hasName first.
std::string fileName(const CLayout::TextArg& i_name)
{
    return plat::utf16ToUtf8(i_name.value_or(u""));
}

// The first character goes to the top byte: "DLGS" gives 0x444C4753. The text must have at least
// four characters. The casts to an unsigned byte keep a negative char from spreading its sign over
// the other bytes.
std::uint32_t fourCc(const char* i_p)
{
    return (std::uint32_t{static_cast<std::uint8_t>(i_p[0])} << 24) |
           (std::uint32_t{static_cast<std::uint8_t>(i_p[1])} << 16) |
           (std::uint32_t{static_cast<std::uint8_t>(i_p[2])} << 8) | std::uint32_t{static_cast<std::uint8_t>(i_p[3])};
}

// What AddWidget makes of the type it is given: the widget type, whether
// the given adget id is kept (else the leaf has no adget), and the class's
// own fields that follow the leaf record in the layout stream.
enum class OwnFieldsE { NONE, WIDTH, TEXT_ID, TEXT_ID_AUTONUM, SOFTKEYS };

// How one widget type of AddWidget is to be written. The width counts only where fields is WIDTH
// and is 0 otherwise.
struct WidgetKindS {
    WidgetC::TypeT type;
    bool bAdgetGiven;
    OwnFieldsE fields;
    std::int16_t width;
};

// Translates the type number of the caller; none means that AddWidget refuses it. The number
// ranges are tested first, the single types follow in the switch.
std::optional<WidgetKindS> widgetKind(std::int32_t i_type)
{
    using enum OwnFieldsE;
    // String and numeric fields and selection lists carry their width in
    // the type number.
    if (i_type >= 2006 && i_type <= 2046) {
        // Type 2006 is a string field of width 1, type 2046 one of width 41.
        return WidgetKindS{WidgetC::WDG_STRING, true, WIDTH, static_cast<std::int16_t>(i_type - 2005)};
    }
    if (i_type >= 3032 && i_type <= 3072) {
        // Type 3032 gives width 1 and type 3072 width 41.
        return WidgetKindS{WidgetC::WDG_NUMERIC, true, WIDTH, static_cast<std::int16_t>(i_type - 3031)};
    }
    if (i_type >= 1012 && i_type <= 1033) {
        // Type 1012 gives width 1 and type 1033 width 22.
        return WidgetKindS{WidgetC::WDG_SELECTION, true, WIDTH, static_cast<std::int16_t>(i_type - 1011)};
    }
    switch (i_type) {
    // These three numbers carry no width, so it is set here. Type 1011 lies just below the
    // selection range, whose formula would give it width 0.
    case 6: return WidgetKindS{WidgetC::WDG_STRING, true, WIDTH, 16};
    case 11: return WidgetKindS{WidgetC::WDG_SELECTION, true, WIDTH, 8};
    case 1011: return WidgetKindS{WidgetC::WDG_SELECTION, true, WIDTH, 16};
    case WidgetC::WDG_TEXT:
    case WidgetC::WDG_TITLE:
    // A font leaf carries its font id where a text carries its text id.
    case WidgetC::WDG_FONT: return WidgetKindS{i_type, false, TEXT_ID, 0};
    case WidgetC::WDG_BUTTON: return WidgetKindS{i_type, true, TEXT_ID, 0};
    // These take one byte more than a button: the low byte of the extra argument follows the text
    // id.
    case WidgetC::WDG_AUTONUM_BUTTON:
    case WidgetC::WDG_AUTONUM_TEXT: return WidgetKindS{i_type, true, TEXT_ID_AUTONUM, 0};
    case WidgetC::WDG_SOFTKEY: return WidgetKindS{i_type, true, SOFTKEYS, 0};
    case WidgetC::WDG_TIME:
    case WidgetC::WDG_DATE:
    case WidgetC::WDG_ANGLE:
    case WidgetC::WDG_ANGLE_DIFFERENCE:
    case WidgetC::WDG_DISTANCE:
    case WidgetC::WDG_COORDINATE:
    case WidgetC::WDG_POINTNO:
    case WidgetC::WDG_PROGRESSBAR:
    case WidgetC::WDG_BUSY_STATE:
    case WidgetC::WDG_LENGTH_DIFFERENCE:
    case WidgetC::WDG_HEIGHT_PARAMETER:
    case WidgetC::WDG_SET_OUT_POS:
    case WidgetC::WDG_REFLECTOR_POS:
    case WidgetC::WDG_POLYBOX: return WidgetKindS{i_type, true, NONE, 0};
    // For this group the adget id of the caller is ignored and ADG_UNUSED is stored instead.
    case WidgetC::WDG_LEVEL:
    case WidgetC::WDG_SHIFT_STATE:
    case WidgetC::WDG_EDM_STATE:
    case WidgetC::WDG_CHARINPUT_STATE:
    case WidgetC::WDG_TFACE_STATE:
    case WidgetC::WDG_BATTERY_STATE:
    case WidgetC::WDG_MOREPG_STATE:
    case WidgetC::WDG_ANGLECOUNT_STATE:
    case WidgetC::WDG_COMPENSATOR_STATE:
    case WidgetC::WDG_VANGLE_STATE:
    case WidgetC::WDG_ATR_STATE:
    case WidgetC::WDG_LSRPT_STATE:
    case WidgetC::WDG_SD_SYMB:
    case WidgetC::WDG_HD_SYMB:
    case WidgetC::WDG_DH_SYMB:
    case WidgetC::WDG_OFFSET_STATE: return WidgetKindS{i_type, false, NONE, 0};
    default: return std::nullopt;
    }
}

// The leaf's record in the layout stream, without adget: the compiler has
// none to bind, and the id to store is set on the widget afterwards.
void writeLeafRecord(const WidgetKindS& i_kind, std::int32_t i_textId, std::int16_t i_extra, std::int16_t i_x,
                     std::int16_t i_y, std::uint8_t i_enterNo, std::uint8_t i_cursorNo, bool i_bHold,
                     UIOStreamC& io_stream)
{
    // The order and the sizes of these fields must stay those that the widget classes read.
    // AddWidget compares the bytes read with the bytes written and refuses the widget if they
    // differ.
    io_stream.writeShort(static_cast<std::int16_t>(i_kind.type));
    io_stream.writeShort(AdgetC::ADG_UNUSED);
    io_stream.writeShort(i_x);
    io_stream.writeShort(i_y);
    // The enter place goes before the cursor place, the reverse of the order in which AddWidget
    // takes them.
    io_stream.put(i_enterNo);
    io_stream.put(i_cursorNo);
    io_stream.put(i_bHold ? 1 : 0);
    // Only the low 16 bits are stored: id 65535 is written as -1, which has the same bits, and
    // 65537 would become 1.
    const auto textId = static_cast<std::int16_t>(i_textId & 0xFFFF);
    switch (i_kind.fields) {
    case OwnFieldsE::NONE: break;
    case OwnFieldsE::WIDTH: io_stream.writeShort(i_kind.width); break;
    case OwnFieldsE::TEXT_ID: io_stream.writeShort(textId); break;
    case OwnFieldsE::TEXT_ID_AUTONUM:
        io_stream.writeShort(textId);
        io_stream.put(static_cast<std::uint8_t>(i_extra & 0xFF));
        break;
    case OwnFieldsE::SOFTKEYS:
        // Highest level 0, and no softkey on it yet.
        io_stream.writeShort(0);
        io_stream.writeShort(0);
        break;
    }
}

// The record that a dialog or font writes of itself for the instrument, in
// a block of its own; 1 when it is not written or is longer than a package
// entry holds.
template <class ObjectT>
int serializeForInstrument(const ObjectT& i_object, MallocBufferT& o_pBuffer, std::uint32_t& o_length)
{
    UIOStreamC out;
    // Set before the object writes itself, since the target belongs to the record it is about to
    // produce.
    out.setTarget(UIOStreamC::TGT_INSTRUMENT);
    if (!i_object.write(out) || out.getCount() > PackageC::MAX_ENTRY_LENGTH) {
        return 1;
    }
    // At least one byte is asked for, because malloc may answer a request for 0 bytes with null,
    // which would look like a lack of memory.
    MallocBufferT buffer(static_cast<std::uint8_t*>(std::malloc(out.getCount() > 0 ? out.getCount() : 1)));
    if (buffer == nullptr) {
        return 1;
    }
    std::memcpy(buffer.get(), out.getData(), out.getCount());
    // The outputs change only once everything has worked; after a failure they hold what the
    // caller put there.
    o_pBuffer = std::move(buffer);
    o_length = static_cast<std::uint32_t>(out.getCount());
    return 0;
}

// One package item per serialised dialog or font, in the map's order.
std::vector<PackageItem> itemsOf(const IdMapC<ByteBufferC>& i_map)
{
    // The items point into the buffers of the map, so the map must not change until the package
    // has been built from them.
    std::vector<PackageItem> items;
    items.reserve(i_map.size());
    for (const auto& [id, buffer] : i_map) {
        items.push_back({id, buffer.getData(), buffer.getLength()});
    }
    return items;
}

// The widget made from its record by the class the instrument reads it
// with, so that what the compiler writes is what the instrument reads; none
// when this build has no class for the type or the widget pool is empty.
LeafWdgC* readLeaf(WidgetC::TypeT i_type, PageWdgC* i_pPage, UIIStreamC& io_stream)
{
    // Handled before the factory, which has no class for this type. The page may still be null
    // here, for the first widget of a dialog without a page.
    if (i_type == WidgetC::WDG_ATR_STATE) {
        return new AtrStateWdgC(io_stream);
    }
    return WidgetFactoryC::createWidget(i_pPage, io_stream);
}

} // namespace

// The length is taken from the member and not from the parameter, which has been moved from by
// then. That needs m_pData to be declared before m_length in the class. A null buffer always gets
// length 0.
ByteBufferC::ByteBufferC(MallocBufferT i_pData, std::uint32_t i_length)
    : m_pData(std::move(i_pData)), m_length(m_pData != nullptr ? i_length : 0)
{
}

void ByteBufferC::set(MallocBufferT i_pData, std::uint32_t i_length)
{
    m_pData = std::move(i_pData);
    m_length = m_pData != nullptr ? i_length : 0;
}

CLayout::CLayout()
{
    // The compiler builds the MMI's own objects (fonts, widgets), which come
    // from the MMI's pools; the first layout of the process brings them up.
    if (!MmiC::isUp()) {
        MmiC::startUp();
    }
}

// ClearAll leaves the export tables alone, so they are dropped here.
CLayout::~CLayout()
{
    ClearAll();
    m_exportTables.clear();
}

// Maps method names to calls for clients that bind at run time. An entry gives the name, the id,
// the parameter types, the result type and a function that unpacks the arguments. The accessors
// used in that function must fit the types declared in the same entry. The table is built at the
// first call and then shared.
const plat::DispatchTable<CLayout>& CLayout::dispatchTable()
{
    using enum plat::VarType;
    // Ids are the positions in the interface as clients call it; the type
    // library of the original interface numbered them differently, and
    // clients bind by name.
    static const plat::DispatchTable<CLayout> s_table{
        {"AddText", 1, {I4, Bstr}, Bool,
         [](CLayout& l, const Arguments& a) { return Variant(l.AddText(a[0].i4(), textArg(a[1]))); }},
        {"AddArticleNo", 2, {Bstr}, Bool,
         [](CLayout& l, const Arguments& a) { return Variant(l.AddArticleNo(textArg(a[0]))); }},
        {"ClearAll", 3, {}, Empty,
         [](CLayout& l, const Arguments&) {
             // A method without a result hands back an empty Variant, to go with the declared type
             // Empty.
             l.ClearAll();
             return Variant();
         }},
        {"AddPage", 4, {}, Bool, [](CLayout& l, const Arguments&) { return Variant(l.AddPage()); }},
        {"AddWidget", 5, {I4, I4, I4, I2, I2, I2, I2, I2}, Bool,
         [](CLayout& l, const Arguments& a) {
             return Variant(l.AddWidget(a[0].i4(), a[1].i4(), a[2].i4(), a[3].i2(), a[4].i2(), a[5].i2(), a[6].i2(),
                                        a[7].i2()));
         }},
        {"ClearTextMap", 6, {}, Empty,
         [](CLayout& l, const Arguments&) {
             l.ClearTextMap();
             return Variant();
         }},
        {"ClearDialogMap", 7, {}, Empty,
         [](CLayout& l, const Arguments&) {
             l.ClearDialogMap();
             return Variant();
         }},
        {"AddDialog", 8, {I4, I4}, Bool,
         [](CLayout& l, const Arguments& a) { return Variant(l.AddDialog(a[0].i4(), a[1].i4())); }},
        {"WriteLayoutPackage", 9, {Bstr}, Bool,
         [](CLayout& l, const Arguments& a) { return Variant(l.WriteLayoutPackage(textArg(a[0]))); }},
        {"Compile", 10, {Bstr}, I4, [](CLayout& l, const Arguments& a) { return Variant(l.Compile(textArg(a[0]))); }},
        {"ClearFontMap", 11, {}, Empty,
         [](CLayout& l, const Arguments&) {
             l.ClearFontMap();
             return Variant();
         }},
        {"AddFont", 12, {Bstr}, Bool, [](CLayout& l, const Arguments& a) { return Variant(l.AddFont(textArg(a[0]))); }},
        {"AddFIFCharacters", 13, {Bstr}, Bool,
         [](CLayout& l, const Arguments& a) { return Variant(l.AddFIFCharacters(textArg(a[0]))); }},
        {"WriteFIFFile", 14, {Bstr}, Bool,
         [](CLayout& l, const Arguments& a) { return Variant(l.WriteFIFFile(textArg(a[0]))); }},
        {"ClearFIFCharacters", 15, {}, Empty,
         [](CLayout& l, const Arguments&) {
             l.ClearFIFCharacters();
             return Variant();
         }},
        {"GetDisplayFormat", 16, {Bstr}, Bstr,
         [](CLayout& l, const Arguments& a) { return Variant(l.GetDisplayFormat(textArg(a[0]))); }},
        {"ClearExport", 17, {I2}, Empty,
         [](CLayout& l, const Arguments& a) {
             l.ClearExport(a[0].i2());
             return Variant();
         }},
        {"Export", 18, {I2, I2, I2, Bstr}, Bool,
         [](CLayout& l, const Arguments& a) {
             return Variant(l.Export(a[0].i2(), a[1].i2(), a[2].i2(), textArg(a[3])));
         }},
        {"WriteExport", 19, {I2, Bstr}, Bool,
         [](CLayout& l, const Arguments& a) { return Variant(l.WriteExport(a[0].i2(), textArg(a[1]))); }},
        {"ReadExport", 20, {I2, Bstr}, Bool,
         [](CLayout& l, const Arguments& a) { return Variant(l.ReadExport(a[0].i2(), textArg(a[1]))); }},
        {"Import", 21, {I2, I2, I2, BstrRef}, Bool,
         [](CLayout& l, const Arguments& a) {
             // Passes a pointer to the caller's own string, into which the cell is written; Import
             // itself tests it for null.
             return Variant(l.Import(a[0].i2(), a[1].i2(), a[2].i2(), a[3].bstrRef()));
         }},
        {"addSoftkey", 22, {I2, I4, I4}, Bool,
         [](CLayout& l, const Arguments& a) { return Variant(l.addSoftkey(a[0].i2(), a[1].i4(), a[2].i4())); }},
        {"ConvertText", 23, {BstrRef}, Bool,
         [](CLayout& l, const Arguments& a) { return Variant(l.ConvertText(a[0].bstrRef())); }},
    };
    return s_table;
}

// ---------------------------------------------------------------- texts

bool CLayout::AddText(std::int32_t i_textId, TextArg i_text)
{
    // The id ARTICLE_NO_ID and those above it are refused, so that a client's text cannot replace
    // the article number.
    if (i_textId < 0 || i_textId >= ARTICLE_NO_ID) {
        return false;
    }
    return addText(i_textId, i_text.value_or(u""));
}

bool CLayout::AddArticleNo(TextArg i_number)
{
    const std::u16string_view number = i_number.value_or(u"");
    const bool allDigits = std::all_of(number.begin(), number.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
    // An empty number is accepted and stored as an empty text; any other must have exactly
    // ARTICLE_NO_DIGITS characters from 0 to 9.
    if (!number.empty() && (number.size() != ARTICLE_NO_DIGITS || !allDigits)) {
        return false;
    }
    return addText(ARTICLE_NO_ID, number);
}

// The common way into the text map for texts and the article number. A text with an id already in
// use replaces the one before, but the characters of the old text stay in the character list.
bool CLayout::addText(std::int32_t i_textId, std::u16string_view i_text)
{
    if (i_textId < 0 || i_textId > 0xFFFF) {
        return false;
    }
    std::u16string text(i_text);
    // Converted before the characters are listed, because the list must hold what is displayed and
    // not what was typed.
    convertForDisplay(text);
    addFifCharacters(text);
    m_textMap[static_cast<std::uint16_t>(i_textId)] = std::move(text);
    return true;
}

const std::u16string* CLayout::findText(std::uint16_t i_textId) const
{
    return m_textMap.find(i_textId);
}

void CLayout::ClearTextMap()
{
    m_textMap.clear();
}

void CLayout::ClearDialogMap()
{
    m_dialogMap.clear();
    // The open dialog is not in the map yet, so clearing the map alone would let it come back at
    // the next close.
    discardDialog();
}

void CLayout::ClearFontMap()
{
    m_fontMap.clear();
    // The open font is dropped unwritten, for it would otherwise enter the map at the next close.
    m_pCurrentFont.reset();
    m_currentFontId = 0;
}

// Brings the layout back to its start, including the compiled packages, so pointers from
// getPackage end here. The export tables are kept; ClearExport empties those.
void CLayout::ClearAll()
{
    ClearTextMap();
    ClearDialogMap();
    ClearFontMap();
    ClearFIFCharacters();
    m_pDialogsPackage.reset();
    m_dialogsSize = 0;
    m_pTextsPackage.reset();
    m_textsSize = 0;
    m_pFontsPackage.reset();
    m_fontsSize = 0;
    m_pLayoutPackage.reset();
    m_layoutSize = 0;
}

// ---------------------------------------------------------------- right-to-left texts

void CLayout::shapeArabic(std::u16string& io_text)
{
    // The namespace has to be named: without it the call would find this method itself and never
    // return.
    ostrel::shapeArabic(io_text);
}

void CLayout::reorderBidi(std::u16string& io_text)
{
    ostrel::reorderBidi(io_text);
}

void CLayout::fixPlaceholderOrder(std::u16string& io_text)
{
    ostrel::fixPlaceholderOrder(io_text);
}

std::u16string CLayout::GetDisplayFormat(TextArg i_text)
{
    return displayFormat(i_text.value_or(u""));
}

// Converts the caller's string in place. A null pointer is no error and changes nothing.
bool CLayout::ConvertText(std::u16string* io_pText)
{
    if (io_pText != nullptr) {
        convertText(*io_pText);
    }
    return true;
}

// ---------------------------------------------------------------- dialogs

bool CLayout::AddDialog(std::int32_t i_dialogId, std::int32_t i_adgetId)
{
    // The dialog before is closed ahead of the checks of the new ids. A refused id therefore
    // leaves no dialog open, and pages and widgets are refused until a valid one is added.
    if (closeDialog() != 0) {
        return false;
    }
    if (i_dialogId < 0 || i_dialogId > MAX_DIALOG_ID || i_adgetId < 0 || i_adgetId > MAX_ADGET_ID ||
        i_adgetId == AdgetC::ADG_INVALID) {
        return false;
    }
    // Tested for null below because widgets come from a pool with a fixed supply.
    std::unique_ptr<DialogWdgC> pDialog(new DialogWdgC());
    if (pDialog == nullptr) {
        plat::debugOut("AddDialog: the widget pool is exhausted\n");
        return false;
    }
    pDialog->setAdgId(static_cast<AdgetC::IdT>(i_adgetId));
    m_pCurrentDialog = std::move(pDialog);
    m_currentDialogId = i_dialogId;
    // Both point into the previous dialog. A null page also tells AddWidget to make the first page
    // itself.
    m_pCurrentPage = nullptr;
    m_pCurrentSoftkeys = nullptr;
    return true;
}

bool CLayout::AddPage()
{
    // Softkeys belong to a bar on the current page, so a new page ends the adding to the old bar.
    m_pCurrentSoftkeys = nullptr;
    if (m_pCurrentDialog == nullptr) {
        return false;
    }
    // Owned by this method until addPage takes it; after that the dialog owns it and
    // m_pCurrentPage merely points to it.
    PageWdgC* const pPage = new PageWdgC();
    if (pPage == nullptr) {
        plat::debugOut("AddPage: the widget pool is exhausted\n");
        return false;
    }
    pPage->setAdgId(AdgetC::ADG_UNUSED);
    pPage->setPosition(0, 0);
    if (!m_pCurrentDialog->addPage(pPage)) {
        delete pPage;
        return false;
    }
    m_pCurrentPage = pPage;
    return true;
}

// Checks the arguments, writes the widget's layout record to memory and reads it back with the
// class for that type, then puts the resulting widget on the current page. The round trip shows
// that the record can be read before the widget becomes part of the dialog.
bool CLayout::AddWidget(std::int32_t i_type, std::int32_t i_adgetId, std::int32_t i_textId, std::int16_t i_extra,
                        std::int16_t i_x, std::int16_t i_y, std::int16_t i_focusCursor, std::int16_t i_focusEnter)
{
    if (i_adgetId < 0 || i_adgetId > MAX_ADGET_ID || i_focusCursor < 0 || i_focusCursor > MAX_FOCUS_ORDER) {
        return false;
    }
    // One argument carries two facts: FOCUS_HOLD_OFFSET + 3 means place 3 with the hold flag set,
    // a plain 3 means place 3 without it. The range is tested after the offset has been taken off.
    const bool bHold = i_focusEnter >= FOCUS_HOLD_OFFSET;
    const int enterNo = bHold ? i_focusEnter - FOCUS_HOLD_OFFSET : i_focusEnter;
    if (enterNo < 0 || enterNo > MAX_FOCUS_ORDER) {
        return false;
    }
    // A widget left or above the display can never be written: its dialog
    // would be lost when it is closed.
    if (i_x < 0 || i_y < 0) {
        plat::debugPrintf("AddWidget: position %d, %d is outside the display\n", i_x, i_y);
        return false;
    }
    if (m_pCurrentDialog == nullptr) {
        return false;
    }
    const std::optional<WidgetKindS> kind = widgetKind(i_type);
    if (!kind.has_value()) {
        plat::debugPrintf("AddWidget: widget type %d is refused\n", i_type);
        return false;
    }
    // The reader of a layout takes adget id 1 for a broken record.
    if (kind->bAdgetGiven && i_adgetId == AdgetC::ADG_INVALID) {
        return false;
    }
    UIOStreamC record;
    record.setTarget(UIOStreamC::TGT_INSTRUMENT);
    writeLeafRecord(*kind, i_textId, i_extra, i_x, i_y, static_cast<std::uint8_t>(enterNo),
                    static_cast<std::uint8_t>(i_focusCursor), bHold, record);
    // Reads from the memory of record, which therefore has to live as long as this stream.
    UIIStreamC in(record.getData(), static_cast<std::int32_t>(record.getCount()));
    LeafWdgC* const pLeaf = readLeaf(kind->type, m_pCurrentPage, in);
    if (pLeaf == nullptr) {
        plat::debugPrintf("AddWidget: no widget of type %d (no class in this build, or the widget pool is "
                          "exhausted)\n",
                          i_type);
        return false;
    }
    // A class that reads another record than the layout stream gives would
    // write a dialog the instrument cannot read.
    if (pLeaf->getType() != kind->type ||
        in.getStreamBuf().getOffset() != static_cast<std::int32_t>(record.getCount())) {
        plat::debugPrintf("AddWidget: the widget of type %d does not read its layout record\n", i_type);
        delete pLeaf;
        return false;
    }
    // Must follow the reading, since the record itself holds ADG_UNUSED in this field.
    pLeaf->setAdgId(kind->bAdgetGiven ? static_cast<AdgetC::IdT>(i_adgetId) : AdgetC::ADG_UNUSED);
    // The first page is made only for a widget that exists, so that a
    // refused widget leaves the dialog as it was.
    if (m_pCurrentPage == nullptr && !AddPage()) {
        // No page owns the leaf until addLeaf succeeds, so it has to be freed on this path and the
        // next.
        delete pLeaf;
        return false;
    }
    if (!m_pCurrentPage->addLeaf(pLeaf)) {
        delete pLeaf;
        return false;
    }
    // From now on addSoftkey fills this bar. It is set after AddPage could have run, because
    // AddPage resets the pointer.
    if (kind->type == WidgetC::WDG_SOFTKEY) {
        // The factory makes every softkey bar as its softkey class.
        m_pCurrentSoftkeys = static_cast<SoftkeysWdgC*>(pLeaf);
    }
    return true;
}

// Appends a softkey to the bar added last. It is refused when no bar has been added since the last
// dialog or page was begun.
bool CLayout::addSoftkey(std::int16_t i_position, std::int32_t i_softkeyId, std::int32_t i_textId)
{
    // A negative position names no level; dividing it would put it on
    // level 0.
    if (m_pCurrentSoftkeys == nullptr || i_position < 0) {
        return false;
    }
    // The place within the level is not taken from the position: softkeys
    // take the places of their level in call order.
    const int level = i_position / SoftkeysWdgC::NUM_OF_SOFTKEYS_PER_LEVEL;
    // With N softkeys per level, positions 0 to N - 1 are on level 0 and position N is the first
    // on level 1.
    if (level >= SoftkeysWdgC::NUM_OF_SOFTKEY_LEVELS) {
        return false;
    }
    return m_pCurrentSoftkeys->appendSoftkey(static_cast<std::int16_t>(level),
                                             static_cast<std::int16_t>(i_textId & 0xFFFF),
                                             static_cast<std::int16_t>(i_softkeyId & 0xFFFF));
}

// Moves the open dialog into the map as a serialised record; 0 also when none is open. The dialog
// is closed either way, so after a failure it cannot be written a second time.
int CLayout::closeDialog()
{
    if (m_pCurrentDialog == nullptr) {
        return 0;
    }
    const auto id = static_cast<std::uint16_t>(m_currentDialogId);
    // A dialog added twice counts with its last version. The old record goes first, so that a
    // failed write does not leave the outdated one in the package.
    m_dialogMap.erase(id);
    MallocBufferT bytes;
    std::uint32_t length = 0;
    const int rc = serializeDialog(m_pCurrentDialog.get(), bytes, length);
    // Resets m_currentDialogId as well, which is why the id was copied before.
    discardDialog();
    if (rc == 0) {
        m_dialogMap[id] = ByteBufferC(std::move(bytes), length);
    } else {
        plat::debugPrintf("closeDialog: dialog %u could not be written\n", static_cast<unsigned>(id));
    }
    return rc;
}

int CLayout::serializeDialog(const DialogWdgC* i_pDialog, MallocBufferT& o_pBuffer, std::uint32_t& o_length)
{
    // Cleared here because serializeForInstrument leaves the outputs alone when it fails.
    o_pBuffer.reset();
    o_length = 0;
    if (i_pDialog == nullptr) {
        return 1;
    }
    return serializeForInstrument(*i_pDialog, o_pBuffer, o_length);
}

void CLayout::discardDialog()
{
    // These two point to objects that the dialog owns, so they must not outlast it.
    m_pCurrentSoftkeys = nullptr;
    m_pCurrentPage = nullptr;
    m_pCurrentDialog.reset();
    m_currentDialogId = 0;
}

// ---------------------------------------------------------------- compiling

std::int32_t CLayout::Compile(TextArg i_outputFileName)
{
    // The order matters: compileLayout nests the three packages made before it, and the first
    // failure skips the rest. The open dialog and the open font are closed on the way, so later
    // widgets need a new AddDialog.
    int rc = compileDialogs();
    if (rc == 0) {
        rc = compileTexts();
    }
    if (rc == 0) {
        rc = compileFonts();
    }
    if (rc == 0) {
        rc = compileLayout();
    }
    if (rc != 0) {
        return 1;
    }
    // Without a name the work ends here with success; the package is then fetched with getPackage.
    if (!hasName(i_outputFileName)) {
        return 0;
    }
    return WriteLayoutPackage(i_outputFileName) ? 0 : 1;
}

// Builds one package in a block of its own; 1 and an empty output on failure. The items hold
// pointers only, so the memory behind them has to stay in place until this returns.
int CLayout::buildPackage(const char* i_pType, const char* i_pName, bool i_sorted,
                          const std::vector<PackageItem>& i_items, MallocBufferT& o_pBuffer, std::uint32_t& o_size)
{
    o_pBuffer.reset();
    o_size = 0;
    PackageC package;
    if (package.build(i_items.data(), static_cast<std::uint32_t>(i_items.size()),
                      &DefaultMapEntryAccessorC::getInstance(), PACKAGE_ALIGNMENT) != 0) {
        plat::debugPrintf("Compile: package \"%s\" not built\n", i_pName);
        return 1;
    }
    package.setType(fourCc(i_pType));
    package.setName(i_pName);
    // Sorting and the flag go together: the flag states that the index is in order, so neither may
    // be set without the other.
    if (i_sorted) {
        package.sortIndex();
        package.setFlags(package.getFlags() | PackageC::FLAG_SORTED);
    }
    const std::uint32_t size = package.getSize();
    MallocBufferT buffer(static_cast<std::uint8_t*>(std::malloc(size)));
    // Does not try to write when the allocation failed. The package is released after this on both
    // paths.
    const bool written = buffer != nullptr && package.write(buffer.get(), size) == 0;
    package.release();
    if (!written) {
        plat::debugPrintf("Compile: no memory for package \"%s\"\n", i_pName);
        return 1;
    }
    // Handed over only once it is completely written, so the caller never holds a partial package.
    o_pBuffer = std::move(buffer);
    o_size = size;
    return 0;
}

int CLayout::compileDialogs()
{
    // The open dialog belongs in the package; compiling without it would
    // report success for a layout that lacks it.
    if (closeDialog() != 0) {
        plat::debugOut("Compile: the open dialog could not be written\n");
        return 1;
    }
    // The name is padded with a blank to eight characters, the length of the other three package
    // names.
    return buildPackage("DLGS", "DIALOGS ", true, itemsOf(m_dialogMap), m_pDialogsPackage, m_dialogsSize);
}

int CLayout::compileTexts()
{
    // buildPackage does the same, but a text that is too long returns before that call and would
    // leave the old package in place.
    m_pTextsPackage.reset();
    m_textsSize = 0;
    // Each text big-endian with a terminating 0 unit.
    std::vector<std::vector<std::uint8_t>> encoded;
    // The items point to the bytes of these vectors, so this list must live until buildPackage has
    // returned.
    encoded.reserve(m_textMap.size());
    std::vector<PackageItem> items;
    items.reserve(m_textMap.size());
    for (const auto& [id, text] : m_textMap) {
        // A character takes 2 bytes and the terminator 2 more, so the limit is the entry length
        // less 2, halved. It is tested before the length is cast to 32 bits.
        if (text.size() > (PackageC::MAX_ENTRY_LENGTH - 2) / 2) {
            plat::debugPrintf("Compile: text %u has %zu characters, more than a package entry holds\n",
                              static_cast<unsigned>(id), text.size());
            return 1;
        }
        // The zeros of the new vector supply the terminator: "Hi" becomes 00 48 00 69 00 00.
        std::vector<std::uint8_t>& bytes = encoded.emplace_back(2 * text.size() + 2, 0);
        for (std::size_t i = 0; i < text.size(); ++i) {
            writeBe16(&bytes[2 * i], text[i]);
        }
        items.push_back({id, bytes.data(), static_cast<std::uint32_t>(bytes.size())});
    }
    return buildPackage("TEXT", "TEXTTAB1", true, items, m_pTextsPackage, m_textsSize);
}

int CLayout::compileFonts()
{
    // The font added last is not yet in the map; without this step it would be left out.
    if (closeFont() != 0) {
        plat::debugOut("Compile: the open font could not be closed\n");
        return 1;
    }
    // The instrument scans its few fonts; the index stays in item order.
    return buildPackage("FONT", "FONT_STD", false, itemsOf(m_fontMap), m_pFontsPackage, m_fontsSize);
}

// Nests the three finished packages under the fixed ids 1 for dialogs, 2 for texts and 3 for
// fonts. It needs the results of the three steps before it.
int CLayout::compileLayout()
{
    const std::vector<PackageItem> items{
        {1, m_pDialogsPackage.get(), m_dialogsSize, true},
        {2, m_pTextsPackage.get(), m_textsSize, true},
        {3, m_pFontsPackage.get(), m_fontsSize, true},
    };
    return buildPackage("LAYT", "UILAYOUT", false, items, m_pLayoutPackage, m_layoutSize);
}

// Stores the package of the last successful Compile. It compiles nothing itself, so changes made
// since are not in the file.
bool CLayout::WriteLayoutPackage(TextArg i_fileName)
{
    if (!hasName(i_fileName)) {
        return false;
    }
    return writeFileBytes(fileName(i_fileName), m_pLayoutPackage.get(), m_layoutSize);
}

// The layout keeps ownership: the pointer is good until the next Compile or ClearAll, or until the
// layout is destroyed. Before the first Compile it is null with size 0.
void CLayout::getPackage(const std::uint8_t*& o_pBuffer, std::uint32_t& o_size) const
{
    o_pBuffer = m_pLayoutPackage.get();
    o_size = m_layoutSize;
}

// ---------------------------------------------------------------- fonts

bool CLayout::AddFont(TextArg i_fileName)
{
    // The font before is closed even if the new name turns out to be empty, so it is in the map
    // whatever becomes of this call.
    if (closeFont() != 0 || !hasName(i_fileName)) {
        return false;
    }
    const std::string name = fileName(i_fileName);
    std::vector<std::uint8_t> image;
    if (!readFileBytes(name, image)) {
        plat::debugPrintf("AddFont: cannot read '%s'\n", name.c_str());
        return false;
    }
    return addFontImage(image.data(), image.size());
}

// Also an entry of its own for an image already in memory, hence the second closeFont. Coming from
// AddFont it finds no open font and returns 0.
bool CLayout::addFontImage(const std::uint8_t* i_pImage, std::size_t i_length)
{
    if (closeFont() != 0) {
        return false;
    }
    FeFontC file;
    if (!file.read(i_pImage, i_length)) {
        return false;
    }
    std::unique_ptr<LFontC> font(new LFontC);
    if (font == nullptr) {
        plat::debugOut("AddFont: the font pool is exhausted\n");
        return false;
    }
    // The package font takes its own copy of the data, so the file object and the image may go
    // when this method ends.
    if (!file.fill(*font)) {
        plat::debugPrintf("AddFont: font %u makes no valid font\n", static_cast<unsigned>(file.getId()));
        return false;
    }
    m_currentFontId = font->getId();
    m_pCurrentFont = std::move(font);
    return true;
}

// Works like closeDialog: the open font goes into the map under its id, replaces an earlier font
// with that id and is closed even when writing fails.
int CLayout::closeFont()
{
    if (m_pCurrentFont == nullptr) {
        return 0;
    }
    const std::uint16_t id = m_currentFontId;
    m_fontMap.erase(id);
    MallocBufferT bytes;
    std::uint32_t length = 0;
    // Has to run before the reset below, since it serialises m_pCurrentFont.
    const int rc = serializeFont(bytes, length);
    m_pCurrentFont.reset();
    m_currentFontId = 0;
    if (rc == 0) {
        m_fontMap[id] = ByteBufferC(std::move(bytes), length);
    } else {
        plat::debugPrintf("closeFont: font %u could not be written\n", static_cast<unsigned>(id));
    }
    return rc;
}

int CLayout::serializeFont(MallocBufferT& o_pBuffer, std::uint32_t& o_length) const
{
    if (m_pCurrentFont == nullptr) {
        return 1;
    }
    return serializeForInstrument(*m_pCurrentFont, o_pBuffer, o_length);
}

bool CLayout::AddFIFCharacters(TextArg i_text)
{
    if (!i_text.has_value()) {
        return false;
    }
    // Returns early because addFifCharacters would start an empty list with the character 0 for an
    // empty text.
    if (i_text->empty()) {
        return true;
    }
    std::u16string text(*i_text);
    // Shaped first, so that the list gets the letter forms that are displayed.
    shapeArabic(text);
    addFifCharacters(text);
    return true;
}

void CLayout::addFifCharacters(std::u16string_view i_text)
{
    // The list starts with the first character whatever it is, a blank too
    // (0 for an empty text); blanks are left out after that.
    if (s_fifCharacters.empty()) {
        // With an empty list the text " AB" gives blank, A, B. The text "B C" after it adds just
        // C: B is there already and its blank is skipped.
        s_fifCharacters.push_back(i_text.empty() ? char16_t{0} : i_text.front());
    }
    for (const char16_t c : i_text) {
        if (c == u' ') {
            continue;
        }
        // Finds the first entry not below the character, which is either the character itself or
        // the place where it keeps the list in order.
        const auto place = std::lower_bound(s_fifCharacters.begin(), s_fifCharacters.end(), c);
        if (place == s_fifCharacters.end() || *place != c) {
            s_fifCharacters.insert(place, c);
        }
    }
}

bool CLayout::WriteFIFFile(TextArg i_fileName)
{
    if (!hasName(i_fileName)) {
        return false;
    }
    const bool written = m_fifWriter.build(s_fifCharacters) && m_fifWriter.write(fileName(i_fileName));
    // Frees the image whether or not it was written; the character list stays for further files.
    m_fifWriter.clear();
    return written;
}

void CLayout::ClearFIFCharacters()
{
    s_fifCharacters.clear();
}

// ---------------------------------------------------------------- export tables

bool CLayout::isCellIndexInvalid(int i_tableId, int i_row, int i_column, std::size_t i_valueLength) const
{
    // An index must lie below its limit, while a value may be exactly m_maxCellLength characters
    // long.
    return i_tableId < 0 || i_tableId >= m_maxExportTables || i_row < 0 || i_row >= m_maxExportRows ||
           i_column < 0 || i_column >= m_maxExportColumns || i_valueLength > static_cast<std::size_t>(m_maxCellLength);
}

// Finds a cell that holds a value. The tables grow only as far as they were written and rows may
// differ in length, so each level is checked against its real size before it is used.
const CLayout::ExportCellT* CLayout::findCell(int i_tableId, int i_row, int i_column) const
{
    if (isCellIndexInvalid(i_tableId, i_row, i_column, 0) ||
        static_cast<std::size_t>(i_tableId) >= m_exportTables.size()) {
        return nullptr;
    }
    const ExportTableT& table = m_exportTables[i_tableId];
    if (static_cast<std::size_t>(i_row) >= table.size()) {
        return nullptr;
    }
    const ExportRowT& row = table[i_row];
    if (static_cast<std::size_t>(i_column) >= row.size() || !row[i_column].has_value()) {
        return nullptr;
    }
    return &row[i_column];
}

void CLayout::ClearExport(std::int16_t i_tableId)
{
    // Table id -1 stands for all tables. The emptied tables keep their places, so the ids of the
    // others do not shift.
    if (i_tableId == -1) {
        for (ExportTableT& table : m_exportTables) {
            table.clear();
        }
    } else if (i_tableId >= 0 && static_cast<std::size_t>(i_tableId) < m_exportTables.size()) {
        m_exportTables[i_tableId].clear();
    }
}

// Writes a cell once: a cell that holds a value is refused until its table is cleared. A null
// value makes room for the cell but leaves it without a value, so it can still be written later.
bool CLayout::Export(std::int16_t i_tableId, std::int16_t i_row, std::int16_t i_column, TextArg i_value)
{
    if (isCellIndexInvalid(i_tableId, i_row, i_column, i_value.has_value() ? i_value->size() : 0) ||
        findCell(i_tableId, i_row, i_column) != nullptr) {
        return false;
    }
    if (static_cast<std::size_t>(i_tableId) >= m_exportTables.size()) {
        // Grows just as far as needed. A first export to table 2, row 0, column 3 makes three
        // tables, one row in the last and four cells in it, of which 0 to 2 have no value.
        m_exportTables.resize(i_tableId + 1);
    }
    ExportTableT& table = m_exportTables[i_tableId];
    if (static_cast<std::size_t>(i_row) >= table.size()) {
        table.resize(i_row + 1);
    }
    ExportRowT& row = table[i_row];
    if (static_cast<std::size_t>(i_column) >= row.size()) {
        row.resize(i_column + 1);
    }
    if (i_value.has_value()) {
        row[i_column] = std::u16string(*i_value);
    }
    plat::debugOut("Export:'" + plat::utf16ToUtf8(i_value.value_or(u"")) + "'\n");
    return true;
}

bool CLayout::Import(std::int16_t i_tableId, std::int16_t i_row, std::int16_t i_column, std::u16string* o_pValue)
{
    const ExportCellT* cell = findCell(i_tableId, i_row, i_column);
    // A cell without a value counts as not found, so the string read below exists.
    if (cell == nullptr || o_pValue == nullptr) {
        return false;
    }
    *o_pValue = **cell;
    return true;
}

// Appends one table as text: cells with a separator between them, a row separator after each row,
// the table separator at the end. A cell without a value and one with an empty text look the same
// in the file.
void CLayout::writeExportTable(const ExportTableT* i_pTable, std::u16string& io_out) const
{
    if (i_pTable != nullptr) {
        for (const ExportRowT& row : *i_pTable) {
            for (std::size_t column = 0; column < row.size(); ++column) {
                // Written before each cell but the first, so a row of three cells has two
                // separators and their number gives the number of cells.
                if (column > 0) {
                    io_out += COLUMN_SEPARATOR;
                }
                if (row[column].has_value()) {
                    io_out += *row[column];
                }
            }
            io_out += ROW_SEPARATOR;
        }
    }
    io_out += TABLE_SEPARATOR;
}

bool CLayout::WriteExport(std::int16_t i_tableId, TextArg i_fileName)
{
    if (!hasName(i_fileName) || i_tableId >= m_maxExportTables) {
        return false;
    }
    std::u16string text(1, BYTE_ORDER_MARK);
    // Id -1 writes the tables one after the other. ReadExport takes only the first table of such a
    // file, because it stops at the first table separator.
    if (i_tableId == -1) {
        for (const ExportTableT& table : m_exportTables) {
            writeExportTable(&table, text);
        }
    } else if (i_tableId >= 0 && static_cast<std::size_t>(i_tableId) < m_exportTables.size()) {
        writeExportTable(&m_exportTables[i_tableId], text);
    }
    std::vector<std::uint8_t> bytes(2 * text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Low byte first whatever the host, so the mark 0xFEFF begins the file as FF FE, which
        // ReadExport looks for.
        bytes[2 * i] = static_cast<std::uint8_t>(text[i]);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
    }
    return writeFileBytes(fileName(i_fileName), bytes.data(), bytes.size());
}

// Reads one table, so the id -1 for all tables is refused here.
bool CLayout::ReadExport(std::int16_t i_tableId, TextArg i_fileName)
{
    if (!hasName(i_fileName) || i_tableId < 0 || i_tableId >= m_maxExportTables) {
        return false;
    }
    const std::string name = fileName(i_fileName);
    std::vector<std::uint8_t> bytes;
    if (!readFileBytes(name, bytes)) {
        plat::debugPrintf("ReadExport: cannot read '%s'\n", name.c_str());
        return false;
    }
    if (bytes.size() % 2 != 0) {
        plat::debugPrintf("ReadExport: '%s' holds an odd number of bytes\n", name.c_str());
        return false;
    }
    // Needed because Export refuses cells that already hold a value. A file that cannot be read or
    // has an odd length is turned away before this and leaves the table as it was.
    ClearExport(i_tableId);
    if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE) {
        plat::debugPrintf("ReadExport: '%s' does not begin with the UTF-16 byte-order mark\n", name.c_str());
        return false;
    }
    // One unit less than the file holds, for the byte-order mark: 10 bytes give 4 characters.
    std::u16string text(bytes.size() / 2 - 1, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The 2 skips the mark, so character 0 comes from bytes 2 and 3.
        text[i] = static_cast<char16_t>(bytes[2 * i + 2] | (bytes[2 * i + 3] << 8));
    }
    readExportTable(i_tableId, text);
    return true;
}

// Cuts the text into rows and those into cells and stores them with Export. The position moves
// past one row separator per turn, and the row and column numbers are simply counted.
void CLayout::readExportTable(int i_tableId, std::u16string_view i_text)
{
    std::size_t position = 0;
    for (int row = 0;; ++row) {
        const std::u16string_view rest = i_text.substr(position);
        int rowLength = findSequence(rest, ROW_SEPARATOR);
        // A table ends at its separator: the rows of a following table are
        // not this table's.
        if (rowLength >= 0 && findSequence(rest.substr(0, rowLength), TABLE_SEPARATOR) >= 0) {
            break;
        }
        if (rowLength < 0) {
            // A file cut off before its table separator (an editor that drops
            // the tail, a transfer that stopped) still holds whole rows; the
            // text after the last row separator is its last row.
            if (rest.empty() || findSequence(rest, TABLE_SEPARATOR) >= 0) {
                break;
            }
            plat::debugOut("ReadExport: the table separator is missing, the table is read to the end of the file\n");
            // Takes the rest as one row; the position then lands beyond the end of the text and
            // the test at the bottom ends the loop.
            rowLength = static_cast<int>(rest.size());
        }
        const std::u16string_view line = rest.substr(0, rowLength);
        std::size_t cellStart = 0;
        for (int column = 0;; ++column) {
            // Negative for the last cell of a row, which then runs to the end of the line. A row
            // without cells gives one cell with an empty text.
            const int cellLength = findSequence(line.substr(cellStart), COLUMN_SEPARATOR);
            const std::u16string_view cell =
                cellLength < 0 ? line.substr(cellStart) : line.substr(cellStart, cellLength);
            // A cell that does not fit the table is left out, the rest is read.
            if (isCellIndexInvalid(i_tableId, row, column, cell.size()) ||
                !Export(static_cast<std::int16_t>(i_tableId), static_cast<std::int16_t>(row),
                        static_cast<std::int16_t>(column), cell)) {
                plat::debugPrintf("ReadExport: cell %d, %d of %zu characters left out\n", row, column, cell.size());
            }
            if (cellLength < 0) {
                break;
            }
            // Moves to the first character after the separator. This may be the end of the line,
            // and the last cell is then empty.
            cellStart += cellLength + COLUMN_SEPARATOR.size();
        }
        // A line "a", separator, "b" has 5 characters, so the next row begins 8 further on.
        position += rowLength + ROW_SEPARATOR.size();
        // Must be tested before the next turn, as substr throws when the position lies beyond the
        // end.
        if (position >= i_text.size()) {
            break;
        }
    }
}

// The place of the first match, or -1. An empty sequence counts as not found, where the plain find
// would report a match at 0.
int CLayout::findSequence(std::u16string_view i_buffer, std::u16string_view i_sequence)
{
    if (i_buffer.empty() || i_sequence.empty() || i_sequence.size() > i_buffer.size()) {
        return -1;
    }
    const std::size_t found = i_buffer.find(i_sequence);
    return found == std::u16string_view::npos ? -1 : static_cast<int>(found);
}

} // namespace ostrel
