// Key events as Windows virtual-key codes.
#pragma once
#include <QKeyEvent>
#include <cstdint>

namespace rt {

// The virtual-key code (1..254) of the physical key of a key event, whatever the keyboard layout:
// the key that types "Ф" on a Russian layout is 65 ('A'), keypad digits are 96..105 with NumLock
// on and navigation keys with it off. 0 for a key without a code.
//
// The key is found by its native scan code (an X keycode: the Linux input code + 8) when the
// event carries one; otherwise (synthetic events, the offscreen platform) by the Qt key and text,
// taking letters of the Russian layout to the keys that carry them and punctuation to its place
// on a US keyboard.
int16_t virtualKey(const QKeyEvent& e);

}  // namespace rt
