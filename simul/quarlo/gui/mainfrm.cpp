/*
 * Builds the program's main window around one instrument form and routes its commands to the
 * application object or to the two event dialogs. Menu building registers each action under its
 * id, and the toolbar and the recent-file entries then look the same actions up, so the menus must
 * be built first. The window has a fixed size, which is worked out again whenever the toolbar or
 * status bar is switched. While the window exists it lends its clock to the simulator core, so
 * construction and destruction follow a strict order.
 */
#include "quarlo/gui/mainfrm.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include <ctime>

#include "plat/debug.h"
#include "quarlo/bmmsimul.h"
#include "quarlo/gui/beeper.h"
#include "quarlo/gui/measeventdlg.h"
#include "quarlo/gui/quarlo.h"
#include "quarlo/gui/quarloform.h"
#include "quarlo/gui/serialeventdlg.h"
#include "quarlo/quarlodoc.h"
#include "quarlo/simcls.h"

CMainFrame::CMainFrame(CQuarloApp& io_app, CQuarloDoc& io_doc) : m_app(io_app), m_doc(io_doc)
{
    setObjectName(QStringLiteral("mainFrame"));
    buildMenus();
    buildToolBar();
    buildStatusBar();
    m_pForm = new CQuarloForm(&m_doc, this);
    setCentralWidget(m_pForm);
    connect(m_pForm, &CQuarloForm::statusMessage, statusBar(),
            [this](const QString& i_text) { statusBar()->showMessage(i_text); });
    setAcceptDrops(true);
    CSimulatorCore* pCore = CSimulatorCore::getInstance();
    if (QUARLO_ASSERT(pCore != nullptr)) {
        pCore->setClock(&m_clock);
        // The instrument's clock runs in real time here: it starts at the
        // host's local time.
        const std::time_t now = std::time(nullptr);
        // struct tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 is
        // passed on as 2024 and 1. If the conversion fails the instrument's clock is left unset
        // here.
        std::tm local{};
        if (localtime_r(&now, &local) != nullptr) {
            BMM_SetDateTime(BmmDateTimeT{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                         local.tm_min, local.tm_sec});
        }
    }
    updateTitle();
}

CMainFrame::~CMainFrame()
{
    // The view halts the onboard software; only then may its clock go.
    delete m_pForm;
    // Left to Qt, the form would be deleted by the base class destructor, after the member m_clock
    // is already gone. Deleting it early also takes it out of the frame's children, so it is not
    // deleted twice.
    m_pForm = nullptr;
    CSimulatorCore* pCore = CSimulatorCore::getInstance();
    // The clock is taken back only if it is still this frame's, so one set by somebody else in the
    // meantime stays in place.
    if (pCore != nullptr && pCore->getClock() == &m_clock) {
        pCore->setClock(nullptr);
    }
}

// Splits "&New\tCtrl+N" into the text "&New" and the shortcut Ctrl+N; text without a tab gets no
// shortcut. Ids must be unique, since a repeated one replaces the earlier action in the map that
// action() searches.
QAction* CMainFrame::addCommand(QMenu* i_pMenu, int i_id, const QString& i_text)
{
    // The menu text carries its accelerator after a tab, as the menus show it.
    const QStringList parts = i_text.split(QLatin1Char('\t'));
    QAction* pAction = i_pMenu->addAction(parts.front());
    pAction->setObjectName(QStringLiteral("command%1").arg(i_id));
    if (parts.size() > 1) {
        pAction->setShortcut(QKeySequence(parts.back()));
    }
    m_actions[i_id] = pAction;
    return pAction;
}

// Gives null for an id that addCommand has not registered. buildToolBar and setRecentFiles use the
// result unchecked, so every id they ask for has to be added in buildMenus.
QAction* CMainFrame::action(int i_id) const
{
    const auto found = m_actions.find(i_id);
    return found != m_actions.end() ? found->second : nullptr;
}

