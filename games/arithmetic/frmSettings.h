// The settings dialog: the operation and the speed level of the next game.
#pragma once
#include "runtime/controls.h"
#include "runtime/forms.h"

#include <array>

// Holds the dialog's controls and ties the five option buttons to the operation numbers. The same
// button list serves to build the buttons and to read the choice, so both go by one order.
class frmSettings : public rt::Form {
public:
    rt::Ctl<rt::Shape> Shape1{this};
    rt::Ctl<rt::Shape> Shape2{this};
    rt::Ctl<rt::Label> Label1{this};
    rt::Ctl<rt::Label> Label2{this};
    rt::Ctl<rt::Label> Label3{this};
    rt::Ctl<rt::Label> Label4{this};
    rt::Ctl<rt::Label> lblSpeed{this};
    rt::Ctl<rt::OptionButton> Option1{this};
    rt::Ctl<rt::OptionButton> Option2{this};
    rt::Ctl<rt::OptionButton> Option3{this};
    rt::Ctl<rt::OptionButton> Option4{this};
    rt::Ctl<rt::OptionButton> Option5{this};
    rt::Ctl<rt::HScrollBar> HScroll1{this};
    rt::Ctl<rt::CommandButton> cmdOK{this};

    void Form_Load() override;

protected:
    void design() override;

private:
    // Points at the members themselves, so that design() can fill them through the list.
    // Reordering it changes which number a button stands for.
    std::array<rt::Ctl<rt::OptionButton>*, 5> options() { return {&Option1, &Option2, &Option3, &Option4, &Option5}; }
    void showSpeed();
    void cmdOK_Click();
};
