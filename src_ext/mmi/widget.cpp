/*
 * Builds, draws and drives a widget tree: a dialog owns pages, a page owns leaves, and a leaf
 * shows the text of the adget bound to it. The tree is read from a layout stream, and adgets are
 * looked up by id in the MMI's registry. Control follows a successor chain from the dialog over
 * its adget to the current page, its focused leaf and that leaf's adget, so a change of page or
 * focus must relink it. Handlers answer through a command reference: null means not answered yet,
 * a NopCmdC marks a key as used up. Widgets and dialog mementos take their memory from two static
 * pools.
 */
#include "lib_mmi/widget.h"

#include "lib_mmi/editori.h"

#include <cstdlib>

#include "lib_mmi/acntwdg.h"
#include "lib_mmi/adget.h"
#include "lib_mmi/batrywdg.h"
#include "lib_mmi/btnwdg.h"
#include "lib_mmi/busywdg.h"
#include "lib_mmi/charwdg.h"
#include "lib_mmi/command.h"
#include "lib_mmi/compwdg.h"
#include "lib_mmi/datewdg.h"
#include "lib_mmi/dhwdg.h"
#include "lib_mmi/edcmd.h"
#include "lib_mmi/edmwdg.h"
#include "lib_mmi/event.h"
#include "lib_mmi/evtque.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/fldwdg.h"
#include "lib_mmi/fontwdg.h"
#include "lib_mmi/graphwdg.h"
#include "lib_mmi/hdwdg.h"
#include "lib_mmi/htpwdg.h"
#include "lib_mmi/lendwdg.h"
#include "lib_mmi/lsrptwdg.h"
#include "lib_mmi/lvlwdg.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/morepwdg.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/numwdg.h"
#include "lib_mmi/offsetwdg.h"
#include "lib_mmi/pbarwdg.h"
#include "lib_mmi/polywdg.h"
#include "lib_mmi/reposwdg.h"
#include "lib_mmi/sdwdg.h"
#include "lib_mmi/shiftwdg.h"
#include "lib_mmi/skwdg.h"
#include "lib_mmi/slistwdg.h"
#include "lib_mmi/soposwdg.h"
#include "lib_mmi/strwdg.h"
#include "lib_mmi/textwdg.h"
#include "lib_mmi/tfacewdg.h"
#include "lib_mmi/timewdg.h"
#include "lib_mmi/titlewdg.h"
#include "lib_mmi/uistream.h"
#include "lib_mmi/vanglwdg.h"
#include "lib_mmi/wdgfact.h"
#include "lib_mmi/zorvandc.h"
#include "plat/debug.h"

namespace {

// Every widget class that the factory makes is listed here.
constexpr std::uint32_t WDG_CHUNK_SIZE =
    largestSizeOf<DialogWdgC, PageWdgC, LeafWdgC, AngleWdgC, AngleDifferenceWdgC, DistanceWdgC, CoordinateWdgC,
                  PointNoWdgC, StringWdgC, NumericWdgC, TimeWdgC, DateWdgC, HeightParameterWdgC,
                  LengthDifferenceWdgC, SoftkeysWdgC, ReflectorPosWdgC, SetOutPosWdgC, PolyWdgC, LevelWdgC,
                  MainGraphicWdgC, ShiftStateWdgC, EdmStateWdgC, CharInputStateWdgC, TFaceStateWdgC,
                  BatteryStateWdgC, MorePgStateWdgC, AngleCountStateWdgC, BusyStateWdgC, CompensatorStateWdgC,
                  VAngleStateWdgC, LsrPtStateWdgC, SdSymbWdgC, HdSymbWdgC, DhSymbWdgC, OffsetStateWdgC, TextWdgC,
                  AutoNumTextWdgC, ButtonWdgC, AutoNumButtonWdgC, SelectionListWdgC, TitleWdgC, ProgressBarWdgC,
                  FontWdgC>();
static_assert(WDG_CHUNK_SIZE >= sizeof(PageWdgC), "a chunk of the widget pool holds a page with its leaf table");

// Raw storage for widgets of differing classes, so it is aligned for the strictest standard type
// rather than for one class.
alignas(std::max_align_t) unsigned char s_aucWidgetChunks[MemoryManagerC::storageSize(
    WDG_CHUNK_SIZE, WidgetC::NOF_POOL_CHUNKS)];

alignas(std::max_align_t) unsigned char s_aucMementoChunks[MemoryManagerC::storageSize(
    sizeof(DialogWdgMementoC), DialogWdgMementoC::NOF_POOL_CHUNKS)];

// A new dialog, a new page or a field that went away: the next draw pass
// clears the image and paints the page whole.
void invalidateDisplay()
{
    // Without a display context there is no image to clear, so the call does nothing.
    if (DisplayContextC* const pDC = MmiC::getDisplayContext()) {
        pDC->invalidate();
    }
}

// Whether a field is being edited: the focus keys then belong to the editor
// and the edited field is drawn by it rather than highlighted.
bool editorActive()
{
    return EditorIC::getEditor() != nullptr;
}

// Leaves out the auto-numbered buttons: stepUpDown skips over plain buttons only and may come to
// rest on a numbered one.
bool isButton(const LeafWdgC* i_pLeaf)
{
    return i_pLeaf != nullptr && i_pLeaf->getType() == WidgetC::WDG_BUTTON;
}

// Accepts both button kinds, which is where left and right may stop. A null leaf counts as no
// button, so the result of getFocusLeaf() can be passed in unchecked.
bool isAnyButton(const LeafWdgC* i_pLeaf)
{
    return i_pLeaf != nullptr &&
           (i_pLeaf->getType() == WidgetC::WDG_BUTTON || i_pLeaf->getType() == WidgetC::WDG_AUTONUM_BUTTON);
}

// Reads one byte of a record; a 0xFF byte is a value here, not the end.
bool readByte(UIIStreamC& io_stream, std::uint8_t& o_byte)
{
    return io_stream.read(&o_byte, 1) == 1;
}

} // namespace

// constinit has both pools set up before dynamic initialization starts, so a static object
// elsewhere that creates a widget finds the pool ready.
constinit ClassPoolC WidgetC::s_pool{"WidgetC", s_aucWidgetChunks, WDG_CHUNK_SIZE, WidgetC::NOF_POOL_CHUNKS};
constinit ClassPoolC DialogWdgMementoC::s_pool{"DialogWdgMementoC", s_aucMementoChunks, sizeof(DialogWdgMementoC),
                                               DialogWdgMementoC::NOF_POOL_CHUNKS};

// ---------------------------------------------------------------- WidgetC

WidgetC::WidgetC(TypeT i_type) : m_type(i_type), m_pAdg(nullptr), m_adgId(AdgetC::ADG_INVALID)
{
    QUARLO_ASSERT(m_type == i_type);
}

WidgetC::~WidgetC()
{
    // A field shown on several pages has one leaf per page; its adget points
    // at one of them, which alone may release it.
    if (m_pAdg != nullptr && m_pAdg->getWidget() == this) {
        // The qualified call runs the AdgetC version itself, bypassing an override in the adget's
        // own class.
        m_pAdg->AdgetC::setWidget(nullptr);
    }
}

