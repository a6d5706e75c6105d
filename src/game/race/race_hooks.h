#pragma once
// What the menu and the player's car need of the race: the rival spawner (SpawnNPC) and,
// through it, the live ranking. The race code implements it and the scene hands it to the
// menu (UIManager::race); without one the game plays solo only.
namespace Project::Game {

class RaceHooks {
 public:
  virtual ~RaceHooks() = default;

  // Menu, race mode switched on: switches the track to race mode and places a fresh set of
  // rivals on the grid.
  virtual void Spawn() = 0;
  // Menu, solo mode: switches the track to solo mode, removes the rivals and their labels
  // and empties the ranking.
  virtual void Clear() = 0;
  // The start button: in race mode starts the ranking and releases the rivals; in either
  // mode removes the rivals' name labels.
  virtual void OnActive() = 0;
  // Race mode switched on, after Spawn: every rival now on the grid gets this cruising speed.
  virtual void SetRivalSpeed(float speed) = 0;

  // The player's race has ended: the ranking stops at a crash, and hands its places to the
  // finish panel or the race game-over panel.
  virtual void SetRankActive(bool active) = 0;
  virtual void FinishResult() = 0;
  virtual void OverResult() = 0;
};

}  // namespace Project::Game
