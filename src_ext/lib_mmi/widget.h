// The widget tree of a dialog: one DialogWdgC holds up to four pages, each
// page up to 30 leaves (fields, texts, buttons, symbols, the softkey bar).
//
// Widgets are views read from the UI package; each is bound by its adget id
// to the adget behind it. The tree decides which page is shown, which leaf
// has the focus and how the keys move them, and in which order and mode the
// leaves are drawn. Handler chain through a dialog:
//   dialog widget -> dialog adget -> current page -> focused leaf -> leaf adget
// so the focused field's adget sees a key first and the dialog widget last.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib_mmi/adget.h"
#include "lib_mmi/bitmap.h"
#include "lib_mmi/evthdlr.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/memmng.h"
#include "lib_mmi/wstring.h"

class LeafAdgC;
class LeafWdgC;
class PageWdgC;
class UIIStreamC;
class UIOStreamC;

class MmiConstC {
public:
    static constexpr std::int16_t MAXNR_PAGE_PER_DLG = 4;
    static constexpr std::int16_t MAXNR_LEAF_PER_PAGE = 30;

    MmiConstC() = delete;
};

class WidgetC : public EventHandlerC {
public:
    using TypeT = std::int32_t;

    // Widget type ids, 16-bit in the layout stream. Ids not listed here
    // create nothing.
    static constexpr TypeT WDG_INVALID = 1;
    static constexpr TypeT WDG_NOT_SET = 2;
    static constexpr TypeT WDG_DIALOG = 3;
    static constexpr TypeT WDG_PAGE = 4;
    static constexpr TypeT WDG_STRING = 6;
    static constexpr TypeT WDG_TIME = 7;
    static constexpr TypeT WDG_DATE = 8;
    static constexpr TypeT WDG_TEXT = 9;
    static constexpr TypeT WDG_BUTTON = 10;
    static constexpr TypeT WDG_SELECTION = 11;
    static constexpr TypeT WDG_ANGLE = 12;
    static constexpr TypeT WDG_ANGLE_DIFFERENCE = 13;
    static constexpr TypeT WDG_DISTANCE = 14;
    static constexpr TypeT WDG_COORDINATE = 15;
    static constexpr TypeT WDG_POINTNO = 16;
    static constexpr TypeT WDG_LEVEL = 17;
    static constexpr TypeT WDG_MAIN_GRAPHIC = 18;
    static constexpr TypeT WDG_SHIFT_STATE = 24;
    static constexpr TypeT WDG_EDM_STATE = 25;
    static constexpr TypeT WDG_CHARINPUT_STATE = 26;
    static constexpr TypeT WDG_TFACE_STATE = 27;
    static constexpr TypeT WDG_BATTERY_STATE = 28;
    static constexpr TypeT WDG_MOREPG_STATE = 29;
    static constexpr TypeT WDG_PROGRESSBAR = 30;
    static constexpr TypeT WDG_ANGLECOUNT_STATE = 31;
    static constexpr TypeT WDG_NUMERIC = 32;
    static constexpr TypeT WDG_BUSY_STATE = 33;
    static constexpr TypeT WDG_TITLE = 34;
    static constexpr TypeT WDG_LENGTH_DIFFERENCE = 35;
    static constexpr TypeT WDG_HEIGHT_PARAMETER = 36;
    static constexpr TypeT WDG_AUTONUM_BUTTON = 37;
    static constexpr TypeT WDG_COMPENSATOR_STATE = 38;
    static constexpr TypeT WDG_VANGLE_STATE = 39;
    // Made only by the layout compiler; the instrument's factory ends a page
    // at it.
    static constexpr TypeT WDG_ATR_STATE = 40;
    static constexpr TypeT WDG_LSRPT_STATE = 41;
    static constexpr TypeT WDG_SOFTKEY = 42;
    static constexpr TypeT WDG_SD_SYMB = 43;
    static constexpr TypeT WDG_HD_SYMB = 44;
    static constexpr TypeT WDG_DH_SYMB = 45;
    static constexpr TypeT WDG_SET_OUT_POS = 46;
    static constexpr TypeT WDG_REFLECTOR_POS = 47;
    static constexpr TypeT WDG_OFFSET_STATE = 48;
    static constexpr TypeT WDG_AUTONUM_TEXT = 49;
    // Names the package font that the leaves after it on its page are drawn
    // in (FontWdgC); draws nothing itself.
    static constexpr TypeT WDG_FONT = 50;
    static constexpr TypeT WDG_POLYBOX = 52;

