/*
 * Converts design measures, colours and fonts into the pixels, QColor and QFont that Qt takes.
 * Screen resolution and palette are read anew on each call, so a result kept by a caller does not
 * follow later changes of either.
 */
#include "runtime/units.h"

#include <QApplication>
#include <QHash>
#include <QPalette>
#include <QScreen>
#include <cmath>

namespace rt {

static double dpi(bool horizontal)
{
    const QScreen* s = QGuiApplication::primaryScreen();
    // Without a screen, 96 dots per inch give 1440 / 96 = 15 twips per pixel.
    if (!s)
        return 96.0;
    return horizontal ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY();
}

double twipsPerPixelX() { return 1440.0 / dpi(true); }
double twipsPerPixelY() { return 1440.0 / dpi(false); }
// The default rounding mode is to the nearest, a half to the even neighbour.
static int px(double twips, double twipsPerPixel) { return int(std::nearbyint(twips / twipsPerPixel)); }

int pxX(double twips) { return px(twips, twipsPerPixelX()); }
int pxY(double twips) { return px(twips, twipsPerPixelY()); }

QRect pxRect(const QRectF& twips, double twipsPerPixelX, double twipsPerPixelY)
{
    // Size is rounded apart from place, so the right edge can differ from its own rounding: at 15
    // twips per pixel, left 7 and width 7 both give 0, though 14 alone gives 1.
    return {px(twips.x(), twipsPerPixelX), px(twips.y(), twipsPerPixelY), px(twips.width(), twipsPerPixelX),
            px(twips.height(), twipsPerPixelY)};
}

QRect pxRect(const QRectF& twips) { return pxRect(twips, twipsPerPixelX(), twipsPerPixelY()); }

QRect pxRect(double left, double top, double width, double height) { return pxRect({left, top, width, height}); }

QColor colour(Colour c)
{
    // With the high bit set, only the low byte counts, as an index; one not listed gets the window
    // colour.
    if (c & 0x80000000u) {
        const QPalette p = QApplication::palette();
        switch (c & 0xFF) {
        case 0x00: return p.color(QPalette::Button).darker(110);
        case 0x05: return p.color(QPalette::Base);
        case 0x08: return p.color(QPalette::Text);
        case 0x0D: return p.color(QPalette::Highlight);
        case 0x0E: return p.color(QPalette::HighlightedText);
        case 0x0F: return p.color(QPalette::Button);
        case 0x12: return p.color(QPalette::ButtonText);
        default: return p.color(QPalette::Window);
        }
    }
    // Red is the lowest byte: 0x000080FF gives red 255, green 128, blue 0.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QString installedFace(const QString& designFace)
{
    // Installed by the set-up from Debian's font packages; each has Cyrillic.
    static const QHash<QString, QString> faces = {
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("Segoe Print"), QStringLiteral("URW Gothic")},
        {QStringLiteral("Segoe Script"), QStringLiteral("Z003")},
        {QStringLiteral("Segoe UI Semibold"), QStringLiteral("Open Sans")},
        {QStringLiteral("Century"), QStringLiteral("C059")},
    };
    // A face not in the table keeps its own name; the match is exact, case included.
    return faces.value(designFace, designFace);
}

QFont qfont(const Font& f)
{
    QFont q(installedFace(f.face));
    q.setPointSizeF(f.size);
    q.setItalic(f.italic);
    // An explicit weight overrides `bold`. The suffix is tested on the design's name, since the
    // installed face's name no longer carries it.
    if (f.weight > 0)
        q.setWeight(QFont::Weight(f.weight));
    else if (f.face.endsWith(QLatin1String("Semibold")))
        q.setWeight(QFont::DemiBold);
    else
        q.setBold(f.bold);
    q.setStyleStrategy(QFont::PreferAntialias);
    return q;
}

}  // namespace rt
