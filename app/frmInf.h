// The information window: its button types the credits into a label, a character per tick.
#pragma once
#include "runtime/controls.h"
#include "runtime/forms.h"

class frmInf : public rt::Form {
public:
    rt::Ctl<rt::Label> statusbar{this};
    rt::Ctl<rt::TextBox> t1{this};
    rt::Ctl<rt::CommandButton> Комманда1{this};
    rt::Ctl<rt::Label> Label1{this};
    rt::Ctl<rt::Shape> Shape1{this};
    rt::Ctl<rt::Timer> Timer1{this};

    void go1(const QString& text);

    static const QString credits;   // the initial text of t1

protected:
    void design() override;

private:
    void Комманда1_Click();
    void Timer1_Timer();

    QString FullText;
};
