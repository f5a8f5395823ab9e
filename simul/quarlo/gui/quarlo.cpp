/*
 * Runs the application around one document: it reads the command line, builds the frame, offers
 * the document and the view on the D-Bus session bus, and carries out the file commands.
 * initInstance sets the order, since the frame must exist before serveAutomation can export its
 * view. Menu commands and automation clients meet in openDocumentFile and onFileNew, which change
 * the document first and then let the form and the title follow. The recent-file list lives in the
 * settings; storeRecentFiles writes it there and passes the same list to the frame.
 */
#include "quarlo/gui/quarlo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QVBoxLayout>

#include <iostream>

#include "plat/debug.h"
#include "quarlo/gui/bitmaps.h"
#include "quarlo/gui/dbusbridge.h"
#include "quarlo/gui/mainfrm.h"
#include "quarlo/gui/quarloform.h"

namespace {

const char FILE_FILTER[] = "Quarlo Files (*.lay)";
const char RECENT_GROUP[] = "Recent File List";

// "-automation", "--AUTOMATION" and "/Automation" all become the
// option the parser knows.
QString normalisedSwitch(const QString& i_argument)
{
    // The whole argument must match, so "--EMBEDDING" becomes "-Embedding" while a file name or
    // another option passes through unchanged. Without this step "/Automation" would count as a
    // file to open.
    for (const char* name : {"Automation", "Embedding"}) {
        const QString option = QString::fromLatin1(name);
        for (const char* prefix : {"-", "--", "/"}) {
            if (i_argument.compare(QString::fromLatin1(prefix) + option, Qt::CaseInsensitive) == 0) {
                return QStringLiteral("-") + option;
            }
        }
    }
    return i_argument;
}

QString cannotOpenText(const QString& i_path)
{
    return QStringLiteral("Cannot open %1.").arg(i_path);
}

QSettings profile()
{
    // QSettings cannot be copied; returning the temporary directly works because it is constructed
    // in the caller's variable.
    return QSettings(QString::fromLatin1(CQuarloApp::PROFILE_ORGANISATION),
                     QString::fromLatin1(CQuarloApp::PROFILE_APPLICATION));
}

} // namespace

// Uses the parser's parse(), not process(), which would print and end the program itself: errors
// and the wish for help come back to the caller as data. It needs no application object.
QuarloCommandLineT parseQuarloCommandLine(const QStringList& i_argv)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The total station simulator: the instrument face with the "
                                                    "onboard software running behind it."));
    // "-Automation" is one option, not the letters A, u, t...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Not addHelpOption: its "--help-all" promises Qt's own options, which
    // this usage does not list.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                                  QStringLiteral("Displays this help."));
    const QCommandLineOption automation(
        QStringLiteral("Automation"),
        QStringLiteral("Show no window; serve Quarlo.Document on the D-Bus session bus until ended (SIGTERM)."));
    QCommandLineOption embedding(QStringLiteral("Embedding"), QStringLiteral("The same as -Automation."));
    embedding.setFlags(QCommandLineOption::HiddenFromHelp);
    // Qt's own choice of platform, which the application object takes out
    // of the arguments later.
    QCommandLineOption platform(QStringLiteral("platform"), QStringLiteral("Qt platform plugin."), QStringLiteral("name"));
    platform.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({help, automation, embedding, platform});
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The UI package (.lay) to open. Without one the layout compiler's default "
                                                 "package is shown, which has no main menu: the programs' "
                                                 "package is build/ui/quarlo-ui.lay."),
                                 QStringLiteral("[FILE.lay]"));

    QStringList arguments;
    arguments.reserve(i_argv.size());
    for (const QString& argument : i_argv) {
        // The first element is the program's name and is kept as it came; only what follows can be
        // a switch.
        arguments.append(arguments.isEmpty() ? argument : normalisedSwitch(argument));
    }
    // The parser skips the first element as the program's name, and the usage text below reads it
    // with front(), so the list must not be empty.
    if (arguments.isEmpty()) {
        arguments.append(QStringLiteral("quarlo"));
    }

    QuarloCommandLineT line;
    // Filled before parsing, so that the early returns for an error and for help carry the usage
    // too.
    line.usage = parser.helpText();
    // The program's name as it was called, not Qt's guess of it.
    line.usage.replace(QRegularExpression(QStringLiteral("^Usage: \\S+")),
                       QStringLiteral("Usage: ") + QFileInfo(arguments.front()).fileName());
    // Written as it is documented and as the shell passed it, with one dash.
    line.usage.replace(QStringLiteral("--Automation "), QStringLiteral("-Automation  "));
    if (!parser.parse(arguments)) {
        line.result = QuarloCommandLineT::ResultT::ERROR;
        line.error = parser.errorText();
        return line;
    }
    // Help is looked at before the number of files, so "-h a.lay b.lay" gives help and not an
    // error. An unknown option is still an error, even beside "-h".
    if (parser.isSet(help)) {
        line.result = QuarloCommandLineT::ResultT::HELP;
        return line;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        line.result = QuarloCommandLineT::ResultT::ERROR;
        line.error = QStringLiteral("only one file can be opened: %1").arg(files.join(QLatin1Char(' ')));
        return line;
    }
    line.bAutomation = parser.isSet(automation) || parser.isSet(QStringLiteral("Embedding"));
    // value(0) gives an empty string when no file was named, which initInstance takes as a wish
    // for a new document.
    line.file = files.value(0);
    return line;
}

