/*
 * Builds a board's JSON answer, passing both row lists through one helper so their rows share a
 * shape.
 */
#include "server/api/board_json.h"

namespace drift_server {
namespace {

nlohmann::json RowsJson(const std::vector<BoardRow>& rows) {
  // An explicit array makes an empty list come out as [], not null.
  nlohmann::json list = nlohmann::json::array();
  for (const BoardRow& row : rows) {
    list.push_back({{"rank", row.rank}, {"id", row.id}, {"name", row.name}, {"score", row.score}});
  }
  return list;
}

}  // namespace

nlohmann::json BoardJson(const BoardView& view) {
  return {{"board", view.board},
          {"players", view.players},
          {"top", RowsJson(view.top)},
          {"around", RowsJson(view.around)}};
}

}  // namespace drift_server
