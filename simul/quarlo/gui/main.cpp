// quarlo [FILE.lay] [-Automation]: the simulator with its windows; with the
// automation switch it shows none and serves "Quarlo.Document" on the
// session bus until it is told to end (SIGTERM or SIGINT). Automation needs
// no display: without one it runs on Qt's offscreen platform.
#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <iostream>
#include <sys/socket.h>
#include <unistd.h>

#include "quarlo/gui/bitmaps.h"
#include "quarlo/gui/quarlo.h"
#include "quarlo/headless/onboard.h"

namespace {

int s_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    // Only what a signal handler may do: the event loop reads the pipe.
    [[maybe_unused]] const ssize_t written = ::write(s_signalPipe[1], &byte, 1);
}

} // namespace

int main(int argc, char** argv)
{
    // Read before the application object exists: help and errors need no
    // display, and the platform must be chosen before Qt connects to one.
    QStringList arguments;
    for (int n = 0; n < argc; ++n) {
        arguments.append(QString::fromLocal8Bit(argv[n]));
    }
    const QuarloCommandLineT line = parseQuarloCommandLine(arguments);
    switch (line.result) {
    case QuarloCommandLineT::ResultT::HELP:
        std::cout << qPrintable(line.usage);
        return 0;
    case QuarloCommandLineT::ResultT::ERROR:
        std::cerr << "quarlo: " << qPrintable(line.error) << "\n" << qPrintable(line.usage);
        return 1;
    case QuarloCommandLineT::ResultT::RUN:
        break;
    }
    switch (chooseQuarloDisplay(line.bAutomation)) {
    case QuarloDisplayT::NONE:
        std::cerr << CQuarloApp::NO_DISPLAY << std::endl;
        return 1;
    case QuarloDisplayT::OFFSCREEN:
        qputenv("QT_QPA_PLATFORM", "offscreen");
        break;
    case QuarloDisplayT::AS_CONFIGURED:
        break;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarlo"));
    QApplication::setWindowIcon(QIcon(loadBitmapResource(128)));

    // An ordinary end on SIGTERM and SIGINT, so that the onboard software
    // is stopped and everything is torn down in order.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, s_signalPipe) == 0) {
        auto* pNotifier = new QSocketNotifier(s_signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(pNotifier, &QSocketNotifier::activated, &app, [] { QApplication::quit(); });
        std::signal(SIGTERM, onSignal);
        std::signal(SIGINT, onSignal);
    }

    onboardStartUp();
    int exitCode = 1;
    {
        CQuarloApp quarlo;
        if (quarlo.initInstance(QApplication::arguments().mid(1))) {
            // Without a window the program ends only when told to.
            QApplication::setQuitOnLastWindowClosed(!quarlo.isAutomation());
            exitCode = QApplication::exec();
        }
    }
    onboardShutDown();
    return exitCode;
}
