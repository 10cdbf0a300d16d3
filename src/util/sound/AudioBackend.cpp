/*
 * Holds the process-wide backend in one static slot, which current() fills on demand and install()
 * swaps. A reference from current() lasts only while someone still owns that backend.
 */
#include "util/sound/AudioBackend.h"

#include "util/sound/SdlMixerBackend.h"

namespace util {

namespace {

std::shared_ptr<AudioBackend>& slot() {
    static std::shared_ptr<AudioBackend> backend;
    return backend;
}

} // namespace

AudioBackend& AudioBackend::current() {
    auto& backend = slot();
    if (!backend) {
        backend = std::make_shared<SdlMixerBackend>();
    }
    return *backend;
}

std::shared_ptr<AudioBackend> AudioBackend::install(std::shared_ptr<AudioBackend> backend) {
    auto previous = std::move(slot());
    slot() = std::move(backend);
    return previous;
}

} // namespace util
