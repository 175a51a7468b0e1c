// The player's URL scheme must be registered before the test's QApplication exists.
#include "presentation/flashplayer.h"

void igryBeforeApplication() { presentation::prepareApplication(); }

// Chromium inside QtWebEngine deletes some of its own objects through a base of another size;
// that is not ours to find in a sanitized build.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
