// The writer's output, read back structure by structure.
#include "swf_reader.h"
#include "tools/swf/movie.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using swfread::GetUrl;

// Turns the writer's colour into the reader's type, so that the two can be compared with ==.
swfread::Rgba toRead(swf::Rgba c)
{
    return {c.r, c.g, c.b, c.a};
}

TEST(MovieFile, HeaderAndFrameInBothSignatures)
{
    for (bool compressed : {false, true}) {
        swf::Movie m(250, 380);
        m.setBackground(swf::rgb(0x102030)).setCompressed(compressed);
        const QByteArray file = m.write();
        const swfread::Movie read = swfread::parse(file);
        SCOPED_TRACE(compressed ? "CWS" : "FWS");
        EXPECT_EQ(read.signature, compressed ? "CWS" : "FWS");
        EXPECT_EQ(read.version, 10);
        // The stage is given in pixels and stored in twips, 20 to the pixel: 250 becomes 5000 and
        // 380 becomes 7600. The order is xMin, xMax, yMin, yMax.
        EXPECT_EQ(read.frame, (swfread::Rect{0, 5000, 0, 7600}));
        EXPECT_EQ(read.frameRate, 24.0);
        EXPECT_EQ(read.frameCount, 1);
        EXPECT_EQ(read.fileAttributes, 0u);
        EXPECT_EQ(read.background, (swfread::Rgba{0x10, 0x20, 0x30, 0xFF}));
        // FileAttributes, background, the frame's actions, ShowFrame, End.
        EXPECT_EQ(read.tagCodes, (std::vector<int>{69, 9, 12, 1, 0}));
        if (compressed) {
            // Signature, version and length take 3 + 1 + 4 bytes and stay uncompressed in both
            // forms, so index 8 is the first compressed byte.
            EXPECT_EQ(file.at(8), '\x78') << "the zlib header follows the SWF header at once";
        }
    }
}

TEST(MovieFile, FrameActionsKeepTheirOrderAndEndWithStop)
{
    swf::Movie m(100, 100);
    m.fscommandOnFrame("tb_action", "min_win");
    m.getUrlOnFrame("http://example.org/", "_blank");
    const swfread::Movie read = swfread::parse(m.write());
    // Both calls share one action block. The assertion leaves the test on failure, so the indexing
    // below cannot run past an empty vector.
    ASSERT_EQ(read.frameActions.size(), 1u);
    EXPECT_EQ(read.frameActions[0].getUrls,
              (std::vector<GetUrl>{{"FSCommand:tb_action", "min_win"}, {"http://example.org/", "_blank"}}));
    // 0x83 is GetURL and 0x07 is Stop. The test never asks for Stop: the writer adds it by itself
    // after the requested actions.
    EXPECT_EQ(read.frameActions[0].codes, (std::vector<std::uint8_t>{0x83, 0x83, 0x07}));
}

TEST(MovieFile, FramesFollowEachOtherAndOnlyTheLastStops)
{
    swf::Movie m(100, 100, 12);
    const swf::CharacterId box = m.rect({10, 10}, {.fill = swf::rgb(0x336699)});
    m.place(box, 0, 0);
    m.fscommandOnFrame("frame", "1");
    m.endFrame();
    // write() closes the last frame itself, so two endFrame calls make three frames. This one adds
    // a lone ShowFrame, the second of the two adjacent 1s in the tag list below.
    m.endFrame();  // a frame with nothing new
    m.place(box, 20, 0);
    m.fscommandOnFrame("frame", "3");
    const swfread::Movie read = swfread::parse(m.write());
    EXPECT_EQ(read.frameCount, 3);
    EXPECT_EQ(read.frameRate, 12.0);
    // FileAttributes, background; shape, placement, actions, ShowFrame; ShowFrame;
    // placement, actions, ShowFrame; End.
    EXPECT_EQ(read.tagCodes, (std::vector<int>{69, 9, 32, 26, 12, 1, 1, 26, 12, 1, 0}));
    // The empty frame has no action block, so index 1 here belongs to the third frame. It alone
    // carries Stop; a Stop in the first would halt playback before the others are shown.
    ASSERT_EQ(read.frameActions.size(), 2u);
    EXPECT_EQ(read.frameActions[0].getUrls, (std::vector<GetUrl>{{"FSCommand:frame", "1"}}));
    EXPECT_EQ(read.frameActions[0].codes, (std::vector<std::uint8_t>{0x83}));
    EXPECT_EQ(read.frameActions[1].codes, (std::vector<std::uint8_t>{0x83, 0x07}));
    ASSERT_EQ(read.placements.size(), 2u);
    // 20 pixels are 400 twips. The same character is placed twice but defined once, as the single
    // 32 among the tags shows.
    EXPECT_EQ(read.placements[1].at.x, 400);
}