bool WidgetC::isPoolObject() const
{
    return s_pool.isInUse(this);
}

bool WidgetC::isValid() const
{
    return m_type != WDG_INVALID && m_pos.getX() >= 0 && m_pos.getY() >= 0;
}

// Binds the adget and makes it this widget's successor. Null unbinds and counts as success; an
// adget of another type is refused with false and leaves the widget without one. The way back from
// adget to widget is not set here: attachToAdget, LeafWdgC::setFocus and DialogWdgC::read do that.
bool WidgetC::setAdget(AdgetC* i_pAdg)
{
    // The adget left behind must not point at a widget that no longer
    // leads to it.
    if (m_pAdg != nullptr && m_pAdg != i_pAdg) {
        // The successor is cleared only if it still is the old adget; a link set to some other
        // handler stays.
        if (getSuccessor() == m_pAdg) {
            setSuccessor(nullptr);
        }
        if (m_pAdg->getWidget() == this) {
            m_pAdg->AdgetC::setWidget(nullptr);
        }
    }
    if (i_pAdg != nullptr) {
        TypeT wdgType = m_type;
        // A numbered button may use the adget of a plain button, so its type is mapped before the
        // comparison below. Only this one pair is treated as equal.
        if (wdgType == WDG_AUTONUM_BUTTON && i_pAdg->getWidgetType() == WDG_BUTTON) {
            wdgType = WDG_BUTTON;
        }
        // Binding an adget of another kind (a layout naming the wrong id)
        // would let the tree treat it as what it is not.
        if (!QUARLO_ASSERT(i_pAdg->getWidgetType() == wdgType)) {
            m_pAdg = nullptr;
            return false;
        }
        setSuccessor(i_pAdg);
    }
    m_pAdg = i_pAdg;
    return true;
}

AdgetC::IdT WidgetC::getDefaultAdgId(TypeT i_type)
{
    switch (i_type) {
    case WDG_STRING: return 10;
    case WDG_TIME: return 16;
    case WDG_DATE: return 15;
    case WDG_BUTTON:
    case WDG_AUTONUM_BUTTON: return 8;
    case WDG_SELECTION: return 9;
    case WDG_ANGLE: return 4;
    case WDG_ANGLE_DIFFERENCE: return 5;
    case WDG_DISTANCE: return 6;
    case WDG_COORDINATE: return 12;
    case WDG_POINTNO: return 7;
    case WDG_PROGRESSBAR: return 11;
    case WDG_NUMERIC: return 13;
    case WDG_LENGTH_DIFFERENCE: return 17;
    case WDG_HEIGHT_PARAMETER: return 18;
    case WDG_SOFTKEY: return 19;
    case WDG_SET_OUT_POS: return 20;
    case WDG_REFLECTOR_POS: return 21;
    case WDG_AUTONUM_TEXT: return 22;
    case WDG_POLYBOX: return 23;
    default: return AdgetC::ADG_NOT_SET;
    }
}

AdgetC* WidgetC::getDefaultAdget(AdgetC::IdT& io_adgId, TypeT i_type)
{
    const AdgetC::IdT defaultId = getDefaultAdgId(i_type);
    if (AdgetC* const pAdg = MmiC::s_registry.lookUpAdg(defaultId)) {
        io_adgId = defaultId;
        return pAdg;
    }
    AdgetC* const pNotSet = MmiC::s_registry.lookUpAdg(AdgetC::ADG_NOT_SET);
    if (pNotSet != nullptr) {
        io_adgId = AdgetC::ADG_NOT_SET;
        // The placeholder takes the type of the widget it stands in for, so
        // that binding it passes the widget's type check.
        if (NotSetAdgC* const pPlaceholder = dynamic_cast<NotSetAdgC*>(pNotSet)) {
            pPlaceholder->setWdgType(i_type);
        }
    }
    return pNotSet;
}

