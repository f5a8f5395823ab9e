// The instrument face and the main frame around it.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <sstream>

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QTemporaryDir>
#include <QTest>

#include "quarlo/gui/bmpbutton.h"
#include "quarlo/gui/dibctl.h"
#include "quarlo/gui/mainfrm.h"
#include "quarlo/gui/measeventdlg.h"
#include "quarlo/gui/quarlo.h"
#include "quarlo/gui/quarloform.h"
#include "quarlo/gui/serialeventdlg.h"
#include "quarlo/bmmsimul.h"
#include "quarlo/splsimul.h"
#include "sim/theosim.h"
#include "simcore/host_fixture.h"

namespace {

// Runs a whole application per test on top of the simulated host. Tests act on the real widgets
// through frame() and form(), then look at the core or at the widgets again for the effect.
class FormTest : public hosttest::HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        // The application is built after the base set-up and destroyed before the base tear-down,
        // so its windows never exist outside the host's lifetime. Keep that order when adding to
        // either method.
        m_pApp = std::make_unique<CQuarloApp>(FAKE_PLAXEN_GOOD_PATH);
        ASSERT_TRUE(m_pApp->initInstance({}));
        // Lets the events queued by the start run, so that a test begins with a window that has
        // settled.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        m_pApp.reset();
        HostTest::TearDown();
    }

    // Valid just after a successful initInstance: an application that refused its arguments has no
    // main frame, as the last test shows, and this would dereference null.
    CMainFrame& frame() { return *m_pApp->mainFrame(); }

    // A .lay file holding the default package.
    static void writePackage(const QString& i_path)
    {
        CQuarloDoc doc(FAKE_PLAXEN_GOOD_PATH);
        doc.onNewDocument();
        // An ASSERT in a helper leaves the helper alone, not the test that called it. After a
        // failed save the test goes on and meets the failure again when it opens the file.
        ASSERT_TRUE(doc.onSaveDocument(i_path.toStdString()));
    }
    CQuarloForm& form() { return *frame().form(); }

    // Compares the raw button text, so a caption with a mnemonic must be given with its ampersand,
    // as in "&7". Returns the first match, or null when no button has that text.
    QAbstractButton* key(const char* i_caption)
    {
        for (QAbstractButton* pButton : form().findChildren<QAbstractButton*>()) {
            if (pButton->text() == QString::fromLatin1(i_caption)) {
                return pButton;
            }
        }
        return nullptr;
    }

    // Handles pending events first, so that a change just made in the core reaches the control,
    // then samples the centre pixel of a grab. That pixel is background just when the frame shown
    // is blank there.
    QColor displayBackground()
    {
        QApplication::processEvents();
        const QImage shot = form().displayControl()->grab().toImage();
        return shot.pixelColor(shot.width() / 2, shot.height() / 2);
    }

    std::unique_ptr<CQuarloApp> m_pApp;
};

TEST_F(FormTest, ClickedKeysPostTheirInstrumentKeyCodes)
{
    for (const char* caption : {"&7", "ENTER", "REC2", "F1", "&.", "PAGE", "USER"}) {
        QAbstractButton* pKey = key(caption);
        ASSERT_NE(pKey, nullptr) << caption;
        QTest::mouseClick(pKey, Qt::LeftButton);
    }
    // The codes follow the order of the clicks: "7" gives 8, ENTER 60, REC2 64, F1 14, the point
    // 12, PAGE 63 and USER 56.
    EXPECT_EQ(queuedKeys(), (std::vector<std::uint16_t>{8, 60, 64, 14, 12, 63, 56}));
}

TEST_F(FormTest, EveryKeyOfTheTableIsOnTheFaceWithItsPictures)
{
    int pictured = 0;
    for (const CQuarloView::KeyT& entry : CQuarloView::keyTable()) {
        QWidget* pControl = form().control(entry.controlId);
        ASSERT_NE(pControl, nullptr) << entry.caption;
        EXPECT_TRUE(form().rect().contains(pControl->geometry())) << entry.caption;
        if (auto* pBitmap = qobject_cast<CBmpButton*>(pControl)) {
            EXPECT_TRUE(pBitmap->hasAllBitmaps()) << entry.caption;
            ++pictured;
        }
    }
    // Keys that are not bitmap buttons skip the picture check, so a key that lost its class would
    // go unnoticed without this count.
    EXPECT_EQ(pictured, 24);
    EXPECT_TRUE(form().hasFacePicture());
}

