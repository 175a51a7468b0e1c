#include "games/arithmetic/frmGame1.h"

#include "games/arithmetic/Module4.h"
#include "games/arithmetic/frmMair1.h"
#include "runtime/basic.h"
#include "runtime/canvas.h"
#include "runtime/dialogs.h"

namespace {

// How each operation draws its operands: both from 1 to `largest`, again until they are valid.
struct Operation {
    const char* sign;
    int16_t largest;
    bool (*valid)(int a, int b);
    int (*answer)(int a, int b);
};
constexpr Operation operations[] = {
    {"+", 14, [](int a, int b) { return a != b; }, [](int a, int b) { return a + b; }},
    {"-", 14, [](int a, int b) { return a > b; }, [](int a, int b) { return a - b; }},
    {"x", 14, [](int a, int b) { return a != b; }, [](int a, int b) { return a * b; }},
    {":", 49, [](int a, int b) { return a != b && a % b == 0; }, [](int a, int b) { return a / b; }},
};

}  // namespace

const QString frmGame1::welcome = QStringLiteral(
    " ! Мы рады Вам. Приложение представляет собой математическую игру  ''Математика  - это просто !\"");

void frmGame1::design()
{
    win().caption("Математика -царица наук !")
        .border(rt::Border::Sizable)
        .startUp(rt::StartUp::CenterScreen)
        .clientSize(8985, 6120)
        .icon(":/app/app.ico")
        .font({"MS Sans Serif", 12, true})
        .keyPreview(true);

    // The four frames stand over the buckets, each with a schoolbag and a signature.
    rt::Ctl<rt::Image>* images[] = {&Image1, &Image2, &Image3, &Image4};
    for (int k = 0; k < 4; ++k) {
        rt::Frame& frame = add<rt::Frame>(240 + 2160 * k, 720, 1935, 1215)
                               .caption("Лови пример").back(rt::green).fore(rt::sysHighlightText);
        Frame1.set(k, frame);
        *images[k] = add<rt::Image>(1320, 600, k == 1 ? 585 : 600, 600, &frame)
                         .stretch(true).picture(":/common/schoolbag.ico");
    }
    Label1 = add<rt::Label>(360, 360, 1095, 255, Frame1[0]).caption("от Тёма").back(rt::green).fore(rt::sysWindowBackground);
    Label2.set(0, add<rt::Label>(360, 360, 1335, 375, Frame1[1])
                      .caption("от Даша").transparent(true).fore(rt::sysHighlightText));
    Label3 = add<rt::Label>(360, 360, 1215, 255, Frame1[2]).caption("от Паша").back(rt::green).fore(rt::sysWindowBackground);
    Label4 = add<rt::Label>(360, 360, 1335, 255, Frame1[3]).caption("от Нас").back(rt::green).fore(rt::sysWindowBackground);

    Check1 = add<rt::CheckBox>(360, 0, 1695, 735)
                 .picture(":/frmGame1/eyes.ico")
                 .back(rt::orange)
                 .fore(rt::blue)
                 .toolTip("Кликни меня, я не кусаюсь!")
                 .font({"Segoe Print", 14.25, true})
                 .tabIndex(0);
    Timer1 = addTimer(100, true);

    Check1->onClick = [this] { Check1_Click(); };
    Timer1->onTimer([this] { Timer1_Timer(); });
}

void frmGame1::Form_Load()
{
    InFlight = 0;
    Row = 3;
    for (int k = 1; k <= 4; ++k) {
        LandingRow[k] = 20;
        LandedCount[k] = 0;
    }

    // 300 ms at speed 1 down to 100 ms at speed 5; any other value keeps the design's 100 ms.
    if (Module4::Speed >= 1 && Module4::Speed <= 5)
        Timer1->interval(350 - 50 * Module4::Speed);

    ClrWhite = rt::white;
    ClrBlack = rt::black;
    ClrRed = rt::red;
    ClrGreen = rt::green;
    ClrBlue = rt::blue;
    ClrYellow = rt::yellow;

    rt::Canvas& c = canvas();
    c.userScale(9.899998f, 9.415384f);
    c.drawWidth(4);
    c.foreColor(ClrGreen);
    c.backColor(ClrBlack);
    c.fillColor(ClrGreen);
    c.fillStyle(rt::FillStyle::Transparent);

    // The buckets: a U, 200 units wide and 145 deep, under each column.
    for (int x0 : {20, 240, 460, 680}) {
        c.line(x0, 500, x0, 645);
        c.line(x0, 645, x0 + 200, 645);
        c.line(x0 + 200, 645, x0 + 200, 500);
    }

    c.foreColor(ClrYellow);
    c.pset(375, 5, ClrBlack);
    c.print({"Счет : ", double(Score)});
    c.foreColor(ClrBlue);
    c.line(0, 42, 900, 42);
    c.foreColor(ClrWhite);
}

// ---- the fall step

void frmGame1::Timer1_Timer()
{
    if (InFlight == 0 && !newExample())
        return;
    drawExample();
}

