/*
 * Turns a whole SWF file into a plain Movie and throws at the first thing outside the subset it
 * knows. parse() checks the header, unpacks the body if needed and cuts it into tags; Parser
 * decodes each tag and appends the result to its Movie. Byte-sized fields go through ByteReader,
 * which lends its position to a BitReader for packed structures and then resumes at the next whole
 * byte. Both keep a reference to their bytes, which must outlive them. Tags have to be handled in
 * file order, because Parser checks references against the characters defined so far.
 */
#include "swf_reader.h"

#include <QtEndian>
#include <set>
#include <stdexcept>

namespace swfread {
namespace {

// Being noreturn, it can end a branch, such as the unknown signature in parse(), without a value
// to go on with.
[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error(what);
}

void expect(bool ok, const std::string& what)
{
    if (!ok)
        fail(what);
}

// A braced list reads its bytes in order.
Rgba readRgba(ByteReader& r)
{
    return {r.u8(), r.u8(), r.u8(), r.u8()};
}

// For colours stored without alpha, which count as opaque.
Rgba readRgb(ByteReader& r)
{
    return {r.u8(), r.u8(), r.u8(), 255};
}

// Gives null if no item has the id. The pointer leads into the vector, so it must not be kept
// while items are added.
template <class Item>
const Item* byId(const std::vector<Item>& items, std::uint16_t id)
{
    for (const Item& item : items)
        if (item.id == id)
            return &item;
    return nullptr;
}

// Widens the bounds to take in a point. readPath() starts from inverted extremes, so the first
// point sets all four sides.
void include(Rect& bounds, std::int32_t x, std::int32_t y)
{
    bounds.xMin = std::min(bounds.xMin, x);
    bounds.xMax = std::max(bounds.xMax, x);
    bounds.yMin = std::min(bounds.yMin, y);
    bounds.yMax = std::max(bounds.yMax, y);
}

class Parser {
public:
    void tag(int code, const QByteArray& body)
    {
        ByteReader r(body);
        switch (code) {
        case 0: break;
        case 1: break;
        case 9: movie.background = readRgb(r); break;
        case 12: movie.frameActions.push_back(readActions(r)); break;
        case 26: placeObject2(r); break;
        case 32: defineShape3(r); break;
        case 34: defineButton2(r); break;
        case 37: defineEditText(r); break;
        case 48: defineFont2(r); break;
        case 69:
            // A code joins tagCodes after its tag has been read, so the list is still empty while
            // the first tag is handled.
            expect(movie.tagCodes.empty(), "FileAttributes is not the first tag");
            movie.fileAttributes = r.u32();
            break;
        default: fail("unexpected tag " + std::to_string(code));
        }
        // Leftover bytes mean that the writer and this reader disagree about a structure. A body
        // that is too short has already thrown in the readers.
        expect(r.atEnd(), "tag " + std::to_string(code) + " has bytes left over");
        movie.tagCodes.push_back(code);
    }

    Movie movie;

private:
    // Shapes, fonts, texts and buttons share one set of ids, so a font with the id of an earlier
    // shape is refused too.
    std::uint16_t define(ByteReader& r)
    {
        const std::uint16_t id = r.u16();
        expect(id != 0 && defined_.insert(id).second, "character defined twice or with id 0");
        return id;
    }

    // Looks back only: a character defined later in the file does not count.
    void use(std::uint16_t id) const
    {
        expect(defined_.count(id) != 0, "character " + std::to_string(id) + " used before its definition");
    }

    void placeObject2(ByteReader& r)
    {
        const std::uint8_t flags = r.u8();
        // Bit 0x02 announces a character id and 0x04 a matrix. Any other bit would bring fields
        // not read here: flags 0x26 leave 0x20 and throw.
        expect((flags & ~0x06) == 0, "PlaceObject2 with flags this reader does not know");
        // Without a matrix the placement stays at 0, 0.
        Placement p{};
        p.depth = r.u16();
        if (flags & 0x02) {
            p.id = r.u16();
            use(p.id);
        }
        if (flags & 0x04)
            p.at = r.bits(readMatrix);
        movie.placements.push_back(p);
    }