TEST_F(FormTest, StatusValue31TurnsTheDisplayBackgroundYellowAndBackToWhite)
{
    // An all-zero frame replaces the LCD template, which could otherwise put a dark pixel at the
    // sampled centre. The frame is written once; the later colour changes come from the status
    // value alone.
    const CSimulatorCore::FrameT blank{};
    m_pCore->writeFrame(blank.data(), blank.size());
    EXPECT_EQ(displayBackground(), QColor(255, 255, 255));
    ASSERT_EQ(SPL_SetStaValue(SPL_STA_ILLUMINATION, 1), RC_OK);
    EXPECT_EQ(displayBackground(), QColor(255, 255, 0));
    ASSERT_EQ(SPL_SetStaValue(SPL_STA_ILLUMINATION, 0), RC_OK);
    EXPECT_EQ(displayBackground(), QColor(255, 255, 255));
}

TEST_F(FormTest, DisplayStartsWithTheLcdTemplateAndShowsEachFrameWritten)
{
    // The template is drawn until the onboard software writes a frame.
    const QImage before = form().displayControl()->grab().toImage();
    EXPECT_NE(before.pixelColor(2, 2), QColor(255, 255, 255)); // its border
    CSimulatorCore::FrameT frame{};
    // Sets the lowest bit of the first byte, which is the top left LCD pixel. The lowest bit is
    // thus the leftmost of its byte, and the neighbouring bits stay clear.
    frame[0] = 0x01;
    m_pCore->writeFrame(frame.data(), frame.size());
    QApplication::processEvents();
    const QImage after = form().displayControl()->grab().toImage();
    // The control can be larger than the 280 x 160 picture, so drawRect gives the place of the
    // picture inside the grab. Its corner must be black, and the point two widget pixels further
    // right white again.
    const QRect area = CDibCtl::drawRect(after.width(), after.height(), 280, 160);
    EXPECT_EQ(after.pixelColor(area.topLeft()), QColor(0, 0, 0));
    EXPECT_EQ(after.pixelColor(area.topLeft() + QPoint(2, 0)), QColor(255, 255, 255));
}

TEST_F(FormTest, StartAndStopButtonsRunTheOnboardSoftware)
{
    useStandInLoop();
    auto* pStart = qobject_cast<QAbstractButton*>(form().control(CQuarloView::IDC_START));
    auto* pStop = qobject_cast<QAbstractButton*>(form().control(CQuarloView::IDC_STOP));
    ASSERT_EQ(pStart->text(), QStringLiteral("Start Simulator"));
    ASSERT_EQ(pStop->text(), QStringLiteral("Stop Simulator"));
    QTest::mouseClick(pStart, Qt::LeftButton);
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    EXPECT_TRUE(m_pCore->isRunning());
    QTest::mouseClick(pStop, Qt::LeftButton);
    // Checked without a wait, unlike the start: once the click returns, the simulator must have
    // stopped, with exactly one stop code received.
    EXPECT_FALSE(m_pCore->isRunning());
    EXPECT_EQ(controlsSeen(), std::vector<std::uint16_t>{CSimulatorCore::CONTROL_STOP});
}

