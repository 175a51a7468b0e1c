// The player's URL scheme must be registered before the test's QApplication exists.
#include "presentation/flashplayer.h"

void igryBeforeApplication() { presentation::prepareApplication(); }
