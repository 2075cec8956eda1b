#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace qp {
class DisplayObjectContainer;
class MovieClip;
class Sprite;
class TextField;
struct Rect;
}  // namespace qp
class ZL_GameState;
class ZL_TutorialPicBar;

// The tutorial overlay: a pointing hand and, just below it, a small box with
// the step's text, walking a new player through the first loop of the game.
// Each step has a placing operation, named as the command that asks for it
// ("putTutorial0" to "putTutorial24"): it sets the box's text, shows hand
// and box, and puts the hand's fingertip on the middle of the step's
// control. Controls at the bottom of the screen (the stash's card panel,
// the Combine button) get the box above them instead. The box always stays
// on the screen.
//
// The controls belong to other screens, which publish their bounds in
// ZL_TutorialTargets; a placement reads them when it runs. A control that
// is missing or off the screen leaves the text set and hand and box hidden,
// never a hand pointing at nothing.
//
// Owned by the play state, which forwards the tutorial commands to it. Hand
// and box lie on the shared warning layer, above every panel and the
// message dialogs made before them; the help card made with them lies above
// both.
class ZL_TutorialOverlay {
public:
    // Design units.
    static constexpr double BOX_WIDTH = 120, BOX_HEIGHT = 28;
    static constexpr int HAND_FPS = 6;

    // One placing operation.
    struct Placement {
        const char* operation;
        int text;  // index in ZL_Static::tutorials
        const std::string& target;
        bool boxAbove;
        void (*before)();  // run first, when set
    };

    ZL_TutorialOverlay() = default;
    ~ZL_TutorialOverlay();
    ZL_TutorialOverlay(const ZL_TutorialOverlay&) = delete;
    ZL_TutorialOverlay& operator=(const ZL_TutorialOverlay&) = delete;

    // Builds the box and then the hand in a container on `layer` (its root,
    // named after this class) and starts the hand's animation; then makes
    // the help card on `layer` for `owner`'s panels, hidden, and publishes
    // it as ZL_Static::tutorialPicBar. Once.
    void create(const std::shared_ptr<qp::DisplayObjectContainer>& layer, ZL_GameState* owner);
    // Takes hand and box off the screen and stops the hand; the owner calls
    // it when it goes. Idempotent.
    void destroy();
    bool created() const { return m_root != nullptr; }

    // Shows or hides hand and box together; text and places stay.
    void setVisible(bool visible);
    // Runs the placing operation of that name; false for a name that is
    // none. Nothing happens before create().
    bool put(std::string_view operation);

    // The operation of that name, or null.
    static const Placement* placement(std::string_view operation);

    const std::shared_ptr<qp::Sprite>& root() const { return m_root; }
    const std::shared_ptr<qp::Sprite>& box() const { return m_box; }
    const std::shared_ptr<qp::MovieClip>& hand() const { return m_hand; }
    const std::shared_ptr<qp::TextField>& label() const { return m_label; }
    const std::shared_ptr<ZL_TutorialPicBar>& picBar() const { return m_picBar; }

private:
    void pointAt(const qp::Rect& control, bool boxAbove);

    std::shared_ptr<qp::Sprite> m_root, m_box;
    std::shared_ptr<qp::MovieClip> m_hand;
    std::shared_ptr<qp::TextField> m_label;
    std::shared_ptr<ZL_TutorialPicBar> m_picBar;
};
