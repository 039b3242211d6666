# Pushjewel's pictures, in the order of games/pushjewel/PushjewelArt.h: the two
# backgrounds, 18 gems (six colours in three looks), six next-colour markers, the
# glow and the particles, the plates, the key cap and two sprite fonts of 63 glyphs
# ('!' to '_'). Built into Games/Pushjewel/ of the installation.

set(PUSHJEWEL_ART_DIR ${CMAKE_CURRENT_LIST_DIR})
# The templates are read at configure time: an edited one configures again.
file(GLOB _pushjewel_templates ${PUSHJEWEL_ART_DIR}/*.svg.in)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_pushjewel_templates})

# Gem colours 1 to 6: light, base, dark and deep tones, and the emblem that tells
# the colours apart by shape as well as by hue.
set(PUSHJEWEL_COLOURS ruby emerald sapphire topaz amethyst aquamarine)
set(PUSHJEWEL_ruby "FF8F9C;E3173E;9A0826;4D0013;diamond")
set(PUSHJEWEL_emerald "8FF5B0;19B85A;087032;023818;triangle")
set(PUSHJEWEL_sapphire "8FB0FF;2356EA;10279A;06114A;dot")
set(PUSHJEWEL_topaz "FFF6B8;FFC41F;CF7D00;6E3A00;star")
set(PUSHJEWEL_amethyst "EEC0FF;B552F0;6C1FA8;34095C;crescent")
set(PUSHJEWEL_aquamarine "B0FFF8;1CD8CF;08898C;03464A;ring")

# Emblems, each drawn in a 10 x 10 box.
set(PUSHJEWEL_EMBLEM_diamond "M5 0.4 L9.6 5 L5 9.6 L0.4 5 Z")
set(PUSHJEWEL_EMBLEM_triangle "M5 0.6 L9.8 9.2 H0.2 Z")
set(PUSHJEWEL_EMBLEM_dot "M5 1.3 A3.7 3.7 0 1 1 4.99 1.3 Z")
set(PUSHJEWEL_EMBLEM_star "M5 0.35 L6.38 3.55 L9.85 3.87 L7.23 6.18 L8 9.58 L5 7.8 L2 9.58 L2.77 6.18 L0.15 3.87 L3.62 3.55 Z")
set(PUSHJEWEL_EMBLEM_crescent "M4.5 0.43 A4.6 4.6 0 1 0 9.44 6.19 A3.8 3.8 0 0 1 4.5 0.43 Z")
set(PUSHJEWEL_EMBLEM_ring "M5 0.2 A4.8 4.8 0 1 1 4.99 0.2 Z M5 2.6 A2.4 2.4 0 1 0 5.01 2.6 Z")

# Sets GEM_LIGHT, GEM_BASE, GEM_DARK, GEM_DEEP and EMBLEM_SHAPE for a colour.
macro(pushjewel_colour colour)
    list(GET PUSHJEWEL_${colour} 0 GEM_LIGHT)
    list(GET PUSHJEWEL_${colour} 1 GEM_BASE)
    list(GET PUSHJEWEL_${colour} 2 GEM_DARK)
    list(GET PUSHJEWEL_${colour} 3 GEM_DEEP)
    list(GET PUSHJEWEL_${colour} 4 EMBLEM_SHAPE)
endmacro()

# The emblem of the current colour, size10 tenths of a pixel wide, centred on
# (x10, y10), also in tenths of a pixel: a white inlay edged in the gem's deep tone over a faint shadow.
function(pushjewel_emblem out x10 y10 size10)
    math(EXPR left10 "${x10} - ${size10} / 2")
    math(EXPR top10 "${y10} - ${size10} / 2")
    orvela_tenths(left ${left10})
    orvela_tenths(top ${top10})
    # The box is 10 units wide, so the scale is size10 / 100.
    math(EXPR whole "${size10} / 100")
    math(EXPR hundredths "${size10} % 100")
    if(hundredths LESS 10)
        set(hundredths "0${hundredths}")
    endif()
    set(scale "${whole}.${hundredths}")
    set(path "${PUSHJEWEL_EMBLEM_${EMBLEM_SHAPE}}")
    set(${out} "<g transform=\"translate(${left} ${top}) scale(${scale})\" fill-rule=\"evenodd\"><path d=\"${path}\" transform=\"translate(0 0.9)\" fill=\"#${GEM_DEEP}\" fill-opacity=\"0.6\"/><path d=\"${path}\" fill=\"#FFFFFF\" fill-opacity=\"0.96\" stroke=\"#${GEM_DEEP}\" stroke-opacity=\"0.4\" stroke-width=\"0.8\"/></g>" PARENT_SCOPE)
endfunction()

# One font: 63 glyphs from '!' to '_', each on a canvas wider than any glyph and
# `H` high with the baseline at BASELINE; the packer trims the empty columns. '&'
# and '%' are the empty and the ticked box given in BOX and TICK.
function(pushjewel_font prefix)
    foreach(code RANGE 33 95)
        if(code EQUAL 38)
            set(GLYPH "<path d=\"${BOX}\" fill-rule=\"evenodd\"/>")
        elseif(code EQUAL 37)
            set(GLYPH "<path d=\"${BOX}\" fill-rule=\"evenodd\"/><path d=\"${TICK}\"/>")
        else()
            set(GLYPH "<text x=\"${LEFT}\" y=\"${BASELINE}\">&#${code};</text>")
        endif()
        orvela_template(svg glyph)
        orvela_game_picture(${prefix}-${code} "${svg}" trim)
    endforeach()
endfunction()

function(pushjewel_art)
    set(ORVELA_GAME Pushjewel)
    set(ORVELA_ART_DIR ${PUSHJEWEL_ART_DIR})
    set(ORVELA_FRAME_DIR ${CMAKE_CURRENT_BINARY_DIR}/games/pushjewel)
    set(ORVELA_FRAME_LABEL "pushjewel/")
    file(MAKE_DIRECTORY ${ORVELA_FRAME_DIR})

    # 0, 1: the backgrounds.
    orvela_template(BACKDROP backdrop)
    orvela_template(svg play)
    orvela_game_picture(play "${svg}")
    orvela_template(svg menu)
    orvela_game_picture(menu "${svg}")

    # 2 to 19: gems, look by look, colours 1 to 6 in each.
    foreach(look round cut heart)
        if(look STREQUAL "round")
            set(emblem_at 115 108 80)
        elseif(look STREQUAL "cut")
            set(emblem_at 115 110 66)
        else()
            set(emblem_at 115 98 70)
        endif()
        foreach(colour ${PUSHJEWEL_COLOURS})
            pushjewel_colour(${colour})
            pushjewel_emblem(EMBLEM ${emblem_at})
            orvela_template(svg gem-${look})
            orvela_game_picture(gem-${look}-${colour} "${svg}")
        endforeach()
    endforeach()

    # 20 to 25: the next-colour markers.
    foreach(colour ${PUSHJEWEL_COLOURS})
        pushjewel_colour(${colour})
        pushjewel_emblem(EMBLEM 75 73 60)
        orvela_template(svg marker)
        orvela_game_picture(marker-${colour} "${svg}")
    endforeach()

    # 26 to 29: the glow and the particles, drawn with an opacity.
    foreach(name glow sparkle dot shard)
        orvela_template(svg ${name})
        orvela_game_picture(${name} "${svg}" fade)
    endforeach()

    # 30, 31: the plates of menu items and of page buttons.
    foreach(plate "button;180;26" "button-small;72;22")
        list(GET plate 0 name)
        list(GET plate 1 W)
        list(GET plate 2 H)
        math(EXPR W_RIM "${W} - 1")
        set(W_RIM "${W_RIM}.2")
        math(EXPR H_RIM "${H} - 2")
        set(H_RIM "${H_RIM}.8")
        math(EXPR RADIUS "${H} / 2 - 1")
        math(EXPR W_SHEEN "${W} - 5")
        math(EXPR H_SHEEN "${H} / 2 - 2")
        math(EXPR RADIUS_SHEEN "${H_SHEEN} / 2")
        math(EXPR INNER_LEFT "${RADIUS} + 1")
        math(EXPR INNER_RIGHT "${W} - ${RADIUS} - 1")
        math(EXPR INNER_BOTTOM "${H} - 3")
        orvela_template(svg plate)
        orvela_game_picture(${name} "${svg}")
    endforeach()

    # 32, 33: the text panel and the key cap.
    orvela_template(svg panel)
    orvela_game_picture(panel "${svg}")
    orvela_template(svg key)
    orvela_game_picture(key "${svg}")

    # 34 to 96: the title font, warm gold in a dark outline over a soft shadow.
    # Caps are 14 px high; at LEFT 4.7 the straight stems of B, E, H, I ... begin on
    # a pixel edge. STROKE is the outline's whole width, 1.3 px outside the face.
    set(W 48)
    set(H 22)
    set(SIZE 19)
    set(LEFT 4.7)
    set(BASELINE 17)
    set(FACE_TOP 3)
    set(FACE_BOTTOM 17)
    set(FACE_1 FFF6C8)
    set(FACE_2 FFCF45)
    set(FACE_3 E0860E)
    set(OUTLINE 2A1200)
    set(STROKE 2.6)
    set(FATTEN 0)
    set(SHADOW_OPACITY 0.5)
    set(BOX "M7 3 H15 A3 3 0 0 1 18 6 V14 A3 3 0 0 1 15 17 H7 A3 3 0 0 1 4 14 V6 A3 3 0 0 1 7 3 Z M7.4 5.4 H14.6 A1 1 0 0 1 15.6 6.4 V13.6 A1 1 0 0 1 14.6 14.6 H7.4 A1 1 0 0 1 6.4 13.6 V6.4 A1 1 0 0 1 7.4 5.4 Z")
    set(TICK "M6.3 9.6 L8.3 7.7 L10.3 10.4 L16.2 1.6 L18.6 3.4 L10.4 14.6 Z")
    pushjewel_font(title)

    # 97 to 159: the text font, cream in a one-pixel dark outline. Caps are 8 px
    # high; FATTEN widens the face by a quarter pixel on each side, so stems are
    # two pixels wide and, at LEFT 2.53, begin on a pixel edge.
    set(W 30)
    set(H 14)
    set(SIZE 11)
    set(LEFT 2.53)
    set(BASELINE 10)
    set(FACE_TOP 2)
    set(FACE_BOTTOM 10)
    set(FACE_1 FFFFFF)
    set(FACE_2 FFF7E2)
    set(FACE_3 F2DEB4)
    set(OUTLINE 150A22)
    set(STROKE 2.5)
    set(FATTEN 0.5)
    set(SHADOW_OPACITY 0)
    set(BOX "M4 1.5 H9 A2 2 0 0 1 11 3.5 V8.5 A2 2 0 0 1 9 10.5 H4 A2 2 0 0 1 2 8.5 V3.5 A2 2 0 0 1 4 1.5 Z M4.2 3.1 H8.8 A0.6 0.6 0 0 1 9.4 3.7 V8.3 A0.6 0.6 0 0 1 8.8 8.9 H4.2 A0.6 0.6 0 0 1 3.6 8.3 V3.7 A0.6 0.6 0 0 1 4.2 3.1 Z")
    set(TICK "M3.9 5.9 L5.2 4.7 L6.4 6.3 L10.2 1 L11.7 2.2 L6.5 9.4 Z")
    pushjewel_font(text)

    # Six data files: each background fills one alone, the panel of 135,936 bytes
    # ends the third, and the glyphs and the masks take three more ("orvela-tool
    # bank info" on the installed folder shows the layout).
    orvela_game_bank(Games/Pushjewel 6)
endfunction()

pushjewel_art()
