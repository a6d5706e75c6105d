/*
 * Lays the road piece by piece, each one at the exit anchor of the piece before, which spawn_pos_
 * remembers. Start lays the opening stretch; after that Update watches a piece near the end and,
 * when the car comes close, has a solo or a race step remove the two oldest pieces and add a drift
 * and a connecting piece. is_flip_ alternates the left and right drift sets, and score_level_
 * counts the drifts, which decides when a gem or finish piece is due. A missing template or anchor
 * ends the building with a notice.
 */
#include "game/track/path.h"

#include <cmath>
#include <utility>

#include "game/cars/player_behaviour.h"
#include "game/progress/progress.h"
#include "game/race/spawn_npc.h"
#include "game/support/scene_random.h"
#include "game/track/draw_line.h"
#include "game/track/enviroment_behaviour.h"
#include "game/track/point.h"
#include "platform/content/component_registry.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace Project::Game {

using platform::Node;
using platform::Template;

namespace {

// An empty slot counts as missing, just like an index past the end.
const Template* TemplateAt(const std::vector<Template>& list, std::size_t index) {
  return index < list.size() && list[index] ? &list[index] : nullptr;
}

const Node* SceneCar(const platform::Ref<Node>& followed) {
  if (followed) return followed.get();
  const PlayerBehaviour* player = PlayerBehaviour::instance();
  return player ? &player->node() : nullptr;
}

// What the generator walks of the pieces it copies (child indices from 0).
const platform::TemplateLayout kTrackPiece{{{{0}, "the exit anchor", ""}}};
const platform::TemplateLayout kDriftPiece{{
    {{0}, "the exit anchor", ""},
    {{1}, "the score marker", "Stack"},
    {{1, 0}, "the score label", "TextLabel"},
    {{1, 0, 0}, "the smoothed line", "DrawLine"},
    {{2}, "the drift point", "Point"},
}};

// For a turn about z the inverse is the mirrored angle: 30 degrees becomes -30. flip_x is set, not
// toggled, so a second call restores position and rotation but not the picture.
void Mirror(Node& node) {
  const platform::Vec3 p = node.local_position();
  node.set_local_position({-p.x, p.y, 0});
  if (auto* sprite = node.GetComponent<platform::SpriteRenderer>()) sprite->flip_x = true;
  node.set_local_rotation(node.local_rotation().Inverse());
}

}  // namespace

thread_local platform::Ref<Path> Path::instance_;

void Path::Awake() {
  instance_ = this;
}

void Path::Start() {
  CreatePath();
}

void Path::Update() {
  if (!is_active_) return;
  // With the start piece and ten pieces in place this is the last drift piece but one.
  const Node* watched = node().child(node().child_count() - 4);
  const Node* car = SceneCar(followed_car);
  if (!watched || !car) return;
  if (platform::Vec3::Distance(watched->position(), car->position()) < kBuildDistance) {
    if (is_coop_)
      NewTrackCoop();
    else
      NewTrackSingle();
  }
}

void Path::set_isActive(bool value) {
  // Decided only on the switch from inactive to active, so a drift learnt during the run does not
  // change it. A daily road is left out because its pieces must not depend on the player's
  // progress.
  if (value && !is_active_) first_road_ = !daily_road_ && !Progress::Of(*this).drift_learnt();
  is_active_ = value;
}

void Path::ReduceSizeTrack() {
  max_size_track_ = platform::Clamp(max_size_track_ - kSizeStep, 1.0f, 5.0f);
}

void Path::Flip(Node& temp) {
  for (Node* child : temp.children()) {
    Mirror(*child);
    for (Node* grandchild : child->children()) Mirror(*grandchild);
  }
}

void Path::CreatePath() {
  // The road follows from the order and number of draws on this stream: one draw more or less
  // shifts all that come after it.
  platform::Random& random = TrackRandom(*this);
  is_drift_ = false;
  is_flip_ = random.Range(0, 2) == 1;
  const Node* start = node().child(0);
  spawn_pos_ = start ? start->child(0) : nullptr;
  // The 0 asks for no special piece, and the 2 covers the opening's drifts, which use elements 0
  // and 1 only.
  if (const std::string problem = MissingTemplate(0, 2); !problem.empty()) {
    platform::LogNotice(problem + "; no track is laid");
    return;
  }
  int second_drifts = 0;
  for (int n = 0; n < kInitialPieces; ++n) {
    const Node* piece = nullptr;
    if (!is_drift_) {
      is_drift_ = true;
      // Once max_drift2_ second drifts are down, the rest are element 0, chosen without a draw.
      const int k = second_drifts < max_drift2_ ? random.Range(0, 2) : 0;
      if (k == 1) ++second_drifts;
      piece = MakeDrift(k);
    } else {
      is_drift_ = false;
      piece = MakeStraight(min_size_track_, max_size_track_);
    }
    if (!piece) return;
  }
}

