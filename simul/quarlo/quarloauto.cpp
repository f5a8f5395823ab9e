/*
 * Maps automation calls by name and dispatch id onto the document, its first view and the
 * application host. Each table row unpacks its arguments, calls the matching method and wraps the
 * result in a Variant. Document calls go through references that must outlive the object, while
 * view calls go through a pointer that detach() sets to null.
 */
#include "quarlo/quarloauto.h"

#include "plat/utf16.h"
#include "quarlo/quarlodoc.h"
#include "quarlo/quarloview.h"

const plat::DispatchTable<CQuarloDocDispatch>& CQuarloDocDispatch::dispatchTable()
{
    using enum plat::VarType;
    using plat::Arguments;
    using plat::Variant;
    // Built once, on the first call, and shared by all instances, so the handlers capture nothing
    // and receive their object as io_self.
    static const plat::DispatchTable<CQuarloDocDispatch> s_table{
        {"RefreshWindow", DISPID_REFRESH_WINDOW, {}, Empty,
         [](CQuarloDocDispatch& io_self, const Arguments&) {
             io_self.refreshWindow();
             return Variant();
         }},
        {"GetQuarloView", DISPID_GET_QUARLO_VIEW, {}, Dispatch,
         [](CQuarloDocDispatch& io_self, const Arguments&) { return Variant(io_self.getQuarloView()); }},
        {"Load", DISPID_LOAD, {Bstr}, I4,
         [](CQuarloDocDispatch& io_self, const Arguments& i_args) {
             // Index 0 relies on the single Bstr declared in this row; a change to the parameter
             // list must be matched here.
             return Variant(io_self.load(std::filesystem::path(plat::utf16ToUtf8(i_args[0].bstr()))));
         }},
        {"New", DISPID_NEW, {}, Empty,
         [](CQuarloDocDispatch& io_self, const Arguments&) {
             io_self.newDocument();
             return Variant();
         }},
    };
    return s_table;
}

void CQuarloDocDispatch::refreshWindow()
{
    m_doc.updateAllViews();
}

std::shared_ptr<plat::Dispatch> CQuarloDocDispatch::getQuarloView() const
{
    CQuarloView* pView = m_doc.getFirstView();
    // Views are kept in the order they registered, so with two views the earlier one answers.
    return pView != nullptr ? pView->getDispatch() : nullptr;
}

std::int32_t CQuarloDocDispatch::load(const std::filesystem::path& i_path)
{
    // Cleared before the host is called, so it finds the document unmodified even after edits; a
    // failed open returns -1 without setting the flag again.
    m_doc.setModifiedFlag(false);
    return m_host.openDocumentFile(i_path) != nullptr ? 0 : -1;
}

void CQuarloDocDispatch::newDocument()
{
    m_doc.setModifiedFlag(false);
    m_host.onFileNew();
}

const plat::DispatchTable<CQuarloViewDispatch>& CQuarloViewDispatch::dispatchTable()
{
    using enum plat::VarType;
    using plat::Arguments;
    using plat::Variant;
    static const plat::DispatchTable<CQuarloViewDispatch> s_table{
        {"ShowDialog", DISPID_SHOW_DIALOG, {I4}, I4,
         [](CQuarloViewDispatch& io_self, const Arguments& i_args) { return Variant(io_self.showDialog(i_args[0].i4())); }},
        {"BringWindowToTop", DISPID_BRING_WINDOW_TO_TOP, {}, Empty,
         [](CQuarloViewDispatch& io_self, const Arguments&) {
             io_self.bringWindowToTop();
             return Variant();
         }},
        {"ActivateWindow", DISPID_ACTIVATE_WINDOW, {}, Empty,
         [](CQuarloViewDispatch& io_self, const Arguments&) {
             io_self.activateWindow();
             return Variant();
         }},
    };
    return s_table;
}

std::int32_t CQuarloViewDispatch::showDialog(std::int32_t i_id)
{
    // The null test comes first because a client may still hold this object after detach().
    return m_pView != nullptr ? m_pView->showDialog(i_id) : -2;
}

void CQuarloViewDispatch::bringWindowToTop()
{
    if (m_pView != nullptr) {
        m_pView->bringWindowToTop();
    }
}

void CQuarloViewDispatch::activateWindow()
{
    if (m_pView != nullptr) {
        m_pView->activateWindow();
    }
}
