/*
 * Builds the form controls on Qt widgets, with setters that return the control for chaining. The
 * constructors connect Qt signals to lambdas that look up the handler member at the moment of the
 * signal, so a handler can be assigned or replaced after construction. Where Qt stays silent about
 * a change made in code, as with checked states, the setter calls the handler itself. Image,
 * Shape, Line and Frame paint from stored fields, so their setters request a repaint, and the
 * graphical buttons share paintButtonFace().
 */
#include "runtime/controls.h"

#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QStyleOptionButton>
#include <algorithm>
#include <limits>

namespace rt {

static QPixmap decodePicture(const QString& path, int iconSize)
{
    if (path.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive)) {
        // Pick the image nearest to the wanted size, the deepest colours first.
        QImageReader r(path);
        QImage best;
        int bestScore = INT_MAX;
        for (int i = 0; i < r.imageCount(); ++i) {
            r.jumpToImage(i);
            const QImage img = r.read();
            if (img.isNull())
                continue;
            // The lowest score wins. Each pixel of width difference costs 64, more than 32 bits of
            // depth can win back: for size 32, a 32-pixel image scores -32 at 32 bits and -8 at 8
            // bits, while a 33-pixel one at 32 bits scores 32. On a tie the earlier image stays.
            const int score = std::abs(img.width() - iconSize) * 64 - img.depth();
            if (score < bestScore) {
                bestScore = score;
                best = img;
            }
        }
        // If no image in the icon could be read, the plain load below gets a try.
        if (!best.isNull())
            return QPixmap::fromImage(best);
    }
    return QPixmap(path);
}

// The key includes the size because one icon file can give different images for 32 and 256.
QPixmap loadPicture(const QString& path, int iconSize)
{
    // Windows are loaded again and again with the same pictures: decode each once.
    const QString key = path + u'|' + QString::number(iconSize);
    QPixmap picture;
    // QPixmapCache has a size limit and may drop entries, so a miss can also mean a picture that
    // was decoded before.
    if (!QPixmapCache::find(key, &picture)) {
        picture = decodePicture(path, iconSize);
        QPixmapCache::insert(key, picture);
    }
    return picture;
}

