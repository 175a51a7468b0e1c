/*
 * Writes each call into a log as text, then applies it to plain in-memory state that a test can
 * set up beforehand and inspect afterwards. Titles lead to window ids in one shared map: lookups
 * read it, a rename moves an id to its new title, and a successful start adds an entry that later
 * lookups find. Logging comes first, so failed requests are recorded too.
 */
#include "fakedesktop.h"

namespace platform {

void FakeDesktop::setTopmost(QWidget* window, bool on, QRect r)
{
    calls << QStringLiteral("setTopmost(%1, %2, %3, %4, %5)").arg(int(on)).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    if (on)
        topmost.insert(window);
    else
        topmost.remove(window);
}

WindowId FakeDesktop::findWindow(const QString& title)
{
    calls << "findWindow(" + title + ")";
    return windows.value(title);
}

void FakeDesktop::setWindowTitle(WindowId window, const QString& title)
{
    calls << QStringLiteral("setWindowTitle(%1, %2)").arg(window).arg(title);
    // A reverse lookup: an id that no title maps to gives a null string, and the rename then
    // changes nothing.
    const QString old = windows.key(window);
    if (window && !old.isNull()) {
        windows.remove(old);
        windows.insert(title, window);
    }
}

bool FakeDesktop::activate(const QString& title)
{
    calls << "activate(" + title + ")";
    return windows.contains(title);
}

void FakeDesktop::clearClipboard()
{
    calls << "clearClipboard()";
    clipboard.clear();
}

void FakeDesktop::setClipboardText(const QString& text)
{
    calls << "setClipboardText(" + text + ")";
    clipboard = text;
}

bool FakeDesktop::startProgram(const QString& windowsPath)
{
    calls << "startProgram(" + windowsPath + ")";
    // With startedWindow left at 0 a start can succeed without any window appearing.
    if (startSucceeds && startedWindow)
        windows.insert(startedTitle, startedWindow);
    return startSucceeds;
}

}  // namespace platform
