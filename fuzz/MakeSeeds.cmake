# SPDX-License-Identifier: GPL-3.0-or-later
# One seed folder per target, from the data and the sources as they are now.

function(seed target)
  file(MAKE_DIRECTORY ${SEEDS}/${target})
  foreach(f ${ARGN})
    file(COPY ${f} DESTINATION ${SEEDS}/${target})
  endforeach()
endfunction()

file(GLOB levels ${DATA}/klevel/*.ckl)
seed(level_reader ${levels})
seed(level_engine ${levels})
file(GLOB maps ${SOURCE}/assets/levels/*.tmx)
seed(tmx_reader ${maps})
file(GLOB ctas ${DATA}/tiles/*.cta)
seed(cta ${ctas})
file(GLOB walks ${SOURCE}/tests/fixtures/walks/*.txt)
seed(input ${walks})
# A driver's lines are a walk's with "go" lines between; the first byte seeds the slices.
file(MAKE_DIRECTORY ${SEEDS}/key_stream)
foreach(f ${walks})
  file(READ ${f} text)
  get_filename_component(name ${f} NAME_WE)
  file(WRITE ${SEEDS}/key_stream/${name} "7${text}10 go\n")
endforeach()
file(MAKE_DIRECTORY ${SEEDS}/settings)
file(WRITE ${SEEDS}/settings/plain "# kept between runs\nfullscreen yes\nvolume 40\nmute no\n")
file(WRITE ${SEEDS}/settings/later "volume 100\nlanguage en # a later version's key\n")

# A font seed is the description on one line, then a text to wrap.
file(MAKE_DIRECTORY ${SEEDS}/font)
file(GLOB fonts ${DATA}/font/*.cff)
foreach(f ${fonts})
  file(READ ${f} text)
  string(REGEX REPLACE "[\r\n\t ]+" " " text "${text}")
  get_filename_component(name ${f} NAME_WE)
  file(WRITE ${SEEDS}/font/${name} "${text}\nThe ^Rred^W fox jumps over the lazy dog, again and again.")
endforeach()

# The smaller pictures: whole sheets would make every run slow.
file(MAKE_DIRECTORY ${SEEDS}/png)
file(GLOB_RECURSE pictures ${DATA}/*.png)
foreach(f ${pictures})
  file(SIZE ${f} size)
  if(size LESS 20000)
    file(COPY ${f} DESTINATION ${SEEDS}/png)
  endif()
endforeach()
