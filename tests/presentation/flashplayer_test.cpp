// The movie player in a real QtWebEngine: commands from movies, broken files, and the seal.
#include "movie_support.h"
#include "presentation/flashplayer.h"
#include "tools/swf/movie.h"

#include <QDir>
#include <QImage>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <cstdlib>
#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Plays movies in a real web engine page and judges the player from outside: by the command pairs
// given to onFSCommand, the pixels it shows, the requests it lists as refused, and what scripts
// run in its page report. Most movies are built on the spot, written to a temporary folder and
// handed to setMovie. Loading and scripts are asynchronous, so a test usually waits for a command
// from its movie before it checks the rest. A second fixture runs two players at once, whose
// commands and movies must stay apart although they share a renderer process.
QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    QFile out(folder.filePath(name));
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    return out.fileName();
}

class FlashPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        player.resize(playerArea);
        player.onFSCommand = [this](const QString& command, const QString& args) {
            received.emplace_back(command, args);
        };
        player.show();
    }

    QString file(const QString& name, const QByteArray& bytes) { return writeFile(folder, name, bytes); }

    // Runs the event loop until the pair has arrived. The list is never emptied, so a second movie
    // in the same test needs a pair of its own; an old one would end the wait at once.
    bool receivedPair(const Pair& pair)
    {
        return QTest::qWaitFor([&] { return std::find(received.begin(), received.end(), pair) != received.end(); },
                               loadLimitMs);
    }

    QWebEnginePage* page() { return player.findChild<QWebEngineView*>()->page(); }

    // Runs a script and waits for its JSON answer.
    QJsonObject evaluate(const QString& script)
    {
        // Shared, since the answer may come after a failed wait has returned.
        auto answer = std::make_shared<std::optional<QJsonObject>>();
        // The script must return a string holding a JSON object. Anything else counts as an answer
        // too, but an empty one, the same as after a timeout.
        page()->runJavaScript(script, [answer](const QVariant& v) {
            *answer = QJsonDocument::fromJson(v.toString().toUtf8()).object();
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer->has_value(); }, loadLimitMs));
        return answer->value_or(QJsonObject());
    }

    QTemporaryDir folder;
    presentation::FlashPlayer player;
    std::vector<Pair> received;
};

TEST_F(FlashPlayerTest, DeliversEveryPairOfTheMovieInOrder)
{
    const std::vector<Pair> pairs = {{"tb_action", "move_win"}, {"команда", "аргумент с пробелом"}, {"win_action", ""}};
    swf::Movie movie(100, 100);
    for (const auto& [command, args] : pairs)
        movie.fscommandOnFrame(command, args);
    player.setMovie(file("commands.swf", movie.write()));
    ASSERT_TRUE(receivedPair(pairs.back()));
    // Comparing the whole list, not just the last pair, also catches a wrong order, a lost pair or
    // one sent twice by then.
    EXPECT_EQ(received, pairs);
    EXPECT_TRUE(player.movieStarted());
}

// The player shows its own error notice; nothing reaches the program, and the next movie plays.
class UnplayableFile : public FlashPlayerTest, public ::testing::WithParamInterface<const char*> {
protected:
    QString unplayable(const QString& kind)
    {
        if (kind == "missing")
            return folder.filePath("missing.swf");
        if (kind == "empty")
            return file("empty.swf", {});
        QByteArray noise(4096, '\0');
        // The fixed seed gives the same noise on every run. fillRange counts 32-bit words, so 4096
        // bytes are 1024 of them.
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
        return file("noise.swf", noise);
    }

    QString noticeOnTop()
    {
        // The text is wrapped in an object because evaluate parses only objects; without an answer
        // the key is absent and the result is an empty string.
        return evaluate(QString("JSON.stringify({text: %1})").arg(noticeOnTopScript))["text"].toString();
    }
};

TEST_P(UnplayableFile, ShowsOurNoticeRaisesNothingAndTheNextMoviePlays)
{
    player.setMovie(unplayable(GetParam()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return noticeOnTop() == noticeText; }, loadLimitMs)) << noticeOnTop().toStdString();
    EXPECT_FALSE(player.movieStarted());
    EXPECT_TRUE(received.empty());

    const Pair pair{"after", GetParam()};
    player.setMovie(file("good.swf", swf::fscommandMovie(pair.first, pair.second)));
    EXPECT_TRUE(receivedPair(pair));
    EXPECT_TRUE(player.movieStarted());
    // Polled separately, since the movie's command may arrive before the notice is gone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return noticeOnTop().isEmpty(); }, loadLimitMs)) << "the notice stays";
}

