# Menu icons and the check mark, shared by every skin (the menu looks them up in
# cfg/Config.xml under "MenuIcon"). Each picture has two frames: 0 for a selected
# item, 1 for a normal one. Glyphs live in a 16 x 16 box; a dark outline keeps them
# readable on light, dark and brightly highlighted menus alike.

set(ORVELA_ICON_OUT ${ORVELA_INSTALL_DIR}/cfg/icons)
set(ORVELA_FRAME_DIR ${CMAKE_CURRENT_BINARY_DIR}/frames/icons)
set(ORVELA_FRAME_LABEL "icons/")
file(MAKE_DIRECTORY ${ORVELA_FRAME_DIR})

# Shapes are filled with the icon colour (currentColor) and outlined in dark.
set(_f "fill=\"currentColor\"")
set(_t "font-family=\"Liberation Serif\" font-style=\"italic\" font-weight=\"bold\" text-anchor=\"middle\"")
set(_s "font-family=\"Liberation Sans\" font-weight=\"bold\" text-anchor=\"middle\"")

set(ICONS
  copy_result 3FA9F5 "<rect x=\"1\" y=\"3\" width=\"10\" height=\"12\" rx=\"1.5\" ${_f}/><rect x=\"5\" y=\"1\" width=\"10\" height=\"12\" rx=\"1.5\" ${_f}/><path d=\"M8 5.5 H12 M8 8.5 H12\" stroke-width=\"1.6\"/>"
  copy_expression 3FA9F5 "<rect x=\"2\" y=\"1\" width=\"12\" height=\"14\" rx=\"1.5\" ${_f}/><text x=\"8\" y=\"12.5\" font-size=\"11\" stroke=\"none\" ${_t} fill=\"#202020\">f</text>"
  paste 8BC34A "<rect x=\"2\" y=\"2.5\" width=\"12\" height=\"13\" rx=\"1.5\" ${_f}/><rect x=\"5\" y=\"0.8\" width=\"6\" height=\"3.4\" rx=\"1\" fill=\"#FFFFFF\"/><path d=\"M5 8 H11 M5 11 H9.5\" stroke-width=\"1.3\"/>"
  keyboard 9FA8DA "<rect x=\"0.5\" y=\"1.5\" width=\"15\" height=\"13\" rx=\"2\" ${_f}/><path d=\"M4 5 h0 M8 5 h0 M12 5 h0 M4 8.2 h0 M8 8.2 h0 M12 8.2 h0 M4 11.4 h0 M8 11.4 h8\" stroke-width=\"2\"/>"
  memory FFB74D "<rect x=\"2.5\" y=\"2.5\" width=\"11\" height=\"11\" rx=\"1.5\" ${_f}/><path d=\"M5 0.6 V2.5 M8 0.6 V2.5 M11 0.6 V2.5 M5 13.5 V15.4 M8 13.5 V15.4 M11 13.5 V15.4 M0.6 5 H2.5 M0.6 8 H2.5 M0.6 11 H2.5 M13.5 5 H15.4 M13.5 8 H15.4 M13.5 11 H15.4\" stroke-width=\"1.1\"/><text x=\"8\" y=\"11.2\" font-size=\"8\" stroke=\"none\" font-family=\"Liberation Sans\" font-weight=\"bold\" text-anchor=\"middle\" fill=\"#202020\">M</text>"
  history 4DD0E1 "<circle cx=\"8\" cy=\"8\" r=\"7\" ${_f}/><path d=\"M8 3.8 V8 L11 10\" stroke-width=\"1.6\"/>"
  convert 81C784 "<path d=\"M1.5 5.5 H12 L9.5 3 M14.5 10.5 H4 L6.5 13\" fill=\"none\" stroke=\"#202020\" stroke-width=\"3.4\"/><path d=\"M1.5 5.5 H12 L9.5 3 M14.5 10.5 H4 L6.5 13\" fill=\"none\" stroke=\"currentColor\" stroke-width=\"1.8\"/>"
  statistics BA68C8 "<rect x=\"1\" y=\"8\" width=\"4\" height=\"7\" ${_f}/><rect x=\"6\" y=\"2\" width=\"4\" height=\"13\" ${_f}/><rect x=\"11\" y=\"5.5\" width=\"4\" height=\"9.5\" ${_f}/>"
  orbzap F06292 "<circle cx=\"5\" cy=\"10.5\" r=\"4.2\" ${_f}/><circle cx=\"11\" cy=\"10.5\" r=\"4.2\" fill=\"#4FC3F7\"/><circle cx=\"8\" cy=\"5\" r=\"4.2\" fill=\"#FFD54F\"/>"
  pushjewel 4DB6AC "<path d=\"M4 2 H12 L15.5 6 L8 15 L0.5 6 Z\" ${_f}/><path d=\"M0.5 6 H15.5 M5.5 6 L8 15 L10.5 6 M4 2 L5.5 6 L8 2 L10.5 6 L12 2\" stroke-width=\"0.8\"/>"
  maximize 90A4AE "<rect x=\"1\" y=\"3\" width=\"14\" height=\"10\" rx=\"1.5\" ${_f}/><path d=\"M4 8 H12 M9.5 5.5 L12 8 L9.5 10.5\" stroke-width=\"1.5\"/>"
  close_all EF5350 "<rect x=\"4\" y=\"1\" width=\"11\" height=\"9\" rx=\"1.5\" fill=\"#B0BEC5\"/><rect x=\"1\" y=\"5\" width=\"11\" height=\"10\" rx=\"1.5\" ${_f}/><path d=\"M4.3 7.8 L8.7 12.2 M8.7 7.8 L4.3 12.2\" stroke=\"#FFFFFF\" stroke-width=\"1.6\"/>"
  help 42A5F5 "<circle cx=\"8\" cy=\"8\" r=\"7\" ${_f}/><text x=\"8\" y=\"12.3\" font-size=\"11.5\" stroke=\"none\" ${_s} fill=\"#FFFFFF\">?</text>"
  about 26A69A "<circle cx=\"8\" cy=\"8\" r=\"7\" ${_f}/><text x=\"8\" y=\"12.3\" font-size=\"11.5\" stroke=\"none\" ${_s} fill=\"#FFFFFF\">i</text>"
  exit E53935 "<circle cx=\"8\" cy=\"8.5\" r=\"6\" fill=\"none\" stroke=\"#202020\" stroke-width=\"3.6\"/><circle cx=\"8\" cy=\"8.5\" r=\"6\" fill=\"none\" stroke=\"currentColor\" stroke-width=\"2\"/><path d=\"M8 0.8 V7.5\" stroke=\"#202020\" stroke-width=\"3.6\"/><path d=\"M8 0.8 V7.5\" stroke=\"currentColor\" stroke-width=\"2\"/>"
  reset FF8A65 "<path d=\"M13.5 8 A5.5 5.5 0 1 1 11.6 3.8\" fill=\"none\" stroke=\"#202020\" stroke-width=\"3.6\"/><path d=\"M13.5 8 A5.5 5.5 0 1 1 11.6 3.8\" fill=\"none\" stroke=\"currentColor\" stroke-width=\"2\"/><path d=\"M9.5 0.8 L14.2 2.2 L12.6 6.6 Z\" ${_f}/>"
  more_skins 7986CB "<path d=\"M8 1 C12.5 1 15.5 4 15.5 7.5 C15.5 10 13.5 11 12 10.5 C10.5 10 10 11.5 10.5 12.8 C11 14.5 9.8 15.2 8 15 C3.8 14.7 0.5 11.8 0.5 8 C0.5 4 3.8 1 8 1 Z\" ${_f}/><circle cx=\"4.5\" cy=\"7\" r=\"1.5\" fill=\"#EF5350\"/><circle cx=\"7.5\" cy=\"4\" r=\"1.5\" fill=\"#FFD54F\"/><circle cx=\"11.5\" cy=\"5\" r=\"1.5\" fill=\"#4FC3F7\"/><circle cx=\"5\" cy=\"11\" r=\"1.5\" fill=\"#81C784\"/>"
  random_skin FFFFFF "<rect x=\"1.5\" y=\"1.5\" width=\"13\" height=\"13\" rx=\"3\" ${_f}/><g fill=\"#202020\" stroke=\"none\"><circle cx=\"5\" cy=\"5\" r=\"1.4\"/><circle cx=\"11\" cy=\"5\" r=\"1.4\"/><circle cx=\"8\" cy=\"8\" r=\"1.4\"/><circle cx=\"5\" cy=\"11\" r=\"1.4\"/><circle cx=\"11\" cy=\"11\" r=\"1.4\"/></g>"
  clear_all F48FB1 "<path d=\"M9.5 1.5 L15 7 L8 14 H4.5 L1 10.5 Z\" ${_f}/><path d=\"M5 6 L10.5 11.5 M8 14 H15\" stroke-width=\"1.2\"/>"
  games 9575CD "<path d=\"M4 4 H12 C14.5 4 15.8 8 15.5 11.5 C15.2 14 13 14 11.5 11.5 H4.5 C3 14 0.8 14 0.5 11.5 C0.2 8 1.5 4 4 4 Z\" ${_f}/><path d=\"M4.5 6.5 V10 M2.8 8.2 H6.2\" stroke=\"#FFFFFF\" stroke-width=\"1.3\"/><circle cx=\"11.5\" cy=\"7\" r=\"1\" fill=\"#FFFFFF\" stroke=\"none\"/><circle cx=\"12.8\" cy=\"9.4\" r=\"1\" fill=\"#FFFFFF\" stroke=\"none\"/>"
  constants FFD54F "<text x=\"8\" y=\"14\" font-size=\"19\" stroke-width=\"2.4\" font-family=\"Liberation Serif\" font-weight=\"bold\" text-anchor=\"middle\" fill=\"currentColor\">π</text>"
  functions 4FC3F7 "<text x=\"8\" y=\"14\" font-size=\"18\" stroke-width=\"2.4\" ${_t} fill=\"currentColor\">f</text>"
  variables CE93D8 "<text x=\"8\" y=\"12.5\" font-size=\"13\" stroke-width=\"2.2\" ${_t} fill=\"currentColor\">x=</text>"
  options B0BEC5 "<path d=\"M8 0.8 L9.6 2.6 L12 2 L12.6 4.4 L15 5.4 L14 7.6 L15.2 9.8 L13 11 L12.6 13.6 L10 13.4 L8 15.2 L6 13.4 L3.4 13.6 L3 11 L0.8 9.8 L2 7.6 L1 5.4 L3.4 4.4 L4 2 L6.4 2.6 Z\" ${_f}/><circle cx=\"8\" cy=\"8\" r=\"2.6\" fill=\"#FFFFFF\"/>"
  number_base 80CBC4 "<text x=\"8\" y=\"12.5\" font-size=\"11\" stroke-width=\"2\" font-family=\"Liberation Sans\" font-weight=\"bold\" text-anchor=\"middle\" fill=\"currentColor\">0x</text>"
  skins 7986CB "<path d=\"M13.5 1 L15 2.5 L8.5 9.5 L6.5 7.5 Z\" ${_f}/><path d=\"M6 8 C3.5 8 3 10 2.8 12 C2.6 13.5 1.5 14.5 0.8 15 C4 15.5 8 14.5 8 10.5 Z\" fill=\"#EF5350\"/>"
  indicator_font 4DD0E1 "<rect x=\"1.5\" y=\"0.5\" width=\"13\" height=\"15\" rx=\"2\" fill=\"#263238\"/><path d=\"M5 3 H11 M11.5 3.6 V7.4 M11.5 8.6 V12.4 M5 13 H11 M4.5 8.6 V12.4 M4.5 3.6 V7.4 M5 8 H11\" stroke=\"currentColor\" stroke-width=\"1.5\"/>"
  minimize_size 90A4AE "<rect x=\"1\" y=\"5\" width=\"14\" height=\"6\" rx=\"1.5\" ${_f}/><path d=\"M4 1 V3 M12 1 V3 M4 15 V13 M12 15 V13\" stroke-width=\"1.3\"/>"
)

