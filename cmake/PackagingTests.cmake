# Checks of what cmake/Packaging.cmake installs and packages, in the test suite: the desktop entry and
# the AppStream metainfo validated, the .deb built from this build tree (with whatever store address
# it was configured with: the loopback test store for the dev and ci presets), lintian on it, and the
# packaging tests, which install it into a scratch root and run it.
find_program(CORVANE_DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(CORVANE_APPSTREAMCLI appstreamcli REQUIRED)
find_program(CORVANE_LINTIAN lintian REQUIRED)

# desktop-file-validate exits 0 on warnings: they fail the test too.
add_test(NAME packaging.desktop_entry COMMAND "${CORVANE_DESKTOP_FILE_VALIDATE}" "${CORVANE_DESKTOP_ENTRY}")
set_tests_properties(packaging.desktop_entry PROPERTIES LABELS unit TIMEOUT 60
                     FAIL_REGULAR_EXPRESSION "error:|warning:")
# Offline: the screenshot's address is checked for form, not fetched.
add_test(NAME packaging.metainfo COMMAND "${CORVANE_APPSTREAMCLI}" validate --no-net --pedantic "${CORVANE_METAINFO}")
set_tests_properties(packaging.metainfo PROPERTIES LABELS unit TIMEOUT 60)

add_test(NAME packaging.deb
         COMMAND "${CMAKE_CPACK_COMMAND}" -G DEB --config "${PROJECT_BINARY_DIR}/CPackConfig.cmake"
         WORKING_DIRECTORY "${PROJECT_BINARY_DIR}")
set_tests_properties(packaging.deb PROPERTIES LABELS unit TIMEOUT 300 FIXTURES_SETUP corvane_deb)
add_test(NAME packaging.lintian COMMAND "${CORVANE_LINTIAN}" --fail-on error "${CORVANE_DEB_FILE}")
set_tests_properties(packaging.lintian PROPERTIES LABELS unit TIMEOUT 300 FIXTURES_REQUIRED corvane_deb)

corvane_test_folder(packaging corvane_context gui 180 FIXTURES_REQUIRED corvane_deb)