    // Every widget of an open dialog's tree lives in this pool.
    static constexpr std::uint16_t NOF_POOL_CHUNKS = 250;

    explicit WidgetC(TypeT i_type);
    // Releases the adget if it still points at this widget.
    virtual ~WidgetC();
    WidgetC(const WidgetC&) = delete;
    WidgetC& operator=(const WidgetC&) = delete;

    virtual bool isPoolObject() const;
    // Writes the widget's record (and, for dialogs and pages, its children)
    // in the layout stream format; false when the stream refused a value or
    // the widget cannot be written.
    virtual bool write(UIOStreamC& io_stream) const;
    bool isValid() const override;
    // Reads the widget's record and binds the adget it names; false when the
    // record is not this widget's or ends early.
    virtual bool read(UIIStreamC& io_stream);

    TypeT getType() const { return m_type; }
    AdgetC* getAdget() const { return m_pAdg; }
    // Binds the adget (or none), which then follows this widget in the
    // handler chain. An adget that serves another widget type is refused:
    // false, and the widget keeps no adget.
    bool setAdget(AdgetC* i_pAdg);
    AdgetC::IdT getAdgId() const { return m_adgId; }
    void setAdgId(AdgetC::IdT i_adgId) { m_adgId = i_adgId; }
    const PointC& getPosition() const { return m_pos; }
    void setPosition(std::int16_t i_x, std::int16_t i_y) { m_pos = PointC(i_x, i_y); }
    void setPosition(const PointC& i_rPos) { m_pos = i_rPos; }

    // The adget that stands in when the id a record names is not
    // registered: the default adget of the widget type, else the
    // placeholder. io_adgId becomes the id actually used.
    static AdgetC* getDefaultAdget(AdgetC::IdT& io_adgId, TypeT i_type);
    // The default adget id of a widget type.
    static AdgetC::IdT getDefaultAdgId(TypeT i_type);

    static void* operator new(std::size_t i_size) noexcept;
    static void operator delete(void* i_ptr) noexcept;
    static void* operator new[](std::size_t) = delete;
    static void operator delete[](void*) = delete;

    static ClassPoolC s_pool;

protected:
    TypeT m_type;
    AdgetC* m_pAdg;
    AdgetC::IdT m_adgId;
    PointC m_pos;
};

class LeafWdgC : public WidgetC {
public:
    using FocusKindT = std::int32_t;
    static constexpr FocusKindT FOCUS_ENTER = 0;
    static constexpr FocusKindT FOCUS_CURSOR = 1;
    // Focus number of a leaf that takes part in neither order.
    static constexpr std::uint8_t FOCUS_NONE = 255;

    LeafWdgC(TypeT i_type, std::int16_t i_value);
    ~LeafWdgC() override;

    // Draws the adget's display string when it changed, or at every pass
    // while the leaf has the focus; then the draw goes on to the adget.
    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    bool write(UIOStreamC& io_stream) const override;
    bool isValid() const override;
    bool read(UIIStreamC& io_stream) override;
    // Forgets the text drawn last, so that the next draw pass draws.
    virtual void resetString();
    // The adget's display string for this leaf, or none without adget.
    virtual const WStringC* getString();
    // The shortcut number of a numbered text or button; -1 for every other
    // leaf. The page finds shortcuts by it.
    virtual std::int16_t getAutoNum() const { return -1; }

    bool hasFocus() const { return m_bFocus; }
    void setFocus(bool i_bFocus);
    // Signed: 1..127 take part in the order, 0 and 128..255 do not.
    std::int8_t getFocusOrder(FocusKindT i_kind) const;
    void setEnterNo(std::uint8_t i_enterNo) { m_enterNo = i_enterNo; }
    void setCursorNo(std::uint8_t i_cursorNo) { m_cursorNo = i_cursorNo; }
    bool isHoldFocus() const { return m_bHoldFocus; }
    void setHoldFocus(bool i_bHold) { m_bHoldFocus = i_bHold; }
    std::int16_t getValue() const { return m_value; }
    void setValue(std::int16_t i_value) { m_value = i_value; }

