/*
 * Keeps the table of people and derives the alphabetical order from it. Indices start at 1 for
 * callers and are shifted to the table's 0 in person(), which the sorting also goes through.
 */
#include "games/portraits/People.h"

#include <algorithm>
#include <cassert>
#include <numeric>
#include <vector>

namespace {

const std::array<Person, PeopleCount>& people()
{
    // Built on the first call and kept, so references handed out by person() stay valid. A row's
    // position is its portrait index less one.
    static const std::array<Person, PeopleCount> table{{
        {"Пушкин", "А. С. Пушкин", ":/frm2/portrait01.jpg"},
        {"Суворов", "А. В. Суворов", ":/frm2/portrait02.jpg"},
        {"Менделеев", "Д. И. Менделеев", ":/frm2/portrait03.jpg"},
        {"Крылов", "И. А. Крылов", ":/frm2/portrait04.jpg"},
        {"Чайковский", "П. И. Чайковский", ":/frm2/portrait05.jpg"},
        {"Лермонтов", "М. Ю. Лермонтов", ":/frm2/portrait06.jpg"},
        {"Потёмкин", "Г. А. Потёмкин", ":/frm2/portrait07.jpg"},
        {"Ломоносов", "М. В. Ломоносов", ":/frm2/portrait08.jpg"},
        {"Толстой", "Л. Н. Толстой", ":/frm2/portrait09.jpg"},
        {"Глинка", "М. И. Глинка", ":/frm2/portrait10.jpg"},
        {"Кутузов", "М. И. Кутузов", ":/frm2/portrait11.jpg"},
        {"Романов", "П. А. Романов    (Пётр I)", ":/frm2/portrait12.jpg"},
        {"Достоевский", "Ф. М. Достоевский", ":/frm2/portrait13.jpg"},
        {"Муравьёв", "М. Н. Муравьёв", ":/frm2/portrait14.jpg"},
        {"Гоголь", "Н. В. Гоголь", ":/frm2/portrait15.jpg"},
    }};
    return table;
}

// A surname's letters by their places in the Russian alphabet, so that "ё" sorts after "е"
// (by their character codes it would come after "я").
std::vector<int> alphabetKey(const QString& surname)
{
    // The place in this string is the sort value: "Глинка" becomes 3, 12, 9, 14, 11, 0. A
    // character not found here gives -1 and sorts before "а".
    static const QString alphabet = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
    std::vector<int> key;
    for (QChar c : surname.toLower())
        key.push_back(int(alphabet.indexOf(c)));
    return key;
}

}  // namespace

const Person& person(int16_t index)
{
    // The check is gone in builds with NDEBUG, so callers must keep to the range themselves.
    assert(index >= 1 && index <= PeopleCount);
    return people()[size_t(index - 1)];
}

std::array<int16_t, PeopleCount> alphabeticalOrder()
{
    std::array<int16_t, PeopleCount> order;
    // Starts as 1 to 15 and is sorted by surname; the result begins 10, 15, 13 (Глинка, Гоголь,
    // Достоевский).
    std::iota(order.begin(), order.end(), int16_t(1));
    std::stable_sort(order.begin(), order.end(), [](int16_t a, int16_t b) {
        return alphabetKey(person(a).answer) < alphabetKey(person(b).answer);
    });
    return order;
}
