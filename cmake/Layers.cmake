# omok_layer(NAME [LOWER...] [PRIVATE HIDDEN...]): the library omok_NAME from the .cpp files under src/NAME.
# Its headers are reachable as "NAME/..." through a folder that holds only src/NAME, so a library
# sees the headers of the layers it links and no others. Layers after PRIVATE are linked but not
# shown to the library's own users (the flow creates every screen; its users see only the port).
function(omok_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "PRIVATE")
  set(view ${CMAKE_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${view})
  if(NOT EXISTS ${view}/${name})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${name} ${view}/${name} SYMBOLIC)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp)
  add_library(omok_${name} STATIC ${sources})
  target_include_directories(omok_${name} PUBLIC ${view})
  foreach(lower IN LISTS LAYER_UNPARSED_ARGUMENTS)
    target_link_libraries(omok_${name} PUBLIC omok_${lower})
  endforeach()
  foreach(hidden IN LISTS LAYER_PRIVATE)
    if(NOT TARGET ${hidden})
      set(hidden omok_${hidden})
    endif()
    target_link_libraries(omok_${name} PRIVATE ${hidden})
  endforeach()
endfunction()

# omok_screen(NAME LOWER...): a screen's layer. The flow, which creates every screen, links them
# all through OMOK_SCREEN_LAYERS, and so do the tests.
macro(omok_screen name)
  omok_layer(${name} ${ARGN})
  list(APPEND OMOK_SCREEN_LAYERS omok_${name})
endmacro()
