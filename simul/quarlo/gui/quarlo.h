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

// The command line: quarlo [FILE.lay] [-Automation]. The switches are
// taken with one dash or two, or a slash, in any case, as the shell of the
// instrument's PC tools passed them.
struct QuarloCommandLineT {
    enum class ResultT { RUN, HELP, ERROR };
    ResultT result = ResultT::RUN;
    bool bAutomation = false;
    QString file;
    // With ERROR: what was wrong, one line.
    QString error;
    QString usage;
};
// i_argv holds the program's name first, as main receives it.
QuarloCommandLineT parseQuarloCommandLine(const QStringList& i_argv);

// Which Qt platform a start needs: automation shows no window and runs on
// the offscreen platform when there is no display; a window without a
// display is an error. Decided before the application object exists,
// because Qt aborts when its platform cannot connect.
enum class QuarloDisplayT { AS_CONFIGURED, OFFSCREEN, NONE };
QuarloDisplayT chooseQuarloDisplay(bool i_bAutomation);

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
    static constexpr const char* AUTOMATION_UNAVAILABLE =
        "quarlo: automation is not available: cannot connect to the D-Bus session bus";
    static constexpr const char* NO_DISPLAY =
        "quarlo: cannot show the window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
        "start it with -Automation to run without one";

    explicit CQuarloApp(std::string i_plaxenLibrary = CQuarloDoc::PLAXEN_LIBRARY);
    ~CQuarloApp() override;

    // The start: builds the frame, serves the automation and opens the
    // document the command line names (or a new one); the arguments come
    // without the program's name. Started for automation (-Automation,
    // -Embedding), it shows no window. False when the start failed (the
    // reason is on standard error); the program then ends.
    bool initInstance(const QStringList& i_arguments);
    bool isAutomation() const { return m_bAutomation; }
    bool servesBus() const { return m_bServing; }

    CQuarloDoc& document() { return m_doc; }
    CMainFrame* mainFrame() const { return m_pFrame.get(); }

    // CQuarloApplHost: used by the automation; no message boxes. A file
    // that does not open leaves everything as it was and says so in the
    // status bar.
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
    // Under the file's canonical path, newest first.
    void addToRecentFiles(const QString& i_path);
    void storeRecentFiles(QStringList i_files);
    // The message pane of the frame's status bar.
    void showStatus(const QString& i_text);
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
