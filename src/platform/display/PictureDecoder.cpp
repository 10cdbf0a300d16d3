/*
 * Keeps one program-wide decoder pointer in a function-local static, null at first, which install
 * sets without taking ownership.
 */
#include "platform/display/PictureDecoder.h"

namespace platform {

namespace {

const PictureDecoder*& slot() {
    static const PictureDecoder* decoder = nullptr;
    return decoder;
}

} // namespace

const PictureDecoder* PictureDecoder::installed() {
    return slot();
}

void PictureDecoder::install(const PictureDecoder* decoder) {
    slot() = decoder;
}

} // namespace platform
