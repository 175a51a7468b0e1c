// The game window: load step, fall step, game over, answer keys, scoring and the name prompt.
#include "arithmetic_fixture.h"

#include "runtime/canvas.h"

#include <map>

namespace {

const QColor black(0, 0, 0), white(255, 255, 255), red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255),
    yellow(255, 255, 0);

class Game : public ArithmeticTest {
protected:
    frmGame1& g = rt::Shared<frmGame1>();

    frmGame1& play(int16_t action, int16_t speed = 5)
    {
        Module4::Action = action;
        Module4::Speed = speed;
        g.HandOverModal();
        return g;
    }
    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            g.Timer1->fire();
    }
    // Ticks until the example in flight has landed; returns how many it took.
    int fall()
    {
        int n = 0;
        do {
            tick();
            ++n;
        } while (g.InFlight == 1);
        return n;
    }
    int landed() const { return g.LandedCount[1] + g.LandedCount[2] + g.LandedCount[3] + g.LandedCount[4]; }
    void type(const QString& keys)
    {
        for (QChar ch : keys)
            key(g, Qt::Key(ch.unicode()), Qt::NoModifier, ch);
    }

    // The canvas pixel at a point in drawing units.
    QColor at(double x, double y) { return g.canvas().image().pixelColor(g.canvas().toPixels(x, y).toPoint()); }
    // The pixels of one colour inside a rectangle in drawing units: how many, and their extent.
    struct Found {
        int count = 0;
        QRect box;
    };
    Found find(QColor c, double x1, double y1, double x2, double y2)
    {
        const QImage& img = g.canvas().image();
        const QRect r = QRectF(g.canvas().toPixels(x1, y1), g.canvas().toPixels(x2, y2)).toRect() & img.rect();
        Found f;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (img.pixelColor(x, y) == c) {
                    ++f.count;
                    f.box |= QRect(x, y, 1, 1);
                }
        return f;
    }
};

TEST_F(Game, Design)
{
    play(1);
    EXPECT_EQ(g.win().caption(), "Математика -царица наук !");
    EXPECT_EQ(g.client().size(), QSize(599, 408));
    EXPECT_TRUE(g.win().keyPreview());
    EXPECT_EQ(g.win().focusWidget(), g.Check1.get());
    EXPECT_EQ(g.Check1->geometry(), QRect(24, 0, 113, 49));
    EXPECT_EQ(g.Check1->toolTip(), "Кликни меня, я не кусаюсь!");
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(g.Frame1[k]->caption(), "Лови пример");
        EXPECT_EQ(g.Frame1[k]->geometry(), QRect(16 + 144 * k, 48, 129, 81));
    }
    EXPECT_EQ(g.Image2->geometry(), QRect(88, 40, 39, 40));
    EXPECT_EQ(g.Image2->parentWidget(), g.Frame1[1]);
    EXPECT_EQ(g.Label1->caption(), "от Тёма");
    EXPECT_EQ(g.Label2[0]->caption(), "от Даша");
    EXPECT_EQ(g.Label3->caption(), "от Паша");
    EXPECT_EQ(g.Label4->caption(), "от Нас");
    EXPECT_EQ(g.Label3->parentWidget(), g.Frame1[2]);
    EXPECT_EQ(frmGame1::welcome,
              " ! Мы рады Вам. Приложение представляет собой математическую игру  ''Математика  - это просто !\"");
}

// The window follows the user's resizing both ways; what is drawn keeps its place and scale, and
// the client area beyond the drawing is black.
TEST_F(Game, ResizedTheDrawingStaysAsItIsAndTheRestIsBlack)
{
    play(1);
    tick(5);
    const QRect design(QPoint(), g.client().size());
    const QImage before = g.client().grab().toImage();
    const QSize chrome = g.win().size() - design.size();
    for (QSize client : {QSize(1000, 700), QSize(300, 200), QSize(800, 600)}) {
        g.win().resize(client + chrome);
        ASSERT_EQ(g.client().size(), client);
        const QImage shown = g.client().grab().toImage();
        const QRect kept = design & shown.rect();
        EXPECT_EQ(shown.copy(kept), before.copy(kept)) << client.width() << " x " << client.height();
        if (client.width() > design.width() && client.height() > design.height()) {
            for (QPoint p : {QPoint(client.width() - 1, 0), QPoint(0, client.height() - 1),
                             QPoint(client.width() - 1, client.height() - 1), QPoint(design.width() + 10, 30)})
                EXPECT_EQ(shown.pixelColor(p), black) << p.x() << ", " << p.y();
        }
    }
}

