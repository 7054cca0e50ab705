# Runs at install time, so that the desktop entry names the program where it
# is installed, whatever prefix `cmake --install --prefix` was given.
set(NIMLO_EXEC "${CMAKE_INSTALL_PREFIX}/${NIMLO_INSTALL_BINDIR}/nimlo-draw")
set(NIMLO_GLOB "    <glob pattern=\"*.nmlf\"/>")
configure_file("${NIMLO_RESOURCE_DIR}/desktop/nimlodraw.desktop.in" "${NIMLO_STAGING_DIR}/nimlodraw.desktop" @ONLY)
configure_file("${NIMLO_RESOURCE_DIR}/desktop/nimlodraw-document.xml.in" "${NIMLO_STAGING_DIR}/nimlodraw-document.xml"
               @ONLY)
file(INSTALL "${NIMLO_STAGING_DIR}/nimlodraw.desktop"
     DESTINATION "${CMAKE_INSTALL_PREFIX}/${NIMLO_INSTALL_DATADIR}/applications")
file(INSTALL "${NIMLO_STAGING_DIR}/nimlodraw-document.xml"
     DESTINATION "${CMAKE_INSTALL_PREFIX}/${NIMLO_INSTALL_DATADIR}/mime/packages")
