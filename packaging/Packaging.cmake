# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package and the files only an installed copy needs: `cpack -G DEB` in the build folder
# packs what `cmake --install` puts under /usr, with its dependencies read from the binaries.

# What software centres show: named after its component id, as AppStream expects.
if(CARNETIR_HOMEPAGE)
    set(CARNETIR_APPSTREAM_URL "  <url type=\"homepage\">${CARNETIR_HOMEPAGE}</url>\n")
else()
    set(CARNETIR_APPSTREAM_URL "")
endif()
set(CARNETIR_METAINFO ${CMAKE_BINARY_DIR}/packaging/${CARNETIR_APPSTREAM_ID}.metainfo.xml)
configure_file(${CMAKE_CURRENT_LIST_DIR}/carnetir.metainfo.xml.in ${CARNETIR_METAINFO} @ONLY)
install(FILES ${CARNETIR_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian wants the licence of every package in its documentation folder.
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright ${CMAKE_BINARY_DIR}/packaging/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/carnetir)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME carnetir)
set(CPACK_PACKAGE_VENDOR ${CARNETIR_VENDOR})
set(CPACK_PACKAGE_CONTACT ${CARNETIR_MAINTAINER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "logbook for sport shooters: weapons, sessions, maintenance")
set(CPACK_PACKAGE_DESCRIPTION
    "Carnetir keeps a sport shooter's logbook: the register of the weapons, every
shooting session made with each, the follow-up of their maintenance with
alerts, statistics and ammunition cost over a period, catalogs of ammunition,
optics, ranges and events, a notepad and a tape calculator. Everything is kept
in one SQLite file. The user interface is in French.

Carnet de tir sportif : armes, séances, entretien, statistiques et coût en
munitions, catalogues, bloc-notes et calculatrice, le tout dans un seul fichier
SQLite.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY carnetir)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
# The package carries the program without its debugging sections.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # carnetir_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CARNETIR_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION ${CARNETIR_DEBIAN_SECTION})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(CARNETIR_HOMEPAGE)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${CARNETIR_HOMEPAGE})
endif()
# The libraries the program is linked with, read by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Every icon is an SVG drawn by Qt's SVG icon engine, a plugin the program loads at run time, so
# no linked library names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS libqt6svg6)
# Qt's own French texts for the file and colour dialogs: loaded when present.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)

# The desktop entry and the metainfo are checked by the tools software centres use.
if(CARNETIR_BUILD_TESTS)
    find_program(CARNETIR_APPSTREAMCLI appstreamcli)
    if(CARNETIR_APPSTREAMCLI)
        add_test(NAME metainfo_valid COMMAND ${CARNETIR_APPSTREAMCLI} validate --no-net --explain ${CARNETIR_METAINFO})
    endif()
    find_program(CARNETIR_DESKTOP_FILE_VALIDATE desktop-file-validate)
    if(CARNETIR_DESKTOP_FILE_VALIDATE)
        add_test(NAME desktop_entry_valid
                 COMMAND ${CARNETIR_DESKTOP_FILE_VALIDATE} ${CMAKE_SOURCE_DIR}/resources/carnetir.desktop)
    endif()
endif()
