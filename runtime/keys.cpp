/*
 * Turns a key event into a Windows virtual-key code by the place of the key, so the keyboard
 * layout does not change the result. virtualKey tries the native scan code first: the keypad keys
 * that NumLock switches, then a table built on first use. What these leave unanswered goes to
 * fromQtKey, which works from the Qt key and at last from the text. Both routes use charVk for
 * character keys, so they agree on letters, digits and punctuation. A lookup that returns 0 has
 * found no code, and the next one, if there is one, is tried.
 */
#include "runtime/keys.h"

#include <array>
#include <linux/input-event-codes.h>
#include <string_view>

namespace rt {

namespace {

// Windows virtual-key codes named below; letters and digits are their capital ASCII codes.
enum Vk : int16_t {
    // The plain names convert to the int16_t results and take offsets: F1 + 11 is 123, the code of
    // F12. Menu is the Alt key, while the context-menu key is Apps.
    Back = 8, Tab = 9, Clear = 12, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19,
    Capital = 20, Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35, Home = 36, Left = 37,
    Up = 38, Right = 39, Down = 40, Snapshot = 44, Insert = 45, Delete = 46, LWin = 91, RWin = 92,
    Apps = 93, Sleep = 95, Numpad0 = 96, Multiply = 106, Add = 107, Separator = 108,
    Subtract = 109, Decimal = 110, Divide = 111, F1 = 112, NumLock = 144, Scroll = 145,
    VolumeMute = 173, VolumeDown = 174, VolumeUp = 175, MediaNext = 176, MediaPrev = 177,
    MediaStop = 178, MediaPlayPause = 179, Oem102 = 226,
};

// Punctuation keys by their place on a US keyboard: unshifted, then shifted.
constexpr std::u16string_view oemChars = u";=,-./`[\\]':+<_>?~{|}\"";
// One code per key, in the order of either half of oemChars. Both halves must keep 11 characters
// in this same order, or the modulo in charVk picks a wrong key.
constexpr int16_t oemVk[] = {186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222};
constexpr std::u16string_view shiftedDigits = u")!@#$%^&*(";
// The Russian layout's letters and the US characters of the same keys.
constexpr std::u16string_view russianLetters = u"ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ";
// Pairs with russianLetters index by index, so both need the same length: Ф is at 12 there and A
// at 12 here.
constexpr std::u16string_view usSameKeys = u"QWERTYUIOP[]ASDFGHJKL;'ZXCVBNM,.`";

// The key that types this character on a US keyboard, or for a Cyrillic letter on the Russian
// layout; 0 when none does.
int16_t charVk(QChar ch)
{
    char16_t c = ch.toUpper().unicode();
    // The Russian letter is replaced first, because its key may be punctuation in the US layout: ж
    // becomes Ж, then ';', and the lookup in oemChars gives 186.
    if (size_t i = russianLetters.find(c); i != russianLetters.npos)
        c = usSameKeys[i];
    if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u' ')
        return int16_t(c);
    // ':' is at 11, and 11 % 11 is 0, the key of ';'.
    if (size_t i = oemChars.find(c); i != oemChars.npos)
        return oemVk[i % std::size(oemVk)];
    // The index is the digit: '(' is at 9 and gives '9', code 57.
    if (size_t i = shiftedDigits.find(c); i != shiftedDigits.npos)
        return int16_t(u'0' + i);
    return 0;
}

// Keys that Qt names rather than types.
int16_t namedVk(int key)
{
    // Relies on Qt numbering F1 to F24 without gaps; F24 gives 112 + 23 = 135.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return int16_t(F1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return Back;
    case Qt::Key_Tab: case Qt::Key_Backtab: return Tab;
    case Qt::Key_Clear: return Clear;
    case Qt::Key_Return: case Qt::Key_Enter: return Return;
    case Qt::Key_Shift: return Shift;
    case Qt::Key_Control: return Control;
    case Qt::Key_Alt: case Qt::Key_AltGr: return Menu;
    case Qt::Key_Pause: return Pause;
    case Qt::Key_CapsLock: return Capital;
    case Qt::Key_Escape: return Escape;
    case Qt::Key_Space: return Space;
    case Qt::Key_PageUp: return Prior;
    case Qt::Key_PageDown: return Next;
    case Qt::Key_End: return End;
    case Qt::Key_Home: return Home;
    case Qt::Key_Left: return Left;
    case Qt::Key_Up: return Up;
    case Qt::Key_Right: return Right;
    case Qt::Key_Down: return Down;
    case Qt::Key_Print: return Snapshot;
    case Qt::Key_Insert: return Insert;
    case Qt::Key_Delete: return Delete;
    case Qt::Key_Meta: case Qt::Key_Super_L: return LWin;
    case Qt::Key_Super_R: return RWin;
    case Qt::Key_Menu: return Apps;
    case Qt::Key_Sleep: return Sleep;
    case Qt::Key_NumLock: return NumLock;
    case Qt::Key_ScrollLock: return Scroll;
    case Qt::Key_VolumeMute: return VolumeMute;
    case Qt::Key_VolumeDown: return VolumeDown;
    case Qt::Key_VolumeUp: return VolumeUp;
    case Qt::Key_MediaNext: return MediaNext;
    case Qt::Key_MediaPrevious: return MediaPrev;
    case Qt::Key_MediaStop: return MediaStop;
    case Qt::Key_MediaTogglePlayPause: return MediaPlayPause;
    default: return 0;
    }
}