set(frames_of_check "")
list(LENGTH ICONS icon_fields)
math(EXPR icon_last "${icon_fields} - 1")
foreach(first RANGE 0 ${icon_last} 3)
    math(EXPR second "${first} + 1")
    math(EXPR third "${first} + 2")
    list(GET ICONS ${first} name)
    list(GET ICONS ${second} colour)
    list(GET ICONS ${third} body)
    set(ICON_BODY "${body}")
    set(ICON_STROKE 1.6)
    set(frames "")
    foreach(state selected normal)
        set(ICON_OUTLINE 202020)
        set(ICON_COLOUR ${colour})
        if(state STREQUAL "selected")
            set(ICON_STROKE 1.9)
        endif()
        file(READ ${CMAKE_CURRENT_LIST_DIR}/icon.svg.in text)
        string(CONFIGURE "${text}" svg @ONLY)
        orvela_render(png ${name}-${state} "${svg}")
        list(APPEND frames ${png})
    endforeach()
    orvela_clp(${ORVELA_ICON_OUT} ${name}.clp FRAMES ${frames})
endforeach()

# The check mark: a round badge over the bottom-right corner of the icon place, so
# that it reads well beside an icon or alone.
set(frames "")
foreach(state selected normal)
    set(ring 202020)
    set(fill 2FBF5B)
    if(state STREQUAL "selected")
        set(fill 43D96F)
    endif()
    set(svg "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"20\" viewBox=\"0 0 24 20\"><circle cx=\"16\" cy=\"13\" r=\"5.5\" fill=\"#${fill}\" stroke=\"#${ring}\" stroke-width=\"1\"/><path d=\"M13.2 13.2 L15.3 15.3 L18.9 10.9\" fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"1.8\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/></svg>\n")
    orvela_render(png check-${state} "${svg}")
    list(APPEND frames ${png})
endforeach()
orvela_clp(${ORVELA_ICON_OUT} check.clp FRAMES ${frames})