// Reads four big-endian 16-bit values in the order type, adget id, x, y, the same order that
// write() puts out. The type in the stream must match the type this object was built with,
// otherwise the read stops before the adget is touched.
bool WidgetC::read(UIIStreamC& io_stream)
{
    std::int16_t wdgType = 0;
    std::int16_t adgId = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
    if (!io_stream.readShortBe(wdgType) || !QUARLO_ASSERT(m_type == wdgType) ||
        !io_stream.readShortBe(adgId)) {
        return false;
    }
    QUARLO_ASSERT(AdgetC::ADG_INVALID != adgId);
    // ADG_UNUSED marks a widget that has no adget on purpose, so no lookup takes place and no miss
    // is recorded.
    if (adgId == AdgetC::ADG_UNUSED) {
        setAdget(nullptr);
    } else {
        AdgetC* pAdg = MmiC::s_registry.lookUpAdg(adgId);
        if (pAdg == nullptr) {
            // Keeps the id from the layout, because getDefaultAdget overwrites adgId and the
            // recorded miss has to name the id that was asked for.
            const AdgetC::IdT layoutId = adgId;
            pAdg = getDefaultAdget(adgId, m_type);
            // A status widget falls back on its default adget; any other
            // field is left to the placeholder and shows nothing.
            if (pAdg == nullptr || adgId == AdgetC::ADG_NOT_SET) {
                MmiC::s_uiDesc.recordMiss(UIDescriptionC::MISS_FIELD, static_cast<std::uint16_t>(layoutId));
            }
        }
        if (QUARLO_ASSERT(NULL != pAdg) && setAdget(pAdg)) {
            QUARLO_ASSERT(pAdg->getId () == adgId);
        }
    }
    // Stores the id after the fallback, so a later write() puts out the adget really used and not
    // the unknown id from the layout.
    setAdgId(adgId);
    if (!io_stream.readShortBe(x) || !io_stream.readShortBe(y)) {
        return false;
    }
    // The layout allows 0..65535; the values arrive as signed shorts.
    for (const int pos : {int{x}, int{y}}) {
        QUARLO_ASSERT(pos < 65536 && pos >= 0);
    }
    m_pos = PointC(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
    // Qualified on purpose: a derived isValid() would judge members that the derived read() has
    // not filled yet.
    QUARLO_ASSERT(true == WidgetC::isValid());
    return true;
}

bool WidgetC::write(UIOStreamC& io_stream) const
{
    const int x = m_pos.getX();
    const int y = m_pos.getY();
    if (!QUARLO_ASSERT(true == isValid()) || !QUARLO_ASSERT(x < 65536 && x >= 0) ||
        !QUARLO_ASSERT(y < 65536 && y >= 0)) {
        return false;
    }
    return io_stream.writeShort(static_cast<std::int16_t>(m_type)) && io_stream.writeShort(m_adgId) &&
           io_stream.writeShort(static_cast<std::int16_t>(x)) && io_stream.writeShort(static_cast<std::int16_t>(y));
}

// Serves the derived widget classes too, so i_size is the size of the class being created;
// WDG_CHUNK_SIZE is the largest of these. As the operator is noexcept, a null from the pool makes
// the new expression yield null without running a constructor.
void* WidgetC::operator new(std::size_t i_size) noexcept
{
    return s_pool.alloc(i_size);
}

void WidgetC::operator delete(void* i_ptr) noexcept
{
    s_pool.free(i_ptr);
}

// ---------------------------------------------------------------- LeafWdgC

LeafWdgC::LeafWdgC(TypeT i_type, std::int16_t i_value)
    : WidgetC(i_type), m_bFocus(false), m_bHoldFocus(false), m_enterNo(FOCUS_NONE), m_cursorNo(FOCUS_NONE),
      m_value(i_value)
{
}

LeafWdgC::~LeafWdgC() = default;

bool LeafWdgC::isValid() const
{
    return true;
}

LeafAdgC* LeafWdgC::getLeafAdget() const
{
    // setAdget binds only adgets of this leaf's own widget type, and every
    // adget of a leaf type derives from LeafAdgC.
    return static_cast<LeafAdgC*>(m_pAdg);
}

// Points the adget back at this leaf without moving the focus. An adget holds one widget at a
// time, so the leaf about to use it must claim it first, as handleFunctionKey does for a softkey
// bar.
void LeafWdgC::attachToAdget()
{
    if (m_pAdg != nullptr) {
        m_pAdg->AdgetC::setWidget(this);
    }
}

// Forgets the text last painted, so that the next draw() sees a non-empty text as changed and
// paints it again.
void LeafWdgC::resetString()
{
    m_string = WStringC();
}

// Asks the adget for the text on each call and keeps no copy. The result is null for a leaf
// without an adget, which draw() takes as nothing to paint.
const WStringC* LeafWdgC::getString()
{
    LeafAdgC* const pAdg = getLeafAdget();
    if (pAdg == nullptr) {
        return nullptr;
    }
    const WStringC* const pStr = pAdg->getString();
    QUARLO_ASSERT(NULL != pStr);
    return pStr;
}

void LeafWdgC::setFocus(bool i_bFocus)
{
    // Gaining or losing the focus changes how the text looks but not the text itself. Without the
    // reset, a leaf that lost the focus would compare equal in draw() and stay inverse on the
    // display.
    resetString();
    m_bFocus = i_bFocus;
    if (LeafAdgC* const pAdg = getLeafAdget()) {
        // The adget is linked in as successor again before it is told about the focus, so events
        // that reach this leaf can go on to it.
        setSuccessor(pAdg);
        pAdg->setWidget(i_bFocus, this);
    }
}

// Turns the stored byte into a signed number: 1..127 stay as they are, and 0xFF becomes -1.
// isFocusCandidate accepts numbers from 1 up, so bytes of 0x80 and above keep a leaf out of the
// focus order.
std::int8_t LeafWdgC::getFocusOrder(FocusKindT i_kind) const
{
    switch (i_kind) {
    case FOCUS_ENTER: return static_cast<std::int8_t>(m_enterNo);
    case FOCUS_CURSOR: return static_cast<std::int8_t>(m_cursorNo);
    default:
        QUARLO_ASSERT(false);
        return static_cast<std::int8_t>(FOCUS_NONE);
    }
}

// Paints the text only if it differs from the one last painted or if the leaf has the focus; a
// focused leaf is painted on each pass. An inactive adget ends the method at once, before the base
// class draw as well.
void LeafWdgC::draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd)
{
    const LeafAdgC* const pAdg = getLeafAdget();
    if (pAdg != nullptr && pAdg->isInactive()) {
        return;
    }
    const WStringC* const pText = getString();
    if (pText != nullptr && i_pDC != nullptr && (m_bFocus || *pText != m_string)) {
        // The copy is what the next pass compares with, so it is taken exactly when the text is
        // painted.
        m_string = *pText;
        // While an editor is open the focused field is painted in normal mode, as the editor then
        // shows the field its own way.
        const bool bInverse = m_bFocus && !editorActive();
        const std::int32_t oldMode =
            i_pDC->setDrawMode(bInverse ? DisplayContextC::DRAW_INVERSE : DisplayContextC::DRAW_COPY);
        const SizeC fontSize = i_pDC->getTextSize(m_string);
        i_pDC->drawText(m_pos, m_string, fontSize);
        // The display context is shared by the leaves, so the mode found on entry is put back;
        // otherwise the leaves drawn next would come out inverse too.
        i_pDC->setDrawMode(oldMode);
    }
    EventHandlerC::draw(i_pDC, io_rpCmd);
}

// Wraps draw() in a change of font and restores the previous font afterwards. With no font id, no
// context or an id that findFont does not know, the leaf is drawn in the font already selected.
void LeafWdgC::drawInFont(DisplayContextC* i_pDC, CommandC*& io_rpCmd)
{
    FontC* const pFont = i_pDC != nullptr && m_fontId != NO_FONT ? i_pDC->findFont(m_fontId) : nullptr;
    if (pFont == nullptr) {
        draw(i_pDC, io_rpCmd);
        return;
    }
    FontC* const pOld = i_pDC->selectFont(pFont);
    draw(i_pDC, io_rpCmd);
    i_pDC->selectFont(pOld);
}

// Takes three bytes after the base record: enter number, cursor number and hold flag. The members
// are set only after all three have arrived, so a short stream leaves the previous focus values in
// place.
bool LeafWdgC::read(UIIStreamC& io_stream)
{
    std::uint8_t enterNo = 0;
    std::uint8_t cursorNo = 0;
    std::uint8_t hold = 0;
    if (!WidgetC::read(io_stream) || !readByte(io_stream, enterNo) || !readByte(io_stream, cursorNo) ||
        !readByte(io_stream, hold)) {
        return false;
    }
    m_enterNo = enterNo;
    m_cursorNo = cursorNo;
    m_bHoldFocus = hold != 0;
    QUARLO_ASSERT(true == isValid());
    return true;
}

bool LeafWdgC::write(UIOStreamC& io_stream) const
{
    if (!WidgetC::write(io_stream)) {
        return false;
    }
    io_stream.put(m_enterNo);
    io_stream.put(m_cursorNo);
    io_stream.put(m_bHoldFocus ? 1 : 0);
    return true;
}

// ---------------------------------------------------------------- DialogWdgMementoC

DialogWdgMementoC::DialogWdgMementoC() : m_state{false, -1, 0, {-1, -1, -1, -1}, {0, 0, 0, 0}}
{
}

DialogWdgMementoC::DialogWdgMementoC(const StateS& i_rState) : m_state(i_rState)
{
}

bool DialogWdgMementoC::isPoolObject() const
{
    return s_pool.isInUse(this);
}

// Writes '*', '1', the page count and the current page, then focus and softkey level of each page,
// each as one character offset from '0'. Two pages with page 1 current, focus 3 at level 0 and
// focus -1 at level 2 give "*12130/2", where '/' is '0' - 1. No terminator is added; the length is
// in o_rLen.
bool DialogWdgMementoC::toString(char* o_pBuf, std::size_t i_bufSize, std::size_t& o_rLen) const
{
    // Counts up as characters are stored, so after a false return it holds the length of the part
    // already written.
    o_rLen = 0;
    const auto put = [&](int i_char) {
        if (o_rLen >= i_bufSize) {
            return false;
        }
        o_pBuf[o_rLen++] = static_cast<char>(i_char);
        return true;
    };
    if (o_pBuf == nullptr || !put('*') || !put('1') || !put('0' + m_state.nrPages) ||
        !put('0' + m_state.currentPage)) {
        return false;
    }
    // The focus and level arrays have room for MAXNR_PAGE_PER_DLG pages, so the loop is capped
    // there. A larger count still makes the method return false at the end.
    const int nrPages = m_state.nrPages < MmiConstC::MAXNR_PAGE_PER_DLG ? m_state.nrPages
                                                                        : MmiConstC::MAXNR_PAGE_PER_DLG;
    for (int i = 0; i < nrPages; ++i) {
        // Above 79 the digit would leave the printable range.
        if (m_state.focus[i] > 79) {
            return false;
        }
        if (!put('0' + m_state.focus[i]) || !put('0' + m_state.skLevel[i])) {
            return false;
        }
    }
    return m_state.nrPages <= MmiConstC::MAXNR_PAGE_PER_DLG;
}

