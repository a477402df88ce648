set(PLUGIN_FOLDER ${PROJECT_BINARY_DIR}/plugins)
file(GLOB framework_resources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/framework/*/*.rc ${PROJECT_SOURCE_DIR}/framework/*/resource.h)

# compile_resources(<object> <script> [<windres option>...])
function(compile_resources object script)
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS *.rc resource.h *.bmp)
  foreach(folder IN LISTS shared_resource_folders)
    file(GLOB shared CONFIGURE_DEPENDS ${folder}/*.rc ${folder}/*.h)
    list(APPEND inputs ${shared})
  endforeach()
  add_custom_command(OUTPUT ${object}
    COMMAND ${CMAKE_RC_COMPILER} --codepage=65001 -O coff ${ARGN}
            -I ${CMAKE_CURRENT_SOURCE_DIR} -I ${PROJECT_SOURCE_DIR}/framework ${script} ${object}
    DEPENDS ${script} ${inputs} ${framework_resources}
    VERBATIM)
endfunction()

# add_plugin(<Name> VERSION <major.minor> DESCRIPTION <text> [SHARES <static library>])
#
# Makes <Name>.dll from the folder's sources and <Name>.rc, and its French satellite <Name>FRA.dll.
# Everything but exports.cpp is also the library <Name>Code, through which tests reach pure calculations.
# A shared library made in plugins/<library>/ may hold resource scripts too, which <Name>.rc can include.
function(add_plugin name)
  cmake_parse_arguments(PARSE_ARGV 1 PLUGIN "" "VERSION;DESCRIPTION;SHARES" "")
  set_property(GLOBAL APPEND PROPERTY PLUGINS ${name})

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
  list(FILTER sources EXCLUDE REGEX "/exports\\.cpp$")
  if(sources)
    add_library(${name}Code STATIC ${sources})
    target_compile_options(${name}Code PRIVATE ${PRODUCT_OPTIONS})
    set(scope PUBLIC)
  else()
    add_library(${name}Code INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name}Code ${scope} .)
  target_link_libraries(${name}Code ${scope} framework ${PLUGIN_SHARES})

  string(REPLACE "." "," PLUGIN_VERSION_NUMBERS ${PLUGIN_VERSION})
  set(script ${CMAKE_CURRENT_BINARY_DIR}/resources.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/resources.rc.in ${script} @ONLY)
  set(shared_resource_folders)
  set(shared_includes)
  if(PLUGIN_SHARES AND IS_DIRECTORY ${PROJECT_SOURCE_DIR}/plugins/${PLUGIN_SHARES})
    set(shared_resource_folders ${PROJECT_SOURCE_DIR}/plugins/${PLUGIN_SHARES})
    set(shared_includes -I ${shared_resource_folders})
  endif()
  compile_resources(english.o ${script} ${shared_includes})
  compile_resources(french.o ${script} -DFRENCH ${shared_includes})

  add_library(${name} MODULE exports.cpp english.o)
  target_compile_options(${name} PRIVATE ${PRODUCT_OPTIONS})
  target_link_libraries(${name} PRIVATE ${name}Code)

  add_library(${name}FRA MODULE french.o)
  target_link_options(${name}FRA PRIVATE -nostdlib LINKER:-e,0)
  add_dependencies(${name} ${name}FRA)

  set_target_properties(${name} ${name}FRA PROPERTIES
    PREFIX "" LINKER_LANGUAGE CXX LIBRARY_OUTPUT_DIRECTORY ${PLUGIN_FOLDER})
endfunction()
