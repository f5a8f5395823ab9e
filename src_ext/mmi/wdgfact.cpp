/*
 * Builds widget trees from the binary records of the user interface description. startUp() must
 * run before getInstance() gives a factory. createDialog() finds a record, checks its head and has
 * the dialog widget read itself from a stream; the static create functions peek at the next type,
 * make the matching widget and let it read on from there. A null result means that no widget could
 * be made at this point of the stream. createLeafView() steps over the dialog and page heads to
 * build a single leaf.
 */
#include "lib_mmi/wdgfact.h"

#include <optional>

#include "lib_mmi/acntwdg.h"
#include "lib_mmi/adget.h"
#include "lib_mmi/batrywdg.h"
#include "lib_mmi/btnwdg.h"
#include "lib_mmi/busywdg.h"
#include "lib_mmi/charwdg.h"
#include "lib_mmi/compwdg.h"
#include "lib_mmi/datewdg.h"
#include "lib_mmi/dhwdg.h"
#include "lib_mmi/edmwdg.h"
#include "lib_mmi/fldwdg.h"
#include "lib_mmi/graphwdg.h"
#include "lib_mmi/hdwdg.h"
#include "lib_mmi/htpwdg.h"
#include "lib_mmi/lendwdg.h"
#include "lib_mmi/lsrptwdg.h"
#include "lib_mmi/lvlwdg.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/morepwdg.h"
#include "lib_mmi/fontwdg.h"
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
#include "lib_mmi/uidesc.h"
#include "lib_mmi/uistream.h"
#include "lib_mmi/vanglwdg.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

namespace {

// Empty from the start without code run at start-up, so getInstance() gives null rather than a
// half-built factory if it is called early.
constinit std::optional<WidgetFactoryC> s_factory;

// Takes a widget from the pool and lets it read its record. A widget whose
// record ends early is dropped, so a cut entry leaves a shorter tree.
template <class WidgetT, class... ArgsT>
WidgetT* readWidget(UIIStreamC& io_stream, ArgsT... i_args)
{
    // An operator new that does not throw returns null when the pool is used up, hence the test.
    WidgetT* const pWdg = new WidgetT(i_args...);
    if (pWdg == nullptr) {
        return nullptr;
    }
    // The destructor must cope with a widget that has read only part of its record.
    if (!pWdg->read(io_stream)) {
        delete pWdg;
        return nullptr;
    }
    return pWdg;
}

} // namespace

WidgetFactoryC::WidgetFactoryC(const UIDescriptionC* i_pUiDesc) : m_pUiDesc(i_pUiDesc)
{
    QUARLO_ASSERT(NULL != m_pUiDesc);
}

bool WidgetFactoryC::isValid() const
{
    return m_pUiDesc != nullptr && m_pUiDesc->isValid();
}

const WidgetFactoryC* WidgetFactoryC::getInstance()
{
    // The pointer is good only until shutDown(); callers need to test for null before startUp()
    // and after shutDown().
    return s_factory ? &*s_factory : nullptr;
}

void WidgetFactoryC::startUp()
{
    // A second call destroys the old factory and builds a new one in the same place. Only the
    // address of the description is kept, so the description must outlive the factory.
    s_factory.emplace(&MmiC::s_uiDesc);
}

void WidgetFactoryC::shutDown()
{
    s_factory.reset();
}

bool WidgetFactoryC::createDialog(std::uint16_t i_dlgId) const
{
    if (!QUARLO_ASSERT(true == isValid ())) {
        return false;
    }
    const std::uint8_t* pData = nullptr;
    std::uint16_t length = 0;
    // An entry of length 0 is treated like a missing one, before a stream is set up on it.
    if (!m_pUiDesc->getDialog(i_dlgId, pData, length) || length == 0) {
        return false;
    }
    // The dialog record must name the dialog itself: a tree bound to another
    // adget would be taken by a dialog that did not ask for it.
    std::int16_t type = 0;
    // Read as a signed number and cast back for the comparison: id 65534 arrives as -2, and
    // without the cast it would not equal i_dlgId.
    std::int16_t adgId = 0;
    UIIStreamC probe(pData, length);
    if (!probe.readShortBe(type) || !probe.readShortBe(adgId) || type != WidgetC::WDG_DIALOG ||
        static_cast<std::uint16_t>(adgId) != i_dlgId) {
        return false;
    }
    // The probe has already used up the type and the id, so the widget gets a fresh stream that
    // starts at the type again.
    UIIStreamC stream(pData, length);
    DialogWdgC* const pDlgWdg = createDialogWdg(stream);
    if (pDlgWdg == nullptr) {
        return false;
    }
    // Without a dialog adget that took it, nobody would own the tree.
    const AdgetC* const pAdg = pDlgWdg->getAdget();
    // Both directions are checked: the widget must name an adget, and that adget must hold this
    // very widget. An adget that kept another tree leaves this one to be deleted here; on success
    // the tree stays with the adget.
    if (pAdg == nullptr || pAdg->getWidget() != pDlgWdg) {
        delete pDlgWdg;
        return false;
    }
    return true;
}

