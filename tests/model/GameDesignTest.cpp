// Plays the game on the model with the real tables: checks that the tables hold together, that
// every adult kind can be raised with goods a new player can pay for, that no kind hides behind
// an earlier one, and that ordinary play raises a first adult within the time docs/game-design.md
// promises.

#include "ModelFixture.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace tabby::test {
namespace {

constexpr std::int64_t MINUTE = 60'000;
constexpr std::int64_t DAY = 24 * 60 * MINUTE;
// What docs/game-design.md promises.
constexpr double FIRST_ADULT_DAYS = 2.0;
constexpr double ANY_KIND_DAYS = 5.0;

// The path starts from the source directory fixed at build time, so the tests do not depend on the
// directory they are run from.
std::string tablePath(const std::string& name) {
    return std::string(PAWBURY_SOURCE_DIR) + "/assets/datas/" + name + ".xml";
}

// Owns a parsed table. The node from root() points into doc, so it can be used only while the
// Table lives; a temporary passed to a load call lasts until that call returns.
struct Table {
    pugi::xml_document doc;
    explicit Table(const std::string& name) {
        auto r = doc.load_file(tablePath(name).c_str());
        // An ASSERT cannot be used in a constructor, because it returns a value-less result from
        // the function. A file that fails to load is therefore recorded as a failure and the test
        // goes on with an empty document.
        EXPECT_TRUE(r) << name << ": " << r.description();
    }
    pugi::xml_node root() const { return doc.document_element(); }
};

void loadTables(const std::string& lang) {
    // The language test loads several sets one after another, so the model is emptied first to
    // keep the entries of one language out of the next.
    clearModel();
    BaseParameters::loadData(Table("BaseParameters").root());
    BaseRoom::loadData(Table("BaseRooms").root());
    BaseCompose::loadData(Table("BaseCompose").root());
    BaseToilet::loadData(Table("BaseToilet").root());
    // Goods are loaded before components, the order in which the catalogue tests expect them to
    // stand in the shared list.
    BaseItemGoods::loadData(Table("BaseItemsGoods_" + lang).root());
    BaseCat::loadData(Table("BaseCats_" + lang).root());
    BaseItem::loadData(Table("BaseItemsComponent_" + lang).root());
    BaseShopGoods::loadXml(Table("BaseShopGoods_" + lang).root());
}

class GameDesignTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        loadTables("en");
    }
};

// ---------------------------------------------------------------- the tables hold together

TEST_F(GameDesignTest, EveryLanguageHasTheSameEntriesWithTextsOfItsOwn) {
    // Splits an entry into what must be equal in all languages (values, written out as one string)
    // and the texts that must differ or at least be present.
    struct Entry {
        std::string values, name, descript;
    };
    auto snapshot = [] {
        std::map<std::string, Entry> out;
        for (const auto& item : BaseItem::arryItems) {
            std::ostringstream v;
            v << item->isBuy << item->isSell << item->buyCoinType << item->buyCoin << ' ' << item->sellCoin;
            // Components are not goods, so the cast gives null for them and their string ends with
            // the prices.
            if (auto g = std::dynamic_pointer_cast<BaseItemGoods>(item)) {
                v << ' ' << g->fullship << ' ' << g->friendship << ' ' << g->interactWill << ' ' << g->playTime;
                for (int i = 0; i < AttributeColors::COUNT; ++i) {
                    v << ' ' << g->colors.at(i);
                }
                if (g->arrayVideos) {
                    for (const auto& [k, n] : g->arrayVideos->entries()) {
                        v << ' ' << k << n;
                    }
                }
            }
            out[item->code()] = {v.str(), item->name, item->descript};
        }
        for (const auto& kind : BaseCat::vAllCats) {
            std::ostringstream v;
            v << kind->difficulty << ' ' << kind->sortId << ' ' << kind->sellCoin << ' ' << kind->mainColor;
            if (kind->colors) {
                for (int i = 0; i < AttributeColors::COUNT; ++i) {
                    v << ' ' << kind->colors->at(i);
                }
            }
            out[kind->code()] = {v.str(), kind->name, kind->descript + "|" + kind->descript2};
        }
        return out;
    };
    // Taken before the loop reloads the model. The snapshot holds copies of the strings, so it
    // stays valid when the English tables are gone.
    auto english = snapshot();
    for (const char* lang : {"zh_CN", "zh_TW", "ja"}) {
        loadTables(lang);
        auto other = snapshot();
        // Equal sizes, together with the check that each English code is present, prove that both
        // languages have exactly the same codes.
        ASSERT_EQ(other.size(), english.size()) << lang;
        for (const auto& [code, e] : english) {
            // Has to come before other[code], which would insert an empty entry for a missing
            // code.
            ASSERT_TRUE(other.count(code)) << lang << " lacks " << code;
            EXPECT_EQ(other[code].values, e.values) << lang << " " << code;
            EXPECT_FALSE(other[code].name.empty()) << lang << " " << code;
            EXPECT_NE(other[code].name, e.name) << lang << " " << code << " is not translated";
            EXPECT_FALSE(other[code].descript.empty()) << lang << " " << code;
        }
        EXPECT_EQ(BaseShopGoods::allGoods.size(), 4u) << lang;
    }
}

