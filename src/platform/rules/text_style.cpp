/*
 * Derives bold and outline independently; without the sign test, -1 would get an outline.
 */
#include "platform/rules/text_style.h"

namespace platform {

TextStyle textStyleOf(int thickness, int fontType) {
    return {thickness >= 6, fontType >= 0 && (fontType & 0x01) != 0};
}

}  // namespace platform
