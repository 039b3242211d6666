# Orbzap's pictures, in the order of games/orbzap/OrbzapArt.h: the two
# backgrounds, 18 bubbles (six colours in three looks), the black bubble, six
# spare-shot bubbles, the launcher, the aiming dot, the burst ring and the
# particles, the panel, the key cap, the heading and text fonts (47 glyphs each)
# and the letter fonts in two sizes (the 47 glyphs and five icons). Built into
# Games/Orbzap/ of the installation.

set(ORBZAP_ART_DIR ${CMAKE_CURRENT_LIST_DIR})
# The templates are read at configure time: an edited one configures again.
file(GLOB _orbzap_templates ${ORBZAP_ART_DIR}/*.svg.in)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_orbzap_templates})

# Bubble colours 1 to 6: light, base, dark and deep tones, and the symbol that
# tells the colours apart by shape as well as by hue.
set(ORBZAP_COLOURS red green blue yellow purple cyan)
set(ORBZAP_red "FFB3BA;F2364E;B01030;5A0516;heart")
set(ORBZAP_green "CBF7A4;4DC436;1D8420;0A4212;triangle")
set(ORBZAP_blue "A9C6FF;2F68F0;173AAE;0A1A5C;ring")
set(ORBZAP_yellow "FFF5B0;FFC81A;D48A00;754000;star")
set(ORBZAP_purple "E8BDFF;AA4EEB;6A1EAC;33085E;diamond")
set(ORBZAP_cyan "BDFBFF;1FCCE3;0A88A4;034456;plus")

# Symbols, each drawn in a 10 x 10 box.
set(ORBZAP_SYMBOL_heart "M5 9.4 C3.1 7.9 0.3 6.1 0.3 3.3 C0.3 1.7 1.5 0.6 2.9 0.6 C3.9 0.6 4.6 1.2 5 2 C5.4 1.2 6.1 0.6 7.1 0.6 C8.5 0.6 9.7 1.7 9.7 3.3 C9.7 6.1 6.9 7.9 5 9.4 Z")
set(ORBZAP_SYMBOL_triangle "M5 0.5 L9.8 9 H0.2 Z")
set(ORBZAP_SYMBOL_ring "M5 0.2 A4.8 4.8 0 1 1 4.99 0.2 Z M5 2.7 A2.3 2.3 0 1 0 5.01 2.7 Z")
set(ORBZAP_SYMBOL_star "M5 0.2 L6.4 3.5 L9.95 3.8 L7.25 6.15 L8.05 9.65 L5 7.8 L1.95 9.65 L2.75 6.15 L0.05 3.8 L3.6 3.5 Z")
set(ORBZAP_SYMBOL_diamond "M5 -0.3 L9.5 5 L5 10.3 L0.5 5 Z")
set(ORBZAP_SYMBOL_plus "M3.4 0.4 H6.6 V3.4 H9.6 V6.6 H6.6 V9.6 H3.4 V6.6 H0.4 V3.4 H3.4 Z")

# Sets LIGHT, BASE, DARK, DEEP and SYMBOL_SHAPE for a colour.
macro(orbzap_colour colour)
    list(GET ORBZAP_${colour} 0 LIGHT)
    list(GET ORBZAP_${colour} 1 BASE)
    list(GET ORBZAP_${colour} 2 DARK)
    list(GET ORBZAP_${colour} 3 DEEP)
    list(GET ORBZAP_${colour} 4 SYMBOL_SHAPE)
endmacro()

# The symbol of the current colour, size10 tenths of a pixel wide, centred on
# (x10, y10), also in tenths of a pixel: white, edged in the colour's deep tone
# (so that it stands out on yellow and cyan too) over a faint shadow; with "flat"
# after the size, without the shadow.
function(orbzap_symbol out x10 y10 size10)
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
    set(path "${ORBZAP_SYMBOL_${SYMBOL_SHAPE}}")
    set(shadow "<path d=\"${path}\" transform=\"translate(0 0.9)\" fill=\"#${DEEP}\" fill-opacity=\"0.55\"/>")
    if("flat" IN_LIST ARGN)
        set(shadow "")
    endif()
    set(${out} "<g transform=\"translate(${left} ${top}) scale(${whole}.${hundredths})\" fill-rule=\"evenodd\" stroke-linejoin=\"round\">${shadow}<path d=\"${path}\" fill=\"#FFFFFF\" stroke=\"#${DEEP}\" stroke-opacity=\"0.7\" stroke-width=\"0.9\"/></g>" PARENT_SCOPE)
endfunction()

# 0-9, A-Z, then - . , / : @ " * ( ) and the apostrophe, as character codes.
set(ORBZAP_TEXT_GLYPHS 48 49 50 51 52 53 54 55 56 57)
foreach(code RANGE 65 90)
    list(APPEND ORBZAP_TEXT_GLYPHS ${code})
endforeach()
list(APPEND ORBZAP_TEXT_GLYPHS 45 46 44 47 58 64 34 42 40 41 39)
# The letter fonts add # (confirm), $ (cancel), & (cursor), < (backspace), _ (space).
set(ORBZAP_LETTER_GLYPHS ${ORBZAP_TEXT_GLYPHS} 35 36 38 60 95)

# One font drawn with `template` (glyph-ink or glyph-letter): a glyph for each code,
# each on a canvas wider than any glyph and H high with the baseline at BASELINE;
# the packer trims the empty columns. A code with ICON_<code> set is drawn as that
# shape instead of the character, with the dark marks MARK_<code> over its face.
function(orbzap_font prefix template)
    foreach(code ${ARGN})
        if(DEFINED ICON_${code})
            set(GLYPH "${ICON_${code}}")
            set(MARK "${MARK_${code}}")
        else()
            set(GLYPH "<text x=\"${LEFT}\" y=\"${BASELINE}\">&#${code};</text>")
            set(MARK "")
        endif()
        orvela_template(svg ${template})
        orvela_game_picture(${prefix}-${code} "${svg}" trim)
    endforeach()
endfunction()

function(orbzap_art)
    set(ORVELA_GAME Orbzap)
    set(ORVELA_ART_DIR ${ORBZAP_ART_DIR})
    set(ORVELA_FRAME_DIR ${CMAKE_CURRENT_BINARY_DIR}/games/orbzap)
    set(ORVELA_FRAME_LABEL "orbzap/")
    file(MAKE_DIRECTORY ${ORVELA_FRAME_DIR})

    # 0, 1: the backgrounds.
    orvela_template(BACKDROP backdrop)
    orvela_template(svg play)
    orvela_game_picture(play "${svg}")
    orvela_template(svg menu)
    orvela_game_picture(menu "${svg}")

    # 2 to 19: bubbles, look by look, colours 1 to 6 in each.
    foreach(look glossy marble facet)
        if(look STREQUAL "glossy")
            set(symbol_at 110 114 84)
        elseif(look STREQUAL "marble")
            set(symbol_at 110 110 80)
        else()
            set(symbol_at 110 110 68)
        endif()
        foreach(colour ${ORBZAP_COLOURS})
            orbzap_colour(${colour})
            orbzap_symbol(SYMBOL ${symbol_at})
            orvela_template(svg bubble-${look})
            orvela_game_picture(bubble-${look}-${colour} "${svg}")
        endforeach()
    endforeach()

    # 20: the black bubble.
    orvela_template(svg black)
    orvela_game_picture(black "${svg}")

    # 21 to 26: the spare shots.
    foreach(colour ${ORBZAP_COLOURS})
        orbzap_colour(${colour})
        orbzap_symbol(SYMBOL 50 50 64 flat)
        orvela_template(svg spare)
        orvela_game_picture(spare-${colour} "${svg}")
    endforeach()

    # 27: the launcher's base.
    orvela_template(svg launcher)
    orvela_game_picture(launcher "${svg}")

    # 28 to 31: the aiming dot, the burst ring and the particles, drawn with an opacity.
    foreach(name aim burst sparkle shard)
        orvela_template(svg ${name})
        orvela_game_picture(${name} "${svg}" fade)
    endforeach()

    # 32, 33: the text panel and the key cap.
    orvela_template(svg panel)
    orvela_game_picture(panel "${svg}")
    orvela_template(svg key)
    orvela_game_picture(key "${svg}")

    # 34 to 80: the heading font, navy ink. Caps are 11 px high on the baseline 12,
    # with room below for the light edge under ( ) , and Q. FATTEN widens the stems
    # to two and a half pixels and, at LEFT 1.16, the straight stems of B, E, H,
    # I ... begin on a pixel edge.
    set(W 30)
    set(H 17)
    set(SIZE 15.4)
    set(LEFT 1.16)
    set(BASELINE 12)
    set(FACE_TOP 1)
    set(FACE_BOTTOM 12)
    set(INK_TOP 2D3A9E)
    set(INK_BOTTOM 18205E)
    set(FATTEN 0.3)
    set(EMBOSS 0.6)
    orbzap_font(heading glyph-ink ${ORBZAP_TEXT_GLYPHS})

    # 81 to 127: the text font, slate ink, for lines of help and the score. Caps are
    # 9 px high on the baseline 10 and stems two pixels wide.
    set(W 24)
    set(H 13)
    set(SIZE 12.5)
    set(LEFT 1.23)
    set(BASELINE 10)
    set(FACE_TOP 1)
    set(FACE_BOTTOM 10)
    set(INK_TOP 34405A)
    set(INK_BOTTOM 222B3E)
    set(FATTEN 0.2)
    set(EMBOSS 0.5)
    orbzap_font(text glyph-ink ${ORBZAP_TEXT_GLYPHS})

    # 128 to 179: the large letter font. Caps are 15 px high on the baseline 17,
    # in an outline 1.4 px wide over a soft shadow. The icons are a circle with a
    # check mark or a cross, a cursor bar, a backspace key and a space bracket.
    set(W 40)
    set(H 24)
    set(SIZE 21)
    set(LEFT 2.5)
    set(BASELINE 17)
    set(FACE_TOP 2)
    set(FACE_BOTTOM 17)
    set(OUTLINE 1C1C2A)
    set(STROKE 2.8)
    set(FATTEN 0.2)
    set(SHADOW_OPACITY 0.35)
    set(ICON_35 "<circle cx=\"10.5\" cy=\"9.5\" r=\"8\"/>")
    set(MARK_35 "<path d=\"M6.6 9.8 L9.4 12.6 L14.6 6.6\" fill=\"none\" stroke-width=\"2.3\"/>")
    set(ICON_36 "${ICON_35}")
    set(MARK_36 "<path d=\"M7.3 6.3 L13.7 12.7 M13.7 6.3 L7.3 12.7\" fill=\"none\" stroke-width=\"2.3\"/>")
    set(ICON_38 "<rect x=\"2.5\" y=\"1.5\" width=\"3\" height=\"18\" rx=\"1\"/>")
    set(ICON_60 "<path d=\"M2.5 9.5 L8.8 3 H24 A1.5 1.5 0 0 1 25.5 4.5 V14.5 A1.5 1.5 0 0 1 24 16 H8.8 Z\"/>")
    set(MARK_60 "<path d=\"M13.6 6.6 L19.4 12.4 M19.4 6.6 L13.6 12.4\" fill=\"none\" stroke-width=\"2\"/>")
    set(ICON_95 "<path d=\"M2.5 9 H6 V13.5 H25 V9 H28.5 V17 H2.5 Z\"/>")
    orbzap_font(letter-large glyph-letter ${ORBZAP_LETTER_GLYPHS})

    # 180 to 231: the small letter font. Caps are 11 px high on the baseline 12, in
    # an outline 0.8 px wide, thin enough to keep the counters of 6, 8 and B open.
    # Here ( and ) are the page arrows and @ the clear key, "CLR" narrowed in a key.
    set(W 32)
    set(H 16)
    set(SIZE 15.4)
    set(LEFT 2)
    set(BASELINE 12)
    set(FACE_TOP 1)
    set(FACE_BOTTOM 12)
    set(STROKE 1.6)
    set(FATTEN 0)
    set(SHADOW_OPACITY 0.15)
    set(ICON_35 "<circle cx=\"7.6\" cy=\"6.5\" r=\"5.7\"/>")
    set(MARK_35 "<path d=\"M4.9 6.7 L6.9 8.7 L10.4 4.4\" fill=\"none\" stroke-width=\"1.6\"/>")
    set(ICON_36 "${ICON_35}")
    set(MARK_36 "<path d=\"M5.4 4.3 L9.8 8.7 M9.8 4.3 L5.4 8.7\" fill=\"none\" stroke-width=\"1.6\"/>")
    set(ICON_38 "<rect x=\"2\" y=\"0.8\" width=\"2.2\" height=\"13.2\" rx=\"0.8\"/>")
    set(ICON_60 "<path d=\"M1.5 6.5 L6.1 1.4 H15.4 A1.2 1.2 0 0 1 16.6 2.6 V10.4 A1.2 1.2 0 0 1 15.4 11.6 H6.1 Z\"/>")
    set(MARK_60 "<path d=\"M8.8 4.6 L12.6 8.4 M12.6 4.6 L8.8 8.4\" fill=\"none\" stroke-width=\"1.5\"/>")
    set(ICON_95 "<path d=\"M2 6 H4.5 V9.5 H14.5 V6 H17 V12 H2 Z\"/>")
    set(ICON_40 "<path d=\"M2 6.5 L10.5 1.2 V11.8 Z\"/>")
    set(ICON_41 "<path d=\"M2 1.2 L10.5 6.5 L2 11.8 Z\"/>")
    set(ICON_64 "<rect x=\"1.5\" y=\"1\" width=\"17\" height=\"11\" rx=\"2.5\"/>")
    set(MARK_64 "<text x=\"12.2\" y=\"9.6\" transform=\"scale(0.82 1)\" text-anchor=\"middle\" stroke=\"none\" font-family=\"Liberation Sans\" font-weight=\"bold\" font-size=\"8.6\">CLR</text>")
    orbzap_font(letter-small glyph-letter ${ORBZAP_LETTER_GLYPHS})

    # Six data files: each background fills one alone, the panel of 135,936 bytes
    # ends the third, and the glyphs and the masks take three more ("orvela-tool
    # bank info" on the installed folder shows the layout).
    orvela_game_bank(Games/Orbzap 6)
endfunction()

orbzap_art()
