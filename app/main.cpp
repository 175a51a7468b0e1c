// Start-up: the frame window, then the events of the windows it opens.
#include "app/frmGames.h"
#include "presentation/flashplayer.h"
#include "runtime/dialogs.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The movie player's settings must precede the application object.
    presentation::prepareApplication();
    QApplication app(argc, argv);
    rt::setApplicationTitle("Игры");
    rt::Shared<frmGames>().Show();
    return rt::runMainLoop();
}
