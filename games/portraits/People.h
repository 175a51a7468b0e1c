// The fifteen people of the portrait quiz, in the order of their portraits (not alphabetical).
// The quiz's answers, its hidden portraits and the hint window's lines are all built from here.
#pragma once
#include <QString>
#include <array>
#include <cstdint>

struct Person {
    QString answer;     // the surname alone, exactly as the player must type it
    QString hintLine;   // the line of the hint window: initials and surname (a monarch adds his regnal name)
    QString portrait;   // the portrait in the program's resources
};

inline constexpr int16_t PeopleCount = 15;

// The person of portrait `index`, 1 to PeopleCount.
const Person& person(int16_t index);

// The portrait indices in the alphabetical order of the surnames.
std::array<int16_t, PeopleCount> alphabeticalOrder();
