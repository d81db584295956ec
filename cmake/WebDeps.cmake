# The libraries of the browser build, under the names the native build finds them by, so every
# CMakeLists links the same targets. scripts/web-deps builds them into one prefix (DW_WEB_DEPS).
# Networking and video decoding are off in the browser: their targets are empty, and the engine
# compiles the null twins in place of the libcurl and FFmpeg adapters (engine/CMakeLists.txt).
set(DW_WEB_DEPS "" CACHE PATH "The prefix scripts/web-deps prints")
if(NOT DW_WEB_DEPS OR NOT EXISTS "${DW_WEB_DEPS}/.built")
  message(FATAL_ERROR "DW_WEB_DEPS must name the prefix scripts/web-deps built; "
                      "`./dealwick.sh web` sets it")
endif()
set(web_include "${DW_WEB_DEPS}/include")
set(web_lib "${DW_WEB_DEPS}/lib")

function(dw_web_library name)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBS;OPTIONS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs "")
  foreach(lib IN LISTS arg_LIBS)
    list(APPEND libs "${web_lib}/lib${lib}.a")
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${libs}"
    INTERFACE_COMPILE_OPTIONS "${arg_OPTIONS}"
    INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINES}")
endfunction()

dw_web_library(SDL2::SDL2 INCLUDES "${web_include}/SDL2" LIBS SDL2)
dw_web_library(glm::glm INCLUDES "${web_include}")
dw_web_library(fmt::fmt INCLUDES "${web_include}" LIBS fmt)
dw_web_library(nlohmann_json::nlohmann_json INCLUDES "${web_include}")
dw_web_library(CLI11::CLI11 INCLUDES "${web_include}")
dw_web_library(SQLite::SQLite3 INCLUDES "${web_include}" LIBS sqlite3)
dw_web_library(PkgConfig::NETTLE INCLUDES "${web_include}" LIBS nettle)
dw_web_library(PkgConfig::STB INCLUDES "${web_include}/stb" LIBS stb)
# WebGL 2 is GLES 3.0: the renderer's GL header comes from emscripten (cmake/web/include).
dw_web_library(PkgConfig::EPOXY)
dw_web_library(CURL::libcurl)
dw_web_library(PkgConfig::FFMPEG)
dw_web_library(Threads::Threads)
set(BULLET_INCLUDE_DIRS "${web_include}/bullet")
set(BULLET_LIBRARIES "${web_lib}/libBulletSoftBody.a" "${web_lib}/libBulletDynamics.a"
                     "${web_lib}/libBulletCollision.a" "${web_lib}/libLinearMath.a")

# Stand-ins the web toolchain needs (the GL header; <coroutine> and floating-point charconv over
# libc++ 13), seen by every target; clang knows no -Wshadow=local and warns of the experimental
# coroutine names.
include_directories(SYSTEM "${CMAKE_SOURCE_DIR}/cmake/web/include")
add_compile_options(-Wno-unknown-warning-option -Wno-deprecated-experimental-coroutine
                    "SHELL:-include dw_web_charconv.h")
