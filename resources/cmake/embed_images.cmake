# Turns every PNG in INPUT_DIR into a byte array of a generated C++ source
# (OUTPUT), plus a table of (file name, data, size) that images.cpp searches.
# Run as: cmake -DINPUT_DIR=... -DOUTPUT=... -P embed_images.cmake
file(GLOB pngs RELATIVE "${INPUT_DIR}" "${INPUT_DIR}/*.png")
list(SORT pngs)
set(arrays "")
set(rows "")
set(index 0)
foreach(png IN LISTS pngs)
    file(READ "${INPUT_DIR}/${png}" hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND arrays "const unsigned char kData${index}[] = {\n    ${bytes}\n};\n")
    string(APPEND rows "    {\"${png}\", kData${index}, sizeof(kData${index})},\n")
    math(EXPR index "${index} + 1")
endforeach()
set(content "// Generated at build time from resources/images/*.png; do not edit.
#include \"embedded_images.h\"

namespace {
${arrays}}  // namespace

const EmbeddedImage kEmbeddedImages[] = {
${rows}};
const std::size_t kEmbeddedImageCount = ${index};
")
# Rewrite only on change so that an unchanged image set does not recompile.
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" old)
    if(old STREQUAL content)
        return()
    endif()
endif()
file(WRITE "${OUTPUT}" "${content}")
