# KestruneWayland.cmake - the Wayland side of the Linux program: protocol code from wayland-scanner and
# the backend's own Wayland connection, linked into kes_linux beside the X11 one.
pkg_check_modules(WAYLAND REQUIRED IMPORTED_TARGET wayland-client xkbcommon)
# GNOME's settings (its custom shortcuts) through GIO's GSettings.
pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-2.0)
pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)
set(KES_PLASMA_PROTOCOLS_DIR /usr/share/plasma-wayland-protocols CACHE PATH "plasma-wayland-protocols' XML")
enable_language(C)

set(KES_WAYLAND_PROTOCOLS
  ${WAYLAND_PROTOCOLS_DIR}/stable/xdg-shell/xdg-shell.xml
  ${WAYLAND_PROTOCOLS_DIR}/unstable/idle-inhibit/idle-inhibit-unstable-v1.xml
  ${WAYLAND_PROTOCOLS_DIR}/staging/ext-idle-notify/ext-idle-notify-v1.xml
  ${KES_PLASMA_PROTOCOLS_DIR}/idle.xml
  ${KES_PLASMA_PROTOCOLS_DIR}/fake-input.xml
  ${CMAKE_SOURCE_DIR}/src/platform/linux/wayland/protocols/wlr-layer-shell-unstable-v1.xml
  ${CMAKE_SOURCE_DIR}/src/platform/linux/wayland/protocols/virtual-keyboard-unstable-v1.xml)

set(KES_WL_DIR ${CMAKE_CURRENT_BINARY_DIR}/wayland-protocols)
file(MAKE_DIRECTORY ${KES_WL_DIR})
# kes_wl_protocols(VAR XML...): the client header and code of each protocol; their files in VAR.
function(kes_wl_protocols var)
  set(out)
  foreach(xml ${ARGN})
    get_filename_component(name ${xml} NAME_WE)
    add_custom_command(
      OUTPUT ${KES_WL_DIR}/${name}-client.h ${KES_WL_DIR}/${name}.c
      COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${KES_WL_DIR}/${name}-client.h
      COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${KES_WL_DIR}/${name}.c
      DEPENDS ${xml} VERBATIM)
    list(APPEND out ${KES_WL_DIR}/${name}.c ${KES_WL_DIR}/${name}-client.h)
  endforeach()
  set(${var} ${out} PARENT_SCOPE)
endfunction()
kes_wl_protocols(KES_WL_SOURCES ${KES_WAYLAND_PROTOCOLS})
add_library(kes_wlproto STATIC ${KES_WL_SOURCES})
target_include_directories(kes_wlproto PUBLIC ${KES_WL_DIR})
target_link_libraries(kes_wlproto PUBLIC PkgConfig::WAYLAND)

file(GLOB KES_WAYLAND_SOURCES CONFIGURE_DEPENDS src/platform/linux/wayland/*.cpp src/platform/linux/wayland/*.h)
target_sources(kes_linux PRIVATE ${KES_WAYLAND_SOURCES})
target_link_libraries(kes_linux PUBLIC kes_wlproto PkgConfig::GIO)
