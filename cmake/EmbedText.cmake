# Embeds a text file (page-side JavaScript, mostly) into C++ at build time.
#
#   corvane_embed_text(<target> <input> <output_header> <symbol>)
#
# <input> is relative to the calling CMakeLists' directory (or absolute); <output_header> is the
# include path of the generated header, for example "host/policies/pointer_button_js.hpp".
# <symbol> is the name of the constant, optionally qualified ("corvane::host::k_pointer_button_js").
# The header defines `inline constexpr std::string_view <symbol>` holding the file's exact bytes.
# It is regenerated whenever the input changes, and only rewritten when its text changes.
# The generated directory becomes a PRIVATE include directory of <target>, so include the
# header from the target's .cpp files only.
#
# Called with `cmake -P` (the build-time step below), this file writes one header and stops.

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED CORVANE_EMBED_INPUT)
  file(READ "${CORVANE_EMBED_INPUT}" corvane_embed_content)
  # A raw string literal ends at its delimiter; refuse input that would end it early.
  set(corvane_embed_delimiter "corvane_embed")
  string(FIND "${corvane_embed_content}" ")${corvane_embed_delimiter}\"" corvane_embed_clash)
  if(NOT corvane_embed_clash EQUAL -1)
    message(FATAL_ERROR "${CORVANE_EMBED_INPUT} contains the raw-string delimiter ')${corvane_embed_delimiter}\"'")
  endif()

  if(CORVANE_EMBED_SYMBOL MATCHES "^(.+)::([A-Za-z_][A-Za-z0-9_]*)$")
    set(corvane_embed_namespace "${CMAKE_MATCH_1}")
    set(corvane_embed_name "${CMAKE_MATCH_2}")
  elseif(CORVANE_EMBED_SYMBOL MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
    set(corvane_embed_namespace "")
    set(corvane_embed_name "${CORVANE_EMBED_SYMBOL}")
  else()
    message(FATAL_ERROR "corvane_embed_text: '${CORVANE_EMBED_SYMBOL}' is not a C++ name")
  endif()

  set(corvane_embed_text "// Generated from ${CORVANE_EMBED_SOURCE_NAME} at build time; edit that file instead.\n")
  string(APPEND corvane_embed_text "#pragma once\n\n#include <string_view>\n\n")
  if(corvane_embed_namespace)
    string(APPEND corvane_embed_text "namespace ${corvane_embed_namespace} {\n\n")
  endif()
  string(APPEND corvane_embed_text
    "inline constexpr std::string_view ${corvane_embed_name} = R\"${corvane_embed_delimiter}("
    "${corvane_embed_content}"
    ")${corvane_embed_delimiter}\";\n")
  if(corvane_embed_namespace)
    string(APPEND corvane_embed_text "\n}  // namespace ${corvane_embed_namespace}\n")
  endif()

  file(WRITE "${CORVANE_EMBED_OUTPUT}.tmp" "${corvane_embed_text}")
  file(COPY_FILE "${CORVANE_EMBED_OUTPUT}.tmp" "${CORVANE_EMBED_OUTPUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${CORVANE_EMBED_OUTPUT}.tmp")
  return()
endif()

include_guard(GLOBAL)

function(corvane_embed_text target input output_header symbol)
  # This file, also when the include guard kept a later include() from setting anything in the
  # caller's directory.
  set(embed_script "${CMAKE_CURRENT_FUNCTION_LIST_FILE}")
  if(IS_ABSOLUTE "${input}")
    set(input_path "${input}")
  else()
    set(input_path "${CMAKE_CURRENT_SOURCE_DIR}/${input}")
  endif()
  set(generated_root "${PROJECT_BINARY_DIR}/embedded")
  set(output_path "${generated_root}/${output_header}")
  get_filename_component(output_dir "${output_path}" DIRECTORY)
  file(RELATIVE_PATH source_name "${PROJECT_SOURCE_DIR}" "${input_path}")

  add_custom_command(
    OUTPUT "${output_path}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${output_dir}"
    COMMAND ${CMAKE_COMMAND}
      "-DCORVANE_EMBED_INPUT=${input_path}"
      "-DCORVANE_EMBED_SOURCE_NAME=${source_name}"
      "-DCORVANE_EMBED_OUTPUT=${output_path}"
      "-DCORVANE_EMBED_SYMBOL=${symbol}"
      -P "${embed_script}"
    DEPENDS "${input_path}" "${embed_script}"
    COMMENT "Embedding ${input}"
    VERBATIM)
  # Listing the header as a source makes the target's compile steps wait for it.
  target_sources(${target} PRIVATE "${output_path}")
  target_include_directories(${target} PRIVATE "${generated_root}")
endfunction()
