# Cross-building the Windows x86-64 executable on Linux with Debian's
# MinGW-w64 (the POSIX-threads flavour, which gives std::thread and
# std::mutex). Tools that run during the build come from a native build
# instead: see windows-dependencies.cmake.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VANTAROKS_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VANTAROKS_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VANTAROKS_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VANTAROKS_MINGW_TRIPLE}-windres)

# Libraries and headers only from the MinGW tree, never the build machine's;
# programs (npm, the build tools) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${VANTAROKS_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The executable is one file: the C++ runtime, libgcc and winpthread are
# linked in rather than shipped as DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
