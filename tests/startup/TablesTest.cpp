/*
 * Checks the text and parameter tables that ship with the game, and the command-line tool that
 * scrambles them. A table is read from the app folder, unscrambled with the build's data key,
 * parsed as XML and loaded into static members of BaseParameters or AllTag, which the checks then
 * read. Those members outlive a test: the fixture resets BaseParameters before and after each one,
 * while the tests that read AllTag load a table first. Log lines raised while loading are
 * collected too, since a bad value shows up there.
 */
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/BaseParameters.h"
#include "support/TempDir.h"
#include "util/codec/TulaString.h"
#include "util/files/DebugLog.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <regex>
#include <string>
#include <vector>

using tabby::AllTag;
using tabby::BaseParameters;
using util::TulaString;

namespace {

const char* const LANGUAGES[] = {"en", "zh_CN", "zh_TW", "ja"};

// The shipped table, unscrambled and parsed as the game does it.
pugi::xml_document shipped(const std::string& name) {
    const std::string path = std::string(PAWBURY_APP_DIR) + "/tabby/datas/" + name + ".dat";
    const std::string scrambled = TempDir::read(path);
    pugi::xml_document doc;
    // A file that can't be opened reads as an empty string, so this names the path at fault. It is
    // EXPECT rather than ASSERT because ASSERT needs a function returning void.
    EXPECT_FALSE(scrambled.empty()) << path;
    const std::string plain = TulaString::decode(scrambled, TulaString::dataKey());
    // load_buffer copies the text, so the returned document doesn't depend on plain, which ends
    // with this function.
    EXPECT_TRUE(doc.load_buffer(plain.data(), plain.size())) << path;
    return doc;
}

pugi::xml_document parse(const std::string& xml) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml.c_str()));
    return doc;
}

class TablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this, so TearDown has to put the old one back before the fixture is
        // destroyed.
        previous_ = util::DebugLog::setSink([this](std::string_view line) { log_.emplace_back(line); });
        BaseParameters::reset();
    }
    void TearDown() override {
        util::DebugLog::setSink(previous_);
        BaseParameters::reset();
    }
    std::vector<std::string> log_;
    util::DebugLog::Sink previous_;
};

} // namespace

TEST_F(TablesTest, ShippedParametersCarryTheProjectVersionAndPlayableValues) {
    // The document is a temporary that lives until the end of this statement, and the element is
    // only a handle into it, so loading must finish within the call.
    BaseParameters::loadData(shipped("BaseParameters").document_element());
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(BaseParameters::Version, PAWBURY_VERSION);
    EXPECT_GT(BaseParameters::StartGameCoin, 0);
    EXPECT_GT(BaseParameters::StartKirakira, 0);
    // A cat eats below the limit it asks at, so asking for food never starts with a full cat.
    EXPECT_LT(BaseParameters::FullshipAsk4Food, BaseParameters::FullshipEatting);
    EXPECT_LT(BaseParameters::FriendshipMin, BaseParameters::FriendshipMax);
    // Durations are held in milliseconds, so 1000 asks for at least one second; a missing element
    // would read as 0 and fail here.
    EXPECT_GE(BaseParameters::FullshipDecTime, 1000);
    EXPECT_GE(BaseParameters::InteractIncTime, 1000);
    EXPECT_GE(BaseParameters::ToiletIncreaseTime, 1000.0);
    EXPECT_GT(BaseParameters::ToiletMax, 0);
    EXPECT_GT(BaseParameters::FriendshipAskFood, 0);
}

