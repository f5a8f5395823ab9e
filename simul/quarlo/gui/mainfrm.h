// The main frame: menus, toolbar, status bar, the instrument face as its
// only view, and the clock on which the onboard timers run while it exists.
#pragma once

#include <QMainWindow>

#include <map>

#include "quarlo/gui/qtclock.h"

class CMeasEventDlg;
class CQuarloApp;
class CQuarloDoc;
class CQuarloForm;
class CSerialEventDlg;
class QLabel;
class QMenu;
class QMimeData;

class CMainFrame final : public QMainWindow {
    Q_OBJECT
public:
    // Command ids of the menus.
    enum : int {
        ID_FILE_NEW = 57600,
        ID_FILE_OPEN = 57601,
        ID_FILE_SAVE = 57603,
        ID_FILE_SAVE_AS = 57604,
        ID_FILE_MRU_FILE1 = 57616,
        ID_EDIT_COPY = 57634,
        ID_EDIT_CUT = 57635,
        ID_EDIT_PASTE = 57637,
        ID_EDIT_UNDO = 57643,
        ID_APP_ABOUT = 57664,
        ID_APP_EXIT = 57665,
        ID_SIMULATE_RS232 = 32771,
        ID_SIMULATE_MEASURE = 32773,
        ID_VIEW_TOOLBAR = 59392,
        ID_VIEW_STATUS_BAR = 59393,
    };
    static constexpr int MAX_RECENT_FILES = 4;

    // Registers itself with the simulator core: its clock runs the onboard
    // timers from now on.
    CMainFrame(CQuarloApp& io_app, CQuarloDoc& io_doc);
    // Halts the onboard software with the view, then takes its clock back
    // from the core: no onboard timer can start after that.
    ~CMainFrame() override;

    CQuarloForm* form() const { return m_pForm; }
    CQtClock& clock() { return m_clock; }
    QAction* action(int i_id) const;

    // Makes the frame fit the form exactly.
    void fitToForm();
    void updateTitle();
    void setRecentFiles(const QStringList& i_files);

    // Show the event dialogs, made on first use; a visible one is activated.
    void showSerialDialog();
    void showMeasDialog();
    // Opens the first file of a drop; false when the drop holds none.
    bool openDropped(const QMimeData& i_data);

    CSerialEventDlg* serialDialog() const { return m_pSerialDlg; }
    CMeasEventDlg* measDialog() const { return m_pMeasDlg; }

protected:
    void dragEnterEvent(QDragEnterEvent* i_pEvent) override;
    void dropEvent(QDropEvent* i_pEvent) override;

private:
    QAction* addCommand(QMenu* i_pMenu, int i_id, const QString& i_text);
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();

    CQuarloApp& m_app;
    CQuarloDoc& m_doc;
    CQtClock m_clock;
    CQuarloForm* m_pForm = nullptr;
    std::map<int, QAction*> m_actions;
    QMenu* m_pRecentMenu = nullptr;
    CSerialEventDlg* m_pSerialDlg = nullptr;
    CMeasEventDlg* m_pMeasDlg = nullptr;
};
