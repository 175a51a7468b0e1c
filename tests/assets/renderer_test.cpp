// The picture renderer, run on a small source whose halves tell top from bottom and left from
// right: every image depth it writes must come out the right way up, in the right colours and
// with its transparency.
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include "picture_headers.h"

namespace {

// Red top half, transparent bottom-left quarter, blue bottom-right quarter.
const char* const fixture = R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
  <rect width="32" height="16" fill="#ff0000"/>
  <rect x="16" y="16" width="16" height="16" fill="#0000ff"/>
</svg>)";

// GoogleTest builds a new object for each test, so each one works in its own temporary directory,
// which is removed with the object.
class Renderer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in here keeps the test body from running.
        ASSERT_TRUE(dir.isValid());
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(fixture);
    }

    // Runs the program to its end and gives its exit code, or -1 if it crashed, so that a crash is
    // never taken for success.
    int render(const QStringList& arguments)
    {
        QProcess process;
        process.start(RENDER_ASSETS, arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // Must stay above the source path: members are initialised in the order of declaration, and
    // the path is built from this directory.
    QTemporaryDir dir;
    QString source = dir.filePath("fixture.svg");
};

TEST_F(Renderer, WritesEveryIconDepthTheRightWayUp)
{
    // The bits are those expected in the directory entry, which is why the PNG case has 32.
    struct Case {
        const char* argument;
        int size;
        int bits;
    };
    const Case cases[] = {{"32:4", 32, 4}, {"16:4", 16, 4}, {"32:8", 32, 8}, {"16:8", 16, 8}, {"48:32", 48, 32}, {"256:png", 256, 32}};
    QStringList arguments = {"ico", dir.filePath("out.ico")};
    // Each argument reads size, depth, source, such as "32:4:" and then the path of the fixture.
    for (const Case& c : cases)
        arguments << QString("%1:%2").arg(c.argument, source);
    ASSERT_EQ(render(arguments), 0);

    QFile file(dir.filePath("out.ico"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray d = file.readAll();
    QImageReader reader(dir.filePath("out.ico"));
    ASSERT_EQ(reader.imageCount(), int(std::size(cases)));
    for (int i = 0; i < reader.imageCount(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.argument);
        // The bit count is at byte 6 of each 16-byte entry, after the 6-byte header: byte 12 for
        // the first image, 28 for the second.
        EXPECT_EQ(le16(d, 6 + 16 * i + 6), c.bits);
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(c.size, c.size));
        const int s = c.size;
        // The points lie well inside the flat areas, so exact colours can be expected. At 16 px
        // they are (8, 4) red, (4, 12) transparent and (12, 12) blue; a flipped or mirrored image
        // would fail at least one.
        EXPECT_EQ(image.pixel(s / 2, s / 4), qRgb(255, 0, 0));
        EXPECT_EQ(qAlpha(image.pixel(s / 4, 3 * s / 4)), 0);
        EXPECT_EQ(image.pixel(3 * s / 4, 3 * s / 4), qRgb(0, 0, 255));
    }
}

TEST_F(Renderer, WritesBaselineAndProgressivePictures)
{
    for (const auto& [kind, marker] : {std::pair{"baseline", 0xc0}, std::pair{"progressive", 0xc2}}) {
        SCOPED_TRACE(kind);
        const QString out = dir.filePath(QString(kind) + ".jpg");
        ASSERT_EQ(render({"jpeg", out, source, "40x30", kind}), 0);
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const JpegFrame frame = jpegFrame(file.readAll());
        EXPECT_EQ(frame.marker, marker);
        EXPECT_EQ(frame.width, 40);
        EXPECT_EQ(frame.height, 30);
        const QImage image(out);
        // JPEG is lossy, so each channel may be off by up to 23.
        const auto near = [](QRgb a, QRgb b) {
            return std::abs(qRed(a) - qRed(b)) < 24 && std::abs(qGreen(a) - qGreen(b)) < 24 &&
                   std::abs(qBlue(a) - qBlue(b)) < 24;
        };
        EXPECT_TRUE(near(image.pixel(20, 5), qRgb(255, 0, 0)));
        // JPEG has no alpha channel, so the transparent quarter has to come out in some solid
        // colour.
        EXPECT_TRUE(near(image.pixel(8, 25), qRgb(255, 255, 255))) << "transparent parts are white";
        EXPECT_TRUE(near(image.pixel(32, 25), qRgb(0, 0, 255)));
    }
}

// The four calls fail for different reasons: a missing source, a side above the 256 that an icon
// entry can hold, a depth of 24 bits, and a size without a height.
TEST_F(Renderer, FailsOnBadInput)
{
    const QString out = dir.filePath("bad.ico");
    EXPECT_NE(render({"ico", out, "32:4:" + dir.filePath("missing.svg")}), 0);
    EXPECT_NE(render({"ico", out, "300:4:" + source}), 0);
    EXPECT_NE(render({"ico", out, "32:24:" + source}), 0);
    EXPECT_NE(render({"jpeg", out, source, "40x", "baseline"}), 0);
    // All four calls name the same output, so one look at the end shows that none of them left a
    // file.
    EXPECT_FALSE(QFile::exists(out));
}

}  // namespace
