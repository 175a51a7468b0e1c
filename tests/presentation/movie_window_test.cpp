// The movie window with a recording desktop and scripted dialogs: its load, resize and unload
// steps, the topmost band's pixels, and the movie commands it obeys.
#include "fakedesktop.h"
#include "forms_fixture.h"
#include "presentation/frmMain.h"

#include <QStringList>
#include <vector>

namespace {

// Expected entries of the fake desktop's record: the name of a request with its arguments in
// parentheses. The tests compare whole strings, so the path and the title must match what the
// window passes letter for letter.
const QString wordPadStart = "startProgram(C:\\Program Files\\Accessories\\WordPad.exe)";
const QString activateOurs = "activate(Flash Tutorial - WordPad)";

class MovieWindow : public FormsTest {
protected:
    // Loading already records a setTopmost call, so a test that compares the record exactly clears
    // desktop.calls after this.
    frmMain& open()
    {
        frmMain& f = rt::New<frmMain>();
        f.Load();
        f.Show();
        return f;
    }

    // What the movie's player hands the window.
    static void command(frmMain& f, const QString& command, const QString& args) { f.xWin->onFSCommand(command, args); }

    // Without a title bar the window is undecorated: all of it is its own. (The offscreen
    // platform keeps a make-believe frame once a window has had a title bar.)
    static QRect outerPixels(frmMain& f)
    {
        // geometry() leaves out a window frame, so it equals the outer rectangle only while this
        // flag is set. EXPECT is used because a gtest ASSERT cannot stand in a function that
        // returns a value.
        EXPECT_TRUE(f.win().windowFlags() & Qt::FramelessWindowHint);
        return f.win().geometry();
    }

    // A start of WordPad brings up its window, "Document - WordPad", id 7.
    void wordPadStartsWithItsWindow()
    {
        // The title differs from the one activateOurs names, so open_wordpad has to find this
        // window and retitle it before the later commands can reach it.
        desktop.startedTitle = "Document - WordPad";
        desktop.startedWindow = 7;
    }

