// One seed, one road: what the player presses never changes the road. Two players on one seed, the
// autoplayer and one with a person's late and uneven timing (more drifts started and dropped, other
// moments, so other draws of the drift sound's pitch and the like), build the same pieces, compared
// piece by piece: the template and where it lies.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/track/path.h"
#include "platform/scene/node.h"
#include "support/app/headless_game.h"

namespace one_road_test {

using Project::Game::Path;

struct Piece {
  std::string name;
  platform::Vec3 position;
  float heading;
  platform::Vec3 scale;
  bool operator==(const Piece&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Piece& p) {
  return out << p.name << " at (" << p.position.x << ", " << p.position.y << ") heading " << p.heading
             << " stretched " << p.scale.y;
}

// Every piece the generator makes, in order, one list for each scene (a restart builds the road
// again from its first piece); the start piece is the scene's own.
class PieceLog {
 public:
  void Look() {
    const Path* path = Path::instance();
    if (!path) return;
    // Pieces come at the end and go from the front: the newest one noted is there until the scene
    // goes (a new scene may stand where the old one stood, so it is told by the piece's end).
    if (!newest_) {
      scenes_.emplace_back();
      newest_ = path->node().child(0);
    }
    const auto& pieces = path->node().children();
    auto next = std::find(pieces.begin(), pieces.end(), newest_.get());
    for (++next; next != pieces.end(); ++next) {
      platform::Node* piece = *next;
      scenes_.back().push_back(
          {piece->name(), piece->position(), piece->rotation().EulerZ(), piece->local_scale()});
      newest_ = piece;
    }
  }
  const std::vector<std::vector<Piece>>& scenes() const { return scenes_; }

 private:
  platform::Ref<platform::Node> newest_;
  std::vector<std::vector<Piece>> scenes_;
};

std::vector<std::vector<Piece>> PiecesOf(unsigned long long seed, bool human_like, double seconds) {
  test_support::HeadlessPlay play;
  play.seed = seed;
  play.human_like = human_like;
  play.learnt_drift = true;
  test_support::HeadlessGame game(play);
  PieceLog log;
  log.Look();
  game.Play(seconds, 0, [&](drift_app::GameSession&) { log.Look(); });
  return log.scenes();
}

TEST(OneRoad, TwoPlayersOnOneSeedBuildTheSameFirstHundredPieces) {
  // On this seed the autoplayer drives well past a hundred pieces, and the late player's best run
  // too, after a few short ones.
  constexpr unsigned long long kSeed = 4;
  const auto autoplayed = PiecesOf(kSeed, false, 150);
  const auto late = PiecesOf(kSeed, true, 600);
  ASSERT_FALSE(autoplayed.empty());
  const std::vector<Piece>& road = autoplayed.front();
  ASSERT_GE(road.size(), 100u) << "the autoplayer's first run was short";
  std::size_t longest = 0;
  for (const auto& run : late) {
    for (std::size_t i = 0; i < run.size() && i < road.size(); ++i)
      ASSERT_EQ(run[i], road[i]) << "piece " << i + 1;
    longest = std::max(longest, run.size());
  }
  EXPECT_GE(longest, 100u) << "the late player's best run on seed " << kSeed << " ended early";
  // Every later run of the autoplayer is on the same road again.
  for (const auto& run : autoplayed)
    for (std::size_t i = 0; i < run.size() && i < road.size(); ++i)
      ASSERT_EQ(run[i], road[i]) << "piece " << i + 1;
}

}  // namespace one_road_test
