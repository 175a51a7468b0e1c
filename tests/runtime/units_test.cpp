// Design units: twips by the screen's DPI, colours with system colours, design fonts.
#include "runtime/units.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPalette>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(Units, TwipsArePixelsAtTheScreensDpi)
{
    // Fatal when it differs, because the pixel values below are twips divided by 15, as in 10470 /
    // 15 = 698, and would mean nothing at another factor.
    ASSERT_DOUBLE_EQ(rt::twipsPerPixelX(), 15.0);   // the test screens run at 96 DPI
    EXPECT_EQ(rt::pxX(10470), 698);
    EXPECT_EQ(rt::pxY(6765), 451);
    EXPECT_EQ(rt::pxRect(7395, 1635, 4950, 2940), QRect(493, 109, 330, 196));
}

TEST(Units, RectanglesEachAxisByItsOwnFactorAHalfToTheEvenNeighbour)
{
    struct Case {
        QRectF twips;
        double perPixelX, perPixelY;
        QRect px;
    };
    // The first rectangle divides to 22.5, 23.5, -22.5 and 250, giving 22, 24, -22 and 250;
    // rounding halves away from zero would give 23 and -23. The second has a different factor per
    // axis: 270 / 12 = 22.5 goes to 22, and 282 / 12 = 23.5 to 24.
    const std::vector<Case> cases = {
        {{337.5, 352.5, -337.5, 3750}, 15, 15, {22, 24, -22, 250}},
        {{-337.5, 270, 352.5, 282}, 15, 12, {-22, 22, 24, 24}},
        {{3000, 3000, 3000, 3000}, 12, 15, {250, 200, 250, 200}},
        {{7.5, -7.5, 22.5, -22.5}, 15, 15, {0, 0, 2, -2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::pxRect(c.twips, c.perPixelX, c.perPixelY), c.px)
            << c.twips.x() << " " << c.twips.y() << " " << c.twips.width() << " " << c.twips.height();
}

TEST(Units, ColoursAreBlueGreenRedWithSystemColoursFromThePalette)
{
    EXPECT_EQ(rt::colour(0x0000FF00), QColor(0, 255, 0));
    // Red sits in the lowest byte: FF is red, 80 green and 00 blue, the reverse of QRgb.
    EXPECT_EQ(rt::colour(0x000080FF), QColor(255, 128, 0));   // orange
    EXPECT_EQ(rt::colour(0x00FF0000), QColor(0, 0, 255));     // blue
    // The expected system colours come from the running palette, so the checks hold under any
    // style.
    const QPalette p = QApplication::palette();
    EXPECT_EQ(rt::colour(rt::sysWindowBackground), p.color(QPalette::Base));
    EXPECT_EQ(rt::colour(rt::sysHighlightText), p.color(QPalette::HighlightedText));
    EXPECT_EQ(rt::colour(rt::sysButtonFace), p.color(QPalette::Button));
}

TEST(Units, EveryDesignFontIsInstalledWithCyrillic)
{
    for (const char* face : {"MS Sans Serif", "Times New Roman", "Segoe Print", "Segoe Script", "Segoe UI Semibold",
                             "Century"}) {
        // A face that several foundries provide is listed as "Face [foundry]".
        const QString installed = rt::installedFace(face);
        // The bracket in the prefix matters: without it a longer family name that merely begins
        // with the same words would match too.
        auto isIt = [&](const QString& family) { return family == installed || family.startsWith(installed + " ["); };
        const QStringList cyrillic = QFontDatabase::families(QFontDatabase::Cyrillic);
        EXPECT_TRUE(std::any_of(cyrillic.begin(), cyrillic.end(), isIt)) << face << " -> " << installed.toStdString();
        // QFontInfo reports the font Qt really matched, so a silent substitution fails here even
        // when the requested name looks right.
        EXPECT_TRUE(isIt(QFontInfo(rt::qfont({face, 12})).family())) << face;
    }
    EXPECT_EQ(rt::qfont({"Segoe UI Semibold", 12}).weight(), QFont::DemiBold);
    EXPECT_TRUE(rt::qfont({"MS Sans Serif", 9.75, true}).bold());
    EXPECT_DOUBLE_EQ(rt::qfont({"MS Sans Serif", 9.75}).pointSizeF(), 9.75);
}

}  // namespace
