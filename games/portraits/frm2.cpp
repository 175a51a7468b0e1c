#include "games/portraits/frm2.h"

#include "games/portraits/Form1.h"
#include "games/portraits/People.h"
#include "runtime/basic.h"
#include "runtime/canvas.h"
#include "runtime/dialogs.h"

#include <QPainter>

namespace {

const QString quotation = QStringLiteral(
    "«Сила великого народа видна не в том, что он не знает падений, а в том, как он встаёт после них. "
    "Когда рушится привычный порядок и кажется, что всё потеряно, народ собирает свои нравственные силы, "
    "рассеянные по миллионам душ, и сосредоточивает их в одном или в немногих великих людях. "
    "Они-то и выводят народ из смуты и разорения и снова ставят его на прежний исторический путь»."
    "\r\n"
    "Н. Заречинский о России");

// Both verdict texts end in a comma and a space, because the player's name and " !" are appended
// to them.
const QString rightText = QStringLiteral("Верно! Вы умница  и хорошо знаете выдающихся людей , ");
const QString wrongText = QStringLiteral("Не верно! Изучайте историю в лицах, ");
const QString welcomeText = QStringLiteral(
    " ! Мы рады приветствовать Вас  в нашем проекте''. "
    "Приложение представляет собой познавательную игру ''История в лицах''");

// The "icon" mouse pointer: a small square within a square, black lines on white.
QCursor iconPointer()
{
    // The pointer is drawn on a transparent 32 by 32 picture centred on pixel 16, which is also
    // its hot spot.
    QPixmap pic(32, 32);
    pic.fill(Qt::transparent);
    QPainter p(&pic);
    auto square = [&p](int side) {
        // For side 16 the black outline runs from pixel 8 to 23 and the white one around it from 7
        // to 24. The white rim keeps the pointer visible on dark pictures.
        const int at = 16 - side / 2;
        p.setPen(Qt::white);
        p.setBrush(Qt::NoBrush);
        p.drawRect(at - 1, at - 1, side + 1, side + 1);
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRect(at, at, side - 1, side - 1);
    };
    // The larger square comes first, since its white filling would cover the small one.
    square(16);
    square(6);
    return QCursor(pic, 16, 16);
}

}  // namespace

QString frm2::PortraitAnswers(int16_t index) { return person(index).answer; }

