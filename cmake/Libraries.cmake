# The system's libraries, grouped by what they are for. Only their link flags and include folders are taken: their
# other compiler flags would differ from those of the precompiled header.

find_package(PkgConfig REQUIRED)

function(tilehaven_system_libraries name)
  pkg_check_modules(${name} REQUIRED QUIET ${ARGN})
  add_library(lib::${name} INTERFACE IMPORTED)
  target_include_directories(lib::${name} INTERFACE ${${name}_INCLUDE_DIRS})
  target_link_libraries(lib::${name} INTERFACE ${${name}_LINK_LIBRARIES})
endfunction()

tilehaven_system_libraries(log spdlog fmt)
target_compile_definitions(lib::log INTERFACE SPDLOG_COMPILED_LIB SPDLOG_SHARED_LIB SPDLOG_FMT_EXTERNAL)
tilehaven_system_libraries(patterns re2)
tilehaven_system_libraries(network libcurl openssl)
tilehaven_system_libraries(storage sqlite3)
tilehaven_system_libraries(codec zlib libcrypto)
find_library(SIMDJSON simdjson REQUIRED)
target_link_libraries(lib::codec INTERFACE ${SIMDJSON})
tilehaven_system_libraries(media sdl2 SDL2_image glesv2 freetype2 openal sndfile)
tilehaven_system_libraries(content pugixml libzip zlib)
tilehaven_system_libraries(test gmock gtest)
tilehaven_system_libraries(benchmark benchmark)
