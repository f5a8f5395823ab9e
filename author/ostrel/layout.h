// The layout object of the compiler: an authoring tool fills it with texts,
// dialogs and fonts through its automation methods and compiles them into
// the UI package that the instrument loads. It also keeps the font-character
// list and up to ten export tables for exchanging tabular text with tools.
//
// Automation methods answer a refused argument or a failed file operation
// with false (1 for Compile) and never raise errors to the client. A missing
// text argument (a null BSTR) arrives as std::nullopt.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ostrel/fifwriter.h"
#include "plat/automation.h"

class DialogWdgC;
class LFontC;
class PageWdgC;
class SoftkeysWdgC;
struct PackageItem;

namespace ostrel {

struct FreeDeleterC {
    void operator()(std::uint8_t* i_p) const { std::free(i_p); }
};
// A block from malloc: compiled packages and serialised widget trees and
// fonts are handed on as such blocks.
using MallocBufferT = std::unique_ptr<std::uint8_t, FreeDeleterC>;

// One serialised dialog or font.
class ByteBufferC {
public:
    ByteBufferC() = default;
    // Takes over the block.
    ByteBufferC(MallocBufferT i_pData, std::uint32_t i_length);

    // Frees the block it holds and takes over the new one.
    void set(MallocBufferT i_pData, std::uint32_t i_length);

    bool isOwned() const { return m_pData != nullptr; }
    const std::uint8_t* getData() const { return m_pData.get(); }
    std::uint32_t getLength() const { return m_length; }

private:
    MallocBufferT m_pData;
    std::uint32_t m_length = 0;
};

// Entries by 16-bit id, kept in the order in which their ids were first
// stored: a package lays out its data in the order the tool added the items.
// Storing under a known id replaces the value in its place.
template <class T>
class IdMapC {
public:
    using EntryT = std::pair<std::uint16_t, T>;

    T& operator[](std::uint16_t i_id)
    {
        const auto [place, added] = m_positions.try_emplace(i_id, m_entries.size());
        if (added) {
            m_entries.emplace_back(i_id, T());
        }
        return m_entries[place->second].second;
    }

    const T* find(std::uint16_t i_id) const
    {
        const auto place = m_positions.find(i_id);
        return place != m_positions.end() ? &m_entries[place->second].second : nullptr;
    }

    void erase(std::uint16_t i_id)
    {
        const auto place = m_positions.find(i_id);
        if (place == m_positions.end()) {
            return;
        }
        const std::size_t position = place->second;
        m_positions.erase(place);
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(position));
        for (std::size_t i = position; i < m_entries.size(); ++i) {
            m_positions[m_entries[i].first] = i;
        }
    }

    void clear()
    {
        m_entries.clear();
        m_positions.clear();
    }

    std::size_t size() const { return m_entries.size(); }
    typename std::vector<EntryT>::const_iterator begin() const { return m_entries.begin(); }
    typename std::vector<EntryT>::const_iterator end() const { return m_entries.end(); }

private:
    std::vector<EntryT> m_entries;
    std::map<std::uint16_t, std::size_t> m_positions;
};

class CLayout : public plat::TableDispatch<CLayout> {
public:
    using TextArg = std::optional<std::u16string_view>;

    // Coclass "Layout", dispatch interface ILayout, type library "Plaxen".
    static constexpr const char* PROG_ID = "Plaxen.Layout";
    static constexpr const char* CLASS_ID = "{A99CBF70-3FCB-11D5-AD1D-0060087B2431}";
    static constexpr const char* INTERFACE_ID = "{A9411030-3FCB-11D5-AD1D-0060087B2431}";
    static constexpr const char* LIBRARY_ID = "{A8EB7DB0-3FCB-11D5-AD1D-0060087B2431}";

    // The article number is stored as the last text id.
    static constexpr std::uint16_t ARTICLE_NO_ID = 0xFFFF;
    static constexpr std::size_t ARTICLE_NO_DIGITS = 6;
    static constexpr std::int32_t MAX_ADGET_ID = 0x7FFF;
    static constexpr std::int32_t MAX_DIALOG_ID = 0xFFFF;
    // Focus orders are bytes; an ENTER order from this value on also sets
    // the leaf's hold flag.
    static constexpr std::int32_t MAX_FOCUS_ORDER = 255;
    static constexpr std::int32_t FOCUS_HOLD_OFFSET = 1000;

    CLayout();
    ~CLayout() override;
    CLayout(const CLayout&) = delete;
    CLayout& operator=(const CLayout&) = delete;

    static const plat::DispatchTable<CLayout>& dispatchTable();

    // Texts (the id 0xFFFF is taken by the article number).
    bool AddText(std::int32_t i_textId, TextArg i_text);
    // An empty text or exactly six digits.
    bool AddArticleNo(TextArg i_number);
    void ClearAll();
    void ClearTextMap();
    void ClearDialogMap();
    void ClearFontMap();

    // Dialogs, pages, widgets and softkeys. A dialog stays open, owned here,
    // until the next AddDialog or Compile writes it into the dialog map. The
    // widget type also selects the width of fields and lists; types 37 and 49
    // take their shortcut number from the low byte of i_extra; an ENTER
    // order of 1000 or more also sets the leaf's hold flag. Every refusal
    // leaves the open dialog as it was.
    bool AddDialog(std::int32_t i_dialogId, std::int32_t i_adgetId);
    bool AddPage();
    bool AddWidget(std::int32_t i_type, std::int32_t i_adgetId, std::int32_t i_textId, std::int16_t i_extra,
                   std::int16_t i_x, std::int16_t i_y, std::int16_t i_focusCursor, std::int16_t i_focusEnter);
    bool addSoftkey(std::int16_t i_position, std::int32_t i_softkeyId, std::int32_t i_textId);

