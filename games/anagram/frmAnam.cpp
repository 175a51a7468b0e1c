/*
 * Runs a word game for two players beside a stopwatch and a date panel. The secret word is split
 * into letters that land in random order on the buttons of chk; clicking them builds AnswerText,
 * which is compared with SecretWord as a whole. Letters remembers the shuffled captions, so a
 * wrong answer brings back the same puzzle. The stopwatch keeps its own counters, advanced by
 * Timer1, and shares no state with the game. design() creates the controls and attaches their
 * handlers, and the other form events rely on those controls being there.
 */
#include "games/anagram/frmAnam.h"

#include "runtime/dialogs.h"

namespace {

const rt::Font sansSerif{"MS Sans Serif", 8.25};
const rt::Font sansSerifBold{"MS Sans Serif", 8.25, true};
const rt::Font semibold{"Segoe UI Semibold", 12, false, false, 600};
const rt::Font print{"Segoe Print", 9.75};
const rt::Font timesBold{"Times New Roman", 12, true};

const QString welcome = QStringLiteral(
    " ! Мы рады приветствовать Вас в нашем проекте''. Приложение представляет собой познавательную игру ''Анаграмма");
const QString startCaption = QStringLiteral("Старт");
const QString stopCaption = QStringLiteral("Cтоп");   // its first letter is the Latin C

// The tab order of the letter buttons 1 to 15 among the window's controls.
constexpr int letterTabIndex[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 9, 15, 16, 17, 18, 19};

}  // namespace

// One instance serves all windows of this class. Form_Load calls its functions, so a replacement
// must be in place before the window loads.
frmAnam::Services frmAnam::services;

