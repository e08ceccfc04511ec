# The layering check must refuse a Qt include outside ui/ and accept one inside.
set(tree "${WORK}/layering-tree")
file(REMOVE_RECURSE "${tree}")
file(WRITE "${tree}/core/Fine.cpp" "#include <vector>\n")
file(WRITE "${tree}/core/ui/View.cpp" "#include <QWidget>\n")
file(WRITE "${tree}/app/main.cpp" "#include <QApplication>\n")

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -P ${CHECK}
                RESULT_VARIABLE clean_result OUTPUT_QUIET ERROR_QUIET)
if(NOT clean_result EQUAL 0)
  message(FATAL_ERROR "Qt inside ui/ and in app/main.cpp was refused")
endif()

foreach(include "#include <QString>" "  #  include \"QtCore/QString\"" "#include <QtWidgets/QLabel>")
  file(WRITE "${tree}/core/Bad.h" "${include}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -P ${CHECK}
                  RESULT_VARIABLE bad_result ERROR_VARIABLE bad_error OUTPUT_QUIET)
  if(bad_result EQUAL 0 OR NOT bad_error MATCHES "core/Bad.h")
    message(FATAL_ERROR "'${include}' outside ui/ was accepted")
  endif()
endforeach()
file(REMOVE_RECURSE "${tree}")
