# The effects' clips: each fx_NAME.mid of the asset folder rendered by the game's own synthesiser
# packed without loss into fx_NAME.fxc beside it, which the desktop game plays with no synthesiser.
function(omok_effect_clips)
  if(TARGET omok_effect_clips)
    return()
  endif()
  set(sound ${PROJECT_SOURCE_DIR}/src/ui/sound)
  add_executable(omok_fxclips ${PROJECT_SOURCE_DIR}/tools/fxclips/main.cpp ${sound}/EffectRender.cpp
    ${sound}/EffectMix.cpp ${sound}/EffectClipFile.cpp ${sound}/MusicSynth.cpp ${sound}/Soundfont.cpp
    ${sound}/SynthModule.cpp ${PROJECT_SOURCE_DIR}/src/host/WorkingFiles.cpp ${PROJECT_SOURCE_DIR}/src/host/Query.cpp)
  omok_room_view(sound sound_view)
  target_include_directories(omok_fxclips PRIVATE ${sound_view} ${CMAKE_BINARY_DIR}/layers/host)
  target_link_libraries(omok_fxclips PRIVATE Qt6::Core PkgConfig::FLUIDSYNTH)
  set_target_properties(omok_fxclips PROPERTIES OUTPUT_NAME omok-fxclips
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/musicgen)
  set(clips)
  foreach(midi IN LISTS OMOK_EFFECT_MIDIS)
    get_filename_component(name ${midi} NAME_WE)
    set(clip ${OMOK_ASSET_DIR}/${name}.fxc)
    add_custom_command(
      OUTPUT ${clip}
      COMMAND omok_fxclips ${midi} ${clip}
      DEPENDS omok_fxclips ${midi}
      COMMENT "Rendering ${name}.fxc"
      VERBATIM)
    list(APPEND clips ${clip})
  endforeach()
  add_custom_target(omok_effect_clips ALL DEPENDS ${clips})
  # The notes are written by a rule of the assets folder, which this one cannot see.
  add_dependencies(omok_effect_clips omok_assets)
endfunction()
