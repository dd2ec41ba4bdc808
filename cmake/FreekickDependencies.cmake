# Every library comes from Debian's packages (scripts/setup installs them).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Protobuf REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Boost 1.74 REQUIRED COMPONENTS system)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(pugixml REQUIRED)
find_package(msgpack-cxx QUIET)
find_package(CLI11 REQUIRED)
find_package(Bullet REQUIRED)
find_package(PNG REQUIRED)
find_package(Freetype REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
# The desktop window (freekick --window).
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# The window takes the X display's loss itself rather than let Xlib exit the process.
find_package(X11 REQUIRED)

# howardhinnant date: header-only calendar plus the compiled tz library.
find_path(DATE_INCLUDE_DIR date/tz.h REQUIRED)
find_library(DATE_TZ_LIBRARY NAMES date-tz REQUIRED)
add_library(freekick_date_tz INTERFACE)
target_include_directories(freekick_date_tz INTERFACE ${DATE_INCLUDE_DIR})
target_link_libraries(freekick_date_tz INTERFACE ${DATE_TZ_LIBRARY})
target_compile_definitions(freekick_date_tz INTERFACE USE_OS_TZDB=1)

add_library(freekick_bullet INTERFACE)
target_include_directories(freekick_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(freekick_bullet INTERFACE ${BULLET_LIBRARIES})

