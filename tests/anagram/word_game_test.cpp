// The anagram window's design and its word game: scatter, letter clicks, check, new word, exit.
#include "anagram_fixture.h"

#include <QApplication>
#include <map>

namespace {

using Shown = rt::ScriptDialogs::Shown;

// Plays the anagram window through its controls, then checks the letter buttons, the two text
// boxes and the recorded messages. A round runs in a fixed order: scattering takes the typed word
// as the hidden word and spreads its letters over the buttons, a click adds a button's letter to
// the answer and hides the button, and the check compares the answer with the hidden word. The
// hidden word and the answer live apart from the text in the boxes, so several tests type
// something else there and expect no effect. A scripted dialog reply must be queued before the
// click that opens the dialog.
QString blanks(int n) { return QString(n, u' '); }

class WordGame : public AnagramTest {
protected:
    // The captions of letter buttons `from` to `to`, joined.
    static QString row(frmAnam& f, int from, int to)
    {
        QString s;
        for (int k = from; k <= to; ++k)
            s += f.chk[k]->caption();
        return s;
    }
    static void scatter(frmAnam& f, const QString& word)
    {
        f.txtСлово->setText(word);
        f.cmdАнаграмма->click();
    }
    // Clicks, for each letter of `letters`, the first shown button that carries it.
    static void clickLetters(frmAnam& f, const QString& letters)
    {
        for (const QString& letter : rt::letters(letters)) {
            int k = 1;
            while (k <= frmAnam::LetterCount && (f.chk[k]->isHidden() || f.chk[k]->caption() != letter))
                ++k;
            ASSERT_LE(k, frmAnam::LetterCount) << "no shown button carries " << letter.toStdString();
            f.chk[k]->click();
        }
    }
    QString lastMessage() const { return dialogs.shown.empty() ? QString() : dialogs.shown.back().text; }
    static QString praise(const QString& name) { return "Умница ," + blanks(2) + name + blanks(2) + ", угадали слово!!!"; }
    static QString miss(const QString& name)
    {
        return "Не совсем" + blanks(2) + "то , что нужно," + blanks(3) + name + blanks(4) + "," + blanks(2) + "пробуйте"
               + blanks(2) + "ещё раз!!!";
    }
};

TEST_F(WordGame, DesignOfTheWindow)
{
    frmAnam& f = open();
    rt::FormWindow& w = f.win();
    EXPECT_EQ(w.caption(), " \"Анаграмма\"");
    EXPECT_EQ(f.client().size(), QSize(746, 552));
    EXPECT_EQ(w.geometry().topLeft(), QPoint(288, 163));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());   // not resizable
    EXPECT_FALSE(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);

    // The bilingual captions with their exact blanks.
    EXPECT_EQ(f.cmdАнаграмма->caption(), "Показать анаграмму" + blanks(2) + "Show anagram");
    EXPECT_EQ(f.cmdНовоеСлово->caption(), blanks(7) + "Новое слово" + blanks(10) + "New word");
    EXPECT_EQ(f.cmdВыход->caption(), blanks(12) + "Выход" + blanks(14) + "Exit ");
    EXPECT_EQ(f.lblЗагадай->caption(), "Загаданное" + blanks(2) + "слово");
    EXPECT_EQ(f.Label2->caption(), blanks(6) + "Секундомер");
    EXPECT_EQ(f.Frame1->caption(), "Сегодня" + blanks(2));

    // The row of letter buttons: elements 1 to 15, 720 twips apart, empty, shown, unpressed.
    EXPECT_EQ(f.chk.indices(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    for (int k = 1; k <= 15; ++k) {
        EXPECT_EQ(f.chk[k]->geometry(), QRect(16 + 48 * (k - 1), 192, 41, 37)) << k;
        EXPECT_TRUE(f.chk[k]->caption().isEmpty() && f.chk[k]->visible() && f.chk[k]->value() == 0) << k;
    }
    EXPECT_EQ(f.Shape5.indices(), std::vector<int>{0});
    EXPECT_EQ(f.Shape4.indices(), (std::vector<int>{0, 1, 2, 3}));

    // The hidden-word box is masked and holds the focus; Esc belongs to the scatter button.
    EXPECT_EQ(f.txtСлово->passwordChar(), "*");
    EXPECT_EQ(w.focusWidget(), f.txtСлово.get());
    EXPECT_TRUE(f.cmdАнаграмма->isCancel());
    EXPECT_FALSE(f.Command1->isCancel() || f.Command1->isDefault());
}

// The expected order is not the numeric one: button 10 comes before 9, and buttons 11 to 15 follow
// the exit button.
TEST_F(WordGame, TabOrder)
{
    frmAnam& f = open();
    std::vector<QWidget*> expected{f.txtСлово.get()};
    for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 10, 9})
        expected.push_back(f.chk[k]);
    for (QWidget* w : std::initializer_list<QWidget*>{f.txtОтвет.get(), f.cmdПроверка.get(), f.cmdНовоеСлово.get(),
                                                      f.cmdВыход.get()})
        expected.push_back(w);
    for (int k = 11; k <= 15; ++k)
        expected.push_back(f.chk[k]);
    for (QWidget* w : std::initializer_list<QWidget*>{f.cmdАнаграмма.get(), f.Command1.get(), f.Check4.get()})
        expected.push_back(w);

