#include "presentation/frmMain.h"

void frmMain::design() { win().caption("").clientSize(4000, 3000).startUp(rt::StartUp::CenterScreen); }
