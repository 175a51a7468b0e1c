/*
 * Hands control to the program's one shared settings dialog, shown modally.
 */
#include "games/arithmetic/Module4.h"

#include "games/arithmetic/frmSettings.h"

void Module4::ShowSettings() { rt::Shared<frmSettings>().HandOverModal(); }
