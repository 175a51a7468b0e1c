#include "games/arithmetic/frmMair1.h"

#include "games/arithmetic/Module4.h"
#include "games/arithmetic/frmGame1.h"
#include "games/arithmetic/frmSettings.h"

void frmMair1::design()
{
    win().caption("Математика - это просто !")
        .border(rt::Border::FixedDialog)
        .minButton(false)
        .maxButton(false)
        .movable(false)
        .showInTaskbar(false)
        .startUp(rt::StartUp::CenterScreen)
        .clientSize(4695, 4350)
        .back(rt::green)
        .icon(":/app/app.ico");

    Image1 = add<rt::Image>(0, 120, 3105, 4275).stretch(true).picture(":/frmMair1/arithmetic.jpg");
    cmdBuckets = add<rt::CommandButton>(3240, 120, 1332, 735)
                     .caption("Старт").back(rt::orange).picture(":/frmMair1/play.ico").isDefault(true).tabIndex(0);
    cmdExit = add<rt::CommandButton>(3240, 3360, 1335, 855)
                  .caption("Выход").back(rt::orange).picture(":/frmMair1/stop.ico").isCancel(true).tabIndex(1);

    cmdBuckets->onClick = [this] { cmdBuckets_Click(); };
    cmdExit->onClick = [this] { cmdExit_Click(); };
}

// Pressed on the shared dialog, this closes it (and its sweep runs) before the settings open; on
// a dialog that the menu opened nothing closes, and it waits disabled behind the game.
void frmMair1::cmdBuckets_Click()
{
    rt::Shared<frmMair1>().Unload();
    Module4::ShowSettings();
}

void frmMair1::cmdExit_Click()
{
    rt::Shared<frmMair1>().Unload();
    rt::Shared<frmGame1>().Unload();
    rt::Shared<frmSettings>().Unload();
    rt::End();
}

// The window sweep: closes every loaded window but the first. The count is taken once and the
// list is read afresh at every step. Closing another start dialog runs its own sweep, which may
// shorten the list below the position this one has come to: such a position is skipped.
void frmMair1::Form_Unload(int16_t&)
{
    const int16_t n = rt::formsCount();
    for (int16_t i = n - 1; i >= 1; --i) {
        if (rt::Form* f = rt::formsItem(i))
            f->Unload();
    }
}
