// A reader of the SWF structures our writer produces, for checking its output.
// Throws std::runtime_error on anything malformed.
#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace swfread {

class BitReader {
public:
    explicit BitReader(const QByteArray& bytes, qsizetype from = 0) : bytes_(bytes), pos_(from) {}
    std::uint32_t ub(int bits);
    std::int32_t sb(int bits);  // sign-extended
    bool flag() { return ub(1) != 0; }
    // The next whole byte: the reader skips the rest of a partly read byte.
    qsizetype alignedPos() const { return pos_ + (bit_ != 0); }

private:
    const QByteArray& bytes_;
    qsizetype pos_;
    int bit_ = 0;
};

class ByteReader {
public:
    explicit ByteReader(const QByteArray& bytes) : bytes_(bytes) {}
    std::uint8_t u8();
    std::uint16_t u16();
    std::int16_t i16();
    std::uint32_t u32();
    QString str();  // UTF-8 up to a zero byte
    QByteArray take(qsizetype n);
    template <class Read> auto bits(Read read)  // reads a bit structure and its padding
    {
        BitReader b(bytes_, pos_);
        auto result = read(b);
        pos_ = b.alignedPos();
        return result;
    }
    qsizetype pos() const { return pos_; }
    bool atEnd() const { return pos_ >= bytes_.size(); }

private:
    void need(qsizetype n) const;

    const QByteArray& bytes_;
    qsizetype pos_ = 0;
};

struct Rect {
    std::int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};
Rect readRect(BitReader& b);

struct Translate {
    std::int32_t x = 0, y = 0;  // twips
};
Translate readMatrix(BitReader& b);  // throws unless a pure translation

struct Rgba {
    std::uint8_t r, g, b, a;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct GetUrl {
    QString url, target;
    friend bool operator==(const GetUrl&, const GetUrl&) = default;
};

// Action records up to the end action; codes other than GetURL are kept by code.
struct Actions {
    std::vector<std::uint8_t> codes;
    std::vector<GetUrl> getUrls;
};
Actions readActions(ByteReader& r);

struct Shape {
    std::uint16_t id;
    Rect bounds;
    std::vector<Rgba> fills;
    std::vector<std::pair<std::uint16_t, Rgba>> lines;  // width in twips, colour
    Rect pathBounds;     // of every point the path goes through
    bool closed;         // it ends where it began
    int straightEdges, curvedEdges;
    std::vector<std::pair<std::int32_t, std::int32_t>> controlPoints;  // of the curves, in path order
    unsigned fill0, fill1, lineStyle;  // the styles in use
};

struct Font {
    std::uint16_t id;
    std::uint8_t flags;
    QString name;
    std::uint16_t glyphs;
};

struct EditText {
    std::uint16_t id;
    Rect bounds;
    std::uint8_t flags1, flags2;
    std::uint16_t fontId, height;
    Rgba colour;
    std::uint8_t align;
    std::int16_t leading;
    QString variable, text;
};

struct ButtonRecord {
    std::uint8_t states;
    std::uint16_t id, depth;
    Translate at;
};
struct CondAction {
    std::uint16_t conditions;  // low byte: mouse transitions; high byte: key and OverDownToIdle
    Actions actions;
};
struct Button {
    std::uint16_t id;
    std::vector<ButtonRecord> records;
    std::vector<CondAction> actions;
};

struct Placement {
    std::uint16_t depth, id;
    Translate at;
};

struct Movie {
    QByteArray signature;
    int version;
    std::uint32_t fileLength;
    Rect frame;
    double frameRate;
    int frameCount;
    std::vector<int> tagCodes;  // in file order, End included
    std::optional<std::uint32_t> fileAttributes;
    std::optional<Rgba> background;
    std::vector<Shape> shapes;
    std::vector<Font> fonts;
    std::vector<EditText> texts;
    std::vector<Button> buttons;
    std::vector<Placement> placements;
    std::vector<Actions> frameActions;  // one per DoAction

    const Shape* shape(std::uint16_t id) const;
    const EditText* text(std::uint16_t id) const;
    const Button* button(std::uint16_t id) const;
};

// Reads a whole file, FWS or CWS. Checks the file length, that every tag body
// is read to its end, that each character is defined once before it is used,
// and that the tags end with End.
Movie parse(const QByteArray& file);

}  // namespace swfread