TEST_F(FormTest, StartOnTheDefaultPackageSaysInTheStatusBarWhichPackageToOpen)
{
    useStandInLoop();
    auto* pStart = qobject_cast<QAbstractButton*>(form().control(CQuarloView::IDC_START));
    // The path comes from the same function the form offers, so the test does not depend on where
    // the tree lies; the assertion below pins its last part.
    const QString note = QStringLiteral("The default package has no main menu: open the programs' UI package, ") +
                         CQuarloForm::programsPackagePath();
    ASSERT_TRUE(note.endsWith(QStringLiteral("ui/quarlo-ui.lay")));
    QTest::mouseClick(pStart, Qt::LeftButton);
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    EXPECT_TRUE(m_pCore->isRunning());
    EXPECT_EQ(frame().statusBar()->currentMessage(), note);

    // A package of its own has what it has: Start says nothing of it.
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("own.lay"));
    writePackage(package);
    // Opening the package sets the status bar back to "Ready". The second Start must leave that
    // text alone, which is how its silence is tested.
    ASSERT_NE(m_pApp->openDocumentFile(package.toStdString()), nullptr);
    QTest::mouseClick(pStart, Qt::LeftButton);
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    EXPECT_EQ(frame().statusBar()->currentMessage(), QStringLiteral("Ready"));
}

TEST_F(FormTest, SerialTextGoesToStandardOutputOneEscapedLineEachAsTheHeadlessDriverPrintsIt)
{
    // Replaces the onboard software's root function by one that writes three texts and returns,
    // which lets the core become idle again.
    TheoSimSetRootRun([] {
        BMM_WriteSerial("HEADER");
        BMM_WriteSerial("P1,100.000,200.000\r\n");
        BMM_WriteSerial("\x1A");
        return 0;
    });
    std::ostringstream out;
    // Standard output goes into a local stream for the length of the run. It is put back before
    // the first check, since a failure message would be swallowed otherwise, and an early return
    // would leave std::cout writing to a destroyed buffer.
    std::streambuf* pSaved = std::cout.rdbuf(out.rdbuf());
    const int started = form().view().startSimulator();
    // The wait belongs before the restore, because the texts are written while the onboard
    // software runs.
    const bool bIdle = m_pCore->waitUntilIdle();
    std::cout.rdbuf(pSaved);
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(bIdle);
    // Each write gives one line, with or without a line end of its own. CR and LF inside a text
    // appear as the visible characters \x0D\x0A, but the byte 0x1A passes through unescaped.
    EXPECT_EQ(out.str(), "serial> HEADER\nserial> P1,100.000,200.000\\x0D\\x0A\nserial> \x1A\n");
}

TEST_F(FormTest, MenusCarryTheirItemsAndAccelerators)
{
    struct Item {
        int id;
        const char* text;
        const char* shortcut;
    };
    // An empty shortcut string makes an empty key sequence, so those rows demand that the item has
    // no accelerator.
    for (const Item& item : {Item{CMainFrame::ID_FILE_NEW, "&New", "Ctrl+N"}, Item{CMainFrame::ID_FILE_OPEN, "&Open...", "Ctrl+O"},
                             Item{CMainFrame::ID_FILE_SAVE, "&Save", "Ctrl+S"}, Item{CMainFrame::ID_FILE_SAVE_AS, "Save &As...", ""},
                             Item{CMainFrame::ID_APP_EXIT, "E&xit", ""}, Item{CMainFrame::ID_EDIT_UNDO, "&Undo", "Ctrl+Z"},
                             Item{CMainFrame::ID_EDIT_CUT, "Cu&t", "Ctrl+X"}, Item{CMainFrame::ID_EDIT_COPY, "&Copy", "Ctrl+C"},
                             Item{CMainFrame::ID_EDIT_PASTE, "&Paste", "Ctrl+V"},
                             Item{CMainFrame::ID_SIMULATE_RS232, "RS232 &Text Events...", ""},
                             Item{CMainFrame::ID_SIMULATE_MEASURE, "&Measurement Events...", ""},
                             Item{CMainFrame::ID_VIEW_TOOLBAR, "&Toolbar", ""}, Item{CMainFrame::ID_VIEW_STATUS_BAR, "&Status Bar", ""},
                             Item{CMainFrame::ID_APP_ABOUT, "&About Quarlo...", ""}}) {
        QAction* pAction = frame().action(item.id);
        ASSERT_NE(pAction, nullptr) << item.id;
        EXPECT_EQ(pAction->text(), QString::fromLatin1(item.text));
        EXPECT_EQ(pAction->shortcut(), QKeySequence(QString::fromLatin1(item.shortcut))) << item.text;
    }
    EXPECT_FALSE(frame().action(CMainFrame::ID_EDIT_PASTE)->isEnabled());
    // Paste has two accelerators. shortcut() in the loop returns just the first, Ctrl+V, so
    // Shift+Insert has to be looked up in the full list.
    EXPECT_TRUE(frame().action(CMainFrame::ID_EDIT_PASTE)->shortcuts().contains(QKeySequence(Qt::SHIFT | Qt::Key_Insert)));
    EXPECT_EQ(frame().windowTitle(), QStringLiteral("Untitled - Quarlo"));
}

