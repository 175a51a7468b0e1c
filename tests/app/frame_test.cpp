// The frame window with its game menu, and the credits window with its typewriter.
#include "app/frmGames.h"
#include "app/frmInf.h"
#include "forms_fixture.h"
#include "games/anagram/frmAnam.h"

#include <QMenuBar>

namespace {

class FrameWindow : public FormsTest {
protected:
    frmGames& frame = rt::Shared<frmGames>();
    void SetUp() override { frame.Show(); }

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

TEST_F(FrameWindow, EachChoiceOpensANewIndependentWindow)
{
    frame.itmInf->trigger();
    frame.itmInf->trigger();
    frame.itmт->trigger();
    ASSERT_EQ(openCount<frmInf>(), 2);
    EXPECT_EQ(openCount<frmAnam>(), 1);
    EXPECT_EQ(rt::formsItem(0), &frame);
    auto* a = dynamic_cast<frmInf*>(rt::formsItem(1));
    auto* b = dynamic_cast<frmInf*>(rt::formsItem(2));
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
    ASSERT_EQ(rt::formsCount(), 2);
    EXPECT_FALSE(rt::hasEnded());
    auto* first = dynamic_cast<frmInf*>(rt::formsItem(0));   // the earliest still open heads the list
    ASSERT_NE(first, nullptr);
    first->win().close();
    EXPECT_EQ(rt::formsCount(), 1);
}

class CreditsWindow : public FormsTest {
protected:
    frmInf& inf = rt::New<frmInf>();
    void SetUp() override { inf.Show(); }
    int ticksUntilStop()
    {
        int ticks = 0;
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

TEST_F(CreditsWindow, TypesOneCharacterPerTickAndStopsOnTheNextTick)
{
    inf.Комманда1->click();
    EXPECT_TRUE(inf.Timer1->enabled());
    inf.Timer1->fire();
    EXPECT_EQ(inf.statusbar->caption(), frmInf::credits.left(1));
    for (int i = 1; i < 226; ++i)
        inf.Timer1->fire();
    EXPECT_EQ(inf.statusbar->caption(), frmInf::credits);
    EXPECT_TRUE(inf.Timer1->enabled());
    inf.Timer1->fire();   // the 227th tick
    EXPECT_FALSE(inf.Timer1->enabled());
    EXPECT_EQ(inf.statusbar->caption(), frmInf::credits);
}

TEST_F(CreditsWindow, APressWhileTypingStartsOverWithTheBoxsText)
{
    inf.Комманда1->click();
    for (int i = 0; i < 10; ++i)
        inf.Timer1->fire();
    inf.t1->text("Новый текст");
    inf.Комманда1->click();
    EXPECT_EQ(inf.statusbar->caption(), "");
    EXPECT_TRUE(inf.Timer1->enabled());
    inf.t1->text("edited during typing");   // changes nothing now
    EXPECT_EQ(ticksUntilStop(), 12);
    EXPECT_EQ(inf.statusbar->caption(), "Новый текст");
}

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
    for (int i = 0; i < 3; ++i)
        inf.Timer1->fire();
    other.Timer1->fire();
    EXPECT_EQ(inf.statusbar->caption(), frmInf::credits.left(3));
    EXPECT_EQ(other.statusbar->caption(), "a");
}

}  // namespace