TEST_F(TablesTest, ParametersReadDurationsInSecondsAndMissingOrBadValuesAsZero) {
    BaseParameters::loadData(parse("<P><Version> 2.0.1 </Version><FullshipDecTime>30</FullshipDecTime>"
                                   "<InteractIncTime>1.5</InteractIncTime><ToiletIncreaseTime>0.25</ToiletIncreaseTime>"
                                   "<ToiletFirstTime>90</ToiletFirstTime><ToiletMax>7</ToiletMax>"
                                   "<StartGameCoin>lots</StartGameCoin></P>")
                                 .document_element());
    EXPECT_EQ(BaseParameters::Version, "2.0.1");
    // Seconds times 1000: 30 becomes 30000, and 1.5 below becomes 1500 without losing its fraction
    // first.
    EXPECT_EQ(BaseParameters::FullshipDecTime, 30000);
    EXPECT_EQ(BaseParameters::InteractIncTime, 1500);
    EXPECT_DOUBLE_EQ(BaseParameters::ToiletIncreaseTime, 250.0);
    EXPECT_DOUBLE_EQ(BaseParameters::ToiletFirstTime, 90000.0);
    EXPECT_EQ(BaseParameters::ToiletMax, 7);
    // Reading replaces the values that stood before: missing elements read as 0.
    EXPECT_EQ(BaseParameters::StartKirakira, 0);
    EXPECT_EQ(BaseParameters::FriendshipMax, 0);
    EXPECT_EQ(BaseParameters::StartGameCoin, 0);
    // Only "lots", which is present but not a number, is logged; the elements left out altogether
    // read as 0 silently. ASSERT guards the index below.
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("StartGameCoin"), std::string::npos);
}

TEST_F(TablesTest, EveryKeyHasATextInEveryShippedLanguage) {
    for (const char* lang : LANGUAGES) {
        SCOPED_TRACE(lang);
        // A key this language lacks is loaded as empty instead of keeping the last language's
        // text, which is how the loop below finds it.
        AllTag::loadXml(shipped(std::string("AllTag_") + lang).document_element());
        const auto entries = AllTag::entries();
        // The count is fixed here, so adding or removing a key means changing this number too.
        EXPECT_EQ(entries.size(), 123u);
        for (const auto& [key, text] : entries) {
            EXPECT_FALSE(text->empty()) << key;
        }
        // The screens fill these in; a translation that drops one loses the name or number.
        EXPECT_NE(AllTag::MsgTradeItem.find("#name#"), std::string::npos);
        EXPECT_NE(AllTag::MsgSellItem.find("#name#"), std::string::npos);
        EXPECT_NE(AllTag::MsgUseItem.find("#name#"), std::string::npos);
        EXPECT_NE(AllTag::MsgChangeItem.find("#name#"), std::string::npos);
        EXPECT_NE(AllTag::TxtBuyAskGemToCoin.find("#num#"), std::string::npos);
        EXPECT_NE(AllTag::SystemBoundContent.find("#name#"), std::string::npos);
        EXPECT_NE(AllTag::SystemBoundContent.find("#id#"), std::string::npos);
        // The table spells a line break as backslash and n, and loading turns only the first into
        // a real line feed. A text with two would pass this check and fail the next.
        EXPECT_NE(AllTag::SystemBoundContent.find('\n'), std::string::npos);
        EXPECT_EQ(AllTag::SystemBoundContent.find("\\n"), std::string::npos);
        const std::pair<const std::string*, const char*> away[] = {
            {&AllTag::AwayTime, "#name#"},        {&AllTag::AwayDaysHours, "#num#"},   {&AllTag::AwayDaysHours, "#id#"},
            {&AllTag::AwayHoursMinutes, "#num#"}, {&AllTag::AwayHoursMinutes, "#id#"}, {&AllTag::AwayRoom, "#num#"},
            {&AllTag::AwayRoom, "#name#"},        {&AllTag::AwayAte, "#name#"},        {&AllTag::AwayAte, "#id#"},
            {&AllTag::AwayLitter, "#num#"},       {&AllTag::AwayLitterFull, "#num#"},  {&AllTag::AwayVideo, "#name#"},
            {&AllTag::AwayVideo, "#id#"},         {&AllTag::AwayGifts, "#num#"},       {&AllTag::AwayHungry, "#num#"},
            {&AllTag::AwayPlayful, "#num#"},      {&AllTag::AwayContent, "#num#"}};
        for (const auto& [text, placeholder] : away) {
            EXPECT_NE(text->find(placeholder), std::string::npos) << *text << " lacks " << placeholder;
        }
        EXPECT_NE(AllTag::FriendCodePrompt.find("#code#"), std::string::npos);
        for (const std::string* named :
             {&AllTag::FriendCodeFriends, &AllTag::FriendCodeWaiting, &AllTag::FriendCodeAlready}) {
            EXPECT_NE(named->find("#name#"), std::string::npos) << *named;
        }
    }
}

