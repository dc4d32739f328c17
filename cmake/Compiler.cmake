# The language, the warnings and the code generation that every target shares.
set(CMAKE_CXX_STANDARD 23)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

find_program(CMAKE_CXX_COMPILER_LAUNCHER ccache)

add_compile_options(-Wall -Wextra -Wpedantic -Wconversion -Wnon-virtual-dtor -Werror)
# Records are built with designated initialisers that leave the defaults out.
add_compile_options(-Wno-missing-field-initializers)
# An index out of range or an unchecked `expected` stops the program, in every build.
add_compile_definitions(_GLIBCXX_ASSERTIONS)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 raises these falsely inside its own std::string and std::variant.
  add_compile_options(-Wno-restrict -Wno-maybe-uninitialized)
endif()

if(WIN32)
  set(WAYPOST_SYSTEM windows)
  add_compile_definitions(
    UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0A00 CURL_STATICLIB)
  add_link_options(-Wl,--gc-sections $<$<CONFIG:Release>:-s>)
  # MinGW's static libstdc++ 12 defines type_info::operator==, which C++23 makes inline as well.
  add_link_options(-Wl,--allow-multiple-definition)
  set(OPENSSL_USE_STATIC_LIBS ON)
else()
  set(WAYPOST_SYSTEM linux)
endif()

set(WAYPOST_SANITIZERS "" CACHE STRING "What to build with as -fsanitize=")
if(WAYPOST_SANITIZERS)
  add_compile_options(-fsanitize=${WAYPOST_SANITIZERS} -fno-sanitize-recover=all -g1)
  add_link_options(-fsanitize=${WAYPOST_SANITIZERS})
endif()

option(WAYPOST_FUZZERS "Build the libFuzzer targets (needs Clang)" OFF)
if(WAYPOST_FUZZERS)
  add_compile_options(-O1)
  add_custom_target(fuzzers)
endif()
