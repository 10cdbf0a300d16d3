#include "platform/render/SdlBackends.h"

// Test programs of what shows text or pictures get the SDL backends before the first test, as
// the game gets them from the shell at start-up.
namespace {

const bool INSTALLED = (platform::installSdlBackends(), true);

} // namespace
