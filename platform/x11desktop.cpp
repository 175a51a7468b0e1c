/*
 * Works on the windows of an X11 session through a libxdo connection of its own, separate from the
 * one the toolkit uses. What it learns about windows comes largely from their properties:
 * property() fetches the bytes, longs() splits them into items, and the lookups for titles,
 * processes, focus and frames build on these two. Finding a window leads to activating it, and
 * activation waits for the focus so that sendKeys() can follow. Calls that change or measure the
 * program's own widgets first let the toolkit's requests reach the server, because requests on two
 * connections have no order between them. Without a connection xdo_ is null and the lookups come
 * back empty.
 */
#include "platform/x11desktop.h"

#include "platform/keystrokes.h"
#include "platform/process.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <vector>

#include <poll.h>

// Xlib's macros (None, Bool, Status...) clash with Qt's names: these come last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
extern "C" {
#include <xdo.h>
}

// X errors, such as a window that has gone meanwhile, reach the Xlib error handler that
// Qt's xcb platform installs for the whole process, and it ignores them.

namespace platform {
namespace {

// In microseconds, so 12 ms; the waits below are in milliseconds.
constexpr useconds_t keyDelay = 12000;  // between key events, as xdotool has it
constexpr int activationWaitMs = 1000;
constexpr int startWaitMs = 5000;
constexpr int frameExtentsWaitMs = 500;

// Lets the event loop run (timers tick; user input waits) until `done` holds, looking every
// `pollMs`, or until `ms` have passed.
void waitUntil(int ms, int pollMs, const std::function<bool()>& done)
{
    // A condition that already holds costs no trip through the event loop.
    if (done())
        return;
    const QDeadlineTimer deadline(ms);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        // The deadline is looked at on ticks, so a wait can run over by about one `pollMs`. The
        // caller isn't told whether the condition came true or time ran out.
        if (deadline.hasExpired() || done())
            loop.quit();
    });
    poll.start(pollMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

// xdo_new(nullptr) opens the display that DISPLAY names and gives null when it can't, which is why
// the methods test xdo_ before they use it.
X11Desktop::X11Desktop(const QString& programFolder)
    : programFolder_(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder),
      xdo_(xdo_new(nullptr))
{
}

X11Desktop::~X11Desktop()
{
    // This also closes the X connection that xdo_new opened.
    if (xdo_)
        xdo_free(xdo_);
}

unsigned long X11Desktop::atom(const char* name)
{
    // False makes the server create an atom it doesn't know yet, so with a connection a new name
    // still gets a usable value.
    return xdo_ ? XInternAtom(xdo_->xdpy, name, False) : 0;
}

QByteArray X11Desktop::property(WindowId window, const char* name, unsigned long type)
{
    if (!xdo_ || !window)
        return {};
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units: 1 << 20 of them is 4 MiB, and anything beyond that is left
    // unread.
    const int status = XGetWindowProperty(xdo_->xdpy, window, atom(name), 0, 1 << 20, False,
                                          type ? type : AnyPropertyType, &actualType, &format, &count,
                                          &remaining, &data);
    QByteArray value;
    // A missing property has actual type 0, and one of another type comes back without its data;
    // both leave `value` null. A property that exists with no items gives an empty but non-null
    // array, and callers rely on that difference.
    if (status == Success && data && actualType != 0 && (!type || actualType == type)) {
        // Xlib hands 32-bit items as longs.
        const qsizetype unit = format == 32 ? sizeof(long) : format / 8;
        // Four items of format 32 take 4 * 8 = 32 bytes where long has 8 bytes; five of format 8
        // take 5. The bytes are copied, so the Xlib buffer can be freed below.
        value = QByteArray(reinterpret_cast<const char*>(data), qsizetype(count) * unit);
    }
    if (data)
        XFree(data);
    return value;
}

// Meant for properties of format 32, whose items property() leaves at the size of a long: 32 bytes
// give four items with 8-byte longs. An absent and an empty property both give an empty list.
QList<WindowId> X11Desktop::longs(WindowId window, const char* name, unsigned long type)
{
    const QByteArray bytes = property(window, name, type);
    QList<WindowId> items;
    const auto* values = reinterpret_cast<const unsigned long*>(bytes.constData());
    for (qsizetype i = 0; i < bytes.size() / qsizetype(sizeof(long)); ++i)
        items.append(values[i]);
    return items;
}

QList<WindowId> X11Desktop::clientWindows()
{
    if (!xdo_)
        return {};
    const Window root = DefaultRootWindow(xdo_->xdpy);
    // isNull() rather than isEmpty(): a window manager that lists no clients has still answered,
    // and the fallback must not run then.
    if (!property(root, "_NET_CLIENT_LIST", XA_WINDOW).isNull())
        return longs(root, "_NET_CLIENT_LIST", XA_WINDOW);
    // Without a window manager the clients are the root's children, bottom first.
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    QList<WindowId> list;
    // The root's children include windows that aren't mapped, so a caller that needs a visible one
    // must check that itself.
    if (XQueryTree(xdo_->xdpy, root, &rootReturn, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i)
            list.append(children[i]);
        XFree(children);
    }
    return list;
}

QString X11Desktop::windowTitle(WindowId window)
{
    // A _NET_WM_NAME that is present but empty counts as the title; WM_NAME is read when the
    // property is absent.
    const QByteArray utf8 = property(window, "_NET_WM_NAME", atom("UTF8_STRING"));
    if (!utf8.isNull())
        return QString::fromUtf8(utf8);
    // WM_NAME: STRING is Latin-1, and the ASCII of COMPOUND_TEXT reads the same.
    XTextProperty name;
    if (!xdo_ || !XGetWMName(xdo_->xdpy, window, &name))
        return {};
    const QByteArray bytes(reinterpret_cast<const char*>(name.value), qsizetype(name.nitems));
    XFree(name.value);
    return name.encoding == atom("UTF8_STRING") ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

QRect X11Desktop::frameGeometry(WindowId window)
{
    XWindowAttributes attributes;
    Window child = 0;
    int x = 0, y = 0;
    // The attributes give a position relative to the parent, which is usually the window manager's
    // frame, so the client's corner (0, 0) is translated to root coordinates instead.
    if (!xdo_ || !window || !XGetWindowAttributes(xdo_->xdpy, window, &attributes) ||
        !XTranslateCoordinates(xdo_->xdpy, window, attributes.root, 0, 0, &x, &y, &child))
        return {};
    const QList<WindowId> e = longs(window, "_NET_FRAME_EXTENTS", XA_CARDINAL);  // left, right, top, bottom
    // QMargins takes left, top, right, bottom, hence the order 0, 2, 1, 3. A 400x300 client at
    // (105, 230) with extents 5, 5, 30, 5 gives a frame at (100, 200) of 410x335.
    const QMargins frame = e.size() == 4 ? QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3])) : QMargins();
    return QRect(x, y, attributes.width, attributes.height).marginsAdded(frame);
}

