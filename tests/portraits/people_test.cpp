// The fifteen people of the quiz: answers, hint lines, their order, and the pictures.
#include "games/portraits/People.h"

#include <QImageReader>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Checks the quiz's fixed data: what person() returns for the numbers 1 to 15, the order from
// alphabeticalOrder(), and the pictures among the Qt resources. The surname is held twice, as the
// answer and inside the hint line, and the first test ties both to a list of its own. Person
// numbers start at 1 and also name the portrait files.
TEST(QuizPeople, AnswersAreTheSurnamesOfTheHintLines)
{
    const QStringList answers = {"Пушкин", "Суворов", "Менделеев", "Крылов", "Чайковский",
                                 "Лермонтов", "Потёмкин", "Ломоносов", "Толстой", "Глинка",
                                 "Кутузов", "Романов", "Достоевский", "Муравьёв", "Гоголь"};
    // Two capital initials with points, a blank and the surname; a monarch adds four blanks
    // and his regnal name in parentheses.
    const QRegularExpression line(QStringLiteral("^[А-ЯЁ]\\. [А-ЯЁ]\\. ([^ ]+)(    \\([^()]+\\))?$"));
    int withRegnalName = 0, withYo = 0;
    for (int16_t i = 1; i <= PeopleCount; ++i) {
        const Person& p = person(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(p.answer, answers[i - 1]);
        const auto m = line.match(p.hintLine);
        ASSERT_TRUE(m.hasMatch()) << p.hintLine.toStdString();
        EXPECT_EQ(m.captured(1), p.answer);
        // hasCaptured is true only where the optional group took part in the match, so this counts
        // the hint lines with a regnal name.
        withRegnalName += m.hasCaptured(2);
        withYo += p.answer.contains(u'ё');
        // ё has to be listed beside а-я, since its code point lies outside that range.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[А-ЯЁ][а-яё]+$")).match(p.answer).hasMatch());
        // The number is padded to two digits: 7 gives portrait07.jpg and 12 gives portrait12.jpg.
        EXPECT_EQ(p.portrait, QString(":/frm2/portrait%1.jpg").arg(i, 2, 10, QChar('0')));
    }
    EXPECT_EQ(person(12).hintLine, "П. А. Романов    (Пётр I)");
    EXPECT_EQ(withRegnalName, 1);
    EXPECT_EQ(withYo, 2);
}

TEST(QuizPeople, AlphabeticalOrderOfTheSurnames)
{
    // Глинка, Гоголь, Достоевский, Крылов, Кутузов, Лермонтов, Ломоносов, Менделеев, Муравьёв,
    // Потёмкин, Пушкин, Романов, Суворов, Толстой, Чайковский.
    const std::array<int16_t, PeopleCount> expected = {10, 15, 13, 4, 11, 6, 8, 3, 14, 7, 1, 12, 2, 9, 5};
    // The array holds person numbers, not ranks: it opens with 10, because Глинка is person 10.
    EXPECT_EQ(alphabeticalOrder(), expected);
}

TEST(QuizPeople, PicturesHaveTheirDesignFormatsAndSizes)
{
    struct Picture {
        QString path;
        QByteArray format;
        QSize size;
    };
    const std::vector<Picture> pictures = {
        {":/frm2/portrait01.jpg", "jpeg", {200, 272}}, {":/frm2/portrait02.jpg", "jpeg", {200, 256}},
        {":/frm2/portrait03.jpg", "jpeg", {200, 267}}, {":/frm2/portrait04.jpg", "jpeg", {200, 240}},
        {":/frm2/portrait05.jpg", "jpeg", {500, 587}}, {":/frm2/portrait06.jpg", "jpeg", {200, 275}},
        {":/frm2/portrait07.jpg", "jpeg", {200, 265}}, {":/frm2/portrait08.jpg", "jpeg", {375, 500}},
        {":/frm2/portrait09.jpg", "jpeg", {200, 280}}, {":/frm2/portrait10.jpg", "jpeg", {200, 286}},
        {":/frm2/portrait11.jpg", "jpeg", {200, 279}}, {":/frm2/portrait12.jpg", "jpeg", {573, 800}},
        {":/frm2/portrait13.jpg", "jpeg", {200, 280}}, {":/frm2/portrait14.jpg", "jpeg", {150, 183}},
        {":/frm2/portrait15.jpg", "jpeg", {200, 260}}, {":/frm2/coat_of_arms.jpg", "jpeg", {378, 292}},
        {":/frm2/map.jpg", "jpeg", {1500, 881}},       {":/Form1/emblem.gif", "gif", {128, 128}},
    };
    for (const Picture& p : pictures) {
        // The reader takes both answers from the picture itself; a resource that cannot be opened
        // gives an empty format and an invalid size, so both checks fail.
        QImageReader r(p.path);
        EXPECT_EQ(r.format(), p.format) << p.path.toStdString();
        EXPECT_EQ(r.size(), p.size) << p.path.toStdString();
    }
    EXPECT_TRUE(QImage(":/Form1/emblem.gif").hasAlphaChannel());   // its transparent colour
}

}  // namespace