TEST_F(Game, TheTimerIntervalFollowsTheSpeed)
{
    const std::pair<int16_t, int> cases[] = {{1, 300}, {2, 250}, {3, 200}, {4, 150}, {5, 100}, {0, 100}, {6, 100}};
    for (auto [speed, ms] : cases) {
        play(1, speed);
        EXPECT_EQ(g.Timer1->interval(), ms) << speed;
        EXPECT_TRUE(g.Timer1->isActive());
        g.Unload();
    }
}

TEST_F(Game, TheLoadStepDrawsTheBucketsTheScoreLineAndTheRule)
{
    play(1);
    for (int x0 : {20, 240, 460, 680}) {
        SCOPED_TRACE(x0);
        EXPECT_EQ(at(x0, 570), green);         // left side
        EXPECT_EQ(at(x0 + 100, 645), green);   // bottom
        EXPECT_EQ(at(x0 + 200, 570), green);   // right side
        EXPECT_EQ(at(x0 + 100, 570), black);   // open inside
        EXPECT_EQ(at(x0 + 100, 495), black);   // open at the top
    }
    EXPECT_EQ(at(450, 42), blue);
    EXPECT_EQ(at(450, 48), black);
    // "Счет : " and " 0 " in yellow from (375, 5), above the rule.
    const Found score = find(yellow, 0, 0, 907, 41);
    EXPECT_GT(score.count, 50);
    EXPECT_GE(score.box.left(), g.canvas().toPixels(375, 0).x());
    EXPECT_LT(score.box.right(), g.canvas().toPixels(600, 0).x());
}

TEST_F(Game, TheFirstExampleOfARunIsNeverInColumnZero)
{
    for (int seed = 1; seed <= 60; ++seed) {
        rt::randomize(float(seed));
        frmGame1& fresh = rt::Shared<frmGame1>();
        fresh.HandOverModal();
        fresh.Timer1->fire();
        ASSERT_NE(fresh.Column, 0) << seed;
        rt::resetForTests();   // a new run
    }
}

// Whole games: no column twice in a row before the twelfth landing, never a full bucket, and
// game over on the first tick after the sixteenth landing.
TEST_F(Game, ColumnsOfWholeGames)
{
    for (int game = 0; game < 12; ++game) {
        play(1);
        ASSERT_EQ(landed(), 0);
        int previous = g.PrevColumn;
        while (landed() < 16) {
            const int before = landed();
            const auto counts = g.LandedCount;
            tick();
            EXPECT_LT(counts[g.Column + 1], 4);
            if (before < 12) {
                EXPECT_NE(g.Column, previous);
            }
            previous = g.Column;
            fall();
        }
        EXPECT_TRUE(dialogs.shown.empty());
        tick();
        EXPECT_FALSE(g.isLoaded());
        EXPECT_EQ(dialogs.shown.size(), 2u);
        dialogs.shown.clear();
        rt::Shared<frmMair1>().Unload();
    }
}

