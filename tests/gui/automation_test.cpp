// The automation server on the session bus, called the way a script calls it:
// through gdbus, while the simulator serves the call on its event loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include <QApplication>
#include <QDBusConnection>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStatusBar>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "lib_mmi/adget.h"
#include "lib_mmi/appl.h"
#include "lib_mmi/mmi.h"
#include "mmii/yantel.h"
#include "quarlo/gui/mainfrm.h"
#include "quarlo/gui/quarlo.h"
#include "quarlo/gui/quarloform.h"
#include "sim/theosim.h"
#include "simcore/host_fixture.h"

namespace {

// What one gdbus run left behind. exitCode stays -1 when the client could not be started, crashed
// or was still running, so a check against 0 fails for those as well as for a call that gdbus
// reports as failed.
struct ClientResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// Client and server meet over the real bus: gdbus runs as a process of its own, while the program
// under test lives in this one. A test must therefore not block while a call is out, or the
// program could not answer it; gdbus() keeps an event loop turning for that reason.
class AutomationTest : public hosttest::HostTest {
protected:
    // The skip leaves SetUp before the program is made. GoogleTest then passes over the test body
    // but still runs TearDown, where resetting the empty m_pApp does nothing.
    void SetUp() override
    {
        HostTest::SetUp();
        if (!QDBusConnection::sessionBus().isConnected() || QStandardPaths::findExecutable(QStringLiteral("gdbus")).isEmpty()) {
            GTEST_SKIP() << "needs a session bus (dbus-run-session) and gdbus";
        }
        m_pApp = std::make_unique<CQuarloApp>(FAKE_PLAXEN_GOOD_PATH);
        ASSERT_TRUE(m_pApp->initInstance({QStringLiteral("-Automation")}));
    }
    void TearDown() override
    {
        // The program goes before the host fixture it was built on, in the reverse order of SetUp.
        // Left to the member's destructor, it would outlive HostTest::TearDown.
        m_pApp.reset();
        HostTest::TearDown();
    }

    // Runs gdbus while the event loop serves the call, until gdbus ends: on
    // a loaded machine the answer may take long, and the test's own time
    // limit guards against a server that never answers.
    ClientResult gdbus(const QStringList& i_args)
    {
        QProcess process;
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        // A process that fails to start reports errorOccurred but not finished, so with the first
        // connection alone the loop would have nothing to end it.
        QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
        process.start(QStringLiteral("gdbus"), i_args);
        // A failed start may be reported before the loop runs, and a quit() sent to a loop that is
        // not yet running is lost. Checking the state first avoids waiting for a signal that has
        // already passed.
        if (process.state() != QProcess::NotRunning) {
            loop.exec();
        }
        ClientResult result;
        // The exit code means something after a normal end alone. An error can also end the loop
        // while the process still runs, hence the check of the state.
        result.exitCode = process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit
                              ? process.exitCode()
                              : -1;
        // Trimming takes off the newline gdbus prints after its answer, so the tests can compare
        // whole replies such as "(0,)".
        result.out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
        result.err = QString::fromUtf8(process.readAllStandardError()).trimmed();
        return result;
    }

    // gdbus gives up on a call after 25 s of its own unless told otherwise;
    // the answer is waited for as long as the test runs.
    ClientResult call(const QString& i_path, const QString& i_method, const QStringList& i_args = {})
    {
        // The method's own arguments come last, after all options: ShowDialog with {"200"} ends in
        // "--method Quarlo.View.ShowDialog 200". The timeout is in seconds, so 3600 lets the
        // test's own limit strike first.
        return gdbus(QStringList{QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--timeout"),
                                 QStringLiteral("3600"), QStringLiteral("--dest"), QStringLiteral("Quarlo.Document"),
                                 QStringLiteral("--object-path"), i_path, QStringLiteral("--method"), i_method} +
                     i_args);
    }