DialogWdgC* WidgetFactoryC::createDialogWdg(UIIStreamC& io_stream)
{
    const int type = io_stream.peekShortBe();
    // The end of the data gives a quiet null, while a record of another type also raises an
    // assertion.
    if (type == EOF) {
        return nullptr;
    }
    if (type != WidgetC::WDG_DIALOG) {
        QUARLO_ASSERT(false);
        return nullptr;
    }
    return readWidget<DialogWdgC>(io_stream);
}

PageWdgC* WidgetFactoryC::createPage(DialogWdgC* /*i_pDialog*/, UIIStreamC& io_stream)
{
    // A type other than a page is no error here: null tells the caller that no page follows, and
    // the stream has not moved.
    if (io_stream.peekShortBe() != WidgetC::WDG_PAGE) {
        return nullptr;
    }
    return readWidget<PageWdgC>(io_stream);
}

LeafWdgC* WidgetFactoryC::createWidget(PageWdgC* /*i_pPage*/, UIIStreamC& io_stream)
{
    // The type is only peeked at, because the widget reads its record from the type onwards. A new
    // widget type needs its case here, or a page that holds it is cut short at that place.
    switch (io_stream.peekShortBe()) {
    // readWidget() passes arguments on with the type it deduces, so a plain -1 would reach the
    // constructor as an int; the braces fix the type and refuse a value that does not fit.
    case WidgetC::WDG_STRING: return readWidget<StringWdgC>(io_stream, std::int16_t{-1});
    case WidgetC::WDG_TIME: return readWidget<TimeWdgC>(io_stream);
    case WidgetC::WDG_DATE: return readWidget<DateWdgC>(io_stream);
    case WidgetC::WDG_ANGLE: return readWidget<AngleWdgC>(io_stream);
    case WidgetC::WDG_ANGLE_DIFFERENCE: return readWidget<AngleDifferenceWdgC>(io_stream);
    case WidgetC::WDG_DISTANCE: return readWidget<DistanceWdgC>(io_stream);
    case WidgetC::WDG_COORDINATE: return readWidget<CoordinateWdgC>(io_stream);
    case WidgetC::WDG_POINTNO: return readWidget<PointNoWdgC>(io_stream);
    case WidgetC::WDG_NUMERIC: return readWidget<NumericWdgC>(io_stream, std::int16_t{-1});
    case WidgetC::WDG_LENGTH_DIFFERENCE: return readWidget<LengthDifferenceWdgC>(io_stream);
    case WidgetC::WDG_HEIGHT_PARAMETER: return readWidget<HeightParameterWdgC>(io_stream);
    case WidgetC::WDG_TEXT: return readWidget<TextWdgC>(io_stream, WidgetC::TypeT{WidgetC::WDG_TEXT});
    case WidgetC::WDG_AUTONUM_TEXT: return readWidget<AutoNumTextWdgC>(io_stream);
    case WidgetC::WDG_BUTTON: return readWidget<ButtonWdgC>(io_stream, WidgetC::TypeT{WidgetC::WDG_BUTTON});
    case WidgetC::WDG_AUTONUM_BUTTON: return readWidget<AutoNumButtonWdgC>(io_stream);
    case WidgetC::WDG_SELECTION: return readWidget<SelectionListWdgC>(io_stream, std::uint16_t{0});
    case WidgetC::WDG_TITLE: return readWidget<TitleWdgC>(io_stream);
    case WidgetC::WDG_PROGRESSBAR: return readWidget<ProgressBarWdgC>(io_stream, ProgressBarWdgC::LAYOUT_BAR_SIZE);
    case WidgetC::WDG_LEVEL: return readWidget<LevelWdgC>(io_stream);
    case WidgetC::WDG_MAIN_GRAPHIC: return readWidget<MainGraphicWdgC>(io_stream);
    case WidgetC::WDG_SHIFT_STATE: return readWidget<ShiftStateWdgC>(io_stream);
    case WidgetC::WDG_EDM_STATE: return readWidget<EdmStateWdgC>(io_stream);
    case WidgetC::WDG_CHARINPUT_STATE: return readWidget<CharInputStateWdgC>(io_stream);
    case WidgetC::WDG_TFACE_STATE: return readWidget<TFaceStateWdgC>(io_stream);
    case WidgetC::WDG_BATTERY_STATE: return readWidget<BatteryStateWdgC>(io_stream);
    case WidgetC::WDG_MOREPG_STATE: return readWidget<MorePgStateWdgC>(io_stream);
    case WidgetC::WDG_ANGLECOUNT_STATE: return readWidget<AngleCountStateWdgC>(io_stream);
    case WidgetC::WDG_BUSY_STATE: return readWidget<BusyStateWdgC>(io_stream);
    case WidgetC::WDG_COMPENSATOR_STATE: return readWidget<CompensatorStateWdgC>(io_stream);
    case WidgetC::WDG_VANGLE_STATE: return readWidget<VAngleStateWdgC>(io_stream);
    case WidgetC::WDG_LSRPT_STATE: return readWidget<LsrPtStateWdgC>(io_stream);
    case WidgetC::WDG_SD_SYMB: return readWidget<SdSymbWdgC>(io_stream);
    case WidgetC::WDG_HD_SYMB: return readWidget<HdSymbWdgC>(io_stream);
    case WidgetC::WDG_DH_SYMB: return readWidget<DhSymbWdgC>(io_stream);
    case WidgetC::WDG_SET_OUT_POS: return readWidget<SetOutPosWdgC>(io_stream);
    case WidgetC::WDG_REFLECTOR_POS: return readWidget<ReflectorPosWdgC>(io_stream);
    case WidgetC::WDG_OFFSET_STATE: return readWidget<OffsetStateWdgC>(io_stream);
    case WidgetC::WDG_POLYBOX: return readWidget<PolyWdgC>(io_stream);
    case WidgetC::WDG_FONT: return readWidget<FontWdgC>(io_stream);
    case WidgetC::WDG_SOFTKEY: return readWidget<SoftkeysWdgC>(io_stream, WidgetC::WDG_SOFTKEY);
    default:
        // Not a leaf this build knows: the page ends here.
        return nullptr;
    }
}