TEST_F(FormTest, MeasurementEventsTwiceActivatesTheOneDialogBesideTheFrame)
{
    frame().action(CMainFrame::ID_SIMULATE_MEASURE)->trigger();
    CMeasEventDlg* pDialog = frame().measDialog();
    ASSERT_NE(pDialog, nullptr);
    EXPECT_TRUE(pDialog->isVisible());
    // QRect::topRight() lies inside the rectangle: with a frame at x = 0 and 800 wide it is 799,
    // so the dialog starts on the frame's last pixel column.
    EXPECT_EQ(pDialog->pos(), frame().frameGeometry().topRight());
    frame().action(CMainFrame::ID_SIMULATE_MEASURE)->trigger();
    EXPECT_EQ(frame().measDialog(), pDialog);
    // The same pointer alone would not rule out a second dialog created beside the first; counting
    // the frame's children does.
    EXPECT_EQ(frame().findChildren<CMeasEventDlg*>().size(), 1);

    frame().action(CMainFrame::ID_SIMULATE_RS232)->trigger();
    CSerialEventDlg* pSerial = frame().serialDialog();
    ASSERT_NE(pSerial, nullptr);
    pSerial->edit()->setPlainText(QStringLiteral("kept"));
    // This button hides the dialog without destroying it. The next trigger brings back the same
    // object, and so the text typed before.
    pSerial->findChild<QAbstractButton*>(QStringLiteral("button2"))->click();
    EXPECT_FALSE(pSerial->isVisible());
    frame().action(CMainFrame::ID_SIMULATE_RS232)->trigger();
    EXPECT_EQ(frame().serialDialog(), pSerial);
    EXPECT_EQ(pSerial->edit()->toPlainText(), QStringLiteral("kept"));
}

TEST_F(FormTest, OpenedFilesJoinTheRecentListOfFourNewestFirst)
{
    QTemporaryDir dir;
    QStringList paths;
    for (int n = 0; n < 5; ++n) {
        paths << dir.filePath(QStringLiteral("f%1.lay").arg(n));
        writePackage(paths.back());
    }
    for (const QString& path : paths) {
        ASSERT_NE(m_pApp->openDocumentFile(path.toStdString()), nullptr);
    }
    // Five files for four places: f0, opened first, has dropped out, and f4 leads the list.
    EXPECT_EQ(m_pApp->recentFiles(), (QStringList{paths[4], paths[3], paths[2], paths[1]}));
    EXPECT_EQ(frame().action(CMainFrame::ID_FILE_MRU_FILE1)->text(), QStringLiteral("&1 ") + paths[4]);
    EXPECT_EQ(frame().windowTitle(), QStringLiteral("f4.lay - Quarlo"));
    // A file opened again moves to the top.
    ASSERT_NE(m_pApp->openDocumentFile(paths[2].toStdString()), nullptr);
    // Opening f2 again moves its entry from third place to the front instead of adding a second
    // one, so the size stays four.
    EXPECT_EQ(m_pApp->recentFiles().front(), paths[2]);
    EXPECT_EQ(m_pApp->recentFiles().size(), 4);
}

TEST_F(FormTest, DroppedFileIsOpenedAsTheDocument)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dropped.lay"));
    writePackage(path);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    EXPECT_TRUE(frame().acceptDrops());
    // Calls the drop handling directly with one local file URL, so the test needs no simulated
    // drag.
    EXPECT_TRUE(frame().openDropped(data));
    EXPECT_EQ(m_pApp->document().getPathName().string(), path.toStdString());
    EXPECT_EQ(frame().windowTitle(), QStringLiteral("dropped.lay - Quarlo"));
}