// Looks at the environment only and connects to nothing. One variable that is set and not empty is
// enough for AS_CONFIGURED; a variable set to an empty string counts as not set. Without any of
// them, automation gets OFFSCREEN and a window start gets NONE.
QuarloDisplayT chooseQuarloDisplay(bool i_bAutomation)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return QuarloDisplayT::AS_CONFIGURED;
    }
    return i_bAutomation ? QuarloDisplayT::OFFSCREEN : QuarloDisplayT::NONE;
}

CAboutDlg::CAboutDlg(QWidget* i_pParent) : QDialog(i_pParent)
{
    setWindowTitle(QStringLiteral("About Quarlo"));
    auto* pLayout = new QVBoxLayout(this);
    auto* pRow = new QHBoxLayout;
    auto* pIcon = new QLabel(this);
    pIcon->setPixmap(loadBitmapResource(128));
    pRow->addWidget(pIcon);
    pRow->addWidget(new QLabel(QStringLiteral("Quarlo Version 1.0"), this));
    pRow->addStretch();
    pLayout->addLayout(pRow);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    pLayout->addWidget(pButtons);
}

CQuarloApp::CQuarloApp(std::string i_plaxenLibrary) : m_doc(std::move(i_plaxenLibrary)) {}

CQuarloApp::~CQuarloApp()
{
    // The bus goes first, so that no call reaches a frame that is going.
    m_pBridge.reset();
    // The frame was built with a reference to m_doc, which as a member outlives this reset.
    m_pFrame.reset();
}

bool CQuarloApp::initInstance(const QStringList& i_arguments)
{
    // The arguments arrive without the program's name, but the parser drops the first element, so
    // one is put in front.
    const QuarloCommandLineT line = parseQuarloCommandLine(QStringList{QStringLiteral("quarlo")} + i_arguments);
    if (line.result != QuarloCommandLineT::ResultT::RUN) {
        std::cerr << "quarlo: " << qPrintable(line.error) << "\n" << qPrintable(line.usage);
        return false;
    }
    m_bAutomation = line.bAutomation;
    const QString& file = line.file;

    // The automation server needs the session bus; a window runs without.
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::cerr << AUTOMATION_UNAVAILABLE << std::endl;
        if (m_bAutomation) {
            return false;
        }
    }

    // Built for automation too, though not shown there: serveAutomation takes the view's dispatch
    // from the frame's form, and opening a document updates that form.
    m_pFrame = std::make_unique<CMainFrame>(*this, m_doc);
    m_pFrame->setRecentFiles(recentFiles());

    if (m_bAutomation) {
        // No window: the document waits for its clients.
        onFileNew();
        if (!serveAutomation()) {
            std::cerr << "quarlo: cannot serve " << BUS_NAME
                      << " on the D-Bus session bus (is another simulator serving it?)" << std::endl;
            return false;
        }
        return true;
    }

    if (bus.isConnected()) {
        registerAutomationServer();
        // The result is not needed here: a window start goes on when the document cannot be
        // served, whereas the automation start above ends.
        serveAutomation();
    }
    if (file.isEmpty()) {
        onFileNew();
    } else if (openDocumentFile(file.toStdString()) == nullptr) {
        std::cerr << "quarlo: cannot open " << file.toStdString() << std::endl;
        return false;
    }
    m_pFrame->fitToForm();
    m_pFrame->show();
    return true;
}

