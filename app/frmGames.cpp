/*
 * Builds the program's frame window and its menu, from which the games and the other windows are
 * opened. design() creates the menu entries first and attaches their click handlers afterwards,
 * through the pointers it has just stored. The game and information entries share openNew, while
 * the window entries call the frame's own arrange().
 */
#include "app/frmGames.h"

#include "app/frmInf.h"
#include "games/anagram/frmAnam.h"
#include "games/arithmetic/frmMair1.h"
#include "games/portraits/frm2.h"
#include "presentation/frmMain.h"

namespace {

// Every choice opens one more independent window; the frame keeps no reference to it.
template <class T>
void openNew()
{
    T& f = rt::New<T>();
    f.Load();
    f.Show();
}

}  // namespace

void frmGames::design()
{
    win().caption("Что наша жизнь  - игра!")
        .border(rt::Border::Sizable)
        .startUp(rt::StartUp::CenterScreen)
        .clientSize(10470, 6765)
        .back(rt::green)
        .frame()
        .picture(":/frmGames/background.jpg", true)
        .icon(":/frmGames/frame.ico");

    mnuGames = menu("Выбор игры");
    itmт = mnuGames->item("Aнаграмма");
    itmФлаги = mnuGames->item("История в лицах");
    itmMair1 = mnuGames->item("Математика - это просто!");
    itmMain = mnuGames->item(" Резюме");
    itmInf = mnuGames->item("Информация");
    mnuWindow = menu("Окно");
    itmCascade = mnuWindow->item("Каскад");
    itmHorizontal = mnuWindow->item("Сверху вниз");
    mnuExit = menuCommand("Выход");

    // openNew is instantiated once per window class, and a click calls rt::New again, so choosing
    // the same entry twice leaves two separate windows.
    itmт->onClick = openNew<frmAnam>;
    itmФлаги->onClick = openNew<frm2>;
    itmMair1->onClick = openNew<frmMair1>;
    itmMain->onClick = openNew<frmMain>;
    itmInf->onClick = openNew<frmInf>;
    itmCascade->onClick = [this] { arrange(0); };
    itmHorizontal->onClick = [this] { arrange(1); };
    // Ends the whole program, not just this frame.
    mnuExit->onClick = rt::End;
}
