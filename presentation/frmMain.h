// Placeholder until the window is built.
#pragma once
#include "runtime/forms.h"

class frmMain : public rt::Form {
protected:
    void design() override;
};