TEST_F(GameDesignTest, ContentCoversWhatTheGameNeeds) {
    std::set<std::string> mainColors;
    int adults = 0;
    for (const auto& kind : BaseCat::vAllCats) {
        // The no-result kind is skipped, so its main colour does not count among the eight below
        // and it is not held to the rules for adults.
        if (kind->id == BaseCat::CAT_NO_RESULT_ID) {
            continue;
        }
        ++adults;
        mainColors.insert(kind->mainColor);
        EXPECT_GE(kind->difficulty, 1) << kind->code();
        EXPECT_LE(kind->difficulty, 4) << kind->code();
        EXPECT_GT(kind->sellCoin, 0) << kind->code();
        EXPECT_TRUE(kind->colors) << kind->code();
        // An ASSERT, because the list is dereferenced on the next line.
        ASSERT_TRUE(kind->arryHabits) << kind->code();
        for (const auto& habit : *kind->arryHabits) {
            // A habit is a type letter followed by an id: "V0015" is looked up as type "V", id
            // "0015".
            EXPECT_NE(BaseItemGoods::getItemById(habit.substr(0, 1), habit.substr(1)), nullptr) << habit;
        }
        if (kind->arrayVideos) {
            for (const auto& [key, n] : kind->arrayVideos->entries()) {
                EXPECT_NE(std::find(VideoMap::attributeWords().begin(), VideoMap::attributeWords().end(), key),
                          VideoMap::attributeWords().end())
                    << kind->code() << " asks for an unknown video attribute " << key;
            }
        }
    }
    EXPECT_GE(adults, 24);
    EXPECT_EQ(mainColors.size(), 8u);
    ASSERT_NE(BaseCat::getBaseCat("C", "9999"), nullptr);

    for (const char* block : {"0001", "0002", "0003", "0004", "0005", "0006", "0007", "0008"}) {
        auto g = BaseItemGoods::getItemById("B", block);
        ASSERT_NE(g, nullptr);
        EXPECT_TRUE(g->isBuy);
    }
    for (int i = 1; i <= 8; ++i) {
        char id[16];
        // Ids are padded to four digits, so 1 becomes "0001".
        std::snprintf(id, sizeof id, "%04d", i);
        EXPECT_NE(BaseItemGoods::getItemById("F", id), nullptr) << id;
    }
    EXPECT_NE(BaseItemGoods::getItemById("T", "0001"), nullptr);
    EXPECT_NE(BaseItemGoods::getItemById("T", "0002"), nullptr);
    EXPECT_NE(BaseItemGoods::getItemById("A", "0001"), nullptr);
    EXPECT_NE(BaseItem::getItemById("D", "0041"), nullptr);
    EXPECT_NE(BaseItem::getItemById("D", "9101"), nullptr);
    auto videos = BaseItemGoods::goodsOfType("V");
    EXPECT_GE(videos.size(), 16u);
    for (const auto& v : videos) {
        // The end of a video is worked out from playTime, so one with 0 would be over at the
        // moment it is put in.
        EXPECT_GT(v->playTime, 0) << v->code();
        EXPECT_TRUE(v->arrayVideos) << v->code();
        EXPECT_NE(v->colors, AttributeColors{}) << v->code();
    }

    // Recipes make goods out of components.
    EXPECT_GE(BaseCompose::allCompose.size(), 12u);
    for (const auto& r : BaseCompose::allCompose) {
        EXPECT_NE(BaseItemGoods::getItemById(r->type, r->id), nullptr) << r->type << r->id;
        EXPECT_FALSE(r->vComponents.empty());
        EXPECT_LE(r->vComponents.size(), 3u);
        for (const auto& c : r->vComponents) {
            auto item = BaseItem::getItemById(c.type, c.id);
            ASSERT_NE(item, nullptr) << c.type << c.id;
            // A recipe must not use goods as components; its result, checked above, must be goods.
            EXPECT_FALSE(item->isGoods()) << c.type << c.id;
            EXPECT_GT(c.count, 0);
        }
    }

    // Litter: a row for the kitten, every kind and the no-result kind, all four lists, and every
    // key names coins or a catalogue item.
    std::vector<std::string> needed{"C0001"};
    for (const auto& kind : BaseCat::vAllCats) {
        needed.push_back(kind->code());
    }
    for (const auto& id : needed) {
        auto row = BaseToilet::getToiletById(id);
        ASSERT_NE(row, nullptr) << id;
        // The pointers let one loop apply the same checks to all four optional lists, which are
        // first tested for being set and not empty.
        for (const auto* list :
             {&row->arrayToiletVeryFull, &row->arrayToiletFull, &row->arrayToiletNormal, &row->arryGarbage}) {
            ASSERT_TRUE(*list && !(*list)->empty()) << id;
            for (const auto& key : **list) {
                // A key holds a type and an id, but for "Coin" the second part is an amount. atoi
                // gives 0 for text without a leading number, so the test for more than 0 catches
                // that too.
                auto [type, itemId] = RoomLitter::splitKey(key);
                if (type == "Coin") {
                    EXPECT_GT(std::atoi(itemId.c_str()), 0) << id << " " << key;
                } else {
                    EXPECT_NE(BaseItem::getItemById(type, itemId), nullptr) << id << " " << key;
                }
            }
        }
    }

    // Rooms: the first one every player has, then at least eight for sale in both currencies.
    ASSERT_GE(BaseRoom::allRooms.size(), 9u);
    EXPECT_NE(BaseRoom::allRooms.front()->type, "buy");
    std::set<std::string> currencies;
    int forSale = 0;
    for (const auto& r : BaseRoom::allRooms) {
        if (r->type == "buy") {
            ++forSale;
            currencies.insert(r->buyCoinType);
            EXPECT_GT(r->buyCoin, 0);
        }
    }
    EXPECT_GE(forSale, 8);
    // Compares the whole set, so a third currency fails the test as much as a missing one.
    EXPECT_EQ(currencies, (std::set<std::string>{"G", "K"}));

    for (int i = 1; i <= 4; ++i) {
        auto row = BaseShopGoods::getById("pawbury_Gcoin_" + std::to_string(i));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->BaseTradeType(), "Kcoin");
        EXPECT_EQ(row->TradeIntoType(), "Gcoin");
        EXPECT_GT(row->TradeIntoValue(), row->BaseTradeValue());
    }
}