void frmAnam::design()
{
    win().caption(" \"Анаграмма\"")
        .border(rt::Border::FixedSingle)
        .minButton(false)
        .maxButton(false)
        .startUp(rt::StartUp::Manual, 4320, 2445)
        .clientSize(11190, 8280)
        .back(rt::green)
        .font({"Times New Roman", 12})
        .icon(":/app/app.ico");

    // Windowless items from the back to the front.
    Label5 = add<rt::Label>(0, 0, 2775, 615).fore(rt::darkRed).font(sansSerifBold).align(rt::Align::Center).transparent(true);
    lblЗагадай = add<rt::Label>(1680, 360, 1815, 615)
                     .caption("Загаданное  слово").fore(rt::blue).font(semibold).align(rt::Align::Center).transparent(true);
    Line1 = addLine(0, 2520, 12720, 2520).border(rt::red);
    Shape5.set(0, add<rt::Shape>(120, 2640, 10935, 975)
                      .kind(rt::ShapeKind::RoundedRectangle).fill(rt::orange).border(rt::blue, rt::LineStyle::Dash));
    Line2 = addLine(0, 3840, 12720, 3840).border(rt::red);
    Lbl = add<rt::Label>(1680, 4560, 1935, 735)
              .caption("Какое слово загадано?").fore(rt::blue).font(semibold).align(rt::Align::Center).transparent(true);
    Label4 = add<rt::Label>(9240, 6720, 615, 375).align(rt::Align::Center).transparent(true);
    Shape3 = add<rt::Shape>(7680, 3960, 3255, 2175).kind(rt::ShapeKind::Circle).border(rt::blue);
    Label2 = add<rt::Label>(8160, 4200, 2055, 375)
                 .caption("      Секундомер").fore(rt::darkBlue).align(rt::Align::Center).transparent(true);
    Label1 = add<rt::Label>(7920, 4560, 2775, 255)
                 .fore(rt::veryDarkRed).font({"MS Sans Serif", 9.75, true}).align(rt::Align::Center).transparent(true);
    Label3 = add<rt::Label>(8160, 4800, 2415, 495)
                 .fore(rt::darkRed).font(sansSerifBold).align(rt::Align::Center).transparent(true);
    Shape2 = add<rt::Shape>(9960, 5520, 120, 120).kind(rt::ShapeKind::Circle).fill(rt::white).noBorder();
    Shape1 = add<rt::Shape>(9840, 5520, 255, 255).kind(rt::ShapeKind::Circle).fill(rt::darkRed).visible(false);

    // The word game.
    txtСлово = add<rt::TextBox>(3600, 240, 3735, 735)
                   .passwordChar("*").back(rt::lightYellow).font(sansSerif)
                   .toolTip("Введите в текстовое поле загаданное слово").tabIndex(0);
    cmdАнаграмма = add<rt::CommandButton>(4080, 1440, 2895, 975)
                       .caption("Показать анаграмму  Show anagram").back(rt::orange).font({"Segoe Script", 9.75})
                       .isCancel(true).tabIndex(20);
    // k starts at 1 to match chk and Letters, so entry 0 of letterTabIndex is never read. The
    // buttons stand 720 units apart: button 1 begins at 240, button 15 at 240 + 720 * 14 = 10320
    // and ends at 10935, still inside Shape5, whose right edge is at 11055.
    for (int k = 1; k <= LetterCount; ++k) {
        rt::CheckBox& letter = add<rt::CheckBox>(240 + 720 * (k - 1), 2880, 615, 555)
                                   .back(rt::blue).fore(rt::white).font(sansSerif)
                                   .toolTip("Кликните указателем мыши на букву").tabIndex(letterTabIndex[k]);
        chk.set(k, letter);
        // k is captured by value, so each button keeps its own number after the loop has moved on.
        letter.onClick = [this, k] { chk_Click(int16_t(k)); };
    }
    txtОтвет = add<rt::TextBox>(3720, 4440, 3615, 855).back(rt::lightYellow).font(sansSerif).tabIndex(11);
    cmdПроверка = add<rt::CommandButton>(360, 7320, 2415, 735)
                      .caption("Проверить слово Check word").back(rt::orange).font(print).tabIndex(12);
    cmdНовоеСлово = add<rt::CommandButton>(4440, 7320, 2415, 795)
                        .caption("       Новое слово          New word").back(rt::orange).font(print).tabIndex(13);
    cmdВыход = add<rt::CommandButton>(8280, 7320, 2535, 735)
                   .caption("            Выход              Exit ").back(rt::orange).font(print).tabIndex(14);
    Check4 = add<rt::CheckBox>(360, 6000, 2295, 735)
                 .caption("Регистрация Registration").back(rt::orange).font({"Segoe Script", 12, true, true}).tabIndex(22);
    Frame2 = add<rt::Frame>(360, 840, 1695, 1455).back(rt::green);
    Image1 = add<rt::Image>(360, 480, 1065, 825, Frame2.get()).stretch(true).picture(":/common/schoolbag.ico");
    Frame3 = add<rt::Frame>(4680, 5640, 1815, 1455).back(rt::green);
    Image2 = add<rt::Image>(240, 480, 1185, 825, Frame3.get()).stretch(true).picture(":/frmAnam/computer.ico");

    // The stopwatch's button.
    Command1 = add<rt::CommandButton>(8880, 5400, 855, 495)
                   .caption(startCaption).back(rt::orange).font(sansSerifBold).tabIndex(21);
    // Form_Initialize replaces both values: the stopwatch needs a one-second interval and must
    // wait for its button.
    Timer1 = addTimer(0, true);

    // The date panel.
    Frame1 = add<rt::Frame>(7560, 120, 3495, 2295).caption("Сегодня  ").back(rt::green).fore(rt::blue).font(timesBold);
    // Listed as they appear, three in the upper row from left to right and the wide one below;
    // index is the place in Shape4 and follows a different order. Label6 to Label9 lie over them
    // in the listed order.
    const struct { int index; double left, width; double top; } boxes[] = {
        {3, 120, 975, 360}, {0, 1200, 1095, 360}, {1, 2400, 975, 360}, {2, 480, 2415, 1080}};
    for (const auto& b : boxes)
        Shape4.set(b.index, add<rt::Shape>(b.left, b.top, b.width, 615, Frame1.get())
                                .kind(rt::ShapeKind::RoundedRectangle).border(rt::blue));
    auto dateLabel = [this](double left, double top, double width, double height, const QString& caption,
                            rt::Colour fore) -> rt::Label& {
        return add<rt::Label>(left, top, width, height, Frame1.get())
            .caption(caption).fore(fore).font(timesBold).align(rt::Align::Center).transparent(true);
    };
    // The captions given here are placeholders that Form_Load overwrites with the date.
    Label6 = dateLabel(360, 480, 615, 255, "Label6", rt::darkBlue);
    Label7 = dateLabel(1200, 480, 1095, 255, "Label7", rt::blue);
    Label8 = dateLabel(2520, 480, 735, 255, "Label8", rt::blue);
    Label9 = dateLabel(480, 1200, 2415, 375, "Label9", rt::darkBlue);

    Check4->onClick = [this] { Check4_Click(); };
    cmdАнаграмма->onClick = [this] { cmdАнаграмма_Click(); };
    cmdПроверка->onClick = [this] { cmdПроверка_Click(); };
    cmdНовоеСлово->onClick = [this] { cmdНовоеСлово_Click(); };
    cmdВыход->onClick = [this] { cmdВыход_Click(); };
    Command1->onClick = [this] { Command1_Click(); };
    Timer1->onTimer([this] { Timer1_Timer(); });
}

