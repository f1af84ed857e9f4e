# Writes OUTPUT, a C++ source that defines the array NAME with the bytes of INPUT, for an image
# built at build time that a program carries inside itself. HEADER declares NAME with its size,
# so an image of another size does not compile.
# usage: cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DNAME=<symbol> -DHEADER=<header> -P EmbedFile.cmake
file(READ ${INPUT} hex HEX)
# Sixteen bytes a line.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
file(WRITE ${OUTPUT}
    "// Generated from ${INPUT}.\n#include \"${HEADER}\"\n\n"
    "const u8 ${NAME}[] = {\n    ${bytes}\n};\n")
