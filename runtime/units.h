// Design units of the forms: twips, 0x00BBGGRR colours with system colours, design fonts.
#pragma once
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <cstdint>

namespace rt {

// ---- twips (1/1440 inch) by the screen's logical DPI
double twipsPerPixelX();
double twipsPerPixelY();
int pxX(double twips);   // the nearest pixel, a half to the even one
int pxY(double twips);
// A rectangle in twips as whole pixels: its place and its size each to the nearest pixel, a half
// to the even one, each axis by its own factor (by default the screen's). Controls and the outer
// frames of windows alike.
QRect pxRect(const QRectF& twips, double twipsPerPixelX, double twipsPerPixelY);
QRect pxRect(const QRectF& twips);
QRect pxRect(double left, double top, double width, double height);

// ---- colours: 0x00BBGGRR; the high bit marks a system colour taken from the palette
using Colour = uint32_t;
inline constexpr Colour sysScrollBars = 0x80000000;
inline constexpr Colour sysWindowBackground = 0x80000005;
inline constexpr Colour sysWindowText = 0x80000008;
inline constexpr Colour sysHighlight = 0x8000000D;
inline constexpr Colour sysHighlightText = 0x8000000E;
inline constexpr Colour sysButtonFace = 0x8000000F;
inline constexpr Colour sysButtonText = 0x80000012;
QColor colour(Colour c);

// The plain colours of the designs.
inline constexpr Colour black = 0x00000000, white = 0x00FFFFFF;
inline constexpr Colour red = 0x000000FF, darkRed = 0x00000080, veryDarkRed = 0x00000040;
inline constexpr Colour green = 0x0000FF00, darkGreen = 0x0000C000;
inline constexpr Colour blue = 0x00FF0000, darkBlue = 0x00C00000;
inline constexpr Colour yellow = 0x0000FFFF, lightYellow = 0x0080FFFF;
inline constexpr Colour orange = 0x000080FF, lightOrange = 0x0080C0FF;

// ---- fonts: the design's face names are mapped to installed faces that look alike
struct Font {
    QString face = QStringLiteral("MS Sans Serif");
    double size = 8.25;   // points
    bool bold = false;
    bool italic = false;
    int weight = 0;       // 1..1000 as in the design; 0 means by `bold`
};
QFont qfont(const Font& f);
QString installedFace(const QString& designFace);

}  // namespace rt