void Path::NewTrackSingle() {
  if (const std::string problem = MissingTemplate(kGemPiece, 3); !problem.empty()) {
    Stop(problem);
    return;
  }
  RemoveOldest();
  // Element 2 only ever follows element 0, and never in the first road's opening.
  const bool opening = InFirstRoadOpening();
  platform::Random& random = TrackRandom(*this);
  const int choices = opening || previous_track_index_ == 1 ? 2 : 3;
  // After element 0 the draw is from 0 to 2, after 1 it is 0 or 1, and after 2 it is 0 with no
  // draw at all.
  const int k = previous_track_index_ == 2 ? 0 : random.Range(0, choices);
  if (!MakeDrift(k)) return;
  // MakeDrift has already counted the new drift, so with a length_level_ of 10 the gem piece
  // follows drifts 10, 20 and so on. A length of 0 gives NaN, which is not equal to 0, so
  // straights go on.
  if (std::fmod(score_level_, length_level_) != 0) {
    MakeStraight(min_size_track_, max_size_track_);
  } else if (Node* gem_piece = Place(Tracks[kGemPiece])) {
    if (Node* group = gem_piece->child(2)) SpawnGem(*group);
    if (opening) CalmGemPiece(*gem_piece);
  }
}

void Path::NewTrackCoop() {
  if (const std::string problem = MissingTemplate(kFinishPiece, 2); !problem.empty()) {
    Stop(problem);
    return;
  }
  // The live ranking waits a full interval after every building step.
  if (SpawnNPC* race = SpawnNPC::instance()) race->CdRank();
  RemoveOldest();
  RemoveOldestLine();
  // The race uses elements 0 and 1 only, which is why the check above asks for two drifts per set.
  if (!MakeDrift(TrackRandom(*this).Range(0, 2))) return;
  if (std::fmod(score_level_, length_level_) != 0)
    MakeStraight(min_size_track_ + kSizeStep, max_size_track_ - 1);
  else
    Place(Tracks[kFinishPiece]);
}

void Path::SpawnGem(Node& group_gem_transform) {
  platform::Random& random = TrackRandom(*this);
  for (Node* anchor : group_gem_transform.children()) {
    // Two to five gems a row. The first sits on the anchor and the spacing divides by n + 1, so
    // three gems lie at 0, 1/4 and 1/2 of kGemRowLength.
    const int n = random.Range(2, 6);
    const float spacing = kGemRowLength / static_cast<float>(n + 1);
    for (int i = 0; i < n; ++i) {
      const platform::Vec3 at = anchor->position() + (anchor->up() * static_cast<float>(i)) * spacing;
      gem.Instantiate(scene(), at, platform::Quat::Identity(), anchor);
    }
  }
}

bool Path::InFirstRoadOpening() const {
  // Asked before MakeDrift counts the new drift, so the drift numbered kFirstRoadDrifts still
  // belongs to the opening.
  return first_road_ && score_level_ < static_cast<float>(kFirstRoadDrifts);
}

void Path::CalmGemPiece(Node& gem_piece) {
  if (Node* boost = gem_piece.child(kBoostSection)) boost->SetActive(false);
}

Node* Path::Place(const Template& piece) {
  Node* anchor = spawn_pos_.get();
  if (!anchor) {
    Stop("the last track piece has no exit anchor on its child 0");
    return nullptr;
  }
  Node& copy = piece.Instantiate(scene(), anchor->position(), anchor->rotation(), &node());
  // A piece without a child 0 is still placed; the missing anchor stops the road at the next call.
  spawn_pos_ = copy.child(0);
  return &copy;
}

