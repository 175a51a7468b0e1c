// The desktop as far as Qt reaches it: the program's own windows and the clipboard. Other
// programs' windows are out of its reach: it finds none, activates none, types nothing and
// starts nothing.
#pragma once
#include "platform/desktop.h"

namespace platform {

class LocalDesktop : public Desktop {
public:
    // The band is the window's stays-on-top flag, which Qt hands to the window system.
    void setTopmost(QWidget* window, bool on, QRect outerPixels) override;
    bool isTopmost(QWidget* window) override;
    void startSystemMove(QWidget* window) override;

    WindowId findWindow(const QString&) override { return 0; }
    void setWindowTitle(WindowId, const QString&) override {}
    bool activate(const QString&) override { return false; }
    void sendKeys(const QString&) override {}

    void clearClipboard() override;
    void setClipboardText(const QString& text) override;

    bool startProgram(const QString&) override { return false; }
};

}  // namespace platform