// An earlier kind of the same main colour shadows a later one when each of its requirements is
// met by everything the later one accepts.
bool covers(const BaseCat& earlier, const BaseCat& later) {
    if (earlier.mainColor != later.mainColor) {
        return false;
    }
    for (int i = 0; i < AttributeColors::COUNT; ++i) {
        // A kind without colours is treated as asking for 0 everywhere, and 0 means no demand.
        double r = earlier.colors ? earlier.colors->at(i) : 0;
        double l = later.colors ? later.colors->at(i) : 0;
        // The later demand must be at least as strict. If the earlier kind asks for 60 and the
        // later for 40, a cat at 50 fits just the later one, so it is not hidden. For negative
        // demands strictness runs downwards: -20 is inside -10, while -5 or no demand is not.
        if ((r > 0 && !(l >= r)) || (r < 0 && !(l < 0 && l <= r))) {
            return false;
        }
    }
    if (earlier.arrayVideos) {
        for (const auto& [key, need] : earlier.arrayVideos->entries()) {
            // A later kind that asks for less of a video, or for none, accepts cats the earlier
            // one refuses, and that is enough to keep it reachable.
            if (!later.arrayVideos || later.arrayVideos->get(key) < need) {
                return false;
            }
        }
    }
    // An earlier kind without any demands always gets here when the main colours match, so such a
    // kind has to stand after the others of its colour.
    return true;
}

