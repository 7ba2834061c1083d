# Warnings for our own code only; third-party headers come in as SYSTEM includes through their targets.
# Mismatched class/struct tags: clang (the browser build) fails on them, GCC only warns when asked.
set(TESSELLE_WARNINGS -Wall -Wextra -Wpedantic -Wmismatched-tags -Werror)

# tesselle_library(NAME DIRS dir... [DEPS target...])
# A library of every .cpp in the given folders (not recursive). A folder without sources yields an
# interface library, so layers that are not written yet still link.
function(tesselle_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_compile_options(${name} PRIVATE ${TESSELLE_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_compile_definitions(${name} PUBLIC
      TESSELLE_VERSION="${PROJECT_VERSION}"
      TESSELLE_DEFAULT_RESOURCES="${PROJECT_BINARY_DIR}/resources")
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    target_compile_definitions(${name} INTERFACE
      TESSELLE_VERSION="${PROJECT_VERSION}"
      TESSELLE_DEFAULT_RESOURCES="${PROJECT_BINARY_DIR}/resources")
  endif()
endfunction()

# tesselle_quick_start(TARGET...)
# Programs that start often (the game, and the benchmark's game and floor, so that they compare
# alike) carry the C++ runtime inside them, as phone builds do: binding its symbols from the shared
# library cost about 0.8 ms of every start. Sanitizer builds keep the shared runtime they expect.
function(tesselle_quick_start)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT TESSELLE_SANITIZE AND NOT EMSCRIPTEN)
    foreach(target IN LISTS ARGN)
      target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
    endforeach()
  endif()
endfunction()
