# SPDX-License-Identifier: MIT
# One floor of the build (see the top CMakeLists.txt): a file that includes
# from the floor's own folders compiles with the floor's include path and
# flags, and a file that includes from a folder above it does not, because the
# header is not found. Both files are compiled exactly as the build would
# compile them (their commands come from compile_commands.json), for syntax
# only.
#
# cmake -DCOMPILE_COMMANDS=<file> -DALLOWED=<source> -DFORBIDDEN=<source>
#       -DHEADER=<the forbidden header> -P check-floor.cmake
foreach(var COMPILE_COMMANDS ALLOWED FORBIDDEN HEADER)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not given")
    endif()
endforeach()
file(READ "${COMPILE_COMMANDS}" json)
string(JSON count LENGTH "${json}")
math(EXPR last "${count} - 1")

# Compiles `source` as the build does; sets <prefix>_rc and <prefix>_out.
function(compile source prefix)
    foreach(i RANGE ${last})
        string(JSON file GET "${json}" ${i} file)
        if(file STREQUAL source)
            string(JSON command GET "${json}" ${i} command)
            string(JSON dir GET "${json}" ${i} directory)
            separate_arguments(args UNIX_COMMAND "${command}")
            execute_process(COMMAND ${args} -fsyntax-only
                            WORKING_DIRECTORY "${dir}"
                            RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
            set(${prefix}_rc "${rc}" PARENT_SCOPE)
            set(${prefix}_out "${out}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "no compile command for ${source} in ${COMPILE_COMMANDS}")
endfunction()

compile("${ALLOWED}" allowed)
if(NOT allowed_rc EQUAL 0)
    message(FATAL_ERROR "the floor's own includes do not compile:\n${allowed_out}")
endif()
compile("${FORBIDDEN}" forbidden)
if(forbidden_rc EQUAL 0)
    message(FATAL_ERROR "${HEADER} compiles on this floor: the floor is not enforced")
endif()
string(FIND "${forbidden_out}" "${HEADER}: No such file or directory" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${HEADER} fails to compile here, but not for want of it:\n${forbidden_out}")
endif()
message(STATUS "${HEADER} is out of this floor's reach")
