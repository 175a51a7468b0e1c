/*
 * Checks how virtualKey turns a Qt key event into a Windows virtual key code. Each table row
 * describes one key press and the code expected for it; vkOf builds the event and expectAll
 * compares the results. Rows with an X keycode test the lookup by physical key, and rows with 0
 * there test the fallback on Qt key, modifiers and text. Many presses go through both ways and
 * must give the same code, while the last two tests hold the cases where the scan code decides or
 * is absent.
 */
#include "runtime/keys.h"

#include <gtest/gtest.h>

#include <vector>

using namespace rt;

namespace {

// One key press and its expected code: {24, Qt::Key_Q, None, u"q", 81} would be the Q key. The
// text is a bare pointer, so the characters must live until expectAll has returned.
struct Press {
    quint32 scan;   // X keycode, 0 for a synthetic event without one
    int key;
    Qt::KeyboardModifiers mods;
    const char16_t* text;
    int vk;
};

constexpr auto None = Qt::NoModifier;
constexpr auto Pad = Qt::KeypadModifier;
constexpr auto Sh = Qt::ShiftModifier;

// The native virtual key and native modifiers are passed as 0, so the result can rest only on the
// scan code, Qt key, modifiers and text of the row.
int16_t vkOf(const Press& p)
{
    const QKeyEvent e(QEvent::KeyPress, p.key, p.mods, p.scan, 0, 0, QString::fromUtf16(p.text));
    return virtualKey(e);
}

// EXPECT_EQ lets the loop go on after a mismatch, so one run reports all the wrong rows. The
// message prints the scan code in decimal and the Qt key in hex.
void expectAll(const std::vector<Press>& presses)
{
    for (const Press& p : presses)
        EXPECT_EQ(vkOf(p), p.vk) << "scan " << p.scan << ", key 0x" << std::hex << p.key << ", text "
                                 << QString::fromUtf16(p.text).toStdString();
}

}  // namespace

// Both layouts' letter keys by X keycode: the scan code and the fallback give the same code.
TEST(VirtualKey, LettersByPhysicalKeyOnUsAndRussianLayouts)
{
    // Position i in both strings and in vks is one physical key, with keycode firstScan + i. In
    // the first row i = 2 is keycode 26, which types E or У and must give 69 on both layouts.
    const struct {
        quint32 firstScan;
        const char16_t* us;
        const char16_t* ru;
        std::vector<int> vks;
    } rows[] = {
        {24, u"QWERTYUIOP[]", u"ЙЦУКЕНГШЩЗХЪ", {81, 87, 69, 82, 84, 89, 85, 73, 79, 80, 219, 221}},
        {38, u"ASDFGHJKL;'`", u"ФЫВАПРОЛДЖЭЁ", {65, 83, 68, 70, 71, 72, 74, 75, 76, 186, 222, 192}},
        {52, u"ZXCVBNM,.", u"ЯЧСМИТЬБЮ", {90, 88, 67, 86, 66, 78, 77, 188, 190}},
    };
    for (const auto& row : rows) {
        const QString us = QString::fromUtf16(row.us), ru = QString::fromUtf16(row.ru);
        // The loop below runs to the length of us and indexes ru and vks with the same i, so a
        // table of uneven lengths has to stop the test here.
        ASSERT_EQ(us.size(), qsizetype(row.vks.size()));
        ASSERT_EQ(ru.size(), qsizetype(row.vks.size()));
        for (qsizetype i = 0; i < us.size(); ++i) {
            const quint32 scan = row.firstScan + quint32(i);
            // Qt's key for a typed character is its capital's code; the text is the small letter.
            const int usKey = us[i].unicode(), ruKey = ru[i].unicode();
            // These strings own the characters that the rows below point to. Signs without a small
            // form, such as the bracket, stay as they are.
            const std::u16string usText(1, us[i].toLower().unicode()), ruText(1, ru[i].toLower().unicode());
            const int vk = row.vks[size_t(i)];
            // Three rows carry the scan code and three do not. The last one has no usable Qt key
            // either, so the typed letter alone must lead to the code. The temporary string in the
            // Shift row lives until this whole call ends, long enough for its pointer.
            expectAll({
                {scan, usKey, None, usText.c_str(), vk},
                {scan, ruKey, None, ruText.c_str(), vk},
                {scan, ruKey, Sh, std::u16string(1, ru[i].unicode()).c_str(), vk},
                {0, usKey, None, usText.c_str(), vk},
                {0, ruKey, None, ruText.c_str(), vk},
                {0, Qt::Key_unknown, None, ruText.c_str(), vk},
            });
        }
    }
}

