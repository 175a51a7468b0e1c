/*
 * Types a text into a label like a typewriter, one more character on each timer tick. The button
 * passes the content of t1 to go1, which stores it in FullText and starts Timer1; the timer's
 * handler then lengthens the label until it is complete. The label's own caption length is the
 * only record of progress.
 */
#include "app/frmInf.h"

const QString frmInf::credits = QStringLiteral(
    "Проект выполнили ученики средней общеобразовательной школы № 5 города Сосновска: "
    "Соколов Артём (9 «Б» кл.), Лебедева Дарья (9 «Б» кл.), Морозов Павел (8 «А» кл.). "
    "Руководитель: Кравцова Н. П., учитель информатики и математики.");

void frmInf::design()
{
    const rt::Font sansSerif{"MS Sans Serif", 8.25};
    win().caption("МБОУ Средняя школа № 5 г. Сосновска")
        .border(rt::Border::Sizable)
        .startUp(rt::StartUp::Manual, 7395, 1635)
        .clientSize(4950, 2940)
        .back(rt::green)
        .picture(":/common/schoolbag.ico")
        .icon(":/frmInf/info.ico")
        .font({"Segoe Print", 9});

    // Windowless items from the back to the front.
    statusbar = add<rt::Label>(120, 1080, 4725, 1695)
                    .back(rt::lightYellow).fore(rt::blue).align(rt::Align::Center).font(sansSerif).tabIndex(0);
    Shape1 = add<rt::Shape>(3600, 120, 1095, 855)
                 .kind(rt::ShapeKind::Circle).fill(rt::orange).border(rt::orange);
    Label1 = add<rt::Label>(3600, 0, 1095, 255)
                 .caption("Жми сюда").align(rt::Align::Center).transparent(true).tabIndex(3);

    // credits is only the starting content: a click types whatever the box holds at that moment.
    t1 = add<rt::TextBox>(960, 240, 2535, 285).text(credits).font(sansSerif).tabIndex(1);
    Комманда1 = add<rt::CommandButton>(3840, 240, 615, 615)
                    .picture(":/frmInf/button.ico").back(rt::orange).toolTip("Нажмите для просмотра").tabIndex(2);
    // Stays off until go1 enables it, then adds a character every 50 ms.
    Timer1 = addTimer(50, false);

    Комманда1->onClick = [this] { Комманда1_Click(); };
    Timer1->onTimer([this] { Timer1_Timer(); });
}

void frmInf::go1(const QString& text)
{
    // Emptying the label resets the progress, so a call during typing starts again from the first
    // character.
    statusbar->caption("");
    FullText = text;
    Timer1->enabled(true);
}

void frmInf::Комманда1_Click() { go1(t1->text()); }

void frmInf::Timer1_Timer()
{
    const qsizetype n = statusbar->caption().size();
    // The tick after the last character stops the timer: "abc" takes three ticks to appear and a
    // fourth to end. An empty text ends on its first tick.
    if (n == FullText.size()) {
        Timer1->enabled(false);
        return;
    }
    statusbar->caption(FullText.left(n + 1));
}