// Reverses toString(). A wrong header or fewer than four characters is refused with the state
// untouched; a text that ends within the page entries is refused with the state already partly
// overwritten and marked invalid.
bool DialogWdgMementoC::fromString(const char* i_pText)
{
    if (i_pText == nullptr) {
        return false;
    }
    // Never look past the terminator.
    std::size_t len = 0;
    while (len < MAX_TEXT_LEN && i_pText[len] != '\0') {
        ++len;
    }
    if (len < 4 || i_pText[0] != '*' || i_pText[1] != '1') {
        return false;
    }
    m_state.nrPages = static_cast<std::int16_t>(i_pText[2] - '0');
    m_state.currentPage = static_cast<std::int16_t>(i_pText[3] - '0');
    // Stays false until the last page entry has been read, so a text cut short cannot leave a
    // state that counts as valid.
    m_state.valid = false;
    const int nrPages = m_state.nrPages < MmiConstC::MAXNR_PAGE_PER_DLG ? m_state.nrPages
                                                                        : MmiConstC::MAXNR_PAGE_PER_DLG;
    std::size_t pos = 4;
    for (int i = 0; i < nrPages; ++i) {
        // Each page needs two characters. With two pages and a text of 6 characters, the first
        // pair ends at 6 and the second would need 8, so the text is refused.
        if (pos + 2 > len) {
            return false;
        }
        m_state.focus[i] = static_cast<std::int16_t>(i_pText[pos] - '0');
        m_state.skLevel[i] = static_cast<std::int16_t>(i_pText[pos + 1] - '0');
        pos += 2;
    }
    m_state.valid = true;
    return true;
}

void* DialogWdgMementoC::operator new(std::size_t i_size) noexcept
{
    return s_pool.alloc(i_size);
}

void DialogWdgMementoC::operator delete(void* i_ptr) noexcept
{
    s_pool.free(i_ptr);
}

// ---------------------------------------------------------------- PageWdgC

PageWdgC::PageWdgC() : WidgetC(WDG_PAGE), m_leaf{}, m_focus(-1), m_nrLeafs(0), m_bPrefix(false),
                       m_lastKey(KeyEvtC::KC_INVALID)
{
}

PageWdgC::~PageWdgC()
{
    // The chain is cut before the leaves go, so that the page does not lead to a deleted focus
    // leaf.
    setSuccessor(nullptr);
    while (m_nrLeafs > 0) {
        // The count drops before the delete, which takes the leaf out of the page's range before
        // its destructor runs.
        --m_nrLeafs;
        delete m_leaf[m_nrLeafs];
        m_leaf[m_nrLeafs] = nullptr;
    }
}

// Besides the leaf table it checks that at most one leaf claims the focus, a rule that
// setFocus(index) keeps by releasing the old leaf first.
bool PageWdgC::isValid() const
{
    if (!WidgetC::isValid() || m_type != WDG_PAGE || m_nrLeafs < 0 || m_nrLeafs > MmiConstC::MAXNR_LEAF_PER_PAGE) {
        return false;
    }
    int nrFocused = 0;
    for (std::int16_t i = 0; i < m_nrLeafs; ++i) {
        if (m_leaf[i] == nullptr) {
            return false;
        }
        nrFocused += m_leaf[i]->hasFocus() ? 1 : 0;
    }
    return nrFocused <= 1;
}

// On success the page owns the leaf and deletes it in its destructor; on false, for null or a full
// page, it stays with the caller. A font leaf sets the font for the leaves added after it, so the
// order in the layout matters. The font leaf takes a place in the table itself, and write() puts
// it out again at the same position.
bool PageWdgC::addLeaf(LeafWdgC* i_pLeaf)
{
    if (i_pLeaf == nullptr || m_nrLeafs >= MmiConstC::MAXNR_LEAF_PER_PAGE) {
        return false;
    }
    // The type is the cheap test; the class check keeps a bare leaf that only
    // carries the font type from being read as a font leaf.
    const FontWdgC* const pFontLeaf =
        i_pLeaf->getType() == WidgetC::WDG_FONT ? dynamic_cast<const FontWdgC*>(i_pLeaf) : nullptr;
    if (pFontLeaf != nullptr) {
        m_fontId = pFontLeaf->getNamedFontId();
    } else if (i_pLeaf->getType() != WidgetC::WDG_SOFTKEY) {
        // A softkey bar is left out here and keeps whatever font it has, whichever font leaf came
        // before it.
        i_pLeaf->setFontId(m_fontId);
    }
    m_leaf[m_nrLeafs++] = i_pLeaf;
    return true;
}

LeafWdgC* PageWdgC::getLeaf(std::int16_t i_leafNo) const
{
    if (!QUARLO_ASSERT(0<=i_leafNo) || !QUARLO_ASSERT(m_nrLeafs>i_leafNo)) {
        return nullptr;
    }
    LeafWdgC* const pLeafWdg = m_leaf[i_leafNo];
    QUARLO_ASSERT(pLeafWdg);
    return pLeafWdg;
}

bool PageWdgC::indexOfLeaf(const LeafWdgC* i_pLeaf, std::int16_t& o_index) const
{
    for (std::int16_t i = 0; i < m_nrLeafs; ++i) {
        if (m_leaf[i] == i_pLeaf && i_pLeaf != nullptr) {
            o_index = i;
            return true;
        }
    }
    return false;
}

// Returns the first match. Leaves without an adget are passed over, and o_index is left alone when
// nothing is found.
bool PageWdgC::findLeafByAdgId(AdgetC::IdT i_id, std::int16_t& o_index) const
{
    for (std::int16_t i = 0; i < m_nrLeafs; ++i) {
        if (m_leaf[i] != nullptr && m_leaf[i]->getAdget() != nullptr && m_leaf[i]->getAdget()->getId() == i_id) {
            o_index = i;
            return true;
        }
    }
    return false;
}

LeafWdgC* PageWdgC::getFocusLeaf() const
{
    return m_focus >= 0 && m_focus < m_nrLeafs ? m_leaf[m_focus] : nullptr;
}

// Moves the focus to the leaf at i_index, or to none for -1; an index outside that range changes
// nothing. The order is release, unlink, store, focus, link, so two leaves are not focused at
// once. Naming the leaf that already has the focus releases and takes it again, which makes it
// repaint.
void PageWdgC::setFocus(std::int16_t i_index)
{
    if (!QUARLO_ASSERT(i_index >= -1 && i_index < m_nrLeafs)) {
        return;
    }
    if (LeafWdgC* const pOld = getFocusLeaf()) {
        pOld->setFocus(false);
    }
    setSuccessor(nullptr);
    m_focus = i_index;
    if (LeafWdgC* const pNew = getFocusLeaf()) {
        pNew->setFocus(true);
        setSuccessor(pNew);
    }
}

