# Each top folder is one library. Its headers are reachable only through an include root that
# holds a link to that folder alone, so a header of a higher layer cannot be included by a
# lower one: the include fails to compile instead of hiding.
function(dw_include_root target folder)
  set(root "${CMAKE_BINARY_DIR}/include-roots/${folder}")
  file(MAKE_DIRECTORY "${root}")
  if(NOT EXISTS "${root}/${folder}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()

function(dw_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
                                           -Wno-missing-field-initializers)
  if(DW_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A library made of every .cpp under the folder (new files need no CMake edit). Files in a `web`
# folder are the browser build's adapters and build there alone; EXCLUDE names files (relative
# to the folder) that the browser build leaves out.
function(dw_library target folder)
  cmake_parse_arguments(arg "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  if(EMSCRIPTEN)
    foreach(file IN LISTS arg_EXCLUDE)
      list(REMOVE_ITEM sources "${CMAKE_SOURCE_DIR}/${folder}/${file}")
    endforeach()
  else()
    list(FILTER sources EXCLUDE REGEX "/web/[^/]*\\.cpp$")
  endif()
  if(NOT sources)  # a folder that holds only headers so far
    set(sources "${CMAKE_BINARY_DIR}/empty_${target}.cpp")
    file(WRITE "${sources}" "")
  endif()
  add_library(${target} STATIC ${sources})
  dw_include_root(${target} ${folder})
  dw_warnings(${target})
endfunction()