bool CQuarloApp::serveAutomation()
{
    // Exports both objects first and claims the bus name last, so that a client that sees the name
    // finds the objects behind it. A failed step skips those after it, and the bridge is then
    // dropped. The frame must exist, because its form supplies the view.
    m_pBridge = std::make_unique<CDBusBridge>(QDBusConnection::sessionBus());
    m_pDocDispatch = std::make_shared<CQuarloDocDispatch>(m_doc, *this);
    const bool bExported =
        m_pBridge->exportObject(QString::fromLatin1(DOCUMENT_PATH), QString::fromLatin1(DOCUMENT_INTERFACE),
                                m_pDocDispatch, CQuarloDocDispatch::dispatchTable().infos()) &&
        m_pBridge->exportObject(QString::fromLatin1(VIEW_PATH), QString::fromLatin1(VIEW_INTERFACE),
                                m_pFrame->form()->view().getDispatch(), CQuarloViewDispatch::dispatchTable().infos());
    m_bServing = bExported && m_pBridge->registerService(QString::fromLatin1(BUS_NAME));
    if (!m_bServing) {
        m_pBridge.reset();
    }
    return m_bServing;
}

// Writes a D-Bus service file for this user, with the path of the running program in it. Failure
// is only traced, since the window works without the file.
void CQuarloApp::registerAutomationServer()
{
    // The bus starts the program for a client that asks for the document
    // while it does not run, as the class factory's registration did.
    const QString directory =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/dbus-1/services");
    const QString program = QCoreApplication::applicationFilePath();
    if (directory.isEmpty() || program.isEmpty()) {
        return;
    }
    // Both values go into one arg() call, which replaces the markers in a single pass: a "%1" or
    // "%2" inside the program's path stays as it is. The quotes keep a path with spaces together
    // as one word.
    const QByteArray entry = QStringLiteral("[D-BUS Service]\nName=%1\nExec=\"%2\" -Automation\n")
                                 .arg(QString::fromLatin1(BUS_NAME), program)
                                 .toUtf8();
    QFile file(directory + QStringLiteral("/") + QString::fromLatin1(BUS_NAME) + QStringLiteral(".service"));
    // A file that already has exactly this content is left alone. If the program has moved, the
    // Exec line differs and the file is written anew.
    if (file.open(QIODevice::ReadOnly) && file.readAll() == entry) {
        return;
    }
    // When the content differs the file is still open for reading, and QFile refuses to open
    // twice.
    file.close();
    QDir().mkpath(directory);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(entry) != entry.size()) {
        plat::debugPrintf("cannot register the automation server in %s\n", qPrintable(directory));
    }
}

// Has three outcomes: null when the file could not be opened and everything stays as it was; the
// document, untitled, when the file was rejected; and the document under its new name.
CQuarloDoc* CQuarloApp::openDocumentFile(const std::filesystem::path& i_path)
{
    if (!m_doc.onOpenDocument(i_path)) {
        // Nothing was cleared: the instrument runs on with the package,
        // title and name it had.
        showStatus(cannotOpenText(QString::fromStdString(i_path.string())));
        return nullptr;
    }
    // The contents were cleared: the view restarts the MMI with whatever
    // the document now holds.
    if (m_pFrame != nullptr) {
        m_pFrame->form()->onInitialUpdate();
        m_pFrame->updateTitle();
    }
    // Made absolute because the list outlives this run, and a later one may start in another
    // folder.
    const QString path = QString::fromStdString(std::filesystem::absolute(i_path).string());
    if (m_doc.wasFileRejected()) {
        // The document is untitled: nothing to remember under that name.
        showStatus(QStringLiteral("%1 is not a UI package: the default package is shown, untitled.")
                       .arg(QFileInfo(path).fileName()));
        // Not null, though the file was rejected: the document did change. So openFromUser shows
        // no warning, and openRecentFile keeps the entry.
        return &m_doc;
    }
    showStatus(QStringLiteral("Ready"));
    addToRecentFiles(path);
    return &m_doc;
}

void CQuarloApp::showStatus(const QString& i_text)
{
    // There is no frame before initInstance has built one; the text is then dropped.
    if (m_pFrame != nullptr) {
        m_pFrame->statusBar()->showMessage(i_text);
    }
}

void CQuarloApp::onFileNew()
{
    // The document is reset before the form is updated, as the view starts again from what the
    // document holds at that moment.
    m_doc.onNewDocument();
    showStatus(QStringLiteral("Ready"));
    if (m_pFrame != nullptr) {
        m_pFrame->form()->onInitialUpdate();
        m_pFrame->updateTitle();
    }
}

// The warning box sits here and not in openDocumentFile, because automation clients call that one
// and a modal box would hold them up until somebody closed it.
bool CQuarloApp::openFromUser(const QString& i_path)
{
    if (openDocumentFile(i_path.toStdString()) != nullptr) {
        return true;
    }
    QMessageBox::warning(m_pFrame.get(), QStringLiteral("Quarlo"), cannotOpenText(i_path));
    return false;
}