// Runs i_action while a modal dialog may open; the first one that opens is
// cancelled and its class name returned ("" when none opened).
QString cancelNextModal(const std::function<void()>& i_action)
{
    QString seen;
    QTimer watch;
    // A modal dialog runs its own event loop inside i_action, and i_action does not return until
    // the dialog closes. The timer keeps firing in that inner loop, which is what allows the
    // dialog to be found and rejected from here.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Once a name is stored, later dialogs are left alone, so i_action should open at most
        // one. An action that never enters an event loop gives the timer no chance to fire and
        // yields the empty string.
        if (QWidget* pModal = QApplication::activeModalWidget(); pModal != nullptr && seen.isEmpty()) {
            seen = QString::fromLatin1(pModal->metaObject()->className());
            if (auto* pDialog = qobject_cast<QDialog*>(pModal)) {
                pDialog->reject();
            }
        }
    });
    watch.start(10);
    i_action();
    return seen;
}

TEST_F(FormTest, RejectedFileOpensUntitledSoThatSaveAsksForANameAndLeavesTheFileAlone)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.lay"));
    writePackage(good);
    const QString text = dir.filePath(QStringLiteral("x.lay"));
    const QByteArray contents("This is a text file with a .lay name\n");
    {
        // The inner scope destroys the file object, which closes it and flushes its contents
        // before the application reads them.
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    // A good document with a name comes first, so the checks below can tell that its name was
    // really dropped and that it still leads the recent list.
    ASSERT_NE(m_pApp->openDocumentFile(good.toStdString()), nullptr);

    // The rejected file opens as the default package, with no name at all.
    ASSERT_NE(m_pApp->openDocumentFile(text.toStdString()), nullptr);
    EXPECT_TRUE(m_pApp->document().getPathName().empty());
    EXPECT_TRUE(m_pApp->document().hasPackage());
    EXPECT_EQ(frame().windowTitle(), QStringLiteral("Untitled - Quarlo"));
    EXPECT_EQ(frame().statusBar()->currentMessage(),
              QStringLiteral("x.lay is not a UI package: the default package is shown, untitled."));
    EXPECT_EQ(m_pApp->recentFiles().front(), good);
    EXPECT_FALSE(m_pApp->recentFiles().contains(text));

    // With no path to write to, Save turns to the file dialog. Cancelling it must leave the
    // rejected file byte for byte as it was.
    EXPECT_EQ(cancelNextModal([this] { m_pApp->onFileSave(); }), QStringLiteral("QFileDialog"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), contents);

    // A file that does not open changes nothing: the good package keeps
    // its name, so that saving writes it back where it came from.
    ASSERT_NE(m_pApp->openDocumentFile(good.toStdString()), nullptr);
    // The good file's opening has replaced the earlier rejection message, so the message checked
    // below must come from the missing file.
    EXPECT_EQ(frame().statusBar()->currentMessage(), QStringLiteral("Ready"));
    const QString missing = dir.filePath(QStringLiteral("missing.lay"));
    // Null is returned just for a file that cannot be opened. One with unusable contents, as
    // above, still returns a document, the untitled default.
    EXPECT_EQ(m_pApp->openDocumentFile(missing.toStdString()), nullptr);
    EXPECT_EQ(m_pApp->document().getPathName().string(), good.toStdString());
    EXPECT_EQ(frame().windowTitle(), QStringLiteral("good.lay - Quarlo"));
    EXPECT_EQ(frame().statusBar()->currentMessage(), QStringLiteral("Cannot open %1.").arg(missing));
    // Read before the save and compared with the file after it. The lambda's file object is gone
    // before onFileSave() writes to the same path.
    const QByteArray goodBytes = [&] {
        QFile saved(good);
        return saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
    }();
    // The empty string means that no dialog came up: the document still has its name, and Save
    // wrote without asking.
    EXPECT_EQ(cancelNextModal([this] { m_pApp->onFileSave(); }), QString());
    QFile again(good);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), goodBytes);
}

