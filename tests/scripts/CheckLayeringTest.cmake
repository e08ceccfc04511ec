# The layering check must refuse a Qt include outside ui/ and accept one inside,
# and refuse every include against the folders' order while accepting the rest.
set(tree "${WORK}/layering-tree")
file(REMOVE_RECURSE "${tree}")
file(WRITE "${tree}/core/Fine.cpp" "#include <vector>\n")
file(WRITE "${tree}/core/ui/View.cpp" "#include <QWidget>\n")
file(WRITE "${tree}/app/main.cpp" "#include <QApplication>\n")

# Each edge: the including file, then the project header it includes.
set(allowed_edges
  "core/engine/Resize.cpp core/engine/Raster.h"
  "core/Levels.cpp core/engine/detail/Planes.h"
  "core/System.cpp <edit/OutputFrames.h>"
  "core/Same.cpp Levels.h"
  "input/decode/FfmpegLoader.cpp libavformat/avformat.h"
  "input/Picmcut.cpp input/decode/DecodeBlock.h"
  "input/ui/InputPage.cpp core/ui/LeadView.h"
  "input/ui/Browse.cpp input/decode/DecodeBlock.h"
  "edit/Undoctl.cpp core/PanelProfile.h"
  "shell/ui/Prompter.cpp input/ui/InputPage.h"
  "shell/ui/Boxes.cpp edit/ui/FrameStrip.h"
  "shell/Status.cpp input/Framectl.h"
  "cli/Probe.cpp input/decode/DecodeBlock.h"
  "cli/Pack.cpp app/Settings.h"
  "app/main.cpp app/ui/Picmunit1.h"
  "tests/app/ui/WindowTest.cpp input/decode/DecodeBlock.h"
  "bench/Engine.cpp app/ui/Picmunit1.h")
foreach(folder app shell input edit preview core core/engine
               app/ui shell/ui input/ui edit/ui preview/ui core/ui)
  list(APPEND allowed_edges "app/ui/Picmunit1.cpp ${folder}/Header.h")
endforeach()
# Each refused edge also names the entry whose rule it breaks.
set(refused_edges
  "input/Sibling.cpp edit/OutputFrames.h input"
  "edit/ui/Sibling.cpp preview/ui/PanelPage.h edit/ui"
  "core/Upward.cpp shell/Getmes.h core"
  "core/engine/Upward.cpp core/PanelProfile.h core/engine"
  "edit/UsesUi.cpp edit/ui/FrameStrip.h edit"
  "app/UsesUi.cpp app/ui/Picmunit1.h app"
  "core/ui/FrameStrip.cpp edit/Undoctl.h core/ui"
  "shell/ui/Sextdlgs.cpp input/decode/DecodeBlock.h shell/ui"
  "shell/Decodes.cpp input/decode/Bmp.h shell"
  "app/ui/Decodes.cpp input/decode/Bmp.h app/ui"
  "cli/UsesUi.cpp core/ui/LeadView.h cli"
  "preview/UsesTests.cpp tests/support/TempDir.h preview")

# Writes each edge's include into its file, quoted unless given in <>.
function(write_edges)
  foreach(edge IN LISTS ARGN)
    string(REPLACE " " ";" edge "${edge}")
    list(GET edge 0 file)
    list(GET edge 1 header)
    if(NOT header MATCHES "^<")
      set(header "\"${header}\"")
    endif()
    file(APPEND "${tree}/${file}" "#include ${header}\n")
  endforeach()
endfunction()

write_edges(${allowed_edges})
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -P ${CHECK}
                RESULT_VARIABLE clean_result ERROR_VARIABLE clean_error OUTPUT_QUIET)
if(NOT clean_result EQUAL 0)
  message(FATAL_ERROR "Qt inside ui/, in app/main.cpp or an allowed edge was refused:\n${clean_error}")
endif()

foreach(include "#include <QString>" "  #  include \"QtCore/QString\"" "#include <QtWidgets/QLabel>")
  file(WRITE "${tree}/core/Bad.h" "${include}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -P ${CHECK}
                  RESULT_VARIABLE bad_result ERROR_VARIABLE bad_error OUTPUT_QUIET)
  if(bad_result EQUAL 0 OR NOT bad_error MATCHES "core/Bad.h")
    message(FATAL_ERROR "'${include}' outside ui/ was accepted")
  endif()
endforeach()
file(REMOVE "${tree}/core/Bad.h")

# The error names each refused include with its file and the rule it breaks,
# and none of the allowed ones.
write_edges(${refused_edges})
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -P ${CHECK}
                RESULT_VARIABLE order_result ERROR_VARIABLE order_error OUTPUT_QUIET)
if(order_result EQUAL 0)
  message(FATAL_ERROR "Includes against the folders' order were accepted")
endif()
foreach(edge IN LISTS refused_edges)
  string(REPLACE " " ";" edge "${edge}")
  list(GET edge 0 file)
  list(GET edge 1 header)
  list(GET edge 2 rule)
  string(FIND "${order_error}" "${file}: \"${header}\" (${rule} may include only " at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file} including ${header} is not named in the error:\n${order_error}")
  endif()
endforeach()
foreach(edge IN LISTS allowed_edges)
  string(REPLACE " " ";" edge "${edge}")
  list(GET edge 0 file)
  list(GET edge 1 header)
  string(FIND "${order_error}" "${file}: \"${header}\"" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${file} including ${header} is named in the error:\n${order_error}")
  endif()
endforeach()
file(REMOVE_RECURSE "${tree}")
