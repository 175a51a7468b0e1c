// The built program on an X display with a window manager, driven with the mouse and the
// keyboard as a user does.
#include "program.h"
#include "platform/x11desktop.h"
#include "tools/swf/help_movie.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <functional>
#include <iostream>
#include <gtest/gtest.h>

#include <signal.h>

namespace {

const QString frameTitle = "Что наша жизнь  - игра!";
const QString ourWordPadTitle = "Flash Tutorial - WordPad";
// Starting QtWebEngine and Ruffle takes a few seconds, more under the sanitizers.
constexpr int loadLimitMs = 60000;

// A process as /proc has it: its parent, and whether it still runs (an ended one that nobody
// has reaped yet does not).
struct ProcessInfo {
    qint64 parent = 0;
    bool running = false;
};

ProcessInfo processInfo(qint64 pid)
{
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    // "pid (name) state ppid ...": the name may hold blanks and brackets.
    const QString line = QString::fromLatin1(stat.readAll());
    const QStringList rest = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return {rest.value(1).toLongLong(), rest.value(0) != "Z"};
}

// Every running process whose parent, grandparent... is the given one.
QSet<qint64> descendantsOf(qint64 ancestor)
{
    QHash<qint64, qint64> parents;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs))
        if (const qint64 pid = entry.toLongLong(); pid > 0 && processInfo(pid).running)
            parents.insert(pid, processInfo(pid).parent);
    QSet<qint64> found;
    for (auto it = parents.cbegin(); it != parents.cend(); ++it)
        for (qint64 p = it.value(); p > 1; p = parents.value(p))
            if (p == ancestor) {
                found.insert(it.key());
                break;
            }
    return found;
}

QStringList xdotool(const QStringList& args)
{
    QProcess p;
    p.start("xdotool", args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

class Program : public ::testing::Test {
protected:
    void SetUp() override
    {
        program.setProcessEnvironment(programEnvironment());
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(programPath());
        ASSERT_TRUE(program.waitForStarted());
    }
    void TearDown() override
    {
        for (qint64 pid : std::as_const(leftOver))
            if (processInfo(pid).running)
                ::kill(pid_t(pid), SIGKILL);
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
        if (HasFailure())
            std::cerr << program.readAll().right(4000).toStdString();
    }

    // Waits up to a minute (a sanitized build starts the movie player slowly), or until the program ends.
    bool eventually(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 600; ++i) {
            if (condition())
                return true;
            if (ended() || program.waitForFinished(100))
                break;
        }
        return condition();
    }
    bool ended() const { return program.state() == QProcess::NotRunning; }
    QStringList windows() { return xdotool({"search", "--onlyvisible", "--pid", QString::number(program.processId())}); }
    // Activates a window and types into it, one key after the other.
    void type(const QString& window, const QStringList& keys)
    {
        xdotool({"windowactivate", "--sync", window});
        for (const QString& k : keys) {
            xdotool({"key", k});
            program.waitForFinished(300);   // a menu opens before the next key
        }
    }

    // Where a window's client area begins on the screen.
    static QPoint clientOrigin(platform::WindowId window)
    {
        QProcess xwininfo;
        xwininfo.start("xwininfo", {"-id", QString::number(window)});
        xwininfo.waitForFinished(5000);
        const QString info = QString::fromUtf8(xwininfo.readAllStandardOutput());
        const auto number = [&](const char* label) {
            return QRegularExpression(QString("%1:\\s*(-?\\d+)").arg(label)).match(info).captured(1).toInt();
        };
        return {number("Absolute upper-left X"), number("Absolute upper-left Y")};
    }

    static void click(QPoint at)
    {
        QProcess::execute("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    }

    // The program's window of the given outer size, once there is one.
    platform::WindowId windowOfSize(QSize size)
    {
        platform::WindowId found = 0;
        const bool up = QTest::qWaitFor([&] {
            for (platform::WindowId w : desk.clientWindows())
                if (desk.processOf(w) == program.processId() && desk.frameGeometry(w).size() == size)
                    found = w;
            return found != 0;
        }, loadLimitMs);
        return up ? found : 0;
    }

    QPoint buttonOfTheMovie(platform::WindowId movie, const char* args)
    {
        for (const swf::ButtonSpot& spot : swf::helpMovieButtons())
            if (QByteArray(spot.args) == args)
                return clientOrigin(movie) + spot.px.center().toPoint();
        ADD_FAILURE() << "no button " << args;
        return {};
    }

    platform::X11Desktop desk{qEnvironmentVariable("IGRY_PROGRAM_DIR")};
    QProcess program;
    QSet<qint64> leftOver;  // ended by the test if still running
};

TEST_F(Program, AfterTheEndByTheMovieOnlyTheWordPadItStartedRemains)
{
    platform::WindowId frame = 0;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (frame = desk.findWindow(frameTitle)) != 0; }, loadLimitMs));
    QTest::qWait(500);  // the window manager's placing

    // "Выбор игры", then its fourth item, " Резюме".
    click(clientOrigin(frame) + QPoint(30, 10));
    QTest::qWait(300);
    desk.sendKeys("{DOWN 4}~");
    const platform::WindowId movie = windowOfSize({250, 250});
    ASSERT_NE(movie, 0u) << "no movie window";

    // The movie's "Открыть WordPad", until the movie is up and WordPad is there.
    platform::WindowId wordPad = 0;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        click(buttonOfTheMovie(movie, "open_wordpad"));
        return QTest::qWaitFor([&] { return (wordPad = desk.findWindow(ourWordPadTitle)) != 0; }, 5000);
    }, loadLimitMs));
    const qint64 wordPadPid = desk.processOf(wordPad);
    ASSERT_GT(wordPadPid, 0);
    leftOver.insert(wordPadPid);
    const QSet<qint64> ours = descendantsOf(program.processId());
    leftOver += ours;
    EXPECT_FALSE(ours.contains(wordPadPid)) << "WordPad is a process of the program";

    // "X", and Yes to the question: No has the focus, Tab takes it to Yes.
    click(buttonOfTheMovie(movie, "close_win"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return desk.findWindow("End Tutorial?") != 0; }, 10000));
    ASSERT_TRUE(desk.activate("End Tutorial?"));
    desk.sendKeys("{TAB} ");
    const QDeadlineTimer twoSeconds(2000);

    EXPECT_TRUE(program.waitForFinished(int(twoSeconds.remainingTime()))) << "the program still runs";
    const auto remaining = [&] {
        QStringList running;
        for (qint64 pid : ours)
            if (processInfo(pid).running)
                running << QString::number(pid);
        return running;
    };
    while (!remaining().isEmpty() && !twoSeconds.hasExpired())
        QTest::qWait(50);
    EXPECT_EQ(remaining().join(' ').toStdString(), "") << "processes of the program still run";
    EXPECT_TRUE(processInfo(wordPadPid).running) << "WordPad has ended too";
    EXPECT_EQ(desk.findWindow(ourWordPadTitle), wordPad);
}

// A movie window goes when the start dialog's close sweeps it away, and the program lives on
// (a sanitized program, too) until its frame's "Выход".
TEST_F(Program, OpensAndClosesAMovieWindowAndEndsFromItsMenu)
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
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

}  // namespace
