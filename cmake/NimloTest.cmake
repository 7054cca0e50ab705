# Every test runs headless, with its own runtime, config, data and home folders
# inside the build tree, so that nothing a test writes reaches the real home,
# and in a Japanese locale whatever the machine's, since the program follows
# the system's language (the tests of the language choice set their own).
set(NIMLO_TEST_HOME "${CMAKE_BINARY_DIR}/test-home")
foreach(dir runtime config data home state)
  file(MAKE_DIRECTORY "${NIMLO_TEST_HOME}/${dir}")
endforeach()
# Qt warns about a runtime folder that others may read.
file(CHMOD "${NIMLO_TEST_HOME}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

set(NIMLO_TEST_ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen"
  "XDG_RUNTIME_DIR=${NIMLO_TEST_HOME}/runtime"
  "XDG_CONFIG_HOME=${NIMLO_TEST_HOME}/config"
  "XDG_DATA_HOME=${NIMLO_TEST_HOME}/data"
  "XDG_STATE_HOME=${NIMLO_TEST_HOME}/state"
  "HOME=${NIMLO_TEST_HOME}/home"
  "LANG=ja_JP.UTF-8"
  "LANGUAGE="
  "LC_ALL="
  "LC_MESSAGES="
  "ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1"
  "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")

# nimlo_add_qtest(<name> SOURCES <files...> LIBS <targets...>)
function(nimlo_add_qtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${NIMLO_TEST_ENVIRONMENT}" TIMEOUT 300)
endfunction()
