// The program's windows on a real X display with a window manager: places, sizes and pixels,
// what the window manager lets the user do, and message and input boxes.
#include "app/frmGames.h"
#include "app/frmInf.h"
#include "forms_fixture.h"
#include "games/anagram/frmAnam.h"
#include "games/arithmetic/frmGame1.h"
#include "games/arithmetic/frmMair1.h"
#include "games/arithmetic/frmSettings.h"
#include "games/portraits/Form1.h"
#include "games/portraits/frm2.h"
#include "platform/x11desktop.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMessageBox>
#include <QProcess>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <xcb/xcb.h>

namespace {

const QColor green(0, 255, 0);

xcb_connection_t* x11() { return qApp->nativeInterface<QNativeInterface::QX11Application>()->connection(); }

// A window's place on the screen as the X server has it.
QRect onScreen(xcb_window_t w)
{
    QRect r;
    xcb_connection_t* x = x11();
    if (auto* g = xcb_get_geometry_reply(x, xcb_get_geometry(x, w), nullptr)) {
        if (auto* t = xcb_translate_coordinates_reply(x, xcb_translate_coordinates(x, w, g->root, 0, 0), nullptr)) {
            r = QRect(t->dst_x, t->dst_y, g->width, g->height);
            std::free(t);
        }
        std::free(g);
    }
    return r;
}

std::vector<xcb_window_t> children(xcb_window_t w)
{
    std::vector<xcb_window_t> list;
    if (auto* tree = xcb_query_tree_reply(x11(), xcb_query_tree(x11(), w), nullptr)) {
        const xcb_window_t* c = xcb_query_tree_children(tree);
        list.assign(c, c + xcb_query_tree_children_length(tree));
        std::free(tree);
    }
    return list;
}

// The window manager's frame around a top-level window: the root's child that holds it.
xcb_window_t frameOf(QWidget& w)
{
    xcb_window_t window = xcb_window_t(w.winId());
    while (auto* tree = xcb_query_tree_reply(x11(), xcb_query_tree(x11(), window), nullptr)) {
        const bool top = tree->parent == tree->root;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (top)
            break;
        window = parent;
    }
    return window;
}

bool isViewable(xcb_window_t w)
{
    auto* a = xcb_get_window_attributes_reply(x11(), xcb_get_window_attributes(x11(), w), nullptr);
    const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(a);
    return viewable;
}

// The label of the window manager's title bar: the widest window as high as a line of text in the
// bar, the frame's child above the client window.
QRect titleLabel(QWidget& w)
{
    const QRect client = onScreen(xcb_window_t(w.winId()));
    QRect label;
    for (xcb_window_t bar : children(frameOf(w))) {
        const QRect r = onScreen(bar);
        if (r.bottom() >= client.top() || r.width() < client.width() / 2)
            continue;
        for (xcb_window_t item : children(bar)) {
            const QRect i = onScreen(item);
            if (i.width() > label.width() && i.height() >= 10 && isViewable(item))
                label = i;
        }
    }
    return label;
}

// How wide the title's text is drawn: the columns of the title label with pixels that stand out
// from the label's background in their row.
int titleTextWidth(QWidget& w)
{
    const QRect label = titleLabel(w);
    const QImage shown = QGuiApplication::primaryScreen()->grabWindow(0, label.x(), label.y(), label.width(), label.height()).toImage();
    int left = shown.width(), right = -1;
    for (int y = 0; y < shown.height(); ++y) {
        const QColor back = shown.pixelColor(0, y);
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            if (std::abs(c.red() - back.red()) + std::abs(c.green() - back.green()) + std::abs(c.blue() - back.blue()) > 96) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return right - left + 1;
}

// The same title, drawn by the window manager on a window wide enough for any title.
int wholeTitleWidth(const QString& title)
{
    QWidget wide;
    wide.setWindowTitle(title);
    wide.resize(1000, 50);
    wide.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&wide));
    QTest::qWait(300);   // the window manager draws its title bar
    return titleTextWidth(wide);
}

// What the window manager lets the user do with a window, and its state, as xprop prints them.
QString windowProperties(QWidget& w)
{
    QProcess xprop;
    xprop.start("xprop", {"-id", QString::number(w.winId()), "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_STATE"});
    xprop.waitForFinished(5000);
    return QString::fromUtf8(xprop.readAllStandardOutput());
}

