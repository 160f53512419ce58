# The hardening Debian builds its packages with (dpkg-buildflags with hardening=+all): libc calls
# fortified, a strong stack protector, stack clash protection, format strings checked, control-flow
# protection where the target has it, position-independent executables, and relocations made
# read-only and bound at start. Each flag is used only where this compiler and linker take it.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)

function(tess_harden)
  # Each flag is tried with those taken before it: -Werror=format-security needs -Wformat.
  set(CMAKE_REQUIRED_FLAGS "")
  foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection -Wformat -Werror=format-security
               -fPIE)
    string(MAKE_C_IDENTIFIER "TESS_HARDEN${flag}" found)
    check_cxx_compiler_flag(${flag} ${found})
    if(${found})
      add_compile_options(${flag})
      string(APPEND CMAKE_REQUIRED_FLAGS " ${flag}")
    endif()
  endforeach()
  # Fortified calls need the optimiser (glibc warns without it). A toolchain that defines its own level
  # first would warn about the redefinition, so ours replaces it.
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE> $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)

  check_linker_flag(CXX -pie TESS_HARDEN_PIE)
  if(TESS_HARDEN_PIE)
    add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-pie>)
  endif()
  foreach(flag relro now)
    check_linker_flag(CXX LINKER:-z,${flag} TESS_HARDEN_Z_${flag})
    if(TESS_HARDEN_Z_${flag})
      add_link_options(LINKER:-z,${flag})
    endif()
  endforeach()
endfunction()