TEST_F(GameDesignTest, NoKindIsHiddenBehindAnEarlierOne) {
    const auto& kinds = BaseCat::vAllCats;
    // Compares each kind with all those before it in the list, because the first kind that fits is
    // the one a cat becomes.
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        for (std::size_t e = 0; e < k; ++e) {
            EXPECT_FALSE(covers(*kinds[e], *kinds[k])) << kinds[k]->code() << " is shadowed by " << kinds[e]->code();
        }
    }
}

// ---------------------------------------------------------------- playing the game

// A player who looks in a few times a day and, at each visit, collects what is ready and puts
// in the goods that bring the cat closest to the kind wanted.
class Keeper {
public:
    // The block goes into the room at the first visit of the first day.
    Keeper(std::shared_ptr<BaseCat> target, std::int64_t start) : target_(std::move(target)), start_(start) {
        main_ = AttributeColors::indexOf(target_->mainColor);
        // The seed is fixed for each main colour, so a run draws the same numbers every time and a
        // failure can be repeated.
        random_ = std::make_shared<StdGameRandom>(7u + static_cast<unsigned>(main_));
        // The random source is shared by the whole program. The one in use before is kept and put
        // back by the destructor, so keepers must not overlap in time.
        previous_ = GameRandom::setSource(random_);
        player_ = std::make_shared<Player>();
        player_->fbid = "guest-sim";
        player_->gameCoin = BaseParameters::StartGameCoin;
        player_->kirakiraCoin = BaseParameters::StartKirakira;
        Player::myPlayer = player_;
        Player::arryPlayers = {player_};
        room_ = player_->addRoom();
        char id[16];
        // Blocks are numbered from 1 in the order of the colour indexes: index 0 takes block
        // "0001".
        std::snprintf(id, sizeof id, "%04d", main_ + 1);
        auto block = BaseItemGoods::getItemById("B", id);
        // The block is paid for like other goods and so counts in the spending that the tests
        // compare with the starting coins.
        pay(*block);
        cat_ = std::make_shared<Cat>();
        cat_->initMyCat(room_->serial, *block, *player_, start);
    }
    ~Keeper() { GameRandom::setSource(previous_); }

    // Plays sessions at the given hours of each day until the cat is adult or days run out.
    // Returns the days from the block to adulthood, or -1.
    double play(const std::vector<double>& hours, double maxDays) {
        for (int day = 0; day < maxDays; ++day) {
            for (double h : hours) {
                // Hours may be fractions: 10.5 becomes 630 whole minutes after the start of the
                // day.
                std::int64_t t = day * DAY + static_cast<std::int64_t>(h * 60) * MINUTE;
                session(t);
                if (cat_->isAdult()) {
                    // Counted from the placing of the block, not from midnight of the first day.
                    return static_cast<double>(t - start_) / DAY;
                }
            }
        }
        return -1;
    }

