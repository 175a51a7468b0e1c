// The arithmetic game's start dialog: "Старт" asks for the settings, "Выход" ends the program.
// Whenever a start dialog closes, it closes every other window but the first loaded one.
#pragma once
#include "runtime/controls.h"
#include "runtime/forms.h"

class frmMair1 : public rt::Form {
public:
    rt::Ctl<rt::Image> Image1{this};
    rt::Ctl<rt::CommandButton> cmdBuckets{this};
    rt::Ctl<rt::CommandButton> cmdExit{this};

    void Form_Unload(int16_t& cancel) override;

protected:
    void design() override;

private:
    void cmdBuckets_Click();
    void cmdExit_Click();
};
