// Desktop services the program asks of the system: the topmost band, dragging a window,
// other programs' windows by title, keystrokes to the active window, the clipboard, and
// starting a program by its Windows path.
#pragma once
#include <QMargins>
#include <QRect>
#include <QString>
#include <QtGlobal>

class QWidget;

namespace platform {

using WindowId = quint64;  // a top-level window of any program; 0 = none

// What the user may do with a top-level window through the window manager.
struct WindowRules {
    bool movable = true;
    bool inTaskbar = true;
    bool minimizable = true;
    bool maximizable = true;
};

class Desktop {
public:
    virtual ~Desktop() = default;

    // Puts a top-level widget into (true) or out of (false) the topmost band, with its outer
    // frame at the given rectangle (pixels), shows it if hidden, and never activates it.
    virtual void setTopmost(QWidget* window, bool on, QRect outerPixels) = 0;
    virtual bool isTopmost(QWidget* window) = 0;
    // Lets the user drag the window with the mouse button that is down.
    virtual void startSystemMove(QWidget* window) = 0;
    // Before a top-level widget is first shown, its native window created: what the user may
    // do with it, asked of the window manager in every way the desktop knows. Where the desktop
    // has no such rules, nothing happens.
    virtual void setWindowRules(QWidget* window, const WindowRules& rules) { (void)window, (void)rules; }
    // The frame that the window manager puts around a top-level widget that is not shown yet
    // (ask after setWindowRules, which may change it); by default what the toolkit knows.
    virtual QMargins frameExtents(QWidget* window);
    // Shows the widget's own title on the desktop, an empty one included (the toolkit would
    // show the application's name instead).
    virtual void showTitle(QWidget* window) { (void)window; }

    // A top-level window bearing exactly this title; when several do, the most recently mapped.
    virtual WindowId findWindow(const QString& exactTitle) = 0;
    virtual void setWindowTitle(WindowId window, const QString& title) = 0;
    // Makes the window with exactly this title the active one (see findWindow); false if none.
    virtual bool activate(const QString& exactTitle) = 0;
    // Types keystrokes in the classic notation (see keystrokes.h) into the active window.
    virtual void sendKeys(const QString& keystrokes) = 0;

    virtual void clearClipboard() = 0;
    virtual void setClipboardText(const QString& text) = 0;

    // Starts the program at a drive path "C:\..." (see drivePath) on its own, taking nothing of
    // this program with it (see startOnItsOwn), and returns once its window is up; false when
    // it is missing, not executable or does not start.
    virtual bool startProgram(const QString& windowsPath) = 0;
};

// The desktop of this session: the X11 one on the xcb platform, otherwise a local one that
// keeps to the program's own windows and the clipboard.
Desktop& desktop();
// Tests install a fake; nullptr restores the default. The caller keeps ownership.
void setDesktop(Desktop* replacement);

// Maps a drive path "C:\dir\file" to "<programFolder>/drive_c/dir/file"; empty for anything
// that is not such a path or that would leave drive_c.
QString drivePath(const QString& windowsPath, const QString& programFolder);

}  // namespace platform
