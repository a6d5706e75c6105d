#pragma once
// The menu and the flow of one scene from menu to run to game over: the menu panel, the mode
// toggle (off solo, on race; DAILY beside PLAY puts solo on the day's road), the in-run panel, the solo
// game-over panel with the high score, the perfect-pass text, the garage button and the pause card. It
// listens to the player's car for what the run shows on the interface, and tells the race (SpawnNPC) which
// mode is on.
#include <memory>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace platform {
class ComponentRegistry;
class AudioClip;
class Image;
class Node;
class Toggle;
class UiText;
}  // namespace platform

namespace Project::UI {

class PauseCard;

class UIManager : public platform::Behaviour {
 public:
  // The type as content files name it, with the fields the editor sets.
  static void RegisterType(platform::ComponentRegistry& registry);

  // The menu of the scene; absent once its node has been destroyed.
  static UIManager* instance() { return instance_.get(); }

  // Editor-set content.
  platform::Ref<platform::Node> panel_menu;  // destroyed when a run starts
  platform::Ref<platform::Node> panel_game;  // shown when a run starts
  // Its node carries the Level. Child 0 is the solo face (child 0: high-score label); child 1
  // the race face (child 0: level label; child 1, child 0: the level's progress bar).
  platform::Ref<platform::Toggle> toggle_npc;
  platform::Ref<platform::Node> Rank;             // the live ranking, race mode only
  platform::Ref<platform::Node> raceResult;       // the race result panels, race mode only
  platform::Ref<platform::Node> panel_over;       // child 0: the score label; an animator
  platform::Ref<platform::UiText> perfect_text;   // its node carries an animator
  platform::Ref<platform::Node> panel_inventory;  // the garage: an animator and the InventoryPanel
  platform::Ref<platform::Node> new_best;         // on the game-over card: shown for a new best
  platform::Ref<platform::Node> level_up;         // on the race face: a level reached since last seen
  // Interface sounds; none: silent.
  std::shared_ptr<const platform::AudioClip> click_clip;    // every button and the toggle
  std::shared_ptr<const platform::AudioClip> over_clip;     // the solo game-over panel opening
  std::shared_ptr<const platform::AudioClip> best_clip;     // a new best on the game-over panel
  std::shared_ptr<const platform::AudioClip> perfect_clip;  // a perfect pass; rises along a streak
  std::shared_ptr<const platform::AudioClip> level_clip;    // a new level on the menu
  platform::Ref<PauseCard> pause_card;                      // over a run: the back key pauses
  platform::Ref<platform::UiText> menu_hint;                // the menu's line at its foot
  // The mode card's face on the day's road (a DailyCard), in place of the solo face, and the
  // card's "SOLO  ⇄  RACE" line, which it hides: a tap there leaves the day's road for solo.
  platform::Ref<platform::Node> daily_face;
  platform::Ref<platform::Node> mode_hint;

  // Sets up race mode or solo mode from the toggle's state. The toggle's own listener.
  void OnToggleNPC();
  // Turns the menu into a run.
  void OnButtonStart();
  // DAILY: the menu goes to the day's road, or back from it to solo.
  void OnButtonDaily();
  // Reloads the active scene; only the preference store carries over.
  void OnButtonRestart();
  void OpenInventory();
  // The solo crash: stores a better high score and shows the run's score with the best; a run
  // that beat it is celebrated and shows itself as the best. A run the player never touched
  // beats nothing: the car drove itself. On the day's road the best is the day's (kept with the
  // run's code as the run ends), and the high score is endless solo's alone.
  void OpenOverPanel(int value, bool touched = true);
  // The settings' "?": the drift hint teaches again from the next run, and the menu says so.
  void ShowHintAgain();
  // A perfect pass, with the streak's count; its chime rises with the count.
  void TriggerPerfect(int value);
  // The chime's pitch for that count: a whole tone higher for each pass, up to an octave.
  static float PerfectPitch(int value);
  // The interface's click, for a button or the toggle the player pressed.
  void PlayClick();

  void Awake() override;
  // Runs after the track generator's, which lays the first drift piece the rivals need.
  void Start() override;

 private:
  void ListenToTheCar();
  void SetUpRaceMode();
  void SetUpSoloMode();
  void ShowFace(bool race_mode) const;
  // The scene's road is the day's.
  bool OnDailyRoad() const;
  // The menu is built again on the road of the mode now stored.
  void SwitchRoad(bool daily);
  void ShowLevel() const;
  // The race face's moment for a level the menu has not shown before.
  void CelebrateNewLevel(int level) const;
  void ReportMissingContent() const;
  // The child layout the menu fills in; null where the scene lacks it.
  platform::Node* toggle_node() const;
  platform::UiText* high_score_label() const;
  platform::UiText* level_label() const;
  platform::Image* level_bar() const;
  platform::UiText* over_label() const;

  static thread_local platform::Ref<UIManager> instance_;
};

}  // namespace Project::UI
