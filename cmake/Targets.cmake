# The few kinds of target that the project has. Each takes the sources of the folder it is called in.

# piecemeal_add_folders(PARENT NAME...) adds those of the named folders that hold a CMakeLists.txt.
function(piecemeal_add_folders parent)
  file(GLOB lists CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${parent}
    ${parent}/*/CMakeLists.txt)
  foreach(name IN LISTS ARGN)
    if(${name}/CMakeLists.txt IN_LIST lists)
      add_subdirectory(${parent}/${name})
    endif()
  endforeach()
endfunction()

# Lists the files below the current folder that match the patterns, leaving out the sub-folders that
# have a CMakeLists.txt of their own.
function(piecemeal_glob result)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${ARGN})
  file(GLOB_RECURSE lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CMakeLists.txt)
  list(REMOVE_ITEM lists CMakeLists.txt)
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH folder)
    list(FILTER files EXCLUDE REGEX "^${folder}/")
  endforeach()
  set(${result} ${files} PARENT_SCOPE)
endfunction()

function(piecemeal_precompile name)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${name}.cpp CONTENT "")
  add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE Qt6::Gui fmt::fmt glm::glm)
  target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/precompiled.h ${ARGN})
endfunction()

piecemeal_precompile(precompiled)
if(PIECEMEAL_TESTS)
  piecemeal_precompile(precompiled_tests <gmock/gmock.h> <gtest/gtest.h>
    ${PROJECT_SOURCE_DIR}/tests/support/printers.h)
  target_link_libraries(precompiled_tests PRIVATE GTest::gmock)
endif()

function(piecemeal_configure name header)
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_include_directories(${name} SYSTEM PRIVATE
    $<TARGET_PROPERTY:Qt6::Gui,INTERFACE_INCLUDE_DIRECTORIES>)
  target_link_libraries(${name} PUBLIC Qt6::Core fmt::fmt)
  target_precompile_headers(${name} REUSE_FROM ${header})
endfunction()

# piecemeal_library(NAME [OPTIMISE] [SOURCES file...] [DEPENDS target...] [PRIVATE target...])
# A main.cpp is left for piecemeal_program. OPTIMISE is for number crunching that would make the
# tests crawl in an unoptimised build.
function(piecemeal_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg OPTIMISE "" "SOURCES;DEPENDS;PRIVATE")
  if(NOT arg_SOURCES)
    piecemeal_glob(arg_SOURCES *.cpp *.h)
    list(REMOVE_ITEM arg_SOURCES main.cpp)
  endif()
  add_library(${name} STATIC ${arg_SOURCES})
  if(arg_OPTIMISE AND PIECEMEAL_SANITIZE)
    if(NOT TARGET precompiled_optimised)
      piecemeal_precompile(precompiled_optimised)
      target_compile_options(precompiled_optimised PRIVATE -O1)
    endif()
    piecemeal_configure(${name} precompiled_optimised)
    target_compile_options(${name} PRIVATE -O1)
  else()
    piecemeal_configure(${name} precompiled)
  endif()
  target_link_libraries(${name} PUBLIC ${arg_DEPENDS} PRIVATE ${arg_PRIVATE})
endfunction()

# piecemeal_program(NAME SOURCES file... [DEPENDS target...])
function(piecemeal_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;DEPENDS")
  add_executable(${name} ${arg_SOURCES})
  piecemeal_configure(${name} precompiled)
  target_link_libraries(${name} PRIVATE ${arg_DEPENDS} sanitizer_options)
endfunction()

# piecemeal_tests(FOLDER [DISPLAY] [SERIAL] [TIMEOUT seconds] [DEPENDS target...]) makes FOLDER_tests.
# With DISPLAY each test runs on an X server of its own; with SERIAL no other test runs beside it.
function(piecemeal_tests folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "DISPLAY;SERIAL" TIMEOUT DEPENDS)
  set(name ${folder}_tests)
  set(properties RUN_SERIAL ${arg_SERIAL})
  if(arg_TIMEOUT)
    list(APPEND properties TIMEOUT ${arg_TIMEOUT})
  endif()
  piecemeal_glob(sources *.cpp *.h)
  add_executable(${name} ${sources})
  piecemeal_configure(${name} precompiled_tests)
  target_link_libraries(${name} PRIVATE ${arg_DEPENDS} test_main sanitizer_options)
  if(arg_DISPLAY)
    set_target_properties(${name} PROPERTIES
      CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/with-display)
  endif()
  gtest_discover_tests(${name} TEST_PREFIX ${folder}/ NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120 PROPERTIES ${properties})
endfunction()

add_library(sanitizer_options OBJECT ${PROJECT_SOURCE_DIR}/cmake/sanitizer_options.cpp)
