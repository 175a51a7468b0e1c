// The program's own movie in the player: it loads, and each of its buttons, clicked with the
// mouse, sends its pair.
#include "movie_support.h"
#include "presentation/flashplayer.h"
#include "tools/swf/help_movie.h"

#include <QDir>
#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

TEST(HelpMovie, EachButtonSendsItsPairWhenClicked)
{
    presentation::FlashPlayer player;
    std::vector<Pair> received;
    player.onFSCommand = [&](const QString& command, const QString& args) { received.emplace_back(command, args); };
    player.resize(playerArea);
    player.setMovie(QDir(qEnvironmentVariable("IGRY_PROGRAM_DIR")).filePath("справка.swf"));
    player.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.movieStarted(); }, loadLimitMs));

    QWidget* surface = player.findChild<QWebEngineView*>()->focusProxy();
    ASSERT_NE(surface, nullptr);
    for (const swf::ButtonSpot& spot : swf::helpMovieButtons()) {
        const Pair pair{spot.command, spot.args};
        SCOPED_TRACE(spot.args);
        const QPoint centre = spot.px.center().toPoint();
        received.clear();
        // Ruffle may still be drawing its first frame: click until the button answers.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            QTest::mouseMove(surface, centre);
            QTest::mouseClick(surface, Qt::LeftButton, {}, centre);
            return QTest::qWaitFor([&] { return !received.empty(); }, 2000);
        }, loadLimitMs));
        EXPECT_EQ(received.front(), pair);
    }
}

} // namespace
