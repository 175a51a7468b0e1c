#include "runtime/forms.h"

#include "platform/desktop.h"
#include "runtime/canvas.h"
#include "runtime/controls.h"
#include "runtime/dialogs.h"
#include "runtime/keys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <qdrawutil.h>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace rt {

namespace {

std::vector<Form*>& loadedList()
{
    static std::vector<Form*> list;
    return list;
}

std::vector<Form**>& sharedSlots()
{
    static std::vector<Form**> slotList;
    return slotList;
}

bool ended = false;
bool mainLoopRunning = false;

// The thin fixed border, in pixels, that a window without a title bar draws itself.
constexpr int ownBorder = 3;

// Text boxes hide a password behind asterisks, whatever the style would choose.
class FormsStyle : public QProxyStyle {
public:
    FormsStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int styleHint(StyleHint hint, const QStyleOption* o, const QWidget* w, QStyleHintReturn* r) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, o, w, r);
    }
};

void initialiseOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QApplication::setStyle(new FormsStyle);
    QApplication::setFont(qfont(Font{}));
    QApplication::setQuitOnLastWindowClosed(false);
    // The toolkit's own texts (dialog buttons, context menus) speak the program's language,
    // Russian, whatever the system's locale.
    auto* t = new QTranslator(qApp);
    if (t->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(t);
}

void endWhenNoWindowIsLeft()
{
    if (!mainLoopRunning || !loadedList().empty())
        return;
    // A handler that closed the last window may still open another one.
    QTimer::singleShot(0, qApp, [] {
        if (loadedList().empty())
            QCoreApplication::exit(0);
    });
}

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
void registerShared(Form** slot) { sharedSlots().push_back(slot); }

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

// ---- Form

Form::Form() = default;

Form::~Form()
{
    if (window_) {
        auto& list = loadedList();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        delete window_;
    }
}

void Form::created(bool ownedByWindow)
{
    ownedByWindow_ = ownedByWindow;
    detail::runHandler([this] { Form_Initialize(); });
}

void Form::Load()
{
    detail::checkNotHandedOver("Load");
    if (window_)
        return;
    initialiseOnce();
    window_ = new FormWindow(*this);
    design();
    // Windowed controls lie above every windowless item of their container.
    QList<QWidget*> containers = window_->client().findChildren<QWidget*>();
    containers.append(&window_->client());
    for (QWidget* container : containers) {
        std::vector<QWidget*> windowed;
        for (QObject* o : container->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && !w->isWindow() && !dynamic_cast<Windowless*>(w))
                windowed.push_back(w);
        }
        for (QWidget* w : windowed)
            w->raise();
    }
    // Tab order: by tab index, then in the order the controls were added.
    std::vector<QWidget*> focusable;
    for (QWidget* w : window_->client().findChildren<QWidget*>()) {
        if (!dynamic_cast<Windowless*>(w) && w->property("tabIndex").isValid())
            focusable.push_back(w);
    }
    std::stable_sort(focusable.begin(), focusable.end(), [](QWidget* a, QWidget* b) {
        return a->property("tabIndex").toInt() < b->property("tabIndex").toInt();
    });
    for (size_t i = 1; i < focusable.size(); ++i)
        QWidget::setTabOrder(focusable[i - 1], focusable[i]);
    // The window stands at its start-up place and size already while Form_Load runs.
    place();
    loadedList().push_back(this);
    detail::runHandler([this] { Form_Load(); });
}

QWidget* Form::containerOr(QWidget* container) { return container ? container : &window_->client(); }

void Form::placed(QWidget* c)
{
    if (dynamic_cast<Windowless*>(c))
        c->setFocusPolicy(Qt::NoFocus);
    else if (!c->property("tabIndex").isValid())
        c->setProperty("tabIndex", 100000 + int(c->parentWidget()->children().size()));
    c->show();
}

Line& Form::addLine(double x1, double y1, double x2, double y2, QWidget* container)
{
    auto* l = new Line(containerOr(container));
    l->ends(x1, y1, x2, y2);
    placed(l);
    return *l;
}

Timer& Form::addTimer(int intervalMs, bool enabled)
{
    auto* t = new Timer(&window_->client());
    t->interval(intervalMs).enabled(enabled);
    return *t;
}

Menu& Form::menu(const QString& caption)
{
    auto* m = new Menu(caption, window_);
    window_->menuBar()->addMenu(m);
    return *m;
}

