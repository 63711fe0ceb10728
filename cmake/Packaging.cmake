# SPDX-License-Identifier: GPL-3.0-or-later
# Installs Tarvenix like a desktop program (program, menu entry, icon, AppStream data,
# manual page, copyright and changelog) and lets CPack turn that installation into a
# Debian package. For Windows the target windows-package builds the download: an
# installer and a portable ZIP (cmake/windows/).
include(GNUInstallDirs)

# The reverse-DNS id names the desktop entry, the icon and the metainfo file alike, as
# software centres expect.
set(TARVENIX_APP_ID de.tarvenix.Tarvenix)
set(tarvenixDesktopDir ${CMAKE_CURRENT_LIST_DIR}/../app/desktop)
set(tarvenixDebianDir ${CMAKE_CURRENT_LIST_DIR}/debian)
# The package's own revision: the Debian changelog's first entry is for this version.
set(TARVENIX_DEBIAN_REVISION 1)
set(tarvenixDebianVersion ${PROJECT_VERSION}-${TARVENIX_DEBIAN_REVISION})

# Menu entries, icon themes and AppStream data are the freedesktop.org desktops' own.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(tarvenixFreedesktop ON)
else()
    set(tarvenixFreedesktop OFF)
endif()

if(TARGET tarvenix)
    install(TARGETS tarvenix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tarvenix)
else()
    message(STATUS "Packaging: no tarvenix target, the install holds no program")
