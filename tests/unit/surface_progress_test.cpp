#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/DrawingList.h"
#include "host/SurfaceProgress.h"

namespace omok {
namespace {

DrawOp fill(double x) {
  return {.kind = DrawOp::Kind::FillRect, .x = x, .width = 1, .height = 1};
}

// What a host that replays a drawing list makes of each change the rules may make to it: only the
// new operations when the list grew, everything again when it was started anew, however much
// the new list looks like the old one.
TEST(SurfaceProgress, ReplaysOnlyTheTailOfAGrownListAndAllOfANewOne) {
  struct Case {
    std::string what;
    std::function<void(DrawingList&)> change;
    bool follows;
  };
  const std::vector<Case> cases{
      {"nothing", [](DrawingList&) {}, true},
      {"grown", [](DrawingList& l) { l.push_back(fill(9)); }, true},
      {"cleared", [](DrawingList& l) { l.clear(); }, false},
      {"cleared and drawn again the same",
       [](DrawingList& l) {
         l = {fill(0), fill(1)};
       },
       false},
      {"cleared and drawn again the same and more",
       [](DrawingList& l) {
         l.clear();
         l.push_back(fill(0));
         l.push_back(fill(1));
         l.push_back(fill(2));
       },
       false},
      {"replaced by a copy of itself", [](DrawingList& l) { l = DrawingList(l); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawingList list{fill(0), fill(1)};
    SurfaceProgress progress;
    progress.took(list);
    EXPECT_TRUE(progress.follows(list));
    EXPECT_EQ(progress.taken(), 2u);
    c.change(list);
    EXPECT_EQ(progress.follows(list), c.follows);
    progress.took(list);
    EXPECT_TRUE(progress.follows(list)) << "once taken, the list is followed again";
  }
}

}  // namespace
}  // namespace omok
