# CORVANE_SANITIZERS=ON instruments every target (the libraries, the shell, the tests and the tools)
# with AddressSanitizer and UndefinedBehaviorSanitizer. Undefined behaviour stops the process like an
# address error does, so a finding fails its test instead of scrolling past in a log.
#
# CORVANE_BUILD_FUZZERS=ON (clang only) builds the libFuzzer targets in the same tree: the libraries
# they fuzz (corvane_fuzzed_library) also get libFuzzer's coverage, so the sanitizer suite and the
# fuzzers share one compilation. Outside a fuzzer, the coverage hooks are the sanitizer runtime's
# no-ops.
option(CORVANE_SANITIZERS "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(CORVANE_SANITIZERS)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(CORVANE_BUILD_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (libFuzzer): configure with the asan preset or CXX=clang++")
  endif()
  if(NOT CORVANE_SANITIZERS)
    message(FATAL_ERROR "The fuzz targets run under the sanitizers: configure with CORVANE_SANITIZERS=ON")
  endif()
endif()

function(corvane_fuzzed_library target)
  if(CORVANE_BUILD_FUZZERS)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()
