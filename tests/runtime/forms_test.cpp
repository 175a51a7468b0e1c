// The forms runtime: instances and their windows, the loaded window list, modal shows,
// the immediate end, keys, push-style check boxes and the canvas.
#include "forms_fixture.h"
#include "runtime/canvas.h"
#include "runtime/controls.h"

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

namespace {

// A small form that logs its events.
class Probe : public rt::Form {
public:
    rt::Ctl<rt::Label> caption{this};
    rt::Ctl<rt::CommandButton> ok{this};
    rt::Ctl<rt::CommandButton> cancel{this};
    rt::Ctl<rt::TextBox> box{this};
    rt::Ctl<rt::CheckBox> check{this};
    rt::Ctl<rt::Timer> timer{this};

    static inline std::vector<QString> log;
    QString name = "probe";
    int variable = 0;   // a variable of the form object
    int clicks = 0;
    int ticks = 0;
    std::function<void()> onOk;
    std::function<void(int16_t&)> onKey;

    void Form_Load() override { log.push_back(name + ".Load"); }
    void Form_Unload(int16_t&) override { log.push_back(name + ".Unload"); }
    void Form_KeyDown(int16_t& k, int16_t) override
    {
        log.push_back(name + ".Key " + QString::number(k));
        if (onKey)
            onKey(k);
    }

protected:
    void design() override
    {
        win().caption("Probe").clientSize(3000, 2000).keyPreview(true).startUp(rt::StartUp::CenterScreen);
        caption = add<rt::Label>(0, 0, 1500, 300).caption("design");
        box = add<rt::TextBox>(0, 400, 1500, 300).tabIndex(0);
        ok = add<rt::CommandButton>(0, 800, 1000, 400).caption("&OK").isDefault(true).tabIndex(1);
        cancel = add<rt::CommandButton>(1200, 800, 1000, 400).caption("Cancel").isCancel(true).tabIndex(2);
        check = add<rt::CheckBox>(0, 1300, 1000, 400).caption("Name").tabIndex(3);
        timer = addTimer(100, true).onTimer([this] { ++ticks; });
        ok->onClick = [this] { log.push_back(name + ".OK"); if (onOk) onOk(); };
        cancel->onClick = [this] { log.push_back(name + ".Cancel"); };
        check->onClick = [this] {
            ++clicks;
            if (check->value() == 1)
                check->value(0);   // springs back: raises Click again, nested
        };
    }
};

// Collects the runtime's complaints about work after a modal hand-over while it lives.
struct HandOverComplaints {
    QStringList list;
    QtMessageHandler previous;
    HandOverComplaints() : previous(qInstallMessageHandler(collect)) { current = this; }
    ~HandOverComplaints() { qInstallMessageHandler(previous); }
    static inline HandOverComplaints* current = nullptr;
    static void collect(QtMsgType, const QMessageLogContext&, const QString& m)
    {
        if (m.contains("hand-over"))
            current->list << m;
    }
};

class RuntimeForms : public FormsTest {
protected:
    void SetUp() override { Probe::log.clear(); }
};

TEST_F(RuntimeForms, UnloadKeepsTheObjectsVariablesAndReloadsTheDesign)
{
    Probe& p = rt::Shared<Probe>();
    EXPECT_FALSE(p.isLoaded());
    p.caption->caption("changed");   // touching a control loads the form
    EXPECT_TRUE(p.isLoaded());
    p.variable = 7;
    p.Unload();
    EXPECT_FALSE(p.isLoaded());
    EXPECT_EQ(p.caption->caption(), "design");
    EXPECT_EQ(p.variable, 7);
    EXPECT_EQ(&p, &rt::Shared<Probe>());
    EXPECT_EQ(Probe::log, (std::vector<QString>{"probe.Load", "probe.Unload", "probe.Load"}));
}

TEST_F(RuntimeForms, LoadedWindowListKeepsTheOrderOfLoading)
{
    Probe& a = rt::New<Probe>();
    Probe& b = rt::New<Probe>();
    Probe& c = rt::New<Probe>();
    a.Show();
    c.Show();
    b.Show();
    ASSERT_EQ(rt::formsCount(), 3);
    EXPECT_EQ(rt::formsItem(0), &a);
    EXPECT_EQ(rt::formsItem(1), &c);
    EXPECT_EQ(rt::formsItem(2), &b);
    a.win().close();   // the close box
    ASSERT_EQ(rt::formsCount(), 2);
    EXPECT_EQ(rt::formsItem(0), &c);
    EXPECT_EQ(rt::formsItem(5), nullptr);
}

TEST_F(RuntimeForms, UnloadCanBeCancelledAndIsNotRepeatedWhileClosing)
{
    struct Sticky : Probe {
        int unloads = 0;
        void Form_Unload(int16_t& cancel) override
        {
            ++unloads;
            Unload();   // asked again while closing: no effect
            cancel = unloads == 1;
        }
    };
    Sticky& s = rt::Shared<Sticky>();
    s.Show();
    s.win().close();
    EXPECT_TRUE(s.isLoaded());
    s.Unload();
    EXPECT_FALSE(s.isLoaded());
    EXPECT_EQ(s.unloads, 2);
}

TEST_F(RuntimeForms, ModalShowDisablesEveryOtherWindowAndTimersGoOn)
{
    Probe& a = rt::New<Probe>();
    Probe& b = rt::New<Probe>();
    a.Show();
    b.HandOverModal();
    EXPECT_TRUE(a.isBlocked());
    EXPECT_FALSE(b.isBlocked());
    EXPECT_TRUE(a.timer->isActive());
    b.win().close();
    EXPECT_FALSE(a.isBlocked());
}

// A modal show hands over: the handler that shows the window ends with it, before the window
// closes, and the runtime complains when that handler goes on working.
TEST_F(RuntimeForms, AModalHandOverReturnsAtOnceAndEndsTheHandler)
{
    rt::ScriptDialogs boxes;
    Probe& a = rt::New<Probe>();
    Probe& b = rt::New<Probe>();
    a.Show();
    bool returned = false;
    a.onOk = [&] {
        b.HandOverModal();
        returned = true;
    };
    a.ok->click();
    EXPECT_TRUE(returned);
    EXPECT_TRUE(b.win().isVisible());
    EXPECT_TRUE(a.isBlocked());

    // Work after the hand-over, by the handler itself or one it is nested in.
    struct Case {
        const char* what;
        std::function<void()> late;
    };
    const Case cases[] = {
        {"a control", [&] { a.caption->caption("late"); }},
        {"MsgBox", [&] { rt::MsgBox("late"); }},
        {"Unload", [&] { a.Unload(); }},
    };
    for (const Case& c : cases) {
        b.Unload();
        a.onOk = [&] {
            b.HandOverModal();
            c.late();
        };
#ifdef NDEBUG
        HandOverComplaints complaints;
        a.ok->click();
        ASSERT_FALSE(complaints.list.isEmpty()) << c.what;
        EXPECT_TRUE(complaints.list[0].startsWith(c.what)) << complaints.list[0].toStdString();
#else
        EXPECT_DEATH(a.ok->click(), "after a modal hand-over") << c.what;
#endif
    }
}

// Handlers further out that wait in a box, and the code around the runtime (start-up, tests),
// go on after a hand-over.
TEST_F(RuntimeForms, AHandOverEndsOnlyWhatIsNestedInIt)
{
    Probe& a = rt::New<Probe>();
    Probe& b = rt::New<Probe>();
    Probe& c = rt::New<Probe>();
    a.Show();
    c.Show();
    c.onOk = [&] { b.HandOverModal(); };
    rt::ScriptDialogs boxes;
    boxes.answer({0, {}, [&] { c.ok->click(); }});
    HandOverComplaints complaints;
    a.onOk = [&] {
        rt::MsgBox("waits");
        a.caption->caption("after the box");
    };
    a.ok->click();
    EXPECT_EQ(a.caption->caption(), "after the box");
    EXPECT_TRUE(b.win().isModal());
    b.Unload();
    c.HandOverModal();
    c.caption->caption("the test goes on");
    EXPECT_TRUE(complaints.list.isEmpty()) << complaints.list.join('\n').toStdString();
}

TEST_F(RuntimeForms, AChainOfModalWindowsStaysFlat)
{
    // Each window, as it closes, shows the next one modally: a thousand of them in a row.
    struct Link : Probe {
        int* remaining = nullptr;
        void next()
        {
            Unload();
            if (--*remaining > 0)
                rt::Shared<Link>().HandOverModal();
        }
    };
    int remaining = 1000;
    Probe& menuOpened = rt::New<Probe>();
    menuOpened.Show();
    Link& l = rt::Shared<Link>();
    l.remaining = &remaining;
    l.HandOverModal();
    while (remaining > 0) {
        EXPECT_TRUE(menuOpened.isBlocked());
        l.next();
        flushDeletes();
    }
    EXPECT_FALSE(menuOpened.isBlocked());
    EXPECT_EQ(rt::formsCount(), 1);
}

TEST_F(RuntimeForms, AWindowClosedWhileItsHandlerWaitsInADialog)
{
    Probe& p = rt::New<Probe>();
    p.Show();
    p.onOk = [this, &p] {
        dialogs.answer({.button = 0, .text = {}, .whileOpen = [&p] { p.Unload(); flushDeletes(); }});
        rt::MsgBox("wait");
        p.variable = 1;   // the object is still there
    };
    p.ok->click();
    EXPECT_EQ(p.variable, 1);
    EXPECT_FALSE(p.isLoaded());
    flushDeletes();   // now the new instance goes
}

TEST_F(RuntimeForms, ImmediateEndClosesEverythingWithoutUnload)
{
    Probe& a = rt::New<Probe>();
    Probe& b = rt::Shared<Probe>();
    a.Show();
    b.Show();
    rt::End();
    EXPECT_TRUE(rt::hasEnded());
    EXPECT_EQ(rt::formsCount(), 0);
    EXPECT_EQ(Probe::log, (std::vector<QString>{"probe.Load", "probe.Load"}));
    b.Show();   // nothing runs after the end
    EXPECT_FALSE(b.isLoaded() && b.win().isVisible());
}

TEST_F(RuntimeForms, PushStyleCheckBoxRunsItsActionOncePerPress)
{
    Probe& p = rt::Shared<Probe>();
    p.Show();
    p.check->click();
    EXPECT_EQ(p.clicks, 2);   // the press and the nested spring-back
    EXPECT_EQ(p.check->value(), 0);
    p.check->value(0);        // no change, no Click
    EXPECT_EQ(p.clicks, 2);
}

TEST_F(RuntimeForms, KeyPreviewThenDefaultAndCancelButtons)
{
    Probe& p = rt::Shared<Probe>();
    p.Show();
    p.box->setFocus();
    key(p, Qt::Key_Return);
    key(p, Qt::Key_Escape);
    p.cancel->setFocus();
    key(p, Qt::Key_Return);   // a focused button takes Enter
    EXPECT_EQ(Probe::log, (std::vector<QString>{"probe.Load", "probe.Key 13", "probe.OK", "probe.Key 27",
                                                "probe.Cancel", "probe.Key 13", "probe.Cancel"}));
    p.onKey = [](int16_t& k) { k = 0; };   // a handler may swallow the key
    key(p, Qt::Key_Escape);
    EXPECT_EQ(Probe::log.back(), "probe.Key 27");
}

TEST_F(RuntimeForms, KeyThatUnloadsTheWindowGoesNoFurther)
{
    Probe& p = rt::Shared<Probe>();
    p.Show();
    p.onKey = [&p](int16_t&) { p.Unload(); };
    key(p, Qt::Key_Escape);
    EXPECT_EQ(Probe::log, (std::vector<QString>{"probe.Load", "probe.Key 27", "probe.Unload"}));
}

TEST_F(RuntimeForms, AnOptionButtonThatTakesTheFocusAtShowIsSelected)
{
    struct Options : rt::Form {
        rt::Ctl<rt::OptionButton> first{this}, second{this};
        void design() override
        {
            win().clientSize(2000, 1000);
            first = add<rt::OptionButton>(0, 0, 1500, 300).caption("first").tabIndex(0);
            second = add<rt::OptionButton>(0, 400, 1500, 300).caption("second").tabIndex(1);
        }
    };
    Options& o = rt::Shared<Options>();
    o.Show();   // not activated on this platform: no focus-in event comes
    EXPECT_TRUE(o.first->value());
    EXPECT_FALSE(o.second->value());
}

// A timer's handler closes the window that owns an open box (a game that ends under its prompt):
// the real box goes with its window instead of being deleted twice.
TEST_F(RuntimeForms, ARealBoxGoesWithItsWindowWhenTheWindowClosesUnderIt)
{
    rt::setDialogs(nullptr);
    for (bool input : {true, false}) {
        Probe& p = rt::New<Probe>();
        p.Show();
        QApplication::setActiveWindow(&p.win());
        QTimer::singleShot(0, &p, [&p] { p.Unload(); });
        // Should the box outlive its window after all, close it rather than wait.
        bool outlived = false;
        QTimer closer;
        closer.setSingleShot(true);
        closer.callOnTimeout([&outlived] {
            outlived = true;
            QApplication::activeModalWidget()->close();
        });
        closer.start(2000);
        if (input)
            EXPECT_EQ(rt::InputBox("Имя?"), "");
        else
            EXPECT_EQ(rt::MsgBox("Конец", rt::vbYesNo), rt::vbCancel);
        EXPECT_FALSE(outlived);
    }
}

TEST_F(RuntimeForms, DialogsGetTheApplicationTitleWhenTheyHaveNone)
{
    rt::setApplicationTitle("Игры");
    EXPECT_EQ(rt::MsgBox("a", rt::vbYesNo | rt::vbDefaultButton2), rt::vbNo);
    rt::MsgBox("b", rt::vbOKOnly, "Своё");
    dialogs.answer({.button = 0, .text = "Маша", .whileOpen = {}});
    EXPECT_EQ(rt::InputBox("Имя?"), "Маша");
    EXPECT_EQ(rt::InputBox("Имя?"), "");   // Cancel
    ASSERT_EQ(dialogs.shown.size(), 4u);
    EXPECT_EQ(dialogs.shown[0].title, "Игры");
    EXPECT_EQ(dialogs.shown[1].title, "Своё");
    EXPECT_EQ(dialogs.shown[2].kind, rt::ScriptDialogs::Shown::Input);
}

// ---- a window without a title bar, its place and its outer frame

class Bare : public rt::Form {
public:
    QRect atLoad;
    void Form_Load() override { atLoad = win().geometry(); }

protected:
    void design() override
    {
        win().caption("").border(rt::Border::FixedToolWindow).controlBox(false)
            .startUp(rt::StartUp::CenterScreen).clientSize(3000, 1500);
    }
};

TEST_F(RuntimeForms, AWindowWithoutCaptionAndControlBoxHasNoTitleBarUntilItGetsACaption)
{
    Bare& f = rt::New<Bare>();
    f.Load();
    // Already placed while Form_Load runs: centred, its client area inside a border of its own.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_LE((f.atLoad.center() - screen.center()).manhattanLength(), 2);
    const QMargins border = f.win().contentsMargins();
    EXPECT_GT(border.left(), 0);
    EXPECT_EQ(f.atLoad.size(), QSize(200, 100).grownBy(border));
    f.Show();
    EXPECT_TRUE(f.win().windowFlags() & Qt::FramelessWindowHint);

    f.win().caption("Minimized");
    EXPECT_FALSE(f.win().windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(f.win().contentsMargins().isNull());
    EXPECT_TRUE(f.win().isVisible());   // the title bar comes without hiding the window
    f.win().caption("");
    EXPECT_TRUE(f.win().windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(f.win().contentsMargins(), border);

    f.win().moveOuter(1500, 750, 3750, 3000);
    EXPECT_EQ(f.win().geometry(), QRect(100, 50, 250, 200));
    EXPECT_EQ(f.win().outer(), QRectF(1500, 750, 3750, 3000));
    EXPECT_EQ(f.client().size(), QSize(250, 200).shrunkBy(border));
    EXPECT_EQ(f.win().minimumSize(), f.win().maximumSize()) << "a fixed border holds the new size";
}

// ---- the canvas

class Board : public rt::Form {
protected:
    void design() override { win().clientSize(3000, 3000).back(0x00FFFFFF).font({"MS Sans Serif", 12, true}); }
};

TEST_F(RuntimeForms, CanvasDrawsInItsUserScaleAndKeepsWhatIsDrawn)
{
    Board& b = rt::Shared<Board>();
    rt::Canvas& c = b.canvas();
    c.userScale(30, 30);   // a unit is two pixels at 96 DPI
    c.backColor(0x00000000);
    c.drawWidth(4);
    c.foreColor(0x0000FF00);
    c.line(5, 10, 45, 10);
    c.fillColor(0x000000FF);
    c.fillStyle(rt::FillStyle::Solid);
    c.foreColor(0x00FF0000);
    c.box(10, 20, 30, 40);
    c.pset(45, 45, 0x00FFFFFF);
    const QImage& img = c.image();
    EXPECT_EQ(img.pixelColor(50, 20), QColor(0, 255, 0));     // on the line
    EXPECT_EQ(img.pixelColor(50, 26), QColor(0, 0, 0));       // beside it
    EXPECT_EQ(img.pixelColor(40, 60), QColor(255, 0, 0));     // inside the box: the fill
    EXPECT_EQ(img.pixelColor(20, 60), QColor(0, 0, 255));     // its border
    EXPECT_EQ(img.pixelColor(90, 90), QColor(255, 255, 255)); // the point
    EXPECT_EQ(c.currentX(), 45);

    // Print: the text's top-left at the print position, numbers with a blank before and after.
    c.foreColor(0x0000FFFF);
    c.fillStyle(rt::FillStyle::Transparent);
    c.pset(0, 50, 0x00000000);
    c.print({7.0, QString("+"), 5.0});
    int yellow = 0, left = 1000;
    for (int y = 100; y < 130; ++y)
        for (int x = 0; x < 150; ++x)
            if (img.pixelColor(x, y) == QColor(255, 255, 0)) {
                ++yellow;
                left = std::min(left, x);
            }
    EXPECT_GT(yellow, 20);
    EXPECT_GT(left, 3);   // the leading blank
    EXPECT_EQ(img.pixelColor(5, 99), QColor(0, 0, 0));   // nothing above the print position
    EXPECT_EQ(c.currentX(), 0);
}

}  // namespace