    std::unique_ptr<CQuarloApp> m_pApp;
};

TEST_F(AutomationTest, StartedForAutomationItShowsNoWindowAndServesTheDocumentAndItsView)
{
    EXPECT_TRUE(m_pApp->servesBus());
    EXPECT_FALSE(m_pApp->mainFrame()->isVisible());
    const ClientResult document = gdbus({QStringLiteral("introspect"), QStringLiteral("--session"), QStringLiteral("--dest"),
                                         QStringLiteral("Quarlo.Document"), QStringLiteral("--object-path"),
                                         QStringLiteral("/Document")});
    ASSERT_EQ(document.exitCode, 0) << document.err.toStdString();
    for (const char* text : {"interface Quarlo.Document", "RefreshWindow()", "GetQuarloView(out o", "Load(in  s",
                             "out i", "New()"}) {
        // The fragments follow the way gdbus lays out its listing, including the two blanks in "in
        // s", so they depend on that tool's format as well as on the interface.
        EXPECT_TRUE(document.out.contains(QLatin1String(text))) << text << "\n" << document.out.toStdString();
    }
    const ClientResult view = call(QStringLiteral("/Document"), QStringLiteral("Quarlo.Document.GetQuarloView"));
    EXPECT_EQ(view.out, QStringLiteral("(objectpath '/View',)")) << view.err.toStdString();
}

TEST_F(AutomationTest, LoadOpensTheFileAsTheDocumentAndAnswersMinusOneForAMissingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saved.lay"));
    ASSERT_TRUE(m_pApp->document().onSaveDocument(path.toStdString()));
    // Kept from before the call, because Load gives the document a package read from the file. The
    // check below dereferences both sides and so compares contents.
    const auto saved = m_pApp->document().getPackage();

    ClientResult result = call(QStringLiteral("/Document"), QStringLiteral("Quarlo.Document.Load"), {path});
    EXPECT_EQ(result.out, QStringLiteral("(0,)")) << result.err.toStdString();
    EXPECT_EQ(m_pApp->document().getPathName().string(), path.toStdString());
    EXPECT_EQ(*m_pCore->getPackage(), *saved);

    result = call(QStringLiteral("/Document"), QStringLiteral("Quarlo.Document.Load"), {dir.filePath(QStringLiteral("none.lay"))});
    // A missing file is told in the return value, not as a bus error: the call itself succeeds and
    // answers -1.
    EXPECT_EQ(result.out, QStringLiteral("(-1,)"));

    result = call(QStringLiteral("/Document"), QStringLiteral("Quarlo.Document.New"));
    // New returns no value to compare, so success shows in the exit code and in the path, which
    // the Load before had set.
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(m_pApp->document().getPathName().empty());
}

TEST_F(AutomationTest, LoadOfAFileThatDoesNotOpenLeavesTheRunningInstrumentOnItsPackage)
{
#if !defined(QUARLO_UI_PACKAGE)
    GTEST_SKIP() << "needs the UI package";
#else
    // The real root, on the programs' package, on its main menu. The host
    // fixture takes the MMI's package loader away; the program has one.
    TheoSimSetRootRun([] { return YantelC::getInstance()->run(); });
    TheoSimSetPackageLoader([](const std::uint8_t* i_pData, std::size_t i_size) {
        MmiC::loadUIDescription(i_pData, static_cast<std::uint32_t>(i_size));
    });
    const QString package = QStringLiteral(QUARLO_UI_PACKAGE);
    ASSERT_NE(m_pApp->openDocumentFile(package.toStdString()), nullptr);
    CQuarloForm& form = *m_pApp->mainFrame()->form();
    ASSERT_EQ(form.view().startSimulator(), 0);
    // The start has to settle before the active dialog is read; until the core is idle the root
    // may not have reached its main menu.
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    // Gives -1 when there is no active application or it has no active dialog, so a comparison
    // fails cleanly instead of following a null pointer.
    const auto activeDialog = [] {
        const ApplicationC* pAppl = YantelC::getInstance()->getActiveAppl();
        return pAppl != nullptr && pAppl->getActiveDlg() != nullptr ? static_cast<int>(pAppl->getActiveDlg()->getId()) : -1;
    };
    ASSERT_EQ(activeDialog(), 11300);
    // Package and title are taken after the good load and before the bad one, as the state the
    // failed Load must leave untouched.
    const auto held = m_pApp->document().getPackage();
    const QString title = m_pApp->mainFrame()->windowTitle();

    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("gone.lay"));
    const ClientResult result = call(QStringLiteral("/Document"), QStringLiteral("Quarlo.Document.Load"), {missing});
    EXPECT_EQ(result.out, QStringLiteral("(-1,)")) << result.err.toStdString();
    EXPECT_EQ(m_pApp->mainFrame()->statusBar()->currentMessage(), QStringLiteral("Cannot open %1.").arg(missing));
    // Here the handles themselves are compared, not the contents as in the Load test above:
    // document and core must both still hold what they held before the call.
    EXPECT_EQ(m_pApp->document().getPackage(), held);
    EXPECT_EQ(m_pCore->getPackage(), held);
    EXPECT_EQ(m_pApp->document().getPathName().string(), package.toStdString());
    EXPECT_EQ(m_pApp->mainFrame()->windowTitle(), title);
    EXPECT_TRUE(m_pCore->isRunning());