INSTANTIATE_TEST_SUITE_P(Files, UnplayableFile, ::testing::Values("missing", "noise", "empty"));

// A movie of any size fills the player area as far as its aspect allows, centred: the stage
// (its own colour) with a marker in each corner, the movie's background around it.
struct Fit {
    QSizeF movie;
    QRectF stage;  // where the whole stage lands in the player area, in pixels

    // gtest calls this to name the parameter in its output, which then shows 400 x 200 instead of
    // raw bytes.
    friend void PrintTo(const Fit& fit, std::ostream* out) { *out << fit.movie.width() << " x " << fit.movie.height(); }
};

class MovieFits : public FlashPlayerTest, public ::testing::WithParamInterface<Fit> {
protected:
    static constexpr swf::Rgba background = swf::rgb(0x204080), stageColour = swf::rgb(0xF0C020),
                               marker = swf::rgb(0xC02040);
    static constexpr double markerShare = 0.1;  // of the stage's width and height

    static QByteArray cornersMovie(QSizeF size)
    {
        swf::Movie movie(size.width(), size.height());
        movie.setBackground(background);
        movie.place(movie.rect(size, {.fill = stageColour}), 0, 0);
        const QSizeF m = size * markerShare;
        const swf::CharacterId square = movie.rect(m, {.fill = marker});
        for (QPointF at : {QPointF(0, 0), QPointF(size.width() - m.width(), 0),
                           QPointF(0, size.height() - m.height()),
                           QPointF(size.width() - m.width(), size.height() - m.height())})
            movie.place(square, at);
        // Tells the test that the movie is running; the pixels may still come later.
        movie.fscommandOnFrame("ready", "");
        return movie.write();
    }

    QImage frame() { return player.grab().toImage(); }
};

// Allows 8 steps in each channel for scaling and colour conversion. The three colours cannot be
// confused: each two of them differ by at least 160 in some channel.
bool near(QRgb pixel, swf::Rgba colour)
{
    return std::abs(qRed(pixel) - colour.r) <= 8 && std::abs(qGreen(pixel) - colour.g) <= 8 &&
           std::abs(qBlue(pixel) - colour.b) <= 8;
}

TEST_P(MovieFits, TheWholeStageShowsScaledWithItsAspectAndCentred)
{
    const Fit fit = GetParam();
    player.setMovie(file("fit.swf", cornersMovie(fit.movie)));
    ASSERT_TRUE(receivedPair({"ready", ""}));

    // Points 2 px inside and outside the edges of the markers and of the stage, and what they show.
    const QRectF s = fit.stage;
    const QSizeF m = s.size() * markerShare;
    std::vector<std::pair<QPointF, swf::Rgba>> expected;
    for (QPointF corner : {s.topLeft(), s.topRight(), s.bottomLeft(), s.bottomRight()}) {
        // Points from the corner into the stage. For a 250 x 380 stage the marker is 25 x 38, and
        // the top right corner has the direction (-1, 1): it is probed at (248, 2) and (227, 36)
        // for the marker and at (223, 40) for the stage colour.
        const QPointF inward((corner.x() == s.left() ? 1 : -1), (corner.y() == s.top() ? 1 : -1));
        expected.emplace_back(corner + QPointF(2 * inward.x(), 2 * inward.y()), marker);
        expected.emplace_back(corner + QPointF((m.width() - 2) * inward.x(), (m.height() - 2) * inward.y()), marker);
        expected.emplace_back(corner + QPointF((m.width() + 2) * inward.x(), (m.height() + 2) * inward.y()), stageColour);
    }
    expected.emplace_back(s.center(), stageColour);
    // Only a stage that leaves bars above and below has background to probe. For 400 x 200 it
    // spans 127.5 to 252.5, so the upper point is at 63.75, halfway up the bar.
    if (s.top() >= 4) {
        expected.emplace_back(QPointF(s.center().x(), s.top() / 2), background);
        expected.emplace_back(QPointF(s.center().x(), (s.bottom() + playerArea.height()) / 2), background);
    }
    QImage image;
    // Keeps the last grabbed frame outside the lambda, so that after a timeout the loop below
    // reports the pixels that failed.
    const auto allShow = [&] {
        image = frame();
        return std::all_of(expected.begin(), expected.end(), [&](const auto& e) {
            return near(image.pixel(e.first.toPoint()), e.second);
        });
    };
    EXPECT_TRUE(QTest::qWaitFor(allShow, loadLimitMs));
    for (const auto& [at, colour] : expected)
        EXPECT_TRUE(near(image.pixel(at.toPoint()), colour))
            << at.x() << "," << at.y() << ": " << std::hex << image.pixel(at.toPoint());
}

