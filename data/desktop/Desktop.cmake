# `cmake --install` in the freedesktop layout: the programs in bin/, the read-only
# installation data in share/orvela-desk/, the menu entries, the icons in the
# hicolor sizes (rendered from the program icon's SVG) and the AppStream entry.
# The programs find their data as ../share/orvela-desk/ beside their bin/, so both
# folders are fixed here.

set(ORVELA_APP_ID io.github.orvela.Desk)
set(ORVELA_ICON_SVG ${CMAKE_CURRENT_SOURCE_DIR}/cfg/OrvelaCalc.svg)
set(ORVELA_DESKTOP_DIR ${CMAKE_CURRENT_BINARY_DIR}/desktop)

install(TARGETS OrvelaCalc OrvelaAgent orvela-tool RUNTIME DESTINATION bin)

# Everything of the build's installation folder that is data; the files the
# programs write there in a portable run (save.dat, skin.dat, Report.html,
# CalcRep.html, the games' Pref files) stay behind.
install(DIRECTORY ${ORVELA_INSTALL_DIR}/cfg ${ORVELA_INSTALL_DIR}/skins ${ORVELA_INSTALL_DIR}/Games
    DESTINATION share/orvela-desk
    PATTERN "Pref*" EXCLUDE
    PATTERN "*.tmp-*" EXCLUDE)
install(FILES ${ORVELA_INSTALL_DIR}/help.html DESTINATION share/orvela-desk)
if(TARGET orvela-agent-icon)
    install(FILES ${ORVELA_INSTALL_DIR}/OrvelaAgent.png DESTINATION share/orvela-desk)
endif()

install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/desktop/${ORVELA_APP_ID}.desktop
    ${CMAKE_CURRENT_SOURCE_DIR}/desktop/${ORVELA_APP_ID}.Agent.desktop
    DESTINATION share/applications)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/desktop/${ORVELA_APP_ID}.metainfo.xml.in
    ${ORVELA_DESKTOP_DIR}/${ORVELA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${ORVELA_DESKTOP_DIR}/${ORVELA_APP_ID}.metainfo.xml DESTINATION share/metainfo)

install(FILES ${ORVELA_ICON_SVG} DESTINATION share/icons/hicolor/scalable/apps
    RENAME ${ORVELA_APP_ID}.svg)
if(RSVG_CONVERT)
    foreach(size 16 22 24 32 48 64 128 256)
        set(icon ${ORVELA_DESKTOP_DIR}/icons/${size}x${size}/${ORVELA_APP_ID}.png)
        add_custom_command(OUTPUT ${icon}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVELA_DESKTOP_DIR}/icons/${size}x${size}
            COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --format png
                --output ${icon} ${ORVELA_ICON_SVG}
            DEPENDS ${ORVELA_ICON_SVG}
            COMMENT "Rendering the ${size} x ${size} program icon"
            VERBATIM)
        orvela_add_output(${icon})
        install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
    endforeach()
endif()
