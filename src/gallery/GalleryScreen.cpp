/*
 * Builds a black window with three pictures, a caption and one button, all in the constructor. The
 * button and the closing of the window send the same hand-over, which shows the game and closes
 * the gallery.
 */
#include "gallery/GalleryScreen.h"

namespace omok {

namespace {

constexpr Color kBlack{0, 0, 0};
constexpr Color kGrey{128, 128, 128};
constexpr Color kButtonFace{192, 192, 192};

struct Photo {
  const char* name;
  double left, top, width, height;
  const char* picture;
};

}  // namespace

// Stands where the platform puts a new window: it has no start that centres it.
GalleryScreen::GalleryScreen(ScreenContext context) : Screen(FormId::Gallery, context) {
  window = {.title = "", .width = 633, .height = 496, .background = kBlack, .placed = false};
  // The boxes are placed to leave narrow gaps: Image1 ends at 24 + 280 = 304 and Image3 starts at
  // 320, while Image2 ends at 240 + 240 = 480, inside the window height of 496.
  const Photo photos[] = {
      {"Image1", 24, 16, 280, 215, kArt.heroRoom},
      {"Image3", 320, 16, 288, 215, kArt.shootingStar},
      {"Image2", 24, 240, 360, 240, kArt.villainLair},
  };
  for (const Photo& p : photos)
    addControl({.name = p.name,
                .kind = ControlKind::Picture,
                .left = p.left,
                .top = p.top,
                .width = p.width,
                .height = p.height,
                .picture = p.picture,
                .background = kBlack,
                .stretch = true});
  addControl({.name = "Label1",
              .kind = ControlKind::Label,
              .left = 408,
              .top = 264,
              .width = 196,
              .height = 212,
              .text = kCaption,
              .foreground = kGrey,
              .transparent = true,
              .wordWrap = true,
              .font = {"휴먼엽서체", 15.75, false}});
  // The handler closes the screen that owns it. That works because the flow keeps a closed screen
  // alive until it is collected later.
  addControl({.name = "Command1",
              .kind = ControlKind::Button,
              .left = 520,
              .top = 448,
              .width = 81,
              .height = 33,
              .text = "게임으로",
              .background = kButtonFace},
             [this] { flow().handOver(HandOver::GalleryBack); });
}

void GalleryScreen::desktopClose() {
  flow().handOver(HandOver::GalleryBack);
}

}  // namespace omok