// ---- the word game

void frmAnam::Check4_Click()
{
    // The check box serves as a push button. Setting it back raises Click once more, and that
    // nested call must leave here, or the name would be asked for twice.
    if (!Check4->springBack())
        return;
    PlayerName = rt::InputBox("Введите своё имя", "Имя");
    rt::MsgBox("Здравствуйте, " + PlayerName + welcome);
}

void frmAnam::cmdАнаграмма_Click()
{
    // A letter is what the user sees as one character: an emoji, or a letter with its accents.
    // Fifteen buttons hold at most fifteen: a longer word is refused and stays in its box.
    const QStringList wordLetters = rt::letters(txtСлово->text());
    if (wordLetters.size() > LetterCount) {
        rt::MsgBox("Слово не должно быть длиннее 15 букв", rt::vbExclamation);
        return;
    }
    // State changes only from here on, so a refused word leaves the previous puzzle intact. The
    // length test above also guarantees that the count fits int16_t.
    SecretWord = txtСлово->text();
    WordLength = int16_t(wordLetters.size());
    QStringList RestText = wordLetters;
    int16_t RestLength = int16_t(RestText.size());
    rt::randomize();
    // Draws without replacement: each picked letter leaves RestText, so repeated letters appear
    // exactly as often as in the word. For "кот", the draws 2, 2, 1 take "о" from к-о-т, "т" from
    // к-т and then "к", and the buttons read "отк".
    for (int16_t LetterIndex = 1; LetterIndex <= WordLength; ++LetterIndex) {
        const int16_t PickPos = rt::drawFrom1(RestLength);
        // PickPos counts from 1, the list from 0.
        chk[LetterIndex]->caption(RestText[PickPos - 1]);
        Letters[size_t(LetterIndex)] = chk[LetterIndex]->caption();
        RestText = RemoveCharAt(RestText, PickPos);
        --RestLength;
    }
}

// Needs 1 <= pos <= L. The first and last positions return the remaining side alone; otherwise the
// parts on both sides are joined. With four letters and pos 3, first(2) + last(1) keeps letters 1,
// 2 and 4. A single letter with pos 1 gives an empty list.
QStringList frmAnam::RemoveCharAt(const QStringList& text, int16_t pos)
{
    const qsizetype L = text.size();
    if (pos == 1)
        return text.last(L - 1);
    if (pos == L)
        return text.first(L - 1);
    return text.first(pos - 1) + text.last(L - pos);
}

// Appends the caption as a string, since one visible letter may take several QChars. Hiding the
// button keeps a letter from being used twice; a letter is taken back only by a reset of the whole
// answer.
void frmAnam::chk_Click(int16_t Index)
{
    AnswerText += chk[Index]->caption();
    txtОтвет->text(AnswerText);
    chk[Index]->visible(false);
}

void frmAnam::cmdПроверка_Click()
{
    // Compares the built strings, not the buttons used, so in "мама" either "м" may be clicked
    // first. The comparison is exact, including upper and lower case.
    if (AnswerText == SecretWord) {
        txtСлово->passwordChar("");
        txtСлово->text(SecretWord);
        rt::MsgBox("Умница ,  " + PlayerName + "  , угадали слово!!!");
        return;
    }
    rt::MsgBox("Не совсем  то , что нужно,   " + PlayerName + "    ,  пробуйте  ещё раз!!!");
    if (!isLoaded())
        return;   // the window was closed while the box was open
    // Unpressing a pressed button runs its Click, nested; showing it and emptying the answer undo that.
    const int16_t last = WordLength;
    // Letters holds the captions in their scattered order, so the player retries the same
    // arrangement. Buttons beyond the word's length are not touched.
    for (int16_t ResetIndex = 1; ResetIndex <= last; ++ResetIndex)
        chk[ResetIndex]->value(0).visible(true).caption(Letters[size_t(ResetIndex)]);
    txtОтвет->text("");
    AnswerText.clear();
}

