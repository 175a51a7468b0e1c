#include "runtime/dialogs.h"
#include "runtime/lifetime.h"

#include "platform/desktop.h"
#include "runtime/window.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextLayout>
#include <algorithm>
#include <type_traits>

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

// The low four bits choose the set. A value not listed gives the lone OK button, so a set has at
// least one entry, which defaultAnswer() and messageBox() rely on.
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
    // Bits 8 and 9 hold the zero-based default button, clamped to the last one. vbYesNo +
    // vbDefaultButton2 is 260: 260 >> 8 is 1, so the answer is vbNo. vbOKOnly + vbDefaultButton3
    // gives 2, clamped to 0, so vbOK.
    const size_t i = std::min<size_t>((style >> 8) & 0x03, set.buttons.size() - 1);
    return set.buttons[i].second;
}

// The window manager's title bar is its own, in a font and with buttons of its own: a generous
// measure of what it needs for a title, bold and a quarter larger than the program's text, with
// room for the icon, three buttons and the space between them, six times the bar's height.
int titleBarWidth(const QString& title, int barHeight)
{
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.25);
    const QFontMetrics fm(font);
    return fm.horizontalAdvance(title) + 6 * std::max(barHeight, fm.height() + 4);
}

// The start of a text that a screen could show at most: no box lays out more than that.
QString screenful(const QString& text)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QFontMetrics fm(QApplication::font());
    const qsizetype most = qsizetype(screen.width() / std::max(1, fm.horizontalAdvance(QLatin1Char('.'))) + 1) *
                           (screen.height() / std::max(1, fm.lineSpacing()) + 1);
    return text.size() > most ? text.left(most) : text;
}

// The start of a text that, laid out `width` pixels wide, takes at most `height` pixels, with
// "…" after it where it is cut.
QString cutToHeight(const QString& text, const QFont& font, int width, int height, bool wrap)
{
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(lines, font);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    // The last line shown leaves room for the "…".
    const qreal room = height - QFontMetricsF(font).lineSpacing();
    qreal y = 0;
    qsizetype end = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        y += line.height();
        if (y > room)
            break;
        end = line.textStart() + line.textLength();
    }
    layout.endLayout();
    if (end >= text.size())
        return text;
    if (end > 0 && text[end - 1].isHighSurrogate())
        --end;
    return text.left(end) + QChar(0x2026);
}

// A real message or input box: the window manager may not minimize or maximize it (and where
// it does all the same, the box shows itself again); it is wide enough for its title and stays
// within the screen, frame included, its text cut where the screen could not show it whole.
template <class Base>
class Box : public Base {
public:
    using Base::Base;

    void setPrompt(const QString& text)
    {
        if constexpr (std::is_same_v<Base, QMessageBox>)
            this->setText(screenful(text));
        else
            this->setLabelText(screenful(text));
    }

protected:
    void showEvent(QShowEvent* e) override
    {
        Base::showEvent(e);   // the toolkit sizes the box to its text and places it
        platform::Desktop& desktop = platform::desktop();
        desktop.setWindowRules(this, {.minimizable = false, .maximizable = false});
        frame_ = desktop.frameExtents(this);
        const QPoint centre = QRect(this->pos(), this->size().grownBy(frame_)).center();
        fitSize();
        place(centre);
        fitted_ = true;
    }

    bool event(QEvent* e) override
    {
        const bool done = Base::event(e);
        // A message box sizes itself anew to its text on a layout request.
        if (e->type() == QEvent::LayoutRequest && fitted_) {
            const QPoint centre = this->geometry().marginsAdded(frame_).center();
            fitSize();
            place(centre);
        }
        return done;
    }

    void changeEvent(QEvent* e) override
    {
        Base::changeEvent(e);
        if (e->type() == QEvent::WindowStateChange)
            detail::comeBackWhenMinimized(*this, *e);
    }

private:
    QLabel* promptLabel()
    {
        if constexpr (std::is_same_v<Base, QMessageBox>)   // the name Qt gives a message box's text
            return this->template findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        else
            return this->template findChild<QLabel*>();
    }

    int heightFor(int width)
    {
        QLayout* l = this->layout();
        return l->hasHeightForWidth() ? l->totalHeightForWidth(width) : l->totalSizeHint().height();
    }

    QRect room() const { return this->screen()->availableGeometry().marginsRemoved(frame_); }

    // As wide as the title needs, as high as the text needs, both within the screen.
    void fitSize()
    {
        QLabel* label = promptLabel();
        for (int cuts = 0;; ++cuts) {
            const int width = std::min(std::max(this->width(), titleBarWidth(this->windowTitle(), frame_.top())), room().width());
            this->setFixedSize(width, heightFor(width));
            this->layout()->activate();
            const int excess = this->height() - room().height();
            if (excess <= 0 || !label || cuts == 4)
                break;
            setPrompt(cutToHeight(label->text(), label->font(), label->contentsRect().width(),
                                  label->height() - excess, label->wordWrap()));
        }
        // Whatever is still too much is cut at the box's edge.
        this->setFixedHeight(std::min(this->height(), room().height()));
    }

    // The outer frame around the given centre, moved within the screen where it would leave it.
    void place(QPoint centre)
    {
        const QRect screen = this->screen()->availableGeometry();
        QRect outer(QPoint(), this->size().grownBy(frame_));
        outer.moveCenter(centre);
        outer.moveLeft(std::clamp(outer.left(), screen.left(), std::max(screen.left(), screen.right() + 1 - outer.width())));
        outer.moveTop(std::clamp(outer.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - outer.height())));
        this->setGeometry(outer.marginsRemoved(frame_));
    }

    QMargins frame_;
    bool fitted_ = false;
};

class RealDialogs : public Dialogs {
public:
    int messageBox(const QString& prompt, int style, const QString& title) override
    {
        // Owned by the active window: should that window close while the box is open (a timer's
        // tick in the box's event loop), the box closes with it, as if cancelled.
        Box<QMessageBox> box(QApplication::activeWindow());
        box.setWindowTitle(title);
        box.setPrompt(prompt);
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
        Box<QInputDialog> d(QApplication::activeWindow());
        d.setWindowTitle(title);
        d.setPrompt(prompt);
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
    // Taken off the script before whileOpen runs, so a box opened from inside that callback gets
    // the next answer, not this one again.
    Answer a = std::move(script.front());
    script.pop_front();
    return a;
}

int ScriptDialogs::messageBox(const QString& prompt, int style, const QString& title)
{
    // Recorded before whileOpen runs, so an outer box stands before the boxes nested in it.
    shown.push_back({Shown::Message, prompt, title, {}, style});
    Answer a = next();
    if (a.whileOpen)
        a.whileOpen();
    // None of the answer constants is 0, so 0 can stand for "press the default button".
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