// Keys whose code does not depend on the layout: by scan code, and the same without it.
TEST(VirtualKey, NamedDigitAndKeypadKeysWithAndWithoutScanCode)
{
    // Not const, because the second pass below clears the scan codes. On the keypad the scan code
    // does not settle the result: keycode 90 gives 96 when it types 0 and 45 when it acts as
    // Insert.
    std::vector<Press> presses = {
        {10, Qt::Key_1, None, u"1", 49},
        {18, Qt::Key_9, None, u"9", 57},
        {19, Qt::Key_0, None, u"0", 48},
        {11, Qt::Key_At, Sh, u"@", 50},
        {20, Qt::Key_Minus, None, u"-", 189},
        {21, Qt::Key_Equal, None, u"=", 187},
        {21, Qt::Key_Plus, Sh, u"+", 187},
        {61, Qt::Key_Slash, None, u"/", 191},
        {51, Qt::Key_Backslash, None, u"\\", 220},
        {9, Qt::Key_Escape, None, u"\x1b", 27},
        {22, Qt::Key_Backspace, None, u"\b", 8},
        {23, Qt::Key_Tab, None, u"\t", 9},
        {23, Qt::Key_Backtab, Sh, u"", 9},
        {36, Qt::Key_Return, None, u"\r", 13},
        {65, Qt::Key_Space, None, u" ", 32},
        {50, Qt::Key_Shift, None, u"", 16},
        {62, Qt::Key_Shift, None, u"", 16},
        {37, Qt::Key_Control, None, u"", 17},
        {105, Qt::Key_Control, None, u"", 17},
        {64, Qt::Key_Alt, None, u"", 18},
        {108, Qt::Key_AltGr, None, u"", 18},
        {66, Qt::Key_CapsLock, None, u"", 20},
        {67, Qt::Key_F1, None, u"", 112},
        {76, Qt::Key_F10, None, u"", 121},
        {95, Qt::Key_F11, None, u"", 122},
        {96, Qt::Key_F12, None, u"", 123},
        {202, Qt::Key_F24, None, u"", 135},
        {112, Qt::Key_PageUp, None, u"", 33},
        {117, Qt::Key_PageDown, None, u"", 34},
        {115, Qt::Key_End, None, u"", 35},
        {110, Qt::Key_Home, None, u"", 36},
        {113, Qt::Key_Left, None, u"", 37},
        {111, Qt::Key_Up, None, u"", 38},
        {114, Qt::Key_Right, None, u"", 39},
        {116, Qt::Key_Down, None, u"", 40},
        {118, Qt::Key_Insert, None, u"", 45},
        {119, Qt::Key_Delete, None, u"", 46},
        {127, Qt::Key_Pause, None, u"", 19},
        {77, Qt::Key_NumLock, None, u"", 144},
        // keypad with NumLock on
        {90, Qt::Key_0, Pad, u"0", 96},
        {87, Qt::Key_1, Pad, u"1", 97},
        {88, Qt::Key_2, Pad, u"2", 98},
        {89, Qt::Key_3, Pad, u"3", 99},
        {83, Qt::Key_4, Pad, u"4", 100},
        {84, Qt::Key_5, Pad, u"5", 101},
        {85, Qt::Key_6, Pad, u"6", 102},
        {79, Qt::Key_7, Pad, u"7", 103},
        {80, Qt::Key_8, Pad, u"8", 104},
        {81, Qt::Key_9, Pad, u"9", 105},
        {91, Qt::Key_Period, Pad, u".", 110},
        {91, Qt::Key_Comma, Pad, u",", 110},
        {63, Qt::Key_Asterisk, Pad, u"*", 106},
        {86, Qt::Key_Plus, Pad, u"+", 107},
        {82, Qt::Key_Minus, Pad, u"-", 109},
        {106, Qt::Key_Slash, Pad, u"/", 111},
        {104, Qt::Key_Enter, Pad, u"\r", 13},
        // keypad with NumLock off
        {90, Qt::Key_Insert, Pad, u"", 45},
        {87, Qt::Key_End, Pad, u"", 35},
        {88, Qt::Key_Down, Pad, u"", 40},
        {89, Qt::Key_PageDown, Pad, u"", 34},
        {83, Qt::Key_Left, Pad, u"", 37},
        {84, Qt::Key_Clear, Pad, u"", 12},
        {85, Qt::Key_Right, Pad, u"", 39},
        {79, Qt::Key_Home, Pad, u"", 36},
        {80, Qt::Key_Up, Pad, u"", 38},
        {81, Qt::Key_PageUp, Pad, u"", 33},
        {91, Qt::Key_Delete, Pad, u"", 46},
    };
    expectAll(presses);
    // Without scan codes the keypad modifier has to separate keys with the same Qt key: Key_1
    // gives 97 with it and 49 without. Shifted signs must lead back to their key, so @ gives 50,
    // the code of the digit 2.
    for (Press& p : presses)
        p.scan = 0;
    expectAll(presses);
}