TEST_F(Game, OperandsOfEachOperation)
{
    struct Example {
        int a, b, answer;
    };
    struct Case {
        int16_t action;
        QString sign;
        int largest;                      // both operands from 1 to this
        std::pair<int, int> answers;      // the smallest and the largest answer
        size_t pairs;                     // how many pairs may come
        std::vector<Example> occur;       // pairs that come, with their answers
        std::vector<std::pair<int, int>> never;
    };
    const Case cases[] = {
        // 14 x 14 pairs less the 14 with equal operands.
        {1, "+", 14, {3, 27}, 182, {{1, 2, 3}, {2, 1, 3}, {13, 14, 27}, {14, 13, 27}, {6, 9, 15}}, {{7, 7}, {1, 1}, {14, 14}}},
        // Half of those: the left operand is the larger.
        {2, "-", 14, {1, 13}, 91, {{2, 1, 1}, {14, 1, 13}, {14, 13, 1}, {9, 4, 5}}, {{1, 2}, {4, 9}, {5, 5}}},
        {3, "x", 14, {2, 182}, 182, {{1, 2, 2}, {2, 1, 2}, {14, 13, 182}, {13, 14, 182}, {7, 8, 56}}, {{3, 3}, {14, 14}}},
        // For each divisor b, its multiples up to 49 other than b itself: 48 + 23 + 15 + ... = 152.
        {4, ":", 49, {2, 49}, 152, {{49, 1, 49}, {2, 1, 2}, {48, 24, 2}, {49, 7, 7}, {26, 13, 2}, {48, 16, 3}},
         {{7, 7}, {1, 1}, {1, 2}, {49, 5}, {5, 49}, {24, 48}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        play(c.action);
        std::map<std::pair<int, int>, int> seen;   // pair -> answer
        for (int i = 0; i < 4000; ++i) {
            g.InFlight = 0;   // as after a hit
            g.Row = 3;
            tick();
            ASSERT_EQ(g.CurrentOp, c.action);
            ASSERT_EQ(g.OpSign, c.sign);
            ASSERT_TRUE(g.OperandA >= 1 && g.OperandA <= c.largest && g.OperandB >= 1 && g.OperandB <= c.largest);
            ASSERT_TRUE(g.Answer >= c.answers.first && g.Answer <= c.answers.second) << g.Answer;
            seen[{g.OperandA, g.OperandB}] = g.Answer;
        }
        EXPECT_EQ(seen.size(), c.pairs);   // every pair that may come, and no other
        for (const Example& e : c.occur) {
            const auto example = seen.find({e.a, e.b});
            ASSERT_NE(example, seen.end()) << e.a << c.sign.toStdString() << e.b;
            EXPECT_EQ(example->second, e.answer) << e.a << c.sign.toStdString() << e.b;
        }
        for (auto [a, b] : c.never)
            EXPECT_FALSE(seen.count({a, b})) << a << c.sign.toStdString() << b;
        g.Unload();
    }
    // All operations: a random one of the four for each example.
    play(5);
    for (int i = 0; i < 200; ++i) {
        g.InFlight = 0;
        tick();
        ASSERT_TRUE(g.CurrentOp >= 1 && g.CurrentOp <= 4);
        ASSERT_EQ(g.OpSign, QString("+-x:").mid(g.CurrentOp - 1, 1));
    }
}

TEST_F(Game, BeforeTheFirstChoiceTheExampleIsTheCreationValues)
{
    play(0);
    tick();
    EXPECT_EQ(g.CurrentOp, 0);
    EXPECT_EQ(g.OpSign, "");
    EXPECT_EQ(g.OperandA, 0);
    EXPECT_EQ(g.Answer, 0);
    EXPECT_EQ(g.InFlight, 1);
    EXPECT_GT(find(white, 0, 90, 907, 120).count, 20);   // " 0  0 =" falls
    type("A");   // reads as 0: a hit
    EXPECT_EQ(g.Score, 50);
}

TEST_F(Game, AFirstFallTakesEighteenTicksAndLandsInRedWithItsAnswer)
{
    play(1);
    tick();
    const int c = g.Column;
    const double left = c * 220 + 35, right = c * 215 + 205;
    // The first drawing: a green cell at row 2 and the example's text at y 90.
    EXPECT_EQ(at((left + right) / 2, 75), green);
    EXPECT_EQ(at(left, 75), black);
    const Found first = find(white, left, 90, 907, 119);
    EXPECT_GT(first.count, 20);
    EXPECT_GE(first.box.left(), g.canvas().toPixels(left, 0).x());
    tick(16);
    EXPECT_EQ(find(red, 0, 0, 907, 650).count, 0);
    EXPECT_EQ(g.InFlight, 1);
    tick();   // the eighteenth: row 20, red, with the answer
    EXPECT_EQ(g.InFlight, 0);
    EXPECT_EQ(g.Row, 3);
    EXPECT_EQ(g.LandingRow[c + 1], 19);
    EXPECT_EQ(g.LandedCount[c + 1], 1);
    const Found landing = find(red, 0, 0, 907, 650);
    EXPECT_EQ(find(red, left, 600, 907, 629).count, landing.count);   // all of it at y 600
    const QFontMetricsF fm(g.client().font());
    const QString withoutAnswer = rt::printNumber(g.OperandA) + "+" + rt::printNumber(g.OperandB) + "=";
    EXPECT_GT(landing.box.right(), g.canvas().toPixels(left, 0).x() + fm.horizontalAdvance(withoutAnswer) + 5);
    // The next example starts afresh; the landed one is not printed again.
    tick();
    EXPECT_EQ(find(red, 0, 0, 907, 650).count, landing.count);
    EXPECT_EQ(g.Row, 4);
    EXPECT_EQ(fall(), g.Column == c ? 16 : 17);   // a first fall elsewhere takes 17 more ticks
}

TEST_F(Game, GameOverWithItsTwoMessagesThenTheStartDialog)
{
    for (const QString name : {"", "Маша"}) {
        SCOPED_TRACE(name.toStdString());
        g.PlayerName = name;
        g.Score = 150;
        play(2);
        while (landed() < 16) {
            tick();
            fall();
        }
        dialogs.answer({.button = 0, .text = {}, .whileOpen = [this] { EXPECT_FALSE(g.Timer1->isActive()); }});
        tick();
        ASSERT_EQ(dialogs.shown.size(), 2u);
        EXPECT_EQ(dialogs.shown[0].text, "Игра окончена , \r\n" + name + " .   Ваш Счет :  150");
        EXPECT_EQ(dialogs.shown[1].text, "Спасибо ,  " + name + " ,  успехов Вам ! ");
        for (const auto& box : dialogs.shown) {
            EXPECT_EQ(box.style, rt::vbOKOnly);
            EXPECT_EQ(box.title, "Игры");
        }
        EXPECT_FALSE(g.isLoaded());
        ASSERT_TRUE(rt::Shared<frmMair1>().isLoaded());
        EXPECT_FALSE(rt::Shared<frmMair1>().isBlocked());
        dialogs.shown.clear();
        rt::Shared<frmMair1>().Unload();
    }
}

TEST_F(Game, TheScoreTheNameAndTheTypedTextCarryIntoTheNextGame)
{
    dialogs.answer({.button = 0, .text = "Маша", .whileOpen = {}});
    play(1);
    g.Check1->click();
    tick();
    type(QString::number(g.Answer));
    ASSERT_EQ(g.Score, 50);
    tick(3);
    type("7");
    key(g, Qt::Key_Escape);   // the game ends; "7" stays typed
    ASSERT_FALSE(g.isLoaded());
    EXPECT_EQ(g.TypedText, "7");
    rt::Shared<frmMair1>().cmdBuckets->click();
    rt::Shared<frmSettings>().cmdOK->click();
    ASSERT_TRUE(g.isLoaded());
    EXPECT_EQ(landed(), 0);
    EXPECT_EQ(g.InFlight, 0);
    EXPECT_EQ(g.Score, 50);
    EXPECT_EQ(g.PlayerName, "Маша");
    EXPECT_EQ(g.TypedText, "7");
    // The load step's score line shows the score so far: wider than with " 0 ".
    EXPECT_GT(find(yellow, 0, 0, 907, 41).count, 0);
}

TEST_F(Game, TypedKeysAndTheAnswer)
{
    struct Case {
        int16_t answer;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
        int hitAt;   // the key that scores, from 1; 0 none
    };
    const auto k = [](Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) { return std::pair{key, m}; };
    const Case cases[] = {
        {12, {k(Qt::Key_1), k(Qt::Key_2)}, 2},
        {11, {k(Qt::Key_1), k(Qt::Key_1)}, 2},
        {12, {k(Qt::Key_2), k(Qt::Key_1), k(Qt::Key_2)}, 0},            // a wrong first digit spoils it
        {12, {k(Qt::Key_1), k(Qt::Key_Backspace), k(Qt::Key_2)}, 0},   // no taking back
        {12, {k(Qt::Key_1, Qt::KeypadModifier), k(Qt::Key_2, Qt::KeypadModifier)}, 0},   // "ab"
        {1, {k(Qt::Key_1, Qt::KeypadModifier), k(Qt::Key_1)}, 0},      // "a1" reads as 0
        {5, {k(Qt::Key_Return), k(Qt::Key_5)}, 0},                     // a carriage return ends the number
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        play(1);
        tick();
        g.Answer = c.answer;
        g.TypedText = "";
        int scoredAt = 0;
        for (size_t n = 0; n < c.keys.size(); ++n) {
            const int before = g.Score;
            key(g, c.keys[n].first, c.keys[n].second);
            if (g.Score != before && !scoredAt)
                scoredAt = int(n + 1);
        }
        EXPECT_EQ(scoredAt, c.hitAt);
        g.Unload();
    }
}

TEST_F(Game, KeysGiveTheirWindows1251CharacterByPhysicalKey)
{
    play(1);
    tick();   // an answer from 3 up: none of these keys scores
    g.TypedText = "";
    key(g, Qt::Key(0x419), Qt::NoModifier, "й", 24);   // the Q key on a Russian layout
    key(g, Qt::Key_1, Qt::NoModifier, "1", 10);          // a digit stays a digit
    key(g, Qt::Key_1, Qt::KeypadModifier, "1");          // keypad 1: "a"
    key(g, Qt::Key_Backspace);
    key(g, Qt::Key_Delete);
    EXPECT_EQ(g.TypedText, QString("Q1a\b."));
    key(g, Qt::Key_Escape);   // Escape adds nothing
    EXPECT_EQ(g.TypedText, QString("Q1a\b."));
}

TEST_F(Game, AHitCoversTheExampleAndRewritesTheScoreLine)
{
    play(3);
    tick(5);
    const int c = g.Column;
    const double left = c * 220 + 35, right = c * 215 + 205;
    ASSERT_EQ(g.Row, 8);
    EXPECT_GT(find(white, left, 210, right, 239).count, 0);   // the last drawing, at y 210
    type(QString::number(g.Answer));
    EXPECT_EQ(g.Score, 50);
    EXPECT_EQ(g.InFlight, 0);
    EXPECT_EQ(g.Row, 3);
    EXPECT_EQ(g.TypedText, "");
    EXPECT_EQ(find(white, left, 212, right, 238).count, 0);   // under a green cell
    EXPECT_EQ(at((left + right) / 2, 225), green);
    // The score line on its green box: " Счет: ", 50.
    EXPECT_EQ(at(690, 20), green);
    EXPECT_EQ(at(374, 20), black);
    const Found score = find(yellow, 370, 0, 710, 40);
    EXPECT_GT(score.count, 50);
    EXPECT_EQ(g.Column, c);
    tick();
    EXPECT_EQ(g.Row, 4);   // the next tick makes a new example
}

TEST_F(Game, TheScoreCountsOnPastTheSixteenBitRange)
{
    play(1);
    g.Score = 32700;   // 654 hits
    for (int32_t expected : {32750, 32800, 32850}) {   // hits 655, 656 and 657
        tick();
        type(QString::number(g.Answer));
        EXPECT_EQ(g.Score, expected);
    }
    g.LandedCount = {0, 4, 4, 4, 4};
    tick();
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_TRUE(dialogs.shown[0].text.endsWith("Ваш Счет :  32850"));
}

TEST_F(Game, ThePlayerNamePromptAsksOncePerPress)
{
    play(1);
    tick();
    dialogs.answer({.button = 0, .text = "Маша", .whileOpen = {}});
    g.Check1->click();
    EXPECT_EQ(g.Check1->value(), 0);   // sprung back
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].kind, rt::ScriptDialogs::Shown::Input);
    EXPECT_EQ(dialogs.shown[0].text, "Введите своё имя");
    EXPECT_EQ(dialogs.shown[0].title, "Имя");
    EXPECT_EQ(dialogs.shown[0].defaultText, "");
    EXPECT_EQ(dialogs.shown[1].text, "Здравствуйте, Маша" + frmGame1::welcome);
    EXPECT_EQ(dialogs.shown[1].style, rt::vbOKOnly);
    EXPECT_EQ(g.PlayerName, "Маша");
    // The space bar presses it too (and types a blank); a cancelled prompt empties the name.
    key(g, Qt::Key_Space, Qt::NoModifier, " ");
    ASSERT_EQ(dialogs.shown.size(), 4u);
    EXPECT_EQ(dialogs.shown[3].text, "Здравствуйте, " + frmGame1::welcome);
    EXPECT_EQ(g.PlayerName, "");
    EXPECT_TRUE(g.TypedText.endsWith(' '));
}