void CQuarloApp::onFileOpen()
{
    const QString path =
        QFileDialog::getOpenFileName(m_pFrame.get(), QStringLiteral("Open"), QString(), QString::fromLatin1(FILE_FILTER));
    if (!path.isEmpty()) {
        openFromUser(path);
    }
}

void CQuarloApp::onFileSave()
{
    // A document without a path, such as one left untitled after a rejected file, has nowhere to
    // go yet, so the user is asked for a name.
    if (m_doc.getPathName().empty()) {
        onFileSaveAs();
        return;
    }
    saveTo(QString::fromStdString(m_doc.getPathName().string()));
}

void CQuarloApp::onFileSaveAs()
{
    const QString suggestion = QString::fromStdString(m_doc.getPathName().empty() ? std::string("Quarlo.lay")
                                                                                  : m_doc.getPathName().string());
    QString path = QFileDialog::getSaveFileName(m_pFrame.get(), QStringLiteral("Save As"), suggestion,
                                                QString::fromLatin1(FILE_FILTER));
    if (path.isEmpty()) {
        return;
    }
    // Only a name without a suffix is extended: "site" becomes "site.lay", while "site.txt" is
    // kept as typed.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".lay");
    }
    saveTo(path);
}

bool CQuarloApp::saveTo(const QString& i_path)
{
    if (!m_doc.onSaveDocument(i_path.toStdString())) {
        QMessageBox::warning(m_pFrame.get(), QStringLiteral("Quarlo"), QStringLiteral("Cannot save %1.").arg(i_path));
        return false;
    }
    // Only after the file was written: addToRecentFiles asks for the canonical path, which is
    // empty for a file that does not exist.
    addToRecentFiles(QFileInfo(i_path).absoluteFilePath());
    m_pFrame->updateTitle();
    return true;
}

void CQuarloApp::openRecentFile(int i_index)
{
    // i_index counts from 0 in this list. The list is read before the attempt, since a successful
    // opening moves the file to the front. A failed one leaves the stored list alone, so the index
    // still points at the entry to remove. An index out of range does nothing.
    const QStringList files = recentFiles();
    // An entry whose file is gone or unreadable would fail the same way
    // every time it is chosen.
    if (i_index >= 0 && i_index < files.size() && !openFromUser(files[i_index])) {
        QStringList kept = files;
        kept.removeAt(i_index);
        storeRecentFiles(kept);
    }
}

void CQuarloApp::onAppAbout()
{
    CAboutDlg about(m_pFrame.get());
    about.exec();
}

QStringList CQuarloApp::recentFiles() const
{
    QSettings settings = profile();
    settings.beginGroup(QString::fromLatin1(RECENT_GROUP));
    QStringList files;
    // Empty slots are skipped, so the positions close up: with only File1 and File3 set, the list
    // has two entries and File3 is at index 1.
    for (int n = 1; n <= CMainFrame::MAX_RECENT_FILES; ++n) {
        const QString file = settings.value(QStringLiteral("File%1").arg(n)).toString();
        if (!file.isEmpty()) {
            files.append(file);
        }
    }
    return files;
}

void CQuarloApp::addToRecentFiles(const QString& i_path)
{
    // One file, one entry: through a link or a path with ".." the same
    // package would be listed twice.
    const QFileInfo info(i_path);
    // The canonical path is empty when the file does not exist; the absolute path then stands in
    // for it.
    const QString path = info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    QStringList files = recentFiles();
    // The plain comparison also catches an entry whose file is gone and has no canonical path. The
    // second one finds the same file stored under another spelling.
    files.removeIf([&path](const QString& i_file) {
        return i_file == path || QFileInfo(i_file).canonicalFilePath() == path;
    });
    files.prepend(path);
    storeRecentFiles(files);
}

void CQuarloApp::storeRecentFiles(QStringList i_files)
{
    // The newest entry is at the front, so the oldest ones fall off the end.
    while (i_files.size() > CMainFrame::MAX_RECENT_FILES) {
        i_files.removeLast();
    }
    QSettings settings = profile();
    settings.beginGroup(QString::fromLatin1(RECENT_GROUP));
    // Goes through every slot, not just the filled ones: with two files left, File3 and those
    // after it are removed, or old entries would come back at the next read.
    for (int n = 1; n <= CMainFrame::MAX_RECENT_FILES; ++n) {
        if (n <= i_files.size()) {
            settings.setValue(QStringLiteral("File%1").arg(n), i_files[n - 1]);
        } else {
            settings.remove(QStringLiteral("File%1").arg(n));
        }
    }
    if (m_pFrame != nullptr) {
        m_pFrame->setRecentFiles(i_files);
    }
}
