#include "games/arithmetic/frmMair1.h"

void frmMair1::design() { win().caption("Математика - это просто !").clientSize(4000, 3000).startUp(rt::StartUp::CenterScreen); }
