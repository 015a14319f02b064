# cpack -G DEB: one Debian package per program, lawh (the app, its assets and desktop files) and
# lawh-server (the server, its systemd unit and user). Library dependencies are read from the
# binaries by dpkg-shlibdeps; what the programs need at run time beyond libraries is listed here.
set(CPACK_PACKAGE_NAME lawh)
set(CPACK_PACKAGE_VENDOR "The Lawh developers")
set(CPACK_PACKAGE_CONTACT "The Lawh developers <developers@lawh.invalid>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://lawh.invalid")
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL app server)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_APP_PACKAGE_NAME lawh)
set(CPACK_DEBIAN_APP_PACKAGE_SECTION education)
set(CPACK_COMPONENT_APP_DESCRIPTION
    "Arabic letters, numbers, stories and colouring for young children\nLawh is a touch-screen app in Arabic: a child traces the 28 letters and the digits, taps\nthrough a story whose characters are shapes and colours line pictures. A parent keeps up to\nthree child profiles and can sync their progress with a lawh-server.")
# The Arabic and emoji faces the app draws its texts with, and a keyring to hold the parent's sign-in.
set(CPACK_DEBIAN_APP_PACKAGE_DEPENDS "fonts-noto-core, fonts-noto-color-emoji, fonts-dejavu-core")
set(CPACK_DEBIAN_APP_PACKAGE_RECOMMENDS "gnome-keyring")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME lawh-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_COMPONENT_SERVER_DESCRIPTION
    "account server for the Lawh learning app\nlawh-server keeps parents' accounts, their children's profiles and progress for the Lawh app,\nwith school-side administration commands. It runs as a systemd service under its own user.")
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "adduser")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/packaging/server/postinst ${PROJECT_SOURCE_DIR}/packaging/server/prerm
    ${PROJECT_SOURCE_DIR}/packaging/server/postrm)
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