    // The main menu still answers: 1 starts the measure program.
    const auto one = std::find_if(CQuarloView::keyTable().begin(), CQuarloView::keyTable().end(),
                                  [](const CQuarloView::KeyT& i_key) { return std::string_view(i_key.caption) == "&1"; });
    // The key table writes the caption with its ampersand, so key 1 is found as "&1". Without this
    // check a changed caption would make the next line dereference end().
    ASSERT_NE(one, CQuarloView::keyTable().end());
    ASSERT_TRUE(form.view().clickKey(one->controlId));
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    EXPECT_EQ(activeDialog(), 300);
    EXPECT_EQ(form.view().stopSimulator(), 0);
    // Cleared after the stop, so that assertion failures recorded while the simulator was still
    // ending are dropped too.
    plat::resetAssertFailures();
#endif
}

TEST_F(AutomationTest, ShowDialogRefusesABadIdAndStartsAStoppedSimulatorForAGoodOne)
{
    useStandInLoop();
    // 70000 is above 65535, the largest 16-bit number. Cut to 16 bits it would become 4464 and
    // could pass for a dialog, so the refusal has to come before any narrowing, and before the
    // simulator is started.
    ClientResult result = call(QStringLiteral("/View"), QStringLiteral("Quarlo.View.ShowDialog"), {QStringLiteral("70000")});
    EXPECT_EQ(result.out, QStringLiteral("(-1,)")) << result.err.toStdString();
    EXPECT_FALSE(m_pCore->isRunning());

    result = call(QStringLiteral("/View"), QStringLiteral("Quarlo.View.ShowDialog"), {QStringLiteral("200")});
    EXPECT_EQ(result.out, QStringLiteral("(0,)")) << result.err.toStdString();
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    EXPECT_TRUE(m_pCore->isRunning());
    // Exactly one control must have arrived. It says that a dialog is to be shown, while the id
    // itself is read from the core.
    EXPECT_EQ(controlsSeen(), std::vector<std::uint16_t>{CSimulatorCore::CONTROL_SHOW_DIALOG});
    EXPECT_EQ(m_pCore->getShowDialogId(), 200);

    result = call(QStringLiteral("/View"), QStringLiteral("Quarlo.View.ActivateWindow"));
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The automation start kept the main window hidden, and ShowDialog is not asked to change
    // that; ActivateWindow is the call that must bring it up.
    EXPECT_TRUE(m_pApp->mainFrame()->isVisible());
}

// Save is not among the methods served. Unlike a refused argument, which answers -1 with exit code
// 0, this makes gdbus itself fail and print the bus error's name on its error output.
TEST_F(AutomationTest, UnknownMethodsAreRefusedByTheBus)
{
    const ClientResult result = call(QStringLiteral("/Document"), QStringLiteral("Quarlo.Document.Save"));
    EXPECT_NE(result.exitCode, 0);
    EXPECT_TRUE(result.err.contains(QLatin1String("UnknownMethod"))) << result.err.toStdString();
}

} // namespace