endif()
if(tarvenixFreedesktop)
    install(FILES ${tarvenixDesktopDir}/${TARVENIX_APP_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT tarvenix)
    install(FILES ${tarvenixDesktopDir}/${TARVENIX_APP_ID}.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT tarvenix)
    install(FILES ${tarvenixDesktopDir}/${TARVENIX_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT tarvenix)
    set(CPACK_GENERATOR DEB)
else()
    set(CPACK_GENERATOR ZIP)
endif()

if(tarvenixFreedesktop)
    # Debian wants the manual page and the changelog compressed with gzip -9, and without a
    # name or time stamp in the header so the same sources give the same package. They are
    # compressed when CMake configures, and CMake configures again when either changes.
    file(STRINGS ${tarvenixDebianDir}/changelog tarvenixChangelogHead LIMIT_COUNT 1)
    if(NOT tarvenixChangelogHead MATCHES "^tarvenix \\(${tarvenixDebianVersion}\\) ")
        message(FATAL_ERROR "cmake/debian/changelog: the first entry must be for version "
                            "${tarvenixDebianVersion}, not '${tarvenixChangelogHead}'")
    endif()
    find_program(TARVENIX_GZIP gzip REQUIRED)
    set(tarvenixCompressedDir ${CMAKE_BINARY_DIR}/packaging)
    file(MAKE_DIRECTORY ${tarvenixCompressedDir})
    foreach(pair "docs/tarvenix.1|tarvenix.1.gz" "cmake/debian/changelog|changelog.Debian.gz")
        string(REPLACE "|" ";" pair "${pair}")
        list(GET pair 0 source)
        list(GET pair 1 compressed)
        set(source ${PROJECT_SOURCE_DIR}/${source})
        execute_process(COMMAND ${TARVENIX_GZIP} -9 -n -c ${source}
                        OUTPUT_FILE ${tarvenixCompressedDir}/${compressed}
                        RESULT_VARIABLE gzipResult)
        if(NOT gzipResult EQUAL 0)
            message(FATAL_ERROR "gzip could not compress ${source}")
        endif()
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    endforeach()
    install(FILES ${tarvenixCompressedDir}/tarvenix.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tarvenix)
    # Debian's place, not CMAKE_INSTALL_DOCDIR: that would be named after the project,
    # Tarvenix.
    install(FILES ${tarvenixDebianDir}/copyright ${tarvenixCompressedDir}/changelog.Debian.gz
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarvenix COMPONENT tarvenix)
    # What lintian is told to accept, each with its reason. The AppStream override joins
    # them where this machine's lintian has the tag (Debian 13 on): an override of a tag
    # lintian does not know is an error to it.
    set(tarvenixOverrides ${CMAKE_BINARY_DIR}/lintian-overrides)
    file(READ ${tarvenixDebianDir}/lintian-overrides tarvenixOverridesText)
    find_program(TARVENIX_LINTIAN_EXPLAIN_TAGS lintian-explain-tags)
    if(TARVENIX_LINTIAN_EXPLAIN_TAGS)
        execute_process(COMMAND ${TARVENIX_LINTIAN_EXPLAIN_TAGS}
                                appstream-metadata-validation-failed
                        RESULT_VARIABLE tarvenixTagStatus OUTPUT_QUIET ERROR_QUIET)
        if(tarvenixTagStatus EQUAL 0)
            file(READ ${tarvenixDebianDir}/lintian-overrides-appstream tarvenixAppStreamText)
            string(APPEND tarvenixOverridesText "${tarvenixAppStreamText}")
        endif()
    endif()
    file(WRITE ${tarvenixOverrides} "${tarvenixOverridesText}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${tarvenixDebianDir}/lintian-overrides
                 ${tarvenixDebianDir}/lintian-overrides-appstream)
    install(FILES ${tarvenixOverrides}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME tarvenix
            COMPONENT tarvenix)
endif()

set(CPACK_PACKAGE_NAME tarvenix)
set(CPACK_PACKAGE_VENDOR "Tarvenix")
# There is no real address to write to: .invalid is reserved for names that never resolve.
set(CPACK_PACKAGE_CONTACT "Tarvenix developers <developers@tarvenix.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sight calculator for archers (German user interface)")
set(CPACK_PACKAGE_DESCRIPTION
    "Tarvenix simulates the flight of an arrow under gravity and air drag, draws
its trajectory, finds the launch angle for a target, builds a sight table for
18 to 90 m, fits the launch speed or the drag coefficient to two sight marks
measured on the range and computes the density of dry air. It keeps its
parameters in Tarvenix.ini in its working directory; started from the menu,
that is the home directory.")
# Only what the program needs at run time goes into the package, whatever else the
# project (tests, benchmarks) might install one day.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};tarvenix;/")
set(CPACK_STRIP_FILES ON)
if(tarvenixFreedesktop)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TARVENIX_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The controls ask for Arial; Liberation Sans is the metric-compatible face Debian offers.
# qt6-wayland gives the program Qt's native platform on a Wayland desktop (without it, it
# runs through XWayland).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, qt6-wayland")
# dpkg-shlibdeps names the Qt 6 runtime packages with the versions the build really needs;
# without it, the three Qt libraries the program links are named by hand.
find_program(TARVENIX_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT tarvenixFreedesktop)
    # No Debian package to describe.
elseif(TARVENIX_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6widgets6, libqt6gui6, libqt6core6")
endif()

# The Windows download carries the same version and publisher as the Debian package.
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    find_program(TARVENIX_MAKENSIS makensis)
    if(NOT TARGET tarvenix)
        add_custom_target(windows-package
            COMMAND ${CMAKE_COMMAND} -E echo
                    "windows-package: this build has no Windows program tarvenix.exe"
            COMMAND ${CMAKE_COMMAND} -E false
            VERBATIM)
    elseif(NOT TARVENIX_MAKENSIS)
        add_custom_target(windows-package
            COMMAND ${CMAKE_COMMAND} -E echo
                    "windows-package: makensis not found; scripts/install-deps-windows installs nsis"
            COMMAND ${CMAKE_COMMAND} -E false
            VERBATIM)
    else()
        add_custom_target(windows-package
            COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:tarvenix>
                    -DVERSION=${PROJECT_VERSION} -DPUBLISHER=${CPACK_PACKAGE_VENDOR}
                    -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUTPUT_DIR=${CMAKE_BINARY_DIR}
                    -DMAKENSIS=${TARVENIX_MAKENSIS} -DSTRIP=${CMAKE_STRIP}
                    -P ${CMAKE_CURRENT_LIST_DIR}/windows/package.cmake
            DEPENDS tarvenix
            VERBATIM)
    endif()
endif()

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")

include(CPack)
