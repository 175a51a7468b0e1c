// The program's movie file: its buttons, their places and what they send.
#include "swf_reader.h"
#include "tools/swf/help_movie.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <stdexcept>
#include <gtest/gtest.h>

namespace {

// SWF coordinates count twentieths of a pixel.
constexpr int twips = 20;
constexpr int visible = 244 * twips;  // the window shows the top left 250 x 250, less its border

// The movie is built and parsed once for the whole suite, and the tests share it through a static
// pointer, so none of them may change it.
class HelpMovie : public ::testing::Test {
protected:
    static void SetUpTestSuite() { movie = new swfread::Movie(swfread::parse(swf::helpMovie())); }
    static void TearDownTestSuite() { delete movie; }

    // Where a placed character lies on the stage, in twips.
    static swfread::Rect stageRect(const swfread::Placement& p)
    {
        // A character id belongs to one kind, and a lookup of another kind gives null, so the
        // order of the branches does not matter. Shapes use the path's bounds, because their
        // declared bounds also take in half the outline's width.
        swfread::Rect r;
        if (const swfread::Shape* s = movie->shape(p.id))
            r = s->pathBounds;
        else if (const swfread::EditText* t = movie->text(p.id))
            r = t->bounds;
        else if (const swfread::Button* b = movie->button(p.id))
            r = hitArea(*b);
        else
            throw std::runtime_error("placed character of an unknown kind");
        // Bounds are relative to the character's own origin; adding the placement moves them to
        // the stage.
        return {r.xMin + p.at.x, r.xMax + p.at.x, r.yMin + p.at.y, r.yMax + p.at.y};
    }

    // State bit 0x08 marks the record that takes the mouse. The first such record counts, and it
    // must name a shape, as the result of the lookup is used at once.
    static swfread::Rect hitArea(const swfread::Button& b)
    {
        for (const swfread::ButtonRecord& r : b.records)
            if (r.states & 0x08)
                return movie->shape(r.id)->pathBounds;
        throw std::runtime_error("button without a hit area");
    }

    // Records that name shapes give null here and are skipped, so the list holds the labels in
    // record order.
    static QStringList buttonCaptions(const swfread::Button& b)
    {
        QStringList captions;
        for (const swfread::ButtonRecord& r : b.records)
            if (const swfread::EditText* t = movie->text(r.id))
                captions << t->text;
        return captions;
    }