TEST_F(TablesTest, TranslatedTablesHoldNoEnglish) {
    // Names that stay in Latin letters in every language.
    const std::regex allowed("#name#|#num#|#id#|#code#|Facebook|ID");
    // Two Latin letters in a row count as English once the allowed names are cut out: "Facebook
    // ID" leaves one space and passes, "OK" stays and fails. Han and kana bytes in UTF-8 are all
    // 0x80 or above, so they can't match.
    const std::regex latin("[A-Za-z]{2,}");
    for (const char* lang : {"zh_CN", "zh_TW", "ja"}) {
        AllTag::loadXml(shipped(std::string("AllTag_") + lang).document_element());
        for (const auto& [key, text] : AllTag::entries()) {
            const std::string rest = std::regex_replace(*text, allowed, "");
            EXPECT_FALSE(std::regex_search(rest, latin)) << lang << " " << key << ": " << *text;
        }
    }
    // Simplified and Traditional Chinese differ where the scripts differ.
    AllTag::loadXml(shipped("AllTag_zh_CN").document_element());
    // Copied, because the next load overwrites the static text.
    const std::string cn = AllTag::SystemConnectFailContent;
    AllTag::loadXml(shipped("AllTag_zh_TW").document_element());
    EXPECT_NE(cn, AllTag::SystemConnectFailContent);
    EXPECT_NE(AllTag::BtnDepot.find("倉"), std::string::npos);
}

TEST_F(TablesTest, TextTableReadsMissingKeysAsEmptyAndReplacesOnlyTheFirstLineBreak) {
    AllTag::loadXml(parse("<AllTag><MsgYes>Yes</MsgYes><MsgNo>No</MsgNo></AllTag>").document_element());
    // MsgYes is left out here, so its text from the first table would show if loading didn't clear
    // it. In the C++ literal, \\n is a backslash and an n, not a line feed.
    AllTag::loadXml(parse("<AllTag><MsgNo>Nope</MsgNo><SystemBoundContent>a\\nb\\nc</SystemBoundContent></AllTag>")
                        .document_element());
    EXPECT_EQ(AllTag::MsgYes, "");
    EXPECT_EQ(AllTag::MsgNo, "Nope");
    EXPECT_EQ(AllTag::SystemBoundContent, "a\nb\\nc");
    EXPECT_EQ(AllTag::get("MsgNo"), "Nope");
    EXPECT_EQ(AllTag::get("NoSuchKey"), "");
    EXPECT_EQ(AllTag::fill("#num# and #num#", "#num#", "5"), "5 and #num#");
}

TEST_F(TablesTest, TableToolRoundTripsAndRefusesBrokenXml) {
    TempDir dir;
    const auto in = dir.path() / "T.xml";
    const auto out = dir.path() / "T.dat";
    const auto back = dir.path() / "T.back.xml";
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<T><A>猫 &amp; \\n</A></T>\n";
    TempDir::write(in, xml);
    const std::string tool = PAWBURY_TABLES_TOOL;
    ASSERT_EQ(std::system((tool + " scramble " + in.string() + " " + out.string()).c_str()), 0);
    // Decoding with the game's own key proves the tool scrambles with the same one, and comparing
    // the whole text proves it keeps the bytes.
    EXPECT_EQ(TulaString::decode(TempDir::read(out), TulaString::dataKey()), xml);
    ASSERT_EQ(std::system((tool + " unscramble " + out.string() + " " + back.string()).c_str()), 0);
    EXPECT_EQ(TempDir::read(back), xml);

    // A is closed by T, so this is not well-formed XML; the tool has to refuse it before it
    // replaces the output file.
    TempDir::write(in, "<T><A>open</T>");
    EXPECT_NE(std::system((tool + " scramble " + in.string() + " " + out.string() + " 2>/dev/null").c_str()), 0);
    // The previous good output stays.
    EXPECT_EQ(TulaString::decode(TempDir::read(out), TulaString::dataKey()), xml);
}