void frmAnam::cmdНовоеСлово_Click()
{
    txtСлово->passwordChar("*");
    // All fifteen buttons are reset because the next word may be longer than this one. value(0)
    // can run chk_Click, which hides the button and extends AnswerText, so visible(true) follows
    // it in the chain and AnswerText is cleared after the loop.
    for (int16_t ResetIndex = 1; ResetIndex <= LetterCount; ++ResetIndex)
        chk[ResetIndex]->value(0).visible(true).caption("");
    txtСлово->setFocus();
    txtОтвет->text("");
    txtСлово->text("");
    AnswerText.clear();
}

void frmAnam::cmdВыход_Click()
{
    rt::Beep();
    // A yes ends the whole program, including the other open windows.
    if (rt::MsgBox("Вы хотите покинуть проект?", rt::vbYesNo | rt::vbQuestion, "Выход") == rt::vbYes)
        rt::End();
}

// ---- the stopwatch and the date panel

void frmAnam::Form_Initialize()
{
    Label3->align(rt::Align::Center);
    QFont big = Label3->font();   // the design's face
    big.setPointSizeF(20);
    big.setBold(true);
    Label3->setFont(big);
    Timer1->interval(1000).enabled(false);
    Shape1->visible(false);
    Shape2->visible(false);
}

QLocale frmAnam::namesLocale()
{
    const QLocale system = QLocale::system();
    return system.language() == QLocale::C ? QLocale(QLocale::Russian, QLocale::Russia) : system;
}

void frmAnam::Form_Load()
{
    // Read once, so that day, month, year and weekday all belong to the same date, even around
    // midnight.
    const QDate today = services.today();
    const QLocale locale = services.locale();
    Label6->caption(rt::cstr(today.day()));
    // The standalone forms suit a name shown without a day number beside it: in Russian "март",
    // not the "марта" used within a full date.
    Label7->caption(locale.standaloneMonthName(today.month(), QLocale::LongFormat));
    Label8->caption(rt::cstr(today.year()));
    Label9->caption(locale.standaloneDayName(today.dayOfWeek(), QLocale::LongFormat));
}

// Label3 gets no caption in design(), so painting is what first shows the zero time before any
// start.
void frmAnam::Form_Paint() { ShowTime(); }

void frmAnam::Command1_Click()
{
    // The timer's enabled flag is the stopwatch's only running state; no separate variable has to
    // be kept in step with it.
    if (Timer1->enabled())
        stopwatchStop();
    else
        stopwatchStart();
}

void frmAnam::stopwatchStop()
{
    Timer1->enabled(false);
    Command1->caption(startCaption);
    lamp(false);
}

void frmAnam::stopwatchStart()
{
    // A start always counts from zero; a stopped time is not resumed.
    Hours = 0;
    Minutes = 0;
    Seconds = 0;
    Timer1->enabled(true);
    // Saves the last result before ShowTime overwrites Label3 with the zero time.
    Label1->caption(Label3->caption());
    Command1->caption(stopCaption);
    lamp(true);
    ShowTime();
}

void frmAnam::Timer1_Timer()
{
    // The hours are a 16-bit counter: at its last second the stopwatch stops and keeps showing it.
    if (Hours == INT16_MAX && Minutes == 59 && Seconds == 59) {
        stopwatchStop();
        return;
    }
    // The carries go from seconds to minutes to hours, and the order matters: at 0:59:59 the
    // seconds wrap and make Minutes 60, which the next test turns into hour 1 within the same
    // tick.
    ++Seconds;
    if (Seconds == 60) {
        Seconds = 0;
        ++Minutes;
    }
    if (Minutes == 60) {
        Minutes = 0;
        ++Hours;
    }
    // The lamp is lit for the first half of each minute. At exactly 30 neither branch runs, so it
    // stays lit from second 29 and goes out at 31.
    if (Seconds < 30)
        lamp(true);
    else if (Seconds > 30)
        lamp(false);
    ShowTime();
}

void frmAnam::lamp(bool lit)
{
    Shape1->visible(lit);
    Shape2->visible(lit);
}

void frmAnam::ShowTime()
{
    Label3->caption(rt::format00(Hours) + ":" + rt::format00(Minutes) + ":" + rt::format00(Seconds));
}