TEST(MovieFile, OneLineTestMovies)
{
    const swfread::Movie fs = swfread::parse(swf::fscommandMovie("win_action", "write_text"));
    // at() throws on an empty vector, which fails the test instead of reading out of bounds.
    EXPECT_EQ(fs.frameActions.at(0).getUrls, (std::vector<GetUrl>{{"FSCommand:win_action", "write_text"}}));

    const swfread::Movie web = swfread::parse(swf::getUrlMovie("https://example.com/x"));
    EXPECT_EQ(web.frameActions.at(0).getUrls, (std::vector<GetUrl>{{"https://example.com/x", "_self"}}));

    const swfread::Movie button = swfread::parse(swf::buttonMovie("tb_action", "close_win", swf::OnRelease));
    ASSERT_EQ(button.buttons.size(), 1u);
    EXPECT_EQ(button.buttons[0].actions.at(0).conditions, swf::OnRelease);
    EXPECT_EQ(button.buttons[0].actions.at(0).actions.getUrls,
              (std::vector<GetUrl>{{"FSCommand:tb_action", "close_win"}}));
    ASSERT_EQ(button.placements.size(), 1u);
    // Defining a button does not show it; the placement must refer to its id.
    EXPECT_EQ(button.placements[0].id, button.buttons[0].id);
    // The face is found through the button's first record, which names a shape by id.
    const swfread::Shape* face = button.shape(button.buttons[0].records.at(0).id);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->pathBounds, button.frame) << "the button covers the whole stage";
    EXPECT_TRUE(fs.buttons.empty() && web.buttons.empty());
}

TEST(Shapes, RectanglesWithAndWithoutOutlineAndCorners)
{
    struct Case {
        const char* name;
        swf::ShapeStyle style;
        int straight, curved;
        // Half the outline's width in twips: the stroke is centred on the path, so this much lies
        // outside it.
        std::int32_t halfLine;
    };
    const swf::Rgba fill = swf::rgb(0xE8EEF7), edge = swf::rgb(0x2E5C9A, 0x80);
    // Every case draws 226.5 by 24 pixels, or 4530 by 480 twips. In the last one a radius of 50 is
    // cut to 12, so the corner curves meet on the left and right, and two straight edges remain,
    // top and bottom.
    const Case cases[] = {
        {"plain", {.fill = fill}, 4, 0, 0},
        {"outlined", {.fill = fill, .outline = swf::Outline{2, edge}}, 4, 0, 20},
        {"rounded", {.fill = fill, .outline = swf::Outline{1, edge}, .radius = 4}, 4, 4, 10},
        {"pill", {.fill = fill, .radius = 50}, 2, 4, 0},  // the radius is cut to half the height
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        swf::Movie m(300, 300);
        m.rect({226.5, 24}, c.style);
        const swfread::Movie read = swfread::parse(m.write());
        ASSERT_EQ(read.shapes.size(), 1u);
        const swfread::Shape& s = read.shapes[0];
        EXPECT_EQ(s.pathBounds, (swfread::Rect{0, 4530, 0, 480}));
        // The path's own bounds ignore the stroke, while the shape's bounds must include it or the
        // outline could be clipped. With a 2 pixel outline, 40 twips wide, they run from -20 to
        // 4550 and from -20 to 500.
        EXPECT_EQ(s.bounds, (swfread::Rect{-c.halfLine, 4530 + c.halfLine, -c.halfLine, 480 + c.halfLine}));
        EXPECT_TRUE(s.closed);
        EXPECT_EQ(s.straightEdges, c.straight);
        EXPECT_EQ(s.curvedEdges, c.curved);
        if (c.curved) {
            using Points = std::vector<std::pair<std::int32_t, std::int32_t>>;
            // The order shows the direction: top right, bottom right, bottom left, top left, which
            // is clockwise with y pointing down. The control points are the full rectangle's
            // corners whatever the radius.
            EXPECT_EQ(s.controlPoints, (Points{{4530, 0}, {4530, 480}, {0, 480}, {0, 0}})) << "each curve bends at a corner";
        }
        EXPECT_EQ(s.fills, std::vector<swfread::Rgba>{toRead(fill)});
        EXPECT_EQ(s.fill1, 1u) << "a clockwise path fills on its right side";
        // Style 0 means no fill on the left, which is the outside of a clockwise path.
        EXPECT_EQ(s.fill0, 0u);
        if (c.style.outline) {
            ASSERT_EQ(s.lines.size(), 1u);
            // The whole line width, twice the half above: a 1 pixel outline is 20 twips.
            EXPECT_EQ(s.lines[0].first, 2 * c.halfLine);
            EXPECT_EQ(s.lines[0].second, toRead(edge));
            EXPECT_EQ(s.lineStyle, 1u);
        } else {
            EXPECT_TRUE(s.lines.empty());
            EXPECT_EQ(s.lineStyle, 0u);
        }
    }
}

