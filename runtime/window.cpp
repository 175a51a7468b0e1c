#include "runtime/window.h"

#include "platform/desktop.h"
#include "runtime/controls.h"
#include "runtime/keys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QMdiArea>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <qdrawutil.h>

namespace rt {

namespace {

// The thin fixed border, in pixels, that a window without a title bar draws itself.
constexpr int ownBorder = 3;

// The frame's area for contained windows: the back colour with the picture centred.
class FrameArea : public QMdiArea {
public:
    FrameArea(QWidget* parent, ClientArea& client) : QMdiArea(parent), client_(client) {}
    QPixmap picture;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(viewport());
        paintBackground(p, viewport()->rect(), client_.back(), picture, true);
    }

private:
    ClientArea& client_;
};

}  // namespace

namespace detail {
// The program itself may minimize such a window; only a minimizing by the window system counts.
void comeBackWhenMinimized(QWidget& window, const QEvent& stateChange)
{
    if (!stateChange.spontaneous() || !window.isMinimized())
        return;
    QTimer::singleShot(0, &window, [&window] {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.show();
        window.raise();
        window.activateWindow();
    });
}
}  // namespace detail

// ---- ClientArea

void paintBackground(QPainter& p, const QRect& area, Colour back, const QPixmap& picture, bool centred)
{
    p.fillRect(area, colour(back));
    if (picture.isNull())
        return;
    const QPoint at = centred ? QPoint((area.width() - picture.width()) / 2, (area.height() - picture.height()) / 2)
                              : QPoint(0, 0);
    p.drawPixmap(at, picture);
}

ClientArea::ClientArea(QWidget* parent, WindowOwner& owner) : QWidget(parent), owner_(owner) {}

void ClientArea::back(Colour c)
{
    back_ = c;
    if (canvas_)
        canvas_->backColor(c);
    update();
}

void ClientArea::picture(const QPixmap& pic, bool centred)
{
    picture_ = pic;
    centred_ = centred;
    update();
}

Canvas& ClientArea::canvas()
{
    if (!canvas_) {
        canvas_ = std::make_unique<Canvas>(*this);
        canvas_->backColor(back_);
    }
    return *canvas_;
}

void ClientArea::paintEvent(QPaintEvent* e)
{
    {
        QPainter p(this);
        p.setClipRegion(e->region());
        if (canvas_)
            p.drawImage(0, 0, canvas_->image());
        else
            paintBackground(p, rect(), back_, picture_, centred_);
    }
    owner_.windowPainted();
}

void ClientArea::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (canvas_)
        canvas_->resize(size());
}


// ---- FormWindow

FormWindow::FormWindow(WindowOwner& owner) : owner_(owner), client_(new ClientArea(this, owner))
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setCentralWidget(client_);
    client_->setAutoFillBackground(false);
}

FormWindow& FormWindow::caption(const QString& text)
{
    setWindowTitle(text);
    if (placed_)
        applyTitleBar();
    if (text.isEmpty() && internalWinId())
        platform::desktop().showTitle(this);
    return *this;
}
FormWindow& FormWindow::border(Border b) { border_ = b; return *this; }
FormWindow& FormWindow::controlBox(bool on) { controlBox_ = on; return *this; }
FormWindow& FormWindow::minButton(bool on) { minButton_ = on; return *this; }
FormWindow& FormWindow::maxButton(bool on) { maxButton_ = on; return *this; }
FormWindow& FormWindow::movable(bool on) { movable_ = on; return *this; }
FormWindow& FormWindow::showInTaskbar(bool on) { taskbar_ = on; return *this; }
FormWindow& FormWindow::keyPreview(bool on) { keyPreview_ = on; return *this; }

FormWindow& FormWindow::startUp(StartUp how, double left, double top)
{
    startUp_ = how;
    left_ = left;
    top_ = top;
    return *this;
}

FormWindow& FormWindow::clientSize(double width, double height)
{
    designSize_ = QSize(pxX(width), pxY(height));
    client_->resize(designSize_);
    return *this;
}

FormWindow& FormWindow::back(Colour c)
{
    client_->back(c);
    return *this;
}

FormWindow& FormWindow::picture(const QString& path, bool centred)
{
    const QPixmap pic = loadPicture(path);
    client_->picture(pic, centred);
    if (auto* area = dynamic_cast<FrameArea*>(mdi_))
        area->picture = pic;
    return *this;
}

FormWindow& FormWindow::icon(const QString& path)
{
    // An icon file holds many images: read each one once.
    static QHash<QString, QIcon> icons;
    auto it = icons.find(path);
    if (it == icons.end())
        it = icons.insert(path, QIcon(path));
    setWindowIcon(*it);
    return *this;
}

