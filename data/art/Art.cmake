# Turns the SVG templates of data/art into PNG frames (rsvg-convert, at build time)
# and the frames into ".clp" pictures (orvela-tool, at build time). Templates use
# @NAME@ placeholders filled from the variables of the calling scope, so one template
# serves every skin with that skin's Palette.cmake.
#
# The outputs of every rule are collected in the global property ORVELA_DATA_OUTPUTS;
# data/CMakeLists.txt makes one target that depends on all of them.

include(${CMAKE_CURRENT_LIST_DIR}/Icons.cmake)
set(ORVELA_ART_DIR ${CMAKE_CURRENT_LIST_DIR})

function(orvela_add_output path)
    set_property(GLOBAL APPEND PROPERTY ORVELA_DATA_OUTPUTS ${path})
endfunction()

# Writes a file only when its content changed, so that rebuilds stay quiet.
function(orvela_write_if_changed path content)
    if(EXISTS ${path})
        file(READ ${path} old)
        if(old STREQUAL content)
            return()
        endif()
    endif()
    file(WRITE ${path} "${content}")
endfunction()

# out = text of art/<template>.svg.in with the placeholders of the calling scope.
macro(orvela_template out template)
    file(READ ${ORVELA_ART_DIR}/${template}.svg.in _orvela_template_text)
    string(CONFIGURE "${_orvela_template_text}" ${out} @ONLY)
endmacro()

# Decimal text of a value given in tenths ("125" -> "12.5").
function(orvela_tenths out tenths)
    if(tenths LESS 0)
        math(EXPR magnitude "-(${tenths})")
        set(sign "-")
    else()
        set(magnitude ${tenths})
        set(sign "")
    endif()
    math(EXPR whole "${magnitude} / 10")
    math(EXPR fraction "${magnitude} % 10")
    set(${out} "${sign}${whole}.${fraction}" PARENT_SCOPE)
endfunction()

# The usual derived sizes of a W x H drawing: W_1 = W - 1, W_2 = W - 1.5, halves.
macro(orvela_sizes)
    math(EXPR W_1 "${W} - 1")
    math(EXPR H_1 "${H} - 1")
    math(EXPR W_3 "${W} - 3")
    math(EXPR _w2 "${W} - 2")
    math(EXPR _h2 "${H} - 2")
    set(W_2 "${_w2}.5")
    set(H_2 "${_h2}.5")
    set(W_1_5 "${W_2}")
    set(H_1_5 "${H_2}")
    math(EXPR H_HALF "(${H} - 3) / 2")
endmacro()

# Renders SVG text to <name>.png in the build tree; `out` receives the PNG path.
function(orvela_render out name svg_text)
    set(svg ${ORVELA_FRAME_DIR}/${name}.svg)
    set(png ${ORVELA_FRAME_DIR}/${name}.png)
    orvela_write_if_changed(${svg} "${svg_text}")
    add_custom_command(OUTPUT ${png}
        COMMAND ${RSVG_CONVERT} --output ${png} ${svg}
        DEPENDS ${svg}
        COMMENT "Rendering ${ORVELA_FRAME_LABEL}${name}.png"
        VERBATIM)
    set(${out} ${png} PARENT_SCOPE)
endfunction()

# Wraps a whole drawing so that only the rectangle (x, y, w, h) of it is rendered.
function(orvela_crop out svg_text x y w h)
    set(${out} "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"${w}\" height=\"${h}\" viewBox=\"${x} ${y} ${w} ${h}\">\n${svg_text}</svg>\n" PARENT_SCOPE)
endfunction()

