# Each folder with something to show is one QML module, named after it: src/shell is Piecemeal.Shell.

set(PIECEMEAL_QML_DIR "${CMAKE_BINARY_DIR}/qml")
find_program(QMLLINT qmllint HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" NO_DEFAULT_PATH REQUIRED)

# Checks every module's layouts against the C++ classes that they bind to.
add_custom_target(qmllint)

# piecemeal_qml(NAME [MODULE...])
#
# Call after piecemeal_library(NAME …). The module holds the library's QML_ELEMENT classes and every .qml file in or
# under the folder. Sub-folders only sort the sources: at run time all files are in qrc:/Piecemeal/<Name>/.
# Name the modules, other than the shell's, whose classes this one's properties hand out.
function(piecemeal_qml name)
  set(target ${name})
  string(SUBSTRING ${name} 0 1 initial)
  string(SUBSTRING ${name} 1 -1 rest)
  string(TOUPPER ${initial} initial)
  set(module ${initial}${rest})
  set(output "${PIECEMEAL_QML_DIR}/Piecemeal/${module}")

  file(GLOB_RECURSE layouts CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" *.qml)
  set(copies)
  foreach(layout IN LISTS layouts)
    cmake_path(GET layout FILENAME file)
    set_source_files_properties(${layout} PROPERTIES QT_RESOURCE_ALIAS ${file})
    file(STRINGS ${layout} singleton REGEX "^pragma Singleton")
    if(singleton)
      set_source_files_properties(${layout} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
    endif()
    list(APPEND copies "${output}/${file}")
  endforeach()

  set(dependencies QtQuick ${ARGN})
  if(NOT name STREQUAL "shell")
    list(APPEND dependencies Piecemeal.Shell)
  endif()

  # Compiling the layouts ahead of time would cost a C++ file each; Qt caches them on first use instead.
  target_link_libraries(${target} PUBLIC Qt6::Qml PRIVATE Qt6::Quick)
  qt_add_qml_module(${target}
    URI Piecemeal.${module}
    VERSION 1.0
    RESOURCE_PREFIX /
    OUTPUT_DIRECTORY "${output}"
    QML_FILES ${layouts}
    DEPENDENCIES ${dependencies}
    NO_PLUGIN NO_CACHEGEN NO_LINT NO_IMPORT_SCAN)

  get_target_property(description ${target} INTERFACE_QT_META_TYPES_BUILD_FILE)
  add_custom_command(OUTPUT "${description}.gen" APPEND
    COMMAND sed -i -E -f "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/qml_types.sed" "${description}")

  # The generated registration names headers without their folders…
  file(GLOB_RECURSE headers *.h)
  list(TRANSFORM headers REPLACE "/[^/]*$" "")
  list(REMOVE_DUPLICATES headers)
  set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${target}_qmltyperegistrations.cpp"
    PROPERTIES INCLUDE_DIRECTORIES "${headers}")
  # …and nothing calls it, so the linker has to be told to keep it.
  set(registration qml_register_types_Piecemeal_${module})
  string(LENGTH ${registration} length)
  target_link_options(${target} INTERFACE "LINKER:--undefined=_Z${length}${registration}v")

  if(copies)
    add_custom_target(qmllint_${name}
      COMMAND "${QMLLINT}" -I "${PIECEMEAL_QML_DIR}" ${copies}
      WORKING_DIRECTORY "${output}"
      VERBATIM)
    add_dependencies(qmllint_${name} ${target})
    add_dependencies(qmllint qmllint_${name})
  endif()
endfunction()

# Builds our drawings (qrc:/art/) and the system's Bootstrap Icons (qrc:/icons/) into a target.
function(piecemeal_drawings target)
  find_path(BOOTSTRAP_ICONS_DIR puzzle-fill.svg PATHS /usr/share/bootstrap-icons/svg REQUIRED)
  file(GLOB icons "${BOOTSTRAP_ICONS_DIR}/*.svg")
  file(GLOB art CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/art/*.svg")
  qt_add_resources(${target} icons PREFIX /icons BASE "${BOOTSTRAP_ICONS_DIR}" FILES ${icons})
  qt_add_resources(${target} art PREFIX /art BASE "${PROJECT_SOURCE_DIR}/assets/art" FILES ${art})
endfunction()
