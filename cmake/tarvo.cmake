# One module per folder: every .cpp that is not a test, benchmark or fuzz target
# goes into the module's library; every *_test.cpp becomes its own test program,
# every *_bench.cpp a program of the `bench` target, every *_fuzz.cpp a libFuzzer
# target when TARVO_FUZZ is on.
function(tarvo_module name)
  cmake_parse_arguments(M "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "_(test|bench|fuzz)\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()

  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(test ${tests})
    get_filename_component(stem ${test} NAME_WE)
    set(exe ${name}_${stem})
    add_executable(${exe} ${test})
    target_link_libraries(${exe} PRIVATE ${name} ${M_TEST_DEPS} GTest::gtest GTest::gtest_main)
    # Tests that need files of the tree or the build find them through these.
    target_compile_definitions(${exe} PRIVATE
      TARVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TARVO_BINARY_DIR="${PROJECT_BINARY_DIR}")
    gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endforeach()

  file(GLOB benches CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_bench.cpp)
  foreach(bench ${benches})
    get_filename_component(stem ${bench} NAME_WE)
    add_executable(${name}_${stem} EXCLUDE_FROM_ALL ${bench})
    target_link_libraries(${name}_${stem} PRIVATE ${name} ${M_TEST_DEPS})
    add_dependencies(bench ${name}_${stem})
  endforeach()

  if(TARVO_FUZZ)
    file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_fuzz.cpp)
    foreach(fuzz ${fuzzers})
      get_filename_component(stem ${fuzz} NAME_WE)
      add_executable(${name}_${stem} ${fuzz})
      target_compile_options(${name}_${stem} PRIVATE -fsanitize=fuzzer,address,undefined)
      target_link_options(${name}_${stem} PRIVATE -fsanitize=fuzzer,address,undefined)
      target_link_libraries(${name}_${stem} PRIVATE ${name})
      add_dependencies(fuzzers ${name}_${stem})
    endforeach()
  endif()
endfunction()

# A program in apps/NAME: all .cpp of the folder, linked with the given modules.
function(tarvo_app name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "_(test|bench|fuzz)\\.cpp$")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
endfunction()
