// The local desktop (any platform) and the fake that others' tests use.
#include "fakedesktop.h"
#include "platform/localdesktop.h"

#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Covers two desktops: the local one driven with a real Qt widget, and the fake that replaces the
// global desktop for the length of a scope. The counter hooks itself into a widget as an event
// filter and only watches, since it returns false and every event goes on to the widget. The fake
// is reached through desktop(), the way its callers reach it, and is then judged by its call log
// and clipboard.
struct HideCounter : QObject {
    explicit HideCounter(QWidget& w) { w.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        count += e->type() == QEvent::Hide;
        return false;
    }
    int count = 0;
};

}  // namespace

TEST(LocalDesktop, TopmostKeepsTheWindowAndItsPlace)
{
    LocalDesktop desk;
    QWidget w(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    const QRect place(40, 50, 250, 250);
    desk.setTopmost(&w, true, place);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(desk.isTopmost(&w));
    EXPECT_EQ(w.frameGeometry(), place);
    EXPECT_TRUE(w.testAttribute(Qt::WA_ShowWithoutActivating));

    // A shown window leaves the band without being hidden and shown again.
    HideCounter hides(w);
    // The counter was installed after the first setTopmost, so it sees only the events of this
    // second call.
    desk.setTopmost(&w, false, place.translated(5, 6));
    EXPECT_FALSE(desk.isTopmost(&w));
    EXPECT_FALSE(w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(hides.count, 0);
    EXPECT_EQ(w.frameGeometry(), place.translated(5, 6));
}

TEST(LocalDesktop, ReachesNoOtherProgram)
{
    LocalDesktop desk;
    // 0 is the id for "no window".
    EXPECT_EQ(desk.findWindow("Document - WordPad"), 0u);
    EXPECT_FALSE(desk.activate("Document - WordPad"));
    EXPECT_FALSE(desk.startProgram("C:\\Program Files\\Accessories\\WordPad.exe"));
}

TEST(FakeDesktop, StandsInWhileItLivesAndModelsWindowsByTitle)
{
    // Kept from before the fake exists, so that the last line can tell that its destructor put the
    // same desktop back.
    Desktop* const system = &desktop();
    {
        FakeDesktop fake;
        EXPECT_EQ(&desktop(), &fake);
        fake.startedTitle = "Document - WordPad";
        fake.startedWindow = 7;

        EXPECT_TRUE(desktop().startProgram("C:\\WordPad.exe"));
        desktop().setWindowTitle(desktop().findWindow("Document - WordPad"), "Flash Tutorial - WordPad");
        // The old title matches nothing after the renaming, yet the failed attempt is logged like
        // the others.
        EXPECT_FALSE(desktop().activate("Document - WordPad"));
        EXPECT_TRUE(desktop().activate("Flash Tutorial - WordPad"));
        desktop().clearClipboard();
        desktop().setClipboardText("text");
        desktop().sendKeys("%EP");

        EXPECT_EQ(fake.calls, QStringList({"startProgram(C:\\WordPad.exe)", "findWindow(Document - WordPad)",
                                           "setWindowTitle(7, Flash Tutorial - WordPad)",
                                           "activate(Document - WordPad)", "activate(Flash Tutorial - WordPad)",
                                           "clearClipboard()", "setClipboardText(text)", "sendKeys(%EP)"}));
        EXPECT_EQ(fake.clipboard, "text");
    }
    EXPECT_EQ(&desktop(), system);
}
