#include "games/arithmetic/frmSettings.h"

#include "games/arithmetic/Module4.h"
#include "games/arithmetic/frmGame1.h"
#include "runtime/basic.h"

void frmSettings::design()
{
    const rt::Font bold975{"MS Sans Serif", 9.75, true};
    win().caption("Выбери действие")
        .border(rt::Border::FixedDialog)
        .minButton(false)
        .maxButton(false)
        .showInTaskbar(false)
        .startUp(rt::StartUp::CenterScreen)
        .clientSize(5985, 3225)
        .back(rt::green)
        .icon(":/app/app.ico");

    // The two orange frames lie behind the labels that head them.
    Shape1 = add<rt::Shape>(135, 240, 2280, 2895).border(rt::orange, rt::LineStyle::Solid, 2);
    Shape2 = add<rt::Shape>(2595, 255, 3255, 1170).border(rt::orange, rt::LineStyle::Solid, 2);
    auto label = [&](double left, double top, double width, double height, const QString& caption,
                     const rt::Font& font) -> rt::Label& {
        return add<rt::Label>(left, top, width, height).fore(rt::blue).font(font).caption(caption).autoSize(true);
    };
    Label1 = label(240, 120, 2055, 315, "Действия над числами", {"MS Sans Serif", 8.25, true});
    Label2 = label(2808, 720, 612, 240, "Медл", bold975);
    Label3 = label(5196, 720, 576, 240, "Быст", bold975);
    Label4 = label(3900, 120, 1068, 240, "Скорость", bold975);
    lblSpeed = label(4200, 1035, 135, 240, "5", bold975);

    const QString operations[] = {"Сложение", "Вычитание", "Умножение", "Деление", "Все"};
    for (int k = 0; k < 5; ++k) {
        *options()[k] = add<rt::OptionButton>(375, 480 + 480 * k, 1800, 495)
                          .caption(operations[k]).back(rt::sysWindowBackground).fore(rt::blue).font(bold975).tabIndex(k);
    }
    HScroll1 = add<rt::HScrollBar>(3420, 645, 1695, 375).range(1, 5).value(3).changes(1, 1).tabIndex(5);
    cmdOK = add<rt::CommandButton>(3660, 1665, 1215, 495)
                .caption("&OK").back(rt::lightOrange).font(bold975).isDefault(true).tabIndex(11);

    HScroll1->onChange = [this] { showSpeed(); };
    HScroll1->onScroll = [this] { showSpeed(); };
    cmdOK->onClick = [this] { cmdOK_Click(); };
}

// The label is designed with "5" while the bar starts at 3, so the two are matched before the bar
// first moves.
void frmSettings::Form_Load() { showSpeed(); }

// The bar's value, also while its thumb is dragged.
void frmSettings::showSpeed() { lblSpeed->caption(rt::cstr(HScroll1->value())); }

void frmSettings::cmdOK_Click()
{
    for (int16_t k = 1; k <= 5; ++k) {
        if ((*options()[k - 1])->value())
            Module4::Action = k;
    }
    for (int16_t k = 1; k <= 5; ++k) {
        if (HScroll1->value() == k)
            Module4::Speed = k;
    }
    rt::Shared<frmSettings>().Unload();
    rt::Shared<frmGame1>().HandOverModal();
}