WindowId X11Desktop::findWindow(const QString& exactTitle)
{
    const QList<WindowId> clients = clientWindows();
    // Searched from the end, so among windows with the same title the one mapped last wins, or the
    // topmost one when the list comes from the root's children.
    for (auto w = clients.crbegin(); w != clients.crend(); ++w)
        if (windowTitle(*w) == exactTitle)
            return *w;
    return 0;
}

void X11Desktop::setWindowTitle(WindowId window, const QString& title)
{
    if (!xdo_ || !window)
        return;
    QByteArray utf8 = title.toUtf8();
    // Both names are written because readers differ: windowTitle() prefers _NET_WM_NAME, while
    // older programs know just WM_NAME.
    XChangeProperty(xdo_->xdpy, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.constData()), int(utf8.size()));
    char* list[] = {utf8.data()};
    XTextProperty name;
    // A negative result is an error. A positive one counts characters that couldn't be converted,
    // and `name` is filled even so.
    if (Xutf8TextListToTextProperty(xdo_->xdpy, list, 1, XStdICCTextStyle, &name) >= Success) {
        XSetWMName(xdo_->xdpy, window, &name);
        XFree(name.value);
    }
    XFlush(xdo_->xdpy);
}

WindowId X11Desktop::activeWindow()
{
    if (!xdo_)
        return 0;
    const Window root = DefaultRootWindow(xdo_->xdpy);
    // When the window manager keeps this property, its answer stands, even if it is 0 for no
    // active window.
    if (!property(root, "_NET_ACTIVE_WINDOW", XA_WINDOW).isNull()) {
        const QList<WindowId> active = longs(root, "_NET_ACTIVE_WINDOW", XA_WINDOW);
        return active.isEmpty() ? 0 : active.front();
    }
    Window focus = 0;
    int revert = 0;
    // The focus may be on a window inside a client, or be one of the special values None and
    // PointerRoot, so this needn't match an entry of clientWindows().
    XGetInputFocus(xdo_->xdpy, &focus, &revert);
    return focus;
}

