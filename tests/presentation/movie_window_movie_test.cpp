// The movie window with its real player: the program's movie, loaded by the window's load step,
// and each of its buttons clicked with the mouse; files the player cannot play.
#include "fakedesktop.h"
#include "forms_fixture.h"
#include "movie_support.h"
#include "presentation/frmMain.h"
#include "tools/swf/help_movie.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

class MovieWindowPlaying : public FormsTest {
protected:
    // A new movie window, playing the program's movie by its load step.
    frmMain& open()
    {
        frmMain& f = rt::New<frmMain>();
        f.Load();
        // Every pair the player hands the window, on its way to the window's own handler.
        auto handler = f.xWin->onFSCommand;
        f.xWin->onFSCommand = [this, handler](const QString& command, const QString& args) {
            received.emplace_back(command, args);
            handler(command, args);
        };
        f.Show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.xWin->movieStarted(); }, loadLimitMs))
            << "the load step did not play справка.swf from the program's folder";
        return f;
    }

    static QWebEngineView* view(frmMain& f) { return f.xWin->findChild<QWebEngineView*>(); }

    // The program's notice of a movie that cannot be played, in the window.
    static bool noticeShown(frmMain& f)
    {
        auto text = std::make_shared<std::optional<QString>>();
        view(f)->page()->runJavaScript(noticeOnTopScript, [text](const QVariant& v) { *text = v.toString(); });
        return QTest::qWaitFor([&] { return text->has_value(); }, loadLimitMs) && **text == noticeText;
    }

    platform::FakeDesktop desktop;
    std::vector<Pair> received;
};

TEST_F(MovieWindowPlaying, EachButtonOfTheProgramsMovieReachesTheHandler)
{
    frmMain& f = open();
    QWidget* surface = view(f)->focusProxy();
    desktop.windows.insert("Flash Tutorial - WordPad", 9);

    // What the handler does for each pair, as far as it shows on the fakes.
    const auto called = [&](const QString& call) { return [&, call] { return desktop.calls.contains(call); }; };
    const auto asked = [&](const QString& title) {
        return [&, title] { return !dialogs.shown.empty() && dialogs.shown.back().title == title; };
    };
    const std::map<QString, std::function<bool()>> effect = {
        {"move_win", called("startSystemMove()")},
        {"min_win", [&] { return bool(f.win().windowState() & Qt::WindowMinimized); }},
        {"close_win", asked("End Tutorial?")},
        {"open_wordpad", called("startProgram(C:\\Program Files\\Accessories\\WordPad.exe)")},
        {"write_text", asked("Write Text Into NotePad")},
        {"close_wordpad", called("sendKeys(%{F4}N)")},
    };
    for (const swf::ButtonSpot& spot : swf::helpMovieButtons()) {
        SCOPED_TRACE(spot.args);
        const QPoint centre = spot.px.center().toPoint();
        received.clear();
        desktop.calls.clear();
        dialogs.answer({.button = rt::vbNo, .text = "text", .whileOpen = {}});
        // Ruffle may still be drawing its first frame: click until the button answers.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            QTest::mouseMove(surface, centre);
            QTest::mouseClick(surface, Qt::LeftButton, {}, centre);
            return QTest::qWaitFor([&] { return !received.empty(); }, 2000);
        }, loadLimitMs));
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received.front(), Pair(spot.command, spot.args));
        EXPECT_TRUE(effect.at(spot.args)());
        f.win().setWindowState(Qt::WindowNoState);
        dialogs.script.clear();
    }
    EXPECT_TRUE(f.isLoaded());
    EXPECT_FALSE(rt::hasEnded());
}

TEST_F(MovieWindowPlaying, FilesThePlayerCannotPlayRaiseNothingAndTheWindowStaysOpen)
{
    QTemporaryDir folder;
    QByteArray noise(4096, '\0');
    QRandomGenerator(11).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    QFile noiseFile(folder.filePath("справка.swf"));
    ASSERT_TRUE(noiseFile.open(QIODevice::WriteOnly) && noiseFile.write(noise) == noise.size());
    noiseFile.close();

    for (const QString& path : {folder.filePath("missing.swf"), noiseFile.fileName()}) {
        SCOPED_TRACE(path.toStdString());
        frmMain& f = open();
        received.clear();
        desktop.calls.clear();
        f.xWin->setMovie(path);
        EXPECT_TRUE(QTest::qWaitFor([&] { return noticeShown(f); }, loadLimitMs));
        EXPECT_TRUE(f.isLoaded());
        EXPECT_TRUE(f.win().isVisible());
        EXPECT_TRUE(received.empty());
        EXPECT_TRUE(dialogs.shown.empty());
        EXPECT_TRUE(desktop.calls.isEmpty());
    }
}

}  // namespace
