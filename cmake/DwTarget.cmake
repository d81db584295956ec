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

# A library made of every .cpp under the folder (new files need no CMake edit).
function(dw_library target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  if(NOT sources)  # a folder that holds only headers so far
    set(sources "${CMAKE_BINARY_DIR}/empty_${target}.cpp")
    file(WRITE "${sources}" "")
  endif()
  add_library(${target} STATIC ${sources})
  dw_include_root(${target} ${folder})
  dw_warnings(${target})
endfunction()