int frmGame1::landedInAll() const { return LandedCount[1] + LandedCount[2] + LandedCount[3] + LandedCount[4]; }

bool frmGame1::newExample()
{
    // A full bucket is never chosen: its column is drawn again, after a new game-over test.
    do {
        if (landedInAll() == 16) {
            gameOver();
            return false;
        }
        chooseOperation();
        Column = rt::draw0(4);
        while (landedInAll() < 12 && Column == PrevColumn)
            Column = rt::draw0(4);
    } while (LandedCount[Column + 1] == 4);
    PrevColumn = Column;
    drawOperands();
    InFlight = 1;
    return true;
}

// Before the first choice of the run (Action 0) CurrentOp stays as it is, 0, so the example is
// the window's first one: 0, no sign, 0, answer 0.
void frmGame1::chooseOperation()
{
    if (Module4::Action >= 1 && Module4::Action <= 4) {
        CurrentOp = Module4::Action;
    } else if (Module4::Action == 5) {
        rt::randomize();
        CurrentOp = rt::drawFrom1(4);
    }
}

// A pair is drawn whole until it is valid; an unknown operation keeps the previous example.
void frmGame1::drawOperands()
{
    if (CurrentOp < 1 || CurrentOp > 4)
        return;
    const Operation& op = operations[CurrentOp - 1];
    OpSign = op.sign;
    do {
        OperandA = rt::drawFrom1(op.largest);
        OperandB = rt::drawFrom1(op.largest);
    } while (!op.valid(OperandA, OperandB));
    Answer = int16_t(op.answer(OperandA, OperandB));
}

// The box of the example's cell in the current row: 170 units wide in column 0, then 165, 160
// and 155.
void frmGame1::placeBox()
{
    BoxLeft = int16_t(Column * 220 + 35);
    BoxRight = int16_t(Column * 215 + 205);
    BoxTop = int16_t((Row - 1) * 30);
    BoxBottom = int16_t(Row * 30);
}

// A green cell over the previous drawing, then the example one row lower: white while it falls,
// red with its answer on its landing row.
void frmGame1::drawExample()
{
    rt::Canvas& c = canvas();
    c.foreColor(ClrBlack);
    c.fillStyle(rt::FillStyle::Solid);
    placeBox();
    c.box(BoxLeft, BoxTop, BoxRight, BoxBottom);
    c.foreColor(ClrWhite);
    c.fillStyle(rt::FillStyle::Transparent);
    int16_t& landing = LandingRow[Column + 1];
    c.pset(BoxLeft, BoxBottom, ClrBlack);
    if (Row < landing) {
        c.print({double(OperandA), OpSign, double(OperandB), "="});
    } else {
        c.foreColor(ClrRed);
        c.print({double(OperandA), OpSign, double(OperandB), "=", double(Answer)});
        c.foreColor(ClrWhite);
    }
    ++Row;
    if (Row > landing) {
        Row = 3;
        InFlight = 0;
        --landing;
        ++LandedCount[Column + 1];
        TypedText = "";
    }
}

void frmGame1::gameOver()
{
    Timer1->enabled(false);
    rt::MsgBox("Игра окончена , \r\n" + PlayerName + " .   Ваш Счет : " + rt::str(Score), rt::vbOKOnly);
    rt::MsgBox("Спасибо ,  " + PlayerName + " ,  успехов Вам ! ", rt::vbOKOnly);
    rt::Shared<frmGame1>().Unload();
    rt::Shared<frmMair1>().HandOverModal();
}

// ---- the answer

void frmGame1::Form_KeyDown(int16_t& KeyCode, int16_t)
{
    if (KeyCode == 27) {
        rt::Shared<frmGame1>().Unload();
        rt::Shared<frmMair1>().HandOverModal();
        return;
    }
    TypedText += rt::chrAnsi(KeyCode);
    if (rt::val(TypedText) == Answer)
        hit();
}

// The example disappears under one more green cell, and the score line is written anew.
void frmGame1::hit()
{
    Score += 50;
    InFlight = 0;
    rt::Canvas& c = canvas();
    c.foreColor(ClrBlack);
    c.fillStyle(rt::FillStyle::Solid);
    placeBox();
    c.box(BoxLeft, BoxTop, BoxRight, BoxBottom);
    c.box(375, 5, 700, 35);
    c.fillStyle(rt::FillStyle::Transparent);
    c.pset(375, 5, ClrBlack);
    c.foreColor(ClrYellow);
    c.print({" Счет: ", double(Score)});
    c.foreColor(ClrWhite);
    Row = 3;
    TypedText = "";
}

// The player name prompt. Setting Check1 back raises this once more, which then does nothing.
// The window may close (game over) while a box of it is open: nothing of the window is touched
// after the boxes.
void frmGame1::Check1_Click()
{
    if (!Check1->springBack())
        return;
    PlayerName = rt::InputBox("Введите своё имя", "Имя");
    rt::MsgBox("Здравствуйте, " + PlayerName + welcome, rt::vbOKOnly);
}
