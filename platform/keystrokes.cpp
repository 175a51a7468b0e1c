/*
 * Turns the classic keystroke notation into a list of keys with modifiers, and one such key into
 * the text form "ctrl+a". The parser reads from left to right: a sequence consists of items, and
 * an item is a character, a braced key or a group, with any modifiers before it. Modifiers are
 * passed down as arguments, so they end with the item they belong to. The first error stops the
 * reading and leaves no strokes, only a message.
 */
#include "platform/keystrokes.h"

#include <QChar>

#include <string>

#include <X11/Xlib.h>

namespace platform {
namespace {

// Bounds what a single brace can add to the list; exactly 1000 is still accepted.
constexpr int maxRepeat = 1000;

struct NamedKey {
    const char* name;
    const char* keysym;
};

// Names must be in capitals here, because the lookup compares them with the capitalised input.
// Several names may share one keysym.
constexpr NamedKey namedKeys[] = {
    {"BACKSPACE", "BackSpace"}, {"BS", "BackSpace"},     {"BKSP", "BackSpace"},
    {"BREAK", "Break"},         {"CAPSLOCK", "Caps_Lock"}, {"DELETE", "Delete"},
    {"DEL", "Delete"},          {"DOWN", "Down"},          {"END", "End"},
    {"ENTER", "Return"},        {"ESC", "Escape"},         {"HELP", "Help"},
    {"HOME", "Home"},           {"INSERT", "Insert"},      {"INS", "Insert"},
    {"LEFT", "Left"},           {"NUMLOCK", "Num_Lock"},   {"PGDN", "Page_Down"},
    {"PGUP", "Page_Up"},        {"PRTSC", "Print"},        {"RIGHT", "Right"},
    {"SCROLLLOCK", "Scroll_Lock"}, {"TAB", "Tab"},         {"UP", "Up"},
    {"ADD", "KP_Add"},          {"SUBTRACT", "KP_Subtract"}, {"MULTIPLY", "KP_Multiply"},
    {"DIVIDE", "KP_Divide"},
};

// NoModifier doubles as the answer for a character that is not a modifier sign, which is how
// item() knows where the key begins.
Qt::KeyboardModifiers modifierOf(char32_t c)
{
    switch (c) {
    case '+': return Qt::ShiftModifier;
    case '^': return Qt::ControlModifier;
    case '%': return Qt::AltModifier;
    default: return Qt::NoModifier;
    }
}

// The keysym of a named key ("ENTER", "F4"), case-insensitive; empty when unknown.
QString namedKeysym(const QString& name)
{
    const QString upper = name.toUpper();
    for (const NamedKey& k : namedKeys)
        if (upper == QLatin1String(k.name))
            return QString::fromLatin1(k.keysym);
    bool isNumber = false;
    const int f = upper.mid(1).toInt(&isNumber);
    // Comparing with the number written back rejects forms such as "F04" and "F+4", which toInt
    // would accept. F1 to F16 pass, F17 does not.
    if (upper.startsWith('F') && isNumber && f >= 1 && f <= 16 && upper.mid(1) == QString::number(f))
        return upper;
    return {};
}

class Parser {
public:
    // The text is held as whole code points, so a character outside the 16-bit range counts as
    // one. The reading position only moves forward, so a parser serves for one run.
    explicit Parser(const QString& notation) : text_(notation.toStdU32String()) {}

    Keystrokes run()
    {
        // Strokes read before an error are dropped, so a faulty text yields none rather than its
        // first half.
        if (!sequence(Qt::NoModifier))
            out_.strokes.clear();
        return out_;
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }

    bool fail(const QString& why)
    {
        // The position counts from 0 and is where reading stopped, which can be just past the
        // offending character.
        out_.error = QStringLiteral("%1 at %2").arg(why).arg(pos_);
        return false;
    }

    void add(Qt::KeyboardModifiers mods, const QString& keysym, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            out_.strokes.append({mods, keysym});
    }

    // Keys up to the end or, inside a group, up to and including its ")".
    bool sequence(Qt::KeyboardModifiers held)
    {
        while (!atEnd()) {
            // Handled here and not in item(), because the bracket closes the sequence that item()
            // opened for the group. In "+(ab)c" the inner call returns after "b", and "c" is read
            // by the outer one without Shift.
            if (text_[pos_] == ')') {
                if (!inGroup_)
                    return fail("\")\" without \"(\"");
                ++pos_;
                inGroup_ = false;
                return true;
            }
            if (!item(held))
                return false;
        }
        return inGroup_ ? fail("\"(\" without \")\"") : true;
    }

