#pragma once

#include "platform/display/MovieClip.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>

namespace art_test {

// The language codes, in the order of the frames of every lettering clip.
inline const char* const LANGS[] = {"en", "zh_CN", "zh_TW", "ja"};

// The checked-in packages of assets/images/ui in the main symbol library, for tests that hold
// the art against what the screens look up in it.
class ArtFixture : public ::testing::Test {
protected:
    // Loads each named package (a file name in assets/images/ui); fails the test on one that
    // does not load.
    void load(std::initializer_list<const char*> packages);
    void TearDown() override;
    // An instance of `symbol`; null, and a failure, when no loaded package has it.
    static std::shared_ptr<platform::MovieClip> make(const std::string& symbol);
};

// The child clip `name` of `in`, or null.
std::shared_ptr<platform::MovieClip> clip(const std::shared_ptr<platform::MovieClip>& in, const std::string& name);
// A clip with one frame per language, labelled with the codes in LANGS order.
void expectLanguageFrames(const std::shared_ptr<platform::MovieClip>& c, const std::string& what);

} // namespace art_test
