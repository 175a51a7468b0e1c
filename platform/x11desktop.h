// The desktop of an X11 session: other programs' windows through Xlib and the window
// manager's EWMH protocol, keystrokes through libxdo (XTEST).
#pragma once
#include "platform/localdesktop.h"

#include <QByteArray>
#include <QList>

struct xdo;

namespace platform {

class X11Desktop : public LocalDesktop {
public:
    // programFolder holds drive_c; by default the folder of the program file.
    explicit X11Desktop(const QString& programFolder = {});
    ~X11Desktop() override;
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    // As the window manager has it (_NET_WM_STATE).
    bool isTopmost(QWidget* window) override;
    // _NET_WM_STATE_SKIP_TASKBAR, the Motif hints' functions and decorations, and where the
    // window manager reads nothing else for it (openbox), the window type for minimizing:
    // merged into what the toolkit has set on the not yet mapped window.
    void setWindowRules(QWidget* window, const WindowRules& rules) override;
    // Asked of the window manager (_NET_REQUEST_FRAME_EXTENTS) where it answers that.
    QMargins frameExtents(QWidget* window) override;
    void showTitle(QWidget* window) override;
    WindowId findWindow(const QString& exactTitle) override;
    void setWindowTitle(WindowId window, const QString& title) override;
    bool activate(const QString& exactTitle) override;
    void sendKeys(const QString& keystrokes) override;
    bool startProgram(const QString& windowsPath) override;

    // The top-level client windows, oldest mapping first.
    QList<WindowId> clientWindows();
    QString windowTitle(WindowId window);
    // Where the window's outer frame stands on the screen, as the X server has it.
    QRect frameGeometry(WindowId window);
    WindowId activeWindow();
    qint64 processOf(WindowId window);

private:
    unsigned long atom(const char* name);
    // A property of the given type (or any type, 0); null when the window has none such.
    QByteArray property(WindowId window, const char* name, unsigned long type);
    QList<WindowId> longs(WindowId window, const char* name, unsigned long type);
    bool hasMappedWindow(qint64 pid);
    // Lets the X server carry out what the toolkit has asked on its own connection so far, so
    // that what follows here about the toolkit's windows comes after it.
    void syncToolkit();
    QString windowManagerName();
    bool windowManagerSupports(const char* atomName);

    QString programFolder_;
    xdo* xdo_ = nullptr;
};

}  // namespace platform
