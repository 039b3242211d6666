# Every picture and the configuration of one skin. Included once per skin, after
# that skin's Palette.cmake, with ORVELA_SKIN (folder name), ORVELA_SKIN_OUT (its
# folder in the installation) and ORVELA_FRAME_DIR (scratch folder of its frames).

# Defaults for the finer points a palette may leave out.
foreach(pair "PANEL_SHEEN;0.10" "CAPTION_OPACITY;1" "CAPTION_LINE_OPACITY;0.55" "TITLE_SIZE;10"
             "TITLE_SPACING;0.6" "FIELD_RADIUS;3" "LAMP_HALO;0.55" "NOTE_COLOUR;${ACCENT}"
             "TAG_BG;${ACCENT}" "TAG_EDGE;${WIN_OUTLINE}" "TAG_TEXT;${WIN_BG}" "GRIP;${WIN_LIGHT}"
             "CARD_BG;FFFFFF" "CARD_FIELD_EDGE;C3CCD8" "IND_SHEEN_HEIGHT;10")
    list(GET pair 0 key)
    list(GET pair 1 value)
    if(NOT DEFINED ${key})
        set(${key} "${value}")
    endif()
endforeach()

# Markup of a recessed well, used by the panel backgrounds.
function(orvela_well out x y w h)
    math(EXPR w_inner "${w} - 4")
    math(EXPR h1 "${h} + 1")
    set(${out} "${${out}}<rect x=\"${x}.5\" y=\"${y}.5\" width=\"${w}\" height=\"${h}\" rx=\"2\" fill=\"#${WELL_BG}\" stroke=\"#${WELL_EDGE}\"/><path d=\"M${x}.5 ${y}.5 m2 ${h1} h${w_inner}\" fill=\"none\" stroke=\"#${WELL_LIGHT}\" stroke-opacity=\"0.6\"/>" PARENT_SCOPE)
endfunction()

# A white card (the converter's rows) of w x h pixels from (x, y), corners rounded.
# No edge: the converter's white labels lie over most of it.
function(orvela_card out x y w h)
    set(${out} "${${out}}<rect x=\"${x}\" y=\"${y}\" width=\"${w}\" height=\"${h}\" rx=\"3\" fill=\"#${CARD_BG}\"/>" PARENT_SCOPE)
endfunction()

# A value field of the converter: white with a thin frame and a faint shade
# below its top edge; its corners let the white label below show through.
function(orvela_value_field clp W H)
    orvela_sizes()
    set(edge "#${CARD_FIELD_EDGE}")
    orvela_render(png ${clp} "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"${W}\" height=\"${H}\"><rect x=\"0.5\" y=\"0.5\" width=\"${W_1}\" height=\"${H_1}\" rx=\"2\" fill=\"#${CARD_BG}\" stroke=\"${edge}\"/><path d=\"M2 1.5 H${W_2}\" stroke=\"${edge}\" stroke-opacity=\"0.45\"/></svg>")
    orvela_clp(${ORVELA_SKIN_OUT} ${clp}.clp FRAMES ${png})
endfunction()

# A window background of one picture: caption with its title, bevelled border, extras.
function(orvela_panel clp W H caption title extra)
    orvela_sizes()
    set(CAPH ${caption})
    math(EXPR CAPH_LINE "${caption}")
    math(EXPR CAPH_HALF "${caption} / 2")
    math(EXPR TITLE_Y "(${caption} + ${TITLE_SIZE} * 7 / 10) / 2 + 1")
    set(TITLE "${title}")
    set(EXTRA "${extra}")
    orvela_template(svg frame)
    orvela_render(png ${clp} "${svg}")
    # Large and smooth: stored as JPEG, which keeps these files small.
    orvela_clp(${ORVELA_SKIN_OUT} ${clp}.clp JPEG 95 FRAMES ${png})
endfunction()

# A nine-part frame cut out of one W x H drawing: `cuts` holds x,y,w,h of the nine parts.
function(orvela_nine_part clp W H caption title cuts)
    orvela_sizes()
    set(CAPH ${caption})
    set(CAPH_LINE ${caption})
    math(EXPR CAPH_HALF "${caption} / 2")
    math(EXPR TITLE_Y "(${caption} + ${TITLE_SIZE} * 7 / 10) / 2 + 1")
    if(caption EQUAL 0)
        set(CAPTION_OPACITY 0)
        set(CAPTION_LINE_OPACITY 0)
        set(CAPH_LINE -5)
    endif()
    set(TITLE "${title}")
    set(EXTRA "")
    orvela_template(whole frame)
    set(frames "")
    set(part 0)
    foreach(cut ${cuts})
        string(REPLACE "," ";" rect "${cut}")
        list(GET rect 0 x)
        list(GET rect 1 y)
        list(GET rect 2 w)
        list(GET rect 3 h)
        orvela_crop(svg "${whole}" ${x} ${y} ${w} ${h})
        orvela_render(png ${clp}-${part} "${svg}")
        list(APPEND frames ${png})
        math(EXPR part "${part} + 1")
    endforeach()
    orvela_clp(${ORVELA_SKIN_OUT} ${clp}.clp FRAMES ${frames})