void CMainFrame::buildMenus()
{
    QMenu* pFile = menuBar()->addMenu(QStringLiteral("&File"));
    connect(addCommand(pFile, ID_FILE_NEW, QStringLiteral("&New\tCtrl+N")), &QAction::triggered, this,
            [this] { m_app.onFileNew(); });
    connect(addCommand(pFile, ID_FILE_OPEN, QStringLiteral("&Open...\tCtrl+O")), &QAction::triggered, this,
            [this] { m_app.onFileOpen(); });
    connect(addCommand(pFile, ID_FILE_SAVE, QStringLiteral("&Save\tCtrl+S")), &QAction::triggered, this,
            [this] { m_app.onFileSave(); });
    connect(addCommand(pFile, ID_FILE_SAVE_AS, QStringLiteral("Save &As...")), &QAction::triggered, this,
            [this] { m_app.onFileSaveAs(); });
    pFile->addSeparator();
    m_pRecentMenu = pFile;
    for (int n = 0; n < MAX_RECENT_FILES; ++n) {
        // The entries take consecutive ids, 57616 to 57619 for four files, and setRecentFiles
        // finds them by the same sum. Each handler keeps its own copy of n as the index into the
        // list.
        QAction* pRecent = addCommand(pFile, ID_FILE_MRU_FILE1 + n, QStringLiteral("Recent File"));
        connect(pRecent, &QAction::triggered, this, [this, n] { m_app.openRecentFile(n); });
    }
    pFile->addSeparator();
    connect(addCommand(pFile, ID_APP_EXIT, QStringLiteral("E&xit")), &QAction::triggered, this, &QWidget::close);

    // No handlers: the commands stay greyed, as nothing here can be edited.
    QMenu* pEdit = menuBar()->addMenu(QStringLiteral("&Edit"));
    struct EditT {
        int id;
        const char* text;
        QKeySequence alternative;
    };
    for (const EditT& edit : {EditT{ID_EDIT_UNDO, "&Undo\tCtrl+Z", QKeySequence(Qt::ALT | Qt::Key_Backspace)},
                              EditT{ID_EDIT_CUT, "Cu&t\tCtrl+X", QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
                              EditT{ID_EDIT_COPY, "&Copy\tCtrl+C", QKeySequence(Qt::CTRL | Qt::Key_Insert)},
                              EditT{ID_EDIT_PASTE, "&Paste\tCtrl+V", QKeySequence(Qt::SHIFT | Qt::Key_Insert)}}) {
        QAction* pAction = addCommand(pEdit, edit.id, QString::fromLatin1(edit.text));
        // setShortcuts replaces the whole list, so the shortcut set by addCommand is read back and
        // put first; the menu shows the first one.
        pAction->setShortcuts({pAction->shortcut(), edit.alternative});
        pAction->setEnabled(false);
        if (edit.id == ID_EDIT_UNDO) {
            pEdit->addSeparator();
        }
    }

    QMenu* pSimulate = menuBar()->addMenu(QStringLiteral("&Simulate"));
    connect(addCommand(pSimulate, ID_SIMULATE_RS232, QStringLiteral("RS232 &Text Events...")), &QAction::triggered,
            this, &CMainFrame::showSerialDialog);
    connect(addCommand(pSimulate, ID_SIMULATE_MEASURE, QStringLiteral("&Measurement Events...")), &QAction::triggered,
            this, &CMainFrame::showMeasDialog);

    QMenu* pView = menuBar()->addMenu(QStringLiteral("&View"));
    QAction* pToolBar = addCommand(pView, ID_VIEW_TOOLBAR, QStringLiteral("&Toolbar"));
    QAction* pStatusBar = addCommand(pView, ID_VIEW_STATUS_BAR, QStringLiteral("&Status Bar"));
    pToolBar->setCheckable(true);
    pToolBar->setChecked(true);
    pStatusBar->setCheckable(true);
    pStatusBar->setChecked(true);
    // Connected after the initial setChecked, so building the menu does not trigger it. The
    // toolbar's counterpart is connected in buildToolBar, where the toolbar exists.
    connect(pStatusBar, &QAction::toggled, this, [this](bool i_bOn) {
        statusBar()->setVisible(i_bOn);
        fitToForm();
    });

    QMenu* pHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    connect(addCommand(pHelp, ID_APP_ABOUT, QStringLiteral("&About Quarlo...")), &QAction::triggered, this,
            [this] { m_app.onAppAbout(); });

    // Next and previous pane: the face is the only one, so they walk the
    // focus through its controls.
    auto* pNext = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(pNext, &QShortcut::activated, this, [this] { focusNextChild(); });
    auto* pPrevious = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), this);
    connect(pPrevious, &QShortcut::activated, this, [this] { focusPreviousChild(); });

    // Puts the entries into their empty state: the first greyed, the others hidden.
    setRecentFiles({});
}

void CMainFrame::buildToolBar()
{
    QToolBar* pToolBar = addToolBar(QStringLiteral("Standard"));
    pToolBar->setObjectName(QStringLiteral("toolBar128"));
    pToolBar->setMovable(true);
    pToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    const struct {
        int id;
        QStyle::StandardPixmap icon;
        const char* tip;
    } buttons[] = {
        {ID_FILE_NEW, QStyle::SP_FileIcon, "Create a new document"},
        {ID_FILE_OPEN, QStyle::SP_DialogOpenButton, "Open an existing document"},
        {ID_FILE_SAVE, QStyle::SP_DialogSaveButton, "Save the active document"},
        {0, QStyle::SP_CustomBase, nullptr},
        {ID_SIMULATE_RS232, QStyle::SP_FileDialogDetailedView, "Send lines of RS232 text"},
        {ID_SIMULATE_MEASURE, QStyle::SP_ArrowRight, "Send a measurement"},
        {0, QStyle::SP_CustomBase, nullptr},
        {ID_APP_ABOUT, QStyle::SP_MessageBoxInformation, "Display program information"},
    };
    for (const auto& button : buttons) {
        // Id 0 marks a separator, which has no action to look up.
        if (button.id == 0) {
            pToolBar->addSeparator();
            continue;
        }
        // The button shares the menu's action, so its handler and enabled state hold for both.
        QAction* pAction = action(button.id);
        pAction->setIcon(style()->standardIcon(button.icon));
        pAction->setToolTip(QString::fromLatin1(button.tip));
        pAction->setStatusTip(QString::fromLatin1(button.tip));
        pToolBar->addAction(pAction);
    }
    QAction* pToggle = action(ID_VIEW_TOOLBAR);
    connect(pToggle, &QAction::toggled, this, [this, pToolBar](bool i_bOn) {
        pToolBar->setVisible(i_bOn);
        fitToForm();
    });
    // The way back: a toolbar hidden by other means also clears the menu's check mark. The two
    // connections do not chase each other, because setChecked emits toggled only when the state
    // changes.
    connect(pToolBar, &QToolBar::visibilityChanged, pToggle, &QAction::setChecked);
}

