/*
 * Checks the runtime's number reading and printing, character conversion, letter splitting,
 * rounding, random draws and clock. Most tests walk a local table of inputs and expected results
 * and print the failing input with the message. The Random tests call randomize with a fixed seed
 * before they draw, so their results do not depend on the tests run before them.
 */
#include "runtime/basic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace rt;

TEST(Val, ReadsByTheNumericRules)
{
    // Blanks, tabs and line feeds are skipped even between digits, so "1 2" reads as 12, but a
    // carriage return or a no-break space ends the number. Reading stops at the first character
    // that cannot continue it: "1.2.3" gives 1.2, "1e+" drops its unfinished exponent and gives 1,
    // and "a12" gives 0.
    const struct {
        const char16_t* text;
        double value;
    } cases[] = {
        {u"", 0},          {u"12", 12},         {u"1 2", 12},       {u" \t1\n2 ", 12},
        {u"12\b", 12},     {u"12\b3", 12},      {u"\r12", 0},       {u"`", 0},
        {u"a12", 0},       {u"-", 0},           {u"+", 0},          {u".", 0},
        {u"-7", -7},       {u"+7", 7},          {u"- 7", -7},       {u"--7", 0},
        {u".5", 0.5},      {u"5.", 5},          {u"1.2.3", 1.2},    {u"12abc", 12},
        {u"1e", 1},        {u"1e+", 1},         {u"1e2", 100},      {u"1E-2", 0.01},
        {u"1d2", 100},     {u"1D+2", 100},      {u"2.5e1x", 25},    {u"1 e 2", 100},
        {u"1e2.5", 100},   {u"&H1F", 31},       {u"&h1f", 31},      {u"& H 1F", 31},
        {u"&hG", 0},       {u"&H", 0},          {u"&O17", 15},      {u"&o178", 15},
        {u"&12", 0},       {u"-&H1", 0},        {u"1\u00A02", 1},   {u"0012", 12},
        {u"00000000000000000000000000000000000001", 1},
        {u"1e999", std::numeric_limits<double>::infinity()},
        {u"-1e999", -std::numeric_limits<double>::infinity()},
        {u"1e-999", 0},
    };
    // The doubles are compared exactly, so "1E-2" must give the very double of the literal 0.01.
    for (const auto& c : cases)
        EXPECT_EQ(val(QString::fromUtf16(c.text)), c.value) << QString::fromUtf16(c.text).toStdString();
}

TEST(NumberText, StrPrintNumberFormat00Cstr)
{
    // A number that is not negative gets a blank in the sign's place, negative zero included, and
    // the zero before the point is dropped. 999999999999999, with its fifteen digits, is still
    // written out, while 1e15 switches to an exponent.
    const struct {
        double v;
        const char* str;
    } strs[] = {
        {5, " 5"},          {-5, "-5"},          {0, " 0"},       {-0.0, " 0"},
        {2.5, " 2.5"},      {0.5, " .5"},        {-0.25, "-.25"}, {1.0 / 3, " .333333333333333"},
        {32750, " 32750"},  {1e15, " 1E+15"},    {999999999999999, " 999999999999999"},
        {1e-5, " 1E-05"},   {0.0001, " .0001"},
    };
    for (const auto& c : strs)
        EXPECT_EQ(str(c.v), c.str) << c.v;

    EXPECT_EQ(printNumber(7), " 7 ");
    EXPECT_EQ(printNumber(-7), "-7 ");

    // Pads to at least two digits without counting the sign, so -5 becomes "-05"; longer numbers
    // are not cut.
    EXPECT_EQ(format00(0), "00");
    EXPECT_EQ(format00(5), "05");
    EXPECT_EQ(format00(59), "59");
    EXPECT_EQ(format00(100), "100");
    EXPECT_EQ(format00(123456), "123456");
    EXPECT_EQ(format00(-5), "-05");
    // The magnitude of this value does not fit in a long long, so negating it before formatting
    // would overflow.
    EXPECT_EQ(format00(std::numeric_limits<long long>::min()), "-9223372036854775808");

    EXPECT_EQ(cstr(3), "3");
    EXPECT_EQ(cstr(-3), "-3");
    EXPECT_EQ(cstr(32767), "32767");
}

