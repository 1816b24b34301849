# One static library per layer, its sources found by folder.
#
#   tessivane_layer(NAME name [DIRS dir...] [FLAT_DIRS dir...] [DEPS target...]
#                   [SYSTEM_DEPS target...])
#
# A layer links only the layers below it (ARCHITECTURE.md section 2), so a
# half-finished file in one layer does not stop the layers below it from
# building. Linking does not catch a header-only include from a higher
# folder, nor one between the folders of one library: the layers test
# (tests/layers/) checks every include against README.md's layer table.
function(tessivane_layer)
  cmake_parse_arguments(L "" "NAME" "DIRS;FLAT_DIRS;DEPS;SYSTEM_DEPS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS L_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  # FLAT_DIRS: only the folder itself, not its subfolders (their own layers).
  foreach(dir IN LISTS L_FLAT_DIRS)
    file(GLOB found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${L_NAME} STATIC ${sources})
    target_include_directories(${L_NAME} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${L_NAME} PUBLIC ${L_DEPS} ${L_SYSTEM_DEPS}
      PRIVATE tessivane_warnings)
  else()
    add_library(${L_NAME} INTERFACE)
    target_include_directories(${L_NAME} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${L_NAME} INTERFACE ${L_DEPS} ${L_SYSTEM_DEPS})
  endif()
endfunction()

# One GoogleTest executable per folder of tests/, labelled by that folder.
# EXCLUDE: sources of the folder that a library of their own compiles once.
#
#   tessivane_test_suite(LAYER name [DEPS target...] [EXCLUDE file...])
function(tessivane_test_suite)
  cmake_parse_arguments(T "" "LAYER" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/tests/${T_LAYER}/*.cpp")
  if(sources AND T_EXCLUDE)
    list(REMOVE_ITEM sources ${T_EXCLUDE})
  endif()
  if(NOT sources)
    return()
  endif()
  set(target test_${T_LAYER})
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_compile_definitions(${target} PRIVATE
    TESSIVANE_DATA_DIR="${TESSIVANE_DATA_DIR}"
    TESSIVANE_SOURCE_DIR="${TESSIVANE_SOURCE_DIR}"
    TESSIVANE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  target_link_libraries(${target} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main
    tessivane_warnings tessivane_test_options)
  if(EMSCRIPTEN)
    # Under node, on the host's files; node's own fetch cannot load the wasm.
    target_link_options(${target} PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1)
    add_test(NAME ${target} COMMAND node --no-experimental-fetch $<TARGET_FILE:${target}>)
    set_tests_properties(${target} PROPERTIES LABELS ${T_LAYER})
  else()
    gtest_discover_tests(${target}
      PROPERTIES LABELS ${T_LAYER}
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