    void defineShape3(ByteReader& r)
    {
        Shape s{};
        s.id = define(r);
        s.bounds = r.bits(readRect);
        // Style counts are one byte, where 0xFF says that the real count follows in two.
        auto count = [&] {
            const std::uint8_t n = r.u8();
            return n == 0xFF ? r.u16() : std::uint16_t(n);
        };
        for (int n = count(); n > 0; --n) {
            // Solid fills are just a colour; the other kinds carry data that is not read here.
            expect(r.u8() == 0x00, "fill style other than solid");
            s.fills.push_back(readRgba(r));
        }
        for (int n = count(); n > 0; --n) {
            // Read in a statement of its own, since C++ does not fix the order in which the
            // arguments of a call are evaluated.
            const std::uint16_t width = r.u16();
            s.lines.emplace_back(width, readRgba(r));
        }
        r.bits([&](BitReader& b) {
            readPath(b, s);
            // bits() stores what the callback returns, so it has to return something.
            return 0;
        });
        movie.shapes.push_back(s);
    }

    // Follows the edge records, adding up the deltas to track the current point and gather the
    // path's bounds.
    static void readPath(BitReader& b, Shape& s)
    {
        const int fillBits = int(b.ub(4)), lineBits = int(b.ub(4));
        std::int32_t x = 0, y = 0, startX = 0, startY = 0;
        bool started = false;
        s.pathBounds = {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN};
        for (;;) {
            if (!b.flag()) {
                // The flags come in this order, but their values follow in another: move, fill0,
                // fill1, line. Five clear flags end the shape.
                const bool newStyles = b.flag(), line = b.flag(), fill1 = b.flag(), fill0 = b.flag(), move = b.flag();
                if (!newStyles && !line && !fill1 && !fill0 && !move)
                    break;
                expect(!newStyles, "new styles inside a shape");
                if (move) {
                    const int n = int(b.ub(5));
                    // A move gives a position from the shape's origin, while edges are relative to
                    // the current point.
                    x = b.sb(n);
                    y = b.sb(n);
                    expect(!started, "more than one path in a shape");
                    started = true;
                    startX = x;
                    startY = y;
                    include(s.pathBounds, x, y);
                }
                if (fill0)
                    s.fill0 = b.ub(fillBits);
                if (fill1)
                    s.fill1 = b.ub(fillBits);
                if (line)
                    s.lineStyle = b.ub(lineBits);
                continue;
            }
            const bool straight = b.flag();
            // The field holds the width less 2, so 0 means deltas of two bits.
            const int n = int(b.ub(4)) + 2;
            if (straight) {
                ++s.straightEdges;
                // A set flag means both deltas are present. Otherwise a second flag tells whether
                // the single delta is vertical or horizontal.
                if (b.flag()) {
                    x += b.sb(n);
                    y += b.sb(n);
                } else if (b.flag()) {
                    y += b.sb(n);
                } else {
                    x += b.sb(n);
                }
            } else {
                ++s.curvedEdges;
                // The first pair leads to the control point, the second from there to the end.
                // From 0, 0 the deltas 10, 0 and 0, 10 bend at 10, 0 and end at 10, 10. The bounds
                // take in the end but not the control point.
                x += b.sb(n);
                y += b.sb(n);
                s.controlPoints.emplace_back(x, y);
                x += b.sb(n);
                y += b.sb(n);
            }
            include(s.pathBounds, x, y);
        }
        s.closed = started && x == startX && y == startY;
    }

    void defineButton2(ByteReader& r)
    {
        Button button{};
        button.id = define(r);
        expect(r.u8() == 0, "menu button");
        // The action offset counts from its own field. With that field at 3, records of 20 bytes
        // and their closing zero, the actions start at 26, so the offset is 23.
        const qsizetype offsetField = r.pos();
        const std::uint16_t actionOffset = r.u16();
        for (std::uint8_t states; (states = r.u8()) != 0;) {
            // These bits announce further data after the record, which would be taken for the next
            // record.
            expect((states & 0xF0) == 0, "button record with filters or blend mode");
            ButtonRecord rec{};
            rec.states = states;
            rec.id = r.u16();
            use(rec.id);
            rec.depth = r.u16();
            rec.at = r.bits(readMatrix);
            // The colour transform is read to get past it and then dropped. The add and multiply
            // parts have four terms each, so there are 0, 4 or 8 values.
            r.bits([](BitReader& b) {
                const bool add = b.flag(), mult = b.flag();
                const int n = int(b.ub(4));
                for (int i = 0; i < 4 * (int(add) + int(mult)); ++i)
                    b.sb(n);
                return 0;
            });
            button.records.push_back(rec);
        }
        if (actionOffset == 0) {
            expect(r.atEnd(), "button without an action offset has actions");
        } else {
            expect(r.pos() == offsetField + actionOffset, "button action offset does not point at its actions");
            for (;;) {
                const qsizetype start = r.pos();
                // The size counts from its own first byte to the next record. The last record has
                // 0 there, so the loop ends before the size is compared.
                const std::uint16_t size = r.u16();
                CondAction ca{};
                ca.conditions = r.u16();
                ca.actions = readActions(r);
                button.actions.push_back(ca);
                if (size == 0)
                    break;
                expect(r.pos() == start + size, "condition action size does not match its record");
            }
        }
        movie.buttons.push_back(button);
    }

