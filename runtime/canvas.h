// A form's persistent drawing surface: what is drawn stays and is repainted by the client area
// of its window.
#pragma once
#include "runtime/units.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <memory>
#include <QString>
#include <initializer_list>
#include <variant>

namespace rt {

enum class FillStyle { Solid, Transparent };

class Canvas {
public:
    explicit Canvas(QWidget& surface);

    // User scale: how many twips one unit spans on each axis.
    void userScale(double twipsPerUnitX, double twipsPerUnitY);

    void foreColor(Colour c) { fore_ = c; }
    void backColor(Colour c);   // clears the canvas to this colour
    void fillColor(Colour c) { fill_ = c; }
    void fillStyle(FillStyle s) { fillStyle_ = s; }
    void drawWidth(int px) { drawWidth_ = px; }

    void pset(double x, double y, Colour c);   // a dot of the drawing width; moves the print position
    void line(double x1, double y1, double x2, double y2);   // in the foreground colour
    // A box with these corners: the border in the foreground colour, the inside filled with the
    // fill colour when the fill style is solid.
    void box(double x1, double y1, double x2, double y2);

    // Print: numbers with a blank before (the sign's place) and after, texts unchanged, in the
    // window's font, transparent; then the print position moves to the next line.
    using Item = std::variant<double, QString>;
    void print(std::initializer_list<Item> items);

    double currentX() const { return x_; }
    double currentY() const { return y_; }
    const QImage& image() const { return image_; }
    QPointF toPixels(double x, double y) const;

    // The client area has grown: keep what is drawn, fill the new part with the back colour.
    void resize(QSize px);

private:
    void changed(const QRectF& pxArea);

    QWidget& surface_;
    QImage image_;
    double unitX_ = 1, unitY_ = 1;   // twips per unit
    Colour fore_ = 0, back_ = 0x00FFFFFF, fill_ = 0;
    FillStyle fillStyle_ = FillStyle::Transparent;
    int drawWidth_ = 1;
    double x_ = 0, y_ = 0;
};

}  // namespace rt
