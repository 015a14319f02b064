# cmake --install: both programs under bin/, the app's assets (with what the build generated into
# assets/generated) under share/lawh, where the installed app looks for them; the desktop entry,
# icon and AppStream file for the app; the systemd unit for the server.
install(TARGETS lawh RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT app)
install(TARGETS lawh-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)

set(lawh_assets ${PROJECT_SOURCE_DIR}/assets)
install(DIRECTORY ${lawh_assets}/Skeletons ${lawh_assets}/glyphs DESTINATION ${CMAKE_INSTALL_DATADIR}/lawh
        COMPONENT app PATTERN "*.md" EXCLUDE PATTERN "*.py" EXCLUDE)
# The generated folder is filled by the build, so it is read when installing, not when configuring.
install(DIRECTORY ${lawh_assets}/generated DESTINATION ${CMAKE_INSTALL_DATADIR}/lawh COMPONENT app
        PATTERN ".*.stamp" EXCLUDE)

set(lawh_packaging ${PROJECT_SOURCE_DIR}/packaging)
install(FILES ${lawh_packaging}/app/org.lawh.Lawh.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT app)
install(FILES ${lawh_packaging}/app/org.lawh.Lawh.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT app)
install(FILES ${lawh_packaging}/app/org.lawh.Lawh.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT app)

# systemd's own folder sits under lib/ whatever the distribution's multiarch libdir is. The unit
# names the installed program by its full path, so it is written when installing, under the prefix
# of that install (cpack's /usr or cmake --install --prefix). Its user is made by the package's postinst.
install(CODE "set(CMAKE_INSTALL_FULL_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  configure_file(\"${lawh_packaging}/server/lawh-server.service.in\" \"${PROJECT_BINARY_DIR}/lawh-server.service\" @ONLY)"
        COMPONENT server)
install(FILES ${PROJECT_BINARY_DIR}/lawh-server.service DESTINATION lib/systemd/system COMPONENT server)