    const Cat& cat() const { return *cat_; }
    int spentG() const { return spentG_; }
    int spentK() const { return spentK_; }
    int earnedG() const { return earnedG_; }
    bool broke() const { return broke_; }
    // Meaningful only once the cat has hatched. Until then hatchedAt_ is -1, and with a start at
    // eight in the morning the result is about -8. tailDays works the same way.
    double hatchedHours() const { return static_cast<double>(hatchedAt_ - start_) / 3'600'000.0; }
    double tailDays() const { return static_cast<double>(tailAt_ - start_) / DAY; }

private:
    // Never refuses a purchase: a balance may go below zero and the run continues, so the test can
    // still report how the cat ended.
    void pay(const BaseItemGoods& g) {
        if (g.isKcoinPrice()) {
            spentK_ += g.buyCoin;
            player_->kirakiraCoin -= g.buyCoin;
        } else {
            spentG_ += g.buyCoin;
            player_->gameCoin -= g.buyCoin;
        }
        // Once set, this stays set, so litter coins found later do not hide that the player ran
        // out at some point.
        broke_ = broke_ || player_->gameCoin < 0 || player_->kirakiraCoin < 0;
    }

    // How far the cat is from the kind: unmet amounts, and neighbours crowding the main colour.
    double distance(const Cat& c) const {
        double d = 0;
        const AttributeColors& v = *c.colors;
        if (target_->colors) {
            for (int i = 0; i < AttributeColors::COUNT; ++i) {
                // Cut to whole numbers as in the matching of kinds, so 59.99 counts as 59 and
                // still lacks 1 of a demand of 60.
                double r = target_->colors->at(i), have = std::trunc(v.at(i));
                // A positive demand counts what is missing and a negative one what is too much:
                // with -10 wanted and -4 there, 6 is added. A demand of 0 adds nothing.
                d += r > 0 ? std::max(0.0, r - have) : r < 0 ? std::max(0.0, have - r) : 0;
            }
        }
        if (target_->arrayVideos) {
            for (const auto& [key, need] : target_->arrayVideos->entries()) {
                d += std::max(0, need - c.arrayVideos.get(key));
            }
        }
        return d;
    }
    // A cat that an earlier kind of the same colour would take is heading for the wrong kind.
    int takenEarlier(const Cat& c) const {
        int n = 0;
        for (const auto& kind : BaseCat::vAllCats) {
            // Compares pointers, which works because the target is itself taken from vAllCats.
            // Kinds after it do not matter, as they would be tried later.
            if (kind == target_) {
                break;
            }
            // Uses the target's main colour whatever the cat's own is now, so the danger is seen
            // before the cat is ready to become adult.
            n += kind->accepts(target_->mainColor, *c.colors, c.arrayVideos) ? 1 : 0;
        }
        return n;
    }
    // Adds up how far other colours come within one point of the main colour or pass it. With the
    // main colour at 40, a rival at 39 adds nothing and one at 45 adds 6. A block is compared with
    // all colours, since the highest decides its hatching; after that just the two ring neighbours
    // are counted.
    double crowding(const Cat& c) const {
        const AttributeColors& v = *c.colors;
        double m = v.at(main_), d = 0;
        if (c.phase == Cat::CAT_PHASE_BLOCK) {
            for (int i = 0; i < AttributeColors::COUNT; ++i) {
                d += i == main_ ? 0 : std::max(0.0, v.at(i) + 1 - m);
            }
        } else {
            d += std::max(0.0, v.at(Cat::preferredNeighbour(main_)) + 1 - m);
            d += std::max(0.0, v.at(Cat::otherNeighbour(main_)) + 1 - m);
        }
        return d;
    }

