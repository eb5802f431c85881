// Turns one note list of assets/music/ into a Standard MIDI File:
//   omok_musicgen SOURCE OUTPUT
// Nothing is written unless the whole source is good.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "MidiFile.h"
#include "NoteList.h"

namespace fs = std::filesystem;

// Reads, parses and encodes in memory before touching the disk, so a fault in the source leaves an
// earlier output as it was. Exceptions from these steps end in the one handler with status 1,
// while a wrong argument count gives 2.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: omok_musicgen SOURCE OUTPUT\n";
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) throw std::runtime_error(std::string(argv[1]) + ": cannot read");
    std::ostringstream text;
    text << in.rdbuf();
    const std::vector<std::uint8_t> bytes =
        omok::music::encodeMidi(omok::music::parseNoteList(text.str(), argv[1]));

    const fs::path output = argv[2];
    // A bare name such as "a.mid" has no parent path, so there is no folder to make.
    if (output.has_parent_path()) fs::create_directories(output.parent_path());
    const fs::path temporary = output.string() + ".tmp";
    {
      // The stream's scope ends before the rename, so its buffer is flushed and the file closed by
      // then.
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      if (!out) throw std::runtime_error(temporary.string() + ": cannot write");
    }
    fs::rename(temporary, output);
  } catch (const std::exception& e) {
    std::cerr << "omok_musicgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
