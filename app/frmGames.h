// The start-up frame window with the game menu.
#pragma once
#include "runtime/controls.h"
#include "runtime/forms.h"

// The handles are filled in design(), which must create each item before attaching its handler.
class frmGames : public rt::Form {
public:
    rt::Ctl<rt::Menu> mnuGames{this};
    rt::Ctl<rt::MenuItem> itmт{this};
    rt::Ctl<rt::MenuItem> itmФлаги{this};
    rt::Ctl<rt::MenuItem> itmMair1{this};
    rt::Ctl<rt::MenuItem> itmMain{this};
    rt::Ctl<rt::MenuItem> itmInf{this};
    rt::Ctl<rt::Menu> mnuWindow{this};
    rt::Ctl<rt::MenuItem> itmCascade{this};
    rt::Ctl<rt::MenuItem> itmHorizontal{this};
    // Stands on the menu bar itself as a command without entries of its own.
    rt::Ctl<rt::MenuItem> mnuExit{this};

protected:
    void design() override;
};
