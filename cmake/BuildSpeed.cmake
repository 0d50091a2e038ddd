# What keeps a build quick: precompiled headers for the heavy headers every unit includes (the JSON
# library, GLib, GTK and WebKit, GoogleTest), unity batches (corvane_unity_batches, below; on in the
# presets), and ccache and mold when the machine has them.
#
# Values that differ from one checkout to the next (source and build paths, the store address) are
# defined only on the few units that read them (corvane_checkout_definitions), so every other unit
# compiles to the same command in any clone and ccache can serve a second clone from the first.

# ccache is used when present, never required. The paths under the source tree are rewritten to
# relative ones before hashing, and a precompiled header's defines and timestamps are left to the
# build system, which rebuilds it when they change.
find_program(CORVANE_CCACHE ccache)
if(CORVANE_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(corvane_ccache_launcher
      /usr/bin/env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      "${CORVANE_CCACHE}")
  set(CMAKE_C_COMPILER_LAUNCHER ${corvane_ccache_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${corvane_ccache_launcher})
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # clang stamps a precompiled header with its build time, which would defeat the cache.
  add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()

# mold links the test executables and the shell many times faster than the default linker, which
# is most of a rebuild after a one-file change. Used when present; the package's link-time optimised
# build keeps the default linker.
find_program(CORVANE_MOLD mold)
if(CORVANE_MOLD AND NOT CMAKE_INTERPROCEDURAL_OPTIMIZATION)
  add_link_options(-fuse-ld=mold)
endif()

# The JSON library's value types are compiled once, in corvane_context (context/support/
# json_instances.*), and the precompiled headers declare them so. Not under the sanitizers: there the
# one copy is compiled whole at -O1 with instrumentation and fuzzing coverage, which costs more than
# the parts that each unit compiles for itself.
if(CORVANE_SANITIZERS)
  set(corvane_json_header <nlohmann/json.hpp>)
else()
  set(corvane_json_header <context/support/json_instances.hpp>)
endif()

# The standard headers nearly every unit includes.
set(corvane_pch_standard
  <algorithm> <array> <cstdint> <functional> <map> <memory> <mutex> <optional> <string>
  <string_view> <utility> <variant> <vector>)

# corvane_precompile(<target> <kind>): the precompiled header of a library or executable.
#   pure  - the standard library, GLib and the JSON library (the GTK-free layers);
#   gui   - pure, plus GTK, WebKit and libsoup (host, bridge, app);
#   tests - pure, plus GoogleTest and GoogleMock (test_support; test executables reuse it).
function(corvane_precompile target kind)
  set(headers ${corvane_pch_standard} <glib.h> <gio/gio.h> ${corvane_json_header})
  if(kind STREQUAL "gui")
    list(APPEND headers <gtk/gtk.h> <webkit2/webkit2.h> <libsoup/soup.h>)
  elseif(kind STREQUAL "tests")
    list(APPEND headers <filesystem> <gtest/gtest.h> <gmock/gmock.h>)
  elseif(NOT kind STREQUAL "pure")
    message(FATAL_ERROR "corvane_precompile: unknown kind '${kind}'")
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# corvane_checkout_definitions(<target> <source> <definition>...): definitions that name this
# checkout (its paths, its store address), given to the one source file that reads them. Such a
# file also stays out of unity batches, so its neighbours' compile commands stay the same.
function(corvane_checkout_definitions target source)
  if(NOT IS_ABSOLUTE "${source}")
    set(source "${CMAKE_CURRENT_SOURCE_DIR}/${source}")
  endif()
  set_property(SOURCE "${source}" TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_DEFINITIONS ${ARGN})
  set_property(SOURCE "${source}" TARGET_DIRECTORY ${target} PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# corvane_unity_batches(<target>): compiles the target's sources in batches of eight, each batch
# one generated file that includes its sources by their path in the tree ("host/loop/x.cpp"), not
# by absolute path as CMake's own unity build does, so that the batch's text is the same in every
# clone and ccache serves a second clone. Sources with checkout definitions stay on their own. Off
# unless CORVANE_UNITY_BUILD is on (the presets turn it on).
option(CORVANE_UNITY_BUILD "Compile each library and test executable in unity batches" OFF)
function(corvane_unity_batches target)
  if(NOT CORVANE_UNITY_BUILD)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(batch_dir "${CMAKE_CURRENT_BINARY_DIR}/unity/${target}")
  set(batch)
  set(batches)
  set(index 0)
  set(in_batch 0)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${source}")
      set(source "${source_dir}/${source}")
    endif()
    get_property(alone SOURCE "${source}" TARGET_DIRECTORY ${target} PROPERTY SKIP_UNITY_BUILD_INCLUSION)
    if(alone)
      continue()
    endif()
    file(RELATIVE_PATH in_tree "${PROJECT_SOURCE_DIR}" "${source}")
    string(APPEND batch "#include \"${in_tree}\"\n")
    set_property(SOURCE "${source}" TARGET_DIRECTORY ${target} PROPERTY HEADER_FILE_ONLY ON)
    math(EXPR in_batch "${in_batch} + 1")
    if(in_batch EQUAL 8)
      file(CONFIGURE OUTPUT "${batch_dir}/batch_${index}.cpp" CONTENT "${batch}" @ONLY)
      list(APPEND batches "${batch_dir}/batch_${index}.cpp")
      math(EXPR index "${index} + 1")
      set(batch)
      set(in_batch 0)
    endif()
  endforeach()
  if(batch)
    file(CONFIGURE OUTPUT "${batch_dir}/batch_${index}.cpp" CONTENT "${batch}" @ONLY)
    list(APPEND batches "${batch_dir}/batch_${index}.cpp")
  endif()
  target_sources(${target} PRIVATE ${batches})
endfunction()
