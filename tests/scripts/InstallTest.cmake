# Installs the build into a fresh prefix and checks it file by file as a
# desktop would find it: the programs, the menu entry, the icon, the file
# types, the metainfo and the manual pages, with the desktop's own
# validators. Run with -DBUILD=<build folder> -DAPP_ID=<AppStream id>
# -DVERSION=<the project's version> -DICON_SIZES=<sizes>.
cmake_minimum_required(VERSION 3.25)

set(prefix "${BUILD}/install-test")
file(REMOVE_RECURSE "${prefix}")
set(failures)

function(fail message)
  list(APPEND failures "${message}")
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

# Runs a command; fails with its output unless it ends with 0 and, when
# QUIET is given, prints nothing.
function(expect_success name)
  cmake_parse_arguments(run "QUIET" "" "COMMAND" ${ARGN})
  execute_process(COMMAND ${run_COMMAND} RESULT_VARIABLE result OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  if(NOT result EQUAL 0 OR (run_QUIET AND NOT out STREQUAL ""))
    fail("${name} ended with ${result}:\n${out}")
  endif()
  set(output "${out}" PARENT_SCOPE)
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

expect_success("cmake --install" COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${prefix}")
if(failures)
  message(FATAL_ERROR "${failures}")
endif()

# Every file where it belongs: these, and the shipped data in share/dotwright/.
set(expected
  bin/dotwright
  bin/dotwright-cli
  share/applications/dotwright.desktop
  share/icons/hicolor/scalable/apps/dotwright.svg
  share/man/man1/dotwright.1
  share/man/man1/dotwright-cli.1
  share/metainfo/${APP_ID}.metainfo.xml
  share/mime/packages/dotwright.xml)
foreach(size IN LISTS ICON_SIZES)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/dotwright.png)
endforeach()
file(GLOB_RECURSE installed RELATIVE "${prefix}" "${prefix}/*")
foreach(file IN LISTS installed)
  if(NOT file IN_LIST expected AND NOT file MATCHES "^share/dotwright/")
    fail("${file} was installed where no desktop looks for it")
  endif()
  if(file MATCHES "^share/dotwright/desktop/")
    fail("${file}: the desktop files belong in their own folders only")
  endif()
endforeach()
foreach(file IN LISTS expected ITEMS share/dotwright/dotwright.MSG share/dotwright/dotwright-en.MSG)
  if(NOT EXISTS "${prefix}/${file}")
    fail("${file} is missing")
  endif()
endforeach()

# The installed programs run and tell the compiled-in version.
foreach(program dotwright dotwright-cli)
  expect_success("${program} --version" COMMAND env -u DISPLAY -u WAYLAND_DISPLAY
                 "${prefix}/bin/${program}" --version)
  if(NOT output STREQUAL "${program} (Dotwright) ${VERSION}\n")
    fail("${program} --version printed '${output}'")
  endif()
endforeach()

# The menu entry.
set(entry "${prefix}/share/applications/dotwright.desktop")
expect_success("desktop-file-validate" QUIET COMMAND desktop-file-validate "${entry}")
file(STRINGS "${entry}" lines)
foreach(line "Exec=dotwright %F" "Icon=dotwright" "Type=Application" "Name=Dotwright")
  if(NOT line IN_LIST lines)
    fail("the desktop entry lacks the line '${line}'")
  endif()
endforeach()
list(FILTER lines INCLUDE REGEX "^MimeType=")
string(REGEX REPLACE "^MimeType=" "" types "${lines}")
foreach(type application/x-dotwright-animation application/x-dotwright-picture image/jpeg
             image/png image/bmp video/x-msvideo video/mp4)
  if(NOT type IN_LIST types)
    fail("the desktop entry does not open ${type}")
  endif()
endforeach()

# The metainfo, with the desktop entry it launches and the icon.
set(metainfo "${prefix}/share/metainfo/${APP_ID}.metainfo.xml")
expect_success("appstreamcli validate" COMMAND appstreamcli validate --no-net "${metainfo}")
expect_success("appstreamcli validate-tree" COMMAND appstreamcli validate-tree --no-net "${prefix}")
file(READ "${metainfo}" text)
foreach(part "<id>${APP_ID}</id>" "<launchable type=\"desktop-id\">dotwright.desktop</launchable>"
             "<binary>dotwright</binary>" "<mediatype>application/x-dotwright-animation</mediatype>"
             "<metadata_license>CC0-1.0</metadata_license>"
             "<project_license>GPL-3.0-or-later</project_license>")
  string(FIND "${text}" "${part}" at)
  if(at EQUAL -1)
    fail("the metainfo lacks ${part}")
  endif()
endforeach()
# The newest release, listed first, is the one installed.
if(NOT text MATCHES "<releases>[ \n]*<release version=\"([^\"]*)\"")
  fail("the metainfo lists no release")
elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  fail("the metainfo's newest release is ${CMAKE_MATCH_1}, the program's version ${VERSION}")
endif()

# The file types compile into a MIME database: .qma by its name, .qml device
# files by their first bytes and by no name at all.
set(mime "${prefix}/share/mime")
# Run as the database of a data folder on the search path, which it then
# does not remark on.
expect_success("update-mime-database" QUIET COMMAND env "XDG_DATA_DIRS=${prefix}/share"
               update-mime-database "${mime}")
file(READ "${mime}/globs2" globs)
if(NOT globs MATCHES "\n50:application/x-dotwright-animation:\\*\\.qma\n")
  fail("no glob *.qma for the animation type:\n${globs}")
endif()
if(globs MATCHES "dotwright-picture")
  fail("the picture type has a name pattern:\n${globs}")
endif()
file(READ "${mime}/magic" magic HEX)
# "[80:application/x-dotwright-picture]\n>0=" then the length 3 and "qm\t".
string(HEX "[80:application/x-dotwright-picture]\n>0=" rule)
string(FIND "${magic}" "${rule}0003716d09" at)
if(at EQUAL -1)
  fail("the picture type's magic is not \"qm\" and 9 at offset 0")
endif()

# The icons: PNGs of their size with an alpha channel, and an SVG.
foreach(size IN LISTS ICON_SIZES)
  set(icon "${prefix}/share/icons/hicolor/${size}x${size}/apps/dotwright.png")
  file(READ "${icon}" head LIMIT 26 HEX)
  math(EXPR side_hex "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(REGEX REPLACE "^0x" "" side_hex "${side_hex}")
  string(LENGTH "${side_hex}" digits)
  math(EXPR pad "8 - ${digits}")
  string(REPEAT "0" ${pad} zeros)
  set(side_hex "${zeros}${side_hex}")
  # Signature, IHDR, width, height, 8 bits, colour type 6 (RGBA).
  if(NOT head STREQUAL "89504e470d0a1a0a0000000d49484452${side_hex}${side_hex}0806")
    fail("${icon} is not a ${size} x ${size} RGBA PNG: ${head}")
  endif()
endforeach()
file(READ "${prefix}/share/icons/hicolor/scalable/apps/dotwright.svg" svg)
if(NOT svg MATCHES "^<\\?xml[^\n]*\n<svg xmlns=\"http://www.w3.org/2000/svg\"[^>]* viewBox=\"0 0 256 256\"" OR
   NOT svg MATCHES "</svg>\n$")
  fail("the SVG icon is no SVG document:\n${svg}")
endif()

# The manual pages hold every option the programs' help lists.
foreach(program dotwright dotwright-cli)
  execute_process(COMMAND "${prefix}/bin/${program}" --help OUTPUT_VARIABLE help)
  file(READ "${prefix}/share/man/man1/${program}.1" manual)
  if(NOT manual MATCHES "^[^\n]*\n\\.TH ")
    fail("${program}.1 is no manual page")
  endif()
  string(REGEX MATCHALL "\n  (--?[a-z-]+)" options "${help}")
  list(LENGTH options count)
  if(count LESS 2)
    fail("${program} --help lists no options")
  endif()
  foreach(option IN LISTS options)
    string(STRIP "${option}" option)
    # Manual pages write every hyphen as \-.
    string(REPLACE "-" "\\-" written "${option}")
    string(FIND "${manual}" "${written}" at)
    if(at EQUAL -1)
      fail("${program}.1 lacks the option ${option}")
    endif()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n" message)
  message(FATAL_ERROR "${message}")
endif()
file(REMOVE_RECURSE "${prefix}")
