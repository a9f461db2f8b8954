#include "host/overlay/FontFiles.h"

// The assembler copies the files into the program, from the folder that the build found. The labels are global, so
// that the functions below still find them when a link-time optimiser compiles them in another unit than this asm.
asm(".pushsection .rodata\n"
    ".globl duzevaRegularFont, duzevaBoldFont, duzevaFontsEnd\n"
    "duzevaRegularFont: .incbin \"" DUZEVA_FONT_FOLDER "/OpenSans-Regular.ttf\"\n"
    "duzevaBoldFont: .incbin \"" DUZEVA_FONT_FOLDER "/OpenSans-Bold.ttf\"\n"
    "duzevaFontsEnd:\n"
    ".popsection\n");

extern "C" const std::uint8_t duzevaRegularFont[];
extern "C" const std::uint8_t duzevaBoldFont[];
extern "C" const std::uint8_t duzevaFontsEnd[];

namespace duzeva::host {

ByteView regularFontFile() {
    return {duzevaRegularFont, duzevaBoldFont};
}

ByteView boldFontFile() {
    return {duzevaBoldFont, duzevaFontsEnd};
}

} // namespace duzeva::host