FormWindow& FormWindow::font(const Font& f)
{
    client_->setFont(qfont(f));
    return *this;
}

FormWindow& FormWindow::frame()
{
    auto* area = new FrameArea(client_, *client_);
    auto* layout = new QVBoxLayout(client_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    mdi_ = area;
    return *this;
}

void FormWindow::applyFlags()
{
    Qt::WindowFlags f = Qt::Window;
    switch (border_) {
    case Border::None: f |= Qt::FramelessWindowHint; break;
    case Border::FixedDialog: f = Qt::Dialog; break;
    case Border::FixedToolWindow: f = Qt::Tool; break;
    default: break;
    }
    if (border_ != Border::None) {
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (controlBox_)
            f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        f.setFlag(Qt::WindowMinimizeButtonHint, hasMinButton());
        f.setFlag(Qt::WindowMaximizeButtonHint, hasMaxButton());
    }
    setWindowFlags(f);
    applyTitleBar();
}

// Dialog and tool window borders have neither button.
bool FormWindow::hasMinButton() const
{
    return controlBox_ && minButton_ && (border_ == Border::FixedSingle || border_ == Border::Sizable);
}

bool FormWindow::hasMaxButton() const
{
    return controlBox_ && maxButton_ && (border_ == Border::FixedSingle || border_ == Border::Sizable);
}

platform::WindowRules FormWindow::rules() const
{
    // A window without a control box is minimized by the program alone (the movie window on its
    // movie's command); the window manager is to let it.
    return {.movable = movable_, .inTaskbar = taskbar_, .minimizable = hasMinButton() || !controlBox_,
            .maximizable = hasMaxButton() || !controlBox_};
}

bool FormWindow::titleless() const
{
    return border_ != Border::None && !controlBox_ && windowTitle().isEmpty();
}

// Without a title bar the window manager leaves the window undecorated, and a window with a
// border draws a thin one of its own. A caption given later brings the title bar back.
void FormWindow::applyTitleBar()
{
    Qt::WindowFlags f = windowFlags();
    f.setFlag(Qt::FramelessWindowHint, border_ == Border::None || titleless());
    if (f != windowFlags()) {
        // setWindowFlags would hide a shown window: its native window takes the flags as it is.
        overrideWindowFlags(f);
        if (QWindow* h = windowHandle())
            h->setFlags(f);
    }
    const int own = titleless() ? ownBorder : 0;
    setContentsMargins(own, own, own, own);
    update();
}

QMargins FormWindow::frameMargins() const
{
    // An undecorated window has no frame, whatever the window manager last reported.
    const QWindow* h = windowHandle();
    return h && !windowFlags().testFlag(Qt::FramelessWindowHint) ? h->frameMargins() : QMargins();
}

QRectF FormWindow::outer() const
{
    const QRect r = geometry().marginsAdded(frameMargins());
    const double x = twipsPerPixelX(), y = twipsPerPixelY();
    return {r.x() * x, r.y() * y, r.width() * x, r.height() * y};
}

QRect FormWindow::centred(const QMargins& frame) const
{
    QRect outer(QPoint(), size().grownBy(frame));
    outer.moveCenter(QGuiApplication::primaryScreen()->geometry().center());
    return outer.marginsRemoved(frame);
}

void FormWindow::centre(const QMargins& frame)
{
    setGeometry(centred(frame));
    centring_ = true;
    centredWith_ = frame;
}

void FormWindow::place()
{
    FormWindow& w = *this;
    w.placed_ = true;
    w.applyFlags();
    const int menuHeight = w.menuBar()->actions().isEmpty() ? 0 : w.menuBar()->sizeHint().height();
    if (menuHeight == 0)
        w.menuBar()->hide();
    const QMargins own = w.contentsMargins();
    const QSize outer = w.designSize_ + QSize(own.left() + own.right(), menuHeight + own.top() + own.bottom());
    if (w.border_ == Border::Sizable)
        w.resize(outer);
    else
        w.setFixedSize(outer);
    switch (w.startUp_) {
    case StartUp::Manual:
        w.setGeometry(QRect(QPoint(pxX(w.left_), pxY(w.top_) - menuHeight), outer));
        break;
    case StartUp::CenterOwner:
    case StartUp::CenterScreen:
        w.centre(w.frameMargins());   // as far as known before the window is shown
        break;
    case StartUp::WindowsDefault:
        break;
    }
}

void FormWindow::present(bool modal)
{
    FormWindow& w = *this;
    if (modal)
        w.setWindowModality(Qt::ApplicationModal);
    const bool first = !w.isVisible();
    // Centred with the frame that the window manager is going to put around the native window,
    // made now with the rules asked of the window manager.
    if (first && w.centring_ && !w.windowFlags().testFlag(Qt::FramelessWindowHint)) {
        w.winId();
        w.centre(platform::desktop().frameExtents(&w));
    }
    w.show();
    if (QWindow* h = w.windowHandle())
        h->installEventFilter(&w);
    if (first) {
        w.activateWindow();
        // The first control of the tab order that can take the focus gets it.
        QWidget* next = w.client().nextInFocusChain();
        for (QWidget* c = next; c && c != &w.client(); c = c->nextInFocusChain()) {
            if (c->isVisibleTo(&w) && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus)
                && w.client().isAncestorOf(c)) {
                c->setFocus(Qt::TabFocusReason);
                // An option button that takes the focus is selected, even before the window
                // manager activates the window (which alone would send the focus-in).
                if (auto* o = dynamic_cast<OptionButton*>(c))
                    o->value(true);
                break;
            }
        }
    }
}

