# SPDX-License-Identifier: GPL-3.0-or-later
# Every arrow points down: a source file includes project headers only from its own layer
# and the layers below it, and outside platform/qt/ and app/gui/ no Qt header at all.
# Run as a test: cmake -DSOURCE_DIR=<project root> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
#
# Each rule: a folder, then the folders its files may include from. A folder's rule covers
# its subfolders unless they have a rule of their own.
set(rules
    "platform/qt|platform/"
    "platform|platform/"
    "flight|flight/ platform/"
    "plot|plot/ flight/ platform/"
    "solvers|solvers/ flight/ platform/"
    "app/settings|app/settings/ flight/ platform/"
    "app/logic|app/logic/ solvers/ plot/ flight/ platform/"
    "app/gui|app/ solvers/ plot/ flight/ platform/"
)
# May include Qt headers.
set(qtFolders platform/qt app/gui)

set(failures "")
foreach(rule IN LISTS rules)
    string(REPLACE "|" ";" parts "${rule}")
    list(GET parts 0 folder)
    list(GET parts 1 allowed)
    string(REPLACE " " ";" allowed "${allowed}")
    file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
         ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    foreach(file IN LISTS files)
        # A subfolder with a rule of its own is checked by that rule.
        set(covered FALSE)
        foreach(other IN LISTS rules)
            string(REGEX REPLACE "\\|.*" "" otherFolder "${other}")
            if(NOT otherFolder STREQUAL folder AND file MATCHES "^${otherFolder}/"
               AND otherFolder MATCHES "^${folder}/")
                set(covered TRUE)
            endif()
        endforeach()
        if(covered)
            continue()
        endif()
        file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        foreach(line IN LISTS includes)
            if(line MATCHES "#[ \t]*include[ \t]*\"([a-z]+/[^\"]*)\"")
                set(header ${CMAKE_MATCH_1})
                set(ok FALSE)
                foreach(prefix IN LISTS allowed)
                    string(FIND "${header}" "${prefix}" at)
                    if(at EQUAL 0)
                        set(ok TRUE)
                    endif()
                endforeach()
                # platform/qt/ is the top of the platform layer: only it and the app use it.
                if(header MATCHES "^platform/qt/" AND NOT folder IN_LIST qtFolders)
                    set(ok FALSE)
                endif()
                if(NOT ok)
                    list(APPEND failures "${file}: ${header}")
                endif()
            elseif(line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*)>" AND NOT folder IN_LIST qtFolders)
                list(APPEND failures "${file}: <${CMAKE_MATCH_1}>")
            endif()
        endforeach()
    endforeach()
endforeach()

if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
message(STATUS "Every include points down.")