endfunction()

# A stretchable field (indicator, expression field): left cap, middle tile, right cap.
function(orvela_field clp H cap prefix)
    set(W 64)
    orvela_sizes()
    math(EXPR W_4 "${W} - 4")
    set(FIELD_TOP ${${prefix}_TOP})
    set(FIELD_BOTTOM ${${prefix}_BOTTOM})
    set(FIELD_EDGE ${${prefix}_EDGE})
    set(FIELD_LIGHT ${${prefix}_LIGHT})
    set(FIELD_SHEEN ${${prefix}_SHEEN})
    set(SHEEN_H ${${prefix}_SHEEN_HEIGHT})
    math(EXPR FIELD_RADIUS_IN "${FIELD_RADIUS} - 1")
    orvela_template(whole field)
    math(EXPR right "64 - ${cap}")
    set(frames "")
    set(part 0)
    foreach(cut "0,0,${cap},${H}" "30,0,4,${H}" "${right},0,${cap},${H}")
        string(REPLACE "," ";" rect "${cut}")
        list(GET rect 0 x)
        list(GET rect 2 w)
        orvela_crop(svg "${whole}" ${x} 0 ${w} ${H})
        orvela_render(png ${clp}-${part} "${svg}")
        list(APPEND frames ${png})
        math(EXPR part "${part} + 1")
    endforeach()
    orvela_clp(${ORVELA_SKIN_OUT} ${clp}.clp FRAMES ${frames})
endfunction()

# ---- Main window ---------------------------------------------------------------
orvela_nine_part(main_frame 64 52 0 ""
    "0,0,6,6;20,0,4,6;58,0,6,6;0,20,6,4;20,20,4,4;58,20,6,4;0,46,6,6;20,46,4,6;58,46,6,6")
set(EDIT_TOP ${EDIT_BG})
set(EDIT_BOTTOM ${EDIT_BG})
set(EDIT_SHEEN 0)
set(EDIT_SHEEN_HEIGHT 1)
set(IND_LIGHT ${WIN_LIGHT})
if(NOT DEFINED EDIT_LIGHT)
    set(EDIT_LIGHT ${WIN_LIGHT})
endif()
orvela_field(indicator 26 6 IND)
orvela_field(editfield 17 5 EDIT)

set(frames "")
foreach(state OK MATH SYNTAX)
    set(LAMP ${LAMP_${state}})
    set(LAMP_RIM ${WIN_OUTLINE})
    if(state STREQUAL "OK")
        set(LAMP_DARK 166B3A)
    elseif(state STREQUAL "MATH")
        set(LAMP_DARK 7A4A0C)
    else()
        set(LAMP_DARK 7A1220)
    endif()
    orvela_template(svg lamp)
    orvela_render(png lamp-${state} "${svg}")
    list(APPEND frames ${png})
endforeach()
orvela_clp(${ORVELA_SKIN_OUT} lamp.clp SEQUENCES "0|1|2" FRAMES ${frames})

set(frames "")
foreach(TAG BIN HEX)
    set(W 20)
    set(H 9)
    orvela_sizes()
    set(TAG_X 10)
    set(TAG_BASE 7.4)
    set(TAG_SIZE 7)
    orvela_template(svg tag)
    orvela_render(png hexbin-${TAG} "${svg}")
    list(APPEND frames ${png})
endforeach()
orvela_clp(${ORVELA_SKIN_OUT} hexbin.clp SEQUENCES "0|1" FRAMES ${frames})

orvela_template(svg corner)
orvela_render(png corner "${svg}")
orvela_clp(${ORVELA_SKIN_OUT} corner.clp FRAMES ${png})

foreach(pair "main_close;close" "main_supermin;minimize" "main_supermax;maximize"
             "main_menu;menu" "main_down;down" "close;close")
    list(GET pair 0 clp)
    list(GET pair 1 icon)
    orvela_icon(content ${icon} 9 19 13)
    orvela_button(${clp} 19 13 "${content}")
endforeach()

orvela_digits(number0 segments)
orvela_digits(number1 classic)
orvela_digits(number2 slim)

