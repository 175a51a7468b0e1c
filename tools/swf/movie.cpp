/*
 * Builds an SWF movie in memory as a run of tagged records and returns the whole file as bytes.
 * The static helpers encode rectangles, matrices, shape edges, actions and tag headers. The Movie
 * methods combine them into definitions and placements collected in tags_, while actions gather
 * apart in frameActions_. endFrame moves both buffers into endedFrames_; write adds the header and
 * closes the frame still open. A character must be defined before another definition or a
 * placement uses its id, because tags are stored in call order.
 */
#include "tools/swf/movie.h"

#include "tools/swf/bits.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace swf {
namespace {

enum TagCode : int {
    End = 0,
    ShowFrame = 1,
    SetBackgroundColor = 9,
    DoAction = 12,
    PlaceObject2 = 26,
    DefineShape3 = 32,
    DefineButton2 = 34,
    DefineEditText = 37,
    DefineFont2 = 48,
    FileAttributes = 69,
};

// Codes from 0x80 up are followed by a 16-bit length and data; the lower ones stand alone as one
// byte.
enum ActionCode : std::uint8_t { ActionEnd = 0x00, ActionStop = 0x07, ActionGetUrl = 0x83 };

// Strings are read as UTF-8 from version 6 on, which is also the first version to allow the
// compressed form.
constexpr int swfVersion = 10;

std::int32_t twips(double px)
{
    return static_cast<std::int32_t>(std::lround(px * 20));
}

// The four fields share one width, so the widest value sets it. For 100 x 100 pixels the largest
// value is 2000 twips, which takes 12 bits with its sign: 5 + 4 * 12 = 53 bits, padded to 7 bytes.
QByteArray rectField(std::int32_t xMin, std::int32_t xMax, std::int32_t yMin, std::int32_t yMax)
{
    const int n = std::max({signedBits(xMin), signedBits(xMax), signedBits(yMin), signedBits(yMax)});
    return BitWriter().ub(n, 5).sb(xMin, n).sb(xMax, n).sb(yMin, n).sb(yMax, n).bytes();
}

// The two clear flags leave out scale and rotation. At the origin n is 0, both offsets vanish, and
// the matrix is a single zero byte.
QByteArray translateMatrix(QPointF at)
{
    const std::int32_t x = twips(at.x()), y = twips(at.y());
    const int n = std::max(signedBits(x), signedBits(y));
    return BitWriter().flag(false).flag(false).ub(n, 5).sb(x, n).sb(y, n).bytes();
}

const QByteArray noColourTransform(1, '\0');

void colour(ByteWriter& out, Rgba c)
{
    out.u8(c.r).u8(c.g).u8(c.b).u8(c.a);
}

// The header packs the code above a 6-bit length. 0x3F in that length announces a 32-bit one, so a
// body of exactly 63 bytes already takes the long form.
QByteArray tag(int code, const QByteArray& body)
{
    ByteWriter out;
    if (body.size() < 0x3F)
        out.u16(std::uint16_t(code << 6 | body.size()));
    else
        out.u16(std::uint16_t(code << 6 | 0x3F)).u32(std::uint32_t(body.size()));
    return out.raw(body).bytes();
}

QByteArray getUrl(const QString& url, const QString& target)
{
    // The length in front covers both strings with their closing zeros: for command "a" and args
    // "b" it is 12 + 2 = 14.
    const QByteArray strings = ByteWriter().str(url).str(target).bytes();
    return ByteWriter().u8(ActionGetUrl).u16(std::uint16_t(strings.size())).raw(strings).bytes();
}

QByteArray fscommand(const QString& command, const QString& args)
{
    return getUrl("FSCommand:" + command, args);
}

// Edges of a shape; deltas in twips from the previous point.
void line(BitWriter& bits, std::int32_t dx, std::int32_t dy)
{
    // A zero edge is left out; rounded corners that use up a whole side produce one.
    if (dx == 0 && dy == 0)
        return;
    // The file stores the width minus 2 in four bits, hence the minimum of 2. The largest width is
    // 17 bits, so a delta beyond 65535 twips makes ub throw.
    const int n = std::max({2, signedBits(dx), signedBits(dy)});
    const bool general = dx != 0 && dy != 0;
    bits.flag(true).flag(true).ub(n - 2, 4).flag(general);
    if (general)
        bits.sb(dx, n).sb(dy, n);
    else
        bits.flag(dx == 0).sb(dx == 0 ? dy : dx, n);
}

// The control point is relative to the current point, and the end point is relative to the control
// point.
void curve(BitWriter& bits, std::int32_t cdx, std::int32_t cdy, std::int32_t adx, std::int32_t ady)
{
    if (cdx == 0 && cdy == 0 && adx == 0 && ady == 0)
        return;
    const int n = std::max({2, signedBits(cdx), signedBits(cdy), signedBits(adx), signedBits(ady)});
    bits.flag(true).flag(false).ub(n - 2, 4).sb(cdx, n).sb(cdy, n).sb(adx, n).sb(ady, n);
}

}  // namespace

Movie::Movie(double widthPx, double heightPx, double framesPerSecond)
    : size_(widthPx, heightPx), framesPerSecond_(framesPerSecond)
{
}

