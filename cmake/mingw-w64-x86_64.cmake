# SPDX-License-Identifier: GPL-3.0-or-later
# Cross build for 64-bit Windows with Debian's MinGW-w64, the variant with POSIX threads
# (std::thread and std::mutex need it; the win32 variant has neither). Test programs run
# under Wine through the emulator setting; make test-windows gives Wine a prefix of its own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TARVENIX_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TARVENIX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARVENIX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TARVENIX_MINGW_TRIPLE}-windres)

# Libraries and packages come from the MinGW sysroot (and any roots given on the command
# line, such as a Qt for Windows), never from the build machine; programs (moc, the
# emulator) from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${TARVENIX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ runtime and winpthreads linked in, so a program runs without DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(TARVENIX_WINE NAMES wine64 wine)
if(TARVENIX_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${TARVENIX_WINE})
endif()
