// The built program on a real display with a window manager, driven from the keyboard.
#include "program.h"

#include <functional>
#include <iostream>
#include <gtest/gtest.h>

namespace {

QStringList xdotool(const QStringList& args)
{
    QProcess p;
    p.start("xdotool", args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

class ProgramOnTheDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        igry.setProcessEnvironment(programEnvironment());
        igry.setProcessChannelMode(QProcess::MergedChannels);
        igry.start(programPath());
        ASSERT_TRUE(igry.waitForStarted());
        pid = igry.processId();
    }
    void TearDown() override
    {
        if (igry.state() != QProcess::NotRunning) {
            igry.kill();
            igry.waitForFinished();
        }
        if (HasFailure())
            std::cerr << igry.readAll().right(4000).toStdString();
    }

    // Waits up to a minute (a sanitized build starts the movie player slowly), or until the program ends.
    bool eventually(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 600; ++i) {
            if (condition())
                return true;
            if (ended() || igry.waitForFinished(100))
                break;
        }
        return condition();
    }
    bool ended() const { return igry.state() == QProcess::NotRunning; }
    QStringList windows() { return xdotool({"search", "--onlyvisible", "--pid", QString::number(pid)}); }
    // Activates a window and types into it, one key after the other.
    void type(const QString& window, const QStringList& keys)
    {
        xdotool({"windowactivate", "--sync", window});
        for (const QString& k : keys) {
            xdotool({"key", k});
            igry.waitForFinished(300);   // a menu opens before the next key
        }
    }

    QProcess igry;
    qint64 pid = 0;
};

// A movie window goes when the start dialog's close sweeps it away, and the program lives on
// (a sanitized program, too) until its frame's "Выход".
TEST_F(ProgramOnTheDisplay, OpensAndClosesAMovieWindowAndEndsFromItsMenu)
{
    ASSERT_TRUE(eventually([&] { return windows().size() == 1; }));
    const QString frame = windows().front();

    type(frame, {"alt", "Return", "Down", "Down", "Down", "Return"});   // "Выбор игры", " Резюме"
    ASSERT_TRUE(eventually([&] { return windows().size() == 2; })) << "no movie window";
    type(frame, {"alt", "Return", "Down", "Down", "Return"});   // "Выбор игры", "Математика - это просто!"
    ASSERT_TRUE(eventually([&] { return windows().size() == 3; })) << "no start dialog";
    const QStringList named = xdotool({"search", "--name", "^Математика - это просто !$"});
    ASSERT_EQ(named.size(), 1);
    type(named.front(), {"alt+F4"});
    ASSERT_TRUE(eventually([&] { return windows() == QStringList{frame}; })) << "the frame alone should be left, in a running program";

    type(frame, {"alt", "Right", "Right", "Return"});   // "Выход"
    ASSERT_TRUE(eventually([&] { return ended(); }));
    EXPECT_EQ(igry.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(igry.exitCode(), 0);
}

}  // namespace
