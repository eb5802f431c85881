#include <gtest/gtest.h>

#include <string>

#include "record/PageInput.h"

namespace omok::record {
namespace {

using K = PageInput::Kind;

TEST(PageInput, ThePagesRawInputReadsAsTheRecordsWords) {
  const PageInput down = parsePageInput("pointerdown Form2 522.5 120 2");
  EXPECT_EQ(down.kind, K::PointerDown);
  EXPECT_EQ(down.form, FormId::Title);
  EXPECT_EQ(down.x, 522.5);
  EXPECT_EQ(down.y, 120);
  EXPECT_EQ(down.button, 2);
  const PageInput move = parsePageInput("pointermove Form1 -1 -1");
  EXPECT_EQ(move.kind, K::PointerMove);
  EXPECT_EQ(move.x, -1);
  EXPECT_EQ(parsePageInput("pointerup").kind, K::PointerUp);
  const PageInput key = parsePageInput("keydown \"KeyA\" 229 repeat");
  EXPECT_EQ(key.kind, K::KeyDown);
  EXPECT_EQ(key.key, "KeyA");
  EXPECT_EQ(key.legacy, 229);
  EXPECT_TRUE(key.repeat);
  EXPECT_FALSE(parsePageInput("keyup \"\" 0").repeat);
  const PageInput answer = parsePageInput("answer yes");
  EXPECT_EQ(answer.kind, K::Command);
  EXPECT_EQ(answer.command.kind, Command::Kind::Answer);
  EXPECT_EQ(answer.command.answer.kind, QueuedAnswer::Kind::Yes);
  const PageInput desk = parsePageInput("desktop 700 560");
  EXPECT_EQ(desk.command.kind, Command::Kind::Desktop);
  EXPECT_EQ(desk.command.number2, 560);
  EXPECT_EQ(parsePageInput("menu 처음").command, Command::menu("처음"));
  EXPECT_EQ(parsePageInput("closebox Form3").command, Command::closeBox(FormId::Help));
  const PageInput q = parsePageInput("query Form7 12 creditPhase");
  EXPECT_EQ(q.kind, K::Query);
  EXPECT_EQ(q.queryId, 12);
  EXPECT_EQ(q.name, "creditPhase");
  EXPECT_EQ(parsePageInput("fonts").kind, K::Fonts);
  EXPECT_EQ(parsePageInput("save").kind, K::Save);
  EXPECT_EQ(parsePageInput("timer").kind, K::Timer);
}

TEST(PageInput, ALineThePageDoesNotPostIsRefused) {
  for (const char* line : {"", "click Form2.start", "pointerdown Form9 1 2 0", "pointerdown Form1 x 2 0",
                           "pointerdown Form1 1 2", "keydown KeyA 65", "keydown \"KeyA\" 65 again",
                           "pointerup now", "answer maybe", "query Form1 x stage"})
    EXPECT_THROW(parsePageInput(line), ScriptError) << line;
}

}  // namespace
}  // namespace omok::record
