# What `cmake --install` puts under the prefix, and the Debian package CPack makes of it:
#   bin/bramblet                                  the program
#   lib/bramblet/                                 our modules (shared libraries)
#   share/bramblet/content, content-generated     the content and the sounds the build rendered;
#                                                 the program finds them beside its bin/ folder
#   share/applications/<id>.desktop               the menu entry
#   share/icons/hicolor/<n>x<n>/apps/<id>.png     the icon, rendered from the app's own art
#   share/icons/hicolor/scalable/apps/<id>.svg
#   share/metainfo/<id>.metainfo.xml              the AppStream description
include(GNUInstallDirs)

get_property(bramblet_installed_modules GLOBAL PROPERTY BRAMBLET_MODULES)
set(bramblet_lib_dir ${CMAKE_INSTALL_LIBDIR}/bramblet)
# The program finds the modules through its run path, and each module finds the others.
file(RELATIVE_PATH bramblet_bin_to_lib /${CMAKE_INSTALL_BINDIR} /${bramblet_lib_dir})
set_target_properties(bramblet PROPERTIES INSTALL_RPATH "$ORIGIN/${bramblet_bin_to_lib}")
set_target_properties(${bramblet_installed_modules} PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS bramblet RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ${bramblet_installed_modules} LIBRARY DESTINATION ${bramblet_lib_dir} NAMELINK_SKIP)

install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/bramblet/content)
install(DIRECTORY ${BRAMBLET_GENERATED_CONTENT}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/bramblet/content-generated
        PATTERN icons EXCLUDE)

install(FILES ${CMAKE_SOURCE_DIR}/cmake/desktop/${BRAMBLET_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/cmake/desktop/${BRAMBLET_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${BRAMBLET_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${BRAMBLET_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/content/picture/desktop/app_icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${BRAMBLET_APP_ID}.svg)
install(DIRECTORY ${BRAMBLET_GENERATED_CONTENT}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        FILES_MATCHING PATTERN "*.png")

# cpack -G DEB (from the build folder): bramblet_<version>_<arch>.deb. The libraries it needs are
# found by dpkg-shlibdeps; what the program reaches by other means is declared by hand: the
# fonts it asks fontconfig for, and the opener of web pages.
set(CPACK_PACKAGE_NAME bramblet)
set(CPACK_PACKAGE_VENDOR "Tovaro")
set(CPACK_PACKAGE_CONTACT "Tovaro <bramblet@tovaro.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Small games for young children: colouring, music, puzzles, a car wash")
set(CPACK_PACKAGE_DESCRIPTION "Bramblet is a collection of small games for children aged 2 to 6, played \
with a finger or a mouse: a colouring book, a drawing pad, a piano, a drum and a xylophone, picture \
puzzles, a cake page, a car wash and a letter-tracing book.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/engine ${CMAKE_BINARY_DIR}/kit
    ${CMAKE_BINARY_DIR}/games)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-sil-andika, fonts-wqy-microhei, fontconfig")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
