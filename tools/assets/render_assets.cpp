// Renders the program's pictures and icons from their SVG sources.
//
//   render_assets ico OUT.ico SIZE:DEPTH:SOURCE.svg...
//       Writes one icon file; each argument adds one square image, in the given order.
//       DEPTH is 4 (the standard 16-colour palette), 8 (a 256-colour palette),
//       32 (BGRA with alpha) or png (a PNG-compressed image, as used for 256 px).
//   render_assets jpeg OUT.jpg SOURCE.svg WIDTHxHEIGHT baseline|progressive
//
// Indexed images carry no alpha: each pixel is either opaque or transparent through
// the icon's AND mask.
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

using Palette = QList<QRgb>;

// The standard 16-colour palette, in its usual index order.
const Palette& standardPalette()
{
    static const Palette colours = {
        0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080, 0xff008080, 0xffc0c0c0,
        0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00, 0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff,
    };
    return colours;
}

// 256 colours: the standard 16, a 6x6x6 colour cube and 24 greys between black and white.
const Palette& palette256()
{
    static const Palette colours = [] {
        Palette p = standardPalette();
        const std::array<int, 6> levels = {0, 95, 135, 175, 215, 255};
        for (int r : levels)
            for (int g : levels)
                for (int b : levels)
                    p.append(qRgb(r, g, b));
        for (int i = 0; i < 24; ++i)
            p.append(qRgb(8 + 10 * i, 8 + 10 * i, 8 + 10 * i));
        return p;
    }();
    return colours;
}

int nearest(const Palette& palette, QRgb c)
{
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < palette.size(); ++i) {
        const int dr = qRed(c) - qRed(palette[i]);
        const int dg = qGreen(c) - qGreen(palette[i]);
        const int db = qBlue(c) - qBlue(palette[i]);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

QImage renderSvg(const QString& path, QSize size)
{
    QSvgRenderer svg(path);
    if (!svg.isValid())
        fail("cannot read " + path);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

bool opaque(QRgb c) { return qAlpha(c) >= 128; }

// A square picture as palette indices, with its transparent pixels.
struct IndexedImage {
    int size = 0;
    const Palette* palette = nullptr;
    std::vector<int> index;  // row by row from the top; -1 marks a transparent pixel
};

// Anti-aliased edges would turn into stray colours at 16 colours, so the source is drawn
// eight times larger and each pixel takes the colour that covers most of its block.
IndexedImage quantise16(const QString& source, int size)
{
    constexpr int scale = 8;
    const QImage big = renderSvg(source, QSize(size, size) * scale);
    const Palette& palette = standardPalette();
    IndexedImage out{size, &palette, {}};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::array<int, 17> votes{};  // the last one counts transparent subpixels
            for (int sy = 0; sy < scale; ++sy)
                for (int sx = 0; sx < scale; ++sx) {
                    const QRgb c = big.pixel(x * scale + sx, y * scale + sy);
                    ++votes[opaque(c) ? nearest(palette, c) : 16];
                }
            int winner = 0;
            for (int i = 1; i < 17; ++i)
                if (votes[i] > votes[winner])
                    winner = i;
            out.index.push_back(winner == 16 ? -1 : winner);
        }
    }
    return out;
}

IndexedImage quantise256(const QString& source, int size)
{
    const QImage image = renderSvg(source, QSize(size, size));
    const Palette& palette = palette256();
    IndexedImage out{size, &palette, {}};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QRgb c = image.pixel(x, y);
            out.index.push_back(opaque(c) ? nearest(palette, c) : -1);
        }
    return out;
}

void put16(QByteArray& out, quint16 v)
{
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}

void put32(QByteArray& out, quint32 v)
{
    put16(out, quint16(v & 0xffff));
    put16(out, quint16(v >> 16));
}

int rowBytes(int width, int bits) { return (width * bits + 31) / 32 * 4; }

// The bitmap header of an icon image: its height counts the colour rows and the mask rows.
QByteArray bitmapHeader(int size, int bits)
{
    QByteArray out;
    put32(out, 40);
    put32(out, quint32(size));
    put32(out, quint32(size * 2));
    put16(out, 1);
    put16(out, quint16(bits));
    put32(out, 0);  // uncompressed
    put32(out, quint32((rowBytes(size, bits) + rowBytes(size, 1)) * size));
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);  // every palette entry is used
    put32(out, 0);
    return out;
}

// The AND mask, bottom row first: a set bit lets the background show through.
template <typename Transparent>
QByteArray andMask(int size, Transparent transparent)
{
    QByteArray out;
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(rowBytes(size, 1), '\0');
        for (int x = 0; x < size; ++x)
            if (transparent(x, y))
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out += row;
    }
    return out;
}