void CMainFrame::buildStatusBar()
{
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    statusBar()->showMessage(QStringLiteral("Ready"));
    // The indicators of the keyboard's lock keys.
    for (const char* indicator : {"CAP", "NUM", "SCRL"}) {
        auto* pLabel = new QLabel(QString::fromLatin1(indicator), this);
        pLabel->setEnabled(false);
        pLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Permanent widgets sit at the right end and are not covered by temporary messages such as
        // "Ready".
        statusBar()->addPermanentWidget(pLabel);
    }
}

// Has to run after anything that shows or hides a bar, since the fixed size does not follow by
// itself. Activating the layout first makes the size hint count the change just made.
void CMainFrame::fitToForm()
{
    if (m_pForm == nullptr) {
        return;
    }
    layout()->activate();
    setFixedSize(sizeHint());
}

// Must be called again whenever the document's title changes, as nothing in the frame watches for
// that.
void CMainFrame::updateTitle()
{
    setWindowTitle(QString::fromStdString(m_doc.getTitle()) + QStringLiteral(" - Quarlo"));
}

// With two files the entries read "&1 ..." and "&2 ...", and the other two are hidden. Files
// beyond MAX_RECENT_FILES are ignored, so the caller puts the ones to show first.
void CMainFrame::setRecentFiles(const QStringList& i_files)
{
    for (int n = 0; n < MAX_RECENT_FILES; ++n) {
        QAction* pAction = action(ID_FILE_MRU_FILE1 + n);
        if (n < i_files.size()) {
            // The path is filled in by the last arg call, so a percent sign with a digit in it is
            // not taken for a placeholder.
            pAction->setText(QStringLiteral("&%1 %2").arg(n + 1).arg(i_files[n]));
            pAction->setEnabled(true);
            pAction->setVisible(true);
        } else {
            // With no file at all, one greyed entry says where they will be.
            pAction->setText(QStringLiteral("Recent File"));
            pAction->setEnabled(false);
            pAction->setVisible(n == 0 && i_files.isEmpty());
        }
    }
}

void CMainFrame::showSerialDialog()
{
    if (m_pSerialDlg != nullptr && m_pSerialDlg->isVisible()) {
        m_pSerialDlg->raise();
        m_pSerialDlg->activateWindow();
        return;
    }
    if (m_pSerialDlg == nullptr) {
        m_pSerialDlg = new CSerialEventDlg(this);
        // The form's beeper is looked up at each beep rather than stored, so the dialog holds no
        // pointer to it.
        m_pSerialDlg->setBeeper([this](int i_freqHz, int i_ms) { m_pForm->beeper().beep(i_freqHz, i_ms); });
    }
    m_pSerialDlg->show();
}

void CMainFrame::showMeasDialog()
{
    if (m_pMeasDlg != nullptr && m_pMeasDlg->isVisible()) {
        m_pMeasDlg->raise();
        m_pMeasDlg->activateWindow();
        return;
    }
    if (m_pMeasDlg == nullptr) {
        m_pMeasDlg = new CMeasEventDlg(this);
        // Beside the main window: its top-left corner at the frame's top-right.
        m_pMeasDlg->adjustSize();
        // Done only when the dialog is made, so a position the user gives it later is not reset
        // here on the next showing.
        m_pMeasDlg->move(frameGeometry().topRight());
    }
    m_pMeasDlg->show();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* i_pEvent)
{
    // Looks at the first URL alone, because that is the one openDropped opens; a web link in front
    // refuses the drag even if local files follow.
    if (i_pEvent->mimeData()->hasUrls() && i_pEvent->mimeData()->urls().front().isLocalFile()) {
        i_pEvent->acceptProposedAction();
    }
}

void CMainFrame::dropEvent(QDropEvent* i_pEvent)
{
    if (openDropped(*i_pEvent->mimeData())) {
        i_pEvent->acceptProposedAction();
    }
}

bool CMainFrame::openDropped(const QMimeData& i_data)
{
    // The first file dropped becomes the document.
    const QList<QUrl> urls = i_data.urls();
    // The empty check must come first, as front() needs an element; callers may pass data that
    // dragEnterEvent has not checked.
    if (urls.isEmpty() || !urls.front().isLocalFile()) {
        return false;
    }
    // True means that the file was handed to the application, not that it could be opened.
    m_app.openFromUser(urls.front().toLocalFile());
    return true;
}
