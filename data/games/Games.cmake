# The games' picture banks. Each game's pictures are SVG templates in games/<game>/
# with @NAME@ placeholders, rendered with rsvg-convert into the build folder and
# listed, in the order of the game's picture numbers, in a manifest beside them;
# orvela-tool packs the manifest into the game's folder of the installation
# ("BMST.BIN" and "BMDT0.BIN" onwards). Included by data/CMakeLists.txt when
# rsvg-convert is found.

# Renders one picture of the game named by ORVELA_GAME (into ORVELA_FRAME_DIR) and
# appends it to the game's manifest. Flags: "fade" for pictures drawn with an
# opacity, "trim" for font glyphs whose empty columns the packer drops.
function(orvela_game_picture name svg_text)
    orvela_render(png ${name} "${svg_text}")
    set(line "${name}.png")
    if(ARGN)
        string(JOIN " " flags ${ARGN})
        string(APPEND line " ${flags}")
    endif()
    set_property(GLOBAL APPEND PROPERTY ORVELA_GAME_MANIFEST_${ORVELA_GAME} "${line}")
    set_property(GLOBAL APPEND PROPERTY ORVELA_GAME_PICTURES_${ORVELA_GAME} ${png})
    set_property(GLOBAL APPEND PROPERTY ORVELA_DATA_FRAMES ${png})
endfunction()

# Writes the manifest of the current game and the rule that packs it into `folder`
# of the installation. The packer starts a new data file whenever a picture would
# begin past offset 65535, so how many there are follows from the pictures (and the
# widths of the trimmed glyphs): the rule's output is a stamp, and the first
# `data_files` data files are named as its byproducts.
function(orvela_game_bank folder data_files)
    get_property(lines GLOBAL PROPERTY ORVELA_GAME_MANIFEST_${ORVELA_GAME})
    get_property(pictures GLOBAL PROPERTY ORVELA_GAME_PICTURES_${ORVELA_GAME})
    list(LENGTH lines count)
    string(JOIN "\n" text ${lines})
    set(manifest ${ORVELA_FRAME_DIR}/bank.txt)
    orvela_write_if_changed(${manifest}
        "# ${ORVELA_GAME}'s picture bank: ${count} pictures, numbered from 0 in line order.\n${text}\n")
    if(NOT TARGET orvela-tool)
        return()
    endif()
    set(out ${ORVELA_INSTALL_DIR}/${folder})
    set(byproducts ${out}/BMST.BIN)
    foreach(number RANGE 0 ${data_files})
        if(number LESS data_files)
            list(APPEND byproducts ${out}/BMDT${number}.BIN)
        endif()
    endforeach()
    set(stamp ${ORVELA_FRAME_DIR}/bank.stamp)
    add_custom_command(OUTPUT ${stamp}
        BYPRODUCTS ${byproducts}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
        COMMAND $<TARGET_FILE:orvela-tool> bank pack ${manifest} ${out}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS orvela-tool ${manifest} ${pictures}
        COMMENT "Packing the picture bank of ${ORVELA_GAME}"
        VERBATIM)
    orvela_add_output(${stamp})
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/pushjewel/Pushjewel.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/orbzap/Orbzap.cmake)
