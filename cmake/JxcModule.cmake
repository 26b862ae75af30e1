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
  if(JXC_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A batch includes each file into one unit, so GCC takes every file for a header
    # and warns of each class deriving from one in the file's anonymous namespace (a
    # test on its fixture): in a header that would be one type in many units, here the
    # file is still compiled once. Built file by file, the warning stays on.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  if(JXC_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Qt's headers are the bulk of every compile (two thirds of a window's compile is
# parsing them), so they are precompiled -- once for the whole build, not per target:
# every target reuses one of two shared headers, the Qt Core set (libraries that do
# not link the widgets) or the widgets set. A precompiled header is ~170 MB, so one per
# target cost more in disk and loading than it saved. The shared one stays valid across
# targets because they all compile with the same flags (jxc_warnings) and differ only
# in Qt's *_LIB definitions, which the precompiled headers do not read.
set(JXC_PCH_CORE <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QDate>
                 <QtCore/QDateTime> <QtCore/QHash> <QtCore/QList> <QtCore/QDir>
                 <QtCore/QFile> <QtCore/QFileInfo> <vector> <string> <memory> <functional>)
set(JXC_PCH_WIDGETS ${JXC_PCH_CORE}
    <QtWidgets/QWidget> <QtWidgets/QDialog> <QtWidgets/QLabel> <QtWidgets/QLineEdit>
    <QtWidgets/QComboBox> <QtWidgets/QPushButton> <QtWidgets/QTableView> <QtWidgets/QBoxLayout>)

function(jxc_pch_donor target qt)
  if(TARGET ${target})
    return()
  endif()
  set(src ${CMAKE_BINARY_DIR}/${target}.cpp)
  if(NOT EXISTS ${src})
    file(WRITE ${src} "// the shared precompiled header is built with this target\n")
  endif()
  add_library(${target} STATIC ${src})
  target_link_libraries(${target} PRIVATE ${qt})
  jxc_warnings(${target})
  target_precompile_headers(${target} PRIVATE ${ARGN})
endfunction()

function(jxc_pch target)
  cmake_parse_arguments(P "CORE" "" "" ${ARGN})
  if(P_CORE)
    jxc_pch_donor(jxc_pch_core Qt6::Core ${JXC_PCH_CORE})
    target_precompile_headers(${target} REUSE_FROM jxc_pch_core)
  else()
    jxc_pch_donor(jxc_pch_widgets Qt6::Widgets ${JXC_PCH_WIDGETS})
    target_precompile_headers(${target} REUSE_FROM jxc_pch_widgets)
  endif()
endfunction()
