# Cross-building for 64-bit Windows with Debian's MinGW-w64 compilers (POSIX threads, for
# std::thread and std::async). scripts/windows.sh passes KOBBEL_WINDOWS_PREFIX, the folder
# its cross-built libraries are installed into.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${KOBBEL_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static libraries bring their own dependencies only through pkg-config's --static.
set(PKG_CONFIG_ARGN --static)
if(KOBBEL_WINDOWS_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR}
    "${KOBBEL_WINDOWS_PREFIX}/lib/pkgconfig:/usr/x86_64-w64-mingw32/lib/pkgconfig")
endif()
