#pragma once
#include <array>
#include <string>

// One help topic: its picture in the atlas, its title and its explanation
// (one upper-case paragraph without line breaks).
struct ZL_HelpTopic {
    std::string picture;
    std::string title;
    std::string text;
};

// The help topics, in the order the help screen lists them as pages. The
// help card shows single topics of the same table; only the active-skill
// card words its explanation for the card (cardText).
class ZL_HelpTopics {
public:
    static constexpr int COUNT = 11;

    static const std::array<ZL_HelpTopic, COUNT>& topics();
    // The topic with this picture, or null.
    static const ZL_HelpTopic* find(const std::string& picture);
    // The topic whose card a help slot of ZL_Static (HELP_BUILD ...
    // HELP_COMBO) shows; null for HELP_TAP, which has no card, and for
    // numbers that are no slot.
    static const ZL_HelpTopic* forHelpId(int helpId);
    // The explanation as the help card shows it: the topic's text, except
    // for the active-skill topic.
    static const std::string& cardText(const ZL_HelpTopic& topic);
};
