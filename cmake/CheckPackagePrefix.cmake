# Read by cpack: a package is made only from a build for the /usr prefix, the
# one whose compiled-in paths (/etc/lumivar/machine.reg, the plugin directory)
# are where the package puts the files.
if(NOT CPACK_LUMIVAR_BUILD_PREFIX STREQUAL CPACK_PACKAGING_INSTALL_PREFIX)
    message(FATAL_ERROR
        "This build is configured for the prefix '${CPACK_LUMIVAR_BUILD_PREFIX}', the package "
        "installs under '${CPACK_PACKAGING_INSTALL_PREFIX}': configure with "
        "-DCMAKE_INSTALL_PREFIX=${CPACK_PACKAGING_INSTALL_PREFIX} to make a package.")
endif()
