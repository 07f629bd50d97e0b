# Helpers shared by every folder: one library target per layer, one test executable per layer,
# one benchmark executable per bench folder.

set(BR_ASSETS_DIR "${CMAKE_SOURCE_DIR}/assets")
# "native" (SDL2, the desktop) or "web" (Emscripten, the browser): which of the native/ and web/
# subfolders of platform's folders a build takes.
if(EMSCRIPTEN)
  set(BR_BUILD_KIND web)
else()
  set(BR_BUILD_KIND native)
endif()

function(br_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # Coroutine frames and designated initialisers are fine; keep the noise down on clang 14.
    target_compile_options(${target} PRIVATE -Wno-unknown-warning-option)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # g++ 12 reports std::string copies it has inlined as out of bounds or overlapping (known false
    # positives of its -O2 string handling); clang and the sanitizers check the real thing.
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
  if(BR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(BR_FUZZ)
  # Coverage instrumentation for the libraries; the fuzz targets add the libFuzzer driver.
  # clang 14 cannot assemble some functions with both coverage and the function-type check
  # ("Cannot represent a difference across sections"), so that one check is left out here; the
  # sanitizer build keeps it.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(BR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# br_layer(<name> [EXCLUDE <subfolders>...] [DEPS <targets>...])
# Every .cpp below the calling folder belongs to the layer's library, except those under the
# EXCLUDE subfolders (layers of their own, such as helper/ui above animation). A folder without
# sources yet becomes an interface target so that the layering can be declared before the code
# exists.
# Precompiled headers: the standard headers every layer uses, and the heavy third-party ones, are
# parsed once per target instead of once per source file (CI builds the tree twice on two cores).
option(BR_PCH "Precompile common headers" ON)
set(BR_PCH_STD <algorithm> <cmath> <cstdint> <functional> <memory> <optional> <string> <string_view> <utility> <vector>)

# Drops from the list in <var> the files under <root>/<folder> for each folder given.
function(br_exclude_folders var root)
  set(kept ${${var}})
  foreach(folder ${ARGN})
    list(FILTER kept EXCLUDE REGEX "^${root}/${folder}/")
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()

# br_library(<name> SOURCES <files>... [DEPS <targets>...] [PCH <headers>... | PCH_FROM <target>]):
# one layer's library: static with its sources, an interface target without.
function(br_library name)
  cmake_parse_arguments(ARG "" "PCH_FROM" "SOURCES;DEPS;PCH" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    set(scope PUBLIC)
    br_defaults(${name})
    if(BR_PCH AND ARG_PCH_FROM)
      target_precompile_headers(${name} REUSE_FROM ${ARG_PCH_FROM})
    elseif(BR_PCH)
      target_precompile_headers(${name} PRIVATE ${ARG_PCH})
    endif()
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} ${scope} ${ARG_DEPS})
  target_compile_definitions(${name} ${scope} BR_ASSETS_DIR="${BR_ASSETS_DIR}")
endfunction()

function(br_layer name)
  cmake_parse_arguments(ARG "PCH_JSON" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  br_exclude_folders(sources ${CMAKE_CURRENT_SOURCE_DIR} ${ARG_EXCLUDE})
  set(pch ${BR_PCH_STD})
  if(ARG_PCH_JSON)
    list(APPEND pch <nlohmann/json.hpp>)
  endif()
  br_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS} PCH ${pch})
endfunction()

