// Classic desktop forms on Qt Widgets.
//
// A form class has one shared instance (Shared<T>()) and any number of new instances (New<T>()).
// The form object holds the form's own variables; its window (the controls built by design())
// exists only between Load and Unload. Unload destroys the window, so the controls come back
// from their design on the next Load, while the object's variables stay. Touching a control of
// a form that is not loaded loads it.
#pragma once
#include "runtime/lifetime.h"
#include "runtime/units.h"
#include "runtime/window.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class QMdiArea;

namespace rt {

class Line;
class Timer;
class Form;
class Menu;
class MenuItem;

namespace detail {
class CtlBase {
public:
    virtual void reset() = 0;

protected:
    ~CtlBase() = default;
};
}  // namespace detail

// A control of a form. Touching it loads the form when it is not loaded.
template <class T>
class Ctl : detail::CtlBase {
public:
    explicit Ctl(Form* owner);
    Ctl(const Ctl&) = delete;
    Ctl& operator=(T& control) { p_ = &control; return *this; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    T* get() const;
    void reset() override { p_ = nullptr; }

private:
    Form* owner_;
    QPointer<T> p_;
};

// A control array: elements by index, each raising its events with its own index.
template <class T>
class CtlArray : detail::CtlBase {
public:
    explicit CtlArray(Form* owner);
    CtlArray(const CtlArray&) = delete;
    void set(int index, T& control) { items_[index] = &control; }
    T* operator[](int index) const;
    std::vector<int> indices() const;
    void reset() override { items_.clear(); }

private:
    Form* owner_;
    std::map<int, QPointer<T>> items_;
};

// A form: its object and, between Load and Unload, its window. It is the owner of that window.
class Form : public QObject, private WindowOwner {
public:
    Form();
    ~Form() override;
    Form(const Form&) = delete;

    // Builds the window from the design and runs Form_Load; nothing if loaded already.
    void Load();
    // Runs Form_Unload (which may cancel), then destroys the window. A window that is not
    // loaded, or that is closing already, is left alone.
    void Unload();
    // Shows the window modeless and returns.
    void Show();
    // Hands over to the window, shown modal: every other window of the program is unusable
    // until it closes. It returns at once, without waiting for the window to close, and it
    // must be the last step of the handler that calls it; the rest of that handler's wait is
    // simply the time until the window closes. A handler that calls the runtime after it is
    // at fault (see lifetime.h). Handing over instead of waiting keeps a chain of modal
    // windows, each opening the next as it closes, flat however long it grows.
    void HandOverModal();
    bool isLoaded() const { return window_ != nullptr; }
    // True while another window of the program is modal and this one is disabled behind it.
    bool isBlocked() const;

    FormWindow& win();       // the window (loads the form)
    ClientArea& client();    // its client area (loads the form)
    Canvas& canvas();        // its persistent drawing surface (loads the form)
    QMdiArea* mdiArea();     // the frame's area for contained windows, if it is a frame

    // Arranges the windows contained in a frame: 0 cascade, 1 tiled one above another.
    void arrange(int how);

    // Called by the runtime: the form's events.
    virtual void Form_Initialize() {}
    virtual void Form_Load() {}
    virtual void Form_Unload(int16_t& cancel) { (void)cancel; }
    virtual void Form_Paint() {}
    virtual void Form_Resize() {}
    virtual void Form_KeyDown(int16_t& keyCode, int16_t shift) { (void)keyCode; (void)shift; }

protected:
    // Builds the window: win()'s design, then the controls by add<T>() and the menus.
    virtual void design() = 0;

    // A control of kind T at left, top, width, height in twips inside the client area or
    // inside `container` (a frame). Windowless items stack in the order they are added, and
    // every windowed control lies above them all.
    template <class T>
    T& add(double left, double top, double width, double height, QWidget* container = nullptr)
    {
        auto* c = new T(containerOr(container));
        c->setGeometry(pxRect(left, top, width, height));
        placed(c);
        return *c;
    }
    Line& addLine(double x1, double y1, double x2, double y2, QWidget* container = nullptr);
    Timer& addTimer(int intervalMs, bool enabled);
    Menu& menu(const QString& caption);              // an entry of the menu bar with a sub-menu
    MenuItem& menuCommand(const QString& caption);   // a command on the menu bar itself

private:
    template <class T> friend class Ctl;
    template <class T> friend class CtlArray;
    template <class T> friend T& New();
    template <class T> friend T& Shared();
    friend void End();

    // What its window asks of it.
    bool ownsWindow(const FormWindow* w) const override { return window_ == w; }
    void windowClosing() override { Unload(); }
    void windowResized() override;
    void windowPainted() override;
    void windowKeyDown(int16_t& keyCode, int16_t shift) override;

    void track(detail::CtlBase* c) { ctls_.push_back(c); }
    QWidget* containerOr(QWidget* container);
    void placed(QWidget* control);
    void created(bool ownedByWindow);
    void destroyWindow();
    void show(bool modal);

    FormWindow* window_ = nullptr;
    std::vector<detail::CtlBase*> ctls_;
    bool unloading_ = false;
    bool ownedByWindow_ = false;   // a new instance: deleted with its window
};

// A new instance of a form class; it is deleted once its window has been unloaded.
template <class T>
T& New()
{
    auto* f = new T;
    f->created(true);
    return *f;
}

namespace detail {
void registerShared(Form** slot);
}

// The shared instance of a form class, created on first use.
template <class T>
T& Shared()
{
    static Form* slot = nullptr;
    if (!slot) {
        slot = new T;
        detail::registerShared(&slot);
        slot->created(false);
    }
    return *static_cast<T*>(slot);
}

// The loaded windows in the order of their loading.
int16_t formsCount();
Form* formsItem(int index);

// Ends the program at once: every window closes without its Unload step, every timer stops,
// open message boxes close, and the main loop ends.
void End();
bool hasEnded();

// Runs the program's main loop until the last window has closed or End().
int runMainLoop();

// Tests: end everything, delete the shared instances and start afresh.
void resetForTests();

// ---- template members
template <class T>
Ctl<T>::Ctl(Form* owner) : owner_(owner) { owner->track(this); }

template <class T>
T* Ctl<T>::get() const
{
    detail::checkNotHandedOver("a control");
    if (!p_)
        owner_->Load();
    return p_;
}

template <class T>
CtlArray<T>::CtlArray(Form* owner) : owner_(owner) { owner->track(this); }

template <class T>
T* CtlArray<T>::operator[](int index) const
{
    detail::checkNotHandedOver("a control");
    if (items_.empty())
        owner_->Load();
    auto it = items_.find(index);
    return it == items_.end() ? nullptr : it->second.data();
}

template <class T>
std::vector<int> CtlArray<T>::indices() const
{
    if (items_.empty())
        owner_->Load();
    std::vector<int> v;
    for (const auto& [i, c] : items_)
        v.push_back(i);
    return v;
}

}  // namespace rt
