# The Debian packages that provide these libraries are listed in scripts/packages.txt.
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenGL REQUIRED)
find_package(Freetype REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl)
pkg_check_modules(WavPack REQUIRED IMPORTED_TARGET wavpack)
find_library(PNGLITE_LIBRARY pnglite REQUIRED)
