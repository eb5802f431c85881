# Settings of the browser build (Emscripten), before any layer is made.
set(OMOK_GUI OFF CACHE BOOL "" FORCE)
# The runner reports script errors by exception, and the game keeps C++'s own error paths:
# both need exceptions caught, as on the desktop.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The pictures and music, drawn by a host build of assets/ (scripts/web.sh makes it).
set(OMOK_HOST_ASSETS "" CACHE PATH "The asset folder of a host build of assets/")
if(NOT OMOK_HOST_ASSETS)
  message(FATAL_ERROR "The browser build needs -DOMOK_HOST_ASSETS=FOLDER (scripts/web.sh sets it)")
endif()
set(OMOK_ASSET_DIR ${OMOK_HOST_ASSETS} CACHE INTERNAL "")
