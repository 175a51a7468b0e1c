// Basic functions of the forms: rounding, the random generator, reading and writing numbers as
// text, the Windows-1251 characters, the letters of a text and the clock.
#pragma once
#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace rt {

// Nearest 32-bit integer, a half to the even neighbour (22.5 -> 22, 23.5 -> 24);
// std::overflow_error outside the 32-bit range or for NaN.
int32_t roundHalfEven32(double v);

// ---- random generator: one process-wide sequence of single-precision values in [0, 1)
float rnd();
void randomize();             // reseed from the clock (seconds since midnight)
// Tests: what randomize() does instead of reading the clock; an empty function restores it.
void onRandomize(std::function<void()> replacement);
void randomize(float seed);   // the same seed always gives the same sequence
int16_t drawFrom1(int16_t n);   // floor(n * r) + 1, from 1 to n
int16_t draw0(int16_t n);       // floor(n * r), from 0 to n - 1

// ---- numbers and text
// The numeric value at the start of a text: blanks, tabs and line feeds are skipped anywhere;
// &H / &O start a hexadecimal / octal number; otherwise a sign, decimal digits with one full stop
// and an exponent (E or D). Reading stops at the first character that cannot continue; a text
// without a number reads as 0. An exponent beyond the double range reads as an infinity.
double val(const QString& text);
QString str(double v);           // " 5", "-5", " 2.5", " .5", " 1E+20"
QString printNumber(double v);   // str(v) and a blank: " 7 "
QString format00(long long v);   // at least two digits: "05", "100", "-05"
QString cstr(long long v);       // plain decimal digits: "3", "-3"

// The character with this Windows-1251 code (0..255). 0x98, unused in that code page, gives
// U+0098. Other codes throw std::out_of_range.
QChar chrAnsi(int code);

// ---- letters
// A text cut into the characters the user sees (grapheme clusters): an emoji, or a letter with its
// combining marks, is one entry. Joined, the entries give the text back.
QStringList letters(const QString& text);

// ---- clock
double secondsSinceMidnight();   // local time, with milliseconds

}  // namespace rt