class OnTheDisplay : public FormsTest {
protected:
    void SetUp() override { ASSERT_EQ(QGuiApplication::platformName(), "xcb"); }

    // Where the window manager has put the client area, once the window is up.
    static QPoint clientOnScreen(rt::Form& f)
    {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f.win()));
        QTest::qWait(200);   // the window manager's final placement
        return f.client().mapToGlobal(QPoint(0, 0));
    }

    static void expectCentredWithItsFrame(rt::Form& f)
    {
        clientOnScreen(f);
        const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
        const QRect outer = onScreen(frameOf(f.win()));
        EXPECT_GT(outer.height(), f.win().height()) << "no title bar";
        EXPECT_NEAR(outer.center().x(), centre.x(), 1) << f.win().caption().toStdString();
        EXPECT_NEAR(outer.center().y(), centre.y(), 1) << f.win().caption().toStdString();
    }
};

TEST_F(OnTheDisplay, TheFrameIsCentredWithItsTitleBarAndCreditsWindowsOpenAtTheirPlace)
{
    frmGames& frame = rt::Shared<frmGames>();
    frame.Show();
    expectCentredWithItsFrame(frame);
    EXPECT_EQ(frame.client().size(), QSize(698, 451));
    EXPECT_GT(frame.client().mapToGlobal(QPoint(0, 0)).y(), frame.win().geometry().top());   // the menu bar is above it

    frame.itmInf->trigger();
    frame.itmInf->trigger();
    for (int i : {1, 2}) {
        auto* inf = dynamic_cast<frmInf*>(rt::formsItem(i));
        ASSERT_NE(inf, nullptr);
        EXPECT_EQ(clientOnScreen(*inf), QPoint(493, 109));
        EXPECT_EQ(inf->client().size(), QSize(330, 196));
    }
    frmMair1& dialog = rt::New<frmMair1>();
    dialog.Show();
    expectCentredWithItsFrame(dialog);
}

// The X11 desktop with some of its help left out, as with a window manager that knows less.
class LessHelpful : public platform::X11Desktop {
public:
    bool tellsFrames = true, asksRules = true;
    LessHelpful() { platform::setDesktop(this); }
    ~LessHelpful() override { platform::setDesktop(nullptr); }
    QMargins frameExtents(QWidget* w) override { return tellsFrames ? X11Desktop::frameExtents(w) : QMargins(); }
    void setWindowRules(QWidget* w, const platform::WindowRules& r) override
    {
        if (asksRules)
            X11Desktop::setWindowRules(w, r);
    }
};

TEST_F(OnTheDisplay, AFrameKnownOnlyOnceTheWindowIsUpIsCentredWithItAllTheSame)
{
    LessHelpful desktop;
    desktop.tellsFrames = false;
    frmGames& frame = rt::Shared<frmGames>();
    frame.Show();
    expectCentredWithItsFrame(frame);
}

TEST_F(OnTheDisplay, TheMaximizedFrameIsGreenInEveryCornerWithThePictureCentred)
{
    frmGames& frame = rt::Shared<frmGames>();
    frame.Show();
    clientOnScreen(frame);
    frame.win().showMaximized();
    QWidget& area = *frame.mdiArea()->viewport();
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return area.width() > screen.width() - 20 && area.height() > screen.height() - 120; }))
        << area.width() << " x " << area.height();
    QTest::qWait(300);   // painted
    const QRect client(area.mapToGlobal(QPoint(0, 0)), area.size());
    const QImage shown = QGuiApplication::primaryScreen()->grabWindow(0, client.x(), client.y(), client.width(), client.height()).toImage();
    const QRect r = shown.rect();
    for (QPoint p : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
        EXPECT_EQ(shown.pixelColor(p), green) << p.x() << ", " << p.y();
    QRect picture;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixelColor(x, y) != green)
                picture |= QRect(x, y, 1, 1);
    EXPECT_EQ(picture.size(), QSize(700, 514));
    EXPECT_NEAR(picture.center().x(), r.center().x(), 1);
    EXPECT_NEAR(picture.center().y(), r.center().y(), 1);
}