    void defineEditText(ByteReader& r)
    {
        EditText t{};
        t.id = define(r);
        t.bounds = r.bits(readRect);
        t.flags1 = r.u8();
        t.flags2 = r.u8();
        expect((t.flags2 & 0x80) == 0, "edit text with a font class");
        // The fields follow the order of the file, not of the flag bits: font and height, colour,
        // maximum length, layout. Swapping these steps would misread the rest.
        if (t.flags1 & 0x01) {
            t.fontId = r.u16();
            use(t.fontId);
            t.height = r.u16();
        }
        if (t.flags1 & 0x04)
            t.colour = readRgba(r);
        if (t.flags1 & 0x02)
            r.u16();
        if (t.flags2 & 0x20) {
            t.align = r.u8();
            // Both margins and the indent are passed over to reach the leading.
            r.u16();
            r.u16();
            r.u16();
            t.leading = r.i16();
        }
        t.variable = r.str();
        if (t.flags1 & 0x80)
            t.text = r.str();
        movie.texts.push_back(t);
    }

    void defineFont2(ByteReader& r)
    {
        Font f{};
        f.id = define(r);
        f.flags = r.u8();
        r.u8();  // language
        // The name has its length in front and is not read up to a zero byte.
        f.name = QString::fromUtf8(r.take(r.u8()));
        f.glyphs = r.u16();
        expect(f.glyphs == 0 && (f.flags & 0x80) == 0, "font with glyphs or layout");
        // With no glyphs the body may end after the count. If a code table offset does follow,
        // flag 0x08 makes it four bytes instead of two.
        if (!r.atEnd() && (f.flags & 0x08))  // the code table offset
            r.u32();
        else if (!r.atEnd())
            r.u16();
        movie.fonts.push_back(f);
    }

