# SPDX-License-Identifier: MIT
# What the sources of some folders reach, read from the commands the build
# compiles them with (compile_commands.json):
#   - no command has a private Qt module's include directory
#     (<include>/QtGui/6.4.2, ...), which linking Qt6::GuiPrivate and the like
#     adds: a folder whose library links none of them has none;
#   - with HEADER, no source includes that header, directly or through
#     another header (the preprocessor lists what each one includes).
#
# cmake -DCOMPILE_COMMANDS=<file> -DSOURCE_DIR=<source root> -DFOLDERS=<a,b,...>
#       [-DHEADER=<folder/header.h>] -P check-reach.cmake
foreach(var COMPILE_COMMANDS SOURCE_DIR FOLDERS)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not given")
    endif()
endforeach()
string(REPLACE "," ";" FOLDERS "${FOLDERS}")
file(READ "${COMPILE_COMMANDS}" json)
string(JSON count LENGTH "${json}")
math(EXPR last "${count} - 1")

set(checked 0)
set(faults "")
foreach(i RANGE ${last})
    string(JSON file GET "${json}" ${i} file)
    set(ours FALSE)
    foreach(folder IN LISTS FOLDERS)
        string(FIND "${file}" "${SOURCE_DIR}/${folder}/" at)
        if(at EQUAL 0)
            set(ours TRUE)
        endif()
    endforeach()
    if(NOT ours)
        continue()
    endif()
    math(EXPR checked "${checked} + 1")
    string(JSON command GET "${json}" ${i} command)
    if(command MATCHES "[^ ]*/Qt[A-Za-z]+/[0-9]+\\.[0-9]+\\.[0-9]+[^ ]*")
        string(APPEND faults "${file}: compiled with a private Qt module (${CMAKE_MATCH_0})\n")
    endif()
    if(DEFINED HEADER)
        string(JSON dir GET "${json}" ${i} directory)
        separate_arguments(args UNIX_COMMAND "${command}")
        # Only the list of headers: no object file is written.
        list(FIND args "-o" out)
        if(out GREATER_EQUAL 0)
            math(EXPR name "${out} + 1")
            list(REMOVE_AT args ${out} ${name})
        endif()
        execute_process(COMMAND ${args} -M
                        WORKING_DIRECTORY "${dir}"
                        RESULT_VARIABLE rc OUTPUT_VARIABLE deps ERROR_VARIABLE err)
        if(NOT rc EQUAL 0)
            message(FATAL_ERROR "${file}: its headers could not be listed:\n${err}")
        endif()
        string(FIND "${deps}" "/${HEADER}" at)
        if(NOT at EQUAL -1)
            string(APPEND faults "${file}: includes ${HEADER}\n")
        endif()
    endif()
endforeach()
if(checked EQUAL 0)
    message(FATAL_ERROR "no compile command for a source of ${FOLDERS} in ${COMPILE_COMMANDS}")
endif()
if(faults)
    message(FATAL_ERROR "${faults}")
endif()
message(STATUS "${checked} sources of ${FOLDERS} checked")
