// Defaults for the sanitizers, which look these functions up by name. Other builds never call them.

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }

extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

/// System libraries that keep their caches until the process ends. Graphics drivers are unloaded
/// before the report is written, so their frames have no module name.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n"
         "leak:libdbus-1\n"
         "leak:libpulse\n"
         "leak:libGLX_mesa\n"
         "leak:QSGTexture::QSGTexture\n"
         "leak:_dri.so\n"
         "leak:<unknown module>\n";
}
