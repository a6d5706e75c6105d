/*
 * Fills one line of the board from a BoardEntry and passes presses of its two buttons on to the
 * BoardScreen, which does the fetching. The row keeps a copy of the entry, so a later press still
 * knows which run it stands for.
 */
#include "ui/board/board_row.h"

#include "platform/content/component_registry.h"
#include "platform/scene/node.h"
#include "platform/text/rich_text.h"
#include "platform/ui/ui_text.h"
#include "ui/board/board_screen.h"

namespace Project::UI {

void BoardRow::Show(const BoardEntry& entry, bool players_own) {
  entry_ = entry;
  if (rank) rank->text = std::to_string(entry.rank);
  if (score) score->text = std::to_string(entry.score);
  if (name) name->text = platform::PlainText(entry.name);
  // Rows are reused for other entries, so the mark is switched off as well as on.
  if (mine) mine->SetActive(players_own);
}

void BoardRow::Watch() {
  if (BoardScreen* board = BoardScreen::instance()) board->ChooseRun(entry_.id, false);
}

void BoardRow::Race() {
  if (BoardScreen* board = BoardScreen::instance()) board->ChooseRun(entry_.id, true);
}

void BoardRow::RegisterType(platform::ComponentRegistry& registry) {
  using platform::Required;
  registry.Add<BoardRow>("BoardRow")
      .Field("rank", &BoardRow::rank, Required)
      .Field("name", &BoardRow::name, Required)
      .Field("score", &BoardRow::score, Required)
      .Field("mine", &BoardRow::mine);
}

}  // namespace Project::UI
