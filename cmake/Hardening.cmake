# The hardening Debian builds its packages with (dpkg-buildflags with
# DEB_BUILD_MAINT_OPTIONS=hardening=+all): fortified C library calls, stack
# protector, format-string checks, read-only relocations bound at start, and
# position-independent executables. Release-like builds only: fortification
# needs an optimizing build, and a debug build is not shipped.
option(LUMIVAR_HARDENING "Build Release-like configurations with Debian's hardening flags" ON)

if(LUMIVAR_HARDENING)
    set(lumivar_shipped_config "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
    # -U first: some compilers define _FORTIFY_SOURCE themselves.
    add_compile_options(
        "$<${lumivar_shipped_config}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>"
        "$<${lumivar_shipped_config}:-fstack-protector-strong>"
        "$<${lumivar_shipped_config}:-Wformat;-Werror=format-security>")
    add_link_options("$<${lumivar_shipped_config}:LINKER:-z,relro;LINKER:-z,now>")
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES CXX)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

# A stripping install (cpack with CPACK_STRIP_FILES, cmake --install --strip)
# also drops the .comment and .note sections from the target installed in
# `destination`, as Debian's dh_strip does: they hold only the compiler's and
# the C runtime's identification. Call after the target's own install rule.
function(lumivar_strip_unneeded_sections_on_install target destination)
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            set(file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:${target}>\")
            execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                                    --remove-section=.note \"\${file}\"
                            RESULT_VARIABLE result)
            if(NOT result EQUAL 0)
                message(FATAL_ERROR \"could not strip \${file}\")
            endif()
        endif()")
endfunction()
