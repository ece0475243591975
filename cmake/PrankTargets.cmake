# Shared settings for the project's own targets: warnings, sanitizers, one library per folder.

set(PRANK_WARNINGS
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
  -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)

function(prank_apply_settings target)
  target_compile_options(${target} PRIVATE ${PRANK_WARNINGS})
  if(PRANK_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(PRANK_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow)
  endif()
  if(PRANK_FUZZ)
    # Coverage for libFuzzer everywhere; only the fuzz targets link libFuzzer itself. clang 14 cannot
    # emit the function-type checks of coroutine frames together with coverage ("cannot represent a
    # difference across sections"), so those checks are off.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow
                           -fno-sanitize=function -fno-sanitize-recover=undefined,float-cast-overflow
                           -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow)
  endif()
endfunction()

# prank_library(name folder [EXCLUDE files...] DEPS ...): every .cpp in the folder and its subfolders
# but the excluded ones (an entry ending in "/" excludes that subfolder); headers are included as
# "folder/File.h".
function(prank_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  foreach(excluded ${ARG_EXCLUDE})
    if(excluded MATCHES "/$")
      list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${folder}/${excluded}")
    else()
      list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/${folder}/${excluded})
    endif()
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    prank_apply_settings(${name})
  else()  # a subsystem with headers only, so far
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# prank_test_suite(name folder [SUPPORT target] LIBS ... [ENVIRONMENT_MODIFICATION VAR=op:value]): one
# GoogleTest program for the tests of a folder, on the app's shared test support unless another is
# named; the modification (ctest's ENVIRONMENT_MODIFICATION, one entry: gtest_discover_tests cannot
# pass a list in a property) applies to each of its tests.
function(prank_test_suite name folder)
  cmake_parse_arguments(ARG "" "SUPPORT;ENVIRONMENT_MODIFICATION" "LIBS" ${ARGN})
  if(NOT ARG_SUPPORT)
    set(ARG_SUPPORT prank_test_support)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${ARG_SUPPORT} GTest::gtest GTest::gmock GTest::gtest_main)
  prank_apply_settings(${name})
  set(properties ENVIRONMENT "PRANK_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(ARG_ENVIRONMENT_MODIFICATION)
    list(APPEND properties ENVIRONMENT_MODIFICATION "${ARG_ENVIRONMENT_MODIFICATION}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
