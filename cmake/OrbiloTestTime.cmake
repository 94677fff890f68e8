# Every test has a time limit, so that a hang fails fast with the test's name
# instead of stalling the run. A directory's tests that set none of their own
# get `seconds`; tests discovered from a test binary set theirs where they are
# discovered (gtest_discover_tests ... PROPERTIES TIMEOUT). The test
# tests_have_time_limits checks that none is left without one.
function(orbilo_limit_test_time seconds)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} TIMEOUT limit)
    if(NOT limit)
      set_tests_properties(${test} PROPERTIES TIMEOUT ${seconds})
    endif()
  endforeach()
endfunction()
