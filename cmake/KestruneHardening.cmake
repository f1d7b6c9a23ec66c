# KestruneHardening.cmake - the distribution's hardening flags for the native program, as Debian builds its
# packages (dpkg-buildflags with every hardening feature): fortified calls, stack protector, read-only
# relocations bound at start. The optimisation, debug information and path mapping stay the build's own.
find_program(KES_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT KES_DPKG_BUILDFLAGS)
  message(STATUS "dpkg-buildflags not found: kestrune is built without the distribution's hardening flags")
  return()
endif()
foreach(kind CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${KES_DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-O|^-g$|^-f(file|debug|macro)-prefix-map=")
  set(KES_DEB_${kind} ${flags})
endforeach()
message(STATUS "Hardening flags of dpkg-buildflags: ${KES_DEB_CPPFLAGS} ${KES_DEB_CXXFLAGS} ${KES_DEB_LDFLAGS}")
add_compile_options(${KES_DEB_CPPFLAGS}
  "$<$<COMPILE_LANGUAGE:C>:${KES_DEB_CFLAGS}>" "$<$<COMPILE_LANGUAGE:CXX>:${KES_DEB_CXXFLAGS}>")
add_link_options(${KES_DEB_LDFLAGS})
