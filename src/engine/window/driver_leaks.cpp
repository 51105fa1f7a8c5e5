#include "engine/window/driver_leaks.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

#if __has_feature(address_sanitizer)
extern "C" const char* __lsan_default_suppressions() {
  return "leak:_dri.so\nleak:libEGL\nleak:libglapi\nleak:libLLVM\nleak:libX11\nleak:libdbus\nleak:libSDL2-2\n";
}

extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace tilehaven::engine {

// A library that was unloaded has no name left to match, so all of them are made to stay.
void ExcuseDriverLeaks() {
#if __has_feature(address_sanitizer)
  std::vector<std::string> libraries;
  const auto collect = [](dl_phdr_info* library, size_t, void* list) {
    static_cast<std::vector<std::string>*>(list)->emplace_back(library->dlpi_name);
    return 0;
  };
  dl_iterate_phdr(collect, &libraries);
  for (const std::string& library : libraries) dlopen(library.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace tilehaven::engine