    // The goods of a type that bring the cat closest; none when each would spoil it.
    std::shared_ptr<BaseItemGoods> choose(const std::string& type, std::int64_t t) const {
        std::shared_ptr<BaseItemGoods> best;
        double bestScore = 0;
        for (const auto& g : BaseItemGoods::goodsOfType(type)) {
            // Touches are exempt because they are not bought: a session pays for toys, food and
            // videos, but not for type "A".
            if (!g->isBuy && type != BaseItem::ITEM_TYPE_TOUCH) {
                continue;
            }
            // Each item is tried on a copy of the cat, growth included, so the real cat does not
            // change until the chosen item is harvested.
            Cat next = *cat_;
            next.caculateItem(*g, t);
            double score;
            bool grew = next.checkGrowUp();
            // Hatching with another main colour could not lead to the target, so such an item is
            // out of the question.
            if (grew && next.phase == Cat::CAT_PHASE_CHILD_PURE && next.mainColor != target_->mainColor) {
                continue;
            }
            if (grew && next.isAdult()) {
                // Growing up as a different kind would end the run in failure. Reaching the target
                // gets a score below that of any ordinary choice, so it is taken at once.
                if (next.catid != target_->code()) {
                    continue;
                }
                score = -1e9;
            } else {
                double d = distance(next);
                // The main colour is rewarded, but no further than 185 while demands are unmet.
                // This takes away the gain from pushing it to 200 and growing up too early; at
                // distance 0 the limit is lifted.
                double m = std::min(next.colors->at(main_), d > 0 ? 185.0 : 1e9);
                // The lowest score wins. Each earlier kind that would take the cat costs 1000,
                // crowding costs 20 a point and distance 10, while the price hardly weighs. A
                // distance of 3 with no crowding, no earlier kind, main colour 120 and a price of
                // 500 gives 30 - 120 + 0.5 = -89.5.
                score = 10 * d + 20 * crowding(next) + 1000 * takenEarlier(next) - m + g->buyCoin / 1000.0;
            }
            // The test for null lets the first candidate in whatever its score, since scores may
            // lie on either side of the initial 0. On a tie the earlier item stays.
            if (!best || score < bestScore) {
                best = g;
                bestScore = score;
            }
        }
        return best;
    }

    // Applies an item and allows one step of growth. The conditional expression below picks the
    // time field that belongs to the phase just reached, and t is stored in that field.
    void harvest(const BaseItemGoods& g, std::int64_t t) {
        cat_->caculateItem(g, t);
        if (!cat_->isAdult() && cat_->checkGrowUp()) {
            (cat_->phase == Cat::CAT_PHASE_CHILD_PURE   ? hatchedAt_
             : cat_->phase == Cat::CAT_PHASE_CHILD_TAIL ? tailAt_
                                                        : adultAt_) = t;
            // The count of Z 0002 marks that the first-kitten gift was given, so it comes once.
            // The gift is laid down as litter and reaches storage when the litter is collected.
            if (cat_->phase == Cat::CAT_PHASE_CHILD_PURE && Storage::countOf("Z", "0002") <= 0) {
                room_->createLitter("D9101", t);
                Storage::updateStorageCount("Z", "0002", 1);
            }
            // Z 0001 marks the first-adult reward in the same way. The coins arrive after the last
            // purchase, since a session buys nothing for an adult, so they cannot help to pay for
            // raising this cat.
            if (cat_->isAdult() && Storage::countOf("Z", "0001") <= 0) {
                Storage::updateStorageCount("Z", "0001", 1);
                Storage::updateStorageCount("D", "0041", 1);
                player_->gameCoin += BaseParameters::Z0001Coin;
                player_->kirakiraCoin += BaseParameters::Z0001Kirakira;
            }
        }
    }

    // The refusal test of the room: hungry cats refuse, others play as often as their will allows.
    bool willPlay(std::int64_t t) {
        // The friendship test also protects the division below. A hungry cat returns here without
        // counting as a refusal, so it loses no friendship.
        if (cat_->NowFullship(t) <= 40 || cat_->friendship <= 0) {
            return false;
        }
        // The current will as a percentage of the friendship: 30 out of 60 gives 50, so a draw
        // below 50 plays. A will that has risen to the friendship gives 100.
        double rate = cat_->NowInteractWill(t) * 100.0 / cat_->friendship;
        if (GameRandom::below(100) < rate) {
            cat_->rejectTimes = 0;
            return true;
        }
        cat_->rejectTimes += 1;
        // Below 80 each refusal costs a point of friendship. From 80 up the first refusal is
        // forgiven and the cost starts with the second in a row, as playing sets the count back to
        // 0.
        if (cat_->friendship < 80 || cat_->rejectTimes >= 2) {
            cat_->addFriendship(-1);
        }
        return false;
    }

