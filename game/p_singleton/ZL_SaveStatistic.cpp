// The saved game's statistic: the currencies, totals, counts and flags of
// the run, one record of plain values.
#include "p_singleton/ZL_SaveKeys.h"
#include "p_singleton/ZL_SaveSections.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"

namespace K = ZL_SaveKeys::statistic;
using namespace ZL_SaveRead;

struct ZL_SaveSections::StatisticField {
    // Taken whatever it is, taken when not 0 (or true, for a flag), or not
    // read at all (the load puts something else in its place).
    enum class Rule { Taken, NotZero, NotRead };
    const char* key;
    // Exactly one of the three: the field's type is the value's type.
    double* number;
    int32_t* integer;
    bool* flag;
    Rule rule;
    // The range a Number must lie in; an int lies within 0 and INT32_MAX.
    double lo = 0, hi = DBL_MAX;
    bool whole = false;
};

namespace {
using Field = ZL_SaveSections::StatisticField;
using Rule = Field::Rule;

Field number(const char* key, double* field, Rule rule, double lo = 0, double hi = DBL_MAX, bool whole = false) {
    return Field{key, field, nullptr, nullptr, rule, lo, hi, whole};
}
Field integer(const char* key, int32_t* field, Rule rule) { return Field{key, nullptr, field, nullptr, rule}; }
Field flag(const char* key, bool* field) { return Field{key, nullptr, nullptr, field, Rule::NotZero}; }

// The steps past 3 are not resumable: they are written, and load, as the
// tutorial's end.
constexpr int32_t TUTORIAL_END = 100;
constexpr int32_t TUTORIAL_LAST_RESUMABLE = 3;
}  // namespace

const std::vector<ZL_SaveSections::StatisticField>& ZL_SaveSections::statisticFields() {
    using S = ZL_Status;
    // Currencies may be below 0 (a spend past the balance); totals and
    // counts may not. Never destroyed: the save writer's thread may still be
    // writing a save while the process exits and its statics go.
    static const std::vector<Field>& fields = *new std::vector<Field>{
        number(K::GOLD, &S::m_gold, Rule::Taken, -DBL_MAX),
        number(K::DIAMOND, &S::m_diamond, Rule::Taken, -DBL_MAX),
        number(K::DEREVEVI, &S::m_derevevi, Rule::NotZero, -DBL_MAX),
        // Replaced on load: the bands follow the layer.
        number(K::DEPTH_COUNTER, &S::depthCounter, Rule::NotRead),
        integer(K::GROUND_COUNTER, &S::groundCounter, Rule::Taken),
        number(K::GOLD_COLLECTED, &S::goldCollected, Rule::Taken),
        number(K::DIAMOND_COLLECTED, &S::diamondCollected, Rule::Taken),
        number(K::DEREVEVI_COLLECTED, &S::dereveviCollected, Rule::NotZero),
        number(K::STORED_DEREVEVI, &S::storedDerevevi, Rule::NotZero),
        number(K::ARRIVE_AT, &S::arriveAt, Rule::Taken),
        number(K::CLICK_TIME, &S::clickTime, Rule::Taken),
        integer(K::CLICK_TIME_IN_ONE_SECOND_BEST, &S::clickTimeInOneSecondBest, Rule::Taken),
        number(K::CRITICAL_CLICK_TIME, &S::criticalClickTime, Rule::Taken),
        number(K::CRITICAL_CLICK_DAMAGE, &S::criticalClickDamage, Rule::Taken),
        number(K::CARD_COLLECTED, &S::cardCollected, Rule::NotZero),
        number(K::ENHANCE_TIME, &S::enhanceTime, Rule::NotZero),
        number(K::COMBINE_TIME, &S::combineTime, Rule::NotZero),
        flag(K::LIKE_ON_FB, &S::likeOnFB),
        flag(K::LIKE_ON_TWITTER, &S::likeOnTwitter),
        flag(K::LIKE_ON_FB_PUBLISHER, &S::likeOnFBPublisher),
        flag(K::LIKE_ON_TWITTER_PUBLISHER, &S::likeOnTwitterPublisher),
        integer(K::CHEST_BRONZE_NUM, &S::chestBronzeNum, Rule::Taken),
        integer(K::CHEST_SILVER_NUM, &S::chestSilverNum, Rule::Taken),
        integer(K::CHEST_GOLD_NUM, &S::chestGoldNum, Rule::Taken),
        integer(K::CHEST_PLATINUM_NUM, &S::chestPlatinumNum, Rule::Taken),
        number(K::HP, &S::hp, Rule::Taken),
        // The layer counter is -1 after a layer change before the first tap.
        number(K::HP_COUNTER, &S::hpCounter, Rule::Taken, -1, LEVEL_MAX, true),
        number(K::HP_MAX, &S::hpMax, Rule::Taken),
        integer(K::FINISHED_GAME, &S::finishedGame, Rule::NotZero),
        // The two volumes of the statistic, where a 0 keeps what volumeData gave.
        number(K::MUSIC_LEVEL, &ZL_Sound::musicLevel, Rule::NotZero, 0, 1),
        number(K::SFX_LEVEL, &ZL_Sound::sfxLevel, Rule::NotZero, 0, 1),
        integer(K::TUTORIAL_COUNTER, &S::tutorialCounter, Rule::NotZero),
    };
    return fields;
}

void ZL_SaveSections::captureStatistic(ZL_SaveSnapshot& s) {
    const std::vector<Field>& fields = statisticFields();
    s.statistic.reserve(fields.size());
    for (const Field& f : fields) {
        if (f.number) s.statistic.push_back(ZL_saveNumber(*f.number));
        else if (f.flag) s.statistic.push_back(*f.flag ? 1 : 0);
        else if (f.integer == &ZL_Status::tutorialCounter && *f.integer > TUTORIAL_LAST_RESUMABLE)
            s.statistic.push_back(TUTORIAL_END);
        else s.statistic.push_back(*f.integer);
    }
}

void ZL_SaveSections::writeStatistic(const ZL_SaveSnapshot& s, qp::StoreText& out) {
    const std::vector<Field>& fields = statisticFields();
    out.beginObject();
    for (size_t i = 0; i < fields.size() && i < s.statistic.size(); ++i) {
        const Field& f = fields[i];
        const double value = s.statistic[i];
        if (f.integer) out.member(f.key, static_cast<int64_t>(value));
        else if (f.flag) out.member(f.key, value != 0);
        else out.member(f.key, value);
    }
    out.endObject();
}

void ZL_SaveSections::readStatistic(const ZL_SaveTree* section) {
    if (!section) return;
    using S = ZL_Status;
    for (const Field& f : statisticFields()) {
        if (f.rule == Rule::NotRead) continue;
        if (f.number) {
            const std::optional<double> v = numberAt(section, f.key, f.lo, f.hi, f.whole);
            if (v && (f.rule == Rule::Taken || *v != 0)) *f.number = *v;
        } else if (f.integer) {
            const std::optional<int32_t> v = intAt(section, f.key, 0, INT32_MAX_D);
            if (v && (f.rule == Rule::Taken || *v != 0)) *f.integer = *v;
        } else if (boolAt(section, f.key).value_or(false)) {
            *f.flag = true;
        }
    }
    S::depthCounter = S::hpCounter;
    if (S::tutorialCounter > TUTORIAL_LAST_RESUMABLE) {
        S::tutorialCounter = TUTORIAL_END;
        S::showTutorialImages = false;
    }
    S::depthMax = S::depthMaxInitial + S::depthIncrease * S::finishedGame;
}
