# The code page 437 glyph table, generated at build time from the installed Debian console
# fonts (package console-setup-linux, and psf-unifont as a last resort), so no font data
# lives in the repository. Include from the top-level CMakeLists.txt: defines target `glyphs`.

find_package(Python3 REQUIRED COMPONENTS Interpreter)

cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH glyphs_root)
set(glyphs_script ${glyphs_root}/tools/make_glyphs.py)
set(glyphs_source ${CMAKE_BINARY_DIR}/generated/cp437_glyphs.cpp)

add_custom_command(
  OUTPUT ${glyphs_source}
  COMMAND ${Python3_EXECUTABLE} ${glyphs_script} --output ${glyphs_source}
  DEPENDS ${glyphs_script}
  COMMENT "Generating code page 437 glyphs from the console fonts"
  VERBATIM)

add_library(glyphs STATIC ${glyphs_source})
target_include_directories(glyphs PUBLIC ${glyphs_root})