static Qt::Alignment qtAlign(Align a)
{
    // Gives the horizontal part only; callers add the vertical flag, which setAlignment() would
    // otherwise lose.
    switch (a) {
    case Align::Right: return Qt::AlignRight;
    case Align::Center: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

// ---- Label

Label::Label(QWidget* parent) : Control(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
    back(sysButtonFace);
    fore(sysButtonText);
}

Label& Label::caption(const QString& text)
{
    setText(text);
    if (autoSize_)
        adjustSize();
    return *this;
}

Label& Label::align(Align a)
{
    setAlignment(qtAlign(a) | Qt::AlignTop);
    return *this;
}

Label& Label::transparent(bool on)
{
    setAutoFillBackground(!on);
    update();
    return *this;
}

Label& Label::autoSize(bool on)
{
    autoSize_ = on;
    // Wrapping and auto-size exclude each other here: the label widens to fit its caption instead
    // of breaking it into lines.
    setWordWrap(!on);
    if (on)
        adjustSize();
    return *this;
}

// ---- Image

Image::Image(QWidget* parent) : Control(parent) {}

Image& Image::picture(const QString& path)
{
    path_ = path;
    // A stretched icon is taken near 256 pixels so that scaling starts from more detail; an
    // unstretched one is drawn at its own size, so 32 is wanted.
    pixmap_ = loadPicture(path, stretch_ ? 256 : 32);
    update();
    return *this;
}

Image& Image::picture(const QPixmap& pixmap)
{
    // Forgetting the path keeps a later stretch() from reloading the old file over this pixmap.
    path_.clear();
    pixmap_ = pixmap;
    update();
    return *this;
}

Image& Image::stretch(bool on)
{
    stretch_ = on;
    // The wanted icon size depends on stretch_, so a picture that came from a path is loaded
    // again. This makes the order of picture() and stretch() irrelevant.
    if (!path_.isEmpty())
        picture(path_);
    return *this;
}

void Image::paintEvent(QPaintEvent*)
{
    if (pixmap_.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (stretch_)
        p.drawPixmap(rect(), pixmap_);
    else
        p.drawPixmap(0, 0, pixmap_);
}

// ---- Shape

Shape::Shape(QWidget* parent) : Control(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

Shape& Shape::kind(ShapeKind k) { kind_ = k; update(); return *this; }
Shape& Shape::fill(Colour c) { filled_ = true; fill_ = c; update(); return *this; }

Shape& Shape::border(Colour c, LineStyle style, int widthPx)
{
    borderColour_ = c;
    borderStyle_ = style;
    borderWidth_ = widthPx;
    update();
    return *this;
}

Shape& Shape::noBorder() { borderStyle_ = LineStyle::Transparent; update(); return *this; }

static Qt::PenStyle penStyle(LineStyle s)
{
    switch (s) {
    case LineStyle::Transparent: return Qt::NoPen;
    case LineStyle::Dash: return Qt::DashLine;
    case LineStyle::Dot: return Qt::DotLine;
    default: return Qt::SolidLine;
    }
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF box = rect();
    // These kinds use the largest centred square: in a 120x80 box the side is 80 and x runs from
    // 20 to 100.
    if (kind_ == ShapeKind::Square || kind_ == ShapeKind::Circle || kind_ == ShapeKind::RoundedSquare) {
        const double side = std::min(box.width(), box.height());
        box = QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    }
    // A transparent border counts as width 0, so the fill reaches the edge of the box.
    const double w = borderStyle_ == LineStyle::Transparent ? 0 : borderWidth_;
    box.adjust(w / 2, w / 2, -w / 2, -w / 2);   // the border lies inside the box
    QPen pen(colour(borderColour_), w, penStyle(borderStyle_));
    // A QPen of width 0 would still draw a one-pixel line, so no border needs NoPen.
    p.setPen(w > 0 ? pen : QPen(Qt::NoPen));
    p.setBrush(filled_ ? QBrush(colour(fill_)) : Qt::NoBrush);
    switch (kind_) {
    case ShapeKind::Oval:
    case ShapeKind::Circle:
        p.drawEllipse(box);
        break;
    case ShapeKind::RoundedRectangle:
    case ShapeKind::RoundedSquare: {
        // A sixth of the shorter side: a 120x60 box gets corners of radius 10.
        const double r = std::min(box.width(), box.height()) / 6;
        p.drawRoundedRect(box, r, r);
        break;
    }
    default:
        p.drawRect(box);
    }
}

// ---- Line

Line::Line(QWidget* parent) : Control(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

// Sizes the widget to fit the line. A horizontal or vertical line has no extent on one axis, so
// without the margin there would be almost nothing to paint on.
Line& Line::ends(double x1, double y1, double x2, double y2)
{
    const QPointF a(x1 / twipsPerPixelX(), y1 / twipsPerPixelY());
    const QPointF b(x2 / twipsPerPixelX(), y2 / twipsPerPixelY());
    const int m = width_ + 1;
    const QRect box = QRectF(a, b).normalized().toAlignedRect().adjusted(-m, -m, m, m);
    setGeometry(box);
    // The end points become relative to the widget, as paintEvent() needs. At width 1 the margin
    // is 2, so a line from pixel (10, 20) to (50, 20) puts the widget at (8, 18) and the ends at
    // (2, 2) and (42, 2).
    a_ = a - box.topLeft();
    b_ = b - box.topLeft();
    update();
    return *this;
}

Line& Line::border(Colour c, int widthPx)
{
    colour_ = c;
    width_ = widthPx;
    update();
    return *this;
}

void Line::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(colour(colour_), width_));
    p.drawLine(a_, b_);
}

// ---- TextBox

TextBox::TextBox(QWidget* parent) : Control(parent)
{
    // QLineEdit would otherwise cut texts at 32767 characters.
    setMaxLength(std::numeric_limits<int>::max());   // no length limit of its own
    back(sysWindowBackground);
    fore(sysWindowText);
    // textChanged also fires for texts set in code, so a handler that sets a different text runs
    // again, nested.
    connect(this, &QLineEdit::textChanged, this, [this] { if (onChange) onChange(); });
}

TextBox& TextBox::text(const QString& t)
{
    setText(t);
    setCursorPosition(0);   // a text set in code shows from its start
    return *this;
}

TextBox& TextBox::passwordChar(const QString& c)
{
    // Only whether c is empty counts; the character itself is not kept, and the style chooses the
    // one shown.
    setEchoMode(c.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
    return *this;
}

QString TextBox::passwordChar() const
{
    return echoMode() == QLineEdit::Password ? QStringLiteral("*") : QString();
}

TextBox& TextBox::align(Align a)
{
    setAlignment(qtAlign(a) | Qt::AlignVCenter);
    return *this;
}

// ---- graphical buttons

// The face of a button in graphical style: its back colour, a raised or sunken bevel, the
// picture in the middle (above the caption when there is one) and the caption at the bottom.
void paintButtonFace(QAbstractButton* b, bool sunken, Colour backC, Colour foreC, const QPixmap& pic)
{
    QPainter p(b);
    const QRect r = b->rect();
    p.fillRect(r, colour(backC));
    const QColor light = Qt::white, shadow = QColor(128, 128, 128), dark = Qt::black;
    // Draws a ring one pixel wide. The bottom and right lines come last and so own the two corners
    // they share with the left and top lines.
    auto bevel = [&](QColor tl, QColor br, int inset) {
        const QRect e = r.adjusted(inset, inset, -1 - inset, -1 - inset);
        p.setPen(tl);
        p.drawLine(e.topLeft(), e.topRight());
        p.drawLine(e.topLeft(), e.bottomLeft());
        p.setPen(br);
        p.drawLine(e.bottomLeft(), e.bottomRight());
        p.drawLine(e.topRight(), e.bottomRight());
    };
    if (sunken) {
        bevel(dark, light, 0);
        bevel(shadow, colour(backC), 1);
    } else {
        bevel(light, dark, 0);
        bevel(colour(backC), shadow, 1);
    }
    // A pressed face moves its contents one pixel right and down without changing the size of
    // their area.
    const int shift = sunken ? 1 : 0;
    QRect inner = r.adjusted(3 + shift, 3 + shift, -3 + shift, -3 + shift);
    const QString text = b->text();
    if (!text.isEmpty()) {
        const int flags = Qt::AlignHCenter | (pic.isNull() ? Qt::AlignVCenter : Qt::AlignBottom)
                          | Qt::TextWordWrap | Qt::TextShowMnemonic;
        p.setFont(b->font());
        p.setPen(b->isEnabled() ? colour(foreC) : shadow);
        // Measured with the same font, area and flags as the drawing below, so a wrapped caption
        // reports its full height and the picture gets only the space above it.
        const QRect used = p.boundingRect(inner, flags, text);
        p.drawText(inner, flags, text);
        if (!pic.isNull())
            inner.setBottom(used.top() - 1);
    }
    if (!pic.isNull()) {
        const QPoint at(inner.center().x() - pic.width() / 2 + 1, inner.center().y() - pic.height() / 2 + 1);
        p.drawPixmap(at, pic);
    }
    if (b->hasFocus()) {
        QStyleOptionFocusRect o;
        o.initFrom(b);
        o.rect = r.adjusted(4, 4, -4, -4);
        b->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, b);
    }
}

// Auto-default is off so that Qt does not let Enter press a button in a dialog merely because it
// has the focus. The default and cancel roles live in this class's own flags.
CommandButton::CommandButton(QWidget* parent) : ButtonControl(parent) { setAutoDefault(false); }

CommandButton& CommandButton::isDefault(bool on) { default_ = on; return *this; }
CommandButton& CommandButton::isCancel(bool on) { cancel_ = on; return *this; }

CheckBox::CheckBox(QWidget* parent) : ButtonControl(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
}

bool CheckBox::springBack()
{
    if (value() == 0)
        return false;
    // The box is already unchecked when onClick runs from in here, so a handler that calls
    // springBack() again gets false and the nesting ends after one level.
    value(0);
    return true;
}

CheckBox& CheckBox::value(int v)
{
    // Any nonzero value counts as 1, and setting the current state again raises nothing. The
    // handler is called by hand because setChecked() does not emit clicked().
    if ((v != 0) != isChecked()) {
        setChecked(v != 0);
        if (onClick)
            onClick();
    }
    return *this;
}


// ---- OptionButton

OptionButton::OptionButton(QWidget* parent) : Control(parent)
{
    setAutoFillBackground(true);
    connect(this, &QAbstractButton::clicked, this, [this] { if (onClick) onClick(); });
}

OptionButton& OptionButton::caption(const QString& text) { setText(text); return *this; }

OptionButton& OptionButton::value(bool on)
{
    // Only a change to selected raises onClick; deselecting is silent.
    if (on != isChecked()) {
        setChecked(on);
        if (on && onClick)
            onClick();
    }
    return *this;
}

// Selection goes through value(), so gaining the focus raises onClick too, unless the button was
// already selected.
void OptionButton::focusInEvent(QFocusEvent* e)
{
    QRadioButton::focusInEvent(e);
    value(true);
}

// ---- HScrollBar

HScrollBar::HScrollBar(QWidget* parent) : Control(parent)
{
    setOrientation(Qt::Horizontal);
    // Without tracking, valueChanged waits for the end of a drag while sliderMoved reports each
    // step, which keeps onChange and onScroll apart.
    setTracking(false);
    connect(this, &QScrollBar::valueChanged, this, [this] { if (onChange) onChange(); });
    connect(this, &QScrollBar::sliderMoved, this, [this] { if (onScroll) onScroll(); });
}

// Qt pulls the current value into the new range, which can raise onChange: a value of 80 becomes
// 50 after range(0, 50).
HScrollBar& HScrollBar::range(int min, int max) { setRange(min, max); return *this; }
HScrollBar& HScrollBar::value(int v) { setValue(v); return *this; }

HScrollBar& HScrollBar::changes(int small, int large)
{
    setSingleStep(small);
    setPageStep(large);
    return *this;
}

// ---- Frame

Frame::Frame(QWidget* parent) : Control(parent) { setAutoFillBackground(true); }

Frame& Frame::caption(const QString& text) { caption_ = text; update(); return *this; }

void Frame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QFontMetrics fm(QWidget::font());
    // The border starts at half the text height, so its top line runs behind the middle of the
    // caption: at a height of 16 it lies at 8.
    const int top = fm.height() / 2;
    const QRect r = rect().adjusted(0, top, -1, -1);
    // An etched border: a shadow line with a light line beside it.
    p.setPen(QColor(128, 128, 128));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(Qt::white);
    p.drawRect(r.adjusted(1, 1, 0, 0));
    if (!caption_.isEmpty()) {
        const QRect textBox(8, 0, fm.horizontalAdvance(caption_) + 4, fm.height());
        // Covers the stretch of border behind the caption, so this must come after the border and
        // before the text.
        p.fillRect(textBox, colour(back_));
        p.setPen(colour(fore_));
        p.drawText(textBox, Qt::AlignCenter | Qt::TextShowMnemonic, caption_);
    }
}

// ---- Timer

Timer::Timer(QObject* parent) : QTimer(parent)
{
    connect(this, &QTimer::timeout, this, [this] { fire(); });
}

Timer& Timer::interval(int ms) { interval_ = ms; apply(); return *this; }
Timer& Timer::enabled(bool on) { enabled_ = on; apply(); return *this; }
Timer& Timer::onTimer(Handler handler) { handler_ = std::move(handler); apply(); return *this; }

// Each setter ends here, so they can be called in any order and the timer starts once all three
// conditions hold. Starting a running QTimer begins its wait anew: setting an interval of 1000
// after 900 ms means another full 1000 ms until the tick.
void Timer::apply()
{
    if (enabled_ && interval_ > 0 && handler_)
        start(interval_);
    else
        stop();
}

// ---- menus

MenuItem::MenuItem(const QString& caption, QObject* parent) : QAction(caption, parent)
{
    connect(this, &QAction::triggered, this, [this] { if (onClick) onClick(); });
}

Menu::Menu(const QString& caption, QWidget* parent) : QMenu(caption, parent) {}

MenuItem& Menu::item(const QString& caption)
{
    // The menu is the parent and deletes the item, so the returned reference is valid no longer
    // than the menu.
    auto* a = new MenuItem(caption, this);
    addAction(a);
    return *a;
}

}  // namespace rt
