#include "platform/localdesktop.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace platform {

void LocalDesktop::setTopmost(QWidget* window, bool on, QRect outerPixels)
{
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    // QWidget::setWindowFlags would hide and recreate a shown window; the widget keeps the
    // flag for a later creation and its window, if any, takes it at once.
    window->overrideWindowFlags(flags);
    QWindow* handle = window->windowHandle();
    if (handle)
        handle->setFlags(flags);

    // A top-level widget moves by its frame; its size is that of the client area.
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    window->move(outerPixels.topLeft());
    window->resize(outerPixels.size().shrunkBy(frame));
    if (window->isHidden())
        window->show();
}

bool LocalDesktop::isTopmost(QWidget* window)
{
    return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void LocalDesktop::startSystemMove(QWidget* window)
{
    if (QWindow* handle = window->windowHandle())
        handle->startSystemMove();
}

void LocalDesktop::clearClipboard()
{
    QGuiApplication::clipboard()->clear();
}

void LocalDesktop::setClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

}  // namespace platform
