// The movie window on an X display under a window manager: the topmost band, minimizing and
// restoring, and the stand-in WordPad driven by the movie's commands.
#include "forms_fixture.h"
#include "movie_support.h"
#include "platform/x11desktop.h"
#include "presentation/frmMain.h"
#include "swf_reader.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <vector>
#include <xcb/xcb.h>

#include <signal.h>

namespace {

const QString ourWordPadTitle = "Flash Tutorial - WordPad";

class MovieWindowX11 : public FormsTest {
protected:
    MovieWindowX11() { platform::setDesktop(&desk); }
    ~MovieWindowX11() override { platform::setDesktop(nullptr); }

    // A new movie window, once it stands where its load step put it, 250 x 250 outside.
    frmMain& open()
    {
        frmMain& f = rt::New<frmMain>();
        f.Load();
        const QRect place(f.win().geometry().topLeft(), QSize(250, 250));
        f.Show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownNormalAt(f, place); })) << text(outer(f));
        return f;
    }

    static std::string text(const QRect& r)
    {
        return QString("%1,%2 %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    }

    static void command(frmMain& f, const QString& command, const QString& args) { f.xWin->onFSCommand(command, args); }

    // The window with the window manager's frame around it, as the X server has them. (Qt's own
    // record of an undecorated window's place can lag behind the window manager's placing.)
    static QRect outer(frmMain& f)
    {
        xcb_connection_t* x = qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        const auto window = xcb_window_t(f.win().winId());
        xcb_window_t frame = window;
        if (auto* tree = xcb_query_tree_reply(x, xcb_query_tree(x, window), nullptr)) {
            if (tree->parent != tree->root)
                frame = tree->parent;
            std::free(tree);
        }
        QRect r;
        if (auto* g = xcb_get_geometry_reply(x, xcb_get_geometry(x, frame), nullptr)) {
            r = QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
            std::free(g);
        }
        return r;
    }

    // Where its client area begins on the screen, as the X server has it.
    static QPoint clientOrigin(frmMain& f)
    {
        xcb_connection_t* x = qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
        QPoint origin;
        if (auto* r = xcb_translate_coordinates_reply(
                x, xcb_translate_coordinates(x, xcb_window_t(f.win().winId()), root, 0, 0), nullptr)) {
            origin = QPoint(r->dst_x, r->dst_y);
            std::free(r);
        }
        return origin;
    }

    // The window's name for taskbars and window lists (_NET_WM_NAME) as xprop prints it: the
    // text in quotes, nothing for an empty text.
    static std::string netWmName(frmMain& f)
    {
        QProcess xprop;
        xprop.start("xprop", {"-id", QString::number(f.win().winId()), "-notype", "_NET_WM_NAME"});
        xprop.waitForFinished(5000);
        const QString line = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
        return (line.startsWith("_NET_WM_NAME =") ? line.mid(14).trimmed() : "(" + line + ")").toStdString();
    }

    // Its client window alone, whatever frame it has.
    static QSize clientSize(frmMain& f) { return f.win().size(); }

    static bool shownNormalAt(frmMain& f, const QRect& place)
    {
        return f.win().windowState() == Qt::WindowNoState && f.win().windowHandle()->isExposed() && outer(f) == place;
    }

    // The stand-in WordPad takes the program folder's drive_c from here.
    platform::X11Desktop desk{qEnvironmentVariable("IGRY_PROGRAM_DIR")};
};

TEST_F(MovieWindowX11, TwoWindowsAreBothAboveAnd250PixelsSquareOutside)
{
    frmMain& first = open();
    frmMain& second = open();
    for (frmMain* f : {&first, &second}) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return desk.isTopmost(&f->win()); }));
        EXPECT_EQ(outer(*f).size(), QSize(250, 250)) << text(outer(*f));
        EXPECT_EQ(f->win().caption(), "");
    }
}

TEST_F(MovieWindowX11, MinimizedThenRestoredByTheDesktopIsTitlelessAtItsCorner)
{
    frmMain& f = open();
    const QRect place = outer(f);
    EXPECT_EQ(netWmName(f), "");

    command(f, "tb_action", "min_win");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.win().windowHandle()->isExposed(); })) << "not minimized";
    EXPECT_EQ(desk.windowTitle(f.win().winId()), frmMain::minimizedCaption);
    EXPECT_EQ(netWmName(f), "\"" + frmMain::minimizedCaption.toStdString() + "\"");
    EXPECT_TRUE(QTest::qWaitFor([&] { return outer(f).height() > clientSize(f).height(); })) << "no title bar while minimized";

    // As a taskbar does: activate the minimized window by the caption it shows.
    ASSERT_TRUE(desk.activate(frmMain::minimizedCaption));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownNormalAt(f, place); }))
        << text(outer(f)) << " for " << text(place);
    EXPECT_EQ(f.win().caption(), "");
    EXPECT_EQ(netWmName(f), "");
    EXPECT_EQ(outer(f).size(), clientSize(f)) << "a title bar still";
    EXPECT_TRUE(desk.isTopmost(&f.win()));
}

TEST_F(MovieWindowX11, CloseAnsweredNoLeavesEverythingAsItWas)
{
    frmMain& f = open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return desk.isTopmost(&f.win()); }));
    const QRect place = outer(f);
    dialogs.answer({.button = rt::vbNo, .text = {}, .whileOpen = {}});
    command(f, "tb_action", "close_win");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_FALSE(rt::hasEnded());
    EXPECT_TRUE(f.isLoaded());
    EXPECT_TRUE(shownNormalAt(f, place));
    EXPECT_TRUE(desk.isTopmost(&f.win()));
    EXPECT_EQ(f.win().caption(), "");
}