// A leaf can take the focus if its number of the given kind is at least 1 and its adget does not
// ask to be skipped. A leaf without an adget qualifies by its number alone. o_rNumber is written
// even when the answer is false.
bool PageWdgC::isFocusCandidate(const LeafWdgC* i_pLeaf, LeafWdgC::FocusKindT i_kind, int& o_rNumber) const
{
    if (i_pLeaf == nullptr) {
        return false;
    }
    o_rNumber = i_pLeaf->getFocusOrder(i_kind);
    if (o_rNumber < 1) {
        return false;
    }
    return i_pLeaf->getAdget() == nullptr || !i_pLeaf->getAdget()->isFocusSkipped();
}

// Looks for the nearest number beyond i_from, whatever the order of the leaves in the table. With
// numbers 2, 5, 3 and a forward search from 2, the 5 is taken first and then replaced by the
// closer 3, so index 2 is returned. On -1, o_rNumber has not been set.
std::int16_t PageWdgC::findNextFocus(LeafWdgC::FocusKindT i_kind, int i_from, bool i_bForward,
                                     int& o_rNumber) const
{
    std::int16_t found = -1;
    for (std::int16_t i = 0; i < m_nrLeafs; ++i) {
        int number = 0;
        if (!isFocusCandidate(m_leaf[i], i_kind, number)) {
            continue;
        }
        // Strict comparisons keep the lower index among equal numbers.
        if (i_bForward ? (number > i_from && (found < 0 || number < o_rNumber))
                       : (number < i_from && (found < 0 || number > o_rNumber))) {
            found = i;
            o_rNumber = number;
        }
    }
    return found;
}

// Moves the focus by i_steps places in the enter or cursor order and wraps at the ends. With
// numbers 1, 2, 3 and the focus on 3, +1 finds nothing beyond 3, so the search from -128 gives 1.
// Zero steps skip the loop and pick the lowest number. If no leaf qualifies, the focus stays where
// it was.
LeafWdgC* PageWdgC::moveFocus(LeafWdgC::FocusKindT i_kind, int i_steps)
{
    LeafWdgC* const pFocus = getFocusLeaf();
    // A leaf that holds the focus keeps it against the enter order, even for zero steps; the
    // cursor order can still leave it.
    if (i_kind == LeafWdgC::FOCUS_ENTER && pFocus != nullptr && pFocus->isHoldFocus()) {
        return pFocus;
    }
    int cur = pFocus != nullptr ? pFocus->getFocusOrder(i_kind) : 0;
    const bool bForward = i_steps >= 0;
    std::int16_t found = -1;
    for (int n = std::abs(i_steps); n > 0; --n) {
        int number = 0;
        found = findNextFocus(i_kind, cur, bForward, number);
        // After running off the end, -1 lies below the smallest usable number, so a further
        // forward step begins again with the lowest one.
        cur = found >= 0 ? number : -1;
    }
    if (found < 0) {
        int number = 0;
        found = findNextFocus(i_kind, bForward ? -128 : 127, bForward, number);
    }
    if (found < 0) {
        return pFocus;
    }
    setFocus(found);
    return getFocusLeaf();
}

LeafWdgC* PageWdgC::getSoftkeyWdg() const
{
    for (std::int16_t i = 0; i < m_nrLeafs; ++i) {
        if (m_leaf[i] != nullptr && m_leaf[i]->getType() == WDG_SOFTKEY) {
            return m_leaf[i];
        }
    }
    return nullptr;
}

bool PageWdgC::findAutoNumText(int i_number, LeafWdgC*& o_rpWdg) const
{
    for (std::int16_t i = 0; i < m_nrLeafs; ++i) {
        if (m_leaf[i] != nullptr && m_leaf[i]->getType() == WDG_AUTONUM_TEXT &&
            m_leaf[i]->getAutoNum() == i_number) {
            o_rpWdg = m_leaf[i];
            return true;
        }
    }
    return false;
}

// Unlike findAutoNumText, a hit also moves this page's focus to the button.
// DialogWdgC::handleDigit relies on that when it sends an Enter key afterwards.
bool PageWdgC::findAutoNumButton(int i_number, LeafWdgC*& o_rpWdg)
{
    for (std::int16_t i = 0; i < m_nrLeafs; ++i) {
        if (m_leaf[i] != nullptr && m_leaf[i]->getType() == WDG_AUTONUM_BUTTON &&
            m_leaf[i]->getAutoNum() == i_number) {
            o_rpWdg = m_leaf[i];
            setFocus(i);
            return true;
        }
    }
    return false;
}

void PageWdgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &PageWdgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    WidgetC::handleEvent(i_pEvt, io_rpCmd);
}

// Answers a shortcut with a copy of the command that the adget holds as its format, with the adget
// as sender. A command already set is kept. Without an adget or a format a NopCmdC is set, so the
// key still counts as used.
void PageWdgC::chooseShortcut(LeafWdgC* i_pWdg, CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr) {
        LeafAdgC* const pAdg = i_pWdg->getLeafAdget();
        if (pAdg != nullptr && pAdg->getFormat() != nullptr) {
            // The adget keeps its own command as the pattern; the clone travels on and can be
            // changed and deleted without touching it.
            CommandC* const io_c = pAdg->getFormat()->clone();
            if (QUARLO_ASSERT(NULL!=io_c)) {
                io_c->setSender(pAdg);
                io_rpCmd = io_c;
            }
        }
    }
    if (io_rpCmd == nullptr) {
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    }
}

// From a plain button the focus moves on until it reaches a leaf that is not one; from other
// leaves it moves a single step.
void PageWdgC::stepUpDown(int i_steps)
{
    if (!isButton(getFocusLeaf())) {
        moveFocus(LeafWdgC::FOCUS_CURSOR, i_steps);
        return;
    }
    // Buttons stand in columns: the arrow leaves the column in one press.
    const std::int16_t start = m_focus;
    for (std::int16_t n = 0; n < m_nrLeafs; ++n) {
        moveFocus(LeafWdgC::FOCUS_CURSOR, i_steps);
        if (!isButton(getFocusLeaf())) {
            return;
        }
    }
    // A full round met nothing but plain buttons. The focus goes back to where it started and then
    // moves one step, so the arrow still has an effect.
    setFocus(start);
    moveFocus(LeafWdgC::FOCUS_CURSOR, i_steps);
}

// Steps at least once and goes on until a button of either kind has the focus. The loop is bounded
// by the number of leaves, so it ends even if no button can be reached.
void PageWdgC::stepLeftRight(int i_steps)
{
    moveFocus(LeafWdgC::FOCUS_CURSOR, i_steps);
    for (std::int16_t n = 0; n < m_nrLeafs; ++n) {
        const LeafWdgC* const pLfWdg = getFocusLeaf();
        if (!QUARLO_ASSERT(NULL != pLfWdg) || isAnyButton(pLfWdg)) {
            return;
        }
        moveFocus(LeafWdgC::FOCUS_CURSOR, i_steps);
    }
}

