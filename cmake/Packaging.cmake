# Installation with GNUInstallDirs and the Debian package built by CPack.
#
#   cmake --install <build> [--prefix ...]   the executable, the desktop entry, the hicolor icons,
#                                            the AppStream metainfo, the manual page, the docs and
#                                            the page API's TypeScript declarations
#   cmake --build <build> --target package   <build>/corvane-ecommerce_<version>_<arch>.deb
#
# Names, version and description come from the identity compiled into the shell
# (context/config/product.hpp), so the package and the program cannot tell different stories.

include(GNUInstallDirs)

set(corvane_product_header "${PROJECT_SOURCE_DIR}/context/config/product.hpp")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${corvane_product_header}")
file(STRINGS "${corvane_product_header}" corvane_product_lines REGEX "std::string_view [a-z_]+ = \"")
foreach(line IN LISTS corvane_product_lines)
  if(line MATCHES "std::string_view ([a-z_]+) = \"([^\"]*)\"")
    set(CORVANE_PRODUCT_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  endif()
endforeach()
foreach(key IN ITEMS name version identifier authors description package_name)
  if(NOT CORVANE_PRODUCT_${key})
    message(FATAL_ERROR "${corvane_product_header} defines no product::${key}")
  endif()
endforeach()
if(NOT CORVANE_PRODUCT_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "The project version ${PROJECT_VERSION} differs from the compiled product version "
                      "${CORVANE_PRODUCT_version}")
endif()

set(CORVANE_PACKAGE_CONTACT "support@corvane.com" CACHE STRING
    "E-mail address of the package maintainer (the identity's authors)")
set(CORVANE_METAINFO_SCREENSHOT_URL "https://shop.corvane.com/desktop/screenshot.png" CACHE STRING
    "Where software centres fetch the screenshot named in the AppStream metainfo (docs/screenshot.png)")

# The release these files describe; the changelog wants the second form.
set(CORVANE_RELEASE_DATE "2026-12-15")
set(CORVANE_RELEASE_DATE_RFC2822 "Tue, 15 Dec 2026 12:00:00 +0000")
string(SUBSTRING "${CORVANE_RELEASE_DATE}" 0 4 CORVANE_COPYRIGHT_YEAR)

set(CORVANE_EXECUTABLE corvane-ecommerce)
string(TOUPPER "${CORVANE_EXECUTABLE}" CORVANE_EXECUTABLE_UPPER)
# The shell names its windows' class after its application id, the desktop entry's name, as it
# does their Wayland app id: desktops match a window to its entry by either.
set(CORVANE_STARTUP_WM_CLASS "${CORVANE_PRODUCT_identifier}")
set(CORVANE_PACKAGE_MAINTAINER "${CORVANE_PRODUCT_authors} <${CORVANE_PACKAGE_CONTACT}>")
set(CORVANE_PACKAGE_SUMMARY "Shop at the Corvane online store")

# One description, two forms: AppStream paragraphs and the Debian control file's extended text.
file(READ "${PROJECT_SOURCE_DIR}/packaging/description.txt" corvane_description)
string(STRIP "${corvane_description}" corvane_description)
string(REGEX REPLACE "\n\n+" ";" corvane_paragraphs "${corvane_description}")
foreach(paragraph IN LISTS corvane_paragraphs)
  string(REPLACE "\n" "\n       " paragraph "${paragraph}")
  list(APPEND corvane_metainfo_paragraphs "    <p>${paragraph}</p>")
endforeach()
list(JOIN corvane_metainfo_paragraphs "\n" CORVANE_METAINFO_DESCRIPTION)
list(JOIN corvane_paragraphs "\n\n" corvane_debian_description)

set(corvane_packaging_dir "${PROJECT_BINARY_DIR}/packaging")
set(CORVANE_DESKTOP_ENTRY "${corvane_packaging_dir}/${CORVANE_PRODUCT_identifier}.desktop")
set(CORVANE_METAINFO "${corvane_packaging_dir}/${CORVANE_PRODUCT_identifier}.metainfo.xml")
configure_file(packaging/com.corvane.ecommerce.desktop.in "${CORVANE_DESKTOP_ENTRY}" @ONLY)
configure_file(packaging/com.corvane.ecommerce.metainfo.xml.in "${CORVANE_METAINFO}" @ONLY)
configure_file(packaging/copyright.in "${corvane_packaging_dir}/copyright" @ONLY)
configure_file(packaging/changelog.in "${corvane_packaging_dir}/changelog" @ONLY)
configure_file(packaging/corvane-ecommerce.1.in "${corvane_packaging_dir}/${CORVANE_EXECUTABLE}.1" @ONLY)

# Debian ships changelogs and manual pages compressed, without timestamps (reproducible builds).
find_program(CORVANE_GZIP gzip REQUIRED)
set(corvane_compressed "")
foreach(name IN ITEMS changelog ${CORVANE_EXECUTABLE}.1)
  add_custom_command(
    OUTPUT "${corvane_packaging_dir}/${name}.gz"
    COMMAND "${CORVANE_GZIP}" -9 -n -c "${corvane_packaging_dir}/${name}" > "${corvane_packaging_dir}/${name}.gz"
    DEPENDS "${corvane_packaging_dir}/${name}"
    COMMENT "Compressing ${name}")
  list(APPEND corvane_compressed "${corvane_packaging_dir}/${name}.gz")
endforeach()
add_custom_target(corvane_packaging_docs ALL DEPENDS ${corvane_compressed})

install(TARGETS corvane-ecommerce RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${CORVANE_DESKTOP_ENTRY}" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CORVANE_METAINFO}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
# The hicolor theme's directories by size; the @2x artwork is the 128 × 128 icon at scale 2.
foreach(icon IN ITEMS "32x32.png:32x32" "128x128.png:128x128" "128x128@2x.png:128x128@2" "icon.svg:scalable")
  string(REPLACE ":" ";" icon "${icon}")
  list(GET icon 0 file)
  list(GET icon 1 directory)
  get_filename_component(extension "${file}" LAST_EXT)
  install(FILES "packaging/icons/${file}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${directory}/apps"
          RENAME "${CORVANE_PRODUCT_identifier}${extension}")
endforeach()
install(FILES "${corvane_packaging_dir}/${CORVANE_EXECUTABLE}.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
# The page API's TypeScript declarations, for store teams that build against the installed shell.
install(FILES docs/corvane-shell.d.ts DESTINATION "${CMAKE_INSTALL_DATADIR}/${CORVANE_PRODUCT_package_name}")
set(corvane_doc_dir "${CMAKE_INSTALL_DATAROOTDIR}/doc/${CORVANE_PRODUCT_package_name}")
install(FILES "${corvane_packaging_dir}/copyright" DESTINATION "${corvane_doc_dir}")
install(FILES "${corvane_packaging_dir}/changelog.gz" DESTINATION "${corvane_doc_dir}")

# The store developers' build is never packaged: a .deb of it would give customers the inspector.
if(CORVANE_DEVELOPER_TOOLS)
  return()
endif()

# The .deb. Its runtime dependencies are computed from the binary by dpkg-shlibdeps.
find_program(CORVANE_DPKG dpkg REQUIRED)
execute_process(COMMAND "${CORVANE_DPKG}" --print-architecture
                OUTPUT_VARIABLE CORVANE_DEB_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME "${CORVANE_PRODUCT_package_name}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "${CORVANE_PRODUCT_authors}")
set(CPACK_PACKAGE_CONTACT "${CORVANE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CORVANE_PRODUCT_description}")
set(CPACK_PACKAGE_DESCRIPTION "${corvane_debian_description}")
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${CORVANE_DEB_ARCHITECTURE}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CORVANE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CORVANE_DEB_FILE
    "${PROJECT_BINARY_DIR}/${CPACK_PACKAGE_NAME}_${CPACK_PACKAGE_VERSION}_${CORVANE_DEB_ARCHITECTURE}.deb")
include(CPack)
