# The Debian package's build: the compiler and linker flags dpkg-buildflags gives every Debian
# package, with all of Debian's hardening (PIE, stack protector, _FORTIFY_SOURCE, full RELRO with
# BIND_NOW). Other builds keep their own flags: the sanitizers and -O0 do not mix with them.
option(TARVELIN_DEBIAN "Build for the Debian package: Debian's hardening flags, launchers in games/"
       OFF)
if(TARVELIN_DEBIAN)
  find_program(TARVELIN_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  foreach(drapeaux CXXFLAGS CPPFLAGS LDFLAGS)
    # Run from the source tree: its -ffile-prefix-map then keeps build paths out of the binaries.
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${TARVELIN_DPKG_BUILDFLAGS} --get ${drapeaux}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE TARVELIN_DEB_${drapeaux} OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  string(APPEND CMAKE_CXX_FLAGS " ${TARVELIN_DEB_CXXFLAGS} ${TARVELIN_DEB_CPPFLAGS}")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " ${TARVELIN_DEB_LDFLAGS}")
  # PIE even where the compiler does not make it by default.
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  message(STATUS "Debian build flags: ${CMAKE_CXX_FLAGS} | ${CMAKE_EXE_LINKER_FLAGS}")
endif()