// Handles digits as shortcuts and moves the focus for Enter and the arrows. Apart from the
// shortcuts, which chooseShortcut guards itself, a command already set is never replaced here.
void PageWdgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    m_lastKey = code;

    const bool bDigit = code >= KeyEvtC::KC_1 && code <= KeyEvtC::KC_9;
    const bool bPrefixedDigit = code >= KeyEvtC::KC_1 + 45 && code <= KeyEvtC::KC_9 + 45;
    if (bDigit || bPrefixedDigit) {
        // The dialog has seen a leading 0 and waits for the second digit, so this digit is not a
        // shortcut of its own and is left to the dialog.
        if (m_bPrefix) {
            return;
        }
        // Plain digit codes are one above their digit, so code 4 is shortcut 3. Codes forwarded
        // after a prefix are 45 higher and stand for 10..18: digit 3 arrives as 49, and 49 - 37
        // gives 12.
        const int shortcutVal = bDigit ? static_cast<int>(code) - 1 : static_cast<int>(code) - 37;
        QUARLO_ASSERT(shortcutVal > 0 && shortcutVal < 19);
        LeafWdgC* pAutoNumWdg = nullptr;
        if (findAutoNumText(shortcutVal, pAutoNumWdg)) {
            chooseShortcut(pAutoNumWdg, io_rpCmd);
            // A numbered text does not take the focus itself, so the focus goes on to the next
            // leaf in the enter order. A numbered button has taken it in findAutoNumButton and
            // keeps it.
            moveFocus(LeafWdgC::FOCUS_ENTER, +1);
        } else if (findAutoNumButton(shortcutVal, pAutoNumWdg)) {
            chooseShortcut(pAutoNumWdg, io_rpCmd);
        }
        return;
    }

    switch (code) {
    case KeyEvtC::KC_ENTER:
        // With an editor open, Enter leaves the focus where it is, so the field being edited does
        // not change under the editor.
        if (!editorActive()) {
            moveFocus(LeafWdgC::FOCUS_ENTER, +1);
        }
        if (io_rpCmd == nullptr) {
            io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
        }
        break;
    case KeyEvtC::KC_UP:
    case KeyEvtC::KC_DOWN:
        if (io_rpCmd == nullptr) {
            stepUpDown(code == KeyEvtC::KC_UP ? -1 : +1);
            io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
        }
        break;
    case KeyEvtC::KC_LEFT:
    case KeyEvtC::KC_RIGHT:
        // Left and right move the focus only from one button to another. On other leaves the focus
        // stays, and the key is used up all the same.
        if (io_rpCmd == nullptr && isAnyButton(getFocusLeaf())) {
            stepLeftRight(code == KeyEvtC::KC_LEFT ? -1 : +1);
        }
        if (io_rpCmd == nullptr) {
            io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
        }
        break;
    case KeyEvtC::KC_F1:
    case KeyEvtC::KC_F2:
    case KeyEvtC::KC_F3:
    case KeyEvtC::KC_F4:
        handleFunctionKey(i_pEvt, io_rpCmd);
        break;
    default:
        break;
    }
}

// Offers the key to the softkey bars in table order. If the answer is an edit command, it still
// lacks a field to act on, and the focused leaf's adget becomes its receiver.
void PageWdgC::handleFunctionKey(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // The adget answers through the bar now on show; the first bar that
    // answers ends the search.
    for (std::int16_t i = 0; i < m_nrLeafs && io_rpCmd == nullptr; ++i) {
        if (m_leaf[i] == nullptr || m_leaf[i]->getType() != WDG_SOFTKEY) {
            continue;
        }
        // The type test just above is what permits this static_cast; the two belong together.
        SoftkeysWdgC* const pSoftkeys = static_cast<SoftkeysWdgC*>(m_leaf[i]);
        pSoftkeys->attachToAdget();
        pSoftkeys->handleEvent(i_pEvt, io_rpCmd);
    }
    if (io_rpCmd == nullptr || io_rpCmd->getType() != CommandC::CMD_ED) {
        return;
    }
    // An edit softkey acts on the focused field; without a field that edits
    // there is nothing to start.
    const LeafWdgC* const pFocus = getFocusLeaf();
    LeafEdAdgC* const pField = pFocus != nullptr ? dynamic_cast<LeafEdAdgC*>(pFocus->getLeafAdget()) : nullptr;
    if (pField != nullptr) {
        static_cast<EdCmdC*>(io_rpCmd)->setReceiver(pField);
    } else {
        // The command is owned here by now, so it is deleted before its pointer is replaced. The
        // NopCmdC keeps the key marked as used.
        delete io_rpCmd;
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    }
}

// Paints the leaves with the focused one last, so that a neighbour whose area overlaps cannot
// cover it.
void PageWdgC::draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd)
{
    if (i_pDC == nullptr) {
        return;
    }
    if (i_pDC->isInvalid()) {
        i_pDC->validate();
        i_pDC->clear();
        for (std::int16_t i = 0; i < m_nrLeafs; ++i) {
            if (m_leaf[i] != nullptr) {
                // After the clear, unchanged texts are gone from the display as well. Forgetting
                // them makes each leaf paint again instead of finding its text equal to the last
                // one.
                m_leaf[i]->resetString();
            }
        }
    }
    // Each leaf draws on a command of its own; the first answer travels on,
    // a second one would be lost and is dropped.
    const auto drawLeaf = [&](LeafWdgC* i_pLf) {
        CommandC* pCmd = nullptr;
        i_pLf->drawInFont(i_pDC, pCmd);
        if (pCmd != nullptr && io_rpCmd == nullptr) {
            io_rpCmd = pCmd;
        } else {
            delete pCmd;
        }
    };
    for (std::int16_t i = 0; i < m_nrLeafs; ++i) {
        LeafWdgC* const pLf = m_leaf[i];
        if (!QUARLO_ASSERT(NULL != pLf)) {
            continue;
        }
        if (i != m_focus) {
            drawLeaf(pLf);
        }
    }
    if (LeafWdgC* const pFocus = getFocusLeaf()) {
        drawLeaf(pFocus);
    }
}

// Adds leaves until the factory returns null, which ends the page. A leaf that does not fit in the
// table is deleted, and reading goes on so that the stream is still consumed.
bool PageWdgC::read(UIIStreamC& io_stream)
{
    if (!WidgetC::read(io_stream)) {
        return false;
    }
    while (LeafWdgC* const pLeaf = WidgetFactoryC::createWidget(this, io_stream)) {
        const bool b = addLeaf(pLeaf);
        if (!QUARLO_ASSERT(true == b)) {
            delete pLeaf;
        }
    }
    // Zero steps put the focus on the leaf with the lowest enter number, or on none if no leaf
    // qualifies.
    moveFocus(LeafWdgC::FOCUS_ENTER, 0);
    QUARLO_ASSERT(true == isValid());
    return true;
}