// Only the scan code tells these keys apart.
TEST(VirtualKey, LayoutDependentKeysByScanCode)
{
    // The same characters without a scan code give other results in the next test: the quote is
    // 222 there but 50 here on keycode 11, and the full stop is 190 there but 191 here on keycode
    // 61.
    expectAll({
        // Russian layout: Shift with the digits 2 and 3, the slash key's full stop and comma
        {11, Qt::Key_QuoteDbl, Sh, u"\"", 50},
        {12, 0x2116, Sh, u"№", 51},
        {61, Qt::Key_Period, None, u".", 191},
        {61, Qt::Key_Comma, Sh, u",", 191},
        // the extra key of ISO keyboards
        {94, Qt::Key_Less, None, u"<", 226},
        // a scan code outside the table falls back to the Qt key
        {255, Qt::Key_A, None, u"a", 65},
        {3, Qt::Key_F2, None, u"", 113},
    });
}

TEST(VirtualKey, FallbackWithoutScanCode)
{
    // With no physical key to go by, signs are placed as on the US layout: ! belongs to the 1 key,
    // so 49, and ) to the 0 key, so 48. The first row has no text, so the Qt key must be enough by
    // itself. When neither key nor text is known the result is 0, as for é and ß.
    expectAll({
        {0, Qt::Key_A, None, u"", 65},
        {0, Qt::Key_Exclam, Sh, u"!", 49},
        {0, Qt::Key_ParenRight, Sh, u")", 48},
        {0, Qt::Key_Period, None, u".", 190},
        {0, Qt::Key_Question, Sh, u"?", 191},
        {0, Qt::Key_AsciiTilde, Sh, u"~", 192},
        {0, Qt::Key_BraceLeft, Sh, u"{", 219},
        {0, Qt::Key_Bar, Sh, u"|", 220},
        {0, Qt::Key_QuoteDbl, Sh, u"\"", 222},
        // keys without a code
        {0, Qt::Key_unknown, None, u"", 0},
        {0, Qt::Key_Eacute, None, u"é", 0},
        {0, Qt::Key_Launch0, None, u"", 0},
        {0, 0, None, u"ß", 0},
    });
}
