# Run by CTest (see CMakeLists.txt here): labels the soak tests of tests/game.
foreach(test IN LISTS game_tests_TESTS)
  if(test MATCHES "^Soak\\.")
    set_tests_properties("${test}" PROPERTIES LABELS soak)
  endif()
endforeach()