// Writes the page's own record and then its leaves in table order, without a count or an end mark.
bool PageWdgC::write(UIOStreamC& io_stream) const
{
    if (!QUARLO_ASSERT(getType() == WidgetC::WDG_PAGE) || !WidgetC::write(io_stream)) {
        return false;
    }
    for (std::int16_t i = 0; i < m_nrLeafs; ++i) {
        if (!QUARLO_ASSERT(NULL != m_leaf[i]) || !m_leaf[i]->write(io_stream)) {
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- DialogWdgC

DialogWdgC::DialogWdgC() : WidgetC(WDG_DIALOG), m_page{}, m_currentPage(-1), m_nrPages(0), m_bPrefix(false)
{
    invalidateDisplay();
}

DialogWdgC::~DialogWdgC()
{
    // The adget outlives the tree; it must not lead into a deleted page.
    if (m_pAdg != nullptr && m_pAdg->getSuccessor() == getCurrentPage()) {
        m_pAdg->setSuccessor(nullptr);
    }
    setSuccessor(nullptr);
    while (m_nrPages > 0) {
        --m_nrPages;
        delete m_page[m_nrPages];
        m_page[m_nrPages] = nullptr;
    }
}

bool DialogWdgC::isValid() const
{
    if (!WidgetC::isValid() || m_type != WDG_DIALOG || m_nrPages < 0 || m_nrPages > MmiConstC::MAXNR_PAGE_PER_DLG) {
        return false;
    }
    for (std::int16_t i = 0; i < m_nrPages; ++i) {
        if (m_page[i] == nullptr) {
            return false;
        }
    }
    return true;
}

// The handler that must lead to the current page: the bound adget, which setAdget has placed right
// after the dialog, or the dialog itself if there is none. Page links set elsewhere than here
// would cut the adget out of the chain.
EventHandlerC* DialogWdgC::chainHead()
{
    return m_pAdg != nullptr ? static_cast<EventHandlerC*>(m_pAdg) : this;
}

// Takes ownership only when it returns true. The first page becomes current again with each page
// added, so a dialog opens on page 0 however many pages follow.
bool DialogWdgC::addPage(PageWdgC* i_pPage)
{
    if (i_pPage == nullptr || m_nrPages >= MmiConstC::MAXNR_PAGE_PER_DLG) {
        return false;
    }
    m_page[m_nrPages++] = i_pPage;
    m_currentPage = 0;
    chainHead()->setSuccessor(getCurrentPage());
    return true;
}

PageWdgC* DialogWdgC::getCurrentPage() const
{
    return getPage(m_currentPage);
}

PageWdgC* DialogWdgC::getPage(std::int16_t i_pageNo) const
{
    return i_pageNo >= 0 && i_pageNo < m_nrPages ? m_page[i_pageNo] : nullptr;
}

// Makes a page current and gives the focus back to the leaf it had, as each page keeps its own
// focus index. An invalid number returns false with the old page still current, but its leaf has
// already been told that the focus is gone. nextPage and prevPage therefore follow a failure with
// a valid number.
bool DialogWdgC::setCurrentPage(std::int16_t i_pageNo)
{
    if (PageWdgC* const pOld = getCurrentPage()) {
        if (LeafWdgC* const pFocus = pOld->getFocusLeaf()) {
            pFocus->setFocus(false);
        }
    }
    if (i_pageNo < 0 || i_pageNo >= m_nrPages) {
        return false;
    }
    if (i_pageNo != m_currentPage) {
        invalidateDisplay();
    }
    m_currentPage = i_pageNo;
    PageWdgC* const pPage = getCurrentPage();
    // The link to the page goes through chainHead(), so the dialog's adget stays in the chain in
    // front of it.
    chainHead()->setSuccessor(pPage);
    if (pPage != nullptr) {
        if (LeafWdgC* const pFocus = pPage->getFocusLeaf()) {
            pFocus->setFocus(true);
            pPage->setSuccessor(pFocus);
        }
    }
    return true;
}

// Goes one page on and wraps to page 0 after the last. In a dialog of one page the first call
// fails for number 1, and the second restores the focus on page 0.
void DialogWdgC::nextPage()
{
    if (!setCurrentPage(static_cast<std::int16_t>(m_currentPage + 1))) {
        setCurrentPage(0);
    }
    // setCurrentPage invalidates only if the number changes; this makes the page key repaint a
    // dialog of a single page as well.
    invalidateDisplay();
}

void DialogWdgC::prevPage()
{
    if (!setCurrentPage(static_cast<std::int16_t>(m_currentPage - 1))) {
        setCurrentPage(static_cast<std::int16_t>(m_nrPages - 1));
    }
    invalidateDisplay();
}

void DialogWdgC::reset()
{
    m_currentPage = 0;
    setCurrentPage(0);
    if (PageWdgC* const pPage = getCurrentPage()) {
        pPage->moveFocus(LeafWdgC::FOCUS_ENTER, 0);
    }
}

// Searches all pages for the leaf, so it may change the current page. The page is switched before
// its focus is set. A null leaf is found on no page and gives false.
bool DialogWdgC::focusLeaf(LeafWdgC* i_pLeaf)
{
    for (std::int16_t i = 0; i < m_nrPages; ++i) {
        std::int16_t index = -1;
        if (m_page[i] != nullptr && m_page[i]->indexOfLeaf(i_pLeaf, index)) {
            setCurrentPage(i);
            m_page[i]->setFocus(index);
            return i_pLeaf->hasFocus();
        }
    }
    return false;
}

// Looks on the current page only and never switches pages. If several leaves show the same adget,
// the first in the table gets the focus.
bool DialogWdgC::setFocusByAdgId(AdgetC::IdT i_adgId)
{
    PageWdgC* const pPage = getCurrentPage();
    std::int16_t index = -1;
    if (pPage == nullptr || !pPage->findLeafByAdgId(i_adgId, index)) {
        return false;
    }
    pPage->setFocus(index);
    const LeafWdgC* const pFocus = pPage->getFocusLeaf();
    return pFocus != nullptr && pFocus->getAdget() != nullptr && pFocus->getAdget()->getId() == i_adgId;
}

// All pages are told, not just the current one, so that a page which becomes current meanwhile
// knows about the pending 0 too.
void DialogWdgC::setPrefixPending(bool i_bPrefix)
{
    for (std::int16_t i = 0; i < m_nrPages; ++i) {
        if (m_page[i] != nullptr) {
            m_page[i]->setPrefixPending(i_bPrefix);
        }
    }
}

// Records focus index and softkey level of each page and hands the new object to the caller. A
// page without a focus is stored as -1, which restore() leaves alone; a page without a softkey bar
// gets level 0.
DialogWdgMementoC* DialogWdgC::createMemento() const
{
    DialogWdgMementoC::StateS state{true, m_nrPages, m_currentPage, {-1, -1, -1, -1}, {0, 0, 0, 0}};
    for (std::int16_t i = 0; i < m_nrPages; ++i) {
        const PageWdgC* const pCurrPageWdg = m_page[i];
        if (!QUARLO_ASSERT(NULL != pCurrPageWdg)) {
            continue;
        }
        state.focus[i] = pCurrPageWdg->getFocusIndex();
        const LeafWdgC* const pSoftkeys = pCurrPageWdg->getSoftkeyWdg();
        state.skLevel[i] = pSoftkeys != nullptr ? static_cast<const SoftkeysWdgC*>(pSoftkeys)->getLevel() : 0;
    }
    return new DialogWdgMementoC(state);
}

// Checks the saved focus positions against this dialog before restore() changes anything. The page
// counts must be equal, and each saved focus must name an existing leaf with both an enter and a
// cursor number of at least 1. A negative focus is accepted as none.
bool DialogWdgC::restoreFits(const DialogWdgMementoC& i_rMemento) const
{
    const DialogWdgMementoC::StateS& state = i_rMemento.m_state;
    if (!i_rMemento.isValid() || !QUARLO_ASSERT(m_nrPages == i_rMemento.m_state.nrPages)) {
        return false;
    }
    for (std::int16_t i = 0; i < m_nrPages; ++i) {
        const PageWdgC* const pPage = m_page[i];
        if (pPage == nullptr) {
            return false;
        }
        const std::int16_t focus = state.focus[i];
        if (focus < 0) {
            continue;
        }
        if (focus >= pPage->getNrLeafs()) {
            return false;
        }
        const LeafWdgC* const pLeaf = pPage->getLeaf(focus);
        if (pLeaf == nullptr || pLeaf->getFocusOrder(LeafWdgC::FOCUS_ENTER) < 1 ||
            pLeaf->getFocusOrder(LeafWdgC::FOCUS_CURSOR) < 1) {
            return false;
        }
    }
    return true;
}

// Applies a memento only if restoreFits accepts it; otherwise the dialog stays as it is.
void DialogWdgC::restore(const DialogWdgMementoC* i_pMemento)
{
    if (i_pMemento == nullptr || !restoreFits(*i_pMemento)) {
        return;
    }
    const DialogWdgMementoC::StateS& state = i_pMemento->m_state;
    for (std::int16_t i = 0; i < m_nrPages; ++i) {
        if (state.focus[i] >= 0) {
            m_page[i]->setFocus(state.focus[i]);
        }
        if (LeafWdgC* const pSoftkeys = m_page[i]->getSoftkeyWdg()) {
            static_cast<SoftkeysWdgC*>(pSoftkeys)->setLevel(state.skLevel[i]);
        }
    }
    // Comes last, when the pages have their restored focus, so that the leaf linked in for the
    // current page is the restored one.
    setCurrentPage(state.currentPage);
}

void DialogWdgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &DialogWdgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    WidgetC::handleEvent(i_pEvt, io_rpCmd);
}

void DialogWdgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    if (code == KeyEvtC::KC_PAGE || code == KeyEvtC::KC_AUX_19) {
        if (io_rpCmd == nullptr) {
            const std::int16_t pageNo = m_currentPage;
            if (code == KeyEvtC::KC_PAGE) {
                nextPage();
            } else {
                prevPage();
            }
            // With a single page the number stays the same. No command is set then, and the key
            // counts as not answered by the dialog.
            if (pageNo != m_currentPage) {
                io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
            }
        }
        return;
    }
    if (code >= KeyEvtC::KC_0 && code <= KeyEvtC::KC_9) {
        handleDigit(i_pEvt, io_rpCmd);
    }
}

// Finds the numbered text or button for a digit on any page, brings that page up and queues a key
// for it. For 0 then 3, the 0 only sets the prefix; the 3 has code 4, so keyVal is 3 + 9 = 12 and
// the forwarded code is 4 + 45 = 49, which the page turns back into 12.
void DialogWdgC::handleDigit(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    int keyVal = static_cast<int>(code) - 1;
    QUARLO_ASSERT(keyVal >= 0 && keyVal <= 9);
    KeyEvtC::CodeT forward = code;
    if (m_bPrefix) {
        // 0 then 1..9 stands for shortcut 10..18; the page learns it from
        // the code forwarded after the prefix.
        if (keyVal != 0) {
            keyVal += 9;
        }
        forward = code + 45;
        // The prefix holds for one digit, and it is cleared before the key is queued; a page that
        // still saw it pending would ignore the forwarded digit.
        m_bPrefix = false;
        setPrefixPending(false);
    } else if (keyVal == 0) {
        m_bPrefix = true;
        setPrefixPending(true);
        return;
    }
    // The NopCmdC set inside ends the loop, so the first page with the number wins. If a command
    // was set before the call, no page is searched.
    for (std::int16_t i = 0; i < m_nrPages && io_rpCmd == nullptr; ++i) {
        PageWdgC* const pPage = m_page[i];
        if (!QUARLO_ASSERT(NULL != m_page[i])) {
            continue;
        }
        LeafWdgC* pAutoNumWdg = nullptr;
        KeyEvtC* pKey = nullptr;
        if (pPage->findAutoNumText(keyVal, pAutoNumWdg)) {
            QUARLO_ASSERT(NULL != pAutoNumWdg);
            pKey = new KeyEvtC(forward, i_pEvt->getChar(), i_pEvt->getInfo());
        } else if (pPage->findAutoNumButton(keyVal, pAutoNumWdg)) {
            QUARLO_ASSERT(NULL != pAutoNumWdg);
            // findAutoNumButton has already focused the button on its page, so an Enter key is
            // sent in place of the digit.
            pKey = new KeyEvtC(KeyEvtC::KC_ENTER, 19, 0);
        } else {
            continue;
        }
        setCurrentPage(i);
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
        // The page handles the shortcut once it is current: the key comes
        // back to it through the MMI's own queue.
        EventQueueC* const pQueue = MmiC::getEventQueue();
        // The queue takes over the key only if put() succeeds; without a queue, or if it refuses,
        // the key still belongs to this method.
        if (pKey != nullptr && (pQueue == nullptr || !pQueue->put(pKey))) {
            delete pKey;
        }
    }
}

void DialogWdgC::draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd)
{
    if (PageWdgC* const pPage = getCurrentPage()) {
        pPage->draw(i_pDC, io_rpCmd);
    }
}