    // One visit, in an order that matters: first what happened since the last visit (food eaten,
    // video finished), then meals, play, a new video and the litter. Harvesting the old video
    // first frees the set for the new one, and the later choices see the cat as it is after all
    // earlier harvests.
    void session(std::int64_t t) {
        room_->updateEatFoodTime(cat_.get(), t);
        if (!room_->video.empty() && room_->isHarvestedTV(t)) {
            auto v = BaseItemGoods::getItemById("V", room_->video);
            room_->video.clear();
            room_->videoEndTime.reset();
            harvest(*v, t);
        }
        // Two rounds, so that food left from an earlier visit can be cleared away and a fresh meal
        // put down in the same session. A block does not eat or play, so until it hatches it gains
        // just from videos.
        for (int meal = 0; meal < 2 && !cat_->isAdult() && cat_->phase >= Cat::CAT_PHASE_CHILD_PURE; ++meal) {
            if (room_->food.empty()) {
                auto f = choose("F", t);
                if (!f) {
                    break;
                }
                pay(*f);
                room_->food = f->id;
                room_->foodPutTime = t;
                // Satiety is brought up to date before the time is stamped. With the stamp alone,
                // the fall since the last meal would be forgotten and the cat would seem fuller
                // than it is.
                cat_->fullship = cat_->NowFullship(t);
                cat_->eatLatestTime = t;
            }
            // Looks one minute ahead, so food put down just now can be eaten within the same
            // visit.
            room_->updateEatFoodTime(cat_.get(), t + MINUTE);
            // Food that was not eaten stays in the room, and the next session looks at it again.
            if (!room_->isFoodEaten) {
                break;
            }
            auto f = BaseItemGoods::getItemById("F", room_->food);
            room_->food.clear();
            room_->isFoodEaten = false;
            harvest(*f, t + MINUTE);
            // Food that adds no satiety causes no litter.
            if (f->fullship > 0) {
                room_->updateLitters(cat_.get(), Room::LITTER_AFTER_FOOD, t + MINUTE);
            }
        }
        for (int play = 0; play < 3 && !cat_->isAdult() && cat_->phase >= Cat::CAT_PHASE_CHILD_PURE; ++play) {
            if (!willPlay(t)) {
                break;
            }
            // The first two rounds use toys, which cost coins, and the third a free touch.
            auto toy = choose(play == 2 ? "A" : "T", t);
            if (!toy) {
                break;
            }
            if (toy->type == "T") {
                pay(*toy);
            }
            harvest(*toy, t);
        }
        if (!cat_->isAdult() && room_->video.empty()) {
            if (auto v = choose("V", t)) {
                pay(*v);
                room_->video = v->id;
                // playTime is in seconds and the clock in milliseconds: 1800 becomes 1,800,000.
                // The LL makes the product 64 bits wide.
                room_->videoEndTime = t + v->playTime * 1000LL;
            }
        }
        bool cleared = false;
        // Ends when no litter is left at this time, which depends on each piece being removed at
        // the bottom of the loop.
        while (auto litter = room_->getExistLitter(t)) {
            if (litter->litterType == "Coin") {
                int coins = std::atoi(litter->litterId.c_str());
                player_->gameCoin += coins;
                earnedG_ += coins;
            } else {
                // Everything but coins goes into storage, where the parts and the first kitten's
                // gift are counted by the tests.
                Storage::updateStorageCount(litter->litterType, litter->litterId, 1);
            }
            room_->removeLitter(litter);
            cleared = true;
        }
        // New litter follows a clearing, so a visit that found nothing to clear does not cause
        // any.
        if (cleared) {
            room_->updateLitters(cat_.get(), Room::LITTER_AFTER_CLEARING, t);
        }
    }

