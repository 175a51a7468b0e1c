#include "runtime/lifetime.h"

#include <QAbstractEventDispatcher>
#include <QObject>
#include <QPointer>
#include <vector>

namespace rt {

namespace {
int depth = 0;             // handlers running, nested in one another
bool handedOver = false;   // a running handler has handed over
int openBoxes = 0;

std::vector<QPointer<QObject>>& retired()
{
    static std::vector<QPointer<QObject>> objects;
    return objects;
}
}  // namespace

void Handler::operator()() const { detail::runHandler(fn_); }

namespace detail {

void runHandler(const std::function<void()>& fn)
{
    if (!fn)
        return;
    checkNotHandedOver("an event handler");
    ++depth;
    struct Leave {
        ~Leave()
        {
            if (--depth == 0)
                handedOver = false;
        }
    } leave;
    fn();
}

void handOver()
{
    if (depth == 0)
        return;
    // Back in an event loop (the main one, or one that a handler further out waits in), the
    // handlers that handed over have all returned.
    static const bool watching = [] {
        if (auto* d = QAbstractEventDispatcher::instance())
            QObject::connect(d, &QAbstractEventDispatcher::awake, [] { handedOver = false; });
        return true;
    }();
    (void)watching;
    handedOver = true;
}

void checkNotHandedOver(const char* what)
{
    if (!handedOver || depth == 0)
        return;
#ifdef NDEBUG
    qWarning("%s after a modal hand-over: the handler that handed over must end there", what);
#else
    qFatal("%s after a modal hand-over: the handler that handed over must end there", what);
#endif
}

BoxOpen::BoxOpen() { ++openBoxes; }

BoxOpen::~BoxOpen()
{
    // The handlers that ran while the box was open have all returned to it.
    handedOver = false;
    if (--openBoxes == 0)
        releaseRetired();
}

bool boxOpen() { return openBoxes > 0; }

void retire(QObject* o)
{
    if (openBoxes > 0)
        retired().emplace_back(o);
    else
        o->deleteLater();
}

void releaseRetired()
{
    for (const QPointer<QObject>& o : std::exchange(retired(), {})) {
        if (o)
            o->deleteLater();
    }
}

}  // namespace detail
}  // namespace rt
