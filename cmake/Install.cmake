# What `cmake --install` puts where a Linux desktop looks: the programs, the
# shipped data, the menu entry, the icon in the hicolor theme, the device
# files' types, the AppStream metainfo and a manual page for each program.

include(GNUInstallDirs)

# The AppStream component's id; the desktop entry keeps the program's name.
set(DOTWRIGHT_APP_ID "org.dotwright.Dotwright")
set(DOTWRIGHT_ICON_SIZES 48 128 256)

install(TARGETS dotwright dotwright-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/dotwright
        PATTERN desktop EXCLUDE)

set(desktop "${CMAKE_SOURCE_DIR}/data/desktop")
install(FILES ${desktop}/dotwright.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop}/dotwright-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME dotwright.xml)
configure_file(${desktop}/dotwright.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/desktop/${DOTWRIGHT_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${DOTWRIGHT_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon, drawn by our own generator at build time.
add_executable(dotwright_icon tools/icon/main.cpp tools/icon/IconDrawing.cpp)
target_include_directories(dotwright_icon PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(dotwright_icon PRIVATE PNG::PNG)
set(icon_folder "${CMAKE_BINARY_DIR}/icon")
set(icons "${icon_folder}/dotwright.svg")
foreach(size IN LISTS DOTWRIGHT_ICON_SIZES)
  list(APPEND icons "${icon_folder}/dotwright-${size}.png")
  install(FILES "${icon_folder}/dotwright-${size}.png"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME dotwright.png)
endforeach()
add_custom_command(OUTPUT ${icons}
  COMMAND dotwright_icon "${icon_folder}" ${DOTWRIGHT_ICON_SIZES}
  DEPENDS dotwright_icon
  COMMENT "Drawing the icon"
  VERBATIM)
add_custom_target(dotwright_icons ALL DEPENDS ${icons})
install(FILES "${icon_folder}/dotwright.svg"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The manual pages, made from each program's --help and --version.
find_program(HELP2MAN_PROGRAM help2man REQUIRED)
set(man_folder "${CMAKE_BINARY_DIR}/man")
set(manuals)
foreach(program IN ITEMS "dotwright=make animations for a dot-matrix panel"
                         "dotwright-cli=batch work on a dot-matrix panel's files")
  string(REGEX MATCH "^([^=]+)=(.*)$" _ "${program}")
  set(target "${CMAKE_MATCH_1}")
  set(manual "${man_folder}/${target}.1")
  add_custom_command(OUTPUT "${manual}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${man_folder}"
    COMMAND ${HELP2MAN_PROGRAM} --no-info --section=1 "--name=${CMAKE_MATCH_2}"
            "--output=${manual}.part" $<TARGET_FILE:${target}>
    COMMAND ${CMAKE_COMMAND} -E rename "${manual}.part" "${manual}"
    DEPENDS ${target}
    COMMENT "Writing the manual page of ${target}"
    VERBATIM)
  list(APPEND manuals "${manual}")
endforeach()
add_custom_target(dotwright_manuals ALL DEPENDS ${manuals})
install(FILES ${manuals} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
