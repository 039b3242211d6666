# The calculator's window icon, cfg/OrvelaCalc.clp: one 64 x 64 frame rendered
# from OrvelaCalc.svg, its alpha channel kept as the transparency plane.
set(ORVELA_FRAME_DIR ${CMAKE_CURRENT_BINARY_DIR}/frames/program)
set(ORVELA_FRAME_LABEL "program/")
file(MAKE_DIRECTORY ${ORVELA_FRAME_DIR})
file(READ ${CMAKE_CURRENT_LIST_DIR}/OrvelaCalc.svg program_icon_svg)
orvela_render(program_icon_png OrvelaCalc "${program_icon_svg}")
orvela_clp(${ORVELA_INSTALL_DIR}/cfg OrvelaCalc.clp FRAMES ${program_icon_png})