// The game ends while a box of the prompt is open: the window closes under it (and is
// deleted, as a nested event loop would do); the prompt goes on without touching it.
TEST_F(Game, GameOverWhileABoxOfThePromptIsOpen)
{
    for (bool inTheGreeting : {false, true}) {
        SCOPED_TRACE(inTheGreeting);
        play(1);
        g.LandedCount = {0, 4, 4, 4, 4};
        const auto gameOver = [this] {
            tick();
            flushDeletes();
        };
        const std::function<void()> none;
        dialogs.answer({.button = 0, .text = "Маша", .whileOpen = inTheGreeting ? none : gameOver});
        dialogs.answer({.button = 0, .text = {}, .whileOpen = inTheGreeting ? gameOver : none});
        g.Check1->click();
        EXPECT_FALSE(g.isLoaded());   // nothing opened it again
        EXPECT_TRUE(rt::Shared<frmMair1>().isLoaded());
        EXPECT_EQ(g.PlayerName, "Маша");
        ASSERT_EQ(dialogs.shown.size(), 4u);
        EXPECT_TRUE(dialogs.shown[3].text.startsWith(inTheGreeting ? "Спасибо" : "Здравствуйте, Маша"));
        dialogs.shown.clear();
        rt::Shared<frmMair1>().Unload();
    }
}

}  // namespace
