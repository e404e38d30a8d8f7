# Cross build for 64-bit Windows with Debian's MinGW-w64 (POSIX threads, for std::thread).
# TARVELIN_WINDOWS_DEPS names the cache folder of tools/windows/toolchain.sh: SFML, FreeType, libpng
# and Google Test for Windows in its prefix/, their licences in licences/.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Try-compiles read this file again in a project of their own: hand them the folder too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TARVELIN_WINDOWS_DEPS)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${TARVELIN_WINDOWS_DEPS}/prefix)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# MinGW's zlib linked in, rather than its DLL.
set(ZLIB_USE_STATIC_LIBS ON)

# Everything linked in, down to libstdc++ and winpthread: the programs need no DLL of ours.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