    std::shared_ptr<BaseCat> target_;
    std::int64_t start_;
    int main_ = 0;
    std::shared_ptr<StdGameRandom> random_;
    std::shared_ptr<GameRandom> previous_;
    std::shared_ptr<Player> player_;
    std::shared_ptr<Room> room_;
    std::shared_ptr<Cat> cat_;
    int spentG_ = 0, spentK_ = 0, earnedG_ = 0;
    // -1 means that the phase has not been reached yet.
    std::int64_t hatchedAt_ = -1, tailAt_ = -1, adultAt_ = -1;
    bool broke_ = false;
};

// Ordinary play: a look every two and a half hours from eight in the morning to eleven at night.
const std::vector<double> ORDINARY_DAY{8, 10.5, 13, 15.5, 18, 20.5, 23};

TEST_F(GameDesignTest, EveryKindCanBeRaisedWithGoodsANewPlayerCanPayFor) {
    std::printf("%-6s %-22s %5s %8s %8s %7s %6s %8s %6s\n", "kind", "name", "stars", "hatch h", "tail d", "adult d",
                "Gcoin", "litterG", "parts");
    for (const auto& kind : BaseCat::vAllCats) {
        if (kind->id == BaseCat::CAT_NO_RESULT_ID) {
            continue;
        }
        // The gift marks and the part counts live in Storage, outside the Keeper. If those of the
        // kind before stayed, the gifts would not be given again and the parts column would grow
        // from row to row.
        LoginSections::releaseSession();
        // The block is placed at the hour of the first session, so the first visit comes at the
        // start itself.
        Keeper keeper(kind, static_cast<std::int64_t>(ORDINARY_DAY.front() * 60) * MINUTE);
        // One day more than allowed, so a kind that is slightly too slow shows its real number of
        // days in the table instead of -1.
        double days = keeper.play(ORDINARY_DAY, ANY_KIND_DAYS + 1);
        int parts = 0;
        for (const auto& s : Storage::getInfoByType("D")) {
            parts += s->OwnCount();
        }
        std::printf("%-6s %-22s %5d %8.1f %8.2f %7.2f %6d %8d %6d\n", kind->code().c_str(), kind->name.c_str(),
                    kind->difficulty, keeper.hatchedHours(), keeper.tailDays(), days, keeper.spentG(), keeper.earnedG(),
                    parts);
        EXPECT_EQ(keeper.cat().catid, kind->code()) << kind->name << " was not reached";
        EXPECT_GT(days, 0) << kind->name;
        EXPECT_LE(days, ANY_KIND_DAYS) << kind->name;
        EXPECT_FALSE(keeper.broke()) << kind->name << " costs more than a new player has";
        // Stricter than the check before it: litter coins raise the balance but not this limit, so
        // a kind must be affordable from the starting coins alone.
        EXPECT_LE(keeper.spentG(), BaseParameters::StartGameCoin) << kind->name;
        EXPECT_EQ(keeper.spentK(), 0) << kind->name;
    }
}

TEST_F(GameDesignTest, ANewPlayersFirstAdultArrivesWithinThePromisedDays) {
    for (const auto& kind : BaseCat::vAllCats) {
        // Only the kinds of one star stand for a first adult; harder ones are held to the longer
        // limit in the test above.
        if (kind->difficulty != 1 || kind->id == BaseCat::CAT_NO_RESULT_ID) {
            continue;
        }
        LoginSections::releaseSession();
        Keeper keeper(kind, static_cast<std::int64_t>(ORDINARY_DAY.front() * 60) * MINUTE);
        double days = keeper.play(ORDINARY_DAY, FIRST_ADULT_DAYS + 1);
        EXPECT_GT(days, 0) << kind->name;
        EXPECT_LE(days, FIRST_ADULT_DAYS) << kind->name;
        // The gift is put down at hatching and has to be picked up by a visit. Exactly 1 also
        // shows that it was not given twice.
        EXPECT_EQ(Storage::countOf("D", "9101"), 1) << "the first kitten's gift was not found in the litter";
    }
}

} // namespace
} // namespace tabby::test
