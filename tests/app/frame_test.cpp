// The frame window with its game menu, and the credits window with its typewriter.
#include "app/frmGames.h"
#include "app/frmInf.h"
#include "forms_fixture.h"
#include "games/anagram/frmAnam.h"

#include <QMdiArea>
#include <QMenuBar>

namespace {

// Exercises the frame's menu commands and the credits window's typing by triggering actions and
// firing the timer by hand, so no test waits for real time. The frame tests follow the list of
// loaded forms, in which the frame comes first because SetUp shows it before a menu choice adds
// anything. In the credits tests a press of the button takes the text of the box and starts the
// timer, each tick shows one more character, and a further tick stops it.
class FrameWindow : public FormsTest {
protected:
    frmGames& frame = rt::Shared<frmGames>();
    void SetUp() override { frame.Show(); }

    // Goes by the dynamic type of each loaded form, so a frame or another activity's window in the
    // list does not disturb the count.
    template <class T>
    int openCount()
    {
        int n = 0;
        for (int i = 0; i < rt::formsCount(); ++i)
            n += dynamic_cast<T*>(rt::formsItem(i)) != nullptr;
        return n;
    }
};

TEST_F(FrameWindow, DesignAndMenus)
{
    EXPECT_EQ(frame.win().caption(), "Что наша жизнь  - игра!");
    EXPECT_EQ(frame.client().size(), QSize(698, 451));
    QStringList bar, games, window;
    for (QAction* a : frame.win().menuBar()->actions())
        bar << a->text();
    for (QAction* a : frame.mnuGames->actions())
        games << a->text();
    for (QAction* a : frame.mnuWindow->actions())
        window << a->text();
    EXPECT_EQ(bar, (QStringList{"Выбор игры", "Окно", "Выход"}));
    EXPECT_EQ(games, (QStringList{"Aнаграмма", "История в лицах", "Математика - это просто!", " Резюме", "Информация"}));
    EXPECT_EQ(window, (QStringList{"Каскад", "Сверху вниз"}));
    EXPECT_EQ(frame.mnuExit->menu(), nullptr);   // a command on the bar itself
}

// Whether the area shows the picture with its top-left corner at `at`, cut at the area's edges,
// and green around it: at a grid of points over the area.
bool showsPictureAt(const QImage& shown, const QImage& picture, QPoint at)
{
    const QColor green(0, 255, 0);
    for (int i = 0; i <= 8; ++i) {
        for (int j = 0; j <= 8; ++j) {
            const QPoint p((shown.width() - 1) * i / 8, (shown.height() - 1) * j / 8);
            const QColor expected = picture.rect().contains(p - at) ? picture.pixelColor(p - at) : green;
            if (shown.pixelColor(p) != expected)
                return false;
        }
    }
    return true;
}

// The frame follows the user's resizing both ways: the picture at its own size in the middle of
// the client area, cut where it does not fit, green around it.
TEST_F(FrameWindow, ThePictureStaysCentredAtItsOwnSizeOverGreenAtEverySize)
{
    const QImage picture = QImage(":/frmGames/background.jpg").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), QSize(700, 514));
    QWidget& area = *frame.mdiArea()->viewport();
    const QSize chrome = frame.win().size() - area.size();
    for (QSize client : {QSize(698, 451), QSize(1200, 900), QSize(900, 300), QSize(300, 200), QSize(701, 515)}) {
        frame.win().resize(client + chrome);
        ASSERT_EQ(area.size(), client);
        const QImage shown = area.grab().toImage();
        // Centred within a pixel either way.
        const QSize free = client - picture.size();
        bool centred = false;
        for (int dx : {0, 1})
            for (int dy : {0, 1})
                centred = centred || showsPictureAt(shown, picture, QPoint((free.width() - dx) / 2, (free.height() - dy) / 2));
        EXPECT_TRUE(centred) << client.width() << " x " << client.height();
    }
}

TEST_F(FrameWindow, EachChoiceOpensANewIndependentWindow)
{
    frame.itmInf->trigger();
    frame.itmInf->trigger();
    frame.itmт->trigger();
    ASSERT_EQ(openCount<frmInf>(), 2);
    EXPECT_EQ(openCount<frmAnam>(), 1);
    // The frame was shown first and holds index 0, which puts the two credits windows at 1 and 2
    // in the order they were opened.
    EXPECT_EQ(rt::formsItem(0), &frame);
    auto* a = dynamic_cast<frmInf*>(rt::formsItem(1));
    auto* b = dynamic_cast<frmInf*>(rt::formsItem(2));
    // A menu choice creates a new instance; using the shared one would make the second choice show
    // the first window again.
    EXPECT_NE(a, &rt::Shared<frmInf>());
    EXPECT_EQ(a->win().geometry(), b->win().geometry());   // the same place, no offset
    frame.itmCascade->trigger();
    frame.itmHorizontal->trigger();
    EXPECT_EQ(a->win().geometry(), b->win().geometry());   // nothing is contained in the frame
}

TEST_F(FrameWindow, ExitEndsEverythingAtOnce)
{
    frame.itmInf->trigger();
    auto* inf = dynamic_cast<frmInf*>(rt::formsItem(1));
    // A running timer must not keep the program or its window alive after the exit.
    inf->Комманда1->click();   // its timer runs
    frame.mnuExit->trigger();
    EXPECT_TRUE(rt::hasEnded());
    EXPECT_EQ(rt::formsCount(), 0);
}

TEST_F(FrameWindow, CloseBoxClosesTheFrameAlone)
{
    frame.itmInf->trigger();
    frame.itmInf->trigger();
    frame.win().close();
    // Just the two credits windows are left: closing the frame neither ends the program nor takes
    // them along.
    ASSERT_EQ(rt::formsCount(), 2);
    EXPECT_FALSE(rt::hasEnded());
    auto* first = dynamic_cast<frmInf*>(rt::formsItem(0));   // the earliest still open heads the list
    ASSERT_NE(first, nullptr);
    first->win().close();
    EXPECT_EQ(rt::formsCount(), 1);
}