void frm2::design()
{
    const rt::Font windowFont{"MS Sans Serif", 8.25, true};
    const rt::Font titleFont{"MS Sans Serif", 9.75, true};
    // Shown without an owner, so "centred on its owner" is centred on the screen.
    win().caption(" История в лицах.")
        .border(rt::Border::FixedSingle)
        .minButton(false)
        .maxButton(false)
        .startUp(rt::StartUp::CenterScreen)
        .clientSize(13500, 8580)
        .back(rt::green)
        .picture(":/common/schoolbag.ico")
        .icon(":/frm2/magnifier.ico")
        .font(windowFont);
    client().setCursor(iconPointer());

    // Windowless items from the back to the front.
    Image1 = add<rt::Image>(4320, 120, 9180, 5895).stretch(true).picture(":/frm2/map.jpg");
    imgRnd = add<rt::Image>(720, 1440, 3615, 4455).stretch(true);
    Label1 = add<rt::Label>(1080, 6960, 2295, 975)
                 .caption("Введите фамилию").transparent(true).align(rt::Align::Center).fore(rt::blue).font(titleFont);
    Label2 = add<rt::Label>(6960, 6960, 1815, 495)
                 .caption("Результат").transparent(true).align(rt::Align::Center).fore(rt::darkBlue).font(titleFont);
    lblRezult = add<rt::Label>(6600, 6240, 2775, 615)
                    .align(rt::Align::Center).back(rt::sysHighlightText).fore(rt::darkBlue);
    Shape2 = add<rt::Shape>(6720, 7320, 2535, 975).kind(rt::ShapeKind::Oval).fill(rt::blue);
    Shape3 = add<rt::Shape>(1080, 7320, 2415, 975).kind(rt::ShapeKind::Oval).fill(rt::orange).border(rt::white);
    Image2 = add<rt::Image>(4320, 6120, 1815, 975).stretch(true).picture(":/frm2/calendar.ico");
    for (int16_t i = 1; i <= PeopleCount; ++i)
        img.set(i, add<rt::Image>(0, 0, 0, 0).picture(person(i).portrait).visible(false));
    Shape1.set(1, add<rt::Shape>(1200, 120, 2535, 975).kind(rt::ShapeKind::RoundedRectangle).fill(rt::blue));
    // Reaches past the right edge of the client area, which cuts it off.
    Image3 = add<rt::Image>(9840, 5760, 3735, 2820).stretch(true).picture(":/frm2/coat_of_arms.jpg");
    Label3 = add<rt::Label>(4320, 120, 7095, 1455).caption(quotation).transparent(true).fore(rt::sysWindowText);

    txtOtv = add<rt::TextBox>(1080, 6240, 2775, 615)
                 .align(rt::Align::Center)
                 .font({"MS Sans Serif", 8.25})
                 .toolTip("Введите фамилию  с заглавной буквы")
                 .tabIndex(0);
    Check1 = add<rt::CheckBox>(1320, 240, 2295, 735)
                 .caption("Выбери картинку").back(rt::lightYellow).fore(rt::blue).tabIndex(1);
    Check2 = add<rt::CheckBox>(7200, 7440, 1575, 735)
                 .caption("Проверь себя").back(rt::blue).fore(rt::white).font({"Century", 9.75, true}).tabIndex(2);
    Check3 = add<rt::CheckBox>(1560, 7440, 1455, 735)
                 .caption("Регистрация").back(rt::orange).fore(rt::white).toolTip("Зарегистрируйтесь в нашем проекте.")
                 .tabIndex(3);
    for (rt::CheckBox* box : {Check1.get(), Check2.get(), Check3.get()})
        box->setCursor(Qt::ArrowCursor);   // the icon pointer is the surface's alone

    Timer1 = addTimer(80, true);
    Timer2 = addTimer(100, false);

    Проект.set(1, menuCommand("Справка"));

    Check1->onClick = [this] { Check1_Click(); };
    Check2->onClick = [this] { Check2_Click(); };
    Check3->onClick = [this] { Check3_Click(); };
    Проект[1]->onClick = [this] { Проект_Click(1); };
}

void frm2::Check1_Click()
{
    // Each of the three handlers goes on only when springBack() returns true; otherwise the click
    // changes nothing.
    if (!Check1->springBack())
        return;
    // The old answer and verdict are cleared first, so that they do not stand beside a new
    // portrait.
    txtOtv->text("");
    lblRezult->caption("");
    rt::randomize();
    // The index is kept for the later check. Draws are independent, so the same portrait may come
    // up twice running.
    PictureIndex = rt::drawFrom1(PeopleCount);
    imgRnd->picture(img[PictureIndex]->pixmap());
}

void frm2::Check2_Click()
{
    if (!Check2->springBack())
        return;
    TypedSurname = txtOtv->text();
    // The comparison is exact, including case: for portrait 1 "Пушкин" is right, while "пушкин" or
    // "А. С. Пушкин" is wrong. Before the first draw the index is 0 and Verdict keeps its initial
    // 0, so the wrong text appears.
    if (PictureIndex >= 1 && PictureIndex <= PeopleCount)
        Verdict = TypedSurname == PortraitAnswers(PictureIndex) ? -1 : 0;
    lblRezult->caption((Verdict ? rightText : wrongText) + PlayerName + " !");
}

void frm2::Check3_Click()
{
    if (!Check3->springBack())
        return;
    // The name is stored in the form, so verdicts given after this prompt contain it; before it
    // they are built with an empty name.
    PlayerName = rt::InputBox("Введите своё имя", "Имя", "");
    rt::MsgBox("Здравствуйте, " + PlayerName + welcomeText, rt::vbOKOnly);
}

void frm2::Проект_Click(int16_t)
{
    Form1& hint = rt::New<Form1>();
    hint.Load();
    hint.Show();
}
