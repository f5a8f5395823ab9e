// Runs the window tests inside one QApplication on the offscreen platform,
// with the settings and data folders of a fresh temporary home.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "quarlo/headless/onboard.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    onboardStartUp();
    const int result = RUN_ALL_TESTS();
    onboardShutDown();
    return result;
}
