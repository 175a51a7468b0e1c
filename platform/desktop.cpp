#include "platform/desktop.h"

#include "platform/localdesktop.h"
#include "platform/x11desktop.h"

#include <QDir>
#include <QGuiApplication>
#include <QStringList>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace platform {
namespace {

Desktop* replacement = nullptr;

Desktop& systemDesktop()
{
    // The platform is looked at once, on first use, so the application object must exist by then.
    // The choice then stays for the whole run.
    static const std::unique_ptr<Desktop> d = QGuiApplication::platformName() == QLatin1String("xcb")
                                                  ? std::unique_ptr<Desktop>(std::make_unique<X11Desktop>())
                                                  : std::make_unique<LocalDesktop>();
    return *d;
}

}  // namespace

QMargins Desktop::frameExtents(QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

Desktop& desktop()
{
    // Looked up on each call, so a replacement takes effect at once.
    return replacement ? *replacement : systemDesktop();
}

void setDesktop(Desktop* d)
{
    replacement = d;
}

QString drivePath(const QString& windowsPath, const QString& programFolder)
{
    if (!windowsPath.startsWith(QLatin1String("C:\\"), Qt::CaseInsensitive))
        return {};
    // With "/opt/app" as the folder, "c:\Dir\a.exe" becomes "/opt/app/drive_c/Dir/a.exe". Any ".."
    // is refused before cleanPath could resolve it to a place above drive_c.
    const QStringList parts = QString(windowsPath.mid(3)).replace('\\', '/').split('/', Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.contains(QLatin1String("..")))
        return {};
    return QDir::cleanPath(programFolder + QLatin1String("/drive_c/") + parts.join('/'));
}

}  // namespace platform
