/*
 * Works on the game's own static state instead of a run object, so one process holds one run at a
 * time and every helper here reads or changes that same run. The usual path is freshRun, then
 * buildRichRun, then a snapshot through eachFact, which walks the run once and hands name and
 * value pairs to a sink. One sink collects them as a list and the other packs them into a string,
 * and difference compares two lists position by position. runProblems judges the run in memory,
 * while storeProblems and storeTextProblems judge what was written, as a tree or as text. The
 * checking helpers append lines of text instead of stopping at the first problem.
 */
#pragma once
// What the saved-game tests, the round-trip and crash programs, the fuzz
// target and the benchmark share: the run as a new process has it, a rich
// late-game run, the run flattened into named facts for a field-for-field
// comparison, and the checks that a run and a written store are sound.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_ground/ZL_InGameStateSlots.h"
#include "p_initclass/ZL_Achievement.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_singleton/ZL_AchievementHandler.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_ActiveSkill.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_upgrades/ZL_UpgradeSkill.h"
#include "qp/core/Numbers.h"
#include "qp/core/Random.h"

namespace savefixture {

// The run as the start screen leaves it in a new process (the tables
// loaded), with the play screen's ten empty slots.
inline void freshRun() {
    // All of this is static state that outlives a run, so a second run in the same process would
    // start with leftovers of the first without these resets.
    ZL_GameManager::reset();
    ZL_AchievementHandler::getInstance().reset();
    ZL_Status::objBonus.reset();
    // The assignments further down come after newGame so that they hold whatever it leaves behind.
    ZL_Status::newGame();
    for (const auto& skill : ZL_Status::activeSkills) skill->reset();
    ZL_Status::levels.clear();
    ZL_Status::groundCounter = 0;
    ZL_Status::showTutorialImages = true;
    // Both save flags are cleared together, so a save asked for in the previous run is not carried
    // into this one.
    ZL_Status::ableToSave = false;
    ZL_Status::nextFrameSave = false;
    ZL_Status::loadElapsedTime = 0;
    ZL_Sound::musicLevel = 0.5;
    ZL_Sound::sfxLevel = 0.7;
    ZL_InGameStateSlots::initSlotVariables();
}

// The fuzz target's input: the main store's bytes, then optionally this line
// and the backup store's bytes.
inline const std::string BACKUP_SEPARATOR = "\n#quarvelbackup#\n";

// A late game, the same for the same seed: every worker levelled with its
// skills bought and boosts, ten workers mid-shift (two slots with a sack
// waiting), active skills running and cooling, 100 artifacts with 4
// equipped, 3000 found items, combos, a running penalty, achievements done,
// pending and in progress, help cards seen. Smaller stashes and queues make
// small saves for fuzzing. Needs the shipped tables and freshRun() before it.
inline void buildRichRun(uint64_t seed, int cards = 100, int foundItems = 3000) {
    // Every pick below draws from this one stream. Adding, removing or reordering a draw changes
    // all values that follow it, and so the run that a given seed stands for.
    qp::Random::seed(seed);
    // Scales a draw to an index and cuts off the fraction: 0.6 with n = 4 gives 2.4 and so 2.
    // While next() stays below 1 the result is at most n - 1, which is what the table lookups
    // below rely on.
    auto pick = [](size_t n) { return static_cast<size_t>(qp::Random::next() * static_cast<double>(n)); };
    auto& workers = ZL_Status::upgrades;
    for (size_t i = 0; i < workers.size(); ++i) {
        ZL_Upgrade& w = *workers[i];
        // The base rises by 37 a worker: worker 0 lands in 40 to 339 and worker 2 in 114 to 413.
        // No level is below 1, which an unlocked worker needs to pass runProblems.
        w.level = static_cast<double>(40 + 37 * i + pick(300));
        w.locked = false;
        w.shown = true;
        w.boostLevel = static_cast<double>(pick(12));
        // Derived from the boost level just drawn, so the two saved values agree with each other.
        w.statsMultiplier = w.boostLevel * w.statsIncreaseBy;
        // All bought but, on every third worker, the last.
        for (size_t k = 0; k < w.skills.size(); ++k) w.skills[k]->locked = i % 3 == 0 && k + 1 == w.skills.size();
    }
    // The index modulo 3 picks the state: skill 0 is ready, skill 1 active, skill 2 cooling down,
    // skill 3 ready again. No skill is active and cooling at once.
    for (size_t i = 0; i < ZL_Status::activeSkills.size(); ++i) {
        ZL_ActiveSkill& s = *ZL_Status::activeSkills[i];
        s.locked = false;
        s.active = i % 3 == 1;
        s.coolingDown = i % 3 == 2;
        // The counter is drawn below the skill's own duration, so an active skill is caught
        // partway through. The draw only happens for an active skill, so the i % 3 rule also
        // decides how much of the random stream is used.
        s.durationCounter = s.active ? static_cast<int64_t>(pick(static_cast<size_t>(s.duration))) : 0;
        s.coolDownCounter = s.coolingDown ? static_cast<int64_t>(pick(static_cast<size_t>(s.coolDown))) : 0;
    }
    for (size_t i = 0; i < ZL_InGameStateSlots::buildingSlots.size(); ++i) {
        ZL_SlotVariable& slot = *ZL_InGameStateSlots::buildingSlots[i];
        // Odd positions in the worker table: slot 0 gets worker 1, slot 9 gets worker 19. With
        // twenty or more workers the ten are distinct, as runProblems demands; a shorter table can
        // wrap round to a worker already placed.
        slot.upgrade = workers[(i * 2 + 1) % workers.size()];
        slot.activeTimeCounter = static_cast<int64_t>(5000 + pick(3000000));
        // Slots 2 and 7 get 12347.5 and 12352.5, so the amounts differ and a swap of the two sacks
        // would show in the facts. The half checks that fractions survive.
        if (i == 2 || i == 7) slot.restoreBagOfCoin(12345.5 + static_cast<double>(i));
    }

    // The balances are changed through calls, not assigned. From an empty purse the gold ends near
    // 7.5e21, far past what a 64-bit integer can hold.
    ZL_Status::goldIncrease(8.75e21);
    ZL_Status::goldDecrease(1.25e21);
    ZL_Status::diamondIncrease(4321);
    ZL_Status::dereveviIncrease(17);
    ZL_Status::storedDerevevi = 3;
    ZL_Status::hpCounter = 1234;
    // Must equal hpCounter, or runProblems reports the run.
    ZL_Status::depthCounter = ZL_Status::hpCounter;
    ZL_Status::hp = 3.75e9;
    ZL_Status::hpMax = 3.8e9;
    ZL_Status::groundCounter = 61;
    ZL_Status::arriveAt = 61700;
    ZL_Status::clickTime = 987654;
    ZL_Status::clickTimeInOneSecondBest = 14;
    ZL_Status::criticalClickTime = 4567;
    ZL_Status::criticalClickDamage = 1.5e18;
    ZL_Status::cardCollected = 140;
    ZL_Status::enhanceTime = 55;
    ZL_Status::combineTime = 9;
    ZL_Status::likeOnFB = true;
    ZL_Status::likeOnTwitterPublisher = true;
    ZL_Status::chestBronzeNum = 5;
    ZL_Status::chestSilverNum = 3;
    ZL_Status::chestGoldNum = 2;
    ZL_Status::chestPlatinumNum = 1;
    ZL_Status::finishedGame = 2;
    // Has to follow the assignment of finishedGame: with 2 finished games it is the initial depth
    // plus twice the increase, the exact sum that runProblems recomputes.
    ZL_Status::depthMax = ZL_Status::depthMaxInitial + ZL_Status::depthIncrease * ZL_Status::finishedGame;
    // Beyond the first steps runProblems accepts no counter but 100, and only with the help
    // pictures off, so this line and the next belong together.
    ZL_Status::tutorialCounter = 100;
    ZL_Status::showTutorialImages = false;
    ZL_Sound::musicLevel = 0.35;
    ZL_Sound::sfxLevel = 0.8;

    const auto& achievements = ZL_Status::achievements;
    for (size_t i = 0; i < achievements.size(); ++i) {
        // Achievements 0, 4, 8 and so on are done. The others get a share of i % 7 eighths: number
        // 5 gets 0.625 and number 7 gets 0. Eighths are exact in binary, so rounding does not blur
        // a comparison.
        achievements[i]->achieved = i % 4 == 0;
        achievements[i]->setPercentage(achievements[i]->achieved ? 1 : static_cast<double>(i % 7) / 8);
    }
    // Numbers 1 and 5 are not among the achieved ones, since neither divides by 4. The table must
    // hold at least six achievements for these lookups.
    ZL_AchievementHandler::getInstance().restorePendingAchievements({achievements[1]->id, achievements[5]->id});

    const auto& table = ZL_Static::collectibles;
    for (int i = 0; i < cards; ++i) {
        // Each card is an object of its own, so two cards drawn from the same table entry can have
        // different levels and experience.
        auto card = std::make_shared<ZL_Collectible>(table[pick(table.size())]);
        // The 1 keeps the level off zero: with a maxLevel of 10 the draw gives 0 to 9 and the
        // level 1 to 10, both ends allowed by runProblems.
        const double level = 1 + static_cast<double>(pick(static_cast<size_t>(card->maxLevel)));
        // Comes before the experience is set, because the lines below read the level and nextExp
        // as this call leaves them.
        card->restore(level, 0);
        // A card at its top level keeps the 0 given to restore. For others floor gives a whole
        // number, below nextExp as long as the draw is below 1 and nextExp is positive.
        if (card->level < card->maxLevel) card->exp = std::floor(card->nextExp * qp::Random::next());
        // Never below initialExp, the lower bound that runProblems checks.
        card->collectedExp = card->initialExp + static_cast<double>(pick(5000));
        ZL_Status::collectibles.push_back(std::move(card));
    }
    // Sorting comes before equipping, because which card is the first of its id and level depends
    // on the final order of the stash.
    ZL_Static::sortCollectibles();
    // Four cards, each the first of its id and level in the stash (the one a
    // load gives that slot back).
    std::set<std::pair<std::string, double>> taken;
    // Counts the slots filled so far. With a small stash it may end below EQUIP_SLOTS.
    int32_t slot = 0;
    for (const auto& card : ZL_Status::collectibles) {
        if (slot == ZL_Status::EQUIP_SLOTS) break;
        // The order of the two tests matters. The pair is recorded even when the one-in-four draw
        // then refuses the card, so a later twin is not equipped in its place. A twin fails the
        // first test and uses up no draw.
        if (taken.emplace(card->id, card->level).second && pick(4) == 0) ZL_Status::setEquippedCollectible(slot++, card);
    }

    // Every third item is a gem of 1 or 2, the others chests of a random kind. The default 3000
    // makes 1000 gems and 2000 chests.
    for (int i = 0; i < foundItems; ++i) {
        static const char* const kinds[] = {"bronze", "silver", "gold", "platinum"};
        if (i % 3 == 0) ZL_Status::createGem(1 + static_cast<int32_t>(pick(2)));
        else ZL_Status::createTreasureChest(kinds[pick(4)]);
    }
    // Thirty tries, not thirty combos: a pair drawn again is dropped, since runProblems reports a
    // combo that is listed twice. Both draws happen on each try, so a dropped pair does not shift
    // the random stream.
    for (int i = 0; i < 30; ++i) {
        ZL_ComboPair pair{workers[pick(workers.size())]->id, workers[pick(workers.size())]->id};
        if (std::find(ZL_Status::comboFound.begin(), ZL_Status::comboFound.end(), pair) == ZL_Status::comboFound.end())
            ZL_Status::comboFound.push_back(pair);
    }

    // Filled in completely before it becomes the run's bonus, and bonusActive is set along with it
    // so that the flag and the record agree.
    auto bonus = std::make_shared<ZL_BonusRoll>();
    bonus->active = true;
    bonus->type = "dpsDown";
    bonus->quantity = 30;
    bonus->time = 45000;
    bonus->stringText = "DPS -30%";
    bonus->typeChest = "Gold";
    ZL_Status::objBonus = bonus;
    ZL_Status::bonusActive = true;

    for (int id : {ZL_Static::HELP_TAP, ZL_Static::HELP_ARTIFACT, ZL_Static::HELP_SKILL, ZL_Static::HELP_COMBO})
        ZL_Static::markHelpShown(id);
}

// ------------------------------------------------------------ the run as facts

// Every value a save keeps, by name, in a fixed order: two runs hold the
// same saved game exactly when their facts are equal.
using Facts = std::vector<std::pair<std::string, std::string>>;

// The overloads are chosen by the argument's exact type, so a saved field that changes type may
// change its text. Do not pass a string literal: a pointer converts to bool before it converts to
// std::string, and the fact would read "true".
inline std::string fact(double v) { return qp::numberToString(v); }
inline std::string fact(bool v) { return v ? "true" : "false"; }
inline std::string fact(int32_t v) { return std::to_string(v); }
inline std::string fact(int64_t v) { return std::to_string(v); }
// The quotes keep an id apart from the bare markers: a worker whose id is none gives "none" in
// quotes, an empty slot gives the word without them.
inline std::string fact(const std::string& v) { return "\"" + v + "\""; }

// Each fact in order: add(name, value), or add(prefix, name, value) for the
// name prefix + name, so that a sink which packs them builds no name.
template <class Add>
void eachFact(Add&& add) {
    using S = ZL_Status;
    // The order of the calls is part of the result, because difference compares by position. A
    // newly saved value needs a line here, or a loss of it goes unnoticed by the comparison.
    add("gold", fact(S::gold()));
    add("diamond", fact(S::diamond()));
    add("derevevi", fact(S::derevevi()));
    add("storedDerevevi", fact(S::storedDerevevi));
    add("goldCollected", fact(S::goldCollected));
    add("diamondCollected", fact(S::diamondCollected));
    add("dereveviCollected", fact(S::dereveviCollected));
    add("hp", fact(S::hp));
    add("hpMax", fact(S::hpMax));
    add("hpCounter", fact(S::hpCounter));
    add("depthCounter", fact(S::depthCounter));
    add("depthMax", fact(S::depthMax));
    add("groundCounter", fact(S::groundCounter));
    add("arriveAt", fact(S::arriveAt));
    add("finishedGame", fact(S::finishedGame));
    add("clickTime", fact(S::clickTime));
    add("clickTimeInOneSecondBest", fact(S::clickTimeInOneSecondBest));
    add("criticalClickTime", fact(S::criticalClickTime));
    add("criticalClickDamage", fact(S::criticalClickDamage));
    add("cardCollected", fact(S::cardCollected));
    add("enhanceTime", fact(S::enhanceTime));
    add("combineTime", fact(S::combineTime));
    add("likeOnFB", fact(S::likeOnFB));
    add("likeOnTwitter", fact(S::likeOnTwitter));
    add("likeOnFBPublisher", fact(S::likeOnFBPublisher));
    add("likeOnTwitterPublisher", fact(S::likeOnTwitterPublisher));
    add("chestBronzeNum", fact(S::chestBronzeNum));
    add("chestSilverNum", fact(S::chestSilverNum));
    add("chestGoldNum", fact(S::chestGoldNum));
    add("chestPlatinumNum", fact(S::chestPlatinumNum));
    add("tutorialCounter", fact(S::tutorialCounter));
    add("showTutorialImages", fact(S::showTutorialImages));
    add("musicLevel", fact(ZL_Sound::musicLevel));
    add("sfxLevel", fact(ZL_Sound::sfxLevel));

    // Name prefixes are built in one buffer: the fuzz target lists the facts
    // of every input.
    std::string p, name;
    for (const auto& w : S::upgrades) {
        // assign keeps the buffer's memory from one worker to the next. The sink must therefore
        // copy the text during the call, since the next pass overwrites it.
        p.assign("upgrade ").append(w->id).append(".");
        add(p, "level", fact(w->level));
        add(p, "locked", fact(w->locked));
        add(p, "shown", fact(w->shown));
        add(p, "statsMultiplier", fact(w->statsMultiplier));
        add(p, "boostLevel", fact(w->boostLevel));
        // Uses the second buffer, because p is still needed as the prefix for the worker's other
        // skills. The two-argument form gets the whole name, such as "upgrade A.skill B.locked".
        for (const auto& s : w->skills) add(name.assign(p).append("skill ").append(s->id).append(".locked"), fact(s->locked));
    }
    for (const auto& s : S::activeSkills) {
        p.assign("activeSkill ").append(s->id).append(".");
        add(p, "durationCounter", fact(s->durationCounter));
        add(p, "coolDownCounter", fact(s->coolDownCounter));
        add(p, "locked", fact(s->locked));
        add(p, "active", fact(s->active));
        add(p, "coolingDown", fact(s->coolingDown));
    }
    for (size_t i = 0; i < ZL_InGameStateSlots::buildingSlots.size(); ++i) {
        const ZL_SlotVariable& slot = *ZL_InGameStateSlots::buildingSlots[i];
        p.assign("slot ").append(std::to_string(i)).append(".");
        // The id stands for the worker, so runs loaded at different times compare equal although
        // their objects have different addresses.
        add(p, "upgrade", slot.upgrade ? fact(slot.upgrade->id) : "none");
        add(p, "activeTimeCounter", fact(slot.activeTimeCounter));
        add(p, "bagOfCoin", slot.bagOfCoin() ? fact(slot.bagOfCoinGold()) : "none");
    }
    for (const auto& a : S::achievements) {
        p.assign("achievement ").append(a->id).append(".");
        add(p, "achieved", fact(a->achieved));
        add(p, "percentage", fact(a->percentage));
    }
    // All of these share the name "pending"; their order in the queue is what tells them apart, so
    // a reordered queue counts as a difference.
    for (const std::string& id : ZL_AchievementHandler::getInstance().pendingAchievementIds()) add("pending", id);
    for (size_t i = 0; i < S::collectibles.size(); ++i) {
        const ZL_Collectible& c = *S::collectibles[i];
        // One fact holds the whole card, which keeps the list short for a large stash. A change in
        // a single field therefore reports the card's full text on both sides.
        add("card " + std::to_string(i),
            c.id + " level " + fact(c.level) + " exp " + fact(c.exp) + "/" + fact(c.nextExp) + " collected " +
                fact(c.collectedExp) + " dpc " + fact(c.dpcIncrease) + " dps " + fact(c.dpsIncrease));
    }
    // The number of slots is a fact of its own, so a list with an extra empty slot differs from
    // one without it.
    add("equipped slots", std::to_string(S::equippedCollectibles.size()));
    for (size_t i = 0; i < S::equippedCollectibles.size(); ++i) {
        const auto& card = S::equippedCollectibles[i];
        // Shared pointers compare by address, so this finds the very card object and not one that
        // looks alike. A slot with the stash's third card gives "card 2"; an equal copy held
        // elsewhere gives "not in the stash".
        const auto at = std::find(S::collectibles.begin(), S::collectibles.end(), card);
        add("equipped " + std::to_string(i),
            !card ? "empty" : at == S::collectibles.end() ? "not in the stash" : "card " + std::to_string(at - S::collectibles.begin()));
    }
    // Stands before the items, so that a lost or extra item shows first as a wrong count and then
    // as the shifted entries.
    add("found items", std::to_string(S::foundItems.size()));
    for (size_t i = 0; i < S::foundItems.size(); ++i) {
        const ZL_FoundItem& r = S::foundItems[i];
        add("found " + std::to_string(i), r.imageName + "|" + r.title + "|" + r.description + "|" + r.okCommand + "|" +
                                              r.cancelCommand + "|" + r.okButtonLabel + "|" + r.cancelButtonLabel + "|" +
                                              fact(r.cancelButtonVisible) + "|" + r.okParameter);
    }
    // The order within the pair is kept: A>B and B>A are different facts.
    for (const ZL_ComboPair& c : S::comboFound) add("combo", c.upgrade1ID + ">" + c.upgrade2ID);
    if (const auto& b = S::objBonus)
        add("objBonus", fact(b->active) + "|" + b->type + "|" + fact(b->quantity) + "|" + fact(b->time) + "|" +
                            b->stringText + "|" + b->typeChest);
    else add("objBonus", "none");
    std::string help;
    // One character for each entry that is unset or 1: unset, 1, 1 gives "_11". The placeholder
    // keeps the later flags in their positions.
    for (const auto& e : ZL_Static::helpTutorialArray) help += e ? std::to_string(*e) : "_";
    add("helpTutorialArray", help);
}

inline Facts facts() {
    // Copies each name and value into strings of its own, because the views point into buffers and
    // temporaries that do not outlast the call.
    struct Sink {
        Facts& f;
        void operator()(std::string_view name, std::string_view value) { f.emplace_back(name, value); }
        void operator()(std::string_view prefix, std::string_view name, std::string_view value) {
            std::string full(prefix);
            full += name;
            f.emplace_back(std::move(full), value);
        }
    };
    Facts f;
    eachFact(Sink{f});
    return f;
}

// The facts in one string, each name and value after its length and a ':':
// what facts() gives, kept or compared as one block.
inline std::string packedFacts() {
    // Adding the name "gold" with the value "5" appends 4:gold1:5. The lengths make separators and
    // escapes needless, so a value may itself contain digits, colons or line breaks.
    struct Sink {
        std::string& out;
        void length(size_t n) {
            // to_chars writes no terminating zero, so the end it returns marks the digits. A
            // 64-bit size has at most 20 of them, which fits in the 24.
            char digits[24];
            const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
            out.append(digits, end);
            out += ':';
        }
        // An empty prefix adds nothing to the length or the text, so both forms of the call give
        // the same bytes for the same full name.
        void operator()(std::string_view name, std::string_view value) { operator()("", name, value); }
        void operator()(std::string_view prefix, std::string_view name, std::string_view value) {
            // One length covers prefix and name together, so the reader gets them back as a single
            // name.
            length(prefix.size() + name.size());
            out += prefix;
            out += name;
            length(value.size());
            out += value;
        }
    };
    std::string out;
    // Saves the repeated regrowth while hundreds of short pieces are appended. It is no limit: a
    // longer run makes the string grow as usual.
    out.reserve(32 * 1024);
    eachFact(Sink{out});
    return out;
}

// packedFacts() back into facts.
inline Facts unpackedFacts(const std::string& bytes) {
    Facts facts;
    size_t at = 0;
    // Reads one length and its text, then moves past both. In 4:gold1:5 the first call finds the
    // colon at 1, returns "gold" and sets the position to 6; the second returns "5" and ends at 9,
    // the size of the text. The input must be what packedFacts wrote, since the lengths are taken
    // at their word.
    auto next = [&bytes, &at] {
        const size_t colon = bytes.find(':', at);
        const size_t size = std::stoul(bytes.substr(at, colon - at));
        std::string part = bytes.substr(colon + 1, size);
        at = colon + 1 + size;
        return part;
    };
    while (at < bytes.size()) {
        // The name is read in a statement of its own: two next() calls as arguments of one call
        // could run in either order and swap name and value.
        std::string name = next();
        facts.emplace_back(std::move(name), next());
    }
    return facts;
}

// The first differences, one a line; "" when the two are equal.
inline std::string difference(const Facts& expected, const Facts& actual, size_t shown = 20) {
    // Facts are matched by position and not by name, so one extra fact in the middle makes those
    // after it differ as well. The first line reported is then the one that points at the cause.
    std::string out;
    size_t n = 0;
    const size_t common = std::min(expected.size(), actual.size());
    for (size_t i = 0; i < common && n < shown; ++i) {
        if (expected[i] == actual[i]) continue;
        // The name on the actual side is printed only when it differs, which is the sign that the
        // lists have slipped against each other.
        out += expected[i].first + ": expected " + expected[i].second + ", got " +
               (actual[i].first == expected[i].first ? "" : actual[i].first + " ") + actual[i].second + "\n";
        ++n;
    }
    // Stands outside the loop, so a difference in length is reported even when the limit on shown
    // lines is used up or the common part is equal.
    if (expected.size() != actual.size())
        out += std::to_string(expected.size()) + " facts expected, " + std::to_string(actual.size()) + " got\n";
    return out;
}

// ------------------------------------------------------------ soundness

// What is wrong with the run, one a line; "" for a sound run: every number
// finite and in its range, every id known, every reference consistent.
// A check of runProblems: its message is only built when the check fails,
// since the fuzz target runs them all for every input.
#define SAVEFIXTURE_CHECK(ok, what)                     \
    do {                                                \
        if (!(ok)) out += (what) + std::string("\n"); \
    } while (false)

// Runs through all checks and gathers each failure. The checks look at the loaded tables too, so
// those must be in place before the call.
inline std::string runProblems() {
    std::string out;
    auto finite = [](double v) { return std::isfinite(v); };
    // Zero and fractions pass; a negative number, an infinity or a NaN does not.
    auto count = [](double v) { return std::isfinite(v) && v >= 0; };
    using S = ZL_Status;
    // Only finiteness is asked here, so a negative balance passes. hp and hpMax stand in the next
    // list as well and must also not be negative.
    for (auto [name, v] : {std::pair{"gold", S::gold()}, {"diamond", S::diamond()}, {"derevevi", S::derevevi()},
                           {"hp", S::hp}, {"hpMax", S::hpMax}, {"depthMax", S::depthMax}})
        SAVEFIXTURE_CHECK(finite(v), std::string(name) + " is not finite");
    for (auto [name, v] : {std::pair{"storedDerevevi", S::storedDerevevi}, {"goldCollected", S::goldCollected},
                           {"diamondCollected", S::diamondCollected}, {"dereveviCollected", S::dereveviCollected},
                           {"arriveAt", S::arriveAt}, {"clickTime", S::clickTime},
                           {"criticalClickTime", S::criticalClickTime}, {"criticalClickDamage", S::criticalClickDamage},
                           {"cardCollected", S::cardCollected}, {"enhanceTime", S::enhanceTime},
                           {"combineTime", S::combineTime}, {"hp", S::hp}, {"hpMax", S::hpMax}})
        SAVEFIXTURE_CHECK(count(v), std::string(name) + " is not a count: " + fact(v));
    for (auto [name, v] : {std::pair{"groundCounter", S::groundCounter}, {"clickTimeInOneSecondBest", S::clickTimeInOneSecondBest},
                           {"chestBronzeNum", S::chestBronzeNum}, {"chestSilverNum", S::chestSilverNum},
                           {"chestGoldNum", S::chestGoldNum}, {"chestPlatinumNum", S::chestPlatinumNum},
                           {"finishedGame", S::finishedGame}})
        SAVEFIXTURE_CHECK(v >= 0, std::string(name) + " is negative");
    // -1 is a valid value; -2 is below the range and 2.5 fails the comparison with its truncated
    // self.
    SAVEFIXTURE_CHECK(S::hpCounter >= -1 && std::trunc(S::hpCounter) == S::hpCounter, "hpCounter " + fact(S::hpCounter));
    SAVEFIXTURE_CHECK(S::depthCounter == S::hpCounter, "depthCounter does not follow hpCounter");
    // An exact comparison of numbers, with the same formula that buildRichRun uses.
    SAVEFIXTURE_CHECK(S::depthMax == S::depthMaxInitial + S::depthIncrease * S::finishedGame, "depthMax does not follow finishedGame");
    SAVEFIXTURE_CHECK((S::tutorialCounter >= 0 && S::tutorialCounter <= 3) || S::tutorialCounter == 100,
          "tutorialCounter " + fact(S::tutorialCounter));
    SAVEFIXTURE_CHECK(S::tutorialCounter <= 3 || !S::showTutorialImages, "help pictures on past the first steps");
    // Written as two comparisons that must hold, so a NaN fails as well.
    for (double v : {ZL_Sound::musicLevel, ZL_Sound::sfxLevel}) SAVEFIXTURE_CHECK(v >= 0 && v <= 1, "volume " + fact(v));

    for (const auto& w : S::upgrades) {
        SAVEFIXTURE_CHECK(count(w->level) && std::trunc(w->level) == w->level, w->id + " level " + fact(w->level));
        // Only one direction is checked: an open worker needs level 1 or more, while a locked one
        // may have any level.
        SAVEFIXTURE_CHECK(w->level >= 1 || w->locked, w->id + " unlocked at level 0");
        SAVEFIXTURE_CHECK(count(w->statsMultiplier) && count(w->boostLevel), w->id + " boost");
    }
    for (const auto& s : S::activeSkills)
        SAVEFIXTURE_CHECK(s->durationCounter >= 0 && s->coolDownCounter >= 0, "active skill " + s->id + " counters");
    std::set<const ZL_Upgrade*> placed;
    SAVEFIXTURE_CHECK(ZL_InGameStateSlots::buildingSlots.size() == 10, "not ten slots");
    for (const auto& slot : ZL_InGameStateSlots::buildingSlots) {
        if (slot->upgrade) {
            // Compares pointers, so a slot must hold the table's own worker object. A copy with
            // the right id would be levelled apart from the one in the table, and is reported.
            SAVEFIXTURE_CHECK(S::findUpgradeByID(slot->upgrade->id) == slot->upgrade, "a slot holds an unknown worker");
            SAVEFIXTURE_CHECK(!slot->upgrade->locked && slot->upgrade->level >= 1, "a slot holds a locked worker");
            // insert gives false when the worker is already in the set. The macro evaluates its
            // condition once whether or not it passes, so the insertion may stand inside it.
            SAVEFIXTURE_CHECK(placed.insert(slot->upgrade.get()).second, "a worker on two slots");
        }
        SAVEFIXTURE_CHECK(slot->activeTimeCounter >= 0, "a negative shift counter");
        SAVEFIXTURE_CHECK(!slot->bagOfCoin() || count(slot->bagOfCoinGold()), "a sack's gold");
    }
    for (const auto& a : S::achievements)
        SAVEFIXTURE_CHECK(a->percentage >= 0 && a->percentage <= 1, "achievement " + a->id + " percentage " + fact(a->percentage));

    for (size_t i = 0; i < S::collectibles.size(); ++i) {
        const ZL_Collectible& c = *S::collectibles[i];
        SAVEFIXTURE_CHECK(ZL_Static::collectibles.contains(c.id), "unknown card " + c.id);
        SAVEFIXTURE_CHECK(c.level >= 1 && c.level <= c.maxLevel && std::trunc(c.level) == c.level, c.id + " level " + fact(c.level));
        SAVEFIXTURE_CHECK(count(c.exp) && count(c.nextExp) && finite(c.collectedExp) && c.collectedExp >= c.initialExp,
              c.id + " experience");
        SAVEFIXTURE_CHECK(finite(c.dpsIncrease) && finite(c.dpcIncrease), c.id + " effects");
        // Comparing neighbours is enough to prove the whole order: higher grade first, then higher
        // level within a grade. Grade 2 at level 1 may stand before grade 1 at level 9, but not
        // after it. Equal cards may follow each other.
        if (i > 0) {
            const ZL_Collectible& p = *S::collectibles[i - 1];
            const int gp = ZL_Collectible::gradeIndex(p.type), gc = ZL_Collectible::gradeIndex(c.type);
            SAVEFIXTURE_CHECK(gp > gc || (gp == gc && p.level >= c.level), "the stash is not sorted at " + std::to_string(i));
        }
    }
    SAVEFIXTURE_CHECK(S::equippedCollectibles.size() <= static_cast<size_t>(S::EQUIP_SLOTS), "more than four equip slots");
    std::set<const ZL_Collectible*> equipped;
    for (const auto& card : S::equippedCollectibles) {
        // A null entry is an empty slot, which is allowed between filled ones.
        if (!card) continue;
        SAVEFIXTURE_CHECK(std::find(S::collectibles.begin(), S::collectibles.end(), card) != S::collectibles.end(),
              "an equipped card outside the stash");
        SAVEFIXTURE_CHECK(equipped.insert(card.get()).second, "a card equipped twice");
    }

    // Pairs each command that opens a chest with the one that must store it, so a record that
    // opens gold but stashes silver is reported.
    static const std::map<std::string, std::string> chests = {{"openBronzeChest", "storeBronzeChest"},
                                                              {"openSilverChest", "storeSilverChest"},
                                                              {"openGoldChest", "storeGoldChest"},
                                                              {"openPlatinumChest", "storePlatinumChest"}};
    for (const ZL_FoundItem& r : S::foundItems) {
        const auto chest = chests.find(r.okCommand);
        if (chest != chests.end()) {
            SAVEFIXTURE_CHECK(r.cancelCommand == chest->second && r.cancelButtonLabel == "STASH IT", "a chest record " + r.okCommand);
        } else if (r.okCommand == "getGem") {
            // atof gives 0 for text that does not start with a number, so such a parameter fails
            // the test for at least 1. The description must repeat the parameter as text: "2"
            // needs "2 DIAMOND".
            const double n = std::atof(r.okParameter.c_str());
            SAVEFIXTURE_CHECK(n >= 1 && r.cancelCommand.empty() && r.description == r.okParameter + " DIAMOND",
                  "a diamond record " + r.okParameter);
        } else {
            // Reached by any command that is neither a chest's nor the gem's, an empty one
            // included, so a new kind of found item needs a branch above.
            SAVEFIXTURE_CHECK(false, "a found item with the command " + r.okCommand);
        }
    }
    // The pairs are ordered, so A with B and B with A may both be present; only the same order
    // twice is a problem.
    std::set<std::pair<std::string, std::string>> combos;
    for (const ZL_ComboPair& c : S::comboFound) {
        SAVEFIXTURE_CHECK(S::findUpgradeByID(c.upgrade1ID) && S::findUpgradeByID(c.upgrade2ID), "a combo of unknown workers");
        SAVEFIXTURE_CHECK(combos.emplace(c.upgrade1ID, c.upgrade2ID).second, "a combo twice");
    }
    if (const auto& b = S::objBonus) SAVEFIXTURE_CHECK(finite(b->quantity) && b->time >= 0, "the bonus record");
    SAVEFIXTURE_CHECK(ZL_Static::helpTutorialArray.size() <= 64, "a huge help list");
    // An entry may be unset, but one that is set must be exactly 1.
    for (const auto& e : ZL_Static::helpTutorialArray) SAVEFIXTURE_CHECK(!e || *e == 1, "a help flag other than 1");
    return out;
}

#undef SAVEFIXTURE_CHECK

// Nulls and numbers that are not finite in a written tree, by key path.
inline void storeProblems(const nlohmann::ordered_json& node, const std::string& path, std::string& out) {
    // Called with an empty path for the root, it spells a nested value as .a.b[2], the same form
    // that storeTextProblems writes. Values of other kinds match no branch and end the recursion.
    if (node.is_null()) out += path + " is null\n";
    else if (node.is_number_float() && !std::isfinite(node.get<double>())) out += path + " is not finite\n";
    else if (node.is_object())
        for (const auto& [k, v] : node.items()) storeProblems(v, path + "." + k, out);
    else if (node.is_array())
        for (size_t i = 0; i < node.size(); ++i) storeProblems(node[i], path + "[" + std::to_string(i) + "]", out);
}

// storeProblems for a written store's text, read as it streams by: no tree is
// built, and a path is only spelled out for a value that is reported. False
// when the text is not one whole JSON object. Each value of a key given twice
// is checked, where the tree would keep the last.
inline bool storeTextProblems(std::string_view text, std::string& out) {
    // The parser calls these methods in the order of the text, and a false from one of them ends
    // the parse with a false result. The stack of frames takes the place of the tree: it holds
    // just enough to name the value now being read.
    class Checker final : public nlohmann::json_sax<nlohmann::ordered_json> {
    public:
        explicit Checker(std::string& out) : m_out(out) {}
        bool null() override { return report(" is null\n"); }
        bool boolean(bool) override { return value(); }
        bool number_integer(number_integer_t) override { return value(); }
        bool number_unsigned(number_unsigned_t) override { return value(); }
        bool number_float(number_float_t v, const string_t&) override {
            return std::isfinite(v) ? value() : report(" is not finite\n");
        }
        bool string(string_t&) override { return value(); }
        bool binary(binary_t&) override { return false; }
        bool start_object(std::size_t) override { return open(true); }
        bool key(string_t& k) override {
            // The new key replaces the last one in the innermost frame. That frame is an object
            // here, since keys occur nowhere else.
            m_frames.back().key = k;
            return true;
        }
        bool end_object() override { return close(); }
        bool start_array(std::size_t) override { return open(false); }
        bool end_array() override { return close(); }
        bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
            return false;
        }
        bool wasObject() const { return m_object; }

    private:
        // One open object or array. An object uses key for its part of the path and an array uses
        // done.
        struct Frame {
            bool object;
            std::string key;
            size_t done = 0;  // array elements read whole
        };
        // A value at the top level is the whole text, which must be an object.
        bool value() {
            if (m_frames.empty()) return false;
            // Counting after a value is what makes done the index of the next one: once two
            // elements are read it is 2, the index of the third.
            if (!m_frames.back().object) ++m_frames.back().done;
            return true;
        }
        bool report(const char* what) {
            if (m_frames.empty()) return false;
            // Joins the open frames from the outside in. In {"a":[1,null]} the object adds .a and
            // the array, with one element read, adds [1], which gives ".a[1] is null".
            for (const Frame& f : m_frames) m_out += f.object ? "." + f.key : "[" + std::to_string(f.done) + "]";
            m_out += what;
            // A reported value still counts as read, so the elements after it keep their right
            // indexes and the parse goes on to find further problems.
            return value();
        }
        bool open(bool object) {
            if (m_frames.empty()) {
                // The first container must be an object; an array at the top ends the parse, and
                // so would a second top-level object.
                if (!object || m_started) return false;
                m_object = m_started = true;
                m_frames.push_back({true, {}, 0});
                return true;
            }
            // The parent's count is left alone until the container closes, so values inside it
            // still see the parent's current index.
            m_frames.push_back({object, {}, 0});
            return true;
        }
        bool close() {
            // Popped first, so that value() then counts the finished container in its parent. The
            // outermost object has no parent, and value() would refuse it, hence the test for an
            // empty stack.
            m_frames.pop_back();
            return m_frames.empty() || value();
        }
        std::string& m_out;
        std::vector<Frame> m_frames;
        bool m_started = false, m_object = false;
    };
    Checker checker(out);
    bool whole = false;
    try {
        // By default the parser also demands that nothing but white space follows the value, so
        // trailing bytes give false. Problems found before a failure stay in out, so a false
        // result can come with lines already added.
        whole = nlohmann::ordered_json::sax_parse(text, &checker);
    } catch (const std::exception&) {
        whole = false;
    }
    return whole && checker.wasObject();
}

}  // namespace savefixture
