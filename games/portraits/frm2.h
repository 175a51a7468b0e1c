// The portrait quiz: a random portrait out of fifteen, the surname typed for it judged exactly,
// the player's name asked for, and the hint window opened from the menu.
#pragma once
#include "runtime/controls.h"
#include "runtime/forms.h"


class frm2 : public rt::Form {
public:
    rt::Ctl<rt::CheckBox> Check1{this};   // "Выбери картинку": the draw
    rt::Ctl<rt::CheckBox> Check2{this};   // "Проверь себя": the check
    rt::Ctl<rt::CheckBox> Check3{this};   // "Регистрация": the player name prompt
    rt::Ctl<rt::TextBox> txtOtv{this};
    rt::Ctl<rt::Label> Label3{this};      // the quotation
    rt::Ctl<rt::Image> Image3{this};
    rt::CtlArray<rt::Shape> Shape1{this};
    rt::CtlArray<rt::Image> img{this};    // the hidden portraits, 1 to 15
    rt::Ctl<rt::Image> Image2{this};
    rt::Ctl<rt::Shape> Shape3{this};
    rt::Ctl<rt::Shape> Shape2{this};
    rt::Ctl<rt::Label> lblRezult{this};   // the verdict
    rt::Ctl<rt::Label> Label2{this};
    rt::Ctl<rt::Label> Label1{this};
    rt::Ctl<rt::Image> imgRnd{this};      // the drawn portrait
    rt::Ctl<rt::Image> Image1{this};
    rt::Ctl<rt::Timer> Timer1{this};
    rt::Ctl<rt::Timer> Timer2{this};
    rt::CtlArray<rt::MenuItem> Проект{this};   // "Справка"

    int16_t PictureIndex = 0;   // the portrait shown, 0 before the first draw
    QString TypedSurname;       // the text box as the last check read it
    QString PlayerName;
    int16_t Verdict = 0;        // the last check: -1 right, 0 wrong

    // The surname of the person in portrait `index`, 1 to 15.
    static QString PortraitAnswers(int16_t index);

protected:
    void design() override;

private:
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void Проект_Click(int16_t Index);
};