TEST(Texts, DeviceTextIsReadOnlyUnselectableUtf8)
{
    swf::Movie m(250, 380);
    const auto regular = m.font("_sans");
    const auto bold = m.font("_sans", true);
    const QString longText = "Математика - это просто! Aнаграмма. История в лицах. Ёё «—» №";
    m.text({226, 92}, longText,
           {.font = bold, .sizePx = 11, .colour = swf::rgb(0x2B2B2B), .align = swf::Align::Center, .multiline = true,
            .leadingPx = 1});
    m.text({50, 20}, "Х", {.font = regular, .sizePx = 12.5});
    const swfread::Movie read = swfread::parse(m.write());

    ASSERT_EQ(read.fonts.size(), 2u);
    for (const swfread::Font& f : read.fonts) {
        EXPECT_EQ(f.name, "_sans");
        // No glyphs are embedded, so the player draws the text with a font of the device.
        EXPECT_EQ(f.glyphs, 0);
    }
    EXPECT_EQ(read.fonts[0].flags & 0x01, 0);
    EXPECT_EQ(read.fonts[1].flags & 0x01, 1) << "bold";

    ASSERT_EQ(read.texts.size(), 2u);
    const swfread::EditText& t = read.texts[0];
    EXPECT_EQ(t.text, longText);
    EXPECT_EQ(t.variable, "");
    // Sizes are twips as well: 226 by 92 pixels give 4520 by 1840, the 11 pixel font gives a
    // height of 220 and the 1 pixel leading gives 20.
    EXPECT_EQ(t.bounds, (swfread::Rect{0, 4520, 0, 1840}));
    EXPECT_EQ(t.fontId, read.fonts[1].id);
    EXPECT_EQ(t.height, 220);
    EXPECT_EQ(t.colour, (swfread::Rgba{0x2B, 0x2B, 0x2B, 0xFF}));
    // In the file 0 is left, 1 is right and 2 is centre.
    EXPECT_EQ(t.align, 2);
    EXPECT_EQ(t.leading, 20);
    // HasText, WordWrap, Multiline, ReadOnly, HasTextColor, HasFont; HasLayout, NoSelect.
    EXPECT_EQ(t.flags1, 0x80 | 0x40 | 0x20 | 0x08 | 0x04 | 0x01);
    EXPECT_EQ(t.flags2, 0x20 | 0x10) << "no outlines, no HTML, no border, no auto size";

    const swfread::EditText& single = read.texts[1];
    // These two bytes are the UTF-8 form of U+0425, the Cyrillic letter that looks like a Latin X;
    // the escapes leave no doubt which one is expected.
    EXPECT_EQ(single.text, QString::fromUtf8("\xD0\xA5"));
    EXPECT_EQ(single.flags1 & 0x60, 0) << "one line, no wrapping";
    // 12.5 pixels times 20: the half pixel survives because the conversion to twips comes before
    // any rounding to whole numbers.
    EXPECT_EQ(single.height, 250);
    EXPECT_EQ(single.align, 0);
}

