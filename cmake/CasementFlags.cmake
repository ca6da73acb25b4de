# Compiler settings shared by the library, its tests, the benchmark and the demo.

# Every executable links the C and C++ runtimes statically, so it runs without extra DLLs. The
# library's target passes the same options on to applications.
set(CASEMENT_STATIC_RUNTIME -static -static-libgcc -static-libstdc++)
if(MINGW)
  add_link_options(${CASEMENT_STATIC_RUNTIME})
endif()

# Warnings are errors for the project's own code (not for GoogleTest).
function(casement_project_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# The run-time checks MinGW offers: undefined behaviour traps, stack protector, fortified
# string functions, and DWARF 4 so Wine's backtraces show source lines.
function(casement_checked_flags target)
  target_compile_options(${target} PRIVATE
    -fsanitize=undefined -fsanitize-undefined-trap-on-error
    -fstack-protector-strong -D_FORTIFY_SOURCE=2 -O1 -gdwarf-4)
  target_link_options(${target} PRIVATE -fstack-protector-strong)
  target_link_libraries(${target} PRIVATE ssp)
endfunction()
