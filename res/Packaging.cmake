# What a distribution takes beside the programs: the manual pages
# compressed, the copyright file and the changelog in share/doc/lumarint,
# and the Debian package that cpack -G DEB makes of the installed files.

set(LUMARINT_MAINTAINER "Lumarint developers <developers@lumarint.org>")
set(lumarint_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/lumarint)

# gzip -9n: the best compression, no name or time in the header, so that
# every build gives the same bytes.
function(lumarint_gzip source target)
  add_custom_command(OUTPUT ${target}
    COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" gzip ${source} ${target}
    DEPENDS ${source}
    VERBATIM)
endfunction()

# res/PAGE.1, compressed, installed to man1.
function(lumarint_manual_page page)
  set(target ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/man)
  lumarint_gzip(${PROJECT_SOURCE_DIR}/res/${page}.1 ${target})
  add_custom_target(manual_page_${page} ALL DEPENDS ${target})
  install(FILES ${target} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 ${ARGN})
endfunction()

# The shells' completion of PROGRAM (the target of that name), written by
# the program itself from its option tables (PROGRAM --completion SHELL)
# into completion/ of the build folder, and installed where bash-completion
# and zsh look: for zsh, Debian's vendor-completions under /usr, zsh's own
# site-functions under any other prefix, chosen when installing, so that a
# package and a /usr/local install are each found.
function(lumarint_completion program)
  set(bash ${CMAKE_BINARY_DIR}/completion/bash/${program})
  set(zsh ${CMAKE_BINARY_DIR}/completion/zsh/_${program})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/completion/bash ${CMAKE_BINARY_DIR}/completion/zsh)
  add_custom_command(OUTPUT ${bash} ${zsh}
    COMMAND sh -c "\"$1\" --completion bash > \"$2\" && \"$1\" --completion zsh > \"$3\""
            completion $<TARGET_FILE:${program}> ${bash} ${zsh}
    DEPENDS ${program}
    COMMENT "Writing the shells' completion of ${program}"
    VERBATIM)
  add_custom_target(completion_${program} ALL DEPENDS ${bash} ${zsh})
  install(FILES ${bash} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions ${ARGN})
  install(CODE "
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
      set(zsh_dir vendor-completions)
    else()
      set(zsh_dir site-functions)
    endif()
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/zsh/\${zsh_dir}\"
         TYPE FILE FILES \"${zsh}\")" ${ARGN})
endfunction()

# A text as the continuation lines of a Debian copyright field: each line
# indented by a space, an empty line as " .".
function(lumarint_copyright_lines text out)
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(result "")
  foreach(line IN LISTS lines)
    if(line STREQUAL "")
      set(line ".")
    endif()
    string(APPEND result " ${line}\n")
  endforeach()
  string(REGEX REPLACE "\n$" "" result "${result}")
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# The copyright file: the project's licence (LICENSE) and the notice that
# goes with the Hershey data (tools/HersheyNotice.txt), each taken from its
# one source.
set(license_file ${PROJECT_SOURCE_DIR}/LICENSE)
set(notice_file ${PROJECT_SOURCE_DIR}/tools/HersheyNotice.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${license_file} ${notice_file})
file(READ ${license_file} license)
string(FIND "${license}" "Permission is hereby granted" start)
string(SUBSTRING "${license}" ${start} -1 license)
lumarint_copyright_lines("${license}" LUMARINT_EXPAT_TEXT)
file(READ ${notice_file} notice)
string(FIND "${notice}" "This distribution of the Hershey Fonts" start)
string(SUBSTRING "${notice}" ${start} -1 notice)
lumarint_copyright_lines("${notice}" LUMARINT_HERSHEY_NOTICE)
configure_file(${PROJECT_SOURCE_DIR}/res/copyright.in ${CMAKE_BINARY_DIR}/package/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/package/copyright DESTINATION ${lumarint_doc_dir})

set(changelog ${CMAKE_BINARY_DIR}/package/changelog.gz)
lumarint_gzip(${PROJECT_SOURCE_DIR}/res/changelog ${changelog})
add_custom_target(package_changelog ALL DEPENDS ${changelog})
install(FILES ${changelog} DESTINATION ${lumarint_doc_dir})

# The Debian package: cpack -G DEB in the build folder. Its dependencies
# are read from the libraries the programs link (dpkg-shlibdeps), so they
# follow the build machine's; libpng and zlib, which lumarint-fonts loads
# only when it writes a PNG or a PDF, are named here as their shlibs files
# on Debian 12 give them.
set(CPACK_PACKAGE_NAME lumarint)
set(CPACK_PACKAGE_VENDOR Lumarint)
set(CPACK_PACKAGE_CONTACT "${LUMARINT_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text in stroke fonts for plotters, engravers and the screen")
set(CPACK_PACKAGE_DESCRIPTION [=[Lumarint draws text in vector stroke fonts, in which every glyph is a list
of pen positions joined by straight lines, as in the public-domain Hershey
collection; twelve of its fonts come with the package.
.
The command-line tool lumarint-fonts draws any text, at any size and angle,
and catalogue sheets of a font's 256 codes as SVG, PDF and PNG, or as HP-GL
and G-code for pen plotters, engravers and CNC machines, with the strokes
ordered for a short pen-up travel. It also converts Hershey .jhf files and
writes the font caches.
.
The desktop program shows the fonts' demonstration picture, a text drawn
sixteen times from a common centre like the spokes of a wheel, which it
scrolls, prints and previews.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LUMARINT_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Opened at run time, not linked, so named here: libpng and zlib for PNG and
# PDF, libxcb-xkb for the lock keys on X11, fontconfig read early at start.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libpng16-16 (>= 1.6.2-1), zlib1g (>= 1:1.2.3.3.dfsg-1), libxcb-xkb1 (>= 1.15), libfontconfig1 (>= 2.13)")
# The native Wayland platform: a plugin that Qt loads, not a linked library.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
include(CPack)
