# The fonts the game ships in its asset folder's fonts/: DejaVu Sans and its bold cut down to the
# scripts and symbols players write and the game's own texts draw, and, for the desktop, the
# fallbacks for CJK and for emoji and symbols as Debian ships them.
#
# vorandel_fonts(<folder> <outputs-variable>) adds the commands that make them in <folder> and
# sets <outputs-variable> to the files made, for a target to depend on.

option(VORANDEL_FALLBACK_FONTS
       "Ship the full CJK and symbol fallback fonts (several MB; a browser build leaves them out)" ON)
set(VORANDEL_DEJAVU_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH
    "Where DejaVuSans.ttf and DejaVuSans-Bold.ttf are (Debian's fonts-dejavu-core)")
set(VORANDEL_DROID_FALLBACK "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf" CACHE
    FILEPATH "The CJK fallback font (Debian's fonts-droid-fallback)")
set(VORANDEL_SYMBOLA "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf" CACHE FILEPATH
    "The emoji and symbol fallback font (Debian's fonts-symbola)")

find_program(PYFTSUBSET pyftsubset REQUIRED DOC "fonttools' subsetter (Debian's fonttools)")

# Latin in all its European forms (Basic, Latin-1, Extended-A and -B, spacing modifiers,
# combining diacritics, Extended Additional), Greek and Cyrillic; then general punctuation
# (… – — “ ” ‘ ’ •), currency, letterlike symbols (™ №), arrows, a few mathematical signs, the
# dotted circle that shaping puts under a lone combining mark, and the replacement character.
# The game's own texts draw nothing beyond these (only "…" outside ASCII). Other symbols and
# emoji come from the Symbola fallback.
string(CONCAT VORANDEL_TEXT_UNICODES
       "U+0020-007E,U+00A0-00FF,U+0100-017F,U+0180-024F,U+02B0-02FF,U+0300-036F,U+0370-03FF"
       ",U+0400-04FF,U+0500-052F,U+1E00-1EFF,U+2000-206F,U+20A0-20CF,U+2100-214F,U+2190-21FF"
       ",U+2212,U+2248,U+2260,U+2264,U+2265,U+221E,U+25CC,U+FFFD")
# Symbola's emoji and common symbols, for a build without the full fallbacks.
set(VORANDEL_SYMBOL_UNICODES "U+2190-2BFF,U+1F000-1FAFF")

# Further arguments go to pyftsubset.
function(vorandel_subset_font source output unicodes)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${PYFTSUBSET} ${source} --unicodes=${unicodes} --drop-tables+=FFTM ${ARGN}
            --output-file=${output}
    DEPENDS ${source}
    COMMENT "Subsetting ${source}"
    VERBATIM)
endfunction()

function(vorandel_fonts folder outputs)
  set(made)
  foreach(face DejaVuSans DejaVuSans-Bold)
    set(source ${VORANDEL_DEJAVU_DIR}/${face}.ttf)
    if(NOT EXISTS ${source})
      message(FATAL_ERROR "${source} not found: install fonts-dejavu-core (scripts/setup.sh) or "
                          "set VORANDEL_DEJAVU_DIR")
    endif()
    # Hinting is kept: without it (a fifth less) FreeType draws these faces a little wider and
    # softer, which moves and blurs the game's texts.
    vorandel_subset_font(${source} ${folder}/${face}.ttf "${VORANDEL_TEXT_UNICODES}")
    list(APPEND made ${folder}/${face}.ttf)
  endforeach()

  if(VORANDEL_FALLBACK_FONTS)
    # CJK first, then emoji and symbols: the order the game asks them in.
    foreach(source ${VORANDEL_DROID_FALLBACK} ${VORANDEL_SYMBOLA})
      if(NOT EXISTS ${source})
        message(FATAL_ERROR "${source} not found: install fonts-droid-fallback and fonts-symbola "
                            "(scripts/setup.sh), or turn VORANDEL_FALLBACK_FONTS off")
      endif()
      get_filename_component(name ${source} NAME)
      add_custom_command(
        OUTPUT ${folder}/${name}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${folder}/${name}
        DEPENDS ${source}
        VERBATIM)
      list(APPEND made ${folder}/${name})
    endforeach()
  else()
    # Copies from before the option was turned off would still be found and shipped.
    foreach(source ${VORANDEL_DROID_FALLBACK} ${VORANDEL_SYMBOLA})
      get_filename_component(name ${source} NAME)
      file(REMOVE ${folder}/${name})
    endforeach()
  endif()
  set(${outputs} ${made} PARENT_SCOPE)
endfunction()

# The Symbola subset, made on request only (`--target vorandel_symbol_subset`) for a build
# without the full fallbacks: at 1.4 MB (750 kB gzipped) it is half of what a browser build may
# carry. Without hinting (a fifth less) its emoji and symbols look the same at the game's sizes.
function(vorandel_symbol_subset folder)
  if(EXISTS ${VORANDEL_SYMBOLA})
    vorandel_subset_font(${VORANDEL_SYMBOLA} ${folder}/Symbola-Symbols.ttf
                         "${VORANDEL_SYMBOL_UNICODES}" --no-hinting)
    add_custom_target(vorandel_symbol_subset DEPENDS ${folder}/Symbola-Symbols.ttf)
  endif()
endfunction()