    // The ids of all characters defined so far, of whatever kind.
    std::set<std::uint16_t> defined_;
};

}  // namespace

std::uint32_t BitReader::ub(int bits)
{
    expect(bits >= 0 && bits <= 32, "bit field wider than 32 bits");
    std::uint32_t v = 0;
    // Takes the highest bit of a byte first and shifts it in from the right. Zero bits read
    // nothing and give 0, even at the end of the data.
    for (int i = 0; i < bits; ++i) {
        expect(pos_ < bytes_.size(), "bit field runs past the end");
        const bool on = (std::uint8_t(bytes_[pos_]) >> (7 - bit_)) & 1;
        v = v << 1 | std::uint32_t(on);
        if (++bit_ == 8) {
            bit_ = 0;
            ++pos_;
        }
    }
    return v;
}

std::int32_t BitReader::sb(int bits)
{
    const std::uint32_t v = ub(bits);
    // With no bits there is no sign bit to shift to, and 32 bits already fill the result.
    if (bits == 0 || bits == 32)
        return std::int32_t(v);
    const std::uint32_t sign = 1u << (bits - 1);
    // Flips the sign bit and takes its weight away. In 7 bits, 64 becomes 0 - 64 = -64, and 63
    // becomes 127 - 64 = 63.
    return std::int32_t((v ^ sign) - sign);
}

void ByteReader::need(qsizetype n) const
{
    expect(n >= 0 && pos_ + n <= bytes_.size(), "structure runs past the end");
}

std::uint8_t ByteReader::u8()
{
    need(1);
    return std::uint8_t(bytes_[pos_++]);
}

std::uint16_t ByteReader::u16()
{
    // The low byte comes first. It needs its own statement, as the operands of | may be evaluated
    // in either order.
    const std::uint16_t lo = u8();
    return std::uint16_t(lo | u8() << 8);
}

std::int16_t ByteReader::i16()
{
    return std::int16_t(u16());
}

std::uint32_t ByteReader::u32()
{
    const std::uint32_t lo = u16();
    return lo | std::uint32_t(u16()) << 16;
}

QString ByteReader::str()
{
    // Searches from the current position; the zero byte itself is stepped over but not returned.
    const qsizetype end = bytes_.indexOf('\0', pos_);
    expect(end >= 0, "string without its zero byte");
    const QString s = QString::fromUtf8(bytes_.mid(pos_, end - pos_));
    pos_ = end + 1;
    return s;
}

QByteArray ByteReader::take(qsizetype n)
{
    // Must come first, because mid() would quietly return fewer bytes at the end of the data.
    need(n);
    const QByteArray part = bytes_.mid(pos_, n);
    pos_ += n;
    return part;
}

// One 5-bit width serves all four sides; a width of 0 gives a rectangle of zeros.
Rect readRect(BitReader& b)
{
    const int n = int(b.ub(5));
    Rect r;
    r.xMin = b.sb(n);
    r.xMax = b.sb(n);
    r.yMin = b.sb(n);
    r.yMax = b.sb(n);
    return r;
}

Translate readMatrix(BitReader& b)
{
    // Scale and rotation would each put more fields before the translation, so both flags must be
    // clear.
    expect(!b.flag() && !b.flag(), "matrix with scale or rotation");
    const int n = int(b.ub(5));
    Translate t;
    t.x = b.sb(n);
    t.y = b.sb(n);
    return t;
}

Actions readActions(ByteReader& r)
{
    Actions a;
    for (std::uint8_t code; (code = r.u8()) != 0;) {
        a.codes.push_back(code);
        // Codes below 0x80 stand alone; the others have a 16-bit length and data. Taking the data
        // by that length gets past actions that are not decoded here.
        if (code < 0x80)
            continue;
        const QByteArray data = r.take(r.u16());
        if (code == 0x83) {
            ByteReader d(data);
            GetUrl g;
            g.url = d.str();
            g.target = d.str();
            expect(d.atEnd(), "GetURL longer than its strings");
            a.getUrls.push_back(g);
        }
    }
    return a;
}

const Shape* Movie::shape(std::uint16_t id) const
{
    return byId(shapes, id);
}

const EditText* Movie::text(std::uint16_t id) const
{
    return byId(texts, id);
}

const Button* Movie::button(std::uint16_t id) const
{
    return byId(buttons, id);
}

Movie parse(const QByteArray& file)
{
    expect(file.size() >= 8, "shorter than a header");
    Parser p;
    Movie& m = p.movie;
    m.signature = file.left(3);
    m.version = std::uint8_t(file[3]);
    // The header gives the unpacked size with the header itself included, even in a compressed
    // file.
    m.fileLength = qFromLittleEndian<std::uint32_t>(file.constData() + 4);
    QByteArray body;
    if (m.signature == "FWS") {
        body = file.mid(8);
    } else if (m.signature == "CWS") {
        // qUncompress wants the length in front of the zlib stream.
        QByteArray prefixed(4, '\0');
        qToBigEndian<std::uint32_t>(m.fileLength - 8, prefixed.data());
        body = qUncompress(prefixed + file.mid(8));
        expect(!body.isEmpty(), "zlib stream does not decompress");
    } else {
        fail("unknown signature");
    }
    // Holds for both signatures, since body is unpacked by now.
    expect(8 + body.size() == m.fileLength, "file length in the header does not match");

    ByteReader r(body);
    m.frame = r.bits(readRect);
    m.frameRate = r.u16() / 256.0;
    m.frameCount = r.u16();
    for (int code = -1; code != 0;) {
        // The upper ten bits are the code, the lower six the length: 0x1144 is tag 69 with 4
        // bytes. A length of 0x3F means that the real one follows in 32 bits.
        const std::uint16_t header = r.u16();
        code = header >> 6;
        std::uint32_t length = header & 0x3F;
        if (length == 0x3F)
            length = r.u32();
        p.tag(code, r.take(qsizetype(length)));
    }
    // The loop stops at the first End tag, so anything after it shows up here.
    expect(r.atEnd(), "bytes after the End tag");
    // A member of a local object is not moved by itself on return; without the move the whole
    // Movie would be copied.
    return std::move(p.movie);
}

}  // namespace swfread
