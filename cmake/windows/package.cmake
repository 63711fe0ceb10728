# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Windows download from the Windows program: the installer
# tarvenix-<version>-setup.exe (NSIS) and the portable tarvenix-<version>-windows-x64.zip,
# both in OUTPUT_DIR and both from the same staged files. Run by the windows-package
# target (cmake/Packaging.cmake) with -D PROGRAM, VERSION, PUBLISHER, SOURCE_DIR,
# OUTPUT_DIR, MAKENSIS and STRIP (may be empty).
cmake_minimum_required(VERSION 3.25)

foreach(var PROGRAM VERSION PUBLISHER SOURCE_DIR OUTPUT_DIR MAKENSIS)
    if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
        message(FATAL_ERROR "package.cmake needs -D${var}=...")
    endif()
endforeach()
if(NOT EXISTS "${PROGRAM}")
    message(FATAL_ERROR "The Windows program ${PROGRAM} does not exist")
endif()

set(stage ${OUTPUT_DIR}/windows-package)
set(setupName tarvenix-${VERSION}-setup.exe)
set(zipName tarvenix-${VERSION}-windows-x64.zip)
# Only this version's download stays beside the build, so there is one of each to try.
file(GLOB oldDownloads ${OUTPUT_DIR}/tarvenix-*-setup.exe ${OUTPUT_DIR}/tarvenix-*-windows-x64.zip)
file(REMOVE_RECURSE ${stage} ${oldDownloads})
file(MAKE_DIRECTORY ${stage})

if(STRIP)
    execute_process(COMMAND ${STRIP} -o ${stage}/tarvenix.exe ${PROGRAM}
                    COMMAND_ERROR_IS_FATAL ANY)
else()
    file(COPY_FILE ${PROGRAM} ${stage}/tarvenix.exe)
endif()
file(COPY_FILE ${SOURCE_DIR}/app/desktop/tarvenix.ico ${stage}/tarvenix.ico)

# Texts as Windows editors and the installer's text pages read them: lines ended by CR LF,
# and a UTF-8 byte-order mark, without which both take the umlauts for the ANSI code page.
# With CONFIGURE, @VERSION@ in the text becomes the version.
function(windowsText source target)
    cmake_parse_arguments(PARSE_ARGV 2 arg CONFIGURE "" "")
    file(READ ${source} text)
    if(arg_CONFIGURE)
        string(CONFIGURE "${text}" text @ONLY)
    endif()
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    string(ASCII 239 187 191 bom)
    file(WRITE ${target} "${bom}${text}")
endfunction()
windowsText(${SOURCE_DIR}/LICENSE ${stage}/LICENSE.txt)
windowsText(${SOURCE_DIR}/cmake/windows/LIESMICH.txt ${stage}/LIESMICH.txt CONFIGURE)

# Windows wants four numbers in a version resource: 0.1 becomes 0.1.0.0.
string(REPLACE "." ";" versionParts "${VERSION}")
list(LENGTH versionParts versionCount)
while(versionCount LESS 4)
    list(APPEND versionParts 0)
    math(EXPR versionCount "${versionCount} + 1")
endwhile()
list(SUBLIST versionParts 0 4 versionParts)
list(JOIN versionParts "." versionQuad)

execute_process(COMMAND ${MAKENSIS} -V2 -WX
                        -DVERSION=${VERSION} -DVERSION_QUAD=${versionQuad}
                        -DPUBLISHER=${PUBLISHER} -DSTAGE=${stage}
                        -DOUTFILE=${OUTPUT_DIR}/${setupName}
                        ${SOURCE_DIR}/cmake/windows/installer.nsi
                COMMAND_ERROR_IS_FATAL ANY)

# The portable program: what runs without installing, the icon is in the installer only.
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${OUTPUT_DIR}/${zipName} --format=zip
                        tarvenix.exe LICENSE.txt LIESMICH.txt
                WORKING_DIRECTORY ${stage}
                COMMAND_ERROR_IS_FATAL ANY)

message(STATUS "Windows download: ${OUTPUT_DIR}/${setupName}")
message(STATUS "Windows download: ${OUTPUT_DIR}/${zipName}")
