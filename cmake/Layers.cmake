# Helpers shared by every folder: one library target per layer, one test executable per layer,
# one benchmark executable per bench folder.

set(BR_ASSETS_DIR "${CMAKE_SOURCE_DIR}/assets")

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
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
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

function(br_layer name)
  cmake_parse_arguments(ARG "PCH_JSON" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  br_exclude_folders(sources ${CMAKE_CURRENT_SOURCE_DIR} ${ARG_EXCLUDE})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_compile_definitions(${name} PUBLIC BR_ASSETS_DIR="${BR_ASSETS_DIR}")
    br_defaults(${name})
    if(BR_PCH)
      if(ARG_PCH_JSON)
        target_precompile_headers(${name} PRIVATE ${BR_PCH_STD} <nlohmann/json.hpp>)
      else()
        target_precompile_headers(${name} PRIVATE ${BR_PCH_STD})
      endif()
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    target_compile_definitions(${name} INTERFACE BR_ASSETS_DIR="${BR_ASSETS_DIR}")
  endif()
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
  if(NOT sources)
    return()
  endif()
  add_executable(${layer}_tests ${sources})
  target_link_libraries(${layer}_tests PRIVATE ${layer} ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${layer}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  br_defaults(${layer}_tests)
  if(BR_PCH)
    target_precompile_headers(${layer}_tests PRIVATE <gtest/gtest.h> <gmock/gmock.h> ${BR_PCH_STD})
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
