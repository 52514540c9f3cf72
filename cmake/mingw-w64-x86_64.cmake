# Windows x64 with Debian's mingw-w64 (the posix thread model, for std::thread and std::mutex).
# TALMO_WINDOWS_PREFIX: where the libraries built for it live (SDL2, libpng, zlib, GoogleTest).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(talmo_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${talmo_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${talmo_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${talmo_mingw}-windres)
set(CMAKE_AR ${talmo_mingw}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${talmo_mingw}-gcc-ranlib-posix CACHE FILEPATH "")

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TALMO_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${talmo_mingw} ${TALMO_WINDOWS_PREFIX})
set(CMAKE_PREFIX_PATH ${TALMO_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config sees the Windows libraries only, never the machine's own.
set(ENV{PKG_CONFIG_LIBDIR} "${TALMO_WINDOWS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
