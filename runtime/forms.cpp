/*
 * Manages the life of form windows: building one on demand, showing it, tearing it down, and
 * leaving the main loop once none is left. A form object and its window live apart, and a null
 * window pointer is what marks the form as not loaded. Loaded forms stand in one shared list, in
 * loading order, which teardown shrinks and the end of the main loop depends on. Unloading first
 * asks a handler that may cancel, while ending the program skips that step, goes straight to the
 * same teardown and sets a flag that refuses further showing.
 */
#include "runtime/forms.h"

#include "runtime/controls.h"

#include <QApplication>
#include <QDialog>
#include <QLibraryInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QTranslator>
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

// Addresses of the static pointers inside Shared<T>(), so that resetForTests() can delete each
// instance and null the pointer that led to it.
std::vector<Form**>& sharedSlots()
{
    static std::vector<Form**> slotList;
    return slotList;
}

bool ended = false;
bool mainLoopRunning = false;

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
    // The program's end follows the list of loaded forms, not Qt's own count of visible windows.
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

}  // namespace

namespace detail {
void registerShared(Form** slot) { sharedSlots().push_back(slot); }
}  // namespace detail

// ---- Form

Form::Form() = default;

// The derived class's members are destroyed by now, so the tracked controls in ctls_ must not be
// touched here, unlike in destroyWindow().
Form::~Form()
{
    if (window_) {
        auto& list = loadedList();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        delete window_;
    }
}

// Kept out of the constructor, where a virtual call would not reach the derived class's
// Form_Initialize.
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
    // window_ is set already, so win() and control access inside design() return at once from
    // Load() instead of building a second window.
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
        // A separate pass, because raise() reorders the very child list the loop above walks.
        // Raising in list order keeps the controls' stacking among themselves.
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
    window_->place();
    // Listed before Form_Load runs, so a handler that unloads the form or calls End() finds it
    // there.
    loadedList().push_back(this);
    detail::runHandler([this] { Form_Load(); });
}

// Uses window_ directly without loading, so it is valid only once Load() has created the window,
// as during design().
QWidget* Form::containerOr(QWidget* container) { return container ? container : &window_->client(); }

// A control without a tab index gets 100000 plus its container's child count, itself included: a
// third child gets 100003 and so comes after one given index 7. Windowless items take no focus and
// no index.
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
    // Stops a handler that itself calls Unload(), or closes the window, from running Form_Unload
    // again.
    unloading_ = true;
    int16_t cancel = 0;
    detail::runHandler([&] { Form_Unload(cancel); });
    unloading_ = false;
    // Once End() has been called, a cancel no longer keeps the window.
    if (cancel && !ended)
        return;
    // The handler may have called End(), which has then destroyed the window already.
    if (window_)
        destroyWindow();
}

void Form::destroyWindow()
{
    // Cleared first, so that anything the teardown sets off sees the form as not loaded and
    // ownsWindow() denies this window.
    FormWindow* w = window_;
    window_ = nullptr;
    auto& list = loadedList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // With its pointer emptied, the next access to a control loads the form again.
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
    // Retired rather than deleted on the spot, since a handler of this form or window may still be
    // running further up the call stack.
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
    // Form_Load may have unloaded the form again or ended the program.
    if (!window_ || ended)
        return;
    window_->present(modal);
}

void Form::windowResized() { detail::runHandler([this] { Form_Resize(); }); }
void Form::windowPainted() { detail::runHandler([this] { Form_Paint(); }); }
void Form::windowKeyDown(int16_t& keyCode, int16_t shift) { detail::runHandler([&] { Form_KeyDown(keyCode, shift); }); }

bool Form::isBlocked() const
{
    // The modal widget may be a message box as well as another form's window.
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
QMdiArea* Form::mdiArea() { return win().mdiArea(); }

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
    // Integer division leaves the remainder free at the bottom: 600 pixels for 7 windows gives 85
    // each and 5 unused.
    const int h = area->viewport()->height() / int(subs.size());
    for (int i = 0; i < subs.size(); ++i)
        subs[i]->setGeometry(0, i * h, area->viewport()->width(), h);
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
    // A copy, because destroyWindow() erases each form from the list being walked.
    const std::vector<Form*> forms = loadedList();
    for (Form* f : forms) {
        if (f->window_)
            f->destroyWindow();
    }
    // Catches open dialogs that were not children of a form's window.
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
    // With no form loaded, no closing window would ever end the loop, so it is not entered.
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
    // Shared<T>() registers its slot anew when it next creates an instance, so old entries would
    // become duplicates.
    sharedSlots().clear();
    detail::releaseRetired();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Reset last, so that show() refuses windows throughout the cleanup.
    ended = false;
}

}  // namespace rt
