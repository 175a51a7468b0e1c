// A small writer of SWF movies: filled shapes, device-font texts, buttons that
// send fscommand pairs, and frame actions. All places and sizes are in pixels;
// the file stores them in twips (20 per pixel).
//
//     swf::Movie m(250, 380);
//     auto font = m.font("_sans");
//     auto face = m.rect({100, 24}, {.fill = swf::rgb(0xE8EEF7), .radius = 4});
//     auto b = m.button(face, "tb_action", "move_win", swf::OnPress);
//     m.place(b, 10, 10);
//     m.fscommandOnFrame("a", "b");
//     QByteArray bytes = m.write();
#pragma once
#include <QByteArray>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace swf {

using CharacterId = std::uint16_t;

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// 0xRRGGBB, opaque unless told.
constexpr Rgba rgb(std::uint32_t rrggbb, std::uint8_t alpha = 255)
{
    return {std::uint8_t(rrggbb >> 16), std::uint8_t(rrggbb >> 8), std::uint8_t(rrggbb), alpha};
}

struct Outline {
    double widthPx = 1;
    Rgba colour{};
};

struct ShapeStyle {
    Rgba fill{};
    std::optional<Outline> outline{};
    double radius = 0;  // rounded corners, in pixels
};

enum class Align : std::uint8_t { Left = 0, Right = 1, Center = 2 };

struct TextStyle {
    CharacterId font = 0;  // from Movie::font
    double sizePx = 12;
    Rgba colour{};
    Align align = Align::Left;
    bool multiline = false;  // wraps at word boundaries inside the box
    double leadingPx = 0;    // extra space between lines
};

// When a button sends its command.
enum Trigger : std::uint8_t {
    OnPress = 0x04,    // the mouse goes down over the button
    OnRelease = 0x08,  // the mouse comes up over the button
};

// A character drawn inside a button, at an offset from the button's origin.
struct Layer {
    CharacterId id = 0;
    QPointF at{};
};

// How a button looks in its states. The up face is also the area that takes
// the mouse; over and down default to the up face.
struct ButtonFace {
    CharacterId up = 0;
    CharacterId over = 0;
    CharacterId down = 0;
    std::vector<Layer> labels{};  // drawn over the face in every state
};

class Movie {
public:
    Movie(double widthPx, double heightPx, double framesPerSecond = 24);

    Movie& setBackground(Rgba colour);
    Movie& setCompressed(bool on);  // CWS (zlib) instead of FWS

    // A device font: the player draws the text with a font of its own of
    // that name ("_sans", "_serif", "_typewriter" are the generic ones).
    CharacterId font(const QString& name = "_sans", bool bold = false);
    // A rectangle with its top-left corner at the character's origin.
    CharacterId rect(QSizeF size, const ShapeStyle& style);
    // A read-only, unselectable text box with its top-left corner at the origin.
    CharacterId text(QSizeF size, const QString& text, const TextStyle& style);
    // A button that sends fscommand(command, args) when triggered.
    CharacterId button(const ButtonFace& face, const QString& command, const QString& args, Trigger when);
    CharacterId button(CharacterId face, const QString& command, const QString& args, Trigger when);

    // Puts a character on the stage at x, y, above everything placed before.
    void place(CharacterId id, double x, double y);
    void place(CharacterId id, QPointF at) { place(id, at.x(), at.y()); }

    // Actions of the frame being written, run once when it is shown.
    void fscommandOnFrame(const QString& command, const QString& args);
    void getUrlOnFrame(const QString& url, const QString& target = "_self");

    // Ends the frame being written; what is placed and done from here on belongs to the next.
    // The frames play in turn at the movie's frame rate, and the last one stays.
    void endFrame();

    QByteArray write() const;

private:
    CharacterId define(int tagCode, const QByteArray& afterId);

    QSizeF size_;
    double framesPerSecond_;
    Rgba background_ = rgb(0xFFFFFF);
    bool compressed_ = false;
    QByteArray endedFrames_;   // the frames before this one, each closed by ShowFrame
    std::uint16_t frames_ = 1;
    QByteArray tags_;          // definitions and placements of this frame, in call order
    QByteArray frameActions_;  // action records of this frame
    CharacterId lastId_ = 0;
    std::uint16_t lastDepth_ = 0;
};

// One-line movies for tests of the player, 100 x 100 pixels each.
// Its first frame sends the pair.
QByteArray fscommandMovie(const QString& command, const QString& args);
// Its first frame asks for the address.
QByteArray getUrlMovie(const QString& url, const QString& target = "_self");
// One button over the whole stage sends the pair.
QByteArray buttonMovie(const QString& command, const QString& args, Trigger when);

}  // namespace swf