bool X11Desktop::activate(const QString& exactTitle)
{
    const WindowId window = findWindow(exactTitle);
    if (!window)
        return false;
    if (xdo_activate_window(xdo_, window) != XDO_SUCCESS) {
        // No window manager that activates windows: raise and focus it ourselves.
        XRaiseWindow(xdo_->xdpy, window);
        XSetInputFocus(xdo_->xdpy, window, RevertToParent, CurrentTime);
    }
    XFlush(xdo_->xdpy);
    // Keystrokes that follow go to the window with the focus, so the window is to have it
    // when this returns. The window manager grants it in a moment; give up after a second.
    waitUntil(activationWaitMs, 5, [&] { return activeWindow() == window; });
    // True means that the window was found; the wait above may have run out before it got the
    // focus.
    return true;
}

void X11Desktop::sendKeys(const QString& keystrokes)
{
    const Keystrokes parsed = parseKeystrokes(keystrokes);
    // The whole text is parsed before the first key goes out, so a mistake at its end doesn't
    // leave half of it typed.
    if (!parsed.ok()) {
        qWarning("Keystrokes \"%s\" not sent: %s", qUtf8Printable(keystrokes), qUtf8Printable(parsed.error));
        return;
    }
    if (!xdo_)
        return;
    // CURRENTWINDOW sends to whatever has the focus at that moment, so activate() has to come
    // first when a certain window is meant.
    for (const KeyStroke& stroke : parsed.strokes)
        xdo_send_keysequence_window(xdo_, CURRENTWINDOW, xdoSequence(stroke).toUtf8().constData(), keyDelay);
    XFlush(xdo_->xdpy);
}

qint64 X11Desktop::processOf(WindowId window)
{
    // The client sets this property itself; 0 stands for a window that doesn't tell.
    const QList<WindowId> pid = longs(window, "_NET_WM_PID", XA_CARDINAL);
    return pid.isEmpty() ? 0 : qint64(pid.front());
}

bool X11Desktop::hasMappedWindow(qint64 pid)
{
    for (WindowId w : clientWindows()) {
        XWindowAttributes attributes;
        // xdo_ needs no test here: without a connection clientWindows() is empty and the loop body
        // doesn't run.
        if (processOf(w) == pid && XGetWindowAttributes(xdo_->xdpy, w, &attributes) &&
            attributes.map_state == IsViewable)
            return true;
    }
    return false;
}

bool X11Desktop::startProgram(const QString& windowsPath)
{
    const QString path = drivePath(windowsPath, programFolder_);
    const QFileInfo file(path);
    // A pid of 0 stands for each failure alike: no path, no such file, not executable, or not
    // started.
    const qint64 pid = path.isEmpty() || !file.isFile() || !file.isExecutable() ? 0 : startOnItsOwn(path);
    if (!pid)
        return false;
    // Like the shell start, return once the program is ready for input: when its window is up.
    waitUntil(startWaitMs, 20, [&] { return hasMappedWindow(pid); });
    // Also true when no window came up in time, as with a program whose window belongs to another
    // process: it was started all the same.
    return true;
}

