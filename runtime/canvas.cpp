/*
 * Draws into an off-screen image that outlives every repaint, and asks the window to refresh the
 * part that changed. The drawing calls convert user units with toPixels(), paint into the image,
 * move the current position and report their area through changed(). That position is shared, so
 * print() starts wherever the last call left it.
 */
#include "runtime/canvas.h"

#include "runtime/basic.h"

#include <QPaintEvent>
#include <QPainter>

namespace rt {

Canvas::Canvas(QWidget& surface) : surface_(surface)
{
    // At least 1 by 1 pixel, because an empty QImage is null and cannot be painted on.
    image_ = QImage(surface.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image_.fill(colour(back_));
}

void Canvas::userScale(double twipsPerUnitX, double twipsPerUnitY)
{
    unitX_ = twipsPerUnitX;
    unitY_ = twipsPerUnitY;
}

QPointF Canvas::toPixels(double x, double y) const
{
    // With 100 twips per unit and 15 twips per pixel, x = 3 lands at pixel 20.
    return QPointF(x * unitX_ / twipsPerPixelX(), y * unitY_ / twipsPerPixelY());
}

void Canvas::backColor(Colour c)
{
    back_ = c;
    image_.fill(colour(c));
    x_ = y_ = 0;
    surface_.update();
}

void Canvas::resize(QSize px)
{
    if (px.width() <= image_.width() && px.height() <= image_.height())
        return;
    // Each axis keeps the larger size: a 200x100 image asked for 150x120 becomes 200x120, so
    // shrinking the window loses no drawing.
    QImage bigger(px.expandedTo(image_.size()), QImage::Format_RGB32);
    bigger.fill(colour(back_));
    // The temporary painter ends with this statement, before the image is assigned.
    QPainter(&bigger).drawImage(0, 0, image_);
    image_ = bigger;
}

void Canvas::changed(const QRectF& pxArea)
{
    // Widened by the pen width, since a stroke reaches beyond its end points.
    surface_.update(pxArea.toAlignedRect().adjusted(-drawWidth_, -drawWidth_, drawWidth_, drawWidth_));
}

static QPen pen(Colour c, int width)
{
    return QPen(colour(c), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void Canvas::pset(double x, double y, Colour c)
{
    const QPointF at = toPixels(x, y);
    QPainter p(&image_);
    if (drawWidth_ <= 1) {
        p.setPen(colour(c));
        p.drawPoint(at.toPoint());
    } else {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colour(c));
        p.drawEllipse(at, drawWidth_ / 2.0, drawWidth_ / 2.0);
    }
    x_ = x;
    y_ = y;
    changed(QRectF(at, at));
}

void Canvas::line(double x1, double y1, double x2, double y2)
{
    const QPointF a = toPixels(x1, y1), b = toPixels(x2, y2);
    QPainter p(&image_);
    p.setPen(pen(fore_, drawWidth_));
    p.drawLine(a.toPoint(), b.toPoint());
    x_ = x2;
    y_ = y2;
    changed(QRectF(a, b).normalized());
}

void Canvas::box(double x1, double y1, double x2, double y2)
{
    const QRectF r = QRectF(toPixels(x1, y1), toPixels(x2, y2)).normalized();
    const QRect rp(r.topLeft().toPoint(), r.bottomRight().toPoint());
    QPainter p(&image_);
    if (fillStyle_ == FillStyle::Solid)
        p.fillRect(rp, colour(fill_));
    QPen border = pen(fore_, drawWidth_);
    // Replaces the round joins of pen(), which would blunt the corners of a thick border.
    border.setJoinStyle(Qt::MiterJoin);
    p.setPen(border);
    p.drawRect(rp);
    x_ = x2;
    y_ = y2;
    changed(r);
}

void Canvas::print(std::initializer_list<Item> items)
{
    QString text;
    for (const Item& it : items)
        text += std::holds_alternative<double>(it) ? printNumber(std::get<double>(it)) : std::get<QString>(it);
    const QPointF at = toPixels(x_, y_);
    QPainter p(&image_);
    p.setFont(surface_.font());
    p.setPen(colour(fore_));
    const QFontMetricsF fm(surface_.font());
    const QRectF area(at, QSizeF(fm.horizontalAdvance(text) + 2, fm.height()));
    p.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    // The next line starts at the left edge, one text height lower.
    x_ = 0;
    // The reverse of toPixels(): 20 pixels at 15 twips each and 100 twips per unit move y by 3.
    y_ += fm.height() * twipsPerPixelY() / unitY_;
    changed(area);
}

}  // namespace rt