Movie& Movie::setBackground(Rgba colour)
{
    background_ = colour;
    return *this;
}

Movie& Movie::setCompressed(bool on)
{
    compressed_ = on;
    return *this;
}

// Ids start at 1, which leaves 0 free to mean "no character" in ButtonFace. The check comes before
// the increment, so a throw leaves the movie unchanged.
CharacterId Movie::define(int tagCode, const QByteArray& afterId)
{
    if (lastId_ == 0xFFFF)
        throw std::length_error("too many characters in one movie");
    ++lastId_;
    tags_.append(tag(tagCode, ByteWriter().u16(lastId_).raw(afterId).bytes()));
    return lastId_;
}

CharacterId Movie::font(const QString& name, bool bold)
{
    const QByteArray utf8 = name.toUtf8();
    // The length is stored in one byte and counts UTF-8 bytes, not characters: 128 Cyrillic
    // letters take 256 bytes and are refused.
    if (utf8.size() > 255)
        throw std::invalid_argument("font name too long");
    constexpr std::uint8_t wideCodes = 0x04, boldFlag = 0x01;
    ByteWriter body;
    body.u8(wideCodes | (bold ? boldFlag : 0)).u8(0).u8(std::uint8_t(utf8.size())).raw(utf8);
    body.u16(0);  // no glyphs: the player uses a font of its own
    body.u16(0);  // offset of the (empty) code table
    return define(DefineFont2, body.bytes());
}

CharacterId Movie::rect(QSizeF size, const ShapeStyle& style)
{
    const std::int32_t w = twips(size.width()), h = twips(size.height());
    // Capping the radius at half of each side keeps the straight edges from turning negative. A
    // 100 x 24 box with radius 20 gets min(400, 1000, 240) = 240 twips, and its vertical edges
    // drop out.
    const std::int32_t r = std::min({twips(style.radius), w / 2, h / 2});
    const bool outlined = style.outline.has_value();
    // The stroke straddles the path, so the bounds grow by half its width, rounded up: 25 twips
    // give 13.
    const std::int32_t half = outlined ? (twips(style.outline->widthPx) + 1) / 2 : 0;

    ByteWriter body;
    body.raw(rectField(-half, w + half, -half, h + half));
    body.u8(1).u8(0x00);  // one solid fill
    colour(body, style.fill);
    body.u8(outlined ? 1 : 0);
    if (outlined) {
        body.u16(std::uint16_t(twips(style.outline->widthPx)));
        colour(body, style.outline->colour);
    }

    BitWriter bits;
    bits.ub(1, 4).ub(outlined ? 1 : 0, 4);  // NumFillBits, NumLineBits
    // Style change: line style and fill 1 (inside of a clockwise path), move to.
    bits.flag(false).flag(false).flag(outlined).flag(true).flag(false).flag(true);
    // The path starts at (r, 0), after the top-left corner. The deltas below add up to zero, so it
    // closes there.
    const int moveBits = signedBits(r);
    bits.ub(moveBits, 5).sb(r, moveBits).sb(0, moveBits);
    bits.ub(1, 1);
    if (outlined)
        bits.ub(1, 1);
    // Clockwise from the top edge; each corner a quadratic curve.
    line(bits, w - 2 * r, 0);
    curve(bits, r, 0, 0, r);
    line(bits, 0, h - 2 * r);
    curve(bits, 0, r, -r, 0);
    line(bits, -(w - 2 * r), 0);
    curve(bits, -r, 0, 0, -r);
    line(bits, 0, -(h - 2 * r));
    curve(bits, 0, -r, r, 0);
    bits.ub(0, 6);  // end record
    body.raw(bits.bytes());
    return define(DefineShape3, body.bytes());
}

CharacterId Movie::text(QSizeF size, const QString& text, const TextStyle& style)
{
    // These bits belong to two separate flag bytes, which is why Multiline and HasLayout can both
    // be 0x20.
    enum : std::uint8_t {
        HasText = 0x80, WordWrap = 0x40, Multiline = 0x20, ReadOnly = 0x08, HasTextColor = 0x04, HasFont = 0x01,
        HasLayout = 0x20, NoSelect = 0x10,
    };
    ByteWriter body;
    body.raw(rectField(0, twips(size.width()), 0, twips(size.height())));
    body.u8(HasText | ReadOnly | HasTextColor | HasFont | (style.multiline ? WordWrap | Multiline : 0));
    body.u8(HasLayout | NoSelect);  // device font: UseOutlines stays 0
    body.u16(style.font).u16(std::uint16_t(twips(style.sizePx)));
    colour(body, style.colour);
    // After the alignment come left margin, right margin and indent, all zero, then the leading,
    // which is signed and may pull lines together.
    body.u8(std::uint8_t(style.align)).u16(0).u16(0).u16(0).i16(std::int16_t(twips(style.leadingPx)));
    body.str("").str(text);  // no variable; the initial text
    return define(DefineEditText, body.bytes());
}

