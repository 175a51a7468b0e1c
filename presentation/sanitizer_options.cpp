// Linked into every program that shows a movie. Chromium inside QtWebEngine deletes some of its own
// objects through a base of another size; that is not ours to find in a sanitized build, and closing
// a movie must not end the program there.
#ifdef __SANITIZE_ADDRESS__
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
#endif