// The keypad's operator keys, by the Qt key they give.
int16_t keypadOperatorVk(int key)
{
    switch (key) {
    case Qt::Key_Asterisk: return Multiply;
    case Qt::Key_Plus: return Add;
    case Qt::Key_Minus: return Subtract;
    case Qt::Key_Period: case Qt::Key_Comma: return Decimal;
    case Qt::Key_Slash: return Divide;
    default: return 0;
    }
}

int16_t fromQtKey(const QKeyEvent& e)
{
    const int key = e.key();
    // Keypad digits must be caught before charVk, which would give 7 the top row's code 55 in
    // place of 103. Other keypad keys, such as Enter, fall through to the named keys.
    if (e.modifiers() & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return int16_t(Numpad0 + (key - Qt::Key_0));
        if (int16_t vk = keypadOperatorVk(key))
            return vk;
    }
    if (int16_t vk = namedVk(key))
        return vk;
    // Qt's non-character keys lie above 0xFFFF; without the limit the cast would cut them down to
    // an unrelated character.
    if (key > 0 && key <= 0xFFFF)
        if (int16_t vk = charVk(QChar(char16_t(key))))
            return vk;
    return e.text().isEmpty() ? 0 : charVk(e.text().front());
}

// Keypad keys that NumLock switches between a digit (or the decimal point) and a navigation key.
struct DualKey {
    // A Linux input code, whereas the two fields after it are virtual-key codes, one for each
    // NumLock state.
    int code;
    int16_t number, navigation;
};
constexpr DualKey dualKeys[] = {
    {KEY_KP0, Numpad0, Insert},      {KEY_KP1, Numpad0 + 1, End},   {KEY_KP2, Numpad0 + 2, Down},
    {KEY_KP3, Numpad0 + 3, Next},    {KEY_KP4, Numpad0 + 4, Left},  {KEY_KP5, Numpad0 + 5, Clear},
    {KEY_KP6, Numpad0 + 6, Right},   {KEY_KP7, Numpad0 + 7, Home},  {KEY_KP8, Numpad0 + 8, Up},
    {KEY_KP9, Numpad0 + 9, Prior},   {KEY_KPDOT, Decimal, Delete},
};

