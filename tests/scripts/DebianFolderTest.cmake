# Checks the Debian package's folder against the project: the newest entry
# of debian/changelog is of the program's version, and every package the
# build depends on is one that scripts/packages.txt installs.
# Run with -DROOT=<source folder> -DVERSION=<the project's version>.
cmake_minimum_required(VERSION 3.25)

set(failures)

file(STRINGS "${ROOT}/debian/changelog" changelog LIMIT_COUNT 1)
if(NOT changelog MATCHES "^dotwright \\(([^)-]+)-[^)]+\\) ")
  list(APPEND failures "debian/changelog starts with no entry of dotwright: '${changelog}'")
elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  list(APPEND failures "debian/changelog is of version ${CMAKE_MATCH_1}, the program of ${VERSION}")
endif()

file(STRINGS "${ROOT}/scripts/packages.txt" lines)
set(listed)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(STRIP "${line}" line)
  if(line)
    list(APPEND listed "${line}")
  endif()
endforeach()

# The field with its continuation lines, up to the next field.
file(READ "${ROOT}/debian/control" control)
if(NOT control MATCHES "\nBuild-Depends:([^\n]*(\n[ \t][^\n]*)*)")
  list(APPEND failures "debian/control has no Build-Depends")
endif()
string(REGEX REPLACE "[\n,|]" ";" entries "${CMAKE_MATCH_1}")
foreach(entry IN LISTS entries)
  # A name without its version, architectures, profiles or :native.
  string(REGEX REPLACE "\\([^)]*\\)|\\[[^]]*\\]|<[^>]*>|:[a-z]+" "" name "${entry}")
  string(STRIP "${name}" name)
  # debhelper provides the compatibility level.
  string(REGEX REPLACE "^debhelper-compat$" "debhelper" name "${name}")
  if(name AND NOT name IN_LIST listed)
    list(APPEND failures "the package build needs ${name}, which scripts/packages.txt lacks")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n" message)
  message(FATAL_ERROR "${message}")
endif()
