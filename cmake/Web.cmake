# The web build (Emscripten): the libraries scripts/web.sh built for WebAssembly into BR_WEB_PREFIX
# (GMP, Bullet, PCRE2, GoogleTest, and the headers of nlohmann/json and stb), Emscripten's own OpenAL
# and WebGL 2, and the flags every target of the build shares. It defines the same targets the
# native build finds, so the layers' CMake files are the same for both.

set(BR_WEB_PREFIX "" CACHE PATH "The libraries built for the web (scripts/web.sh sets it)")
if(NOT BR_WEB_PREFIX OR NOT EXISTS "${BR_WEB_PREFIX}/lib/pkgconfig")
  message(FATAL_ERROR "BR_WEB_PREFIX (\"${BR_WEB_PREFIX}\") holds no libraries built for the web: "
                      "build with scripts/web.sh, which makes them")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${BR_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${BR_WEB_PREFIX}")
# pkg-config answers from the prefix alone, never from the machine's own libraries.
set(ENV{PKG_CONFIG_LIBDIR} "${BR_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

find_package(PkgConfig REQUIRED)
pkg_check_modules(GMP REQUIRED IMPORTED_TARGET gmpxx gmp)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${BR_WEB_PREFIX}/include")
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_link_options(OpenAL::OpenAL INTERFACE -lopenal)
# Single-threaded: the standard library's locks are there and do nothing.
add_library(Threads::Threads INTERFACE IMPORTED)

# Exceptions as WebAssembly's own (the loaders throw on bad files; JavaScript-based exceptions would
# route every call that may throw through JavaScript and slow the frame down several times).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)
# <coroutine>, which Emscripten's libc++ 13 lacks.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/include")
# nlohmann/json and stb: header-only, copied into the prefix.
include_directories(SYSTEM "${BR_WEB_PREFIX}/include")

# br_web_node(<target>): a program (a test executable, the headless game) that runs under node, on
# the machine's own files (NODERAWFS) with the environment of the node process.
function(br_web_node target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1
                      "--pre-js=${CMAKE_SOURCE_DIR}/web/node-env.js")
endfunction()

# br_web_page(<target>): the game's page: <target>.html from web/shell.html with its .js, .wasm and
# .data, the last holding assets/ (without the scripts that make them) and the DejaVu faces the game
# uses (the default one and every "fonts/DejaVu..." that an asset names), taken from the system's
# fonts-dejavu-core and preloaded into the page's file system at /assets before main starts.
set(BR_WEB_FONTS_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Where the page's DejaVu faces come from")
function(br_web_page target)
  set(faces DejaVuSans)
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS "${BR_ASSETS_DIR}/*.json")
  foreach(asset ${asset_files})
    file(STRINGS "${asset}" lines REGEX "\"fonts/DejaVu[A-Za-z-]*\"")
    foreach(line ${lines})
      string(REGEX MATCHALL "fonts/DejaVu[A-Za-z-]*" names "${line}")
      foreach(name ${names})
        string(REPLACE "fonts/" "" face "${name}")
        list(APPEND faces ${face})
      endforeach()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES faces)
  set(preload "")
  foreach(face ${faces})
    if(NOT EXISTS "${BR_WEB_FONTS_DIR}/${face}.ttf")
      message(FATAL_ERROR "the page carries the font ${BR_WEB_FONTS_DIR}/${face}.ttf, which is not there "
                          "(fonts-dejavu-core)")
    endif()
    list(APPEND preload "SHELL:--preload-file ${BR_WEB_FONTS_DIR}/${face}.ttf@/assets/fonts/${face}.ttf")
  endforeach()
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lidbfs.js -sMINIFY_HTML=0
    "--shell-file=${CMAKE_SOURCE_DIR}/web/shell.html" "--pre-js=${CMAKE_SOURCE_DIR}/web/pre.js"
    "SHELL:--preload-file ${BR_ASSETS_DIR}@/assets" "SHELL:--exclude-file *.py" ${preload})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
               "${CMAKE_SOURCE_DIR}/web/shell.html" "${CMAKE_SOURCE_DIR}/web/pre.js")
endfunction()
