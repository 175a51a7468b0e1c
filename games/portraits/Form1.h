// The quiz's hint window: the fifteen people by initials and surname, in three columns.
#pragma once
#include "runtime/controls.h"
#include "runtime/forms.h"

class Form1 : public rt::Form {
public:
    rt::Ctl<rt::Label> Label1{this};        // the heading
    rt::CtlArray<rt::Label> Label2{this};   // name lines, 0 to 13
    rt::Ctl<rt::Label> Label3{this};        // the name line second from the top of the first column
    rt::Ctl<rt::Image> Image1{this};

protected:
    void design() override;
};