// How many pixels of each row of a rectangle differ from the background.
std::vector<int> inkPerRow(const QImage& image, QRgb background)
{
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        int ink = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            ink += std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background)) +
                       std::abs(qBlue(p) - qBlue(background)) > 96;
        }
        rows.push_back(ink);
    }
    return rows;
}

// The heading over the WordPad buttons as the screen shows it: bold sans, descenders whole.
TEST_F(MovieWindowX11, TheWordPadHeadingIsSansAndWhole)
{
    frmMain& f = open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.xWin->movieStarted(); }, loadLimitMs));

    // Where the movie puts the heading, and its background.
    QFile file(QCoreApplication::applicationDirPath() + "/справка.swf");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const swfread::Movie movie = swfread::parse(file.readAll());
    QRect box;
    for (const swfread::Placement& p : movie.placements)
        if (const swfread::EditText* t = movie.text(p.id); t && t->text == "Попробуйте WordPad:")
            box = QRect(QPoint(t->bounds.xMin + p.at.x, t->bounds.yMin + p.at.y) / 20,
                        QPoint(t->bounds.xMax + p.at.x, t->bounds.yMax + p.at.y) / 20 - QPoint(1, 1));
    ASSERT_FALSE(box.isEmpty());
    const QRgb background = qRgb(movie.background->r, movie.background->g, movie.background->b);
    const QRect onScreen = box.translated(clientOrigin(f) + f.xWin->pos());

    // Most of the ink lies in the rows of the letters' bodies. Their bottom row has less of it
    // than the row above where the face has no serifs (no feet on "П", "р", "й"); the
    // descenders of "р" and "у" reach a few rows below it, and the text stays inside its box.
    std::vector<int> rows;
    int bottom = -1, lastInk = -1;
    const auto drawn = [&] {
        rows = inkPerRow(qApp->primaryScreen()
                             ->grabWindow(0, onScreen.x(), onScreen.y(), onScreen.width(), onScreen.height())
                             .toImage(),
                         background);
        const int most = *std::max_element(rows.begin(), rows.end());
        bottom = lastInk = -1;
        for (int i = 0; i < int(rows.size()); ++i) {
            if (rows[i] > 0)
                lastInk = i;
            if (most > 0 && rows[i] * 3 >= most)
                bottom = i;
        }
        return bottom > 0 && lastInk - bottom >= 2;
    };
    ASSERT_TRUE(QTest::qWaitFor(drawn, loadLimitMs))
        << "the ink ends " << lastInk - bottom << " rows below the letters' bottom row, row " << bottom << " of the box";
    EXPECT_LT(rows[bottom], rows[bottom - 1]) << "serifs: the bottom row has " << rows[bottom]
                                              << " pixels of ink, the row above " << rows[bottom - 1];
    EXPECT_LT(lastInk, box.height() - 1) << "the text reaches the bottom of its box";
}

// Counts other programs' requests for what this program holds on the clipboard.
class ClipboardRequests : public QAbstractNativeEventFilter {
public:
    ClipboardRequests() { qApp->installNativeEventFilter(this); }
    ~ClipboardRequests() override { qApp->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type == "xcb_generic_event_t" &&
            (static_cast<xcb_generic_event_t*>(message)->response_type & 0x7F) == XCB_SELECTION_REQUEST)
            ++count;
        return false;
    }
    int count = 0;
};

TEST_F(MovieWindowX11, OpensWritesIntoAndClosesTheStandInWordPad)
{
    QTemporaryDir folder;
    const QString dump = folder.filePath("document.txt");
    qputenv("WORDPAD_DUMP", dump.toLocal8Bit());
    frmMain& f = open();

    command(f, "win_action", "open_wordpad");
    const platform::WindowId wordPad = desk.findWindow(ourWordPadTitle);
    ASSERT_NE(wordPad, 0u) << "not started or not retitled";
    EXPECT_EQ(desk.findWindow("Document - WordPad"), 0u);
    const qint64 pid = desk.processOf(wordPad);

    // WordPad pastes by asking this program for the text (what it holds, then the text itself).
    ClipboardRequests requests;
    dialogs.answer({.button = 0, .text = "Привет из справки, WordPad! 1+1=2", .whileOpen = {}});
    command(f, "win_action", "write_text");
    EXPECT_TRUE(QTest::qWaitFor([&] { return requests.count >= 2; }, 5000)) << "WordPad did not paste";

    command(f, "win_action", "close_wordpad");
    const bool closed = QTest::qWaitFor([&] { return !desk.clientWindows().contains(wordPad); }, 5000);
    if (!closed && pid > 0)
        ::kill(pid_t(pid), SIGKILL);
    qunsetenv("WORDPAD_DUMP");
    ASSERT_TRUE(closed) << "WordPad is still open";
    QFile document(dump);
    ASSERT_TRUE(document.open(QIODevice::ReadOnly)) << "WordPad closed by another road";
    EXPECT_EQ(QString::fromUtf8(document.readAll()), "Привет из справки, WordPad! 1+1=2");
    EXPECT_TRUE(f.isLoaded());
}

}  // namespace
