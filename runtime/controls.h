// The controls of the forms. Each is built in a form's design() by Form::add<T>() and then set
// up by chained calls that read like the design's table; the same calls change it at run time.
#pragma once
#include "runtime/lifetime.h"
#include "runtime/units.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <functional>

namespace rt {

enum class Align { Left, Right, Center };

// Marks the items that are drawn on their container (labels, pictures, shapes, lines): they
// lie under every windowed control and take no focus.
struct Windowless {
    virtual ~Windowless() = default;
};

// A picture from the program's resources; an icon file gives its image nearest to `iconSize`.
QPixmap loadPicture(const QString& path, int iconSize = 32);

template <class Self, class W>
class Control : public W {
public:
    explicit Control(QWidget* parent) : W(parent) {}
    using W::font;
    using W::toolTip;

    Self& back(Colour c) { back_ = c; setRoles(c, {QPalette::Window, QPalette::Base, QPalette::Button}); return self(); }
    Self& fore(Colour c) { fore_ = c; setRoles(c, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}); return self(); }
    Self& font(const Font& f) { this->setFont(qfont(f)); return self(); }
    Self& toolTip(const QString& t) { this->setToolTip(t); return self(); }
    Self& visible(bool on) { this->setVisible(on); return self(); }
    Self& enabled(bool on) { this->setEnabled(on); return self(); }
    Self& tabIndex(int i) { this->setProperty("tabIndex", i); return self(); }
    Colour back() const { return back_; }
    Colour fore() const { return fore_; }
    bool visible() const { return !this->isHidden(); }

protected:
    Self& self() { return static_cast<Self&>(*this); }
    void setRoles(Colour c, std::initializer_list<QPalette::ColorRole> roles)
    {
        QPalette p = this->palette();
        for (auto r : roles)
            p.setColor(r, colour(c));
        this->setPalette(p);
        this->update();
    }
    Colour back_ = sysButtonFace;
    Colour fore_ = sysButtonText;
};

// ---- windowless items

class Label : public Control<Label, QLabel>, public Windowless {
public:
    explicit Label(QWidget* parent);
    Label& caption(const QString& text);
    QString caption() const { return text(); }
    Label& align(Align a);
    Label& transparent(bool on);   // shows what lies beneath instead of its back colour
    Label& autoSize(bool on);      // grows or shrinks to its caption

private:
    bool autoSize_ = false;
};

