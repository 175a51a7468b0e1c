// The top-level window of a form: its design (border, buttons, caption, start-up place, size,
// back colour, picture, icon, font), what the window manager is told of it, its outer geometry,
// and the Enter and Escape keys. Its client area holds the controls and the canvas.
#pragma once
#include "runtime/canvas.h"
#include "runtime/units.h"

#include <QMainWindow>
#include <QPixmap>
#include <cstdint>
#include <memory>

class QMdiArea;

namespace platform {
struct WindowRules;
}

namespace rt {

class FormWindow;

enum class Border { None, FixedSingle, Sizable, FixedDialog, FixedToolWindow };
enum class StartUp { Manual, CenterOwner, CenterScreen, WindowsDefault };

// Keyboard shift mask of KeyDown.
inline constexpr int16_t ShiftMask = 1, CtrlMask = 2, AltMask = 4;

// What a window asks of the form that it shows: its events, and whether it is still that
// form's window (a closed window may still be handling an event).
class WindowOwner {
public:
    virtual bool ownsWindow(const FormWindow* w) const = 0;
    virtual void windowClosing() = 0;   // the close box, or the window manager's close
    virtual void windowResized() = 0;
    virtual void windowPainted() = 0;
    virtual void windowKeyDown(int16_t& keyCode, int16_t shift) = 0;

protected:
    ~WindowOwner() = default;
};

// The client area of a form: its back colour, its background picture, the canvas and the controls.
class ClientArea : public QWidget {
public:
    ClientArea(QWidget* parent, WindowOwner& owner);
    void back(Colour c);
    Colour back() const { return back_; }
    void picture(const QPixmap& pic, bool centred);
    Canvas& canvas();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    WindowOwner& owner_;
    Colour back_ = sysButtonFace;
    QPixmap picture_;
    bool centred_ = false;
    std::unique_ptr<Canvas> canvas_;
};

// The form's top-level window; its design is set by these calls in design().
class FormWindow : public QMainWindow {
public:
    explicit FormWindow(WindowOwner& owner);

    FormWindow& caption(const QString& text);
    FormWindow& border(Border b);
    FormWindow& controlBox(bool on);
    FormWindow& minButton(bool on);
    FormWindow& maxButton(bool on);
    FormWindow& movable(bool on);
    FormWindow& showInTaskbar(bool on);
    FormWindow& startUp(StartUp how, double left = 0, double top = 0);
    // The client area's size in twips when the window opens; a sizable border lets the user
    // change it both ways.
    FormWindow& clientSize(double width, double height);
    FormWindow& back(Colour c);
    // The background picture: at the client area's top-left corner (an icon at 32 x 32),
    // or centred at its own size.
    FormWindow& picture(const QString& path, bool centred = false);
    FormWindow& icon(const QString& path);
    FormWindow& font(const Font& f);
    FormWindow& keyPreview(bool on);
    FormWindow& frame();   // a frame window that can contain other windows

    ClientArea& client() const { return *client_; }
    QString caption() const { return windowTitle(); }
    // The outer frame, title bar and borders included, in twips of the screen.
    QRectF outer() const;
    // Moves and sizes the window by its outer frame, in twips, in one step.
    void moveOuter(double left, double top, double width, double height);
    bool keyPreview() const { return keyPreview_; }
    StartUp startUp() const { return startUp_; }
    QMdiArea* mdiArea() const { return mdi_; }

    // Called by its form once the design is built: the window stands at its start-up place
    // and size, with the flags that its design asks for.
    void place();
    // Called by its form: shows the window (modal: every other window is unusable until it
    // closes); the first time, centred as its design asks and with the focus on its first control.
    void present(bool modal);

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void applyFlags();
    bool hasMinButton() const;
    bool hasMaxButton() const;
    platform::WindowRules rules() const;
    // A window with a border but neither caption nor control box has no title bar.
    bool titleless() const;
    void applyTitleBar();
    QMargins frameMargins() const;   // the window manager's frame around the window
    // Where the window stands with its outer frame, the given frame around it, centred on the
    // screen; centre() puts it there.
    QRect centred(const QMargins& frame) const;
    void centre(const QMargins& frame);
    void keyDown(QKeyEvent* e, bool& consumed);

    WindowOwner& owner_;
    ClientArea* client_;
    QMdiArea* mdi_ = nullptr;
    Border border_ = Border::Sizable;
    bool controlBox_ = true, minButton_ = true, maxButton_ = true;
    bool movable_ = true, taskbar_ = true, keyPreview_ = false;
    StartUp startUp_ = StartUp::WindowsDefault;
    double left_ = 0, top_ = 0;
    QSize designSize_;
    bool placed_ = false;
    // Centred with a frame that the window manager may still change when it decorates the window.
    bool centring_ = false;
    QMargins centredWith_;
};

// Paints a back colour with a picture at the top-left (or centred) — shared by client areas
// and the frame's area for contained windows.
void paintBackground(QPainter& p, const QRect& area, Colour back, const QPixmap& picture, bool centred);


namespace detail {
// For a window that offers no minimizing, on its window-state change: when the window manager
// has minimized it all the same, the window shows itself again at once.
void comeBackWhenMinimized(QWidget& window, const QEvent& stateChange);
}  // namespace detail

}  // namespace rt
