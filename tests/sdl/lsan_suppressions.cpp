// libdbus keeps a buffer for the life of the process (SDL opens D-Bus for the screen saver and input
// methods); it is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