    std::vector<QWidget*> chain{f.txtСлово.get()};
    // The focus chain is a ring, so the walk ends on returning to the hidden-word box. The filter
    // drops widgets that Tab does not stop at and those outside the client area.
    for (QWidget* w = f.txtСлово->nextInFocusChain(); w != f.txtСлово.get(); w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus && f.client().isAncestorOf(w))
            chain.push_back(w);
    EXPECT_EQ(chain, expected);
}

TEST_F(WordGame, ScatterPutsAPermutationOnTheFirstButtonsAndLeavesTheRestAlone)
{
    frmAnam& f = open();
    scatter(f, "абвгдежзий");
    clickLetters(f, row(f, 9, 10));   // buttons 9 and 10 hidden, the answer holds their letters
    // Ten letters were scattered, so this holds the five letters of buttons 6 to 10; buttons 11 to
    // 15 are empty and add nothing.
    const QString tail = row(f, 6, 15);
    const QString answer = f.txtОтвет->text();
    // The ten-letter scatter above has already been counted, and the final count is meant for the
    // three words below.
    reseeds = 0;

    // All three have five characters, so they cover the same buttons. They bring in repeated
    // letters and blanks, which must be placed as often as they occur.
    for (const QString word : {"комод", "кокон", "а б в"}) {
        scatter(f, word);
        QString placed = row(f, 1, 5), sortedPlaced = placed, sortedWord = word;
        std::sort(sortedPlaced.begin(), sortedPlaced.end());
        std::sort(sortedWord.begin(), sortedWord.end());
        // Comparing sorted copies accepts any order but catches a lost or doubled letter.
        EXPECT_EQ(sortedPlaced, sortedWord) << placed.toStdString();
        // The joined text alone would not reveal one button holding two letters beside an empty
        // one.
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(f.chk[k]->caption().size(), 1);
        EXPECT_EQ(row(f, 6, 15), tail);   // the earlier, longer word's letters stay past the new one
        EXPECT_TRUE(f.chk[9]->isHidden() && f.chk[10]->isHidden());
        EXPECT_EQ(f.chk[10]->value(), 1);
        EXPECT_EQ(f.txtОтвет->text(), answer);
        EXPECT_EQ(f.txtСлово->passwordChar(), "*");
        EXPECT_EQ(f.txtСлово->text(), word);
    }
    EXPECT_EQ(reseeds, 3);   // once per scatter
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(WordGame, EveryOrderIsAboutEquallyLikely)
{
    frmAnam& f = open();
    std::map<QString, int> orders;
    const int runs = 6000;
    for (int i = 0; i < runs; ++i) {
        scatter(f, "абв");
        ++orders[row(f, 1, 3)];
    }
    // An order that never came up has no entry in the map and would be left out of the sum below,
    // so all six must be present first.
    ASSERT_EQ(orders.size(), 6u);
    double chiSquare = 0;
    // With 6000 runs each order is expected 1000 times; a count of 1030 adds 30 * 30 / 1000 = 0.9.
    for (const auto& [order, n] : orders)
        chiSquare += (n - runs / 6.0) * (n - runs / 6.0) / (runs / 6.0);
    EXPECT_LT(chiSquare, 20.5);   // 5 degrees of freedom, p = 0.001
}

TEST_F(WordGame, EscapeAnywhereScatters)
{
    frmAnam& f = open();
    f.txtСлово->setText("кот");
    // The stopwatch's button is among the focus places because a focused button could take the key
    // for itself.
    for (QWidget* focus : std::initializer_list<QWidget*>{f.txtСлово.get(), f.txtОтвет.get(), f.Command1.get()}) {
        focus->setFocus();
        reseeds = 0;
        key(f, Qt::Key_Escape);
        // The reseed count shows that this very key press scattered; after the first pass the
        // letters are on the buttons anyway.
        EXPECT_EQ(reseeds, 1);
        EXPECT_EQ(row(f, 1, 3).size(), 3);
    }
    EXPECT_TRUE(f.Timer1->enabled() == false);   // Esc did not reach the stopwatch's button
}

TEST_F(WordGame, AWordLongerThanFifteenIsRefusedAndKept)
{
    frmAnam& f = open();
    scatter(f, "абвгдежзийклмно");   // fifteen fill every button
    const QString fifteen = row(f, 1, 15);
    EXPECT_EQ(fifteen.size(), 15);
    // Sixteen characters, one more than there are buttons.
    const QString longer = "абвгдежзийклмноп";
    scatter(f, longer);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Слово не должно быть длиннее 15 букв");
    EXPECT_EQ(dialogs.shown[0].style, rt::vbExclamation);
    EXPECT_EQ(dialogs.shown[0].title, "Игры");
    EXPECT_EQ(row(f, 1, 15), fifteen);
    EXPECT_EQ(f.txtСлово->text(), longer);
    // These clicks work because the refused word left the old letters on their buttons.
    clickLetters(f, "абвгдежзийклмно");
    f.cmdПроверка->click();   // the hidden word is still the fifteen-letter one
    EXPECT_EQ(lastMessage(), praise(""));
}

TEST_F(WordGame, LettersAreTheCharactersTheUserSees)
{
    auto accented = [](const QString& plain) {   // each letter with a combining acute accent
        QString s;
        for (QChar c : plain)
            s += c == u'|' ? QString(c) : c + QString(u'\u0301');
        return s;
    };
    // Each word scattered from the same seed, with its letters in the order drawn.
    const struct {
        QString word;
        QString order;   // the letters, joined by "|"
    } cases[] = {
        {"колобок", "к|л|б|о|к|о|о"},   // plain Cyrillic: the order it always had
        {"Анаграмма", "н|а|р|г|м|м|а|А|а"},
        {"😀🐱ab", "😀|🐱|a|b"},
        {"и\u0306од", "и\u0306|о|д"},   // a combining breve stays on its letter
        {"😀🐱🐶🦊🐻🐼🐸🐵", "🐱|🐶|🐻|🦊|🐵|🐸|😀|🐼"},   // eight letters in sixteen UTF-16 units
        {accented("абвгдежзийклмно"), accented("б|д|з|е|м|к|ж|а|г|в|й|н|и|л|о")},   // fifteen in thirty units
    };
    for (const auto& c : cases) {
        frmAnam& f = open();
        rt::randomize(0.25f);
        scatter(f, c.word);
        QStringList captions;
        for (int k = 1; k <= frmAnam::LetterCount; ++k)
            captions << f.chk[k]->caption();
        const qsizetype n = c.order.count('|') + 1;
        EXPECT_EQ(captions.first(n).join('|').toStdString(), c.order.toStdString());
        EXPECT_EQ(captions.sliced(n).join("").toStdString(), "") << c.word.toStdString();
        clickLetters(f, c.word);
        f.cmdПроверка->click();
        EXPECT_EQ(lastMessage(), praise("")) << c.word.toStdString();
        f.Unload();
    }

    frmAnam& f = open();   // sixteen accented letters are one too many
    scatter(f, accented("абвгдежзийклмноп"));
    EXPECT_EQ(lastMessage(), "Слово не должно быть длиннее 15 букв");
}

// Both the hidden word and the answer start out empty, so they are equal. The match then shows the
// hidden word in the box, which replaces the typed text with nothing.
TEST_F(WordGame, ACheckBeforeAnyScatterMatchesAndEmptiesTheBox)
{
    frmAnam& f = open();
    f.txtСлово->setText("typed, not scattered");
    f.cmdПроверка->click();
    EXPECT_EQ(lastMessage(), praise(""));
    EXPECT_EQ(dialogs.shown.back().style, rt::vbOKOnly);
    EXPECT_EQ(dialogs.shown.back().title, "Игры");
    EXPECT_EQ(f.txtСлово->text(), "");
    EXPECT_EQ(f.txtСлово->passwordChar(), "");
}

TEST_F(WordGame, AMatchShowsTheWordAndPraisesThePlayerByName)
{
    frmAnam& f = open();
    // The callback runs while the name prompt is open and shows that the box has sprung back by
    // then, not after the reply.
    dialogs.answer({.button = 0, .text = "Маша", .whileOpen = [&f] { EXPECT_EQ(f.Check4->value(), 0); }});
    f.Check4->click();
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].kind, Shown::Input);
    EXPECT_EQ(dialogs.shown[0].text, "Введите своё имя");
    EXPECT_EQ(dialogs.shown[0].title, "Имя");
    EXPECT_EQ(dialogs.shown[0].defaultText, "");
    EXPECT_EQ(dialogs.shown[1].text,
              "Здравствуйте, Маша ! Мы рады приветствовать Вас в нашем проекте''. Приложение представляет "
              "собой познавательную игру ''Анаграмма");
    EXPECT_EQ(dialogs.shown[1].title, "Игры");
    EXPECT_EQ(f.Check4->value(), 0);

    scatter(f, "Кот");
    clickLetters(f, "Кот");
    EXPECT_EQ(f.txtОтвет->text(), "Кот");
    f.cmdПроверка->click();
    EXPECT_EQ(lastMessage(), praise("Маша"));
    EXPECT_EQ(f.txtСлово->passwordChar(), "");
    EXPECT_EQ(f.txtСлово->text(), "Кот");
    EXPECT_TRUE(f.chk[1]->isHidden() && f.chk[2]->isHidden() && f.chk[3]->isHidden());
    f.cmdПроверка->click();   // the answer still holds the word
    EXPECT_EQ(lastMessage(), praise("Маша"));
}