// The windows whose design has no minimize button, and the message and input boxes: the window
// manager offers neither minimizing nor maximizing, nor resizing the fixed windows. Sizable
// windows with the buttons keep all three.
TEST_F(OnTheDisplay, WhatHasNoMinimizeButtonCanBeNeitherMinimizedNorMaximized)
{
    const auto offers = [](QWidget& w, const char* action) { return windowProperties(w).contains(action); };
    std::vector<rt::Form*> without = {&rt::New<frmMair1>(), &rt::Shared<frmSettings>(), &rt::New<frmAnam>(),
                                      &rt::New<frm2>(), &rt::New<Form1>()};
    for (rt::Form* f : without) {
        f->Show();
        clientOnScreen(*f);
        EXPECT_FALSE(offers(f->win(), "_NET_WM_ACTION_MINIMIZE")) << f->win().caption().toStdString();
        EXPECT_FALSE(offers(f->win(), "_NET_WM_ACTION_MAXIMIZE")) << f->win().caption().toStdString();
        EXPECT_FALSE(offers(f->win(), "_NET_WM_ACTION_RESIZE")) << f->win().caption().toStdString();
        EXPECT_TRUE(offers(f->win(), "_NET_WM_ACTION_CLOSE")) << f->win().caption().toStdString();
    }
    for (rt::Form* f : std::initializer_list<rt::Form*>{&rt::Shared<frmGames>(), &rt::New<frmInf>()}) {
        f->Show();
        clientOnScreen(*f);
        EXPECT_TRUE(offers(f->win(), "_NET_WM_ACTION_MINIMIZE")) << f->win().caption().toStdString();
        EXPECT_TRUE(offers(f->win(), "_NET_WM_ACTION_MAXIMIZE_HORZ")) << f->win().caption().toStdString();
        EXPECT_TRUE(offers(f->win(), "_NET_WM_ACTION_RESIZE")) << f->win().caption().toStdString();
    }

    rt::setDialogs(nullptr);
    QStringList boxes;
    QTimer look;
    look.callOnTimeout([&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->windowHandle()->isExposed())
            return;
        QTest::qWait(200);
        boxes << box->windowTitle();
        EXPECT_FALSE(offers(*box, "_NET_WM_ACTION_MINIMIZE")) << box->windowTitle().toStdString();
        EXPECT_FALSE(offers(*box, "_NET_WM_ACTION_MAXIMIZE")) << box->windowTitle().toStdString();
        box->close();
    });
    look.start(50);
    rt::MsgBox("Сообщение", rt::vbOKOnly, "Окно сообщения");
    rt::InputBox("Введите своё имя", "Имя");
    EXPECT_EQ(boxes, (QStringList{"Окно сообщения", "Имя"}));
}

// Counts the times a widget turns minimized.
class Minimizings : public QObject {
public:
    explicit Minimizings(QWidget& w) : w_(&w) { w.installEventFilter(this); }
    ~Minimizings() override
    {
        if (w_)
            w_->removeEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        count += e->type() == QEvent::WindowStateChange && w_->isMinimized();
        return false;
    }

private:
    QPointer<QWidget> w_;
};

// Another program asks the window manager to minimize the start dialog: openbox refuses, and where
// it does it all the same (here without the rules asked of it), the dialog is back at once.
TEST_F(OnTheDisplay, TheStartDialogMinimizedFromOutsideIsBackAtOnce)
{
    for (bool asksRules : {true, false}) {
        SCOPED_TRACE(asksRules ? "rules asked" : "no rules asked");
        LessHelpful desktop;
        desktop.asksRules = asksRules;
        frmMair1& dialog = rt::Shared<frmMair1>();
        dialog.HandOverModal();
        clientOnScreen(dialog);
        Minimizings minimizings(dialog.win());
        QProcess::execute("xdotool", {"windowminimize", QString::number(dialog.win().winId())});
        QTest::qWait(300);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return !dialog.win().isMinimized() && dialog.win().windowHandle()->isExposed() &&
                   !windowProperties(dialog.win()).contains("_NET_WM_STATE_HIDDEN");
        })) << windowProperties(dialog.win()).toStdString();
        if (!asksRules) {
            EXPECT_GT(minimizings.count, 0) << "the window manager did not minimize it";
        }
        dialog.Unload();
    }
}

