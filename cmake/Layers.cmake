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

# omok_room_view(ROOM VAR): a folder that holds only the Qt host's room src/ui/ROOM, as
# "ui/ROOM/...", in VAR: what a library of that room shows of itself.
function(omok_room_view room var)
  set(view ${CMAKE_BINARY_DIR}/layers/ui_${room})
  file(MAKE_DIRECTORY ${view}/ui)
  if(NOT EXISTS ${view}/ui/${room})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/ui/${room} ${view}/ui/${room} SYMBOLIC)
  endif()
  set(${var} ${view} PARENT_SCOPE)
endfunction()

# omok_room(ROOM LOWER...): the library omok_ui_ROOM from the .cpp files of src/ui/ROOM, which sees
# the headers of the libraries it links (a layer's name, or a target's) and no other room's.
function(omok_room room)
  omok_room_view(${room} view)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/ui/${room}/*.cpp)
  add_library(omok_ui_${room} STATIC ${sources})
  target_include_directories(omok_ui_${room} PUBLIC ${view})
  set_target_properties(omok_ui_${room} PROPERTIES AUTOMOC ON)
  foreach(lower IN LISTS ARGN)
    if(NOT TARGET ${lower})
      set(lower omok_${lower})
    endif()
    target_link_libraries(omok_ui_${room} PUBLIC ${lower})
  endforeach()
endfunction()