TEST(Buttons, StatesHitAreaAndTheirCommand)
{
    for (swf::Trigger when : {swf::OnPress, swf::OnRelease}) {
        swf::Movie m(250, 380);
        const auto up = m.rect({40, 20}, {.fill = swf::rgb(0x4470AD)});
        const auto over = m.rect({40, 20}, {.fill = swf::rgb(0x5A86C4)});
        const auto label = m.text({40, 18}, "--", {.font = m.font()});
        // No down face is given, so the up face has to serve for that state too. The label's
        // offset is in pixels.
        const auto b = m.button({.up = up, .over = over, .labels = {{label, {0, 1}}}}, "tb_action", "move_win", when);
        m.place(b, 196, 4);
        const swfread::Movie read = swfread::parse(m.write());

        ASSERT_EQ(read.buttons.size(), 1u);
        const swfread::Button& button = read.buttons[0];
        EXPECT_EQ(button.id, b);
        ASSERT_EQ(button.actions.size(), 1u);
        EXPECT_EQ(button.actions[0].conditions, when) << "only this transition sends";
        EXPECT_EQ(button.actions[0].actions.getUrls, (std::vector<GetUrl>{{"FSCommand:tb_action", "move_win"}}));

        // Gathers the state bits over all records of one character, so the checks hold whether the
        // writer uses one record for several states or one for each.
        auto statesOf = [&](std::uint16_t id) {
            std::uint8_t states = 0;
            for (const swfread::ButtonRecord& r : button.records)
                if (r.id == id)
                    states |= r.states;
            return states;
        };
        // The bits are 1 for up, 2 for over, 4 for down and 8 for the hit area.
        EXPECT_EQ(statesOf(up), 0x01 | 0x04 | 0x08) << "up and down show the up face, which is also the hit area";
        EXPECT_EQ(statesOf(over), 0x02);
        // 1 + 2 + 4: the label shows in the three visible states but takes no part in the hit
        // area.
        EXPECT_EQ(statesOf(label), 0x07);
        for (const swfread::ButtonRecord& r : button.records) {
            if (r.id == label) {
                EXPECT_EQ(r.at.y, 20);
                EXPECT_GT(r.depth, 1) << "the label lies over the face";
            }
        }
        ASSERT_EQ(read.placements.size(), 1u);
        EXPECT_EQ(read.placements[0].at.x, 3920);
        EXPECT_EQ(read.placements[0].at.y, 80);
    }
}

TEST(MovieFile, DepthsRiseWithEachPlacement)
{
    swf::Movie m(100, 100);
    const auto a = m.rect({1, 1}, {});
    const auto b = m.text({1, 1}, "", {.font = m.font()});
    m.place(a, 0, 0);
    m.place(b, 0, 0);
    // Placing a character again must take a new depth, since a depth holds one object at a time.
    // The three placements get 1, 2 and 3.
    m.place(a, 0, 0);
    const swfread::Movie read = swfread::parse(m.write());
    ASSERT_EQ(read.placements.size(), 3u);
    for (std::size_t i = 0; i < read.placements.size(); ++i)
        EXPECT_EQ(read.placements[i].depth, i + 1);
}

TEST(MovieFile, RefusesAZeroCharacterInAString)
{
    swf::Movie m(100, 100);
    // Strings in the file end at a zero byte, so this one would be cut after "a" and the rest read
    // as the next string. The call itself must throw, before anything is written. The text is
    // joined from pieces because a plain literal would also end at the zero.
    EXPECT_THROW(m.fscommandOnFrame(QString("a") + QChar(0) + "b", "x"), std::invalid_argument);
}

}  // namespace
