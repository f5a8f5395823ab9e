/*
 * Builds a fixed layout of two dialogs through the public calls of CLayout and hands out the
 * compiled package. DefaultPackageC owns the layout; build fills it afresh, compiles it in memory
 * and returns a pointer into it. CompileDefaultPackage wraps this for C callers: it builds with a
 * temporary object and copies the result, because the object's own buffer ends with it.
 */
#include "ostrel/defpckg.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "ostrel/layout.h"

namespace ostrel {

namespace {

// The arguments of one CLayout::AddWidget call. The lists in build fill the fields by position, so
// the order here must stay that of the lists.
struct WidgetArgs {
    std::int32_t type;
    std::int32_t adgetId;
    std::int32_t textId;
    // Used by AddWidget for the auto-numbered widget types only.
    std::int16_t extra;
    std::int16_t x;
    std::int16_t y;
    std::int16_t focusCursor;
    std::int16_t focusEnter;
};

constexpr std::int32_t TEXT_WIDGET = 9;

// The result of AddWidget is not passed on, so the entries must lie within the ranges that it
// accepts.
void addWidgets(CLayout& io_layout, std::initializer_list<WidgetArgs> i_widgets)
{
    for (const WidgetArgs& w : i_widgets) {
        io_layout.AddWidget(w.type, w.adgetId, w.textId, w.extra, w.x, w.y, w.focusCursor, w.focusEnter);
    }
}

// The blank followed by the control characters 1 .. 15, or 16 .. 31.
std::u16string controlCharacters(char16_t i_first)
{
    std::u16string text;
    for (char16_t c = i_first; c < i_first + 16; ++c) {
        text.push_back(c);
    }
    // A text is stored with a terminating 0 unit, so a leading character 0 would end it before its
    // first visible character.
    if (i_first == 0) {
        text[0] = u' ';
    }
    return text;
}

} // namespace

DefaultPackageC::DefaultPackageC() : DefaultPackageC(std::make_unique<CLayout>()) {}

DefaultPackageC::DefaultPackageC(std::unique_ptr<CLayout> i_pLayout) : m_pLayout(std::move(i_pLayout))
{
    // Keeps m_pLayout from ever being null, which build and the destructor rely on.
    if (m_pLayout == nullptr) {
        m_pLayout = std::make_unique<CLayout>();
    }
    m_pLayout->ClearAll();
}

DefaultPackageC::~DefaultPackageC()
{
    m_pLayout->ClearAll();
}

bool DefaultPackageC::build(const std::uint8_t*& o_pBuffer, std::uint32_t& o_size)
{
    o_pBuffer = nullptr;
    o_size = 0;
    CLayout& layout = *m_pLayout;
    // Makes a repeated build start from nothing. It also frees the package of the build before, so
    // a pointer handed out earlier ends here.
    layout.ClearAll();

    // Dialog 200: what the simulator shows while it waits for a dialog.
    layout.AddDialog(200, 200);
    layout.AddPage();
    addWidgets(layout, {
                           {TEXT_WIDGET, 0, 1, 255, 0, 8, 0, 0},
                           {TEXT_WIDGET, 0, 2, 255, 0, 24, 0, 0},
                           {TEXT_WIDGET, 0, 3, 255, 0, 32, 0, 0},
                           {TEXT_WIDGET, 0, 4, 255, 0, 40, 0, 0},
                       });
    // Texts may follow the widgets that show them: a widget stores only the text id, and AddWidget
    // does not look it up.
    layout.AddText(1, u"Dialog Test Application");
    layout.AddText(2, u"Waiting for ShowDialog ");
    layout.AddText(3, u"events. Press ShowDialog");
    layout.AddText(4, u"Button to produce one!");

    // Dialog 100: a welcome page and a page of the control characters.
    layout.AddDialog(100, 100);
    layout.AddPage();
    addWidgets(layout, {
                           {TEXT_WIDGET, 0, 102, 255, 0, 16, 0, 0},
                           {TEXT_WIDGET, 0, 104, 255, 92, 56, 0, 0},
                       });
    layout.AddPage();
    addWidgets(layout, {
                           {TEXT_WIDGET, 0, 201, 255, 0, 0, 0, 0},
                           {TEXT_WIDGET, 0, 202, 255, 0, 12, 0, 0},
                           {TEXT_WIDGET, 0, 203, 255, 0, 24, 0, 0},
                           {TEXT_WIDGET, 0, 204, 255, 0, 32, 0, 0},
                           {TEXT_WIDGET, 0, 205, 255, 0, 40, 0, 0},
                           {TEXT_WIDGET, 0, 206, 255, 92, 56, 0, 0},
                       });
    const std::u16string underscores(24, u'_');
    layout.AddText(101, underscores);
    layout.AddText(102, u" Welcome to the Yantel! ");
    layout.AddText(103, underscores);
    layout.AddText(104, u"Page 1/2");
    layout.AddText(201, u"Characters 0x00-0x1F:");
    layout.AddText(202, u"0123456789ABCDEF");
    layout.AddText(203, std::u16string(16, u'-'));
    layout.AddText(204, controlCharacters(0));
    layout.AddText(205, controlCharacters(16));
    layout.AddText(206, u"Page 2/2");

    // With no file name the package stays in memory. Compile also closes dialog 100, which is
    // still open at this point.
    if (layout.Compile(std::nullopt) != 0) {
        return false;
    }
    layout.getPackage(o_pBuffer, o_size);
    return o_pBuffer != nullptr;
}

} // namespace ostrel

void CompileDefaultPackage(std::uint8_t** o_ppBuffer, std::uint32_t* o_pSize)
{
    if (o_ppBuffer == nullptr || o_pSize == nullptr) {
        return;
    }
    *o_ppBuffer = nullptr;
    *o_pSize = 0;
    // Its destructor frees the package when this function returns, hence the copy below.
    ostrel::DefaultPackageC defaultPackage;
    const std::uint8_t* pPackage = nullptr;
    std::uint32_t size = 0;
    if (!defaultPackage.build(pPackage, size)) {
        return;
    }
    // From malloc and not new, because the caller releases the block with free.
    auto* pCopy = static_cast<std::uint8_t*>(std::malloc(size));
    if (pCopy == nullptr) {
        return;
    }
    std::memcpy(pCopy, pPackage, size);
    *o_ppBuffer = pCopy;
    *o_pSize = size;
}