# ---- Menu ----------------------------------------------------------------------
set(frames "")
foreach(kind selected normal separator)
    if(kind STREQUAL "selected")
        set(MENU_BODY "<rect x=\"2\" y=\"1\" width=\"396\" height=\"18\" rx=\"3\" fill=\"url(#selected)\"/>")
    elseif(kind STREQUAL "normal")
        set(MENU_BODY "")
    else()
        set(MENU_BODY "<rect x=\"30\" y=\"9\" width=\"366\" height=\"1\" fill=\"#${MENU_SEP}\"/>")
    endif()
    orvela_template(svg menu)
    orvela_render(png menu-${kind} "${svg}")
    list(APPEND frames ${png})
endforeach()
orvela_clp(${ORVELA_SKIN_OUT} menu_back.clp FRAMES ${frames})

# ---- History -------------------------------------------------------------------
orvela_nine_part(history_frame 128 64 17 "History"
    "0,0,72,18;80,0,4,18;98,0,30,18;0,24,4,4;80,24,4,4;124,24,4,4;0,60,4,4;80,60,4,4;124,60,4,4")
foreach(pair "hist_clear;trash" "hist_save;save" "hist_copyall;copyall" "hist_copy;copy" "hist_del;delete")
    list(GET pair 0 clp)
    list(GET pair 1 icon)
    orvela_icon(content ${icon} 12 22 17)
    orvela_button(${clp} 22 17 "${content}")
endforeach()

# ---- Keypad --------------------------------------------------------------------
# name, label (or icon:NAME), column, row, style
set(ORVELA_KEYS
    "BT_7;7;0;0;plain" "BT_8;8;1;0;plain" "BT_9;9;2;0;plain" "BT_DEL;÷;3;0;operator"
    "BT_EXP;icon:backspace;4;0;function" "BT_CLEAR;C;5;0;function"
    "BT_4;4;0;1;plain" "BT_5;5;1;1;plain" "BT_6;6;2;1;plain" "BT_MULTI;×;3;1;operator"
    "BT_PERCENT;%;4;1;operator" "BT_FUNCTIONS;f(x);5;1;function"
    "BT_1;1;0;2;plain" "BT_2;2;1;2;plain" "BT_3;3;2;2;plain" "BT_MINUS;−;3;2;operator"
    "BT_PLUS_MINUS;±;4;2;operator" "BT_CONST;π;5;2;function"
    "BT_0;0;0;3;plain" "BT_2NULL;00;1;3;plain" "BT_DOT;.;2;3;plain" "BT_PLUS;+;3;3;operator"
    "BT_EQU;=;4;3;accent" "BT_FINANCE;icon:stats;5;3;function")
set(ORVELA_KEY_TIPS
    "BT_DEL;Divide" "BT_EXP;Delete the character before the caret" "BT_CLEAR;Clear the expression"
    "BT_MULTI;Multiply" "BT_PERCENT;Percent" "BT_FUNCTIONS;Functions" "BT_MINUS;Subtract"
    "BT_PLUS_MINUS;Change the sign" "BT_CONST;Constants" "BT_2NULL;Two zeros" "BT_DOT;Decimal point"
    "BT_PLUS;Add" "BT_EQU;Evaluate (Enter)" "BT_FINANCE;Statistics")
set(KEYPAD_NODES "")
list(LENGTH ORVELA_KEYS _key_fields)
math(EXPR _key_last "${_key_fields} - 1")
foreach(first RANGE 0 ${_key_last} 5)
    math(EXPR i1 "${first} + 1")
    math(EXPR i2 "${first} + 2")
    math(EXPR i3 "${first} + 3")
    math(EXPR i4 "${first} + 4")
    list(GET ORVELA_KEYS ${first} name)
    list(GET ORVELA_KEYS ${i1} label)
    list(GET ORVELA_KEYS ${i2} column)
    list(GET ORVELA_KEYS ${i3} row)
    list(GET ORVELA_KEYS ${i4} style)
    string(TOLOWER "key_${name}" clp)
    string(REPLACE "key_bt_" "key_" clp "${clp}")
    if(label MATCHES "^icon:(.*)$")
        orvela_icon(content ${CMAKE_MATCH_1} 17 50 28)
    else()
        set(size 15)
        if(label STREQUAL "f(x)")
            set(size 13)
        elseif(label MATCHES "^(÷|×|−|\\+|±|=)$")
            set(size 19)
        elseif(label STREQUAL "π")
            set(size 17)
        endif()
        orvela_label(content "${label}" ${size} 50 28)
    endif()
    orvela_button(${clp} 50 28 "${content}" STYLE ${style})
    math(EXPR x "5 + ${column} * 52")
    math(EXPR y "21 + ${row} * 31")
    set(tip "")
    list(FIND ORVELA_KEY_TIPS ${name} tip_index)
    if(tip_index GREATER_EQUAL 0)
        math(EXPR tip_index "${tip_index} + 1")
        list(GET ORVELA_KEY_TIPS ${tip_index} tip)
        set(tip " ToolTip=\"${tip}\"")
    endif()
    string(APPEND KEYPAD_NODES "    <${name} ClpFileName=\"${clp}.clp\" x=\"${x}\" y=\"${y}\" z=\"0\"${tip}/>\n")