// Adds pages until the factory returns null; a page beyond the limit is deleted again.
bool DialogWdgC::read(UIIStreamC& io_stream)
{
    if (!WidgetC::read(io_stream)) {
        return false;
    }
    while (PageWdgC* const pPage = WidgetFactoryC::createPage(this, io_stream)) {
        const bool b = addPage(pPage);
        if (!QUARLO_ASSERT(true == b)) {
            delete pPage;
        }
    }
    if (m_pAdg != nullptr) {
        // setAdget in the base read links only from the dialog to the adget. This sets the way
        // back, which ~WidgetC clears again.
        m_pAdg->AdgetC::setWidget(this);
    }
    if (PageWdgC* const pPage = getCurrentPage()) {
        pPage->moveFocus(LeafWdgC::FOCUS_ENTER, 0);
    }
    QUARLO_ASSERT(true == isValid());
    return true;
}

// Writes the dialog's record and then the pages in order, each with its leaves. The first failure
// ends the method and leaves the part already written in the stream.
bool DialogWdgC::write(UIOStreamC& io_stream) const
{
    if (!QUARLO_ASSERT(getType() == WidgetC::WDG_DIALOG) || !WidgetC::write(io_stream)) {
        return false;
    }
    for (std::int16_t i = 0; i < m_nrPages; ++i) {
        if (!QUARLO_ASSERT(NULL != m_page[i]) || !m_page[i]->write(io_stream)) {
            return false;
        }
    }
    return true;
}
