// The built program, started as a user starts it.
#include "program.h"

#include <gtest/gtest.h>

namespace {

TEST(Program, WithoutADisplayItSaysSoInOneLineAndEnds)
{
    const struct {
        const char* display;   // nullptr: not set
        const char* line;
    } cases[] = {
        {nullptr, "igry: нужен дисплей X11, а переменная DISPLAY не задана\n"},
        {":12345", "igry: нужен дисплей X11, но дисплей \":12345\" (переменная DISPLAY) недоступен\n"},
    };
    for (const auto& c : cases) {
        QProcess igry;
        // An inherited QT_QPA_PLATFORM such as "offscreen" would let the program start without a
        // display, so the helper drops it.
        QProcessEnvironment env = programEnvironment();
        // Removed first, so that the nullptr case doesn't inherit the tester's own display.
        env.remove("DISPLAY");
        if (c.display)
            env.insert("DISPLAY", c.display);
        igry.setProcessEnvironment(env);
        igry.start(programPath());
        ASSERT_TRUE(igry.waitForFinished(60000));
        EXPECT_EQ(igry.exitStatus(), QProcess::NormalExit) << "no abort";
        EXPECT_EQ(igry.exitCode(), 1);
        // Compares the whole of stderr, so one extra warning from a library fails the case too.
        EXPECT_EQ(igry.readAllStandardError().toStdString(), c.line);
    }
}

}  // namespace