    static inline swfread::Movie* movie = nullptr;
};

TEST_F(HelpMovie, StageOfTheMovieWindow)
{
    // Rect goes xMin, xMax, yMin, yMax, so this is 5000 by 7600 twips.
    EXPECT_EQ(movie->frame, (swfread::Rect{0, 250 * twips, 0, 380 * twips}));
    EXPECT_EQ(movie->signature, "CWS");
}

TEST_F(HelpMovie, EachButtonSendsItsPairWhereTheLayoutSaysAndOnItsTrigger)
{
    const auto spots = swf::helpMovieButtons();
    ASSERT_EQ(spots.size(), 6u);
    ASSERT_EQ(movie->buttons.size(), spots.size());
    struct Expected {
        const char* command;
        const char* args;
        std::uint16_t trigger;
        const char* caption;
    };
    // Trigger 0x04 is the mouse button going down over the button, 0x08 its release there. Only
    // move_win is sent on the press.
    const Expected pairs[] = {
        {"tb_action", "move_win", 0x04, "Обучающие игры"},
        {"tb_action", "min_win", 0x08, "--"},
        {"tb_action", "close_win", 0x08, "\xD0\xA5"},  // the Cyrillic Ха
        {"win_action", "open_wordpad", 0x08, "Открыть WordPad"},
        {"win_action", "write_text", 0x08, "Написать текст"},
        {"win_action", "close_wordpad", 0x08, "Закрыть WordPad"},
    };
    for (const Expected& e : pairs) {
        SCOPED_TRACE(e.args);
        // Several buttons share a command, so a spot is found by command and argument together.
        const auto spot = std::find_if(spots.begin(), spots.end(), [&](const swf::ButtonSpot& s) {
            return QString(s.command) == e.command && QString(s.args) == e.args;
        });
        ASSERT_NE(spot, spots.end());

        // Counts the placements that send this pair. A missing button leaves 0 and a doubled one
        // gives 2, so both fail the check after the loop.
        int found = 0;
        for (const swfread::Placement& p : movie->placements) {
            const swfread::Button* b = movie->button(p.id);
            // Placed texts and shapes give a null button, which has to be ruled out before its
            // actions are looked at. The comparison takes the whole list, so a button that sends
            // anything more does not match. An FSCommand is a GetURL with the command in the URL
            // and the argument in the target.
            if (!b || b->actions.size() != 1 ||
                b->actions[0].actions.getUrls !=
                    std::vector<swfread::GetUrl>{{QString("FSCommand:") + e.command, e.args}})
                continue;
            ++found;
            EXPECT_EQ(b->actions[0].conditions, e.trigger);
            EXPECT_EQ(buttonCaptions(*b), QStringList{e.caption});
            // The layout is in pixels, the file in twips: a left edge at 196 must be read back as
            // 3920.
            const QRectF px = spot->px;
            EXPECT_EQ(stageRect(p), (swfread::Rect{int(px.left() * twips), int(px.right() * twips),
                                                   int(px.top() * twips), int(px.bottom() * twips)}));
        }
        EXPECT_EQ(found, 1);
    }
}

TEST_F(HelpMovie, ButtonsLieInTheVisiblePartAndDoNotOverlap)
{
    const auto spots = swf::helpMovieButtons();
    for (const swf::ButtonSpot& s : spots) {
        SCOPED_TRACE(s.args);
        EXPECT_GE(s.px.left(), 0);
        EXPECT_GE(s.px.top(), 0);
        // The limit is 244 pixels, or 4880 twips, not the full 250 of the stage's width.
        EXPECT_LE(s.px.right() * twips, visible);
        EXPECT_LE(s.px.bottom() * twips, visible);
        // Each pair is compared in both directions, and a spot is kept from meeting itself by its
        // address. QRectF does not count touching edges as an intersection, so buttons may lie
        // side by side.
        for (const swf::ButtonSpot& other : spots) {
            if (&other != &s) {
                EXPECT_FALSE(s.px.intersects(other.px)) << other.args;
            }
        }
    }
}

TEST_F(HelpMovie, TextsAreEitherWhollyShownOrWhollyBelowTheWindow)
{
    for (const swfread::Placement& p : movie->placements) {
        // Button labels are not placements of their own, so this looks at the texts put directly
        // on the stage.
        if (!movie->text(p.id))
            continue;
        const swfread::Rect r = stageRect(p);
        SCOPED_TRACE(movie->text(p.id)->text.toStdString());
        EXPECT_LE(r.xMax, visible);
        // A text that ends at 4900 twips would be cut by the border and fails; one that starts at
        // 5000 lies below the window and passes.
        EXPECT_TRUE(r.yMax <= visible || r.yMin >= 250 * twips);
    }
}

TEST_F(HelpMovie, TellsOfTheThreeGames)
{
    QString shown;
    // Gathers just the texts that end above the window's lower edge, so a game named further down
    // the stage does not count as told.
    for (const swfread::Placement& p : movie->placements)
        if (const swfread::EditText* t = movie->text(p.id); t && stageRect(p).yMax <= visible)
            shown += t->text;
    for (const char* game : {"Математика - это просто!", "История в лицах"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(game))) << game;
    // Latin A and Cyrillic А look alike but are different characters. Joining the name from two
    // pieces makes the Latin one plain to see in the source.
    EXPECT_TRUE(shown.contains(QString("A") + QString::fromUtf8("награмма"))) << "its name begins with a Latin A";
}

TEST_F(HelpMovie, TheProgramFolderHoldsTheGeneratedFile)
{
    // The folder comes from the environment, so the test needs IGRY_PROGRAM_DIR to be set by
    // whoever runs it.
    QFile file(QDir(qEnvironmentVariable("IGRY_PROGRAM_DIR")).filePath(QString::fromUtf8("справка.swf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    // The comparison is byte for byte: after any change to helpMovie() the stored file must be
    // generated again. The movie is compressed, so a zlib that packs the same data differently
    // would fail here too.
    EXPECT_EQ(file.readAll(), swf::helpMovie());
}

}  // namespace
