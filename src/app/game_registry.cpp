#include "app/game_registry.h"

#include "game/cars/car_ai.h"
#include "game/cars/cm_cam.h"
#include "game/cars/engine_sound.h"
#include "game/cars/player_behaviour.h"
#include "game/race/level.h"
#include "game/race/ranking.h"
#include "game/race/spawn_npc.h"
#include "game/support/load_scene.h"
#include "game/track/draw_line.h"
#include "game/track/enviroment_behaviour.h"
#include "game/track/path.h"
#include "game/track/point.h"
#include "game/track/stack.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/content/component_registry.h"
#include "platform/render/material.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite.h"
#include "platform/render/trail.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_text.h"
#include "ui/menu/btn_setting.h"
#include "ui/menu/button_action.h"
#include "ui/hud/drift_hint.h"
#include "ui/hud/gem_manager.h"
#include "ui/garage/inventory.h"
#include "ui/hud/live_score.h"
#include "ui/menu/pause_card.h"
#include "ui/race/race_result.h"
#include "ui/hud/speed_streaks.h"
#include "ui/menu/store_notice.h"
#include "ui/menu/text_mesh_dim.h"
#include "ui/hud/trigger_order.h"
#include "ui/menu/ui_manager.h"

namespace drift_app {
namespace {

using platform::MinSize;
using platform::PositiveFinite;
using platform::Required;
using namespace Project::Game;

// What the track generator walks of the pieces it copies (child indices from 0).
const platform::TemplateLayout kTrackPiece{{{{0}, "the exit anchor", ""}}};
const platform::TemplateLayout kDriftPiece{{
    {{0}, "the exit anchor", ""},
    {{1}, "the score marker", "Stack"},
    {{1, 0}, "the score label", "TextLabel"},
    {{1, 0, 0}, "the smoothed line", "DrawLine"},
    {{2}, "the drift point", "Point"},
}};

void RegisterTrack(platform::ComponentRegistry& registry) {
  registry.Add<DrawLine>("DrawLine")
      .Field("list_local_pos", &DrawLine::list_local_pos, MinSize{2})
      .Field("distance_per_point", &DrawLine::distance_per_point, PositiveFinite());
  registry.Add<Point>("Point");
  registry.Add<Stack>("Stack").Field("multiAngle", &Stack::multiAngle);
  registry.Add<EnviromentBehaviour>("EnviromentBehaviour")
      .Field("points_transform", &EnviromentBehaviour::points_transform, Required)
      .Field("stacks_transform", &EnviromentBehaviour::stacks_transform, Required)
      .Field("line_transfrom", &EnviromentBehaviour::line_transfrom, Required)
      .Field("listStack", &EnviromentBehaviour::listStack, Required)
      .Field("car", &EnviromentBehaviour::car, Required)
      .Field("track", &EnviromentBehaviour::track, Required)
      // A change of colour draws another colour than the one shown, so it needs two.
      .Field("list_color", &EnviromentBehaviour::list_color, Required, MinSize{2});
  registry.Add<Path>("Path")
      .Field("Tracks", &Path::Tracks, Required, MinSize{4}, kTrackPiece)
      .Field("drifts_left", &Path::drifts_left, Required, MinSize{3}, kDriftPiece)
      .Field("drifts_right", &Path::drifts_right, Required, MinSize{3}, kDriftPiece)
      .Field("gem", &Path::gem, Required);
}

void RegisterCars(platform::ComponentRegistry& registry) {
  registry.Add<CM_cam>("CM_cam");
  registry.Add<PlayerBehaviour>("PlayerBehaviour")
      .Field("camera_anim", &PlayerBehaviour::camera_anim, Required)
      .Field("smoke", &PlayerBehaviour::smoke, Required)
      .Field("wheel_smoke", &PlayerBehaviour::wheel_smoke, Required)
      .Field("wind_effect", &PlayerBehaviour::wind_effect, Required)
      .Field("drift_audio", &PlayerBehaviour::drift_audio, Required)
      .Field("select_audio", &PlayerBehaviour::select_audio, Required)
      .Field("level_up_audio", &PlayerBehaviour::level_up_audio, Required)
      .Field("hit_clip", &PlayerBehaviour::hit_clip, Required)
      .Field("gem_collect", &PlayerBehaviour::gem_collect, Required)
      .Field("line_img", &PlayerBehaviour::line_img, Required)
      .Field("line_sd_img", &PlayerBehaviour::line_sd_img, Required)
      .Field("rot_anim", &PlayerBehaviour::rot_anim, Required)
      .Field("look_anim", &PlayerBehaviour::look_anim, Required)
      .Field("trailPrefect", &PlayerBehaviour::trailPrefect, Required)
      .Field("burn", &PlayerBehaviour::burn, Required);
}

// A price below 0 would pay the player for buying.
std::string NotNegative(int price) {
  return price >= 0 ? "" : "must not be negative";
}

void RegisterGarage(platform::ComponentRegistry& registry) {
  using namespace Project::UI;
  registry.Add<Inventory>("Inventory")
      .Field("scroll", &Inventory::scroll, Required)
      .Field("item_template", &Inventory::item_template, Required)
      .Field("triangle_select", &Inventory::triangle_select, Required)
      .Field("buy_item_price", &Inventory::buy_item_price, NotNegative)
      .Field("unlock_random_price", &Inventory::unlock_random_price, NotNegative)
      .Field("equip_bg", &Inventory::equip_bg, Required)
      .Field("btn_unlock_random", &Inventory::btn_unlock_random, Required);
  registry.Add<BtnSetting>("BtnSetting")
      .Field("audio_img", &BtnSetting::audio_img, Required)
      .Field("haptic_img", &BtnSetting::haptic_img, Required)
      .Field("audio_off", &BtnSetting::audio_off, Required)
      .Field("haptic_off", &BtnSetting::haptic_off, Required);
}

void RegisterInterface(platform::ComponentRegistry& registry) {
  using namespace Project::UI;
  registry.Add<UIManager>("UIManager")
      .Field("panel_menu", &UIManager::panel_menu, Required)
      .Field("panel_game", &UIManager::panel_game, Required)
      .Field("toggle_npc", &UIManager::toggle_npc, Required)
      .Field("Rank", &UIManager::Rank, Required)
      .Field("raceResult", &UIManager::raceResult, Required)
      .Field("panel_over", &UIManager::panel_over, Required)
      .Field("perfect_text", &UIManager::perfect_text, Required)
      .Field("panel_inventory", &UIManager::panel_inventory, Required)
      .Field("click_clip", &UIManager::click_clip)
      .Field("new_best", &UIManager::new_best, Required)
      .Field("level_up", &UIManager::level_up, Required)
      .Field("over_clip", &UIManager::over_clip)
      .Field("best_clip", &UIManager::best_clip)
      .Field("perfect_clip", &UIManager::perfect_clip)
      .Field("level_clip", &UIManager::level_clip)
      .Field("race", &UIManager::race);
  registry.Add<GemManager>("GemManager")
      .Field("text", &GemManager::text, Required)
      .Field("text_sd", &GemManager::text_sd, Required)
      .Field("clip_set", &GemManager::clip_set);
  registry.Add<PauseCard>("PauseCard")
      .Field("card", &PauseCard::card, Required)
      .Field("countdown", &PauseCard::countdown, Required);
  registry.Add<LiveScore>("LiveScore");
  registry.Add<Project::Game::EngineSound>("EngineSound");
  registry.Add<DriftHint>("DriftHint");
  registry.Add<SpeedStreaks>("SpeedStreaks");
  registry.Add<StoreNotice>("StoreNotice");
  registry.Add<TextMeshDim>("TextMeshDim").Field("anim", &TextMeshDim::anim, Required);
  registry.Add<TriggerOrder>("TriggerOrder")
      .Field("list_hide", &TriggerOrder::list_hide)
      .Field("list_enable", &TriggerOrder::list_enable);
  registry.Add<Level>("Level")
      .Field("exp_curver", &Level::exp_curver, Required)
      .Field("bonus_speed_curver", &Level::bonus_speed_curver, Required);
  registry.Add<LoadScene>("LoadScene");
  registry.Add<ButtonAction>("ButtonAction")
      .Field("action", &ButtonAction::action, Required, &ButtonAction::Check);
  RegisterGarage(registry);
}

std::string NotThePlayersName(const std::vector<platform::Template>& rivals) {
  for (const auto& rival : rivals)
    if (rival.name() == kPlayerName)
      return std::string("a rival must not be named \"") + kPlayerName + "\": that name is the player's";
  return "";
}

void RegisterRace(platform::ComponentRegistry& registry) {
  registry.Add<CarAI>("CarAI")
      .Field("smoke", &CarAI::smoke, Required)
      .Field("wheel_smoke", &CarAI::wheel_smoke, Required)
      .Field("drift_audio", &CarAI::drift_audio, Required)
      .Field("hit_clip", &CarAI::hit_clip, Required)
      .Field("line_img", &CarAI::line_img, Required)
      .Field("rot_anim", &CarAI::rot_anim, Required)
      .Field("burn", &CarAI::burn, Required)
      .Field("accuracy", &CarAI::accuracy);
  registry.Add<SpawnNPC>("SpawnNPC")
      .Field("rank", &SpawnNPC::rank, Required)
      .Field("npc_material", &SpawnNPC::npc_material)
      .Field("npc", &SpawnNPC::npc, Required, NotThePlayersName)
      .Field("spawn_pos", &SpawnNPC::spawn_pos, Required)
      .Field("name_group", &SpawnNPC::name_group, Required)
      .Field("select_anim", &SpawnNPC::select_anim, Required)
      .Field("player_ring", &SpawnNPC::player_ring);
  registry.Add<Ranking>("Ranking")
      .Field("npc_rank_box", &Ranking::npc_rank_box, Required)
      .Field("player_rank_box", &Ranking::player_rank_box, Required);
  using Project::UI::RaceResult;
  registry.Add<RaceResult>("RaceResult")
      .Field("over_panel", &RaceResult::over_panel, Required)
      .Field("finish_panel", &RaceResult::finish_panel, Required)
      .Field("rank_result", &RaceResult::rank_result, Required)
      .Field("btn_continue", &RaceResult::btn_continue, Required)
      .Field("box_result", &RaceResult::box_result, Required)
      .Field("anim_box", &RaceResult::anim_box, Required)
      // First, second, third and every later place have a background each.
      .Field("img_box_result", &RaceResult::img_box_result, Required, MinSize{4})
      .Field("over_clip", &RaceResult::over_clip)
      .Field("finish_clip", &RaceResult::finish_clip);
}

}  // namespace

void RegisterGameComponents(platform::ComponentRegistry& registry) {
  RegisterTrack(registry);
  RegisterCars(registry);
  RegisterInterface(registry);
  RegisterRace(registry);
}

}  // namespace drift_app
