#pragma once

#include "host/Screen.h"

namespace omok {

// The gallery, Form5: three pictures of the game's world with a caption, and the way back.
class GalleryScreen final : public Screen {
 public:
  explicit GalleryScreen(ScreenContext context);

  // The pictures the gallery shows, by file name.
  struct Art {
    const char* heroRoom;      // Image1, top left
    const char* shootingStar;  // Image3, top right
    const char* villainLair;   // Image2, bottom left
  };
  static constexpr Art kArt{"gallery_room.bmp", "gallery_sky.bmp", "gallery_lair.bmp"};
  static constexpr const char* kCaption =
      "왼쪽 위: 밤이 깊은 주인공의 방.\n오른쪽 위: 지붕 너머로 떨어지는 별똥별.\n아래: 컴퓨터 속 타타루기의 "
      "소굴.";
};

}  // namespace omok
