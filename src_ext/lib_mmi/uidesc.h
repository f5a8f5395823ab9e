// The UI description: one master package whose entries 1, 2 and 3 are the
// dialog layouts, the texts and the fonts, each a package of its own.
//
// Nothing is copied: lookups hand out pointers into the buffer given to load,
// which its owner (the host's document) keeps alive and unchanged until the
// next load. A buffer that fails the package checks leaves the description
// empty, so every lookup then finds nothing.
#pragma once

#include <cstdint>

#include "lib_mmi/package.h"

class FontC;

class UIDescriptionC {
public:
    using TxtIdT = std::uint16_t;
    using FontIdT = std::uint16_t;

    static constexpr std::uint16_t ENTRY_LAYOUTS = 1;
    static constexpr std::uint16_t ENTRY_TEXTS = 2;
    static constexpr std::uint16_t ENTRY_FONTS = 3;
    // Callers that hold a text id use this for "no text".
    static constexpr TxtIdT NO_TXT = 0xFFFF;
    static constexpr FontIdT NO_FONT = 0xFFFF;
    static constexpr int MAX_PACKAGE_FONTS = 3;

    // A text or dialog id asked for and not found in the loaded package, or
    // a field of a dialog's layout that no adget of the program takes. The
    // run-time goes on as before (a placeholder text, no dialog, an unbound
    // field); the record is for the tests and drivers that load a complete
    // package, where any miss is a program and its UI set disagreeing.
    enum MissKindT : std::uint8_t { MISS_TEXT, MISS_DIALOG, MISS_FIELD };
    struct MissT {
        MissKindT kind;
        std::uint16_t id;
    };
    static constexpr int MAX_MISSES = 64;

    constexpr UIDescriptionC() = default;
    UIDescriptionC(const UIDescriptionC&) = delete;
    UIDescriptionC& operator=(const UIDescriptionC&) = delete;

    void load(const std::uint8_t* i_pBuf, std::uint32_t i_bufLen);
    bool isValid() const;

    bool getDialog(std::uint16_t i_dlgId, const std::uint8_t*& o_pData, std::uint16_t& o_length) const;
    // The text's big-endian 16-bit code units up to and including the zero
    // unit, or null when the id is absent. Handed out as bytes: a package
    // keeps entries on even offsets only by convention, so the units may be
    // unaligned in memory.
    const std::uint8_t* getTxt(TxtIdT i_id) const;
    // For a text that is optional on purpose: the answer without a miss.
    bool hasTxt(TxtIdT i_id) const;

    // The distinct misses since the last load or reset, oldest first; beyond
    // MAX_MISSES only their count is kept.
    int getNumMisses() const { return m_nofMisses; }
    MissT getMiss(int i_index) const { return m_misses[i_index]; }
    int getNumMissesLost() const { return m_nofMissesLost; }
    void resetMisses();
    // For the widget factory, which finds the unbound fields.
    void recordMiss(MissKindT i_kind, std::uint16_t i_id) const;

    int getNumFonts() const;
    FontIdT getFontId(int i_index) const;
    bool getFont(FontIdT i_fontId, const std::uint8_t*& o_pData, std::uint16_t& o_length) const;
    bool getBuiltInFont(FontIdT i_fontId, FontC*& o_pFont) const;

    // Hook for the font unit: the one built-in font registers itself here at
    // start-up, so that the description can offer it by its id.
    static void setBuiltInFont(FontC* i_pFont, FontIdT i_fontId);

private:
    bool attachSubPackage(std::uint16_t i_entryId, PackageC& io_package);
    bool textsAreTerminated() const;
    void clear();

    const std::uint8_t* m_pUiBuf = nullptr;
    std::uint32_t m_uiBufLen = 0;
    PackageC m_master;
    PackageC m_layouts;
    PackageC m_texts;
    PackageC m_fonts;
    mutable MissT m_misses[MAX_MISSES] = {};
    mutable int m_nofMisses = 0;
    mutable int m_nofMissesLost = 0;

    static FontC* s_pBuiltInFont;
    static FontIdT s_builtInFontId;
};
