// Start-up: the frame window, then the events of the windows it opens.
#include "app/frmGames.h"
#include "presentation/flashplayer.h"
#include "runtime/dialogs.h"

#include <QApplication>
#include <X11/Xlib.h>
#include <cstdio>

namespace {

// The windows live on an X11 display. Without one the toolkit would abort with advice to reinstall;
// this says instead, in one line, which display was tried.
bool displayReachable()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return true;   // a platform without a display (the tests' offscreen one)
    const QByteArray name = qgetenv("DISPLAY");
    if (name.isEmpty()) {
        std::fputs("igry: нужен дисплей X11, а переменная DISPLAY не задана\n", stderr);
        return false;
    }
    if (Display* display = XOpenDisplay(name.constData())) {
        XCloseDisplay(display);
        return true;
    }
    std::fprintf(stderr, "igry: нужен дисплей X11, но дисплей \"%s\" (переменная DISPLAY) недоступен\n",
                 name.constData());
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!displayReachable())
        return 1;
    // The movie player's settings must precede the application object.
    presentation::prepareApplication();
    QApplication app(argc, argv);
    rt::setApplicationTitle("Игры");
    rt::Shared<frmGames>().Show();
    return rt::runMainLoop();
}