    platform::FakeDesktop desktop;
};

// The record is read between Load and Show, because showing shrinks the window: the topmost call
// must carry the design size, while the later unload call carries 250 x 250.
TEST_F(MovieWindow, LoadPutsTheWindowIntoTheBandThenEveryShowingIs250PixelsSquareAtTheSameCorner)
{
    frmMain& f = rt::New<frmMain>();
    f.Load();
    ASSERT_EQ(desktop.calls.size(), 1);
    ASSERT_TRUE(desktop.calls.front().startsWith("setTopmost(1, ")) << desktop.calls.front().toStdString();
    // Taken before Show; afterwards only its top left corner still holds.
    const QRect design = outerPixels(f);   // the centred design place, still
    EXPECT_EQ(desktop.calls.front(), QString("setTopmost(1, %1, %2, %3, %4)")
                                         .arg(design.x()).arg(design.y()).arg(design.width()).arg(design.height()));
    EXPECT_TRUE(desktop.isTopmost(&f.win()));

    f.Show();
    EXPECT_EQ(f.win().caption(), "");
    EXPECT_EQ(outerPixels(f), QRect(design.topLeft(), QSize(250, 250)));
    // The client area at design was 3840 x 5745 twips; the window's own border is the same in both sizes.
    EXPECT_EQ(design.width() - 256, 250 - f.client().width());
    // At 15 twips to the pixel, 3840 x 5745 is 256 x 383. Each side of the comparison is therefore
    // the border's thickness, at design on the left and as shown on the right.
    EXPECT_EQ(design.height() - 383, 250 - f.client().height());
    // The player keeps its own size, wider and higher than what the window shows of it.
    EXPECT_EQ(f.xWin->geometry(), QRect(0, 0, 250, 380));
    // The mask drops hints such as FramelessWindowHint, which share the same flags value with the
    // window type.
    EXPECT_EQ(f.win().windowFlags() & Qt::WindowType_Mask, Qt::Tool);

    rt::FormWindow* w = &f.win();
    // Moving the window first proves that unloading uses its current corner and not the one
    // remembered from loading.
    w->move(w->pos() + QPoint(40, 30));
    const QRect moved = outerPixels(f);
    f.Unload();
    EXPECT_EQ(desktop.calls.back(), QString("setTopmost(0, %1, %2, 250, 250)").arg(moved.x()).arg(moved.y()));
    EXPECT_FALSE(desktop.isTopmost(w));
}

TEST_F(MovieWindow, MinimizedItBearsItsCaptionAndRestoredItIsTitlelessAgainAtItsCorner)
{
    frmMain& f = open();
    const QRect normal = outerPixels(f);

    command(f, "tb_action", "min_win");
    EXPECT_TRUE(f.win().windowState() & Qt::WindowMinimized);
    EXPECT_EQ(f.win().caption(), "Flash Tutorial, by Artyom Sokolov");
    EXPECT_FALSE(f.win().windowFlags() & Qt::FramelessWindowHint) << "no title bar to restore it by";

    // The state is changed from outside, without a movie command, so the window itself has to
    // notice it and drop the caption and title bar.
    f.win().setWindowState(Qt::WindowNoState);
    EXPECT_EQ(f.win().caption(), "");
    EXPECT_EQ(outerPixels(f), normal);
    EXPECT_TRUE(f.isLoaded());
}

TEST_F(MovieWindow, ImmediateEndSkipsTheUnloadStep)
{
    open();
    // Removes the topmost call made by loading; an unload step would now show up as setTopmost(0,
    // ...).
    desktop.calls.clear();
    rt::End();
    EXPECT_TRUE(desktop.calls.isEmpty()) << desktop.calls.join(", ").toStdString();
}

// ---- the movie commands

TEST_F(MovieWindow, PairsOutsideTheTableAreIgnored)
{
    // Both words must match exactly, in case, blanks and order, and must belong together: min_win
    // is obeyed with tb_action but ignored with win_action.
    const std::vector<std::pair<QString, QString>> ignored = {
        {"TB_ACTION", "move_win"},   {"tb_action", "Move_win"},      {" tb_action", "close_win"},
        {"tb_action ", "min_win"},   {"tb_action", " min_win"},      {"tb_action", "close_win "},
        {"win_action", "min_win"},   {"win_action", "move_win"},     {"tb_action", "open_wordpad"},
        {"tb_action", "write_text"}, {"Win_action", "open_wordpad"}, {"win_action", "WRITE_TEXT"},
        {"win_action", "close_wordpad\n"}, {"win_action", ""},       {"", ""},
        {"move_win", "tb_action"},   {"tb_action", "tb_action"},     {"fscommand", "close_win"},
    };
    // With WordPad able to start and a retitled window present, a pair accepted by mistake would
    // run its full course and leave calls behind.
    wordPadStartsWithItsWindow();
    desktop.windows.insert("Flash Tutorial - WordPad", 9);
    frmMain& f = open();
    const QRect place = outerPixels(f);
    desktop.calls.clear();
    for (const auto& [c, a] : ignored)
        command(f, c, a);
    EXPECT_TRUE(desktop.calls.isEmpty()) << desktop.calls.join(", ").toStdString();
    // close_win and min_win make no desktop call of their own, so the dialogs and the window state
    // are checked as well.
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(rt::hasEnded());
    EXPECT_EQ(f.win().windowState(), Qt::WindowNoState);
    EXPECT_EQ(outerPixels(f), place);
}

TEST_F(MovieWindow, EachCommandMakesItsCallsInOrder)
{
    struct Case {
        QString args;
        QStringList calls;
    };
    // The order of the cases matters: open_wordpad retitles window 7, and write_text and
    // close_wordpad then activate it by that new title.
    const std::vector<std::pair<QString, Case>> cases = {
        {"tb_action", {"move_win", {"startSystemMove()"}}},
        {"win_action", {"open_wordpad", {wordPadStart, "findWindow(Document - WordPad)",
                                         "setWindowTitle(7, Flash Tutorial - WordPad)"}}},
        {"win_action", {"write_text", {"clearClipboard()", "setClipboardText(Привет, WordPad!)", activateOurs,
                                       "sendKeys(%EP)"}}},
        {"win_action", {"close_wordpad", {"clearClipboard()", activateOurs, "sendKeys(%{F4}N)"}}},
    };
    wordPadStartsWithItsWindow();
    frmMain& f = open();
    for (const auto& [c, expected] : cases) {
        SCOPED_TRACE(expected.args.toStdString());
        desktop.calls.clear();
        dialogs.answer({.button = 0, .text = "Привет, WordPad!", .whileOpen = [&] {
            // The input box comes after the clipboard is cleared and before anything else.
            EXPECT_EQ(desktop.calls, QStringList{"clearClipboard()"});
        }});
        command(f, c, expected.args);
        EXPECT_EQ(desktop.calls, expected.calls);
        // Only write_text asks for input; an answer left over from another command must not be
        // used up by the next one.
        dialogs.script.clear();
    }
    // close_wordpad runs last and clears the clipboard, so the text written before it is gone.
    EXPECT_EQ(desktop.clipboard, "");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    const rt::ScriptDialogs::Shown& box = dialogs.shown.front();
    EXPECT_EQ(box.kind, rt::ScriptDialogs::Shown::Input);
    EXPECT_EQ(box.text, "Which text do you want to write into NotePad?");
    EXPECT_EQ(box.title, "Write Text Into NotePad");
    EXPECT_EQ(box.defaultText.size(), 67);
    EXPECT_TRUE(f.isLoaded());
}

// A cancelled input box yields an empty text, and the command goes on with it just as with a typed
// one.
TEST_F(MovieWindow, WriteTextCancelledPutsTheEmptyTextOnTheClipboardAndPastesIt)
{
    desktop.windows.insert("Flash Tutorial - WordPad", 9);
    frmMain& f = open();
    desktop.clipboard = "what the user had";
    desktop.calls.clear();
    command(f, "win_action", "write_text");   // unscripted: Cancel
    EXPECT_EQ(desktop.calls, QStringList({"clearClipboard()", "setClipboardText()", activateOurs, "sendKeys(%EP)"}));
}

// Each sequence stops at the step that fails: no window found means no retitling, and a failed
// activation means no keys. The clipboard has been changed by then all the same.
TEST_F(MovieWindow, WithoutWordPadNothingIsTypedIntoAnotherWindow)
{
    frmMain& f = open();
    const std::vector<std::pair<QString, QStringList>> cases = {
        {"open_wordpad", {wordPadStart, "findWindow(Document - WordPad)"}},   // started, not found
        {"write_text", {"clearClipboard()", "setClipboardText(text)", activateOurs}},
        {"close_wordpad", {"clearClipboard()", activateOurs}},
    };
    for (const auto& [args, expected] : cases) {
        SCOPED_TRACE(args.toStdString());
        desktop.calls.clear();
        dialogs.answer({.button = 0, .text = "text", .whileOpen = {}});
        command(f, "win_action", args);
        EXPECT_EQ(desktop.calls, expected);
        dialogs.script.clear();
    }

    // When the start itself fails, the window is not even looked for.
    desktop.startSucceeds = false;
    desktop.calls.clear();
    command(f, "win_action", "open_wordpad");
    EXPECT_EQ(desktop.calls, QStringList{wordPadStart});
    EXPECT_TRUE(f.isLoaded());
}

TEST_F(MovieWindow, CloseAsksAndNoLeavesEverythingAsItWas)
{
    frmMain& f = open();
    const QRect place = outerPixels(f);
    desktop.calls.clear();
    for (int answer : {int(rt::vbNo), 0}) {   // 0: Enter, the default button
        dialogs.answer({.button = answer, .text = {}, .whileOpen = {}});
        command(f, "tb_action", "close_win");
    }
    // One box for each of the two answers; the first is examined below.
    ASSERT_EQ(dialogs.shown.size(), 2u);
    const rt::ScriptDialogs::Shown& box = dialogs.shown.front();
    EXPECT_EQ(box.kind, rt::ScriptDialogs::Shown::Message);
    EXPECT_EQ(box.text, "Покинуть проект ? Если  нет, то можно свернуть окно флеш ролика нажав кнопку -- "
                        "в правом верхнем углу рядом с кнопкой Х");
    EXPECT_EQ(box.text.size(), 119);
    EXPECT_EQ(box.title, "End Tutorial?");
    EXPECT_EQ(box.style, 0x144);
    EXPECT_FALSE(rt::hasEnded());
    EXPECT_TRUE(f.isLoaded());
    EXPECT_TRUE(f.win().isVisible());
    EXPECT_EQ(outerPixels(f), place);
    EXPECT_TRUE(desktop.isTopmost(&f.win()));
    EXPECT_TRUE(desktop.calls.isEmpty());
}

TEST_F(MovieWindow, CloseAnsweredYesEndsAtOnceWithoutTheUnloadStep)
{
    // Two windows are opened so that the count of zero below shows that ending removes every form,
    // not just the one that asked.
    open();
    open();
    desktop.calls.clear();
    dialogs.answer({.button = rt::vbYes, .text = {}, .whileOpen = {}});
    command(*static_cast<frmMain*>(rt::formsItem(0)), "tb_action", "close_win");
    EXPECT_TRUE(rt::hasEnded());
    EXPECT_EQ(rt::formsCount(), 0);
    EXPECT_TRUE(desktop.calls.isEmpty()) << desktop.calls.join(", ").toStdString();
}

}  // namespace