Node* Path::MakeDrift(int k) {
  score_level_ += 1;
  previous_track_index_ = k;
  const bool right_set = is_flip_;
  // k is not checked here: the caller must first have passed MissingTemplate with a drift count
  // above k.
  Node* piece = Place((right_set ? drifts_right : drifts_left)[static_cast<std::size_t>(k)]);
  if (!piece) return nullptr;
  // Element 2 of a set turns the other way from its set's 0 and 1.
  if (right_set != (k == 2))
    if (const Node* point_node = piece->child(2))
      if (auto* point = point_node->GetComponent<Point>()) point->set_is_right(true);
  const Node* marker = piece->child(1);
  const Node* label_node = marker ? marker->child(0) : nullptr;
  if (auto* label = label_node ? label_node->GetComponent<platform::TextLabel>() : nullptr) {
    label->text = std::to_string(static_cast<int>(score_level_));
    if (const EnviromentBehaviour* environment = EnviromentBehaviour::instance())
      environment->ColourScoreLabel(*label);
  }
  // The sets alternate whatever k was, so left 0, right 2, left 0 makes three left turns in a row.
  is_flip_ = !is_flip_;
  return piece;
}

Node* Path::MakeStraight(float min_stretch, float max_stretch) {
  // The race range can close up once boosts have lowered the upper bound: draw between the two.
  if (max_stretch < min_stretch) std::swap(min_stretch, max_stretch);
  Node* piece = Place(Tracks[kStraightPiece]);
  // Place stored the exit anchor before this stretch, but its position is read only when the next
  // piece is laid, so that piece joins the stretched end.
  if (piece) piece->set_local_scale({1, TrackRandom(*this).Range(min_stretch, max_stretch), 1});
  return piece;
}

// The two oldest pieces hold one drift between them: first the start piece and a drift, later a
// connecting piece and a drift. Its label and point are gathered under shared parents, so one of
// each is removed separately.
void Path::RemoveOldest() {
  // Child 1 goes before child 0, so the indices hold even if a destroyed node left its parent at
  // once.
  scene().Destroy(node().child(1));
  scene().Destroy(node().child(0));
  const EnviromentBehaviour* environment = EnviromentBehaviour::instance();
  if (!environment) return;
  if (const Node* labels = environment->stacks_transform.get()) scene().Destroy(labels->child(0));
  if (const Node* points = environment->points_transform.get()) scene().Destroy(points->child(0));
}

void Path::RemoveOldestLine() {
  const EnviromentBehaviour* environment = EnviromentBehaviour::instance();
  const Node* lines = environment ? environment->line_transfrom.get() : nullptr;
  // Only the behaviour goes: the line nodes keep their indices for the ranking.
  if (const Node* line = lines ? lines->child(line_cache_) : nullptr)
    scene().Destroy(line->GetComponent<DrawLine>());
  // Moves on even when no line was found, keeping one count per building step.
  ++line_cache_;
}

// Returns the first gap as text for a notice, or an empty string when the step can go ahead. The
// building steps ask before removing anything, so a gap in the content leaves the existing road
// whole.
std::string Path::MissingTemplate(int special_piece, std::size_t drifts) const {
  if (!TemplateAt(Tracks, kStraightPiece)) return "the track generator has no straight piece in Tracks[1]";
  if (special_piece > 0 && !TemplateAt(Tracks, static_cast<std::size_t>(special_piece)))
    return "the track generator has no " + std::string(special_piece == kGemPiece ? "gem" : "finish") +
           " piece in Tracks[" + std::to_string(special_piece) + "]";
  if (special_piece == kGemPiece && !gem) return "the track generator has no gem template";
  for (const auto* set : {&drifts_left, &drifts_right})
    for (std::size_t k = 0; k < drifts; ++k)
      if (!TemplateAt(*set, k))
        return "the track generator has no drift piece " + std::to_string(k) + " in " +
               (set == &drifts_left ? "drifts_left" : "drifts_right");
  return {};
}

void Path::Stop(const std::string& problem) {
  platform::LogNotice(problem + "; the track stops growing");
  // Update returns early from now on, so the notice is not repeated every frame.
  is_active_ = false;
}

void Path::RegisterType(platform::ComponentRegistry& registry) {
  using platform::MinSize;
  using platform::Required;
  // Three drifts per set cover the largest k, 2, that NewTrackSingle hands to MakeDrift.
  registry.Add<Path>("Path")
      .Field("Tracks", &Path::Tracks, Required, MinSize{4}, kTrackPiece)
      .Field("drifts_left", &Path::drifts_left, Required, MinSize{3}, kDriftPiece)
      .Field("drifts_right", &Path::drifts_right, Required, MinSize{3}, kDriftPiece)
      .Field("gem", &Path::gem, Required);
}

}  // namespace Project::Game
