# jxc_module(<target> DIR <folder> DEPS <libs...> [CORE] [EXCLUDE <regex...>])
# A static library of every .cpp under the folder (recursively); headers are
# included from the project root, e.g. #include "platform/db/dataset.h".
# Globbing keeps the build files out of each other's way when folders grow side by side.
function(jxc_module target)
  cmake_parse_arguments(M "CORE" "DIR" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${M_DIR}/*.cpp ${M_DIR}/*.h)
  foreach(ex ${M_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "${ex}")
  endforeach()
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${M_DEPS})
  jxc_warnings(${target})
  if(M_CORE)
    jxc_pch(${target} CORE)
  else()
    jxc_pch(${target})
  endif()
endfunction()

function(jxc_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
endfunction()

# Qt's headers are the bulk of every compile: precompile them per target.
function(jxc_pch target)
  cmake_parse_arguments(P "CORE" "" "" ${ARGN})
  set(core <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QDate>
           <QtCore/QDateTime> <QtCore/QHash> <QtCore/QList> <QtCore/QDir>
           <QtCore/QFile> <QtCore/QFileInfo> <vector> <string> <memory> <functional>)
  if(P_CORE)
    target_precompile_headers(${target} PRIVATE ${core})
  else()
    target_precompile_headers(${target} PRIVATE ${core}
      <QtWidgets/QWidget> <QtWidgets/QDialog> <QtWidgets/QLabel> <QtWidgets/QLineEdit>
      <QtWidgets/QComboBox> <QtWidgets/QPushButton> <QtWidgets/QTableView> <QtWidgets/QBoxLayout>)
  endif()
endfunction()