    // Modifiers, then the key, brace or group they apply to.
    bool item(Qt::KeyboardModifiers mods)
    {
        // Signs add up and join those already held: "^+a" gives Control and Shift, and "+(^a)"
        // gives the same.
        while (!atEnd() && modifierOf(text_[pos_]) != Qt::NoModifier)
            mods |= modifierOf(text_[pos_++]);
        if (atEnd() || text_[pos_] == ')')
            return fail("a modifier without a key");
        const char32_t c = text_[pos_++];
        switch (c) {
        case '(':
            if (inGroup_)
                return fail("a group inside a group");
            inGroup_ = true;
            return sequence(mods);
        case '{': return braced(mods);
        case '}': return fail("\"}\" without \"{\"");
        case '~': add(mods, QStringLiteral("Return")); return true;
        default: return character(mods, c, 1);
        }
    }

    // "{NAME}" or "{NAME n}", the opening brace already read. "{}}" is the closing brace.
    bool braced(Qt::KeyboardModifiers mods)
    {
        // The search skips a brace that comes directly after the opening one, so "{}}" names "}"
        // while "{}" alone is an error.
        const size_t close = text_.find(U'}', !atEnd() && text_[pos_] == U'}' ? pos_ + 1 : pos_);
        if (close == std::u32string::npos)
            return fail("\"{\" without \"}\"");
        std::u32string name = text_.substr(pos_, close - pos_);
        pos_ = close + 1;

        int times = 1;
        const size_t space = name.rfind(U' ');
        // A space counts as a separator only with text on both sides, so "{ }" remains the space
        // key. "{LEFT 3}" splits into "LEFT" and 3.
        if (space != std::u32string::npos && space > 0 && space + 1 < name.size()) {
            const QString count = QString::fromStdU32String(name.substr(space + 1));
            bool isNumber = false;
            const int n = count.toInt(&isNumber);
            // The digit test keeps "-3" and "+3" from being counts; they stay part of the name,
            // which is then unknown. A count of 0 is valid and adds no strokes.
            if (isNumber && count.front().isDigit()) {
                if (n > maxRepeat)
                    return fail(QStringLiteral("a repeat count over %1").arg(maxRepeat));
                name.resize(space);
                times = n;
            }
        }
        // A single character is taken literally, which is how "{+}" or "{(}" types a sign that
        // otherwise has a special role.
        if (name.size() == 1)
            return character(mods, name.front(), times);
        const QString keysym = namedKeysym(QString::fromStdU32String(name));
        if (keysym.isEmpty())
            return fail(QStringLiteral("the unknown key {%1}").arg(QString::fromStdU32String(name)));
        add(mods, keysym, times);
        return true;
    }

    // A character typed as itself; an uppercase letter is its lowercase key with Shift.
    bool character(Qt::KeyboardModifiers mods, char32_t c, int times)
    {
        if (c < 0x20 || (c >= 0x7f && c < 0xa0) || c > 0x10ffff)
            return fail(QStringLiteral("the control character %1").arg(uint(c)));
        // "A" becomes "a" with Shift, and "Ж" (U+0416) becomes "U0436" with Shift. The second test
        // leaves alone capitals that have no single lowercase form.
        if (QChar::isUpper(c) && QChar::toLower(c) != c) {
            mods |= Qt::ShiftModifier;
            c = QChar::toLower(c);
        }
        // Latin-1 keysyms are the character codes; the others are Unicode keysyms "U0436".
        const QString keysym = c < 0x100 ? QString::fromLatin1(XKeysymToString(KeySym(c)))
                                         : QStringLiteral("U%1").arg(uint(c), 4, 16, QChar('0')).toUpper();
        // XKeysymToString returns null for a code without a name, which arrives here as an empty
        // string.
        if (keysym.isEmpty())
            return fail(QStringLiteral("the character %1 that has no key").arg(uint(c)));
        add(mods, keysym, times);
        return true;
    }

    std::u32string text_;
    size_t pos_ = 0;
    bool inGroup_ = false;  // groups do not nest
    Keystrokes out_;
};

}  // namespace

Keystrokes parseKeystrokes(const QString& notation)
{
    return Parser(notation).run();
}

QString xdoSequence(const KeyStroke& stroke)
{
    // The prefixes come in a fixed order whatever the order in the notation: "+^a" gives
    // "ctrl+shift+a".
    QString s;
    if (stroke.modifiers & Qt::ControlModifier)
        s += "ctrl+";
    if (stroke.modifiers & Qt::AltModifier)
        s += "alt+";
    if (stroke.modifiers & Qt::ShiftModifier)
        s += "shift+";
    return s + stroke.key;
}

}  // namespace platform
