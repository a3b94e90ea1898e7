# What `cmake --install` puts where a Linux user expects it, and the Debian package CPack makes
# of it (`cpack -G DEB` in the build folder). The installed game finds its pack at
# ../share/quarn/Game.pack from its own program, wherever the prefix is.
include(GNUInstallDirs)

set(QUARN_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
configure_file(${QUARN_PACKAGING_DIR}/quarn.metainfo.xml ${PROJECT_BINARY_DIR}/packaging/quarn.metainfo.xml @ONLY)
configure_file(${QUARN_PACKAGING_DIR}/quarn.6 ${PROJECT_BINARY_DIR}/packaging/quarn.6 @ONLY)
# Man pages go in compressed, without a time stamp so the package repeats.
execute_process(COMMAND gzip -9nc ${PROJECT_BINARY_DIR}/packaging/quarn.6
                OUTPUT_FILE ${PROJECT_BINARY_DIR}/packaging/quarn.6.gz COMMAND_ERROR_IS_FATAL ANY)

install(TARGETS quarn RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/Game.pack DESTINATION ${CMAKE_INSTALL_DATADIR}/quarn)
install(FILES ${QUARN_PACKAGING_DIR}/quarn.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/Game/UI/Sprites/AppIcon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME quarn.png)
install(FILES ${PROJECT_BINARY_DIR}/packaging/quarn.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_BINARY_DIR}/packaging/quarn.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# Debian keeps a package's licence as /usr/share/doc/<package>/copyright.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quarn RENAME copyright)
if(EXISTS /usr/share/doc/fonts-noto-cjk/copyright)
    install(FILES /usr/share/doc/fonts-noto-cjk/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quarn
            RENAME NotoSansCJK-copyright)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quarn developers")
set(CPACK_PACKAGE_CONTACT "The Quarn developers <quarn@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual digging game: dig sand, trade it for gold, open up the islands")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time rather than linked: the Latin font and the OpenGL drivers.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1-mesa-dri")
set(CPACK_STRIP_FILES ON)
include(CPack)