TEST_F(WordGame, TheCheckIsExact)
{
    struct Case {
        QString word, clicks;
        bool match;
    } cases[] = {
        {"кот", "кот", true},
        {"кот", "кто", false},
        {"а б", "аб", false},   // the blank is a letter of its own
        {"а б", "а б", true},
        {"", "", true},         // an empty word fills nothing and matches an empty answer
    };
    for (const Case& c : cases) {
        // A window of its own for each case keeps the answer and hidden buttons of one case out of
        // the next.
        frmAnam& f = open();
        scatter(f, c.word);
        clickLetters(f, c.clicks);
        f.cmdПроверка->click();
        EXPECT_EQ(lastMessage(), c.match ? praise("") : miss("")) << c.word.toStdString();
        f.Unload();
    }

    // Case counts: the hidden "Кот" against the answer "кот".
    frmAnam& f = open();
    // Changing the caption after the scatter leaves the hidden word as it was, and the click takes
    // the letter from the caption. The answer becomes "кот" while "Кот" is hidden.
    scatter(f, "Кот");
    for (int k = 1; k <= 3; ++k)
        if (f.chk[k]->caption() == "К")
            f.chk[k]->caption("к");
    clickLetters(f, "кот");
    f.cmdПроверка->click();
    EXPECT_EQ(lastMessage(), miss(""));
}

