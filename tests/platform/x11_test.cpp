// The X11 desktop under a window manager: the topmost band, and the stand-in WordPad found,
// retitled, activated and typed into.
#include "platform/x11desktop.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <signal.h>

using namespace platform;

namespace {

const QString wordPadPath = "C:\\Program Files\\Accessories\\WordPad.exe";
const QString wordPadTitle = "Document - WordPad";
const QString ourTitle = "Flash Tutorial - WordPad";

class X11 : public ::testing::Test {
protected:
    X11Desktop desk{qEnvironmentVariable("IGRY_PROGRAM_DIR")};
};

TEST_F(X11, TopmostBandOnAndOffWithoutActivation)
{
    QWidget w(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    const QRect place(100, 120, 250, 250);
    desk.setTopmost(&w, true, place);
    // Nothing here calls show(), so setTopmost itself must have shown the widget.
    EXPECT_TRUE(w.isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(desk.isTopmost(&w));
    EXPECT_TRUE(QTest::qWaitFor([&] { return desk.frameGeometry(w.winId()) == place; }));
    EXPECT_NE(desk.activeWindow(), w.winId());

    desk.setTopmost(&w, false, place);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !desk.isTopmost(&w); }));
    EXPECT_EQ(desk.frameGeometry(w.winId()), place);
    EXPECT_NE(desk.activeWindow(), w.winId());
}

TEST_F(X11, TopmostPlacesTheOuterFrameOfADecoratedWindow)
{
    QWidget w;
    w.resize(300, 200);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Qt reports equal rectangles until the window manager has added its frame. Measuring earlier
    // would give place the size of the client area, not of the outer frame.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.frameGeometry() != w.geometry(); })) << "no frame from the window manager";

    const QRect place = desk.frameGeometry(w.winId()).translated(30, 40);
    desk.setTopmost(&w, true, place);
    EXPECT_TRUE(QTest::qWaitFor([&] { return desk.isTopmost(&w) && desk.frameGeometry(w.winId()) == place; }));
    desk.setTopmost(&w, false, place);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !desk.isTopmost(&w); }));
    EXPECT_EQ(desk.frameGeometry(w.winId()), place);
}

TEST_F(X11, NothingToActivateOrStartWhereNothingIs)
{
    EXPECT_EQ(desk.findWindow("No such window"), 0u);
    EXPECT_FALSE(desk.activate("No such window"));
    EXPECT_FALSE(desk.startProgram("C:\\Program Files\\Accessories\\NoSuchProgram.exe"));
    EXPECT_FALSE(desk.startProgram("C:\\Program Files\\Accessories"));  // a folder
    EXPECT_FALSE(desk.startProgram("/bin/true"));
}

// A window that takes no focus never becomes active: activate waits its whole second for it,
// and the program's timers go on ticking meanwhile.
TEST_F(X11, TimersTickWhileActivateWaits)
{
    const QString title = "Never active";
    QWidget w(nullptr, Qt::WindowDoesNotAcceptFocus);
    w.setWindowTitle(title);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(QTest::qWaitFor([&] { return desk.findWindow(title) != 0; }));

    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    // True means that the window was found, not that it became active; the next line shows that it
    // did not.
    EXPECT_TRUE(desk.activate(title));
    EXPECT_NE(desk.activeWindow(), desk.findWindow(title)) << "the window took the focus: nothing waited";
    // A 10 ms timer could tick about 100 times in that second, and not once if the wait blocked
    // the event loop.
    EXPECT_GT(ticks, 20);
}

// A started stand-in WordPad; it dumps its text when it closes.
class WordPadTest : public X11 {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The child inherits the environment at its start, so the variable has to be set first.
        qputenv("WORDPAD_DUMP", dump().toLocal8Bit());
        ASSERT_TRUE(desk.startProgram(wordPadPath));
        // Up and titled as soon as the start returns.
        window = desk.findWindow(wordPadTitle);
        ASSERT_NE(window, 0u);
        pid = desk.processOf(window);
    }

    void TearDown() override
    {
        qunsetenv("WORDPAD_DUMP");
        // pid is still 0 if SetUp failed early, and kill with pid 0 would signal the test's own
        // process group.
        if (pid > 0 && isOpen())
            ::kill(pid_t(pid), SIGKILL);
    }

    QString dump() const { return dir.filePath("document.txt"); }
    bool isOpen() { return desk.clientWindows().contains(window); }

    // Closes WordPad as the program does, and returns the text it had.
    QString closeWithoutSaving()
    {
        // % holds Alt for the next key only: Alt+F4, then a plain N. The keys name no window, so
        // both callers activate WordPad first.
        desk.sendKeys("%{F4}N");
        EXPECT_TRUE(QTest::qWaitFor([&] { return !isOpen(); }, 10000)) << "WordPad is still open";
        QFile f(dump());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "WordPad closed by another road";
        return QString::fromUtf8(f.readAll());
    }

    QTemporaryDir dir;
    WindowId window = 0;
    qint64 pid = 0;
};

TEST_F(WordPadTest, RetitledAndActivatedByTitle)
{
    desk.setWindowTitle(window, ourTitle);
    EXPECT_EQ(desk.windowTitle(window), ourTitle);
    EXPECT_EQ(desk.findWindow(wordPadTitle), 0u);
    EXPECT_EQ(desk.findWindow(ourTitle), window);

    EXPECT_TRUE(desk.activate(ourTitle));
    EXPECT_EQ(desk.activeWindow(), window);
}

TEST_F(WordPadTest, PastesTheClipboardAndClosesWithoutSaving)
{
    desk.setWindowTitle(window, ourTitle);
    desk.setClipboardText("Привет, WordPad! 1+1=2");
    ASSERT_TRUE(desk.activate(ourTitle));
    desk.sendKeys("%EP");
    EXPECT_EQ(closeWithoutSaving(), "Привет, WordPad! 1+1=2");
}

TEST_F(WordPadTest, TypesCharactersAndNamedKeys)
{
    ASSERT_TRUE(desk.activate(wordPadTitle));
    // Braces make +, %, { and the parentheses literal, and ~ is Enter. Typing gives ab+%{, a new
    // line and C(x); LEFT 2 puts the cursor between ( and x, and BS removes the (.
    desk.sendKeys("ab{+}{%}{{}~C{(}x{)}{LEFT 2}{BS}");
    EXPECT_EQ(closeWithoutSaving(), "ab+%{\nCx)");
}

}  // namespace
