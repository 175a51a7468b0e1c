// Message box, input box and beep, all through one replaceable service so that tests can
// answer them from a script and read what was shown.
#pragma once
#include <QString>
#include <deque>
#include <functional>
#include <vector>

namespace rt {

// Buttons, icon and default button of a message box, and its answers, by their classic values.
enum : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
enum : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The title of message and input boxes that have none of their own.
QString applicationTitle();
void setApplicationTitle(const QString& title);

int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = {});
QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {});
void Beep();

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual int messageBox(const QString& prompt, int style, const QString& title) = 0;
    // The text when OK is pressed, the empty text on Cancel.
    virtual QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) = 0;
    virtual void beep() = 0;
};

// The real dialogs speak Russian, whatever the system's locale; nullptr restores them.
void setDialogs(Dialogs* d);
Dialogs& dialogs();

// Dialogs for tests: records what was shown and answers from a script.
class ScriptDialogs : public Dialogs {
public:
    struct Shown {
        enum Kind { Message, Input, Beep } kind;
        QString text, title, defaultText;
        int style = 0;
    };
    struct Answer {
        int button = 0;            // a message box's answer; 0: its default button
        QString text;              // an input box's answer
        std::function<void()> whileOpen;   // runs while the box is "open" (timers, other events)
    };
    ScriptDialogs() { setDialogs(this); }
    ~ScriptDialogs() override { setDialogs(nullptr); }

    void answer(Answer a) { script.push_back(std::move(a)); }
    std::vector<Shown> shown;
    std::deque<Answer> script;   // unscripted boxes get their default button / Cancel

    int messageBox(const QString& prompt, int style, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    void beep() override { shown.push_back({Shown::Beep, {}, {}, {}, 0}); }

private:
    Answer next();
};

}  // namespace rt
