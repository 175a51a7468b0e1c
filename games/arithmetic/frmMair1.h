// Placeholder until the window is built.
#pragma once
#include "runtime/forms.h"

class frmMair1 : public rt::Form {
protected:
    void design() override;
};