TEST_F(OnTheDisplay, TheStartDialogCannotBeMovedAndHasNoTaskbarEntry)
{
    frmMair1& dialog = rt::New<frmMair1>();
    dialog.Show();
    clientOnScreen(dialog);
    const QString props = windowProperties(dialog.win());
    EXPECT_TRUE(props.contains("_NET_WM_STATE_SKIP_TASKBAR")) << props.toStdString();
    EXPECT_TRUE(props.contains("_NET_WM_ACTION_CLOSE")) << props.toStdString();
    EXPECT_FALSE(props.contains("_NET_WM_ACTION_MOVE")) << props.toStdString();

    frmInf& inf = rt::New<frmInf>();   // an ordinary window keeps both
    inf.Show();
    clientOnScreen(inf);
    const QString other = windowProperties(inf.win());
    EXPECT_TRUE(other.contains("_NET_WM_ACTION_MOVE")) << other.toStdString();
    EXPECT_FALSE(other.contains("SKIP_TASKBAR")) << other.toStdString();
}

// Each message or input box that comes up: its whole frame within the screen, its title drawn
// whole, and its default button on the screen, where a click of the pointer presses it.
class BoxesOnTheScreen : public OnTheDisplay {
protected:
    void SetUp() override
    {
        OnTheDisplay::SetUp();
        rt::setDialogs(nullptr);
        look.callOnTimeout([this] {
            QWidget* box = QApplication::activeModalWidget();
            // (One box may stand where the one before it stood in memory.)
            if (!box || box->property("checked").toBool() || !box->windowHandle()->isExposed())
                return;
            box->setProperty("checked", true);
            QTest::qWait(300);   // the window manager draws its title bar
            check(*box);
        });
        look.start(50);
    }

    void check(QWidget& box)
    {
        SCOPED_TRACE(box.windowTitle().toStdString());
        ++checked;
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(screen.contains(onScreen(frameOf(box)))) << "frame " << box.frameGeometry().height() << " high";
        EXPECT_NEAR(titleTextWidth(box), titleWidths.at(box.windowTitle()), 1);
        QPushButton* button = nullptr;
        for (QPushButton* b : box.findChildren<QPushButton*>())
            if (b->isDefault())
                button = b;
        ASSERT_NE(button, nullptr);
        const QPoint at = button->mapToGlobal(button->rect().center()); 
        EXPECT_TRUE(screen.contains(button->mapToGlobal(button->rect().topLeft())) &&
                    screen.contains(button->mapToGlobal(button->rect().bottomRight())));
        QProcess::execute("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() != &box; })) << "the click did not close it";
    }

    QTimer look;
    std::map<QString, int> titleWidths;
    int checked = 0;
};

TEST_F(BoxesOnTheScreen, TheGameOverBoxesFitTheirTitleAndTheScreenWithAShortOrALongName)
{
    titleWidths["Игры"] = wholeTitleWidth("Игры");
    rt::setApplicationTitle("Игры");
    frmGame1& game = rt::Shared<frmGame1>();
    for (const QString& name : {QString(), QString("Константин").repeated(60)}) {
        game.HandOverModal();
        game.PlayerName = name;
        game.InFlight = 0;
        game.LandedCount = {0, 4, 4, 4, 4};
        game.Timer1->fire();   // game over: two boxes, then the start dialog
        rt::Shared<frmMair1>().Unload();
    }
    EXPECT_EQ(checked, 4);
}

TEST_F(BoxesOnTheScreen, AnInputBoxFitsItsTitle)
{
    titleWidths["Write Text Into NotePad"] = wholeTitleWidth("Write Text Into NotePad");
    EXPECT_EQ(rt::InputBox("Which text do you want to write into NotePad?", "Write Text Into NotePad", "Hello"), "Hello");
    EXPECT_EQ(checked, 1);
}

TEST_F(BoxesOnTheScreen, AGreetingOfAMegabyteNameStaysWithinTheScreen)
{
    titleWidths["Игры"] = wholeTitleWidth("Игры");
    const QString name = QString("Имя ").repeated(1 << 18);
    EXPECT_EQ(rt::MsgBox("Здравствуйте, " + name + frmGame1::welcome, rt::vbOKOnly, "Игры"), rt::vbOK);
    EXPECT_EQ(checked, 1);
}

}  // namespace
