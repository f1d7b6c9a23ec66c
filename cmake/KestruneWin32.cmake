# KestruneWin32.cmake - what every program of the Windows build shares: its compile and link flags, and
# kes_win32_program, which makes each one a static exe that needs no DLL beside it.

# Every Windows header included lean and without the min/max macros, in every target alike.
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX)

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # The shipped exe stays small: optimise for size, drop every function and datum nothing
  # reaches, strip the symbols (bench.sh reports the size).
  add_compile_options(-ffunction-sections -fdata-sections $<$<CONFIG:Release>:${KES_SIZE_OPT}>)
  add_link_options(-Wl,--gc-sections $<$<CONFIG:Release>:-s>)
  # libstdc++'s default terminate handler prints the demangled exception type to stderr,
  # which a GUI program does not have, and drags in the demangler and printf's formatter
  # (about 60 KB). Plain abort is what it does after printing anyway.
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    add_link_options(-Wl,--defsym,__ZN9__gnu_cxx27__verbose_terminate_handlerEv=_abort)
  else()
    add_link_options(-Wl,--defsym,_ZN9__gnu_cxx27__verbose_terminate_handlerEv=abort)
  endif()
  # ld stamps the build time into the PE header; a release is rebuilt to the same bytes without it.
  add_link_options(-Wl,--no-insert-timestamp)
endif()

# kes_win32_program(NAME [WIN32] SOURCES file... [LIBS lib...]): an exe linked statically with LIBS
# (WIN32: a GUI program, no console).
function(kes_win32_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WIN32" "" "SOURCES;LIBS")
  set(kind)
  if(arg_WIN32)
    set(kind WIN32)
  endif()
  add_executable(${name} ${kind} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS})
  target_link_options(${name} PRIVATE -static -static-libgcc -static-libstdc++)
endfunction()
