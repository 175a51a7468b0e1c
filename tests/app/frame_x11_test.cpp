// The frame and credits windows on a real X display with a window manager.
#include "app/frmGames.h"
#include "app/frmInf.h"
#include "forms_fixture.h"

#include <QGuiApplication>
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

}  // namespace
