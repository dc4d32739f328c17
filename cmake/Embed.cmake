# waypost_embed(TARGET FUNCTION NAME FILE [NAME FILE]...)
#
# Compiles files into TARGET, in the order given, and defines the function that lists them:
#
#     std::span<const qm::EmbeddedFile> FUNCTION();    // FUNCTION has a namespace: a::b
#
# The assembler includes the bytes, which takes a moment where an array literal would take minutes.
function(waypost_embed target function)
  string(MAKE_C_IDENTIFIER ${function} prefix)
  string(REGEX MATCH "^(.+)::([^:]+)$" qualified ${function})
  set(namespace ${CMAKE_MATCH_1})
  set(function_name ${CMAKE_MATCH_2})
  if(WIN32)
    set(enter_section ".section .rdata,\"dr\"")
    set(leave_section ".text")
  else()
    set(enter_section ".pushsection .rodata")
    set(leave_section ".popsection")
  endif()

  foreach(list files assembly declarations entries)
    set(${list} "")
  endforeach()
  while(ARGN)
    list(POP_FRONT ARGN name file)
    cmake_path(ABSOLUTE_PATH file)
    list(LENGTH files index)
    list(APPEND files ${file})
    set(label ${prefix}_${index})
    string(APPEND assembly "${label}: .incbin \"${file}\"\n${label}_end: .byte 0\n")
    string(APPEND declarations "extern \"C\" const char ${label}[], ${label}_end[];\n")
    string(APPEND entries "      {\"${name}\", {${label}, ${label}_end}},\n")
  endwhile()

  set(source ${CMAKE_CURRENT_BINARY_DIR}/${prefix}.cpp)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/embedded.cpp.in ${source} @ONLY)
  set_source_files_properties(${source} PROPERTIES OBJECT_DEPENDS "${files}")
  target_sources(${target} PRIVATE ${source})
endfunction()
