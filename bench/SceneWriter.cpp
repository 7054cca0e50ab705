// Writes the benchmark scenes as drawing files into the folder given, for
// the window benchmark to open in the program: the seeded drawings of 1,000
// and 10,000 paths at 1920 x 1080 and the seeded benchmark animation.
#include <cstdio>
#include <filesystem>
#include <string>

#include "SceneGenerator.h"
#include "model/CAnimationFile.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  constexpr scene::ViewSize kView{1920, 1080};
  bool ok = true;
  for (const std::int32_t paths : {1'000, 10'000}) {
    const std::filesystem::path file = folder / ("drawing-" + std::to_string(paths) + ".nmlf");
    ok = scene::SaveDrawing(file.string(), scene::Drawing(paths, kView)) && ok;
  }
  ok = CAnimationFile::Save(folder / "animation.nmlf", scene::Animation(scene::AnimationShape{}, kView)).Ok() && ok;
  if (!ok) std::fprintf(stderr, "%s: the scenes could not all be written into %s\n", argv[0], argv[1]);
  return ok ? 0 : 1;
}