MenuItem& Form::menuCommand(const QString& caption)
{
    auto* a = new MenuItem(caption, window_);
    window_->menuBar()->addAction(a);
    return *a;
}

void Form::Unload()
{
    detail::checkNotHandedOver("Unload");
    if (!window_ || unloading_)
        return;
    unloading_ = true;
    int16_t cancel = 0;
    detail::runHandler([&] { Form_Unload(cancel); });
    unloading_ = false;
    if (cancel && !ended)
        return;
    if (window_)
        destroyWindow();
}

void Form::destroyWindow()
{
    FormWindow* w = window_;
    window_ = nullptr;
    auto& list = loadedList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    for (auto* c : ctls_)
        c->reset();
    for (QTimer* t : w->findChildren<QTimer*>())
        t->stop();
    if (QWindow* h = w->windowHandle())
        h->removeEventFilter(w);
    // A message box opened from this window goes with it: the handler waiting in it goes on.
    for (QDialog* d : w->findChildren<QDialog*>()) {
        if (d->isVisible())
            d->reject();
    }
    w->hide();
    detail::retire(w);
    if (ownedByWindow_)
        detail::retire(this);
    endWhenNoWindowIsLeft();
}

void Form::Show()
{
    detail::checkNotHandedOver("Show");
    show(false);
}

void Form::HandOverModal()
{
    detail::checkNotHandedOver("HandOverModal");
    show(true);
    detail::handOver();
}

void Form::show(bool modal)
{
    if (ended)
        return;
    Load();
    if (!window_ || ended)
        return;
    FormWindow& w = *window_;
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

void Form::place()
{
    FormWindow& w = *window_;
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

bool Form::isBlocked() const
{
    QWidget* modal = QApplication::activeModalWidget();
    return window_ && modal && modal != window_;
}

FormWindow& Form::win()
{
    detail::checkNotHandedOver("a window");
    Load();
    return *window_;
}

ClientArea& Form::client() { return win().client(); }
Canvas& Form::canvas() { return client().canvas(); }
QMdiArea* Form::mdiArea() { return win().mdi_; }

void Form::arrange(int how)
{
    QMdiArea* area = mdiArea();
    if (!area)
        return;
    if (how == 0) {
        area->cascadeSubWindows();
        return;
    }
    const auto subs = area->subWindowList();
    if (subs.isEmpty())
        return;
    const int h = area->viewport()->height() / int(subs.size());
    for (int i = 0; i < subs.size(); ++i)
        subs[i]->setGeometry(0, i * h, area->viewport()->width(), h);
}

// ---- FormWindow

FormWindow::FormWindow(Form& form) : form_(form), client_(new ClientArea(this, form))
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
    form_.Unload();
    if (form_.window_ == this)
        e->ignore();
    else
        e->accept();
}

void FormWindow::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    if (form_.window_ == this)
        detail::runHandler([this] { form_.Form_Resize(); });
}

void FormWindow::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange || form_.window_ != this)
        return;
    if (!rules().minimizable)
        detail::comeBackWhenMinimized(*this, *e);
    detail::runHandler([this] { form_.Form_Resize(); });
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
        detail::runHandler([&] { form_.Form_KeyDown(code, shift); });
        if (form_.window_ != this || code == 0) {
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

// ---- the list of loaded windows, the end of the program

int16_t formsCount() { return int16_t(loadedList().size()); }

Form* formsItem(int index)
{
    auto& list = loadedList();
    return index >= 0 && index < int(list.size()) ? list[size_t(index)] : nullptr;
}

void End()
{
    detail::checkNotHandedOver("End");
    ended = true;
    const std::vector<Form*> forms = loadedList();
    for (Form* f : forms) {
        if (f->window_)
            f->destroyWindow();
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
            d->reject();
    }
    if (mainLoopRunning)
        QCoreApplication::exit(0);
}

bool hasEnded() { return ended; }

int runMainLoop()
{
    mainLoopRunning = true;
    const int rc = loadedList().empty() ? 0 : QApplication::exec();
    mainLoopRunning = false;
    return rc;
}

void resetForTests()
{
    End();
    for (Form** slot : sharedSlots()) {
        delete *slot;
        *slot = nullptr;
    }
    sharedSlots().clear();
    detail::releaseRetired();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ended = false;
}

}  // namespace rt
