/*
 * Fills the process-wide symbol library from the checked-in packages and offers null-tolerant
 * lookups to the art tests. Symbols made in a test come from what load put there, and TearDown
 * empties it, so one test's packages do not reach the next.
 */
#include "ArtFixture.h"

#include "util/display/SymbolLibrary.h"

namespace art_test {

void ArtFixture::load(std::initializer_list<const char*> packages) {
    const std::string folder = std::string(PAWBURY_SOURCE_DIR) + "/assets/images/ui/";
    for (const char* package : packages) {
        // A fatal failure here, when reached from SetUp, makes GoogleTest skip the test body.
        ASSERT_TRUE(util::SymbolLibrary::main().loadFile(folder + package)) << package;
    }
}

void ArtFixture::TearDown() {
    util::SymbolLibrary::main().clear();
}

std::shared_ptr<platform::MovieClip> ArtFixture::make(const std::string& symbol) {
    auto made = util::SymbolLibrary::main().create(symbol);
    EXPECT_TRUE(made) << symbol;
    return made;
}

std::shared_ptr<platform::MovieClip> clip(const std::shared_ptr<platform::MovieClip>& in, const std::string& name) {
    return in ? in->getChild<platform::MovieClip>(name) : nullptr;
}

void expectLanguageFrames(const std::shared_ptr<platform::MovieClip>& c, const std::string& what) {
    ASSERT_TRUE(c) << what;
    EXPECT_EQ(c->totalFrames(), 4) << what;
    for (int i = 0; i < 4; ++i) {
        // Going by label and comparing by number ties the two together: zh_TW must land on frame
        // 3.
        c->gotoAndStop(LANGS[i]);
        EXPECT_EQ(c->currentFrame(), i + 1) << what << " " << LANGS[i];
    }
}

} // namespace art_test
