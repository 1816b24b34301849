# Warnings are errors in every build of the project's own code.
add_library(tessivane_warnings INTERFACE)
target_compile_options(tessivane_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wcast-align -Wnull-dereference -Wimplicit-fallthrough -Werror
  # GCC 12 reports std::string concatenation in optimised builds as
  # overlapping copies (a known false positive of -Wrestrict).
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