class CreditsWindow : public FormsTest {
protected:
    // Each test gets a new window, so edited text and typing progress do not carry over.
    frmInf& inf = rt::New<frmInf>();
    void SetUp() override { inf.Show(); }
    // Counts the tick that switches the timer off as well, so a text of n characters gives n + 1.
    int ticksUntilStop()
    {
        int ticks = 0;
        // The cap turns a timer that fails to stop into a wrong count instead of an endless loop.
        while (inf.Timer1->enabled() && ticks < 100000) {
            inf.Timer1->fire();
            ++ticks;
        }
        return ticks;
    }
};

TEST_F(CreditsWindow, DesignPlaceAndSize)
{
    EXPECT_EQ(inf.win().geometry(), QRect(493, 109, 330, 196));
    EXPECT_EQ(inf.win().caption(), "МБОУ Средняя школа № 5 г. Сосновска");
    EXPECT_EQ(inf.t1->text(), frmInf::credits);
    EXPECT_EQ(inf.t1->cursorPosition(), 0);   // the box shows the start of the text
    EXPECT_EQ(frmInf::credits.size(), 226);
    EXPECT_EQ(inf.statusbar->caption(), "");
    EXPECT_FALSE(inf.Timer1->enabled());
    EXPECT_EQ(inf.Timer1->interval(), 50);
    EXPECT_EQ(inf.Комманда1->toolTip(), "Нажмите для просмотра");
    EXPECT_EQ(inf.Label1->caption(), "Жми сюда");
}

// The window follows the user's resizing both ways; no control moves, and green fills the client
// area wherever neither a control nor the picture (32 x 32 at the top-left corner) covers it.
TEST_F(CreditsWindow, ResizedNoControlMovesAndGreenFillsTheClientArea)
{
    std::vector<QRect> design;
    QRect covered(0, 0, 32, 32);
    for (QWidget* c : inf.client().findChildren<QWidget*>()) {
        design.push_back(c->geometry());
        covered |= c->geometry();
    }
    const QSize chrome = inf.win().size() - inf.client().size();
    const QColor green(0, 255, 0);
    for (QSize client : {QSize(600, 400), QSize(200, 100), QSize(800, 150)}) {
        inf.win().resize(client + chrome);
        ASSERT_EQ(inf.client().size(), client);
        std::vector<QRect> now;
        for (QWidget* c : inf.client().findChildren<QWidget*>())
            now.push_back(c->geometry());
        EXPECT_EQ(now, design);
        const QImage shown = inf.client().grab().toImage();
        const QRect r = shown.rect();
        for (QPoint p : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
            if (!covered.contains(p)) {
                EXPECT_EQ(shown.pixelColor(p), green) << client.width() << " x " << client.height() << " at " << p.x() << ", " << p.y();
            }
        }
    }
}

TEST_F(CreditsWindow, TypesOneCharacterPerTickAndStopsOnTheNextTick)
{
    inf.Комманда1->click();
    EXPECT_TRUE(inf.Timer1->enabled());
    inf.Timer1->fire();
    EXPECT_EQ(inf.statusbar->caption(), frmInf::credits.left(1));
    // With the tick above this makes 226, one for each character of the text.
    for (int i = 1; i < 226; ++i)
        inf.Timer1->fire();
    EXPECT_EQ(inf.statusbar->caption(), frmInf::credits);
    // The last character does not stop the timer; the tick that finds nothing left to type does.
    EXPECT_TRUE(inf.Timer1->enabled());
    inf.Timer1->fire();   // the 227th tick
    EXPECT_FALSE(inf.Timer1->enabled());
    EXPECT_EQ(inf.statusbar->caption(), frmInf::credits);
}

TEST_F(CreditsWindow, APressWhileTypingStartsOverWithTheBoxsText)
{
    inf.Комманда1->click();
    // Ten characters of the old text are showing when the second press comes, so the restart has
    // something to clear.
    for (int i = 0; i < 10; ++i)
        inf.Timer1->fire();
    inf.t1->text("Новый текст");
    inf.Комманда1->click();
    EXPECT_EQ(inf.statusbar->caption(), "");
    EXPECT_TRUE(inf.Timer1->enabled());
    inf.t1->text("edited during typing");   // changes nothing now
    // "Новый текст" has 11 characters, and one more tick stops the timer. The edit made after the
    // press would have given a different count.
    EXPECT_EQ(ticksUntilStop(), 12);
    EXPECT_EQ(inf.statusbar->caption(), "Новый текст");
}

// With no characters to type, the stopping tick is the first one.
TEST_F(CreditsWindow, AnEmptyTextStopsOnTheFirstTick)
{
    inf.t1->text("");
    inf.Комманда1->click();
    EXPECT_EQ(ticksUntilStop(), 1);
    EXPECT_EQ(inf.statusbar->caption(), "");
}

TEST_F(CreditsWindow, TwoWindowsTypeIndependently)
{
    frmInf& other = rt::New<frmInf>();
    other.Show();
    other.t1->text("abc");
    other.Комманда1->click();
    inf.Комманда1->click();
    // Unequal tick counts, three here and one for the other window, would expose a typing position
    // or text shared between them.
    for (int i = 0; i < 3; ++i)
        inf.Timer1->fire();
    other.Timer1->fire();
    EXPECT_EQ(inf.statusbar->caption(), frmInf::credits.left(3));
    EXPECT_EQ(other.statusbar->caption(), "a");
}

}  // namespace
