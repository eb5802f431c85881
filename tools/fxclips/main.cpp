// Renders an effect's notes into the clip the game plays: on the game's own synthesiser, with the
// game's soundfont, the way the game rendered an effect as it played.
//
//   omok-fxclips NOTES.mid CLIP.fxc
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "host/WorkingFiles.h"
#include "ui/sound/EffectClipFile.h"
#include "ui/sound/EffectRender.h"
#include "ui/sound/Music.h"
#include "ui/sound/SoundBackend.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: omok-fxclips NOTES.mid CLIP.fxc\n");
    return 2;
  }
  const std::optional<std::string> midi = omok::readFileStart(argv[1], 1 << 16);
  if (!midi) {
    std::fprintf(stderr, "omok-fxclips: cannot read %s\n", argv[1]);
    return 1;
  }
  std::string why;
  auto synth = omok_synth_backend()->synthesiser(omok::Music::kSoundfont, {*midi}, why);
  if (!synth) {
    std::fprintf(stderr, "omok-fxclips: %s: %s\n", argv[1], why.c_str());
    return 1;
  }
  const omok::EffectClip clip = omok::toClip(omok::renderEffect(*synth, *midi));
  if (clip.empty()) {
    std::fprintf(stderr, "omok-fxclips: %s sounds nothing\n", argv[1]);
    return 1;
  }
  const std::string bytes = omok::clipFileBytes(clip);
  // What the game will read back, sample for sample.
  if (std::string why; omok::clipFromBytes(bytes, why) != clip) {
    std::fprintf(stderr, "omok-fxclips: %s does not read back as written (%s)\n", argv[1], why.c_str());
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "omok-fxclips: cannot write %s\n", argv[2]);
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}
