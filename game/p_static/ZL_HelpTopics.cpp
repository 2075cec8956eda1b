/*
 * Holds the fixed help texts and finds single topics among them. A caller either walks the whole
 * table or starts from a help slot number, which is turned into a picture name and looked up by
 * it. The topic found can then be exchanged for its card wording, which differs from the table for
 * one topic. Lookups hand out pointers into constant data, which callers neither free nor change.
 */
#include "p_static/ZL_HelpTopics.h"

#include "p_static/ZL_Static.h"

namespace {

// Lookups go by picture, so moving an entry changes only the order of the pages. COUNT must match
// the entries: one entry too many fails to compile, one too few leaves a last topic of empty
// strings.
const std::array<ZL_HelpTopic, ZL_HelpTopics::COUNT> TOPICS = {{
    {"tutorialDestroySoil", "TAP & DESTROY",
     "TAP THE GROUND AGAIN AND AGAIN TO WEAR DOWN THE LAYER YOU ARE DIGGING. WHEN ITS DENSITY REACHES ZERO THE "
     "LAYER BREAKS AND PAYS YOU A LARGE SUM OF GOLD."},
    {"tutorialBuildWorker", "UNLOCK & BUILD",
     "UNLOCK WORKERS WITH GOLD AND BUILD THEM ON THE SLOTS OF THE GROUND. EVERY WORKER RAISES YOUR DAMAGE PER "
     "SECOND (DPS) OR PER CLICK (DPC), AND MORE DAMAGE BREAKS THE LAYERS FASTER."},
    {"tutorialNewItem", "NEW ITEM",
     "NOW AND THEN A BROKEN LAYER YIELDS A NEW ITEM: A HANDFUL OF DIAMONDS OR A TREASURE CHEST. TAP THE NEW ITEM "
     "NOTICE TO TAKE IT."},
    {"tutorialRandomArtifact", "RANDOM ARTIFACT",
     "OPEN A CHEST TO GET A RANDOM ARTIFACT. AN ARTIFACT CAN RAISE YOUR DPS OR DPC, YOUR CRITICAL CHANCE, THE GOLD "
     "YOU GAIN OR AN ACTIVE SKILL. EVERY ARTIFACT HAS A CLASS AND A LEVEL, AND THE HIGHER THEY ARE, THE MORE IT "
     "GIVES."},
    {"tutorialEquipArtifact", "EQUIP ARTIFACT",
     "AN ARTIFACT ONLY WORKS WHILE IT IS EQUIPPED. YOU CAN EQUIP UP TO FOUR ARTIFACTS AT A TIME ON THE EQUIP TAB OF "
     "THE ARTIFACT SCREEN."},
    {"tutorialEnchance", "ENHANCE ARTIFACT",
     "FUSE OTHER ARTIFACTS AS MATERIAL INTO THE ONE YOU CHOOSE. IT GAINS EXPERIENCE AND LEVELS, AND A HIGHER LEVEL "
     "MAKES ITS EFFECT STRONGER."},
    {"tutorialCombine", "COMBINE ARTIFACTS",
     "TWO EQUAL ARTIFACTS AT THEIR MAXIMUM LEVEL COMBINE INTO ONE ARTIFACT OF THE NEXT HIGHER CLASS."},
    {"tutorialSkill", "SKILLS",
     "EVERY WORKER HAS SKILLS OF ITS OWN, UNLOCKED WHEN THE WORKER REACHES CERTAIN LEVELS. A SKILL WORKS ON ITS OWN "
     "WORKER OR ON ALL WORKERS: 100% MORE DPS FOR ONE WORKER, FOR EXAMPLE, OR 100% MORE DPS FOR EVERY WORKER."},
    {"tutorialAutoClick", "ACTIVE SKILL",
     "AN UNLOCKED SKILL IS EITHER PASSIVE, WORKING BY ITSELF, OR ACTIVE. TAP AN ACTIVE SKILL ON THE PLAY SCREEN AND "
     "IT HELPS YOU FOR A SHORT TIME; THEN IT HAS TO COOL DOWN BEFORE YOU CAN USE IT AGAIN."},
    {"tutorialCombo", "COMBO",
     "SOME WORKERS ARE BOOSTED WHEN THEY STAND NEXT TO CERTAIN OTHERS. TRY DIFFERENT PLACES TO FIND THESE COMBOS; "
     "EVERY COMBO YOU FIND IS KEPT IN THE COMBO LIST."},
    {"tutorialMoleRatBonus", "BONUS MOLERAT",
     "A SPECIAL MOLE RAT SHOWS UP NOW AND THEN. TAP AND HOLD IT UNTIL ITS BAG OPENS TO GET A BONUS OR A PENALTY. "
     "SPEND DIAMONDS OR WATCH AN ADVERTISEMENT TO DOUBLE THE BONUS OR TO SKIP THE PENALTY."},
}};

// The card meets the player right after the skill was earned, so it says
// what activating means rather than describing both kinds side by side.
const std::string ACTIVE_SKILL_CARD_TEXT =
    "A PASSIVE SKILL NEEDS NO ACTIVATION. AN ACTIVE SKILL IS ACTIVATED BY TAPPING IT ON THE PLAY SCREEN; IT LASTS "
    "FOR A WHILE AND THEN COOLS DOWN BEFORE YOU CAN USE IT AGAIN.";

}  // namespace

const std::array<ZL_HelpTopic, ZL_HelpTopics::COUNT>& ZL_HelpTopics::topics() { return TOPICS; }

const ZL_HelpTopic* ZL_HelpTopics::find(const std::string& picture) {
    // By reference, because the address of the table's own entry is returned; a copy would be gone
    // after the loop.
    for (const ZL_HelpTopic& t : TOPICS)
        if (t.picture == picture) return &t;
    return nullptr;
}

// HELP_COMBINE, for example, gives "tutorialCombine", the seventh entry. A picture renamed only in
// the table would make its slot return null, just like a slot without a card.
const ZL_HelpTopic* ZL_HelpTopics::forHelpId(int helpId) {
    switch (helpId) {
        case ZL_Static::HELP_BUILD: return find("tutorialBuildWorker");
        case ZL_Static::HELP_ARTIFACT: return find("tutorialRandomArtifact");
        case ZL_Static::HELP_COMBINE: return find("tutorialCombine");
        case ZL_Static::HELP_BONUSMOLE: return find("tutorialMoleRatBonus");
        case ZL_Static::HELP_SKILL: return find("tutorialSkill");
        case ZL_Static::HELP_ACTIVESKILL: return find("tutorialAutoClick");
        case ZL_Static::HELP_EQUIP: return find("tutorialEquipArtifact");
        case ZL_Static::HELP_COMBO: return find("tutorialCombo");
        default: return nullptr;
    }
}

const std::string& ZL_HelpTopics::cardText(const ZL_HelpTopic& topic) {
    // Compared by name, so a copy of the topic gets the card wording too. For other topics the
    // returned reference lives only as long as the topic passed in.
    return topic.picture == "tutorialAutoClick" ? ACTIVE_SKILL_CARD_TEXT : topic.text;
}
