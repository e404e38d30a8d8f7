# Read by cpack for each package it makes.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_TARVELIN_DEBIAN)
  message(FATAL_ERROR "The Debian package is built from a build folder configured with "
                      "-DTARVELIN_DEBIAN=ON: Debian's flags and layout (README, Install)")
endif()
