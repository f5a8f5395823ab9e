// The widget factory: turns a dialog's layout entry of the UI package back
// into a live widget tree.
//
// A layout entry holds one tree, written depth first: the dialog record, up
// to four pages, each followed by its leaves. There is no count and no end
// mark: the reader peeks at the next 16-bit type to decide what comes, and
// the end of the entry ends everything.
#pragma once

#include <cstdint>

class DialogWdgC;
class LeafWdgC;
class PageWdgC;
class UIDescriptionC;
class UIIStreamC;

class WidgetFactoryC {
public:
    explicit WidgetFactoryC(const UIDescriptionC* i_pUiDesc);
    virtual ~WidgetFactoryC() = default;
    WidgetFactoryC(const WidgetFactoryC&) = delete;
    WidgetFactoryC& operator=(const WidgetFactoryC&) = delete;

    virtual bool isValid() const;

    // Builds the tree of the dialog. The tree is not returned: its dialog
    // widget binds to the dialog adget registered under the id, which takes
    // it. False when the package has no layout for the id, the layout is not
    // that dialog's, or no dialog adget took the tree.
    bool createDialog(std::uint16_t i_dlgId) const;
    // The first leaf of the first page of a one-leaf layout, bound to its
    // adget; none when the layout is missing or is not such a layout.
    LeafWdgC* createLeafView(std::uint16_t i_id) const;

    // Each reads one widget of its kind from the stream, or answers none
    // (and reads nothing) when the next value is not of that kind, the data
    // ends or the widget pool is empty.
    static DialogWdgC* createDialogWdg(UIIStreamC& io_stream);
    static PageWdgC* createPage(DialogWdgC* i_pDialog, UIIStreamC& io_stream);
    static LeafWdgC* createWidget(PageWdgC* i_pPage, UIIStreamC& io_stream);

    // The one factory, over MmiC::s_uiDesc; none while the MMI is down.
    static const WidgetFactoryC* getInstance();
    static void startUp();
    static void shutDown();

private:
    const UIDescriptionC* m_pUiDesc;
};
