// A desktop for tests: records every call and answers from a small model of windows by title.
#pragma once
#include "platform/desktop.h"

#include <QMap>
#include <QSet>
#include <QStringList>

namespace platform {

class FakeDesktop : public Desktop {
public:
    // Installs itself as the desktop for its lifetime.
    FakeDesktop() { setDesktop(this); }
    ~FakeDesktop() override { setDesktop(nullptr); }
    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;

    // Every call in order, as "activate(Flash Tutorial - WordPad)",
    // "setTopmost(1, 10, 20, 250, 250)", "setWindowTitle(7, Flash Tutorial - WordPad)".
    QStringList calls;

    // Other programs' top-level windows by title: findWindow and activate look here,
    // setWindowTitle renames an entry.
    QMap<QString, WindowId> windows;
    // What startProgram answers, and the window (title, id) that a successful start adds.
    bool startSucceeds = true;
    QString startedTitle;
    WindowId startedWindow = 0;

    QString clipboard;
    QSet<QWidget*> topmost;

    void setTopmost(QWidget* window, bool on, QRect r) override;
    bool isTopmost(QWidget* window) override { return topmost.contains(window); }
    void startSystemMove(QWidget*) override { calls << "startSystemMove()"; }
    WindowId findWindow(const QString& title) override;
    void setWindowTitle(WindowId window, const QString& title) override;
    bool activate(const QString& title) override;
    void sendKeys(const QString& keys) override { calls << "sendKeys(" + keys + ")"; }
    void clearClipboard() override;
    void setClipboardText(const QString& text) override;
    bool startProgram(const QString& windowsPath) override;
};

}  // namespace platform
