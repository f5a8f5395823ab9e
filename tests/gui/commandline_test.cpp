// The simulator's command line: the forms of the automation switch, the
// file, help and what is refused.
#include <gtest/gtest.h>

#include "quarlo/gui/quarlo.h"

namespace {

using ResultT = QuarloCommandLineT::ResultT;

TEST(CommandLine, SwitchesInEveryFormTheFileAndWhatIsRefused)
{
    // The arguments stand without the program's name. For HELP and ERROR rows bAutomation and file
    // are fillers that the loop does not compare, as in the row "-Automation -?", where help wins
    // over the switch.
    struct Case {
        QStringList arguments;
        ResultT result;
        bool bAutomation;
        const char* file;
    };
    const Case cases[] = {
        {{}, ResultT::RUN, false, ""},
        {{"x.lay"}, ResultT::RUN, false, "x.lay"},
        {{"-Automation"}, ResultT::RUN, true, ""},
        {{"--automation"}, ResultT::RUN, true, ""},
        {{"/AUTOMATION"}, ResultT::RUN, true, ""},
        {{"-Embedding"}, ResultT::RUN, true, ""},
        {{"x.lay", "-automation"}, ResultT::RUN, true, "x.lay"},
        // Qt's own choice of platform is left to Qt.
        {{"-platform", "offscreen", "x.lay"}, ResultT::RUN, false, "x.lay"},
        {{"--help"}, ResultT::HELP, false, ""},
        {{"-h"}, ResultT::HELP, false, ""},
        {{"-Automation", "-?"}, ResultT::HELP, false, ""},
        {{"--frobnicate"}, ResultT::ERROR, false, ""},
        {{"-Automationx"}, ResultT::ERROR, false, ""},
        {{"a.lay", "b.lay"}, ResultT::ERROR, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        // The parser expects the program's path as the first entry, as in a full argument list, so
        // it is put in front of each row.
        const QuarloCommandLineT line = parseQuarloCommandLine(QStringList{QStringLiteral("/usr/bin/quarlo")} + c.arguments);
        EXPECT_EQ(line.result, c.result);
        // Checked in both directions: a refused line must carry an error text, and a line that
        // runs or asks for help must have none.
        EXPECT_EQ(line.result == ResultT::ERROR, !line.error.isEmpty()) << line.error.toStdString();
        if (c.result == ResultT::RUN) {
            EXPECT_EQ(line.bAutomation, c.bAutomation);
            EXPECT_EQ(line.file, QString::fromLatin1(c.file));
        }
    }
    const QuarloCommandLineT line = parseQuarloCommandLine({QStringLiteral("/usr/bin/quarlo"), QStringLiteral("--frobnicate")});
    EXPECT_TRUE(line.error.contains(QStringLiteral("frobnicate")));
    EXPECT_TRUE(line.usage.startsWith(QStringLiteral("Usage: quarlo [options] [FILE.lay]")));
    EXPECT_TRUE(line.usage.contains(QStringLiteral("  -Automation  ")));
    // Both spellings are accepted, as the table shows, but the usage lists the switch with a
    // single dash.
    EXPECT_FALSE(line.usage.contains(QStringLiteral("--Automation")));
    // Without a file there is no main menu: the usage names the package that has one.
    EXPECT_TRUE(line.usage.contains(QStringLiteral("build/ui/quarlo-ui.lay"))) << line.usage.toStdString();
}

} // namespace
