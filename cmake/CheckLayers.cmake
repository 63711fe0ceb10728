# SPDX-License-Identifier: GPL-3.0-or-later
# Every arrow points down: a source file includes project headers only from its own layer
# and the layers below it. Everything above platform/ is toolkit-neutral: Qt headers only in
# the Qt implementation of the toolkit layer, its test driver and Qt-only tests and the Qt
# entry point; Windows headers only in the Win32 implementation, the Windows sides of the
# system seams and the file layer, the Win32 test driver and the Windows entry point.
# Run as a test: cmake -DSOURCE_DIR=<project root> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
#
# Each rule: a folder, then the folders its files may include from. A folder's rule covers
# its subfolders unless they have a rule of their own.
set(rules
    "platform/qt|platform/"
    "platform/win32|platform/"
    "platform|platform/"
    "flight|flight/ platform/"
    "plot|plot/ flight/ platform/"
    "solvers|solvers/ flight/ platform/"
    "app/settings|app/settings/ flight/ platform/"
    "app/logic|app/logic/ solvers/ plot/ flight/ platform/"
    "app/gui|app/gui/ app/logic/ app/settings/ solvers/ plot/ flight/ platform/"
    "app/entry|app/gui/ platform/"
    "tests/window|tests/window/ app/ solvers/ plot/ flight/ platform/"
)
# Files and folders (prefixes) that may include a toolkit's implementation headers or the
# toolkit's own system headers.
set(qtPlaces platform/qt/ app/entry/main_qt.cpp tests/window/qt/ tests/gui/ bench/)
set(win32Places platform/win32/ app/entry/main_win32.cpp tests/window/win32/
                platform/system/[a-z]*_windows.cpp platform/filelayer_windows.cpp
                tests/settings/savefaults_test.cpp tests/system/ tests/settings/windows)
# The toolkit-neutral folders beside the layers: their files must name no toolkit either.
set(neutralFolders tests/window tests/app tests/plot tests/solvers tests/flight
                   tests/numbertext)

# Windows' own headers, as MinGW-w64 and the SDK spell them.
set(windowsHeaders "^<(windows|win[a-z0-9]*|commctrl|commdlg|shellapi|shlobj|shellscalingapi|mmsystem|timeapi|synchapi|processthreadsapi|fileapi|handleapi|errhandlingapi|dwmapi|uxtheme|objbase|ole2|oleacc|tchar|io|direct|process)\\.h>$")

function(allowed_at file places result)
    set(ok FALSE)
    foreach(place IN LISTS places)
        if(place MATCHES "\\[")
            if(file MATCHES "^${place}")
                set(ok TRUE)
            endif()
        else()
            string(FIND "${file}" "${place}" at)
            if(at EQUAL 0)
                set(ok TRUE)
            endif()
        endif()
    endforeach()
    set(${result} ${ok} PARENT_SCOPE)
endfunction()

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
                # A toolkit's implementation is seen only by its own places.
                if(header MATCHES "^(platform|tests/window)/qt/")
                    allowed_at(${file} "${qtPlaces}" ok)
                elseif(header MATCHES "^(platform|tests/window)/win32/")
                    allowed_at(${file} "${win32Places}" ok)
                endif()
                if(NOT ok)
                    list(APPEND failures "${file}: ${header}")
                endif()
            elseif(line MATCHES "#[ \t]*include[ \t]*(<Q[A-Za-z]*>|<Qt[A-Za-z]*/[^>]*>)")
                allowed_at(${file} "${qtPlaces}" ok)
                if(NOT ok)
                    list(APPEND failures "${file}: ${CMAKE_MATCH_1}")
                endif()
            elseif(line MATCHES "#[ \t]*include[ \t]*(<[A-Za-z0-9_]+\\.h>)")
                set(included ${CMAKE_MATCH_1})
                string(TOLOWER "${included}" systemHeader)
                if(systemHeader MATCHES "${windowsHeaders}")
                    allowed_at(${file} "${win32Places}" ok)
                    if(NOT ok)
                        list(APPEND failures "${file}: ${included}")
                    endif()
                endif()
            endif()
        endforeach()
    endforeach()
endforeach()

# The test folders beside the layers name no toolkit: no Qt and no Windows header, no
# toolkit implementation.
foreach(folder IN LISTS neutralFolders)
    file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
         ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    foreach(file IN LISTS files)
        allowed_at(${file} "${qtPlaces};${win32Places}" exempt)
        if(exempt)
            continue()
        endif()
        file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        foreach(line IN LISTS includes)
            if(line MATCHES "#[ \t]*include[ \t]*(<Q[A-Za-z]*>|<Qt[A-Za-z]*/[^>]*>|\"(platform|tests/window)/(qt|win32)/[^\"]*\")")
                list(APPEND failures "${file}: ${CMAKE_MATCH_1}")
            elseif(line MATCHES "#[ \t]*include[ \t]*(<[A-Za-z0-9_]+\\.h>)")
                set(included ${CMAKE_MATCH_1})
                string(TOLOWER "${included}" systemHeader)
                if(systemHeader MATCHES "${windowsHeaders}")
                    list(APPEND failures "${file}: ${included}")
                endif()
            endif()
        endforeach()
    endforeach()
endforeach()
list(REMOVE_DUPLICATES failures)

if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
message(STATUS "Every include points down; no toolkit above the platform layer.")