// The same size, twice and half of it, and a wide movie: 400 x 200 is limited by the width, 250 /
// 400 = 0.625, which makes it 125 high and leaves (380 - 125) / 2 = 127.5 above.
INSTANTIATE_TEST_SUITE_P(Sizes, MovieFits,
                         ::testing::Values(Fit{{250, 380}, {0, 0, 250, 380}}, Fit{{500, 760}, {0, 0, 250, 380}},
                                           Fit{{125, 190}, {0, 0, 250, 380}},
                                           Fit{{400, 200}, {0, 127.5, 250, 125}}));

TEST_F(FlashPlayerTest, MovieCannotReachTheWebNorLeaveThePage)
{
    const Pair done{"done", ""};
    swf::Movie movie(100, 100);
    movie.getUrlOnFrame("http://example.com/");
    movie.getUrlOnFrame("http://example.com/blank", "_blank");
    // Comes after both requests in the movie, so its arrival also shows that they did not stop the
    // playback.
    movie.fscommandOnFrame(done.first, done.second);
    player.setMovie(file("web.swf", movie.write()));
    ASSERT_TRUE(receivedPair(done));
    // The player hands the request to the page, which refuses it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.refusedRequests().contains("http://example.com/"); }, loadLimitMs));
    EXPECT_EQ(page()->url(), QUrl("igry://player/page.html"));
    for (const QString& refused : player.refusedRequests())
        EXPECT_TRUE(refused.startsWith("http://example.com/")) << refused.toStdString();
}

TEST_F(FlashPlayerTest, PageCannotReachTheWebNorLeaveThePage)
{
    player.setMovie(file("still.swf", swf::fscommandMovie("ready", "")));
    ASSERT_TRUE(receivedPair({"ready", ""}));
    page()->runJavaScript("fetch('http://example.com/fetch').catch(() => {});"
                          "new Image().src = 'https://example.com/image.png';"
                          "window.open('http://example.com/window');"
                          "location.href = 'http://example.com/navigate';");
    // The address given to window.open is not among those waited for. The navigation is, and the
    // page's URL below shows that it did not happen.
    const QStringList expected = {"http://example.com/fetch", "https://example.com/image.png",
                                  "http://example.com/navigate"};
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const QStringList refused = player.refusedRequests();
        return std::all_of(expected.begin(), expected.end(), [&](const QString& u) { return refused.contains(u); });
    }, loadLimitMs)) << player.refusedRequests().join(' ').toStdString();
    EXPECT_EQ(page()->url(), QUrl("igry://player/page.html"));
}

TEST_F(FlashPlayerTest, ServesOnlyThePageRuffleAndTheMovie)
{
    player.setMovie(file("served.swf", swf::fscommandMovie("ready", "")));
    ASSERT_TRUE(receivedPair({"ready", ""}));
    // Each URL answers its size in bytes, or -1 when refused.
    const QStringList served = {"igry://player/page.html", "igry://player/ruffle/ruffle.js",
                                "igry://player/fonts/LiberationSans-Bold.ttf", "igry://player/movie.swf"};
    // Parent folders written plainly and percent-encoded, bare folder names, another host, and the
    // movie under its real file name, which answers only as movie.swf. The page's URL parser folds
    // plain .. segments before a request leaves, while %2F stays encoded inside its segment.
    const QStringList refused = {
        "igry://player/ruffle/../../../../etc/passwd",
        "igry://player/ruffle/..%2F..%2F..%2F..%2Fetc%2Fpasswd",
        "igry://player/ruffle/%2Fetc%2Fpasswd",
        "igry://player/ruffle/",
        "igry://player/ruffle",
        "igry://player/etc/passwd",
        "igry://player/" + QDir(folder.path()).dirName() + "/served.swf",
        "igry://other/page.html",
        "igry://player/справка.swf",
        "igry://player/ruffle/%2E%2E/справка.swf",
        "igry://player/fonts/../справка.swf",
        "igry://player/fonts/",
    };
    // The fetches end after the script has returned, so each one leaves its result in
    // window.probe, which the test polls until it holds an entry for every URL.
    const QString script = R"((() => {
        window.probe = {};
        for (const url of %1)
            fetch(url).then(r => r.arrayBuffer()).then(b => { probe[url] = b.byteLength; },
                                                       () => { probe[url] = -1; });
    })())";
    // A JSON array is also a valid JavaScript literal, so the URLs need no quoting by hand. arg
    // runs only once, so the %2F in the inserted URLs is not taken for another place marker.
    page()->runJavaScript(script.arg(QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(served + refused)).toJson())));
    QJsonObject answers;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        answers = evaluate("JSON.stringify(window.probe)");
        return answers.size() == served.size() + refused.size();
    }, loadLimitMs));
    // A URL without an entry reads as 0, which fails both this check and the one for -1.
    for (const QString& url : served)
        EXPECT_GT(answers[url].toInt(), 0) << url.toStdString();
    for (const QString& url : refused)
        EXPECT_EQ(answers[url].toInt(), -1) << url.toStdString();
}

