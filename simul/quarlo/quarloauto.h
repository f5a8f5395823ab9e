// The automation objects of the simulator: the document ("Quarlo.Document")
// and its view. Their dispatch tables are declared here, free of any
// transport; the windows serve them on the session bus (gui/dbusbridge).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "plat/automation.h"

class CQuarloDoc;
class CQuarloView;

// What the document's automation needs of the application that holds it.
class CQuarloApplHost {
public:
    virtual ~CQuarloApplHost() = default;
    // Opens the file as the document (clearing the contents, reading the
    // file and restarting the MMI with it); null when no document results.
    virtual CQuarloDoc* openDocumentFile(const std::filesystem::path& i_path) = 0;
    // The application's new-document command.
    virtual void onFileNew() = 0;
};

class CQuarloDocDispatch final : public plat::TableDispatch<CQuarloDocDispatch> {
public:
    enum : plat::DispId {
        DISPID_REFRESH_WINDOW = 1,
        DISPID_GET_QUARLO_VIEW = 2,
        DISPID_LOAD = 3,
        DISPID_NEW = 4,
    };

    CQuarloDocDispatch(CQuarloDoc& io_doc, CQuarloApplHost& io_host) : m_doc(io_doc), m_host(io_host) {}
    static const plat::DispatchTable<CQuarloDocDispatch>& dispatchTable();

    void refreshWindow();
    // The first view's automation object, none without a view.
    std::shared_ptr<plat::Dispatch> getQuarloView() const;
    // 0 when a document results, -1 otherwise.
    std::int32_t load(const std::filesystem::path& i_path);
    void newDocument();

private:
    CQuarloDoc& m_doc;
    CQuarloApplHost& m_host;
};

// Lives as long as a client holds it; once its view is gone every call
// answers as without a view.
class CQuarloViewDispatch final : public plat::TableDispatch<CQuarloViewDispatch> {
public:
    enum : plat::DispId {
        DISPID_SHOW_DIALOG = 1,
        DISPID_BRING_WINDOW_TO_TOP = 2,
        DISPID_ACTIVATE_WINDOW = 3,
    };

    explicit CQuarloViewDispatch(CQuarloView* i_pView) : m_pView(i_pView) {}
    static const plat::DispatchTable<CQuarloViewDispatch>& dispatchTable();

    // As the view's showDialog; -2 once the view is gone.
    std::int32_t showDialog(std::int32_t i_id);
    void bringWindowToTop();
    void activateWindow();

    // The view calls this when it goes.
    void detach() { m_pView = nullptr; }

private:
    CQuarloView* m_pView;
};
