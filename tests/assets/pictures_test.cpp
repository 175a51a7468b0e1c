// The packed pictures and icons: each file's own header must give the format and the sizes the
// windows were designed for, and Qt's readers must load every image in it.
#include <QFile>
#include <QImage>
#include <QImageReader>

#include "picture_headers.h"

#include <cstdlib>
#include <vector>

namespace {

// Zero is free as a marker because the bitmap images here have a bit count of 4, 8 or 32, so a PNG
// image can never compare equal to a bitmap one.
constexpr int png = 0;  // in place of a bit count: a PNG-compressed icon image

// One image of an icon, as expected by the table and as found by checkIconImage. The defaulted
// comparison lets two whole lists be compared at once, in file order.
struct IconImage {
    int size;
    int bits;
    bool operator==(const IconImage&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison of image lists fails, and
// prints for example "32 px, 4 bits" or "256 px, png" in place of raw bytes.
void PrintTo(const IconImage& image, std::ostream* os)
{
    *os << image.size << " px, " << (image.bits == png ? "png" : std::to_string(image.bits) + " bits");
}

enum class Kind { icon, baselineJpeg, progressiveJpeg, gif };

// One row of the table. The rows are aggregates filled by position, so reordering these fields
// would change the meaning of every row.
struct Picture {
    const char* path;
    Kind kind;
    // The order counts: it must match the icon's directory, and QtReadsEveryImage looks sizes up
    // here by image index.
    std::vector<IconImage> images = {};  // icons only
    int width = 0, height = 0;           // the other pictures
    // Zero means that the file size is not checked.
    qint64 bytes = 0;                    // when the design fixes the file size
};

// The large-icon layout: eleven square images, the largest first.
const std::vector<IconImage> largeIcon = {{256, png}, {128, 32}, {96, 32}, {72, 32}, {64, 32}, {48, 32},
                                          {40, 32},   {32, 32},  {24, 32}, {20, 32}, {16, 32}};
const std::vector<IconImage> oneSmallIcon = {{32, 4}};

// Leaves the image list empty and the byte count at zero, so only the format and the two
// dimensions are checked.
Picture jpeg(const char* path, int width, int height, Kind kind = Kind::baselineJpeg)
{
    return {path, kind, {}, width, height};
}

const std::vector<Picture>& pictures()
{
    // An icon row with a fixed file size writes 0, 0 for the unused dimensions to reach the last
    // field. The sizes follow from the format: 766 is a 6-byte header, one 16-byte entry and a
    // 744-byte image; 4710 is 6 + 4 * 16 + 2216 + 1384 + 744 + 296.
    static const std::vector<Picture> all = {
        {":/app/app.ico", Kind::icon, largeIcon},
        {":/common/schoolbag.ico", Kind::icon, largeIcon},
        {":/frmGames/frame.ico", Kind::icon, largeIcon},
        {":/frmInf/info.ico", Kind::icon, largeIcon},
        {":/frmAnam/computer.ico", Kind::icon, largeIcon},
        {":/frm2/magnifier.ico", Kind::icon, largeIcon},
        {":/frm2/calendar.ico", Kind::icon, largeIcon},
        {":/frmInf/button.ico", Kind::icon, oneSmallIcon, 0, 0, 766},
        {":/frmMair1/play.ico", Kind::icon, {{32, 8}, {16, 8}, {32, 4}, {16, 4}}, 0, 0, 4710},
        {":/frmMair1/stop.ico", Kind::icon, oneSmallIcon, 0, 0, 766},
        {":/frmGame1/eyes.ico", Kind::icon, oneSmallIcon, 0, 0, 766},
        {":/Form1/hint.ico", Kind::icon, {{32, 4}, {16, 4}}},
        jpeg(":/frmGames/background.jpg", 700, 514, Kind::progressiveJpeg),
        jpeg(":/frmMair1/arithmetic.jpg", 200, 277),
        jpeg(":/frm2/map.jpg", 1500, 881),
        jpeg(":/frm2/coat_of_arms.jpg", 378, 292),
        jpeg(":/frm2/portrait01.jpg", 200, 272),
        jpeg(":/frm2/portrait02.jpg", 200, 256),
        jpeg(":/frm2/portrait03.jpg", 200, 267),
        jpeg(":/frm2/portrait04.jpg", 200, 240),
        jpeg(":/frm2/portrait05.jpg", 500, 587),
        jpeg(":/frm2/portrait06.jpg", 200, 275),
        jpeg(":/frm2/portrait07.jpg", 200, 265),
        jpeg(":/frm2/portrait08.jpg", 375, 500),
        jpeg(":/frm2/portrait09.jpg", 200, 280),
        jpeg(":/frm2/portrait10.jpg", 200, 286),
        jpeg(":/frm2/portrait11.jpg", 200, 279),
        jpeg(":/frm2/portrait12.jpg", 573, 800),
        jpeg(":/frm2/portrait13.jpg", 200, 280),
        jpeg(":/frm2/portrait14.jpg", 150, 183),
        jpeg(":/frm2/portrait15.jpg", 200, 260),
        {":/Form1/emblem.gif", Kind::gif, {}, 128, 128},
    };
    return all;
}

// A file that fails to open is recorded as a failure and gives an empty array, which the caller
// must test before it reads any offset.
QByteArray contents(const char* path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll();
}

const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);

// The standard 16-colour palette as an icon stores it: blue, green, red, 0.
const QByteArray standardPalette = QByteArray::fromHex(
    "00000000000080000080000000808000800000008000800080800000c0c0c000"
    "808080000000ff0000ff000000ffff00ff000000ff00ff00ffff0000ffffff00");

// Bitmap rows are padded to a multiple of four bytes, which the integer division rounds up to: 32
// px at 4 bits gives 159 / 32 * 4 = 16, and 16 px at 1 bit gives 47 / 32 * 4 = 4.
int rowBytes(int width, int bits) { return (width * bits + 31) / 32 * 4; }

// Checks one image of an icon file and says what it is.
IconImage checkIconImage(const QByteArray& image, int entrySize, int entryBits, int entryColours)
{
    // A PNG image is stored as a complete PNG file. Its IHDR chunk type is at byte 12, after the
    // signature and the chunk length, and its numbers are big-endian, unlike the rest of the icon.
    if (image.startsWith(pngSignature)) {
        EXPECT_EQ(image.mid(12, 4), "IHDR");
        EXPECT_EQ(be32(image, 16), entrySize);
        EXPECT_EQ(be32(image, 20), entrySize);
        EXPECT_EQ(image[24], 8) << "8 bits per channel";
        EXPECT_EQ(image[25], 6) << "RGBA";
        EXPECT_EQ(entryBits, 32);
        // The directory says 32 bits here too, so returning the marker is what tells this image
        // from a 32-bit bitmap in the final comparison.
        return {entrySize, png};
    }
    EXPECT_EQ(le32(image, 0), 40) << "bitmap header size";
    EXPECT_EQ(le32(image, 4), entrySize);
    EXPECT_EQ(le32(image, 8), 2 * entrySize) << "colour rows and mask rows";
    EXPECT_EQ(le16(image, 12), 1);
    const int bits = le16(image, 14);
    EXPECT_EQ(bits, entryBits);
    EXPECT_EQ(le32(image, 16), 0) << "uncompressed";
    // The entry has a single byte for the number of colours, so the 256 colours of an 8-bit image
    // do not fit and are written as 0.
    EXPECT_EQ(entryColours, bits == 4 ? 16 : 0);
    // The palette has 2 to the power of bits entries of four bytes: 64 bytes at 4 bits, 1024 at 8
    // bits, none at 32.
    const int paletteBytes = bits <= 8 ? 4 << bits : 0;
    // The colour rows are followed by a mask of one bit per pixel. For 32 px at 4 bits this is 40
    // + 64 + (16 + 4) * 32 = 744.
    EXPECT_EQ(image.size(), 40 + paletteBytes + (rowBytes(entrySize, bits) + rowBytes(entrySize, 1)) * entrySize);
    if (bits == 4) {
        EXPECT_EQ(image.mid(40, 64), standardPalette);
    }
    return {entrySize, bits};
}

// The ASSERT macros return from this function only, so after a broken icon the calling loop still
// goes on to the next picture.
void checkIcon(const QByteArray& d, const Picture& picture)
{
    ASSERT_GE(d.size(), 6);
    EXPECT_EQ(le16(d, 0), 0);
    EXPECT_EQ(le16(d, 2), 1) << "an icon, not a cursor";
    const int count = le16(d, 4);
    ASSERT_GE(d.size(), 6 + 16 * count);
    std::vector<IconImage> found;
    // Where the next image has to begin. With eleven images the first one starts at 6 + 176 = 182.
    qint64 end = 6 + 16 * count;  // images follow the directory, one after another
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = 6 + 16 * i;
        // A side is stored in one byte, so 256 is written as 0.
        const int width = quint8(d[entry]) ? quint8(d[entry]) : 256;
        const int height = quint8(d[entry + 1]) ? quint8(d[entry + 1]) : 256;
        EXPECT_EQ(width, height);
        EXPECT_EQ(d[entry + 3], 0);
        EXPECT_EQ(le16(d, entry + 4), 1) << "planes";
        const qint64 bytes = le32(d, entry + 8);
        const qint64 offset = le32(d, entry + 12);
        // Stops at once on a gap or an overlap, because the slice taken below relies on the offset
        // and the length being right.
        ASSERT_EQ(offset, end) << "image " << i;
        ASSERT_LE(offset + bytes, d.size()) << "image " << i;
        end = offset + bytes;
        found.push_back(checkIconImage(d.mid(offset, bytes), width, le16(d, entry + 6), quint8(d[entry + 2])));
    }
    // Nothing may follow the last image.
    EXPECT_EQ(end, d.size());
    EXPECT_EQ(found, picture.images);
}

TEST(Pictures, HeadersGiveTheDesignedFormatAndSize)
{
    for (const Picture& picture : pictures()) {
        SCOPED_TRACE(picture.path);
        const QByteArray d = contents(picture.path);
        ASSERT_FALSE(d.isEmpty());
        if (picture.bytes) {
            EXPECT_EQ(d.size(), picture.bytes);
        }
        switch (picture.kind) {
        case Kind::icon:
            checkIcon(d, picture);
            break;
        case Kind::baselineJpeg:
        case Kind::progressiveJpeg: {
            const JpegFrame frame = jpegFrame(d);
            EXPECT_EQ(frame.marker, picture.kind == Kind::progressiveJpeg ? 0xc2 : 0xc0);
            EXPECT_EQ(frame.width, picture.width);
            EXPECT_EQ(frame.height, picture.height);
            break;
        }
        case Kind::gif:
            // The six signature bytes are followed by the width and the height, both
            // little-endian.
            EXPECT_TRUE(d.startsWith("GIF89a") || d.startsWith("GIF87a"));
            EXPECT_EQ(le16(d, 6), picture.width);
            EXPECT_EQ(le16(d, 8), picture.height);
            break;
        }
    }
}

// Mean difference per channel of two pictures of one size, premultiplied, 0 to 255.
double difference(const QImage& a, const QImage& b)
{
    // Premultiplying turns fully transparent pixels into zeros, so colours hidden under them do
    // not count as a difference.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    // Averages over four channels: a difference of 32 in just one channel of every pixel gives 8.
    // Both pictures must have the same size, since the loops run over the first one only.
    return sum / (4.0 * x.width() * x.height());
}

double opaqueShare(const QImage& image)
{
    int opaque = 0;
    for (int row = 0; row < image.height(); ++row)
        for (int col = 0; col < image.width(); ++col)
            opaque += qAlpha(image.pixel(col, row)) == 255;
    // The cast comes before the division, which would otherwise drop the fraction.
    return double(opaque) / (image.width() * image.height());
}

// Qt reads every image of every file. Each icon image is drawn on a see-through background,
// and in a large icon the images from 32 px up show the 256 px picture, the same way up.
TEST(Pictures, QtReadsEveryImage)
{
    for (const Picture& picture : pictures()) {
        SCOPED_TRACE(picture.path);
        QImageReader reader(picture.path);
        ASSERT_TRUE(reader.canRead()) << reader.errorString().toStdString();
        if (picture.kind != Kind::icon) {
            EXPECT_EQ(reader.read().size(), QSize(picture.width, picture.height));
            continue;
        }
        EXPECT_EQ(reader.format(), "ico");
        // Has to hold before the loop, which uses the reader's index in the expected list.
        ASSERT_EQ(reader.imageCount(), int(picture.images.size()));
        // Stays null until the 256 px image is met, so the comparison depends on that image coming
        // first. Icons without one skip it.
        QImage largest;
        for (int i = 0; i < reader.imageCount(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(reader.jumpToImage(i));
            const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
            const int size = picture.images[std::size_t(i)].size;
            ASSERT_EQ(image.size(), QSize(size, size));
            EXPECT_LT(qAlpha(image.pixel(0, 0)), 64);
            // Catches an image that loads but is nearly empty: at 32 px more than 256 of the 1024
            // pixels must be opaque.
            EXPECT_GT(opaqueShare(image), 0.25);
            if (size == 256) {
                largest = image;
            } else if (!largest.isNull() && size >= 32) {
                const QImage scaled = largest.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                EXPECT_LT(difference(image, scaled), 8);
            }
        }
    }
}

}  // namespace
