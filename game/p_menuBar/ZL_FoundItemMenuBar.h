#pragma once
#include <array>
#include <memory>
#include <string>

#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "qp/events/EventDispatcher.h"

namespace qp {
class Image;
class NineSliceImage;
class Quad;
namespace ui {
class Button;
class Label;
class LayoutGroup;
}  // namespace ui
}  // namespace qp
class ZL_Collectible;

// The found-item dialog: a modal box that offers one found chest or diamond
// find (picture, title, text) with two buttons, and the one place where a
// chest becomes an artifact.
//
// Instances: the play state's, published as ZL_Static::foundItemMenuBar,
// which the new-item notice fills from the head of ZL_Status::foundItems
// (setting shiftObj); the shop's, through which bought chests are opened with
// force; and one per stash, for stored chests. Every instance is made hidden.
//
// OK runs the OK command ("openBronzeChest" ... "openPlatinumChest" for 1 to
// 4 diamonds, "getGem" for a diamond find, anything else only closes), Cancel
// the Cancel command ("storeBronzeChest" ... "storePlatinumChest" store the
// chest, anything else only closes); each press ends with the click sound.
// At tutorial steps 3 and 9 OK on a bronze chest gives the tutorial's gift,
// a maxed "cf1", and STASH IT is refused without a sound.
//
// Whatever resolves the shown record while shiftObj is set (an opening,
// taking the diamonds, storing) removes the head of the queue and clears the
// flag; the back key and a shortage of diamonds leave both alone, so the
// record is offered again.
class ZL_FoundItemMenuBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_FoundItemMenuBar"; }
    // The events sent on eventDispatcher after a chest of that tier (or the
    // tutorial's gift, always bronze) became an artifact.
    inline static const std::string CHEST_BRONZE = "chestBronze", CHEST_SILVER = "chestSilver",
                                     CHEST_GOLD = "chestGold", CHEST_PLATINUM = "chestPlatinum";
    inline static const std::string SHORT_OF_DIAMONDS = "You don't have enough diamond!\n Do you want to buy more?";
    // The tutorial's gift: this artifact at its maximum level.
    inline static const std::string GIFT_ID = "cf1";
    // Design units; the panel is drawn at ZL_World::SCALE_ROUNDED.
    static constexpr double PICTURE_SCALE = 2;
    static constexpr double TEXT_WIDTH = 160;
    static constexpr double BUTTON_WIDTH = 80, BUTTON_HEIGHT = 32, BUTTON_GAP = 6;
    static constexpr double DIM_ALPHA = 0.5;

    enum class Tier { Bronze, Silver, Gold, Platinum };

    ZL_FoundItemMenuBar(Parent parent, ZL_GameState* gameState);
    ~ZL_FoundItemMenuBar() override;

    // Fills the dialog (picture, texts, both commands, labels, Cancel in the
    // button column or taken out of it, the parameters) and lays it out
    // again, without showing it.
    virtual void createImage(const std::string& imageName, const std::string& title, const std::string& description,
                             const std::string& okCommand, const std::string& cancelCommand,
                             const std::string& okButtonLabel = "OK", const std::string& cancelButtonLabel = "Cancel",
                             bool cancelButtonVisible = true, const std::string& okParameter = "",
                             const std::string& cancelParameter = "");
    // Visible or invisible at once; callers test the root's visibility.
    // Neither touches shiftObj.
    void show() override;
    void hide() override;
    // Mask over the whole screen, panel centred.
    void resize() override;
    void destroy() override;

    // One chest of that tier: with force (the shop) no diamonds are asked or
    // taken; without, a player short of the price gets the shortage message
    // and nothing changes. Every call first sets ZL_Static::forceOpenChest
    // to `force`. An opening rolls the grade, draws an artifact of it, puts
    // it into the stash, hides the dialog, sends the tier's event, queues
    // the artifact on the artifact pop-up, takes the shown record off the
    // queue (while shiftObj is set) and counts one card collected.
    void openBronzeChest(bool force = false) { openChest(Tier::Bronze, force); }
    void openSilverChest(bool force = false) { openChest(Tier::Silver, force); }
    void openGoldChest(bool force = false) { openChest(Tier::Gold, force); }
    void openPlatinumChest(bool force = false) { openChest(Tier::Platinum, force); }
    void openChest(Tier tier, bool force = false);
    // The artifact of that data id at `level` (at its maximum with
    // maxedLevel), free, with an opening's effects from the stash on, the
    // event "chestBronze" always, no analytics, and forceOpenChest left as
    // it is. Nothing for an id the table does not have.
    void openChestWithCollectibleID(const std::string& id, double level = 1, bool maxedLevel = false);

    // The grade letter a draw r in [0, 100) gives a chest of that tier; each
    // band's lower bound belongs to the band below it.
    static const std::string& gradeFor(Tier tier, double r);

    // Registers the OK button as the tutorial's target for the chest steps;
    // the play state calls it for its own instance, and destroy removes it.
    void publishTutorialTarget();

    // True while the dialog shows the head record of ZL_Status::foundItems.
    bool shiftObj = false;
    // The chest events; the owning stash listens.
    std::shared_ptr<qp::EventDispatcher> eventDispatcher = std::make_shared<qp::EventDispatcher>();

    const std::string& okCommand() const { return m_okCommand; }
    const std::string& cancelCommand() const { return m_cancelCommand; }
    const std::string& okParameter() const { return m_okParameter; }

    // The pieces, for tests and the tutorial.
    const std::shared_ptr<qp::Quad>& dimLayer() const { return m_dimLayer; }
    const std::shared_ptr<qp::Sprite>& panel() const { return m_panel; }
    const std::shared_ptr<qp::Image>& picture() const { return m_picture; }
    const std::shared_ptr<qp::ui::Label>& titleLabel() const { return m_title; }
    const std::shared_ptr<qp::ui::Label>& descriptionLabel() const { return m_description; }
    const std::shared_ptr<qp::ui::LayoutGroup>& buttonGroup() const { return m_buttonGroup; }
    const std::shared_ptr<qp::ui::Button>& okButton() const { return m_okButton; }
    const std::shared_ptr<qp::ui::Button>& cancelButton() const { return m_cancelButton; }

protected:
    void initSprite() override;
    void initListeners() override;
    void destroyListeners() override;

private:
    void onOkButtonTriggered();
    void onCancelButtonTriggered();
    // OK on a bronze chest: the help card the first time, then the gift at
    // steps 3 and 9, else a paid opening.
    void openBronzeChestPressed();
    // The diamonds of a find: the OK parameter as a whole number, 1 when it
    // is empty; only a positive count is credited.
    void getGem();
    void storeChest(Tier tier);
    // An opening's effects once the artifact exists.
    void giveCollectible(const std::shared_ptr<ZL_Collectible>& card, const std::string& event);

    std::string m_okCommand;
    std::string m_cancelCommand;
    std::string m_okParameter;
    bool m_publishedTarget = false;

    std::shared_ptr<qp::Quad> m_dimLayer;
    std::shared_ptr<qp::Sprite> m_panel;
    std::shared_ptr<qp::NineSliceImage> m_box;
    std::shared_ptr<qp::NineSliceImage> m_well;
    std::shared_ptr<qp::ui::Label> m_title;
    std::shared_ptr<qp::Image> m_picture;
    std::shared_ptr<qp::ui::Label> m_description;
    std::shared_ptr<qp::ui::LayoutGroup> m_buttonGroup;
    std::shared_ptr<qp::ui::Button> m_okButton;
    std::shared_ptr<qp::ui::Button> m_cancelButton;
};
