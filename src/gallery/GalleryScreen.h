#pragma once

#include "host/Screen.h"

namespace omok {

// The gallery, Form5: three pictures of the game's world with a caption, and the way back.
class GalleryScreen final : public Screen {
 public:
  explicit GalleryScreen(ScreenContext context);

  // Closing the window from the desktop leads back to the game, as "게임으로" does.
  void desktopClose() override;

  // The pictures the gallery shows, by file name.
  struct Art {
    const char* heroRoom;      // Image1, top left
    const char* shootingStar;  // Image3, top right
    const char* villainLair;   // Image2, bottom left
  };
  static constexpr Art kArt{"gallery_room.bmp", "gallery_sky.bmp", "gallery_lair.bmp"};
  static constexpr const char* kCaption =
      "왼쪽 위: 밤늦도록 컴퓨터가 켜져 있는 주인공의 방.\n"
      "오른쪽 위: 지붕 너머로 떨어지는 별똥별.\n"
      "아래: 컴퓨터 속 소굴에서 웃고 있는 타타루기.";
};

}  // namespace omok
