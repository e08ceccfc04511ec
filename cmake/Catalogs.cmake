# The message catalogs are kept as UTF-8 text and shipped in Shift-JIS (CP932),
# the encoding the program reads: data/catalog/ja.ini becomes dotwright.MSG,
# the default, and en.ini becomes dotwright-en.MSG. iconv stops with an error
# on a character that CP932 cannot hold, and so does the build.

find_program(ICONV_PROGRAM iconv REQUIRED)

set(DOTWRIGHT_CATALOGS)
foreach(catalog IN ITEMS "ja.ini=dotwright.MSG" "en.ini=dotwright-en.MSG")
  string(REPLACE "=" ";" names "${catalog}")
  list(GET names 0 source_name)
  list(GET names 1 target_name)
  set(source "${CMAKE_SOURCE_DIR}/data/catalog/${source_name}")
  set(target "${DOTWRIGHT_DATA_DIR}/${target_name}")
  # Converted into a temporary file first, so that a failed run leaves no
  # half-written catalog that looks up to date.
  add_custom_command(OUTPUT "${target}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${DOTWRIGHT_DATA_DIR}"
    COMMAND ${ICONV_PROGRAM} -f UTF-8 -t CP932 -o "${target}.part" "${source}"
    COMMAND ${CMAKE_COMMAND} -E rename "${target}.part" "${target}"
    DEPENDS "${source}"
    COMMENT "Converting the catalog ${source_name} to Shift-JIS"
    VERBATIM)
  list(APPEND DOTWRIGHT_CATALOGS "${target}")
endforeach()

add_custom_target(dotwright_catalogs ALL DEPENDS ${DOTWRIGHT_CATALOGS})
add_dependencies(dotwright_data dotwright_catalogs)

install(FILES ${DOTWRIGHT_CATALOGS} DESTINATION ${CMAKE_INSTALL_DATADIR}/dotwright)
