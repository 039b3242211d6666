// Leaks that are not ours: SDL's video start connects to D-Bus (screen saver,
// input methods), and libdbus keeps a buffer for the life of the process.
// Read by LeakSanitizer in sanitizer builds; unused otherwise.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
