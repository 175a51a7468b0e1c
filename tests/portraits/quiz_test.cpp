// The quiz window: its design, the draw, the check, the player name prompt and "Справка".
#include "quiz_fixture.h"

#include <QMenuBar>
#include <QRegularExpression>
#include <map>

namespace {

// Drives quiz forms through their controls: a test fills txtOtv, clicks a check box, and reads the
// outcome from lblRezult, imgRnd and the form's fields. Check1 draws a person and keeps the number
// in PictureIndex, which is 0 until then; Check2 compares the typed surname with that person's
// answer; Check3 asks for the name that later verdicts carry. The verdict is one of these two
// texts, the name and " !". Replies to dialogs are queued before the click that opens them, and
// seeding the generator makes the draws repeatable.
const QString rightText = "Верно! Вы умница  и хорошо знаете выдающихся людей , ";
const QString wrongText = "Не верно! Изучайте историю в лицах, ";

TEST_F(QuizTest, DesignOfTheWindow)
{
    frm2& f = open();
    rt::FormWindow& w = f.win();
    EXPECT_EQ(w.caption(), " История в лицах.");
    EXPECT_EQ(f.client().size(), QSize(900, 572));
    EXPECT_EQ(f.client().back(), 0x0000FF00u);
    EXPECT_FALSE(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_EQ(f.client().font().pointSizeF(), 8.25);
    EXPECT_TRUE(f.client().font().bold());

    // Every control in its place.
    const std::vector<std::pair<QWidget*, QRect>> places = {
        {f.Check1.get(), px(1320, 240, 2295, 735)},    {f.Check2.get(), px(7200, 7440, 1575, 735)},
        {f.Check3.get(), px(1560, 7440, 1455, 735)},   {f.txtOtv.get(), px(1080, 6240, 2775, 615)},
        {f.Label3.get(), px(4320, 120, 7095, 1455)},   {f.Image3.get(), px(9840, 5760, 3735, 2820)},
        {f.Shape1[1], px(1200, 120, 2535, 975)},       {f.Image2.get(), px(4320, 6120, 1815, 975)},
        {f.Shape3.get(), px(1080, 7320, 2415, 975)},   {f.Shape2.get(), px(6720, 7320, 2535, 975)},
        {f.lblRezult.get(), px(6600, 6240, 2775, 615)}, {f.Label2.get(), px(6960, 6960, 1815, 495)},
        {f.Label1.get(), px(1080, 6960, 2295, 975)},   {f.imgRnd.get(), px(720, 1440, 3615, 4455)},
        {f.Image1.get(), px(4320, 120, 9180, 5895)},
    };
    for (const auto& [control, place] : places)
        EXPECT_EQ(control->geometry(), place) << control->metaObject()->className();

    // Windowless items from the back to the front; the windowed controls lie above them all.
    std::vector<QWidget*> stack;
    // Qt keeps child widgets in stacking order with the topmost last, so this walk reads the stack
    // from the back. isVisibleTo leaves out the hidden portraits, which are not part of what the
    // player sees.
    for (QObject* o : f.client().children())
        if (auto* c = qobject_cast<QWidget*>(o); c && c->isVisibleTo(&f.client()))
            stack.push_back(c);
    const std::vector<QWidget*> backToFront = {f.Image1.get(), f.imgRnd.get(), f.Label1.get(), f.Label2.get(),
                                               f.lblRezult.get(), f.Shape2.get(), f.Shape3.get(), f.Image2.get(),
                                               f.Shape1[1], f.Image3.get(), f.Label3.get()};
    // The eleven windowless items plus the three check boxes and the text box make 15. Only the
    // first eleven are compared in order; the other four just have to come after them.
    ASSERT_EQ(stack.size(), backToFront.size() + 4);
    EXPECT_EQ(std::vector<QWidget*>(stack.begin(), stack.begin() + long(backToFront.size())), backToFront);

    // Captions, colours and fonts that the player sees.
    EXPECT_EQ(f.Check1->caption(), "Выбери картинку");
    EXPECT_EQ(f.Check2->caption(), "Проверь себя");
    EXPECT_EQ(f.Check3->caption(), "Регистрация");
    EXPECT_EQ(f.Check3->toolTip(), "Зарегистрируйтесь в нашем проекте.");
    EXPECT_EQ(f.txtOtv->toolTip(), "Введите фамилию  с заглавной буквы");
    EXPECT_EQ(f.Label1->caption(), "Введите фамилию");
    EXPECT_EQ(f.Label2->caption(), "Результат");
    EXPECT_EQ(f.lblRezult->back(), rt::sysHighlightText);
    EXPECT_EQ(f.lblRezult->fore(), 0x00C00000u);
    EXPECT_TRUE(f.lblRezult->autoFillBackground());   // opaque
    EXPECT_FALSE(f.Label3->autoFillBackground());     // over the map
    EXPECT_EQ(f.Check2->font().family(), rt::installedFace("Century"));
    EXPECT_FALSE(f.txtOtv->font().bold());
    EXPECT_EQ(f.txtOtv->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // The menu: one command on the bar, the element 1 of Проект.
    const auto bar = w.menuBar()->actions();
    ASSERT_EQ(bar.size(), 1);
    EXPECT_EQ(bar[0]->text(), "Справка");
    EXPECT_EQ(bar[0]->menu(), nullptr);
    EXPECT_EQ(f.Проект.indices(), std::vector<int>{1});

    // The hidden portraits, the timers without handlers.
    EXPECT_EQ(f.img.indices(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    for (int i : f.img.indices())
        EXPECT_FALSE(f.img[i]->visible());
    // imgRnd is empty until the first draw, which gives it the picture of one of the hidden img
    // elements.
    EXPECT_TRUE(f.imgRnd->pixmap().isNull());
    EXPECT_EQ(f.Timer1->interval(), 80);
    EXPECT_TRUE(f.Timer1->enabled());
    EXPECT_FALSE(f.Timer1->isActive());   // nothing to do on a tick: it never wakes the program
    EXPECT_EQ(f.Timer2->interval(), 100);
    EXPECT_FALSE(f.Timer2->enabled());

    // The icon pointer over the surface, the usual ones over the check boxes and the text box.
    EXPECT_EQ(f.client().cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(f.Label3->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(f.Check1->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(f.txtOtv->cursor().shape(), Qt::IBeamCursor);
}

TEST_F(QuizTest, TabOrderStartsInTheTextBox)
{
    frm2& f = open();
    // focusWidget() is the window's own record of its focused child, so this holds even if the
    // window is not the active one.
    EXPECT_EQ(f.win().focusWidget(), f.txtOtv.get());
    EXPECT_EQ(f.txtOtv->nextInFocusChain(), f.Check1.get());
    EXPECT_EQ(f.Check1->nextInFocusChain(), f.Check2.get());
    EXPECT_EQ(f.Check2->nextInFocusChain(), f.Check3.get());
}

TEST_F(QuizTest, QuotationIsAParagraphAndASignatureLine)
{
    frm2& f = open();
    const QString q = f.Label3->caption();
    EXPECT_EQ(q.size(), 403);
    const qsizetype br = q.indexOf("\r\n");
    // 378 characters, 2 for the line break and 23 for the signature make up the 403 above.
    ASSERT_EQ(br, 378);
    const QString paragraph = q.left(br), signature = q.mid(br + 2);
    EXPECT_TRUE(paragraph.startsWith(u'«'));
    EXPECT_TRUE(paragraph.endsWith(QStringLiteral("».")));
    EXPECT_EQ(paragraph.count(u'«'), 1);
    EXPECT_EQ(signature.size(), 23);
    // An initial and a surname, then Russia.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[А-Я]\\. [А-Я][а-я]+ .*Росси")).match(signature).hasMatch());
}

TEST_F(QuizTest, DrawEmptiesTheAnswersAndShowsTheDrawnPortrait)
{
    frm2& f = open();
    f.txtOtv->text("Пушкин");
    f.lblRezult->caption("старый вердикт");
    // A leftover right verdict: the draw clears the box and the label but has to leave this field
    // as it is.
    f.Verdict = -1;
    // Draws once to learn what this seed yields, then seeds again with the same value so that the
    // click meets the same number.
    rt::randomize(0.125f);
    const int16_t expected = rt::drawFrom1(15);
    rt::randomize(0.125f);
    f.Check1->click();
    // Counts only the click's own request to reseed, not the explicit seeds. That request must
    // leave the sequence alone, or the number drawn would not be the expected one.
    EXPECT_EQ(reseeds, 1);
    EXPECT_EQ(f.PictureIndex, expected);
    EXPECT_EQ(f.Check1->value(), 0);   // sprung back
    EXPECT_EQ(f.txtOtv->text(), "");
    EXPECT_EQ(f.lblRezult->caption(), "");
    EXPECT_EQ(f.Verdict, -1);
    // Equal cache keys mean that both share one pixmap; the next line compares its pixels with the
    // file.
    EXPECT_EQ(f.imgRnd->pixmap().cacheKey(), f.img[f.PictureIndex]->pixmap().cacheKey());
    EXPECT_EQ(f.imgRnd->pixmap().toImage(), QImage(QString(":/frm2/portrait%1.jpg").arg(f.PictureIndex, 2, 10, QChar('0'))));

    // The space bar presses it once as well.
    f.txtOtv->text("x");
    f.Check1->setFocus();
    key(f, Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_EQ(reseeds, 2);
    EXPECT_EQ(f.txtOtv->text(), "");
}

TEST_F(QuizTest, EveryPortraitIsEquallyLikely)
{
    frm2& f = open();
    std::map<int, int> counts;
    constexpr int draws = 15000;
    for (int n = 0; n < draws; ++n) {
        f.Check1->click();
        ++counts[f.PictureIndex];
    }
    // Fifteen different keys with 1 as the lowest and 15 as the highest can only be 1 to 15.
    ASSERT_EQ(counts.size(), 15u);
    EXPECT_EQ(counts.begin()->first, 1);
    EXPECT_EQ(counts.rbegin()->first, 15);
    // Each count should lie near 15000 / 15 = 1000. The standard deviation of a fair draw is about
    // 31, so 120 allows nearly four of them, and the fixed seed from SetUp keeps the counts from
    // varying between runs.
    for (const auto& [index, count] : counts)
        EXPECT_NEAR(count, draws / 15, 120) << "portrait " << index;
}

TEST_F(QuizTest, CheckComparesTheSurnameExactly)
{
    struct Case {
        int16_t picture;
        QString typed;
        bool right;
    };
    // The wrong rows differ from a right one by a single trait: е for ё, the case of the letters,
    // a blank at either end, added initials or a regnal name, or another person's surname. The
    // last two have picture 0, no draw at all, where even an empty box must not match.
    const std::vector<Case> cases = {
        {1, "Пушкин", true},     {7, "Потёмкин", true},    {14, "Муравьёв", true},  {12, "Романов", true},
        {7, "Потемкин", false},  {14, "Муравьев", false},  {1, "пушкин", false},    {1, "ПУШКИН", false},
        {1, " Пушкин", false},   {1, "Пушкин ", false},    {1, "А. С. Пушкин", false}, {12, "Романов    (Пётр I)", false},
        {1, "", false},          {2, "Пушкин", false},     {0, "Пушкин", false},    {0, "", false},
    };
    for (const Case& c : cases) {
        // A new form for each case, never shown, so nothing carries over from the last one;
        // setting PictureIndex directly takes the place of the draw.
        frm2& f = rt::New<frm2>();
        f.PictureIndex = c.picture;
        f.txtOtv->text(c.typed);
        f.Check2->click();
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(f.Verdict, c.right ? -1 : 0);
        EXPECT_EQ(f.lblRezult->caption(), (c.right ? rightText : wrongText) + " !");
        // The field keeps the text as typed: blanks and case must survive, as the comparison
        // depends on them.
        EXPECT_EQ(f.TypedSurname, c.typed);
        EXPECT_EQ(f.txtOtv->text(), c.typed);
        EXPECT_EQ(f.Check2->value(), 0);
        f.Unload();
    }
}

TEST_F(QuizTest, CheckBeforeAnyDrawIsWrongWhateverIsTyped)
{
    frm2& f = open();
    for (int16_t i = 1; i <= 15; ++i) {
        // Person i's right answer cannot match, because no draw has moved PictureIndex from 0.
        f.txtOtv->text(frm2::PortraitAnswers(i));
        f.Check2->click();
        EXPECT_EQ(f.lblRezult->caption(), wrongText + " !");
    }
}

TEST_F(QuizTest, RightAnswerAfterADrawAndTheNameInTheVerdict)
{
    frm2& f = open();
    f.Check1->click();
    const QPixmap portrait = f.imgRnd->pixmap();
    f.txtOtv->text(frm2::PortraitAnswers(f.PictureIndex));
    f.Check2->click();
    EXPECT_EQ(f.lblRezult->caption(), rightText + " !");   // no name: ",  !"
    EXPECT_TRUE(f.lblRezult->caption().endsWith(",  !"));
    f.Check2->click();   // the same verdict again
    EXPECT_EQ(f.lblRezult->caption(), rightText + " !");
    EXPECT_EQ(f.imgRnd->pixmap().cacheKey(), portrait.cacheKey());

    // A name given after a verdict shows at the next check.
    dialogs.answer({.button = 0, .text = "Маша", .whileOpen = {}});
    f.Check3->click();
    EXPECT_EQ(f.PlayerName, "Маша");
    EXPECT_EQ(f.lblRezult->caption(), rightText + " !");
    f.txtOtv->text("Не он");
    f.Check2->click();
    EXPECT_EQ(f.lblRezult->caption(), "Не верно! Изучайте историю в лицах, Маша !");
}

TEST_F(QuizTest, NamePromptAsksAndGreets)
{
    frm2& f = open();
    // One reply for two clicks: with the script used up, the second prompt counts as cancelled.
    dialogs.answer({.button = 0, .text = "Маша", .whileOpen = {}});
    f.Check3->click();
    EXPECT_EQ(f.Check3->value(), 0);
    f.Check3->click();   // cancelled: the empty name, greeted all the same
    EXPECT_EQ(f.PlayerName, "");

    const QString welcome = " ! Мы рады приветствовать Вас  в нашем проекте''. Приложение представляет собой "
                            "познавательную игру ''История в лицах''";
    EXPECT_EQ(welcome.size(), 119);
    using Shown = rt::ScriptDialogs::Shown;
    // Each click leaves two records, the prompt and then the greeting: 0 and 2 are prompts, 1 and
    // 3 greetings.
    ASSERT_EQ(dialogs.shown.size(), 4u);
    for (size_t i : {0u, 2u}) {
        EXPECT_EQ(dialogs.shown[i].kind, Shown::Input);
        EXPECT_EQ(dialogs.shown[i].text, "Введите своё имя");
        EXPECT_EQ(dialogs.shown[i].title, "Имя");
        EXPECT_EQ(dialogs.shown[i].defaultText, "");
    }
    for (size_t i : {1u, 3u}) {
        EXPECT_EQ(dialogs.shown[i].kind, Shown::Message);
        EXPECT_EQ(dialogs.shown[i].style, rt::vbOKOnly);
        EXPECT_EQ(dialogs.shown[i].title, "Игры");
    }
    EXPECT_EQ(dialogs.shown[1].text, "Здравствуйте, Маша" + welcome);
    EXPECT_EQ(dialogs.shown[3].text, "Здравствуйте, " + welcome);
}

TEST_F(QuizTest, TwoQuizWindowsAreIndependent)
{
    frm2& a = open();
    frm2& b = open();
    rt::randomize(0.75f);
    a.Check1->click();
    dialogs.answer({.button = 0, .text = "Петя", .whileOpen = {}});
    b.Check3->click();
    a.txtOtv->text(frm2::PortraitAnswers(a.PictureIndex));
    a.Check2->click();
    // The answer that is right in the first window is wrong here, since this window has drawn
    // nothing.
    b.txtOtv->text(frm2::PortraitAnswers(a.PictureIndex));
    b.Check2->click();
    EXPECT_EQ(a.lblRezult->caption(), rightText + " !");
    EXPECT_EQ(b.lblRezult->caption(), wrongText + "Петя !");
    EXPECT_EQ(b.PictureIndex, 0);
    EXPECT_TRUE(b.imgRnd->pixmap().isNull());
    EXPECT_EQ(a.PlayerName, "");
}

TEST_F(QuizTest, HelpOpensAnotherHintWindowEachTimeThatOutlivesTheQuiz)
{
    frm2& f = open();
    f.Проект[1]->trigger();
    f.Проект[1]->trigger();
    ASSERT_EQ(rt::formsCount(), 3);
    auto* one = dynamic_cast<Form1*>(rt::formsItem(1));
    auto* two = dynamic_cast<Form1*>(rt::formsItem(2));
    ASSERT_TRUE(one && two);
    EXPECT_NE(one, two);
    for (Form1* h : {one, two}) {
        EXPECT_TRUE(h->win().isVisible());
        EXPECT_EQ(h->win().parentWidget(), nullptr);   // no owner
        EXPECT_FALSE(h->win().isModal());
    }
    EXPECT_FALSE(f.isBlocked());
    f.win().close();
    flushDeletes();
    // Only the quiz goes. The two pointers are used again below, which is valid only as long as
    // closing the quiz does not delete the hint windows.
    EXPECT_EQ(rt::formsCount(), 2);
    EXPECT_TRUE(one->win().isVisible() && two->win().isVisible());
}

}  // namespace