// Gives the first leaf of the entry without building its dialog or page. No adget is asked to take
// it here, so the caller has to look after the widget returned.
LeafWdgC* WidgetFactoryC::createLeafView(std::uint16_t i_id) const
{
    if (!QUARLO_ASSERT(true == isValid ())) {
        return nullptr;
    }
    const std::uint8_t* pData = nullptr;
    std::uint16_t length = 0;
    if (!m_pUiDesc->getDialog(i_id, pData, length) || length == 0) {
        return nullptr;
    }
    UIIStreamC stream(pData, length);
    // One buffer serves both heads: four 16-bit values for the dialog, then four for the page. The
    // leaf's record therefore starts 16 bytes into the entry.
    std::int16_t record[4] = {};
    const auto readRecord = [&] {
        for (std::int16_t& value : record) {
            if (!stream.readShortBe(value)) {
                return false;
            }
        }
        return true;
    };
    if (!readRecord() || record[0] != WidgetC::WDG_DIALOG || static_cast<std::uint16_t>(record[1]) != i_id) {
        return nullptr;
    }
    // The second read overwrites the dialog's values, so those must be checked before it. The page
    // must be bound to no adget, as no page widget is made that could serve one.
    if (!readRecord() || record[0] != WidgetC::WDG_PAGE || record[1] != AdgetC::ADG_UNUSED) {
        return nullptr;
    }
    // The null page is fine because createWidget() does not use that parameter. Leaves after the
    // first one stay unread.
    return createWidget(nullptr, stream);
}