TEST(ChrAnsi, Windows1251)
{
    const struct {
        int code;
        char16_t ch;
    } cases[] = {
        {0, u'\0'},     {8, u'\b'},     {13, u'\r'},    {48, u'0'},     {65, u'A'},
        {96, u'`'},     {105, u'i'},    {127, u'\x7F'}, {0x80, u'Ђ'},   {0x88, u'€'},
        {0x96, u'–'},   {0x98, u'\u0098'}, {0xA0, u'\u00A0'}, {0xA8, u'Ё'}, {0xB9, u'№'},
        {0xB8, u'ё'},   {0xBB, u'»'},   {0xBF, u'ї'},   {0xC0, u'А'},
        {0xDF, u'Я'},   {0xE0, u'а'},   {0xFF, u'я'},   {186, u'є'},    {192, u'А'},
        {219, u'Ы'},    {222, u'Ю'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chrAnsi(c.code), QChar(c.ch)) << c.code;
    // Cut down to a byte, 256 would pass as 0 and -1 as 255; both must throw instead.
    EXPECT_THROW(chrAnsi(256), std::out_of_range);
    EXPECT_THROW(chrAnsi(-1), std::out_of_range);
}

TEST(Letters, AreTheCharactersTheUserSees)
{
    const struct {
        const char16_t* text;
        std::vector<const char16_t*> letters;
    } cases[] = {
        {u"", {}},
        {u"кот", {u"к", u"о", u"т"}},
        {u"а б", {u"а", u" ", u"б"}},
        {u"😀🐱ab", {u"😀", u"🐱", u"a", u"b"}},              // two UTF-16 units each
        {u"и\u0306ва", {u"и\u0306", u"в", u"а"}},            // a combining breve stays on its letter
        {u"е\u0308\u0301ж", {u"е\u0308\u0301", u"ж"}},       // as do two marks
        {u"👍🏽🇷🇺🇩🇪", {u"👍🏽", u"🇷🇺", u"🇩🇪"}},                // a skin tone, two flags
        {u"👨\u200D👩\u200D👧x", {u"👨\u200D👩\u200D👧", u"x"}},   // a family joined by zero-width joiners
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        QStringList expected;
        for (const char16_t* l : c.letters)
            expected << QString::fromUtf16(l);
        EXPECT_EQ(letters(text), expected) << text.toStdString();
        // Joining the pieces must give the text back, so no UTF-16 unit is lost or doubled.
        EXPECT_EQ(letters(text).join(QString()), text);
    }
}

TEST(RoundHalfEven32, HalvesGoToTheEvenNeighbour)
{
    const struct {
        double v;
        int32_t rounded;
    } cases[] = {
        {22.5, 22},   {23.5, 24},   {-22.5, -22}, {-23.5, -24},    {0.5, 0},
        {1.5, 2},     {-0.5, 0},    {2.5, 2},     {2.5000001, 3},  {2.4999999, 2},
        {-2.6, -3},   {7, 7},       {0, 0},       {2147483647.4, 2147483647},
        {-2147483648.5, -2147483648LL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven32(c.v), c.rounded) << c.v;
    // 2147483647.5 lies halfway and goes to the even 2147483648, one above the int32_t range,
    // whereas 2147483647.4 in the table rounds down and fits.
    for (double v : {2147483647.5, -2147483649.0, 1e300, std::nan(""), double(INFINITY), -double(INFINITY)})
        EXPECT_THROW(roundHalfEven32(v), std::overflow_error) << v;
}

namespace {

// Chi-square statistic of `draws` draws from draw0(n).
double chiSquare(int n, int draws)
{
    std::vector<int> counts(size_t(n), 0);
    for (int i = 0; i < draws; ++i) {
        const int16_t d = draw0(n);
        EXPECT_TRUE(d >= 0 && d < n);
        ++counts[size_t(d)];
    }
    // With n = 4 and 200000 draws each value is expected 50000 times; the further the counts stray
    // from that, the larger the sum.
    const double expected = double(draws) / n;
    double chi = 0;
    for (int c : counts)
        chi += (c - expected) * (c - expected) / expected;
    return chi;
}

}  // namespace

TEST(Random, DrawsAreUniform)
{
    // The fixed seed gives the same statistic on each run, so the limits cannot fail now and then
    // by chance.
    randomize(12345.678f);
    // Critical values at the 0.1% level for n - 1 degrees of freedom.
    EXPECT_LT(chiSquare(4, 200000), 16.27);
    EXPECT_LT(chiSquare(14, 200000), 34.53);
    EXPECT_LT(chiSquare(15, 200000), 36.12);

    // Pairs drawn one after the other are independent too (the operands of an example).
    std::vector<int> pairs(14 * 14, 0);
    // 196000 pairs over 14 * 14 = 196 cells make 1000 expected in each, the figure used in the sum
    // below.
    for (int i = 0; i < 196000; ++i) {
        const int a = drawFrom1(14) - 1;
        // Draws of 3 and then 5 give a = 2 and the cell 2 * 14 + 5 - 1 = 32.
        ++pairs[size_t(a * 14 + drawFrom1(14) - 1)];
    }
    double chi = 0;
    for (int c : pairs)
        chi += (c - 1000.0) * (c - 1000.0) / 1000.0;
    EXPECT_LT(chi, 263.0);   // 195 degrees of freedom, 0.1% level
}

TEST(Random, ValuesAndDrawsStayInRange)
{
    randomize(0.0f);
    for (int i = 0; i < 100000; ++i) {
        const float r = rnd();
        ASSERT_TRUE(r >= 0.0f && r < 1.0f) << r;
    }
    // With n = 1 the only value allowed is 1.
    for (int n : {1, 2, 15, 49}) {
        for (int i = 0; i < 5000; ++i) {
            const int16_t d = drawFrom1(n);
            ASSERT_TRUE(d >= 1 && d <= n) << n << " " << d;
        }
    }
}

TEST(Random, ReseedRepeatsTheSequence)
{
    auto sequence = [](float seed) {
        randomize(seed);
        std::vector<float> values;
        for (int i = 0; i < 50; ++i)
            values.push_back(rnd());
        return values;
    };
    // Floats near 43210 are 1/256 apart, so 43210.133f is held as 43210.1328125, two steps above
    // this seed and really different from it.
    const std::vector<float> first = sequence(43210.125f);
    // The generator has moved on by fifty values here, so equality shows that the seed alone
    // decides the sequence.
    EXPECT_EQ(sequence(43210.125f), first);
    // Clock values a few milliseconds apart start different sequences.
    EXPECT_NE(sequence(43210.133f), first);
    EXPECT_NE(sequence(43211.125f), first);
    EXPECT_NE(sequence(0.0f), sequence(1.0f));
}

TEST(Clock, SecondsSinceMidnight)
{
    const double s = secondsSinceMidnight();
    EXPECT_GE(s, 0.0);
    EXPECT_LT(s, 86400.0);
}
