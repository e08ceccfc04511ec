# The shipped panel pictures are drawn at build time by tools/MakePanelPictures.cpp,
# whose rectangles are those of data/Panel.pnl and data/PanelWide.pnl.

add_executable(make_panel_pictures tools/MakePanelPictures.cpp)

set(DOTWRIGHT_PANEL_PICTURES "${DOTWRIGHT_DATA_DIR}/Panel.bmp" "${DOTWRIGHT_DATA_DIR}/PanelWide.bmp")
add_custom_command(OUTPUT ${DOTWRIGHT_PANEL_PICTURES}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${DOTWRIGHT_DATA_DIR}"
  COMMAND make_panel_pictures "${DOTWRIGHT_DATA_DIR}"
  DEPENDS make_panel_pictures
  COMMENT "Drawing the panel pictures"
  VERBATIM)
add_custom_target(dotwright_panel_pictures ALL DEPENDS ${DOTWRIGHT_PANEL_PICTURES})
add_dependencies(dotwright_data dotwright_panel_pictures)

install(FILES ${DOTWRIGHT_PANEL_PICTURES} DESTINATION share/dotwright)
