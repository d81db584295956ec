# Run at build time (cmake -P): writes the source of the version line, with the commit when the
# sources are a git checkout, so --version names exactly what was built. The file is rewritten
# only when the line changes, so an unchanged tree rebuilds nothing.
execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
                RESULT_VARIABLE no_git)
set(line "dealwick ${VERSION}")
if(no_git EQUAL 0 AND commit)
  execute_process(COMMAND git -C "${SOURCE_DIR}" diff --quiet HEAD -- RESULT_VARIABLE dirty
                  ERROR_QUIET)
  if(NOT dirty EQUAL 0)
    string(APPEND commit "-dirty")
  endif()
  string(APPEND line " (commit ${commit})")
endif()
set(text "#include \"app/Version.h\"\n\nconst char* VersionLine() {\n    return \"${line}\";\n}\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
