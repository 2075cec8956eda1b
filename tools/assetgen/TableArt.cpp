// The pictures the data tables name, chosen from what each record does:
// a skill's icon shows the effect it raises, an active skill's the power it
// gives, an achievement's the goal it counts, in the colours of the worker
// or the tier. Retuning a table redraws its icons to match.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

#include "assetgen/Art.h"
#include "assetgen/DataTables.h"
#include "assetgen/Palette.h"
#include "assetgen/TextureTable.h"

namespace assetgen {

namespace {

using art::Ramp;
using art::Symbol;

// Worker colours for the skill tiles, one per worker in table order.
const Ramp kWorkerRamps[] = {
    {pal::Bark0, pal::Bark2, pal::Bark3}, {pal::Red0, pal::Red1, pal::Red2},     {pal::Leaf0, pal::Leaf1, pal::Leaf2},
    {pal::Sky0, pal::Sky1, pal::Sky2},    {pal::Gem0, pal::Gem1, pal::Gem2},     {pal::Gold0, pal::Gold1, pal::Gold2},
    {pal::Stone0, pal::Stone2, pal::Stone3}, {pal::Night, pal::Sky0, pal::Sky1},
};

// The double modulo folds an index of either sign into 0..7, as there are eight ramps: 8 gives 0
// and -1 gives (-1 % 8) + 8 = 7, so more workers than ramps reuse the colours in order.
const Ramp& workerRamp(int index) {
    constexpr int n = int(sizeof kWorkerRamps / sizeof kWorkerRamps[0]);
    return kWorkerRamps[((index % n) + n) % n];
}

// Any value but zero counts, negative ones too, so a field written as 0 is the same as no effect.
bool has(const TableRecord& r, const char* key) { return r.number(key) != 0; }

// The first test that holds decides, so the order is a priority list; Bolt stands for a power with
// none of these fields.
Symbol activeSymbol(const TableRecord& r) {
    if (has(r, "refreshCoolDown")) return Symbol::Refresh;
    if (has(r, "autoClick")) return Symbol::AutoTap;
    // This has to come before the two single tests below, since a record with both multipliers
    // would otherwise stop at Hammer.
    if (has(r, "dpsIncreaseMult") && has(r, "dpcIncreaseMult")) return Symbol::Twin;
    if (has(r, "critChanceClickIncrease")) return Symbol::Eye;
    if (has(r, "dpcIncreaseMult")) return Symbol::Hammer;
    if (has(r, "dpsIncreaseMult")) return Symbol::Cog;
    if (has(r, "goldGainedMult")) return Symbol::GoldStack;
    if (has(r, "gpcIncreaseMult")) return Symbol::CoinRain;
    if (has(r, "treasureChance")) return Symbol::Chest;
    return Symbol::Bolt;
}

// The medallion's face colour goes with its power.
Ramp activeRamp(Symbol s) {
    // Chest and Bolt have no case of their own and take the default red, the same ramp as Hammer.
    switch (s) {
    case Symbol::AutoTap: return {pal::Sky0, pal::Sky1, pal::Sky2};
    case Symbol::Eye: return {pal::Leaf0, pal::Leaf1, pal::Leaf2};
    case Symbol::Hammer: return {pal::Red0, pal::Red1, pal::Red2};
    case Symbol::Cog: return {pal::Night, pal::Sky0, pal::Sky1};
    case Symbol::Twin: return {pal::Gem0, pal::Gem1, pal::Gem2};
    case Symbol::CoinRain:
    case Symbol::GoldStack: return {pal::Bark0, pal::Bark1, pal::Bark2};
    case Symbol::Refresh: return {pal::Night, pal::Stone1, pal::Stone2};
    default: return {pal::Red0, pal::Red1, pal::Red2};
    }
}

// The first effect in this order names a skill: the rarer kinds first, so a
// skill that also carries a small common bonus still shows its own idea.
Symbol skillSymbol(const TableRecord& r) {
    // Position is priority: a record with both treasureChance and dpsIncreaseMult gets Chest.
    // Several fields may share a symbol.
    static const std::pair<const char*, Symbol> order[] = {
        {"dpcIncreaseMultByDps", Symbol::TapByWork},   {"dpsIncreaseMultAll", Symbol::Crew},
        {"gpsIncreaseMultAll", Symbol::Crew},          {"critChanceClickIncrease", Symbol::Target},
        {"critChanceIncrease", Symbol::Target},        {"critDamageIncrease", Symbol::Burst},
        {"critDamageClickIncrease", Symbol::Burst},    {"treasureChance", Symbol::Chest},
        {"goldGainedMult", Symbol::GoldStack},         {"gpcIncrease", Symbol::TapGold},
        {"gpcIncreaseMult", Symbol::TapGold},          {"gpsIncrease", Symbol::Drip},
        {"gpsIncreaseMult", Symbol::Drip},             {"dpcIncrease", Symbol::TapPower},
        {"dpcIncreaseMult", Symbol::TapPower},         {"dpsIncrease", Symbol::WorkPower},
        {"dpsIncreaseMult", Symbol::WorkPower},
    };
    for (const auto& [field, s] : order)
        if (has(r, field)) return s;
    return Symbol::Bolt;
}

// What an achievement counts, by its one goal field.
struct Goal {
    // A record with no goal field set keeps these defaults and so is ranked with the clickTime
    // goals, at size 0.
    Symbol symbol = Symbol::Taps;
    std::string label;  // the goal as the medal's scroll shows it
    double size = 0;    // orders goals of one kind, smallest first
};

// "5000" -> "5K", "10000000" -> "10M": whole numbers only, since the
// scroll's little font has no point.
std::string shortNumber(double v) {
    static const char* suffixes[] = {"", "K", "M", "B", "T"};
    int i = 0;
    // A thousand is divided out only when nothing is lost: 2500000 becomes 2500 and stops, giving
    // "2500K", while 1500 stays "1500". The i < 4 test keeps the index inside suffixes, so 1e15
    // reads "1000T".
    while (i < 4 && v >= 1000 && std::fmod(v, 1000) == 0) {
        v /= 1000;
        ++i;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f%s", v, suffixes[i]);
    return buf;
}

// Only the first letter counts, from F = 0 to S = 6. Empty or unknown text also gives 0, the same
// as F.
int gradeIndex(const std::string& letter) {
    static const std::string grades = "FEDCBAS";
    const auto i = letter.empty() ? std::string::npos : grades.find(letter[0]);
    return i == std::string::npos ? 0 : int(i);
}

// Goes down the kinds and builds the goal from the first field that is set, so a record with
// several goal fields follows the row order, not the order of its own columns.
Goal achievementGoal(const TableRecord& r, const DataTables& tables) {
    enum class Shown { Number, Until, Grade, CardGrade, Nothing };
    struct Kind {
        const char* field;
        Symbol symbol;
        Shown shown;
        // A row shown as Until must name this field, because that case reads it without a null
        // check.
        const char* until = nullptr;
    };
    static const Kind kinds[] = {
        {"arriveAt", Symbol::Depth, Shown::Number},
        {"collectGold", Symbol::GoldStack, Shown::Number},
        {"collectDiamond", Symbol::Diamond, Shown::Number},
        {"reachDPS", Symbol::WorkPower, Shown::Number},
        {"reachDPC", Symbol::TapPower, Shown::Number},
        {"clickTimeInOneSecond", Symbol::FastTaps, Shown::Number},
        {"clickTime", Symbol::Taps, Shown::Number},
        {"criticalClickDamage", Symbol::Burst, Shown::Number},
        {"criticalClickTime", Symbol::Target, Shown::Number},
        {"levelUpUpgradeUntil", Symbol::LevelUp, Shown::Number},
        {"levelUpUpgradeID", Symbol::LevelUp, Shown::Until, "levelUpUpgradeUntil"},
        {"finishedGame", Symbol::Core, Shown::Number},
        {"levelUpCollectibleUntil", Symbol::CardUp, Shown::Number},
        {"levelUpCollectibleID", Symbol::CardUp, Shown::Until, "levelUpCollectibleUntil"},
        {"getCollectibleID", Symbol::Card, Shown::CardGrade},
        {"getCollectibleClass", Symbol::Card, Shown::Grade},
        {"getCollectible", Symbol::Card, Shown::Number},
        {"enhanceTime", Symbol::Anvil, Shown::Number},
        {"combineTime", Symbol::Combine, Shown::Number},
        {"likeOnFB", Symbol::ThumbUp, Shown::Nothing},
        {"likeOnFBPublisher", Symbol::ThumbUp, Shown::Nothing},
        {"likeOnTwitter", Symbol::Bird, Shown::Nothing},
        {"likeOnTwitterPublisher", Symbol::Bird, Shown::Nothing},
        {"unlockAllUpgrades", Symbol::Unlock, Shown::Nothing},
    };
    for (const Kind& k : kinds) {
        const std::string& v = r.text(k.field);
        // The test is on the text, so only an empty field or exactly "0" is passed over.
        if (v.empty() || v == "0") continue;
        Goal g;
        g.symbol = k.symbol;
        switch (k.shown) {
        case Shown::Number:
            g.size = r.number(k.field);
            g.label = shortNumber(g.size);
            break;
        case Shown::Until:
            // The ID in the matched field only picks the symbol; size and label come from the
            // companion field, and a zero there leaves the label blank.
            g.size = r.number(k.until);
            g.label = g.size > 0 ? shortNumber(g.size) : "";
            break;
        case Shown::Grade:
            g.size = gradeIndex(v);
            g.label = v.substr(0, 1);
            break;
        case Shown::CardGrade:
            // The goal holds a card's ID, so its grade is looked up among the collectibles. With
            // no match the label stays empty and the size becomes 0; with a repeated ID the last
            // card wins.
            for (const TableRecord& card : tables.collectibles())
                if (card.text("id") == v) g.label = card.text("type").substr(0, 1);
            g.size = gradeIndex(g.label);
            break;
        case Shown::Nothing: break;
        }
        return g;
    }
    return {};
}

// "B01MoleRats" -> {"MoleRats", 1}; "cardPickaxe01" -> {"Pickaxe", 1}: the
// word after a leading tag and the number at either end.
std::pair<std::string, int> wordAndNumber(const std::string& name, const std::string& tag) {
    // rfind with position 0 can match only at the start, so a tag found further inside the name is
    // left alone.
    std::string s = name.rfind(tag, 0) == 0 ? name.substr(tag.size()) : name;
    int number = 0;
    size_t b = 0;
    while (b < s.size() && std::isdigit(static_cast<unsigned char>(s[b]))) number = number * 10 + (s[b++] - '0');
    // Stopping at b keeps digits already read as the leading number from being taken again: "B12"
    // gives an empty word and 12.
    size_t e = s.size();
    while (e > b && std::isdigit(static_cast<unsigned char>(s[e - 1]))) --e;
    // A leading number other than zero wins, though trailing digits still leave the word:
    // "B02Rat05" gives {"Rat", 2}. The size test means stoi gets at least one digit.
    if (e < s.size() && number == 0) number = std::stoi(s.substr(e));
    // Separators left before a trailing number are dropped next, so "Rat_01" ends as "Rat".
    std::string word = s.substr(b, e - b);
    while (!word.empty() && (word.back() == '_' || word.back() == '-')) word.pop_back();
    return {word, number};
}

}  // namespace

void appendTableTextures(const DataTables& tables, std::vector<TextureDef>& out) {
    // Starts with the names already in out, so entries the caller put there win over table records
    // of the same name.
    std::set<std::string> taken;
    for (const TextureDef& d : out) taken.insert(d.name);
    auto add = [&](TextureDef def) {
        // Records without a picture name are skipped, and of several sharing a name only the first
        // is added. The empty test runs first, so an empty name never enters the set.
        if (def.name.empty() || !taken.insert(def.name).second) return;
        out.push_back(std::move(def));
    };

    const auto& workers = tables.upgrades();
    for (size_t i = 0; i < workers.size(); ++i) {
        const std::string& prefix = workers[i].text("textureName");
        const auto [look, number] = wordAndNumber(prefix, "B");
        // The draw functions here capture copies, not references to locals, because they are
        // called after this function has returned.
        add({prefix, art::workerFrames(),
             [look, number](int f, int n) { return art::worker(look, number, f, n); }, TextureGroup::Worker});
    }

    for (const TableRecord& r : tables.upgradeSkills()) {
        // Where skillOwner writes nothing these zeros stand, and the skill is drawn in the first
        // worker's ramp.
        int owner = 0, position = 0;
        tables.skillOwner(r.text("id"), owner, position);
        const TableRecord* granted = r.text("activeSkill").empty() ? nullptr : tables.activeSkill(r.text("activeSkill"));
        // A null pointer, whether from an empty field or from the lookup, falls back to the
        // skill's own effects.
        const Symbol s = granted ? activeSymbol(*granted) : skillSymbol(r);
        const Ramp ramp = workerRamp(owner);
        // Kept as a plain bool so that the draw function holds no pointer into the tables.
        const bool grants = granted != nullptr;
        add({r.text("textureName"), 2,
             [s, ramp, position, grants](int f, int) { return art::skillIcon(s, ramp, position, grants, f == 1); },
             TextureGroup::Skill});
    }

    for (const TableRecord& r : tables.activeSkills()) {
        const Symbol s = activeSymbol(r);
        const Ramp ramp = activeRamp(s);
        add({r.text("textureName"), 2, [s, ramp](int f, int) { return art::activeSkillIcon(s, ramp, f == 1); },
             TextureGroup::ActiveSkill});
    }

    for (const TableRecord& r : tables.collectibles()) {
        const std::string& name = r.text("textureName");
        // The number is dropped here, so "cardPickaxe01" and "cardPickaxe02" are separate textures
        // with the same picture.
        const std::string kind = wordAndNumber(name, "card").first;
        add({name, 0, [kind](int, int) { return art::artifactPicture(kind); }, TextureGroup::Artifact});
    }

    // A medal's metal climbs with the size of its goal among the goals of
    // its kind: bronze for the smallest, ruby for the largest.
    std::vector<Goal> goals;
    // All goals are gathered before any medal is added, since a metal depends on the whole kind.
    // Index i in goals matches index i in achievements().
    for (const TableRecord& r : tables.achievements()) goals.push_back(achievementGoal(r, tables));
    for (size_t i = 0; i < goals.size(); ++i) {
        int rank = 0, count = 0;
        for (size_t j = 0; j < goals.size(); ++j) {
            if (goals[j].symbol != goals[i].symbol) continue;
            ++count;
            // Equal sizes are ordered by table position, so ranks within a kind are distinct and
            // run from 0 to count - 1.
            if (goals[j].size < goals[i].size || (goals[j].size == goals[i].size && j < i)) ++rank;
        }
        // Spreads the ranks over metals 0 to 4: with three goals they are 0, 2 and 4; with six,
        // rank 3 gives 12.0 / 5 = 2.4 and so 2. A lone goal takes the middle metal, which also
        // avoids dividing by zero.
        const int metal = count == 1 ? 2 : int(std::lround(rank * 4.0 / (count - 1)));
        const Goal g = goals[i];
        add({tables.achievements()[i].text("textureName"), 0,
             [g, metal](int, int) { return art::achievementIcon(g.symbol, metal, g.label); }, TextureGroup::Achievement});
    }
}

}  // namespace assetgen
