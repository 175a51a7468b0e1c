/*
 * Builds the one-frame help movie: a title band, two window buttons, three WordPad buttons and two
 * blocks of text. The table of spots gives each button its rectangle and the fscommand pair it
 * sends; the drawing code and the callers of helpMovieButtons() read the same table, so the two
 * agree. HelpMovie wraps a Movie and turns captions, colours and spots into shapes, texts and
 * buttons. Items are stacked in the order of the calls, later ones on top, and write() comes last.
 */
#include "tools/swf/help_movie.h"

#include "tools/swf/movie.h"

#include <QString>
#include <array>

namespace swf {
namespace {

// The stage is 250 x 380 pixels; the window shows only its top 250 x 250, less
// its border, so everything that matters stays above and left of 244.
constexpr double stageWidth = 250, stageHeight = 380;
constexpr double bandHeight = 28;

constexpr Rgba page = rgb(0xF5F7FA), band = rgb(0x2E5C9A), ink = rgb(0x2B2B2B), white = rgb(0xFFFFFF);

// The values index spots, so both lists must keep the same order.
enum Spot { Drag, Minimize, Close, OpenWordPad, WriteText, CloseWordPad };

// Each row holds command, argument and rectangle (left, top, width, height). The drag strip ends
// at x = 194, short of the minimize button at 196, so the two do not compete for the mouse.
const std::array<ButtonSpot, 6> spots{{
    {"tb_action", "move_win", {0, 0, 194, bandHeight}},
    {"tb_action", "min_win", {196, 4, 22, 20}},
    {"tb_action", "close_win", {222, 4, 22, 20}},
    {"win_action", "open_wordpad", {12, 148, 226, 24}},
    {"win_action", "write_text", {12, 178, 226, 24}},
    {"win_action", "close_wordpad", {12, 208, 226, 24}},
}};

// The first three fill the faces of a button in its three states; edge outlines all of them.
struct Colours {
    Rgba up, over, down, edge;
};

// Holds the movie and the two fonts that its texts refer to by id.
class HelpMovie {
public:
    HelpMovie()
    {
        // The fonts are defined here, before any text can use their ids.
        m_.setBackground(page).setCompressed(true);
        regular_ = m_.font("_sans");
        bold_ = m_.font("_sans", true);
    }

    // A band-coloured strip under the title; pressing it starts the window drag.
    void titleBand(const QString& title)
    {
        // The plain band spans the whole stage width; the button placed over it covers just the
        // draggable part, leaving the band visible behind the window buttons.
        m_.place(m_.rect({stageWidth, bandHeight}, {.fill = band}), 0, 0);
        const ButtonSpot& s = spots[Drag];
        const CharacterId strip = m_.rect(s.px.size(), {.fill = band});
        const CharacterId label = m_.text({s.px.width() - 8, 20}, title, {.font = bold_, .sizePx = 14, .colour = white});
        // With no over or down face given, Movie::button shows the strip in those states too. The
        // trigger is the press because a drag has to begin while the mouse button is still held.
        m_.place(m_.button({.up = strip, .labels = {{label, {8, 4}}}}, s.command, s.args, OnPress), s.px.topLeft());
    }

    void button(Spot spot, const QString& caption, Colours c, Rgba captionColour, Trigger when)
    {
        const ButtonSpot& s = spots[spot];
        auto face = [&](Rgba fill) {
            return m_.rect(s.px.size(), {.fill = fill, .outline = Outline{1, c.edge}, .radius = 4});
        };
        // The caption box is as wide as the button and centred in its height: a button 24 high
        // puts it at (24 - 18) / 2 = 3, one 20 high at 1.
        const double captionHeight = 18;
        const CharacterId label = m_.text({s.px.width(), captionHeight}, caption,
                                          {.font = bold_, .sizePx = 12, .colour = captionColour, .align = Align::Center});
        // Label positions count from the button's own corner, as the whole button is moved to its
        // spot afterwards.
        const ButtonFace look{face(c.up), face(c.over), face(c.down), {{label, {0, (s.px.height() - captionHeight) / 2}}}};
        m_.place(m_.button(look, s.command, s.args, when), s.px.topLeft());
    }

    // Text wraps at the width of the box, and line breaks in the string start new lines.
    void paragraph(QRectF box, const QString& text, double sizePx, CharacterId font, Rgba colour)
    {
        m_.place(m_.text(box.size(), text, {.font = font, .sizePx = sizePx, .colour = colour, .multiline = true, .leadingPx = 1}),
                 box.topLeft());
    }

    CharacterId regular() const { return regular_; }
    CharacterId bold() const { return bold_; }
    QByteArray write() const { return m_.write(); }

private:
    Movie m_{stageWidth, stageHeight};
    CharacterId regular_ = 0, bold_ = 0;
};

}  // namespace

std::span<const ButtonSpot> helpMovieButtons()
{
    // The span points into a constant that lives as long as the program, so callers may keep it.
    return spots;
}

QByteArray helpMovie()
{
    HelpMovie h;
    h.titleBand("Обучающие игры");
    const Colours windowButton{rgb(0x4470AD), rgb(0x5A86C4), rgb(0x24497D), rgb(0x24497D)};
    const Colours closeButton{rgb(0xC9463D), rgb(0xE0574D), rgb(0xA33730), rgb(0xA33730)};
    h.button(Minimize, "--", windowButton, white, OnRelease);
    h.button(Close, "Х", closeButton, white, OnRelease);  // the Cyrillic Ха

    // The anagram game's name begins with a Latin A, as on the program's menu.
    h.paragraph({12, 34, 226, 88},
                "Сборник обучающих игр:\n"
                "• Математика - это просто! — счёт\n"
                "• Aнаграмма — слово из букв\n"
                "• История в лицах — портреты\n"
                "Игры выбирают в меню программы.",
                11, h.regular(), ink);
    h.paragraph({12, 126, 226, 20}, "Попробуйте WordPad:", 12, h.bold(), band);
    const Colours wordPadButton{rgb(0xE8EEF7), rgb(0xD3E0F2), rgb(0xBFD1EC), band};
    h.button(OpenWordPad, "Открыть WordPad", wordPadButton, band, OnRelease);
    h.button(WriteText, "Написать текст", wordPadButton, band, OnRelease);
    h.button(CloseWordPad, "Закрыть WordPad", wordPadButton, band, OnRelease);

    // Below what the window shows: a note for a larger view.
    h.paragraph({12, 256, 226, 110},
                "Окно перетаскивают за синюю полосу. Кнопка -- сворачивает окно, "
                "кнопка Х завершает программу.",
                11, h.regular(), ink);
    return h.write();
}

}  // namespace swf
