# The client's modules: one folder each under src/ and under tests/, in the
# order their libraries build on each other.
set(JH_MODULES ui core protocol launch social world combat character guild app)

# jh_module(NAME DEPS a b ...): one static library per src/ folder, built from
# every .cpp/.h in it (new files are picked up without editing CMake).
function(jh_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(jh_${name} STATIC ${_src})
  target_include_directories(jh_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(jh_${name} PRIVATE -Wall -Wextra)
  target_link_libraries(jh_${name} PUBLIC ${ARG_DEPS})
endfunction()

# jh_tests(NAME DEPS ...): tests/NAME/*_test.cpp into one gtest binary NAME_tests.
function(jh_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _src)
    return()
  endif()
  add_executable(${name}_tests ${_src})
  target_link_libraries(${name}_tests PRIVATE jh_testmain ${ARG_DEPS})
  target_compile_definitions(${name}_tests PRIVATE JH_SOURCE_DIR="${PROJECT_SOURCE_DIR}" JH_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;JH_SOURCE_DIR=${PROJECT_SOURCE_DIR}" TIMEOUT 120)
endfunction()