    // Compiling: 0 on success, 1 on failure. Without a file name the package
    // is only built in memory.
    std::int32_t Compile(TextArg i_outputFileName);
    bool WriteLayoutPackage(TextArg i_fileName);
    // The compiled "UILAYOUT" package, still owned by the layout; none and 0
    // before the first successful compile.
    void getPackage(const std::uint8_t*& o_pBuffer, std::uint32_t& o_size) const;

    // Fonts and the font-character file.
    bool AddFont(TextArg i_fileName);
    // AddFont of a font file's bytes held in memory (a font drawn in code).
    bool addFontImage(const std::uint8_t* i_pImage, std::size_t i_length);
    bool AddFIFCharacters(TextArg i_text);
    bool WriteFIFFile(TextArg i_fileName);
    void ClearFIFCharacters();

    // Right-to-left texts.
    std::u16string GetDisplayFormat(TextArg i_text);
    bool ConvertText(std::u16string* io_pText);

    // Export tables.
    void ClearExport(std::int16_t i_tableId);
    bool Export(std::int16_t i_tableId, std::int16_t i_row, std::int16_t i_column, TextArg i_value);
    bool WriteExport(std::int16_t i_tableId, TextArg i_fileName);
    bool ReadExport(std::int16_t i_tableId, TextArg i_fileName);
    bool Import(std::int16_t i_tableId, std::int16_t i_row, std::int16_t i_column, std::u16string* o_pValue);

    // The text stored under an id as it will be compiled, or none.
    const std::u16string* findText(std::uint16_t i_textId) const;
    // The serialised widget tree of a closed dialog, or none.
    const ByteBufferC* findDialog(std::uint16_t i_dialogId) const { return m_dialogMap.find(i_dialogId); }
    std::size_t getNumDialogs() const { return m_dialogMap.size(); }
    bool hasOpenDialog() const { return m_pCurrentDialog != nullptr; }
    std::size_t getNumFonts() const { return m_fontMap.size(); }
    bool hasOpenFont() const { return m_pCurrentFont != nullptr; }

    // The characters of every text added, ascending, shared by all layouts
    // of the process.
    static const std::vector<char16_t>& getFifCharacters() { return s_fifCharacters; }

    // Index of the first occurrence of the sequence in the buffer, or -1
    // (also when either is empty or the sequence is the longer).
    static int findSequence(std::u16string_view i_buffer, std::u16string_view i_sequence);

    static void shapeArabic(std::u16string& io_text);
    static void reorderBidi(std::u16string& io_text);
    static void fixPlaceholderOrder(std::u16string& io_text);

private:
    using ExportCellT = std::optional<std::u16string>;
    using ExportRowT = std::vector<ExportCellT>;
    using ExportTableT = std::vector<ExportRowT>;

    bool addText(std::int32_t i_textId, std::u16string_view i_text);
    static void addFifCharacters(std::u16string_view i_text);

    int closeDialog();
    void discardDialog();
    // Writes the tree in the instrument's byte order into a new malloc
    // block; 1 and no block when there is no tree or it cannot be written.
    static int serializeDialog(const DialogWdgC* i_pDialog, MallocBufferT& o_pBuffer, std::uint32_t& o_length);
    int closeFont();
    int serializeFont(MallocBufferT& o_pBuffer, std::uint32_t& o_length) const;

    int compileDialogs();
    int compileTexts();
    int compileFonts();
    int compileLayout();
    // Builds one package of the given items into a new malloc block; 1 and
    // no block when the writer refuses the items.
    static int buildPackage(const char* i_pType, const char* i_pName, bool i_sorted,
                            const std::vector<PackageItem>& i_items, MallocBufferT& o_pBuffer,
                            std::uint32_t& o_size);

    bool isCellIndexInvalid(int i_tableId, int i_row, int i_column, std::size_t i_valueLength) const;
    const ExportCellT* findCell(int i_tableId, int i_row, int i_column) const;
    void writeExportTable(const ExportTableT* i_pTable, std::u16string& io_out) const;
    void readExportTable(int i_tableId, std::u16string_view i_text);

    // Export-table limits.
    const int m_maxExportTables = 10;
    const int m_maxExportColumns = 20;
    const int m_maxExportRows = 10000;
    const int m_maxCellLength = 100;

    IdMapC<ByteBufferC> m_fontMap;
    IdMapC<std::u16string> m_textMap;
    IdMapC<ByteBufferC> m_dialogMap;

    std::uint16_t m_currentFontId = 0;

    // The open dialog: the tree is owned here until it is closed; page and
    // softkey bar point into it.
    int m_currentDialogId = 0;
    std::unique_ptr<DialogWdgC> m_pCurrentDialog;
    PageWdgC* m_pCurrentPage = nullptr;
    SoftkeysWdgC* m_pCurrentSoftkeys = nullptr;

    // The open font, from the MMI's font pool; serialised when it is closed.
    std::unique_ptr<LFontC> m_pCurrentFont;

    FifWriterC m_fifWriter;

    std::vector<ExportTableT> m_exportTables;

    MallocBufferT m_pDialogsPackage;
    std::uint32_t m_dialogsSize = 0;
    MallocBufferT m_pTextsPackage;
    std::uint32_t m_textsSize = 0;
    MallocBufferT m_pFontsPackage;
    std::uint32_t m_fontsSize = 0;
    MallocBufferT m_pLayoutPackage;
    std::uint32_t m_layoutSize = 0;

    static std::vector<char16_t> s_fifCharacters;
};

} // namespace ostrel
