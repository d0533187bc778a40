# Installing Tovrik as a Linux desktop game, and packing that install as a Debian package.
#
# cmake --install lays out, below any prefix:
#   bin/tovrik                              the program
#   share/tovrik/                           the game's data: its text files and the generated
#                                           pictures and sounds (read-only; each user's own files go
#                                           to ~/.local/share/tovrik), and the launch windows'
#                                           button pictures in dialogs/
#   share/applications/, share/metainfo/    the desktop entry and the AppStream metainfo
#   share/icons/hicolor/NxN/apps/           the icon
# The program finds its data in share/tovrik beside its bin/ when its own directory has none.
# The fixed bin/ and share/ (not GNUInstallDirs) keep that relation true under every prefix.

set(TOVRIK_APP_ID org.tovrik.Tovrik)
set(desktop_dir ${PROJECT_SOURCE_DIR}/game/desktop)

install(TARGETS tovrik RUNTIME DESTINATION bin)
# The text data as stored, and the media as generated; nothing else that a run may have left in the
# build's game directory (settings, saved games, logs) goes along.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/game/data/ DESTINATION share/tovrik)
install(DIRECTORY ${TOVRIK_GAME_DIR}/Info DESTINATION share/tovrik
        FILES_MATCHING PATTERN "*.bmp" PATTERN "*.wma")
# The launch windows' button pictures, which belong to the program.
install(DIRECTORY ${TOVRIK_GAME_DIR}/dialogs DESTINATION share/tovrik FILES_MATCHING PATTERN "*.bmp")
install(FILES ${desktop_dir}/${TOVRIK_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${desktop_dir}/${TOVRIK_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# The icon in the desktop's sizes, drawn by the Python with Pillow that draws the game's pictures
# (when it is there to draw them).
set(icon_dir ${CMAKE_BINARY_DIR}/icons)
set(icon_stamp ${CMAKE_BINARY_DIR}/CMakeFiles/icons.stamp)
if(TARGET game_media)
  add_custom_command(OUTPUT ${icon_stamp}
    COMMAND ${TOVRIK_PYTHON3} -B ${desktop_dir}/make_icon.py --out ${icon_dir} --stamp ${icon_stamp}
    DEPENDS ${desktop_dir}/make_icon.py
    COMMENT "Drawing the program's icon"
    VERBATIM)
  add_custom_target(program_icon ALL DEPENDS ${icon_stamp})
  install(DIRECTORY ${icon_dir}/hicolor DESTINATION share/icons)
endif()

# tools/package: a .deb whose library dependencies dpkg-shlibdeps works out from the program.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tovrik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tovrik maintainers <tovrik@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "point-and-click game for young children")
set(CPACK_PACKAGE_DESCRIPTION
    "Tovrik is played with the mouse alone: the child walks through a building, collects tools, mends patients with them and plays tiny arcade games while a friendly doctor helps. Each user keeps a saved game of their own.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found at run time, not linked: the dialogs' font, and the desktop's helpers for web pages and the
# photo wizard's file chooser.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, zenity | kdialog")
set(CPACK_STRIP_FILES ON)
include(CPack)
