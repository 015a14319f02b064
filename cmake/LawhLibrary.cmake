# lawh_layer(NAME DEPS...): a static library lawh_NAME from every .cpp under the folder.
# A folder with no sources yet is an interface library, so later layers can link it already.
function(lawh_layer name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/(tools|records)/")
  if(sources)
    add_library(lawh_${name} STATIC ${sources})
    target_include_directories(lawh_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(lawh_${name} PUBLIC ${ARGN})
  else()
    add_library(lawh_${name} INTERFACE)
    target_include_directories(lawh_${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(lawh_${name} INTERFACE ${ARGN})
  endif()
endfunction()

# lawh_test_suite(FOLDER DEPS...): one test program test_FOLDER from tests/FOLDER/**/*_test.cpp.
function(lawh_test_suite folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${folder} ${sources})
  target_link_libraries(test_${folder} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(test_${folder} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  # GoogleTest is parsed once per test program, not once per file: it keeps a 2-core build short.
  target_precompile_headers(test_${folder} PRIVATE <gtest/gtest.h>)
  target_compile_definitions(test_${folder} PRIVATE
    LAWH_SOURCE_DIR="${PROJECT_SOURCE_DIR}" LAWH_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(test_${folder} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()
