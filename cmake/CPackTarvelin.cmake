# Read by cpack for each package it makes, with that package's generator.
if(CPACK_GENERATOR STREQUAL "DEB")
  # Only a build for the package has Debian's layout and flags.
  if(NOT CPACK_TARVELIN_DEBIAN)
    message(FATAL_ERROR "The Debian package is built from a build folder configured with "
                        "-DTARVELIN_DEBIAN=ON: Debian's flags and layout (doc/build.md)")
  endif()
  # Here, not for every generator: the source tarball would put its tree under it.
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()
