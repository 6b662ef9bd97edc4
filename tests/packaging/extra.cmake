# The Debian package: made with cpack, unpacked into a fresh root folder,
# checked, and the unpacked game started headless by script. It needs the
# shipped sets (the levels_archives fixture builds them) and the package tools.
find_program(CROSSWORD_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(CROSSWORD_DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(CROSSWORD_APPSTREAMCLI appstreamcli)
if(TARGET crossword-game AND TARGET levels AND CROSSWORD_DPKG_SHLIBDEPS AND CROSSWORD_DESKTOP_FILE_VALIDATE
   AND CROSSWORD_APPSTREAMCLI)
  add_test(NAME packaging.deb_installs_and_plays
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/packaging/deb-install.sh ${PROJECT_BINARY_DIR}
            ${CMAKE_CURRENT_SOURCE_DIR}/packaging/installed-first-run.txt ${CMAKE_CURRENT_BINARY_DIR}/packaging-run)
  set_tests_properties(packaging.deb_installs_and_plays PROPERTIES
    FIXTURES_REQUIRED levels_archives LABELS packaging TIMEOUT 600 RUN_SERIAL FALSE)
else()
  message(STATUS "packaging test left out: it needs dpkg-dev, desktop-file-utils and appstream")
endif()
