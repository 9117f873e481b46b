# A page's program is a file of the project as it stands: the block (past the lines extract_examples.py
# puts before it and its `// file:` line) is the file's text.
#   cmake -DPAGE=<the block, as extract_examples.py wrote it> -DSOURCE=<the file> -P same_program.cmake
file(READ ${PAGE} shown)
file(READ ${SOURCE} source)
string(REGEX REPLACE "^// From [^\n]*\n// file: [^\n]*\n" "" shown "${shown}")
if(NOT shown STREQUAL source)
  message(FATAL_ERROR "${PAGE} is not ${SOURCE}: copy the file into the page's cpp block again")
endif()