void X11Desktop::syncToolkit()
{
    // On a platform other than X11 there is no such interface, and nothing is done.
    if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>(); x11 && x11->display())
        XSync(x11->display(), False);
}

QString X11Desktop::windowManagerName()
{
    const Window root = xdo_ ? DefaultRootWindow(xdo_->xdpy) : 0;
    // The root names a small window that the window manager owns, and that window's title is the
    // manager's name. With root 0 the list is empty.
    const QList<WindowId> check = longs(root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return check.isEmpty() ? QString() : QString::fromUtf8(property(check.front(), "_NET_WM_NAME", atom("UTF8_STRING")));
}

bool X11Desktop::windowManagerSupports(const char* atomName)
{
    return xdo_ && longs(DefaultRootWindow(xdo_->xdpy), "_NET_SUPPORTED", XA_ATOM).contains(atom(atomName));
}

void X11Desktop::setWindowRules(QWidget* window, const WindowRules& rules)
{
    const bool restricted = !rules.movable || !rules.minimizable || !rules.maximizable;
    // Rules that ask for nothing special leave the toolkit's own properties untouched.
    if (!xdo_ || (rules.inTaskbar && !restricted))
        return;
    Display* d = xdo_->xdpy;
    // winId() creates the native window if there is none yet; the sync after it makes the window
    // and its properties visible to this connection before they are read.
    const Window w = window->winId();
    syncToolkit();
    const auto replace = [&](const char* name, Atom type, const QList<WindowId>& items) {
        // Xlib expects items of format 32 as longs, whatever the size of a long is.
        std::vector<long> values(items.begin(), items.end());
        XChangeProperty(d, w, atom(name), type, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(values.data()), int(values.size()));
    };
    if (!rules.inTaskbar) {
        // Replacing writes the whole list, so the states already set are read first and kept.
        // Writing it directly suits a window not yet mapped; for a mapped one the window manager
        // owns this property.
        QList<WindowId> states = longs(w, "_NET_WM_STATE", XA_ATOM);
        states << atom("_NET_WM_STATE_SKIP_TASKBAR") << atom("_NET_WM_STATE_SKIP_PAGER");
        replace("_NET_WM_STATE", XA_ATOM, states);
    }
    if (restricted) {
        // Motif hints: flags, functions, decorations, input mode, status.
        enum : long { hintFunctions = 1, hintDecorations = 2 };
        enum : long { funcAll = 1, funcResize = 2, funcMove = 4, funcMinimize = 8, funcMaximize = 16, funcClose = 32 };
        enum : long { decorAll = 1, decorBorder = 2, decorResize = 4, decorTitle = 8, decorMenu = 16,
                      decorMinimize = 32, decorMaximize = 64 };
        const Atom motif = atom("_MOTIF_WM_HINTS");
        QList<WindowId> hints = longs(w, "_MOTIF_WM_HINTS", motif);
        // Fills up with zeros, so a window without hints reads as flags 0 and gets the full sets
        // below.
        hints.resize(5);
        const long flags = long(hints[0]);
        long functions = long(hints[1]), decorations = long(hints[2]);
        // With the "all" bit set, the other bits name what is taken away, so clearing one would
        // have the opposite effect. The set is therefore spelled out first: 62 for functions and
        // 126 for decorations. Forbidding just minimizing then leaves 62 - 8 = 54 and 126 - 32 =
        // 94.
        if (!(flags & hintFunctions) || (functions & funcAll))
            functions = funcResize | funcMove | funcMinimize | funcMaximize | funcClose;
        if (!(flags & hintDecorations) || (decorations & decorAll))
            decorations = decorBorder | decorResize | decorTitle | decorMenu | decorMinimize | decorMaximize;
        if (!rules.movable)
            functions &= ~funcMove;
        if (!rules.minimizable) {
            functions &= ~funcMinimize;
            decorations &= ~decorMinimize;
        }
        if (!rules.maximizable) {
            functions &= ~funcMaximize;
            decorations &= ~decorMaximize;
        }
        // Other flags stay, as do the input mode and status in hints[3] and hints[4], so a modal
        // hint from the toolkit survives.
        hints[0] = WindowId(flags | hintFunctions | hintDecorations);
        hints[1] = WindowId(functions);
        hints[2] = WindowId(decorations);
        replace("_MOTIF_WM_HINTS", motif, hints);
    }
    // openbox leaves minimizing to the window type alone: it offers it to every window but
    // toolbars and menus. The first type that a window manager knows is the one it takes.
    if (!rules.minimizable && windowManagerName() == QLatin1String("Openbox")) {
        QList<WindowId> types = longs(w, "_NET_WM_WINDOW_TYPE", XA_ATOM);
        // Put in front so that it is the one taken; the toolkit's types stay behind it.
        types.prepend(atom("_NET_WM_WINDOW_TYPE_TOOLBAR"));
        replace("_NET_WM_WINDOW_TYPE", XA_ATOM, types);
    }
    // The toolkit maps the window on its own connection: these must be in place first.
    XSync(d, False);
}

QMargins X11Desktop::frameExtents(QWidget* window)
{
    if (!xdo_ || !windowManagerSupports("_NET_REQUEST_FRAME_EXTENTS"))
        return Desktop::frameExtents(window);
    Display* d = xdo_->xdpy;
    const Window w = window->winId();
    syncToolkit();
    // Selected before the request goes out, or the answer could arrive unnoticed. Event masks
    // belong to each connection, so the toolkit's own selection on this window isn't affected.
    XSelectInput(d, w, PropertyChangeMask);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = w;
    request.xclient.message_type = atom("_NET_REQUEST_FRAME_EXTENTS");
    request.xclient.format = 32;
    // The window manager is the one listening on the root with these masks, so this is how the
    // request reaches it.
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(d);
    // The window manager answers by setting _NET_FRAME_EXTENTS on the window.
    const Atom extents = atom("_NET_FRAME_EXTENTS");
    const QDeadlineTimer deadline(frameExtentsWaitMs);
    bool answered = false;
    while (!answered && !deadline.hasExpired()) {
        XEvent e;
        // Changes of other properties are taken off the queue and dropped on the way.
        while (!answered && XCheckTypedWindowEvent(d, w, PropertyNotify, &e))
            answered = e.xproperty.atom == extents;
        pollfd connection{ConnectionNumber(d), POLLIN, 0};
        // Sleeps until the connection has data or the time left is over. The event loop doesn't
        // run meanwhile, so an unanswered request holds up the interface for about half a second.
        if (!answered)
            poll(&connection, 1, int(std::max<qint64>(1, deadline.remainingTime())));
        // Moves what has arrived into Xlib's queue without blocking, for the next round to look
        // at.
        XEventsQueued(d, QueuedAfterReading);
    }
    // Otherwise property events would keep piling up in a queue that nobody empties.
    XSelectInput(d, w, NoEventMask);
    const QList<WindowId> e = longs(w, "_NET_FRAME_EXTENTS", XA_CARDINAL);  // left, right, top, bottom
    return e.size() == 4 ? QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3])) : Desktop::frameExtents(window);
}

void X11Desktop::showTitle(QWidget* window)
{
    // The toolkit sets its own title on its own connection; once that is through, the title
    // written here is the one that stays.
    syncToolkit();
    setWindowTitle(window->winId(), window->windowTitle());
    if (xdo_)
        XSync(xdo_->xdpy, False);
}

bool X11Desktop::isTopmost(QWidget* window)
{
    // Unlike winId(), internalWinId() doesn't create a native window; it gives 0 when there is
    // none, and the answer is then false.
    const QList<WindowId> states = longs(window->internalWinId(), "_NET_WM_STATE", XA_ATOM);
    return states.contains(atom("_NET_WM_STATE_ABOVE"));
}

}  // namespace platform
