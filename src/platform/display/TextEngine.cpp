/*
 * Holds the one engine pointer shared by the whole program; it is borrowed, never deleted here.
 */
#include "platform/display/TextEngine.h"

namespace platform {

namespace {

TextEngine*& slot() {
    static TextEngine* engine = nullptr;
    return engine;
}

} // namespace

TextEngine* TextEngine::installed() {
    return slot();
}

void TextEngine::install(TextEngine* engine) {
    slot() = engine;
}

} // namespace platform
