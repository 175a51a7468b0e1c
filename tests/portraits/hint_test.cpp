// The hint window: a static list of the fifteen people in three columns.
#include "quiz_fixture.h"

namespace {

// Opens the hint window through the quiz fixture and compares its controls with the design. The
// first test takes the window itself, its heading and picture, and makes sure that no control can
// hold the focus; the second walks the name labels in reading order. Positions are given in design
// units and converted by px, so both sides are compared in pixels.
TEST_F(QuizTest, HintWindowDesign)
{
    Form1& h = open<Form1>();
    rt::FormWindow& w = h.win();
    EXPECT_EQ(w.caption(), "Подсказка");
    EXPECT_EQ(h.client().size(), QSize(563, 396));
    EXPECT_EQ(h.client().back(), 0x0000C000u);
    EXPECT_FALSE(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // Equal limits mean that the user cannot resize the window.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_EQ(w.startUp(), rt::StartUp::WindowsDefault);

    EXPECT_EQ(h.Label1->caption(),
              "При написании  программы использовались следующие фамилии известных людей России, а именно:");
    EXPECT_EQ(h.Label1->geometry(), px(240, 600, 7935, 255));
    EXPECT_EQ(h.Label1->fore(), 0x00FFFFFFu);
    EXPECT_FALSE(h.Label1->autoFillBackground());
    EXPECT_EQ(h.Image1->geometry(), px(3120, 3720, 2040, 1920));
    EXPECT_FALSE(h.Label1->font().bold());

    // Nothing can take the focus.
    for (QWidget* c : h.client().findChildren<QWidget*>())
        EXPECT_EQ(c->focusPolicy(), Qt::NoFocus) << c->metaObject()->className();
}

TEST_F(QuizTest, HintLinesStandAlphabeticallyDownTheColumns)
{
    Form1& h = open<Form1>();
    struct Line {
        rt::Label* label;
        QString text;
        double left, top;
    };
    const std::vector<Line> lines = {
        {h.Label2[0], "М. И. Глинка", 360, 1080},
        {h.Label3.get(), "Н. В. Гоголь", 360, 1560},
        {h.Label2[1], "Ф. М. Достоевский", 360, 2040},
        {h.Label2[2], "И. А. Крылов", 360, 2520},
        {h.Label2[3], "М. И. Кутузов", 360, 3000},
        {h.Label2[4], "М. Ю. Лермонтов", 3120, 1080},
        {h.Label2[5], "М. В. Ломоносов", 3120, 1560},
        {h.Label2[6], "Д. И. Менделеев", 3120, 2040},
        {h.Label2[7], "М. Н. Муравьёв", 3120, 2520},
        {h.Label2[8], "Г. А. Потёмкин", 3120, 3000},
        {h.Label2[9], "А. С. Пушкин", 5880, 1080},
        {h.Label2[10], "П. А. Романов    (Пётр I)", 5880, 1560},
        {h.Label2[11], "А. В. Суворов", 5880, 2040},
        {h.Label2[12], "Л. Н. Толстой", 5880, 2520},
        {h.Label2[13], "П. И. Чайковский", 5880, 3000},
    };
    // With Label3 these make the fifteen lines.
    EXPECT_EQ(h.Label2.indices().size(), 14u);
    for (const Line& l : lines) {
        // Stops before a missing label is dereferenced below.
        ASSERT_NE(l.label, nullptr);
        EXPECT_EQ(l.label->caption(), l.text);
        EXPECT_EQ(l.label->geometry(), px(l.left, l.top, 2415, 255)) << l.text.toStdString();
        EXPECT_EQ(l.label->back(), 0x000080FFu);
        EXPECT_EQ(l.label->fore(), rt::sysHighlightText);
        EXPECT_TRUE(l.label->autoFillBackground());
    }
}

}  // namespace
