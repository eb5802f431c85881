/*
 * Runs the board editor as a mode of the game screen: starting it sets up the stage and picks a
 * brush, keys change the brush, and painting writes the brush's code to a cell until the mode
 * ends.
 */
#include <string>

#include "game/GameScreen.h"
#include "host/Text.h"

namespace omok {

namespace {

struct Brush {
  int key;
  CellCode code;
};

// editorBrush 1 to 3, chosen with A, S and D.
constexpr Brush kBrushes[] = {{65, kComputer}, {83, kPlayer}, {68, kEmpty}};

std::string howToText() {
  return "\r" + joinWithCr({"-----------------------", "      사  용  법", "-----------------------",
                            " 옵션키: A키, S키, D키", " # A키-> 적캐릭터", " # S키-> 우 리 편",
                            " # D키-> 지 우 기\"", " ", "우선 A,S,D키를 눌러서.", "옵션을 고른후 마우스로 ",
                            "클릭한다. 다 됬으면", "왼쪽에 '게임 플레이'버튼", "을 눌러서 게임을 즐긴다.",
                            "-----------------------"});
}

}  // namespace

void GameScreen::startEditor() {
  editorMode = 1;
  editorBrush = 1;
  setUpStage();
  // Button 0 stays enabled because it is the way out: in editor mode a click on it calls
  // endEditor().
  for (int i = 1; i <= 4; ++i) sideButton(i).enabled = false;
  sideButton(0).text = "게임 플레이";
  host().message("사용법안내", howToText(), Buttons::Ok);
}

// The brush is the table index plus one, so key 83 gives brush 2, a player piece. Other keys leave
// the brush unchanged.
void GameScreen::chooseBrush(int key) {
  for (int i = 0; i < 3; ++i)
    if (kBrushes[i].key == key) editorBrush = i + 1;
}

void GameScreen::paintCell(Cell c) {
  // Brush 0 means none is chosen, and would index before the table.
  if (editorBrush < 1 || editorBrush > 3) return;
  setCell(c, CellWrite::Paint, kBrushes[editorBrush - 1].code);
}

void GameScreen::endEditor() {
  editorMode = 0;
  sideButton(0).text = "미술관";
  editorBrush = 0;
  for (int i = 1; i <= 4; ++i) sideButton(i).enabled = true;
}

}  // namespace omok