// Two players at once, each with a movie that sends its name.
class FlashPlayerPair : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"first", "second"}) {
            auto& player = players.emplace_back(std::make_unique<presentation::FlashPlayer>());
            // The callback keeps this reference for as long as the player lives. It stays valid
            // because an array never moves its elements, unlike the vector of players.
            auto& pairs = heard[players.size() - 1];
            player->onFSCommand = [&pairs](const QString& c, const QString& a) { pairs.emplace_back(c, a); };
            player->setMovie(writeFile(folder, QString(name) + ".swf", swf::fscommandMovie("who", name)));
            player->show();
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !heard[0].empty() && !heard[1].empty(); }, loadLimitMs));
    }

    static QWebEnginePage* page(presentation::FlashPlayer& player)
    {
        return player.findChild<QWebEngineView*>()->page();
    }

    QTemporaryDir folder;
    std::array<std::vector<Pair>, 2> heard;
    // Declared last and so destroyed first, while the lists that the callbacks write to still
    // exist.
    std::vector<std::unique_ptr<presentation::FlashPlayer>> players;
};

TEST_F(FlashPlayerPair, EachPlayerHearsOnlyItsOwnMovie)
{
    EXPECT_EQ(heard[0], std::vector<Pair>({{"who", "first"}}));
    EXPECT_EQ(heard[1], std::vector<Pair>({{"who", "second"}}));
}

// A page gets its own player's movie, whichever player its request names.
TEST_F(FlashPlayerPair, APageCannotAskForAnotherPlayersMovie)
{
    const auto sizes = std::make_shared<QVariant>();
    // The requests are synchronous, so the list is complete when the script returns. The
    // x-user-defined charset turns each byte into one character, which makes the text's length the
    // size in bytes. The first request carries no header, the other ten name a player from 0 to 9.
    page(*players[0])->runJavaScript(R"((() => {
        const sizes = [];
        for (const player of ["", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"]) {
            const xhr = new XMLHttpRequest();
            xhr.open("GET", "igry://player/movie.swf", false);
            xhr.overrideMimeType("text/plain; charset=x-user-defined");
            if (player) xhr.setRequestHeader("X-Igry-Player", player);
            xhr.send();
            sizes.push(xhr.responseText.length);
        }
        return sizes;
    })())", [sizes](const QVariant& v) { *sizes = v; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return sizes->isValid(); }, loadLimitMs));
    // The size stands for the movie here, which needs the two files to differ in length; the names
    // in them differ by one letter.
    const qsizetype own = swf::fscommandMovie("who", "first").size();
    ASSERT_EQ(sizes->toList().size(), 11);
    for (const QVariant& answer : sizes->toList())
        EXPECT_EQ(answer.toInt(), own);
}

// In /proc/<pid>/stat the state letter follows the command name in parentheses, so ") Z " marks a
// process waiting to be reaped. Without such a file the process is gone.
bool running(qint64 pid)
{
    QFile stat(QString("/proc/%1/stat").arg(pid));
    // A process that has ended but is not yet reaped holds no memory.
    return stat.open(QIODevice::ReadOnly) && !stat.readAll().contains(") Z ");
}

// Their pages are one site: one renderer process serves both and ends with the last player.
TEST_F(FlashPlayerPair, ShareOneRendererProcessThatEndsWithTheLastPlayer)
{
    const qint64 renderer = page(*players[0])->renderProcessPid();
    ASSERT_GT(renderer, 0);
    EXPECT_EQ(page(*players[1])->renderProcessPid(), renderer);
    players[0].reset();
    // That something does not end cannot be polled for, so the renderer gets a fixed half second
    // in which it could have gone.
    QTest::qWait(500);
    EXPECT_TRUE(running(renderer)) << "the second player lost its renderer";
    players.clear();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !running(renderer); }, loadLimitMs)) << "the renderer outlives the players";
}

} // namespace
