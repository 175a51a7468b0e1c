// The movie player on an X display, read from the screen: a still movie draws nothing more once
// it has shown; a movie that holds its picture and then moves again by itself plays to its end
// at its frame rate and shows its last frame; a still movie's buttons show the mouse at once.
#include "movie_support.h"
#include "presentation/flashplayer.h"
#include "tools/swf/movie.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace {

xcb_connection_t* connection() { return qApp->nativeInterface<QNativeInterface::QX11Application>()->connection(); }

// Counts the X server's reports that something drew into a window.
class Redraws : public QAbstractNativeEventFilter {
public:
    explicit Redraws(WId window)
    {
        xcb_connection_t* x = connection();
        notifyEvent = xcb_get_extension_data(x, &xcb_damage_id)->first_event + XCB_DAMAGE_NOTIFY;
        std::free(xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr));
        damage = xcb_generate_id(x);
        xcb_damage_create(x, damage, xcb_window_t(window), XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(x);
        qApp->installNativeEventFilter(this);
    }
    ~Redraws() override
    {
        qApp->removeNativeEventFilter(this);
        xcb_damage_destroy(connection(), damage);
        xcb_flush(connection());
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type == "xcb_generic_event_t" && (static_cast<xcb_generic_event_t*>(message)->response_type & 0x7F) == notifyEvent)
            ++count;
        return false;
    }

    int count = 0;

private:
    std::uint8_t notifyEvent = 0;
    xcb_damage_damage_t damage = 0;
};

class PlayerOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        player.onFSCommand = [this](const QString& command, const QString& args) {
            heard[command + " " + args].start();
        };
        awayFromThePlayer();
    }

    void play(const QString& file, QSize size)
    {
        player.resize(size);
        player.setMovie(file);
        player.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&player));
    }
    void play(const QByteArray& movie, QSize size) { play(write(movie), size); }

    QString write(const QByteArray& movie)
    {
        QFile out(folder.filePath("movie.swf"));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly) && out.write(movie) == movie.size());
        return out.fileName();
    }

    // The colour of the screen at a point of the player.
    QRgb colourAt(QPoint at)
    {
        const QPoint p = player.mapToGlobal(at);
        return qApp->primaryScreen()->grabWindow(0, p.x(), p.y(), 1, 1).toImage().pixel(0, 0) & 0xFFFFFF;
    }
    bool shows(QPoint at, QRgb colour, int withinMs = loadLimitMs)
    {
        return QTest::qWaitFor([&] { return colourAt(at) == colour; }, withinMs);
    }

    bool wasHeard(const QString& pair) { return QTest::qWaitFor([&] { return heard.count(pair) > 0; }, loadLimitMs); }

    static void awayFromThePlayer()
    {
        const QRect screen = qApp->primaryScreen()->geometry();
        QCursor::setPos(screen.bottomRight() - QPoint(2, 2));
    }

    QTemporaryDir folder;
    presentation::FlashPlayer player;
    std::map<QString, QElapsedTimer> heard;  // each pair, since it came
};

TEST_F(PlayerOnScreen, AStillMovieDrawsNothingOnceItHasShown)
{
    play(QDir(qEnvironmentVariable("IGRY_PROGRAM_DIR")).filePath("справка.swf"), {250, 380});
    // The program's movie has its title band along its top.
    ASSERT_TRUE(shows({170, 4}, 0x2E5C9A));
    Redraws redraws(player.window()->winId());
    QTest::qWait(2000);
    // The server reports the whole window once when asked to watch it; the movie has settled.
    redraws.count = 0;
    QTest::qWait(3000);
    EXPECT_EQ(redraws.count, 0);
}

TEST_F(PlayerOnScreen, AMovieThatHoldsItsPictureMovesOnByItselfAtItsFrameRate)
{
    constexpr double framesPerSecond = 24;
    constexpr int held = 18, moving = 24;  // three quarters of a second, then one second
    constexpr QRgb last = 0xC03030;
    swf::Movie m(100, 100, framesPerSecond);
    const auto fill = [&](QRgb colour) { m.place(m.rect({100, 100}, {.fill = swf::rgb(colour)}), 0, 0); };
    fill(0x3060C0);
    m.fscommandOnFrame("frame", "first");
    for (int i = 0; i < held; ++i)
        m.endFrame();
    for (int i = 0; i < moving; ++i) {
        fill(i % 2 ? 0x30C060 : 0xC0C030);
        m.endFrame();
    }
    fill(last);
    m.fscommandOnFrame("frame", "last");
    play(m.write(), {100, 100});

    ASSERT_TRUE(wasHeard("frame first"));
    ASSERT_TRUE(wasHeard("frame last"));
    const double seconds = (held + moving + 1) / framesPerSecond;
    EXPECT_LT(heard["frame first"].elapsed() - heard["frame last"].elapsed(), 2 * seconds * 1000)
        << "the movie plays slower than twice its length";
    EXPECT_TRUE(shows({50, 50}, last, 2000)) << "the last frame is not on the screen";
}

TEST_F(PlayerOnScreen, AStillMoviesButtonsShowTheMouseAtOnce)
{
    // Two buttons side by side, each with a face of its own under the mouse.
    struct Side {
        QPoint centre;
        QRgb up, over;
    };
    const Side left{{25, 50}, 0x3060C0, 0xE0A020}, right{{75, 50}, 0x30A060, 0xC03080};
    swf::Movie m(100, 100);
    for (const Side& side : {left, right}) {
        const auto face = [&](QRgb colour) { return m.rect({50, 100}, {.fill = swf::rgb(colour)}); };
        m.place(m.button({.up = face(side.up), .over = face(side.over)}, "button", "pressed", swf::OnPress),
                side.centre.x() - 25, 0);
    }
    play(m.write(), {100, 100});
    ASSERT_TRUE(shows(left.centre, left.up));

    // Each time after the picture has stood still for a while.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const Side& to = round % 2 ? right : left;
        const Side& from = round % 2 ? left : right;
        QTest::qWait(1000);
        QCursor::setPos(player.mapToGlobal(to.centre));
        EXPECT_TRUE(shows(to.centre, to.over, 300)) << std::hex << colourAt(to.centre);
        EXPECT_EQ(colourAt(from.centre), from.up);
    }
}

}  // namespace
