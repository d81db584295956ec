# Run by CPack after it staged the install and before it builds the .deb: a package of the
# games section keeps its programs in /usr/games, where Debian's PATH has them, while a plain
# `cmake --install` keeps bin/ so ~/.local/bin works.
file(GLOB staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/usr/bin"
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin")
foreach(bin IN LISTS staged)
  get_filename_component(usr "${bin}" DIRECTORY)
  file(RENAME "${bin}" "${usr}/games")
endforeach()
