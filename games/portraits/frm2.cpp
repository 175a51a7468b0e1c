#include "games/portraits/frm2.h"

void frm2::design() { win().caption(" История в лицах.").clientSize(4000, 3000).startUp(rt::StartUp::CenterScreen); }
