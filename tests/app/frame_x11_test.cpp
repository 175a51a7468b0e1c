// The frame and credits windows on a real X display with a window manager.
#include "app/frmGames.h"
#include "app/frmInf.h"
#include "forms_fixture.h"
#include "games/arithmetic/frmMair1.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

namespace {

class OnTheDisplay : public FormsTest {
protected:
    // Where the window manager has put the client area, once the window is up.
    static QPoint clientOnScreen(rt::Form& f)
    {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f.win()));
        QTest::qWait(200);   // the window manager's final placement
        return f.client().mapToGlobal(QPoint(0, 0));
    }
};

TEST_F(OnTheDisplay, TheFrameIsCentredAndCreditsWindowsOpenAtTheirPlace)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    frmGames& frame = rt::Shared<frmGames>();
    frame.Show();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint client = clientOnScreen(frame);
    EXPECT_EQ(frame.client().size(), QSize(698, 451));
    const QRect outer = frame.win().frameGeometry();
    EXPECT_NEAR(outer.center().x(), screen.center().x(), 2);
    EXPECT_NEAR(outer.center().y(), screen.center().y(), 30);   // within a title bar's height
    EXPECT_GT(client.y(), outer.top());                          // the menu bar is above the client area

    frame.itmInf->trigger();
    frame.itmInf->trigger();
    for (int i : {1, 2}) {
        auto* inf = dynamic_cast<frmInf*>(rt::formsItem(i));
        ASSERT_NE(inf, nullptr);
        EXPECT_EQ(clientOnScreen(*inf), QPoint(493, 109));
        EXPECT_EQ(inf->client().size(), QSize(330, 196));
    }
}

// What the window manager lets the user do with a window, and its state, as xprop prints them.
QString windowProperties(QWidget& w)
{
    QProcess xprop;
    xprop.start("xprop", {"-id", QString::number(w.winId()), "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_STATE"});
    xprop.waitForFinished(5000);
    return QString::fromUtf8(xprop.readAllStandardOutput());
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

}  // namespace
