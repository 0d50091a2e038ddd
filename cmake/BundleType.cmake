# The package kind recorded in the executable, answered by the app command group's bundle_type.
# Every build of this tree ships as a .deb (cmake/Packaging.cmake), so "deb" is the default; empty
# records none.
set(CORVANE_BUNDLE_TYPE "deb" CACHE STRING
    "Package kind recorded in the executable: deb, rpm, appimage, msi, nsis, or empty for none")
set(corvane_bundle_types deb rpm appimage msi nsis)
if(NOT CORVANE_BUNDLE_TYPE STREQUAL "" AND NOT CORVANE_BUNDLE_TYPE IN_LIST corvane_bundle_types)
  message(FATAL_ERROR "CORVANE_BUNDLE_TYPE='${CORVANE_BUNDLE_TYPE}' is not one of: ${corvane_bundle_types}")
endif()
