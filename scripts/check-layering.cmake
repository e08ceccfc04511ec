# Fails when a file outside a ui/ folder (other than app/main.cpp) includes Qt,
# or when a project include goes against the folders' order below.
cmake_minimum_required(VERSION 3.25)

# The folders' order (core <- input, edit, preview <- shell <- app) as a table:
# each entry names a folder (or app/main.cpp), then the folders its files may
# include from; a ui/ folder adds the ui/ folders of those its domain folder
# may include. A path belongs to the longest entry it starts with. Files of no
# entry (tests/, bench/, fuzz/, data/, ...) are not held to the order, and no
# entry may include them. Only input/ and cli/ use the decoders directly; cli/
# draws text through edit/ui/'s text rendering, whose header holds no Qt.
set(layers
  "core/engine:  core/engine"
  "core:         core core/engine"
  "input/decode: input/decode core core/engine"
  "input:        input input/decode core core/engine"
  "edit:         edit core core/engine"
  "preview:      preview core core/engine"
  "shell:        shell input edit preview core core/engine"
  "app:          app shell input edit preview core core/engine"
  "cli:          cli app shell input input/decode edit edit/ui preview core core/engine"
  "core/ui:      core/ui core core/engine"
  "input/ui:     input/ui input input/decode core core/engine core/ui"
  "edit/ui:      edit/ui edit core core/engine core/ui"
  "preview/ui:   preview/ui preview core core/engine core/ui"
  "shell/ui:     shell/ui shell input edit preview core core/engine input/ui edit/ui preview/ui core/ui"
  "app/ui:       app/ui app shell input edit preview core core/engine shell/ui input/ui edit/ui preview/ui core/ui"
  "app/main.cpp: app/ui app shell input edit preview core core/engine shell/ui input/ui edit/ui preview/ui core/ui")
set(layer_names)
foreach(layer IN LISTS layers)
  string(REGEX MATCH "^([^:]+): *(.*)$" _ "${layer}")
  list(APPEND layer_names "${CMAKE_MATCH_1}")
  string(REGEX MATCHALL "[^ ]+" "may_include_${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
endforeach()
# Descending order puts each name before the names it starts with, so the first
# alternative that matches is the longest entry.
list(SORT layer_names ORDER DESCENDING)
list(JOIN layer_names "|" layer_regex)
string(REPLACE "." "\\." layer_regex "^(${layer_regex})(/|$)")

file(GLOB_RECURSE sources "${ROOT}/*.cpp" "${ROOT}/*.h")
set(qt_offenders)
set(order_offenders)
foreach(src IN LISTS sources)
  file(RELATIVE_PATH rel "${ROOT}" "${src}")
  if(rel MATCHES "^build[^/]*/" OR rel MATCHES "^\\.")
    continue()
  endif()
  set(check_qt ON)
  if(rel MATCHES "(^|/)ui/" OR rel STREQUAL "app/main.cpp")
    set(check_qt OFF)
  endif()
  set(layer "")
  if(rel MATCHES "${layer_regex}")
    set(layer "${CMAKE_MATCH_1}")
  elseif(NOT check_qt)
    continue()
  endif()

  file(STRINGS "${src}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  if(check_qt)
    set(qt_includes "${includes}")
    list(FILTER qt_includes INCLUDE REGEX "include[ \t]*[<\"](Q[A-Za-z]|Qt[A-Za-z]+/)")
    if(qt_includes)
      list(APPEND qt_offenders "${rel}")
    endif()
  endif()
  if(layer STREQUAL "")
    continue()
  endif()

  # A project include names its file from the top of the tree.
  list(FILTER includes INCLUDE REGEX "include[ \t]*\"[^\"/.][^\"/]*/")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "\"(([^\"/]+)/[^\"]*)\"" _ "${line}")
    set(included "${CMAKE_MATCH_1}")
    if(NOT IS_DIRECTORY "${ROOT}/${CMAKE_MATCH_2}")
      continue()
    endif()
    set(included_layer "")
    if(included MATCHES "${layer_regex}")
      set(included_layer "${CMAKE_MATCH_1}")
    endif()
    if(NOT included_layer IN_LIST "may_include_${layer}")
      list(JOIN "may_include_${layer}" ", " allowed)
      list(APPEND order_offenders "${rel}: \"${included}\" (${layer} may include only ${allowed})")
    endif()
  endforeach()
endforeach()

set(failures)
if(qt_offenders)
  list(JOIN qt_offenders "\n  " listed)
  list(APPEND failures "Qt is included outside a ui/ folder:\n  ${listed}")
endif()
if(order_offenders)
  list(JOIN order_offenders "\n  " listed)
  list(APPEND failures "Includes go against the folders' order in scripts/check-layering.cmake:\n  ${listed}")
endif()
if(failures)
  list(JOIN failures "\n" message)
  message(FATAL_ERROR "${message}")
endif()
