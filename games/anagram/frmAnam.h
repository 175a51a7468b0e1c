// Placeholder until the window is built.
#pragma once
#include "runtime/forms.h"

class frmAnam : public rt::Form {
protected:
    void design() override;
};
