# Every package has the same shape, so its CMakeLists.txt only says what it uses:
#
#   include/NAME/   what other packages may include
#   src/            its code; anything under a folder `windows` or `linux` is for that system alone
#   tests/          GoogleTest cases, run as NAME_tests; the same rule holds for system folders
#   fuzz/           one libFuzzer target a file, built as fuzz_FILE

# Sets `result` to the C++ sources under `folder` that belong to the system being built for.
function(waypost_sources result folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${folder}/*.cpp)
  if(WIN32)
    list(FILTER sources EXCLUDE REGEX "/(linux|gtk)/")
  else()
    list(FILTER sources EXCLUDE REGEX "/windows/")
  endif()
  set(${result} ${sources} PARENT_SCOPE)
endfunction()

# waypost_add_test_program(NAME PACKAGE source...)
#
# A GoogleTest program NAME_tests of the package's, which CTest runs as NAME, under Wine when the
# build is for Windows. A package has one; a test that must own the whole program gets another.
function(waypost_add_test_program name package)
  add_executable(${name}_tests ${ARGN})
  target_include_directories(${name}_tests PRIVATE src tests)
  target_link_libraries(${name}_tests PRIVATE ${package} test_support GTest::gmock_main)
  # Optimising the assertions would double the time they take to compile.
  target_compile_options(${name}_tests PRIVATE -O0)
  set_target_properties(${name}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  if(CMAKE_CROSSCOMPILING)
    set(emulator wine)
  endif()
  add_test(NAME ${name} COMMAND ${emulator} $<TARGET_FILE:${name}_tests> --gtest_brief=1)
endfunction()

# waypost_add_package(NAME [PUBLIC library...] [PRIVATE library...] [EXCLUDE regex])
#
# EXCLUDE names the files under src/ and tests/ that the package builds as targets of their own.
function(waypost_add_package name)
  cmake_parse_arguments(PARSE_ARGV 1 package "" "EXCLUDE" "PUBLIC;PRIVATE")
  waypost_sources(sources src)
  waypost_sources(tests tests)
  if(package_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX ${package_EXCLUDE})
    list(FILTER tests EXCLUDE REGEX ${package_EXCLUDE})
  endif()

  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC include PRIVATE src)
  target_link_libraries(${name} PUBLIC ${package_PUBLIC} PRIVATE ${package_PRIVATE})

  if(WAYPOST_TESTS AND tests)
    waypost_add_test_program(${name} ${name} ${tests})
  endif()

  if(WAYPOST_FUZZERS)
    waypost_sources(fuzzers fuzz)
    foreach(source IN LISTS fuzzers)
      cmake_path(GET source STEM stem)
      add_executable(fuzz_${stem} ${source})
      target_include_directories(fuzz_${stem} PRIVATE src)
      target_link_libraries(fuzz_${stem} PRIVATE ${name} -fsanitize=fuzzer)
      add_dependencies(fuzzers fuzz_${stem})
    endforeach()
  endif()
endfunction()