void FormWindow::moveOuter(double left, double top, double width, double height)
{
    const QRect inner = pxRect(left, top, width, height).marginsRemoved(frameMargins());
    // A fixed border holds the new size.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setGeometry(inner);
    if (border_ != Border::Sizable)
        setFixedSize(inner.size());
    // The client area takes the new size at once, also from inside a resize of the window.
    layout()->invalidate();
    layout()->activate();
}

void FormWindow::paintEvent(QPaintEvent* e)
{
    QMainWindow::paintEvent(e);
    if (contentsMargins().isNull())
        return;
    QPainter p(this);
    qDrawWinPanel(&p, rect(), palette(), false);
}

bool FormWindow::event(QEvent* e)
{
    // Each native window that the toolkit makes for the window, before it is first shown: what
    // the window manager is to allow, and the title.
    if (e->type() == QEvent::WinIdChange && internalWinId()) {
        platform::desktop().setWindowRules(this, rules());
        if (windowTitle().isEmpty())
            platform::desktop().showTitle(this);
    }
    return QMainWindow::event(e);
}

void FormWindow::closeEvent(QCloseEvent* e)
{
    owner_.windowClosing();
    if (owner_.ownsWindow(this))
        e->ignore();
    else
        e->accept();
}

void FormWindow::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    if (owner_.ownsWindow(this))
        owner_.windowResized();
}

void FormWindow::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange || !owner_.ownsWindow(this))
        return;
    if (!rules().minimizable)
        detail::comeBackWhenMinimized(*this, *e);
    owner_.windowResized();
}

bool FormWindow::eventFilter(QObject* watched, QEvent* e)
{
    // A window manager that could not tell its frame beforehand has put it around the window
    // now: centred anew with it, unless someone has moved the window meanwhile.
    if (e->type() == QEvent::Expose && watched == windowHandle() && centring_ && windowHandle()->isExposed()) {
        centring_ = false;
        if (frameMargins() != centredWith_ && geometry() == centred(centredWith_))
            setGeometry(centred(frameMargins()));
    }
    if (e->type() == QEvent::KeyPress && watched == windowHandle()) {
        bool consumed = false;
        keyDown(static_cast<QKeyEvent*>(e), consumed);
        return consumed;
    }
    return QMainWindow::eventFilter(watched, e);
}

void FormWindow::keyDown(QKeyEvent* e, bool& consumed)
{
    int16_t code = virtualKey(*e);
    if (keyPreview_ && code) {
        int16_t shift = 0;
        if (e->modifiers() & Qt::ShiftModifier)
            shift |= ShiftMask;
        if (e->modifiers() & Qt::ControlModifier)
            shift |= CtrlMask;
        if (e->modifiers() & Qt::AltModifier)
            shift |= AltMask;
        owner_.windowKeyDown(code, shift);
        if (!owner_.ownsWindow(this) || code == 0) {
            consumed = true;
            return;
        }
    }
    // Enter presses the focused button, else the default button; Escape the cancel button.
    if (code != 13 && code != 27)
        return;
    QWidget* focus = focusWidget();
    CommandButton* target = code == 13 ? dynamic_cast<CommandButton*>(focus) : nullptr;
    if (!target) {
        for (CommandButton* b : client_->findChildren<CommandButton*>()) {
            if (b->isVisible() && b->isEnabled() && (code == 13 ? b->isDefault() : b->isCancel()))
                target = b;
        }
    }
    if (target) {
        consumed = true;
        target->click();
    }
}

}  // namespace rt
