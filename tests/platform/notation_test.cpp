// The keystroke notation and the drive path mapping.
#include "platform/desktop.h"
#include "platform/keystrokes.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// The strokes as libxdo gets them, joined by blanks.
QString sequences(const Keystrokes& k)
{
    QStringList out;
    for (const KeyStroke& s : k.strokes)
        out << xdoSequence(s);
    return out.join(' ');
}

}  // namespace

TEST(Keystrokes, ParsesTheClassicNotation)
{
    // A modifier holds for the next key or parenthesised group only: in "+(a%b)c" Shift covers a
    // and b, Alt is added to b alone, and c is plain. A capital letter brings its own Shift, so
    // "%E" gives alt+shift+e. A count repeats the key, and 0 is legal and yields no stroke.
    const struct {
        const char* notation;
        const char* strokes;
    } cases[] = {
        {"%EP", "alt+shift+e shift+p"},
        {"%{F4}N", "alt+F4 shift+n"},
        {"%{f4}n", "alt+F4 n"},
        {"^c", "ctrl+c"},
        {"+{TAB}", "shift+Tab"},
        {"~", "Return"},
        {"{ENTER}{enter}", "Return Return"},
        {"{X 3}", "shift+x shift+x shift+x"},
        {"{LEFT 2}{a 0}", "Left Left"},
        {"%(ab)c", "alt+a alt+b c"},
        {"+(a%b)c", "shift+a alt+shift+b c"},
        {"+^%a", "ctrl+alt+shift+a"},
        {"{{}{}}{%}{+}{^}{~}{(}{)}", "braceleft braceright percent plus asciicircum asciitilde parenleft parenright"},
        {"{} 2}", "braceright braceright"},
        {"a b", "a space b"},
        {"[1]", "bracketleft 1 bracketright"},
        {"{PGDN}{DEL}{BS}{F16}{ADD}", "Page_Down Delete BackSpace F16 KP_Add"},
        {"éЖж", "eacute shift+U0436 U0436"},
        {"", ""},
    };
    for (const auto& c : cases) {
        const Keystrokes k = parseKeystrokes(QString::fromUtf8(c.notation));
        EXPECT_TRUE(k.ok()) << c.notation << ": " << k.error.toStdString();
        EXPECT_EQ(sequences(k), QString::fromUtf8(c.strokes)) << c.notation;
    }
}

TEST(Keystrokes, RejectsMalformedNotation)
{
    // Besides unbalanced brackets and modifiers with no key after them, this pins limits: F16
    // parses but F17 does not, groups do not nest, and a count of 1001 or -1 is refused.
    for (const char* notation : {"{F4", "ab}", "{}", "%", "a+", "(a", "a)", "(+)", "%(a", "{NOSUCHKEY}", "{F17}",
                                 "{F01}", "(a(b))", "{a 1001}", "{a -1}", "{ENTER 2x}", "a\tb"}) {
        const Keystrokes k = parseKeystrokes(QString::fromUtf8(notation));
        EXPECT_FALSE(k.ok()) << notation;
        // No partial result: "a)" starts with a good key, but its stroke is dropped too.
        EXPECT_TRUE(k.strokes.isEmpty()) << notation;
    }
}

TEST(DrivePath, MapsDrivePathsIntoTheProgramFolder)
{
    const QString folder = "/opt/igry";
    EXPECT_EQ(drivePath("C:\\Program Files\\Accessories\\WordPad.exe", folder),
              "/opt/igry/drive_c/Program Files/Accessories/WordPad.exe");
    // The drive letter may be small, and doubled separators and "." steps vanish from the result.
    EXPECT_EQ(drivePath("c:\\dir\\\\.\\file", folder), "/opt/igry/drive_c/dir/file");
    EXPECT_EQ(drivePath("C:\\dir/file", folder), "/opt/igry/drive_c/dir/file");
    // Another drive, a path without a root, a bare root and ".." steps that climb above the drive
    // all give an empty string, with either kind of slash.
    for (const char* path : {"", "C:", "C:\\", "C:file", "D:\\file", "\\\\server\\share\\file", "/usr/bin/xterm",
                             "C:\\..\\file", "C:\\dir\\..\\..\\file", "C:\\dir/../../file"})
        EXPECT_EQ(drivePath(path, folder), QString()) << path;
}
