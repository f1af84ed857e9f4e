# The Debian package: palimar_<version>_<arch>.deb, installed under /usr, its library
# dependencies found by dpkg-shlibdeps from the programs themselves.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME palimar)
set(CPACK_PACKAGE_VENDOR "Corvalen Studio")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Game Boy Advance emulator with a small launcher")
set(CPACK_PACKAGE_DESCRIPTION
    "Palimar runs Game Boy Advance games (also from .zip, .7z and .gz archives) and keeps their
saves beside them. PalimarFront is the launcher, Palimar_Win32 the emulator and
palimar-headless a windowless runner for scripts and tests.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Corvalen Studio <palimar@corvalen.studio>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The menus are Chinese by default and need a CJK font to show.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")
set(CPACK_STRIP_FILES ON)
include(CPack)