    // The bound adget as the leaf adget it is (every adget of a leaf type
    // is one); none without adget.
    LeafAdgC* getLeafAdget() const;

    // The package font the leaf is drawn in; NO_FONT: the one the display
    // context chooses. Its page sets it from the page's font leaf.
    static constexpr std::uint16_t NO_FONT = 0xFFFF;
    std::uint16_t getFontId() const { return m_fontId; }
    void setFontId(std::uint16_t i_fontId) { m_fontId = i_fontId; }
    // draw with the leaf's font selected in the display context; a font
    // that the package does not hold leaves the context's choice.
    void drawInFont(DisplayContextC* i_pDC, CommandC*& io_rpCmd);

protected:
    // The adget takes this leaf as its widget.
    void attachToAdget();

    WStringC m_string;
    bool m_bFocus;
    bool m_bHoldFocus;
    std::uint8_t m_enterNo;
    std::uint8_t m_cursorNo;
    std::int16_t m_value;
    std::uint16_t m_fontId = NO_FONT;
};

// The view state of a dialog kept while its view does not exist: the current
// page, and the focus and softkey level of each page.
class DialogWdgMementoC {
public:
    static constexpr std::uint16_t NOF_POOL_CHUNKS = 4;
    // Characters of the longest text form: "*1", page count, current page,
    // two per page.
    static constexpr std::size_t MAX_TEXT_LEN = 4 + 2 * MmiConstC::MAXNR_PAGE_PER_DLG;

    struct StateS {
        bool valid;
        std::int16_t nrPages;
        std::int16_t currentPage;
        std::int16_t focus[MmiConstC::MAXNR_PAGE_PER_DLG];
        std::int16_t skLevel[MmiConstC::MAXNR_PAGE_PER_DLG];
    };

    DialogWdgMementoC();
    explicit DialogWdgMementoC(const StateS& i_rState);
    virtual ~DialogWdgMementoC() = default;

    virtual bool isPoolObject() const;
    virtual bool isValid() const { return m_state.valid; }

    // Writes the text form into o_pBuf without a terminator (at most
    // MAX_TEXT_LEN characters). False when a page's focus cannot be
    // written, when there are more than four pages or when the buffer is
    // too small; what was written until then stays.
    bool toString(char* o_pBuf, std::size_t i_bufSize, std::size_t& o_rLen) const;
    // Reads the text form; the text ends at its terminator.
    bool fromString(const char* i_pText);

    const StateS& getState() const { return m_state; }

    static void* operator new(std::size_t i_size) noexcept;
    static void operator delete(void* i_ptr) noexcept;
    static void* operator new[](std::size_t) = delete;
    static void operator delete[](void*) = delete;

    static ClassPoolC s_pool;

private:
    friend class DialogWdgC;

    StateS m_state;
};

class PageWdgC : public WidgetC {
public:
    // For layouts built in code; a page read from a package comes from the
    // widget factory.
    PageWdgC();
    // Deletes the leaves, the last first.
    ~PageWdgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    // Clears and repaints everything after the display was invalidated;
    // draws the focused leaf last.
    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    bool write(UIOStreamC& io_stream) const override;
    bool isValid() const override;
    // The record, then leaves up to the first value that is not a leaf;
    // the first leaf in ENTER order gets the focus.
    bool read(UIIStreamC& io_stream) override;

    // False for none or when the page is full; the caller keeps the leaf.
    // A leaf after a font leaf takes its font, except the softkey bar,
    // whose row belongs to the display rather than to the page.
    bool addLeaf(LeafWdgC* i_pLeaf);
    std::int16_t getNrLeafs() const { return m_nrLeafs; }
    LeafWdgC* getLeaf(std::int16_t i_leafNo) const;
    bool indexOfLeaf(const LeafWdgC* i_pLeaf, std::int16_t& o_index) const;
    bool findLeafByAdgId(AdgetC::IdT i_id, std::int16_t& o_index) const;