TEST_F(FormTest, RecentFilesListOnePackageOnceAndLoseAnEntryWhoseFileDoesNotOpen)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.lay"));
    const QString second = dir.filePath(QStringLiteral("second.lay"));
    writePackage(first);
    writePackage(second);
    const QString link = dir.filePath(QStringLiteral("link.lay"));
    ASSERT_TRUE(QFile::link(first, link));
    // Taken while both files exist, since canonicalFilePath() returns an empty string for a
    // missing file and first.lay is removed further down.
    const QString canonicalFirst = QFileInfo(first).canonicalFilePath();
    const QString canonicalSecond = QFileInfo(second).canonicalFilePath();

    // The same package by its name, through a link and through "..": one entry.
    for (const QString& path : {first, link, dir.filePath(QStringLiteral("sub/../first.lay"))}) {
        // The path through ".." needs a real "sub" directory to resolve. Repeating mkpath for the
        // other paths does no harm, as it succeeds on an existing directory.
        QDir().mkpath(dir.filePath(QStringLiteral("sub")));
        ASSERT_NE(m_pApp->openDocumentFile(path.toStdString()), nullptr) << path.toStdString();
    }
    ASSERT_NE(m_pApp->openDocumentFile(second.toStdString()), nullptr);
    EXPECT_EQ(m_pApp->recentFiles(), (QStringList{canonicalSecond, canonicalFirst}));

    // The first file goes; choosing its entry says so, keeps the document
    // and the instrument, and takes the entry out of the list and the menu.
    ASSERT_TRUE(QFile::remove(first));
    // Keeps the shared pointer, so the later comparison is one of identity: a reload of equal
    // bytes would not pass.
    const auto package = m_pApp->document().getPackage();
    // The index counts from 0, so 1 is the second entry, the removed first.lay. The failure is
    // told in a message box, which the helper closes.
    EXPECT_EQ(cancelNextModal([this] { m_pApp->openRecentFile(1); }), QStringLiteral("QMessageBox"));
    EXPECT_EQ(m_pApp->recentFiles(), QStringList{canonicalSecond});
    // The menu ids of the recent files follow one another, so adding 1 gives the second slot. With
    // one entry left it must be hidden.
    EXPECT_FALSE(frame().action(CMainFrame::ID_FILE_MRU_FILE1 + 1)->isVisible());
    EXPECT_EQ(m_pApp->document().getPackage(), package);
    EXPECT_EQ(frame().windowTitle(), QStringLiteral("second.lay - Quarlo"));
}

using StartTest = hosttest::HostTest;

TEST_F(StartTest, FileOnTheCommandLineBecomesTheDocumentAndAMissingOneEndsTheStart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("given.lay"));
    {
        // The document that writes the file is destroyed at the end of this scope, before an
        // application opens the file.
        CQuarloDoc doc(FAKE_PLAXEN_GOOD_PATH);
        doc.onNewDocument();
        ASSERT_TRUE(doc.onSaveDocument(path.toStdString()));
    }
    {
        // Its scope ends this application before the next one is built. The path it is given takes
        // the place of the default package at the start.
        CQuarloApp app(FAKE_PLAXEN_GOOD_PATH);
        ASSERT_TRUE(app.initInstance({path}));
        EXPECT_EQ(app.document().getPathName().string(), path.toStdString());
        EXPECT_TRUE(app.mainFrame()->isVisible());
    }
    CQuarloApp app(FAKE_PLAXEN_GOOD_PATH);
    // A file that cannot be opened ends the start with false, instead of falling back to the
    // default package.
    EXPECT_FALSE(app.initInstance({dir.filePath(QStringLiteral("missing.lay"))}));
    CQuarloApp wrong(FAKE_PLAXEN_GOOD_PATH);
    EXPECT_FALSE(wrong.initInstance({QStringLiteral("--frobnicate")}));
    // An unknown option is refused before a main frame is created, so the pointer is still null
    // and must not be used.
    EXPECT_EQ(wrong.mainFrame(), nullptr);
}

} // namespace
