#pragma once
#include <memory>
#include <string>
#include <vector>

namespace qp {
class Sprite;
class TextField;
struct TextFormat;
}  // namespace qp

class ZL_InGameState;
class ZL_SlotVariable;

// The labels that rise over the play screen and go: a tap's damage and gold
// where the finger hit, a broken layer's gold and a started skill's effect
// across the middle, COMBO and COMBO BREAK over a slot. None takes touches.
//
// Owned by the play state; the labels go on its foreground and building
// layers. Their tweens and delays are the play state's, so its destroy ends
// them together with its own.
class ZL_RisingLabels {
public:
    explicit ZL_RisingLabels(ZL_InGameState& play) : m_play(play) {}
    ZL_RisingLabels(const ZL_RisingLabels&) = delete;
    ZL_RisingLabels& operator=(const ZL_RisingLabels&) = delete;

    // Gold text at (posX, posY), rising 50 units in half a second; gone at
    // the top.
    std::shared_ptr<qp::TextField> addLabel(const std::string& text, double posX, double posY, double scale = 1);
    // Centred across the screen, rising for 1 s and staying 1 s more.
    void addGoldReceivedLabel(const std::string& text, double scale = 2);
    void addSkillActivatedLabel(const std::string& text, double scale = 1);
    // Pink when `up`, red otherwise, centred on slotVar's cell; nothing for a
    // slot without its container.
    void addCombinationVisual(ZL_SlotVariable& slotVar, const std::string& string, bool up = true);

private:
    // A floating label on `layer`, untouchable, at `scale`; then its rise to
    // `toY` over `seconds`, after which it goes at once or stays 1 s more.
    std::shared_ptr<qp::TextField> makeLabel(const std::string& text, const qp::TextFormat& format, double scale,
                                             qp::Sprite& layer);
    // A combination label that has gone, made again as new with `text`;
    // null when none waits. One with the same text and format keeps its
    // laid-out glyphs.
    std::shared_ptr<qp::TextField> spareLabel(const std::string& text, const qp::TextFormat& format, double scale,
                                              qp::Sprite& layer);
    // `spare`: the label, no one else's, waits to be shown again once gone.
    void riseLabel(const std::shared_ptr<qp::TextField>& label, double seconds, double toY, bool stayAfter,
                   bool spare = false);
    void stayAWhile(const std::shared_ptr<qp::TextField>& label, bool spare);
    void destroyLabel(const std::shared_ptr<qp::TextField>& label, bool spare = false);

    // Enough for every label of a credit's shift ends at once.
    static constexpr size_t MAX_SPARE_LABELS = 32;

    ZL_InGameState& m_play;
    std::vector<std::shared_ptr<qp::TextField>> m_spareLabels;
};
