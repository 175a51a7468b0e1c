#include "runtime/basic.h"

#include <QTextBoundaryFinder>
#include <QTime>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace rt {

// ---- rounding

int32_t roundHalfEven32(double v)
{
    // Done by hand rather than with rint(), so that the FPU's rounding mode does not matter.
    double whole = std::floor(v);
    const double fraction = v - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0))
        whole += 1;
    if (!(whole >= INT32_MIN && whole <= INT32_MAX))   // also NaN and infinities
        throw std::overflow_error("Overflow");
    return int32_t(whole);
}

// ---- random generator
// A 24-bit linear congruential generator of full period; r = state / 2^24 is exact in a float.

namespace {
constexpr uint32_t stateMask = 0xFFFFFF;
uint32_t rndState = 0x50000;
}  // namespace

float rnd()
{
    rndState = (rndState * 0x43FD43FDu + 0xC39EC3u) & stateMask;
    return float(rndState) / float(stateMask + 1);
}

void randomize(float seed)
{
    // Spread every bit of the seed over the state, so that clock values a few milliseconds
    // apart start distinct sequences.
    const uint32_t bits = std::bit_cast<uint32_t>(seed);
    rndState = (((bits ^ (bits >> 16)) * 0x9E3779B1u) >> 8) & stateMask;
}

static std::function<void()>& randomizeReplacement()
{
    static std::function<void()> f;
    return f;
}

void onRandomize(std::function<void()> replacement) { randomizeReplacement() = std::move(replacement); }

void randomize()
{
    if (randomizeReplacement())
        randomizeReplacement()();
    else
        randomize(float(secondsSinceMidnight()));
}

// Since 0 <= r < 1, floor(n * r) lies between 0 and n, and so within 16 bits.
int16_t draw0(int16_t n) { return int16_t(std::floor(double(n) * double(rnd()))); }
int16_t drawFrom1(int16_t n) { return int16_t(draw0(n) + 1); }

// ---- numbers and text

namespace {

int digitValue(char16_t c, int base)
{
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : 99;
    return d < base ? d : -1;
}

// strtod reads by the process locale, whose decimal mark may be a comma; numbers here always use
// the full stop.
double cLocaleStrtod(const std::string& number)
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return strtod_l(number.c_str(), nullptr, c);
}

}  // namespace

double val(const QString& text)
{
    std::u16string s;
    s.reserve(size_t(text.size()));
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n')
            s += c.unicode();
    size_t i = 0;
    auto at = [&](size_t k) -> char16_t { return k < s.size() ? s[k] : u'\0'; };

    if (at(0) == u'&') {
        const char16_t kind = at(1) | 0x20;   // lower case
        const int base = kind == u'h' ? 16 : kind == u'o' ? 8 : 0;
        double v = 0;
        if (base)
            for (i = 2; digitValue(at(i), base) >= 0; ++i)
                v = v * base + digitValue(at(i), base);
        return v;
    }

    std::string number;
    if (at(i) == u'+' || at(i) == u'-')
        number += char(at(i++));
    bool digits = false, point = false;
    for (;; ++i) {
        const char16_t c = at(i);
        if (c >= u'0' && c <= u'9')
            digits = true;
        else if (c == u'.' && !point)
            point = true;
        else
            break;
        number += char(c);
    }
    if (!digits)
        return 0;
    if ((at(i) | 0x20) == u'e' || (at(i) | 0x20) == u'd') {
        std::string exponent = "e";
        size_t k = i + 1;
        if (at(k) == u'+' || at(k) == u'-')
            exponent += char(at(k++));
        if (at(k) >= u'0' && at(k) <= u'9') {
            for (; at(k) >= u'0' && at(k) <= u'9'; ++k)
                exponent += char(at(k));
            number += exponent;
        }
    }
    return cLocaleStrtod(number) + 0.0;   // + 0.0 turns -0 into 0
}

QString str(double v)
{
    v += 0.0;
    // Up to 15 significant digits, an exponent from 1E+15 and below 1E-4, no zero before the
    // decimal point.
    QString digits = QString::number(std::fabs(v), 'G', 15);
    if (digits.startsWith(u"0."))
        digits.remove(0, 1);
    return (v < 0 ? u'-' : u' ') + digits;
}

QString printNumber(double v) { return str(v) + u' '; }

QString format00(long long v)
{
    const unsigned long long magnitude = v < 0 ? 0ULL - (unsigned long long)v : (unsigned long long)v;
    const QString digits = QString::number(magnitude).rightJustified(2, u'0');
    return v < 0 ? u'-' + digits : digits;
}

QString cstr(long long v) { return QString::number(v); }

QChar chrAnsi(int code)
{
    // Windows-1251 from 0x80 to 0xBF; 0xC0..0xFF are А..я in Unicode order.
    static constexpr char16_t upper[64] = {
        u'Ђ', u'Ѓ', u'‚', u'ѓ', u'„', u'…', u'†', u'‡', u'€', u'‰', u'Љ', u'‹', u'Њ', u'Ќ', u'Ћ', u'Џ',
        u'ђ', u'‘', u'’', u'“', u'”', u'•', u'–', u'—', u'\u0098', u'™', u'љ', u'›', u'њ', u'ќ', u'ћ', u'џ',
        u'\u00A0', u'Ў', u'ў', u'Ј', u'¤', u'Ґ', u'¦', u'§', u'Ё', u'©', u'Є', u'«', u'¬', u'\u00AD', u'®', u'Ї',
        u'°', u'±', u'І', u'і', u'ґ', u'µ', u'¶', u'·', u'ё', u'№', u'є', u'»', u'ј', u'Ѕ', u'ѕ', u'ї',
    };
    if (code < 0 || code > 255)
        throw std::out_of_range("chrAnsi: code outside 0..255");
    if (code < 0x80)
        return QChar(char16_t(code));
    if (code < 0xC0)
        return QChar(upper[code - 0x80]);
    return QChar(char16_t(u'А' + (code - 0xC0)));
}

// ---- letters

QStringList letters(const QString& text)
{
    QStringList result;
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = boundaries.toNextBoundary(); end != -1; end = boundaries.toNextBoundary()) {
        result.append(text.mid(start, end - start));
        start = end;
    }
    return result;
}

// ---- clock

double secondsSinceMidnight() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

}  // namespace rt
