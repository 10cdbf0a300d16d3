// libFuzzer over what the game does first with every server answer: the percent-decoder and the
// envelope reader. Neither may crash, leak or read out of bounds on any input, and both must
// agree with each other: an encoded document reads back as the document itself.

#include "platform/net/UrlEncoding.h"
#include "util/codec/TulaString.h"
#include "util/net/XmlAnswer.h"

#include <cstdint>
#include <cstdlib>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // The decoder: text without "%" comes back as it is (a plus sign stays), and whatever it
    // decodes survives a round trip through the encoder.
    const auto decoded = platform::urlDecode(input);
    if (input.find('%') == std::string_view::npos) {
        check(decoded && *decoded == input);
    }
    if (decoded) {
        const auto again = platform::urlDecode(platform::urlEncode(*decoded));
        check(again && *again == *decoded);
        check(decoded->size() <= input.size());
    }

    // The envelope as the server sends it: the input taken as the document and encoded.
    std::string error;
    const auto answer = util::XmlAnswer::read(input, &error);
    check(answer.has_value() || !error.empty());
    if (!decoded) {
        check(!answer);
    }
    if (answer) {
        (void)answer->resultCode();
        (void)answer->descript();
        (void)answer->link();
        for (const pugi::xml_node& child : answer->root().children()) {
            (void)child.child_value();
        }
    }
    const auto wrapped = util::XmlAnswer::read(platform::urlEncode(input));
    pugi::xml_document direct;
    const bool parses = direct.load_buffer(input.data(), input.size(), pugi::parse_default, pugi::encoding_utf8) &&
                        direct.document_element();
    // Bytes that are not UTF-8 are refused even where the XML reader would take them.
    check(wrapped.has_value() == (parses && util::TulaString::isValidUtf8(input)));
    if (wrapped) {
        check(wrapped->resultCode() == direct.document_element().child("resultCode").child_value());
    }
    return 0;
}
