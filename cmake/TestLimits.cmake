# omok_limit_untimed_tests(SECONDS): every test of the calling folder without a time limit of
# its own gets SECONDS, so that one that hangs fails instead of stalling the suite. Call it once
# the folder's tests are all added.
function(omok_limit_untimed_tests seconds)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} TIMEOUT limit)
    if(NOT limit)
      set_tests_properties(${test} PROPERTIES TIMEOUT ${seconds})
    endif()
  endforeach()
endfunction()
