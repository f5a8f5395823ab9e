// The simulator's application: one document (the UI package), its main
// frame with the instrument face, the recent-file list, and the automation
// server "Quarlo.Document" on the session bus.
#pragma once

#include <QDialog>
#include <QObject>
#include <QStringList>

#include <memory>
#include <string>

#include "quarlo/quarloauto.h"
#include "quarlo/quarlodoc.h"

class CDBusBridge;
class CMainFrame;

class CAboutDlg final : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* i_pParent = nullptr);
};

class CQuarloApp final : public QObject, public CQuarloApplHost {
    Q_OBJECT
public:
    static constexpr const char* BUS_NAME = "Quarlo.Document";
    static constexpr const char* DOCUMENT_PATH = "/Document";
    static constexpr const char* DOCUMENT_INTERFACE = "Quarlo.Document";
    static constexpr const char* VIEW_PATH = "/View";
    static constexpr const char* VIEW_INTERFACE = "Quarlo.View";
    static constexpr const char* PROFILE_ORGANISATION = "Local AppWizard-Generated Applications";
    static constexpr const char* PROFILE_APPLICATION = "Quarlo";
    static constexpr const char* OLE_FAILED =
        "OLE initialization failed.  Make sure that the OLE libraries are the correct version.";

    explicit CQuarloApp(std::string i_plaxenLibrary = CQuarloDoc::PLAXEN_LIBRARY);
    ~CQuarloApp() override;

    // The start: builds the frame, serves the automation and opens the
    // document the command line names (or a new one). Started for
    // automation (-Automation, -Embedding), it shows no window. False when
    // the start failed; the program then ends.
    bool initInstance(const QStringList& i_arguments);
    bool isAutomation() const { return m_bAutomation; }
    bool servesBus() const { return m_bServing; }

    CQuarloDoc& document() { return m_doc; }
    CMainFrame* mainFrame() const { return m_pFrame.get(); }

    // CQuarloApplHost: used by the automation; no message boxes.
    CQuarloDoc* openDocumentFile(const std::filesystem::path& i_path) override;
    void onFileNew() override;

    // The menu commands.
    void onFileOpen();
    void onFileSave();
    void onFileSaveAs();
    void openRecentFile(int i_index);
    void onAppAbout();
    // Opens a file the user chose or dropped, and says so when it fails.
    bool openFromUser(const QString& i_path);

    QStringList recentFiles() const;

private:
    void addToRecentFiles(const QString& i_path);
    bool saveTo(const QString& i_path);
    bool serveAutomation();
    void registerAutomationServer();

    CQuarloDoc m_doc;
    std::unique_ptr<CMainFrame> m_pFrame;
    std::unique_ptr<CDBusBridge> m_pBridge;
    std::shared_ptr<CQuarloDocDispatch> m_pDocDispatch;
    bool m_bAutomation = false;
    bool m_bServing = false;
};