TEST_F(WordGame, AMissRestoresEveryLetterOnItsOwnButton)
{
    frmAnam& f = open();
    scatter(f, "абвгдежзий");
    f.cmdНовоеСлово->click();
    f.chk[14]->click();   // an empty button past the word: it only hides
    EXPECT_TRUE(f.chk[14]->isHidden());
    EXPECT_EQ(f.txtОтвет->text(), "");

    dialogs.answer({.button = 0, .text = "Петя", .whileOpen = {}});
    f.Check4->click();
    scatter(f, "слово");
    const QString letters = row(f, 1, 5);
    // Two letters against a five-letter word miss whatever the random order was.
    f.chk[5]->click();
    f.chk[2]->click();
    f.txtОтвет->setText("typed by hand");   // never read
    f.cmdПроверка->click();
    EXPECT_EQ(lastMessage(), miss("Петя"));
    EXPECT_EQ(row(f, 1, 5), letters);
    for (int k = 1; k <= 5; ++k)
        EXPECT_TRUE(f.chk[k]->visible() && f.chk[k]->value() == 0) << k;
    EXPECT_TRUE(f.chk[14]->isHidden());
    EXPECT_EQ(f.txtОтвет->text(), "");
    f.chk[3]->click();   // the answer starts afresh
    // Button 3 is at index 2 of the joined row, since the buttons count from 1 and the string from
    // 0.
    EXPECT_EQ(f.txtОтвет->text(), letters.mid(2, 1));
}

