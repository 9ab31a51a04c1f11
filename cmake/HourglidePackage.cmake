# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Hourglide developers

# The Debian package (`make package`, or `cpack -G DEB` in a configured tree). Libraries come from
# dpkg-shlibdeps; what the program loads at run time without linking to it is named here.

set(HOURGLIDE_MAINTAINER "The Hourglide developers <dev@hourglide.app>")

# Debian's changelog, compressed as policy asks (no name or time stamp in the gzip header). The
# newest entry must be the version being built.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^hourglide \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/debian/changelog starts with '${changelog_head}', but VERSION says "
    "'${PROJECT_VERSION}'; add an entry for ${PROJECT_VERSION}")
endif()
set(changelog_gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/debian/changelog > ${changelog_gz}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog
  VERBATIM)
add_custom_target(hourglide_changelog ALL DEPENDS ${changelog_gz})
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/hourglide)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright DESTINATION ${doc_dir})
install(FILES ${changelog_gz} DESTINATION ${doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hourglide)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Hourglide developers")
set(CPACK_PACKAGE_CONTACT ${HOURGLIDE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "panel world clock for teams across time zones")
set(CPACK_PACKAGE_HOMEPAGE_URL ${HOURGLIDE_WEBSITE_URL})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${HOURGLIDE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# tzdata: every zone; the emoji font: flags and weather symbols; libqt6svg6: the SVG image plugin for
# the symbols; the positioning plugins: GeoClue; the platform plugins: X11.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "tzdata, fonts-noto-color-emoji, libqt6svg6, libqt6positioning6-plugins, qt6-qpa-plugins")
# The AppIndicator extension gives GNOME Shell a tray, where the label shows.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, geoclue-2.0, gnome-shell-extension-appindicator")
# CPack puts the summary line above this.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Hourglide shows the date and time as one label in the desktop panel, with
the local time where you really are in brackets when that place's offset
differs. A click opens a popover with a two-month calendar with ISO week
numbers, the weather and sun times where you are, your cities from west to
east with working-hours dots, and a meeting planner that copies the meeting
time in every city.
.
It works with panels that show StatusNotifierItems (GNOME with the
AppIndicator extension, KDE Plasma, Xfce, MATE) and falls back to a tray
icon or a window. On KDE Plasma its panel widget shows the label itself,
and GNOME's search in Activities finds your cities with their times. Its
command line prints the same texts for status bars such as waybar,
polybar and i3blocks.")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