# br_tests(<layer> [FOLDER <folder>] [EXCLUDE <subfolders>...] [LIBS <targets>...]):
# tests/<folder>/*.cpp (the folder defaults to the layer's name) become <layer>_tests, linked against
# that layer (and LIBS, for test fixtures from other layers) only.
function(br_tests layer)
  cmake_parse_arguments(ARG "" "FOLDER" "EXCLUDE;LIBS" ${ARGN})
  if(NOT ARG_FOLDER)
    set(ARG_FOLDER ${layer})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_FOLDER}/*.cpp)
  br_exclude_folders(sources ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_FOLDER} ${ARG_EXCLUDE})
  # Tests of what only one kind of build has sit in native/ or web/ folders, as the code does.
  if(BR_BUILD_KIND STREQUAL "web")
    set(other_kind native)
  else()
    set(other_kind web)
  endif()
  string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" folder_pattern "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_FOLDER}")
  list(FILTER sources EXCLUDE REGEX "^${folder_pattern}/(.*/)?${other_kind}/")
  if(NOT sources)
    return()
  endif()
  add_executable(${layer}_tests ${sources})
  target_link_libraries(${layer}_tests PRIVATE ${layer} ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${layer}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  # Where the tests find their fixture files. __FILE__ is no guide: a compiler cache may give it
  # relative to the build folder, and tests run elsewhere.
  target_compile_definitions(${layer}_tests PRIVATE BR_TESTS_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${ARG_FOLDER}")
  br_defaults(${layer}_tests)
  if(BR_PCH)
    target_precompile_headers(${layer}_tests PRIVATE <gtest/gtest.h> <gmock/gmock.h> ${BR_PCH_STD})
  endif()
  if(EMSCRIPTEN)
    br_web_node(${layer}_tests)
  endif()
  gtest_discover_tests(${layer}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "BR_ASSETS=${BR_ASSETS_DIR}")
endfunction()

# br_bench(<folder> LIBS <targets>...): bench/<folder>/*.cpp become <folder>_bench.
function(br_bench folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${folder}_bench ${sources})
  target_link_libraries(${folder}_bench PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  br_defaults(${folder}_bench)
endfunction()

# br_platform(ORDER <line>... DEPS <targets>...): the engine layer's folder targets, one per line of
# ORDER ("folder" or "name folder folder..."), each built from its folders' .cpp files and linked
# against the line before it; the lowest links DEPS. `platform` is the umbrella that the layers
# above link: every folder target, and RegisterEngineComponents() generated from the folders'
# <Name>Registration.h files in the order given.
function(br_platform)
  cmake_parse_arguments(ARG "" "" "ORDER;DEPS" ${ARGN})
  set(below "")
  set(pch_from "")
  set(includes "")
  set(calls "")
  foreach(line ${ARG_ORDER})
    string(REPLACE " " ";" folders "${line}")
    list(GET folders 0 name)
    set(target platform_${name})
    set(sources "")
    foreach(folder ${folders})
      if(NOT IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
        message(FATAL_ERROR "platform/CMakeLists.txt lists ${folder}, which is not a folder of platform/")
      endif()
      # A folder's native/ or web/ subfolder holds what only that kind of build has (the SDL
      # window, or the browser's): each build takes the one of its kind.
      file(GLOB folder_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp
           ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/${BR_BUILD_KIND}/*.cpp)
      list(APPEND sources ${folder_sources})
      file(GLOB registrations CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*Registration.h)
      foreach(header ${registrations})
        get_filename_component(stem ${header} NAME_WE)
        string(REGEX REPLACE "Registration$" "" module ${stem})
        string(APPEND includes "#include \"platform/${folder}/${stem}.h\"\n")
        string(APPEND calls "    Register${module}Components();\n")
      endforeach()
    endforeach()
    if(below)
      set(deps ${below})
    else()
      set(deps ${ARG_DEPS})
    endif()
    br_library(${target} SOURCES ${sources} DEPS ${deps} PCH ${BR_PCH_STD} <nlohmann/json.hpp>
               PCH_FROM ${pch_from})
    if(sources AND NOT pch_from)
      set(pch_from ${target})
    endif()
    set(below ${target})
  endforeach()

  # A folder left out of the order would not be built at all: say so at configure time.
  set(listed "")
  foreach(line ${ARG_ORDER})
    string(REPLACE " " ";" folders "${line}")
    list(APPEND listed ${folders})
  endforeach()
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(entry ${entries})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${entry} AND NOT entry IN_LIST listed)
      message(FATAL_ERROR "platform/${entry} is not in BR_PLATFORM_ORDER (platform/CMakeLists.txt): "
                          "add its line at its place in the order")
    endif()
  endforeach()

  set(generated ${CMAKE_CURRENT_BINARY_DIR}/EngineRegistration.cpp)
  file(CONFIGURE OUTPUT ${generated} CONTENT
       "// Made by cmake/Layers.cmake from the folder order in platform/CMakeLists.txt.\n\
#include \"platform/EngineRegistration.h\"\n\n${includes}\nnamespace Engine {\n\n\
void RegisterEngineComponents() {\n${calls}}\n\n}  // namespace Engine\n")
  add_library(platform STATIC ${generated})
  target_link_libraries(platform PUBLIC ${below})
  br_defaults(platform)
endfunction()