TEST_F(WordGame, TheNewWordResetInItsOrder)
{
    frmAnam& f = open();
    scatter(f, "слон");
    clickLetters(f, "слон");
    f.cmdПроверка->click();   // solved: the word in clear
    // Moves the focus off the word box, so that its return during the reset shows in the steps.
    f.cmdАнаграмма->setFocus();
    const QString placed = row(f, 1, 4);

    // What the two boxes go through during the reset, with the focus and the mask at each change.
    QStringList steps;
    // Records the changed box's own text, but the focus and the mask of the word box whichever box
    // changed.
    auto note = [&](const char* box, rt::TextBox& t) {
        steps << QString("%1 '%2' focus=%3 mask=%4")
                     .arg(box, t.text(), f.win().focusWidget() == f.txtСлово.get() ? "word" : "other",
                          f.txtСлово->passwordChar());
    };
    f.txtОтвет->onChange = [&] { note("answer", *f.txtОтвет); };
    f.txtСлово->onChange = [&] { note("word", *f.txtСлово); };
    f.cmdНовоеСлово->click();
    // The hooks refer to this test's local variables, and the clicks below would go on adding
    // steps.
    f.txtОтвет->onChange = f.txtСлово->onChange = nullptr;

    // Unpressing the four clicked buttons runs their Click: each appends its letter again.
    ASSERT_EQ(steps.size(), 6);
    // Steps 0 to 3 are the four appended letters, in button order. If the buttons read "нсло", the
    // answer grows from "слонн" to "слоннсло" before it is emptied.
    EXPECT_EQ(steps[3], "answer 'слон" + placed + "' focus=other mask=*");
    EXPECT_EQ(steps[4], "answer '' focus=word mask=*");
    EXPECT_EQ(steps[5], "word '' focus=word mask=*");
    for (int k = 1; k <= 15; ++k)
        EXPECT_TRUE(f.chk[k]->caption().isEmpty() && f.chk[k]->visible() && f.chk[k]->value() == 0) << k;

    // The previous word is still hidden: the empty answer misses and brings its letters back.
    f.chk[7]->click();   // and the answer was emptied: this empty button adds nothing
    f.cmdПроверка->click();
    EXPECT_EQ(lastMessage(), miss(""));
    QString back = row(f, 1, 4);
    std::sort(back.begin(), back.end());
    // These are the letters of "слон" in code point order.
    EXPECT_EQ(back, QString("лнос"));
    EXPECT_TRUE(f.chk[7]->isHidden());
}

TEST_F(WordGame, TheExitQuestion)
{
    frmAnam& f = open();
    dialogs.answer({.button = rt::vbNo, .text = {}, .whileOpen = {}});
    f.cmdВыход->click();
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].kind, Shown::Beep);
    EXPECT_EQ(dialogs.shown[1].text, "Вы хотите покинуть проект?");
    EXPECT_EQ(dialogs.shown[1].style, rt::vbYesNo | rt::vbQuestion | rt::vbDefaultButton1);
    EXPECT_EQ(dialogs.shown[1].title, "Выход");
    EXPECT_FALSE(rt::hasEnded());
    EXPECT_TRUE(f.isLoaded());

    // A second window shows that Yes ends the whole program, not just the window that asked.
    frmAnam& other = open();
    (void)other;
    f.cmdВыход->click();   // unscripted: the default button, Yes
    EXPECT_TRUE(rt::hasEnded());
    EXPECT_EQ(rt::formsCount(), 0);
}

TEST_F(WordGame, AWindowClosedWhileTheMissIsShownIsNotReopened)
{
    frmAnam& f = open();
    scatter(f, "кот");
    // One letter of three guarantees the miss.
    f.chk[1]->click();
    // Unloading inside the message means the rest of the check's handler runs with the window
    // already gone; restoring the letters must not load it again.
    dialogs.answer({.button = 0, .text = {}, .whileOpen = [&f] { f.Unload(); }});
    f.cmdПроверка->click();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(rt::formsCount(), 0);
}

TEST_F(WordGame, TwoWindowsAreIndependent)
{
    frmAnam& a = open();
    frmAnam& b = open();
    EXPECT_EQ(a.win().geometry(), b.win().geometry());   // the same place
    dialogs.answer({.button = 0, .text = "Аня", .whileOpen = {}});
    a.Check4->click();
    scatter(a, "дом");
    scatter(b, "река");
    clickLetters(a, "дом");
    EXPECT_EQ(b.txtОтвет->text(), "");
    EXPECT_EQ(row(b, 1, 4).size(), 4);
    // The check in b comes while a's answer is complete but unchecked, so a miss that cleared
    // shared state would spoil a's match below.
    b.cmdПроверка->click();
    EXPECT_EQ(lastMessage(), miss(""));   // b has no name and its own word
    a.cmdПроверка->click();
    EXPECT_EQ(lastMessage(), praise("Аня"));
    a.Command1->click();
    EXPECT_TRUE(a.Timer1->enabled());
    EXPECT_FALSE(b.Timer1->enabled());
}

}  // namespace
