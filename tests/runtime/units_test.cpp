// Design units: twips by the screen's DPI, colours with system colours, design fonts.
#include "runtime/units.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

TEST(Units, TwipsArePixelsAtTheScreensDpi)
{
    // An inch has 1440 twips, so 96 DPI gives 1440 / 96 = 15 per pixel. The figures below hold
    // only at that ratio, hence ASSERT.
    ASSERT_DOUBLE_EQ(rt::twipsPerPixelX(), 15.0);   // the test screens run at 96 DPI
    EXPECT_EQ(rt::pxX(10470), 698);
    EXPECT_EQ(rt::pxY(6765), 451);
    // Position and size are both divided by 15: 7395 / 15 = 493 and 4950 / 15 = 330.
    EXPECT_EQ(rt::pxRect(7395, 1635, 4950, 2940), QRect(493, 109, 330, 196));
}

TEST(Units, ColoursAreBlueGreenRedWithSystemColoursFromThePalette)
{
    // The lowest byte is red, so 0x000080FF has red 255 and green 128.
    EXPECT_EQ(rt::colour(0x0000FF00), QColor(0, 255, 0));
    EXPECT_EQ(rt::colour(0x000080FF), QColor(255, 128, 0));   // orange
    EXPECT_EQ(rt::colour(0x00FF0000), QColor(0, 0, 255));     // blue
    // System colours are compared with the running palette, so the test does not depend on a
    // theme.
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
        auto isIt = [&](const QString& family) { return family == installed || family.startsWith(installed + " ["); };
        const QStringList cyrillic = QFontDatabase::families(QFontDatabase::Cyrillic);
        EXPECT_TRUE(std::any_of(cyrillic.begin(), cyrillic.end(), isIt)) << face << " -> " << installed.toStdString();
        // QFontInfo reports the font really used, so a silent substitution by another family fails
        // here.
        EXPECT_TRUE(isIt(QFontInfo(rt::qfont({face, 12})).family())) << face;
    }
    // No bold flag is passed; the weight has to come from the face name.
    EXPECT_EQ(rt::qfont({"Segoe UI Semibold", 12}).weight(), QFont::DemiBold);
    EXPECT_TRUE(rt::qfont({"MS Sans Serif", 9.75, true}).bold());
    EXPECT_DOUBLE_EQ(rt::qfont({"MS Sans Serif", 9.75}).pointSizeF(), 9.75);
}

}  // namespace