// Virtual-key codes by Linux input code.
const std::array<int16_t, 256>& inputCodeVk()
{
    // Built once, on the first call, and shared from then on. Entries left at 0 make virtualKey
    // fall back to fromQtKey.
    static const std::array<int16_t, 256> table = [] {
        std::array<int16_t, 256> t{};
        // The character keys of a US keyboard from KEY_1 on; blanks stand for other keys.
        constexpr std::u16string_view usKeys = u"1234567890-=  QWERTYUIOP[]  ASDFGHJKL;'` \\ZXCVBNM,./";
        // The string follows the input codes: A is at index 28 and KEY_1 is 2, so it fills entry
        // 30, KEY_A. A blank dropped or added would shift the keys after it.
        for (size_t i = 0; i < usKeys.size(); ++i)
            if (usKeys[i] != u' ')
                t[KEY_1 + i] = charVk(QChar(usKeys[i]));
        const std::pair<int, int16_t> others[] = {
            {KEY_ESC, Escape}, {KEY_BACKSPACE, Back}, {KEY_TAB, Tab}, {KEY_ENTER, Return},
            {KEY_LEFTCTRL, Control}, {KEY_RIGHTCTRL, Control}, {KEY_LEFTSHIFT, Shift},
            {KEY_RIGHTSHIFT, Shift}, {KEY_LEFTALT, Menu}, {KEY_RIGHTALT, Menu}, {KEY_SPACE, Space},
            {KEY_CAPSLOCK, Capital}, {KEY_NUMLOCK, NumLock}, {KEY_SCROLLLOCK, Scroll},
            {KEY_KPASTERISK, Multiply}, {KEY_KPPLUS, Add}, {KEY_KPCOMMA, Separator},
            {KEY_KPMINUS, Subtract}, {KEY_KPSLASH, Divide}, {KEY_KPENTER, Return},
            {KEY_102ND, Oem102}, {KEY_F11, F1 + 10}, {KEY_F12, F1 + 11}, {KEY_SYSRQ, Snapshot},
            {KEY_PAUSE, Pause}, {KEY_HOME, Home}, {KEY_UP, Up}, {KEY_PAGEUP, Prior},
            {KEY_LEFT, Left}, {KEY_RIGHT, Right}, {KEY_END, End}, {KEY_DOWN, Down},
            {KEY_PAGEDOWN, Next}, {KEY_INSERT, Insert}, {KEY_DELETE, Delete},
            {KEY_LEFTMETA, LWin}, {KEY_RIGHTMETA, RWin}, {KEY_COMPOSE, Apps}, {KEY_SLEEP, Sleep},
            {KEY_MUTE, VolumeMute}, {KEY_VOLUMEDOWN, VolumeDown}, {KEY_VOLUMEUP, VolumeUp},
            {KEY_NEXTSONG, MediaNext}, {KEY_PREVIOUSSONG, MediaPrev}, {KEY_STOPCD, MediaStop},
            {KEY_PLAYPAUSE, MediaPlayPause},
        };
        for (auto [code, vk] : others)
            t[code] = vk;
        // F1 to F10 and F13 to F24 are two runs of consecutive input codes; F11 and F12 lie apart
        // from both and are in the list above.
        for (int i = 0; i < 10; ++i)
            t[KEY_F1 + i] = int16_t(F1 + i);
        for (int i = 0; i < 12; ++i)
            t[KEY_F13 + i] = int16_t(F1 + 12 + i);
        return t;
    }();
    return table;
}

// X keycodes are the Linux input codes shifted by 8.
constexpr quint32 xKeycodeOffset = 8;

}  // namespace

int16_t virtualKey(const QKeyEvent& e)
{
    const quint32 scan = e.nativeScanCode();
    // An event without a native scan code has 0 here and skips the table. Scan codes 8 to 263
    // reach its 256 entries.
    if (scan >= xKeycodeOffset && scan - xKeycodeOffset < inputCodeVk().size()) {
        const int code = int(scan - xKeycodeOffset);
        // The scan code is the same in both NumLock states, so the event's Qt key decides. For
        // KEY_KP7, Key_Home gives 36 and Key_7 gives 96 + 7 = 103. These keys have no entry in
        // inputCodeVk, so this loop must answer for them.
        for (const DualKey& k : dualKeys)
            if (k.code == code)   // NumLock off gives the navigation key's own Qt key
                return namedVk(e.key()) == k.navigation ? k.navigation : k.number;
        if (int16_t vk = inputCodeVk()[code])
            return vk;
    }
    return fromQtKey(e);
}

}  // namespace rt
