# Compiler settings that every target shares, and the functions that make targets from folders.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

add_compile_options(
  -Wall -Wextra -Werror
  -Wno-missing-field-initializers -Wno-missing-designated-field-initializers # Options name only what they set.
  -Wno-invalid-offsetof # Field tables; no class with a table has a virtual base.
  -ffunction-sections -fdata-sections
  # Messages and debug data name files from the checkout's root, whichever worktree compiled a cached object.
  -ffile-prefix-map=${PROJECT_SOURCE_DIR}/= -ffile-prefix-map=${PROJECT_BINARY_DIR}=build -fdebug-compilation-dir=.
  "SHELL:-Xclang -fno-pch-timestamp")
add_link_options(-fuse-ld=mold -Wl,--gc-sections)

# Paths are hashed relative to the checkout, so that all worktrees share one cache.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
      CCACHE_PCH_EXTSUM=1 CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()

# Nothing that ccache hashes may hold an absolute path. A precompiled header does, so a checksum file stands in for
# it (the headers inside it are hashed as dependencies); and CMake's own way of using one names another.
set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -include-pch -Xclang <PCH_FILE>)
function(tilehaven_precompile name)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${name}.cpp CONTENT "")
  add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/${name}.cpp)
  set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake)
  target_precompile_headers(${name} PRIVATE <${name}.h>)
  set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "")
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}.dir/cmake_pch.hxx.pch.sum CONTENT "${name}")
endfunction()

function(tilehaven_glob result)
  list(TRANSFORM ARGN PREPEND ${PROJECT_SOURCE_DIR}/)
  list(TRANSFORM ARGN APPEND /*.cpp)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARGN})
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(${result} ${sources} PARENT_SCOPE)
endfunction()

# tilehaven_library(name FOLDERS folder... [USES target...] [WRAPS target...])
# Every source file of the folders but main.cpp. What it WRAPS stays out of its headers.
function(tilehaven_library name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "PCH" "FOLDERS;USES;WRAPS")
  tilehaven_glob(sources ${ARG_FOLDERS})
  if(NOT ARG_PCH)
    set(ARG_PCH standard_pch)
  endif()
  add_library(${name} STATIC ${sources} ${PROJECT_BINARY_DIR}/${ARG_PCH}.cpp)
  set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
  target_link_libraries(${name} PUBLIC ${ARG_USES} PRIVATE ${ARG_WRAPS})
  target_precompile_headers(${name} REUSE_FROM ${ARG_PCH})
endfunction()

# tilehaven_program(name folder target...)
function(tilehaven_program name folder)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${folder}/main.cpp)
    add_executable(${name} ${PROJECT_SOURCE_DIR}/${folder}/main.cpp)
    target_link_libraries(${name} PRIVATE ${ARGN})
  endif()
endfunction()
