# The Google Test programs' cases, each known to ctest by its own name, so that `ctest -R` runs
# one and `ctest -j` spreads them; and the quick lane (tools/quick.sh), the cases labelled
# `quick` and the target `quick` that builds what they run.
include(GoogleTest)
add_custom_target(quick)

# tarvelin_gtest(<program> [QUICK <gtest filter>] [FILTER <gtest filter>] [LABELS <label>...]
#                [TIMEOUT <seconds>])
# QUICK: the cases the quick lane runs too, "*" for all of them, "-A.B:C.*" for all but some.
# FILTER: the cases there are, where some cannot run on this system (a program without QUICK,
# or any program of a cross build).
function(tarvelin_gtest programme)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "QUICK;FILTER;TIMEOUT" "LABELS")
  set(proprietes)
  if(arg_TIMEOUT)
    list(APPEND proprietes TIMEOUT ${arg_TIMEOUT})
  endif()
  if(CMAKE_CROSSCOMPILING)
    # Listing the cases would run the program under Wine while it builds: one entry a program.
    if(arg_FILTER)
      set(filtre --gtest_filter=${arg_FILTER})
    endif()
    add_test(NAME ${programme} COMMAND ${programme} ${filtre})
    if(arg_LABELS OR proprietes)
      set_tests_properties(${programme} PROPERTIES LABELS "${arg_LABELS}" ${proprietes})
    endif()
    return()
  endif()
  if(NOT arg_QUICK)
    _tarvelin_cas(${programme} "${arg_FILTER}" "${arg_LABELS}" "${proprietes}")
    return()
  endif()
  add_dependencies(quick ${programme})
  _tarvelin_cas(${programme} "${arg_QUICK}" "${arg_LABELS};quick" "${proprietes}")
  # The others, if any: a filter's complement.
  if(arg_QUICK MATCHES "^-(.+)$")
    _tarvelin_cas(${programme} "${CMAKE_MATCH_1}" "${arg_LABELS}" "${proprietes}")
  elseif(NOT arg_QUICK STREQUAL "*")
    _tarvelin_cas(${programme} "-${arg_QUICK}" "${arg_LABELS}" "${proprietes}")
  endif()
endfunction()

# The cases of `programme` that `filtre` selects, with `labels`. The labels are set by a file of
# our own that ctest reads after the list of cases: through gtest_discover_tests's properties a
# list of labels loses its separators.
function(_tarvelin_cas programme filtre labels proprietes)
  if(NOT filtre)
    set(filtre "*")
  endif()
  get_property(nombre TARGET ${programme} PROPERTY TARVELIN_LISTES)
  math(EXPR nombre "${nombre} + 0")
  set(liste ${programme}_${nombre}_TESTS)
  math(EXPR suivant "${nombre} + 1")
  set_property(TARGET ${programme} PROPERTY TARVELIN_LISTES ${suivant})
  gtest_discover_tests(${programme} TEST_FILTER "${filtre}" TEST_LIST ${liste}
                       DISCOVERY_TIMEOUT 60 PROPERTIES ${proprietes})
  if(labels)
    set(fichier ${CMAKE_CURRENT_BINARY_DIR}/${liste}_labels.cmake)
    file(WRITE ${fichier} "foreach(cas IN LISTS ${liste})\n"
                          "  set_tests_properties(\"\${cas}\" PROPERTIES LABELS \"${labels}\")\n"
                          "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${fichier})
  endif()
endfunction()