class Image : public Control<Image, QWidget>, public Windowless {
public:
    explicit Image(QWidget* parent);
    Image& picture(const QString& path);
    Image& picture(const QPixmap& pixmap);
    Image& stretch(bool on);   // fill the box without keeping proportions
    const QPixmap& pixmap() const { return pixmap_; }
    const QString& path() const { return path_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap pixmap_;
    QString path_;
    bool stretch_ = false;
};

enum class ShapeKind { Rectangle, Square, Oval, Circle, RoundedRectangle, RoundedSquare };
enum class LineStyle { Transparent, Solid, Dash, Dot };

class Shape : public Control<Shape, QWidget>, public Windowless {
public:
    explicit Shape(QWidget* parent);
    Shape& kind(ShapeKind k);
    Shape& fill(Colour c);          // solid fill
    Shape& border(Colour c, LineStyle style = LineStyle::Solid, int widthPx = 1);
    Shape& noBorder();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ShapeKind kind_ = ShapeKind::Rectangle;
    bool filled_ = false;
    Colour fill_ = 0;
    Colour borderColour_ = sysWindowText;
    LineStyle borderStyle_ = LineStyle::Solid;
    int borderWidth_ = 1;
};

// A straight line from (x1, y1) to (x2, y2) in its container's twips.
class Line : public Control<Line, QWidget>, public Windowless {
public:
    explicit Line(QWidget* parent);
    Line& ends(double x1, double y1, double x2, double y2);
    Line& border(Colour c, int widthPx = 1);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPointF a_, b_;   // in pixels, relative to the widget
    Colour colour_ = sysWindowText;
    int width_ = 1;
};

// ---- windowed controls

class TextBox : public Control<TextBox, QLineEdit> {
public:
    explicit TextBox(QWidget* parent);
    TextBox& text(const QString& t);
    QString text() const { return QLineEdit::text(); }
    TextBox& passwordChar(const QString& c);   // "" shows the text in clear
    QString passwordChar() const;
    TextBox& align(Align a);
    Handler onChange;
};

// What the buttons in graphical style share: a caption, a picture in the middle of the face
// (above the caption when there is one), the back colour, and Click.
void paintButtonFace(QAbstractButton* b, bool sunken, Colour back, Colour fore, const QPixmap& picture);

template <class Self, class W>
class ButtonControl : public Control<Self, W> {
public:
    explicit ButtonControl(QWidget* parent) : Control<Self, W>(parent)
    {
        QObject::connect(this, &QAbstractButton::clicked, this, [this] { if (onClick) onClick(); });
    }
    Self& caption(const QString& text) { this->setText(text); return this->self(); }
    QString caption() const { return this->text(); }
    Self& picture(const QString& path) { picture_ = loadPicture(path); this->update(); return this->self(); }
    Handler onClick;

protected:
    void paintFace(bool sunken) { paintButtonFace(this, sunken, this->back_, this->fore_, picture_); }

private:
    QPixmap picture_;
};

class CommandButton : public ButtonControl<CommandButton, QPushButton> {
public:
    explicit CommandButton(QWidget* parent);
    CommandButton& isDefault(bool on);   // Enter presses it unless another button has the focus
    CommandButton& isCancel(bool on);    // Escape presses it
    bool isDefault() const { return default_; }
    bool isCancel() const { return cancel_; }

protected:
    void paintEvent(QPaintEvent*) override { paintFace(isDown()); }

private:
    bool default_ = false, cancel_ = false;
};

// A check box in graphical (push) style: pressed in while its value is 1. Setting the value in
// code raises Click at once, inside the code that set it.
class CheckBox : public ButtonControl<CheckBox, QAbstractButton> {
public:
    explicit CheckBox(QWidget* parent);
    CheckBox& value(int v);
    int value() const { return isChecked() ? 1 : 0; }
    // For a box that acts once per press: when it is pressed, unpresses it (which raises Click
    // once more, nested, and that run finds it unpressed) and returns true; otherwise false.
    bool springBack();

protected:
    void paintEvent(QPaintEvent*) override { paintFace(isDown() || isChecked()); }
    QSize sizeHint() const override { return size(); }
};

// Option buttons of one container form a group. One that takes the focus becomes selected.
class OptionButton : public Control<OptionButton, QRadioButton> {
public:
    explicit OptionButton(QWidget* parent);
    OptionButton& caption(const QString& text);
    OptionButton& value(bool on);
    bool value() const { return isChecked(); }
    Handler onClick;

protected:
    void focusInEvent(QFocusEvent* e) override;
};

class HScrollBar : public Control<HScrollBar, QScrollBar> {
public:
    explicit HScrollBar(QWidget* parent);
    HScrollBar& range(int min, int max);
    HScrollBar& value(int v);
    int value() const { return sliderPosition(); }   // follows the thumb while it is dragged
    HScrollBar& changes(int small, int large);
    Handler onChange;   // the value has changed (after a drag: at its end)
    Handler onScroll;   // the thumb is being dragged
};

// A frame (group box) with a caption; it holds controls placed relative to its corner.
class Frame : public Control<Frame, QWidget> {
public:
    explicit Frame(QWidget* parent);
    Frame& caption(const QString& text);
    QString caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString caption_;
};

// Ticks every interval while enabled. One without a handler keeps its settings but never wakes
// the program.
class Timer : public QTimer {
public:
    explicit Timer(QObject* parent);
    Timer& interval(int ms);       // 0: it never ticks
    Timer& enabled(bool on);
    Timer& onTimer(Handler handler);
    int interval() const { return interval_; }
    bool enabled() const { return enabled_; }
    void fire() { if (handler_) handler_(); }   // one tick now (tests)

private:
    void apply();
    Handler handler_;
    int interval_ = 0;
    bool enabled_ = true;
};

class MenuItem : public QAction {
public:
    MenuItem(const QString& caption, QObject* parent);
    Handler onClick;
};

class Menu : public QMenu {
public:
    Menu(const QString& caption, QWidget* parent);
    MenuItem& item(const QString& caption);
};

}  // namespace rt
