# Every script the scenario runner replays, with its whole trace compared. OMOK_SIM_RUN is the
# command that runs the runner: the native binary, or the WebAssembly one under Node;
# OMOK_SOAK_TIMEOUT the seconds a soak run may take.
set(here ${CMAKE_CURRENT_LIST_DIR})

# Each scenario script runs through omok-sim; a .expected file beside it is the whole trace.
file(GLOB OMOK_SCENARIOS CONFIGURE_DEPENDS ${here}/scenarios/*.sim)
foreach(script ${OMOK_SCENARIOS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME scenario.${name} COMMAND ${here}/run_scenario.sh ${OMOK_SIM_RUN} ${script})
endforeach()

# Long random runs of player events; under the sanitizer build they are the memory and
# undefined-behaviour soak.
foreach(seed 1 2 3 4)
  add_test(NAME soak.random_events_${seed} COMMAND ${here}/soak/random_events.sh ${OMOK_SIM_RUN} ${seed} 3000)
  set_tests_properties(soak.random_events_${seed} PROPERTIES TIMEOUT ${OMOK_SOAK_TIMEOUT})
  # Random variables set to random values, in range and out of it, between random waits.
  add_test(NAME soak.set_storm_${seed} COMMAND ${here}/soak/set_storm.sh ${OMOK_SIM_RUN} ${seed} 150)
  set_tests_properties(soak.set_storm_${seed} PROPERTIES TIMEOUT ${OMOK_SOAK_TIMEOUT})
endforeach()

# NAME EXIT: tests/sim/NAME.sim must exit with EXIT and print exactly tests/sim/NAME.expected.
set(OMOK_SIM_SCRIPTS
  parse_error 2
  failed_expect 1
  dialogs 0
  wrong_answer 2
  ignored 0
  unknown_control 2
  timers 0
  music 0
  board 0
  files 0
  quit 0
  quit_after_failure 1
  story_timer 0
  bytes 2
  play_clock 0
  desktop_close 0
)
while(OMOK_SIM_SCRIPTS)
  list(POP_FRONT OMOK_SIM_SCRIPTS name status)
  add_test(NAME sim.script.${name} COMMAND ${here}/sim/check.sh ${OMOK_SIM_RUN} ${here}/sim/${name}.sim ${status})
endwhile()
add_test(NAME sim.errors COMMAND ${here}/sim/errors.sh ${OMOK_SIM_RUN})
add_test(NAME sim.command_line COMMAND ${here}/sim/command_line.sh ${OMOK_SIM_RUN})
add_test(NAME sim.cut_line COMMAND ${here}/sim/cut_line.sh ${OMOK_SIM_RUN})
