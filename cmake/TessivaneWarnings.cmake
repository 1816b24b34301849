# Warnings are errors in every build of the project's own code.
add_library(tessivane_warnings INTERFACE)
target_compile_options(tessivane_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wcast-align -Wimplicit-fallthrough -Werror
  # Checked in the debug build; with -O3 GCC 12 reports null dereferences
  # inside the standard library's stream buffers that cannot happen.
  $<$<CONFIG:Debug>:-Wnull-dereference>
  # GCC 12 reports std::string concatenation in optimised builds as
  # overlapping copies (a known false positive of -Wrestrict).
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
