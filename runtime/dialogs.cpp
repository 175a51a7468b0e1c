#include "runtime/dialogs.h"
#include "runtime/lifetime.h"

#include "runtime/forms.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace rt {

static QString& appTitle()
{
    static QString t;
    return t;
}
QString applicationTitle() { return appTitle(); }
void setApplicationTitle(const QString& title) { appTitle() = title; }

namespace {

// The buttons of each classic style, in order, with their answers.
struct ButtonSet {
    std::vector<std::pair<QMessageBox::StandardButton, int>> buttons;
};

ButtonSet buttonsOf(int style)
{
    using B = QMessageBox;
    switch (style & 0x0F) {
    case vbOKCancel: return {{{B::Ok, vbOK}, {B::Cancel, vbCancel}}};
    case vbAbortRetryIgnore: return {{{B::Abort, vbAbort}, {B::Retry, vbRetry}, {B::Ignore, vbIgnore}}};
    case vbYesNoCancel: return {{{B::Yes, vbYes}, {B::No, vbNo}, {B::Cancel, vbCancel}}};
    case vbYesNo: return {{{B::Yes, vbYes}, {B::No, vbNo}}};
    case vbRetryCancel: return {{{B::Retry, vbRetry}, {B::Cancel, vbCancel}}};
    default: return {{{B::Ok, vbOK}}};
    }
}

int defaultAnswer(int style)
{
    const auto set = buttonsOf(style);
    const size_t i = std::min<size_t>((style >> 8) & 0x03, set.buttons.size() - 1);
    return set.buttons[i].second;
}

class RealDialogs : public Dialogs {
public:
    int messageBox(const QString& prompt, int style, const QString& title) override
    {
        // Owned by the active window: should that window close while the box is open (a timer's
        // tick in the box's event loop), the box closes with it, as if cancelled.
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(title);
        box.setText(prompt);
        box.setTextFormat(Qt::PlainText);
        switch (style & 0x70) {
        case vbCritical: box.setIcon(QMessageBox::Critical); break;
        case vbQuestion: box.setIcon(QMessageBox::Question); break;
        case vbExclamation: box.setIcon(QMessageBox::Warning); break;
        case vbInformation: box.setIcon(QMessageBox::Information); break;
        default: break;
        }
        const auto set = buttonsOf(style);
        for (const auto& [b, answer] : set.buttons)
            box.addButton(b);
        const int def = defaultAnswer(style);
        for (const auto& [b, answer] : set.buttons) {
            if (answer == def)
                box.setDefaultButton(b);
        }
        // Escape answers Cancel where there is one, otherwise the only button.
        if (set.buttons.size() == 1)
            box.setEscapeButton(set.buttons.front().first);
        box.exec();
        for (const auto& [b, answer] : set.buttons) {
            if (box.clickedButton() == box.button(b))
                return answer;
        }
        return set.buttons.size() == 1 ? set.buttons.front().second : vbCancel;
    }

    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override
    {
        QInputDialog d(QApplication::activeWindow());
        d.setWindowTitle(title);
        d.setLabelText(prompt);
        d.setTextValue(defaultText);
        return d.exec() == QDialog::Accepted ? d.textValue() : QString();
    }

    void beep() override { QApplication::beep(); }
};

Dialogs*& current()
{
    static Dialogs* d = nullptr;
    return d;
}

}  // namespace

void setDialogs(Dialogs* d) { current() = d; }

Dialogs& dialogs()
{
    static RealDialogs real;
    return current() ? *current() : real;
}


int MsgBox(const QString& prompt, int style, const QString& title)
{
    detail::checkNotHandedOver("MsgBox");
    detail::BoxOpen open;
    return dialogs().messageBox(prompt, style, title.isEmpty() ? applicationTitle() : title);
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    detail::checkNotHandedOver("InputBox");
    detail::BoxOpen open;
    return dialogs().inputBox(prompt, title.isEmpty() ? applicationTitle() : title, defaultText);
}

void Beep()
{
    detail::checkNotHandedOver("Beep");
    dialogs().beep();
}

// ---- ScriptDialogs

ScriptDialogs::Answer ScriptDialogs::next()
{
    if (script.empty())
        return {};
    Answer a = std::move(script.front());
    script.pop_front();
    return a;
}

int ScriptDialogs::messageBox(const QString& prompt, int style, const QString& title)
{
    shown.push_back({Shown::Message, prompt, title, {}, style});
    Answer a = next();
    if (a.whileOpen)
        a.whileOpen();
    return a.button ? a.button : defaultAnswer(style);
}

QString ScriptDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    shown.push_back({Shown::Input, prompt, title, defaultText, 0});
    Answer a = next();
    if (a.whileOpen)
        a.whileOpen();
    return a.text;
}

}  // namespace rt
