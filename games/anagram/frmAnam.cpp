#include "games/anagram/frmAnam.h"

void frmAnam::design() { win().caption(" \"Анаграмма\"").clientSize(4000, 3000).startUp(rt::StartUp::CenterScreen); }