    LeafWdgC* getFocusLeaf() const;
    std::int16_t getFocusIndex() const { return m_focus; }
    // i_index: a leaf index, or -1 for no focus.
    void setFocus(std::int16_t i_index);
    // Steps the focus through the order of the kind, wrapping around; 0
    // steps focuses the first leaf. Returns the focus leaf afterwards.
    LeafWdgC* moveFocus(LeafWdgC::FocusKindT i_kind, int i_steps);

    // The first softkey bar of the page, or none.
    LeafWdgC* getSoftkeyWdg() const;
    bool findAutoNumText(int i_number, LeafWdgC*& o_rpWdg) const;
    // Also focuses the button it finds.
    bool findAutoNumButton(int i_number, LeafWdgC*& o_rpWdg);

    void setPrefixPending(bool i_bPrefix) { m_bPrefix = i_bPrefix; }
    // The key the page handled last.
    KeyEvtC::CodeT getLastKey() const { return m_lastKey; }

    static const char* getClassName() { return "PageWdgC"; }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    // F1..F4 go to the softkey bars of the page.
    void handleFunctionKey(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    // A shortcut chose this leaf: its command, else a NopCmdC.
    void chooseShortcut(LeafWdgC* i_pWdg, CommandC*& io_rpCmd);
    void stepUpDown(int i_steps);
    void stepLeftRight(int i_steps);
    // Index of the leaf with the next focus number after i_from in the
    // direction; -1 when none. o_rNumber is the number found.
    std::int16_t findNextFocus(LeafWdgC::FocusKindT i_kind, int i_from, bool i_bForward,
                               int& o_rNumber) const;
    bool isFocusCandidate(const LeafWdgC* i_pLeaf, LeafWdgC::FocusKindT i_kind, int& o_rNumber) const;

    LeafWdgC* m_leaf[MmiConstC::MAXNR_LEAF_PER_PAGE];
    std::int16_t m_focus;
    std::int16_t m_nrLeafs;
    bool m_bPrefix;
    KeyEvtC::CodeT m_lastKey;
    // The font of the last font leaf added.
    std::uint16_t m_fontId = LeafWdgC::NO_FONT;
};

class DialogWdgC : public WidgetC {
public:
    // For layouts built in code; a dialog read from a package comes from
    // the widget factory.
    DialogWdgC();
    // Deletes the pages, the last first.
    ~DialogWdgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    bool write(UIOStreamC& io_stream) const override;
    bool isValid() const override;
    // The record, then pages while there are any; the dialog then hands
    // itself to its adget and focuses the first leaf of its first page.
    bool read(UIIStreamC& io_stream) override;

    // False for none or when four pages exist; the caller keeps the page.
    bool addPage(PageWdgC* i_pPage);
    std::int16_t getNrPages() const { return m_nrPages; }
    std::int16_t getCurrentPageNo() const { return m_currentPage; }
    PageWdgC* getCurrentPage() const;
    PageWdgC* getPage(std::int16_t i_pageNo) const;
    bool setCurrentPage(std::int16_t i_pageNo);
    void nextPage();
    void prevPage();
    void reset();

    // Shows the first page that holds the leaf and focuses it there.
    bool focusLeaf(LeafWdgC* i_pLeaf);
    bool setFocusByAdgId(AdgetC::IdT i_adgId);

    // A new memento of the view state, or none when its pool is empty.
    DialogWdgMementoC* createMemento() const;
    // Brings the view state back when the memento fits this dialog; a
    // memento that does not fit changes nothing.
    void restore(const DialogWdgMementoC* i_pMemento);

    void setPrefixPending(bool i_bPrefix);

    static const char* getClassName() { return "DialogWdgC"; }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleDigit(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    // Who follows the dialog in the chain: its adget, else the widget.
    EventHandlerC* chainHead();
    bool restoreFits(const DialogWdgMementoC& i_rMemento) const;

    PageWdgC* m_page[MmiConstC::MAXNR_PAGE_PER_DLG];
    std::int16_t m_currentPage;
    std::int16_t m_nrPages;
    bool m_bPrefix;
};
