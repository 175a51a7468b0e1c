// How long what the runtime hands out lives, and when a handler's work is done.
//
// Handlers. Every handler of a form or control runs through the runtime, which counts how
// deeply handlers are nested. A handler that hands over to a modal window
// (Form::HandOverModal) has ended its work, and so have the handlers it is nested in: once one
// of them calls the runtime again before control is back in an event loop, that work would run
// while the modal window is open instead of after it. Such a call is a fault: fatal in a build
// with assertions, a warning otherwise.
//
// Boxes and retired objects. While a message or input box is open, the handler that opened it
// waits in it, and may touch its form again once the box returns. So what the runtime lets go
// of (closed windows, new instances) is deleted at the end of the current event, and never
// while a box is open: it waits until the last box has closed.
#pragma once
#include <functional>
#include <utility>

class QObject;

namespace rt {

// A handler slot of a control: empty, or a function run as a handler.
class Handler {
public:
    Handler() = default;
    template <class F>
    Handler(F f) : fn_(std::move(f)) {}
    explicit operator bool() const { return bool(fn_); }
    void operator()() const;

private:
    std::function<void()> fn_;
};

namespace detail {

// Runs fn as a handler, nested in the one that raised it, if any.
void runHandler(const std::function<void()>& fn);
// The running handler hands over (outside any handler nothing happens).
void handOver();
// Called by the runtime's entry points; `what` names the call in the complaint.
void checkNotHandedOver(const char* what);

// Held while a message or input box is open.
class BoxOpen {
public:
    BoxOpen();
    ~BoxOpen();
    BoxOpen(const BoxOpen&) = delete;
};
bool boxOpen();

// Deletes o once no handler can be using it (see above).
void retire(QObject* o);
// Deletes whatever is retired now (tests, starting afresh).
void releaseRetired();

}  // namespace detail
}  // namespace rt
