# The Debian package: `cpack -G DEB` in the build folder (tools/check-package.sh
# builds, installs and removes it).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME taloxedit)
set(CPACK_PACKAGE_VENDOR "${TALOX_MAKER_DOMAIN}")
set(CPACK_PACKAGE_CONTACT "TALOXEdit maintainers <support@${TALOX_MAKER_DOMAIN}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor of the TALOX rack MIDI controller's configuration")
set(CPACK_PACKAGE_HOMEPAGE_URL "${TALOX_MAKER_WEB_PAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries from the program itself; the flasher for firmware upgrades.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "bossa-cli")
# Qt's own texts (dialog buttons) in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "desktop-file-utils, shared-mime-info, hicolor-icon-theme, qttranslations5-l10n")
set(CPACK_PACKAGE_DESCRIPTION
    "Reads the configuration of a connected TALOX controller, edits its pages, keeps it in .talox files, prints it as PDF and upgrades the controller's firmware. Includes the udev rules that give the user at the seat access to the controller.")
# Only the udev rules need a maintainer script (udev has no trigger that
# reloads them); the MIME, desktop and icon caches are updated by the
# triggers of shared-mime-info, desktop-file-utils and the icon theme.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${TALOX_PACKAGING_SOURCE}/debian/postinst ${TALOX_PACKAGING_SOURCE}/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