QByteArray indexedBitmap(const IndexedImage& image, int bits)
{
    const int size = image.size;
    const int colours = 1 << bits;
    QByteArray out = bitmapHeader(size, bits);
    for (int i = 0; i < colours; ++i) {
        const QRgb c = i < image.palette->size() ? image.palette->at(i) : 0;
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append('\0');
    }
    const auto at = [&](int x, int y) { return image.index[std::size_t(y * size + x)]; };
    const int perByte = 8 / bits;
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(rowBytes(size, bits), '\0');
        for (int x = 0; x < size; ++x) {
            const int value = std::max(at(x, y), 0);  // transparent pixels are black under the mask
            const int shift = bits * (perByte - 1 - x % perByte);
            row[x / perByte] = char(row[x / perByte] | (value << shift));
        }
        out += row;
    }
    return out + andMask(size, [&](int x, int y) { return at(x, y) < 0; });
}

QByteArray argbBitmap(const QImage& image)
{
    const int size = image.width();
    QByteArray out = bitmapHeader(size, 32);
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; ++x) {
            const QRgb c = image.pixel(x, y);
            out.append(char(qBlue(c)));
            out.append(char(qGreen(c)));
            out.append(char(qRed(c)));
            out.append(char(qAlpha(c)));
        }
    return out + andMask(size, [&](int x, int y) { return qAlpha(image.pixel(x, y)) == 0; });
}

QByteArray pngData(const QImage& image)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "png"))
        fail("cannot encode PNG");
    return out;
}

struct IconImage {
    int size;
    int bits;
    QByteArray data;
};

// One image from "SIZE:DEPTH:SOURCE".
IconImage iconImage(const QString& argument)
{
    const QStringList parts = argument.split(':');
    bool sizeOk = false;
    const int size = parts.value(0).toInt(&sizeOk);
    if (parts.size() != 3 || !sizeOk || size < 1 || size > 256)
        fail("bad image argument " + argument);
    const QString& depth = parts[1];
    const QString& source = parts[2];
    if (depth == "4")
        return {size, 4, indexedBitmap(quantise16(source, size), 4)};
    if (depth == "8")
        return {size, 8, indexedBitmap(quantise256(source, size), 8)};
    if (depth == "32")
        return {size, 32, argbBitmap(renderSvg(source, QSize(size, size)))};
    if (depth == "png")
        return {size, 32, pngData(renderSvg(source, QSize(size, size)))};
    fail("bad depth in " + argument);
}

void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        fail("cannot write " + path);
}

void writeIcon(const QString& path, const QStringList& arguments)
{
    std::vector<IconImage> images;
    for (const QString& argument : arguments)
        images.push_back(iconImage(argument));
    QByteArray out;
    put16(out, 0);
    put16(out, 1);  // an icon, not a cursor
    put16(out, quint16(images.size()));
    quint32 offset = quint32(6 + 16 * images.size());
    for (const IconImage& image : images) {
        out.append(char(image.size & 0xff));  // 256 is written as 0
        out.append(char(image.size & 0xff));
        out.append(char(image.bits == 4 ? 16 : 0));
        out.append('\0');
        put16(out, 1);
        put16(out, quint16(image.bits));
        put32(out, quint32(image.data.size()));
        put32(out, offset);
        offset += quint32(image.data.size());
    }
    for (const IconImage& image : images)
        out += image.data;
    writeFile(path, out);
}

void writeJpeg(const QString& path, const QString& source, const QString& size, const QString& kind)
{
    const QStringList wh = size.split('x');
    const QSize pixels(wh.value(0).toInt(), wh.value(1).toInt());
    if (wh.size() != 2 || pixels.isEmpty() || (kind != "baseline" && kind != "progressive"))
        fail("bad picture arguments " + size + " " + kind);
    // Drawn at twice the size and scaled down, so that embedded photographs and fine lines
    // are smoothed properly.
    QImage image(pixels * 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(0, 0, renderSvg(source, pixels * 2));
    painter.end();
    image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImageWriter writer(path, "jpeg");
    writer.setQuality(88);
    writer.setProgressiveScanWrite(kind == "progressive");
    if (!writer.write(image))
        fail("cannot write " + path + ": " + writer.errorString());
}

int run(const QStringList& args)
{
    if (args.size() >= 3 && args[0] == "ico") {
        writeIcon(args[1], args.mid(2));
        return 0;
    }
    if (args.size() == 5 && args[0] == "jpeg") {
        writeJpeg(args[1], args[2], args[3], args[4]);
        return 0;
    }
    std::fputs("usage: render_assets ico OUT.ico SIZE:DEPTH:SOURCE.svg...\n"
               "       render_assets jpeg OUT.jpg SOURCE.svg WIDTHxHEIGHT baseline|progressive\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");  // fonts for SVG text, no display needed
    QGuiApplication app(argc, argv);
    try {
        return run(app.arguments().mid(1));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "render_assets: %s\n", e.what());
        return 1;
    }
}