endforeach()
set(extra "")
orvela_well(extra 2 19 315 126)
orvela_panel(keypad_bg 320 148 17 "Keypad" "${extra}")

# ---- Memory --------------------------------------------------------------------
set(extra "")
foreach(row 0 1 2 3)
    math(EXPR y "21 + ${row} * 19")
    orvela_well(extra 27 ${y} 130 18)
    orvela_well(extra 187 ${y} 130 18)
endforeach()
orvela_panel(memory_bg 320 100 17 "Memory" "${extra}")
orvela_icon(content store 10 16 17)
orvela_button(mem_store 16 17 "${content}")
orvela_icon(content insert 10 16 17)
orvela_button(mem_insert 16 17 "${content}")

# ---- Statistics ----------------------------------------------------------------
set(extra "")
orvela_well(extra 6 21 107 173)
orvela_well(extra 235 21 79 106)
orvela_panel(stat_bg 320 200 17 "Statistics" "${extra}")
foreach(pair "stat_calc;calc" "stat_clear;trash" "stat_normal;bell" "stat_sort;sort")
    list(GET pair 0 clp)
    list(GET pair 1 icon)
    orvela_icon(content ${icon} 14 38 26)
    orvela_button(${clp} 38 26 "${content}")
endforeach()

# ---- Conversion ----------------------------------------------------------------
# The labels are white boxes from x = 7 (category 200 x 20 at y = 17, units 200 x 30
# at y = 38 and 68), each with its arrow on its right, half over the card. The cards
# show around the boxes, one for the category and one for both units; the value
# fields lie over the unit boxes, each on a framed picture of its own.
set(extra "")
orvela_card(extra 3 17 212 20)
orvela_card(extra 3 38 212 60)
orvela_panel(convert_bg 320 100 15 "Convert" "${extra}")
orvela_value_field(conv_field 112 22)
orvela_icon(content arrow_down 10 16 30)
orvela_button(conv_arrow 16 30 "${content}")
orvela_icon(content arrow_down 10 16 20)
orvela_button(conv_arrow_small 16 20 "${content}")
orvela_icon(content quest 10 16 20)
orvela_button(conv_quest 16 20 "${content}")
orvela_icon(content paste 14 28 24)
orvela_button(conv_paste 28 24 "${content}")
orvela_icon(content insert 13 28 24)
orvela_button(conv_copy 28 24 "${content}")

# ---- Games ---------------------------------------------------------------------
orvela_panel(game_bg 320 333 12 "" "")
orvela_icon(content close 8 16 11)
orvela_button(game_close 16 11 "${content}")
orvela_icon(content game_menu 8 16 11)
orvela_button(game_menu 16 11 "${content}")
foreach(pair "note_orbzap;ORBZAP;58;bubble shooter" "note_pushjewel;PUSHJEWEL;84;gem slider")
    list(GET pair 0 clp)
    list(GET pair 1 NOTE)
    list(GET pair 2 NOTE_SUB_X)
    list(GET pair 3 NOTE_SUB)
    set(W 140)
    orvela_template(svg note)
    orvela_render(png ${clp} "${svg}")
    orvela_clp(${ORVELA_SKIN_OUT} ${clp}.clp FRAMES ${png})
endforeach()

# ---- Configuration -------------------------------------------------------------
# Made at configure time beside the frames, copied into the installation at build time
# so that a deleted installation folder comes back with the next build.
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/skins/Config.xml.in ${ORVELA_FRAME_DIR}/Config.xml @ONLY)
foreach(pair "${ORVELA_FRAME_DIR}/Config.xml;Config.xml"
             "${CMAKE_CURRENT_SOURCE_DIR}/skins/${ORVELA_SKIN}/SkinName;SkinName")
    list(GET pair 0 source)
    list(GET pair 1 name)
    add_custom_command(OUTPUT ${ORVELA_SKIN_OUT}/${name}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${ORVELA_SKIN_OUT}/${name}
        DEPENDS ${source}
        COMMENT "Installing skins/${ORVELA_SKIN}/${name}"
        VERBATIM)
    orvela_add_output(${ORVELA_SKIN_OUT}/${name})
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/Preview.cmake)
