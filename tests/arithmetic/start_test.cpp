// The start dialog, the settings dialog, the shared settings, the window sweep and the modal chain.
#include "arithmetic_fixture.h"

namespace {

const QString start = "Математика - это просто !";
const QString game = "Математика -царица наук !";

using StartDialog = ArithmeticTest;

TEST_F(StartDialog, DesignAndFocus)
{
    frmMair1& d = menuDialog();
    EXPECT_EQ(d.win().caption(), start);
    EXPECT_EQ(d.client().size(), QSize(313, 290));
    EXPECT_EQ(d.win().minimumSize(), d.win().maximumSize());   // a fixed border
    EXPECT_FALSE(d.win().windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(d.client().back(), 0x0000FF00u);
    EXPECT_EQ(d.cmdBuckets->caption(), "Старт");
    EXPECT_EQ(d.cmdBuckets->geometry(), QRect(216, 8, 89, 49));
    EXPECT_TRUE(d.cmdBuckets->isDefault());
    EXPECT_EQ(d.cmdExit->caption(), "Выход");
    EXPECT_EQ(d.cmdExit->geometry(), QRect(216, 224, 89, 57));
    EXPECT_TRUE(d.cmdExit->isCancel());
    EXPECT_EQ(d.cmdExit->back(), 0x000080FFu);
    EXPECT_EQ(d.Image1->geometry(), QRect(0, 8, 207, 285));
    EXPECT_EQ(d.win().focusWidget(), d.cmdBuckets.get());
}

TEST_F(StartDialog, SettingsOpenWithAdditionAndThreeAndTheFrames)
{
    frmMair1& d = menuDialog();
    d.cmdBuckets->click();
    frmSettings& s = rt::Shared<frmSettings>();
    ASSERT_TRUE(s.isLoaded());
    EXPECT_TRUE(d.isLoaded());   // "Старт" on a menu-opened dialog closes nothing...
    EXPECT_TRUE(d.isBlocked());  // ...it waits behind the settings
    EXPECT_EQ(s.win().caption(), "Выбери действие");
    EXPECT_EQ(s.client().size(), QSize(399, 215));
    EXPECT_TRUE(s.Option1->value());
    EXPECT_EQ(s.Option1->text(), "Сложение");
    EXPECT_EQ(s.Option5->geometry(), QRect(25, 160, 120, 33));
    EXPECT_EQ(s.HScroll1->value(), 3);
    EXPECT_EQ(s.lblSpeed->caption(), "3");
    EXPECT_EQ(s.cmdOK->caption(), "&OK");
    EXPECT_TRUE(s.cmdOK->isDefault());
    EXPECT_EQ(s.Shape1->geometry(), QRect(9, 16, 152, 193));
    EXPECT_EQ(s.Shape2->geometry(), QRect(173, 17, 217, 78));
    // The labels lie in front of the frames that they head.
    const QList<QWidget*> stack = s.client().findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    EXPECT_LT(stack.indexOf(s.Shape1.get()), stack.indexOf(s.Label1.get()));
    EXPECT_LT(stack.indexOf(s.Shape2.get()), stack.indexOf(s.Label4.get()));
}

TEST_F(StartDialog, OkStoresTheChoicesClosesTheSettingsAndOpensTheGame)
{
    frmMair1& d = menuDialog();
    d.cmdBuckets->click();
    rt::Shared<frmSettings>().cmdOK->click();   // at once: addition, speed 3
    EXPECT_EQ(Module4::Action, 1);
    EXPECT_EQ(Module4::Speed, 3);
    EXPECT_FALSE(rt::Shared<frmSettings>().isLoaded());
    frmGame1& g = rt::Shared<frmGame1>();
    ASSERT_TRUE(g.isLoaded());
    EXPECT_EQ(g.Timer1->interval(), 200);
    EXPECT_TRUE(d.isBlocked());
    EXPECT_FALSE(g.isBlocked());
}

TEST_F(StartDialog, NoOptionSelectedKeepsTheAction)
{
    Module4::Action = 4;
    frmSettings& s = rt::Shared<frmSettings>();
    s.Load();   // loaded but never shown: nothing has taken the focus, so nothing is selected
    ASSERT_FALSE(s.Option1->value());
    s.HScroll1->value(5);
    s.cmdOK->click();
    EXPECT_EQ(Module4::Action, 4);
    EXPECT_EQ(Module4::Speed, 5);
}

TEST_F(StartDialog, ASecondVisitShowsTheDesignWhileTheSettingsKeepTheLastChoice)
{
    menuDialog().cmdBuckets->click();
    frmSettings& s = rt::Shared<frmSettings>();
    s.Option4->click();
    s.HScroll1->value(5);
    EXPECT_EQ(s.lblSpeed->caption(), "5");
    s.cmdOK->click();
    EXPECT_EQ(Module4::Action, 4);
    EXPECT_EQ(Module4::Speed, 5);
    key(rt::Shared<frmGame1>(), Qt::Key_Escape);
    frmMair1& shared = rt::Shared<frmMair1>();
    ASSERT_TRUE(shared.isLoaded());
    shared.cmdBuckets->click();
    EXPECT_TRUE(s.Option1->value());
    EXPECT_FALSE(s.Option4->value());
    EXPECT_EQ(s.HScroll1->value(), 3);
    EXPECT_EQ(s.lblSpeed->caption(), "3");
    EXPECT_EQ(Module4::Action, 4);
    EXPECT_EQ(Module4::Speed, 5);
}

TEST_F(StartDialog, TheSpeedLabelFollowsTheThumbWhileItIsDragged)
{
    frmSettings& s = rt::Shared<frmSettings>();
    s.HandOverModal();
    s.HScroll1->setSliderDown(true);
    for (int v : {4, 5, 2, 1}) {
        s.HScroll1->setSliderPosition(v);
        EXPECT_EQ(s.lblSpeed->caption(), rt::cstr(v));
    }
    s.HScroll1->setSliderDown(false);   // the drag ends
    EXPECT_EQ(s.lblSpeed->caption(), "1");
    s.HScroll1->triggerAction(QAbstractSlider::SliderPageStepAdd);   // a click beside the thumb
    EXPECT_EQ(s.lblSpeed->caption(), "2");
}

TEST_F(StartDialog, EnterPressesStartAndOkEscapeDoesNothingInTheSettings)
{
    frmMair1& d = menuDialog();
    key(d, Qt::Key_Return);
    frmSettings& s = rt::Shared<frmSettings>();
    ASSERT_TRUE(s.isLoaded());
    key(s, Qt::Key_Escape);
    EXPECT_TRUE(s.isLoaded());
    EXPECT_FALSE(rt::hasEnded());
    key(s, Qt::Key_Return);   // the focus is on "Сложение"; Enter still presses "&OK"
    EXPECT_TRUE(rt::Shared<frmGame1>().isLoaded());
}

TEST_F(StartDialog, EscapeOrEnterOnExitEndsTheProgram)
{
    for (bool enterOnExit : {false, true}) {
        SCOPED_TRACE(enterOnExit);
        frmMair1& d = menuDialog();
        if (enterOnExit) {
            d.cmdExit->setFocus();
            key(d, Qt::Key_Return);
        } else {
            key(d, Qt::Key_Escape);
        }
        EXPECT_TRUE(rt::hasEnded());
        EXPECT_FALSE(rt::Shared<frmSettings>().isLoaded());
        rt::resetForTests();
    }
}

// ---- the window sweep

TEST_F(StartDialog, ClosingAStartDialogClosesEveryWindowButTheFirst)
{
    other("frame");
    frmMair1& a = menuDialog();
    other("anagram");
    menuDialog();
    other("quiz");
    a.win().close();   // the close box
    EXPECT_EQ(loaded(), std::vector<QString>{"frame"});
    // The sweep goes from the end; the second dialog's own sweep closes "anagram".
    EXPECT_EQ(Other::closed, (std::vector<QString>{"quiz", "anagram"}));
}

TEST_F(StartDialog, TheSweepSkipsPositionsThatANestedSweepHasRemoved)
{
    other("frame");
    frmMair1& a = menuDialog();
    other("x");
    other("y");
    frmMair1& b = menuDialog();
    other("z");
    // A's sweep: n = 6; position 5 "z", position 4 the dialog b, whose sweep closes "y" and "x";
    // positions 3 and 2 are then gone.
    a.win().close();
    EXPECT_EQ(loaded(), std::vector<QString>{"frame"});
    EXPECT_EQ(Other::closed, (std::vector<QString>{"z", "y", "x"}));
    EXPECT_FALSE(b.isLoaded());
}

TEST_F(StartDialog, WithTheFrameClosedTheEarliestWindowStillOpenSurvives)
{
    Other& frame = other("frame");
    other("anagram");
    frmMair1& d = menuDialog();
    other("quiz");
    frame.win().close();
    d.win().close();
    EXPECT_EQ(loaded(), std::vector<QString>{"anagram"});
}

TEST_F(StartDialog, ExitOnAMenuDialogEndsWithNoClosingStep)
{
    other("frame");
    frmMair1& d = menuDialog();
    other("quiz");
    d.cmdExit->click();
    EXPECT_TRUE(rt::hasEnded());
    EXPECT_TRUE(Other::closed.empty());
}

TEST_F(StartDialog, ExitOnTheSharedDialogSweepsFirstThenEnds)
{
    other("frame");
    menuDialog();
    other("quiz");
    frmMair1& shared = rt::Shared<frmMair1>();
    shared.HandOverModal();
    shared.cmdExit->click();
    EXPECT_TRUE(rt::hasEnded());
    EXPECT_EQ(Other::closed, std::vector<QString>{"quiz"});
}

// ---- the modal chain

TEST_F(StartDialog, TheChainUnwindsWhenAWindowOfItIsClosedByItsCloseBox)
{
    other("frame");
    frmMair1& d = menuDialog();
    // The settings dialog closed: nothing is stored, the menu's dialog is usable again.
    d.cmdBuckets->click();
    rt::Shared<frmSettings>().win().close();
    EXPECT_FALSE(d.isBlocked());
    EXPECT_EQ(Module4::Action, 0);
    EXPECT_FALSE(rt::Shared<frmGame1>().isLoaded());
    // The game window closed: likewise, with no message.
    d.cmdBuckets->click();
    rt::Shared<frmSettings>().cmdOK->click();
    rt::Shared<frmGame1>().win().close();
    EXPECT_FALSE(d.isBlocked());
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(loaded(), (std::vector<QString>{"frame", start}));
    // Once the shared dialog has appeared, its close box leaves the frame alone.
    d.cmdBuckets->click();
    rt::Shared<frmSettings>().cmdOK->click();
    key(rt::Shared<frmGame1>(), Qt::Key_Escape);
    EXPECT_EQ(loaded(), (std::vector<QString>{"frame", start, start}));
    rt::Shared<frmMair1>().win().close();
    EXPECT_EQ(loaded(), std::vector<QString>{"frame"});
}

TEST_F(StartDialog, AThousandRoundsOfStartOkEscape)
{
    other("frame");
    frmMair1* d = &menuDialog();
    for (int round = 0; round < 1000; ++round) {
        d->cmdBuckets->click();
        rt::Shared<frmSettings>().cmdOK->click();
        frmGame1& g = rt::Shared<frmGame1>();
        ASSERT_TRUE(g.isLoaded() && !g.isBlocked()) << round;
        key(g, Qt::Key_Escape);
        d = &rt::Shared<frmMair1>();
        ASSERT_TRUE(d->isLoaded()) << round;
        QCoreApplication::sendPostedEvents();   // as the event loop would, with no timer
        flushDeletes();
    }
    EXPECT_EQ(loaded(), (std::vector<QString>{"frame", start}));
    EXPECT_FALSE(rt::hasEnded());
}

}  // namespace
