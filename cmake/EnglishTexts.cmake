# Turns the translations of a .ts file into C++ map entries, {"source", "translation"}, for the
# programs without Qt's translation files.
# usage: cmake -DTS=palimar_en.ts -DOUTPUT=english_texts_table.inc -P EnglishTexts.cmake
file(READ ${TS} content)
# Semicolons would split the texts as CMake list items: they travel as a placeholder.
string(REPLACE ";" "@SEMICOLON@" content "${content}")
string(REGEX MATCHALL "<source>[^<]*</source>[ \t\r\n]*<translation>[^<]*</translation>" messages "${content}")
set(entries "")
foreach(message IN LISTS messages)
    string(REGEX REPLACE "<source>([^<]*)</source>[ \t\r\n]*<translation>([^<]*)</translation>"
        "{R\"palimar(\\1)palimar\", R\"palimar(\\2)palimar\"},\n" entry "${message}")
    string(APPEND entries "${entry}")
endforeach()
string(REPLACE "&lt@SEMICOLON@" "<" entries "${entries}")
string(REPLACE "&gt@SEMICOLON@" ">" entries "${entries}")
string(REPLACE "&quot@SEMICOLON@" "\"" entries "${entries}")
string(REPLACE "&apos@SEMICOLON@" "'" entries "${entries}")
string(REPLACE "&amp@SEMICOLON@" "&" entries "${entries}")
string(REPLACE "@SEMICOLON@" ";" entries "${entries}")
file(WRITE ${OUTPUT} "${entries}")
