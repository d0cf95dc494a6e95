include_guard(GLOBAL)

# The Debian package: `cpack -G DEB` in a built tree writes tovalo_<version>_amd64.deb. It holds
# what `cmake --install` puts below /usr; the libraries it needs become its dependencies through
# dpkg-shlibdeps, and what the program loads without linking it is named by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tovalo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tovalo team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop calendar with weather for one person")
set(CPACK_PACKAGE_DESCRIPTION
    "Tovalo Calendar shows the month with birthdays, holidays, the phase of the moon and the
weather, reminds of events, and keeps a to-do list and notes for any day.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debug information stays in the build tree; the package ships stripped programs.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tovalo team <tovalo@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's platform plugins are loaded, not linked: without them no window opens. libcurl is loaded
# by the first weather fetch, so dpkg-shlibdeps cannot see it. (The sound module in the package
# links Qt Multimedia, which dpkg-shlibdeps finds there.) Sound plays through GStreamer, and the
# themes name these fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libcurl4 (>= 7.85.0)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, fonts-liberation2, fonts-dejavu-core")

include(CPack)