# Packs PNG frames into <folder>/<name>. Options: SEQUENCES 'i,j|k' for sequence
# records ("|" separates sequences, as ";" does on orvela-tool's command line), JPEG <quality> for enciphered JPEG payloads. The alpha channel of every
# frame always becomes its transparency plane.
function(orvela_clp folder name)
    cmake_parse_arguments(ARG "" "SEQUENCES;JPEG" "FRAMES" ${ARGN})
    set(clp ${folder}/${name})
    get_property(done GLOBAL PROPERTY ORVELA_CLP_${clp})
    if(done)
        return()
    endif()
    set_property(GLOBAL PROPERTY ORVELA_CLP_${clp} TRUE)
    set_property(GLOBAL APPEND PROPERTY ORVELA_DATA_FRAMES ${ARG_FRAMES})
    if(NOT TARGET orvela-tool)
        return()
    endif()
    set(options --alpha)
    if(ARG_JPEG)
        list(APPEND options --jpeg ${ARG_JPEG})
    endif()
    if(ARG_SEQUENCES)
        string(REPLACE "|" "$<SEMICOLON>" sequences "${ARG_SEQUENCES}")
        list(APPEND options --sequences "${sequences}")
    endif()
    add_custom_command(OUTPUT ${clp}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND $<TARGET_FILE:orvela-tool> clp pack ${clp} ${options} ${ARG_FRAMES}
        DEPENDS orvela-tool ${ARG_FRAMES}
        COMMENT "Packing ${name}"
        VERBATIM)
    orvela_add_output(${clp})
endfunction()

# Text centred in a W x H box: `out` receives the SVG markup.
function(orvela_label out text size W H)
    set(weight bold)
    set(family "${ART_FONT}")
    if(ARGC GREATER 5)
        set(family "${ARGV5}")
    endif()
    math(EXPR base10 "(${H} * 10 + ${size} * 7) / 2")
    orvela_tenths(baseline ${base10})
    math(EXPR centre10 "${W} * 5")
    orvela_tenths(centre ${centre10})
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    set(${out} "<text x=\"${centre}\" y=\"${baseline}\" text-anchor=\"middle\" font-family=\"${family}\" font-size=\"${size}\" font-weight=\"${weight}\">${text}</text>" PARENT_SCOPE)
endfunction()

# Icon `name` of Icons.cmake scaled to `size` pixels and centred in a W x H box.
function(orvela_icon out name size W H)
    math(EXPR x10 "(${W} - ${size}) * 5")
    math(EXPR y10 "(${H} - ${size}) * 5")
    orvela_tenths(x ${x10})
    orvela_tenths(y ${y10})
    set(${out} "<svg x=\"${x}\" y=\"${y}\" width=\"${size}\" height=\"${size}\" viewBox=\"0 0 10 10\" overflow=\"visible\">${ICON_${name}}</svg>" PARENT_SCOPE)
endfunction()

# A button picture with three sequences (0 normal, 1 pressed, 2 hover or focus).
# STYLE plain|operator|function|accent picks the label colours of the palette.
function(orvela_button name W H content)
    cmake_parse_arguments(ARG "" "STYLE" "" ${ARGN})
    orvela_sizes()
    math(EXPR BTN_RADIUS_IN "${BTN_RADIUS} - 1")
    if(BTN_RADIUS_IN LESS 0)
        set(BTN_RADIUS_IN 0)
    endif()
    set(CONTENT "${content}")
    set(frames "")
    foreach(state N P H)
        set(FACE_TOP ${BTN_${state}_TOP})
        set(FACE_BOTTOM ${BTN_${state}_BOTTOM})
        set(RIM ${BTN_${state}_RIM})
        set(FG ${BTN_${state}_FG})
        set(SHEEN ${BTN_SHEEN})
        set(PRESS_SHIFT 0)
        if(state STREQUAL "P")
            set(PRESS_SHIFT 1)
            set(SHEEN 0)
        endif()
        if(ARG_STYLE STREQUAL "operator" AND NOT state STREQUAL "P")
            set(FG ${KEY_OP_FG})
        elseif(ARG_STYLE STREQUAL "function" AND NOT state STREQUAL "P")
            set(FG ${KEY_FN_FG})
        elseif(ARG_STYLE STREQUAL "accent")
            set(FACE_TOP ${KEY_EQ_TOP})
            set(FACE_BOTTOM ${KEY_EQ_BOTTOM})
            set(FG ${KEY_EQ_FG})
            if(state STREQUAL "P")
                set(FACE_TOP ${KEY_EQ_BOTTOM})
                set(FACE_BOTTOM ${KEY_EQ_TOP})
            elseif(state STREQUAL "H")
                set(SHEEN 0.45)
            endif()
        endif()
        orvela_template(svg button)
        orvela_render(png ${name}-${state} "${svg}")
        list(APPEND frames ${png})
    endforeach()
    orvela_clp(${ORVELA_SKIN_OUT} ${name}.clp SEQUENCES "0|1|2" FRAMES ${frames})
endfunction()
