# The fonts cut to the game's texts: the desktop's (TTF, hinting kept, loaded by the game from its
# asset folder) and the page's (WOFF 2.0, in src/web) are cut by the same tool from the same texts.

set(OMOK_FONT_SUBSET ${PROJECT_SOURCE_DIR}/src/web/tools/subset.py)
# fontTools of the distribution's Python (python3-fonttools), not of a Python of the user's own.
find_program(OMOK_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)

# omok_font_texts(VAR LIST_FILE): the sources that hold the game's texts (every C++ source: the
# texts live in the code), into VAR and one a line into LIST_FILE, for subset.py's @LIST_FILE.
function(omok_font_texts var list_file)
  file(GLOB_RECURSE texts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
  list(FILTER texts EXCLUDE REGEX "/node_modules/")
  string(REPLACE ";" "\n" lines "${texts}")
  file(GENERATE OUTPUT ${list_file} CONTENT "${lines}\n")
  set(${var} ${texts} PARENT_SCOPE)
endfunction()

# The desktop's cuts: installed file, the cut's file, the installed family it stands in for and
# the cut's own family (the originals' names are reserved to them by their licence).
set(OMOK_FONT_CUTS
  "NanumGothic|omok-Gothic|NanumGothic|omok Gothic"
  "NanumGothicBold|omok-Gothic-Bold|NanumGothic|omok Gothic"
  "NanumGothicCoding|omok-GothicCoding|NanumGothicCoding|omok Gothic Coding"
  "NanumGothicCodingBold|omok-GothicCoding-Bold|NanumGothicCoding|omok Gothic Coding"
  "NanumMyeongjo|omok-Myeongjo|NanumMyeongjo|omok Myeongjo"
  "NanumMyeongjoBold|omok-Myeongjo-Bold|NanumMyeongjo|omok Myeongjo"
  "NanumBarunpenR|omok-Barunpen|NanumBarunpen|omok Barunpen"
  "NanumBarunpenB|omok-Barunpen-Bold|NanumBarunpen|omok Barunpen"
  "NanumBrush|omok-Brush|Nanum Brush Script|omok Brush"
  "NanumPen|omok-Pen|Nanum Pen Script|omok Pen")
set(OMOK_INSTALLED_FONTS /usr/share/fonts/truetype/nanum)

# omok_desktop_fonts(FOLDER HEADER): cuts every font of the table into FOLDER, and writes HEADER,
# the table as the game reads it. Without fontTools (or the installed fonts) nothing is cut and the
# game sets its texts in the installed fonts; OMOK_DESKTOP_FONT_CUTS lists what was made.
function(omok_desktop_fonts folder header)
  set(rows "")
  set(made "")
  set(can_cut OFF)
  if(OMOK_SYSTEM_PYTHON)
    execute_process(COMMAND ${OMOK_SYSTEM_PYTHON} -c "import fontTools.subset" RESULT_VARIABLE no_tools
      OUTPUT_QUIET ERROR_QUIET)
    if(no_tools EQUAL 0)
      set(can_cut ON)
    endif()
  endif()
  if(NOT can_cut)
    message(STATUS "No fontTools (python3-fonttools): the game sets its texts in the installed fonts, uncut")
  endif()
  omok_font_texts(texts ${CMAKE_BINARY_DIR}/desktop-font-texts.txt)
  foreach(row IN LISTS OMOK_FONT_CUTS)
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 from)
    list(GET row 1 to)
    list(GET row 2 installed)
    list(GET row 3 family)
    string(APPEND rows "    {\"${to}.ttf\", \"${installed}\", \"${family}\"},\n")
    set(source ${OMOK_INSTALLED_FONTS}/${from}.ttf)
    if(can_cut AND EXISTS ${source})
      add_custom_command(OUTPUT ${folder}/${to}.ttf
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${OMOK_SYSTEM_PYTHON} ${OMOK_FONT_SUBSET} --family ${family} ${source} ${folder}/${to}.ttf
                @${CMAKE_BINARY_DIR}/desktop-font-texts.txt
        DEPENDS ${source} ${OMOK_FONT_SUBSET} ${texts}
        COMMENT "Cutting ${from} to the game's texts as ${family}" VERBATIM)
      list(APPEND made ${folder}/${to}.ttf)
    elseif(can_cut)
      message(STATUS "No ${source}: ${installed} stays uncut")
    endif()
  endforeach()
  file(CONFIGURE OUTPUT ${header} CONTENT "// Made by the build from its table of cut fonts (cmake/FontCuts.cmake).
#pragma once

namespace omok {

struct FontCut {
  const char* file;       // in the asset folder's fonts/
  const char* installed;  // the installed family it stands in for
  const char* family;     // its own
};
inline constexpr FontCut kFontCuts[] = {
${rows}};

}  // namespace omok
")
  set(OMOK_DESKTOP_FONT_CUTS ${made} PARENT_SCOPE)
endfunction()
