// The arithmetic game's two program-wide settings and the routine that asks for them.
#pragma once
#include <cstdint>

namespace Module4 {

// The operation: 1 addition, 2 subtraction, 3 multiplication, 4 division, 5 all of them.
// 0 until the first choice; kept until the program ends.
inline int16_t Action = 0;
// The speed level, 1 (slowest) to 5 (fastest); 0 until the first choice.
inline int16_t Speed = 0;

// Shows the settings dialog modally.
void ShowSettings();

}  // namespace Module4