CharacterId Movie::button(const ButtonFace& face, const QString& command, const QString& args, Trigger when)
{
    enum : std::uint8_t { Up = 0x01, Over = 0x02, Down = 0x04, HitTest = 0x08 };
    // The face characters share depth 1, one record per character.
    std::map<CharacterId, std::uint8_t> faceStates;
    // States are merged per character. With only an up face, one record carries all four (0x0F); a
    // separate over face leaves 0x0D for up and gets 0x02 itself.
    faceStates[face.up] |= Up | HitTest;
    faceStates[face.over ? face.over : face.up] |= Over;
    faceStates[face.down ? face.down : face.up] |= Down;

    ByteWriter records;
    auto record = [&](std::uint8_t states, CharacterId id, std::uint16_t depth, QPointF at) {
        records.u8(states).u16(id).u16(depth).raw(translateMatrix(at)).raw(noColourTransform);
    };
    for (const auto& [id, states] : faceStates)
        record(states, id, 1, {});
    std::uint16_t depth = 1;
    // Labels take depths from 2 up, in list order, and stay out of HitTest, so they don't widen
    // the area that takes the mouse.
    for (const Layer& label : face.labels)
        record(Up | Over | Down, label.id, ++depth, label.at);
    records.u8(0);

    ByteWriter body;
    body.u8(0);  // not a menu button
    // The offset counts its own two bytes. A lone face at the origin takes 7 bytes plus the
    // closing zero, giving 10.
    body.u16(std::uint16_t(2 + records.size()));  // from this field to the condition actions
    body.raw(records.bytes());
    body.u16(0).u8(when).u8(0);  // the only (last) condition record
    body.raw(fscommand(command, args)).u8(ActionEnd);
    return define(DefineButton2, body.bytes());
}

CharacterId Movie::button(CharacterId face, const QString& command, const QString& args, Trigger when)
{
    return button(ButtonFace{.up = face}, command, args, when);
}

// Depths keep rising across frames because endFrame doesn't reset them, so a later placement never
// takes the depth of an earlier one.
void Movie::place(CharacterId id, double x, double y)
{
    constexpr std::uint8_t hasMatrix = 0x04, hasCharacter = 0x02;
    ByteWriter body;
    body.u8(hasMatrix | hasCharacter).u16(++lastDepth_).u16(id).raw(translateMatrix({x, y}));
    tags_.append(tag(PlaceObject2, body.bytes()));
}

void Movie::fscommandOnFrame(const QString& command, const QString& args)
{
    frameActions_.append(fscommand(command, args));
}

void Movie::getUrlOnFrame(const QString& url, const QString& target)
{
    frameActions_.append(getUrl(url, target));
}

// Actions and placements must precede the ShowFrame that closes their frame. Ids and depths carry
// on into the next one.
void Movie::endFrame()
{
    endedFrames_.append(tags_);
    if (!frameActions_.isEmpty())
        endedFrames_.append(tag(DoAction, ByteWriter().raw(frameActions_).u8(ActionEnd).bytes()));
    endedFrames_.append(tag(ShowFrame, {}));
    tags_.clear();
    frameActions_.clear();
    ++frames_;
}

// Changes no member, so the movie can be written, extended and written again. The open frame is
// always written, even when empty: calling endFrame last adds a blank step that still shows what
// was placed.
QByteArray Movie::write() const
{
    ByteWriter body;
    body.raw(rectField(0, twips(size_.width()), 0, twips(size_.height())));
    // The rate is 8.8 fixed point: 24 frames per second become 6144, or 0x1800.
    body.u16(std::uint16_t(std::lround(framesPerSecond_ * 256))).u16(frames_);
    body.raw(tag(FileAttributes, ByteWriter().u32(0).bytes()));
    body.raw(tag(SetBackgroundColor, ByteWriter().u8(background_.r).u8(background_.g).u8(background_.b).bytes()));
    body.raw(endedFrames_).raw(tags_);
    // The last frame stays: its actions end with a stop.
    body.raw(tag(DoAction, ByteWriter().raw(frameActions_).u8(ActionStop).u8(ActionEnd).bytes()));
    body.raw(tag(ShowFrame, {})).raw(tag(End, {}));

    ByteWriter file;
    // The length is that of the uncompressed file, including these 8 header bytes, which stay
    // uncompressed in both forms.
    file.raw(compressed_ ? "CWS" : "FWS").u8(swfVersion).u32(std::uint32_t(8 + body.size()));
    // qCompress puts the length in front of the zlib stream; the file has none.
    file.raw(compressed_ ? qCompress(body.bytes()).mid(4) : body.bytes());
    return file.bytes();
}

QByteArray fscommandMovie(const QString& command, const QString& args)
{
    Movie m(100, 100);
    m.fscommandOnFrame(command, args);
    return m.write();
}

QByteArray getUrlMovie(const QString& url, const QString& target)
{
    Movie m(100, 100);
    m.getUrlOnFrame(url, target);
    return m.write();
}

QByteArray buttonMovie(const QString& command, const QString& args, Trigger when)
{
    Movie m(100, 100);
    m.place(m.button(m.rect({100, 100}, {.fill = rgb(0x3366CC)}), command, args, when), 0, 0);
    return m.write();
}

}  // namespace swf
